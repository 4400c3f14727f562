#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "screen_services/media.h"
#include "screen_services/moteur_son.h"

class QLibrary;

// Sounds through Qt Multimedia: one player for the screen channel, one for the effect sounds.
// Files are handed to the players as file URLs, never inside a command. The players live in the
// sound module (liborvalis_son.so beside the program), loaded by Precharge() or at the first
// sound; without it the program stays silent and says so once on stderr.
class MediaQt : public QObject, public ServiceMedia {
  Q_OBJECT

 public:
  // module: the sound module's path; empty for liborvalis_son.so in the program's folder.
  explicit MediaQt(const QString& module = QString(), QObject* parent = nullptr);
  ~MediaQt() override;

  // Loads the module and starts the sound back end now, so that the first sound does not wait.
  void Precharge();

  void JoueMedia(const QString& chemin) override;
  void ArreteMedias() override;
  void JoueSon(const QString& chemin) override;
  // fin always comes through the event loop, never from inside this call.
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override;

  static constexpr int kAttenteInconnue = MoteurSon::kAttenteInconnue;
  static constexpr int kMargeAttente = MoteurSon::kMargeAttente;

 private:
  MoteurSon* Moteur();

  QString module_;
  bool charge_ = false;
  std::unique_ptr<QLibrary> bibliotheque_;
  std::unique_ptr<MoteurSon> moteur_;
};

// Chooses the GStreamer back end unless the environment already names one. MediaQt calls it; a
// program that makes another player before must call it first.
void ChoisitMoteurMedia();

// One of the effect sounds prefixe + two characters + ".wav" of dossier (without regard to case),
// drawn with Hasard() among the first 101 names; empty when there is none.
QString SonAuHasard(const QString& dossier, const QString& prefixe);
