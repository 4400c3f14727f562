/*
 * Reads a transformation file into FichierTransforme and judges the pupil's sentence against the
 * accepted sentences. Every comparison passes both sides through NettoiePhrase with the file's
 * three tolerances, so a match is decided on cleaned text while the box then shows the author's
 * own sentence. ModeleTransforme keeps its per-run state in Etat and its counters in Pointage;
 * Initialise resets both. Prepare previews or starts play, and a match or "Passer" ends the screen
 * through FinExercice, after which Commence and MontreCorrige do nothing.
 */
#include "players/transforme/modele_transforme.h"

#include "screen_services/outils_ecran.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The keys read are "[REP0]" to "[REP4]" with "[COM0]" to "[COM4]".
constexpr int NombrePhrases = 5;

// Every run of blanks made one blank.
QString UnSeulBlanc(const QString& texte) {
  // Only the plain blank counts: "a   b" gives "a b", and other whitespace is left as it is.
  QString r;
  r.reserve(texte.size());
  for (const QChar c : texte)
    if (c != QLatin1Char(' ') || !r.endsWith(QLatin1Char(' '))) r += c;
  return r;
}

}  // namespace

FichierTransforme FichierTransforme::Lit(const QString& contenu) {
  FichierTransforme f;
  // The common keys are read into the base part of f.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.exercice = Cle("[EXERCICE]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  f.tMaj = OptionActive(Cle("[TMAJ]", contenu));
  f.tAcc = OptionActive(Cle("[TACC]", contenu));
  f.tPon = OptionActive(Cle("[TPON]", contenu));
  for (int i = 0; i < NombrePhrases; ++i) {
    const QString phrase = LitCle(QStringLiteral("[REP%1]").arg(i), contenu);
    // A sentence that cleans down to nothing would take an emptied box for right.
    if (NettoiePhrase(phrase, f.tMaj, f.tAcc, f.tPon).isEmpty()) continue;
    f.phrases << phrase;
    f.commentaires << LitCle(QStringLiteral("[COM%1]").arg(i), contenu).trimmed();
  }
  return f;
}

QString NettoiePhrase(const QString& phrase, bool tMaj, bool tAcc, bool tPon) {
  // A non-breaking space (French punctuation of authors) is a blank the pupil cannot type.
  QString r = UnSeulBlanc(QString(phrase).replace(QChar(0xA0), QLatin1Char(' ')));
  if (tAcc) r = SansAccents(r);
  if (tPon) {
    for (const QChar c : {u'.', u',', u';', u':', u'?', u'!'}) r.replace(c, QLatin1Char(' '));
    // "Oui, merci" and "Oui merci": the comma's blank must not count.
    r = UnSeulBlanc(r);
  }
  if (tMaj) r = r.toLower();
  return r.trimmed();
}

void ModeleTransforme::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierTransforme::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreTransforme);
  // This screen hands no answer log over: not even its heading.
  pointage_.RetireDuJournal(pointage_.Journal());
  Initialise();
}

QString ModeleTransforme::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

QString ModeleTransforme::Fn_NettoiePhrase(const QString& phrase) const {
  return NettoiePhrase(phrase, fichier_.tMaj, fichier_.tAcc, fichier_.tPon);
}

void ModeleTransforme::Initialise() {
  // A new Etat: empty text, Neutre, no correction, trouvee -1, not in play.
  etat_ = {};
  pointage_.Initialise();
}

Reaction ModeleTransforme::Prepare() {
  if (!fichier_.montrer) return Commence();
  // value(0) gives an empty string when no sentence was kept.
  etat_.texte = fichier_.phrases.value(0);
  etat_.sens = Sens::Montre;
  pointage_.BoutonsJeu().commencer = true;
  return {};
}

Reaction ModeleTransforme::Commence() {
  if (Termine()) return {};
  Pointage::Boutons& b = pointage_.BoutonsJeu();
  b.commencer = false;
  b.icones = true;
  etat_.enJeu = true;
  etat_.sens = Sens::Neutre;
  // The start sentence is judged as any change.
  return ChangeTexte(fichier_.exercice);
}

Reaction ModeleTransforme::ChangeTexte(const QString& texte) {
  if (!etat_.enJeu) return {};
  etat_.texte = texte;
  return VerifiePhrase();
}

Reaction ModeleTransforme::VerifiePhrase() {
  const QString essai = Fn_NettoiePhrase(etat_.texte);
  // Sentences are tried in their order and the first match wins, so trouvee indexes phrases, not
  // the "[REP]" number.
  for (int i = 0; i < fichier_.phrases.size(); ++i) {
    if (Fn_NettoiePhrase(fichier_.phrases[i]) != essai) continue;
    etat_.enJeu = false;
    etat_.trouvee = i;
    // The box shows the sentence as the author wrote it, whatever the tolerances let through.
    etat_.texte = fichier_.phrases[i];
    etat_.sens = Sens::Juste;
    etat_.corrige = fichier_.commentaires.value(i);
    pointage_.AjouteTrouve();
    FinExercice(true);
    return {SonEffet::Reussi, {}};
  }
  return {};
}

void ModeleTransforme::MontreCorrige() {
  if (Termine()) return;
  etat_.enJeu = false;
  // With no sentence kept, value gives empty text and an empty comment.
  etat_.texte = fichier_.phrases.value(0);
  etat_.sens = Sens::Oublie;
  etat_.corrige = fichier_.commentaires.value(0);
  FinExercice(false);
}

void ModeleTransforme::FinExercice(bool fini) {
  // The screen counts one sentence to find, whether it was found or shown.
  pointage_.FixeATrouver(1);
  pointage_.Termine(fini);
}
