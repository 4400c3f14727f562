/*
 * Reads a moving-groups file into FichierDeplace and runs one play of it in etat_, with counters
 * and the answer log kept in pointage_. Charge reads the keys and then Prepare cuts "[DEPART]"
 * into groups placed in the pool. ToucheGroupe moves a group between the pool and the end of the
 * answer row, and Verifie compares the built sentence with the author's answers in normalised
 * form. Actions do nothing unless enJeu is set and the Pointage is not finished. FinExercice
 * clears enJeu and closes the Pointage.
 */
#include "players/deplace/modele_deplace.h"

#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The characters NormaliseTexte keeps, looked up after the text is lowered, so capitals need not
// be listed; punctuation such as "," "!" or "-" is dropped.
const QString Admis = QStringLiteral("àâéêèîôûùüabcdefghijklmnopqrstuvwxyzç'0123456789");
const QChar Dollar(u'$');
const QChar ApostropheTypo(0x2019);

const QString ClicDansLOrdre = QStringLiteral("Cliquez sur les éléments dans l'ordre où vous voulez les mettre.");
const QString ClicPourEnlever = QStringLiteral("Cliquez sur un élément placé pour l'enlever.");

bool EstBlanc(QChar c) {
  // Word and the French typography put non-breaking spaces before ":" "!" "?" and inside « ».
  return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F);
}

}  // namespace

FichierDeplace FichierDeplace::Lit(const QString& contenu) {
  FichierDeplace f;
  // The common keys are filled through the base part first; the lines below add only this kind's
  // keys.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.depart = Cle("[DEPART]", contenu);
  // Answers are kept as written, untrimmed: "[REP]" holding "a b|  |c" gives the two answers "a b"
  // and "c".
  for (const QString& r : Cle("[REP]", contenu).split(QLatin1Char('|')))
    if (!r.trimmed().isEmpty()) f.reponses << r;
  // A negative count becomes 0, which Impossible takes as "no group can be moved".
  f.aTrouver = qMax(0, NombreDebut(Cle("[NREP]", contenu)));
  f.impossible = NombreDebut(Cle("[AFFIMPOSSIBLE]", contenu)) != 0;
  return f;
}

QString NormaliseTexte(const QString& texte, bool avecBlancs) {
  const QString bas = texte.toLower();
  QString n;
  n.reserve(bas.size());
  for (QChar c : bas) {
    // Word writes the apostrophe typographic: "l’enfant" and "l'enfant" are the same words.
    if (c == ApostropheTypo) c = u'\'';
    // Blanks are tested before Admis, which holds no blank: with avecBlancs "L’enfant, joue !"
    // gives "l'enfant joue ", without it "l'enfantjoue".
    if (EstBlanc(c)) {
      if (avecBlancs) n += u' ';
    } else if (Admis.contains(c)) {
      n += c;
    }
  }
  return n;
}

QStringList GroupesDepart(const QString& depart) {
  QStringList groupes;
  // A group of "$" alone would be an empty label, that no one could see or tap.
  for (const QString& g : depart.split(QLatin1Char('/')))
    if (!QString(g).remove(Dollar).trimmed().isEmpty()) groupes << g;
  return groupes;
}

void ModeleDeplace::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierDeplace::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreDeplace);
  Initialise();
}

QString ModeleDeplace::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModeleDeplace::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

void ModeleDeplace::Prepare() {
  etat_.groupes.clear();
  for (const QString& g : GroupesDepart(fichier_.depart)) {
    // Groups past GroupesMax are dropped silently, so the sentence may be incomplete.
    if (etat_.groupes.size() >= GroupesMax) break;
    Groupe groupe;
    // A "$" anywhere in a group marks it, and every "$" is taken out of the text shown.
    groupe.aDeplacer = g.contains(Dollar);
    groupe.texte = QString(g).remove(Dollar);
    etat_.groupes << groupe;
  }
  pointage_.FixeATrouver(fichier_.aTrouver);
  PlaceDepart();
  // "Vérifier" stays hidden until every group is on the row (see ToucheGroupe).
  pointage_.BoutonsJeu().verifier = false;
  pointage_.BoutonsJeu().icones = true;
  etat_.impossible = fichier_.impossible;
  etat_.indication = ClicDansLOrdre;
  etat_.enJeu = true;
}

void ModeleDeplace::PlaceDepart() {
  etat_.rangee.clear();
  for (Groupe& g : etat_.groupes) g.lieu = Lieu::Reserve;
}

void ModeleDeplace::CacheGroupes() {
  etat_.rangee.clear();
  for (Groupe& g : etat_.groupes) g.lieu = Lieu::Cachee;
}

QString ModeleDeplace::TexteAffiche(int i) const {
  if (i < 0 || i >= etat_.groupes.size()) return {};
  const Groupe& g = etat_.groupes[i];
  if (g.lieu != Lieu::Reponse) return g.texte;
  QString t = NormaliseTexte(g.texte, true);
  // A group of punctuation alone keeps its text: an empty label could not be tapped back.
  if (t.trimmed().isEmpty()) return g.texte;
  // The sentence begins with a capital, whichever group comes first.
  if (!etat_.rangee.isEmpty() && etat_.rangee.first() == i) {
    // Only the first non-blank character is raised, so a leading blank from the group's text stays
    // in front.
    for (QChar& c : t) {
      if (c.isSpace()) continue;
      c = c.toUpper();
      break;
    }
  }
  return t;
}

QString ModeleDeplace::Phrase() const {
  QString p;
  // No separator is added: the spaces come from the blanks kept inside each group's text.
  for (int i : etat_.rangee) p += TexteAffiche(i);
  return p;
}

bool ModeleDeplace::DejaTrouvee(const QString& normalisee) const {
  // By their normalised form: two answers written apart by a comma are one move.
  for (const QString& r : etat_.liste)
    if (NormaliseTexte(r, false) == normalisee) return true;
  return false;
}

Reaction ModeleDeplace::ToucheGroupe(int i) {
  if (!etat_.enJeu || Termine() || i < 0 || i >= etat_.groupes.size()) return {};
  Groupe& g = etat_.groupes[i];
  if (g.lieu == Lieu::Cachee) return {};
  etat_.indication = ClicPourEnlever;
  etat_.commentaire.clear();
  etat_.traits = Traits::Actif;
  if (g.lieu == Lieu::Reponse) {
    // Later groups on the row move one place left, keeping their order.
    etat_.rangee.removeAll(i);
    g.lieu = Lieu::Reserve;
  } else {
    etat_.rangee << i;
    g.lieu = Lieu::Reponse;
  }
  // With autocorrection every tap is judged, so a row matching an answer is accepted without
  // "Vérifier".
  if (fichier_.autocorrection) return Verifie(false);
  // For example with 4 groups and 3 placed, "Vérifier" stays hidden.
  pointage_.BoutonsJeu().verifier = etat_.rangee.size() == etat_.groupes.size();
  return {};
}

Reaction ModeleDeplace::Verifie(bool passer) {
  if (!etat_.enJeu || Termine()) return {};
  pointage_.BoutonsJeu().verifier = false;
  etat_.commentaire.clear();

  // "Passer" shows every answer, hides the groups and ends the screen as not finished.
  if (passer) {
    etat_.liste = fichier_.reponses;
    etat_.montrees = true;
    CacheGroupes();
    FinExercice(false);
    return {};
  }
  // An empty row is no sentence (autocorrection, the last group taken back).
  if (etat_.rangee.isEmpty()) return {};

  const QString phrase = Phrase();
  const QString normalisee = NormaliseTexte(phrase, false);
  // The starting sentence is refused without counting an error or writing the log.
  if (normalisee == NormaliseTexte(fichier_.depart, false)) {
    etat_.traits = Traits::Refus;
    etat_.commentaire = QStringLiteral("Ça ne compte pas, c'est la phrase de départ !");
    etat_.sensCommentaire = Sens::Faux;
    return {};
  }
  // Only the first answer equal to the sentence is counted; a sentence already found falls through
  // to the refusal below.
  if (!normalisee.isEmpty() && !DejaTrouvee(normalisee)) {
    for (const QString& r : std::as_const(fichier_.reponses)) {
      if (NormaliseTexte(r, false) != normalisee) continue;
      etat_.liste << r;
      pointage_.AjouteTrouve();
      etat_.sensCommentaire = Sens::Juste;
      // With aTrouver 2, the first answer found puts all groups back in the pool and the second
      // one ends the screen.
      if (etat_.liste.size() < fichier_.aTrouver) {
        PlaceDepart();
        etat_.commentaire = QStringLiteral("Bien, il existe une autre possibilité.");
        return {};
      }
      etat_.commentaire = QStringLiteral("Parfait !");
      CacheGroupes();
      FinExercice(true);
      return {};
    }
  }
  // With autocorrection a wrong or unfinished sentence counts nothing.
  if (fichier_.autocorrection) return {};
  etat_.traits = Traits::Refus;
  etat_.sensCommentaire = Sens::Faux;
  // A sentence already found is refused like a wrong one, with a different comment, and still
  // counts an error.
  etat_.commentaire = DejaTrouvee(normalisee) ? QStringLiteral("Vous avez déjà proposé ce déplacement !")
                                              : QStringLiteral("Ce déplacement n'est pas possible");
  pointage_.AjouteAuJournal(phrase.trimmed() + QStringLiteral(" - "));
  pointage_.AjouteErreur();
  return {SonEffet::Echec, {}};
}

void ModeleDeplace::Impossible() {
  if (!etat_.enJeu || Termine() || !etat_.impossible) return;
  etat_.impossible = false;
  // A wrong "Impossible" counts nothing, but the button is hidden already, so it can be tried only
  // once.
  if (fichier_.aTrouver != 0) {
    etat_.commentaire = QStringLiteral("Si, on peut déplacer le groupe. Essayez !");
    etat_.sensCommentaire = Sens::Oublie;
    return;
  }
  etat_.commentaire = QStringLiteral("Effectivement, on ne peut pas déplacer le groupe !");
  etat_.sensCommentaire = Sens::Juste;
  pointage_.AjouteTrouve();
  FinExercice(true);
}

void ModeleDeplace::FinExercice(bool fini) {
  // The "Impossible" button and the indication go away with the play.
  etat_.impossible = false;
  etat_.indication.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
