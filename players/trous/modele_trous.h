#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The gap-fill screen ("TRO_" files) without its widgets: the file, the text cut into words and
// gaps, the state of play and the judging of answers (its counters and answer log in its
// Pointage). The screen
// ExoTrous shows this state and hands the pupil's actions to it.

enum class ModeTrous { Saisie, Etiquettes, Sequentiel };

// The keys of a gap-fill file.
struct FichierTrous : ClesCommunes {
  QString consigne;  // "|" stands for a line break
  QString exercice;  // the text with its gaps, "|" for line breaks
  QString intrus;    // intruders (label mode) or the order of the labels (sequential mode)
  bool montrer = false;
  bool tMaj = false;
  bool tAcc = false;
  ModeTrous mode = ModeTrous::Saisie;

  static FichierTrous Lit(const QString& contenu);
};

// A piece of the text: a word (with the blank that follows it), a gap, or a line break.
struct ElementTexte {
  enum class Genre { Mot, Trou, Retour };
  Genre genre = Genre::Mot;
  QString texte;  // the word; empty for a gap or a line break
  int trou = -1;  // the gap's index
};

// A gap of the text: its answer and the places of its braces in the source.
struct TrouTexte {
  QString reponse;
  int ouvrante = 0;
  int fermante = 0;
};

// The text of an exercise cut for play. A gap opens at "{" and closes at the next "}" of the same
// line; its answer is what lies between, blanks at both ends removed. Everything that does not
// make a gap is plain text: a "{" with no "}" after it on its line, a gap with an empty answer
// ("{ }"), a "}" outside a gap. Inside a gap a "{" is a character of the answer.
struct TexteDecoupe {
  QString source;  // the "[EXERCICE]" value followed by "|", "|" marking the line breaks
  QList<ElementTexte> elements;
  QList<TrouTexte> trous;
};
TexteDecoupe DecoupeTexte(const QString& exercice);

// Answers compared as the file asks: with tAcc, accents, hyphens and apostrophes folded first;
// then with tMaj, case ignored; blanks at both ends never count, blanks inside do.
bool CompareReponse(const QString& donnee, const QString& attendue, bool tMaj, bool tAcc);

// The log entry of a wrong answer: up to 18 characters of text on each side of the gap (not
// beyond a line break or another gap), the attempt in braces: "...Le chat {mangé} la souris....".
QString ExtraitContexte(const TexteDecoupe& texte, int trou, const QString& essai);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreTrous = QStringLiteral("Exercice à trous");

class ModeleTrous {
 public:
  struct Trou {
    QString reponse;     // as written in the file
    QString texte;       // what the pupil typed or placed
    bool regle = false;  // found, or shown by "Passer": takes no more input
    // Neutre: to fill; Courant: typed into; Destination: the chosen label may go there; Montre:
    // the answer shown before play; Juste: found; Faux: judged wrong.
    Sens sens = Sens::Neutre;
    bool souligne = false;
    bool tabulation = true;  // reached by Tab
  };

  struct Etiquette {
    QString texte;
    bool visible = false;
  };

  // What an action asks the screen to do beyond showing the new state.
  enum class Issue { Rien, Change, Echec, Trouve, Fini };

  // Reads a file's text; dossier is the folder of the file (with its final "/"), where its sound,
  // picture and linked document are looked for. The answer log starts with the day of Horloge().
  void Charge(const QString& contenu, const QString& dossier);

  const FichierTrous& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  const TexteDecoupe& Texte() const { return texte_; }
  ModeTrous Mode() const { return fichier_.mode; }
  bool Autocorrection() const { return fichier_.autocorrection; }
  // "[EXERCICE]" is empty.
  bool ExerciceVide() const { return fichier_.exercice.isEmpty(); }
  // The instruction line: every "|" shown as a blank.
  QString ConsigneAffichee() const;
  // Media of the file in its folder; empty when not named, not a bare file name, or missing.
  QString CheminSon() const { return pointage_.CheminSon(); }
  QString CheminImage() const { return pointage_.CheminImage(); }
  QString CheminLien() const { return pointage_.CheminLien(); }

  // Back to the loaded state: no gap, no label, counters at zero (the answer log stays).
  void Initialise();
  // Makes the gaps and the labels and starts: shows the answers first with "[MONTRER]",
  // otherwise plays at once. False when the text has no gap.
  bool Prepare();
  // "Commencer".
  void Commence();

  // ---- State ----
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }
  const QList<Trou>& Trous() const { return etat_.trous; }
  int NombreTrous() const { return static_cast<int>(etat_.trous.size()); }
  // The answers in gap order, then the intruders of label mode: the captions of the labels.
  const QStringList& ListeAGlisser() const { return etat_.liste; }
  // The texts whose widest sets the uniform width of the gaps (the labels, and in sequential
  // mode the labels of the order list too).
  QStringList TextesDeLargeur() const;
  // Characters a gap box accepts: as many as the longest text it may be given.
  int LongueurMax() const { return etat_.longueurMax; }
  // Label mode: one label per entry of the list, in their shuffled order (label p shows entry
  // OrdreEtiquettes()[p]); sequential mode: label 0 alone, the current label.
  const QList<Etiquette>& Etiquettes() const { return etat_.etiquettes; }
  const QList<int>& OrdreEtiquettes() const { return etat_.ordre; }
  // Sequential mode: the labels still to come after the current one.
  const QStringList& FileAttente() const { return etat_.file; }
  // Typing mode: the current gap; label mode: the selected label (-1 when none).
  int Courant() const { return etat_.courant; }
  int Selection() const { return etat_.selection; }
  QString Commentaire() const { return etat_.commentaire; }
  bool VerifierVisible() const { return pointage_.BoutonsJeu().verifier; }
  bool CommencerVisible() const { return pointage_.BoutonsJeu().commencer; }
  bool SuiteVisible() const { return pointage_.BoutonsJeu().suite; }
  bool IconesActives() const { return pointage_.BoutonsJeu().icones; }
  bool ClavierDemande() const { return etat_.clavier; }

  int Trouves() const { return pointage_.Trouves(); }
  int ATrouver() const { return pointage_.ATrouver(); }
  int Aides() const { return pointage_.Aides(); }
  int Erreurs() const { return pointage_.Erreurs(); }
  QString Journal() const { return pointage_.Journal(); }

  // Every gap holds text (blanks aside) and the screen is in play.
  bool fn_Fini() const;

  // ---- Typing mode ----
  // The gap got the focus (or was clicked): it becomes the current gap; in play and not settled
  // it turns white on magenta and the other plain gaps cyan.
  void FixeCourant(int trou, bool parFocus);
  // Tab and Enter: the first cyan gap after the current one becomes current. Returns it.
  int TrouSuivant();
  // The first cyan gap before the current one (the keyboard's left arrow). Returns it.
  int TrouPrecedent();
  // The text of a gap changed (typed, or a key of the on-screen keyboard).
  Issue ChangeTexte(int trou, const QString& texte);

  // ---- Label and sequential modes ----
  // A click on a label (label mode).
  void ChoisitEtiquette(int etiquette);
  // A click on a gap box.
  Issue CliqueTrou(int trou);
  // Sequential mode: the next label of the queue (empty labels of the order list are skipped).
  QString EtiquetteSuivante();
  // A placed label taken back from its gap.
  void Annule_Trou(int trou);

  // ---- Checking and ending ----
  // "Vérifier" (passer false) and "Passer" (true). A wrong gap shows white on red while the
  // failure sound plays, then is emptied, one after the other; Termine() tells the end.
  Reaction VerifieTrous(bool passer);

 private:
  Reaction EtapeVerification(int debut, bool passer);
  void VideTrouFaux(int i);
  void ConclutVerification(bool passer);
  void FinExercice(bool fini);
  void MasqueEtiquettes();
  void MontreTrouve(int trou);
  void UtiliseEtiquette(int etiquette);
  void AjouteErreur(int trou, const QString& essai);
  void MajVerifier();
  void DisposeEtiquettes();

  FichierTrous fichier_;
  TexteDecoupe texte_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QList<Trou> trous;
    QStringList liste;
    QList<Etiquette> etiquettes;
    QList<int> ordre;
    QStringList file;
    int longueurMax = 0;
    int courant = -1;
    int selection = -1;
    QString commentaire;
    bool enJeu = false;
    bool clavier = false;
  };
  Etat etat_;
};

// The shuffled order of n labels: every index once. Up to 100 labels the indices are shuffled as
// two-digit blocks twice; beyond, as blocks of three digits or as many as the largest index
// needs, so that long lists lose no label.
QList<int> OrdreEtiquettes(int n);
