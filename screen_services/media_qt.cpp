#include "screen_services/media_qt.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>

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
  delete lecteur;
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
  delete ecran_;
  ecran_ = nullptr;
  delete effets_;
  effets_ = nullptr;
}

void MediaQt::JoueSon(const QString& chemin, bool attendre) {
  QCoreApplication::processEvents();
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  Demarre(effets_, sortieEffets_, fichier);
  QMediaPlayer* lecteur = effets_;
  if (!attendre || lecteur->playbackState() != QMediaPlayer::PlayingState ||
      lecteur->error() != QMediaPlayer::NoError)
    return;

  // Waits for the end, a failure or a stop, bounded by the length plus a margin (a short wait while
  // the length is not known), so that a missing device never holds the program.
  QEventLoop boucle;
  QTimer garde;
  garde.setSingleShot(true);
  const auto attente = [](qint64 duree) {
    return duree > 0 ? int(std::min<qint64>(duree + kMargeAttente, 24 * 3600 * 1000)) : kAttenteInconnue;
  };
  connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
  connect(lecteur, &QObject::destroyed, &boucle, &QEventLoop::quit);
  connect(lecteur, &QMediaPlayer::mediaStatusChanged, &boucle, [&boucle](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::NoMedia)
      boucle.quit();
  });
  connect(lecteur, &QMediaPlayer::errorOccurred, &boucle, &QEventLoop::quit);
  connect(lecteur, &QMediaPlayer::playbackStateChanged, &boucle, [&boucle](QMediaPlayer::PlaybackState s) {
    if (s == QMediaPlayer::StoppedState) boucle.quit();
  });
  connect(lecteur, &QMediaPlayer::durationChanged, &boucle, [&garde, attente](qint64 duree) {
    if (duree > 0) garde.start(attente(duree));
  });
  garde.start(attente(lecteur->duration()));
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
  // Past the safety wait, the sound is cut.
  if (!garde.isActive() && effets_ == lecteur) {
    delete effets_;
    effets_ = nullptr;
  }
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
