// The sound engine module: the only code of the program that touches Qt Multimedia.
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "screen_services/moteur_son.h"

namespace {

class MoteurSonQt : public MoteurSon {
 public:
  MoteurSonQt() {
    sortieEcran_.setVolume(0.9f);
    sortieEffets_.setVolume(1.0f);
  }
  ~MoteurSonQt() override { Arrete(); }

  void JoueEcran(const QString& fichier) override { Demarre(ecran_, &sortieEcran_, fichier); }
  void JoueEffet(const QString& fichier) override { Demarre(effets_, &sortieEffets_, fichier); }
  void Arrete() override {
    delete std::exchange(ecran_, nullptr);
    delete std::exchange(effets_, nullptr);
  }

  void JoueEffetPuis(const QString& fichier, const std::function<void()>& termine) override {
    Demarre(effets_, &sortieEffets_, fichier);
    QMediaPlayer* lecteur = effets_;
    if (lecteur->playbackState() != QMediaPlayer::PlayingState || lecteur->error() != QMediaPlayer::NoError) {
      termine();
      return;
    }
    // The end, a failure or a stop, bounded by the length plus a margin (a short wait while the
    // length is not known), so that a missing device never holds the screen.
    auto* garde = new QTimer(lecteur);
    garde->setSingleShot(true);
    const auto attente = [](qint64 duree) {
      return duree > 0 ? int(std::min<qint64>(duree + kMargeAttente, 24 * 3600 * 1000)) : kAttenteInconnue;
    };
    QObject::connect(garde, &QTimer::timeout, &contexte_, [this, lecteur, termine] {
      // Past the safety wait, the sound is cut.
      if (effets_ == lecteur) {
        effets_ = nullptr;
        lecteur->deleteLater();
      }
      termine();
    });
    // A player being deleted has dropped its own connections before it says so; its guard, deleted
    // with it, still tells.
    QObject::connect(garde, &QObject::destroyed, &contexte_, termine);
    QObject::connect(lecteur, &QMediaPlayer::mediaStatusChanged, &contexte_, [termine](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::NoMedia) termine();
    });
    QObject::connect(lecteur, &QMediaPlayer::errorOccurred, &contexte_, termine);
    QObject::connect(lecteur, &QMediaPlayer::playbackStateChanged, &contexte_, [termine](QMediaPlayer::PlaybackState s) {
      if (s == QMediaPlayer::StoppedState) termine();
    });
    QObject::connect(lecteur, &QMediaPlayer::durationChanged, garde, [garde, attente](qint64 duree) {
      if (duree > 0) garde->start(attente(duree));
    });
    garde->start(attente(lecteur->duration()));
  }

 private:
  // A fresh player for every sound: stopping one whose stream has failed can hold the program for a
  // second, deleting it never does. The sound always starts from its beginning.
  void Demarre(QMediaPlayer*& lecteur, QAudioOutput* sortie, const QString& fichier) {
    delete std::exchange(lecteur, nullptr);
    lecteur = new QMediaPlayer(&contexte_);
    lecteur->setAudioOutput(sortie);
    lecteur->setSource(QUrl::fromLocalFile(fichier));
    lecteur->play();
  }

  QAudioOutput sortieEcran_;
  QAudioOutput sortieEffets_;
  // Parent of the players and receiver of their signals: gone with the engine, before the outputs.
  QObject contexte_;
  QMediaPlayer* ecran_ = nullptr;
  QMediaPlayer* effets_ = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) MoteurSon* orvalis_cree_moteur_son() { return new MoteurSonQt; }
