#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The linking screen ("RET_" files) without its widgets: each line of the exercise cut in two at
// its first "/", the first parts dealt in a left column and the second parts in a right column,
// the pupil's links between them, the judging; counters and answer log in its Pointage. The
// screen ExoRelieTexte lays the rows out and hands every tap, drag and key to it.

// The keys of a linking file.
struct FichierRelieTexte : ClesCommunes {
  QString consigne;  // "|" shown as a blank
  QString exercice;  // the lines, separated by "|"
  bool montrer = false;

  static FichierRelieTexte Lit(const QString& contenu);
};

// The lines of "[EXERCICE]" that are not blank once trimmed, as written (blanks kept), sorted
// without regard to case.
QStringList LignesRelie(const QString& exercice);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreRelie = QStringLiteral("Relier");

class ModeleRelieTexte {
 public:
  // More lines than a screen can show readably are left out of play.
  static constexpr int LignesMax = 20;

  enum class Cote { Gauche, Droite };

  struct Element {
    QString texte;
    // Neutre: to link; Montre: the pairs shown before play; Choisi: linked by the pupil, not
    // judged; Juste: found; Faux: a wrong second tap with autocorrection; Oublie: shown by
    // "Passer".
    Sens sens = Sens::Neutre;
  };

  struct Rangee {
    Element gauche;
    Element droite;
    bool liee = false;
    // Found right (or shown by "Passer"): locked.
    bool trouvee = false;
    Element& De(Cote c) { return c == Cote::Gauche ? gauche : droite; }
    const Element& De(Cote c) const { return c == Cote::Gauche ? gauche : droite; }
  };

  // A random order of 0..n-1. By default drawn with OrdreAuHasard (the Hasard() service); tests
  // may give their own.
  using Tirage = std::function<QList<int>(int n)>;
  void FixeTirage(Tirage tirage) { tirage_ = std::move(tirage); }

  void Charge(const QString& contenu, const QString& dossier);

  const FichierRelieTexte& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  QString ConsigneAffichee() const;
  // Every non-blank line, sorted.
  const QStringList& Lignes() const { return lignes_; }
  // The lines in play: those before the first line without "/", LignesMax at most.
  int NombreLignes() const { return static_cast<int>(jouees_.size()); }
  // A line without "/" cut the list: "Il manque un /".
  bool ManqueUneBarre() const { return manqueBarre_; }
  bool ExerciceVide() const { return jouees_.isEmpty(); }

  // Back to the loaded state: no row, counters at zero (the answer log stays).
  void Initialise();
  // Makes the rows; shows the pairs first with "[MONTRER]", otherwise deals at once.
  void Prepare();
  // "Commencer": both columns dealt in random orders.
  void Commence();

  // ---- State ----
  const QList<Rangee>& Rangees() const { return etat_.rangees; }
  // The row of the selected element of that side, -1 for none.
  int Selection(Cote c) const { return c == Cote::Gauche ? etat_.selGauche : etat_.selDroite; }
  QString Indication() const { return etat_.indication; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Apercu() const { return etat_.apercu; }
  bool Termine() const { return pointage_.EstTermine(); }
  bool Autocorrection() const { return fichier_.autocorrection; }
  bool ToutLie() const;
  // Whether that element takes a tap now (in play, not locked).
  bool Cliquable(Cote c, int rangee) const;

  // ---- The pupil's actions ----
  // A tap (or Space) on an element: selects it, links it with the selected element of the other
  // side, or unlinks its row.
  Reaction Touche(Cote c, int rangee);
  // An element dragged onto the element of the other side in rangeeCible (or onto that row):
  // links them, undoing first the links in the way.
  Reaction Glisse(Cote c, int rangee, int rangeeCible);
  // "Vérifier" (passer false) and "Passer" (true).
  Reaction Verifie(bool passer);

 private:
  QList<int> Ordre(int n) const;
  void Distribue();
  void Relie(int r);
  void Delie(int r);
  void TesteLiens();
  void Icones(bool actif);
  // Whether gauche/droite is a line that leaves the parts not found yet able to form lines too.
  bool Acceptable(const QString& gauche, const QString& droite) const;
  // The right text each left text takes so that every pair is a line in play; empty when there
  // is no way.
  QStringList Appariement(const QStringList& gauches, const QStringList& droites) const;
  void MontreLesPaires();
  void FinExercice(bool fini);

  FichierRelieTexte fichier_;
  Pointage pointage_;
  QStringList lignes_;
  QStringList jouees_;
  bool manqueBarre_ = false;
  Tirage tirage_;

  // What a new start puts back.
  struct Etat {
    QList<Rangee> rangees;
    int selGauche = -1;
    int selDroite = -1;
    QString indication;
    bool enJeu = false;
    bool apercu = false;
  };
  Etat etat_;
};
