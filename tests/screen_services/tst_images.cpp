/*
 * Checks the picture helpers against fixed numbers. RectangleImage fits a measured picture into a
 * frame, TailleImage measures a file in twips, and AjusteImage or AjusteImageHaut place, fill and
 * show a QLabel. Measures are either built from pixel sizes by Mesure or read from PNG files that
 * EcritPng writes into a temporary folder. The widget tests check both the returned rectangle in
 * screen units and the label's pixel geometry.
 */
#include <QLabel>
#include <QtTest>

#include "screen_services/images.h"
#include "tests/aide_tests/services_test.h"

namespace {

// Builds the measure a readable picture of this pixel size would give, without any file;
// hauteurPixels must not be zero, since the ratio divides by it.
MesureImage Mesure(int largeurPixels, int hauteurPixels) {
  MesureImage m;
  m.chemin = QStringLiteral("/nulle/part.png");
  m.largeur = largeurPixels * TwipsParPixel;
  m.hauteur = hauteurPixels * TwipsParPixel;
  m.ratio = double(m.largeur) / double(m.hauteur);
  return m;
}

// QVERIFY inside a helper only returns from the helper, so after a failed save the calling test
// goes on.
void EcritPng(const QString& chemin, int largeur, int hauteur) {
  QImage img(largeur, hauteur, QImage::Format_RGB32);
  img.fill(Qt::darkCyan);
  QVERIFY(img.save(chemin, "PNG"));
}

}  // namespace

class TstImages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void rectangle_data() {
    QTest::addColumn<QRect>("cadre");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("enHaut");
    QTest::addColumn<QRect>("attendu");
    // Frame 333 by 167. Ratio 10 gives width 333 and height 33, at y = 20 + (167 - 33) / 2 = 87.
    // Ratio 0.25 gives height 167 and width 41, at x = 10 + (333 - 41) / 2 = 156. A square gives
    // 167 by 167 at x = 93.
    const QRect c(10, 20, 333, 167);
    QTest::newRow("very wide: full width, centred vertically")
        << c << QSize(3000, 300) << false << QRect(10, 87, 333, 33);
    QTest::newRow("very wide, top variant: stays at the top")
        << c << QSize(3000, 300) << true << QRect(10, 20, 333, 33);
    QTest::newRow("tall: full height, centred horizontally")
        << c << QSize(100, 400) << false << QRect(156, 20, 41, 167);
    QTest::newRow("tall, top variant: same") << c << QSize(100, 400) << true << QRect(156, 20, 41, 167);
    QTest::newRow("small square: grown to the frame")
        << c << QSize(30, 30) << false << QRect(93, 20, 167, 167);
    QTest::newRow("huge square: shrunk to the frame")
        << c << QSize(4000, 4000) << false << QRect(93, 20, 167, 167);
    QTest::newRow("frame's own proportions fill it") << c << QSize(333, 167) << false << c;
    // Ratio 100000 would give a height of 0.003, which the expected row keeps at 1, at y = 20 +
    // (167 - 1) / 2 = 103.
    QTest::newRow("hair-thin line keeps one unit")
        << c << QSize(100000, 1) << false << QRect(10, 103, 333, 1);
    QTest::newRow("empty frame") << QRect(10, 20, 0, 167) << QSize(30, 30) << false << QRect();
    QTest::newRow("picture not read") << c << QSize(0, 0) << false << QRect();
  }
  void rectangle() {
    QFETCH(QRect, cadre);
    QFETCH(QSize, pixels);
    QFETCH(bool, enHaut);
    QFETCH(QRect, attendu);
    // An empty pixel size stands for a picture that could not be read, so a default MesureImage is
    // passed.
    const MesureImage m = pixels.isEmpty() ? MesureImage{} : Mesure(pixels.width(), pixels.height());
    const QRect r = RectangleImage(cadre, m, enHaut ? PlaceImage::EnHaut : PlaceImage::Centree);
    QCOMPARE(r, attendu);
    if (!r.isEmpty()) QVERIFY(cadre.contains(r));
  }

  void tailleImage_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("demande");
    QTest::addColumn<QByteArray>("octets");  // empty: a 40 x 30 PNG
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<bool>("remplacee");
    // 40 by 30 pixels come back as 600 by 450, so each pixel counts as 15 twips.
    QTest::newRow("PNG") << "chat.png"
                         << "chat.png" << QByteArray() << 600 << 450 << false;
    // The requested name differs in case from the file on disk, yet it is found, and m.chemin
    // holds the name as written on disk.
    QTest::newRow("PNG named in another case") << "Chat.png"
                                               << "CHAT.PNG" << QByteArray() << 600 << 450 << false;
    QTest::newRow("missing") << "chat.png"
                             << "chien.png" << QByteArray() << 0 << 0 << false;
    QTest::newRow("not a picture") << "faux.jpg"
                                   << "faux.jpg" << QByteArray("ceci n'est pas une image") << 0 << 0 << false;
    // The WMF row expects a 4800 by 3600 measure, ratio 4 to 3, with remplacee set, though the
    // file holds only four bytes.
    QTest::newRow("WMF: placeholder 4 by 3")
        << "plan.WMF"
        << "plan.wmf" << QByteArray("\xd7\xcd\xc6\x9a") << 4800 << 3600 << true;
  }
  void tailleImage() {
    QFETCH(QString, fichier);
    QFETCH(QString, demande);
    QFETCH(QByteArray, octets);
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(bool, remplacee);
    QTemporaryDir t;
    const QString chemin = t.path() + QLatin1Char('/') + fichier;
    if (octets.isEmpty())
      EcritPng(chemin, 40, 30);
    else
      EcritOctets(chemin, octets);

    const MesureImage m = TailleImage(t.path() + QLatin1Char('/') + demande);
    QCOMPARE(m.largeur, largeur);
    QCOMPARE(m.hauteur, hauteur);
    QCOMPARE(m.remplacee, remplacee);
    QCOMPARE(m.valide(), largeur > 0);
    if (m.valide()) {
      QCOMPARE(m.chemin, chemin);
      QCOMPARE(m.ratio, double(largeur) / hauteur);
    }
  }

  void ajusteImagePlaceEtMontre() {
    QTemporaryDir t;
    const QString chemin = t.path() + QStringLiteral("/large.png");
    EcritPng(chemin, 300, 30);
    QWidget ecran;
    QLabel apercu(&ecran);
    apercu.hide();
    // The screen's units are half its pixels.
    const VersPixels double_ = [](const QRect& r) { return QRect(r.topLeft() * 2, r.size() * 2); };

    // A 300 by 30 picture in this frame gives the same rectangle as the very wide row. The label
    // gets it doubled by double_, and its pixmap keeps the picture's own 300 by 30 pixels,
    // stretched by scaled contents.
    const QRect r = AjusteImage(QRect(10, 20, 333, 167), &apercu, TailleImage(chemin), double_);
    QCOMPARE(r, QRect(10, 87, 333, 33));
    QCOMPARE(apercu.geometry(), QRect(20, 174, 666, 66));
    QVERIFY(apercu.isVisibleTo(&ecran));
    QCOMPARE(apercu.pixmap().size(), QSize(300, 30));
    QVERIFY(apercu.hasScaledContents());

    // The top variant keeps y at 20, so the label moves to y = 40 in pixels.
    QCOMPARE(AjusteImageHaut(QRect(10, 20, 333, 167), &apercu, TailleImage(chemin), double_),
             QRect(10, 20, 333, 33));
    QCOMPARE(apercu.geometry(), QRect(20, 40, 666, 66));
  }

  void imageIllisibleNeMontreRien_data() {
    QTest::addColumn<QByteArray>("octets");  // empty: no file
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("garbage") << QByteArray("pas une image du tout");
    // The header announces a size but the picture data is cut off.
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    // The first 40 bytes keep the PNG signature and the header that announces 64 by 64, but none
    // of the pixel data.
    QTest::newRow("truncated PNG") << png.left(40);
  }
  void imageIllisibleNeMontreRien() {
    QFETCH(QByteArray, octets);
    QTemporaryDir t;
    const QString bonne = t.path() + QStringLiteral("/bonne.png");
    const QString chemin = t.path() + QStringLiteral("/image.png");
    EcritPng(bonne, 20, 20);
    if (!octets.isEmpty()) EcritOctets(chemin, octets);
    QWidget ecran;
    QLabel apercu(&ecran);
    // A good picture is shown first so that the label starts visible with a pixmap; the unreadable
    // one must then hide the label and clear the pixmap, not leave it as it was.
    QVERIFY(!AjusteImage(QRect(0, 0, 100, 100), &apercu, TailleImage(bonne)).isEmpty());

    QCOMPARE(AjusteImage(QRect(0, 0, 100, 100), &apercu, TailleImage(chemin)), QRect());
    QVERIFY(!apercu.isVisibleTo(&ecran));
    QVERIFY(apercu.pixmap().isNull());
  }

  void wmfMontreUnRemplacantEtUnAvis() {
    QTemporaryDir t;
    const QString chemin = t.path() + QStringLiteral("/plan.wmf");
    EcritOctets(chemin, QByteArray("\xd7\xcd\xc6\x9a\0\0", 6));
    QWidget ecran;
    QLabel apercu(&ecran);

    const QRect r = AjusteImage(QRect(0, 0, 400, 400), &apercu, TailleImage(chemin));
    // A 4 by 3 measure in a 400 by 400 frame fills the width with height 300, at y = (400 - 300) /
    // 2 = 50.
    QCOMPARE(r, QRect(0, 50, 400, 300));
    QVERIFY(apercu.isVisibleTo(&ecran));
    QVERIFY(!apercu.pixmap().isNull());
    // The notice is set as both the tooltip and the accessible name.
    QCOMPARE(apercu.toolTip(), AvisImageNonLue());
    QCOMPARE(apercu.accessibleName(), AvisImageNonLue());
    QVERIFY(AvisImageNonLue().contains(QStringLiteral("WMF")));
  }
};

QTEST_MAIN(TstImages)
#include "tst_images.moc"
