#pragma once

#include <QChar>
#include <QList>
#include <QString>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The multiple-choice screen ("QCM_" files) without its widgets: the file, the five answers and
// their marks, the selection, the judging and the answer log. The screen ExoQCM shows this state
// and hands the pupil's clicks to it.

inline constexpr int NombreReponsesQCM = 5;

// The keys of a multiple-choice file.
struct FichierQCM : ClesCommunes {
  QString question;  // "|" stands for a line break
  // "[REP0]".."[REP4]" as written: the mark ("J", "F", "P") then the text; empty: no answer.
  QList<QString> reponses;
  QList<QString> commentaires;  // "[COM0]".."[COM4]"
  QString rtf;

  static FichierQCM Lit(const QString& contenu);
};

// The name of the kind in the answer log: the window caption after its last " - ".
inline const QString NomGenreQCM = QStringLiteral("QCM");

class ModeleQCM {
 public:
  enum class GenreMedia { Aucun, Document, Image };

  struct Reponse {
    QString valeur;       // the whole value of its key (its tag before it is judged)
    QString texte;        // the caption: the value without its mark
    QString commentaire;  // the value of its comment key
    bool jugee = false;   // judged: takes no more clicks
    Sens sens = Sens::Neutre;
    bool barree = false;
    bool commentaireRevele = false;
    Sens sensCommentaire = Sens::Neutre;

    QChar Marque() const { return valeur.isEmpty() ? QChar() : valeur.front(); }
    bool Cliquable() const { return !valeur.isEmpty() && !jugee; }
    bool Choisie() const { return sens == Sens::Choisi; }
    // What the comment label shows: its text once revealed.
    QString CommentaireAffiche() const { return commentaireRevele ? commentaire : QString(); }
    // A filled slot shows its answer until a comment with a text takes its place.
    bool TexteVisible() const { return !valeur.isEmpty() && CommentaireAffiche().isEmpty(); }
  };

  // Reads a file's text; dossier is the folder of the file (with its final "/"), where its media
  // are looked for. The answer log starts with the day of Horloge().
  void Charge(const QString& contenu, const QString& dossier);

  const FichierQCM& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  bool Autocorrection() const { return fichier_.autocorrection; }
  // "[QUEST]" is empty.
  bool ExerciceVide() const { return fichier_.question.isEmpty(); }
  // The question as its label holds it: every "|" a CR LF, and a final CR LF.
  QString QuestionAffichee() const;
  QString CheminSon() const { return pointage_.CheminSon(); }
  QString CheminLien() const { return pointage_.CheminLien(); }
  // "[RTF]" when it names an existing file, else "[IMG]" when it does, else nothing.
  QString CheminMedia() const;
  // A medium whose name ends with ".txt" or ".rtf" is a rich text document; any other a picture.
  GenreMedia Media() const;

  // Back to the loaded state: empty answers, counters at zero, nothing shown (the log stays).
  void Initialise();
  // Fills the answers and counts the right ones; false when the exercise is empty.
  bool Prepare();

  // ---- State ----
  const QList<Reponse>& Reponses() const { return etat_.reponses; }
  const Reponse& ReponseNo(int i) const { return etat_.reponses[i]; }
  QString Remarque() const { return etat_.remarque; }
  bool VerifierVisible() const { return pointage_.BoutonsJeu().verifier; }
  bool SuiteVisible() const { return pointage_.BoutonsJeu().suite; }
  bool IconesActives() const { return pointage_.BoutonsJeu().icones; }
  bool Termine() const { return pointage_.EstTermine(); }
  // True while answers are being judged (sounds playing): clicks are ignored then.
  bool EnJugement() const { return etat_.enJugement; }

  int ATrouver() const { return pointage_.ATrouver(); }
  int Trouvees() const { return pointage_.Trouves(); }
  int Erreurs() const { return pointage_.Erreurs(); }
  int Aides() const { return pointage_.Aides(); }
  QString Journal() const { return pointage_.Journal(); }

  // ---- The pupil's actions ----
  // A click on answer i: toggles its selection, or with autocorrection judges it at once: the
  // answer shows its judgement while its sound plays, then the screen goes on.
  Reaction ChoisitReponse(int i);
  // "Vérifier" (passer false) and "Passer" (true, after the pupil said yes): the answers are
  // judged one after the other, each with its sound.
  Reaction VerifieReponses(bool passer);

 private:
  // Judges answer i by its mark; the sound that goes with it.
  SonEffet Juge(int i, QString* articles);
  Reaction EtapeVerification(int i, bool passer, const QString& articles);
  void Revele(int i, Sens sens);
  void AjouteEntree(const QString& articles);
  // After a judgement: what remains to find, or the end.
  void Conclut(const QString& articles, bool passer);

  FichierQCM fichier_;
  Pointage pointage_;
  // What a new start puts back.
  struct Etat {
    QList<Reponse> reponses = QList<Reponse>(NombreReponsesQCM);
    QString remarque;
    bool enJugement = false;
  };
  Etat etat_;
};
