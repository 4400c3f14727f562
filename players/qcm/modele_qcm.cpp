/*
 * Reads a multiple-choice file (question, five answers, five comments and an RTF name) and runs
 * its play in ModeleQCM, with counts and the answer log kept in Pointage. An answer's text is its
 * value without the first character, and Juge acts on its mark: J for right, F for wrong, P for
 * possible. With autocorrection each click judges one answer. Otherwise VerifieReponses walks the
 * answers one sound at a time through EtapeVerification, chained by Reaction::Puis. While
 * enJugement is set, every other action is refused until Conclut clears it, logs the turn, and
 * either gives a hint or ends the Pointage.
 */
#include "players/qcm/modele_qcm.h"

#include <QFileInfo>

#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

const QString CliquezPourChoisir = QStringLiteral("Cliquez sur la ou les réponses pour sélectionner.");
const QString CliquezPourDeselectionner =
    QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner.");
const QString Separateur = QStringLiteral(" / ");

}  // namespace

FichierQCM FichierQCM::Lit(const QString& contenu) {
  FichierQCM f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.question = LitCle(QStringLiteral("[QUEST]"), contenu);
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    // The keys run [REP0]…, [COM0]… for each index below NombreReponsesQCM.
    f.reponses << LitCle(QStringLiteral("[REP%1]").arg(i), contenu);
    f.commentaires << LitCle(QStringLiteral("[COM%1]").arg(i), contenu);
  }
  f.rtf = LitCle(QStringLiteral("[RTF]"), contenu);
  return f;
}

// ---- ModeleQCM ----

void ModeleQCM::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierQCM::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreQCM);
  Initialise();
}

QString ModeleQCM::QuestionAffichee() const {
  QString q = fichier_.question;
  // For example, "A|B" gives "A\r\nB\r\n".
  return q.replace(QLatin1Char('|'), CRLF) + CRLF;
}

QString ModeleQCM::CheminMedia() const {
  const QString rtf = CheminDans(pointage_.Dossier(), fichier_.rtf);
  // An RTF document takes precedence; the Pointage's picture is used only when the document path
  // comes out empty.
  return rtf.isEmpty() ? pointage_.CheminImage() : rtf;
}

ModeleQCM::GenreMedia ModeleQCM::Media() const {
  const QString chemin = CheminMedia();
  if (chemin.isEmpty()) return GenreMedia::Aucun;
  // .txt and .rtf in any letter case are documents; any other non-empty path is treated as a
  // picture.
  if (chemin.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ||
      chemin.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
    return GenreMedia::Document;
  return GenreMedia::Image;
}

void ModeleQCM::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

bool ModeleQCM::Prepare() {
  if (ExerciceVide()) return false;
  int aTrouver = 0;
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    Reponse& r = etat_.reponses[i];
    // value(i) yields an empty string past the end of the list, and an empty answer keeps its
    // default state.
    r.valeur = fichier_.reponses.value(i);
    r.commentaire = fichier_.commentaires.value(i);
    if (r.valeur.isEmpty()) continue;
    r.texte = r.valeur.mid(1);
    // Only answers marked J count toward the number to find.
    if (r.Marque() == QLatin1Char('J')) ++aTrouver;
  }
  pointage_.FixeATrouver(aTrouver);
  pointage_.BoutonsJeu().icones = true;
  etat_.remarque = CliquezPourChoisir;
  return true;
}

void ModeleQCM::Revele(int i, Sens sens) {
  Reponse& r = etat_.reponses[i];
  r.commentaireRevele = true;
  r.sensCommentaire = sens;
}

SonEffet ModeleQCM::Juge(int i, QString* articles) {
  Reponse& r = etat_.reponses[i];
  // Judged before its sound plays: a click during the sound cannot judge it twice.
  if (r.Marque() == QLatin1Char('J')) {
    // A found answer is counted but adds nothing to the log text; a wrong one is counted as an
    // error and logged; a possible one is logged without being counted.
    pointage_.AjouteTrouve();
    r.sens = Sens::Juste;
    Revele(i, Sens::Juste);
    r.jugee = true;
    return SonEffet::Reussi;
  }
  if (r.Marque() == QLatin1Char('F')) {
    pointage_.AjouteErreur();
    *articles += QStringLiteral("Faux : ") + r.texte + Separateur;
    r.sens = Sens::Faux;
    r.barree = true;
    Revele(i, Sens::Faux);
    r.jugee = true;
    return SonEffet::Echec;
  }
  if (r.Marque() == QLatin1Char('P')) {
    *articles += QStringLiteral("Possible : ") + r.texte + Separateur;
    r.sens = Sens::Possible;
    Revele(i, Sens::Possible);
    r.jugee = true;
    return SonEffet::Possible;
  }
  // Any other mark is neither right nor wrong.
  return SonEffet::Aucun;
}

void ModeleQCM::AjouteEntree(const QString& articles) {
  if (articles.isEmpty()) return;
  // The trailing separator is cut off, so "Faux : A / Possible : B / " is logged as "Faux : A /
  // Possible : B". A turn with nothing to log writes no entry.
  pointage_.AjouteAuJournal(QuestionAffichee() + QStringLiteral(" -> ") + articles.chopped(Separateur.size()));
}

void ModeleQCM::Conclut(const QString& articles, bool passer) {
  etat_.enJugement = false;
  AjouteEntree(articles);
  // A check that leaves targets unfound lets play go on with a hint; a skip, or every target
  // found, clears the hint and ends the Pointage.
  if (!passer && !pointage_.ToutTrouve()) {
    etat_.remarque = pointage_.IlEnReste();
    pointage_.BoutonsJeu().icones = true;
    return;
  }
  etat_.remarque.clear();
  pointage_.Termine(!passer);
}

Reaction ModeleQCM::ChoisitReponse(int i) {
  // Choices are refused out of range, while judging, and once Suite shows.
  if (i < 0 || i >= etat_.reponses.size() || etat_.enJugement || SuiteVisible()) return {};
  Reponse& r = etat_.reponses[i];
  if (!r.Cliquable()) return {};

  // Without autocorrection a tap only toggles between Choisi and Neutre and brings up Vérifier.
  if (!fichier_.autocorrection) {
    r.sens = r.Choisie() ? Sens::Neutre : Sens::Choisi;
    pointage_.BoutonsJeu().verifier = true;
    etat_.remarque = CliquezPourDeselectionner;
    return {};
  }

  // Under autocorrection an answer that already has a sense is ignored, so it is judged once at
  // most.
  if (r.sens != Sens::Neutre) return {};
  QString articles;
  etat_.enJugement = true;
  const SonEffet son = Juge(i, &articles);
  // Conclut runs only after the sound; the log text is copied into the continuation.
  return Reaction::Puis(son, [this, articles] {
    Conclut(articles, false);
    return Reaction{};
  });
}

Reaction ModeleQCM::VerifieReponses(bool passer) {
  // Nothing happens while judging or once the exercise is over.
  if (etat_.enJugement || Termine()) return {};
  pointage_.BoutonsJeu().verifier = false;
  pointage_.BoutonsJeu().icones = false;
  etat_.enJugement = true;
  return EtapeVerification(0, passer, QString());
}

// Resumes at answer i with the log text gathered so far. Each answer that yields a sound returns,
// and the chain continues at i + 1 after that sound. For example, if answer 0 is chosen and marked
// J, and answer 1 is left but marked J on a skip, the step plays Reussi, then Echec for the missed
// answer 1, and Conclut runs after the last answer.
Reaction ModeleQCM::EtapeVerification(int i, bool passer, const QString& articles) {
  QString entree = articles;
  for (; i < etat_.reponses.size(); ++i) {
    Reponse& r = etat_.reponses[i];
    if (!r.Cliquable()) continue;
    SonEffet son = SonEffet::Aucun;
    if (r.Choisie()) {
      son = Juge(i, &entree);
    } else if (passer && r.Marque() == QLatin1Char('J')) {
      // A right answer the pupil left: shown in maroon, without its comment.
      entree += QStringLiteral("Oubli : ") + r.texte + Separateur;
      r.sens = Sens::Oublie;
      r.jugee = true;
      son = SonEffet::Echec;
    } else if (passer && r.Marque() == QLatin1Char('F')) {
      // On a skip, an unchosen wrong answer is struck out silently, with no count and no log.
      r.barree = true;
    }
    if (son != SonEffet::Aucun)
      return Reaction::Puis(son, [this, i, passer, entree] { return EtapeVerification(i + 1, passer, entree); });
  }
  Conclut(entree, passer);
  return {};
}
