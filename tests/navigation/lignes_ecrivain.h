#pragma once

#include <QString>

// The result lines of the test writer (ecrivain_resultats): each one names its writer and its
// number, and its filler repeats both, so that a line cut short or spliced with another one
// cannot pass for a whole line. About 340 bytes in Windows-1252.
inline QString LigneEcrivain(const QString& id, int n) {
  const QString marque = QStringLiteral("%1 %2").arg(id).arg(n);
  QString remplissage;
  while (remplissage.size() < 260) remplissage += marque + QStringLiteral(" é ");
  return QStringLiteral("[DAT]2024-03-15|[BAS]Écritures|[MOD]%1|[PAD]%2|[FIN]%1|").arg(marque, remplissage);
}

// The writer and number of a line, when it is exactly LigneEcrivain(id, n).
inline bool LitLigneEcrivain(const QString& ligne, QString* id, int* n) {
  static const QString debut = QStringLiteral("[DAT]2024-03-15|[BAS]Écritures|[MOD]");
  if (!ligne.startsWith(debut)) return false;
  const qsizetype fin = ligne.indexOf(QLatin1Char('|'), debut.size());
  const QString marque = ligne.mid(debut.size(), fin - debut.size());
  const qsizetype blanc = marque.lastIndexOf(QLatin1Char(' '));
  if (fin < 0 || blanc <= 0) return false;
  bool ok = false;
  *id = marque.left(blanc);
  *n = marque.mid(blanc + 1).toInt(&ok);
  return ok && ligne == LigneEcrivain(*id, *n);
}
