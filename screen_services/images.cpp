/*
 * Measures pictures, fits them into frames and loads them into labels. TailleImage gives the
 * natural size in twips, or the placeholder's size for ".wmf". RectangleImage fits that size into
 * a frame by integer arithmetic. ChargeImage fills a label and stores a fingerprint of path and
 * modification time as a dynamic property, so a repeated load is skipped. The private Place chains
 * fitting and loading, hides the label on failure, and backs both AjusteImage and AjusteImageHaut.
 */
#include "screen_services/images.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "screen_services/palette.h"
#include "text_data/chemins.h"

namespace {

// The placeholder of a ".wmf" picture: 4 by 3, neutral grey.
constexpr int kLargeurRemplacant = 320;
// In pixels; TailleImage reports it as 320 x 15 = 4800 by 240 x 15 = 3600 twips.
constexpr int kHauteurRemplacant = 240;
// Name of the label's dynamic property that holds the fingerprint of what it shows.
const char* const kCleImage = "orvalisImage";

bool EstFormatSansLecteur(const QString& chemin) {
  return chemin.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

QPixmap Remplacant() {
  QPixmap p(kLargeurRemplacant, kHauteurRemplacant);
  p.fill(Couleurs::FondAvis);
  QPainter peintre(&p);
  peintre.setPen(Couleurs::CadreAvis);
  peintre.drawRect(p.rect().adjusted(0, 0, -1, -1));
  peintre.setPen(Couleurs::TexteAvis);
  QFont police = peintre.font();
  police.setPixelSize(18);
  peintre.setFont(police);
  peintre.drawText(p.rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Image WMF non affichée\n(enregistrez-la en PNG ou JPG)"));
  return p;
}

// Identifies what the label shows, so that placing it again does not read the file again.
QString Empreinte(const MesureImage& taille) {
  // A file rewritten in place gets a new modification time, so its fingerprint changes and it is
  // read again.
  return taille.chemin + QLatin1Char('|') +
         QString::number(QFileInfo(taille.chemin).lastModified().toMSecsSinceEpoch());
}

void Efface(QLabel* image) {
  image->clear();
  // The fingerprint is cleared with the pixmap, so a later load of the same picture reads it
  // afresh.
  image->setProperty(kCleImage, QString());
}

QRect Place(const QRect& cadre, QLabel* image, const MesureImage& taille, const VersPixels& versPixels,
            PlaceImage place) {
  if (!image) return {};
  const QRect r = RectangleImage(cadre, taille, place);
  // An empty fit (invalid measure or degenerate frame) or a failed load hides the label.
  if (r.isEmpty() || !ChargeImage(image, taille)) {
    Efface(image);
    image->hide();
    return {};
  }
  // r is in the frame's units; without versPixels those units are used directly as pixels.
  image->setGeometry(versPixels ? versPixels(r) : r);
  image->show();
  return r;
}

}  // namespace

QString AvisImageNonLue() {
  return QStringLiteral(
      "Les images au format WMF ne peuvent pas être affichées. Enregistrez cette "
      "image au format PNG ou JPG pour la voir ici.");
}

MesureImage TailleImage(const QString& chemin) {
  MesureImage m;
  // The resolved path is kept even when the measure fails; a missing file leaves largeur and
  // hauteur at 0, so valide() is false.
  m.chemin = ResoutChemin(chemin);
  if (chemin.isEmpty() || !QFileInfo(m.chemin).isFile()) return m;
  if (EstFormatSansLecteur(m.chemin)) {
    m.remplacee = true;
    m.largeur = kLargeurRemplacant * TwipsParPixel;
    m.hauteur = kHauteurRemplacant * TwipsParPixel;
  } else {
    QImageReader lecteur(m.chemin);
    lecteur.setAutoTransform(true);
    QSize s = lecteur.size();
    // size() reads the header before orientation, so a 90° turn is applied by hand to match what
    // read() with auto-transform gives: 4000 x 3000 becomes 3000 x 4000.
    if (s.isValid() && (lecteur.transformation() & QImageIOHandler::TransformationRotate90)) s.transpose();
    // When the header gives no size, the whole picture is decoded to measure it.
    if (!s.isValid()) s = lecteur.read().size();
    if (s.isEmpty()) return m;
    m.largeur = s.width() * TwipsParPixel;
    m.hauteur = s.height() * TwipsParPixel;
  }
  // Both sides are positive here: 640 x 480 pixels gives 9600 / 7200 = 1.333.
  m.ratio = double(m.largeur) / double(m.hauteur);
  return m;
}

QRect RectangleImage(const QRect& cadre, const MesureImage& taille, PlaceImage place) {
  if (!taille.valide() || cadre.width() <= 0 || cadre.height() <= 0) return {};
  // Whole parts computed on integers, so that a picture of the frame's own proportions fills it.
  const qint64 lc = cadre.width(), hc = cadre.height(), li = taille.largeur, hi = taille.hauteur;
  // Cross-multiplied in 64 bits, true when the picture is wider than the frame. Frame 400 x 300,
  // picture 12000 x 3000 twips: 3.6M > 1.2M, so h = 400 x 3000 / 12000 = 100, top at top + 100
  // (EnHaut: top).
  if (li * hc > hi * lc) {
    const int h = int(std::max<qint64>(1, lc * hi / li));
    const int haut = place == PlaceImage::EnHaut ? cadre.top() : cadre.top() + (cadre.height() - h) / 2;
    return {cadre.left(), haut, cadre.width(), h};
  }
  // Equal proportions fall here with l exactly equal to the frame's width; a max of 1 keeps at
  // least one unit.
  const int l = int(std::max<qint64>(1, hc * li / hi));
  return {cadre.left() + (cadre.width() - l) / 2, cadre.top(), l, cadre.height()};
}

bool ChargeImage(QLabel* image, const MesureImage& taille) {
  if (!image) return false;
  if (!taille.valide()) {
    Efface(image);
    return false;
  }
  const QString empreinte = Empreinte(taille);
  // The same fingerprint with a pixmap still present means the label already shows this picture.
  if (image->property(kCleImage).toString() == empreinte && !image->pixmap().isNull()) return true;

  QPixmap pixmap;
  if (taille.remplacee) {
    pixmap = Remplacant();
    // The hint goes into the tooltip and the accessible name.
    image->setToolTip(AvisImageNonLue());
    image->setAccessibleName(AvisImageNonLue());
  } else {
    QImageReader lecteur(taille.chemin);
    lecteur.setAutoTransform(true);
    const QImage img = lecteur.read();
    if (img.isNull()) {
      Efface(image);
      return false;
    }
    pixmap = QPixmap::fromImage(img);
    image->setToolTip(QString());
    image->setAccessibleName(QStringLiteral("Image"));
  }
  // Scaled contents make the label's geometry, set by Place, decide the drawn size.
  image->setScaledContents(true);
  image->setPixmap(pixmap);
  // The fingerprint is stored only after a successful load.
  image->setProperty(kCleImage, empreinte);
  return true;
}

QRect AjusteImage(const QRect& cadre, QLabel* image, const MesureImage& taille,
                  const VersPixels& versPixels) {
  return Place(cadre, image, taille, versPixels, PlaceImage::Centree);
}

QRect AjusteImageHaut(const QRect& cadre, QLabel* image, const MesureImage& taille,
                      const VersPixels& versPixels) {
  return Place(cadre, image, taille, versPixels, PlaceImage::EnHaut);
}
