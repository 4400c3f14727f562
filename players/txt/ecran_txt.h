#pragma once

#include <QRectF>

#include "players/txt/modele_txt.h"
#include "screen_services/ecran_exercice.h"

class QLabel;

// The text document reader. It shows the document of its request, or, when the request holds a
// result record, the module's summary. "Suite" or Enter closes it; it asks nothing and counts
// nothing.
class LecteurTXT : public EcranExercice {
  Q_OBJECT

 public:
  LecteurTXT(QWidget* parent, const DemandeEcran& demande);

  bool EstUnBilan() const { return bilan_; }
  const DocumentTexte& Document() const { return document_; }
  // EtiqTexte(0): the instruction; EtiqTexte(1): the text block or the summary.
  QLabel* EtiqTexte(int i) const { return i == 0 ? consigne_ : texte_; }
  QLabel* Apercu() const { return apercu_; }
  // The frame every position of the document is measured from, in units.
  QRectF Cadre() const { return cadre_; }

  // The summary's designed size (14310 x 7680 twips), and the scale that fits it on a screen.
  static QSize TailleBilan();
  static double FacteurBilan(const QSize& ecranDisponible);

 protected:
  void BoutonClique(int i) override;
  bool ToucheEntree() override;

 private:
  LecteurTXT(QWidget* parent, const DemandeEcran& demande, double facteurBilan);
  void Prepare();
  void DisposeEcran();
  void AfficheDocument(const QString& chemin);
  void AfficheImage(const QString& nom);
  void AfficheBilan();

  bool bilan_;
  DocumentTexte document_;
  QLabel* consigne_;
  QLabel* texte_;
  QLabel* apercu_;
  QRectF cadre_;
};
