/*
 * Tests running a module of screens from end to end: the script is read from the unpacked folder,
 * each entry opens through a fake screen registered by file prefix, and the counters are summed.
 * The run writes a result line and a detail log into the pupil's account, may show a summary, and
 * falls back to a pending-results file when the results folder cannot be written. Each test builds
 * one Banc first, which resets the module's shared globals and fakes the clock, dialogs and
 * summary. It then writes settings, script or course files, registers screens, calls ExecuteModule
 * or the account-writing functions directly, and checks the bytes on disk and the recorded
 * requests.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QtTest>

#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "tests/aide_tests/remise_a_zero.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// Lets IssueEcran be used as a QTest data column, which issueDUnEcran_data needs for
// addColumn<IssueEcran>.
Q_DECLARE_METATYPE(IssueEcran)

// In the tables, "¶" stands for CR LF.
static QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

// Lists only regular files, hidden ones included, so a folder such as a blocked account never
// appears but any leftover file does. Sorting makes the result comparable with a sorted expected
// list whatever order the file system gives.
static QStringList FichiersDe(const QString& dossier) {
  QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
  noms.sort();
  return noms;
}

// The counters in the order of the struct: TER, Abandon, PAS, ATR, TRO, ERR, HLP.
static QList<int> Valeurs(const Compteurs& c) {
  return {c.TER, c.Abandon, c.PAS, c.ATR, c.TRO, c.ERR, c.HLP};
}

// Builds the expected one-line record, fields in the fixed order DAT, BAS, MOD, DUM, ATR, TRO,
// ERR, HLP, TER, PAS. Note that the arguments list ter and pas after hlp, unlike the record. The
// multi-argument arg fills %1 to %4 in one pass, so a '%' inside a title is not substituted again.
// Each later arg(int) replaces the lowest marker left, %5 up to %10.
static QString Ligne(const QString& date, const QString& cours, const QString& module, const QString& duree,
                     int atr, int tro, int err, int hlp, int ter, int pas) {
  return QStringLiteral("[DAT]%1|[BAS]%2|[MOD]%3|[DUM]%4|[ATR]%5|[TRO]%6|[ERR]%7|[HLP]%8|[TER]%9|[PAS]%10|")
      .arg(date, cours, module, duree)
      .arg(atr)
      .arg(tro)
      .arg(err)
      .arg(hlp)
      .arg(ter)
      .arg(pas);
}

// What a fake screen hands back.
static ResultatEcran Resultat(IssueEcran issue, int aTrouver = 0, int trouves = 0, int erreurs = 0,
                              int aides = 0, const QString& journal = QString()) {
  // The counters go in as {aTrouver, trouves, erreurs, aides}, which the module adds to ATR, TRO,
  // ERR and HLP. In ligneDeResultatExacte, Fini(7, 6, 1) plus Fini(5, 4, 2, 1) gives ATR 12, TRO
  // 10, ERR 3, HLP 1.
  return {issue, {aTrouver, trouves, erreurs, aides}, journal};
}
// A finished screen with an empty detail-log text, so it adds nothing to the .dat file.
static ResultatEcran Fini(int aTrouver = 0, int trouves = 0, int erreurs = 0, int aides = 0) {
  return Resultat(IssueEcran::Fini, aTrouver, trouves, erreurs, aides);
}

// A program folder, a fixed clock, recorded message boxes, fake screens and a fake summary
// window. Shared globals are reset on both ends so that tests cannot leak into each other.
struct Banc {
  // Records every message box shown as icon and text; tests expect it empty unless a write failed.
  DialoguesTest dialogues;
  // Provides the program folder; courses and the obstructing "bouchon" file are created under it.
  ProgrammeTest programme;
  // The fixed clock the module reads; screens move its maintenant forward or back to simulate time
  // spent inside them.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  QList<DemandeEcran> ouverts;  // the request each screen received
  QList<DemandeEcran> bilans;   // the requests of the summary
  QByteArray compteAuBilan;     // the account file when the summary opened

  // Resets first so globals left by an earlier test are gone before the summary fake is
  // registered. The fake records each request and snapshots the account file at that moment, then
  // hands back an empty result.
  Banc() {
    RemetAZero();
    EnregistreBilan([this](const DemandeEcran& d) {
      bilans << d;
      compteAuBilan = Octets(CheminCompte(QStringLiteral(".txt")));
      return ResultatEcran{};
    });
  }
  ~Banc() { RemetAZero(); }
  // The fakes capture this, so a copy would leave them writing into the original; copying is
  // therefore forbidden.
  Banc(const Banc&) = delete;
  Banc& operator=(const Banc&) = delete;

  static void RemetAZero() { RemetModuleAZero(); }

  // A kind of screen; by default its fake screen hands back one finished screen.
  void Ecran(const QString& prefixe, std::function<ResultatEcran()> action = {}) {
    // The fake records the request, then returns the action's result or, with no action, one
    // finished screen with zero counts. The action is captured by value, so it must stay valid
    // only as long as what it refers to.
    EnregistreEcran(prefixe, [this, action](const DemandeEcran& d) {
      ouverts << d;
      return action ? action() : Fini();
    });
  }
  // The files of the screens opened, in order.
  QStringList Fichiers() const {
    QStringList f;
    for (const DemandeEcran& d : ouverts) f << d.fichier;
    return f;
  }
  // Every screen opened as part of the module, full screen as the settings say.
  bool DemandesDuModule(bool plein) const {
    for (const DemandeEcran& d : ouverts)
      if (!d.dansModule || d.pleinEcran != plein || !d.bilan.isEmpty()) return false;
    return true;
  }
  // The summary text of each summary request, in the order they came.
  QStringList Bilans() const {
    QStringList b;
    for (const DemandeEcran& d : bilans) b << d.bilan;
    return b;
  }
  void Script(const QString& texte) const {
    // The script is read from script.dat in DossierTampon, where the module's files are unpacked.
    EcritFichier(DossierTampon + QStringLiteral("script.dat"), T(texte));
  }
  // The settings file, which other tests show as param.txt inside DossierBilans.
  void Reglages(const QString& texte) const { EcritFichier(FichierParametresUtilisateurs(), T(texte)); }
  // A pupil is signed in once NOMFIC is not empty; NOMFIC names both account files, .txt for
  // result lines and .dat for the detail log.
  void Eleve(const QString& nomfic = QStringLiteral("USR_dupont")) const {
    Utilisateur.ID = QStringLiteral("dupont");
    Utilisateur.NOMFIC = nomfic;
  }
  // Places the course in a folder under the program folder and writes a description whose [TITRE]
  // becomes the record's [BAS] field.
  void Cours(const QString& titre) const {
    DossierCours = programme.dossier() + QStringLiteral("Bases/Anglais/");
    QDir().mkpath(DossierCours);
    EcritFichier(DossierCours + QStringLiteral("descr.txt"), QStringLiteral("[TITRE]") + titre + CRLF);
  }
  // The account file for the signed-in user, given ".txt" or ".dat".
  QString CheminCompte(const QString& extension) const {
    return DossierBilans + Utilisateur.NOMFIC + extension;
  }
  // The full path a screen is expected to receive for a file named in the script.
  QString Ouvert(const QString& nom) const { return DossierTampon + nom; }
};

class TstExecutionModule : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points QStandardPaths at test locations, so the real user folders are not touched.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The example record of a pupil's run, byte for byte, and what the summary receives.
  void ligneDeResultatExacte() {
    Banc b;
    b.Reglages(QStringLiteral("[AVEC_BILAN]1¶"));
    b.Cours(QStringLiteral("Anglais CM1"));
    b.Eleve();
    // The account already holds a line; the run must append after it, not replace it.
    EcritOctets(b.CheminCompte(QStringLiteral(".txt")), "[ID]dupont\r\n");
    b.Script(QStringLiteral("[TITRE]Les couleurs¶[00]Rouge|TRO_rouge.txt¶[01]Bleu|QCM_bleu.txt¶"));
    b.Ecran(QStringLiteral("TRO_"), [&] {
      b.horloge.maintenant = b.horloge.maintenant.addSecs(200);
      return Fini(7, 6, 1);
    });
    b.Ecran(QStringLiteral("QCM_"), [&] {
      b.horloge.maintenant = b.horloge.maintenant.addSecs(123);
      return Fini(5, 4, 2, 1);
    });

    // Traced: the clock advances 200 s then 123 s, so 323 s gives DUM 05:23. Both screens finish,
    // so TER is 2 and PAS 0.
    const Compteurs c = ExecuteModule();

    // The account line uses '|' between fields and ends with CR LF.
    QCOMPARE(
        Octets(b.CheminCompte(QStringLiteral(".txt"))),
        QByteArray("[ID]dupont\r\n"
                   "[DAT]2024-03-15|[BAS]Anglais CM1|[MOD]Les couleurs|[DUM]05:23|[ATR]12|[TRO]10|[ERR]3|"
                   "[HLP]1|[TER]2|[PAS]0|\r\n"));
    // In struct order: TER 2, Abandon 0, PAS 0, then ATR, TRO, ERR, HLP as summed.
    QCOMPARE(Valeurs(c), (QList<int>{2, 0, 0, 12, 10, 3, 1}));
    // The summary receives the same fields as the line, but with each field on a line of its own
    // ending in CR LF instead of '|'.
    QCOMPARE(
        b.Bilans(),
        QStringList{T(QStringLiteral("[DAT]2024-03-15¶[BAS]Anglais CM1¶[MOD]Les couleurs¶[DUM]05:23¶[ATR]12¶"
                                     "[TRO]10¶[ERR]3¶[HLP]1¶[TER]2¶[PAS]0¶"))});
    // The line is on disk before the summary opens: a computer switched off in front of the
    // summary keeps the pupil's result.
    QVERIFY(b.compteAuBilan.contains("[MOD]Les couleurs|"));
    QCOMPARE(b.Fichiers(), (QStringList{b.Ouvert(QStringLiteral("TRO_rouge.txt")),
                                        b.Ouvert(QStringLiteral("QCM_bleu.txt"))}));
    QVERIFY(b.DemandesDuModule(false));
    QVERIFY(b.dialogues.messages.isEmpty());
    // The account lock taken while writing is gone once the line is on disk.
    QVERIFY(!QFileInfo::exists(DossierBilans + QStringLiteral("USR_dupont.lock")));
  }

  // The rows show the rule: hours, minutes and seconds are two-digit fields, each whole 00 field
  // followed by a colon is dropped, and the last field always stays. For example 3612 s is
  // 01:00:12, which becomes 01:12, and 7 s is 00:00:07, which becomes 07.
  void duree_data() {
    QTest::addColumn<qint64>("secondes");
    QTest::addColumn<QString>("texte");
    QTest::newRow("5 min 23 s") << qint64(323) << "05:23";
    QTest::newRow("7 s") << qint64(7) << "07";
    QTest::newRow("1 h 12 s") << qint64(3612) << "01:12";
    QTest::newRow("1 h 5 min") << qint64(3900) << "01:05:00";
    QTest::newRow("1 h") << qint64(3600) << "01:00";
    QTest::newRow("10 h 5 s") << qint64(36005) << "10:05";
    QTest::newRow("59 min 59 s") << qint64(3599) << "59:59";
    QTest::newRow("nothing") << qint64(0) << "00";
    // Hours keep counting past a day rather than wrapping to a short, false duration.
    QTest::newRow("25 h 5 min") << qint64(90300) << "25:05:00";
    QTest::newRow("3 days") << qint64(3 * 86400 + 65) << "72:01:05";
    QTest::newRow("100 h: only whole 00 fields go") << qint64(360000) << "100:00";
    // The clock set back during a run: no time, never a minus sign.
    QTest::newRow("1 s back") << qint64(-1) << "00";
    QTest::newRow("25 h back") << qint64(-90000) << "00";
  }
  // Checks the formatter on its own, and also that EnregistrementResultat writes the same text as
  // a [DUM] field ending in CR LF.
  void duree() {
    QFETCH(qint64, secondes);
    QFETCH(QString, texte);
    QCOMPARE(FormatDuree(secondes), texte);
    const QDateTime debut(QDate(2024, 3, 15), QTime(10, 0));
    QVERIFY(EnregistrementResultat(debut, debut.addSecs(secondes), {}, {}, {})
                .contains(QStringLiteral("[DUM]") + texte + CRLF));
  }

  // The clock set back inside a screen: the run is recorded on its end date with no duration.
  void horlogeReculeePendantLeModule() {
    Banc b;
    b.Eleve();
    b.Script(QStringLiteral("[TITRE]M¶[00]a|TRO_a.txt¶"));
    b.Ecran(QStringLiteral("TRO_"), [&] {
      // The clock goes 3700 s back, so the end comes before the start. The default ResultatEcran
      // counts no finished screen, so TER stays 0.
      b.horloge.maintenant = b.horloge.maintenant.addSecs(-3700);
      return ResultatEcran{};
    });
    ExecuteModule();
    // No course was set, so BAS is empty, and the negative span is written as 00.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))),
             (Ligne(QStringLiteral("2024-03-15"), {}, QStringLiteral("M"), QStringLiteral("00"), 0, 0, 0, 0,
                    0, 0) +
              CRLF)
                 .toLatin1());
  }

  void minuit() {
    Banc b;
    b.Eleve();
    // Starts two minutes before midnight; the screen ends on the next day at 00:03:30.
    b.horloge.maintenant = QDateTime(QDate(2024, 3, 15), QTime(23, 58));
    b.Script(QStringLiteral("[TITRE]Nuit¶[00]a|TRO_a.txt¶"));
    b.Ecran(QStringLiteral("TRO_"), [&] {
      b.horloge.maintenant = QDateTime(QDate(2024, 3, 16), QTime(0, 3, 30));
      return Fini();
    });
    ExecuteModule();
    // Traced: 23:58 to 00:03:30 is 330 s, which gives 05:30. The date written is the end day, and
    // TER is 1 from the one finished screen.
    QCOMPARE(QString::fromLatin1(Octets(b.CheminCompte(QStringLiteral(".txt")))),
             Ligne(QStringLiteral("2024-03-16"), {}, QStringLiteral("Nuit"), QStringLiteral("05:30"), 0, 0, 0,
                   0, 1, 0) +
                 CRLF);
  }

  // The rows fix how the script is read: numbered entries from [00] upward until a number is
  // missing or an entry is empty; an unknown or wrongly cased prefix skipped; the text after the
  // first '|' as the file; an entry with nothing after '|' opening nothing.
  void numerotation_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("ouverts");
    const QString a = QStringLiteral("TRO_a.txt"), c = QStringLiteral("QCM_c.txt");
    QTest::newRow("gap after [01]") << "[00]A|TRO_a.txt¶[01]B|QCM_b.txt¶[03]C|QCM_c.txt¶"
                                    << QStringList{a, QStringLiteral("QCM_b.txt")};
    QTest::newRow("unknown prefix XYZ_ skipped")
        << "[00]A|TRO_a.txt¶[01]B|XYZ_b.txt¶[02]C|QCM_c.txt¶" << QStringList{a, c};
    QTest::newRow("prefix case counts")
        << "[00]A|TRO_a.txt¶[01]B|tro_b.txt¶[02]C|QCM_c.txt¶" << QStringList{a, c};
    QTest::newRow("empty entry ends the module") << "[00]A|TRO_a.txt¶[01]¶[02]C|QCM_c.txt¶" << QStringList{a};
    QTest::newRow("no [00]: nothing") << "[01]A|TRO_a.txt¶" << QStringList{};
    QTest::newRow("script order, not file order") << "[01]C|QCM_c.txt¶[00]A|TRO_a.txt¶" << QStringList{a, c};
    QTest::newRow("no | : the whole entry") << "[00]TRO_a.txt¶" << QStringList{a};
    QTest::newRow("only the first | splits")
        << "[00]A|TRO_a|b.txt¶" << QStringList{QStringLiteral("TRO_a|b.txt")};
    QTest::newRow("title only: nothing opens, next runs") << "[00]A|¶[01]C|QCM_c.txt¶" << QStringList{c};
    // Any name holding a backslash, a slash, a drive colon or ".." is skipped, even inside a
    // longer name such as a..b.
    for (const char* nom : {"TRO_..\\..\\x.txt", "TRO_a\\b.txt", "TRO_a/b.txt", "TRO_/etc/passwd",
                            "TRO_C:x.txt", "TRO_..", "TRO_a..b.txt"}) {
      QTest::addRow("unsafe name %s skipped", nom)
          << QStringLiteral("[00]A|TRO_a.txt¶[01]B|%1¶[02]C|QCM_c.txt¶").arg(QLatin1String(nom))
          << QStringList{a, c};
    }
    QString long_;
    QStringList tous;
    for (int n = 0; n <= 100; ++n) {
      const QString nom = QStringLiteral("TRO_%1.txt").arg(n);
      // The field width 2 with '0' pads 0 to 9 to two digits but leaves 100 as three, so the last
      // entry is [100].
      long_ += QStringLiteral("[%1]T|%2¶").arg(n, 2, 10, QLatin1Char('0')).arg(nom);
      tous << nom;
    }
    QTest::newRow("past [99] to [100]") << long_ << tous;
  }
  // Both prefixes are registered with default fakes, so every opened screen finishes and TER
  // equals the number of screens opened.
  void numerotation() {
    QFETCH(QString, script);
    QFETCH(QStringList, ouverts);
    Banc b;
    b.Eleve();
    b.Script(script);
    b.Ecran(QStringLiteral("TRO_"));
    b.Ecran(QStringLiteral("QCM_"));

    const Compteurs c = ExecuteModule();

    QStringList attendus;
    for (const QString& nom : ouverts) attendus << b.Ouvert(nom);
    QCOMPARE(b.Fichiers(), attendus);
    QVERIFY(b.DemandesDuModule(false));
    // Skipped entries count for nothing; the run is still recorded.
    QCOMPARE(Valeurs(c), (QList<int>{int(ouverts.size()), 0, 0, 0, 0, 0, 0}));
    const QString compte = LitFichier(b.CheminCompte(QStringLiteral(".txt")));
    // Exactly one record per run, even when no screen opened at all.
    QCOMPARE(compte.count(QStringLiteral("[DAT]")), 1);
    QVERIFY(compte.contains(QStringLiteral("|[TER]%1|").arg(ouverts.size())));
  }

  // Each screen opens on a request of its own: its file in the unpacked module, full screen as the
  // shared settings say, as part of the module.
  void chaqueEcranRecoitSaDemande_data() {
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<bool>("plein");
    QTest::newRow("full screen") << "[PLEIN_ECRAN]1¶" << true;
    QTest::newRow("windowed") << "[PLEIN_ECRAN]0¶" << false;
    // An empty settings file means windowed screens.
    QTest::newRow("no setting") << "" << false;
  }
  void chaqueEcranRecoitSaDemande() {
    QFETCH(QString, reglages);
    QFETCH(bool, plein);
    Banc b;
    b.Reglages(reglages);
    b.Script(QStringLiteral("[00]A|TRO_a.txt¶[01]B|TRO_b.txt¶"));
    b.Ecran(QStringLiteral("TRO_"));
    ExecuteModule();
    QCOMPARE(b.Fichiers(),
             (QStringList{b.Ouvert(QStringLiteral("TRO_a.txt")), b.Ouvert(QStringLiteral("TRO_b.txt"))}));
    // Every request has the flag the settings chose; with no setting, that is windowed.
    QVERIFY(b.DemandesDuModule(plein));
  }

  void abandonSurLeDeuxiemeEcran() {
    Banc b;
    b.Reglages(QStringLiteral("[AVEC_BILAN]1¶"));
    b.Eleve();
    b.Script(QStringLiteral("[TITRE]M¶[00]A|TRO_a.txt¶[01]B|QCM_b.txt¶[02]C|TRO_c.txt¶"));
    // The first screen finishes and contributes 4, 3, 2, 1.
    b.Ecran(QStringLiteral("TRO_"), [] { return Fini(4, 3, 2, 1); });
    b.Ecran(QStringLiteral("QCM_"), [] { return Resultat(IssueEcran::Abandonne, 5, 5, 5, 5); });

    const Compteurs c = ExecuteModule();

    QCOMPARE(b.Fichiers(),
             (QStringList{b.Ouvert(QStringLiteral("TRO_a.txt")), b.Ouvert(QStringLiteral("QCM_b.txt"))}));
    // An abandoned module shows no summary even though the settings ask for one.
    QVERIFY(b.bilans.isEmpty());
    // Only the settings file is in the results folder: no result line and, with an empty log text,
    // no detail log.
    QCOMPARE(FichiersDe(DossierBilans), QStringList{QStringLiteral("param.txt")});
    // No pending-results file was created either.
    QVERIFY(FichiersDe(DossierSorties).isEmpty());
    // What the abandoned screen counted is not added.
    QCOMPARE(Valeurs(c), (QList<int>{1, 1, 0, 4, 3, 2, 1}));
  }

  // What each way of ending the second of three screens does to the module: what it counts, whether
  // the module goes on, its answers in the detail log, and the result line.
  void issueDUnEcran_data() {
    QTest::addColumn<IssueEcran>("issue");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("ouverts");
    QTest::addColumn<QList<int>>("compteurs");  // TER, Abandon, PAS, ATR, TRO, ERR, HLP
    QTest::addColumn<bool>("ligne");
    const QString faux = QStringLiteral("2024/03/15 QCM : Bleu : faux");
    // Traced for the finished row: the three screens give ATR 2+3+2 = 7, TRO 1+2+1 = 4, ERR 1+1+1
    // = 3, HLP 1, and TER 3.
    QTest::newRow("finished") << IssueEcran::Fini << faux << 3 << QList<int>{3, 0, 0, 7, 4, 3, 1} << true;
    // A skipped screen still adds its counts, but raises PAS instead of TER.
    QTest::newRow("skipped") << IssueEcran::Passe << faux << 3 << QList<int>{2, 0, 1, 7, 4, 3, 1} << true;
    // Closed without a result adds none of its counts, and the third screen still runs.
    QTest::newRow("closed without a result: nothing counted, the module goes on")
        << IssueEcran::Ferme << QString() << 3 << QList<int>{2, 0, 0, 4, 2, 2, 0} << true;
    // Abandon stops before the third screen and drops the abandoned screen's counts; only the
    // first screen's 2, 1, 1, 0 remain.
    QTest::newRow("abandoned once ended: its answers kept, no result line")
        << IssueEcran::Abandonne << faux << 2 << QList<int>{1, 1, 0, 2, 1, 1, 0} << false;
    QTest::newRow("abandoned before the end: nothing written")
        << IssueEcran::Abandonne << QString() << 2 << QList<int>{1, 1, 0, 2, 1, 1, 0} << false;
  }
  void issueDUnEcran() {
    QFETCH(IssueEcran, issue);
    QFETCH(QString, journal);
    QFETCH(int, ouverts);
    QFETCH(QList<int>, compteurs);
    QFETCH(bool, ligne);
    Banc b;
    b.Eleve();
    b.Script(QStringLiteral("[TITRE]M¶[00]A|TRO_a.txt¶[01]B|QCM_b.txt¶[02]C|TRO_c.txt¶"));
    b.Ecran(QStringLiteral("TRO_"), [] { return Fini(2, 1, 1); });
    b.Ecran(QStringLiteral("QCM_"), [&] { return Resultat(issue, 3, 2, 1, 1, journal); });

    const Compteurs c = ExecuteModule();

    QCOMPARE(b.ouverts.size(), ouverts);
    QCOMPARE(Valeurs(c), compteurs);
    // The detail log gets the screen's text plus CR LF whenever the text is non-empty, whatever
    // the outcome, abandon included.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".dat"))),
             journal.isEmpty() ? QByteArray() : (journal + CRLF).toLatin1());
    // The line repeats the returned counters; an abandoned run writes none.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))),
             ligne ? (Ligne(QStringLiteral("2024-03-15"), {}, QStringLiteral("M"), QStringLiteral("00"),
                            c.ATR, c.TRO, c.ERR, c.HLP, c.TER, c.PAS) +
                      CRLF)
                         .toLatin1()
                   : QByteArray());
  }

  // The counters of an earlier run never leak into the next one, nor does its abandon.
  void compteursRemisAZero() {
    Banc b;
    b.Eleve();
    b.Script(QStringLiteral("[TITRE]M¶[00]A|TRO_a.txt¶"));
    // The same one-screen script runs three times: abandoned, then finished with 5s, then skipped.
    // takeFirst hands out one result per run.
    QList<ResultatEcran> tours{Resultat(IssueEcran::Abandonne), Fini(5, 5, 5, 5),
                               Resultat(IssueEcran::Passe)};
    b.Ecran(QStringLiteral("TRO_"), [&] { return tours.takeFirst(); });
    QList<QList<int>> rendus;
    for (int i = 0; i < 3; ++i) rendus << Valeurs(ExecuteModule());
    QCOMPARE(b.ouverts.size(), 3);
    // Each run starts from zero: the third run shows no trace of the 5s or of the first run's
    // abandon.
    QCOMPARE(rendus,
             (QList<QList<int>>{{0, 1, 0, 0, 0, 0, 0}, {1, 0, 0, 5, 5, 5, 5}, {0, 0, 1, 0, 0, 0, 0}}));
    const QStringList lignes =
        LitFichier(b.CheminCompte(QStringLiteral(".txt"))).split(CRLF, Qt::SkipEmptyParts);
    // Two lines only, because the abandoned run wrote none.
    QCOMPARE(lignes.size(), 2);
    QVERIFY(lignes[1].contains(QStringLiteral("|[ATR]0|[TRO]0|[ERR]0|[HLP]0|[TER]0|[PAS]1|")));
  }

  // Who is signed in and what the settings ask: summary, result line, detail log.
  void quiEstEnregistre_data() {
    QTest::addColumn<QString>("reglages");  // "-": no settings file
    QTest::addColumn<QString>("nomfic");
    QTest::addColumn<QString>("isa");
    QTest::addColumn<QString>("ida");
    QTest::addColumn<bool>("bilan");
    QTest::addColumn<bool>("ecrit");
    // An empty NOMFIC means free testing with nobody signed in, and ISA "1" marks an author.
    // Neither writes any account file. The summary depends only on [AVEC_BILAN]1, and is absent
    // when the switch or the whole file is missing.
    QTest::newRow("pupil, summary on") << "[AVEC_BILAN]1¶"
                                       << "USR_dupont"
                                       << ""
                                       << "" << true << true;
    QTest::newRow("pupil, summary off") << "[AVEC_BILAN]0¶"
                                        << "USR_dupont"
                                        << ""
                                        << "" << false << true;
    QTest::newRow("pupil, switch absent") << "[PLEIN_ECRAN]1¶"
                                          << "USR_dupont"
                                          << ""
                                          << "" << false << true;
    QTest::newRow("pupil, no settings file") << "-"
                                             << "USR_dupont"
                                             << ""
                                             << "" << false << true;
    QTest::newRow("free testing, summary on") << "[AVEC_BILAN]1¶"
                                              << ""
                                              << ""
                                              << "" << true << false;
    QTest::newRow("free testing, summary off") << "[AVEC_BILAN]0¶"
                                               << ""
                                               << ""
                                               << "" << false << false;
    QTest::newRow("author, summary on") << "[AVEC_BILAN]1¶"
                                        << "USR_prof"
                                        << "1"
                                        << "K7" << true << false;
    QTest::newRow("author, summary off") << ""
                                         << "USR_prof"
                                         << "1"
                                         << "K7" << false << false;
    // The author test is on the flag: an author code never decides it.
    QTest::newRow("pupil whose code reads 1") << "[AVEC_BILAN]1¶"
                                              << "USR_dupont"
                                              << "0"
                                              << "1" << true << true;
  }
  void quiEstEnregistre() {
    QFETCH(QString, reglages);
    QFETCH(QString, nomfic);
    QFETCH(QString, isa);
    QFETCH(QString, ida);
    QFETCH(bool, bilan);
    QFETCH(bool, ecrit);
    Banc b;
    // "-" leaves no settings file at all, so defaults apply.
    if (reglages != QLatin1String("-")) b.Reglages(reglages);
    Utilisateur.NOMFIC = nomfic;
    Utilisateur.ISA = isa;
    Utilisateur.IDA = ida;
    const QString journal = QStringLiteral("2024/03/15 Texte à trous : Les couleurs : rouge / rose");
    b.Script(QStringLiteral("[TITRE]Les couleurs¶[00]A|TRO_a.txt¶"));
    b.Ecran(QStringLiteral("TRO_"), [&] { return Resultat(IssueEcran::Fini, 0, 0, 0, 0, journal); });

    ExecuteModule();

    QCOMPARE(b.bilans.size(), bilan ? 1 : 0);
    if (bilan)
      QVERIFY(
          b.bilans[0].bilan.startsWith(QStringLiteral("[DAT]2024-03-15\r\n[BAS]\r\n[MOD]Les couleurs\r\n")));
    // ExecuteModule loads PleinEcranDefaut from the settings, and it is true only for
    // [PLEIN_ECRAN]1.
    QCOMPARE(PleinEcranDefaut, reglages.contains(QStringLiteral("[PLEIN_ECRAN]1")));
    QVERIFY(b.DemandesDuModule(PleinEcranDefaut));
    QStringList attendus;
    // param.txt exists whenever a settings file was written, even an empty one.
    if (reglages != QLatin1String("-")) attendus << QStringLiteral("param.txt");
    if (ecrit) attendus << nomfic + QStringLiteral(".dat") << nomfic + QStringLiteral(".txt");
    attendus.sort();
    QCOMPARE(FichiersDe(DossierBilans), attendus);
    QVERIFY(FichiersDe(DossierSorties).isEmpty());
    QVERIFY(b.dialogues.messages.isEmpty());
    if (ecrit) {
      // The detail log is stored in Windows-1252, so the accented text must match EncodeCp1252
      // exactly.
      QCOMPARE(Octets(DossierBilans + nomfic + QStringLiteral(".dat")), EncodeCp1252(journal + CRLF));
      QCOMPARE(LitFichier(DossierBilans + nomfic + QStringLiteral(".txt")),
               Ligne(QStringLiteral("2024-03-15"), {}, QStringLiteral("Les couleurs"), QStringLiteral("00"),
                     0, 0, 0, 0, 1, 0) +
                   CRLF);
    }
  }

  void journal_data() {
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QByteArray>("fichier");  // empty: no file
    QTest::newRow("one line") << QStringList{QStringLiteral("2024/03/15 QCM : Titre : faux")}
                              << QByteArray("2024/03/15 QCM : Titre : faux\r\n");
    // A text with nothing after its last " : " is not logged.
    QTest::newRow("nothing after the last ' : '")
        << QStringList{QStringLiteral("2024/03/15 QCM : Titre : ")} << QByteArray();
    QTest::newRow("empty text") << QStringList{QString()} << QByteArray();
    // The second text is dropped by that rule; the others keep their order.
    QTest::newRow("in order, Windows-1252")
        << QStringList{QStringLiteral("1 Dictée : T : é"), QStringLiteral("2 Texte : T : "),
                       QStringLiteral("3 QCM : T : œuvre")}
        << QByteArray(
               "1 Dict\xe9"
               "e : T : \xe9\r\n3 QCM : T : \x9cuvre\r\n");
    // A stray line break must not split the line (nor a pending entry).
    QTest::newRow("line breaks become blanks")
        << QStringList{QStringLiteral("x : T : a\r\nb\nc")} << QByteArray("x : T : a b c\r\n");
  }
  void journal() {
    QFETCH(QStringList, textes);
    QFETCH(QByteArray, fichier);
    Banc b;
    b.Eleve();
    // EcritJournal appends to the signed-in account's .dat file outside any module run.
    for (const QString& t : textes) EcritJournal(t);
    const QString chemin = b.CheminCompte(QStringLiteral(".dat"));
    QCOMPARE(QFileInfo::exists(chemin), !fichier.isEmpty());
    QCOMPARE(Octets(chemin), fichier);
    QVERIFY(b.dialogues.messages.isEmpty());
  }

  // Once with nobody signed in, then once as an author: neither call creates a file in either
  // folder.
  void journalSansPersonneNiPourUnAuteur() {
    Banc b;
    EcritJournal(QStringLiteral("x : T : faux"));
    Utilisateur.NOMFIC = QStringLiteral("USR_prof");
    Utilisateur.ISA = QStringLiteral("1");
    EcritJournal(QStringLiteral("x : T : faux"));
    QVERIFY(FichiersDe(DossierBilans).isEmpty());
    QVERIFY(FichiersDe(DossierSorties).isEmpty());
  }

  // "-" leaves DossierCours empty and puts a description in the program folder itself, which must
  // then not be read.
  void titreDuCours_data() {
    QTest::addColumn<QString>("dossier");  // under the program folder; "-": DossierCours empty
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QString>("bas");
    QTest::newRow("course title") << "Bases/Anglais/"
                                  << "descr.txt"
                                  << "[TITRE]Anglais CM1¶[AUTEUR]x¶"
                                  << "Anglais CM1";
    // The description is found whatever the letter case of its name.
    QTest::newRow("name case from Windows") << "Bases/Anglais/"
                                            << "DESCR.TXT"
                                            << "[TITRE]Anglais¶"
                                            << "Anglais";
    // With no description file, BAS is empty.
    QTest::newRow("no description") << "Bases/Anglais/"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("no course") << "-"
                               << "descr.txt"
                               << "[TITRE]Ailleurs¶"
                               << "";
  }
  void titreDuCours() {
    QFETCH(QString, dossier);
    QFETCH(QString, fichier);
    QFETCH(QString, contenu);
    QFETCH(QString, bas);
    Banc b;
    b.Eleve();
    const QString chemin =
        dossier == QLatin1String("-") ? b.programme.dossier() : b.programme.dossier() + dossier;
    QDir().mkpath(chemin);
    if (!fichier.isEmpty()) EcritFichier(chemin + fichier, T(contenu));
    if (dossier != QLatin1String("-")) DossierCours = chemin;
    // A relative path would read the working folder's description.
    const QString ici = QDir::currentPath();
    // The program folder becomes the working folder, so a lookup by relative name would find the
    // description placed there. The previous working folder is restored before the comparison.
    QDir::setCurrent(b.programme.dossier());
    ExecuteModule();
    QDir::setCurrent(ici);
    // No script was written, so MOD is empty and TER 0.
    QCOMPARE(LitFichier(b.CheminCompte(QStringLiteral(".txt"))),
             Ligne(QStringLiteral("2024-03-15"), bas, {}, QStringLiteral("00"), 0, 0, 0, 0, 0, 0) + CRLF);
  }

  void scriptAbsentOuVide_data() {
    QTest::addColumn<bool>("existe");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
  }
  void scriptAbsentOuVide() {
    QFETCH(bool, existe);
    Banc b;
    b.Reglages(QStringLiteral("[AVEC_BILAN]1¶"));
    b.Eleve();
    // An empty file and a missing file must behave the same.
    if (existe) EcritOctets(DossierTampon + QStringLiteral("script.dat"), QByteArray());
    b.Ecran(QStringLiteral("TRO_"));
    ExecuteModule();
    // No script means no screen opens.
    QVERIFY(b.ouverts.isEmpty());
    const QString ligne = Ligne(QStringLiteral("2024-03-15"), {}, {}, QStringLiteral("00"), 0, 0, 0, 0, 0, 0);
    QCOMPARE(LitFichier(b.CheminCompte(QStringLiteral(".txt"))), ligne + CRLF);
    // The summary still opens, showing DepuisValeur of the same line.
    QCOMPARE(b.Bilans(), QStringList{DepuisValeur(ligne)});
  }

  // Accounts written on Windows: earlier bytes are kept as they are, the line follows on a line
  // of its own, in Windows-1252.
  void compteExistantGardeSesOctets_data() {
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("separateur");
    // Earlier bytes, whatever they are, must come back unchanged, because the account is appended
    // to and not decoded and rewritten.
    const QByteArray windows(
        "[ID]Zo\xe9\r\n[GRP]CM1 \x80 \x81\x8d\x8f\x90\x9d\r\n"
        "[DAT]2024-01-02|[BAS]Fran\xe7"
        "ais|[MOD]x|[DUM]07|[ATR]1|[TRO]1|[ERR]0|[HLP]0|[TER]1|[PAS]0|");
    // separateur is what must be written before the new line: CR LF when the file does not end
    // with a line end, and nothing after a final CR LF.
    QTest::newRow("Windows, no final CR LF") << windows << QByteArray("\r\n");
    QTest::newRow("Windows, final CR LF") << windows + "\r\n" << QByteArray();
    // Our reader ends lines at CR LF or CR only, so after a lone LF the line needs its own CR LF.
    QTest::newRow("LF line ends") << QByteArray("[ID]Zo\xe9\n[GRP]CM1\n") << QByteArray("\r\n");
    // After a lone CR only "\n" is added, so that CR becomes a CR LF ending.
    QTest::newRow("lone CR line ends") << QByteArray("[ID]Zo\xe9\r[GRP]CM1\r") << QByteArray("\n");
    // An empty file gets the line with nothing before it.
    QTest::newRow("empty file") << QByteArray("") << QByteArray();
  }
  void compteExistantGardeSesOctets() {
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, separateur);
    Banc b;
    b.Eleve();
    b.Cours(QStringLiteral("Français"));
    // The script has a title but no entries, so the line shows the course title and module title
    // in Windows-1252, with zero counters.
    b.Script(QStringLiteral("[TITRE]Les mots œuvrés¶"));
    EcritOctets(b.CheminCompte(QStringLiteral(".txt")), avant);
    ExecuteModule();
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))),
             avant + separateur +
                 QByteArray("[DAT]2024-03-15|[BAS]Fran\xe7"
                            "ais|[MOD]Les mots \x9cuvr\xe9s|[DUM]00|[ATR]0|[TRO]0|"
                            "[ERR]0|[HLP]0|[TER]0|[PAS]0|\r\n"));
  }

  // The results folder cannot be written: nothing is lost, the user is told, and the next good
  // run writes the kept lines first, in order.
  void bilansInaccessibles_data() {
    QTest::addColumn<bool>("parDroits");
    QTest::newRow("folder read-only") << true;
    QTest::newRow("folder under a regular file") << false;
  }
  void bilansInaccessibles() {
    QFETCH(bool, parDroits);
    // Running as root ignores the missing write right, so this row would not fail the write.
    if (parDroits && ::geteuid() == 0) QSKIP("Permissions do not stop root.");
    Banc b;
    b.Eleve();
    const QByteArray avant("[ID]dupont\r\n");
    EcritOctets(b.CheminCompte(QStringLiteral(".txt")), avant);
    // A line kept for another account stays where it is.
    EcritFichier(FichierResultatsEnAttente(), T(QStringLiteral("USR_autre.txt\t[DAT]2024-01-01|[BAS]x|¶")));
    b.Script(QStringLiteral("[TITRE]Les couleurs¶[00]A|TRO_a.txt¶"));
    // tour appears in ATR and in the log text, so the two runs' lines can be told apart.
    int tour = 0;
    b.Ecran(QStringLiteral("TRO_"), [&] {
      return Resultat(IssueEcran::Fini, tour, 0, 0, 0, QStringLiteral("journal %1 : T : é").arg(tour));
    });

    // Kept so DossierBilans can be restored after the failing run.
    const QString bilans = DossierBilans;
    const QString dossierBilans = SansSlash(bilans);
    if (parDroits) {
      // Read and enter rights only: the folder can be listed, but no file can be created in it.
      QFile::setPermissions(dossierBilans, QFile::ReadOwner | QFile::ExeOwner);
    } else {
      // A regular file named bouchon makes any folder path below it impossible to create.
      EcritOctets(b.programme.dossier() + QStringLiteral("bouchon"), "x");
      DossierBilans = b.programme.dossier() + QStringLiteral("bouchon/bilan/");
    }
    // The path the warning must name, taken while DossierBilans still points at the failing place.
    const QString compteRate = DossierBilans + QStringLiteral("USR_dupont.txt");
    tour = 1;
    ExecuteModule();
    // Rights are restored at once so the checks, the second run and the cleanup can write.
    if (parDroits)
      QFile::setPermissions(dossierBilans, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DossierBilans = bilans;

    const QString ligne1 = Ligne(QStringLiteral("2024-03-15"), {}, QStringLiteral("Les couleurs"),
                                 QStringLiteral("00"), 1, 0, 0, 0, 1, 0);
    // The account file still holds only its earlier bytes.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))), avant);
    QVERIFY(!QFileInfo::exists(b.CheminCompte(QStringLiteral(".dat"))));
    // Pending entries are the account file name, a tab and the line. They are appended after the
    // other account's entry, detail log first, in the order the run wrote them.
    QCOMPARE(LitFichier(FichierResultatsEnAttente()),
             T(QStringLiteral("USR_autre.txt\t[DAT]2024-01-01|[BAS]x|¶USR_dupont.dat\tjournal 1 : T : é¶"
                              "USR_dupont.txt\t%1¶"))
                 .arg(ligne1));
    // One warning per failed write, each naming the pending file where the line was kept.
    QCOMPARE(b.dialogues.messages.size(), 2);
    for (const auto& m : std::as_const(b.dialogues.messages)) {
      QCOMPARE(m.icone, ServiceDialogues::Icone::Avertissement);
      QVERIFY2(m.texte.contains(QStringLiteral("n'a pas pu être enregistré")), qPrintable(m.texte));
      QVERIFY(m.texte.contains(FichierResultatsEnAttente()));
    }
    QVERIFY(b.dialogues.messages[0].texte.contains(QStringLiteral("USR_dupont.dat")));
    QVERIFY(b.dialogues.messages[1].texte.contains(compteRate));

    // The next run, with the folder back: both lines, in order, and the pending lines removed.
    b.dialogues.messages.clear();
    // A later time, so the second line differs from the first in its date as well as in ATR.
    b.horloge.maintenant = QDateTime(QDate(2024, 3, 16), QTime(9, 0));
    tour = 2;
    ExecuteModule();
    const QString ligne2 = Ligne(QStringLiteral("2024-03-16"), {}, QStringLiteral("Les couleurs"),
                                 QStringLiteral("00"), 2, 0, 0, 0, 1, 0);
    // The kept line is written before the new one, and the .dat file follows the same order.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))),
             avant + (ligne1 + CRLF + ligne2 + CRLF).toLatin1());
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".dat"))),
             EncodeCp1252(T(QStringLiteral("journal 1 : T : é¶journal 2 : T : é¶"))));
    // Only this account's entries are removed; the other account's entry stays.
    QCOMPARE(LitFichier(FichierResultatsEnAttente()),
             T(QStringLiteral("USR_autre.txt\t[DAT]2024-01-01|[BAS]x|¶")));
    QVERIFY(b.dialogues.messages.isEmpty());
    // No lock file is left in the results folder.
    QCOMPARE(FichiersDe(DossierBilans),
             (QStringList{QStringLiteral("USR_dupont.dat"), QStringLiteral("USR_dupont.txt")}));
  }

  // Once the last pending line is written, no pending file is left behind.
  void fichierEnAttenteSupprimeQuandVide() {
    Banc b;
    b.Eleve();
    EcritFichier(FichierResultatsEnAttente(), T(QStringLiteral("USR_dupont.txt\tancienne¶")));
    // Returns true once written. The pending line for the same file goes in before the new one.
    QVERIFY(AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"), QStringLiteral("nouvelle")));
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))), QByteArray("ancienne\r\nnouvelle\r\n"));
    QVERIFY(!QFileInfo::exists(FichierResultatsEnAttente()));
  }

  // Neither the account nor the pending file can be written: the user gets the line itself.
  void rienNePeutEtreEcrit() {
    Banc b;
    b.Eleve();
    // Both folders lie under a regular file, so neither the account nor the pending file can be
    // created.
    EcritOctets(b.programme.dossier() + QStringLiteral("bouchon"), "x");
    DossierBilans = b.programme.dossier() + QStringLiteral("bouchon/bilan/");
    DossierSorties = b.programme.dossier() + QStringLiteral("bouchon/sorties/");
    // Returns false, and a critical message carries the line's own text so it is not lost.
    QVERIFY(!AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"),
                               QStringLiteral("[DAT]2024-03-15|[BAS]é|")));
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].icone, ServiceDialogues::Icone::Critique);
    QVERIFY(b.dialogues.messages[0].texte.contains(QStringLiteral("[DAT]2024-03-15|[BAS]é|")));
  }

  // An account file that exists but cannot be read must not be replaced by the new line alone.
  void compteIlisibleResteIntact() {
    if (::geteuid() == 0) QSKIP("Permissions do not stop root.");
    Banc b;
    b.Eleve();
    const QString chemin = b.CheminCompte(QStringLiteral(".txt"));
    EcritOctets(chemin, "[ID]dupont\r\n[DAT]ancien|\r\n");
    // Write-only rights: the file exists but cannot be read.
    QFile::setPermissions(chemin, QFile::WriteOwner);
    const bool ecrit =
        AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"), QStringLiteral("nouvelle"));
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    // The write is refused rather than rewriting the file from the new line alone; the line goes
    // to the pending file instead, and one message is shown.
    QVERIFY(!ecrit);
    QCOMPARE(Octets(chemin), QByteArray("[ID]dupont\r\n[DAT]ancien|\r\n"));
    QCOMPARE(LitFichier(FichierResultatsEnAttente()), T(QStringLiteral("USR_dupont.txt\tnouvelle¶")));
    QCOMPARE(b.dialogues.messages.size(), 1);
  }

  // A lock left behind by a station that crashed long ago does not hold the result back.
  void verrouAbandonneIgnore() {
    Banc b;
    b.Eleve();
    const QString verrou = DossierBilans + QStringLiteral("USR_dupont.lock");
    // Written as by a live process of this very program: only its age makes it stale.
    EcritOctets(verrou, QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n');
    QFile f(verrou);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The modification time is set an hour back; the contents name this very process, so only the
    // age can mark it stale.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"), QStringLiteral("ligne")));
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))), QByteArray("ligne\r\n"));
    // The stale lock is removed once the line is written.
    QVERIFY(!QFileInfo::exists(verrou));
  }

  // A station killed between creating a lock and writing its name in it leaves an empty lock:
  // once nobody holds it, it stops neither the result nor the pending lines for 30 s.
  void verrouVideAbandonne_data() {
    QTest::addColumn<bool>("duCompte");
    QTest::newRow("account lock") << true;
    QTest::newRow("pending file lock") << false;
  }
  void verrouVideAbandonne() {
    QFETCH(bool, duCompte);
    Banc b;
    b.Eleve();
    // Either the account's own lock, or the lock of the pending file in DossierSorties.
    const QString verrou = duCompte ? FichierVerrouCompte(Utilisateur.NOMFIC)
                                    : DossierSorties + QStringLiteral("resultats_en_attente.lock");
    EcritFichier(FichierResultatsEnAttente(), T(QStringLiteral("USR_dupont.txt\tancienne¶")));
    EcritOctets(verrou, QByteArray());
    QFile f(verrou);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Only five seconds old, so age alone does not explain why it is passed over; the empty
    // content is what the test exercises.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"), QStringLiteral("nouvelle")));
    QVERIFY(b.dialogues.messages.isEmpty());
    // The pending line and then the new one both reach the account, and the pending file and the
    // lock are gone.
    QCOMPARE(Octets(b.CheminCompte(QStringLiteral(".txt"))), QByteArray("ancienne\r\nnouvelle\r\n"));
    QVERIFY(!QFileInfo::exists(FichierResultatsEnAttente()));
    QVERIFY(!QFileInfo::exists(verrou));
  }

  // At start, every pending line goes into its own account file, in order; what still cannot
  // be written, or names no account, stays pending; nobody is told.
  void resultatsEnAttenteAuDemarrage_data() {
    QTest::addColumn<QString>("attente");   // the pending file; none when empty
    QTest::addColumn<QString>("bloque");    // an account file that is a folder, so cannot be written
    QTest::addColumn<QStringList>("comptes");  // file name, then its expected text, for each
    QTest::addColumn<QString>("reste");     // the pending file afterwards; gone when empty
    // Each entry goes to its own file. Order is kept within each file, the .txt account keeps its
    // earlier [ID] line, and new files are created as needed.
    QTest::newRow("two accounts, results and detail logs")
        << QStringLiteral("USR_a.txt\tA1 é¶USR_b.dat\tB1¶USR_a.txt\tA2¶USR_a.dat\tD1¶") << QString()
        << QStringList{QStringLiteral("USR_a.txt"), QStringLiteral("[ID]a¶A1 é¶A2¶"), QStringLiteral("USR_a.dat"),
                       QStringLiteral("D1¶"), QStringLiteral("USR_b.dat"), QStringLiteral("B1¶")}
        << QString();
    // USR_b.txt is a folder, so both of its entries stay pending in order while USR_a's are
    // written.
    QTest::newRow("an account that cannot be written keeps its lines")
        << QStringLiteral("USR_a.txt\tA1¶USR_b.txt\tB1¶USR_a.txt\tA2¶USR_b.txt\tB2¶") << QStringLiteral("USR_b.txt")
        << QStringList{QStringLiteral("USR_a.txt"), QStringLiteral("[ID]a¶A1¶A2¶")}
        << QStringLiteral("USR_b.txt\tB1¶USR_b.txt\tB2¶");
    // An entry with no tab, with a path going up a folder, or with an empty name stays pending as
    // it is.
    QTest::newRow("lines that name no account stay")
        << QStringLiteral("sans tabulation¶../USR_a.txt\tX¶\tY¶USR_a.txt\tA1¶") << QString()
        << QStringList{QStringLiteral("USR_a.txt"), QStringLiteral("[ID]a¶A1¶")}
        << QStringLiteral("sans tabulation¶../USR_a.txt\tX¶\tY¶");
    // With nothing pending, the account is untouched and no file appears in DossierSorties.
    QTest::newRow("nothing pending") << QString() << QString()
                                     << QStringList{QStringLiteral("USR_a.txt"), QStringLiteral("[ID]a¶")} << QString();
  }
  void resultatsEnAttenteAuDemarrage() {
    QFETCH(QString, attente);
    QFETCH(QString, bloque);
    QFETCH(QStringList, comptes);
    QFETCH(QString, reste);
    Banc b;
    // Every row starts with an account holding one line, so appending can be checked.
    EcritFichier(DossierBilans + QStringLiteral("USR_a.txt"), T(QStringLiteral("[ID]a¶")));
    if (!bloque.isEmpty()) QVERIFY(QDir().mkpath(DossierBilans + bloque));
    if (!attente.isEmpty()) EcritFichier(FichierResultatsEnAttente(), T(attente));
    // Taken after the blocked folder is made; FichiersDe lists files only, so that folder never
    // enters the expected list.
    const QStringList avant = FichiersDe(DossierBilans);

    EcritResultatsEnAttente();
    QStringList attendus = avant;
    // comptes holds pairs: a file name, then its expected text.
    for (qsizetype i = 0; i < comptes.size(); i += 2) {
      QCOMPARE(Octets(DossierBilans + comptes[i]), EncodeCp1252(T(comptes[i + 1])));
      if (!attendus.contains(comptes[i])) attendus << comptes[i];
    }
    attendus.sort();
    QCOMPARE(FichiersDe(DossierBilans), attendus);
    if (reste.isEmpty()) {
      // Nothing left means the pending file is deleted, and no lock file remains beside it.
      QVERIFY(FichiersDe(DossierSorties).isEmpty());
    } else {
      QCOMPARE(LitFichier(FichierResultatsEnAttente()), T(reste));
      // What stays is rewritten in its original order, and no lock is left next to it.
      QCOMPARE(FichiersDe(DossierSorties), QStringList{QFileInfo(FichierResultatsEnAttente()).fileName()});
    }
    QVERIFY(b.dialogues.messages.isEmpty());
  }
};

// Runs the tests without creating a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstExecutionModule)
#include "tst_execution_module.moc"
