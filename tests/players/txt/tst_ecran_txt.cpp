/*
 * Checks the text reader in its two roles: showing a tagged document (instruction, text block,
 * sound, picture, font and colour settings) and showing a result summary built from a record. It
 * also checks what each role puts on screen, which media calls it makes and what result it
 * returns. Each test builds a bench, writes files into the exercise, course or module folders,
 * builds a LecteurTXT from a request, and inspects its buttons, labels, frame and picture label.
 * Layout checks go through the reader's own PixelsX, PixelsY, UnitesY and RectPixels, so they hold
 * at any screen size. The last tests open the reader the way the program does, registering a
 * SurProchaine handler before the call that opens it.
 */
#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include "navigation/enregistre_ecrans.h"
#include "players/txt/ecran_txt.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/pointage.h"
#include "tests/aide_tests/banc_ecran.h"
#include "tests/aide_tests/remise_a_zero.h"

namespace {

// A result record in the same "[KEY]value" line format as documents; tst_modele_txt checks the
// lines that TexteBilan makes from this same record.
const QString Bilan = QStringLiteral(
    "[DAT]2024-03-15\r\n[BAS]Anglais CM1\r\n[MOD]Les "
    "couleurs\r\n[DUM]05:30\r\n[ATR]12\r\n[TRO]10\r\n[ERR]3\r\n"
    "[HLP]1\r\n[TER]2\r\n[PAS]0\r\n");

// The primary screen's full geometry, not its available part; pleinEcran passes it to
// TailleFenetre to predict the full-screen scene size.
QSize TailleEcranTest() { return QGuiApplication::primaryScreen()->geometry().size(); }

// Treats two rectangles as equal when every edge differs by at most one pixel, which absorbs
// rounding in the summary geometry scaled by a fractional factor.
bool Proche(const QRect& a, const QRect& b) {
  return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 && qAbs(a.right() - b.right()) <= 1 &&
         qAbs(a.bottom() - b.bottom()) <= 1;
}

// Readers opened on documents of the bench's course; the program's screens put back after.
struct Banc : BancEcran {
  // This body runs before BancEcran's own destructor, so the module is reset while the bench's
  // folders and services still exist.
  ~Banc() { RemetModuleAZero(); }
};

// A bare screen that keeps score, as every kind of screen does.
class EcranPointe : public EcranExercice {
 public:
  // FixePointage is called in the body, after points_ has been constructed, and the member lives
  // exactly as long as the screen that reads it.
  EcranPointe() : EcranExercice(nullptr, DemandeEcran{}) { FixePointage(&points_); }

 private:
  // The score record that Resultat() reads; aideOuvreLeLecteur expects its help count to reach 1.
  Pointage points_;
};

}  // namespace

class TstEcranTxt : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The document places the text at 100,50 with size 800x600 and the picture at 0,0 with size
  // 500x500, both in thousandths of the frame. It asks for alignment 2, bold, font index 1, size
  // index 10 and colour 0000FF.
  void roleDocument() {
    Banc banc;
    // Written in lower case while the document names "Chat.WAV", so the lookup must ignore case;
    // the bytes only need to exist, not to be a full sound file.
    EcritOctets(banc.exo + QStringLiteral("chat.wav"), "RIFF");
    // The picture goes to the course's img folder because this request is not marked as running
    // inside a module.
    QVERIFY(EcritImage(DossierCours + QStringLiteral("img/chat.png")));
    const QString chemin = banc.Ecrit(
        QStringLiteral("TXT_chat.txt"),
        QStringLiteral("[TITRE]Le chat\r\n[CONSIGNE]Lis|puis écoute.\r\n[TEXTE]Le chat|dort.\r\n[SON]Chat.WAV\r\n"
                       "[IMG]CHAT.png\r\n[TX] 100\r\n[TY] 50\r\n[TW] 800\r\n[TH] 600\r\n[IX] 0\r\n[IY] 0\r\n"
                       "[IW] 500\r\n[IH] 500\r\n[AL] 2\r\n[FB] 1\r\n[FN] 1\r\n[FS] 10\r\n[FC] 0000FF\r\n"));
    LecteurTXT lecteur(nullptr, Demande(chemin));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));

    QVERIFY(!lecteur.EstUnBilan());
    QCOMPARE(lecteur.windowTitle(), QStringLiteral("Veldomar - Document"));
    // "Ecouter" is visible only because the document names a sound; documentAbsent shows "Suite"
    // alone.
    QCOMPARE(BoutonsVisibles(lecteur), (QList<int>{0, 1}));
    QCOMPARE(lecteur.Btn(0)->text(), QStringLiteral("Suite"));
    QCOMPARE(lecteur.Btn(1)->text(), QStringLiteral("Ecouter"));
    // In the document role these two lines stay hidden, and the instruction is shown in label 0
    // instead.
    QVERIFY(lecteur.LigneConsigne()->isHidden());
    QVERIFY(lecteur.LigneBasse()->isHidden());

    // The sound, found whatever the case of its name, plays at once.
    const QString son = banc.exo + QStringLiteral("chat.wav");
    QCOMPARE(lecteur.Btn(1)->Tag(), son);
    // Exactly one media call, made on opening, before any click.
    QCOMPARE(banc.media.appels, QStringList{QStringLiteral("JoueMedia(") + son + QLatin1Char(')')});

    // Buttons at the bottom right, "Ecouter" 5 units left of "Suite".
    const QRect suite = lecteur.Btn(0)->geometry();
    const QRect ecouter = lecteur.Btn(1)->geometry();
    // right() + 1 because a QRect's right edge is left + width − 1; the right edge of "Suite"
    // lands on x 985.
    QCOMPARE(suite.right() + 1, lecteur.PixelsX(985));
    // Checked within one pixel because PixelsY rounds 495 units to whole pixels.
    QVERIFY(qAbs(suite.bottom() + 1 - lecteur.PixelsY(495)) <= 1);
    QVERIFY(qAbs(ecouter.right() + 1 + lecteur.PixelsX(5) - suite.left()) <= 1);
    QCOMPARE(ecouter.top(), suite.top());

    // The instruction as it is, grey, at the top left.
    QLabel* consigne = lecteur.EtiqTexte(0);
    QCOMPARE(consigne->text(), QStringLiteral("Lis|puis écoute."));
    QCOMPARE(consigne->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    QCOMPARE(consigne->font().family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(consigne->font().pixelSize(), 19);
    QCOMPARE(consigne->pos(), QPoint(lecteur.PixelsX(5), lecteur.PixelsY(5)));

    // The frame under the instruction line and above the buttons.
    const QRectF cadre = lecteur.Cadre();
    // The instruction font's line height converted back to units; the frame starts 10 units plus
    // this line from the top.
    const double ligne = lecteur.UnitesY(QFontMetrics(consigne->font()).height());
    QCOMPARE(cadre.left(), 5.0);
    QCOMPARE(cadre.width(), 990.0);
    QVERIFY(qAbs(cadre.top() - (10 + ligne)) < 1e-9);
    // The frame fills what remains of the 500 units after the line, the button height and 20 units
    // of margins. With a 22-unit line and 40-unit buttons it would be 500 − 22 − 40 − 20 = 418
    // units tall.
    QVERIFY(qAbs(cadre.height() - (500 - ligne - lecteur.UnitesY(suite.height()) - 20)) < 1e-9);

    // The text block in thousandths of the frame, with the document's font, colour and alignment.
    QLabel* texte = lecteur.EtiqTexte(1);
    QVERIFY(texte->isVisible());
    QCOMPARE(texte->text(), QStringLiteral("Le chat\ndort."));
    // Worked: TX 100 gives 0.1 × 990 = 99, TW 800 gives 792, TY 50 gives 5 % of the frame height
    // and TH 600 gives 60 %.
    QCOMPARE(texte->geometry(),
             lecteur.RectPixels(cadre.left() + 99, cadre.top() + cadre.height() * 0.05, 792, cadre.height() * 0.6));
    QCOMPARE(texte->font().family(), QStringLiteral("Liberation Serif"));
    // Size index 10 is expected to give 24 points, turned into pixels by the same helper the
    // reader uses.
    QCOMPARE(texte->font().pixelSize(), PixelsDePoints(24));
    QVERIFY(texte->font().bold());
    // FC 0000FF is read blue-green-red, so the last byte is red and the text is pure red.
    QCOMPARE(texte->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // AL 2 centres horizontally; the vertical alignment stays at the top.
    QCOMPARE(texte->alignment(), Qt::AlignHCenter | Qt::AlignTop);
    QVERIFY(texte->wordWrap());
    // Plain text, so markup characters in a document are shown as they are.
    QCOMPARE(texte->textFormat(), Qt::PlainText);

    // The picture stretched to its rectangle, under the text.
    QLabel* apercu = lecteur.Apercu();
    QVERIFY(apercu->isVisible());
    QVERIFY(!apercu->pixmap().isNull());
    QVERIFY(apercu->hasScaledContents());
    // IW 500 gives 495 units (half of 990), IH 500 gives half the frame height, and IX 0 / IY 0
    // put it at the frame's corner.
    QCOMPARE(apercu->geometry(), lecteur.RectPixels(cadre.left(), cadre.top(), 495, cadre.height() / 2));
    // At a point inside both rectangles the scene returns the text label, which shows the text
    // stacked above the picture.
    const QPoint commun = texte->geometry().intersected(apercu->geometry()).center();
    QCOMPARE(lecteur.Scene()->childAt(commun), texte);

    // Enter closes; sounds stop; nothing is counted.
    QTest::keyClick(&lecteur, Qt::Key_Return);
    QVERIFY(!lecteur.isVisible());
    QCOMPARE(banc.media.appels.last(), QStringLiteral("ArreteMedias()"));
    QVERIFY(banc.confirmation.questions.isEmpty());
    // Closing a document records "Ferme" with every count at zero.
    QCOMPARE(Decrit(lecteur.Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // "a|b||c" yields four lines, the third empty. In the rows, no [FS] gives 8 points, 17 and −1
  // give 14, FN 3 with FS 5 gives 14, and FN 2 with FS 16 gives 90 points in a monospace family.
  void casLimites_data() {
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<bool>("ecouter");
    QTest::addColumn<bool>("joue");
    QTest::addColumn<QStringList>("lignes");  // empty: no text block
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("points");
    const QString texte = QStringLiteral("[TEXTE]a|b||c\r\n[TW] 500\r\n[TH] 500\r\n");
    const QStringList quatre = {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")};
    QTest::newRow("four lines, no sound")
        << texte << false << false << quatre << QStringLiteral("Liberation Sans") << 8;
    QTest::newRow("size index 17") << texte + QStringLiteral("[FS] 17\r\n") << false << false << quatre
                                   << QStringLiteral("Liberation Sans") << 14;
    QTest::newRow("negative size index") << texte + QStringLiteral("[FS]-1\r\n") << false << false << quatre
                                         << QStringLiteral("Liberation Sans") << 14;
    QTest::newRow("font index 3") << texte + QStringLiteral("[FN] 3\r\n[FS] 5\r\n") << false << false << quatre
                                  << QStringLiteral("Liberation Sans") << 14;
    QTest::newRow("Courier") << texte + QStringLiteral("[FN] 2\r\n[FS] 16\r\n") << false << false << quatre
                             << QStringLiteral("Liberation Mono") << 90;
    QTest::newRow("no text") << QStringLiteral("[CONSIGNE]Regarde.\r\n[FS] 9\r\n") << false << false << QStringList()
                             << QString() << 0;
    // A sound named but absent from disk still shows "Ecouter" and is still played once on
    // opening.
    QTest::newRow("sound missing on disk") << texte + QStringLiteral("[SON]absent.wav\r\n") << true << true << quatre
                                           << QStringLiteral("Liberation Sans") << 8;
    // A name that climbs out of the folder keeps the button visible, but no media call is made.
    QTest::newRow("sound name leaving the folder") << texte + QStringLiteral("[SON]..\\..\\x.wav\r\n") << true << false
                                                   << quatre << QStringLiteral("Liberation Sans") << 8;
  }
  void casLimites() {
    QFETCH(QString, contenu);
    QFETCH(bool, ecouter);
    QFETCH(bool, joue);
    QFETCH(QStringList, lignes);
    QFETCH(QString, famille);
    QFETCH(int, points);
    Banc banc;
    LecteurTXT lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("TXT_a.txt"), contenu)));
    lecteur.show();
    // The button follows whether the document names a sound, even one that is refused.
    QCOMPARE(lecteur.Btn(1)->isVisible(), ecouter);
    QCOMPARE(banc.media.appels.size(), joue ? 1 : 0);
    QLabel* texte = lecteur.EtiqTexte(1);
    QCOMPARE(texte->isVisible(), !lignes.isEmpty());
    // Rows without a text block stop here; the font of a hidden label is not checked.
    if (lignes.isEmpty()) return;
    // Splitting on '\n' recovers the document's lines, including the empty one between "b" and
    // "c".
    QCOMPARE(texte->text().split(QLatin1Char('\n')), lignes);
    QCOMPARE(texte->font().family(), famille);
    QCOMPARE(texte->font().pixelSize(), PixelsDePoints(points));
  }

  // The named file is never written, so the reader opens with nothing to show. Only "Suite" is
  // visible, the labels are empty or hidden, and "Suite" still closes the window.
  void documentAbsent() {
    Banc banc;
    LecteurTXT lecteur(nullptr, Demande(banc.exo + QStringLiteral("TXT_absent.txt")));
    lecteur.show();
    QCOMPARE(BoutonsVisibles(lecteur), QList<int>{0});
    QVERIFY(lecteur.EtiqTexte(0)->text().isEmpty());
    QVERIFY(!lecteur.EtiqTexte(1)->isVisible());
    QVERIFY(!lecteur.Apercu()->isVisible());
    Clique(lecteur.Btn(0));
    QVERIFY(!lecteur.isVisible());
  }

  void pleinEcran() {
    Banc banc;
    const QString chemin = banc.Ecrit(QStringLiteral("TXT_a.txt"), QStringLiteral("[CONSIGNE]Lis.\r\n"));
    // The second argument of Demande asks for full screen; PleinEcran() reports it.
    LecteurTXT lecteur(nullptr, Demande(chemin, true));
    QVERIFY(lecteur.PleinEcran());
    const QSize scene = TailleFenetre(TailleEcranTest(), true);
    QCOMPARE(lecteur.TailleScene(), scene);
    // Fonts scale with the scene: 14 points times the scene height over 576. A scene 1152 pixels
    // high gives 28 points.
    QCOMPARE(lecteur.EtiqTexte(0)->font().pixelSize(), PixelsDePoints(14 * scene.height() / 576.0));
    QCOMPARE(lecteur.Btn(0)->font().pixelSize(), PixelsDePoints(14 * scene.height() / 576.0));
  }

  // Course pictures come from the course's img folder and module pictures from the module folder,
  // depending on dansModule. A course picture is not found while a module runs. A name with a path
  // is refused, and bytes that do not decode as a picture do not load.
  void images_data() {
    QTest::addColumn<bool>("enModule");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("chargee");
    QTest::newRow("course picture") << false << QStringLiteral("cours.png") << true;
    QTest::newRow("module picture") << true << QStringLiteral("module.png") << true;
    QTest::newRow("course picture while a module runs") << true << QStringLiteral("cours.png") << false;
    QTest::newRow("missing") << false << QStringLiteral("absent.png") << false;
    QTest::newRow("name leaving the folder") << false << QStringLiteral("../img/cours.png") << false;
    QTest::newRow("not a picture") << false << QStringLiteral("faux.png") << false;
  }
  void images() {
    QFETCH(bool, enModule);
    QFETCH(QString, nom);
    QFETCH(bool, chargee);
    Banc banc;
    // All three candidate files are written for every row, so only the request decides which one
    // can be found.
    QVERIFY(EcritImage(DossierCours + QStringLiteral("img/cours.png")));
    QVERIFY(EcritImage(DossierTampon + QStringLiteral("module.png")));
    EcritOctets(DossierCours + QStringLiteral("img/faux.png"), "pas une image");
    DemandeEcran demande = Demande(banc.Ecrit(
        QStringLiteral("TXT_a.txt"), QStringLiteral("[IMG]") + nom + QStringLiteral("\r\n[IW] 500\r\n[IH] 500\r\n")));
    demande.dansModule = enModule;
    LecteurTXT lecteur(nullptr, demande);
    lecteur.show();
    QLabel* apercu = lecteur.Apercu();
    // The label is shown even when nothing loads, because IW and IH give it a place.
    QVERIFY(apercu->isVisible());
    QCOMPARE(!apercu->pixmap().isNull(), chargee);
    // A picture that cannot be shown leaves a neutral place that names it.
    QCOMPARE(apercu->text(), chargee ? QString() : QStringLiteral("Image non disponible :\n") + nom);
  }

  void roleBilan() {
    Banc banc;
    // The request carries only the record and no document path.
    DemandeEcran demande;
    demande.bilan = Bilan;
    LecteurTXT lecteur(nullptr, demande);
    QVERIFY(lecteur.EstUnBilan());
    QVERIFY(!lecteur.PleinEcran());
    QCOMPARE(lecteur.windowTitle(), QStringLiteral("Veldomar - Bilan"));
    QCOMPARE(lecteur.EtiqTexte(1)->text(), TexteBilan(Bilan));
    // A screen reader hears the counts, not only the name of the window.
    QCOMPARE(lecteur.accessibleName(), QStringLiteral("Bilan"));
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(lecteur.EtiqTexte(1));
    QVERIFY(lu);
    QVERIFY(lu->text(QAccessible::Name).contains(QStringLiteral("Trouvés : ")));
    // The window and its contents scale by one factor taken from the available screen area, from
    // 954x512 at factor 1.
    const double f = LecteurTXT::FacteurBilan(QGuiApplication::primaryScreen()->availableGeometry().size());
    QCOMPARE(lecteur.size(), QSize(qRound(954 * f), qRound(512 * f)));
    QLabel* texte = lecteur.EtiqTexte(1);
    // At factor 1 the text sits at 16,32 with size 921x449; rounding allows a one-pixel
    // difference.
    QVERIFY(Proche(texte->geometry(), QRect(qRound(16 * f), qRound(32 * f), qRound(921 * f), qRound(449 * f))));
    QCOMPARE(texte->font().family(), QStringLiteral("Liberation Mono"));
    QVERIFY(texte->font().bold());
    // The summary font is 16 points times the same factor.
    QCOMPARE(texte->font().pixelSize(), PixelsDePoints(16 * f));
    QCOMPARE(texte->alignment(), Qt::AlignLeft | Qt::AlignTop);
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centred on the screen (within the window's frame).
    QVERIFY(qAbs(lecteur.frameGeometry().center().x() - centre.x()) <= 2);
    QVERIFY(qAbs(lecteur.frameGeometry().center().y() - centre.y()) <= 2);
    QCOMPARE(BoutonsVisibles(lecteur), QList<int>{0});
    QVERIFY(banc.media.appels.isEmpty());
    // The button lies inside the window and clear of the summary text at any factor.
    QVERIFY(lecteur.rect().contains(lecteur.Btn(0)->geometry()));
    QVERIFY(!lecteur.Btn(0)->geometry().intersects(texte->geometry()));
    // Escape is not a key of the readers; Enter closes.
    VerifieTouchesLecteur(lecteur, banc, Qt::Key_Enter);
  }

  // A request that holds a result record makes the summary, whatever else it names.
  void roleChoisiParLaDemande_data() {
    // Each row fills either or both of the path and the record; a non-empty record chooses the
    // summary.
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("enregistrement");
    QTest::addColumn<bool>("bilan");
    QTest::newRow("record") << QString() << Bilan << true;
    QTest::newRow("document") << QStringLiteral("/x/TXT_a.txt") << QString() << false;
    QTest::newRow("record beside a document") << QStringLiteral("/x/TXT_a.txt") << Bilan << true;
  }
  void roleChoisiParLaDemande() {
    QFETCH(QString, fichier);
    QFETCH(QString, enregistrement);
    QFETCH(bool, bilan);
    Banc banc;
    DemandeEcran demande = Demande(fichier);
    demande.bilan = enregistrement;
    LecteurTXT lecteur(nullptr, demande);
    QCOMPARE(lecteur.EstUnBilan(), bilan);
    QCOMPARE(lecteur.windowTitle().endsWith(QStringLiteral(" - Bilan")), bilan);
  }

  // The rows agree with the width less 20, over 954: 800 gives 780/954 ≈ 0.818 and 640 gives
  // 620/954 ≈ 0.650. 974x572 is the smallest size listed that keeps 1.0.
  void facteurBilan_data() {
    QTest::addColumn<QSize>("ecran");
    QTest::addColumn<double>("facteur");
    QTest::newRow("large screen") << QSize(1920, 1040) << 1.0;
    QTest::newRow("just enough") << QSize(974, 572) << 1.0;
    QTest::newRow("800x600") << QSize(800, 600) << 780.0 / 954;
    QTest::newRow("640x480") << QSize(640, 480) << 620.0 / 954;
  }
  void facteurBilan() {
    QFETCH(QSize, ecran);
    QFETCH(double, facteur);
    QVERIFY(qAbs(LecteurTXT::FacteurBilan(ecran) - facteur) < 1e-9);
    // The unscaled summary size, the base that the factor multiplies.
    QCOMPARE(LecteurTXT::TailleBilan(), QSize(954, 512));
  }

  void ecouterEtSurvol() {
    Banc banc;
    // Two distinct colours so the hover checks can tell the normal state from the hovered one.
    CouleurNormale = 0x112233;
    CouleurSurvol = 0xA0B0C0;
    EcritOctets(banc.exo + QStringLiteral("a.wav"), "RIFF");
    LecteurTXT lecteur(nullptr,
                       Demande(banc.Ecrit(QStringLiteral("TXT_a.txt"),
                                          QStringLiteral("[SON]a.wav\r\n[TEXTE]x\r\n[TW]900\r\n[TH]900\r\n"))));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    Clique(lecteur.Btn(1));
    // Two identical calls: the play made on opening and the one made by the click; the window
    // stays open.
    QCOMPARE(banc.media.appels.size(), 2);
    QCOMPARE(banc.media.appels[1], banc.media.appels[0]);
    QVERIFY(lecteur.isVisible());

    QTest::mouseMove(lecteur.Btn(0), lecteur.Btn(0)->rect().center());
    // QTRY because hover changes arrive through queued events after the move.
    QTRY_COMPARE(lecteur.Btn(0)->Couleur(), QColor(0xA0, 0xB0, 0xC0));
    QCOMPARE(lecteur.Btn(1)->Couleur(), QColor(0x11, 0x22, 0x33));
    // Moving onto the text label leaves the button, so its colour returns to the normal one.
    QTest::mouseMove(lecteur.EtiqTexte(1), QPoint(5, 5));
    QTRY_COMPARE(lecteur.Btn(0)->Couleur(), QColor(0x11, 0x22, 0x33));
  }

  // ---- The reader at work: the module runner, "Aide", the enlarged instruction ----

  void moduleAvecBilan() {
    // With [AVEC_BILAN] set to 1, a one-step script is expected to show the document and then a
    // summary. The document lives in the module folder with its picture.
    Banc banc;
    EnregistreTousLesEcrans();
    QVERIFY(EcranConnu(QStringLiteral("TXT_")));
    EcritParametre(QStringLiteral("[AVEC_BILAN]"), QStringLiteral("1"));
    EcritFichier(DossierTampon + QStringLiteral("script.dat"),
                 QStringLiteral("[TITRE]Les couleurs\r\n[00]Lecture|TXT_lecture.txt\r\n"));
    EcritFichier(DossierTampon + QStringLiteral("TXT_lecture.txt"),
                 QStringLiteral("[CONSIGNE]Lis.\r\n[TEXTE]Rouge|Vert\r\n[IMG]couleurs.png\r\n[IW]300\r\n[IH]300\r\n"));
    QVERIFY(EcritImage(DossierTampon + QStringLiteral("couleurs.png")));

    QStringList vus;
    bool imageChargee = false;
    QString texteBilan;
    // The inner handler is registered before Return closes the document, so it is waiting when the
    // summary opens next.
    SurProchaine<LecteurTXT>([&](LecteurTXT* document) {
      vus << document->windowTitle();
      imageChargee = !document->Apercu()->pixmap().isNull();
      SurProchaine<LecteurTXT>([&](LecteurTXT* bilan) {
        vus << bilan->windowTitle();
        texteBilan = bilan->EtiqTexte(1)->text();
        Clique(bilan->Btn(0));
      });
      QTest::keyClick(document, Qt::Key_Return);
    });
    ExecuteModule();
    QCOMPARE(vus, (QStringList{QStringLiteral("Veldomar - Document"), QStringLiteral("Veldomar - Bilan")}));
    QVERIFY(imageChargee);
    // The lesson line comes from the script's [TITRE]. The counts stay at zero because a document
    // counts nothing.
    QVERIFY(texteBilan.contains(QStringLiteral("              Leçon : Les couleurs\n")));
    QVERIFY(texteBilan.contains(QStringLiteral(" Exercices terminés : 0\n   Exercices passés : 0")));
  }

  void aideOuvreLeLecteur() {
    Banc banc;
    EnregistreTousLesEcrans();
    const QString aide = banc.Ecrit(QStringLiteral("TXT_aide.txt"),
                                    QStringLiteral("[TEXTE]Cherche les verbes.\r\n[TW]900\r\n[TH]900\r\n"));
    EcranPointe ecran;
    // The help button's tag carries the path of the document to open.
    ecran.Btn(7)->FixeTag(aide);
    ecran.Icones_Actives(true);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    QString lu;
    SurProchaine<LecteurTXT>([&lu](LecteurTXT* lecteur) {
      lu = lecteur->EtiqTexte(1)->text();
      Clique(lecteur->Btn(0));
    });
    // The click opens the reader; the handler reads its text and closes it before control returns
    // here.
    Clique(ecran.Btn(7));
    QCOMPARE(lu, QStringLiteral("Cherche les verbes."));
    // Counted where the screen keeps score.
    QCOMPARE(ecran.Resultat().comptes.aides, 1);
    QVERIFY(ecran.isVisible());
  }

  // The enlarged instruction is expected to become "Consigne", a blank line, and then one line per
  // "|"-separated part. It should be centred, at 24 points, not full screen, and placed at 20 %,
  // 10 %, 60 % and 82 % of the frame.
  void consigneGrossie() {
    Banc banc;
    EnregistreTousLesEcrans();
    QString texte;
    Qt::Alignment alignement;
    int pixels = 0;
    bool plein = false;
    QRect place, attendue;
    SurProchaine<LecteurTXT>([&](LecteurTXT* lecteur) {
      texte = lecteur->EtiqTexte(1)->text();
      alignement = lecteur->EtiqTexte(1)->alignment();
      pixels = lecteur->EtiqTexte(1)->font().pixelSize();
      plein = lecteur->PleinEcran();
      place = lecteur->EtiqTexte(1)->geometry();
      const QRectF c = lecteur->Cadre();
      attendue = lecteur->RectPixels(c.left() + c.width() * 0.2, c.top() + c.height() * 0.1, c.width() * 0.6,
                                     c.height() * 0.82);
      QTest::keyClick(lecteur, Qt::Key_Return);
    });
    // The handler above is already registered, so it catches the reader this call opens and closes
    // it with Return.
    AfficheConsigne(QStringLiteral("Lis le texte.|Puis réponds."), false);
    QCOMPARE(texte, QStringLiteral("Consigne\n\nLis le texte.\nPuis réponds."));
    QCOMPARE(alignement, Qt::AlignHCenter | Qt::AlignTop);
    QCOMPARE(pixels, PixelsDePoints(24));
    QVERIFY(!plein);
    QCOMPARE(place, attendue);
  }
};

QTEST_MAIN(TstEcranTxt)
#include "tst_ecran_txt.moc"
