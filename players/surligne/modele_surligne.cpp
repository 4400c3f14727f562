/*
 * Turns a highlight file into the state of its exercise: reads the keys, cuts the exercise text
 * into words that carry the mark of the item holding them, and judges the pupil's marks, with
 * counters and the answer log kept in the Pointage. Charge reads the file and resets; Prepare cuts
 * the words, sets how many are to be found, picks the colour, then starts at once or shows the
 * preview until Commence. With autocorrection ToucheMot judges each tap at once; otherwise Verifie
 * walks the words in steps, each failure sound returning a Reaction whose continuation resumes at
 * the next word. Every finished game goes through FinExercice, which freezes the words and takes
 * the syntax marks out of the log.
 */
#include "players/surligne/modele_surligne.h"

#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

const QString ClicPourAnnuler = QStringLiteral("Cliquez sur un élément pour l'annuler.");
const QString SeparateurJournal = QStringLiteral(" - ");
// Indexed by category, in the same order as CategorieDe, for the "Il aurait fallu mettre en …"
// lines.
const std::array<QString, 4> MotsCouleurs = {QStringLiteral("jaune"), QStringLiteral("rouge"), QStringLiteral("bleu"),
                                             QStringLiteral("vert")};

// Only space and tab split words here; CR and LF are handled apart by Decoupe as line breaks.
bool EstBlanc(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Blanks at both ends removed; a non-breaking space belongs to the word (French punctuation).
QString SansBlancs(const QString& mot) {
  qsizetype debut = 0;
  qsizetype fin = mot.size();
  while (debut < fin && EstBlanc(mot[debut])) ++debut;
  while (fin > debut && EstBlanc(mot[fin - 1])) --fin;
  return mot.mid(debut, fin - debut);
}

// Each of the four mark characters gives one colour; any other character gives Autre, which has no
// category (-1), so such an item is never to be found in colour mode and is a plain wrong word in
// the other modes.
Marque MarqueDe(QChar c) {
  switch (c.unicode()) {
    case 0xBA:
      return Marque::Jaune;
    case 0xB9:
      return Marque::Rouge;
    case 0xB2:
      return Marque::Bleu;
    case 0xB3:
      return Marque::Vert;
    default:
      return Marque::Autre;
  }
}

// A comment line made readable: its mark taken off and the item's "}" shown as " => ".
QString LigneLisible(const QString& ligne) {
  // mid(2) drops the "{" and its mark; only the first "}" is replaced, so a line "{Xchat} est un
  // nom" becomes "chat =>  est un nom".
  QString l = ligne.mid(2);
  const qsizetype fin = l.indexOf(QLatin1Char('}'));
  if (fin >= 0) l.replace(fin, 1, QStringLiteral(" => "));
  return l;
}

// With fewer than two characters or an unknown mark, the comment functions give the author's line
// as it stands.
bool MarqueConnue(const QString& element) {
  return element.size() >= 2 && element[0] == QLatin1Char('{') && MarqueDe(element[1]) != Marque::Autre;
}

}  // namespace

// The order 0 to 3 must match MotsCouleurs, the marques table of MarqueurCouleur and the four
// colour buttons.
int CategorieDe(Marque marque) {
  switch (marque) {
    case Marque::Jaune:
      return 0;
    case Marque::Rouge:
      return 1;
    case Marque::Bleu:
      return 2;
    case Marque::Vert:
      return 3;
    case Marque::Aucune:
    case Marque::Autre:
      break;
  }
  return -1;
}

QString MarqueurCouleur(Marque marque) {
  // Indexed by CategorieDe, so Aucune and Autre (k = -1) give a lone "{".
  static const QChar marques[] = {QChar(0xBA), QChar(0xB9), QChar(0xB2), QChar(0xB3)};
  const int k = CategorieDe(marque);
  return k < 0 ? QStringLiteral("{") : QStringLiteral("{") + marques[k];
}

FichierSurligne FichierSurligne::Lit(const QString& contenu) {
  FichierSurligne f;
  // The shared keys are read first and assigned into the base part of f.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  // Turning "|" into CR LF lets Decoupe count line breaks and lets LigneCommentaire split the
  // comments into lines.
  f.exercice = Cle("[EXERCICE]", contenu).replace(QLatin1Char('|'), CRLF);
  f.commentaires = Cle("[COMMENTAIRES]", contenu).replace(QLatin1Char('|'), CRLF);
  // An empty name means no button for that category.
  for (int k = 0; k < 4; ++k) f.categories[k] = LitCle(QStringLiteral("[DELIM%1]").arg(k), contenu);
  // The last mode key set to exactly "1" wins.
  const std::pair<const char*, ModeSurligne> modes[] = {
      {"[COL]", ModeSurligne::Couleur}, {"[SOU]", ModeSurligne::Souligne}, {"[BAR]", ModeSurligne::Barre}};
  // When no mode key is exactly "1", the default Couleur stays.
  for (const auto& [cle, mode] : modes)
    if (Cle(cle, contenu) == QLatin1String("1")) f.mode = mode;
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  return f;
}

void ModeleSurligne::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierSurligne::Lit(contenu);
  // Underlining and striking say what to mark only in the instruction: the log keeps it.
  const QString apresTitre =
      fichier_.mode == ModeSurligne::Couleur ? QString() : SeparateurJournal + ConsigneAffichee();
  pointage_.Charge(contenu, dossier, NomGenreSurligne, apresTitre);
  Initialise();
}

QString ModeleSurligne::ConsigneAffichee() const {
  // Works on a copy, so the stored instruction keeps its "|".
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

bool ModeleSurligne::ATrouver(Marque marque) const {
  // Underlining and striking count only red items; yellow ones are judged possible and green ones
  // wrong. In colour mode green counts unless the fourth category makes it a trap.
  if (fichier_.mode != ModeSurligne::Couleur) return marque == Marque::Rouge;
  if (marque == Marque::Vert) return !VertPiege();
  return CategorieDe(marque) >= 0;
}

QString ModeleSurligne::NomCouleur(int k) const {
  // Any index outside 0 to 3 is shown as "Hors sélection".
  return k >= 0 && k < 4 ? fichier_.categories[k] : HorsSelection;
}

void ModeleSurligne::Initialise() {
  // Clears words, buttons, choice, comments and play; the Pointage resets its own counters.
  etat_ = {};
  pointage_.Initialise();
}

// Example with X a known mark, "le {Xchat} dort": "le" is placed at the blank; "{" places nothing,
// reads X and skips it; "chat" is placed at "}" with X's colour and one blank before it; "dort" is
// placed after the loop with one blank before it. Blanks inside an item do not split it, but a
// line break does.
void ModeleSurligne::Decoupe() {
  const QString& texte = fichier_.exercice;
  QString mot;
  bool dansElement = false;
  Marque courante = Marque::Aucune;
  int sauts = 0;
  int blancs = 0;
  // An empty word places nothing, so the break and blank counts keep growing toward the next real
  // word.
  const auto place = [&] {
    const QString legende = SansBlancs(mot);
    mot.clear();
    if (legende.isEmpty()) return;
    Mot m;
    m.texte = legende;
    m.marque = dansElement ? courante : Marque::Aucune;
    // std::exchange hands the counts to this word and restarts them at zero for the next one.
    m.sautsAvant = std::exchange(sauts, 0);
    m.blancsAvant = std::exchange(blancs, 0);
    etat_.mots << m;
  };
  // Reading stops once MotsMax words exist; the rest of the text is dropped.
  for (qsizetype i = 0; i < texte.size() && etat_.mots.size() < MotsMax; ++i) {
    const QChar c = texte[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // CR LF counts as one break, as does a lone CR or LF.
      if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('\n')) ++i;
      place();
      ++sauts;
      // Blanks before a break do not shift the first word of the next line.
      blancs = 0;
    } else if (EstBlanc(c) && !dansElement) {
      place();
      ++blancs;
    } else if (c == QLatin1Char('{')) {
      place();
      dansElement = true;
      // A "{" at the very end of the text gives an item of no category; otherwise the mark
      // character is consumed here.
      courante = i + 1 < texte.size() ? MarqueDe(texte[++i]) : Marque::Autre;
    } else if (c == QLatin1Char('}')) {
      place();
      dansElement = false;
      courante = Marque::Aucune;
    } else {
      mot += c;
    }
  }
  if (etat_.mots.size() < MotsMax) place();
}

void ModeleSurligne::ChoisitBoutons() {
  const bool couleur = fichier_.mode == ModeSurligne::Couleur;
  int visibles = 0;
  for (int k = 0; k < 4; ++k) {
    const QString& nom = fichier_.categories[k];
    // A button needs colour mode and a named category; a fourth category named "Hors sélection"
    // never gets one.
    etat_.boutonsVisibles[k] = couleur && !nom.isEmpty() && !(k == 3 && nom == HorsSelection);
    visibles += etat_.boutonsVisibles[k] ? 1 : 0;
  }
  // The first category named is chosen; a trap category never is, or every click would colour
  // words as traps. Then the category the instruction names first.
  etat_.couleurChoisie = 0;
  for (int k = 3; k >= 0; --k)
    if (!fichier_.categories[k].isEmpty() && !(k == 3 && VertPiege())) etat_.couleurChoisie = k;
  qsizetype premiere = -1;
  for (int k = 0; k < 4; ++k) {
    if (!etat_.boutonsVisibles[k]) continue;
    // Example: instruction "les verbes en rouge, les noms en jaune" with category 0 "noms" and 1
    // "verbes": "verbes" comes first, so category 1 is chosen. Only visible buttons take part, and
    // the search ignores case.
    const qsizetype position = fichier_.consigne.indexOf(fichier_.categories[k], 0, Qt::CaseInsensitive);
    if (position >= 0 && (premiere < 0 || position < premiere)) {
      premiere = position;
      etat_.couleurChoisie = k;
    }
  }
  // A single category needs no choice.
  if (visibles < 2) etat_.boutonsVisibles = {};
}

void ModeleSurligne::Prepare() {
  Decoupe();
  int aTrouver = 0;
  // One count per word, so an item cut by a line break counts as two words to find.
  for (const Mot& m : std::as_const(etat_.mots))
    if (ATrouver(m.marque)) ++aTrouver;
  pointage_.FixeATrouver(aTrouver);
  ChoisitBoutons();
  // Without "[MONTRER]" play starts at once; otherwise the preview below waits for "Commencer".
  if (!fichier_.montrer) {
    Commence();
    return;
  }
  // The preview shows every answer on frozen words; a trap green keeps colour -1.
  for (Mot& m : etat_.mots) {
    m.sens = Sens::Montre;
    m.fige = true;
    if (fichier_.mode == ModeSurligne::Couleur) {
      if (!(m.marque == Marque::Vert && VertPiege())) m.couleur = CategorieDe(m.marque);
    } else {
      m.trait = m.marque == Marque::Rouge;
    }
  }
  pointage_.BoutonsJeu().commencer = true;
}

void ModeleSurligne::Commence() {
  pointage_.BoutonsJeu().commencer = false;
  switch (fichier_.mode) {
    case ModeSurligne::Couleur:
      etat_.indication = QStringLiteral("Cliquez sur les éléments à colorier.");
      break;
    case ModeSurligne::Souligne:
      etat_.indication = QStringLiteral("Cliquez sur les éléments à souligner.");
      break;
    case ModeSurligne::Barre:
      etat_.indication = QStringLiteral("Cliquez sur les éléments à barrer.");
      break;
  }
  for (Mot& m : etat_.mots) {
    // A default Mot supplies the blank colour (-1); text, mark and placement are kept.
    const Mot vierge;
    m.couleur = vierge.couleur;
    m.trait = m.possible = m.trouveAuto = m.fige = false;
    m.sens = Sens::Neutre;
  }
  Icones(true);
  etat_.enJeu = true;
}

void ModeleSurligne::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
  // "Vérifier" is offered only without autocorrection, where each tap is judged on its own.
  pointage_.BoutonsJeu().verifier = actif && !fichier_.autocorrection;
}

void ModeleSurligne::ChoisitCouleur(int k) {
  // A hidden button cannot be chosen, so with one category the choice of ChoisitBoutons stands.
  if (k >= 0 && k < 4 && etat_.boutonsVisibles[k]) etat_.couleurChoisie = k;
}

Reaction ModeleSurligne::ToucheMot(int i) {
  // Taps are ignored outside play, after the end, or for an index out of range.
  if (!etat_.enJeu || Termine() || i < 0 || i >= etat_.mots.size()) return {};
  Mot& m = etat_.mots[i];
  if (m.fige) return {};
  if (fichier_.autocorrection) {
    // In colour autocorrection a word already coloured takes no more taps.
    if (fichier_.mode == ModeSurligne::Couleur) return m.couleur < 0 ? ToucheCouleurAuto(m) : Reaction{};
    return ToucheTraitAuto(m);
  }
  etat_.indication = ClicPourAnnuler;
  if (fichier_.mode == ModeSurligne::Couleur) {
    // A tap with the colour the word already wears takes it off; any other colour replaces it.
    m.couleur = m.couleur == etat_.couleurChoisie ? -1 : etat_.couleurChoisie;
    return {};
  }
  m.trait = !m.trait;
  // Taking a stroke off plays the cancel sound; putting one on plays nothing.
  return {m.trait ? SonEffet::Aucun : SonEffet::Annule, {}};
}

Reaction ModeleSurligne::ToucheCouleurAuto(Mot& m) {
  const int choisie = etat_.couleurChoisie;
  const int attendue = CategorieDe(m.marque);
  // When green items are traps the choice can never be 3, since ChoisitBoutons and ChoisitCouleur
  // skip it, so a trap is always refused here.
  if (attendue >= 0 && choisie == attendue) {
    pointage_.AjouteTrouve();
    m.couleur = attendue;
    // Only yellow (category 0) takes the darker yellow of an item found by autocorrection.
    m.trouveAuto = attendue == 0;
    m.sens = Sens::Juste;
    m.fige = true;
    // The comment is shown on one line, so its "|" end is dropped.
    etat_.commentaireAuto = CommentaireCouleur(QString(), Element(m)).remove(QLatin1Char('|'));
    etat_.sensCommentaireAuto = Sens::Juste;
    return ApresJugement(true);
  }
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(NomCouleur(choisie) + QStringLiteral(" <-> ") + m.texte + SeparateurJournal);
  // A plain word has no author's comment to show.
  etat_.commentaireAuto = m.marque == Marque::Aucune
                              ? QString()
                              : CommentaireCouleur(QString(), Element(m)).remove(QLatin1Char('|'));
  etat_.sensCommentaireAuto = Sens::Faux;
  // A word that can never be right here is frozen; an item of another colour may be tried again.
  if (attendue < 0 || (m.marque == Marque::Vert && !etat_.boutonsVisibles[3])) {
    m.sens = Sens::Faux;
    m.fige = true;
  }
  Reaction r = ApresJugement(false);
  // The failure sound replaces only silence, never the success of the end.
  if (r.son == SonEffet::Aucun) r.son = SonEffet::Echec;
  return r;
}

Reaction ModeleSurligne::ToucheTraitAuto(Mot& m) {
  // Every traced word is frozen whatever the judgment: one tap per word.
  m.fige = true;
  etat_.commentaireAuto = CommentaireTrait(Element(m)).remove(QLatin1Char('|'));
  if (m.marque == Marque::Rouge) {
    pointage_.AjouteTrouve();
    m.trait = true;
    m.sens = Sens::Juste;
    etat_.sensCommentaireAuto = Sens::Juste;
    return ApresJugement(true);
  }
  // A yellow item is possible: neither found nor an error.
  if (m.marque == Marque::Jaune) {
    m.possible = true;
    m.sens = Sens::Possible;
    etat_.sensCommentaireAuto = Sens::Possible;
    Reaction r = ApresJugement(false);
    if (r.son == SonEffet::Aucun) r.son = SonEffet::Possible;
    return r;
  }
  // Any other word, plain or of another mark, counts as an error.
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(m.texte + SeparateurJournal);
  m.sens = Sens::Faux;
  etat_.sensCommentaireAuto = Sens::Faux;
  Reaction r = ApresJugement(false);
  if (r.son == SonEffet::Aucun) r.son = SonEffet::Echec;
  return r;
}

// After a click judged with autocorrection. A wrong click sets its own sound when nothing else
// plays.
Reaction ModeleSurligne::ApresJugement(bool juste) {
  // The last item found ends the game as a success at once.
  if (pointage_.ToutTrouve()) {
    FinExercice(true);
    return {SonEffet::Reussi, {}};
  }
  etat_.indication = pointage_.IlEnReste();
  // A right answer with the author's comment: the pupil hears the success before going on.
  if (juste && !etat_.commentaireAuto.isEmpty()) return Reaction::Puis(SonEffet::Reussi, [] { return Reaction{}; });
  return {};
}

Reaction ModeleSurligne::Verifie(bool passer) {
  // Leaving play first makes taps ignored while the stepped check runs.
  if (!etat_.enJeu || Termine()) return {};
  etat_.enJeu = false;
  Icones(false);
  etat_.commentaireAuto.clear();
  etat_.correction.clear();
  return fichier_.mode == ModeSurligne::Couleur ? EtapeCouleurs(0, passer) : EtapeTraits(0, passer);
}

// Example with three words where word 1 wears a wrong colour: the call from 0 judges word 0 and
// returns at word 1 with the failure sound; its continuation clears word 1 and calls
// EtapeCouleurs(2), so the correction text grows across calls.
Reaction ModeleSurligne::EtapeCouleurs(int debut, bool passer) {
  const auto montreLaBonne = [this](Mot& m, int categorie) {
    m.couleur = categorie;
    m.sens = Sens::Oublie;
    m.fige = true;
    etat_.correction += CommentaireCouleur(
        QStringLiteral("Il aurait fallu mettre en ") + MotsCouleurs[categorie] + QStringLiteral(" : "), Element(m));
  };
  const auto refuse = [this](Mot& m) {
    pointage_.AjouteErreur();
    pointage_.AjouteAuJournal(NomCouleur(m.couleur) + QStringLiteral(" : ") + m.texte + SeparateurJournal);
  };
  for (int i = debut; i < etat_.mots.size(); ++i) {
    Mot& m = etat_.mots[i];
    // Frozen or already judged words are skipped, so a later check judges only new marks.
    if (m.fige || m.sens != Sens::Neutre) continue;
    const int categorie = CategorieDe(m.marque);
    const bool piege = m.marque == Marque::Vert && VertPiege();
    const auto suite = [this, i, passer] { return EtapeCouleurs(i + 1, passer); };
    // A word to find scores with the right colour, is refused with another, and left white is
    // shown as forgotten only by "Passer".
    if (categorie >= 0 && !piege) {
      if (m.couleur == categorie) {
        pointage_.AjouteTrouve();
        m.sens = Sens::Juste;
        m.fige = true;
        etat_.correction += CommentaireCouleur(QStringLiteral("Il fallait effectivement mettre en ") +
                                                   MotsCouleurs[categorie] + QStringLiteral(" : "),
                                               Element(m));
      } else if (m.couleur >= 0) {
        refuse(m);
        if (passer) {
          montreLaBonne(m, categorie);
          // With "Passer" there is no pause: the right colour is shown and the walk goes on.
          continue;
        }
        // Shown wrong while the failure sound plays, then back on white to be found.
        m.sens = Sens::Faux;
        return Reaction::Puis(SonEffet::Echec, [this, i, suite] {
          etat_.mots[i].couleur = -1;
          etat_.mots[i].sens = Sens::Neutre;
          return suite();
        });
      } else if (passer) {
        montreLaBonne(m, categorie);
      }
      continue;
    }
    // A word not to find left white needs nothing.
    if (m.couleur < 0) continue;
    // A trap or a plain word coloured: refused for good.
    refuse(m);
    m.couleur = -1;
    m.sens = Sens::Faux;
    m.fige = true;
    // Only traps get the "Il ne faut pas surligner" line.
    if (piege) etat_.correction += CommentaireCouleur(QStringLiteral("Il ne faut pas surligner : "), Element(m));
    return Reaction::Puis(SonEffet::Echec, suite);
  }
  // Reached only when the walk ends without a pause.
  ConclutVerification(passer);
  return {};
}

Reaction ModeleSurligne::EtapeTraits(int debut, bool passer) {
  for (int i = debut; i < etat_.mots.size(); ++i) {
    Mot& m = etat_.mots[i];
    // Judged words are frozen, so a later check looks only at new strokes.
    if (m.fige) continue;
    const auto suite = [this, i, passer] { return EtapeTraits(i + 1, passer); };
    if (m.trait) {
      m.fige = true;
      etat_.correction += CommentaireTrait(Element(m));
      if (m.marque == Marque::Rouge) {
        pointage_.AjouteTrouve();
        m.sens = Sens::Juste;
        continue;
      }
      // The stroke is taken off every word that is not red; a yellow one is shown possible with no
      // error.
      m.trait = false;
      if (m.marque == Marque::Jaune) {
        m.possible = true;
        m.sens = Sens::Possible;
        return Reaction::Puis(SonEffet::Possible, suite);
      }
      pointage_.AjouteErreur();
      pointage_.AjouteAuJournal(m.texte + SeparateurJournal);
      m.sens = Sens::Faux;
      return Reaction::Puis(SonEffet::Echec, suite);
    }
    // An untraced red item is shown as forgotten only by "Passer".
    if (passer && m.marque == Marque::Rouge) {
      m.trait = true;
      m.sens = Sens::Oublie;
      m.fige = true;
      etat_.correction += CommentaireTrait(Element(m));
    }
  }
  ConclutVerification(passer);
  return {};
}

// "Passer" always ends without success; otherwise play resumes while items remain, and ends as a
// success when all are found.
void ModeleSurligne::ConclutVerification(bool passer) {
  if (passer) {
    FinExercice(false);
    return;
  }
  if (!pointage_.ToutTrouve()) {
    etat_.indication = pointage_.IlEnReste();
    Icones(true);
    etat_.enJeu = true;
    return;
  }
  FinExercice(true);
}

void ModeleSurligne::FigeTout() {
  for (Mot& m : etat_.mots) m.fige = true;
}

void ModeleSurligne::FinExercice(bool fini) {
  FigeTout();
  Icones(false);
  etat_.indication.clear();
  etat_.enJeu = false;
  // The log keeps the words, not the marks of the syntax (a title or an instruction may hold some).
  pointage_.RetireDuJournal(QStringLiteral("}"));
  // Each "{" plus colour mark is removed after the lone "}".
  for (Marque marque : {Marque::Jaune, Marque::Rouge, Marque::Bleu, Marque::Vert})
    pointage_.RetireDuJournal(MarqueurCouleur(marque));
  pointage_.Termine(fini);
}

QString ModeleSurligne::LigneCommentaire(const QString& element) const {
  // The lines are those made by the "|" to CR LF turn of Lit.
  const QStringList lignes = fichier_.commentaires.split(CRLF);
  for (const QString& ligne : lignes)
    if (ligne.startsWith(element) && ligne.size() > element.size()) return ligne;
  return {};
}

QString ModeleSurligne::CommentaireCouleur(const QString& prefixe, const QString& element) const {
  const QString ligne = LigneCommentaire(element);
  if (ligne.isEmpty()) return {};
  if (!MarqueConnue(element)) return ligne + QLatin1Char('|');
  return prefixe + LigneLisible(ligne) + QLatin1Char('|');
}

QString ModeleSurligne::CommentaireTrait(const QString& element) const {
  const QString ligne = LigneCommentaire(element);
  if (ligne.isEmpty()) return {};
  if (!MarqueConnue(element)) return ligne + QLatin1Char('|');
  // With autocorrection the readable line comes with no lead phrase.
  if (fichier_.autocorrection) return LigneLisible(ligne) + QLatin1Char('|');
  QString debut;
  // MarqueConnue has already shown the element has a second character. Blue gets no lead phrase
  // and returns the raw line.
  switch (MarqueDe(element[1])) {
    case Marque::Rouge:
      debut = QStringLiteral("On doit ");
      break;
    case Marque::Jaune:
      debut = QStringLiteral("On peut ");
      break;
    case Marque::Vert:
      debut = QStringLiteral("On ne doit pas ");
      break;
    default:
      return ligne + QLatin1Char('|');
  }
  const QString verbe =
      fichier_.mode == ModeSurligne::Barre ? QStringLiteral("barrer") : QStringLiteral("souligner");
  return debut + verbe + QStringLiteral(" : ") + LigneLisible(ligne) + QLatin1Char('|');
}
