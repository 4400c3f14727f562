/*
 * Qt test cases for the screen helpers: accent folding, block shuffling, random number orders,
 * font tables and font families, keyboard layout cycling, window and strip sizes with their scale
 * factor, and twip conversion. Each `_data` slot fills rows that the slot of the same name reads
 * back with `QFETCH`. The shuffle tests replace the random service with `HasardCompte`, which
 * feeds a fixed list of draws and counts them, so a row can pin both the result and how many draws
 * `Melange` made.
 */
#include <QFontInfo>
#include <QtTest>

#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "tests/aide_tests/services_test.h"

namespace {

// Draws from a fixed list, round and round, and counts them.
class HasardCompte : public ServiceHasard {
 public:
  // Registers itself with `InstalleHasard` on construction and passes nullptr on destruction, so
  // an instance should live only inside the test slot that builds it.
  explicit HasardCompte(QList<double> tirages) : tirages_(std::move(tirages)) { InstalleHasard(this); }
  ~HasardCompte() override { InstalleHasard(nullptr); }
  // The index wraps with `%`, so the list {0.7, 0.7, 0.0} yields 0.7, 0.7, 0.0, 0.7, and so on,
  // for as many draws as are asked.
  double Tirage() override { return tirages_[tires++ % tirages_.size()]; }
  // Public so a test can compare it with the number of draws the code under test was expected to
  // make.
  qsizetype tires = 0;

 private:
  QList<double> tirages_;
};

}  // namespace

class TstOutilsEcran : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sansAccents_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("attendu");
    // ù and É stay; the è of Élève is folded like every lower-case è.
    QTest::newRow("example") << QStringLiteral("Où est-ce qu'il l'a vu ? Élève")
                             << QStringLiteral("Où est ce qu il l a vu ? Éleve");
    // Each folded letter turns into exactly one unaccented letter, so the length is kept.
    QTest::newRow("every folded letter")
        << QStringLiteral("àâäéèêëîïôöûüç") << QStringLiteral("aaaeeeeiioouuc");
    QTest::newRow("capitals and ù stay") << QStringLiteral("ÀÂÉÈÇÎÔÛùÙ") << QStringLiteral("ÀÂÉÈÇÎÔÛùÙ");
    // A null string must come back as a null string.
    QTest::newRow("empty") << QString() << QString();
  }
  void sansAccents() {
    QFETCH(QString, texte);
    QFETCH(QString, attendu);
    QCOMPARE(SansAccents(texte), attendu);
  }

  // Blocks are compared by index: equal blocks in each other's places count as shuffled, and
  // no text can keep it shuffling beyond 51 times.
  void melange_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("tirages");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("tires");
    QTest::newRow("equal letters moved count as shuffled")
        << QStringLiteral("AAB") << 1 << QList<double>{0.7, 0.7, 0.0} << QStringLiteral("ABA") << 3;
    QTest::newRow("three equal blocks do not hang")
        << QStringLiteral("ababab") << 2 << QList<double>{0.7, 0.7, 0.0} << QStringLiteral("ababab") << 6;
    // A draw of 0.0 every time never moves anything, so each of the 51 attempts uses one draw per
    // block: 51 × 6 draws, and the text comes back unchanged.
    QTest::newRow("no luck: stops after 51 shuffles")
        << QStringLiteral("ABCDEF") << 1 << QList<double>{0.0} << QStringLiteral("ABCDEF") << 51 * 6;
    QTest::newRow("two blocks: one shuffle")
        << QStringLiteral("AABB") << 2 << QList<double>{0.0} << QStringLiteral("AABB") << 4;
    // With n = 2 the blocks are AB and CD; the lone E is not part of any block and stays last.
    QTest::newRow("characters beyond the last block stay at the end")
        << QStringLiteral("ABCDE") << 2 << QList<double>{0.9} << QStringLiteral("CDABE") << 5;
    // Blocks of zero characters, like empty text, return the input without any draw.
    QTest::newRow("blocks of zero characters")
        << QStringLiteral("ABC") << 0 << QList<double>{0.5} << QStringLiteral("ABC") << 0;
    QTest::newRow("empty") << QString() << 2 << QList<double>{0.5} << QString() << 0;
  }
  void melange() {
    QFETCH(QString, texte);
    QFETCH(int, n);
    QFETCH(QList<double>, tirages);
    QFETCH(QString, attendu);
    QFETCH(int, tires);
    // Kept alive to the end of the slot so that `Melange` draws from it and its count can be
    // checked afterwards.
    HasardCompte hasard(tirages);
    QCOMPARE(Melange(texte, n), attendu);
    QCOMPARE(hasard.tires, tires);
  }

  // The ten blocks "00" to "09" are already in order, so sorting the shuffled blocks must give
  // back the original list, and then no block may sit at its own index.
  void melangeGardeLesBlocs() {
    HasardTest hasard({0.13, 0.71, 0.42, 0.99, 0.05, 0.56});
    const QString texte = QStringLiteral("00010203040506070809");
    const QString m = Melange(texte, 2);
    QStringList a, b;
    for (int i = 0; i < texte.size(); i += 2) {
      a << texte.mid(i, 2);
      b << m.mid(i, 2);
    }
    std::sort(b.begin(), b.end());
    QCOMPARE(b, a);
    for (int i = 0; i < m.size(); i += 2) QVERIFY2(m.mid(i, 2) != texte.mid(i, 2), qPrintable(m));
  }

  // Numbers 0 to 2 are written as two digits; the only orders with no number in its own place are
  // 01 02 00 and 02 00 01, checked over 200 tries.
  void ordreAuHasardTroisNombresJamaisASaPlace() {
    for (int essai = 0; essai < 200; ++essai) {
      const QString r = OrdreAuHasard(2, 0);
      QVERIFY2(r == QLatin1String("010200") || r == QLatin1String("020001"), qPrintable(r));
    }
  }

  // With two numbers both orders must show up within 200 tries, including the one that leaves each
  // number in place.
  void ordreAuHasardDeuxNombres() {
    QSet<QString> vus;
    for (int essai = 0; essai < 200; ++essai) vus.insert(OrdreAuHasard(1, 0));
    QCOMPARE(vus, (QSet<QString>{QStringLiteral("0001"), QStringLiteral("0100")}));
  }

  // Only the set of numbers is checked: the slot sorts the two-digit pieces before comparing. The
  // last bound is capped at 99, and a last bound below the first gives empty text.
  void ordreAuHasardBornes_data() {
    QTest::addColumn<int>("dernier");
    QTest::addColumn<int>("premier");
    QTest::addColumn<QString>("tries");
    QTest::newRow("from 3 to 5") << 5 << 3 << QStringLiteral("030405");
    QTest::newRow("one number") << 7 << 7 << QStringLiteral("07");
    QTest::newRow("last before first") << 0 << 5 << QString();
    QTest::newRow("beyond 99") << 150 << 98 << QStringLiteral("9899");
  }
  void ordreAuHasardBornes() {
    QFETCH(int, dernier);
    QFETCH(int, premier);
    QFETCH(QString, tries);
    const QString r = OrdreAuHasard(dernier, premier);
    QCOMPARE(r.size(), tries.size());
    QStringList nombres;
    for (int i = 0; i < r.size(); i += 2) nombres << r.mid(i, 2);
    std::sort(nombres.begin(), nombres.end());
    QCOMPARE(nombres.join(QString()), tries);
  }

  void taillePolice_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("points");
    QTest::newRow("0") << 0 << 8;
    QTest::newRow("4") << 4 << 12;
    QTest::newRow("5") << 5 << 14;
    QTest::newRow("10") << 10 << 24;
    QTest::newRow("16") << 16 << 90;
    // Indexes past the table, and negative ones, give 14 points, the same as index 5.
    QTest::newRow("17") << 17 << 14;
    QTest::newRow("-1") << -1 << 14;
  }
  void taillePolice() {
    QFETCH(int, index);
    QFETCH(int, points);
    QCOMPARE(TaillePolice(index), points);
  }

  void nomPolice_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("nom");
    QTest::newRow("0") << 0 << QStringLiteral("Arial");
    QTest::newRow("1") << 1 << QStringLiteral("Times New Roman");
    QTest::newRow("2") << 2 << QStringLiteral("Courier New");
    QTest::newRow("3") << 3 << QStringLiteral("Arial");
    // Any index outside 0 to 2 falls back to Arial.
    QTest::newRow("-1") << -1 << QStringLiteral("Arial");
  }
  void nomPolice() {
    QFETCH(int, index);
    QFETCH(QString, nom);
    QCOMPARE(NomPolice(index), nom);
  }

  // The Windows names are drawn with the installed metric-compatible fonts, sized in pixels.
  void policeEcran_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("pixels");
    // The rows fit pixels = round(points × factor × 4/3): 14 → 18.67 → 19; 8 × 1.875 = 15 → 20; 16
    // → 21.33 → 21; 90 → 120.
    QTest::newRow("Arial 14") << 0 << 14.0 << false << 1.0 << QStringLiteral("Liberation Sans") << 19;
    QTest::newRow("Times 8 bold, full screen 1080")
        << 1 << 8.0 << true << 1.875 << QStringLiteral("Liberation Serif") << 20;
    QTest::newRow("Courier 16 bold") << 2 << 16.0 << true << 1.0 << QStringLiteral("Liberation Mono") << 21;
    QTest::newRow("unknown index") << 9 << 90.0 << false << 1.0 << QStringLiteral("Liberation Sans") << 120;
  }
  void policeEcran() {
    QFETCH(int, index);
    QFETCH(double, points);
    QFETCH(bool, gras);
    QFETCH(double, facteur);
    QFETCH(QString, famille);
    QFETCH(int, pixels);
    const QFont f = PoliceEcran(index, points, gras, facteur);
    QCOMPARE(f.family(), famille);
    QCOMPARE(f.pixelSize(), pixels);
    QCOMPARE(f.bold(), gras);
    // The font is really there: nothing falls back to another family.
    QCOMPARE(QFontInfo(f).family(), famille);
  }

  // Names match regardless of case, and a name with no known equivalent is returned unchanged.
  void famillePoliceAutresNoms() {
    QCOMPARE(FamillePolice(QStringLiteral("courier new")), QStringLiteral("Liberation Mono"));
    QCOMPARE(FamillePolice(QStringLiteral("Comic Sans MS")), QStringLiteral("Comic Sans MS"));
  }

  void clavierSuivant_data() {
    QTest::addColumn<QString>("touche0");
    QTest::addColumn<QString>("abc");
    QTest::addColumn<QString>("disposition");
    // The first key tells whether the current layout is lower or upper case, and the start of
    // `abc` tells AZERTY from alphabetical; the next layout keeps the arrangement and swaps the
    // case.
    QTest::newRow("lower AZERTY, shift")
        << QStringLiteral("à") << QStringLiteral("abcd") << ClavierAzertyMajuscules;
    QTest::newRow("upper AZERTY, shift")
        << QStringLiteral("1") << QStringLiteral("abcd") << ClavierAzertyMinuscules;
    QTest::newRow("lower, alphabetical")
        << QStringLiteral("à") << QStringLiteral("azer") << ClavierAbcMajuscules;
    QTest::newRow("upper, alphabetical")
        << QStringLiteral("1") << QStringLiteral("azer") << ClavierAbcMinuscules;
  }
  void clavierSuivant() {
    QFETCH(QString, touche0);
    QFETCH(QString, abc);
    QFETCH(QString, disposition);
    QCOMPARE(ClavierSuivant(touche0, abc), disposition);
    // Every layout holds 40 keys.
    QCOMPARE(disposition.size(), 40);
  }

  void tailleFenetre_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<bool>("plein");
    QTest::addColumn<QSize>("fenetre");
    QTest::addColumn<double>("facteur");
    // Windowed is always 1024x576, the reference size, so the factor is 1.
    QTest::newRow("1920x1080 windowed") << QSize(1920, 1080) << false << QSize(1024, 576) << 1.0;
    QTest::newRow("1920x1080 full") << QSize(1920, 1080) << true << QSize(1920, 1080) << 1.875;
    // Full screen takes the largest 16:9 area that fits the screen; 1024 / 1.777 gives 720 rows,
    // and the factor is height / 576 = 1.25.
    QTest::newRow("1280x1024 full") << QSize(1280, 1024) << true << QSize(1280, 720) << 1.25;
    // 1080 × 1.777 = 1919.2, which gives 1919 columns rather than 1920.
    QTest::newRow("2560x1080 full") << QSize(2560, 1080) << true << QSize(1919, 1080) << 1.875;
    // 1366 / 1.777 is 768.7: never taller than the screen.
    QTest::newRow("1366x768 full") << QSize(1366, 768) << true << QSize(1366, 768) << 768 / 576.0;
    QTest::newRow("1024x768 full") << QSize(1024, 768) << true << QSize(1024, 576) << 1.0;
    // An empty screen size falls back to the windowed size.
    QTest::newRow("no screen") << QSize() << true << QSize(1024, 576) << 1.0;
  }
  void tailleFenetre() {
    QFETCH(QSize, ecran);
    QFETCH(bool, plein);
    QFETCH(QSize, fenetre);
    QFETCH(double, facteur);
    const QSize taille = TailleFenetre(ecran, plein);
    QCOMPARE(taille, fenetre);
    // The factor is a double, so it is compared within a small tolerance.
    QVERIFY(qAbs(FacteurEchelle(taille) - facteur) < 1e-9);
  }

  void tailleQuestionEtCommentaire_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<bool>("plein");
    QTest::addColumn<QSize>("question");
    QTest::addColumn<QSize>("commentaire");
    // The rows fit a question of a quarter of the window in each direction, and a comment strip as
    // wide as the window and round(165 × factor) high: 165 × 1.875 = 309.4 → 309.
    QTest::newRow("windowed") << QSize(1920, 1080) << false << QSize(256, 144) << QSize(1024, 165);
    QTest::newRow("1920x1080") << QSize(1920, 1080) << true << QSize(480, 270) << QSize(1920, 309);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << true << QSize(320, 180) << QSize(1280, 206);
    // A wide screen: the comment strip is as wide as the screens' 16:9 area, not a third of it.
    QTest::newRow("2560x1080") << QSize(2560, 1080) << true << QSize(480, 270) << QSize(1919, 309);
  }
  void tailleQuestionEtCommentaire() {
    QFETCH(QSize, ecran);
    QFETCH(bool, plein);
    QFETCH(QSize, question);
    QFETCH(QSize, commentaire);
    QCOMPARE(TailleQuestion(ecran, plein), question);
    QCOMPARE(TailleCommentaire(ecran, plein), commentaire);
  }

  // The values fit 15 twips per pixel: 14310 / 15 = 954, 16 × 15 = 240.
  void twips() {
    QCOMPARE(PixelsDeTwips(14310), 954);
    QCOMPARE(PixelsDeTwips(7680), 512);
    QCOMPARE(TwipsDePixels(16), 240);
  }
};

// Builds a GUI application object, which the font checks with `QFontInfo` need.
QTEST_MAIN(TstOutilsEcran)
#include "tst_outils_ecran.moc"
