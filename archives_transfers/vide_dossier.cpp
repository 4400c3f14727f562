#include "archives_transfers/vide_dossier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

// The folder as the system sees it: links resolved, no final "/".
QString Canonique(const QString& dossier) {
  const QFileInfo fi(dossier);
  const QString c = fi.canonicalFilePath();
  return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
}

bool AMotif(const QString& nom) { return nom.contains(QLatin1Char('*')) || nom.contains(QLatin1Char('?')); }

}  // namespace

bool EstDossierProtege(const QString& dossier) {
  const QString c = Canonique(CheminLocal(dossier));
  if (c.isEmpty() || QDir(c).isRoot()) return true;
  // The root of any mounted volume (a USB key, a separate /home) counts as a filesystem root.
  const QStorageInfo volume(c);
  if (volume.isValid() && Canonique(volume.rootPath()) == c) return true;
  const QString proteges[] = {QDir::homePath(), DossierDocuments(), QDir::tempPath(),
                              DossierApp,       DossierBilans,      DossierSorties};
  for (const QString& p : proteges)
    if (!p.isEmpty() && Canonique(CheminLocal(p)) == c) return true;
  return false;
}

bool VideDossier(const QString& dossier, const QString& motif) {
  QString local = CheminLocal(dossier);
  QString filtre = motif;
  if (filtre.isEmpty()) {
    // "tampon/*.*": the last part is the pattern.
    const qsizetype i = local.lastIndexOf(QLatin1Char('/'));
    const QString fin = local.mid(i + 1);
    if (AMotif(fin)) {
      filtre = fin;
      local = local.left(i + 1);
    }
  }
  // "*.*" means every file, as it always did on Windows.
  if (filtre.isEmpty() || filtre == QLatin1String("*.*")) filtre = QStringLiteral("*");
  if (local.isEmpty()) local = QStringLiteral(".");

  const QString reel = ResoutChemin(local);
  if (EstDossierProtege(reel)) {
    Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"),
                        QStringLiteral("Le dossier « %1 » ne peut pas être vidé : c'est un dossier "
                                       "protégé (racine, dossier personnel, documents, dossier "
                                       "temporaire ou dossier du programme). Aucun fichier n'a été "
                                       "supprimé.")
                            .arg(QDir::toNativeSeparators(SansSlash(local))),
                        ServiceDialogues::Icone::Avertissement);
    return false;
  }
  const QFileInfo infoDossier(reel);
  if (!infoDossier.exists()) return true;
  if (!infoDossier.isDir()) return false;

  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(filtre),
                              QRegularExpression::CaseInsensitiveOption);
  bool toutVa = true;
  const QFileInfoList entrees = QDir(reel).entryInfoList(
      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& e : entrees) {
    if (!re.match(e.fileName()).hasMatch()) continue;
    // A link is a file of this folder whatever it points to; removing it leaves its target alone.
    if (!e.isSymLink() && e.isDir()) continue;
    if (!QFile::remove(e.absoluteFilePath())) toutVa = false;
  }
  return toutVa;
}
