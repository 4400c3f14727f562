#pragma once

#include <QFont>
#include <QList>

#include "players/paragraphe/modele_paragraphe.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class Glisseur;
class QLabel;

// The paragraph-order screen ("DPA_" files) on the shared frame: one box per place of the text,
// stacked from the top. A tap (or Space) on a paragraph moves it up to the first free place or, once
// placed, down again; dragging it there does the same. Every move goes to its
// ModeleDesordreParagraphe.
class ExoDesordreParagraphe : public EcranExercice {
  Q_OBJECT

 public:
  ExoDesordreParagraphe(QWidget* parent, const DemandeEcran& demande);

  const ModeleDesordreParagraphe& Modele() const { return modele_; }
  int NombreCases() const { return static_cast<int>(cases_.size()); }
  BoutonTexte* SaisieParagraphe(int k) const { return cases_.value(k); }
  QLabel* EtiqConsigne() const { return consigne_; }
  // The font the boxes use: the file's, smaller when the longest paragraph would not fit its box.
  QFont PoliceCases() const { return policeCases_; }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  bool ToucheEntree() override { return true; }

 private:
  void DisposeConsigne();
  void PrepareExercice();
  void CreeCases();
  void AjustePolice();
  void Touche(int k);
  void Depose(QWidget* piece, const QPoint& global);

  ModeleDesordreParagraphe modele_;
  QFont police_;
  QFont policeCases_;
  QList<BoutonTexte*> cases_;
  QLabel* consigne_;
  Glisseur* glisseur_;
};
