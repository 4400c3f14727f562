/*
 * Tests for the folder and file helpers: expanding the `{App}`, `{Temp}` and `{Mes Documents}`
 * macros in backslash-style settings and turning chosen paths back into them, the private
 * temporary folder, folder creation and its error dialog, unique random file names, date stamps,
 * field extraction, case-insensitive path resolution and the simple-name check. Tests that expand
 * `{App}` first set the shared global `DossierApp`. `DialoguesTest` collects any message that
 * would otherwise be shown, so tests can check that none or exactly one appeared.
 */
#include <QtTest>
#include <sys/stat.h>

#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

class TstDossiers : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points the standard locations at test folders, so the user's real documents folder
  // is not used.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void macros() {
    // `{App}` expands to this global, so it must be set before any expansion; backslashes in
    // settings come out as slashes.
    DossierApp = QStringLiteral("/media/cle/Prog/");
    QCOMPARE(DossierDepuisReglage(QStringLiteral("{App}\\bilan\\")), QStringLiteral("/media/cle/Prog/bilan/"));
    QCOMPARE(DossierDepuisReglage(QStringLiteral("{Temp}ORV_Tampon\\")), DossierTemporaire() + QStringLiteral("ORV_Tampon/"));
    QCOMPARE(DossierDepuisReglage(QStringLiteral("{Mes Documents}\\VELDOMAR\\ORV\\")),
             DossierDocuments() + QStringLiteral("/VELDOMAR/ORV/"));
    // A configured folder without its final separator still gets one.
    QCOMPARE(DossierDepuisReglage(QStringLiteral("{App}\\bilan")), QStringLiteral("/media/cle/Prog/bilan/"));
    // Every occurrence is replaced, and nothing is added between them.
    QCOMPARE(RemplaceMacros(QStringLiteral("{App}{App}")), QStringLiteral("/media/cle/Prog/media/cle/Prog"));
  }

  // The temporary folder must be its own folder, not `/tmp` itself. `lstat` does not follow a
  // symbolic link, so the entry must be a real directory, with every group and other permission
  // bit clear (mode & 077 == 0).
  void dossierTemporairePrive() {
    const QString temp = DossierTemporaire();
    QVERIFY(temp.endsWith(QLatin1Char('/')));
    QVERIFY(temp != QStringLiteral("/tmp/"));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(temp).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_mode & 077, 0u);
  }

  void macrosDepuisChemin_data() {
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("stocke");
    const QString app = QStringLiteral("/media/cle/Prog");
    // Stored settings use backslashes and always end with one, whether or not the chosen path had
    // a final separator.
    QTest::newRow("program folder") << app + QStringLiteral("/Tampon") << QStringLiteral("{App}\\Tampon\\");
    QTest::newRow("with final separator") << app + QStringLiteral("/Tampon/") << QStringLiteral("{App}\\Tampon\\");
    // "Prog2" only starts like the program folder; the match must end at a separator, so no macro
    // is used.
    QTest::newRow("a name that only starts like it") << app + QStringLiteral("2/x") << QStringLiteral("\\media\\cle\\Prog2\\x\\");
    QTest::newRow("documents") << DossierDocuments() + QStringLiteral("/Cours")
                               << QStringLiteral("{Mes Documents}\\Cours\\");
    QTest::newRow("temporary") << DossierTemporaire() + QStringLiteral("T") << QStringLiteral("{Temp}T\\");
    QTest::newRow("elsewhere") << QStringLiteral("/srv/partage/bilans") << QStringLiteral("\\srv\\partage\\bilans\\");
  }
  void macrosDepuisChemin() {
    QFETCH(QString, choisi);
    QFETCH(QString, stocke);
    DossierApp = QStringLiteral("/media/cle/Prog/");
    QCOMPARE(MacrosDepuisChemin(choisi), stocke);
    // And back to the same folder.
    QCOMPARE(DossierDepuisReglage(stocke), AvecSlash(SansSlash(choisi)));
  }

  void creeDossierPartieParPartie() {
    DialoguesTest dialogues;
    QTemporaryDir dir;
    // Backslash separators are accepted; the folders are created level by level.
    QVERIFY(CreeDossier(dir.path() + QStringLiteral("\\a\\b\\c\\")));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
    QVERIFY(CreeDossier(dir.path() + QStringLiteral("/a/b/c")));  // already there: nothing to do
    // A network-style path: the root is "//server/", the share below it already exists.
    const QString reseau = QLatin1Char('/') + dir.path() + QStringLiteral("/Prog/Bilans/");
    QVERIFY(reseau.startsWith(QStringLiteral("//")));
    QVERIFY(CreeDossier(reseau));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Prog/Bilans"))).isDir());
    QVERIFY(dialogues.messages.isEmpty());
  }

  void creeDossierEchoueEtLeDit() {
    DialoguesTest dialogues;
    QTemporaryDir dir;
    // A plain file named `fichier` sits where a folder is needed, so creation below it must fail.
    QDir(dir.path()).mkpath(QStringLiteral("a"));
    EcritOctets(dir.filePath(QStringLiteral("a/fichier")), "x");
    const QString chemin = dir.path() + QStringLiteral("/a/fichier/c/");
    QVERIFY(!CreeDossier(chemin));
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Problème !"));
    QVERIFY(dialogues.messages[0].texte.startsWith(
        QStringLiteral("Une erreur est survenue lors de la tentative de création de :\n") + chemin + QLatin1Char('\n')));
    // The message must go on past the path, so some reason follows the fixed text.
    QVERIFY(dialogues.messages[0].texte.size() > QStringLiteral("Une erreur est survenue lors de la tentative de création de :\n").size() + chemin.size() + 1);
  }

  void nomUnique() {
    QTemporaryDir dir;
    {
      HasardTest hasard({0.0, 0.999, 0.5, 0.49});
      // 0 -> first letter, 0.999 -> last digit, 0.5 -> 18th letter, 0.49 -> 17th.
      QCOMPARE(NomUnique(dir.path(), QStringLiteral("USR_????.txt")), QStringLiteral("USR_A9SR.txt"));
    }
    EcritOctets(dir.filePath(QStringLiteral("USR_A.txt")), "");
    EcritOctets(dir.filePath(QStringLiteral("usr_s.txt")), "");
    QDir(dir.path()).mkpath(QStringLiteral("USR_B.txt"));
    {
      // Taken names are drawn again, a folder and another case included.
      HasardTest hasard({0.0, 0.5, 1.0 / 35, 2.0 / 35});
      QCOMPARE(NomUnique(dir.path(), QStringLiteral("USR_?.txt")), QStringLiteral("USR_C.txt"));
    }
    // A pattern without '?' is returned as it is when that name is free.
    QCOMPARE(NomUnique(dir.path(), QStringLiteral("fixe.txt")), QStringLiteral("fixe.txt"));
  }

  void tamponDate_data() {
    QTest::addColumn<QDateTime>("quand");
    QTest::addColumn<QString>("tampon");
    QTest::newRow("morning") << QDateTime(QDate(2024, 3, 15), QTime(9, 30)) << "B136";
    // The rows fit hexadecimal days since 1899-12-30, rounded: 2000-01-01 is day 36526 = 8EAE;
    // 2024-03-15 is 45366 = B136, and at 13:00 it is 45366.54 → B137.
    QTest::newRow("afternoon rounds up") << QDateTime(QDate(2024, 3, 15), QTime(13, 0)) << "B137";
    QTest::newRow("origin") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << "0";
    QTest::newRow("year 2000") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "8EAE";
  }
  void tamponDate() {
    QFETCH(QDateTime, quand);
    QFETCH(QString, tampon);
    QCOMPARE(TamponDate(quand), tampon);
  }

  void extraitChamp_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("champ");
    // Fields are separated by '|' and counted from 1.
    QTest::newRow("first") << "abc|def" << 1 << "abc";
    QTest::newRow("second") << "abc|def" << 2 << "def";
    QTest::newRow("no separator") << "abc" << 1 << "abc";
    // Without a separator the whole text is returned, whatever n is.
    QTest::newRow("no separator, any n") << "abc" << 3 << "abc";
    QTest::newRow("beyond") << "abc|def" << 3 << "";
    QTest::newRow("empty first") << "|def" << 1 << "";
  }
  void extraitChamp() {
    QFETCH(QString, texte);
    QFETCH(int, n);
    QFETCH(QString, champ);
    QCOMPARE(ExtraitChamp(texte, n), champ);
  }

  void resoutChemin() {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Bases/Anglais/exo"));
    EcritOctets(dir.filePath(QStringLiteral("Bases/Anglais/exo/TRO_A.txt")), "");
    // Each part of the path is matched on disk regardless of case, and backslashes are accepted;
    // the result uses the names as they are on disk.
    QCOMPARE(ResoutChemin(dir.path() + QStringLiteral("\\bases\\ANGLAIS\\Exo\\tro_a.TXT")),
             dir.filePath(QStringLiteral("Bases/Anglais/exo/TRO_A.txt")));
    QCOMPARE(ResoutChemin(dir.path() + QStringLiteral("/bases/anglais/")), dir.filePath(QStringLiteral("Bases/Anglais/")));
    // When a part does not exist, the path comes back exactly as given, even the parts that do
    // exist.
    QCOMPARE(ResoutChemin(dir.path() + QStringLiteral("/bases/absent.txt")), dir.path() + QStringLiteral("/bases/absent.txt"));
    // The folder and the pattern are both matched regardless of case.
    QCOMPARE(ListeFichiers(dir.filePath(QStringLiteral("bases/anglais/EXO")), QStringLiteral("tro_*.txt")),
             QStringList{QStringLiteral("TRO_A.txt")});
  }

  void nomSimple_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("simple");
    QTest::newRow("plain") << "TRO_A.txt" << true;
    // Any separator, a drive colon, ".." or an empty name makes a name not simple.
    QTest::newRow("backslash") << "..\\x.txt" << false;
    QTest::newRow("slash") << "a/b.txt" << false;
    QTest::newRow("drive") << "C:x.txt" << false;
    QTest::newRow("dots") << ".." << false;
    QTest::newRow("empty") << "" << false;
  }
  void nomSimple() {
    QFETCH(QString, nom);
    QFETCH(bool, simple);
    QCOMPARE(EstNomSimple(nom), simple);
  }
};

// These tests draw nothing on screen, so no GUI application object is created.
QTEST_GUILESS_MAIN(TstDossiers)
#include "tst_dossiers.moc"
