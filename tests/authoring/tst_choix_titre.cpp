/*
 * Tests the title chooser. ListeTitres builds the sorted, padded list of titled files that match a
 * file pattern in a course written to disk. The OuvreTitre dialog shows that list and returns the
 * chosen file, deletes module archives after a question, or writes the titles to a file and opens
 * it. Each test builds its own Cours, which points DossierCours at fresh files. The dialog and
 * opening doubles are constructed before the dialog that uses them.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "archives_transfers/ui/ouverture.h"
#include "authoring/choix_titre.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Records what would be opened instead of opening it.
class OuvertureTest : public ServiceOuverture {
 public:
  // Registers this object through InstalleOuverture so that any open during the test is recorded
  // in ouverts. The destructor passes nullptr so that no later code reaches a destroyed object.
  OuvertureTest() { InstalleOuverture(this); }
  ~OuvertureTest() override { InstalleOuverture(nullptr); }
  // Stores the local path rather than the URL and reports success, so the caller goes on as if the
  // file had opened.
  bool Ouvre(const QUrl& url) override {
    ouverts.append(url.toLocalFile());
    return true;
  }
  QStringList ouverts;
};

// A course: screens and documents in "exo/", two module archives and their index in "mod/".
struct Cours {
  ProgrammeTest programme;
  QString dossier;

  Cours() {
    // Setting the global DossierCours is what points ListeTitres and OuvreTitre at this course. It
    // stays set after the Cours is gone, so each test builds its own.
    dossier = programme.dossier() + QStringLiteral("Bases/cours/");
    DossierCours = dossier;
    auto ecrit = [this](const QString& nom, const QString& texte) {
      // EcritFichier is given the full path, so "exo/" or "mod/" is created first.
      QDir().mkpath(QFileInfo(dossier + nom).absolutePath());
      EcritFichier(dossier + nom, texte);
    };
    ecrit(QStringLiteral("exo/TRO_b.txt"), QStringLiteral("[TITRE]Zèbre\r\n"));
    ecrit(QStringLiteral("exo/TRO_a.txt"), QStringLiteral("[TITRE]abeille\r\n"));
    // A lowercase name and a title holding "|" check that sorting goes by title and that the "|"
    // in the text does not cut the file name short in choix.
    ecrit(QStringLiteral("exo/tro_c.txt"), QStringLiteral("[TITRE]Chat | chien\r\n"));  // written on Windows
    // Has no [TITRE] line, so it is listed with an empty text.
    ecrit(QStringLiteral("exo/TRO_sans.txt"), QStringLiteral("[EXERCICE]{a}\r\n"));
    ecrit(QStringLiteral("exo/QCM_x.txt"), QStringLiteral("[TITRE]Questions\r\n"));
    // The title comes after the rich-text body, and the row data shows it is still found.
    ecrit(QStringLiteral("exo/RTF_Eau.rtf"), QStringLiteral("{\\rtf1 Eau\\par}\r\n[TITRE]L'eau\r\n"));
    ecrit(QStringLiteral("exo/TXT_lire.txt"), QStringLiteral("[TITRE]Lire\r\n"));
    ecrit(QStringLiteral("mod/MOD_un.zip"), QStringLiteral("zip"));
    ecrit(QStringLiteral("mod/MOD_deux.zip"), QStringLiteral("zip"));
    // Each index line pairs an archive name with a title, and the module titles are read from
    // here.
    ecrit(QStringLiteral("mod/index.txt"),
          QStringLiteral("MOD_un.zip|x|Premier\r\nMOD_deux.zip|x|Deuxième\r\n"));
  }
};

QStringList Noms(const QList<TitreFichier>& titres) {
  QStringList noms;
  for (const TitreFichier& t : titres) noms.append(t.fichier);
  return noms;
}

QStringList Textes(const QList<TitreFichier>& titres) {
  QStringList textes;
  // Texts are trimmed before they are compared, because each one is padded to a common width that
  // liste checks separately.
  for (const TitreFichier& t : titres) textes.append(t.texte.trimmed());
  return textes;
}

}  // namespace

class TstChoixTitre : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void liste_data() {
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<int>("largeur");
    // A screen without a title is listed with an empty text, first.
    QTest::newRow("screens of a kind") << QStringLiteral("TRO_*.txt")
                                       << QStringList{"", "abeille", "Chat | chien", "Zèbre"}
                                       << QStringList{"TRO_sans.txt", "TRO_a.txt", "tro_c.txt", "TRO_b.txt"} << 103;
    // "RTF_*.*" also lists TXT_lire.txt, and each document's text carries its file name in
    // lowercase inside parentheses.
    QTest::newRow("documents: rich text and plain text")
        << QStringLiteral("RTF_*.*") << QStringList{"L'eau (rtf_eau.rtf)", "Lire (txt_lire.txt)"}
        << QStringList{"RTF_Eau.rtf", "TXT_lire.txt"} << 103;
    // Module titles come from index.txt and sort by title, at a smaller width than the other rows.
    QTest::newRow("modules from the index") << QStringLiteral("MOD_*.zip") << QStringList{"Deuxième", "Premier"}
                                            << QStringList{"MOD_deux.zip", "MOD_un.zip"} << 80;
  }
  void liste() {
    QFETCH(QString, motif);
    QFETCH(QStringList, textes);
    QFETCH(QStringList, noms);
    QFETCH(int, largeur);
    Cours cours;
    // Reads from the DossierCours that the Cours above has just set.
    const QList<TitreFichier> titres = ListeTitres(motif);
    QCOMPARE(Textes(titres), textes);
    QCOMPARE(Noms(titres), noms);
    // Every entry for a pattern has the same length, so the texts are padded to one width.
    for (const TitreFichier& t : titres) QCOMPARE(t.texte.size(), largeur);
  }

  // "Ok" gives the file of the line chosen, even when its title holds "|"; "Annuler" nothing.
  void choix() {
    Cours cours;
    DialoguesTest dialogues;
    // With no current row, Ok and Supprimer stay disabled.
    OuvreTitre fenetre(QStringLiteral("TRO_*.txt"));
    QVERIFY(!fenetre.BtnOk()->isEnabled());
    QVERIFY(!fenetre.BtnSupprimer()->isEnabled());
    // Row 2 is tro_c.txt in title order, the entry whose title holds "|".
    fenetre.ListeTitres()->setCurrentRow(2);
    QVERIFY(fenetre.BtnOk()->isEnabled());
    QTest::mouseClick(fenetre.BtnOk(), Qt::LeftButton);
    QCOMPARE(fenetre.Choix(), QStringLiteral("tro_c.txt"));
    QCOMPARE(fenetre.result(), int(QDialog::Accepted));

    OuvreTitre annule(QStringLiteral("TRO_*.txt"));
    // The dialog is shown so that Escape reaches it. Escape rejects, leaving Choix empty even
    // though a row was current.
    annule.show();
    annule.ListeTitres()->setCurrentRow(1);
    QTest::keyClick(&annule, Qt::Key_Escape);
    QVERIFY(annule.Choix().isEmpty());

    // From the keyboard: arrows then Enter.
    OuvreTitre clavier(QStringLiteral("TRO_*.txt"));
    clavier.show();
    clavier.ListeTitres()->setFocus();
    // The result TRO_a.txt, which is row 1, shows that the first Down lands on row 0 and the
    // second on row 1. Return then accepts like Ok.
    QTest::keyClick(clavier.ListeTitres(), Qt::Key_Down);
    QTest::keyClick(clavier.ListeTitres(), Qt::Key_Down);
    QTest::keyClick(clavier.ListeTitres(), Qt::Key_Return);
    QCOMPARE(clavier.Choix(), QStringLiteral("TRO_a.txt"));
  }

  // "Supprimer" deletes a module archive of "mod/" after the question, and never a screen.
  void supprimer() {
    Cours cours;
    DialoguesTest dialogues;
    // The first question is answered yes. The second click below finds no answer left, and the
    // file stays.
    dialogues.reponses = {true};
    OuvreTitre modules(QStringLiteral("MOD_*.zip"));
    // Row 1 is MOD_un.zip because modules are listed by title, and "Deuxième" comes before
    // "Premier".
    modules.ListeTitres()->setCurrentRow(1);
    QTest::mouseClick(modules.BtnSupprimer(), Qt::LeftButton);
    QVERIFY(!QFile::exists(cours.dossier + QStringLiteral("mod/MOD_un.zip")));
    QVERIFY(QFile::exists(cours.dossier + QStringLiteral("mod/MOD_deux.zip")));
    QCOMPARE(modules.ListeTitres()->count(), 1);
    // After the deletion the list shrinks to one line and the current row moves to 0.
    QCOMPARE(modules.ListeTitres()->currentRow(), 0);
    QCOMPARE(modules.EtiqCommentaire()->text(),
             QStringLiteral("Il faudra réindexer le cours pour actualiser l'index des modules."));
    QCOMPARE(dialogues.questions.size(), 1);
    QCOMPARE(dialogues.questions[0].texte, QStringLiteral("On supprime définitivement le fichier ?"));

    // "Non" keeps it.
    QTest::mouseClick(modules.BtnSupprimer(), Qt::LeftButton);
    QVERIFY(QFile::exists(cours.dossier + QStringLiteral("mod/MOD_deux.zip")));

    // A screen is never deleted, even with a file of its name in "mod/".
    EcritFichier(cours.dossier + QStringLiteral("mod/TRO_a.txt"), QStringLiteral("copie"));
    dialogues.reponses = {true};
    OuvreTitre ecrans(QStringLiteral("TRO_*.txt"));
    ecrans.ListeTitres()->setCurrentRow(1);
    QTest::mouseClick(ecrans.BtnSupprimer(), Qt::LeftButton);
    QVERIFY(QFile::exists(cours.dossier + QStringLiteral("mod/TRO_a.txt")));
    QVERIFY(QFile::exists(cours.dossier + QStringLiteral("exo/TRO_a.txt")));
    // Nothing was deleted, so no reindex note is shown.
    QVERIFY(ecrans.EtiqCommentaire()->text().isEmpty());
  }

  // "Imprimer" writes the titles to the outputs folder and opens the file.
  void imprimer() {
    Cours cours;
    OuvertureTest ouverture;
    OuvreTitre fenetre(QStringLiteral("RTF_*.*"));
    QTest::mouseClick(fenetre.BtnImprimer(), Qt::LeftButton);
    const QString chemin = DossierSorties + QStringLiteral("veldomar_titres.txt");
    // Titles are written without their padding, one per CRLF line, in list order.
    QCOMPARE(LitFichier(chemin), QStringLiteral("L'eau (rtf_eau.rtf)\r\nLire (txt_lire.txt)\r\n"));
    // Exactly one open is made, and it is of the written file.
    QCOMPARE(ouverture.ouverts, QStringList{chemin});
  }
};

QTEST_MAIN(TstChoixTitre)
#include "tst_choix_titre.moc"
