#pragma once

#include <QObject>
#include <QString>

#include "screen_services/media.h"

class QAudioOutput;
class QMediaPlayer;

// Sounds through Qt Multimedia: one player for the screen channel, one for the effect sounds.
// Files are handed to the players as file URLs, never inside a command.
class MediaQt : public QObject, public ServiceMedia {
  Q_OBJECT

 public:
  explicit MediaQt(QObject* parent = nullptr);
  ~MediaQt() override;

  void JoueMedia(const QString& chemin) override;
  void ArreteMedias() override;
  void JoueSon(const QString& chemin) override;
  // fin always comes through the event loop, never from inside this call.
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override;

  // Longest wait of JoueSonPuis for a sound whose length is not known yet, and the margin added to a
  // known length.
  static constexpr int kAttenteInconnue = 4000;
  static constexpr int kMargeAttente = 1500;

 private:
  void Demarre(QMediaPlayer*& lecteur, QAudioOutput* sortie, const QString& fichier);

  // Players exist while they play (or have played) a sound; outputs keep their volume.
  QMediaPlayer* ecran_ = nullptr;
  QAudioOutput* sortieEcran_ = nullptr;
  QMediaPlayer* effets_ = nullptr;
  QAudioOutput* sortieEffets_ = nullptr;
};

// Chooses the GStreamer back end unless the environment already names one. MediaQt calls it; a
// program that makes another player before must call it first.
void ChoisitMoteurMedia();

// One of the effect sounds prefixe + two characters + ".wav" of dossier (without regard to case),
// drawn with Hasard() among the first 101 names; empty when there is none.
QString SonAuHasard(const QString& dossier, const QString& prefixe);
