#pragma once

#include <QRectF>

#include "screen_services/ecran_exercice.h"

class QTextEdit;
class QTimer;

// The rich text document reader. Handed "[NOMFIC]" (and maybe "[PLEIN_ECRAN]") in FichierCourant,
// it shows the document, scaled to the window, in a rich text area over the whole screen. "Suite"
// appears after 1.5 seconds; it or Enter then closes the window. The pupil may type in the area:
// nothing is saved. It asks nothing, counts nothing and leaves FichierCourant to its caller.
class LecteurRTF : public EcranExercice {
  Q_OBJECT

 public:
  static constexpr int DelaiSuite = 1500;

  explicit LecteurRTF(QWidget* parent = nullptr);

  QTextEdit* Zone() const { return zone_; }
  // The place of the rich text area, in units.
  QRectF Cadre() const { return cadre_; }
  // The window's width over its windowed width.
  double FacteurLargeur() const { return kw_; }
  QTimer* Minuterie() const { return minuterie_; }

 protected:
  bool ToucheFenetre(QKeyEvent* event) override;
  bool ToucheEntree() override;

 private:
  void DisposeEcran();

  QTextEdit* zone_ = nullptr;
  QTimer* minuterie_;
  QRectF cadre_;
  double kw_ = 1.0;
};

// Opens the reader, modal, on FichierCourant; what the runner and "Aide" call.
void OuvreLecteurRTF();
