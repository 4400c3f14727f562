#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

// A text document screen ("TXT_" files): an instruction line, a block of text and a picture
// placed in thousandths of the reader's frame, and a sound. Also the results summary that the
// same reader shows at the end of a module.
struct DocumentTexte {
  QString titre;
  QString consigne;  // shown as it is, "|" included
  QString texte;     // "|" stands for a line break
  QString son;
  QString image;
  // Text block and picture, in thousandths of the frame's width and height.
  int tx = 0, ty = 0, tw = 0, th = 0;
  int ix = 0, iy = 0, iw = 0, ih = 0;
  int al = 0;      // 0 left, 1 right, 2 centred
  int fb = 0;      // bold when non-zero
  int fn = 0;      // font index
  int fs = 0;      // size index
  quint32 fc = 0;  // colour value, blue-green-red

  // From the tagged text of a document file.
  static DocumentTexte Lit(const QString& contenu);

  // The text's lines ("a|b||c" gives a, b, an empty line, c).
  QStringList Lignes() const;
  QString TexteAffiche() const;
  bool Gras() const { return fb != 0; }
  QString Police() const;
  int Points() const;
  QColor Couleur() const;
  Qt::Alignment Alignement() const;
  QRectF RectTexte(const QRectF& cadre) const;
  QRectF RectImage(const QRectF& cadre) const;
};

// A number of a document: leading blanks allowed, the leading digits read, anything else 0.
int NombreDocument(const QString& valeur);
// "[FC]": hexadecimal digits of a blue-green-red value ("0000FF" is red); anything else 0.
quint32 CouleurDocument(const QString& valeur);
QColor CouleurBGR(quint32 valeur);
// A rectangle given in thousandths of cadre.
QRectF RectMilliemes(const QRectF& cadre, int x, int y, int largeur, int hauteur);

// The folder of a document's file, with its final "/" ("\" accepted in the path).
QString DossierDocument(const QString& chemin);
// The sound of a document, in the document's folder; empty when the name is not a bare file
// name.
QString CheminSon(const QString& dossierDocument, const QString& nom);
// The picture of a document: in the unpacked module (DossierTampon) for a screen of a running
// module, otherwise in the course's "img/"; empty when the name is not a bare file name or leaves
// the folder.
QString CheminImage(const QString& nom, bool dansModule);
// The summary of a result record: two empty lines, then each value after its 22-character label.
QString TexteBilan(const QString& enregistrement);
