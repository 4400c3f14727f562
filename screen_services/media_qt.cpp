#include "screen_services/media_qt.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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

MediaQt::MediaQt(const QString& module, QObject* parent)
    : QObject(parent),
      module_(module.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/liborvalis_son.so")
                               : module) {
  ChoisitMoteurMedia();
}

MediaQt::~MediaQt() {
  // The engine's code lives in the module: it goes first. The module stays mapped (QLibrary does
  // not unload by itself), so that Qt Multimedia's own threads never lose their code.
  moteur_.reset();
}

void MediaQt::Precharge() { Moteur(); }

MoteurSon* MediaQt::Moteur() {
  if (charge_) return moteur_.get();
  charge_ = true;
  bibliotheque_ = std::make_unique<QLibrary>(module_);
  using Fabrique = MoteurSon* (*)();
  const auto fabrique = reinterpret_cast<Fabrique>(bibliotheque_->resolve(kSymboleMoteurSon));
  if (fabrique)
    moteur_.reset(fabrique());
  else
    std::fprintf(stderr, "Le son n'est pas disponible : %s\n", qPrintable(bibliotheque_->errorString()));
  return moteur_.get();
}

void MediaQt::JoueMedia(const QString& chemin) {
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  if (MoteurSon* m = Moteur()) m->JoueEcran(fichier);
}

void MediaQt::ArreteMedias() {
  if (moteur_) moteur_->Arrete();
}

void MediaQt::JoueSon(const QString& chemin) {
  const QString fichier = FichierLisible(chemin);
  if (fichier.isEmpty()) return;
  if (MoteurSon* m = Moteur()) m->JoueEffet(fichier);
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
  MoteurSon* m = fichier.isEmpty() ? nullptr : Moteur();
  if (!m) {
    termine();
    return;
  }
  m->JoueEffetPuis(fichier, termine);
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
