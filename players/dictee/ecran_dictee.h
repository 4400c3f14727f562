#pragma once

#include <QFont>
#include <QList>

#include "players/dictee/modele_dictee.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QLabel;
class QListWidget;

// The word dictation screen ("DIM_" files) on the shared frame: the word's picture, its letter
// boxes with the cursor, the wrong attempts. Letters come from the keys or the on-screen
// keyboard; the arrows, Backspace and a tap on a box move the cursor; every action goes to its
// ModeleDictee.
class ExoDicteeMots : public EcranExercice {
  Q_OBJECT

 public:
  ExoDicteeMots(QWidget* parent, const DemandeEcran& demande);

  const ModeleDictee& Modele() const { return modele_; }
  BoutonTexte* EtiqLettre(int i) const { return lettres_.value(i); }
  int NombreLettres() const { return static_cast<int>(lettres_.size()); }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* Cadre() const { return cadre_; }
  QListWidget* Poubelle() const { return poubelle_; }

  // The colours of the boxes.
  static QColor CouleurLettre(const ModeleDictee::Lettre& l);
  static QColor FondCurseur() { return QColor(0x00, 0xFF, 0xFF); }

 protected:
  void Verifier() override;
  void PasserConfirme() override;
  void Suite() override;
  void Rafraichit() override;
  bool ToucheEntree() override;
  bool ToucheFenetre(QKeyEvent* event) override;

 private:
  void DisposeEcran();
  // The current word's boxes and picture; its sound too unless entendu is false.
  void PresenteMot(bool entendu = true);
  void CreeLettres();
  void AfficheImage();
  void Tape(const QString& caractere);
  void Raz();

  ModeleDictee modele_;
  QFont police_;
  QList<BoutonTexte*> lettres_;
  QLabel* consigne_;
  QLabel* cadre_;
  QListWidget* poubelle_;
  QString imageAffichee_;
};
