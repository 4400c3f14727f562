/*
 * Tests the account layer: hashing and checking passwords, the index of account files, reading one
 * account into the global Utilisateur, and rewriting accounts under a per-account lock. Before
 * each test, init builds a ProgrammeTest from Parametres and a DialoguesTest that collects the
 * messages the user would see. It also lowers the derivation count to 1000, sets the lock wait to
 * 0 and clears Utilisateur; cleanup undoes all of this. Account files go straight into
 * DossierBilans through EcritCompteEssai and are read back as text or bytes, so every test checks
 * what the code really leaves on disk. Each data-driven test pairs a _data slot, which fills the
 * columns, with a slot that fetches one row at a time.
 */
#include <QtTest>

#include <QLockFile>
#include <memory>

#include "archives_transfers/brouilleur.h"
#include "navigation/comptes.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Any value of the account key must work, not only the installed one; "é" checks its code page.
const QString CleComptes = QStringLiteral("cle-é-comptes");
// 1000 derivations keep each hash quick; formeDuHache expects this count in the third field of
// every hash made while it is in force.
constexpr int kIterationsEssai = 1000;

// Settings text for a ProgrammeTest. With avecCle false the [CLE_COMPTES] line is left out, so
// ancienneFormeSansCle can check that an old-form password is then refused and the user is told.
QString Parametres(bool avecCle = true) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
         (avecCle ? QStringLiteral("[CLE_COMPTES]") + CleComptes + CRLF : QString());
}

// QVERIFY returns from this helper alone, so when a write fails the calling test keeps going and
// fails later on the missing file.
void EcritCompteEssai(const QString& nom, const QString& texte) {
  QVERIFY(EcritFichier(DossierBilans + nom + QStringLiteral(".txt"), texte));
}

// Reads back the file EcritCompteEssai writes, by the same name rule: DossierBilans, then nom,
// then ".txt".
QString TexteCompte(const QString& nom) { return LitFichier(DossierBilans + nom + QStringLiteral(".txt")); }

// A result line with every field. Rewrite tests compare it whole afterwards, which shows that
// result lines pass through EcritCompte and RemplaceMotDePasseCompte unchanged.
const QString LigneResultat = QStringLiteral(
    "[DAT]2024-03-15|[BAS]Anglais|[MOD]Les couleurs|[DUM]05:23|[ATR]10|[TRO]9|[ERR]1|[HLP]0|[TER]3|[PAS]0");

}  // namespace

// Each test gets its own program folder and message collector. They are held by unique_ptr so that
// ancienneFormeSansCle can swap the program for one set up without the account key.
class TstComptes : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;
  // Collects the messages shown during a test; tests check it stays empty, or holds exactly one
  // message with the expected words.
  std::unique_ptr<DialoguesTest> dialogues_;

 private Q_SLOTS:
  void init() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres());
    dialogues_ = std::make_unique<DialoguesTest>();
    // Every hash made in a test carries 1000 as its stored count, unless the test changes the
    // count itself.
    FixeIterationsPourTests(kIterationsEssai);
    // With a wait of 0, a held lock is not waited on; compteVerrouille and verrouVideAbandonne
    // raise it to 50 when they need a wait.
    FixeAttenteVerrouPourTests(0);
    // Utilisateur is global: clearing it keeps one test's account from showing up in the next.
    Utilisateur = Compte{};
  }

  void cleanup() {
    // Destroyed in the reverse order of their creation in init.
    dialogues_.reset();
    programme_.reset();
    // 0 brings back the program's own count, 600000, as programmeEcrit600000Iterations shows.
    FixeIterationsPourTests(0);
    FixeAttenteVerrouPourTests(0);
    Utilisateur = Compte{};
  }

  // ---- Passwords ----

  void verifieHache_data() {
    QTest::addColumn<QString>("clair");
    QTest::addColumn<QString>("essai");
    QTest::addColumn<bool>("accepte");
    // Only an exact match is accepted. The rejected rows differ by case, by dropped accents, by
    // one extra character, or give an empty trial.
    QTest::newRow("le même") << "Soleil42"
                             << "Soleil42" << true;
    QTest::newRow("accents") << "éléphant"
                             << "éléphant" << true;
    QTest::newRow("autre") << "Soleil42"
                           << "Soleil43" << false;
    QTest::newRow("casse") << "Soleil42"
                           << "soleil42" << false;
    QTest::newRow("sans accent") << "éléphant"
                                 << "elephant" << false;
    QTest::newRow("plus long") << "abc"
                               << "abcd" << false;
    QTest::newRow("vide") << "abc"
                          << "" << false;
  }
  void verifieHache() {
    QFETCH(QString, clair);
    QFETCH(QString, essai);
    QFETCH(bool, accepte);
    // The hash is made and checked at the same count, 1000, so a right password gives Accepte and
    // not AccepteARehacher.
    const QString stocke = HacheMotDePasse(clair);
    QCOMPARE(VerifieMotDePasse(essai, stocke, TitreAppli),
             accepte ? VerificationMotDePasse::Accepte : VerificationMotDePasse::Refuse);
  }

  void formeDuHache() {
    const QString a = HacheMotDePasse(QStringLiteral("Soleil42"));
    const QString b = HacheMotDePasse(QStringLiteral("Soleil42"));
    const QStringList champs = a.split(QLatin1Char('$'));
    // Five fields joined by '$', for example PBKDF2$sha256$1000$salt$hash. The salt is 16 bytes
    // (24 base64 characters) and the hash 32 bytes (44 base64 characters).
    QCOMPARE(champs.size(), 5);
    QCOMPARE(champs[0], QStringLiteral("PBKDF2"));
    QCOMPARE(champs[1], QStringLiteral("sha256"));
    QCOMPARE(champs[2], QString::number(kIterationsEssai));
    QCOMPARE(QByteArray::fromBase64(champs[3].toLatin1()).size(), 16);
    QCOMPARE(QByteArray::fromBase64(champs[4].toLatin1()).size(), 32);
    QVERIFY(EstMotDePasseHache(a));
    // A fresh salt each time: equal passwords do not show as equal hashes.
    QVERIFY(a != b);
    // b, not a, is checked: verification has to read the salt stored in the string it is given.
    QCOMPARE(VerifieMotDePasse(QStringLiteral("Soleil42"), b, TitreAppli), VerificationMotDePasse::Accepte);
  }

  // Known PBKDF2-HMAC-SHA256 output: the stored count and salt decide the verification. The
  // hashes "fait par Qt" were written by the program when Qt's QPasswordDigestor derived them:
  // accounts holding them must still open.
  void verifieValeurConnue_data() {
    QTest::addColumn<QString>("clair");
    QTest::addColumn<QString>("stocke");
    // The salt is the 16 ASCII characters 0123456789abcdef, base64-encoded, with a stored count of
    // 600000.
    QTest::newRow("valeur connue") << "motdepasse"
                                   << QStringLiteral("PBKDF2$sha256$600000$") +
                                          QString::fromLatin1(QByteArray("0123456789abcdef").toBase64()) +
                                          QStringLiteral("$9fxNnKYU48i1RLAo/IU/GbohV09P+EI/SFIXVZb8wVs=");
    QTest::newRow("fait par Qt") << "soleil"
                                 << "PBKDF2$sha256$600000$idAJfkAH0FPDcf7nB+bXVA==$"
                                    "M8cqs8bx9+Z+I4sxNSiyD48JFnaZTkYmJhTrWGFj/+4=";
    QTest::newRow("fait par Qt, accents et euro")
        << "Éléphant-ŒUF 2€"
        << "PBKDF2$sha256$600000$6M0nVB7+oy0135dGW4dOaA==$FH62RIZhs5zxMjYyt8jMppR3eiLpjQtog84aE90rynk=";
  }
  void verifieValeurConnue() {
    QFETCH(QString, clair);
    QFETCH(QString, stocke);
    // Puts the program count back to 600000, the same as both stored counts, so plain Accepte is
    // expected.
    FixeIterationsPourTests(0);
    QCOMPARE(VerifieMotDePasse(clair, stocke, TitreAppli), VerificationMotDePasse::Accepte);
  }

  // A derivation takes a moment: meanwhile the event loop goes on, so that the window keeps
  // painting.
  void boucleServiePendantLaDerivation_data() {
    QTest::addColumn<bool>("verification");
    QTest::newRow("vérification") << true;
    QTest::newRow("hachage") << false;
  }
  void boucleServiePendantLaDerivation() {
    QFETCH(bool, verification);
    const QString stocke = HacheMotDePasse(QStringLiteral("Soleil42"));
    bool servi = false;
    // A zero-delay timer runs only when events are processed. It is queued before the call, so
    // servi can be true right after the call only if the derivation itself let the loop run.
    QTimer::singleShot(0, this, [&servi] { servi = true; });
    if (verification)
      QCOMPARE(VerifieMotDePasse(QStringLiteral("Soleil42"), stocke, TitreAppli), VerificationMotDePasse::Accepte);
    else
      QVERIFY(EstMotDePasseHache(HacheMotDePasse(QStringLiteral("Soleil42"))));
    QVERIFY(servi);
  }

  void programmeEcrit600000Iterations() {
    FixeIterationsPourTests(0);
    const QString stocke = HacheMotDePasse(QStringLiteral("x"));
    // Section 2 counts from 0, so it is the third '$' field: the derivation count.
    QCOMPARE(stocke.section(QLatin1Char('$'), 2, 2), QStringLiteral("600000"));
  }

  void hacheFaibleARehacher() {
    // A hash made at 10 derivations and then checked at 1000: a stored count below the current one
    // still accepts the right password but asks for a rehash. A wrong password is refused whatever
    // the count.
    FixeIterationsPourTests(10);
    const QString faible = HacheMotDePasse(QStringLiteral("Soleil42"));
    FixeIterationsPourTests(kIterationsEssai);
    QCOMPARE(VerifieMotDePasse(QStringLiteral("Soleil42"), faible, TitreAppli),
             VerificationMotDePasse::AccepteARehacher);
    QCOMPARE(VerifieMotDePasse(QStringLiteral("Soleil4"), faible, TitreAppli),
             VerificationMotDePasse::Refuse);
  }

  void stockeInvalide_data() {
    QTest::addColumn<QString>("stocke");
    // Valid salt and hash fields, so each row below breaks exactly one part of the stored form.
    const QString sel = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg==");
    const QString hache = QStringLiteral("9fxNnKYU48i1RLAo/IU/GbohV09P+EI/SFIXVZb8wVs=");
    QTest::newRow("champ en moins") << QStringLiteral("PBKDF2$sha256$1000$") + sel;
    QTest::newRow("champ en plus") << QStringLiteral("PBKDF2$sha256$1000$") + sel + QLatin1Char('$') + hache +
                                          QStringLiteral("$x");
    QTest::newRow("autre hachage") << QStringLiteral("PBKDF2$md5$1000$") + sel + QLatin1Char('$') + hache;
    QTest::newRow("compte non numérique")
        << QStringLiteral("PBKDF2$sha256$mille$") + sel + QLatin1Char('$') + hache;
    // The count must be a positive number within range: 0 and -5 are refused, and 99999999999 is
    // beyond the 32-bit limit of 2147483647.
    QTest::newRow("compte nul") << QStringLiteral("PBKDF2$sha256$0$") + sel + QLatin1Char('$') + hache;
    QTest::newRow("compte négatif") << QStringLiteral("PBKDF2$sha256$-5$") + sel + QLatin1Char('$') + hache;
    // Would hold the sign-in for hours.
    QTest::newRow("compte démesuré") << QStringLiteral("PBKDF2$sha256$99999999999$") + sel +
                                            QLatin1Char('$') + hache;
    QTest::newRow("sel illisible") << QStringLiteral("PBKDF2$sha256$1000$!!!!$") + hache;
    QTest::newRow("sel vide") << QStringLiteral("PBKDF2$sha256$1000$$") + hache;
    // "AAAA" decodes to 3 bytes, where a hash must be 32.
    QTest::newRow("hache court") << QStringLiteral("PBKDF2$sha256$1000$") + sel + QStringLiteral("$AAAA");
  }
  void stockeInvalide() {
    QFETCH(QString, stocke);
    // Any malformed stored form fails both the shape check and the verification; it never gets as
    // far as a derivation.
    QVERIFY(!EstMotDePasseHache(stocke));
    QCOMPARE(VerifieMotDePasse(QStringLiteral("motdepasse"), stocke, TitreAppli),
             VerificationMotDePasse::Refuse);
  }

  void ancienneForme_data() {
    QTest::addColumn<QString>("essai");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("juste") << "lune" << true;
    QTest::newRow("faux") << "lune2" << false;
    QTest::newRow("casse") << "Lune" << false;
  }
  void ancienneForme() {
    QFETCH(QString, essai);
    QFETCH(bool, accepte);
    // The old form is Brouille of the password with the account key from the settings. The right
    // password is accepted with a rehash asked for, and no message is shown.
    const QString ancien = Brouille(QStringLiteral("lune"), CleComptes);
    QCOMPARE(VerifieMotDePasse(essai, ancien, TitreAppli),
             accepte ? VerificationMotDePasse::AccepteARehacher : VerificationMotDePasse::Refuse);
    QVERIFY(dialogues_->messages.isEmpty());
  }

  void ancienneFormeSansCle() {
    // Replaces the program with one whose settings have no [CLE_COMPTES] line.
    programme_ = std::make_unique<ProgrammeTest>(Parametres(false));
    const QString ancien = Brouille(QStringLiteral("lune"), CleComptes);
    QCOMPARE(VerifieMotDePasse(QStringLiteral("lune"), ancien, TitreAppli), VerificationMotDePasse::Refuse);
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("[CLE_COMPTES]")));
    // The message names the missing setting but must not show the key itself.
    QVERIFY(!dialogues_->messages[0].texte.contains(CleComptes));
  }

  void egaliteConstante_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("egal");
    // A trailing space makes strings unequal, and two empty strings are equal.
    QTest::newRow("égaux") << "8617"
                           << "8617" << true;
    QTest::newRow("blanc final") << "8617 "
                                 << "8617" << false;
    QTest::newRow("différents") << "8618"
                                << "8617" << false;
    QTest::newRow("vides") << ""
                           << "" << true;
  }
  void egaliteConstante() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, egal);
    QCOMPARE(EgaliteConstante(a, b), egal);
  }

  // ---- Index ----

  void trouveEntree_data() {
    QTest::addColumn<QString>("cherche");
    QTest::addColumn<QString>("fichier");
    // Search ignores case, accents included: ÉLODIE finds élodie. It matches whole identifiers
    // only, so marti finds USR_C even though martin begins with it, while mart and martine find
    // nothing.
    QTest::newRow("exact") << "julie"
                           << "USR_A.txt";
    QTest::newRow("autre casse") << "JULIE"
                                 << "USR_A.txt";
    QTest::newRow("accent et casse") << "ÉLODIE"
                                     << "USR_D.txt";
    QTest::newRow("préfixe d'un autre") << "marti"
                                        << "USR_C.txt";
    QTest::newRow("le plus long") << "martin"
                                  << "USR_B.txt";
    QTest::newRow("début seulement") << "mart"
                                     << "";
    QTest::newRow("plus long qu'aucun") << "martine"
                                        << "";
    QTest::newRow("vide") << ""
                          << "";
  }
  void trouveEntree() {
    QFETCH(QString, cherche);
    QFETCH(QString, fichier);
    EcritCompteEssai(QStringLiteral("USR_A"), QStringLiteral("[ID]julie\r\n"));
    EcritCompteEssai(QStringLiteral("USR_B"), QStringLiteral("[ID]martin\r\n"));
    EcritCompteEssai(QStringLiteral("USR_C"), QStringLiteral("[ID]marti\r\n"));
    EcritCompteEssai(QStringLiteral("USR_D"), QStringLiteral("[ID]élodie\r\n"));
    // Not an account file: not in the index.
    EcritCompteEssai(QStringLiteral("AUTRE"), QStringLiteral("[ID]mart\r\n"));
    const QList<EntreeCompte> index = IndexeComptes();
    // Four entries, one for each USR_ file; AUTRE is skipped.
    QCOMPARE(index.size(), 4);
    const int i = TrouveEntree(index, cherche);
    // A negative index means no match, and it is compared as the empty file name.
    QCOMPARE(i < 0 ? QString() : index[i].fichier, fichier);
  }

  void indexTrieSansCasse() {
    EcritCompteEssai(QStringLiteral("USR_1"), QStringLiteral("[ID]Zoé\r\n"));
    EcritCompteEssai(QStringLiteral("USR_2"), QStringLiteral("[ID]alice\r\n"));
    EcritCompteEssai(QStringLiteral("USR_3"), QStringLiteral("[ID]Bruno\r\n"));
    QStringList ids;
    for (const EntreeCompte& e : IndexeComptes()) ids << e.ID;
    // Sorted without regard to case: alice comes before Bruno, though in plain code order capitals
    // come before lower case.
    QCOMPARE(ids, (QStringList{QStringLiteral("alice"), QStringLiteral("Bruno"), QStringLiteral("Zoé")}));
  }

  // Keys come only from the lines that begin with them: neither an identifier holding "|" nor a
  // course or module title inside a result line can make a pupil an author or give a password.
  void champsDesSeulesLignesDeCle_data() {
    QTest::addColumn<QString>("texte");
    // The identifier itself carries "|[ISA]1|[MOP]x"; neither field may come from it.
    QTest::newRow("identifiant piégé") << QStringLiteral("[ID]abcde|[ISA]1|[MOP]x\r\n");
    QTest::newRow("titre piégé") << QStringLiteral(
        "[ID]abcde\r\n[DAT]2024-03-15|[BAS]x[ISA]1|[MOD]y[IDA]ABC"
        "[MOP]PBKDF2$sha256$1$AAAA$AAAA|[DUM]01\r\n");
  }
  void champsDesSeulesLignesDeCle() {
    QFETCH(QString, texte);
    EcritCompteEssai(QStringLiteral("USR_P"), texte);
    const QList<EntreeCompte> index = IndexeComptes();
    QCOMPARE(index.size(), 1);
    QVERIFY(index[0].ISA.isEmpty());
    QVERIFY(index[0].MOP.isEmpty());
    QVERIFY(index[0].IDA.isEmpty());
    LitCompte(QStringLiteral("USR_P.txt"));
    // With no [ISA] line of its own, a read account is a pupil, "0".
    QCOMPARE(Utilisateur.ISA, QStringLiteral("0"));
    QVERIFY(Utilisateur.MOP.isEmpty());
    QVERIFY(!CodeAuteurExiste(QStringLiteral("ABC")));
  }

  void litCompte_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("isa");
    QTest::newRow("auteur") << "[ID]Camille\r\n[IDA]CAM\r\n[ISA]1\r\n[MOP]m\r\n"
                            << "1";
    QTest::newRow("élève") << "[ID]Camille\r\n[MOP]m\r\n"
                           << "0";
    // Only "1" makes an author; any other value reads as "0".
    QTest::newRow("autre valeur") << "[ID]Camille\r\n[ISA]oui\r\n[MOP]m\r\n"
                                  << "0";
  }
  void litCompte() {
    QFETCH(QString, texte);
    QFETCH(QString, isa);
    EcritCompteEssai(QStringLiteral("USR_B136K7"), texte);
    LitCompte(QStringLiteral("USR_B136K7.txt"));
    QCOMPARE(Utilisateur.ID, QStringLiteral("Camille"));
    QCOMPARE(Utilisateur.ISA, isa);
    // NOMFIC is the file name without ".txt".
    QCOMPARE(Utilisateur.NOMFIC, QStringLiteral("USR_B136K7"));
    // The stored form, never a decoded password.
    QCOMPARE(Utilisateur.MOP, QStringLiteral("m"));
  }

  void litCompteAbsentOuHorsDossier_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("absent") << "USR_ABSENT.txt";
    // A path leading out of the accounts folder is treated like a missing file.
    QTest::newRow("hors du dossier") << "../Ressources/param.txt";
  }
  void litCompteAbsentOuHorsDossier() {
    QFETCH(QString, fichier);
    Utilisateur.ID = QStringLiteral("reste");
    LitCompte(fichier);
    // A failed read clears Utilisateur: the "reste" identifier set above does not survive.
    QVERIFY(Utilisateur.ID.isEmpty() && Utilisateur.MOP.isEmpty() && Utilisateur.IDA.isEmpty());
  }

  void codeAuteurExiste_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("existe");
    QTest::newRow("exact") << "ABC" << true;
    QTest::newRow("casse") << "abc" << false;
    QTest::newRow("autre") << "ABD" << false;
    // Pupils have no code: the empty code is nobody's.
    QTest::newRow("vide") << "" << false;
  }
  void codeAuteurExiste() {
    QFETCH(QString, code);
    QFETCH(bool, existe);
    // Only USR_1 has an author code, ABC; the search is case-sensitive.
    EcritCompteEssai(QStringLiteral("USR_1"), QStringLiteral("[ID]auteur\r\n[IDA]ABC\r\n[ISA]1\r\n"));
    EcritCompteEssai(QStringLiteral("USR_2"), QStringLiteral("[ID]eleve\r\n"));
    QCOMPARE(CodeAuteurExiste(code), existe);
  }

  // ---- Writing ----

  void ecritNouveauCompte_data() {
    QTest::addColumn<QString>("isa");
    QTest::addColumn<QString>("ida");
    QTest::addColumn<bool>("avecMotDePasse");
    QTest::addColumn<QStringList>("cles");
    QTest::newRow("auteur") << "1"
                            << "CAM" << true
                            << QStringList{"[ID]Camille", "[IDA]CAM", "[ISA]1", "[MOP]PBKDF2$"};
    QTest::newRow("élève avec mot de passe") << ""
                                             << "" << true << QStringList{"[ID]Camille", "[MOP]PBKDF2$"};
    QTest::newRow("élève sans mot de passe") << ""
                                             << "" << false << QStringList{"[ID]Camille"};
  }
  void ecritNouveauCompte() {
    QFETCH(QString, isa);
    QFETCH(QString, ida);
    QFETCH(bool, avecMotDePasse);
    QFETCH(QStringList, cles);
    // With the clock fixed at 2024-03-15 09:00, new account names match USR_B136 followed by two
    // capitals or digits, as checked below.
    HorlogeTest horloge(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
    // The second field holds the clear password before the write; afterwards MOP must be empty or
    // a hash.
    Utilisateur = {
        QStringLiteral("Camille"), avecMotDePasse ? QStringLiteral("Soleil42") : QString(), isa, ida, {}};
    QVERIFY(EcritCompte());
    QVERIFY(dialogues_->messages.isEmpty());
    QVERIFY(QRegularExpression(QStringLiteral("^USR_B136[A-Z0-9]{2}$")).match(Utilisateur.NOMFIC).hasMatch());
    const QString texte = TexteCompte(Utilisateur.NOMFIC);
    const QStringList lignes = texte.split(CRLF, Qt::SkipEmptyParts);
    // Lines come in the order of cles: ID, IDA, ISA, MOP. An empty ISA, IDA or password writes no
    // line at all.
    QCOMPARE(lignes.size(), cles.size());
    for (int i = 0; i < cles.size(); ++i) QVERIFY2(lignes[i].startsWith(cles[i]), qPrintable(lignes[i]));
    // The clear password reaches neither the file nor Utilisateur.
    QVERIFY(!Octets(DossierBilans + Utilisateur.NOMFIC + QStringLiteral(".txt")).contains("Soleil42"));
    QVERIFY(Utilisateur.MOP.isEmpty() || EstMotDePasseHache(Utilisateur.MOP));
    if (avecMotDePasse)
      QCOMPARE(
          VerifieMotDePasse(QStringLiteral("Soleil42"), LitCle(QStringLiteral("[MOP]"), texte), TitreAppli),
          VerificationMotDePasse::Accepte);
    // The write removes its lock file once done.
    QVERIFY(!QFileInfo::exists(FichierVerrouCompte(Utilisateur.NOMFIC)));
  }

  // Rewriting an account changes its key lines only: groups and results stay, in their order.
  void ecritCompteExistantGardeLeReste() {
    const QString avant = QStringLiteral("[GRP]CM1\r\n[ID]prof\r\n[IDA]PRO\r\n[ISA]1\r\n[RSG]x\r\n") +
                          LigneResultat + CRLF + LigneResultat + CRLF;
    EcritCompteEssai(QStringLiteral("USR_PROF"), avant);
    LitCompte(QStringLiteral("USR_PROF.txt"));
    Utilisateur.MOP = QStringLiteral("Plume7");
    QVERIFY(EcritCompte());
    const QStringList lignes = TexteCompte(QStringLiteral("USR_PROF")).split(CRLF, Qt::SkipEmptyParts);
    // 8 lines: the five original key lines, the new [MOP] line placed after them, then the two
    // result lines.
    QCOMPARE(lignes.size(), 8);
    QCOMPARE(lignes.mid(0, 5), (QStringList{"[GRP]CM1", "[ID]prof", "[IDA]PRO", "[ISA]1", "[RSG]x"}));
    QVERIFY(lignes[5].startsWith(QStringLiteral("[MOP]PBKDF2$")));
    QCOMPARE(lignes[6], LigneResultat);
    QCOMPARE(lignes[7], LigneResultat);
  }

  void remplaceMotDePasse() {
    const QString ancien = Brouille(QStringLiteral("lune"), CleComptes);
    EcritCompteEssai(QStringLiteral("USR_E"),
                     QStringLiteral("[ID]eleve\r\n[MOP]") + ancien + CRLF + LigneResultat + CRLF);
    const QString nouveau = HacheMotDePasse(QStringLiteral("lune"));
    // Only the [MOP] line changes: the whole text is compared, results included.
    QVERIFY(RemplaceMotDePasseCompte(QStringLiteral("USR_E"), nouveau));
    QCOMPARE(TexteCompte(QStringLiteral("USR_E")),
             QStringLiteral("[ID]eleve\r\n[MOP]") + nouveau + CRLF + LigneResultat + CRLF);
    // A name leading out of the folder is refused.
    QVERIFY(!RemplaceMotDePasseCompte(QStringLiteral("../USR_E"), nouveau));
  }

  // Another station holds the account: nothing is written and the user is told.
  void compteVerrouille() {
    EcritCompteEssai(QStringLiteral("USR_V"), QStringLiteral("[ID]eleve\r\n") + LigneResultat + CRLF);
    const QByteArray avant = Octets(DossierBilans + QStringLiteral("USR_V.txt"));
    // A lock held here stands for another station that has the account open.
    QLockFile autrePoste(FichierVerrouCompte(QStringLiteral("USR_V")));
    QVERIFY(autrePoste.tryLock(0));
    // The write waits 50 ms, fails, leaves the bytes as they were and shows one message.
    FixeAttenteVerrouPourTests(50);
    LitCompte(QStringLiteral("USR_V.txt"));
    Utilisateur.MOP = QStringLiteral("Plume7");
    QVERIFY(!EcritCompte());
    QCOMPARE(Octets(DossierBilans + QStringLiteral("USR_V.txt")), avant);
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("occupé par un autre poste")));
    // Replacing the password also respects the lock.
    QVERIFY(!RemplaceMotDePasseCompte(QStringLiteral("USR_V"), HacheMotDePasse(QStringLiteral("x"))));
    QCOMPARE(Octets(DossierBilans + QStringLiteral("USR_V.txt")), avant);
  }

  // A program killed while taking the account's lock left it empty: the next write goes on.
  void verrouVideAbandonne() {
    EcritCompteEssai(QStringLiteral("USR_W"), QStringLiteral("[ID]eleve\r\n") + LigneResultat + CRLF);
    const QString verrou = FichierVerrouCompte(QStringLiteral("USR_W"));
    EcritOctets(verrou, QByteArray());
    QFile f(verrou);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // An empty lock file aged 5 seconds is taken as left behind by a crash, and the write goes
    // ahead.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    f.close();
    FixeAttenteVerrouPourTests(50);
    LitCompte(QStringLiteral("USR_W.txt"));
    Utilisateur.MOP = QStringLiteral("Plume7");
    QVERIFY(EcritCompte());
    QVERIFY(dialogues_->messages.isEmpty());
    QVERIFY(TexteCompte(QStringLiteral("USR_W")).contains(LigneResultat));
    QVERIFY(!QFileInfo::exists(verrou));
  }

  void ecritureImpossible() {
    // The accounts folder does not exist, so the write fails and the user is told.
    DossierBilans = programme_->dossier() + QStringLiteral("absent/");
    Utilisateur = {QStringLiteral("Camille"), {}, {}, {}, {}};
    QVERIFY(!EcritCompte());
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.startsWith(QStringLiteral("Le compte n'a pas pu être enregistré")));
  }
};

// No widgets are needed; the core event loop is enough for the timer in
// boucleServiePendantLaDerivation.
QTEST_GUILESS_MAIN(TstComptes)
#include "tst_comptes.moc"
