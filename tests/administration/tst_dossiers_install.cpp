/*
 * Tests DossiersInstall, the window that edits the three installation folders of the settings
 * file. The folder chooser and the end of the program are replaced by callbacks that record what
 * happens, and DialoguesTest records message boxes. The tests cover the raw display of values, the
 * labels, the fill buttons, browsing, writing and stopping on Apply, and refusals that leave both
 * the file and the window as they were.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "administration/dossiers_install.h"
#include "archives_transfers/brouilleur.h"
#include "archives_transfers/ui/choix_dossier.h"
#include "tests/aide_tests/fenetres_test.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

class TstDossiersInstall : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    // In QStandardPaths test mode, the standard writable locations point at test folders rather
    // than the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Both callbacks are cleared because earlier tests install lambdas that capture their local
    // variables by reference, and those locals die when the test ends.
    InstalleChoixDossier({});
    InstalleFinProgramme({});
    DossierCours.clear();
  }

  // ---- Installation folders ----

  void installMontreLesValeursBrutes() {
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    const QByteArray avant = Octets(FichierParametresAppli());
    DossiersInstall fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar - Paramètres d'installation du logiciel"));
    // The boxes show the values as written, with macros such as {App} left unexpanded.
    QCOMPARE(Saisies(fenetre), (QStringList{QStringLiteral("{App}\\bilan\\"),
                                            QStringLiteral("{Mes Documents}\\VELDOMAR\\VELD\\"),
                                            QStringLiteral("{App}\\tampon\\")}));
    const QStringList libelles{QStringLiteral("*Bilans, groupes, élèves, suivis :"),
                               QStringLiteral("Documents utilisateur, impressions :"),
                               QStringLiteral("**Tampon de décompression des questionnaires :")};
    for (int i = 0; i < 3; ++i) {
      auto* etiquette = Trouve<QLabel>(fenetre, QStringLiteral("Etiq%1").arg(i));
      QCOMPARE(etiquette->text(), libelles[i]);
      QCOMPARE(etiquette->buddy(), Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i)));
    }

    // Cancel must reject without ending the program, leave the file's bytes unchanged and show no
    // message.
    bool fin = false;
    InstalleFinProgramme([&fin] { fin = true; });
    fenetre.show();
    Clique(fenetre, QStringLiteral("Btn_Annuler"));
    QCOMPARE(fenetre.result(), int(QDialog::Rejected));
    QVERIFY(!fin);
    QCOMPARE(Octets(FichierParametresAppli()), avant);
    QVERIFY(dialogues.messages.isEmpty());
  }

  void installBoutonsDeRemplissage_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("attendu");
    // Each row first fills the boxes with x0, x1 and x2. A row's own default button changes only
    // that row, while the preset buttons rewrite all three.
    QTest::newRow("row 0 default") << "Btn_ParDefaut0" << QStringList{"{App}\\bilan\\", "x1", "x2"};
    QTest::newRow("row 1 default") << "Btn_ParDefaut1" << QStringList{"x0", "{Mes Documents}\\VELDOMAR\\VELD\\", "x2"};
    QTest::newRow("row 2 default") << "Btn_ParDefaut2"
                                   << QStringList{"x0", "x1", "{Mes Documents}\\VELDOMAR\\VELD\\tampon\\"};
    QTest::newRow("all defaults") << "Btn_Defaut"
                                  << QStringList{"{App}\\bilan\\", "{Mes Documents}\\VELDOMAR\\VELD\\",
                                                 "{Mes Documents}\\VELDOMAR\\VELD\\tampon\\"};
    QTest::newRow("USB stick") << "Btn_CleUSB"
                               << QStringList{"{App}\\Bilans\\", "{App}\\Sorties\\", "{App}\\Tampon\\"};
    QTest::newRow("network") << "Btn_Reseau"
                             << QStringList{"{App}\\Bilans\\", "{Temp}VELD_Sorties\\", "{Temp}VELD_Tampon\\"};
  }
  void installBoutonsDeRemplissage() {
    QFETCH(QString, bouton);
    QFETCH(QStringList, attendu);
    ProgrammeTest prog(Parametres());
    DossiersInstall fenetre;
    for (int i = 0; i < 3; ++i) Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i))->setText(QStringLiteral("x%1").arg(i));
    Clique(fenetre, bouton);
    QCOMPARE(Saisies(fenetre), attendu);
  }

  void installBoutonsLibelles() {
    ProgrammeTest prog(Parametres());
    DossiersInstall fenetre;
    const QList<QPair<QString, QString>> boutons{
        {"Btn_Defaut", "Par &défaut"},
        {"Btn_CleUSB", "Sur &clé USB (rien en dehors du dossier)"},
        {"Btn_Reseau", "En réseau (chemin temporaire de chaque &poste sous Windows)"},
        {"Btn_Ok", "&Appliquer"},
        {"Btn_Annuler", "A&nnuler"},
        {"Btn_Parcourir1", "Parcourir"},
        {"Btn_ParDefaut2", "Par défaut"}};
    for (const auto& [nom, texte] : boutons) QCOMPARE(Trouve<QPushButton>(fenetre, nom)->text(), texte);
  }

  void installParcourir_data() {
    // The @App/ and @Docs/ prefixes are swapped for the real folders at run time, because those
    // folders are known only then.
    QTest::addColumn<QString>("choisi");  // "@App/" and "@Docs/" begin the chosen path
    QTest::addColumn<QString>("attendu");
    QTest::newRow("under the program folder") << "@App/Tampon" << "{App}\\Tampon\\";
    QTest::newRow("under the documents") << "@Docs/VELDOMAR/Cours" << "{Mes Documents}\\VELDOMAR\\Cours\\";
    // A path outside both known folders keeps no macro; its separators become backslashes and it
    // gets a final backslash.
    QTest::newRow("elsewhere") << "/media/cle/Bilans" << "\\media\\cle\\Bilans\\";
    // An empty choice means the chooser was cancelled: the box keeps its earlier value.
    QTest::newRow("cancelled") << "" << "{App}\\tampon\\";
  }
  void installParcourir() {
    QFETCH(QString, choisi);
    QFETCH(QString, attendu);
    ProgrammeTest prog(Parametres());
    choisi.replace(QStringLiteral("@App/"), DossierApp);
    choisi.replace(QStringLiteral("@Docs/"), DossierDocuments() + QLatin1Char('/'));
    // The folder is created so that the chosen path exists on disk.
    QVERIFY(QDir().mkpath(DossierApp + QStringLiteral("Tampon")));
    QString titre, depart;
    InstalleChoixDossier([&](const QString& t, QWidget*, const QString& d) {
      titre = t;
      depart = d;
      return choisi;
    });
    DossiersInstall fenetre;
    Clique(fenetre, QStringLiteral("Btn_Parcourir2"));
    QCOMPARE(titre, QStringLiteral("Choisissez un dossier"));
    // It opens on the box's folder with its macros expanded.
    QCOMPARE(depart, DossierApp + QStringLiteral("tampon"));
    QCOMPARE(Saisies(fenetre)[2], attendu);
    // Browsing for row 2 leaves the other boxes as they were.
    QCOMPARE(Saisies(fenetre)[0], QStringLiteral("{App}\\bilan\\"));
  }

  void installAppliquerEcritEtArrete() {
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    int fins = 0;
    InstalleFinProgramme([&fins] { ++fins; });
    DossiersInstall fenetre;
    fenetre.show();
    Clique(fenetre, QStringLiteral("Btn_CleUSB"));
    // A folder typed without its final separator still gets one: names are appended to it.
    Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie1"))->setText(QStringLiteral("  /media/cle/Sorties "));
    Clique(fenetre, QStringLiteral("Btn_Ok"));

    // The whole file is rewritten with CRLF line ends: the three folder keys are replaced and the
    // other keys are kept in their order.
    QCOMPARE(Octets(FichierParametresAppli()),
             QByteArray("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\Bilans\\\r\n"
                        "[SORTIE]/media/cle/Sorties\\\r\n[DECOMPRESSION]{App}\\Tampon\\\r\n"
                        "[CLE_COURS]cle-essai\r\n[CODE_SECURITE]1234\r\n"));
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres d'installation du logiciel"));
    QCOMPARE(dialogues.messages[0].texte,
             QStringLiteral("Les modifications seront prises en compte au prochain lancement du logiciel.\n"
                            "Vous pouvez au besoin migrer le dossier des bilans maintenant.\n"
                            "Le programme va s'arrêter."));
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Information);
    // The program end is requested exactly once, and the window is hidden.
    QCOMPARE(fins, 1);
    QVERIFY(!fenetre.isVisible());

    // The next start finds the new folders.
    InitialiseDossiers(prog.dossier());
    // When the file is read again, {App} expands to DossierApp and the final backslash becomes a
    // slash, for example "/media/cle/Sorties\" gives "/media/cle/Sorties/".
    QCOMPARE(DossierBilans, DossierApp + QStringLiteral("Bilans/"));
    QCOMPARE(DossierSorties, QStringLiteral("/media/cle/Sorties/"));
  }

  void installAppliquerRefuse_data() {
    QTest::addColumn<bool>("fichierBloque");
    // -1 blanks no box, so only the blocked file causes the refusal.
    QTest::addColumn<int>("boiteVide");  // -1: none
    QTest::addColumn<QString>("debutMessage");
    QTest::newRow("settings file cannot be written") << true << -1 << "Les chemins n'ont pas pu être enregistrés dans :";
    QTest::newRow("empty results folder") << false << 0 << "Le chemin « *Bilans, groupes, élèves, suivis : » est vide.";
    QTest::newRow("blank buffer folder") << false << 2
                                         << "Le chemin « **Tampon de décompression des questionnaires : » est vide.";
  }
  void installAppliquerRefuse() {
    QFETCH(bool, fichierBloque);
    QFETCH(int, boiteVide);
    QFETCH(QString, debutMessage);
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    int fins = 0;
    InstalleFinProgramme([&fins] { ++fins; });
    DossiersInstall fenetre;
    fenetre.show();
    // A box holding only spaces counts as empty.
    if (boiteVide >= 0) Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(boiteVide))->setText(QStringLiteral("  "));
    const QString ressources = SansSlash(DossierRessources);
    if (fichierBloque) {
      // The resources folder replaced by a plain file: no write can succeed, even for root.
      QVERIFY(QDir().rename(ressources, ressources + QStringLiteral(".vrai")));
      // A plain file now stands where the folder was.
      EcritOctets(ressources, QByteArray("x"));
    }
    const QByteArray avant = Octets(FichierParametresAppli());
    Clique(fenetre, QStringLiteral("Btn_Ok"));

    // A refusal keeps the program running and the window open, shows one warning that starts with
    // the expected text, and leaves the settings file untouched.
    QCOMPARE(fins, 0);
    QVERIFY(fenetre.isVisible());
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Avertissement);
    QVERIFY2(dialogues.messages[0].texte.startsWith(debutMessage), qPrintable(dialogues.messages[0].texte));
    QCOMPARE(Octets(FichierParametresAppli()), avant);
    // The real settings file, now in the renamed folder, still holds the original text.
    if (fichierBloque) QCOMPARE(Octets(ressources + QStringLiteral(".vrai/param.txt")), Parametres().toLatin1());
  }
};

QTEST_MAIN(TstDossiersInstall)
#include "tst_dossiers_install.moc"
