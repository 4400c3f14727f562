#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

#include "players/trous/modele_trous.h"

// Where the pieces of the gap-fill screen go, in the screen's logical units, from widths measured
// by the screen: pure geometry, so that it is tested without fonts.

inline constexpr double GaucheTexte = 15;
inline constexpr double DroiteTexte = 985;
// The right limit of the text when a picture stands at its right.
inline constexpr double DroiteTexteImage = 690;

struct PlacementTexte {
  // One place per element of the text; a line break gets the start of the line it opens.
  QList<QPointF> positions;
  // The bottom of the last line.
  double bas = 0;
};

// Words and gaps placed in lines from GaucheTexte to droite, the first line at haut: an item that
// would pass droite starts a new line (unless it already starts one: a word wider than the room
// stays on its line rather than leave an empty line above it); a line break starts one too. The
// line step is the item height plus a twelfth; x advances by each item's width, rounded to a
// whole unit. largeurs holds one width per element (line breaks: 0).
PlacementTexte DisposeTexte(const QList<ElementTexte>& elements, const QList<double>& largeurs, double droite,
                            double haut, double hauteur);

struct PlacementEtiquettes {
  QList<QPointF> positions;
  // Where the line under the pool goes.
  double ligneEtiquettes = 0;
};

// The pool of labels, in rows from x 15 to 985, the first row at haut (rounded): a label whose
// caption an earlier label already shows lies exactly on top of that one; the others go left to
// right, a third of their height apart, a new row starting when a label would reach 985. The line
// under the pool is 5 units under the last row.
PlacementEtiquettes DisposeEtiquettes(const QStringList& captions, const QList<double>& largeurs,
                                      double hauteur, double haut);
