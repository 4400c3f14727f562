/*
 * Checks the text document model without any window: reading numbers and blue-green-red
 * hexadecimal colours, parsing a tagged document into its fields and derived font, size, alignment
 * and rectangles, and formatting a result record as an aligned summary. It also checks how picture
 * and sound names resolve to files in the course or module folders. The folder globals are shared
 * by every test, so init clears them before each one.
 */
#include <QtTest>

#include "players/txt/modele_txt.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

class TstModeleTxt : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before every test function; chemins sets both folders, and sansCoursNiModule relies on
  // them being empty.
  void init() {
    DossierCours.clear();
    DossierTampon.clear();
  }

  void nombre_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<int>("nombre");
    QTest::newRow("leading blank") << QStringLiteral(" 10") << 10;
    QTest::newRow("plain") << QStringLiteral("820") << 820;
    // Leading digits are read and the rest ignored; a string without digits gives 0.
    QTest::newRow("trailing text") << QStringLiteral("12abc") << 12;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("not a number") << QStringLiteral("abc") << 0;
    QTest::newRow("negative") << QStringLiteral("-5") << -5;
    // A value beyond int is clamped to 1000000000 instead of wrapping.
    QTest::newRow("huge") << QStringLiteral("99999999999999999999") << 1000000000;
  }
  void nombre() {
    QFETCH(QString, valeur);
    QFETCH(int, nombre);
    QCOMPARE(NombreDocument(valeur), nombre);
  }

  // "[FC]" is a blue-green-red value written in hexadecimal.
  void couleur_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QColor>("couleur");
    // Read as blue 00, green 00, red FF.
    QTest::newRow("red") << QStringLiteral("0000FF") << QColor(255, 0, 0);
    QTest::newRow("blue") << QStringLiteral("FF0000") << QColor(0, 0, 255);
    QTest::newRow("green, lower case, blank") << QStringLiteral(" 00ff00") << QColor(0, 255, 0);
    // Worked: blue 0x80, green 0x40, red 0x20.
    QTest::newRow("mixed") << QStringLiteral("804020") << QColor(0x20, 0x40, 0x80);
    // Zero, empty and non-hexadecimal input all give black.
    QTest::newRow("zero") << QStringLiteral("0") << QColor(0, 0, 0);
    QTest::newRow("empty") << QString() << QColor(0, 0, 0);
    QTest::newRow("not hexadecimal") << QStringLiteral("zz") << QColor(0, 0, 0);
  }
  void couleur() {
    QFETCH(QString, valeur);
    QFETCH(QColor, couleur);
    DocumentTexte d;
    d.fc = CouleurDocument(valeur);
    QCOMPARE(d.Couleur(), couleur);
  }

  void lit() {
    const DocumentTexte d = DocumentTexte::Lit(
        QStringLiteral("[TITRE]Les animaux\r\n[CONSIGNE]Lis|puis écoute\r\n[TEXTE]a|b||c\r\n[SON]chat.wav\r\n"
                       "[IMG]chat.png\r\n[TX] 100\r\n[TY] 50\r\n[TW] 800\r\n[TH] 600\r\n[IX]10\r\n[IY]20\r\n"
                       "[IW]300\r\n[IH]400\r\n[AL] 1\r\n[FB] 1\r\n[FN] 3\r\n[FS] 17\r\n[FC] 0000FF\r\n"));
    QCOMPARE(d.titre, QStringLiteral("Les animaux"));
    // The instruction keeps its "|".
    QCOMPARE(d.consigne, QStringLiteral("Lis|puis écoute"));
    QCOMPARE(d.Lignes(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
    QCOMPARE(d.TexteAffiche(), QStringLiteral("a\nb\n\nc"));
    QCOMPARE(d.son, QStringLiteral("chat.wav"));
    QCOMPARE(d.image, QStringLiteral("chat.png"));
    QCOMPARE(d.Police(), QStringLiteral("Arial"));
    QCOMPARE(d.Points(), 14);
    QVERIFY(d.Gras());
    QCOMPARE(d.Couleur(), QColor(255, 0, 0));
    QCOMPARE(d.Alignement(), Qt::AlignRight | Qt::AlignTop);
    const QRectF cadre(5, 30, 990, 440);
    // Worked with a 990x440 frame: TX 100 gives 99, TY 50 gives 22, TW 800 gives 792 and TH 600
    // gives 264.
    QCOMPARE(d.RectTexte(cadre), QRectF(5 + 99, 30 + 22, 792, 264));
    // IX 10 gives 9.9, IY 20 gives 8.8, IW 300 gives 297 and IH 400 gives 176.
    QCOMPARE(d.RectImage(cadre), QRectF(5 + 9.9, 30 + 8.8, 297, 176));
  }

  void documentVide() {
    const DocumentTexte d = DocumentTexte::Lit(QString());
    QVERIFY(d.Lignes().isEmpty());
    QCOMPARE(d.Points(), 8);
    QCOMPARE(d.Police(), QStringLiteral("Arial"));
    QVERIFY(!d.Gras());
    QCOMPARE(d.Couleur(), QColor(Qt::black));
    QCOMPARE(d.Alignement(), Qt::AlignLeft | Qt::AlignTop);
    // With no sizes given, the text rectangle collapses to the frame's corner.
    QCOMPARE(d.RectTexte(QRectF(5, 30, 990, 440)), QRectF(5, 30, 0, 0));
  }

  void alignement_data() {
    QTest::addColumn<int>("al");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("left") << 0 << int(Qt::AlignLeft);
    QTest::newRow("right") << 1 << int(Qt::AlignRight);
    QTest::newRow("centred") << 2 << int(Qt::AlignHCenter);
    // Any value other than 1 or 2 aligns left.
    QTest::newRow("other") << 7 << int(Qt::AlignLeft);
  }
  void alignement() {
    QFETCH(int, al);
    QFETCH(int, horizontal);
    DocumentTexte d;
    d.al = al;
    QCOMPARE(int(d.Alignement() & Qt::AlignHorizontal_Mask), horizontal);
  }

  // Out-of-range positions stay finite instead of overflowing the window's arithmetic.
  void positionsBornees() {
    // Each value is clamped to ±10000 thousandths: 2000000000 of width 1000 gives 10000,
    // −2000000000 of height 500 gives −5000, and 5 gives 2.5.
    const QRectF r = RectMilliemes(QRectF(0, 0, 1000, 500), 2000000000, -2000000000, 2000000000, 5);
    QCOMPARE(r, QRectF(10000, -5000, 10000, 2.5));
  }

  void bilan() {
    const QString texte = TexteBilan(
        QStringLiteral("[DAT]2024-03-15\r\n[BAS]Anglais CM1\r\n[MOD]Les couleurs\r\n[DUM]05:30\r\n[ATR]12\r\n"
                       "[TRO]10\r\n[ERR]3\r\n[HLP]1\r\n[TER]2\r\n[PAS]0\r\n"));
    QCOMPARE(texte, QStringLiteral("\n\n"
                                   "              Cours : Anglais CM1\n"
                                   "              Leçon : Les couleurs\n"
                                   "              Durée : 05:30\n"
                                   "\n"
                                   "          A trouver : 12\n"
                                   "            Trouvés : 10\n"
                                   "            Erreurs : 3\n"
                                   "              Aides : 1\n"
                                   "\n"
                                   " Exercices terminés : 2\n"
                                   "   Exercices passés : 0"));
    // Every label is 22 characters long, so that the values line up.
    const QStringList lignes = texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The blank lines are skipped, leaving nine labelled lines.
    QCOMPARE(lignes.size(), 9);
    // " : " ends at column 22 on every line, so the values start in one column.
    for (const QString& l : lignes) QCOMPARE(l.indexOf(QStringLiteral(" : ")) + 3, 22);
  }

  void chemins_data() {
    QTest::addColumn<bool>("enModule");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu");  // relative to the temporary folder, empty when refused
    // Names are matched whatever their case. Any name with a slash, backslash, drive prefix or
    // ".." is refused, and refusal returns an empty path.
    QTest::newRow("course picture") << false << QStringLiteral("chat.png") << QStringLiteral("cours/img/chat.png");
    QTest::newRow("course picture, other case")
        << false << QStringLiteral("CHAT.PNG") << QStringLiteral("cours/img/chat.png");
    QTest::newRow("module picture") << true << QStringLiteral("Chien.JPG") << QStringLiteral("tampon/chien.jpg");
    QTest::newRow("backslash") << false << QStringLiteral("..\\secret.png") << QString();
    QTest::newRow("slash") << true << QStringLiteral("sous/chat.png") << QString();
    QTest::newRow("drive") << false << QStringLiteral("C:chat.png") << QString();
    QTest::newRow("parent") << true << QStringLiteral("..") << QString();
  }
  void chemins() {
    QFETCH(bool, enModule);
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    QTemporaryDir dossier;
    const QString racine = dossier.path() + QLatin1Char('/');
    // The folder is created as "Img" while the expected path says "img", so the folder name must
    // also match without regard to case.
    QDir(racine).mkpath(QStringLiteral("cours/Img"));
    QDir(racine).mkpath(QStringLiteral("tampon"));
    EcritOctets(racine + QStringLiteral("cours/Img/chat.png"), "x");
    EcritOctets(racine + QStringLiteral("tampon/chien.jpg"), "x");
    DossierCours = racine + QStringLiteral("cours/");
    DossierTampon = racine + QStringLiteral("tampon/");
    const QString chemin = CheminImage(nom, enModule);
    if (attendu.isEmpty())
      QVERIFY2(chemin.isEmpty(), qPrintable(chemin));
    else
      QCOMPARE(chemin.toLower(), (racine + attendu).toLower());
    // Sounds are looked for beside the document, with the same refusals.
    QCOMPARE(CheminSon(racine + QStringLiteral("tampon/"), nom).isEmpty(), attendu.isEmpty());
  }

  void sansCoursNiModule() {
    // With both folders cleared, no picture path can be formed either way.
    QVERIFY(CheminImage(QStringLiteral("chat.png"), false).isEmpty());
    QVERIFY(CheminImage(QStringLiteral("chat.png"), true).isEmpty());
  }

  void dossierDocument() {
    // Backslashes become slashes and the trailing separator is kept.
    QCOMPARE(DossierDocument(QStringLiteral("C:\\cours\\exo\\TXT_a.txt")), QStringLiteral("C:/cours/exo/"));
    QCOMPARE(DossierDocument(QStringLiteral("/t/TXT_a.txt")), QStringLiteral("/t/"));
  }
};

QTEST_MAIN(TstModeleTxt)
#include "tst_modele_txt.moc"
