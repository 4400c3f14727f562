/*
 * Reads and writes tagged-text files. Reading resolves the path, brings CR line ends to CR LF,
 * makes sure the text ends with CR LF and decodes Windows-1252; LitCle and RemplaceCle then work
 * on that text by plain substring search. Writing encodes to Windows-1252 and goes through
 * RemplaceFichier, whose QSaveFile either replaces the file whole or leaves it as it was. Lists
 * and sorted key files are built on these same reading and writing paths.
 */
#include "text_data/texte_balise.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/services.h"

bool FichierExiste(const QString& chemin) {
  if (chemin.isEmpty()) return false;
  const QString c = ResoutChemin(chemin);
  if (QFileInfo(c).isDir()) return false;
  QFile f(c);
  // A file that exists but cannot be opened for reading counts as absent.
  return f.open(QIODevice::ReadOnly);
}

QString LitFichier(const QString& chemin) {
  if (chemin.isEmpty()) return {};
  const QString c = ResoutChemin(chemin);
  if (QFileInfo(c).isDir()) return {};
  QFile f(c);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray brut = f.readAll();
  // An empty file stays empty, with no CR LF added.
  if (brut.isEmpty()) return {};

  QByteArray net;
  net.reserve(brut.size() + 2);
  for (qsizetype i = 0; i < brut.size(); ++i) {
    const char o = brut[i];
    // A lone CR becomes CR LF and a CR LF is copied once; a lone LF is copied unchanged.
    // "a\rb\r\nc" gives "a\r\nb\r\nc\r\n".
    if (o == '\r') {
      net.append("\r\n", 2);
      if (i + 1 < brut.size() && brut[i + 1] == '\n') ++i;
    } else {
      net.append(o);
    }
  }
  if (!net.endsWith("\r\n")) net.append("\r\n", 2);
  return DecodeCp1252(net);
}

namespace {

QString AvecFinDeLigne(const QString& texte) {
  return texte.endsWith(CRLF) ? texte : texte + CRLF;
}

}  // namespace

QString LitCle(const QString& cle, const QString& texte) {
  // A malformed key is only reported; the search still runs with it.
  if (!cle.startsWith(QLatin1Char('[')) || !cle.endsWith(QLatin1Char(']'))) {
    Dialogues().Message(QStringLiteral("Débogage exercice."),
                        QStringLiteral("Attention : Erreur dans la clé ") + cle +
                            QStringLiteral("\nLe programme va néanmoins continuer."),
                        ServiceDialogues::Icone::Avertissement);
  }
  // The added CR LF gives the last line an end to find: in "[A]1\r\n[B]2", "[B]" starts at 6, its
  // value at 9, and CR LF at 10, so the value is "2".
  const QString t = AvecFinDeLigne(texte);
  const qsizetype pos = t.indexOf(cle);
  // A missing key and a key with an empty value both give an empty text.
  if (pos < 0) return {};
  const qsizetype debut = pos + cle.size();
  return t.mid(debut, t.indexOf(CRLF, debut) - debut);
}

QString LitCleFichier(const QString& cle, const QString& chemin) {
  return LitCle(cle, LitFichier(chemin));
}

QString RemplaceCle(const QString& cle, const QString& texte, const QString& valeur) {
  const QString t = AvecFinDeLigne(texte);
  const qsizetype pos = t.indexOf(cle);
  // A missing key is added as a new line at the end.
  if (pos < 0) return t + cle + valeur + CRLF;
  const qsizetype debut = pos + cle.size();
  const qsizetype fin = t.indexOf(CRLF, debut);
  // Only the first occurrence's value, up to its CR LF, is replaced.
  return t.left(debut) + valeur + t.mid(fin);
}

bool Contient(const QString& texte, const QString& partie) {
  return texte.contains(partie, Qt::CaseSensitive);
}

bool RemplaceFichier(const QString& chemin, const QByteArray& octets, QString* erreur) {
  QSaveFile f(ResoutChemin(chemin));
  // Unbuffered: a write that fails on a full disk must fail here. Buffered, the bytes fail only
  // in commit()'s flush, which Qt 6.4 ignores, putting a cut file in place of the old one. A
  // write cut short reports no error; writing the rest gets the reason.
  qint64 ecrits = 0;
  if (f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    while (ecrits < octets.size()) {
      const qint64 n = f.write(octets.constData() + ecrits, octets.size() - ecrits);
      if (n <= 0) break;
      ecrits += n;
    }
  }
  if (!f.isOpen() || ecrits != octets.size() || !f.commit()) {
    // The reason is read before cancelWriting, which drops the temporary file and leaves the old
    // file in place.
    if (erreur) *erreur = f.errorString();
    f.cancelWriting();
    return false;
  }
  return true;
}

bool EcritFichier(const QString& chemin, const QString& texte, QString* erreur) {
  return RemplaceFichier(chemin, EncodeCp1252(texte), erreur);
}

bool EcritFichierTrie(const QString& chemin, const QString& texte, QString* erreur) {
  QStringList lignes = AvecFinDeLigne(texte).split(CRLF);
  lignes.removeLast();  // after the final CR LF
  QStringList gardees;
  for (const QString& l : std::as_const(lignes)) {
    const qsizetype crochet = l.indexOf(QLatin1Char(']'));
    // A line is dropped when nothing follows its first "]", which also drops empty lines; a line
    // with no "]" is kept.
    const QString reste = crochet < 0 ? l : l.mid(crochet + 1);
    if (!reste.isEmpty()) gardees << l;
  }
  // The sort is stable, so lines that are equal without regard to case keep their order.
  std::stable_sort(gardees.begin(), gardees.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  QString sortie;
  for (const QString& l : std::as_const(gardees)) sortie += l + CRLF;
  return EcritFichier(chemin, sortie, erreur);
}

QStringList ChargeListe(const QString& chemin) {
  QStringList liste;
  if (!FichierExiste(chemin)) return liste;
  QStringList lignes = LitFichier(chemin).split(CRLF);
  if (!lignes.isEmpty()) lignes.removeLast();
  for (const QString& l : std::as_const(lignes))
    if (!l.trimmed().isEmpty()) liste << l;
  return liste;
}

bool EcritListe(const QStringList& liste, const QString& chemin, QString* erreur) {
  QString sortie;
  for (const QString& l : liste)
    if (!l.trimmed().isEmpty()) sortie += l + CRLF;
  return EcritFichier(chemin, sortie, erreur);
}

QString VersValeur(const QString& texteMultiligne) {
  QString v = texteMultiligne;
  // CR LF is replaced first so that it becomes one "|", not two.
  v.replace(CRLF, QStringLiteral("|"));
  v.replace(QLatin1Char('\n'), QLatin1Char('|'));
  v.replace(QLatin1Char('\r'), QLatin1Char('|'));
  return v;
}

QString DepuisValeur(const QString& valeur) {
  QString t = valeur;
  // Every "|" becomes CR LF, one typed as text included.
  t.replace(QLatin1Char('|'), CRLF);
  return t;
}
