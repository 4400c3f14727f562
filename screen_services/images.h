#pragma once

#include <QRect>
#include <QString>
#include <functional>

#include "screen_services/geometrie.h"

class QLabel;

// The natural size of a picture, in twips (15 per pixel), and its width-to-height ratio.
struct MesureImage {
  QString chemin;
  int largeur = 0;
  int hauteur = 0;
  double ratio = 0.0;
  // A format we cannot draw (".wmf"): a neutral placeholder stands for it.
  bool remplacee = false;
  bool valide() const { return largeur > 0 && hauteur > 0; }
};

// Measures a picture (found without regard to case); not valid when missing or unreadable.
MesureImage TailleImage(const QString& chemin);

// Where a picture goes in its frame (both in the screen's units): fitted to the frame with its
// proportions kept, centred along the other direction. En haut, a wide picture keeps the frame's
// top instead of being centred vertically. An empty rectangle for a picture that is not valid.
enum class PlaceImage { Centree, EnHaut };
QRect RectangleImage(const QRect& cadre, const MesureImage& taille, PlaceImage place = PlaceImage::Centree);

// The screen's conversion from its units to pixels of the picture's parent; none means identity.
using VersPixels = std::function<QRect(const QRect&)>;

// Loads the picture into the label stretched over RectangleImage and shows it; a missing or
// unreadable picture hides the label. Returns the rectangle in the frame's units (empty when
// hidden).
QRect AjusteImage(const QRect& cadre, QLabel* image, const MesureImage& taille,
                  const VersPixels& versPixels = {});
QRect AjusteImageHaut(const QRect& cadre, QLabel* image, const MesureImage& taille,
                      const VersPixels& versPixels = {});

// Puts the picture (or the placeholder of a format we cannot draw) into the label, stretched to
// the label's size; false, with the label cleared, when it cannot be read.
bool ChargeImage(QLabel* image, const MesureImage& taille);

// The hint shown for a ".wmf" picture.
QString AvisImageNonLue();
