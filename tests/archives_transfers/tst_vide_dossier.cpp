/*
 * Tests VideDossier, which deletes the files of a folder that match a pattern, taken from the path
 * or passed as an argument. It leaves subfolders and the targets of links alone. It refuses, with
 * one warning, protected folders: home, documents, the temporary root, the program, its results
 * and outputs folders and its own folders, and also roots and empty or relative paths. Home and
 * the temporary root are pointed into a temporary folder for the whole run. Each test checks which
 * files remain and what was said.
 */
#include <QScopeGuard>
#include <QtTest>

#include "archives_transfers/vide_dossier.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"

namespace {

void Cree(const QString& chemin, const QByteArray& octets = "x") {
  // The parent folders are created first, so nested names such as "sous/c.txt" can be written.
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  EcritOctets(chemin, octets);
}

QStringList Fichiers(const QString& dossier) {
  // Only files are listed, hidden ones included, in name order. This is why ".cache" sorts before
  // "B.WAV" and "a.txt". Subfolders never appear.
  return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

class TstVideDossier : public QObject {
  Q_OBJECT

  QTemporaryDir faux_;
  QByteArray homeAvant_, tmpAvant_;

 private Q_SLOTS:
  void initTestCase() {
    // Home and temporary root point into our own folder, so that a guard failure costs nothing.
    QStandardPaths::setTestModeEnabled(true);
    // The previous values are kept so they can be put back when the run ends.
    homeAvant_ = qgetenv("HOME");
    tmpAvant_ = qgetenv("TMPDIR");
    QDir(faux_.path()).mkpath(QStringLiteral("maison/Documents"));
    QDir(faux_.path()).mkpath(QStringLiteral("tmp"));
    qputenv("HOME", (faux_.path() + QStringLiteral("/maison")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (faux_.path() + QStringLiteral("/maison/Documents")).toUtf8());
    qputenv("TMPDIR", (faux_.path() + QStringLiteral("/tmp")).toUtf8());
  }
  void cleanupTestCase() {
    qputenv("HOME", homeAvant_);
    // A null value means TMPDIR was unset before, so it is unset again rather than set to an empty
    // value.
    if (tmpAvant_.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", tmpAvant_);
    qunsetenv("XDG_DOCUMENTS_DIR");
  }

  void videLesFichiersGardeLesSousDossiers_data() {
    QTest::addColumn<QString>("suffixe");  // appended to the folder path
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QStringList>("restent");
    const QStringList tout;
    QTest::newRow("every file") << "/" << QString() << tout;
    QTest::newRow("without final slash") << "" << QString() << tout;
    // A Windows "\*.*" suffix counts as every file.
    QTest::newRow("Windows *.*") << "\\*.*" << QString() << tout;
    // "*.TXT" removes a.txt, so the pattern ignores case. The files in "sous" stay in every row.
    QTest::newRow("pattern in the path, other case")
        << "/*.TXT" << QString() << QStringList{".cache", "B.WAV", "script.dat"};
    QTest::newRow("pattern as argument") << "/"
                                         << "*.wav" << QStringList{".cache", "a.txt", "script.dat"};
  }
  void videLesFichiersGardeLesSousDossiers() {
    QFETCH(QString, suffixe);
    QFETCH(QString, motif);
    QFETCH(QStringList, restent);
    DialoguesTest dialogues;
    QTemporaryDir t;
    const QString d = t.path() + QStringLiteral("/tampon");
    for (const char* nom : {"a.txt", "B.WAV", ".cache", "script.dat", "sous/c.txt", "sous/d.wav"})
      Cree(d + QLatin1Char('/') + QLatin1String(nom));

    QVERIFY(VideDossier(d + suffixe, motif));
    QCOMPARE(Fichiers(d), restent);
    // Emptying never goes down into subfolders, so both files of "sous" remain.
    QCOMPARE(Fichiers(d + QStringLiteral("/sous")), (QStringList{"c.txt", "d.wav"}));
    QVERIFY(dialogues.messages.isEmpty());
  }

  void unLienNEstPasSuivi() {
    DialoguesTest dialogues;
    QTemporaryDir t;
    const QString d = t.path() + QStringLiteral("/tampon/");
    const QString dehors = t.path() + QStringLiteral("/dehors/");
    Cree(dehors + QStringLiteral("precieux.txt"), "garde-moi");
    Cree(dehors + QStringLiteral("dossier/aussi.txt"), "moi aussi");
    QDir().mkpath(d);
    // Three links are made: one to a file, one to a folder and one to a missing target.
    QVERIFY(QFile::link(dehors + QStringLiteral("precieux.txt"), d + QStringLiteral("lien.txt")));
    QVERIFY(QFile::link(dehors + QStringLiteral("dossier"), d + QStringLiteral("lien_dossier")));
    QVERIFY(QFile::link(dehors + QStringLiteral("absent"), d + QStringLiteral("lien_casse")));

    QVERIFY(VideDossier(d));
    // All three links are gone, broken one included, yet the files they pointed to are unchanged.
    QCOMPARE(QDir(d).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(Octets(dehors + QStringLiteral("precieux.txt")), QByteArray("garde-moi"));
    QCOMPARE(Octets(dehors + QStringLiteral("dossier/aussi.txt")), QByteArray("moi aussi"));
  }

  void dossierAbsentRienAFaire() {
    DialoguesTest dialogues;
    QTemporaryDir t;
    // A missing folder counts as success and gives no warning.
    QVERIFY(VideDossier(t.path() + QStringLiteral("/rien/")));
    QVERIFY(dialogues.messages.isEmpty());
  }

  void dossiersProtegesRefuses_data() {
    QTest::addColumn<QString>("quel");
    QTest::newRow("home") << "home";
    QTest::newRow("home with final slash") << "home/";
    QTest::newRow("documents") << "documents";
    QTest::newRow("temporary root") << "tmp";
    QTest::newRow("program folder") << "app";
    QTest::newRow("program folder, Windows form") << "app\\";
    QTest::newRow("program folder through /./") << "app/./";
    QTest::newRow("results folder") << "bilans";
    QTest::newRow("outputs folder") << "sorties";
    QTest::newRow("a link to the program folder") << "lien";
  }
  void dossiersProtegesRefuses() {
    QFETCH(QString, quel);
    ProgrammeTest programme;
    DialoguesTest dialogues;
    QDir().mkpath(DossierBilans);
    QDir().mkpath(DossierSorties);
    const QString lien = faux_.path() + QStringLiteral("/lien_app");
    // faux_ lasts across rows, so the link left by the previous row is removed before it is made
    // again.
    QFile::remove(lien);
    QVERIFY(QFile::link(SansSlash(DossierApp), lien));

    QString d;
    // The row's key is the text before the first slash or backslash, and the rest is appended to
    // the folder. For example, "app\\" gives base "app" and suffix "\\".
    const QString base = quel.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('\\'), 0, 0);
    const QString fin = quel.mid(base.size());
    if (base == QLatin1String("home")) d = QDir::homePath();
    if (base == QLatin1String("documents")) d = DossierDocuments();
    if (base == QLatin1String("tmp")) d = QDir::tempPath();
    if (base == QLatin1String("app")) d = SansSlash(DossierApp);
    if (base == QLatin1String("bilans")) d = SansSlash(DossierBilans);
    if (base == QLatin1String("sorties")) d = SansSlash(DossierSorties);
    if (base == QLatin1String("lien")) d = lien;
    // Every folder tried must lie inside a temporary folder, so a failing guard only deletes test
    // files.
    QVERIFY(d.startsWith(faux_.path()) || d.startsWith(programme.racine.path()));
    const QString temoin = d + QStringLiteral("/temoin.txt");
    Cree(temoin);

    QVERIFY(!VideDossier(d + fin));
    QVERIFY(QFile::exists(temoin));
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("ne peut pas être vidé")));
    // The witness file is removed because home, documents and the temporary root persist across
    // rows.
    QFile::remove(temoin);
  }

  // An empty or relative folder is the working folder: nothing of it goes.
  void dossierIncompletRefuse_data() {
    QTest::addColumn<QString>("dossier");
    QTest::newRow("empty") << "";
    QTest::newRow("pattern only") << "*.*";
    QTest::newRow("working folder") << ".";
    QTest::newRow("relative") << "tampon";
    QTest::newRow("relative, Windows form") << "tampon\\";
    QTest::newRow("relative with a pattern") << "tampon/*.txt";
  }
  void dossierIncompletRefuse() {
    QFETCH(QString, dossier);
    DialoguesTest dialogues;
    QTemporaryDir t;
    Cree(t.filePath(QStringLiteral("ici.txt")));
    Cree(t.filePath(QStringLiteral("tampon/dedans.txt")));
    const QString avant = QDir::currentPath();
    // The working folder is moved into the temporary folder, so a path wrongly read as relative
    // would hit these witness files.
    QVERIFY(QDir::setCurrent(t.path()));
    // The guard puts the working folder back even when a check ends the test early.
    const auto retour = qScopeGuard([&] { QDir::setCurrent(avant); });

    QVERIFY(!VideDossier(dossier));
    // Both witness files must remain: the one in the working folder and the one in its "tampon"
    // subfolder.
    QCOMPARE(Fichiers(t.path()), QStringList{QStringLiteral("ici.txt")});
    QCOMPARE(Fichiers(t.filePath(QStringLiteral("tampon"))), QStringList{QStringLiteral("dedans.txt")});
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("Aucun fichier n'a été supprimé")));
  }

  // Around a program kept in "ecole/orvalis": what holds it and its own folders are refused; the
  // buffer below it and folders beside it are not.
  void dossiersDuProgramme_data() {
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<bool>("refuse");
    QTest::newRow("folder holding the program") << "ecole" << true;
    // An empty relative path gives the temporary root itself, two levels above the program.
    QTest::newRow("two folders above the program") << "" << true;
    QTest::newRow("resources") << "ecole/orvalis/Ressources/" << true;
    QTest::newRow("updates") << "ecole/orvalis/MAJ" << true;
    QTest::newRow("courses") << "ecole/orvalis/Bases" << true;
    QTest::newRow("modules of a course") << "ecole/orvalis/Bases/BAS_A/mod/" << true;
    QTest::newRow("modules of a course, other case") << "ecole/orvalis/Bases/BAS_B/MOD" << true;
    QTest::newRow("modules of a course kept elsewhere, linked") << "ecole/orvalis/Bases/BAS_L/mod" << true;
    QTest::newRow("buffer inside the program") << "ecole/orvalis/tampon" << false;
    QTest::newRow("a mod folder outside the courses") << "ecole/orvalis/tampon/mod" << false;
    QTest::newRow("beside the program") << "ecole/voisin" << false;
    // "ecole/orv" is a text prefix of "ecole/orvalis" but not a folder of it, so it must be
    // allowed.
    QTest::newRow("name starting like the program's") << "ecole/orv" << false;
  }
  void dossiersDuProgramme() {
    QFETCH(QString, relatif);
    QFETCH(bool, refuse);
    DialoguesTest dialogues;
    QTemporaryDir t;
    const QString app = t.filePath(QStringLiteral("ecole/orvalis"));
    Cree(app + QStringLiteral("/Ressources/param.txt"),
         "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[DECOMPRESSION]{App}\\tampon\\\r\n");
    InitialiseDossiers(app);
    // "../ailleurs/mod" creates ecole/ailleurs/mod. BAS_L links to ecole/ailleurs, so BAS_L/mod is
    // a courses' modules folder reached through a link.
    for (const char* d : {"MAJ", "Bases/BAS_A/mod", "Bases/BAS_B/MOD", "tampon/mod", "../ailleurs/mod"})
      QVERIFY(QDir(app).mkpath(QLatin1String(d)));
    QVERIFY(QFile::link(t.filePath(QStringLiteral("ecole/ailleurs")), app + QStringLiteral("/Bases/BAS_L")));
    const QString d = t.path() + QLatin1Char('/') + relatif;
    const QString temoin = AvecSlash(d) + QStringLiteral("temoin.txt");
    // Cree also creates any folder that is missing, such as ecole/voisin, so every row has a real
    // folder to empty.
    Cree(temoin);

    QCOMPARE(VideDossier(d), !refuse);
    QCOMPARE(QFileInfo::exists(temoin), refuse);
    QCOMPARE(dialogues.messages.size(), refuse ? 1 : 0);
    if (refuse) {
      QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("ne peut pas être vidé")));
      // A refusal must also leave the program's settings file in place.
      QVERIFY(QFileInfo::exists(app + QStringLiteral("/Ressources/param.txt")));
    }
  }

  void racinesProtegees() {
    // Checked on the guard only: a fault here must not empty a real root.
    QVERIFY(EstDossierProtege(QStringLiteral("/")));
    QVERIFY(EstDossierProtege(QStringLiteral("//")));
    // "/tmp/.." resolves to the root, so it is refused like "/".
    QVERIFY(EstDossierProtege(QStringLiteral("/tmp/..")));
    QTemporaryDir t;
    // The temporary folder lies below the redirected temporary root, not on it, so it is not
    // protected.
    QVERIFY(!EstDossierProtege(t.path()));
  }
};

QTEST_GUILESS_MAIN(TstVideDossier)
#include "tst_vide_dossier.moc"
