/*
 * Runs a whole two-screen module through ExecuteModule with the real QCM screen, driving each
 * screen by clicks once it opens, and checks the result file, the log file and the module
 * counters. The screen callbacks are registered before the module starts and are nested, so the
 * second one is armed only once the first screen appears. One case plays to the end with a pass on
 * screen Deux; the other quits with Escape there.
 */
#include <QtTest>
#include <functional>
#include <memory>

#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "players/qcm/enregistre_exo_qcm.h"
#include "players/qcm/exo_qcm.h"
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
void QuandEcran(const QString& titre, std::function<void(ExoQCM*)> action) {
  ::QuandEcran<ExoQCM>([titre](ExoQCM* e) { return e->Modele().Fichier().titre == titre; }, std::move(action));
}

// A module of two multiple-choice screens for a signed-in pupil; the real screen registered.
struct Banc : BancModule {
  // A script listing two screens by title and file, then both screen files; the second runs with
  // autocorrection.
  Banc()
      : BancModule({{QStringLiteral("script.dat"),
                     QStringLiteral("[TITRE]Choisir¶[00]Un|QCM_un.txt¶[01]Deux|QCM_deux.txt¶")},
                    {QStringLiteral("QCM_un.txt"),
                     QStringLiteral("[TITRE]Un¶[QUEST]Quelle couleur a|le ciel ?¶[REP0]Fvert¶[COM0]Non.¶"
                                    "[REP1]Jbleu¶[COM1]Oui !¶[REP2]Pgris¶[FS]5¶")},
                    {QStringLiteral("QCM_deux.txt"),
                     QStringLiteral("[TITRE]Deux¶[QUEST]Qui vole ?¶[REP0]Joiseau¶[REP1]Fpoisson¶"
                                    "[REP2]Javion¶[AUTOCORRECTION]1¶")}},
                   &EnregistreExoQCM) {}
};

// The first screen: a wrong and a possible answer checked, then the right one.
void JoueEcranUn(ExoQCM* e) {
  Clique(e->EtiqReponse(0));
  Clique(e->EtiqReponse(2));
  Clique(e->Btn(1));
  Clique(e->EtiqReponse(1));
  Clique(e->Btn(1));
  // Button 2 leaves the finished screen.
  Clique(e->Btn(2));
}

}  // namespace

class TstModuleQCM : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void deuxEcransJusquAuBout() {
    Banc b;
    bool deuxiemeVu = false;
    QuandEcran(QStringLiteral("Un"), [&](ExoQCM* e) {
      QuandEcran(QStringLiteral("Deux"), [&](ExoQCM* e2) {
        deuxiemeVu = true;
        // One right answer found at once, then the screen skipped.
        Clique(e2->EtiqReponse(0));
        // One yes is queued for the question that the pass button asks.
        b.confirmation.reponses = {true};
        Clique(e2->Btn(4));
        Clique(e2->Btn(2));
      });
      JoueEcranUn(e);
    });

    ExecuteModule();

    QVERIFY(deuxiemeVu);
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    // ATR 3 adds the right answers of both screens (1 + 2), TRO 2 the ones found, ERR 1 the wrong
    // "vert"; the duration is expected at zero, with one screen finished and one passed.
    QCOMPARE(b.Fichier(QStringLiteral(".txt")),
             QStringLiteral("[ID]eleve\r\n[DAT]2024-03-15|[BAS]Cours démo|[MOD]Choisir|[DUM]") +
                 FormatDuree(0) + QStringLiteral("|[ATR]3|[TRO]2|[ERR]1|[HLP]0|[TER]1|[PAS]1|\r\n"));
    QCOMPARE(b.Fichier(QStringLiteral(".dat")),
             QStringLiteral("2024/03/15 QCM : Un : Quelle couleur a le ciel ?  -> Faux : vert / Possible : gris\r\n"
                            "2024/03/15 QCM : Deux : Qui vole ?  -> Oubli : avion\r\n"));
    QVERIFY(FichierCourant.isEmpty());
    QVERIFY(b.dialogues.messages.isEmpty());
  }

  // Abandoning on the second screen: no result line, but the first screen's answers are kept.
  void abandonAuDeuxiemeEcran() {
    Banc b;
    QuandEcran(QStringLiteral("Un"), [&](ExoQCM* e) {
      QuandEcran(QStringLiteral("Deux"), [&](ExoQCM* e2) {
        Clique(e2->EtiqReponse(1));
        b.confirmation.reponses = {true};
        // Escape with a yes queued abandons the module from screen Deux.
        QTest::keyClick(e2, Qt::Key_Escape);
      });
      JoueEcranUn(e);
    });

    ExecuteModule();

    QCOMPARE(b.Fichier(QStringLiteral(".txt")), QStringLiteral("[ID]eleve\r\n"));
    QCOMPARE(b.Fichier(QStringLiteral(".dat")),
             QStringLiteral("2024/03/15 QCM : Un : Quelle couleur a le ciel ?  -> Faux : vert / Possible : gris\r\n"));
    // The counters still hold screen Un: one finished, one error, one to find.
    QCOMPARE(CompteursModule.Abandon, 1);
    QCOMPARE(CompteursModule.TER, 1);
    QCOMPARE(CompteursModule.ERR, 1);
    QCOMPARE(CompteursModule.ATR, 1);
  }
};

QTEST_MAIN(TstModuleQCM)
#include "tst_module_qcm.moc"
