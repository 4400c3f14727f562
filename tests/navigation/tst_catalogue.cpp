/*
 * Tests course and lesson navigation against real files in a temporary program folder: listing
 * courses from the store, listing a course's lessons from its index, creating a course, and
 * running a lesson from its zip archive. Each test builds a Banc, which sets the settings, clock
 * and recorded message boxes and resets the shared module state around the test. The test writes
 * course folders, descr.txt files, mod/index.txt and module archives, then calls ChargeCours,
 * ChoisitCours, ChargeLecons, CreeCours or LanceLecon. Fake screens registered by file-name prefix
 * stand in for the exercises and record what they were given. Checks cover the returned lists, the
 * files left in the buffer and the pupil's account, and every message shown.
 */
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "navigation/catalogue.h"
#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "tests/aide_tests/remise_a_zero.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// In the tables, "¶" stands for CR LF.
static QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

// Any course key must work, not only the installed one.
static const QString CleEssai = QStringLiteral("cle-essai-9");

// Settings text with one "[KEY]value" per CRLF line; [CLE_COURS] is appended only when avecCle is
// true, so creeCoursRefuse can test the missing-key refusal.
static QString Parametres(bool avecCle) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
         (avecCle ? QStringLiteral("[CLE_COURS]") + CleEssai + CRLF : QString());
}

// Sorted names of the plain files directly in the folder, hidden ones included but not subfolders,
// so buffer checks see flattened members and ignore kept subfolders.
static QStringList FichiersDe(const QString& dossier) {
  QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
  noms.sort();
  return noms;
}

// Names of files and folders alike, sorted by name, without "." and ".."; used to check that
// nothing was added to or left in a folder.
static QStringList EntreesDe(const QString& dossier) {
  return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// "donnee=title" of each entry, the title without its padding; every text is 80 characters wide.
static QStringList Resume(const QList<EntreeListe>& entrees, const QString& avantDonnee = QString()) {
  // For example, donnee "<store>/BAS_1" with prefix "<store>/" and text "Maths" plus 75 blanks
  // gives "BAS_1=Maths".
  QStringList r;
  for (const EntreeListe& e : entrees) {
    // A text of the wrong width replaces the whole result with one line, so the QCOMPARE failure
    // shows the actual width.
    if (e.texte.size() != 80) return {QStringLiteral("texte de %1 caractères").arg(e.texte.size())};
    r << e.donnee.mid(avantDonnee.size()) + QLatin1Char('=') + e.texte.trimmed();
  }
  return r;
}

// Keeps only the message texts, so a whole sequence of boxes can be compared with one expected
// list.
static QStringList Textes(const QList<struct DialoguesTest::Message>& messages) {
  QStringList r;
  for (const auto& m : messages) r << m.texte;
  return r;
}

// The expected result line of one run of "Les couleurs" under EcransCouleurs: 12 = 7+5, 10 = 6+4,
// 3 = 1+2 and 1 = 0+1 add the two screens' counts, 05:23 is 200 s + 123 s, 2 is the number of
// screens, and the date comes from the fixed clock.
static const QString ResultatCouleurs = QStringLiteral(
    "[DAT]2024-03-15|[BAS]Anglais CM1|[MOD]Les couleurs|[DUM]05:23|[ATR]12|[TRO]10|[ERR]3|[HLP]1|[TER]2|"
    "[PAS]0|");

// A program folder whose settings hold a course key, a fixed clock, recorded message boxes.
// Shared globals are reset on both ends so that tests cannot leak into each other.
struct Banc {
  DialoguesTest dialogues;
  ProgrammeTest programme;
  // The fake clock starts at 10:00 on this date; the screen handlers advance it and later tests
  // set it directly.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  QStringList ouverts;     // file names opened by the fake screens
  QStringList lus;         // what each fake screen found in its file
  QList<bool> dansModule;  // whether each was opened as part of a module

  // The members are built before the body runs, so the reset happens with the test's settings,
  // clock and dialogs already in place.
  explicit Banc(bool avecCle = true) : programme(Parametres(avecCle)) { RemetAZero(); }
  ~Banc() { RemetAZero(); }
  // The screen handlers registered by EcransCouleurs capture this, so a Banc is neither copied nor
  // assigned.
  Banc(const Banc&) = delete;
  Banc& operator=(const Banc&) = delete;

  // Called again from the destructor, so globals such as DossierCours or the registered screens
  // set by one test are gone before the next one starts.
  static void RemetAZero() { RemetModuleAZero(); }

  QString Bases() const { return DossierApp + QStringLiteral("Bases/"); }

  // "folder/file:content" makes Bases/folder/file; "folder/-" a folder without description.
  void Cours(const QString& description, const QString& magasin = QStringLiteral("Bases")) const {
    // The text before the first "/" names the course folder. The rest is either "-" or a path and
    // its content split at the first ":", and that path may hold further slashes, as in
    // "BAS_4/descr.txt/x.txt".
    const qsizetype barre = description.indexOf(QLatin1Char('/'));
    const QString dossier = DossierApp + magasin + QLatin1Char('/') + description.left(barre) + QLatin1Char('/');
    QDir().mkpath(dossier);
    const QString reste = description.mid(barre + 1);
    // "-" leaves an empty course folder, with no description file at all.
    if (reste == QLatin1String("-")) return;
    const qsizetype deuxPoints = reste.indexOf(QLatin1Char(':'));
    const QString fichier = dossier + reste.left(deuxPoints);
    QDir().mkpath(QFileInfo(fichier).absolutePath());
    // An empty content still makes the file, as zero bytes, so "BAS_2/descr.txt:" tests an empty
    // description rather than a missing one.
    const QString contenu = T(reste.mid(deuxPoints + 1));
    if (contenu.isEmpty())
      EcritOctets(fichier, QByteArray());
    else
      EcritFichier(fichier, contenu);
  }

  // The course "Anglais CM1" with its module folder, made current.
  void CoursCourant() const {
    // Gives the folder name that CreeCours returns in creeCours, so that lesson tests and creation
    // tests use the same course name.
    Cours(QStringLiteral("BAS_ABC_B136K7/descr.txt:[TITRE]Anglais CM1¶[AUTEUR]prof¶"));
    // Sets the current course directly without ChoisitCours; the trailing slash matters, because
    // Module and the tests append "mod/..." to it.
    DossierCours = Bases() + QStringLiteral("BAS_ABC_B136K7/");
    QDir().mkpath(DossierCours + QStringLiteral("mod"));
  }

  // A module archive made as the module editor makes it: a folder zipped flat.
  ResultatZip Module(const QString& archive, const QMap<QString, QByteArray>& fichiers) const {
    // The source folder sits outside the store under a per-archive name, so two modules built in
    // one test do not mix their files.
    const QString source = programme.dossier() + QStringLiteral("source_") + archive + QLatin1Char('/');
    for (auto f = fichiers.cbegin(); f != fichiers.cend(); ++f) {
      QDir().mkpath(QFileInfo(source + f.key()).absolutePath());
      EcritOctets(source + f.key(), f.value());
    }
    // Needs DossierCours to be set, so CoursCourant must run first. The archive lands in the
    // course's mod folder, where LanceLecon looks it up by bare name.
    return ZippeDossier(source, DossierCours + QStringLiteral("mod/") + archive);
  }

  // A minimal valid module: script.dat lists two screens whose file prefixes match the handlers of
  // EcransCouleurs, plus an image in a subfolder to show how members in folders are unpacked.
  static QMap<QString, QByteArray> FichiersCouleurs() {
    return {{QStringLiteral("script.dat"),
             "[TITRE]Les couleurs\r\n[IDA]00\r\n[00]Rouge|TRO_rouge.txt\r\n[01]Bleu|QCM_bleu.txt\r\n"},
            {QStringLiteral("TRO_rouge.txt"), "rouge"},
            {QStringLiteral("QCM_bleu.txt"), "bleu"},
            {QStringLiteral("img/rouge.png"), "png"}};
  }

  // Two fake screens that add their counts and let time pass: 5 min 23 s in all.
  void EcransCouleurs() {
    // Shared by both handlers. It records the name relative to the buffer, the bytes the screen
    // finds there, and the module flag.
    const auto note = [this](const DemandeEcran& d) {
      // Cutting off the length of DossierTampon assumes the screen is given a path inside the
      // buffer; a path elsewhere would show up as a garbled name in the comparison.
      ouverts << d.fichier.mid(DossierTampon.size());
      lus << QString::fromLatin1(Octets(d.fichier));
      dansModule << d.dansModule;
    };
    // Each screen adds a fixed number of seconds to the clock and returns its four counts;
    // ResultatCouleurs is built from these numbers.
    EnregistreEcran(QStringLiteral("TRO_"), [this, note](const DemandeEcran& d) {
      note(d);
      horloge.maintenant = horloge.maintenant.addSecs(200);
      return ResultatEcran{IssueEcran::Fini, {7, 6, 1, 0}, {}};
    });
    EnregistreEcran(QStringLiteral("QCM_"), [this, note](const DemandeEcran& d) {
      note(d);
      horloge.maintenant = horloge.maintenant.addSecs(123);
      return ResultatEcran{IssueEcran::Fini, {5, 4, 2, 1}, {}};
    });
  }

  // Makes the current user the pupil "dupont" and writes an account with two lines. Result lines
  // are expected to be appended after those two lines, byte for byte.
  void Eleve() const {
    Utilisateur.ID = QStringLiteral("dupont");
    Utilisateur.NOMFIC = QStringLiteral("USR_dupont");
    EcritOctets(CheminCompte(), "[ID]dupont\r\n[MOP]x\r\n");
  }
  QString CheminCompte() const { return DossierBilans + QStringLiteral("USR_dupont.txt"); }
};

class TstCatalogue : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt's standard-location test mode keeps anything the code writes to standard paths away from
  // the real user's folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void listeDesCours_data() {
    QTest::addColumn<QString>("magasin");
    QTest::addColumn<QStringList>("cours");
    QTest::addColumn<QStringList>("attendus");
    // In each row, the stored descr.txt ends with CRLF, and the expected list gives folder=title
    // in display order after the store prefix is cut off.
    const QString b = QStringLiteral("Bases");
    QTest::newRow("case ignored: allemand first")
        << b
        << QStringList{QStringLiteral("BAS_1/descr.txt:[TITRE]Anglais¶"),
                       QStringLiteral("BAS_2/descr.txt:[TITRE]allemand¶")}
        << QStringList{QStringLiteral("BAS_2=allemand"), QStringLiteral("BAS_1=Anglais")};
    QTest::newRow("accents ignored: Écologie among the E")
        << b << QStringList{QStringLiteral("BAS_1/descr.txt:[TITRE]Zoologie¶"),
                            QStringLiteral("BAS_2/descr.txt:[TITRE]Économie¶"),
                            QStringLiteral("BAS_3/descr.txt:[TITRE]écologie¶"),
                            QStringLiteral("BAS_4/descr.txt:[TITRE]Anglais¶"),
                            QStringLiteral("BAS_5/descr.txt:[TITRE]Œuvres¶"),
                            QStringLiteral("BAS_6/descr.txt:[TITRE]Odes¶")}
        << QStringList{QStringLiteral("BAS_4=Anglais"),  QStringLiteral("BAS_3=écologie"),
                       QStringLiteral("BAS_2=Économie"), QStringLiteral("BAS_6=Odes"),
                       QStringLiteral("BAS_5=Œuvres"),   QStringLiteral("BAS_1=Zoologie")};
    QTest::newRow("equal titles: by folder")
        << b
        << QStringList{QStringLiteral("BAS_c/descr.txt:[TITRE]Maths¶"),
                       QStringLiteral("BAS_a/descr.txt:[TITRE]Maths¶"),
                       QStringLiteral("BAS_b/descr.txt:[TITRE]Maths¶")}
        << QStringList{QStringLiteral("BAS_a=Maths"), QStringLiteral("BAS_b=Maths"),
                       QStringLiteral("BAS_c=Maths")};
    // Among the rows without a listable description are a folder named descr.txt (BAS_4) and a
    // description under another name (BAS_5); only BAS_3 remains.
    QTest::newRow("without description, or an empty one: not listed")
        << b
        << QStringList{QStringLiteral("BAS_1/-"), QStringLiteral("BAS_2/descr.txt:"),
                       QStringLiteral("BAS_3/descr.txt:[TITRE]Maths¶"),
                       QStringLiteral("BAS_4/descr.txt/x.txt:[TITRE]Dossier¶"),
                       QStringLiteral("BAS_5/autre.txt:[TITRE]Autre¶")}
        << QStringList{QStringLiteral("BAS_3=Maths")};
    QTest::newRow("description without a title: listed blank")
        << b
        << QStringList{QStringLiteral("BAS_1/descr.txt:[AUTEUR]prof¶"),
                       QStringLiteral("BAS_2/descr.txt:[TITRE]Maths¶")}
        << QStringList{QStringLiteral("BAS_1="), QStringLiteral("BAS_2=Maths")};
    // The store and the description are named in upper case, as a course copied from Windows would
    // be, and must still be found.
    QTest::newRow("names in Windows case")
        << QStringLiteral("BASES") << QStringList{QStringLiteral("BAS_1/DESCR.TXT:[TITRE]Anglais¶")}
        << QStringList{QStringLiteral("BAS_1=Anglais")};
    // The title holds characters that fit the single-byte Windows-1252 set, "ç" and the en dash,
    // and must read back unchanged.
    QTest::newRow("Windows-1252 title")
        << b << QStringList{QStringLiteral("BAS_1/descr.txt:[TITRE]Français – CM1¶")}
        << QStringList{QStringLiteral("BAS_1=Français – CM1")};
    // An empty store name creates no store at all, so the listing must be empty and silent rather
    // than an error.
    QTest::newRow("no store") << QString() << QStringList{} << QStringList{};
  }
  void listeDesCours() {
    QFETCH(QString, magasin);
    QFETCH(QStringList, cours);
    QFETCH(QStringList, attendus);
    Banc b;
    // All courses of a row go into the same store, whose name the row gives.
    for (const QString& c : cours) b.Cours(c, magasin);
    // A plain file beside the courses is no course.
    if (!magasin.isEmpty())
      EcritFichier(DossierApp + magasin + QStringLiteral("/descr.txt"), T(QStringLiteral("[TITRE]X¶")));
    // The listing runs after the stray descr.txt is written, so the test shows that a plain file
    // in the store is never taken for a course.
    const QList<EntreeListe> liste = ChargeCours();
    QCOMPARE(Resume(liste, DossierApp + magasin + QLatin1Char('/')), attendus);
    // Each entry's donnee is a full folder path, so a later ChoisitCours can use it as it stands.
    for (const EntreeListe& e : liste) QVERIFY(QFileInfo(e.donnee).isDir());
    QVERIFY(b.dialogues.messages.isEmpty());
  }

  void titreSur80Caracteres_data() {
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");
    // Made of two halves so that a cut at the wrong place, or from the wrong end, fails to compare
    // equal.
    const QString quatreVingts = QString(40, QLatin1Char('a')) + QString(40, QLatin1Char('b'));
    QTest::newRow("85 characters: cut") << quatreVingts + QStringLiteral("cdefg") << quatreVingts;
    QTest::newRow("80 characters: as is") << quatreVingts << quatreVingts;
    // For example, "Maths" has 5 characters and gets 75 blanks, so the text is exactly 80
    // characters wide.
    QTest::newRow("short: padded") << "Maths" << QStringLiteral("Maths") + QString(75, QLatin1Char(' '));
    QTest::newRow("blanks kept") << " a " << QStringLiteral(" a ") + QString(77, QLatin1Char(' '));
    QTest::newRow("empty: blanks") << "" << QString(80, QLatin1Char(' '));
  }
  void titreSur80Caracteres() {
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    Banc b;
    // The title is not the first key of the description, so it must be found by its key and not by
    // its position.
    b.Cours(QStringLiteral("BAS_1/descr.txt:[AUTEUR]x¶[TITRE]") + titre + QStringLiteral("¶"));
    QDir().mkpath(b.Bases() + QStringLiteral("BAS_1/mod"));
    // The lesson index gets the same title, so one expected text checks both the course list and
    // the lesson list.
    EcritFichier(b.Bases() + QStringLiteral("BAS_1/mod/index.txt"),
                 QStringLiteral("MOD_A.zip||") + titre + CRLF);
    const QList<EntreeListe> cours = ChargeCours();
    QCOMPARE(cours.size(), 1);
    QCOMPARE(cours[0].texte, texte);
    QCOMPARE(cours[0].donnee, b.Bases() + QStringLiteral("BAS_1"));
    // Choosing the course makes it current; ChargeLecons then reads that course's mod/index.txt.
    ChoisitCours(cours[0]);
    const QList<EntreeListe> lecons = ChargeLecons();
    QCOMPARE(lecons.size(), 1);
    QCOMPARE(lecons[0].texte, texte);
    QCOMPARE(lecons[0].donnee, QStringLiteral("MOD_A.zip"));
  }

  // A title that holds "|" and the path of another course still selects its own folder.
  void titreAvecBarreChoisitSonDossier() {
    Banc b;
    const QString autre = b.Bases() + QStringLiteral("BAS_2");
    // The title contains a "|" followed by the full path of BAS_2, so code that took the path from
    // the text after the bar would pick the wrong course.
    b.Cours(QStringLiteral("BAS_1/descr.txt:[TITRE]Anglais|") + autre + QStringLiteral("¶"));
    b.Cours(QStringLiteral("BAS_2/descr.txt:[TITRE]Allemand¶"));
    for (const char* c : {"BAS_1", "BAS_2"}) {
      QDir().mkpath(b.Bases() + QLatin1String(c) + QStringLiteral("/mod"));
      EcritFichier(b.Bases() + QLatin1String(c) + QStringLiteral("/mod/index.txt"),
                   QStringLiteral("MOD_%1.zip||Leçon de %1\r\n").arg(QLatin1String(c)));
    }
    const QList<EntreeListe> cours = ChargeCours();
    QCOMPARE(cours.size(), 2);
    // "Anglais..." sorts after "Allemand", which puts the tricky course second.
    QVERIFY(cours[1].texte.startsWith(QStringLiteral("Anglais|") + autre));
    QCOMPARE(cours[1].donnee, b.Bases() + QStringLiteral("BAS_1"));
    // Only one lesson, from BAS_1's index, proves that the selection used donnee and not anything
    // parsed from the title.
    ChoisitCours(cours[1]);
    QCOMPARE(DossierCours, b.Bases() + QStringLiteral("BAS_1/"));
    QCOMPARE(Resume(ChargeLecons()), QStringList{QStringLiteral("MOD_BAS_1.zip=Leçon de BAS_1")});
  }

  void listeDesLecons_data() {
    QTest::addColumn<QString>("fichier");  // the index, under the course folder
    QTest::addColumn<QString>("index");    // "-": no index
    QTest::addColumn<QStringList>("attendus");
    QTest::addColumn<QStringList>("messages");
    const QString m = QStringLiteral("mod/index.txt");
    // The expected message names the file; refus adds the second line used when a lesson name is
    // not a plain file name.
    const auto probleme = [](const char* nom) {
      return QStringLiteral("Problème sur le fichier ") + QLatin1String(nom);
    };
    const auto refus = [&](const char* nom) {
      return probleme(nom) +
             QStringLiteral("\nCe nom n'est pas un simple nom de fichier : la leçon n'est pas affichée.");
    };
    QTest::newRow("reserved field") << m << "MOD_ABC_B136K7.zip||Les couleurs¶"
                                    << QStringList{QStringLiteral("MOD_ABC_B136K7.zip=Les couleurs")}
                                    << QStringList{};
    // With several bars only the text after the last one is the title; "x" and "Rouge" are
    // ignored.
    QTest::newRow("title after the last |")
        << m << "MOD_A.zip|x|Rouge|Bleu¶" << QStringList{QStringLiteral("MOD_A.zip=Bleu")} << QStringList{};
    QTest::newRow("sorted by title, case and accents ignored")
        << m << "MOD_1.zip||verbes¶MOD_2.zip||Animaux¶MOD_3.zip||Écrire¶MOD_4.zip||dictée¶"
        << QStringList{QStringLiteral("MOD_2.zip=Animaux"), QStringLiteral("MOD_4.zip=dictée"),
                       QStringLiteral("MOD_3.zip=Écrire"), QStringLiteral("MOD_1.zip=verbes")}
        << QStringList{};
    // Both empty forms, "||" with nothing after it and a single trailing "|", are listed with a
    // blank title and each is reported once.
    QTest::newRow("empty title: told, listed blank")
        << m << "MOD_C.zip||Titre¶MOD_B.zip||¶MOD_A.zip|¶"
        << QStringList{QStringLiteral("MOD_A.zip="), QStringLiteral("MOD_B.zip="),
                       QStringLiteral("MOD_C.zip=Titre")}
        << QStringList{probleme("MOD_A.zip"), probleme("MOD_B.zip")};
    QTest::newRow("no |: a file name without a title")
        << m << "MOD_A.zip¶MOD_B.zip||Bon¶"
        << QStringList{QStringLiteral("MOD_A.zip="), QStringLiteral("MOD_B.zip=Bon")}
        << QStringList{probleme("MOD_A.zip")};
    QTest::newRow("blank lines skipped")
        << m << "¶   ¶MOD_A.zip||T¶¶" << QStringList{QStringLiteral("MOD_A.zip=T")} << QStringList{};
    QTest::newRow("names in Windows case")
        << "MOD/Index.TXT"
        << "MOD_A.zip||T¶" << QStringList{QStringLiteral("MOD_A.zip=T")} << QStringList{};
    QTest::newRow("no index") << m << "-" << QStringList{} << QStringList{};
    // Each of these names would point outside the mod folder, into a subfolder, or is empty
    // (giving "||Piège"). The line is left out with one refusal, and the safe line beside it
    // stays.
    for (const char* nom : {"..\\..\\MOD_x.zip", "../MOD_x.zip", "/etc/passwd", "C:MOD_x.zip",
                            "sous\\MOD_x.zip", "sous/MOD_x.zip", "..", ""}) {
      QTest::addRow("unsafe name '%s' left out", nom)
          << m << QStringLiteral("MOD_B.zip||Bon¶%1||Piège¶").arg(QLatin1String(nom))
          << QStringList{QStringLiteral("MOD_B.zip=Bon")} << QStringList{refus(nom)};
    }
    // A name without a bar is still checked, so the refusal does not depend on a title being
    // present.
    QTest::newRow("unsafe name without |")
        << m << "..\\MOD_x.zip¶" << QStringList{} << QStringList{refus("..\\MOD_x.zip")};
  }
  void listeDesLecons() {
    QFETCH(QString, fichier);
    QFETCH(QString, index);
    QFETCH(QStringList, attendus);
    QFETCH(QStringList, messages);
    Banc b;
    b.CoursCourant();
    // A course copied from Windows has its own "MOD" folder instead.
    if (!fichier.startsWith(QStringLiteral("mod/")))
      QDir(DossierCours + QStringLiteral("mod")).removeRecursively();
    // The index folder is created even for the "no index" row, so that row tests a missing file
    // and not a missing folder.
    QDir().mkpath(QFileInfo(DossierCours + fichier).absolutePath());
    // "-" writes nothing; any other row gets its ¶ markers turned into CRLF first.
    if (index != QLatin1String("-")) EcritFichier(DossierCours + fichier, T(index));
    // Resume gets no prefix here, because lesson entries carry bare archive names.
    QCOMPARE(Resume(ChargeLecons()), attendus);
    QCOMPARE(Textes(b.dialogues.messages), messages);
    // Each box is titled with [NOM_APPLI] from the settings.
    for (const auto& msg : std::as_const(b.dialogues.messages))
      QCOMPARE(msg.titre, QStringLiteral("Veldomar"));
  }

  // Without a current course there is nothing to read, not even an index in the working folder.
  void leconsSansCours() {
    Banc b;
    const QString ici = QDir::currentPath();
    // A relative "mod/index.txt" would resolve here if an empty DossierCours were used as a path
    // prefix.
    QDir::setCurrent(b.programme.dossier());
    QDir().mkpath(QStringLiteral("mod"));
    EcritFichier(QStringLiteral("mod/index.txt"), T(QStringLiteral("MOD_A.zip||Ailleurs¶")));
    const QList<EntreeListe> lecons = ChargeLecons();
    // The working folder is restored before the check, so a failing QVERIFY cannot leave the later
    // tests in the wrong folder.
    QDir::setCurrent(ici);
    QVERIFY(lecons.isEmpty());
  }

  void creeCours() {
    Banc b;
    // "K" and "7" for the two random characters; the scrambler draws from the same list.
    HasardTest hasard({10.0 / 35.0, 33.0 / 35.0, 0.5});
    Utilisateur.ID = QStringLiteral("prof.martin");
    Utilisateur.IDA = QStringLiteral("ABC");
    Utilisateur.ISA = QStringLiteral("1");

    // The expected name is the one CoursCourant uses, built from IDA "ABC" with the two characters
    // drawn from the HasardTest values.
    QCOMPARE(CreeCours(QStringLiteral("Français CM1")), QStringLiteral("BAS_ABC_B136K7"));

    const QString dossier = b.Bases() + QStringLiteral("BAS_ABC_B136K7/");
    // A new course has exactly its description and four subfolders, and all four subfolders are
    // empty.
    QCOMPARE(EntreesDe(dossier),
             (QStringList{QStringLiteral("descr.txt"), QStringLiteral("exo"), QStringLiteral("img"),
                          QStringLiteral("mod"), QStringLiteral("son")}));
    for (const char* sous : {"exo", "img", "son", "mod"})
      QVERIFY(EntreesDe(dossier + QLatin1String(sous)).isEmpty());
    const QByteArray octets = Octets(dossier + QStringLiteral("descr.txt"));
    // The file is read as Latin-1, so "ç" matching as U+00E7 proves a single byte in Windows-1252.
    // The IDA value must be upper-case hex digits, and the lines must end with CRLF.
    const QRegularExpression forme(
        QStringLiteral("^\\[TITRE\\]Fran\\x{e7}ais CM1\\r\\n\\[AUTEUR\\]prof\\.martin\\r\\n"
                       "\\[IDA\\]([0-9A-F]+)\\r\\n$"));
    const QRegularExpressionMatch m = forme.match(QString::fromLatin1(octets));
    QVERIFY2(m.hasMatch(), octets.constData());
    // Scrambled with the configured key: it decodes back with it, not without it.
    QCOMPARE(Debrouille(m.captured(1), CleEssai), QStringLiteral("ABC"));
    QVERIFY(Debrouille(m.captured(1), QStringLiteral("k7m5p3s9")) != QStringLiteral("ABC"));
    // The author code must never appear in clear in the file.
    QVERIFY(!octets.contains("ABC"));
    QVERIFY(b.dialogues.messages.isEmpty());

    // The next listing shows it; a second course made in the same minute gets its own folder.
    QCOMPARE(Resume(ChargeCours(), b.Bases()), QStringList{QStringLiteral("BAS_ABC_B136K7=Français CM1")});
    const QString second = CreeCours(QStringLiteral("Anglais"));
    // A course made in the same minute keeps the 12-character prefix but differs in its last two
    // characters, so the name is still 14 characters long.
    QVERIFY(second.startsWith(QStringLiteral("BAS_ABC_B136")));
    QVERIFY(second != QStringLiteral("BAS_ABC_B136K7"));
    // With 14 characters there is no suffix such as "_2"; the name differs only in its random
    // characters.
    QCOMPARE(second.size(), 14);
    QCOMPARE(Resume(ChargeCours(), b.Bases()), (QStringList{second + QStringLiteral("=Anglais"),
                                                            QStringLiteral("BAS_ABC_B136K7=Français CM1")}));
  }

  // A title cannot add keys to the description.
  void creeCoursTitreSurUneLigne() {
    Banc b;
    Utilisateur.ID = QStringLiteral("prof");
    Utilisateur.IDA = QStringLiteral("ABC");
    // The title holds both a CR LF pair and a lone LF, each followed by text that looks like a
    // key.
    const QString nom = CreeCours(QStringLiteral("Anglais\r\n[AUTEUR]intrus\n[SITE]x"));
    QVERIFY(!nom.isEmpty());
    const QString descr = LitFichier(b.Bases() + nom + QStringLiteral("/descr.txt"));
    // Three CRLF means only the TITRE, AUTEUR and IDA lines. The "[AUTEUR]intrus" and "[SITE]x" of
    // the title did not become lines of their own.
    QCOMPARE(descr.count(CRLF), 3);
    // Each line-break character became one blank: CR LF gives two blanks and the lone LF gives
    // one.
    QCOMPARE(LitCle(QStringLiteral("[TITRE]"), descr), QStringLiteral("Anglais  [AUTEUR]intrus [SITE]x"));
  }

  void creeCoursRefuse_data() {
    QTest::addColumn<bool>("avecCle");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("ida");
    // When true, a plain file named "Bases" takes the store's place, so the store folder cannot be
    // created.
    QTest::addColumn<bool>("magasinFichier");  // "Bases" is a plain file
    QTest::addColumn<QString>("extrait");
    QTest::newRow("no course key") << false << "Anglais"
                                   << "ABC" << false << "Le réglage [CLE_COURS] est absent";
    QTest::newRow("blank title") << true << "   "
                                 << "ABC" << false << "Entrez le nom du nouveau cours";
    QTest::newRow("title outside Windows-1252") << true << "Język polski"
                                                << "ABC" << false << "Le caractère « ę »";
    QTest::newRow("no author code") << true << "Anglais"
                                    << "" << false << "code auteur";
    QTest::newRow("author code leading elsewhere") << true << "Anglais"
                                                   << "../../x" << false << "code auteur";
    QTest::newRow("author code with a backslash") << true << "Anglais"
                                                  << "A\\B" << false << "code auteur";
    // This is the only row where the title, the key and the author code are all valid; the failure
    // comes from the file system.
    QTest::newRow("store cannot be made") << true << "Anglais"
                                          << "ABC" << true << "lors de la tentative de création";
  }
  void creeCoursRefuse() {
    QFETCH(bool, avecCle);
    QFETCH(QString, titre);
    QFETCH(QString, ida);
    QFETCH(bool, magasinFichier);
    QFETCH(QString, extrait);
    Banc b(avecCle);
    Utilisateur.ID = QStringLiteral("prof");
    Utilisateur.IDA = ida;
    // Writes the file before `avant` is taken, so the later comparison expects the file to still
    // be there, unchanged in name.
    if (magasinFichier) EcritOctets(DossierApp + QStringLiteral("Bases"), "x");
    // A refused creation must leave the program folder's entries exactly as they were, with no
    // store and no partial course.
    const QStringList avant = EntreesDe(DossierApp);

    QCOMPARE(CreeCours(titre), QString());

    // Each refusal is told with exactly one message box, and the row's extract picks out which
    // refusal it was.
    QCOMPARE(b.dialogues.messages.size(), 1);
    QVERIFY2(b.dialogues.messages[0].texte.contains(extrait), qPrintable(b.dialogues.messages[0].texte));
    QCOMPARE(EntreesDe(DossierApp), avant);
    QVERIFY(ChargeCours().isEmpty());
  }

  // The description cannot be written: the user is told, and no half-made course is left behind.
  // The store lies so deep that the course folder and its subfolders fit the system's path limit
  // but "descr.txt" does not (permissions would not stop root).
  void creeCoursDescriptionImpossible() {
    Banc b;
    HasardTest hasard({10.0 / 35.0, 33.0 / 35.0});
    Utilisateur.ID = QStringLiteral("prof");
    Utilisateur.IDA = QStringLiteral("ABC");
    // DossierApp + "Bases/" + "BAS_ABC_B136K7" is 4088 characters: + "/mod" fits, + "/descr.txt" not.
    const qsizetype voulu = 4088 - 6 - 14;
    // voulu is 4068. The loop below adds components of at most 200 'x' plus a slash, which keeps
    // every component short.
    QString app = b.programme.dossier();
    while (app.size() < voulu) {
      const qsizetype reste = voulu - app.size();
      qsizetype morceau = std::min<qsizetype>(200, reste - 1);
      // Avoids leaving exactly one character for the last step: that would give a zero-length
      // component, "//", instead of one 'x' and a slash. For example, with 202 left, the chunk is
      // 199 and not 200, and the last step then adds "x/".
      if (reste - morceau - 1 == 1) --morceau;
      app += QString(morceau, QLatin1Char('x')) + QLatin1Char('/');
    }
    // For the path arithmetic to hold, the built prefix must reach exactly 4068 characters.
    QCOMPARE(app.size(), voulu);
    QVERIFY(QDir().mkpath(app + QStringLiteral("Bases")));
    // The store is moved under the deep folder just for this test; Banc's reset at destruction
    // covers the shared globals.
    DossierApp = app;

    QCOMPARE(CreeCours(QStringLiteral("Anglais")), QString());

    QCOMPARE(b.dialogues.messages.size(), 1);
    const auto& m = b.dialogues.messages[0];
    QCOMPARE(m.titre, QStringLiteral("Veldomar - Problème"));
    QVERIFY2(m.texte.startsWith(QStringLiteral("Le cours « Anglais » n'a pas pu être créé")),
             qPrintable(m.texte));
    QVERIFY(m.texte.contains(QStringLiteral("BAS_ABC_B136K7/descr.txt")));
    // The course folder and any subfolders already made must be removed, so that no half-made
    // course is left.
    QVERIFY(EntreesDe(app + QStringLiteral("Bases")).isEmpty());
  }

  // A pupil runs a lesson from the list: the archive made by the module editor is unpacked and
  // run, and the result goes to the pupil's account.
  void lanceLeconDeBoutEnBout() {
    Banc b;
    b.CoursCourant();
    b.Eleve();
    // The archive name matches the index line, so the lesson's donnee leads back to this file.
    const ResultatZip zip = b.Module(QStringLiteral("MOD_ABC_B136K7.zip"), Banc::FichiersCouleurs());
    QVERIFY2(zip.ok(), qPrintable(zip.message));
    // Written after Module, which only creates mod/ and the archive, so the index is the only
    // other file in mod.
    EcritFichier(DossierCours + QStringLiteral("mod/index.txt"),
                 T(QStringLiteral("MOD_ABC_B136K7.zip||Les couleurs¶")));
    b.EcransCouleurs();

    const QList<EntreeListe> lecons = ChargeLecons();
    QCOMPARE(lecons.size(), 1);
    QVERIFY(LanceLecon(lecons[0].donnee));

    QCOMPARE(b.ouverts, (QStringList{QStringLiteral("TRO_rouge.txt"), QStringLiteral("QCM_bleu.txt")}));
    QCOMPARE(b.lus, (QStringList{QStringLiteral("rouge"), QStringLiteral("bleu")}));
    // After unpacking, every member lies directly in the buffer; the image from img/ appears as
    // rouge.png beside the screens.
    QCOMPARE(FichiersDe(DossierTampon),
             (QStringList{QStringLiteral("QCM_bleu.txt"), QStringLiteral("TRO_rouge.txt"),
                          QStringLiteral("rouge.png"), QStringLiteral("script.dat")}));
    // The result is appended after the existing two lines as one CRLF-terminated line, with no
    // blank line in between.
    QCOMPARE(Octets(b.CheminCompte()), "[ID]dupont\r\n[MOP]x\r\n" + ResultatCouleurs.toLatin1() + "\r\n");
    QVERIFY2(b.dialogues.messages.isEmpty(),
             qPrintable(Textes(b.dialogues.messages).join(QLatin1Char('\n'))));
    // Both screens were opened as part of the module, not one by one.
    QCOMPARE(b.dansModule, (QList<bool>{true, true}));
  }

  // Each run unpacks afresh: an earlier module's files go, the buffer's subfolders stay, and a
  // file changed in the buffer since is put back.
  void lanceLeconDeuxFois() {
    Banc b;
    b.CoursCourant();
    b.Eleve();
    QVERIFY(b.Module(QStringLiteral("MOD_A.zip"), Banc::FichiersCouleurs()).ok());
    // A stale screen file and a kept subfolder in the buffer, from before the run.
    EcritOctets(DossierTampon + QStringLiteral("TRO_ancien.txt"), "ancien module");
    QVERIFY(QDir().mkpath(DossierTampon + QStringLiteral("garde")));
    EcritOctets(DossierTampon + QStringLiteral("garde/x.txt"), "x");
    b.EcransCouleurs();

    // The first run clears files left from an earlier module but keeps subfolders such as "garde".
    QVERIFY(LanceLecon(QStringLiteral("MOD_A.zip")));
    QVERIFY(!QFileInfo::exists(DossierTampon + QStringLiteral("TRO_ancien.txt")));
    QCOMPARE(Octets(DossierTampon + QStringLiteral("garde/x.txt")), QByteArray("x"));

    // Changes one unpacked screen and deletes the other. The second run must show the original
    // content of both again.
    EcritOctets(DossierTampon + QStringLiteral("TRO_rouge.txt"), "abîmé");
    QFile::remove(DossierTampon + QStringLiteral("QCM_bleu.txt"));
    b.horloge.maintenant = QDateTime(QDate(2024, 3, 16), QTime(9, 0));
    // Moving the clock a day ahead makes the second result line differ from the first only by its
    // date.
    QVERIFY(LanceLecon(QStringLiteral("MOD_A.zip")));

    // Both runs read the original contents, so the damaged file and the deleted file were unpacked
    // again from the archive.
    QCOMPARE(b.lus, (QStringList{QStringLiteral("rouge"), QStringLiteral("bleu"), QStringLiteral("rouge"),
                                 QStringLiteral("bleu")}));
    QCOMPARE(Octets(DossierTampon + QStringLiteral("garde/x.txt")), QByteArray("x"));
    // Same counts and the same 5 min 23 s, because the handlers add the same seconds. Only the
    // date differs.
    QString second = ResultatCouleurs;
    second.replace(QStringLiteral("2024-03-15"), QStringLiteral("2024-03-16"));
    QCOMPARE(QString::fromLatin1(Octets(b.CheminCompte())),
             QStringLiteral("[ID]dupont\r\n[MOP]x\r\n") + ResultatCouleurs + CRLF + second + CRLF);
    QVERIFY(b.dialogues.messages.isEmpty());
  }

  // A lesson that cannot be run is told once and records nothing: no empty result in the pupil's
  // account for a lesson that never ran.
  void leconInutilisable_data() {
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("extrait");
    QTest::addColumn<bool>("tamponIntact");
    QTest::newRow("missing") << "absente"
                             << "MOD_A.zip"
                             << "est introuvable" << false;
    QTest::newRow("not a zip archive") << "endommagee"
                                       << "MOD_A.zip"
                                       << "est endommagé" << false;
    QTest::newRow("no member") << "vide"
                               << "MOD_A.zip"
                               << "est vide" << false;
    QTest::newRow("no script.dat") << "sansScript"
                                   << "MOD_A.zip"
                                   << "ne contient pas la liste de ses écrans (script.dat)" << false;
    // For these names a valid archive does exist at mod/MOD_A.zip, so the refusal comes from the
    // name alone.
    for (const char* nom :
         {"../MOD_A.zip", "..\\mod\\MOD_A.zip", "/tmp/MOD_A.zip", "C:MOD_A.zip", "sous/MOD_A.zip", ".."}) {
      QTest::addRow("unsafe name %s", nom)
          << "bonne" << QString::fromLatin1(nom) << "n'est pas un simple nom de fichier" << true;
    }
  }
  void leconInutilisable() {
    QFETCH(QString, sorte);
    QFETCH(QString, archive);
    QFETCH(QString, extrait);
    QFETCH(bool, tamponIntact);
    Banc b;
    b.CoursCourant();
    b.Eleve();
    // Turns on the summary screen, so the test can also check that no summary is shown for a
    // lesson that never ran.
    EcritFichier(FichierParametresUtilisateurs(), T(QStringLiteral("[AVEC_BILAN]1¶")));
    const QString chemin = DossierCours + QStringLiteral("mod/MOD_A.zip");
    if (sorte == QLatin1String("endommagee")) EcritOctets(chemin, "ceci n'est pas une archive");
    // A zip end-of-central-directory record with all counts zero: a well-formed archive that has
    // no members.
    if (sorte == QLatin1String("vide"))
      EcritOctets(chemin, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    if (sorte == QLatin1String("sansScript")) {
      QMap<QString, QByteArray> fichiers = Banc::FichiersCouleurs();
      fichiers.remove(QStringLiteral("script.dat"));
      QVERIFY(b.Module(QStringLiteral("MOD_A.zip"), fichiers).ok());
    }
    if (sorte == QLatin1String("bonne"))
      QVERIFY(b.Module(QStringLiteral("MOD_A.zip"), Banc::FichiersCouleurs()).ok());
    // The buffer is seeded with an older module whose screen prefix matches a handler, so running
    // from a stale buffer would show up in `ouverts`.
    EcritOctets(DossierTampon + QStringLiteral("TRO_ancien.txt"), "ancien");
    EcritOctets(DossierTampon + QStringLiteral("script.dat"), "[TITRE]Ancien\r\n[00]a|TRO_ancien.txt\r\n");
    b.EcransCouleurs();
    bool bilan = false;
    // The registered summary handler only records that it was called; it must never be called
    // here.
    EnregistreBilan([&](const DemandeEcran&) {
      bilan = true;
      return ResultatEcran{};
    });

    // Any message or screen opened during the call is checked afterwards, whatever the return
    // value.
    const bool lance = LanceLecon(archive);

    // No screen was opened, not even from the old script left in the buffer.
    QVERIFY(b.ouverts.isEmpty());
    QVERIFY(!bilan);
    QCOMPARE(Octets(b.CheminCompte()), QByteArray("[ID]dupont\r\n[MOP]x\r\n"));
    // No result may be queued for later writing either.
    QVERIFY(!QFileInfo::exists(FichierResultatsEnAttente()));
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Veldomar - Problème"));
    QVERIFY2(b.dialogues.messages[0].texte.contains(extrait), qPrintable(b.dialogues.messages[0].texte));
    QVERIFY(!lance);
    // A refused name touches nothing, not even the buffer.
    if (tamponIntact)
      QCOMPARE(FichiersDe(DossierTampon),
               (QStringList{QStringLiteral("TRO_ancien.txt"), QStringLiteral("script.dat")}));
  }

  // A module with an unsafe member runs without it, after a warning.
  void membreRefuseAvertiEtModuleLance() {
    Banc b;
    b.CoursCourant();
    b.Eleve();
    int erreur = 0;
    const QByteArray archive = QFile::encodeName(DossierCours + QStringLiteral("mod/MOD_A.zip"));
    // Built with libzip directly, because a member named "../evil.txt" cannot come from zipping a
    // folder.
    zip_t* z = zip_open(archive.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erreur);
    QVERIFY(z);
    // The script lists two screens; the unsafe member sits between the two valid screen files.
    const QList<QPair<QByteArray, QByteArray>> membres{
        {"script.dat", "[TITRE]Les couleurs\r\n[00]Rouge|TRO_rouge.txt\r\n[01]Bleu|QCM_bleu.txt\r\n"},
        {"TRO_rouge.txt", "rouge"},
        {"../evil.txt", "dehors"},
        {"QCM_bleu.txt", "bleu"}};
    for (const auto& [nom, contenu] : membres) {
      // With freep 0, libzip does not take the bytes and reads them at zip_close; `membres` is
      // still alive then.
      zip_source_t* s =
          zip_source_buffer(z, contenu.constData(), static_cast<zip_uint64_t>(contenu.size()), 0);
      QVERIFY(zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // The archive is written to disk only here, so it is checked before the module is run.
    QVERIFY(zip_close(z) == 0);
    b.EcransCouleurs();

    QVERIFY(LanceLecon(QStringLiteral("MOD_A.zip")));

    QCOMPARE(b.lus, (QStringList{QStringLiteral("rouge"), QStringLiteral("bleu")}));
    // The member was written neither above the buffer nor, flattened, into it.
    QVERIFY(!QFileInfo::exists(DossierTampon + QStringLiteral("../evil.txt")));
    QVERIFY(!QFileInfo::exists(DossierTampon + QStringLiteral("evil.txt")));
    QCOMPARE(b.dialogues.messages.size(), 1);
    // The single warning names the refused member as it stands in the archive.
    QVERIFY(b.dialogues.messages[0].texte.contains(QStringLiteral("../evil.txt")));
    QCOMPARE(Octets(b.CheminCompte()), "[ID]dupont\r\n[MOP]x\r\n" + ResultatCouleurs.toLatin1() + "\r\n");
  }

  void lanceLeconSansCours() {
    Banc b;
    b.Eleve();
    // A file already in the buffer, to show that the refusal does not clear the buffer.
    EcritOctets(DossierTampon + QStringLiteral("garde.txt"), "x");
    QVERIFY(!LanceLecon(QStringLiteral("MOD_A.zip")));
    QCOMPARE(Textes(b.dialogues.messages), QStringList{QStringLiteral("Choisissez d'abord un cours.")});
    // Only garde.txt remains: nothing was unpacked into the buffer and nothing was removed from
    // it.
    QCOMPARE(FichiersDe(DossierTampon), QStringList{QStringLiteral("garde.txt")});
    QCOMPARE(Octets(b.CheminCompte()), QByteArray("[ID]dupont\r\n[MOP]x\r\n"));
  }
};

// Runs the tests under a QCoreApplication without a GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
