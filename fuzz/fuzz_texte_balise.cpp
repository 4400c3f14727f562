// Tagged text and Windows-1252: decoding, reading a file, looking keys up and writing them.

#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "text_data/cp1252.h"
#include "text_data/texte_balise.h"

namespace {

// Line ends as LitFichier promises them, CR LF and lone CR alike, so both sides compare.
QString SansCrlf(QString t) { return t.replace(CRLF, QStringLiteral("\r")); }

QString SansCaracteresDeBalise(QString t) {
  for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'['), QChar(u']')}) t.remove(c);
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(false).hasard.Recommence();
  const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  // Every byte survives a round trip, and every character read has its code back.
  const QString decode = DecodeCp1252(octets);
  VERIFIE_FUZZ(decode.size() == octets.size());
  VERIFIE_FUZZ(EncodeCp1252(decode) == octets);
  for (const QChar c : decode) VERIFIE_FUZZ(CodeCp1252(c) >= 0);
  VERIFIE_FUZZ(PremierCaractereHorsCp1252(decode).isEmpty());

  // A UTF-8 text stored as the program stores it reads back the same, CR LF for every line end.
  QString erreur;
  const QByteArray windows = TexteWindows(octets, &erreur);
  if (erreur.isEmpty()) {
    QString attendu = QString::fromUtf8(octets);
    attendu.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\n'), CRLF);
    VERIFIE_FUZZ(DecodeCp1252(windows) == attendu);
  }

  // The file as a screen reads it: the same characters, each line ended by CR LF.
  const QString fichier = fuzz::Dossier() + QStringLiteral("texte.txt");
  fuzz::EcritOctets(fichier, data, size);
  const QString lu = LitFichier(fichier);
  if (size == 0) {
    VERIFIE_FUZZ(lu.isEmpty());
  } else {
    VERIFIE_FUZZ(lu.endsWith(CRLF));
    QString attendu = SansCrlf(decode);
    if (!attendu.endsWith(QLatin1Char('\r'))) attendu += QLatin1Char('\r');
    VERIFIE_FUZZ(SansCrlf(lu) == attendu);
  }
  // A list written and loaded again: the same lines, blank ones left out.
  const QStringList liste = ChargeListe(fichier);
  const QString copieListe = fuzz::Dossier() + QStringLiteral("liste.txt");
  VERIFIE_FUZZ(EcritListe(liste, copieListe));
  VERIFIE_FUZZ(ChargeListe(copieListe) == liste);

  // The first line names a key and its value, the rest is the text: "nom=valeur".
  const qsizetype finLigne = lu.indexOf(CRLF);
  const QString entete = finLigne < 0 ? QString() : lu.left(finLigne);
  const QString texte = finLigne < 0 ? lu : lu.mid(finLigne + 2);
  const qsizetype egal = entete.indexOf(QLatin1Char('='));
  const QString cle = QLatin1Char('[') + SansCaracteresDeBalise(entete.left(egal < 0 ? 8 : egal)) + QLatin1Char(']');
  const QString valeur = SansCaracteresDeBalise(egal < 0 ? QString() : entete.mid(egal + 1));

  const QString avant = LitCle(cle, texte);
  VERIFIE_FUZZ(!avant.contains(CRLF));
  if (!Contient(texte + CRLF, cle)) VERIFIE_FUZZ(avant.isEmpty());

  // A value without line ends or brackets is read back as written, and the text keeps its end.
  const QString remplace = RemplaceCle(cle, texte, valeur);
  VERIFIE_FUZZ(remplace.endsWith(CRLF));
  VERIFIE_FUZZ(Contient(remplace, cle + valeur));
  VERIFIE_FUZZ(LitCle(cle, remplace) == valeur);

  // Values keep line breaks as "|": with none in the value, the way back is exact.
  const QString multiligne = DepuisValeur(valeur);
  VERIFIE_FUZZ(VersValeur(multiligne) == valeur);
  const QString enValeur = VersValeur(texte);
  VERIFIE_FUZZ(!enValeur.contains(QLatin1Char('\r')) && !enValeur.contains(QLatin1Char('\n')));

  // Written and read again, a text of Windows-1252 characters comes back.
  const QString copie = fuzz::Dossier() + QStringLiteral("copie.txt");
  VERIFIE_FUZZ(EcritFichier(copie, remplace));
  VERIFIE_FUZZ(LitFichier(copie) == remplace);
  VERIFIE_FUZZ(LitCleFichier(cle, copie) == valeur);
  return 0;
}
