#include "navigation/renovar.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "screen_services/media.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "updater/marque_renovar.h"

namespace {

// The file of that name in DossierApp, without regard to case; empty when there is none.
QString FichierProgramme(const QString& nom) {
  const QString chemin = ResoutChemin(DossierApp + nom);
  const QFileInfo info(chemin);
  return info.isFile() ? chemin : QString();
}

}  // namespace

void EchangeRenovar() {
  if (DossierApp.isEmpty()) return;
  QString nouveau = FichierProgramme(QStringLiteral("RenovarB"));
  if (nouveau.isEmpty()) nouveau = FichierProgramme(QStringLiteral("RenovarB.exe"));
  if (nouveau.isEmpty()) return;
  // Only an updater that a signed update brought, byte for byte, takes the place of the old one.
  if (!RenovarBVerifie(DossierApp, nouveau)) return;
  const QString cible = DossierApp + QStringLiteral("Renovar");
  const QString ancien = FichierProgramme(QStringLiteral("Renovar"));
  if (!ancien.isEmpty()) QFile::remove(ancien);
  if (QFileInfo::exists(cible) || !QFile::rename(nouveau, cible)) return;
  QFile::remove(FichierMarqueRenovarB(DossierApp));
  // An archive or a copy may have lost the executable bit.
  QFile::Permissions droits = QFile::permissions(cible);
  droits |= QFile::ExeOwner | QFile::ExeUser;
  if (droits & QFile::ReadGroup) droits |= QFile::ExeGroup;
  if (droits & QFile::ReadOther) droits |= QFile::ExeOther;
  QFile::setPermissions(cible, droits);
}

bool LanceRenovar() {
  if (DossierApp.isEmpty()) return false;
  const QString programme = FichierProgramme(QStringLiteral("Renovar"));
  if (programme.isEmpty() || !QFileInfo(programme).isExecutable()) return false;
  return QProcess::startDetached(programme, {}, DossierApp);
}

void FermeProgramme() {
  ArreteMedias();
  EchangeRenovar();
  LanceRenovar();
}
