/*
 * Tests the settings layer: where start-up places the report, output and buffer folders, how user
 * settings are read and written, and how a read-only program sends its data to the user's own data
 * folder. ProgrammeTest builds a temporary program folder from the given settings text, or from a
 * default one, and runs the start-up. DialoguesTest records messages and questions and supplies
 * answers, so each test checks what the user would be told. MaisonTest and ProgrammeProtege change
 * HOME and the writability check until their destructors restore them, so they are declared before
 * ProgrammeTest to take effect on its start-up.
 */
#include <QtTest>

#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// A home of its own, so that the user's data folder of a read-only program is a temporary one.
struct MaisonTest {
  QTemporaryDir dossier;
  // Read before the constructor body changes HOME, so the destructor can put the caller's value
  // back.
  QByteArray ancienne = qgetenv("HOME");
  MaisonTest() { qputenv("HOME", QFile::encodeName(dossier.path())); }
  ~MaisonTest() { qputenv("HOME", ancienne); }
};

// The program folder read-only, as installed under /usr; the check is replaced, since root (who
// may run the tests) writes anywhere. Everything else stays writable.
struct ProgrammeProtege {
  explicit ProgrammeProtege(bool protege) {
    // The replacement reports a path as writable only when it has no "Ressources" subfolder, so
    // only the program folder counts as read-only, whatever the real permissions are.
    if (protege)
      InstalleTestEcriture([](const QString& chemin) { return !QFileInfo::exists(chemin + QStringLiteral("/Ressources")); });
  }
  // An empty function restores the real check.
  ~ProgrammeProtege() { InstalleTestEcriture({}); }
};

QString Parametres(const QString& bilan) {
  return QStringLiteral("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]") + bilan +
         QStringLiteral("\r\n[SORTIE]{Mes Documents}\\VELDOMAR\\VELD\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n");
}

}  // namespace

class TstReglages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initialiseDossiers() {
    ProgrammeTest prog;
    QCOMPARE(DossierApp, prog.dossier());
    QCOMPARE(DossierRessources, prog.dossier() + QStringLiteral("Ressources/"));
    QCOMPARE(TitreAppli, QStringLiteral("Veldomar"));
    QCOMPARE(CodeAppli, QStringLiteral("VELD"));
    QCOMPARE(DossierBilans, prog.dossier() + QStringLiteral("bilan/"));
    QCOMPARE(DossierSorties, prog.dossier() + QStringLiteral("sorties/"));
    QCOMPARE(DossierTampon, prog.dossier() + QStringLiteral("tampon/"));
    // MAJ is also created beside a writable program, although no setting names it.
    for (const char* d : {"bilan", "sorties", "tampon", "MAJ"})
      QVERIFY2(QFileInfo(prog.dossier() + QLatin1String(d)).isDir(), d);
  }

  void dossierImpossibleSignaleEtDemarrageContinue() {
    QTemporaryDir ailleurs;
    // A plain file named "bloque" stands where a folder is needed, so the report folder under it
    // cannot be made; start-up must report exactly one problem and still create the other folders.
    EcritOctets(ailleurs.filePath(QStringLiteral("bloque")), "x");
    DialoguesTest dialogues;
    ProgrammeTest prog(QStringLiteral("[NOM_APPLI]V\r\n[BILAN]") + ailleurs.path() +
                       QStringLiteral("/bloque/bilan/\r\n[SORTIE]{App}\\s\\\r\n[DECOMPRESSION]{App}\\t\\\r\n"));
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Problème !"));
    QVERIFY(QFileInfo(prog.dossier() + QStringLiteral("s")).isDir());
    QVERIFY(QFileInfo(prog.dossier() + QStringLiteral("t")).isDir());
  }

  void ecritParametre() {
    ProgrammeTest prog;
    const QString fichier = FichierParametresUtilisateurs();
    QVERIFY(!QFileInfo::exists(fichier));
    QVERIFY(EcritParametre(QStringLiteral("[PLEIN_ECRAN]"), QStringLiteral("1")));
    QVERIFY(EcritParametre(QStringLiteral("[AVEC_BILAN]"), QStringLiteral("1")));
    QVERIFY(EcritParametre(QStringLiteral("[PLEIN_ECRAN]"), QStringLiteral("0")));
    // A file made from nothing starts with an empty line, keys stay in the order they were first
    // written, and writing a key again replaces its value in place.
    QCOMPARE(Octets(fichier), QByteArray("\r\n[PLEIN_ECRAN]0\r\n[AVEC_BILAN]1\r\n"));
  }

  void ecritParametreImpossibleLeDit() {
    ProgrammeTest prog;
    DialoguesTest dialogues;
    // Under a writable program the user settings file is param.txt in the report folder, so a
    // folder with that name makes writing fail; the message must name the key that was not saved.
    QDir(DossierBilans).mkpath(QStringLiteral("param.txt"));  // a folder in the way
    QVERIFY(!EcritParametre(QStringLiteral("[AVEC_BILAN]"), QStringLiteral("1")));
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("[AVEC_BILAN]")));
  }

  void litReglages_data() {
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<bool>("plein");
    QTest::addColumn<bool>("clavier");
    QTest::addColumn<quint32>("normale");
    QTest::addColumn<quint32>("survol");
    // The colours depend only on keyboard mode; an absent file leaves both options off.
    QTest::newRow("absent file") << QString() << false << false << 0x0090A0u << 0x006070u;
    QTest::newRow("keyboard") << "[AVEC_CLAVIER]1\r\n" << false << true << 0x007060u << 0x0000C0u;
    QTest::newRow("full screen") << "[PLEIN_ECRAN]1\r\n[AVEC_CLAVIER]0\r\n" << true << false << 0x0090A0u << 0x006070u;
    // Only the exact value "1" turns an option on: "oui" and " 1" both read as off, because LitCle
    // keeps the leading blank.
    QTest::newRow("only 1 is on") << "[PLEIN_ECRAN]oui\r\n[AVEC_CLAVIER] 1\r\n" << false << false << 0x0090A0u << 0x006070u;
  }
  void litReglages() {
    QFETCH(QString, reglages);
    QFETCH(bool, plein);
    QFETCH(bool, clavier);
    QFETCH(quint32, normale);
    QFETCH(quint32, survol);
    ProgrammeTest prog;
    if (!reglages.isNull()) EcritFichier(FichierParametresUtilisateurs(), reglages);
    // The flags start opposite to the expected values, so a row passes only if LitReglages
    // actually assigns them.
    PleinEcranDefaut = !plein;
    AvecClavier = !clavier;
    LitReglages();
    QCOMPARE(PleinEcranDefaut, plein);
    QCOMPARE(AvecClavier, clavier);
    QCOMPARE(CouleurNormale, normale);
    QCOMPARE(CouleurSurvol, survol);
  }

  void questionPremierDemarrage_data() {
    QTest::addColumn<bool>("reponse");
    QTest::addColumn<QString>("valeur");
    QTest::newRow("Oui") << true << "1";
    QTest::newRow("Non or closed") << false << "0";
  }
  void questionPremierDemarrage() {
    QFETCH(bool, reponse);
    QFETCH(QString, valeur);
    ProgrammeTest prog;
    DialoguesTest dialogues;
    // One queued answer. true stands for Oui; false stands for Non or a closed box, and both are
    // stored as "0".
    dialogues.reponses = {reponse};
    QuestionPremierDemarrage();
    QCOMPARE(dialogues.questions.size(), 1);
    QCOMPARE(dialogues.questions[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues.questions[0].texte,
             QStringLiteral("Utilisez-vous un système sans clavier ?\nDans ce cas un clavier virtuel\n"
                            "s'affichera si nécessaire."));
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_CLAVIER]"), FichierParametresUtilisateurs()), valeur);
    // The answer is now stored under [AVEC_CLAVIER], so a second call asks nothing and the
    // question count stays at one.
    QuestionPremierDemarrage();  // answered once for all
    QCOMPARE(dialogues.questions.size(), 1);
  }

  void reglageRequis() {
    ProgrammeTest prog(QStringLiteral("[NOM_APPLI]V\r\n[CLE_COURS]k7\r\n"));
    DialoguesTest dialogues;
    // A present key returns its value silently; a missing key returns an empty string and shows
    // one message that carries the given title and names the key.
    QCOMPARE(ReglageRequis(QStringLiteral("[CLE_COURS]"), QStringLiteral("T")), QStringLiteral("k7"));
    QVERIFY(dialogues.messages.isEmpty());
    QCOMPARE(ReglageRequis(QStringLiteral("[CLE_FTP]"), QStringLiteral("T")), QString());
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("T"));
    QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("[CLE_FTP]")));
  }

  // Where the data folders go: beside a writable program, under the user's data folder when the
  // program folder is read-only; a folder that names no "{App}" is the same either way.
  void dossiersSelonProgrammeModifiable_data() {
    QTest::addColumn<bool>("protege");
    QTest::addColumn<QString>("bilan");
    QTest::addColumn<QString>("bilansAttendus");  // "PROG/", "DONNEES/" or "PARTAGE/" first
    QTest::addColumn<QString>("tamponAttendu");
    QTest::newRow("portable") << false << "{App}\\bilan\\" << "PROG/bilan/" << "PROG/tampon/";
    QTest::newRow("installed") << true << "{App}\\bilan\\" << "DONNEES/bilan/" << "DONNEES/tampon/";
    // "PARTAGE" becomes an absolute temporary folder, so the reports go there whether or not the
    // program is read-only, while the buffer, which names {App}, still follows the program's
    // writability.
    QTest::newRow("installed, school folder") << true << "PARTAGE\\Bilans\\" << "PARTAGE/Bilans/" << "DONNEES/tampon/";
    QTest::newRow("portable, school folder") << false << "PARTAGE\\Bilans\\" << "PARTAGE/Bilans/" << "PROG/tampon/";
  }
  void dossiersSelonProgrammeModifiable() {
    QFETCH(bool, protege);
    QFETCH(QString, bilan);
    QFETCH(QString, bilansAttendus);
    QFETCH(QString, tamponAttendu);
    MaisonTest maison;
    QTemporaryDir partage;
    DialoguesTest dialogues;
    ProgrammeProtege protection(protege);
    // The placeholder is replaced before the settings are written, so start-up receives the real
    // shared path followed by Windows backslashes.
    ProgrammeTest prog(Parametres(bilan.replace(QStringLiteral("PARTAGE"), partage.path())));
    const auto developpe = [&](QString attendu) {
      attendu.replace(QStringLiteral("PROG/"), prog.dossier());
      // In test mode the user data folder lies under the temporary HOME, which is why MaisonTest
      // is needed for these expected paths.
      attendu.replace(QStringLiteral("DONNEES/"), maison.dossier.path() + QStringLiteral("/.qttest/share/orvalis/"));
      attendu.replace(QStringLiteral("PARTAGE/"), partage.path() + QLatin1Char('/'));
      return attendu;
    };
    QCOMPARE(DossierBilans, developpe(bilansAttendus));
    QCOMPARE(DossierTampon, developpe(tamponAttendu));
    QCOMPARE(DossierSorties, DossierDocuments() + QStringLiteral("/VELDOMAR/VELD/"));
    // Writable application data goes to the user data folder when the program is read-only, and to
    // the program folder otherwise.
    QCOMPARE(DossierAppDonnees, protege ? DossierDonneesUtilisateur() : prog.dossier());
    for (const QString& d : {DossierBilans, DossierTampon, DossierSorties}) QVERIFY2(QFileInfo(d).isDir(), qPrintable(d));
    // Nothing is made in a read-only program folder, and nothing goes wrong.
    QCOMPARE(QFileInfo(prog.dossier() + QStringLiteral("MAJ")).isDir(), !protege);
    QVERIFY(dialogues.messages.isEmpty());
  }

  // The shared user settings shipped beside a read-only program start each user's own; a user's
  // own settings are never replaced.
  void reglagesLivresCopiesUneFois() {
    // HOME and the read-only check are set before ProgrammeTest, so its start-up already treats
    // the program as installed.
    MaisonTest maison;
    ProgrammeProtege protection(true);
    ProgrammeTest prog(Parametres(QStringLiteral("{App}\\bilan\\")));
    QDir(prog.dossier()).mkpath(QStringLiteral("bilan"));
    EcritFichier(prog.dossier() + QStringLiteral("bilan/param.txt"), QStringLiteral("[AVEC_BILAN]1\r\n"));
    // The second start finds no user file yet, so it copies the shipped bilan/param.txt into the
    // user's own bilan folder.
    InitialiseDossiers(prog.dossier());
    QCOMPARE(FichierParametresUtilisateurs(), DossierDonneesUtilisateur() + QStringLiteral("bilan/param.txt"));
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_BILAN]"), FichierParametresUtilisateurs()), QStringLiteral("1"));
    QVERIFY(EcritParametre(QStringLiteral("[AVEC_BILAN]"), QStringLiteral("0")));
    // This start finds the user's file and leaves it alone: the user keeps 0 and the shipped file
    // still holds 1.
    InitialiseDossiers(prog.dossier());
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_BILAN]"), FichierParametresUtilisateurs()), QStringLiteral("0"));
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_BILAN]"), prog.dossier() + QStringLiteral("bilan/param.txt")),
             QStringLiteral("1"));
  }

  void annonceDossierBilans_data() {
    QTest::addColumn<bool>("protege");
    QTest::addColumn<bool>("partage");
    QTest::addColumn<int>("messages");
    // Only an installed program that uses the default {App} report folder tells the user where
    // reports go, and only once over two starts.
    QTest::newRow("portable: nothing to say") << false << false << 0;
    QTest::newRow("installed: told once") << true << false << 1;
    QTest::newRow("installed, school folder: nothing to say") << true << true << 0;
  }
  void annonceDossierBilans() {
    QFETCH(bool, protege);
    QFETCH(bool, partage);
    QFETCH(int, messages);
    MaisonTest maison;
    QTemporaryDir commun;
    ProgrammeProtege protection(protege);
    ProgrammeTest prog(Parametres(partage ? commun.path() + QStringLiteral("/Bilans/") : QStringLiteral("{App}\\bilan\\")));
    // Declared after the program, so the count covers what AnnonceDossierBilans says rather than
    // start-up.
    DialoguesTest dialogues;
    AnnonceDossierBilans();
    InitialiseDossiers(prog.dossier());  // the next start
    AnnonceDossierBilans();
    QCOMPARE(dialogues.messages.size(), messages);
    if (messages == 0) return;
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar"));
    // The message names the actual report folder and the real application settings file.
    QVERIFY(dialogues.messages[0].texte.contains(DossierBilans));
    QVERIFY(dialogues.messages[0].texte.contains(FichierParametresAppliReel()));
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Information);
  }

  // A settings file reached through a link is named, and checked, where it really lies.
  void parametresAppliReelsEtModifiables() {
    QTemporaryDir etc;
    ProgrammeTest prog;
    const QString reel = etc.path() + QStringLiteral("/param.txt");
    // The settings file moves elsewhere and a symbolic link takes its place, so the real name must
    // resolve to the canonical target.
    QVERIFY(QFile::rename(FichierParametresAppli(), reel));
    QVERIFY(QFile::link(reel, FichierParametresAppli()));
    QCOMPARE(FichierParametresAppliReel(), QFileInfo(reel).canonicalFilePath());
    QVERIFY(ParametresAppliModifiables());
    const QString dossierReel = QFileInfo(FichierParametresAppliReel()).absolutePath();
    // The check refuses only the target's folder; a false result shows that writability is judged
    // where the file really lies, not at the link.
    InstalleTestEcriture([dossierReel](const QString& chemin) { return !chemin.startsWith(dossierReel); });
    QVERIFY(!ParametresAppliModifiables());
    InstalleTestEcriture({});
    // The real check: a path that cannot be made is not writable, whoever runs the test.
    QVERIFY(!CheminModifiable(reel + QStringLiteral("/absent")));
    QVERIFY(CheminModifiable(etc.path()));
  }

  void parametresInstallesEnWindows1252() {
    // The installed settings carry the keys with "é" as the single byte 0xE9.
    const QString installe = QStringLiteral(ORVALIS_DOSSIER_PROG "/Ressources/param.txt");
    const QByteArray octets = Octets(installe);
    QVERIFY2(!octets.isEmpty(), qPrintable(installe));
    QVERIFY(octets.contains("[CLE_COMPTES]Wq2#ns7\xe9\r\n"));
    // The two-byte UTF-8 form of é must not appear, so the file stays single-byte encoded.
    QVERIFY(!octets.contains("\xc3\xa9"));
    QCOMPARE(LitCle(QStringLiteral("[NOM_APPLI]"), LitFichier(installe)), QStringLiteral("Veldomar"));
    // Each key listed here must have a non-empty value in the shipped file.
    for (const char* cle : {"[APPLI]", "[BILAN]", "[SORTIE]", "[DECOMPRESSION]", "[CLE_COURS]", "[CLE_FTP]",
                            "[CODE_SECURITE]", "[CODE_ACCES_FTP]"})
      QVERIFY2(!LitCle(QLatin1String(cle), LitFichier(installe)).isEmpty(), cle);
  }
};

QTEST_GUILESS_MAIN(TstReglages)
#include "tst_reglages.moc"
