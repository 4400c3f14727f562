/*
 * Tests the functions behind the administration window without any widget: loading the account
 * list, saving an account file under its lock, exporting results and collector logs, selecting by
 * group, deleting, and changing the access codes. Each test builds a Fixture that writes three
 * accounts as raw bytes with CRLF lines, two of them with .dat logs. The Fixture also passes test
 * values to FixeIterationsPourTests and FixeAttenteVerrouPourTests, and sets both back to 0 when
 * it is destroyed. enregistre is driven by a table of ModificationCompte values built by Modif.
 * ecrituresConcurrentes runs a thread that appends results while the same file is saved again and
 * again.
 */
#include <QLockFile>
#include <QThread>
#include <QtTest>

#include "administration/gestion_modele.h"
#include "navigation/comptes.h"
#include "navigation/resultats.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// Lets ModificationCompte be used as a QTest data column in enregistre_data.
Q_DECLARE_METATYPE(ModificationCompte)

namespace {

// The module name in ResultatUn contains [TRO], which checks that the export takes each field by
// its key and is not fooled by a bracket inside a value.
const QByteArray ResultatUn = "[DAT]2024-03-15|[BAS]Cours d\xE9mo|[MOD]Les [TRO]ucs|[DUM]05:23|[ATR]4|[TRO]3|[ERR]1|[HLP]0|[TER]1|[PAS]0|";
const QByteArray ResultatDeux = "[DAT]2024-03-16|[BAS]Cours d\xE9mo|[MOD]Le chat|[DUM]07|[ATR]2|[TRO]2|[ERR]0|[HLP]1|[TER]1|[PAS]0|";

void Compte(const QString& nom, const QByteArray& octets) { EcritOctets(DossierBilans + nom + ".txt", octets); }

struct Fixture {
  ProgrammeTest programme;
  DialoguesTest dialogues;
  Fixture() {
    FixeIterationsPourTests(1000);
    FixeAttenteVerrouPourTests(200);
    // leonard's group has a trailing space and zoe's is in lower case, for the trimming and case
    // rules checked in groupe().
    Compte(QStringLiteral("USR_leo"), "[ID]leonard\r\n[MOP]x\r\n[GRP]CM1 \r\n" + ResultatUn + "\r\n" + ResultatDeux + "\r\n");
    Compte(QStringLiteral("USR_zoe"), "[ID]Zo\xE9 Martin\r\n[GRP]cm1\r\n");
    // [ISA]1 marks the author account, which keeps its password and survives deletion.
    Compte(QStringLiteral("USR_prof"), "[ID]professeur\r\n[ISA]1\r\n[MOP]y\r\n[GRP]CM1\r\n");
    EcritOctets(DossierBilans + "USR_leo.dat", "2024/03/15 Trous : Un : chien - \r\n");
    EcritOctets(DossierBilans + "USR_zoe.dat", "2024/03/15 Relier : Deux : for\xEAt <-> tree / \r\n");
  }
  ~Fixture() {
    FixeIterationsPourTests(0);
    FixeAttenteVerrouPourTests(0);
  }
};

// Every modification sets the group to CM2, so a successful save shows as a [GRP]CM2 line; the
// password stays unchanged unless mdp says otherwise.
ModificationCompte Modif(const QString& id, ChoixMotDePasse mdp = ChoixMotDePasse::Inchange,
                         const QString& nouveau = QString(), const QString& confirmation = QString()) {
  ModificationCompte m;
  m.ID = id;
  m.GRP = QStringLiteral("CM2");
  m.motDePasse = mdp;
  m.nouveau = nouveau;
  m.confirmation = confirmation;
  return m;
}

}  // namespace

class TstGestionModele : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Identifiers are cut to 20 characters in the list and the collector export, never in the file.
  void liste() {
    Fixture f;
    // A fourth account whose identifier has 27 characters.
    Compte(QStringLiteral("USR_long"), "[ID]maximilien-alexandre-dupont\r\n");
    EcritOctets(DossierBilans + "USR_long.dat", "journal\r\n");
    QList<ElementCompte> comptes = ChargeComptes();
    QCOMPARE(comptes.size(), 4);
    // The long account comes second, and its display text is cut to its first 20 characters,
    // "maximilien-alexandre".
    QCOMPARE(comptes[1].texte, QStringLiteral("maximilien-alexandre"));
    QVERIFY(ExporteCollecteurs({comptes[1]}, DossierSorties + QStringLiteral("c.txt")));
    // For this one account the collector export writes the cut name, the .dat content, then a
    // blank line.
    QCOMPARE(Octets(DossierSorties + QStringLiteral("c.txt")), QByteArray("maximilien-alexandre\r\njournal\r\n\r\n"));
    // The account file itself keeps the full 27-character identifier.
    QCOMPARE(LitFiche(QStringLiteral("USR_long.txt")).ID, QStringLiteral("maximilien-alexandre-dupont"));
    QFile::remove(DossierBilans + "USR_long.txt");
    comptes = ChargeComptes();
    QCOMPARE(comptes.size(), 3);
    // Shorter names are padded with spaces to 20 characters: leonard's 7 letters are followed by
    // 13 spaces.
    QCOMPARE(comptes[0].texte, QStringLiteral("leonard             "));
    QCOMPARE(comptes[2].texte, QStringLiteral("Zoé Martin          "));
    QCOMPARE(comptes[2].fichier, QStringLiteral("USR_zoe.txt"));
  }

  // Saving: the rules of the sign-in, the password choices, the lock; the result lines stay where
  // they are, in their order.
  void enregistre_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<ModificationCompte>("modif");
    QTest::addColumn<bool>("verrouille");
    QTest::addColumn<QString>("message");  // empty when saved
    QTest::addColumn<QString>("mop");      // "garde", "hache" or "" (removed)
    // The ID differs from the stored one only in case and still saves, since it is the account's
    // own identifier.
    QTest::newRow("password unchanged") << "USR_leo.txt" << Modif("Léonard") << false << "" << "garde";
    QTest::newRow("password replaced")
        << "USR_leo.txt" << Modif("leonard", ChoixMotDePasse::Nouveau, "soleil", "soleil") << false << "" << "hache";
    QTest::newRow("password removed") << "USR_leo.txt" << Modif("leonard", ChoixMotDePasse::Supprime) << false << ""
                                      << "";
    QTest::newRow("confirmation differs")
        << "USR_leo.txt" << Modif("leonard", ChoixMotDePasse::Nouveau, "soleil", "soleils") << false
        << "Le mot de passe et sa confirmation sont différents" << "garde";
    QTest::newRow("author without password refused")
        << "USR_prof.txt" << Modif("professeur", ChoixMotDePasse::Supprime) << false
        << "Un administrateur/auteur garde toujours un mot de passe." << "garde";
    // Differs from zoe's identifier only in case, yet counts as taken.
    QTest::newRow("identifier taken in another case")
        << "USR_leo.txt" << Modif("ZOÉ MARTIN") << false << "Cet identifiant existe déjà" << "garde";
    // Once trimmed, "leo" has 3 characters, which is under the minimum of 5.
    QTest::newRow("identifier too short") << "USR_leo.txt" << Modif(" leo ") << false
                                          << "Saisissez au moins 5 caractères" << "garde";
    QTest::newRow("file locked by the runner")
        << "USR_leo.txt" << Modif("leonard") << true
        << "Cette fiche est en train d'être écrite par ailleurs : réessayez dans un instant. Rien n'a été changé."
        << "garde";
  }
  void enregistre() {
    QFETCH(QString, fichier);
    QFETCH(ModificationCompte, modif);
    QFETCH(bool, verrouille);
    QFETCH(QString, message);
    QFETCH(QString, mop);
    Fixture f;
    const QByteArray avant = Octets(DossierBilans + fichier);
    // Uses the same lock file as EnregistreFiche, named from the file without its .txt; while the
    // test holds it, the save gives up within the lock wait that the Fixture set.
    QLockFile verrou(FichierVerrouCompte(fichier.chopped(4)));
    if (verrouille) QVERIFY(verrou.tryLock());
    const ResultatGestion r = EnregistreFiche(fichier, modif);
    QCOMPARE(r.message, message);
    QCOMPARE(r.ok, message.isEmpty());
    const QString texte = LitFichier(DossierBilans + fichier);
    // A refused save must leave the file exactly as it was, byte for byte.
    if (!r.ok) {
      QCOMPARE(Octets(DossierBilans + fichier), avant);
      return;
    }
    // Empty lines are dropped, so the indices below count only real lines.
    const QStringList lignes = texte.split(CRLF, Qt::SkipEmptyParts);
    // The ID is stored trimmed, on the first line.
    QCOMPARE(lignes[0], QStringLiteral("[ID]") + modif.ID.trimmed());
    QVERIFY(lignes.contains(QStringLiteral("[GRP]CM2")));
    const QString stocke = LitCle(QStringLiteral("[MOP]"), texte);
    // "garde" means the old [MOP]x is still stored; "hache" means the stored value verifies
    // soleil; an empty mop means the key is gone.
    if (mop == QLatin1String("garde")) QCOMPARE(stocke, QStringLiteral("x"));
    if (mop == QLatin1String("hache")) QCOMPARE(VerifieMotDePasse(QStringLiteral("soleil"), stocke, QString()),
                                                VerificationMotDePasse::Accepte);
    if (mop.isEmpty()) QVERIFY(!texte.contains(QStringLiteral("[MOP]")));
    // The two result lines stay last and in their order, and read the same as the original bytes
    // decoded by DecodeCp1252.
    QCOMPARE(lignes[lignes.size() - 2], DecodeCp1252(ResultatUn));
    QCOMPARE(lignes.last(), DecodeCp1252(ResultatDeux));
  }

  // The export, byte for byte: UTF-8 with its mark (the encoding a spreadsheet detects), one row
  // per result line, the fields taken by their keys, an empty line after each account.
  void exporteBilans() {
    Fixture f;
    const QString chemin = DossierSorties + QStringLiteral("Export_Bilans.csv");
    QVERIFY(ExporteBilans({QStringLiteral("USR_leo.txt"), QStringLiteral("USR_zoe.txt")}, chemin));
    // A header row, then one tab-separated row for each of leonard's two results, then one empty
    // line after each of the two accounts; zoe has no result lines.
    const QByteArray attendu =
        "\xEF\xBB\xBFNom\tDate\tCours\tModule\tDur\xC3\xA9" "e\tA trouver\tTrouv\xC3\xA9s\tErreurs\tAides\tTermin\xC3\xA9s\tPass\xC3\xA9s\r\n"
        "leonard\t2024-03-15\tCours d\xC3\xA9mo\tLes [TRO]ucs\t05:23\t4\t3\t1\t0\t1\t0\r\n"
        "leonard\t2024-03-16\tCours d\xC3\xA9mo\tLe chat\t07\t2\t2\t0\t1\t1\t0\r\n"
        "\r\n"
        "\r\n";
    QCOMPARE(Octets(chemin), attendu);
  }

  void exporteCollecteurs() {
    Fixture f;
    const QString chemin = DossierSorties + QStringLiteral("Export_Collecteurs.txt");
    QList<ElementCompte> comptes = ChargeComptes();
    QVERIFY(ExporteCollecteurs(comptes, chemin));
    // USR_prof has no .dat file and no identifier line of its own in the expected bytes.
    QCOMPARE(Octets(chemin), QByteArray("leonard\r\n2024/03/15 Trous : Un : chien - \r\n"
                                        "Zo\xC3\xA9 Martin\r\n2024/03/15 Relier : Deux : for\xC3\xAAt <-> tree / \r\n"
                                        "\r\n\r\n\r\n"));
  }

  // Groups compare trimmed and with their case.
  void groupe() {
    Fixture f;
    const QList<ElementCompte> comptes = ChargeComptes();
    // " CM1" trimmed matches leonard's "CM1 " and prof's "CM1", but not zoe's "cm1".
    QCOMPARE(ComptesDuGroupe(comptes, QStringLiteral(" CM1")), (QStringList{"USR_leo.txt", "USR_prof.txt"}));
    QCOMPARE(ComptesDuGroupe(comptes, QStringLiteral("cm1")), QStringList{"USR_zoe.txt"});
    // A group that is blank once trimmed selects nobody.
    QVERIFY(ComptesDuGroupe(comptes, QStringLiteral("  ")).isEmpty());
  }

  // An author ticked with two pupils: the pupils and their logs go, the author stays.
  void supprime() {
    Fixture f;
    QStringList supprimes;
    // Returns the number of accounts kept and fills supprimes with the deleted ones, in input
    // order, without the author.
    const int gardes = SupprimeComptes({"USR_leo.txt", "USR_prof.txt", "USR_zoe.txt"}, &supprimes);
    QCOMPARE(gardes, 1);
    QCOMPARE(supprimes, (QStringList{"USR_leo.txt", "USR_zoe.txt"}));
    // Each deleted account takes its .dat log with it.
    QVERIFY(!QFile::exists(DossierBilans + "USR_leo.txt"));
    QVERIFY(!QFile::exists(DossierBilans + "USR_leo.dat"));
    QVERIFY(!QFile::exists(DossierBilans + "USR_zoe.dat"));
    QVERIFY(QFile::exists(DossierBilans + "USR_prof.txt"));
  }

  // The shipped clear codes are accepted until changed; then only the new code, stored hashed.
  void codes() {
    Fixture f;
    EcritFichier(FichierParametresAppli(), LitFichier(FichierParametresAppli()) +
                                               QStringLiteral("[CODE_SECURITE]8617\r\n[CODE_ACCES_FTP]57480926\r\n"));
    // CodeEnClair is true while the file holds the code as shipped.
    QVERIFY(CodeEnClair(QStringLiteral("[CODE_SECURITE]")));
    QVERIFY(VerifieCode(QStringLiteral("8617"), LitCleFichier(QStringLiteral("[CODE_SECURITE]"), FichierParametresAppli())));
    QString erreur;
    // A code shorter than 4 characters is refused, and the reason is given in erreur.
    QVERIFY(!ChangeCode(QStringLiteral("[CODE_SECURITE]"), QStringLiteral("12"), &erreur));
    QCOMPARE(erreur, QStringLiteral("Un code a au moins 4 caractères."));
    QVERIFY(ChangeCode(QStringLiteral("[CODE_SECURITE]"), QStringLiteral("4242"), &erreur));
    const QString stocke = LitCleFichier(QStringLiteral("[CODE_SECURITE]"), FichierParametresAppli());
    QVERIFY(!CodeEnClair(QStringLiteral("[CODE_SECURITE]")));
    // The new code is not stored as typed; VerifieCode recognises it, and the shipped code no
    // longer passes.
    QVERIFY(!stocke.contains(QStringLiteral("4242")));
    QVERIFY(VerifieCode(QStringLiteral("4242"), stocke));
    QVERIFY(!VerifieCode(QStringLiteral("8617"), stocke));
    // Changing one key leaves the other key untouched.
    QCOMPARE(LitCleFichier(QStringLiteral("[CODE_ACCES_FTP]"), FichierParametresAppli()), QStringLiteral("57480926"));
  }

  // The runner appends results while the administration saves the same account, many times over:
  // no result line lost, no account corrupted.
  void ecrituresConcurrentes() {
    Fixture f;
    // A long lock wait, so that neither side gives up while the other holds the lock; every save
    // must succeed.
    FixeAttenteVerrouPourTests(10000);
    constexpr int kResultats = 60;
    QThread* coureur = QThread::create([] {
      // Each line carries its index in the module name so that their order can be checked; the day
      // cycles from 1 to 28.
      for (int i = 0; i < kResultats; ++i)
        AjouteLigneCompte(QStringLiteral("USR_leo"), QStringLiteral(".txt"),
                          QStringLiteral("[DAT]2024-04-%1|[MOD]Module %2|").arg(i % 28 + 1).arg(i));
    });
    coureur->start();
    int enregistrements = 0;
    // Saves go on until the runner has finished and at least 20 times, so that the two overlap
    // even if the thread ends quickly.
    while (!coureur->isFinished() || enregistrements < 20) {
      ModificationCompte m = Modif(QStringLiteral("leonard"));
      m.GRP = QStringLiteral("G%1").arg(enregistrements++);
      QVERIFY(EnregistreFiche(QStringLiteral("USR_leo.txt"), m).ok);
    }
    coureur->wait();
    // The thread made by QThread::create has no parent, so it is deleted by hand after wait().
    delete coureur;
    const QStringList lignes = LitFichier(DossierBilans + "USR_leo.txt").split(CRLF, Qt::SkipEmptyParts);
    // Exactly one ID line and one GRP line, so the saves never duplicated the header.
    QCOMPARE(lignes.count(QStringLiteral("[ID]leonard")), 1);
    QCOMPARE(lignes.filter(QRegularExpression(QStringLiteral("^\\[GRP\\]"))).size(), 1);
    // All 60 appended results are present, in the order they were appended.
    const QStringList resultats = lignes.filter(QRegularExpression(QStringLiteral("^\\[DAT\\]2024-04")));
    QCOMPARE(resultats.size(), kResultats);
    for (int i = 0; i < kResultats; ++i) QVERIFY(resultats[i].contains(QStringLiteral("Module %1|").arg(i)));
  }
};

QTEST_MAIN(TstGestionModele)
#include "tst_gestion_modele.moc"
