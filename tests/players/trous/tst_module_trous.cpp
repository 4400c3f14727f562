/*
 * Runs a two-screen gap-fill module from start to finish on the test bench and checks what it
 * writes. Banc sets up the script and both exercise files. Handlers registered with QuandEcran
 * drive each screen once it is open and in front. ExecuteModule then runs the module to its end,
 * and each test compares the written files and counters.
 */
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "players/trous/enregistre_exo_trous.h"
#include "players/trous/exo_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/etat_module.h"
#include "tests/aide_tests/services_test.h"
#include "tests/players/banc_module.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Acts on the screen of that title once it is open and in front.
void QuandEcran(const QString& titre, std::function<void(ExoTrous*)> action) {
  ::QuandEcran<ExoTrous>([titre](ExoTrous* e) { return e->Modele().Fichier().titre == titre; }, std::move(action));
}

// A module of two gap-fill screens for a signed-in pupil; the real screen registered.
struct Banc : BancModule {
  // The script lists both screens in order, each pointing to its exercise file. The second file
  // has two gaps and a [DRAG] setting, and EnregistreExoTrous is the registration the bench is
  // given.
  Banc()
      : BancModule({{QStringLiteral("script.dat"),
                     QStringLiteral("[TITRE]Compléter¶[00]Un|TRO_un.txt¶[01]Deux|TRO_deux.txt¶")},
                    {QStringLiteral("TRO_un.txt"),
                     QStringLiteral("[TITRE]Un¶[EXERCICE]Le {chat} dort.¶")},
                    {QStringLiteral("TRO_deux.txt"),
                     QStringLiteral("[TITRE]Deux¶[EXERCICE]Un {a} et un {b}.¶[DRAG]1¶")}},
                   &EnregistreExoTrous) {}
};

// The first screen: a wrong attempt, then the right answer.
void JoueEcranUn(ExoTrous* e) {
  QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chien"));
  Clique(e->Btn(1));
  QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chat"));
  Clique(e->Btn(1));
  Clique(e->Btn(2));
}

}  // namespace

class TstModuleTrous : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode sends the module's writes to Qt's test locations instead of the user's real standard
  // paths.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void deuxEcransJusquAuBout() {
    Banc b;
    bool deuxiemeVu = false;
    // The handler for screen two is registered inside screen one's handler, before screen one is
    // played, so it is already in place when the second screen opens.
    QuandEcran(QStringLiteral("Un"), [&](ExoTrous* e) {
      QuandEcran(QStringLiteral("Deux"), [&](ExoTrous* e2) {
        deuxiemeVu = true;
        // The answer is queued before the click, so the confirmation question that Btn(4) raises
        // gets a yes.
        b.confirmation.reponses = {true};
        Clique(e2->Btn(4));
        Clique(e2->Btn(2));
      });
      JoueEcranUn(e);
    });

    ExecuteModule();

    QVERIFY(deuxiemeVu);
    // Exactly one question is expected, so the later Btn(2) click on screen two asks nothing.
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QCOMPARE(b.Fichier(QStringLiteral(".txt")),
             QStringLiteral("[ID]eleve\r\n[DAT]2024-03-15|[BAS]Cours démo|[MOD]Compléter|[DUM]") +
                 FormatDuree(0) + QStringLiteral("|[ATR]3|[TRO]1|[ERR]3|[HLP]0|[TER]1|[PAS]1|\r\n"));
    QCOMPARE(
        b.Fichier(QStringLiteral(".dat")),
        QStringLiteral("2024/03/15 Exercice à trous : Un : ...Le {chie} dort.... - \r\n"
                       "2024/03/15 Exercice à trous : Deux : ...Un {} et un ... - ... et un {}.... - \r\n"));
    // After the module ends, no current file is left set.
    QVERIFY(FichierCourant.isEmpty());
    QVERIFY(b.dialogues.messages.isEmpty());
  }

  // Abandoning on the second screen: no result line, but the first screen's answers are kept.
  void abandonAuDeuxiemeEcran() {
    Banc b;
    QuandEcran(QStringLiteral("Un"), [&](ExoTrous* e) {
      QuandEcran(QStringLiteral("Deux"), [&](ExoTrous* e2) {
        b.confirmation.reponses = {true};
        // A confirmed Escape leaves screen two. The checks below expect no result line in .txt,
        // while screen one's .dat line is kept.
        QTest::keyClick(e2, Qt::Key_Escape);
      });
      JoueEcranUn(e);
    });

    ExecuteModule();

    QCOMPARE(b.Fichier(QStringLiteral(".txt")), QStringLiteral("[ID]eleve\r\n"));
    QCOMPARE(b.Fichier(QStringLiteral(".dat")),
             QStringLiteral("2024/03/15 Exercice à trous : Un : ...Le {chie} dort.... - \r\n"));
    // The counters hold one abandon, with TER and ATR at 1 each, against ATR 3 in the full run
    // above.
    QCOMPARE(CompteursModule.Abandon, 1);
    QCOMPARE(CompteursModule.TER, 1);
    QCOMPARE(CompteursModule.ATR, 1);
  }
};

QTEST_MAIN(TstModuleTrous)
#include "tst_module_trous.moc"
