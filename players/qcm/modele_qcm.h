#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <functional>

#include "screen_services/etat_module.h"

// The multiple-choice screen ("QCM_" files) without its widgets: the file, the five answers and
// their marks, the selection, the judging, the counters and the answer log. The screen ExoQCM
// shows this state and hands the pupil's clicks to it.

inline constexpr int NombreReponsesQCM = 5;

// The keys of a multiple-choice file.
struct FichierQCM {
  QString titre;
  QString question;  // "|" stands for a line break
  // "[REP0]".."[REP4]" as written: the mark ("J", "F", "P") then the text; empty: no answer.
  QList<QString> reponses;
  QList<QString> commentaires;  // "[COM0]".."[COM4]"
  bool autocorrection = false;
  bool preConsigne = false;
  QString rtf;
  QString image;
  QString son;
  QString lien;
  bool gras = false;
  int police = 0;  // "[FN]" index
  int taille = 0;  // "[FS]" index

  static FichierQCM Lit(const QString& contenu);
};

// An option is on only when its value reads as the number 1 (leading number: "1", " 1", "1x").
bool OptionQCM(const QString& valeur);

// The name of the kind in the answer log: the window caption after its last " - ".
inline const QString NomGenreQCM = QStringLiteral("QCM");

class ModeleQCM {
 public:
  // Colours of an answer's text and of its comment.
  enum class Couleur { Marine, BleuClair, Vert, Rouge, Violet, Bordeaux, Noir };
  // The effect sound that goes with a judgement.
  enum class Son { Reussi, Echec, Possible };
  enum class GenreMedia { Aucun, Document, Image };

  struct Reponse {
    QString valeur;       // the whole value of its key (its tag before it is judged)
    QString texte;        // the caption: the value without its mark
    QString commentaire;  // the value of its comment key
    bool jugee = false;   // judged: takes no more clicks
    Couleur couleur = Couleur::Marine;
    bool barree = false;
    bool commentaireRevele = false;
    Couleur couleurCommentaire = Couleur::Noir;

    QChar Marque() const { return valeur.isEmpty() ? QChar() : valeur.front(); }
    bool Cliquable() const { return !valeur.isEmpty() && !jugee; }
    bool Choisie() const { return couleur == Couleur::BleuClair; }
    // What the comment label shows: its text once revealed.
    QString CommentaireAffiche() const { return commentaireRevele ? commentaire : QString(); }
    // A filled slot shows its answer until a comment with a text takes its place.
    bool TexteVisible() const { return !valeur.isEmpty() && CommentaireAffiche().isEmpty(); }
  };

  // Told after each judged answer has its new colours and before the next one, so that the screen
  // shows it and plays its sound (waiting). False when the screen has closed in the meantime: the
  // judging stops there and nothing more is counted or logged.
  using Effet = std::function<bool(int reponse, Son son)>;

  // Reads a file's text; dossier is the folder of the file (with its final "/"), where its media
  // are looked for. The answer log starts with the day of Horloge().
  void Charge(const QString& contenu, const QString& dossier);

  const FichierQCM& Fichier() const { return fichier_; }
  bool Autocorrection() const { return fichier_.autocorrection; }
  // "[QUEST]" is empty.
  bool ExerciceVide() const { return fichier_.question.isEmpty(); }
  // The question as its label holds it: every "|" a CR LF, and a final CR LF.
  QString QuestionAffichee() const;
  // Media in the folder of the file; empty when not named, not a bare file name, or missing.
  QString CheminSon() const;
  QString CheminLien() const;
  // "[RTF]" when it names an existing file, else "[IMG]" when it does, else nothing.
  QString CheminMedia() const;
  // A medium whose name ends with ".txt" or ".rtf" is a rich text document; any other a picture.
  GenreMedia Media() const;

  // Back to the loaded state: empty answers, counters at zero, nothing shown (the log stays).
  void Initialise();
  // Fills the answers and counts the right ones; false when the exercise is empty.
  bool Prepare();

  // ---- State ----
  const QList<Reponse>& Reponses() const { return reponses_; }
  const Reponse& ReponseNo(int i) const { return reponses_[i]; }
  QString Remarque() const { return remarque_; }
  bool VerifierVisible() const { return verifierVisible_; }
  bool SuiteVisible() const { return suiteVisible_; }
  bool IconesActives() const { return iconesActives_; }
  bool Termine() const { return termine_; }
  // True while answers are being judged (sounds playing): clicks are ignored then.
  bool EnJugement() const { return enJugement_; }

  int ATrouver() const { return aTrouver_; }
  int Trouvees() const { return trouvees_; }
  int Erreurs() const { return erreurs_; }
  int Aides() const { return aides_; }
  QString Journal() const { return journal_; }

  // ---- The pupil's actions ----
  // A click on answer i: toggles its selection, or with autocorrection judges it at once.
  // Returns whether the screen is over.
  bool ChoisitReponse(int i, const Effet& effet = {});
  // "Vérifier" (passer false) and "Passer" (true, after the pupil said yes). Returns whether the
  // screen is over.
  bool VerifieReponses(bool passer, const Effet& effet = {});
  // "Aide".
  void AjouteAide() { ++aides_; }
  // Where the answer log goes when the screen ends (EcritJournal in the program).
  void FixeJournal(std::function<void(const QString&)> ecrit) { ecritJournal_ = std::move(ecrit); }

 private:
  // Judges answer i by its mark; false when the screen closed during its sound.
  bool Juge(int i, const Effet& effet, QString* articles);
  bool Montre(int i, Son son, const Effet& effet);
  void Revele(int i, Couleur couleur);
  void AjouteEntree(const QString& articles);
  void IlEnReste();
  void FinExercice(bool fini);

  FichierQCM fichier_;
  QString dossier_;
  QString journal_;
  std::function<void(const QString&)> ecritJournal_;

  QList<Reponse> reponses_;
  QString remarque_;
  bool verifierVisible_ = false;
  bool suiteVisible_ = false;
  bool iconesActives_ = false;
  bool termine_ = false;
  bool enJugement_ = false;
  bool interrompu_ = false;

  int aTrouver_ = 0;
  int trouvees_ = 0;
  int erreurs_ = 0;
  int aides_ = 0;
};
