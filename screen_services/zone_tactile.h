#pragma once

#include <QPoint>
#include <QRect>

class BoutonTexte;
class QWidget;

// Tap targets on touch screens. A text button is as small as its words; a finger needs more.
// Each one takes the taps of an area of at least CoteTactile x CoteTactile pixels around its
// text, where the layout has room: the text stays where its screen put it, and no area reaches
// into another target.

inline constexpr int CoteTactile = 44;
// A tap just beside a long word counts too: the area goes at least this far around the text.
inline constexpr int MargeTactile = 4;

// Whether w takes taps itself: a text button, a push button or tick box, an input, a list or a
// text area.
bool EstInteractif(const QWidget* w);

// The area that takes the taps of bouton, in its parent's coordinates: its rectangle grown to
// CoteTactile, and by MargeTactile at least, around its centre (slid back inside the parent where
// it would stick out), then
// cut half-way towards each other target of the same parent that it would reach. It always
// holds the whole rectangle of the button.
QRect ZoneTactile(const QWidget* bouton);

// The text button whose area holds the global point, when sous (the widget under the point)
// takes no taps itself; nullptr otherwise.
BoutonTexte* BoutonVoisin(const QWidget* sous, const QPoint& global);
