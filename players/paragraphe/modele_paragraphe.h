#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The paragraph-order screen ("DPA_" files) without its widgets: the text cut into paragraphs,
// one box per place from top to bottom, the shuffle, the moves and the judging; counters and
// answer log in its Pointage. The screen ExoDesordreParagraphe shows the boxes and hands the
// pupil's taps to it.

struct FichierParagraphe : ClesCommunes {
  QString consigne;
  QString exercice;  // "||" already turned into "|": one paragraph between two "|"
  bool montrer = false;

  static FichierParagraphe Lit(const QString& contenu);
};

inline const QString NomGenreParagraphe = QStringLiteral("Texte en désordre");
// The instruction line while the text is shown in order before play.
inline const QString ObservezPuisCommencez = QStringLiteral("Observez attentivement puis cliquez sur Commencer.");

class ModeleDesordreParagraphe {
 public:
  // A place of the text, from the top.
  struct Case {
    int paragraphe = 0;  // the paragraph it shows now (its own is its index)
    // Neutre: a free place; Choisi: placed by the pupil, not checked; Juste: checked right;
    // Oublie: shown by "Passer"; Montre: the text shown in order before play.
    Sens sens = Sens::Neutre;
  };

  enum class Issue { Rien, Change, Echec, Fini };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierParagraphe& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  bool ExerciceVide() const { return fichier_.exercice.size() < 3; }
  const QStringList& Paragraphes() const { return paragraphes_; }
  // A single paragraph: nothing to put in order.
  bool RienAOrdonner() const { return paragraphes_.size() < 2; }

  void Initialise();
  // Places the paragraphs in order; shows them first with "[MONTRER]", otherwise starts at once.
  void Prepare();
  // "Commencer": the instruction, the paragraphs shuffled so that none stays at its place.
  void Commence();

  // ---- State ----
  const QList<Case>& Cases() const { return etat_.cases; }
  QString TexteCase(int k) const { return paragraphes_.value(etat_.cases.value(k).paragraphe); }
  // The first free place from the top (0 when there is none).
  int PlaceLibre() const;
  QString Consigne() const { return etat_.consigne; }
  QString Indication() const { return etat_.indication; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }

  // ---- The pupil's actions ----
  // A tap on box k: normal mode, a free box's paragraph goes up to the first free place (or is
  // confirmed there) and a placed one goes down one place; autocorrection, only the right
  // paragraph for the first free place goes up, and locked.
  Issue ToucheCase(int k);
  // "Vérifier" (passer false) and "Passer" (true): the right places from the top are locked; the
  // first wrong one and those below are freed again after the failure sound.
  Reaction Verifie(bool passer);

 private:
  bool EstALaBonnePlace(int k) const { return TexteCase(k) == paragraphes_.value(k); }
  bool ResteLibreAvantLaFin() const;
  void Echange(int a, int b);
  void Juste(int k);
  void NoteEssai(int jusqua);
  void Icones(bool actif);
  void FinExercice(bool fini);

  FichierParagraphe fichier_;
  Pointage pointage_;
  QStringList paragraphes_;

  struct Etat {
    QList<Case> cases;
    QString consigne;
    QString indication;
    bool enJeu = false;
  };
  Etat etat_;
};
