#pragma once

#include <QFont>
#include <QList>

#include "players/deplace/modele_deplace.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class Glisseur;
class QFrame;
class QLabel;

// The moving-groups screen ("DEP_" files) on the shared frame: the groups of the starting
// sentence on the pool row under the instruction, the answer row between its two lines, the
// answers found under it, the comment above the bottom line and the picture. A group moves with
// a tap (or Space), or by dragging it to the answer row or back to the pool; Tab goes through
// the answer row, then the pool. Every move goes to its ModeleDeplace.
class ExoDeplace : public EcranExercice {
  Q_OBJECT

 public:
  static constexpr int BtnImpossible = 8;

  ExoDeplace(QWidget* parent, const DemandeEcran& demande);

  const ModeleDeplace& Modele() const { return modele_; }
  BoutonTexte* EtiqMot(int i) const { return groupes_.value(i); }
  int NombreGroupes() const { return static_cast<int>(groupes_.size()); }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* EtiqListeRep() const { return listeRep_; }
  QLabel* EtiqCommenter() const { return commenter_; }
  QLabel* Apercu() const { return apercu_; }
  QFrame* LigneEtiquettes() const { return ligneEtiquettes_; }
  QFrame* Trait() const { return trait_; }
  QFrame* Trait2() const { return trait2_; }

 protected:
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void BoutonClique(int i) override;
  void Rafraichit() override;
  // Enter means nothing here: groups move with a tap or Space.
  bool ToucheEntree() override { return true; }
  // The arrows go from group to group in the order of Tab.
  bool ToucheFenetre(QKeyEvent* event) override;
  // The answer row before the pool, then the buttons as the frame orders them.
  bool focusNextPrevChild(bool suivant) override;

 private:
  void DisposeEcran();
  void PrepareExercice();
  void CreeGroupes();
  void PeintGroupe(int i);
  void PlaceGroupes();
  void AfficheImage(double haut, double bas);
  void Touche(int i);
  void Depose(QWidget* piece, const QPoint& global);
  // After a button pressed from the keys: the focus goes on with the groups, or to "Suite".
  void SuiteClavier(bool auClavier);
  // The groups Tab reaches: the answer row from left to right, then the pool.
  QList<BoutonTexte*> OrdreGroupes() const;

  ModeleDeplace modele_;
  QFont police_;
  QList<BoutonTexte*> groupes_;
  // Each group's width with its starting text: its place on the pool row depends on it alone.
  QList<int> largeursDepart_;
  // Where the picture was last fitted, in pixels.
  QRect cadreImage_;
  QLabel* consigne_;
  QLabel* listeRep_;
  QLabel* commenter_;
  QLabel* apercu_;
  QFrame* ligneHaute_;
  QFrame* ligneEtiquettes_;
  QFrame* trait_;
  QFrame* trait2_;
  Glisseur* glisseur_;
};
