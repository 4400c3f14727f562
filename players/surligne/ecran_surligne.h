#pragma once

#include <QFont>
#include <QList>
#include <QPointer>
#include <array>

#include "players/surligne/modele_surligne.h"
#include "screen_services/commentaire.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QFrame;
class QLabel;

// The highlight screen ("SUR_" files) on the shared frame: the text word by word under the
// instruction, the colour buttons of the categories on the top row, the comment of the last word
// judged and, after a check, the author's comments in the comment window. A word is marked with
// a tap, a click, or Tab and Space; every mark goes to its ModeleSurligne.
class ExoSurligne : public EcranExercice {
  Q_OBJECT

 public:
  ExoSurligne(QWidget* parent, const DemandeEcran& demande);

  const ModeleSurligne& Modele() const { return modele_; }
  BoutonTexte* EtiqMot(int i) const { return mots_.value(i); }
  int NombreMots() const { return static_cast<int>(mots_.size()); }
  BoutonTexte* OptionCouleur(int k) const { return options_[k]; }
  QFrame* Rcoul(int k) const { return cadres_[k]; }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* EtiqCommentaireAutocorrection() const { return commentaireAuto_; }
  QFrame* LigneHaute() const { return ligneHaute_; }
  // The comment window of the last check, while it is open.
  Commentaire* FenetreCorrection() const { return correction_; }

  // The colours of the screen, by category (yellow, red, blue, green).
  static QColor CouleurCategorie(int k);
  static QColor CouleurCadre(int k);

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter means nothing here: words are marked with a tap or Space.
  bool ToucheEntree() override { return true; }
  void FinEcran() override;

 private:
  void DisposeEcran();
  void PrepareExercice();
  void CreeMots();
  void PlaceMots();
  void PlaceBoutonsCouleur();
  void PeintMot(int i);
  void PeintBoutonsCouleur();
  void Touche(int i);
  void AfficheCorrection(const QString& texte);

  ModeleSurligne modele_;
  QFont police_;
  // The screen's own font: measures a blank, writes the comment line.
  QFont policeEcran_;
  QList<BoutonTexte*> mots_;
  std::array<BoutonTexte*, 4> options_{};
  std::array<QFrame*, 4> cadres_{};
  QLabel* consigne_;
  QLabel* commentaireAuto_;
  QFrame* ligneHaute_;
  QPointer<Commentaire> correction_;
};
