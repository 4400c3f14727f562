/*
 * Computes the pixel sizes of the screens' window, question box and comment window from a screen's
 * size, and converts between twips and pixels. Each size function returns its fixed windowed size
 * when full screen is off or the screen has no positive size. Otherwise it works on the largest
 * 16:9 area, chosen by PlusEtroitQue16_9, and never exceeds the screen.
 */
#include "screen_services/geometrie.h"

#include <cmath>

namespace {

int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

// A non-positive height gives false before any division.
bool PlusEtroitQue16_9(const QSize& ecran) {
  return ecran.height() > 0 && static_cast<double>(ecran.width()) / ecran.height() < RapportLimite;
}

}  // namespace

QSize TailleFenetre(const QSize& ecran, bool pleinEcran) {
  if (!pleinEcran || ecran.width() <= 0 || ecran.height() <= 0) return {LargeurFenetre, HauteurFenetre};
  // 1.777 is a little below 16:9: rounding may give one pixel more than the screen has.
  if (PlusEtroitQue16_9(ecran))
    return {ecran.width(), qMin(ecran.height(), Arrondi(ecran.width() / Rapport16_9))};
  // A wide screen keeps its height: 2560 x 1080 gives min(2560, round(1080 x 1.777) = 1919) x
  // 1080.
  return {qMin(ecran.width(), Arrondi(ecran.height() * Rapport16_9)), ecran.height()};
}

double FacteurEchelle(const QSize& fenetre) {
  // 576 gives 1.0 and 1080 gives 1.875; a zero height falls back to 1.0.
  return fenetre.height() > 0 ? fenetre.height() / static_cast<double>(HauteurFenetre) : 1.0;
}

QSize TailleQuestion(const QSize& ecran, bool pleinEcran) {
  if (!pleinEcran || ecran.width() <= 0 || ecran.height() <= 0) return {LargeurQuestion, HauteurQuestion};
  if (PlusEtroitQue16_9(ecran)) {
    const double largeur = ecran.width() / 4.0;
    // 1280 x 1024 is narrower: 1280 / 4 = 320 wide, round(320 / 1.777) = 180 high.
    return {Arrondi(largeur), Arrondi(largeur / Rapport16_9)};
  }
  const double hauteur = ecran.height() / 4.0;
  return {Arrondi(hauteur * Rapport16_9), Arrondi(hauteur)};
}

// 576 / 3.5 = 164.57, which the windowed TailleCommentaire rounds to 165.
double HauteurCommentaireFenetre() { return HauteurFenetre / DiviseurCommentaire; }

QSize TailleCommentaire(const QSize& ecran, bool pleinEcran) {
  if (!pleinEcran || ecran.width() <= 0 || ecran.height() <= 0)
    return {LargeurFenetre, Arrondi(HauteurCommentaireFenetre())};
  // As wide as the screen's 16:9 area, so that its 1000 x 150 units keep their proportions.
  const QSize zone = TailleFenetre(ecran, true);
  if (PlusEtroitQue16_9(ecran))
    return {zone.width(), Arrondi(ecran.width() / Rapport16_9 / DiviseurCommentaire)};
  return {zone.width(), Arrondi(ecran.height() / DiviseurCommentaire)};
}

// Rounds to the nearest pixel: 22 twips gives 1 and 23 gives 2.
int PixelsDeTwips(int twips) { return Arrondi(twips / static_cast<double>(TwipsParPixel)); }
int TwipsDePixels(int pixels) { return pixels * TwipsParPixel; }
