/*
 * Reads a gap-fill file's keys, cuts its exercise text into words, line breaks and gaps, and holds
 * the game state the screen drives through etat_ and the scoring in pointage_. Charge loads
 * everything and resets the state; Prepare must follow to build the gaps and the shuffled labels,
 * then either starts play or first shows the answers until Commence. Typing, label picks and gap
 * clicks go through ChangeTexte, ChoisitEtiquette and CliqueTrou. VerifieTrous walks the gaps and
 * may stop on a wrong one, handing back a Reaction that resumes the walk after the failure sound.
 * FinExercice closes the game and does nothing once it has ended.
 */
#include "players/trous/modele_trous.h"

#include <QFileInfo>

#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Reads the value of one key from the file's content.
QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The non-empty pieces of a "/" list, as written (blanks kept).
QStringList Morceaux(const QString& liste) {
  // Example: "a//b/" gives "a" and "b"; " a" keeps its blank.
  QStringList r;
  for (const QString& m : liste.split(QLatin1Char('/')))
    if (!m.isEmpty()) r << m;
  return r;
}

// The instruction lines shown to the pupil, chosen by mode and by how far play has gone.
const QString CliquezEtiquette = QStringLiteral("Cliquez sur une étiquette puis sur sa destination");
const QString CliquezDestination = QStringLiteral("Cliquez sur la destination");
const QString CliquezAnnuler = QStringLiteral("Cliquez sur un élément placé pour l'annuler.");
const QString CompletezTrous = QStringLiteral("Complétez les trous");

}  // namespace

// Common keys are read first into the base part, then the gap-fill keys. When both [DRAG] and
// [SEQ] are set, label mode wins.
FichierTrous FichierTrous::Lit(const QString& contenu) {
  FichierTrous f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.exercice = Cle("[EXERCICE]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  if (OptionActive(Cle("[DRAG]", contenu)))
    f.mode = ModeTrous::Etiquettes;
  else if (OptionActive(Cle("[SEQ]", contenu)))
    f.mode = ModeTrous::Sequentiel;
  // Typing mode has no use for the list.
  if (f.mode != ModeTrous::Saisie) f.intrus = Cle("[INTRUS]", contenu);
  f.tMaj = OptionActive(Cle("[TMAJ]", contenu));
  f.tAcc = OptionActive(Cle("[TACC]", contenu));
  return f;
}

// The added '|' flushes the last word and always ends the elements with a line break. Example: "Le
// {chat} dort" gives Mot "Le ", Trou 0 (braces at 3 and 8 of the source), Mot " ", Mot "dort",
// Retour.
TexteDecoupe DecoupeTexte(const QString& exercice) {
  TexteDecoupe t;
  t.source = exercice + QLatin1Char('|');
  const QString& s = t.source;
  QString mot;
  const auto placeMot = [&] {
    if (mot.isEmpty()) return;
    t.elements.append({ElementTexte::Genre::Mot, mot, -1});
    mot.clear();
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    // A space ends a word and stays at its end.
    if (c == QLatin1Char(' ')) {
      mot += c;
      placeMot();
    } else if (c == QLatin1Char('|')) {
      placeMot();
      t.elements.append({ElementTexte::Genre::Retour, QString(), -1});
    } else if (c == QLatin1Char('{')) {
      // The search stops at the closing brace or at a line break; an unclosed brace gives an empty
      // answer.
      qsizetype j = i + 1;
      while (j < s.size() && s[j] != QLatin1Char('}') && s[j] != QLatin1Char('|')) ++j;
      // The answer is trimmed, so "{ }" is not a gap either.
      const QString reponse =
          j < s.size() && s[j] == QLatin1Char('}') ? s.mid(i + 1, j - i - 1).trimmed() : QString();
      if (reponse.isEmpty()) {
        // Not a gap: the brace is shown as written.
        mot += c;
        continue;
      }
      placeMot();
      const int numero = static_cast<int>(t.trous.size());
      t.trous.append({reponse, static_cast<int>(i), static_cast<int>(j)});
      t.elements.append({ElementTexte::Genre::Trou, QString(), numero});
      // Jumps to the closing brace; the loop's increment then steps past it.
      i = j;
    } else {
      mot += c;
    }
  }
  return t;
}

// Blanks around either text are always ignored; case and accents only with tMaj and tAcc. Example
// with tMaj only: "Chat " against "chat" is true.
bool CompareReponse(const QString& donnee, const QString& attendue, bool tMaj, bool tAcc) {
  QString a = donnee;
  QString b = attendue;
  // Accents first, case second: capitals with accents are never folded.
  if (tAcc) {
    a = SansAccents(a);
    b = SansAccents(b);
  }
  if (tMaj) {
    a = a.toLower();
    b = b.toLower();
  }
  return a.trimmed() == b.trimmed();
}

QString ExtraitContexte(const TexteDecoupe& texte, int trou, const QString& essai) {
  if (trou < 0 || trou >= texte.trous.size()) return {};
  const QString& s = texte.source;
  const int ouvrante = texte.trous[trou].ouvrante;
  const int fermante = texte.trous[trou].fermante;
  constexpr int Portee = 18;
  int n = 0;
  while (n < Portee && ouvrante - n - 1 >= 0 && s[ouvrante - n - 1] != QLatin1Char('}') &&
         s[ouvrante - n - 1] != QLatin1Char('|'))
    ++n;
  int m = 0;
  while (m < Portee && fermante + 1 + m < s.size() && s[fermante + 1 + m] != QLatin1Char('{') &&
         s[fermante + 1 + m] != QLatin1Char('|'))
    ++m;
  return QStringLiteral("...") + s.mid(ouvrante - n, n) + QLatin1Char('{') + essai + QLatin1Char('}') +
         s.mid(fermante + 1, m) + QStringLiteral("...");
}

// The order is built as a string of fixed-width numbers, then cut back into integers; n of 0 or
// less gives an empty list.
QList<int> OrdreEtiquettes(int n) {
  if (n <= 0) return {};
  // Blocks as wide as the largest index: a wider index would shift every block after it.
  const int chiffres = n <= 100 ? 2 : qMax(3, static_cast<int>(QString::number(n - 1).size()));
  QString blocs;
  if (chiffres == 2) {
    blocs = OrdreAuHasard(n - 1, 0);
  } else {
    // For n = 150 the blocks are "000" up to "149".
    for (int i = 0; i < n; ++i) blocs += QStringLiteral("%1").arg(i, chiffres, 10, QLatin1Char('0'));
    blocs = Melange(blocs, chiffres);
  }
  blocs = Melange(blocs, chiffres);
  QList<int> ordre;
  // A trailing block shorter than the width is dropped.
  for (qsizetype i = 0; i + chiffres <= blocs.size(); i += chiffres) ordre << blocs.mid(i, chiffres).toInt();
  return ordre;
}

// ---- ModeleTrous ----

void ModeleTrous::Charge(const QString& contenu, const QString& dossier) {
  // The text comes from the file's [EXERCICE] key, so the file is read first; Initialise then
  // clears whatever an earlier load left.
  fichier_ = FichierTrous::Lit(contenu);
  texte_ = DecoupeTexte(fichier_.exercice);
  pointage_.Charge(contenu, dossier, NomGenreTrous);
  Initialise();
}

QString ModeleTrous::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  // c is a local copy, since replace changes the string in place.
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModeleTrous::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

QStringList ModeleTrous::TextesDeLargeur() const {
  // In sequential mode a label of the order list may be longer than every answer and still be
  // placed in a gap.
  if (fichier_.mode == ModeTrous::Sequentiel) return etat_.liste + Morceaux(fichier_.intrus);
  return etat_.liste;
}

// Appends to the state, so it expects the state cleared by Initialise. Returns false when the text
// has no gap: only the "suite" button is then offered.
bool ModeleTrous::Prepare() {
  // The gaps.
  for (const TrouTexte& t : std::as_const(texte_.trous)) {
    etat_.trous.append(Trou{t.reponse, QString()});
    etat_.liste << t.reponse;
  }
  pointage_.FixeATrouver(NombreTrous());
  if (etat_.trous.isEmpty()) {
    pointage_.BoutonsJeu().suite = true;
    return false;
  }
  // In label mode the [INTRUS] pieces join the answers as extra labels.
  if (fichier_.mode == ModeTrous::Etiquettes) etat_.liste << Morceaux(fichier_.intrus);
  // Whatever a gap may be given, a label of the order list too, fits whole in it.
  for (const QString& e : TextesDeLargeur()) etat_.longueurMax = qMax(etat_.longueurMax, static_cast<int>(e.size()));
  DisposeEtiquettes();

  // With [MONTRER] the answers are shown first and play stays stopped until Commence clears them.
  if (!fichier_.montrer) {
    Commence();
    return true;
  }
  for (Trou& t : etat_.trous) {
    t.texte = t.reponse;
    t.sens = Sens::Montre;
  }
  etat_.enJeu = false;
  pointage_.BoutonsJeu().commencer = true;
  return true;
}

void ModeleTrous::DisposeEtiquettes() {
  etat_.ordre = ::OrdreEtiquettes(static_cast<int>(etat_.liste.size()));
  switch (fichier_.mode) {
    case ModeTrous::Etiquettes:
      // One label per entry of the list, in shuffled order; they stay hidden until Commence.
      for (const int i : std::as_const(etat_.ordre)) etat_.etiquettes.append({etat_.liste[i], false});
      break;
    case ModeTrous::Sequentiel:
      // The queue is the [INTRUS] pieces as written when the key is set, otherwise the answers in
      // shuffled order. A single label slot, index 0, shows its head.
      if (!fichier_.intrus.isEmpty()) {
        etat_.file = Morceaux(fichier_.intrus);
      } else {
        for (const int i : std::as_const(etat_.ordre)) etat_.file << etat_.liste[i];
      }
      // Empty gaps become destinations and leave the tab order.
      for (Trou& t : etat_.trous) {
        if (!t.texte.isEmpty()) continue;
        t.sens = Sens::Destination;
        t.tabulation = false;
      }
      etat_.etiquettes.append({QString(), false});
      etat_.etiquettes[0].texte = EtiquetteSuivante();
      break;
    case ModeTrous::Saisie:
      break;
  }
}

// Reads trous[0] in typing mode, so it relies on Prepare having stopped earlier when there is no
// gap.
void ModeleTrous::Commence() {
  pointage_.BoutonsJeu().commencer = false;
  const bool sequentiel = fichier_.mode == ModeTrous::Sequentiel;
  for (Trou& t : etat_.trous) {
    t.texte.clear();
    t.sens = sequentiel ? Sens::Destination : Sens::Neutre;
  }
  etat_.enJeu = true;
  pointage_.BoutonsJeu().icones = true;
  switch (fichier_.mode) {
    case ModeTrous::Saisie:
      etat_.courant = 0;
      etat_.trous[0].sens = Sens::Courant;
      etat_.clavier = true;
      etat_.commentaire = CompletezTrous;
      break;
    case ModeTrous::Etiquettes:
      for (Etiquette& e : etat_.etiquettes) e.visible = true;
      etat_.commentaire = CliquezEtiquette;
      break;
    case ModeTrous::Sequentiel:
      // The slot shows only when the queue gave it a text.
      etat_.etiquettes[0].visible = !etat_.etiquettes[0].texte.isEmpty();
      etat_.commentaire = CliquezDestination;
      break;
  }
}

// True only while in play with every gap holding non-blank text.
bool ModeleTrous::fn_Fini() const {
  for (const Trou& t : etat_.trous)
    if (t.texte.trimmed().isEmpty()) return false;
  return etat_.enJeu;
}

// The check button is offered only without autocorrection, once every gap is filled.
void ModeleTrous::MajVerifier() { pointage_.BoutonsJeu().verifier = fn_Fini() && !fichier_.autocorrection; }

// The current index always moves for a valid gap; the highlight changes only for a focus change in
// typing mode, in play, on an unsolved gap. Solved gaps keep their underlined look.
void ModeleTrous::FixeCourant(int trou, bool parFocus) {
  if (trou < 0 || trou >= NombreTrous()) return;
  etat_.courant = trou;
  if (!parFocus || !etat_.enJeu || etat_.trous[trou].regle || fichier_.mode != ModeTrous::Saisie) return;
  for (Trou& t : etat_.trous)
    if (!t.souligne) t.sens = Sens::Neutre;
  etat_.trous[trou].sens = Sens::Courant;
}

// Takes the next neutral gap after the current one; solved gaps are skipped, and with none left
// the current gap stays.
int ModeleTrous::TrouSuivant() {
  for (int i = etat_.courant + 1; i < NombreTrous(); ++i) {
    if (etat_.trous[i].sens == Sens::Neutre) {
      FixeCourant(i, true);
      return etat_.courant;
    }
  }
  return etat_.courant;
}

int ModeleTrous::TrouPrecedent() {
  for (int i = etat_.courant - 1; i >= 0; --i) {
    if (etat_.trous[i].sens == Sens::Neutre) {
      FixeCourant(i, true);
      return etat_.courant;
    }
  }
  return etat_.courant;
}

// A solved gap is locked to its answer and leaves the tab order; ChangeTexte and checking skip it
// from then on.
void ModeleTrous::MontreTrouve(int trou) {
  Trou& t = etat_.trous[trou];
  t.texte = t.reponse;
  t.regle = true;
  t.sens = Sens::Juste;
  t.souligne = true;
  t.tabulation = false;
}

void ModeleTrous::AjouteErreur(int trou, const QString& essai) {
  pointage_.AjouteErreur();
  // Each error logs the gap in context, followed by a separator.
  pointage_.AjouteAuJournal(ExtraitContexte(texte_, trou, essai) + QStringLiteral(" - "));
}

// Returns Rien for a gap out of range or already solved. Example with autocorrection and answer
// "chat": "chas" has full length, so it is emptied with Echec; "cha" only gives Change.
ModeleTrous::Issue ModeleTrous::ChangeTexte(int trou, const QString& texte) {
  if (trou < 0 || trou >= NombreTrous() || etat_.trous[trou].regle) return Issue::Rien;
  Trou& t = etat_.trous[trou];
  t.texte = texte;
  Issue issue = Issue::Change;
  if (etat_.enJeu && fichier_.autocorrection) {
    if (CompareReponse(texte, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      pointage_.AjouteTrouve();
      MontreTrouve(trou);
      if (pointage_.ToutTrouve()) {
        FinExercice(true);
        return Issue::Fini;
      }
      // After the last gap the current gap does not move.
      if (trou < NombreTrous() - 1) FixeCourant(trou + 1, true);
      issue = Issue::Trouve;
    } else if (texte.size() == t.reponse.size()) {
      // A wrong answer of full length: emptied with the failure sound, not counted.
      t.texte.clear();
      issue = Issue::Echec;
    }
  }
  MajVerifier();
  return issue;
}

// Only visible labels of label mode can be picked; every empty gap then becomes a destination.
void ModeleTrous::ChoisitEtiquette(int etiquette) {
  if (fichier_.mode != ModeTrous::Etiquettes || etiquette < 0 || etiquette >= etat_.etiquettes.size() ||
      !etat_.etiquettes[etiquette].visible)
    return;
  etat_.selection = etiquette;
  for (Trou& t : etat_.trous)
    if (t.texte.isEmpty()) t.sens = Sens::Destination;
}

ModeleTrous::Issue ModeleTrous::CliqueTrou(int trou) {
  if (trou < 0 || trou >= NombreTrous()) return Issue::Rien;
  // Outside play or in typing mode a click only moves the current gap, without highlighting it.
  if (!etat_.enJeu || fichier_.mode == ModeTrous::Saisie) {
    FixeCourant(trou, false);
    return Issue::Rien;
  }
  Trou& t = etat_.trous[trou];
  const bool etiquettes = fichier_.mode == ModeTrous::Etiquettes;
  // Label mode places the selected label; sequential mode always places the single slot.
  const int source = etiquettes ? etat_.selection : 0;
  const bool aPlacer = source >= 0 && source < etat_.etiquettes.size() && etat_.etiquettes[source].visible;
  const QString etiquette = aPlacer ? etat_.etiquettes[source].texte : QString();

  if (fichier_.autocorrection) {
    // A wrong label is counted and logged but stays on screen.
    if (!aPlacer || t.regle) return Issue::Rien;
    if (!CompareReponse(etiquette, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      AjouteErreur(trou, etiquette);
      return Issue::Echec;
    }
    pointage_.AjouteTrouve();
    MontreTrouve(trou);
    MajVerifier();
    if (pointage_.ToutTrouve()) {
      FinExercice(true);
      return Issue::Fini;
    }
    UtiliseEtiquette(source);
    return Issue::Trouve;
  }

  // A click on a filled, unsolved gap takes its label back.
  if (!t.texte.isEmpty()) {
    if (t.regle) return Issue::Rien;
    Annule_Trou(trou);
    return Issue::Change;
  }
  if (!aPlacer) return Issue::Rien;
  t.texte = etiquette;
  t.sens = Sens::Neutre;
  MajVerifier();
  UtiliseEtiquette(source);
  if (etiquettes) etat_.commentaire = CliquezAnnuler;
  return Issue::Change;
}

void ModeleTrous::UtiliseEtiquette(int etiquette) {
  // The slot is refilled from the queue; once the queue is empty it hides and the instruction is
  // cleared.
  if (fichier_.mode == ModeTrous::Sequentiel) {
    Etiquette& e = etat_.etiquettes[0];
    e.texte = EtiquetteSuivante();
    e.visible = !e.texte.isEmpty();
    if (!e.visible) etat_.commentaire.clear();
    return;
  }
  etat_.etiquettes[etiquette].visible = false;
  etat_.selection = -1;
  if (!pointage_.BoutonsJeu().verifier) {
    // Equal labels lie on top of each other: the one uncovered is taken up at once.
    for (int j = 0; j < etat_.etiquettes.size(); ++j) {
      if (j != etiquette && etat_.etiquettes[j].visible && etat_.etiquettes[j].texte == etat_.etiquettes[etiquette].texte) {
        etat_.selection = j;
        return;
      }
    }
  }
  // Destinations are cleared once no label remains selected.
  for (Trou& t : etat_.trous)
    if (t.sens == Sens::Destination) t.sens = Sens::Neutre;
}

// Skips empty entries and gives an empty string when the queue runs out.
QString ModeleTrous::EtiquetteSuivante() {
  while (!etat_.file.isEmpty()) {
    const QString e = etat_.file.takeFirst();
    if (!e.isEmpty()) return e;
  }
  return {};
}

void ModeleTrous::Annule_Trou(int trou) {
  if (trou < 0 || trou >= NombreTrous()) return;
  Trou& t = etat_.trous[trou];
  if (fichier_.mode == ModeTrous::Etiquettes) {
    etat_.selection = -1;
    for (Etiquette& e : etat_.etiquettes) {
      // The first hidden label with the same trimmed text comes back.
      if (!e.visible && e.texte.trimmed() == t.texte.trimmed()) {
        e.visible = true;
        break;
      }
    }
    for (Trou& autre : etat_.trous)
      if (autre.texte.isEmpty()) autre.sens = Sens::Neutre;
  } else if (fichier_.mode == ModeTrous::Sequentiel) {
    // Example: slot "chien", queue "lapin", gap "chat" taken back: the queue becomes "chien",
    // "lapin" and the slot shows "chat".
    t.sens = Sens::Destination;
    Etiquette& e = etat_.etiquettes[0];
    if (!e.texte.isEmpty()) etat_.file.prepend(e.texte);
    e.texte = t.texte;
    e.visible = !e.texte.isEmpty();
  }
  t.texte.clear();
  MajVerifier();
}

// Does nothing once finished or without gaps. Play and the icons stop while the gaps are walked
// from the first.
Reaction ModeleTrous::VerifieTrous(bool passer) {
  if (Termine() || etat_.trous.isEmpty()) return {};
  pointage_.BoutonsJeu().verifier = false;
  etat_.enJeu = false;
  pointage_.BoutonsJeu().icones = false;
  return EtapeVerification(0, passer);
}

// Right gaps are counted and locked. A wrong gap is counted, logged and marked Faux; with passer
// it takes its answer and the walk goes on, otherwise the walk stops and resumes later from the
// next gap. ConclutVerification runs only after the last gap.
Reaction ModeleTrous::EtapeVerification(int debut, bool passer) {
  for (int i = debut; i < NombreTrous(); ++i) {
    Trou& t = etat_.trous[i];
    if (t.regle) continue;
    if (CompareReponse(t.texte, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      pointage_.AjouteTrouve();
      MontreTrouve(i);
      continue;
    }
    AjouteErreur(i, t.texte.trimmed());
    t.sens = Sens::Faux;
    if (passer) {
      t.texte = t.reponse;
      t.regle = true;
      t.tabulation = false;
      continue;
    }
    // The wrong gap shows white on red while the failure sound plays, then is emptied.
    return Reaction::Puis(SonEffet::Echec, [this, i, passer] {
      VideTrouFaux(i);
      return EtapeVerification(i + 1, passer);
    });
  }
  ConclutVerification(passer);
  return {};
}

// Typing mode empties the gap and puts it back into the tab order; the label modes give its label
// back.
void ModeleTrous::VideTrouFaux(int i) {
  Trou& t = etat_.trous[i];
  t.sens = Sens::Neutre;
  if (fichier_.mode == ModeTrous::Saisie) {
    t.texte.clear();
    t.tabulation = true;
  } else {
    Annule_Trou(i);
  }
}

void ModeleTrous::ConclutVerification(bool passer) {
  // Passing ends the exercise as not finished.
  if (passer) {
    FinExercice(false);
    return;
  }
  if (pointage_.ToutTrouve()) {
    FinExercice(true);
    return;
  }
  if (fichier_.mode == ModeTrous::Saisie) {
    for (int i = 0; i < NombreTrous(); ++i) {
      if (etat_.trous[i].sens == Sens::Neutre) {
        // Play is restored before FixeCourant, which highlights only while in play.
        etat_.enJeu = true;
        FixeCourant(i, true);
        break;
      }
    }
  }
  etat_.commentaire = pointage_.IlEnReste();
  pointage_.BoutonsJeu().icones = true;
  etat_.enJeu = true;
}

void ModeleTrous::MasqueEtiquettes() {
  for (Etiquette& e : etat_.etiquettes) e.visible = false;
  etat_.selection = -1;
}

void ModeleTrous::FinExercice(bool fini) {
  // Runs once: the keyboard closes, every label hides and the scoring ends with the given outcome.
  if (Termine()) return;
  etat_.clavier = false;
  MasqueEtiquettes();
  etat_.commentaire.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
