/*
 * Maps each Sens to the colours of a text, an input box, a moving piece or a word, and to a spoken
 * name. TeintePiece defers to TeinteSaisie except for Neutre, and TeinteMot falls back on
 * CouleurTexte. Colore and ColoreFond write colours into a widget's own palette.
 */
#include "screen_services/palette.h"

#include <QWidget>

namespace {

const QColor Marine(0x00, 0x00, 0x80);
const QColor Sarcelle(0x00, 0x80, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Violet(0x80, 0x00, 0x80);
const QColor Bordeaux(0x80, 0x00, 0x00);
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Cyan(0x00, 0xFF, 0xFF);
const QColor Magenta(0xFF, 0x00, 0xFF);
const QColor Jaune(0xFF, 0xFF, 0x00);

}  // namespace

QColor CouleurTexte(Sens sens) {
  switch (sens) {
    case Sens::Choisi:
      return Sarcelle;
    case Sens::Juste:
      return Vert;
    case Sens::Faux:
      return Rouge;
    case Sens::Possible:
      return Violet;
    case Sens::Oublie:
      return Bordeaux;
    case Sens::Courant:
      return Blanc;
    case Sens::Montre:
      return Violet;
    case Sens::Neutre:
    case Sens::Destination:
      break;
  }
  // Neutre, Destination and any value outside the enum end here in navy.
  return Marine;
}

Teinte TeinteSaisie(Sens sens) {
  switch (sens) {
    case Sens::Courant:
    case Sens::Choisi:
      // A Teinte is {background, text}: here a magenta background with white text.
      return {Magenta, Blanc};
    case Sens::Destination:
      return {Magenta, Marine};
    case Sens::Montre:
      return {Jaune, Marine};
    case Sens::Juste:
      return {Blanc, Vert};
    case Sens::Faux:
      return {Rouge, Blanc};
    case Sens::Possible:
      return {Blanc, Violet};
    case Sens::Oublie:
      return {Blanc, Bordeaux};
    case Sens::Neutre:
      break;
  }
  // Neutre, and any value outside the enum, gives navy text on cyan.
  return {Cyan, Marine};
}

Teinte TeintePiece(Sens sens) {
  // Only Neutre differs from the input box: navy on white instead of navy on cyan.
  if (sens == Sens::Neutre) return {Blanc, Marine};
  return TeinteSaisie(sens);
}

Teinte TeinteMot(Sens sens) {
  switch (sens) {
    case Sens::Neutre:
      return {Cyan, Marine};
    case Sens::Montre:
      return {Jaune, QColor(0x00, 0x00, 0x00)};
    case Sens::Faux:
      return {Blanc, Rouge};
    default:
      // Covers Courant, Destination, Choisi, Juste, Possible and Oublie: a white background with
      // the CouleurTexte colour, e.g. Juste gives green on white and Destination navy on white.
      return {Blanc, CouleurTexte(sens)};
  }
}

QString NomParle(Sens sens) {
  switch (sens) {
    case Sens::Neutre:
      return {};
    case Sens::Courant:
      return QStringLiteral("en cours");
    case Sens::Destination:
      return QStringLiteral("destination possible");
    case Sens::Choisi:
      return QStringLiteral("sélectionnée");
    case Sens::Montre:
      return QStringLiteral("réponse montrée");
    case Sens::Juste:
      return QStringLiteral("bonne réponse");
    case Sens::Faux:
      return QStringLiteral("mauvaise réponse");
    case Sens::Possible:
      return QStringLiteral("réponse possible");
    case Sens::Oublie:
      return QStringLiteral("bonne réponse oubliée");
  }
  return {};
}

void Colore(QWidget* w, QPalette::ColorRole role, const QColor& couleur) {
  // The palette is changed one role at a time, so its other roles keep their values.
  QPalette p = w->palette();
  p.setColor(role, couleur);
  w->setPalette(p);
}

void ColoreFond(QWidget* w, const QColor& fond) {
  Colore(w, QPalette::Window, fond);
  // Without autoFillBackground, the Window role is not painted behind the widget.
  w->setAutoFillBackground(true);
}
