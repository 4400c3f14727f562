/*
 * Drives the Gestion administration window through its widgets, with fake dialogs, a fake program
 * folder and a fake URL opener, and checks what ends up in the account and settings files. Each
 * test first builds a Fixture, which writes three accounts: two in group CM1 and one marked [ISA]1
 * with a password. It then opens a fresh Gestion and shows it. Because f is declared before g, the
 * window is destroyed before ~Fixture resets FixeIterationsPourTests to 0. Results are read back
 * from the files with LitFichier and LitCleFichier rather than taken from the window.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "administration/gestion.h"
#include "navigation/comptes.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Toggles the check state of row ligne with a real mouse click, in the viewport coordinates that
// visualItemRect returns; the 10-pixel offset only works while the box lies within the first
// pixels of the row.
void Coche(QListWidget* liste, int ligne) {
  QListWidgetItem* item = liste->item(ligne);
  const QRect r = liste->visualItemRect(item);
  // The tick box sits at the start of the line.
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
}

// The three fakes are constructed before the body writes the accounts, and destroyed after the
// body of ~Fixture has run.
struct Fixture {
  ProgrammeTest programme;
  DialoguesTest dialogues;
  OuvertureTest ouverture;
  Fixture() {
    FixeIterationsPourTests(1000);
    // USR_a has a header, then one result line; fiche() checks that a save carries that line
    // through untouched.
    EcritFichier(DossierBilans + "USR_a.txt", "[ID]albert\r\n[MOP]x\r\n[GRP]CM1\r\n[DAT]2024-03-15|[BAS]C|[MOD]M|[DUM]07|"
                                              "[ATR]4|[TRO]3|[ERR]1|[HLP]2|[TER]1|[PAS]0|\r\n");
    EcritFichier(DossierBilans + "USR_b.txt", "[ID]bernard\r\n[GRP]CM1\r\n");
    // [ISA]1 makes this the account that the tests below treat as an author, which keeps its
    // password and cannot be deleted.
    EcritFichier(DossierBilans + "USR_p.txt", "[ID]professeur\r\n[ISA]1\r\n[MOP]y\r\n");
  }
  ~Fixture() { FixeIterationsPourTests(0); }
};

}  // namespace

class TstGestion : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // An account chosen, its group changed and saved; the password never shown.
  void fiche() {
    Fixture f;
    Gestion g;
    g.show();
    // Row 0 is USR_a and row 2 is USR_p, as the later setCurrentRow and Coche calls assume.
    QCOMPARE(g.ListeUtilisateurs()->count(), 3);
    // The save button only appears once a field has been edited.
    QVERIFY(!g.Btn(Gestion::BtnEnregistrer)->isVisible());
    g.ListeUtilisateurs()->setCurrentRow(0);
    QCOMPARE(g.Saisie(Gestion::ChampID)->text(), QStringLiteral("albert"));
    // Selecting an account fills the fields from its file, yet the password field stays empty even
    // though USR_a stores [MOP]x.
    QVERIFY(g.Saisie(Gestion::ChampMotDePasse)->text().isEmpty());
    QCOMPARE(g.EtiqNomfic()->text(), QStringLiteral("USR_a.txt"));
    g.Saisie(Gestion::ChampGRP)->setFocus();
    // selectAll makes the typed CM2 replace CM1 instead of being added to it.
    g.Saisie(Gestion::ChampGRP)->selectAll();
    QTest::keyClicks(g.Saisie(Gestion::ChampGRP), QStringLiteral("CM2"));
    QVERIFY(g.Btn(Gestion::BtnEnregistrer)->isVisible());
    Clique(g.Btn(Gestion::BtnEnregistrer));
    QCOMPARE(f.dialogues.messages.last().texte, QStringLiteral("Fiche utilisateur enregistrée"));
    const QString texte = LitFichier(DossierBilans + "USR_a.txt");
    // Only [GRP] may change; the stored [MOP] and the result line must come through the save as
    // they were.
    QVERIFY(texte.contains(QStringLiteral("[GRP]CM2\r\n")));
    QVERIFY(texte.contains(QStringLiteral("[MOP]x\r\n")));
    QVERIFY(texte.contains(QStringLiteral("[DAT]2024-03-15|")));
    // An author's password cannot be removed.
    g.ListeUtilisateurs()->setCurrentRow(2);
    QVERIFY(!g.SansMotDePasse()->isEnabled());
  }

  // Ticks show the commands; the export opens in the spreadsheet; an author survives deletion.
  void selection() {
    Fixture f;
    Gestion g;
    g.show();
    // The Bilans button stays hidden until at least one account is ticked.
    QVERIFY(!g.Btn(Gestion::BtnBilans)->isVisible());
    Coche(g.ListeUtilisateurs(), 0);
    QVERIFY(g.Btn(Gestion::BtnBilans)->isVisible());
    Clique(g.Btn(Gestion::BtnBilans));
    // The fake opener records the URL it is asked to open, so exactly one open is expected.
    QCOMPARE(f.ouverture.urls.size(), 1);
    QVERIFY(f.ouverture.urls[0].toLocalFile().endsWith(QStringLiteral("Export_Bilans.csv")));

    // The chart of the ticked account, saved as a picture.
    SurProchaine<QDialog>([](QDialog* d) {
      Clique(d->findChild<QPushButton*>(QStringLiteral("Btn_Image")));
      d->accept();
    }, &g);
    Clique(g.Btn(Gestion::BtnProgres));
    QVERIFY(QFileInfo(DossierSorties + QStringLiteral("Progres.png")).size() > 0);

    // Row 2 is ticked as well as row 0, so the deletion covers one pupil and the author.
    Coche(g.ListeUtilisateurs(), 2);
    // The queued true is the answer to the confirmation question.
    f.dialogues.reponses = {true};
    Clique(g.Btn(Gestion::BtnSupprimer));
    QCOMPARE(f.dialogues.questions.last().texte,
             QStringLiteral("On efface définitivement tous les utilisateurs sélectionnés ainsi que leurs bilans"));
    QCOMPARE(f.dialogues.messages.last().texte, QStringLiteral("Un administrateur/auteur ne peut pas être supprimé."));
    // Two accounts remain: USR_a was deleted, and USR_p stayed with the message explaining why.
    QCOMPARE(g.ListeUtilisateurs()->count(), 2);
    QVERIFY(!QFile::exists(DossierBilans + "USR_a.txt"));
  }

  // The group of the field ticks its members; case counts.
  void groupe() {
    Fixture f;
    Gestion g;
    g.show();
    // The group button stays hidden until the group field holds text.
    QVERIFY(!g.Btn(Gestion::BtnSelectionnerGroupe)->isVisible());
    g.Saisie(Gestion::ChampGRP)->setFocus();
    QTest::keyClicks(g.Saisie(Gestion::ChampGRP), QStringLiteral("CM1"));
    Clique(g.Btn(Gestion::BtnSelectionnerGroupe));
    // Rows 0 and 1 are the two CM1 accounts; row 2 has no [GRP] line.
    QCOMPARE(g.ListeUtilisateurs()->item(0)->checkState(), Qt::Checked);
    QCOMPARE(g.ListeUtilisateurs()->item(1)->checkState(), Qt::Checked);
    QCOMPARE(g.ListeUtilisateurs()->item(2)->checkState(), Qt::Unchecked);
    Clique(g.Btn(Gestion::BtnDeselectionner));
    QCOMPARE(g.ListeUtilisateurs()->item(0)->checkState(), Qt::Unchecked);
  }

  // A switch is written at once.
  void interrupteur() {
    Fixture f;
    Gestion g;
    g.show();
    // The window's switch at index 3 writes [PLEIN_ECRAN] into the user settings file as soon as
    // it is clicked.
    Clique(g.Coche(3));
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()), QStringLiteral("1"));
    // The click also sets the in-memory PleinEcranDefaut, not only the file.
    QVERIFY(PleinEcranDefaut);
    Clique(g.Coche(3));
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()), QStringLiteral("0"));
  }

  // At the first visit the shipped codes are replaced; a code typed twice differently changes nothing.
  void codesPremiereVisite() {
    Fixture f;
    // Appends the shipped codes in clear to the application settings file, so the first visit
    // finds them.
    EcritFichier(FichierParametresAppli(), LitFichier(FichierParametresAppli()) +
                                               QStringLiteral("[CODE_SECURITE]8617\r\n[CODE_ACCES_FTP]57480926\r\n"));
    Gestion g;
    // The answers are used in order: 9876 twice for the security code, then 1111 and 2222 for the
    // second code, which do not match.
    f.dialogues.saisies = {QStringLiteral("9876"), QStringLiteral("9876"), QStringLiteral("1111"), QStringLiteral("2222")};
    g.DemandeCodes(true);
    const QString securite = LitCleFichier(QStringLiteral("[CODE_SECURITE]"), FichierParametresAppli());
    // The new security code is stored in a form that VerifieCode accepts, while the second code
    // keeps its shipped value.
    QVERIFY(VerifieCode(QStringLiteral("9876"), securite));
    QCOMPARE(LitCleFichier(QStringLiteral("[CODE_ACCES_FTP]"), FichierParametresAppli()), QStringLiteral("57480926"));
    QCOMPARE(f.dialogues.messages.last().texte,
             QStringLiteral("Le code et sa confirmation sont différents : rien n'a changé."));
  }

  // Installed for the whole computer the settings file is the technician's: no code is asked, the
  // first visit says so once, the "Codes d'accès" button each time.
  void codesFichierProtege_data() {
    QTest::addColumn<bool>("premiere");
    QTest::addColumn<int>("messagesApresDeuxVisites");
    // Over two calls, the first-visit notice is given once, while the button repeats it on every
    // call.
    QTest::newRow("first visit: told once") << true << 1;
    QTest::newRow("button: told each time") << false << 2;
  }
  void codesFichierProtege() {
    QFETCH(bool, premiere);
    QFETCH(int, messagesApresDeuxVisites);
    Fixture f;
    EcritFichier(FichierParametresAppli(), LitFichier(FichierParametresAppli()) +
                                               QStringLiteral("[CODE_SECURITE]8617\r\n[CODE_ACCES_FTP]57480926\r\n"));
    // The check is replaced: root, who may run the tests, writes anywhere.
    InstalleTestEcriture([](const QString& chemin) { return !chemin.contains(QStringLiteral("/Ressources")); });
    Gestion g;
    f.dialogues.saisies = {QStringLiteral("9876"), QStringLiteral("9876")};
    g.DemandeCodes(premiere);
    g.DemandeCodes(premiere);
    // Reset with an empty function before the checks, so that a failing QVERIFY does not leave the
    // write test installed.
    InstalleTestEcriture({});
    // No question was asked, so neither queued answer was used.
    QVERIFY(f.dialogues.questions.isEmpty());
    QCOMPARE(f.dialogues.messages.size(), messagesApresDeuxVisites);
    QVERIFY(f.dialogues.messages[0].texte.contains(FichierParametresAppliReel()));
    QVERIFY(f.dialogues.messages[0].texte.contains(QStringLiteral("droits d'administrateur")));
    QCOMPARE(LitCleFichier(QStringLiteral("[CODE_SECURITE]"), FichierParametresAppli()), QStringLiteral("8617"));
  }
};

QTEST_MAIN(TstGestion)
#include "tst_gestion.moc"
