/*
 * Tests the start-up information window, which shows the info file from the resources folder as
 * read-only text and offers a check box that deletes that file from disk. init runs before each
 * test and resets the test mode of standard paths, the folder-chooser hook and the current course
 * folder, so no state carries over from one test to the next. The tests cover three cases: the
 * window built directly, the modal start-up path through AfficheInfo, and a deletion that fails
 * and is reported through the test dialog service.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/ui/choix_dossier.h"
#include "tests/aide_tests/fenetres_test.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"
#include "text_data/ui/fenetre_info.h"

class TstFenetresReglages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    InstalleChoixDossier({});
    DossierCours.clear();
  }

  // ---- Start-up notice ----

  void infoMontreLeTexteEtSEfface_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("info.txt") << "info.txt";
    // The window is built from FichierInfo(), so this row checks that the file is still found when
    // its name differs in case.
    QTest::newRow("name in another case") << "Info.TXT";
  }
  void infoMontreLeTexteEtSEfface() {
    QFETCH(QString, nom);
    ProgrammeTest prog;
    DialoguesTest dialogues;
    const QString fichier = DossierRessources + nom;
    // The text mixes a "|", CR LF endings and single bytes for accented letters. The expected text
    // shows that "|" and CR LF both become line breaks, that the final CR LF adds no empty line,
    // and that the bytes decode as è.
    EcritOctets(fichier, QByteArray("Bienvenue|Deuxi\xE8me ligne\r\nTroisi\xE8me\r\n"));

    FenetreInfo fenetre(FichierInfo());
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar"));
    auto* texte = Trouve<QPlainTextEdit>(fenetre, QStringLiteral("Texte_Info"));
    QCOMPARE(texte->toPlainText(), QStringLiteral("Bienvenue\nDeuxième ligne\nTroisième"));
    QVERIFY(texte->isReadOnly());
    auto* coche = Trouve<QCheckBox>(fenetre, QStringLiteral("Coche_Effacer"));
    QCOMPARE(coche->text(), QStringLiteral("Ne plus afficher (cette info sera effacée du disque)"));
    auto* ok = Trouve<QPushButton>(fenetre, QStringLiteral("Btn_Ok"));
    QCOMPARE(ok->text(), QStringLiteral("&ok"));
    QVERIFY(ok->isDefault());

    fenetre.show();
    QVERIFY(QFileInfo::exists(fichier));
    // Ticking the box deletes the file at once, not on closing: it is gone before Ok is pressed,
    // the box hides so it cannot act twice, and the shown text is unchanged.
    coche->click();
    QVERIFY(!QFileInfo::exists(fichier));
    QVERIFY(coche->isHidden());
    QCOMPARE(texte->toPlainText(), QStringLiteral("Bienvenue\nDeuxième ligne\nTroisième"));
    QVERIFY(fenetre.isVisible());
    ok->click();
    QVERIFY(!fenetre.isVisible());
    QVERIFY(dialogues.messages.isEmpty());

    // The next start shows nothing.
    bool fenetreVue = false;
    // The zero-delay timer would close any modal window and note that it saw one; with the file
    // gone, AfficheInfo must return false and open nothing.
    QTimer::singleShot(0, this, [&fenetreVue] {
      if (auto* w = QApplication::activeModalWidget()) {
        fenetreVue = true;
        w->close();
      }
    });
    QVERIFY(!AfficheInfo());
    // No modal loop ran, so the pending timer fires only here, and fenetreVue then holds its
    // result.
    QCoreApplication::processEvents();
    QVERIFY(!fenetreVue);
  }

  void infoModaleAuDemarrageSansCocherGardeLeFichier() {
    ProgrammeTest prog;
    EcritOctets(FichierInfo(), QByteArray("Nouveaut\xE9s"));
    QString titre, texte;
    // Runs inside the modal loop of AfficheInfo: it reads the title and the text, then presses Ok
    // without ticking the box.
    QTimer::singleShot(0, this, [&] {
      auto* w = qobject_cast<FenetreInfo*>(QApplication::activeModalWidget());
      if (!w) return;
      titre = w->windowTitle();
      texte = Trouve<QPlainTextEdit>(*w, QStringLiteral("Texte_Info"))->toPlainText();
      Clique(*w, QStringLiteral("Btn_Ok"));
    });
    QVERIFY(AfficheInfo());
    QCOMPARE(titre, QStringLiteral("Veldomar"));
    QCOMPARE(texte, QStringLiteral("Nouveautés"));
    // Closing with Ok alone keeps the file, so the notice shows again at the next start.
    QVERIFY(QFileInfo::exists(FichierInfo()));
  }

  void infoQuiNePeutEtreEffaceeLeDit() {
    ProgrammeTest prog;
    DialoguesTest dialogues;
    EcritOctets(FichierInfo(), QByteArray("Texte"));
    FenetreInfo fenetre(FichierInfo());
    // A folder in its place cannot be removed as a file.
    QVERIFY(QFile::remove(FichierInfo()));
    QVERIFY(QDir().mkpath(FichierInfo() + QStringLiteral("/dedans")));
    auto* coche = Trouve<QCheckBox>(fenetre, QStringLiteral("Coche_Effacer"));
    coche->click();
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.startsWith(QStringLiteral("Le fichier d'information n'a pas pu être effacé")));
    QVERIFY(!coche->isHidden());
    QVERIFY(!coche->isChecked());
  }
};

QTEST_MAIN(TstFenetresReglages)
#include "tst_fenetres_reglages.moc"
