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

// A folder of the program, as the system sees it, whatever the case of its name on disk.
QString DossierDuProgramme(const QString& nom) { return Canonique(ResoutChemin(DossierApp + nom)); }

// True when dossier is chemin itself or one of the folders above it.
bool EstAuDessus(const QString& dossier, const QString& chemin) {
  return chemin == dossier || chemin.startsWith(AvecSlash(dossier));
}

// "<courses>/<a course>/mod": where a course keeps its modules.
bool EstDossierModules(const QString& chemin, const QString& bases) {
  const QFileInfo fi(chemin);
  return fi.fileName().compare(QLatin1String("mod"), Qt::CaseInsensitive) == 0 &&
         Canonique(QFileInfo(fi.path()).path()) == bases;
}

}  // namespace

bool EstDossierAbsolu(const QString& dossier) {
  return !dossier.isEmpty() && QDir::isAbsolutePath(CheminLocal(dossier));
}

bool EstDossierProtege(const QString& dossier) {
  if (!EstDossierAbsolu(dossier)) return true;
  const QString c = Canonique(CheminLocal(dossier));
  if (c.isEmpty() || QDir(c).isRoot()) return true;
  // The root of any mounted volume (a USB key, a separate /home) counts as a filesystem root.
  const QStorageInfo volume(c);
  if (volume.isValid() && Canonique(volume.rootPath()) == c) return true;
  const QString proteges[] = {QDir::homePath(), DossierDocuments(), QDir::tempPath(), DossierBilans,
                              DossierSorties};
  for (const QString& p : proteges)
    if (!p.isEmpty() && Canonique(CheminLocal(p)) == c) return true;
  if (DossierApp.isEmpty()) return false;
  // The program and every folder holding it, through a link or not; a folder below it that is
  // none of its own (the buffer, usually "{App}\tampon\") may be emptied.
  const QString app = CheminLocal(DossierApp);
  if (EstAuDessus(c, Canonique(app)) || EstAuDessus(c, QDir::cleanPath(QFileInfo(app).absoluteFilePath())))
    return true;
  if (!DossierRessources.isEmpty() && Canonique(ResoutChemin(CheminLocal(DossierRessources))) == c) return true;
  if (DossierDuProgramme(QStringLiteral("MAJ")) == c) return true;
  const QString bases = DossierDuProgramme(QStringLiteral("Bases"));
  // A course reached through a link is still a course.
  const QString commeDonne = QDir::cleanPath(QFileInfo(CheminLocal(dossier)).absoluteFilePath());
  return c == bases || EstDossierModules(c, bases) || EstDossierModules(commeDonne, bases);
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
  // An empty or relative folder would be the working folder, whatever it happens to be.
  if (!EstDossierAbsolu(local)) {
    Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"),
                        (local.isEmpty() ? QStringLiteral("Aucun dossier à vider n'est indiqué.")
                                         : QStringLiteral("Le dossier « %1 » ne peut pas être vidé : son "
                                                          "chemin n'est pas complet.")
                                               .arg(QDir::toNativeSeparators(local))) +
                            QStringLiteral(" Aucun fichier n'a été supprimé."),
                        ServiceDialogues::Icone::Avertissement);
    return false;
  }

  const QString reel = ResoutChemin(local);
  if (EstDossierProtege(reel)) {
    Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"),
                        QStringLiteral("Le dossier « %1 » ne peut pas être vidé : c'est un dossier "
                                       "protégé (racine, dossier personnel, documents, dossier "
                                       "temporaire, dossier du programme ou dossier qui le contient, "
                                       "ressources, mises à jour, cours ou modules d'un cours). Aucun "
                                       "fichier n'a été supprimé.")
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
