#include "media_qt.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "chemins.h"
#include "services.h"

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

bool EnErreur(const QMediaPlayer* lecteur) {
  return lecteur->error() != QMediaPlayer::NoError || lecteur->mediaStatus() == QMediaPlayer::InvalidMedia;
}

}  // namespace

void ChoisitMoteurMedia() {
  // The FFmpeg back end of Qt 6.4 crashes when no sound server runs.
  if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

MediaQt::MediaQt(QObject* parent) : QObject(parent) {
  ChoisitMoteurMedia();
  ecran_ = new QMediaPlayer(this);
  sortieEcran_ = new QAudioOutput(this);
  sortieEcran_->setVolume(0.9f);
  ecran_->setAudioOutput(sortieEcran_);
  effets_ = new QMediaPlayer(this);
  sortieEffets_ = new QAudioOutput(this);
  sortieEffets_->setVolume(1.0f);
  effets_->setAudioOutput(sortieEffets_);
}

void MediaQt::Renouvelle(QMediaPlayer*& lecteur, QAudioOutput* sortie) {
  // A player left in error takes a whole second to stop; a new one is ready at once.
  if (!EnErreur(lecteur)) return;
  delete lecteur;
  lecteur = new QMediaPlayer(this);
  lecteur->setAudioOutput(sortie);
}

void MediaQt::Demarre(QMediaPlayer*& lecteur, QAudioOutput* sortie, const QString& fichier) {
  Renouvelle(lecteur, sortie);
  // Reloaded even when it names the same file, so that it starts from the beginning.
  lecteur->stop();
  lecteur->setSource(QUrl());
  lecteur->setSource(QUrl::fromLocalFile(fichier));
  lecteur->play();
}

MediaQt::~MediaQt() {
  // Players are deleted before their outputs; stopping first could wait on a broken stream.
  delete ecran_;
  delete effets_;
}

void MediaQt::JoueMedia(const QString& chemin) {
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  Demarre(ecran_, sortieEcran_, fichier);
}

void MediaQt::ArreteMedias() {
  Renouvelle(ecran_, sortieEcran_);
  Renouvelle(effets_, sortieEffets_);
  for (QMediaPlayer* lecteur : {ecran_, effets_}) {
    lecteur->stop();
    lecteur->setSource(QUrl());
  }
}

void MediaQt::JoueSon(const QString& chemin, bool attendre) {
  QCoreApplication::processEvents();
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  Demarre(effets_, sortieEffets_, fichier);
  if (!attendre || effets_->playbackState() != QMediaPlayer::PlayingState ||
      effets_->error() != QMediaPlayer::NoError)
    return;

  // Waits for the end, a failure or a stop, bounded by the length plus a margin (a short wait when
  // the length is not known), so that a missing device never holds the program.
  QEventLoop boucle;
  QTimer garde;
  garde.setSingleShot(true);
  const auto attente = [](qint64 duree) {
    return duree > 0 ? int(std::min<qint64>(duree + kMargeAttente, 24 * 3600 * 1000)) : kAttenteInconnue;
  };
  connect(&garde, &QTimer::timeout, &boucle, &QEventLoop::quit);
  connect(effets_, &QMediaPlayer::mediaStatusChanged, &boucle, [&boucle](QMediaPlayer::MediaStatus s) {
    if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia || s == QMediaPlayer::NoMedia)
      boucle.quit();
  });
  connect(effets_, &QMediaPlayer::errorOccurred, &boucle, &QEventLoop::quit);
  connect(effets_, &QMediaPlayer::playbackStateChanged, &boucle, [&boucle](QMediaPlayer::PlaybackState s) {
    if (s == QMediaPlayer::StoppedState) boucle.quit();
  });
  connect(effets_, &QMediaPlayer::durationChanged, &boucle, [&garde, attente](qint64 duree) {
    if (duree > 0) garde.start(attente(duree));
  });
  garde.start(attente(effets_->duration()));
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
  if (!garde.isActive()) effets_->stop();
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
