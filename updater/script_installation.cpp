/*
 * Reads the updater's tagged text and installation scripts and checks values taken from them.
 * LignesScript cuts a script text into lines, and TexteLigne turns one line into a small tagged
 * text ending in CR LF that LitCleMaj can read. EstCheminRelatifSur and NombreJour check paths and
 * day numbers read this way, and JourDe gives the same day number for a local time.
 */
#include "updater/script_installation.h"

#include <QRegularExpression>

#include "text_data/chemins.h"
#include "text_data/texte_balise.h"

QString LitCleMaj(const QString& cle, const QString& texte, QString* avertissement) {
  if (avertissement && (!cle.startsWith(QLatin1Char('[')) || !cle.endsWith(QLatin1Char(']'))))
    *avertissement = QStringLiteral("Attention : Erreur dans la cle ") + cle + CRLF +
                     QStringLiteral("Le programme va neanmoins continuer.");
  // The appended CR LF lets a value on the last line end at a line break like every other. For
  // example, cle "[A]" in "x[A] v " gives pos 1, debut 4 and the value "v".
  const QString t = texte.endsWith(CRLF) ? texte : texte + CRLF;
  const qsizetype pos = t.indexOf(cle);
  if (cle.isEmpty() || pos < 0) return {};
  const qsizetype debut = pos + cle.size();
  return t.mid(debut, t.indexOf(CRLF, debut) - debut).trimmed();
}

QString LitFichierMaj(const QString& chemin) {
  const QStringList lignes = LitFichier(chemin).split(CRLF);
  QString texte;
  for (const QString& l : lignes)
    if (!l.isEmpty()) texte += l + CRLF;
  return texte;
}

QStringList LignesScript(const QString& texte) {
  QStringList lignes;
  QString reste = texte;
  // A remainder of six characters or fewer is dropped, so "abc\r\nxy" yields only "abc".
  while (reste.size() > 6) {
    const qsizetype fin = reste.indexOf(CRLF);
    if (fin < 0) {
      lignes << reste;
      break;
    }
    lignes << reste.left(fin);
    reste = reste.mid(fin + CRLF.size());
  }
  return lignes;
}

QString TexteLigne(const QString& ligne) {
  QString t = ligne;
  t.replace(QChar(0x00AC), CRLF);
  return t + CRLF;
}

bool EstCheminRelatifSur(const QString& valeur) {
  const QString c = CheminLocal(valeur.trimmed());
  if (c.isEmpty()) return true;
  // "/x" is absolute here and "\\serveur\partage" a network name; ":" only ever makes a drive.
  if (c.startsWith(QLatin1Char('/')) || c.contains(QLatin1Char(':')) || c.contains(QLatin1String("..")))
    return false;
  for (const QChar ch : c)
    if (ch.unicode() < 32) return false;
  return true;
}

double NombreJour(const QString& texte) {
  static const QRegularExpression nombre(QStringLiteral("^\\s*([-+]?\\d*(?:[.,]\\d*)?)"));
  QString n = nombre.match(texte).captured(1);
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = n.toDouble(&ok);
  return ok ? v : 0.0;
}

double JourDe(const QDateTime& quand) {
  const QDateTime local = quand.toLocalTime();
  // Counts whole days from 30 December 1899 and adds the elapsed part of the day, so noon on 31
  // December 1899 gives 1.5.
  return static_cast<double>(QDate(1899, 12, 30).daysTo(local.date())) +
         local.time().msecsSinceStartOfDay() / 86400000.0;
}
