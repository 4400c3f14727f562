/*
 * Keeps one program per user through a QLockFile held for the program's lifetime. The start-up
 * check warns and returns false when another holder has it.
 */
#include "navigation/instance_unique.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

// Tries the Qt runtime location, then XDG_RUNTIME_DIR, then the temporary folder. The result
// always ends in a slash.
QString DossierVerrouInstance() {
  QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dossier.isEmpty()) dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (dossier.isEmpty()) dossier = DossierTemporaire();
  return AvecSlash(dossier);
}

InstanceUnique::InstanceUnique(const QString& dossier)
    : fichier_(AvecSlash(dossier.isEmpty() ? DossierVerrouInstance() : dossier) +
               QStringLiteral("orvalis.lock")) {}

InstanceUnique::~InstanceUnique() = default;

bool InstanceUnique::Prend() {
  // A second call while the lock is held succeeds without locking again.
  if (verrou_ && verrou_->isLocked()) return true;
  QDir().mkpath(QFileInfo(fichier_).absolutePath());
  verrou_ = std::make_unique<QLockFile>(fichier_);
  // Never stale by age: the program runs for hours. A dead holder is detected by its process id.
  verrou_->setStaleLockTime(0);
  if (verrou_->tryLock(0)) return true;
  // Any error other than a held lock, such as a folder without write access, lets the program
  // start.
  return verrou_->error() != QLockFile::LockFailedError;
}

bool VerifieInstanceUnique(InstanceUnique& instance) {
  if (instance.Prend()) return true;
  Dialogues().Message(
      QStringLiteral("Attention !"),
      QStringLiteral("Une instance du programme est déjà en cours sur cet ordinateur. Appuyez sur "
                     "Alt-Tab pour la faire passer au premier plan. Cette instance va se terminer."),
      ServiceDialogues::Icone::Avertissement);
  return false;
}
