/*
 * Turns a reconstruction file into a text of masked words and runs the game the pupil plays on it.
 * Charge reads the keys, cuts the text into pieces and counts the words to find. Initialise clears
 * the play state, then Prepare either shows the text in clear or starts typing at once. Place,
 * Apercu/FinApercu and Passe then move the phase, and Reprend or FinExercice ends the game once
 * Pointage reports every word found. etat_.sens holds one entry per piece only after Prepare, and
 * Place and Passe do nothing while the phase is Vide.
 */
#include "players/reconstitution/modele_reconstitution.h"

#include "screen_services/outils_ecran.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// Only the exact value "1" turns an option on; any other value, including an empty one, leaves it
// off.
bool Exactement1(const char* cle, const QString& contenu) { return Cle(cle, contenu) == QLatin1String("1"); }

// Appended after each wrong word in the answer log, so the words read "a / b / ".
const QString SeparateurJournal = QStringLiteral(" / ");
const QString Desordre = QStringLiteral("Les mots peuvent être saisis dans le désordre");

// The typographic apostrophe of word processors is typed "'".
QString Apostrophes(QString texte) { return texte.replace(QChar(0x2019), QLatin1Char('\'')); }

}  // namespace

FichierReconstitution FichierReconstitution::Lit(const QString& contenu) {
  FichierReconstitution f;
  // The keys shared by every kind of file fill the base part; the keys for reconstruction are read
  // after them.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.exercice = Cle("[EXERCICE]", contenu);
  f.montrer = Exactement1("[MONTRER]", contenu);
  f.tMaj = Exactement1("[TMAJ]", contenu);
  f.tAcc = Exactement1("[TACC]", contenu);
  return f;
}

// ---- The text ----

bool ModeleReconstitution::EstSeparateur(QChar c) {
  static const QString separateurs = QStringLiteral(".,;:!?()«»<>[] |\"\t\u00A0");
  return separateurs.contains(c);
}

QList<ModeleReconstitution::Piece> ModeleReconstitution::DecoupeTexte(const QString& exercice) {
  QList<Piece> pieces;
  // An empty exercise yields no pieces, so ExerciceVide holds.
  if (exercice.isEmpty()) return pieces;
  // The added "|" flushes the last word and ends the text with a Retour piece. For example, "Le
  // {chat}." gives ATrouver "Le", Separateur " ", Donne "chat", Separateur "." and Retour "|".
  const QString texte = exercice + QLatin1Char('|');
  QString mot;
  bool donne = false;
  for (const QChar c : texte) {
    const bool accolade = c == QLatin1Char('{') || c == QLatin1Char('}');
    if (!accolade && !EstSeparateur(c)) {
      mot += c;
      continue;
    }
    // The pending word is flushed before the brace toggles donne, so a word just before "{" stays
    // a word to find.
    if (!mot.isEmpty()) pieces.append({donne ? Piece::Genre::Donne : Piece::Genre::ATrouver, std::exchange(mot, {})});
    if (c == QLatin1Char('{'))
      donne = true;
    else if (c == QLatin1Char('}'))
      donne = false;
    else if (c == QLatin1Char('|'))
      pieces.append({Piece::Genre::Retour, QString(c)});
    else
      pieces.append({Piece::Genre::Separateur, QString(c)});
  }
  return pieces;
}

bool ModeleReconstitution::Correspond(const QString& saisi, const QString& texte, bool tMaj, bool tAcc) {
  const QString a = Apostrophes(saisi);
  const QString b = Apostrophes(texte);
  // Exact match is tried first, then case-insensitive match if tMaj is on, then accent-folded
  // match if tAcc is on.
  if (a == b) return true;
  if (tMaj && a.compare(b, Qt::CaseInsensitive) == 0) return true;
  return tAcc && SansAccents(a) == SansAccents(b);
}

bool ModeleReconstitution::PeutPlacer(const QString& saisie) { return !saisie.trimmed().isEmpty(); }

// QString::size counts UTF-16 units, so a character outside the BMP gets two bullets.
QString ModeleReconstitution::Masque(const QString& mot) { return QString(mot.size(), QChar(0x2022)); }

// ---- The model ----

void ModeleReconstitution::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierReconstitution::Lit(contenu);
  texte_ = DecoupeTexte(fichier_.exercice);
  motsATrouver_ = 0;
  for (const Piece& p : std::as_const(texte_))
    if (p.genre == Piece::Genre::ATrouver) ++motsATrouver_;
  pointage_.Charge(contenu, dossier, NomGenreReconstitution);
  Initialise();
}

QString ModeleReconstitution::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModeleReconstitution::Initialise() {
  // Puts the phase back to Vide and empties sens, the wrong words and the reveals.
  etat_ = {};
  pointage_.Initialise();
}

void ModeleReconstitution::Prepare() {
  if (ExerciceVide()) {
    // With nothing to play, only "Suite" is offered and the phase stays Vide.
    pointage_.BoutonsJeu().suite = true;
    return;
  }
  etat_.sens = QList<Sens>(texte_.size(), Sens::Neutre);
  pointage_.FixeATrouver(motsATrouver_);
  // One preview per started ten words: 9 words give 1, and 25 give 3.
  etat_.apercus = motsATrouver_ / 10 + 1;
  if (!fichier_.montrer) {
    Commence();
    return;
  }
  etat_.phase = Phase::Montre;
  Boutons();
}

void ModeleReconstitution::Commence() {
  // Vide is accepted because Prepare calls this straight away when "[MONTRER]" is off.
  if (etat_.phase != Phase::Montre && etat_.phase != Phase::Vide) return;
  etat_.phase = Phase::Saisie;
  etat_.indication = Desordre;
  Boutons();
}

// The buttons of play as the phase says: "Commencer" before play, the icons and "Placer" (the
// frame's second button) while the pupil types, "Suite" at the end.
void ModeleReconstitution::Boutons() {
  // Once the game is finished, the buttons are no longer changed here.
  if (Termine()) return;
  Pointage::Boutons& b = pointage_.BoutonsJeu();
  b.commencer = etat_.phase == Phase::Montre;
  b.verifier = etat_.phase == Phase::Saisie;
  b.icones = etat_.phase == Phase::Saisie;
  b.suite = false;
}

bool ModeleReconstitution::EstMasque(int i) const {
  return i >= 0 && i < texte_.size() && texte_[i].genre == Piece::Genre::ATrouver &&
         etat_.sens.value(i) == Sens::Neutre;
}

QString ModeleReconstitution::Legende(int i) const {
  if (i < 0 || i >= texte_.size()) return {};
  const Piece& p = texte_[i];
  if (p.genre == Piece::Genre::Retour) return {};
  if (EstMasque(i) && SensDe(i) != Sens::Montre) return Masque(p.texte);
  return p.texte;
}

Sens ModeleReconstitution::SensDe(int i) const {
  if (i < 0 || i >= texte_.size() || texte_[i].genre != Piece::Genre::ATrouver) return Sens::Neutre;
  const Sens s = etat_.sens.value(i, Sens::Neutre);
  if (s != Sens::Neutre) return s;
  // A masked word shows in clear before "Commencer" and during a preview.
  return etat_.phase == Phase::Montre || etat_.phase == Phase::Apercu ? Sens::Montre : Sens::Neutre;
}

// With 3 words left, 600 ms is raised to 1000; with 12 it stays 2400; with 20, 4000 is cut to
// 3000.
int ModeleReconstitution::DureeApercu() const { return qBound(1000, 200 * Restants(), 3000); }

Reaction ModeleReconstitution::Place(const QString& saisie) {
  if (!EnSaisie() || !PeutPlacer(saisie)) return {};
  const QString mot = saisie.trimmed();
  const bool tMaj = fichier_.tMaj;
  const bool tAcc = fichier_.tAcc;
  // Cleared before each placement, so DerniersReveles lists only this word's pieces.
  etat_.reveles.clear();
  for (int i = 0; i < texte_.size(); ++i) {
    // Every masked occurrence counts: a word found three times adds three found words.
    if (!EstMasque(i) || !Correspond(mot, texte_[i].texte, tMaj, tAcc)) continue;
    etat_.sens[i] = Sens::Juste;
    pointage_.AjouteTrouve();
    etat_.reveles << i;
  }
  // A word already shown (found, given, a punctuation mark) is no error.
  bool valide = !etat_.reveles.isEmpty();
  // Reached only when nothing was revealed. Retour pieces are skipped so that a typed "|" never
  // counts as valid.
  for (int i = 0; !valide && i < texte_.size(); ++i)
    valide = texte_[i].genre != Piece::Genre::Retour && !EstMasque(i) && Correspond(mot, texte_[i].texte, tMaj, tAcc);
  if (valide) {
    Reprend();
    return {};
  }
  etat_.motsFaux << mot;
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(mot + SeparateurJournal);
  // The input row goes while the failure sound plays, then typing goes on.
  etat_.phase = Phase::Attente;
  Boutons();
  return Reaction::Puis(SonEffet::Echec, [this] {
    Reprend();
    return Reaction{};
  });
}

void ModeleReconstitution::Reprend() {
  // The last word found ends the game as completed.
  if (pointage_.ToutTrouve()) {
    FinExercice(true);
    return;
  }
  etat_.phase = Phase::Saisie;
  etat_.indication = QStringLiteral("Il en reste %1 à trouver.").arg(Restants());
  Boutons();
}

Reaction ModeleReconstitution::Passe() {
  if (Termine() || etat_.phase == Phase::Vide) return {};
  for (int i = 0; i < texte_.size(); ++i)
    if (EstMasque(i)) etat_.sens[i] = Sens::Oublie;
  FinExercice(false);
  return {};
}

bool ModeleReconstitution::Apercu() {
  if (!ApercuPossible()) return false;
  --etat_.apercus;
  pointage_.AjouteAide();
  etat_.phase = Phase::Apercu;
  Boutons();
  return true;
}

void ModeleReconstitution::FinApercu() {
  if (etat_.phase != Phase::Apercu) return;
  etat_.phase = Phase::Saisie;
  Boutons();
}

void ModeleReconstitution::FinExercice(bool fini) {
  etat_.phase = Phase::Finie;
  etat_.indication.clear();
  pointage_.Termine(fini);
}
