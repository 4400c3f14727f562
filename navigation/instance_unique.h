#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running program per user: a lock file in the user's runtime folder, held while the program
// runs. A lock left by a program that crashed is taken over.
class InstanceUnique {
 public:
  // dossier: where the lock lives (the runtime folder when empty).
  explicit InstanceUnique(const QString& dossier = QString());
  ~InstanceUnique();

  // True when no other instance holds the lock (this one holds it from now on). A lock that
  // cannot be made at all (no runtime folder) does not stop the program.
  bool Prend();
  QString Fichier() const { return fichier_; }

 private:
  QString fichier_;
  std::unique_ptr<QLockFile> verrou_;
};

// The user's runtime folder (XDG_RUNTIME_DIR), or a private temporary folder of the user.
QString DossierVerrouInstance();

// The start-up check: when another instance runs, shows the "Attention !" warning and returns
// false: this instance must end.
bool VerifieInstanceUnique(InstanceUnique& instance);
