/*
 * Holds the sentence word-order exercise without its widgets. It reads the file's keys into
 * FichierPhrase and builds the pieces: the sentence's pieces first, then the intruders, capped at
 * PiecesMax. It deals them into the pool in random order and judges taps and checks. Every
 * judgement compares strings joined with "/", so a piece matches only where a piece of the
 * sentence ends. Finds, errors and the answer log go through pointage_. Charge comes first, then
 * Prepare, then Commence (at once, or from "Commencer" with "[MONTRER]"). TouchePiece and Verifie
 * act only while enJeu is set, which FinExercice clears.
 */
#include "players/phrase/modele_phrase.h"

#include "screen_services/outils_ecran.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

const QString Separateur = QStringLiteral("/");
const QString ClicDansLOrdre = QStringLiteral("Cliquez sur les éléments dans l'ordre où vous voulez les mettre.");
const QString SeulsLesBons = QStringLiteral("Seuls les mots correctement placés dans l'ordre s'affichent.");
const QString ClicPourEnlever = QStringLiteral("Cliquez sur un élément placé pour l'enlever.");

}  // namespace

FichierPhrase FichierPhrase::Lit(const QString& contenu) {
  FichierPhrase f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.depart = Cle("[DEPART]", contenu);
  // Every "|" becomes CR LF here, at reading, so PhraseAttendue, Essai and every comparison below
  // work on the CR LF text.
  f.reponse = Cle("[REP0]", contenu).replace(QLatin1Char('|'), CRLF);
  f.intrus = Cle("[INTRUS]", contenu);
  f.commentaire = Cle("[COM]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  f.modele = OptionActive(Cle("[MODELE]", contenu));
  return f;
}

// A piece keeps its blanks, so "Le/ chat" gives "Le" and " chat"; a piece made of blanks alone, as
// in "Le/ /dort", is dropped.
QStringList PiecesPhrase(const QString& liste) {
  QStringList pieces;
  for (const QString& p : liste.split(Separateur))
    if (!p.trimmed().isEmpty()) pieces << p;
  return pieces;
}

void ModeleDesordrePhrase::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierPhrase::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenrePhrase);
  Initialise();
}

QString ModeleDesordrePhrase::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

QString ModeleDesordrePhrase::PhraseAttendue() const {
  QString p = fichier_.reponse;
  return p.remove(Separateur);
}

// etat_ goes back to its defaults: no pieces, empty pool and answer row, not in play.
void ModeleDesordrePhrase::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

// Example: "[REP0]" "Le/chat/dort" and "[INTRUS]" "chien" give pieces 0 to 2 from the sentence and
// piece 3 as the intruder, with nombreATrouver 3. The intruder keeps the default Cachee place
// until Commence deals it.
void ModeleDesordrePhrase::Prepare() {
  const auto ajoute = [this](const QStringList& textes, bool intrus) {
    for (const QString& t : textes) {
      // Once PiecesMax pieces exist, every later text is dropped; a sentence of 100 pieces leaves
      // no room for intruders.
      if (etat_.pieces.size() >= PiecesMax) return;
      Piece p;
      p.texte = t;
      p.intrus = intrus;
      etat_.pieces << p;
    }
  };
  ajoute(PiecesPhrase(fichier_.reponse), false);
  // The count is taken before the intruders are added, so every index below it is a sentence
  // piece.
  etat_.nombreATrouver = static_cast<int>(etat_.pieces.size());
  pointage_.FixeATrouver(etat_.nombreATrouver);
  if (fichier_.montrer) {
    // The sentence in order, locked, before the intruders exist on screen.
    for (int i = 0; i < etat_.nombreATrouver; ++i) {
      Piece& p = etat_.pieces[i];
      p.figee = true;
      p.sens = Sens::Montre;
      p.lieu = Lieu::Reponse;
      etat_.reponse << i;
    }
  }
  ajoute(PiecesPhrase(fichier_.intrus), true);
  // With "[MONTRER]" play waits for the "Commencer" button; otherwise it starts now.
  if (fichier_.montrer)
    pointage_.BoutonsJeu().commencer = true;
  else
    Commence();
}

// placee is cleared before Distribue, because Distribue skips placed pieces.
void ModeleDesordrePhrase::Commence() {
  pointage_.BoutonsJeu().commencer = false;
  etat_.indication = ClicDansLOrdre;
  etat_.reponse.clear();
  for (Piece& p : etat_.pieces) {
    p.placee = false;
    p.figee = false;
    p.sens = Sens::Neutre;
  }
  Distribue();
  Icones(true);
  etat_.enJeu = true;
}

void ModeleDesordrePhrase::Distribue() {
  etat_.reserve.clear();
  const int n = static_cast<int>(etat_.pieces.size());
  if (n == 0) return;
  // The random order is read two characters at a time as piece indices; an index out of range, or
  // one whose piece is placed, is skipped.
  const QString ordre = OrdreAuHasard(n - 1, 0);
  for (qsizetype k = 0; k + 2 <= ordre.size(); k += 2) {
    const int i = ordre.mid(k, 2).toInt();
    if (i < 0 || i >= n || etat_.pieces[i].placee) continue;
    etat_.pieces[i].lieu = Lieu::Reserve;
    etat_.reserve << i;
  }
}

// Verifier is offered only in play and without autocorrection, where every tap is judged at once.
void ModeleDesordrePhrase::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
  pointage_.BoutonsJeu().verifier = actif && !fichier_.autocorrection;
}

// Each piece is prefixed with "/", so "Le" then "chat" gives "/Le/chat", comparable with "/" +
// "[REP0]".
QString ModeleDesordrePhrase::Essai(const QList<int>& pieces) const {
  QString essai;
  for (int i : pieces) essai += Separateur + etat_.pieces[i].texte;
  return essai;
}

// A find is counted only the first time a piece becomes placed, so accepting it again at a check
// does not count it twice.
void ModeleDesordrePhrase::Accepte(int i) {
  Piece& p = etat_.pieces[i];
  if (!p.placee) pointage_.AjouteTrouve();
  p.placee = true;
  p.sens = Sens::Juste;
}

void ModeleDesordrePhrase::Frappe(int i) {
  Piece& p = etat_.pieces[i];
  p.figee = true;
  p.sens = Sens::Faux;
}

// etat_.reserve is left as it is: it keeps the dealt order of every piece, and lieu says where
// each one is now.
void ModeleDesordrePhrase::RetireDeLaReponse(int i) {
  etat_.reponse.removeAll(i);
  etat_.pieces[i].lieu = Lieu::Reserve;
}

// Example with autocorrection, "[REP0]" "Le/chat/dort" and "Le" in the row: tapping "chat" gives
// "/Le/chat", a prefix of "/Le/chat/dort" followed by "/", so it is accepted. A piece "cha" would
// match the prefix but be followed by "t", so it fails.
ModeleDesordrePhrase::Issue ModeleDesordrePhrase::TouchePiece(int i) {
  if (!etat_.enJeu || i < 0 || i >= etat_.pieces.size()) return Issue::Rien;
  etat_.indication = fichier_.autocorrection ? SeulsLesBons : ClicPourEnlever;
  etat_.commentaire.clear();
  Piece& p = etat_.pieces[i];
  // Still Change: the indication and comment were changed above.
  if (!p.Cliquable()) return Issue::Change;
  if (p.lieu == Lieu::Reponse) {
    RetireDeLaReponse(i);
    return Issue::Change;
  }

  if (fichier_.autocorrection) {
    QList<int> avec = etat_.reponse;
    avec << i;
    const QString essai = Essai(avec);
    const QString attendu = Separateur + fichier_.reponse;
    // The piece must end where a piece of the sentence ends: "pomme" does not begin "pommes".
    const bool finDePiece = attendu.size() == essai.size() || attendu.mid(essai.size()).startsWith(Separateur);
    if (essai != attendu.left(essai.size()) || !finDePiece) {
      pointage_.AjouteAuJournal(essai + QStringLiteral(" - "));
      pointage_.AjouteErreur();
      // Only an intruder is locked: a piece of the sentence tapped too early stays to be placed.
      if (p.intrus) Frappe(i);
      return Issue::Echec;
    }
    Accepte(i);
    etat_.reponse << i;
    p.lieu = Lieu::Reponse;
    // The sentence is complete when the attempt, without separators, reads exactly like
    // PhraseAttendue.
    if (QString(essai).remove(Separateur) == PhraseAttendue()) {
      etat_.commentaire = fichier_.commentaire.isEmpty() ? QStringLiteral("Parfait !") : fichier_.commentaire;
      FinExercice(true);
      return Issue::Fini;
    }
    return Issue::Change;
  }

  // Without autocorrection a tap only appends; judging waits for Verifie.
  etat_.reponse << i;
  p.lieu = Lieu::Reponse;
  return Issue::Change;
}

// Walks the row left to right and consumes each matching piece from the front of reste. Example:
// "[REP0]" "Le/chat/dort" and row Le, dort, chat. Le is accepted and leaves "/chat/dort". "/dort"
// does not start it, so dort and chat go back to the pool, and neither is struck since reste
// contains both. An intruder "chien" would be struck. Returns true when pieces were sent back,
// false when the whole row matched.
bool ModeleDesordrePhrase::Corrige() {
  // With its separators, so that a piece is right only where a piece of the sentence ends.
  QString reste = Separateur + fichier_.reponse;
  for (qsizetype k = 0; k < etat_.reponse.size(); ++k) {
    const int i = etat_.reponse[k];
    const QString& texte = etat_.pieces[i].texte;
    const QString avecSeparateur = Separateur + texte;
    if (reste.startsWith(avecSeparateur) &&
        (reste.size() == avecSeparateur.size() || reste.mid(avecSeparateur.size()).startsWith(Separateur))) {
      Accepte(i);
      reste.remove(0, avecSeparateur.size());
      continue;
    }
    // The right beginning stays, locked; the rest goes back, and what the sentence cannot use
    // any more is struck out.
    const QList<int> renvoyees = etat_.reponse.mid(k);
    etat_.reponse.resize(k);
    for (int j : renvoyees) {
      etat_.pieces[j].lieu = Lieu::Reserve;
      if (!reste.contains(etat_.pieces[j].texte)) Frappe(j);
    }
    return true;
  }
  return false;
}

// An intruder can be accepted when its text equals a sentence piece's, since matching is by text.
void ModeleDesordrePhrase::MontreLaPhrase() {
  // An intruder taken for a piece of the same text leaves the row to that piece, found.
  for (int i = etat_.nombreATrouver; i < etat_.pieces.size(); ++i) {
    Piece& intrus = etat_.pieces[i];
    if (intrus.lieu != Lieu::Reponse) continue;
    intrus.lieu = Lieu::Cachee;
    intrus.placee = false;
    if (intrus.sens != Sens::Juste) continue;
    for (int j = 0; j < etat_.nombreATrouver; ++j) {
      Piece& p = etat_.pieces[j];
      if (p.texte == intrus.texte && p.sens != Sens::Juste) {
        p.sens = Sens::Juste;
        break;
      }
    }
  }
  etat_.reponse.clear();
  // The row is rebuilt with every sentence piece in order; those never found become Oublie.
  for (int i = 0; i < etat_.nombreATrouver; ++i) {
    Piece& p = etat_.pieces[i];
    if (p.sens != Sens::Juste) p.sens = Sens::Oublie;
    p.placee = true;
    p.figee = false;
    p.lieu = Lieu::Reponse;
    etat_.reponse << i;
  }
}

// Returns an empty Reaction when not in play or already finished.
Reaction ModeleDesordrePhrase::Verifie(bool passer) {
  if (!etat_.enJeu || Termine()) return {};
  Icones(false);
  etat_.commentaire.clear();
  const QString essai = Essai(etat_.reponse);

  if (!essai.isEmpty() && essai == Separateur + fichier_.reponse) {
    // Right, "Passer" included: the screen ends once, as finished.
    for (int i : std::as_const(etat_.reponse)) Accepte(i);
    // Pieces left unplaced, intruders included, are locked so no tap reaches them.
    for (int i = 0; i < etat_.pieces.size(); ++i)
      if (!etat_.pieces[i].placee) etat_.pieces[i].figee = true;
    etat_.commentaire = fichier_.commentaire.isEmpty() ? QStringLiteral("Parfait !") : fichier_.commentaire;
    FinExercice(true);
    return {};
  }

  const auto conclut = [this, passer] {
    if (passer) {
      MontreLaPhrase();
      FinExercice(false);
    } else {
      Icones(true);
    }
  };
  if (essai.isEmpty()) {
    // Nothing placed: nothing counted, nothing logged.
    conclut();
    return {};
  }
  // A wrong non-empty row counts one error, whatever number of pieces is wrong.
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(essai.trimmed() + QStringLiteral(" - "));
  const bool renvoi = Corrige();
  const auto suite = [this, conclut] {
    etat_.indication =
        QStringLiteral("Il en reste %1 à trouver").arg(etat_.nombreATrouver - pointage_.Trouves());
    conclut();
  };
  if (!renvoi) {
    suite();
    return {};
  }
  // When pieces were sent back, the indication and the end of the check are held in the Reaction
  // with the failure sound.
  return Reaction::Puis(SonEffet::Echec, [suite] {
    suite();
    return Reaction{};
  });
}

// Hides every piece not placed: intruders left in the pool, struck pieces and pieces sent back.
void ModeleDesordrePhrase::FinExercice(bool fini) {
  for (Piece& p : etat_.pieces)
    if (!p.placee) p.lieu = Lieu::Cachee;
  etat_.indication.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
