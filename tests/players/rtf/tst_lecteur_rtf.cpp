/*
 * Tests the screen that shows a rich-text document. Each test builds a Banc, which resets the
 * shared globals and makes a scratch course folder. It hands the reader a file through
 * FichierCourant as "[NOMFIC]" plus a path, then builds a LecteurRTF. The tests check the shown
 * text and formatting, the layout, the timer that holds back "Suite", the keys that close the
 * screen, and the full-screen copy whose sizes are rescaled. The last test opens the reader
 * through its registration under "RTF_" and the linked-document call, which empties the hand-over
 * once the reader returns.
 */
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include "players/rtf/enregistre_lecteur_rtf.h"
#include "players/rtf/lecteur_rtf.h"
#include "rich_text/zone_rtf.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/etat_module.h"
#include "screen_services/geometrie.h"
#include "screen_services/lecteurs.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// RTF followed by key lines: the reader must show only the RTF part, so "[TITRE]" and "[RENOMMER]"
// must not appear in the area; "\'e9" is expected to come out as "é", the title bold and centred
// at \fs24, the body at \fs20.
const QString Document = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\viewkind4\\uc1\\pard\\qc\\f0\\fs24 "
    "{\\b Le cycle de l'eau}\\par\\pard\\fs20 L'eau "
    "s'\\'e9vapore.\\par}\r\n\r\n[TITRE]L'eau\r\n[RENOMMER]\r\n");

struct Banc {
  ProgrammeTest programme;
  MediaTest media;
  ConfirmationTest confirmation;
  QString exo;

  // Test mode is switched on before any path is built. The hand-over, the full-screen default and
  // the counters are reset so that one test's leftovers cannot change the next; DossierCours is
  // set because the reader and Ecrit both look under it.
  Banc() {
    QStandardPaths::setTestModeEnabled(true);
    FichierCourant.clear();
    PleinEcranDefaut = false;
    CompteursModule = Compteurs{};
    DossierCours = programme.dossier() + QStringLiteral("Bases/sciences/");
    exo = DossierCours + QStringLiteral("exo/");
    QDir().mkpath(exo);
  }
  // Removing the registered readers and screens keeps the registration made in enregistrement from
  // reaching later tests.
  ~Banc() {
    RetireLecteurs();
    RetireEcrans();
    FichierCourant.clear();
    DossierCours.clear();
  }
  // Returns the full path, which callers put after "[NOMFIC]" to form the hand-over string.
  QString Ecrit(const QString& nom, const QString& contenu) const {
    EcritFichier(exo + nom, contenu);
    return exo + nom;
  }
};

}  // namespace

class TstLecteurRTF : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ouverture() {
    Banc banc;
    FichierCourant = QStringLiteral("[NOMFIC]") + banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document);
    // Kept to show that the reader leaves FichierCourant as it found it.
    const QString remis = FichierCourant;
    LecteurRTF lecteur;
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
    // Up to one pixel of rounding is allowed between the button's bottom and 495 units.
    QVERIFY(qAbs(suite->geometry().bottom() + 1 - lecteur.PixelsY(495)) <= 1);
    const QRectF cadre = lecteur.Cadre();
    QCOMPARE(cadre.topLeft(), QPointF(5, 5));
    QCOMPARE(cadre.width(), 990.0);
    // The area starts at 5 and ends where the button starts: 5 + (490 - button height) = 495 -
    // button height, and the button's bottom is at 495.
    QVERIFY(qAbs(cadre.height() - (490 - lecteur.UnitesY(suite->height()))) < 1e-9);
    QCOMPARE(zone->geometry(), lecteur.RectPixels(cadre.x(), cadre.y(), cadre.width(), cadre.height()));
    QVERIFY(!zone->geometry().intersects(suite->geometry()));
    for (int i = 0; i < EcranExercice::NombreBoutons; ++i) QVERIFY(lecteur.Btn(i)->isHidden());

    // "Suite" waits 1.5 seconds; Enter does nothing before.
    QCOMPARE(lecteur.Minuterie()->interval(), 1500);
    QVERIFY(lecteur.Minuterie()->isActive());
    QTest::keyClick(&lecteur, Qt::Key_Return);
    QVERIFY(lecteur.isVisible());
    // At 1000 ms the button is still hidden; the retry then waits up to 2000 ms more for the 1500
    // ms timer to fire.
    QTest::qWait(1000);
    QVERIFY(suite->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(suite->isVisible(), 2000);
    QVERIFY(!lecteur.Minuterie()->isActive());

    // Escape is not a key of the readers; Enter closes once "Suite" is shown.
    QTest::keyClick(&lecteur, Qt::Key_Escape);
    QVERIFY(lecteur.isVisible());
    QVERIFY(banc.confirmation.questions.isEmpty());
    QTest::keyClick(&lecteur, Qt::Key_Return);
    QVERIFY(!lecteur.isVisible());
    // Closing stops the media exactly once and calls nothing else on it.
    QCOMPARE(banc.media.appels, QStringList{QStringLiteral("ArreteMedias()")});
    // Its caller empties the hand-over; nothing is counted.
    QCOMPARE(FichierCourant, remis);
    QCOMPARE(CompteursModule.TER + CompteursModule.PAS, 0);
  }

  void saisieDansLeTexte() {
    Banc banc;
    FichierCourant = QStringLiteral("[NOMFIC]") + banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document);
    LecteurRTF lecteur;
    lecteur.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lecteur));
    // Stopping the timer and showing "Suite" by hand skips the 1.5 s wait.
    lecteur.Minuterie()->stop();
    lecteur.Btn(EcranExercice::BtnSuite)->show();
    // Clicked into, the text takes what is typed, Enter included; nothing is saved.
    QTextEdit* zone = lecteur.Zone();
    QTest::mouseClick(zone->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(zone->hasFocus());
    QTest::keyClicks(zone, QStringLiteral("ab"));
    QTest::keyClick(zone, Qt::Key_Return);
    QVERIFY(lecteur.isVisible());
    QVERIFY(zone->toPlainText().contains(QStringLiteral("ab")));
    // Typing changes only the area; the file on disk is byte for byte the same.
    QCOMPARE(LitFichier(banc.exo + QStringLiteral("RTF_eau.txt")), Document);
    // "Suite" closes.
    QTest::mouseClick(lecteur.Btn(EcranExercice::BtnSuite), Qt::LeftButton);
    QVERIFY(!lecteur.isVisible());
  }

  void pleinEcran() {
    Banc banc;
    // An extra "[PLEIN_ECRAN]1" key line after the path turns full screen on even though
    // PleinEcranDefaut is false.
    FichierCourant = QStringLiteral("[NOMFIC]") + banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document) +
                     QStringLiteral("\r\n[PLEIN_ECRAN]1\r\n");
    LecteurRTF lecteur;
    QVERIFY(lecteur.PleinEcran());
    const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
    const QSize scene = TailleFenetre(ecran, true);
    const double facteur = scene.height() / 576.0;
    QCOMPARE(lecteur.FacteurLargeur(), scene.width() / 1024.0);
    // Sizes and the tab width scaled in the copy the area shows.
    const QString copie = LitFichier(FichierRTFAdapte());
    QVERIFY(copie.contains(QStringLiteral("\\fs%1 ").arg(std::lround(24 * facteur))));
    QVERIFY(copie.contains(
        QStringLiteral("\\viewkind4\\deftab%1\\uc1").arg(int(720 * lecteur.FacteurLargeur()))));
    const QTextCharFormat f = lecteur.Zone()->document()->firstBlock().begin().fragment().charFormat();
    QCOMPARE(f.fontPointSize(), std::lround(24 * facteur) / 2.0);
  }

  void documentAbsent() {
    Banc banc;
    // A missing file still leaves an adapted copy that exists but is empty, and an empty area.
    FichierCourant = QStringLiteral("[NOMFIC]") + banc.exo + QStringLiteral("RTF_absent.txt");
    LecteurRTF lecteur;
    QVERIFY(lecteur.Zone()->toPlainText().isEmpty());
    QVERIFY(QFileInfo::exists(FichierRTFAdapte()));
    QCOMPARE(QFileInfo(FichierRTFAdapte()).size(), 0);
  }

  void enregistrement() {
    Banc banc;
    EnregistreLecteurRTF();
    QVERIFY(EcranConnu(QStringLiteral("RTF_")));
    const QString doc = banc.Ecrit(QStringLiteral("RTF_eau.txt"), Document);
    QString vu;
    QString remis;
    // The callback runs on the next LecteurRTF that opens; it records what it sees and calls Suite
    // so that OuvreDocumentLie can return.
    SurProchaine<LecteurRTF>([&](LecteurRTF* l) {
      vu = l->Zone()->toPlainText();
      remis = FichierCourant;
      l->Suite();
    });
    // "Aide" with a linked rich text document.
    OuvreDocumentLie(doc);
    QCOMPARE(vu, QStringLiteral("Le cycle de l'eau\nL'eau s'évapore."));
    QCOMPARE(remis, QStringLiteral("[NOMFIC]") + doc);
    // After the reader closes, OuvreDocumentLie empties the hand-over that the reader itself left
    // in place.
    QVERIFY(FichierCourant.isEmpty());
  }
};

QTEST_MAIN(TstLecteurRTF)
#include "tst_lecteur_rtf.moc"
