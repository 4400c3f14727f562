/*
 * Tests how the updater installs archives already sitting in "MAJ/", and the run around that
 * installation, with no FTP server involved. Each test builds a fresh ProgrammeMaj in a temporary
 * folder and lays down a zip holding a.txt and a script with PoseArchive, usually signed. It then
 * calls MiseAJour::Installe or Execute and compares the year's history lines, the files under the
 * program folder and the MAJ_Installees.dat list with what it expects. A HorlogeTest built on
 * kMaintenant and a DialoguesTest are created before each test and dropped after it; the expected
 * "installee le" times match that clock. The key pair is made once per test case, so each signed
 * archive matches the public key written into the settings.
 */
#include <QtTest>

#include <QLockFile>
#include <cerrno>
#include <memory>

#include "tests/aide_tests/services_test.h"
#include "tests/updater/aide_maj.h"
#include "text_data/texte_balise.h"
#include "updater/marque_renovar.h"
#include "updater/mise_a_jour.h"
#include "updater/script_installation.h"
#include "updater/signature_maj.h"

// The installation of archives already in "MAJ/", and the run around it, without a server.

namespace {

// The moment the runs take as "now". The "installee le" lines use it, and so does the next
// notification date, which periode expects to be seven days later.
const QDateTime kMaintenant(QDate(2024, 3, 15), QTime(10, 30));
// The date of the files an archive brings (zip dates are in steps of two seconds).
const QDateTime kDateMembre(QDate(2024, 3, 10), QTime(12, 0));
// Thirty dashes. This line closes each archive's block in the history, even when the script
// produced no other line.
const QString kTirets(30, QLatin1Char('-'));
// Written alone, followed by the full target path, when the file in place is not old enough to be
// replaced; see remplacement_data for the threshold.
const QString kNonCouvert = QStringLiteral("> Non concerne car le fichier n'est pas plus recent que l'actuel : ");

// A missing or unreadable file gives an empty array, so a comparison against expected bytes fails
// instead of the test stopping.
QByteArray Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Parent folders are created first, because tests write into folders such as "Bases/" and "bilan/"
// that do not exist yet. QVERIFY here only leaves this helper; the failure is recorded and the
// caller carries on.
void Ecrit(const QString& chemin, const QByteArray& octets, const QDateTime& date = QDateTime()) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(octets);
  f.flush();
  // The flush comes before setFileTime so that buffered bytes written later at close cannot move
  // the modification time off the requested date.
  if (date.isValid()) f.setFileTime(date, QFileDevice::FileModificationTime);
}

// "%P" stands for the program folder in expected lines.
QStringList Remplace(QStringList lignes, const QString& prog) {
  // The program folder path ends with "/", so "%PBases/x.txt" becomes "<prog>/Bases/x.txt" with no
  // separator added.
  for (QString& l : lignes) l.replace(QStringLiteral("%P"), prog);
  return lignes;
}

}  // namespace

class TstInstallationMaj : public QObject {
  Q_OBJECT

  QTemporaryDir cles_;
  // Made once in initTestCase inside cles_, which lives as long as the object, so the PEM private
  // key stays on disk for every Signe call.
  CleEssai cle_;
  // Recreated in init and reset in cleanup, so each test starts from kMaintenant.
  std::unique_ptr<HorlogeTest> horloge_;
  std::unique_ptr<DialoguesTest> dialogues_;

  // A signed archive "MAJ/nom" holding a.txt ("nouveau", dated kDateMembre) and the script.
  void PoseArchive(const ProgrammeMaj& p, const QString& nom, const QStringList& script,
                   QList<Membre> autres = {}, bool signee = true) {
    // autres is a copy, so the caller's list is untouched; a.txt and the script are appended after
    // any extra members.
    autres << Membre{QStringLiteral("a.txt"), "nouveau", kDateMembre} << Script(script);
    QDir().mkpath(p.maj());
    EcritArchive(p.maj() + nom, autres);
    // Signe writes "<nom>.sig" beside the archive. Leaving it out is only useful with
    // [MAJ_NON_SIGNEES], as in marqueRenovarB.
    if (signee) Signe(p.maj() + nom, cle_);
  }

 private Q_SLOTS:
  void initTestCase() {
    // An empty public key means the pair could not be made, and every test relying on signatures
    // would then say nothing useful.
    cle_ = NouvelleCle(cles_.path());
    QVERIFY(!cle_.publique.isEmpty());
  }
  void init() {
    horloge_ = std::make_unique<HorlogeTest>(kMaintenant);
    dialogues_ = std::make_unique<DialoguesTest>();
  }
  void cleanup() {
    // The updater has no window: nothing may ever ask or tell through a box.
    QVERIFY(dialogues_->messages.isEmpty());
    dialogues_.reset();
    horloge_.reset();
  }

  // Each row is one script run in a program folder that holds only the "presents" files, each
  // containing "ancien". jour is the script's day number for kDateMembre, the same date a.txt
  // carries in the archive.
  void lignesScript_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("presents");  // files there before, relative to the program folder
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<QStringList>("apres");     // files there after
    QTest::addColumn<QStringList>("partis");    // files gone after
    const QString jour = Jour(kDateMembre);
    // The [COMMENTAIRE] value is split at "|" into one history line per part, placed after the
    // date line and the count line.
    QTest::newRow("en-tête avec commentaire")
        << QStringList{QStringLiteral("[DATE]12/03/2024¬[NOMBRE]2¬[COMMENTAIRE]Nouveaux exercices|Corrections")}
        << QStringList{}
        << QStringList{QStringLiteral("Mise à jour du 12/03/2024 installee le 15/03/2024 10:30"),
                       QStringLiteral("Nombre de fichiers traites : 2"), QStringLiteral("Nouveaux exercices"),
                       QStringLiteral("Corrections"), kTirets}
        << QStringList{} << QStringList{};
    // Values are trimmed, so "[DATE] Mars 2024 " logs "Mars 2024". Without a comment, the count
    // line is followed directly by the dashes.
    QTest::newRow("en-tête sans commentaire")
        << QStringList{QStringLiteral("[DATE] Mars 2024 ¬[NOMBRE]0")} << QStringList{}
        << QStringList{QStringLiteral("Mise à jour du Mars 2024 installee le 15/03/2024 10:30"),
                       QStringLiteral("Nombre de fichiers traites : 0"), kTirets}
        << QStringList{} << QStringList{};
    // Backslashes in the script turn into "/" in the logged path, which is the program folder
    // followed by the value.
    QTest::newRow("suppression")
        << QStringList{QStringLiteral("[SUPPRIME]Bases\\vieux.txt")} << QStringList{QStringLiteral("Bases/vieux.txt")}
        << QStringList{QStringLiteral("> Tentative de suppression de : %PBases/vieux.txt"),
                       QStringLiteral("> Suppression reussie de : %PBases/vieux.txt"), kTirets}
        << QStringList{} << QStringList{QStringLiteral("Bases/vieux.txt")};
    // The logged path keeps the script's case, yet the existing "Bases/vieux.txt" is the one
    // removed, so the lookup ignores case.
    QTest::newRow("suppression, autre casse")
        << QStringList{QStringLiteral("[SUPPRIME]bases\\VIEUX.txt")} << QStringList{QStringLiteral("Bases/vieux.txt")}
        << QStringList{QStringLiteral("> Tentative de suppression de : %Pbases/VIEUX.txt"),
                       QStringLiteral("> Suppression reussie de : %Pbases/VIEUX.txt"), kTirets}
        << QStringList{} << QStringList{QStringLiteral("Bases/vieux.txt")};
    // A missing file gives a single failure line and still counts as installed; lignesScript
    // checks MAJ_Installees.dat for every row.
    QTest::newRow("suppression d'un absent")
        << QStringList{QStringLiteral("[SUPPRIME]Bases\\absent.txt")} << QStringList{}
        << QStringList{QStringLiteral("> Fichier absent - Echec de suppression de : %PBases/absent.txt"), kTirets}
        << QStringList{} << QStringList{};
    // The folder from [CHEMIN] is created first and logged with a trailing "/", and the copy goes
    // into it. The "sans remplacement" wording is used because nothing was there before.
    QTest::newRow("copie dans un dossier à créer")
        << QStringList{QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Images\\Nouveau\\¬[DATE]") + jour} << QStringList{}
        << QStringList{QStringLiteral("Tentative de creation du dossier :%PImages/Nouveau/"),
                       QStringLiteral("Creation reussie du dossier :%PImages/Nouveau/"),
                       QStringLiteral("> Tentative de copie sans remplacement de : %PImages/Nouveau/a.txt"),
                       QStringLiteral("> Copie sans remplacement reussie de : %PImages/Nouveau/a.txt"), kTirets}
        << QStringList{QStringLiteral("Images/Nouveau/a.txt")} << QStringList{};
    // Spaces around [FICHIER], [CHEMIN] and [DATE] values are ignored, and an empty [CHEMIN] puts
    // the file at the root of the program folder.
    QTest::newRow("copie à la racine, valeurs entourées d'espaces")
        << QStringList{QStringLiteral("[FICHIER]  a.txt ¬[CHEMIN] ¬[DATE] ") + jour} << QStringList{}
        << QStringList{QStringLiteral("> Tentative de copie sans remplacement de : %Pa.txt"),
                       QStringLiteral("> Copie sans remplacement reussie de : %Pa.txt"), kTirets}
        << QStringList{QStringLiteral("a.txt")} << QStringList{};
    // A line naming a member the archive lacks writes no history line and no file; only the
    // closing dashes remain.
    QTest::newRow("membre absent de l'archive")
        << QStringList{QStringLiteral("[FICHIER]absent.txt¬[CHEMIN]Bases\\¬[DATE]") + jour} << QStringList{}
        << QStringList{kTirets} << QStringList{} << QStringList{QStringLiteral("Bases/absent.txt")};
    // Unknown tags, empty or blank lines and a cut-off tag are skipped without a line.
    QTest::newRow("lignes ignorées")
        << QStringList{QStringLiteral("[AUTRE]x"), QString(), QStringLiteral("   "), QStringLiteral("[FICH")}
        << QStringList{} << QStringList{kTirets} << QStringList{} << QStringList{};
    // Lines apply in script order, header first. Bases/autre.txt stays untouched beside the new
    // Bases/a.txt.
    QTest::newRow("plusieurs lignes dans l'ordre")
        << QStringList{QStringLiteral("[DATE]v2¬[NOMBRE]1"), QStringLiteral("[SUPPRIME]vieux.txt"),
                       QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Bases\\¬[DATE]") + jour}
        << QStringList{QStringLiteral("vieux.txt"), QStringLiteral("Bases/autre.txt")}
        << QStringList{QStringLiteral("Mise à jour du v2 installee le 15/03/2024 10:30"),
                       QStringLiteral("Nombre de fichiers traites : 1"),
                       QStringLiteral("> Tentative de suppression de : %Pvieux.txt"),
                       QStringLiteral("> Suppression reussie de : %Pvieux.txt"),
                       QStringLiteral("> Tentative de copie sans remplacement de : %PBases/a.txt"),
                       QStringLiteral("> Copie sans remplacement reussie de : %PBases/a.txt"), kTirets}
        << QStringList{QStringLiteral("Bases/a.txt")} << QStringList{QStringLiteral("vieux.txt")};
  }
  void lignesScript() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, presents);
    QFETCH(QStringList, attendu);
    QFETCH(QStringList, apres);
    QFETCH(QStringList, partis);
    ProgrammeMaj p(cle_.publique);
    // Written without a date, so these files carry the current modification time.
    for (const QString& f : presents) Ecrit(p.prog() + f, "ancien");
    PoseArchive(p, QStringLiteral("E-1.zip"), script);
    MiseAJour(p.prog()).Installe(p.maj());
    QCOMPARE(p.Historique(), Remplace(attendu, p.prog()));
    for (const QString& f : apres) {
      // Each file expected afterwards holds a.txt's bytes, whatever folder it went to.
      QCOMPARE(Lit(p.prog() + f), QByteArray("nouveau"));
      // Like a copy on Windows, the file keeps the date it has in the archive.
      QCOMPARE(QFileInfo(p.prog() + f).lastModified(), kDateMembre);
    }
    for (const QString& f : partis) QVERIFY(!QFileInfo::exists(p.prog() + f));
    // The archive is recorded even in rows where a line did nothing, such as a missing member or
    // deleting a missing file.
    QCOMPARE(p.Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
  }

  // The file in place is replaced only when it is older than the script's date, less 0.0001 day.
  void remplacement_data() {
    // A positive gap means the file in place is older than the archive's file. The threshold of
    // 0.0001 day is 8.64 seconds: 86400 s and 60 s exceed it and lead to replacement, while 4 s, 0
    // s and a file one hour newer are kept. Zip dates move in steps of two seconds, so 4 s stays
    // clear of rounding.
    QTest::addColumn<qint64>("ecartSecondes");  // age of the file in place against the archive's
    QTest::addColumn<bool>("remplace");
    QTest::newRow("plus ancien d'un jour") << qint64(86400) << true;
    QTest::newRow("plus ancien d'une minute") << qint64(60) << true;
    QTest::newRow("plus ancien de quatre secondes") << qint64(4) << false;
    QTest::newRow("même date") << qint64(0) << false;
    QTest::newRow("plus récent") << qint64(-3600) << false;
  }
  void remplacement() {
    QFETCH(qint64, ecartSecondes);
    QFETCH(bool, remplace);
    ProgrammeMaj p(cle_.publique);
    const QString cible = p.prog() + QStringLiteral("Bases/a.txt");
    // The file in place is dated ecartSecondes before kDateMembre, the date the archive gives
    // a.txt.
    Ecrit(cible, "ancien", kDateMembre.addSecs(-ecartSecondes));
    // A program in place stays a program once replaced.
    QFile::setPermissions(cible, QFile::permissions(cible) | QFileDevice::ExeOwner);
    PoseArchive(p, QStringLiteral("E-1.zip"),
                {QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Bases\\¬[DATE]") + Jour(kDateMembre)});
    MiseAJour(p.prog()).Installe(p.maj());
    // A replacement is logged as a deletion and then a plain "copie", without "sans remplacement".
    // A kept file gives only kNonCouvert followed by the path.
    const QStringList attendu =
        remplace ? QStringList{QStringLiteral("> Tentative de suppression de : ") + cible,
                               QStringLiteral("> Suppression reussie de : ") + cible,
                               QStringLiteral("> Tentative de copie de : ") + cible,
                               QStringLiteral("> Copie reussie de : ") + cible, kTirets}
                 : QStringList{kNonCouvert + cible, kTirets};
    QCOMPARE(p.Historique(), attendu);
    QCOMPARE(Lit(cible), remplace ? QByteArray("nouveau") : QByteArray("ancien"));
    // Checked in both cases, so the owner's execute bit survives a replacement and is not lost
    // when the file is kept.
    QVERIFY(QFileInfo(cible).permissions() & QFileDevice::ExeOwner);
    // Nothing left of the copy under its temporary name.
    QCOMPARE(QDir(p.prog() + QStringLiteral("Bases")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.txt"});
  }

  // Two updates caught up in one run: the newer file of the second replaces the first's.
  void deuxArchivesDansLeMemeTour() {
    ProgrammeMaj p(cle_.publique);
    // One day after the first archive's date, so E-2's a.txt is older than nothing and replaces
    // E-1's copy.
    const QDateTime plusTard = kDateMembre.addDays(1);
    PoseArchive(p, QStringLiteral("E-1.zip"),
                {QStringLiteral("[FICHIER]a.txt¬[CHEMIN]¬[DATE]") + Jour(kDateMembre)});
    // Written by hand rather than through PoseArchive, because this archive needs a.txt with other
    // bytes and another date.
    EcritArchive(p.maj() + QStringLiteral("E-2.zip"),
                 {Membre{QStringLiteral("a.txt"), "plus récent", plusTard},
                  Script({QStringLiteral("[FICHIER]a.txt¬[CHEMIN]¬[DATE]") + Jour(plusTard)})});
    Signe(p.maj() + QStringLiteral("E-2.zip"), cle_);
    MiseAJour(p.prog()).Installe(p.maj());
    const QString cible = p.prog() + QStringLiteral("a.txt");
    // E-1's block comes first: a plain copy into an empty folder. E-2's block follows with
    // deletion and copy, because the file E-1 left is dated kDateMembre, a full day before E-2's
    // script date.
    QCOMPARE(p.Historique(), (QStringList{QStringLiteral("> Tentative de copie sans remplacement de : ") + cible,
                                          QStringLiteral("> Copie sans remplacement reussie de : ") + cible, kTirets,
                                          QStringLiteral("> Tentative de suppression de : ") + cible,
                                          QStringLiteral("> Suppression reussie de : ") + cible,
                                          QStringLiteral("> Tentative de copie de : ") + cible,
                                          QStringLiteral("> Copie reussie de : ") + cible, kTirets}));
    QCOMPARE(Lit(cible), QByteArray("plus récent"));
    QCOMPARE(p.Liste(QStringLiteral("MAJ_Installees.dat")), (QStringList{"E-1.zip", "E-2.zip"}));
  }

  void sansScript() {
    // An archive with no script member produces no history line at all, not even the dashes. It is
    // still recorded as installed, and its member is not copied.
    ProgrammeMaj p(cle_.publique);
    QDir().mkpath(p.maj());
    EcritArchive(p.maj() + QStringLiteral("E-1.zip"), {Membre{QStringLiteral("a.txt"), "x", kDateMembre}});
    Signe(p.maj() + QStringLiteral("E-1.zip"), cle_);
    MiseAJour(p.prog()).Installe(p.maj());
    QCOMPARE(p.Historique(), QStringList{});
    QCOMPARE(p.Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
    QVERIFY(!QFileInfo::exists(p.prog() + QStringLiteral("a.txt")));
  }

  // An installation that failed is not recorded, says so, and is done at the next run.
  void echecRepris_data() {
    QTest::addColumn<QString>("obstacle");  // what is in the way, relative to the program folder
    QTest::addColumn<bool>("dossier");      // a folder in the way rather than a file
    QTest::addColumn<QString>("ligneScript");
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<QStringList>("ensuite");
    // Later than any file in the way, whatever the real clock says.
    const QString futur = Jour(QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    // A file named "Bases" stands where a folder must be created. Creation fails with the EEXIST
    // text, the block closes with dashes, and a line says the archive will be retried.
    QTest::newRow("dossier impossible à créer")
        << "Bases" << false << QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Bases\\¬[DATE]") + futur
        << QStringList{QStringLiteral("Tentative de creation du dossier :%PBases/"),
                       QStringLiteral("Une erreur est survenue lors de la tentative de creation de :"),
                       QStringLiteral("%PBases/"), qt_error_string(EEXIST), kTirets,
                       QStringLiteral("> L'installation de E-1.zip est incomplète : elle sera reprise à la prochaine "
                                      "mise à jour.")}
        << QStringList{QStringLiteral("Tentative de creation du dossier :%PBases/"),
                       QStringLiteral("Creation reussie du dossier :%PBases/"),
                       QStringLiteral("> Tentative de copie sans remplacement de : %PBases/a.txt"),
                       QStringLiteral("> Copie sans remplacement reussie de : %PBases/a.txt"), kTirets};
    // A folder with a child sits at "Bases/a.txt", so removing it as a file fails. The far-future
    // script date ensures the thing in the way counts as older and removal is attempted.
    QTest::newRow("fichier impossible à remplacer")
        << "Bases/a.txt/bloque" << true << QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Bases\\¬[DATE]") + futur
        << QStringList{QStringLiteral("> Tentative de suppression de : %PBases/a.txt"),
                       QStringLiteral("> Erreur critique lors de la tentative d'effacement de :%PBases/a.txt"), kTirets,
                       QStringLiteral("> L'installation de E-1.zip est incomplète : elle sera reprise à la prochaine "
                                      "mise à jour.")}
        << QStringList{QStringLiteral("> Tentative de copie sans remplacement de : %PBases/a.txt"),
                       QStringLiteral("> Copie sans remplacement reussie de : %PBases/a.txt"), kTirets};
  }
  void echecRepris() {
    QFETCH(QString, obstacle);
    QFETCH(bool, dossier);
    QFETCH(QString, ligneScript);
    QFETCH(QStringList, attendu);
    QFETCH(QStringList, ensuite);
    ProgrammeMaj p(cle_.publique);
    // dossier selects whether the obstacle is a folder tree or a file containing "gêne".
    if (dossier)
      QVERIFY(QDir().mkpath(p.prog() + obstacle));
    else
      Ecrit(p.prog() + obstacle, "gêne");
    PoseArchive(p, QStringLiteral("E-1.zip"), {ligneScript});
    MiseAJour(p.prog()).Installe(p.maj());
    QCOMPARE(p.Historique(), Remplace(attendu, p.prog()));
    // Nothing is recorded as installed, which is what makes the next run retry. In the first row
    // "Bases" is a file, so the entry list below is empty as well.
    QCOMPARE(p.Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{});
    QCOMPARE(QDir(p.prog() + QStringLiteral("Bases")).entryList(QDir::Files | QDir::Hidden), QStringList{});

    // Once the obstacle is gone, the next run installs it.
    const QString premier = dossier ? p.prog() + QStringLiteral("Bases/a.txt") : p.prog() + obstacle;
    if (dossier) QVERIFY(QDir(premier).removeRecursively()); else QVERIFY(QFile::remove(premier));
    // A new MiseAJour on the same folder reads the lists again and finds E-1.zip not yet
    // installed.
    MiseAJour(p.prog()).Installe(p.maj());
    // The history file is appended across runs. The second block has no header because the
    // one-line script has none.
    QCOMPARE(p.Historique(), Remplace(attendu + ensuite, p.prog()));
    QCOMPARE(p.Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
    QCOMPARE(Lit(p.prog() + QStringLiteral("Bases/a.txt")), QByteArray("nouveau"));
  }

  // Script values that would leave the program folder are refused; relative folders work.
  void cheminsHostiles_data() {
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<QString>("refuse");  // the value named in the history; empty: accepted
    const QString jour = Jour(kDateMembre);
    const QString fichier = QStringLiteral("[FICHIER]a.txt¬[CHEMIN]%1¬[DATE]") + jour;
    QTest::newRow("suppression au-dessus") << "[SUPPRIME]..\\dehors\\victime.txt" << "..\\dehors\\victime.txt";
    QTest::newRow("suppression absolue") << "[SUPPRIME]%R/dehors/victime.txt" << "%R/dehors/victime.txt";
    QTest::newRow("suppression sur un lecteur") << "[SUPPRIME]C:\\victime.txt" << "C:\\victime.txt";
    QTest::newRow("suppression sur le réseau") << "[SUPPRIME]\\\\serveur\\partage\\victime.txt"
                                               << "\\\\serveur\\partage\\victime.txt";
    // The same [FICHIER] line with only [CHEMIN] changed, through fichier's "%1".
    QTest::newRow("dossier au-dessus") << fichier.arg("..\\dehors\\") << "..\\dehors\\";
    QTest::newRow("dossier qui remonte") << fichier.arg("Bases\\..\\..\\dehors\\") << "Bases\\..\\..\\dehors\\";
    QTest::newRow("dossier absolu") << fichier.arg("%R/dehors/") << "%R/dehors/";
    // A drive letter with no separator after it is refused as well.
    QTest::newRow("dossier sur un lecteur") << fichier.arg("D:dehors\\") << "D:dehors\\";
    // Here the member name climbs, not the folder.
    QTest::newRow("fichier qui remonte")
        << QStringLiteral("[FICHIER]..\\..\\dehors\\a.txt¬[CHEMIN]Bases\\¬[DATE]") + jour << "..\\..\\dehors\\a.txt";
    // An empty refuse marks the one value expected to be accepted; it creates "Bases/Sous/" inside
    // the program folder.
    QTest::newRow("sous-dossier relatif") << fichier.arg("Bases\\Sous\\") << "";
  }
  void cheminsHostiles() {
    QFETCH(QString, ligne);
    QFETCH(QString, refuse);
    ProgrammeMaj p(cle_.publique);
    const QString racine = p.racine.path();
    ligne.replace(QStringLiteral("%R"), racine);
    refuse.replace(QStringLiteral("%R"), racine);
    // A file outside the program folder that a hostile line could reach.
    Ecrit(p.dehors() + QStringLiteral("victime.txt"), "à garder");
    // Every file under the root but outside prog, with its bytes. Comparing this before and after
    // catches any deletion, change or new file outside.
    const auto avant = p.Dehors();
    PoseArchive(p, QStringLiteral("E-1.zip"), {ligne});
    MiseAJour(p.prog()).Installe(p.maj());
    const QString b = p.prog() + QStringLiteral("Bases/Sous/a.txt");
    const QStringList attendu =
        refuse.isEmpty()
            ? QStringList{QStringLiteral("Tentative de creation du dossier :") + p.prog() + QStringLiteral("Bases/Sous/"),
                          QStringLiteral("Creation reussie du dossier :") + p.prog() + QStringLiteral("Bases/Sous/"),
                          QStringLiteral("> Tentative de copie sans remplacement de : ") + b,
                          QStringLiteral("> Copie sans remplacement reussie de : ") + b, kTirets}
            : QStringList{QStringLiteral("> Chemin refusé car il sort du dossier du programme : ") + refuse, kTirets};
    QCOMPARE(p.Historique(), attendu);
    QCOMPARE(p.Dehors(), avant);
  }

  // Only a signed archive leaves the marker that lets the main program swap "RenovarB" in.
  void marqueRenovarB_data() {
    QTest::addColumn<bool>("signee");
    QTest::newRow("archive signée") << true;
    QTest::newRow("archive non signée acceptée") << false;
  }
  void marqueRenovarB() {
    QFETCH(bool, signee);
    // [MAJ_NON_SIGNEES]1 lets the unsigned row be installed at all, so the two rows differ only in
    // the signature.
    ProgrammeMaj p(cle_.publique, {QStringLiteral("[MAJ_NON_SIGNEES]1")});
    QDir().mkpath(p.maj());
    // A marker left by an earlier verified update must not vouch for an unverified file.
    Ecrit(FichierMarqueRenovarB(p.prog()), EmpreinteFichier(QStringLiteral("/dev/null")));
    PoseArchive(p, QStringLiteral("E-1.zip"),
                {QStringLiteral("[FICHIER]RenovarB¬[CHEMIN]¬[DATE]") + Jour(kDateMembre)},
                {Membre{QStringLiteral("RenovarB"), "#!/bin/sh\n", kDateMembre}}, signee);
    MiseAJour(p.prog()).Installe(p.maj());
    const QString renovarB = p.prog() + QStringLiteral("RenovarB");
    QCOMPARE(Lit(renovarB), QByteArray("#!/bin/sh\n"));
    // Even in the unsigned row the file is installed, as the check above shows. It counts as
    // verified only in the signed row.
    QCOMPARE(RenovarBVerifie(p.prog(), renovarB), signee);
    // In the unsigned row the marker written before the run is gone afterwards, not just left
    // stale.
    QCOMPARE(QFileInfo::exists(FichierMarqueRenovarB(p.prog())), signee);
  }

  void signatures_data() {
    QTest::addColumn<QByteArray>("donnees");
    // retouche picks one change made to the data, the signature or the key before checking.
    QTest::addColumn<int>("retouche");  // 0: none, 1: a byte of the data, 2: a byte of the signature,
                                        // 3: signature cut short, 4: another key, 5: a key that is no key
    QTest::addColumn<int>("etat");
    QTest::newRow("bonne") << QByteArray("archive") << 0 << int(EtatSignature::Valide);
    // Empty data still signs and verifies.
    QTest::newRow("fichier vide") << QByteArray() << 0 << int(EtatSignature::Valide);
    QTest::newRow("donnée changée") << QByteArray("archive") << 1 << int(EtatSignature::Invalide);
    QTest::newRow("signature changée") << QByteArray("archive") << 2 << int(EtatSignature::Invalide);
    QTest::newRow("signature tronquée") << QByteArray("archive") << 3 << int(EtatSignature::Invalide);
    QTest::newRow("autre clé") << QByteArray("archive") << 4 << int(EtatSignature::Invalide);
    // A key that cannot be read gives its own state, CleInvalide, not Invalide.
    QTest::newRow("clé illisible") << QByteArray("archive") << 5 << int(EtatSignature::CleInvalide);
  }
  void signatures() {
    QFETCH(QByteArray, donnees);
    QFETCH(int, retouche);
    QFETCH(int, etat);
    QString publique;
    QString erreur;
    // SigneOctets returns the signature and fills in the public key derived from the private key
    // file. Both are checked against what NouvelleCle gave, 64 bytes being the Ed25519 signature
    // size.
    QByteArray signature = SigneOctets(donnees, cle_.fichierPrive, &publique, &erreur);
    QCOMPARE(signature.size(), 64);
    QCOMPARE(publique, cle_.publique);
    QTemporaryDir autre;
    switch (retouche) {
      case 1: donnees[0] = 'A'; break;
      // Flips the lowest bit of byte 10.
      case 2: signature[10] = static_cast<char>(signature[10] ^ 1); break;
      case 3: signature.chop(1); break;
      // A fresh key pair written to autre, a folder that lives only until the end of this
      // function.
      case 4: publique = NouvelleCle(autre.path()).publique; break;
      case 5: publique = QStringLiteral("pas une clé"); break;
      default: break;
    }
    QCOMPARE(int(VerifieSignature(donnees, signature, publique)), etat);
  }

  void candidats_data() {
    QTest::addColumn<QStringList>("listing");
    QTest::addColumn<QStringList>("telechargees");
    QTest::addColumn<QStringList>("candidats");
    QTest::addColumn<QStringList>("refuses");
    // Names starting with "e-" in either case are kept in listing order. "X-2016.zip" and
    // "2016.zip" are dropped without being reported as refused.
    QTest::newRow("préfixe sans regard à la casse")
        << QStringList{"e-2016.zip", "X-2016.zip", "2016.zip", "E-2017.zip"} << QStringList{}
        << QStringList{"e-2016.zip", "E-2017.zip"} << QStringList{};
    // The downloaded list is compared without regard to case, ".ZIP" included.
    QTest::newRow("déjà téléchargés, sans regard à la casse")
        << QStringList{"E-1.zip", "E-2.zip"} << QStringList{"e-1.ZIP"} << QStringList{"E-2.zip"} << QStringList{};
    // "E-10.zip" is already downloaded, and "E-1", the start of that name, is not offered either;
    // neither shows among the refused.
    QTest::newRow("début d'un nom déjà téléchargé")
        << QStringList{"E-1", "E-10.zip"} << QStringList{"E-10.zip"} << QStringList{} << QStringList{};
    // A signature is fetched with its archive: alone, it would mark the archive as downloaded.
    QTest::newRow("signatures avec leur archive")
        << QStringList{"E-1.zip.sig", "E-1.zip", "E-2.zip.SIG"} << QStringList{} << QStringList{"E-1.zip"}
        << QStringList{};
    // Names with the prefix that hold a backslash, a slash or a colon are returned in the refused
    // list, in listing order. "X-../y.zip" lacks the prefix, so it is dropped silently.
    QTest::newRow("noms qui sortent du dossier")
        << QStringList{"E-..\\..\\x.zip", "E-a/b.zip", "E-c:d.zip", "E-ok.zip", "X-../y.zip"} << QStringList{}
        << QStringList{"E-ok.zip"} << QStringList{"E-..\\..\\x.zip", "E-a/b.zip", "E-c:d.zip"};
  }
  void candidats() {
    QFETCH(QStringList, listing);
    QFETCH(QStringList, telechargees);
    QFETCH(QStringList, candidats);
    QFETCH(QStringList, refuses);
    QStringList refusesObtenus;
    QCOMPARE(ChoisitCandidats(listing, telechargees, &refusesObtenus), candidats);
    QCOMPARE(refusesObtenus, refuses);
  }

  // ---- The run around the installation (no FTP parameters: the download does nothing)

  void periode_data() {
    QTest::addColumn<QByteArray>("coordonnees");  // empty: no file
    QTest::addColumn<bool>("execute");
    QTest::addColumn<QByteArray>("ensuite");
    // Seven days after kMaintenant, in the dd-MM-yyyy form the file uses, ending in CR LF.
    const QByteArray prochaine = "[NOTIFICATION_MAJ]22-03-2024\r\n";
    QTest::newRow("pas de fichier") << QByteArray() << true << prochaine;
    QTest::newRow("aujourd'hui") << QByteArray("[NOTIFICATION_MAJ]15-03-2024\r\n") << true << prochaine;
    QTest::newRow("hier") << QByteArray("[NOTIFICATION_MAJ]14-03-2024\r\n") << true << prochaine;
    // A date after today means the period is not over: no installation, and the file stays byte
    // for byte the same.
    QTest::newRow("demain") << QByteArray("[NOTIFICATION_MAJ]16-03-2024\r\n") << false
                            << QByteArray("[NOTIFICATION_MAJ]16-03-2024\r\n");
    // A value that is not a date is treated like a missing one, so the run happens.
    QTest::newRow("pas une date") << QByteArray("[NOTIFICATION_MAJ]bientôt\r\n") << true << prochaine;
    // Other keys are kept and rewritten sorted by name, a key with an empty value is dropped, and
    // the notification date is replaced.
    QTest::newRow("autres clés gardées, triées, les vides retirées")
        << QByteArray("[ZONE]Nord\r\n[NOTIFICATION_MAJ]01-01-2024\r\n[ECOLE]Jean Moulin\r\n[VIDE]\r\n") << true
        << QByteArray("[ECOLE]Jean Moulin\r\n[NOTIFICATION_MAJ]22-03-2024\r\n[ZONE]Nord\r\n");
  }
  void periode() {
    QFETCH(QByteArray, coordonnees);
    QFETCH(bool, execute);
    QFETCH(QByteArray, ensuite);
    ProgrammeMaj p(cle_.publique);
    const QString fichier = p.prog() + QStringLiteral("bilan/Coordonnees.dat");
    if (!coordonnees.isEmpty()) Ecrit(fichier, coordonnees);
    PoseArchive(p, QStringLiteral("E-1.zip"), {QStringLiteral("[FICHIER]a.txt¬[CHEMIN]¬[DATE]") + Jour(kDateMembre)});
    // Execute reads bilan/Coordonnees.dat itself. With no FTP file the download step does nothing,
    // and the installation uses the archive placed in "MAJ/".
    const MiseAJour::Fin fin = MiseAJour(p.prog()).Execute();
    QCOMPARE(fin, execute ? MiseAJour::Fin::Faite : MiseAJour::Fin::PeriodeEnCours);
    QCOMPARE(Lit(fichier), ensuite);
    // a.txt appears only when the run took place.
    QCOMPARE(QFileInfo::exists(p.prog() + QStringLiteral("a.txt")), execute);
    // "MAJ/Tampon" exists in every row, including the one stopped by the period.
    QVERIFY(QFileInfo(p.maj() + QStringLiteral("Tampon")).isDir());
  }

  // The FTP key comes from the settings only: without it the run says why and goes on.
  void cleFtpAbsente() {
    ProgrammeMaj p(cle_.publique);
    // Port 1 on the loopback; the run is expected to stop at the missing key before any connection
    // is tried.
    p.EcritFtp(QStringLiteral("127.0.0.1:1"), QStringLiteral("maj"), QStringLiteral("secret"), QStringLiteral("maj"));
    // Param.txt is replaced by a single [EXE_APPLI] line, which drops [CLE_FTP] along with
    // everything else the constructor wrote.
    EcritFichier(p.prog() + QStringLiteral("Ressources/Param.txt"),
                 QStringLiteral("[EXE_APPLI]") + p.exeAppli + QStringLiteral("\r\n"));
    QCOMPARE(MiseAJour(p.prog()).Execute(), MiseAJour::Fin::Faite);
    // One line and no dashes, because "MAJ/" holds no archive to install; the run still ends as
    // Faite.
    QCOMPARE(p.Historique(), QStringList{QStringLiteral("> Le réglage [CLE_FTP] est absent du fichier Param.txt : "
                                                        "les mises à jour ne peuvent pas être téléchargées.")});
  }

  void autreInstance() {
    ProgrammeMaj p(cle_.publique);
    QDir().mkpath(p.maj());
    // The same lock file the updater uses in "MAJ/"; tryLock(0) takes it at once or fails.
    QLockFile verrou(p.maj() + QStringLiteral("Renovar.lock"));
    QVERIFY(verrou.tryLock(0));
    QCOMPARE(MiseAJour(p.prog()).Execute(), MiseAJour::Fin::AutreInstance);
    // The run stopped before the period step, since Coordonnees.dat was never written.
    QVERIFY(!QFileInfo::exists(p.prog() + QStringLiteral("bilan/Coordonnees.dat")));
    verrou.unlock();
    // Once the lock is released, a new run on the same folder goes through.
    QCOMPARE(MiseAJour(p.prog()).Execute(), MiseAJour::Fin::Faite);
  }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstInstallationMaj)
#include "tst_installation_maj.moc"
