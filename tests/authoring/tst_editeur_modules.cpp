/*
 * Runs the module editor window end to end. PrepareCours writes a course key, a course
 * description, the list of screen kinds and one document into the course and resource folders.
 * EditeurModules lists kinds, then titles, then the module's granules. It opens a kind's editor
 * for new screens, and saves and indexes the module so the lesson player can run it. SurProchaine
 * acts on the next EditeurTrous window, so it is set up before the click that opens that editor.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "authoring/choix_titre.h"
#include "authoring/fenetre_editeur.h"
#include "authoring/modules/editeur_modules.h"
#include "authoring/trous/editeur_trous.h"
#include "navigation/catalogue.h"
#include "navigation/resultats.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/players/banc_module.h"

namespace {

// The installation's course key and a course "Demo" with a description, a document and the kinds.
void PrepareCours() {
  // Appends the course key line to the settings file and keeps its earlier content.
  EcritFichier(FichierParametresAppli(),
               LitFichier(FichierParametresAppli()) + QStringLiteral("[CLE_COURS]k7m5p3s9\r\n"));
  EcritFichier(DossierCours + QStringLiteral("descr.txt"),
               QStringLiteral("[TITRE]Cours démo\r\n[CONTACT]Mme Martin\r\n"));
  // Each line is a kind's label and its prefix. "Relier" is given no editor, which the second test
  // relies on.
  EcritFichier(DossierRessources + QStringLiteral("type_exos.txt"),
               QStringLiteral("Texte à trous|TRO_\r\nRelier|RET_\r\nDocument texte|TXT_\r\n"));
  QDir().mkpath(DossierCours + QStringLiteral("exo"));
  EcritFichier(DossierCours + QStringLiteral("exo/TXT_lire.txt"),
               QStringLiteral("[TITRE]Une histoire\r\n[TEXTE]Il était une fois un chat.\r\n"));
}

void Choisit(QListWidget* liste, const QString& texte) {
  // MatchStartsWith lets a caller pass only the start of a line. QVERIFY2 returns on no match;
  // otherwise the click on the first match selects it the way a user would.
  const QList<QListWidgetItem*> items = liste->findItems(texte, Qt::MatchStartsWith);
  QVERIFY2(!items.isEmpty(), qPrintable(texte));
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(items[0]).center());
}

}  // namespace

class TstEditeurModules : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // From nothing: a gap-fill screen written in its editor, a document of the course, a module
  // saved and indexed, and the lesson played by a pupil with the right result line.
  void moduleDeRien() {
    BancModule banc({});
    PrepareCours();
    // This code appears in the saved module's name, "MOD_ABC_…".
    Utilisateur.IDA = QStringLiteral("ABC");
    HasardTest hasard({0.0, 0.5});
    EditeurModules e;
    e.show();
    QVERIFY(e.windowTitle().endsWith(QStringLiteral(" - non enregistré")));
    // Saving stays disabled until the module has content.
    QVERIFY(!e.Btn(EditeurModules::BtnEnregistrer)->isEnabled());

    // A new gap-fill screen, written and saved in its editor.
    Choisit(e.ListeExos(), QStringLiteral("Texte à trous"));
    SurProchaine<EditeurTrous>([](EditeurTrous* t) {
      QTest::keyClicks(t->Saisie(QStringLiteral("[TITRE]")), QStringLiteral("Le chat"));
      QTest::keyClicks(t->Saisie(QStringLiteral("[EXERCICE]")), QStringLiteral("Le {chat} dort."));
      Clique(t->Btn(FenetreEditeur::BtnEnregistrer));
      t->close();
    });
    Clique(e.Btng(EditeurModules::NouvelEcran));
    // Once the gap-fill editor has saved and closed, its screen appears among the titles.
    QCOMPARE(e.ListeTitres()->count(), 1);
    Choisit(e.ListeTitres(), QStringLiteral("Le chat"));
    Clique(e.Btng(EditeurModules::Ajouter));

    Choisit(e.ListeExos(), QStringLiteral("Document texte"));
    Choisit(e.ListeTitres(), QStringLiteral("Une histoire"));
    Clique(e.Btng(EditeurModules::Ajouter));
    QCOMPARE(e.ListeGranules()->count(), 2);
    // Ajouter makes the new granule current, so Monter moves the document first; Descendre then
    // restores the order.
    QCOMPARE(e.ListeGranules()->currentRow(), 1);
    Clique(e.Btng(EditeurModules::Monter));
    QCOMPARE(e.Modele().granules[0].fichier, QStringLiteral("TXT_lire.txt"));
    Clique(e.Btng(EditeurModules::Descendre));

    e.SaisieTitre()->setFocus();
    QTest::keyClicks(e.SaisieTitre(), QStringLiteral("Le chat dort"));
    QVERIFY(e.Btn(EditeurModules::BtnEnregistrer)->isEnabled());
    // Saving names the file, puts the name in the caption and indexes the module, so ChargeLecons
    // finds one lesson with the typed title.
    Clique(e.Btn(EditeurModules::BtnEnregistrer));
    const QString nom = e.Modele().Fichier();
    QVERIFY(nom.startsWith(QStringLiteral("MOD_ABC_")));
    QVERIFY(e.windowTitle().startsWith(nom + QStringLiteral(" - ")));
    QVERIFY(!e.Modele().Modifie());
    // No message means the save raised no warning.
    QCOMPARE(banc.dialogues.messages.size(), 0);
    const QList<EntreeListe> lecons = ChargeLecons();
    QCOMPARE(lecons.size(), 1);
    QCOMPARE(lecons[0].texte.trimmed(), QStringLiteral("Le chat dort"));
    QCOMPARE(lecons[0].donnee, nom);
    e.close();

    // One action list per screen: the gap-fill screen types "chat", checks and goes on, while the
    // document only needs "Suite".
    JoueurEcrans joueur({{QStringLiteral("saisie:SaisieTrou0:chat"), QStringLiteral("texte:Vérifier"),
                          QStringLiteral("texte:Suite")},
                         {QStringLiteral("texte:Suite")}},
                        banc.confirmation);
    QVERIFY(LanceLecon(nom));
    QCOMPARE(joueur.Erreurs(), QStringList());
    // The expected result line uses FormatDuree(0), so the played lesson counts as taking no time.
    QCOMPARE(banc.Fichier(QStringLiteral(".txt")),
             QStringLiteral("[ID]eleve\r\n[DAT]2024-03-15|[BAS]Cours démo|[MOD]Le chat dort|[DUM]") + FormatDuree(0) +
                 QStringLiteral("|[ATR]1|[TRO]1|[ERR]0|[HLP]0|[TER]1|[PAS]0|\r\n"));
  }

  // A kind without an editor says so; the granule commands follow the current lines.
  void sansEditeurEtBoutons() {
    BancModule banc({});
    PrepareCours();
    EditeurModules e;
    e.show();
    Choisit(e.ListeExos(), QStringLiteral("Relier"));
    // A kind with no editor only shows the message, and with no title chosen Ajouter stays
    // disabled.
    Clique(e.Btng(EditeurModules::NouvelEcran));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Il n'existe pas encore d'éditeur pour les écrans « Relier »."));
    QVERIFY(!e.Btng(EditeurModules::Ajouter)->isEnabled());
    Choisit(e.ListeExos(), QStringLiteral("Document texte"));
    Choisit(e.ListeTitres(), QStringLiteral("Une histoire"));
    QVERIFY(e.Btng(EditeurModules::Ajouter)->isEnabled());
    // Inserer stays disabled while the granule list is empty.
    QVERIFY(!e.Btng(EditeurModules::Inserer)->isEnabled());
    QTest::keyClick(e.ListeTitres(), Qt::Key_Return);  // adds it, as "Ajouter"
    QCOMPARE(e.ListeGranules()->count(), 1);
    // With a single granule there is nowhere to move it.
    QVERIFY(!e.Btng(EditeurModules::Monter)->isEnabled());
    QVERIFY(!e.Btng(EditeurModules::Descendre)->isEnabled());
    QVERIFY(e.Btng(EditeurModules::Enlever)->isEnabled());
    QVERIFY(!e.Btng(EditeurModules::Imprimer)->isEnabled());  // not saved yet

    // Closing with changes asks; "Non" keeps the window.
    QVERIFY(!e.close());
    QCOMPARE(banc.dialogues.questions.last().texte,
             QStringLiteral("Voulez-vous abandonner ce module sans sauver les modifications ?"));
    banc.dialogues.reponses = {true};
    QVERIFY(e.close());
  }
};

QTEST_MAIN(TstEditeurModules)
#include "tst_editeur_modules.moc"
