/*
 * Makes paths read from Windows-written data usable on a case-sensitive filesystem. CheminLocal
 * only swaps separators, and ResoutChemin builds on it. When the exact path is missing,
 * ResoutChemin walks it part by part, replacing each missing part with the first directory entry
 * that matches without regard to case. ListeFichiers resolves its folder this way before matching,
 * and EstDansDossier relies on AvecSlash so that prefixes are compared on whole folder names.
 */
#include "text_data/chemins.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString CheminLocal(const QString& chemin) {
  QString c = chemin;
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return c;
}

namespace {

bool Existe(const QString& chemin) {
  // exists() follows links, so a link with a missing target counts only through isSymLink.
  return QFileInfo(chemin).exists() || QFileInfo(chemin).isSymLink();
}

// The entry of dossier named like nom without regard to case, or an empty string.
QString EntreeSansCasse(const QString& dossier, const QString& nom) {
  // An empty folder means the current directory, which the first part of a relative path needs.
  QDir d(dossier.isEmpty() ? QStringLiteral(".") : dossier);
  const QStringList entrees =
      d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& e : entrees)
    if (e.compare(nom, Qt::CaseInsensitive) == 0) return e;
  return {};
}

}  // namespace

QString ResoutChemin(const QString& chemin) {
  const QString local = CheminLocal(chemin);
  // An empty path comes back unchanged, and an exact hit skips the walk.
  if (local.isEmpty() || Existe(local)) return local;

  const bool absolu = local.startsWith(QLatin1Char('/'));
  const bool finSlash = local.endsWith(QLatin1Char('/'));
  // Empty parts are dropped, so "a//b/" gives a and b, and the loop rebuilds "a/b/".
  const QStringList parties = local.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString courant = absolu ? QStringLiteral("/") : QString();
  for (qsizetype i = 0; i < parties.size(); ++i) {
    const QString& p = parties[i];
    QString candidat = courant + p;
    // "." and ".." are kept as they are, because the listing excludes them.
    if (p != QLatin1String(".") && p != QLatin1String("..") && !Existe(candidat)) {
      const QString trouve = EntreeSansCasse(courant, p);
      // If any part has no match, the whole input comes back as CheminLocal gave it, never half
      // resolved.
      if (trouve.isEmpty()) return local;
      candidat = courant + trouve;
    }
    courant = candidat;
    // A slash goes between parts, and at the end only if the input ended with one.
    if (i + 1 < parties.size() || finSlash) courant += QLatin1Char('/');
  }
  return courant;
}

bool EstNomSimple(const QString& nom) {
  if (nom.isEmpty()) return false;
  // ':' rejects drive letters, and ".." is refused anywhere in the name, even inside "a..b".
  return !nom.contains(QLatin1Char('\\')) && !nom.contains(QLatin1Char('/')) &&
         !nom.contains(QLatin1Char(':')) && !nom.contains(QLatin1String(".."));
}

bool EstDansDossier(const QString& chemin, const QString& dossier) {
  const QString c = QDir::cleanPath(QFileInfo(CheminLocal(chemin)).absoluteFilePath());
  const QString d = QDir::cleanPath(QFileInfo(CheminLocal(dossier)).absoluteFilePath());
  // With dossier "/d", AvecSlash gives "/d/", so "/d2/x" is outside; the size test keeps the
  // folder itself from counting as inside.
  return c.startsWith(AvecSlash(d)) && c.size() > AvecSlash(d).size();
}

QString AvecSlash(const QString& dossier) {
  if (dossier.isEmpty() || dossier.endsWith(QLatin1Char('/'))) return dossier;
  return dossier + QLatin1Char('/');
}

QString SansSlash(const QString& dossier) {
  QString d = dossier;
  while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
  return d;
}

QStringList ListeFichiers(const QString& dossier, const QString& motif) {
  // The wildcard pattern must match the whole name, not just a part of it.
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(motif),
                              QRegularExpression::CaseInsensitiveOption);
  QStringList noms;
  // Only files are listed, hidden ones included, and the list is sorted by name.
  const QStringList entrees = QDir(ResoutChemin(dossier)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& e : entrees)
    if (re.match(e).hasMatch()) noms << e;
  return noms;
}
