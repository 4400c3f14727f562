#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

// The one palette of the screens. Models say what a piece means (Sens); the screens ask here for
// its colours and for the name a screen reader says, so that colour is never the only cue.

enum class Sens {
  Neutre,       // waiting for the pupil
  Courant,      // the gap being typed into
  Destination,  // a place where the chosen piece may go
  Choisi,       // chosen by the pupil, not judged yet
  Montre,       // an answer shown before play
  Juste,        // judged right
  Faux,         // judged wrong
  Possible,     // judged possible
  Oublie,       // a right answer the pupil left
};

// A text that carries a state on the white scene (answers, comments).
QColor CouleurTexte(Sens sens);

struct Teinte {
  QColor fond;
  QColor texte;
};
// An input box that carries a state (the gaps).
Teinte TeinteSaisie(Sens sens);
// A piece the pupil moves (labels): white until chosen.
Teinte TeintePiece(Sens sens);
// A word or group of words the pupil puts in order: on cyan until judged, then on white.
Teinte TeinteMot(Sens sens);

// What a screen reader says of a state beside the piece's text; empty for Neutre.
QString NomParle(Sens sens);

// Colours of the screens that carry no state.
namespace Couleurs {
inline const QColor Scene(0xFF, 0xFF, 0xFF);
inline const QColor FondPleinEcran(0x40, 0x40, 0x40);  // around the 16:9 scene
inline const QColor Ligne(0x80, 0x80, 0x80);
inline const QColor BoutonAide(0xC0, 0xFF, 0xC0);  // "Aide", light green
inline const QColor BoutonInactif(0xA0, 0xA0, 0xA0);  // the text of a button that cannot be pressed
inline const QColor Indication(0x80, 0x80, 0xFF);  // the hint line
inline const QColor Question(0x00, 0x00, 0xFF);
inline const QColor Texte(0x00, 0x00, 0x00);
inline const QColor Consigne(0x80, 0x80, 0x80);  // the instruction of a document
inline const QColor Avis(0x60, 0x60, 0x60);      // a picture or document that cannot be shown
inline const QColor FondAvis(0xE8, 0xE8, 0xE8);
inline const QColor CadreAvis(0xA0, 0xA0, 0xA0);
inline const QColor TexteAvis(0x50, 0x50, 0x50);   // on the placeholder of a picture
inline const QColor FondQuestion(0xF0, 0xFF, 0xFF);  // the question box
inline const QColor Commentaire(0x80, 0x00, 0x80);   // the comment window's text
inline const QColor Touche(0xFF, 0xFF, 0xFF);        // a key of the on-screen keyboard
inline const QColor ToucheAppuyee(0xC0, 0xC0, 0xC0);
}  // namespace Couleurs

// Sets one colour role of a widget's palette.
void Colore(QWidget* w, QPalette::ColorRole role, const QColor& couleur);
// A widget painted over in fond.
void ColoreFond(QWidget* w, const QColor& fond);
