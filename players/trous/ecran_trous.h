#pragma once

#include <QFont>
#include <QList>
#include <QPoint>
#include <functional>

#include "players/trous/modele_trous.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QFrame;
class QLabel;
class QLineEdit;

// The gap-fill screen ("TRO_" files) on the shared frame. It reads the file of its request, lays
// out the text with its gap boxes, the labels to place and the picture, and hands every click and
// key to its ModeleTrous.
class ExoTrous : public EcranExercice {
  Q_OBJECT

 public:
  ExoTrous(QWidget* parent, const DemandeEcran& demande);

  const ModeleTrous& Modele() const { return modele_; }
  int NombreTrous() const { return static_cast<int>(saisies_.size()); }
  QLineEdit* SaisieTrou(int i) const { return saisies_.value(i); }
  int NombreEtiquettes() const { return static_cast<int>(etiquettes_.size()); }
  BoutonTexte* EtiqAPlacer(int i) const { return etiquettes_.value(i); }
  int NombreMots() const { return static_cast<int>(mots_.size()); }
  QLabel* EtiqMot(int i) const { return mots_.value(i); }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* Apercu() const { return apercu_; }
  QFrame* LigneEtiquettes() const { return ligneEtiquettes_; }
  // The failure sound chosen at opening (empty when the resources have none).
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }
  // The font of the text, the gaps and the labels.
  QFont PoliceTexte() const { return police_; }

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  bool ToucheFenetre(QKeyEvent* event) override;
  void Rafraichit() override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void DisposeEcran();
  void ChargeExercice();
  void EcranInitialiser();
  void PrepareExercice();
  void CreeControles();
  void DisposeEtiqAPlacer();
  void AfficheImage();
  void Condense();
  void PeintTrou(int i);
  void PeintEtiquette(int i);
  void PlaceClavier();
  // The current gap of typing mode gets the focus (with the caret at the end for the keyboard).
  void DonneFocus(bool curseurAuBout);
  void Suit(ModeleTrous::Issue issue);
  void ClicTrou(int i);
  void TexteSaisi(int i, const QString& texte);
  void ToucheClavier(const QString& caractere);
  void EffaceClavier();
  // A key of the on-screen keyboard changes the current gap's text, when it takes typing.
  void ModifieTrouCourant(const std::function<bool(QString&)>& modifie);
  bool GlisseEtiquette(int i, QEvent* event);

  // Widths and heights of the text's pieces, in units.
  double LargeurTexte(const QString& texte) const;
  double LargeurTrou(int i) const;
  double HauteurTrou() const;

  ModeleTrous modele_;
  QFont police_;
  int margeTrou_ = 0;           // pixels a gap box adds around its text
  int hauteurTrou_ = 0;         // pixels
  double largeurUniforme_ = 0;  // units
  double yEtiquettes_ = 0;      // LigneEtiquettes, in units

  QLabel* consigne_;
  QLabel* apercu_;
  QFrame* ligneEtiquettes_;
  QList<QLineEdit*> saisies_;
  QList<BoutonTexte*> etiquettes_;
  QList<QLabel*> mots_;
  // For each element of the text, its word label (nullptr for gaps and line breaks).
  QList<QLabel*> motsParElement_;
  QList<QPointF> placesEtiquettes_;

  // A label being dragged.
  int glissee_ = -1;
  bool glisse_ = false;
  QPoint departGlisse_;
  QPoint origineGlisse_;

  bool enMiseAJour_ = false;
  bool clavierConnecte_ = false;
};
