#pragma once

#include <QFont>
#include <QList>

#include "players/phrase/modele_phrase.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class Glisseur;
class QFrame;
class QLabel;

// The sentence word-order screen ("DES_" files) on the shared frame: the pieces dealt in a pool
// under the instruction, the answer row under its line, the model sentence, the author's comment
// and the picture. A piece moves with a tap (or Space), or by dragging it to the answer row or
// back to the pool; every move goes to its ModeleDesordrePhrase.
class ExoDesordrePhrase : public EcranExercice {
  Q_OBJECT

 public:
  ExoDesordrePhrase(QWidget* parent, const DemandeEcran& demande);

  const ModeleDesordrePhrase& Modele() const { return modele_; }
  BoutonTexte* EtiqMot(int i) const { return pieces_.value(i); }
  int NombrePieces() const { return static_cast<int>(pieces_.size()); }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* EtiqDepart() const { return depart_; }
  QLabel* EtiqModele() const { return modeleLigne_; }
  QLabel* EtiqCommenter() const { return commenter_; }
  QLabel* Apercu() const { return apercu_; }
  QFrame* Trait() const { return trait_; }
  QFrame* Trait2() const { return trait2_; }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter means nothing here: pieces move with a tap or Space.
  bool ToucheEntree() override { return true; }

 private:
  void DisposeEcran();
  void PrepareExercice();
  void CreePieces();
  void PeintPiece(int i);
  void PlacePieces();
  void AfficheImage();
  void Touche(int i);
  void Depose(QWidget* piece, const QPoint& global);

  ModeleDesordrePhrase modele_;
  QFont police_;
  QList<BoutonTexte*> pieces_;
  QLabel* consigne_;
  QLabel* depart_;
  QLabel* modeleLigne_;
  QLabel* commenter_;
  QLabel* apercu_;
  QFrame* trait_;
  QFrame* trait2_;
  Glisseur* glisseur_;
};
