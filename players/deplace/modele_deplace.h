#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The moving-groups screen ("DEP_" files) without its widgets: a sentence cut into groups, one
// or more of them to move; the pupil rebuilds the whole sentence on the answer row, and the
// sentence built is compared with the author's answers. Counters and answer log in its Pointage.
// The screen ExoDeplace lays the groups out and hands the pupil's taps to it.

// The keys of a moving-groups file.
struct FichierDeplace : ClesCommunes {
  QString consigne;      // "|" shown as a blank
  QString depart;        // "[DEPART]": groups separated by "/", "$" marks a group to move
  QStringList reponses;  // "[REP]" cut at "|", answers empty once trimmed left out
  int aTrouver = 0;      // "[NREP]", never below 0; 0: no group can be moved
  bool impossible = false;  // "[AFFIMPOSSIBLE]" not 0: the button "Impossible" is shown

  static FichierDeplace Lit(const QString& contenu);
};

// A text as sentences are compared: lower case, only the letters of French, the digits and the
// apostrophe kept (the typographic one counts as "'"); blanks kept when avecBlancs, a
// non-breaking space being a blank.
QString NormaliseTexte(const QString& texte, bool avecBlancs);

// The groups of "[DEPART]" as written, "$" included; groups blank once trimmed (their "$" aside)
// are left out.
QStringList GroupesDepart(const QString& depart);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreDeplace = QStringLiteral("Déplacement");

class ModeleDeplace {
 public:
  // At most this many groups are made: a sentence is a few groups, a damaged file may hold
  // thousands.
  static constexpr int GroupesMax = 100;

  enum class Lieu { Cachee, Reserve, Reponse };

  struct Groupe {
    QString texte;  // as written, "$" removed
    // A group the author marked: the one to move.
    bool aDeplacer = false;
    Lieu lieu = Lieu::Cachee;
  };

  // The answer lines: at rest, after a tap on a group, after a refused sentence.
  enum class Traits { Repos, Actif, Refus };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierDeplace& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // Fewer than 3 characters in "[DEPART]", or not one group in it.
  bool ExerciceVide() const {
    return fichier_.depart.size() < 3 || GroupesDepart(fichier_.depart).isEmpty();
  }
  QString ConsigneAffichee() const;

  // Back to the loaded state: no group, counters at zero (the answer log stays).
  void Initialise();
  // The groups made from "[DEPART]", all in the pool; play starts at once.
  void Prepare();

  // ---- State ----
  const QList<Groupe>& Groupes() const { return etat_.groupes; }
  // The answer row from left to right.
  const QList<int>& Rangee() const { return etat_.rangee; }
  // What group i shows: on the answer row its text normalised with its blanks, the first of the
  // row with a capital; elsewhere its text as written.
  QString TexteAffiche(int i) const;
  // The sentence built: the texts of the answer row, one after the other.
  QString Phrase() const;
  // The answers found, in order; after "Passer", every possible answer (ReponsesMontrees).
  const QStringList& ListeReponses() const { return etat_.liste; }
  bool ReponsesMontrees() const { return etat_.montrees; }
  QString Indication() const { return etat_.indication; }
  // The large comment and how it reads: Juste (green), Faux (red), Oublie (a move was missed).
  QString Commentaire() const { return etat_.commentaire; }
  Sens SensCommentaire() const { return etat_.sensCommentaire; }
  Traits EtatTraits() const { return etat_.traits; }
  bool ImpossibleVisible() const { return etat_.impossible; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }
  bool Autocorrection() const { return fichier_.autocorrection; }

  // ---- The pupil's actions ----
  // A tap on group i: from the pool to the end of the answer row, or from the answer row back
  // to the pool; judged at once with autocorrection. Nothing once the screen is over.
  Reaction ToucheGroupe(int i);
  // "Vérifier" (passer false) and "Passer" (true). A refused sentence plays the failure sound.
  Reaction Verifie(bool passer);
  // "Impossible": right only when no group can be moved.
  void Impossible();

 private:
  bool DejaTrouvee(const QString& normalisee) const;
  void PlaceDepart();
  void CacheGroupes();
  void FinExercice(bool fini);

  FichierDeplace fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QList<Groupe> groupes;
    QList<int> rangee;
    QStringList liste;
    bool montrees = false;
    QString indication;
    QString commentaire;
    Sens sensCommentaire = Sens::Neutre;
    Traits traits = Traits::Repos;
    bool impossible = false;
    bool enJeu = false;
  };
  Etat etat_;
};
