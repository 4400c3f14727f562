/*
 * Exercises the rich text reader screen: each test builds a bench course, writes a document into
 * it and opens a reader on a request naming that file. The checks cover what the reader shows and
 * where it shows it, the timer that holds back "Suite", keys sent with and without focus in the
 * text, the scaled copy used in full screen, a missing file, and opening through the screen
 * registry. Because the bench's destructor resets the module state, tests can run in any order
 * without one's screens leaking into the next.
 */
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "navigation/enregistre_ecrans.h"
#include "players/rtf/ecran_rtf.h"
#include "rich_text/zone_rtf.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "tests/aide_tests/banc_ecran.h"
#include "tests/aide_tests/remise_a_zero.h"

namespace {

// RTF body followed by key lines after its closing brace; only the body may reach the text area,
// and the cp1252 escape \'e9 must come out as "é".
const QString Document = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\qc\\f0\\fs24 "
    "{\\b Le cycle de l'eau}\\par\\pard\\fs20 L'eau "
    "s'\\'e9vapore.\\par}\r\n\r\n[TITRE]L'eau\r\n[RENOMMER]\r\n");

// Readers opened on documents of the bench's course; the program's screens put back after.
struct Banc : BancEcran {
  ~Banc() { RemetModuleAZero(); }
};

}  // namespace

class TstEcranRtf : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ouverture() {
    Banc banc;
    // The request is built from the path Ecrit returns, so the reader opens the file just written
    // into the bench's course.
    LecteurRTF lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document)));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));

    QCOMPARE(lecteur.windowTitle(), QStringLiteral("Veldomar - Document"));
    QVERIFY(!lecteur.PleinEcran());
    QCOMPARE(lecteur.FacteurLargeur(), 1.0);
    // The document as it was written, without its keys.
    QTextEdit* zone = lecteur.Zone();
    QCOMPARE(zone->toPlainText(), QStringLiteral("Le cycle de l'eau\nL'eau s'évapore."));
    QCOMPARE(zone->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(zone->document()->firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(!zone->isReadOnly());
    QCOMPARE(zone->document()->defaultTextOption().tabStopDistance(), 48.0);

    // "Suite" at the bottom right; the area over the rest.
    BoutonTexte* suite = lecteur.Btn(EcranExercice::BtnSuite);
    QCOMPARE(suite->text(), QStringLiteral("Suite"));
    QCOMPARE(suite->geometry().right() + 1, lecteur.PixelsX(985));
    // The bottom edge may be one pixel off, while the right edge must match exactly.
    QVERIFY(qAbs(suite->geometry().bottom() + 1 - lecteur.PixelsY(495)) <= 1);
    const QRectF cadre = lecteur.Cadre();
    QCOMPARE(cadre.topLeft(), QPointF(5, 5));
    QCOMPARE(cadre.width(), 990.0);
    // The frame starts at y 5 and is 490 minus the button's height in units, so it ends at 495
    // minus that height, the top of "Suite", which ends at 495; hence the two never overlap.
    QVERIFY(qAbs(cadre.height() - (490 - lecteur.UnitesY(suite->height()))) < 1e-9);
    QCOMPARE(zone->geometry(), lecteur.RectPixels(cadre.x(), cadre.y(), cadre.width(), cadre.height()));
    QVERIFY(!zone->geometry().intersects(suite->geometry()));
    // Every button starts hidden, "Suite" included, until the timer fires.
    for (int i = 0; i < EcranExercice::NombreBoutons; ++i) QVERIFY(lecteur.Btn(i)->isHidden());

    // "Suite" waits 1.5 seconds.
    QCOMPARE(lecteur.Minuterie()->interval(), 1500);
    QVERIFY(lecteur.Minuterie()->isActive());
    // After 1 of the 1.5 seconds "Suite" is still hidden; the retry then waits up to 2 more
    // seconds for it, and the timer must have stopped, so it fires once.
    QTest::qWait(1000);
    QVERIFY(suite->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(suite->isVisible(), 2000);
    QVERIFY(!lecteur.Minuterie()->isActive());

    // Escape is not a key of the readers; Enter closes once "Suite" is shown.
    VerifieTouchesLecteur(lecteur, banc, Qt::Key_Return);
    // The helper's checks may fail without returning from this slot, so the result is read only if
    // it passed.
    if (QTest::currentTestFailed()) return;
    // Nothing is counted.
    QCOMPARE(Decrit(lecteur.Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // A pupil in a hurry: Enter closes the document even before "Suite" shows.
  void entreeFermeAussitot() {
    Banc banc;
    LecteurRTF lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document)));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    QVERIFY(lecteur.Btn(EcranExercice::BtnSuite)->isHidden());
    QTest::keyClick(&lecteur, Qt::Key_Return);
    // The timer is still running here, yet Enter already hides the window.
    QVERIFY(!lecteur.isVisible());
  }

  // The reading keys scroll a long document while the text has no focus (on opening, and when
  // opened from "Aide"), without the key coming back to the window again and again.
  void touchesDeLecture_data() {
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<QString>("ou");  // "debut", "fin" or "milieu"
    QTest::newRow("End") << QList<int>{Qt::Key_End} << "fin";
    QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "debut";
    QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << "milieu";
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "milieu";
    QTest::newRow("End, Page Up") << QList<int>{Qt::Key_End, Qt::Key_PageUp} << "milieu";
    QTest::newRow("End, Up") << QList<int>{Qt::Key_End, Qt::Key_Up} << "milieu";
  }
  void touchesDeLecture() {
    QFETCH(QList<int>, touches);
    QFETCH(QString, ou);
    Banc banc;
    // 200 paragraphs at size 28 make the document taller than the area, so the scroll bar has a
    // range to move in.
    QString long_ = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\fs28 ");
    for (int i = 0; i < 200; ++i) long_ += QStringLiteral("Ligne %1 du document.\\par ").arg(i);
    long_ += QLatin1Char('}');
    LecteurRTF lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("RTF_long.txt"), long_)));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    QVERIFY(!lecteur.Zone()->hasFocus());
    QScrollBar* barre = lecteur.Zone()->verticalScrollBar();
    QVERIFY(barre->maximum() > 0);
    QCOMPARE(barre->value(), 0);
    // Keys go to the window, not the text, since the text has no focus.
    for (int touche : touches) QTest::keyClick(&lecteur, Qt::Key(touche));
    if (ou == QLatin1String("debut")) QCOMPARE(barre->value(), 0);
    if (ou == QLatin1String("fin")) QCOMPARE(barre->value(), barre->maximum());
    if (ou == QLatin1String("milieu")) QVERIFY(barre->value() > 0 && barre->value() < barre->maximum());
    QVERIFY(lecteur.isVisible());
  }

  void saisieDansLeTexte() {
    Banc banc;
    LecteurRTF lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document)));
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    // Stopping the timer and showing "Suite" by hand lets the test click it without waiting 1.5
    // seconds.
    lecteur.Minuterie()->stop();
    lecteur.Btn(EcranExercice::BtnSuite)->show();
    // Clicked into, the text takes what is typed, Enter included; nothing is saved.
    QTextEdit* zone = lecteur.Zone();
    // A click inside the viewport moves focus into the text, after which Enter is typed into it
    // instead of closing.
    QTest::mouseClick(zone->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(zone->hasFocus());
    QTest::keyClicks(zone, QStringLiteral("ab"));
    QTest::keyClick(zone, Qt::Key_Return);
    QVERIFY(lecteur.isVisible());
    QVERIFY(zone->toPlainText().contains(QStringLiteral("ab")));
    // The typed text changes only the area; the file on disk still equals Document.
    QCOMPARE(LitFichier(banc.exo + QStringLiteral("RTF_eau.txt")), Document);
    // "Suite" closes.
    QTest::mouseClick(lecteur.Btn(EcranExercice::BtnSuite), Qt::LeftButton);
    QVERIFY(!lecteur.isVisible());
  }

  void pleinEcran() {
    Banc banc;
    LecteurRTF lecteur(nullptr, Demande(banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document), true));
    QVERIFY(lecteur.PleinEcran());
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    const QSize scene = TailleFenetre(ecran, true);
    // Sizes scale with the scene's height over 576: a scene 1152 high gives 2, so \fs24 becomes
    // \fs48 and, RTF sizes being half-points, a 24 point font; the 720 tab width scales with width
    // over 1024 instead.
    const double facteur = scene.height() / 576.0;
    QCOMPARE(lecteur.FacteurLargeur(), scene.width() / 1024.0);
    // Sizes and the tab width scaled in the copy the area shows.
    const QString copie = LitFichier(FichierRTFAdapte());
    QVERIFY(copie.contains(QStringLiteral("\\fs%1 ").arg(std::lround(24 * facteur))));
    QVERIFY(copie.contains(QStringLiteral("\\viewkind4\\deftab%1\\uc1").arg(int(720 * lecteur.FacteurLargeur()))));
    const QTextCharFormat f = lecteur.Zone()->document()->firstBlock().begin().fragment().charFormat();
    QCOMPARE(f.fontPointSize(), std::lround(24 * facteur) / 2.0);
  }

  void documentAbsent() {
    Banc banc;
    // No file is written here, so the reader opens a path that does not exist.
    LecteurRTF lecteur(nullptr, Demande(banc.exo + QStringLiteral("RTF_absent.txt")));
    QVERIFY(lecteur.Zone()->toPlainText().isEmpty());
    QVERIFY(QFileInfo::exists(FichierRTFAdapte()));
    // The adapted copy is still created, but empty.
    QCOMPARE(QFileInfo(FichierRTFAdapte()).size(), 0);
  }

  void enregistrement() {
    Banc banc;
    // Registering every screen lets the "RTF_" prefix resolve to the reader.
    EnregistreTousLesEcrans();
    QVERIFY(EcranConnu(QStringLiteral("RTF_")));
    const QString doc = banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document);
    QString vu;
    DemandeEcran recue;
    // The handler runs on the next reader opened, records what it shows and its request, then
    // closes it with Suite.
    SurProchaine<LecteurRTF>([&](LecteurRTF* l) {
      vu = l->Zone()->toPlainText();
      recue = l->Demande();
      l->Suite();
    });
    // "Aide" with a linked rich text document, from a screen of a module.
    OuvreDocumentLie(doc, true);
    QCOMPARE(vu, QStringLiteral("Le cycle de l'eau\nL'eau s'évapore."));
    QCOMPARE(recue.fichier, doc);
    QVERIFY(recue.dansModule);
  }
};

QTEST_MAIN(TstEcranRtf)
#include "tst_ecran_rtf.moc"
