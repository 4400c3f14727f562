/*
 * Checks the ParamCours dialog against the descr.txt file of the current course folder. Each test
 * builds a ProgrammeTest and a DialoguesTest, writes or leaves out descr.txt, opens the dialog
 * with a user code and edits fields found by object name. It then clicks btn_ok and checks the
 * outcome. A save that succeeds is checked by reading descr.txt back, where the [IDA] value is
 * stored scrambled with CleEssai. A refused save must keep the window open, raise one message and
 * leave the file bytes as they were. DossierCours is global and is reset before each test.
 */
#include <QtTest>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/ui/choix_dossier.h"
#include "authoring/param_cours.h"
#include "tests/aide_tests/fenetres_test.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

class TstParamCours : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before each test function. QStandardPaths test mode keeps standard locations away from
  // the real user folders, and clearing DossierCours keeps one test's course from leaking into the
  // next.
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    InstalleChoixDossier({});
    DossierCours.clear();
  }

  // ---- Course description ----

  void paramCoursAllerRetour() {
    // Both objects must outlive the dialog. Messages raised by the code under test land in
    // dialogues.messages, where the tests count and read them.
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    DossierCours = DossierApp + QStringLiteral("Bases/BAS_ABC_B136K7/");
    QVERIFY(QDir().mkpath(DossierCours));
    const QString descr = DossierCours + QStringLiteral("descr.txt");
    // The tags are written in a different order from the one the save produces, and the file also
    // holds [AUTEUR] and [SITE]. Neither of those has a line after the save. The [IDA] value is
    // scrambled with CleEssai so that the dialog can read it back as ABC.
    EcritFichier(descr, QStringLiteral("[TITRE]Anglais|CM1\r\n[AUTEUR]jdupont\r\n[IDA]") + Brouille(QStringLiteral("ABC"), CleEssai) +
                            QStringLiteral("\r\n[CONTACT]Jean Dupont|12 rue des Écoles\r\n[SITE]http://exemple.fr\r\n"
                                           "[MAIL]jean@exemple.fr\r\n"));
    {
      // The code ZZZ given here must not replace the code already stored in [IDA]: the author
      // field shows ABC.
      ParamCours fenetre(QStringLiteral("ZZZ"));
      QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar - Paramètres auteur"));
      QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie0"))->text(), QStringLiteral("Anglais|CM1"));
      auto* contact = Trouve<QPlainTextEdit>(fenetre, QStringLiteral("Saisie2"));
      // The stored contact joins its lines with '|', and the dialog shows each part on its own
      // line.
      QCOMPARE(contact->toPlainText(), QStringLiteral("Jean Dupont\n12 rue des Écoles"));
      auto* ida = Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"));
      QCOMPARE(ida->text(), QStringLiteral("ABC"));
      // The stored author code cannot be edited, and the label Etiq3 is tied to that field as its
      // buddy.
      QVERIFY(ida->isReadOnly());
      QCOMPARE(Trouve<QLabel>(fenetre, QStringLiteral("Etiq3"))->buddy(), ida);
      QCOMPARE(Trouve<QPushButton>(fenetre, QStringLiteral("btn_ok"))->text(), QStringLiteral("Enregistrer et &quitter"));

      // A third contact line is added, so the save must join three parts with '|'.
      contact->setPlainText(QStringLiteral("Jean Dupont\n12 rue des Écoles\n75005 Paris"));
      // Saisie4 is the field behind [SITE], as the reload below shows. Emptying it removes the tag
      // from the file instead of writing an empty value.
      Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie4"))->clear();
      fenetre.show();
      Clique(fenetre, QStringLiteral("btn_ok"));
      // Accepted means the save went through and the dialog closed normally.
      QCOMPARE(fenetre.result(), int(QDialog::Accepted));
    }
    // The dialog is destroyed at the end of the block. Neither loading nor saving may have raised
    // any message.
    QVERIFY(dialogues.messages.isEmpty());

    const QString texte = LitFichier(descr);
    // Each line ends in CR LF, including the last one. The split therefore ends with an empty
    // element, which takeLast checks and removes before the lines are counted.
    QStringList lignes = texte.split(CRLF);
    QCOMPARE(lignes.takeLast(), QString());
    QCOMPARE(lignes.size(), 4);  // no "[SITE]", no "[AUTEUR]"
    // The lines come back in alphabetical order of tag, CONTACT, IDA, MAIL, TITRE, whatever order
    // they were read in.
    QCOMPARE(lignes[0], QStringLiteral("[CONTACT]Jean Dupont|12 rue des Écoles|75005 Paris"));
    QVERIFY(lignes[1].startsWith(QStringLiteral("[IDA]")));
    QCOMPARE(lignes[2], QStringLiteral("[MAIL]jean@exemple.fr"));
    QCOMPARE(lignes[3], QStringLiteral("[TITRE]Anglais|CM1"));
    // The stored code must not appear in clear, yet must unscramble back to ABC with CleEssai.
    const QString idaBrouille = LitCle(QStringLiteral("[IDA]"), texte);
    QVERIFY(!idaBrouille.contains(QStringLiteral("ABC")));
    QCOMPARE(Debrouille(idaBrouille, CleEssai), QStringLiteral("ABC"));

    // A second dialog reads the saved file and shows the three-line contact, the same code and an
    // empty site field.
    ParamCours relue(QStringLiteral("ZZZ"));
    QCOMPARE(Trouve<QLineEdit>(relue, QStringLiteral("Saisie3"))->text(), QStringLiteral("ABC"));
    QCOMPARE(Trouve<QPlainTextEdit>(relue, QStringLiteral("Saisie2"))->toPlainText(),
             QStringLiteral("Jean Dupont\n12 rue des Écoles\n75005 Paris"));
    QCOMPARE(Trouve<QLineEdit>(relue, QStringLiteral("Saisie4"))->text(), QString());
  }

  // Four ways a course can lack a usable author code: no [IDA] line, an empty value, blanks only,
  // or no file at all. An empty descr means no file is written.
  void paramCoursSansIdaMontreLeCodeDeLUtilisateur_data() {
    QTest::addColumn<QString>("descr");
    QTest::newRow("no [IDA] line") << "[TITRE]Allemand\r\n";
    QTest::newRow("empty [IDA]") << "[TITRE]Allemand\r\n[IDA]\r\n";
    QTest::newRow("blank [IDA]") << "[TITRE]Allemand\r\n[IDA]   \r\n";
    QTest::newRow("no descr.txt") << "";
  }
  // In every row the code JDU given to the constructor fills the author field. It is then saved,
  // scrambled with CleEssai, into a file that is created or rewritten.
  void paramCoursSansIdaMontreLeCodeDeLUtilisateur() {
    QFETCH(QString, descr);
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    DossierCours = DossierApp + QStringLiteral("Bases/BAS_X/");
    QVERIFY(QDir().mkpath(DossierCours));
    if (!descr.isEmpty()) EcritFichier(DossierCours + QStringLiteral("descr.txt"), descr);
    ParamCours fenetre(QStringLiteral("JDU"));
    QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"))->text(), QStringLiteral("JDU"));
    Clique(fenetre, QStringLiteral("btn_ok"));
    QVERIFY(dialogues.messages.isEmpty());
    const QString ecrit = LitFichier(DossierCours + QStringLiteral("descr.txt"));
    QCOMPARE(Debrouille(LitCle(QStringLiteral("[IDA]"), ecrit), CleEssai), QStringLiteral("JDU"));
  }

  // Four cases where saving must be refused. An empty cours leaves DossierCours as init cleared
  // it, so no course is selected.
  void paramCoursRefuse_data() {
    QTest::addColumn<bool>("avecCle");
    QTest::addColumn<QString>("cours");  // "" : no course selected
    QTest::addColumn<bool>("dossierPresent");
    QTest::addColumn<QString>("debutMessage");
    QTest::addColumn<QString>("titre");
    QTest::newRow("no course key") << false << "Bases/BAS_X/" << true << "Le réglage [CLE_COURS] est absent"
                                   << "Grec";
    QTest::newRow("course folder gone") << true << "Bases/BAS_X/" << false
                                        << "La description du cours n'a pas pu être enregistrée dans :" << "Grec";
    QTest::newRow("no course selected") << true << "" << false << "Aucun cours n'est sélectionné" << "Grec";
    // Paweł holds a letter Windows-1252 cannot store, so the title is refused and the message
    // names that letter.
    QTest::newRow("title outside Windows-1252") << true << "Bases/BAS_X/" << true
                                                << "Le caractère « ł » ne peut pas être enregistré" << "Paweł";
  }
  void paramCoursRefuse() {
    QFETCH(bool, avecCle);
    QFETCH(QString, cours);
    QFETCH(bool, dossierPresent);
    QFETCH(QString, debutMessage);
    QFETCH(QString, titre);
    // With avecCle false the settings lack [CLE_COURS], so the scrambled [IDA] cannot be read.
    ProgrammeTest prog(Parametres(avecCle));
    DialoguesTest dialogues;
    if (!cours.isEmpty()) DossierCours = DossierApp + cours;
    const QString descr = DossierCours + QStringLiteral("descr.txt");
    const QString contenu = QStringLiteral("[IDA]") + Brouille(QStringLiteral("ABC"), CleEssai) +
                            QStringLiteral("\r\n[TITRE]Latin\r\n");
    // When dossierPresent is false, neither the folder nor the file is created, so the save has
    // nowhere to write.
    if (dossierPresent) {
      QVERIFY(QDir().mkpath(DossierCours));
      EcritFichier(descr, contenu);
    }
    ParamCours fenetre(QStringLiteral("ZZZ"));
    // Without the key, the stored code cannot be shown, and another one must not stand for it.
    if (!avecCle) {
      QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"))->text(), QString());
      QCOMPARE(dialogues.messages.size(), 1);
      QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres auteur"));
      dialogues.messages.clear();
    }
    QVERIFY(dialogues.messages.isEmpty());
    // The bytes are taken before the click and compared after it: a refused save must not change
    // them.
    const QByteArray avant = Octets(descr);
    fenetre.show();
    Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie0"))->setText(titre);
    Clique(fenetre, QStringLiteral("btn_ok"));

    // The refusal keeps the dialog open and raises exactly one message, titled like the window,
    // whose text starts with the expected words.
    QVERIFY(fenetre.isVisible());
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres auteur"));
    QVERIFY2(dialogues.messages[0].texte.startsWith(debutMessage), qPrintable(dialogues.messages[0].texte));
    QCOMPARE(Octets(descr), avant);
    // With no course selected the path is the bare name descr.txt. This check makes sure nothing
    // was written under that name relative to the working directory.
    QVERIFY(!QFileInfo::exists(QStringLiteral("descr.txt")));
  }
};

QTEST_MAIN(TstParamCours)
#include "tst_param_cours.moc"
