/*
 * Picks a folder through the system dialog, or through a function installed in its place, after
 * moving the starting folder up to one that exists.
 */
#include "archives_transfers/ui/choix_dossier.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "text_data/chemins.h"

namespace {

RepondeurChoixDossier& Repondeur() {
  static RepondeurChoixDossier repondeur;
  return repondeur;
}

}  // namespace

void InstalleChoixDossier(RepondeurChoixDossier repondeur) { Repondeur() = std::move(repondeur); }

QString DossierDepartExistant(const QString& dossier) {
  const QString local = CheminLocal(dossier).trimmed();
  if (local.isEmpty()) return {};
  QString c = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
  // A folder moved or not created yet: open on what is left of the path rather than anywhere.
  while (!QFileInfo(c).isDir()) {
    const QString parent = QFileInfo(c).path();
    // At the root, path() returns the root itself: "/a/b/c" with only "/a" present gives "/a", and
    // a path where nothing exists gives empty.
    if (parent == c) return {};
    c = parent;
  }
  return c;
}

QString ChoisitDossier(const QString& titre, QWidget* parent, const QString& dossierDepart) {
  const QString depart = DossierDepartExistant(dossierDepart);
  if (Repondeur()) return Repondeur()(titre, parent, depart);
  return QFileDialog::getExistingDirectory(parent, titre, depart, QFileDialog::ShowDirsOnly);
}
