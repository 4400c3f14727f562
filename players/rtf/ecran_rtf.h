#pragma once

#include <QRectF>

#include "screen_services/ecran_exercice.h"

class QTextEdit;
class QTimer;

// The rich text document reader. It shows the document of its request, scaled to the window, in a
// rich text area over the whole screen. "Suite" appears after 1.5 seconds; it or Enter then closes
// the window; Enter closes it at once. The pupil may type in the area: nothing is saved. It asks
// nothing and counts nothing.
class LecteurRTF : public EcranExercice {
  Q_OBJECT

 public:
  static constexpr int DelaiSuite = 1500;

  LecteurRTF(QWidget* parent, const DemandeEcran& demande);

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
