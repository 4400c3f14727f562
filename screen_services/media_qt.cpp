#include "screen_services/media_qt.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <utility>

#include "text_data/chemins.h"
#include "text_data/services.h"

namespace {

// The path of a readable file (found without regard to case), or an empty string.
QString FichierLisible(const QString& chemin) {
  if (chemin.isEmpty()) return {};
  const QString reel = ResoutChemin(chemin);
  if (!QFileInfo(reel).isFile()) return {};
  QFile f(reel);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QFileInfo(reel).absoluteFilePath();
}

}  // namespace

void ChoisitMoteurMedia() {
  // The FFmpeg back end of Qt 6.4 crashes when no sound server runs.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

MediaQt::MediaQt(QObject* parent) : QObject(parent) {
  ChoisitMoteurMedia();
  sortieEcran_ = new QAudioOutput(this);
  sortieEcran_->setVolume(0.9f);
  sortieEffets_ = new QAudioOutput(this);
  sortieEffets_->setVolume(1.0f);
}

MediaQt::~MediaQt() { ArreteMedias(); }

void MediaQt::Demarre(QMediaPlayer*& lecteur, QAudioOutput* sortie, const QString& fichier) {
  // A fresh player for every sound: stopping one whose stream has failed can hold the program for a
  // second, deleting it never does. The sound always starts from its beginning.
  delete std::exchange(lecteur, nullptr);
  lecteur = new QMediaPlayer(this);
  lecteur->setAudioOutput(sortie);
  lecteur->setSource(QUrl::fromLocalFile(fichier));
  lecteur->play();
}

void MediaQt::JoueMedia(const QString& chemin) {
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  Demarre(ecran_, sortieEcran_, fichier);
}

void MediaQt::ArreteMedias() {
  delete std::exchange(ecran_, nullptr);
  delete std::exchange(effets_, nullptr);
}

void MediaQt::JoueSon(const QString& chemin) {
  const QString fichier = FichierLisible(chemin);
  if (!fichier.isEmpty()) Demarre(effets_, sortieEffets_, fichier);
}

void MediaQt::JoueSonPuis(const QString& chemin, std::function<void()> fin) {
  // Once only, whichever comes first, and from the event loop: the one who waits may start the
  // next sound, which must not happen while this player is being deleted.
  auto reste = std::make_shared<std::function<void()>>(std::move(fin));
  const auto termine = [this, reste] {
    if (!*reste) return;
    QTimer::singleShot(0, this, std::exchange(*reste, nullptr));
  };
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) {
    termine();
    return;
  }
  Demarre(effets_, sortieEffets_, fichier);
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
  connect(garde, &QTimer::timeout, this, [this, lecteur, termine] {
    // Past the safety wait, the sound is cut.
    if (effets_ == lecteur) {
      effets_ = nullptr;
      lecteur->deleteLater();
    }
    termine();
  });
  // A player being deleted has dropped its own connections before it says so; its guard, deleted
  // with it, still tells.
  connect(garde, &QObject::destroyed, this, termine);
  connect(lecteur, &QMediaPlayer::mediaStatusChanged, this, [termine](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::NoMedia) termine();
  });
  connect(lecteur, &QMediaPlayer::errorOccurred, this, termine);
  connect(lecteur, &QMediaPlayer::playbackStateChanged, this, [termine](QMediaPlayer::PlaybackState s) {
    if (s == QMediaPlayer::StoppedState) termine();
  });
  connect(lecteur, &QMediaPlayer::durationChanged, garde, [garde, attente](qint64 duree) {
    if (duree > 0) garde->start(attente(duree));
  });
  garde->start(attente(lecteur->duration()));
}

QString SonAuHasard(const QString& dossier, const QString& prefixe) {
  const QString reel = AvecSlash(ResoutChemin(AvecSlash(CheminLocal(dossier))));
  QStringList noms = ListeFichiers(reel, prefixe + QStringLiteral("??.wav"));
  if (noms.size() > 101) noms = noms.mid(0, 101);
  if (noms.isEmpty()) return {};
  const qsizetype i =
      std::clamp<qsizetype>(qsizetype(Hasard().Tirage() * double(noms.size())), 0, noms.size() - 1);
  return reel + noms[i];
}
