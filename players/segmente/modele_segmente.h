#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The segmentation screen ("SEG_" files) without its widgets: lines of text written without their
// cuts, where the pupil puts back the blanks between words, or the cuts between groups of words;
// the judging of each click and of a check; counters and answer log in its Pointage. The screen
// ExoSegmente shows the lines and hands it the place of every click.

inline constexpr QChar Insecable(0x00A0);
// What a wrong cut shows while the failure sound of a check plays.
inline constexpr QChar MarqueFaute(0x00A4);

// The keys of a segmentation file.
struct FichierSegmente : ClesCommunes {
  QString consigne;   // "|" shown as a blank
  QString exercice;   // the lines, separated by "|"
  bool groupes = false;
  QString separateur;  // what a found group cut shows: "[SEPAR]" and a non-breaking space
  bool gauche = false;
  bool montrer = false;

  static FichierSegmente Lit(const QString& contenu);
};

// The lines of "[EXERCICE]": cut at "|", blanks at both ends removed, empty lines left out.
QStringList LignesSegmente(const QString& exercice);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreSegmente = QStringLiteral("Segmente");

class ModeleSegmente {
 public:
  struct Ligne {
    QString texte;     // what the line shows
    QString solution;  // the line as it should read
    // Takes no click: finished, shown before play, or being checked.
    bool figee = true;
    // Neutre: in play; Montre: the solution shown before play; Juste: finished; Oublie: shown by
    // "Passer".
    Sens sens = Sens::Neutre;
  };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierSegmente& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // Fewer than 3 characters in "[EXERCICE]".
  bool ExerciceVide() const { return fichier_.exercice.size() < 3; }
  QString ConsigneAffichee() const;
  bool Groupes() const { return fichier_.groupes; }
  bool Autocorrection() const { return fichier_.autocorrection; }

  // Back to the loaded state: no line, counters at zero (the answer log stays).
  void Initialise();
  // Makes the lines and their solutions and counts the cuts; shows the solutions first with
  // "[MONTRER]", otherwise starts at once.
  void Prepare();
  // "Commencer": every line without its cuts, open to clicks.
  void Commence();

  // ---- State ----
  const QList<Ligne>& Lignes() const { return etat_.lignes; }
  int NombreLignes() const { return static_cast<int>(etat_.lignes.size()); }
  bool Cliquable(int ligne) const;
  QString Indication() const { return etat_.indication; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }

  // ---- The pupil's actions ----
  // A click on a line with c characters before the click point. Autocorrection judges it at
  // once: a wrong cut plays the failure sound, play goes on meanwhile.
  Reaction Clique(int ligne, int c);
  // "Vérifier" (passer false) and "Passer" (true): each cut placed is judged; a wrong one shows
  // "¤" while the failure sound plays, then goes. "Passer" then shows what was left to find.
  Reaction VerifieSegments(bool passer);

 private:
  Reaction CliqueEspaces(Ligne& l, int c);
  Reaction CliqueGroupes(Ligne& l, int c);
  Reaction CoupeFausse(Ligne& l, int c);
  void ApresCoupeJuste(Ligne& l);
  bool Complete(const Ligne& l) const;
  Reaction EtapeVerification(int q, int j, int k, bool passer);
  void ConclutLigne(Ligne& l, bool passer);
  void ConclutVerification(bool passer);
  void Icones(bool actif);
  void FinExercice(bool fini);

  FichierSegmente fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QList<Ligne> lignes;
    // The lines of the check under way.
    QList<int> aVerifier;
    QString indication;
    bool enJeu = false;
  };
  Etat etat_;
};
