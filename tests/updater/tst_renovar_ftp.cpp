/*
 * Runs the whole updater, MiseAJour::Execute, against two pyftpdlib servers on the loopback that
 * serve the same folder: one in the clear, one requiring TLS. initTestCase makes the key pair and
 * a self-signed certificate and starts both servers once for the whole case. Each test then gets a
 * numbered remote folder and a program folder pointing at it through Programme, publishes archives
 * there with Publie, runs the updater and checks the history, the lists in "MAJ/", the files
 * installed and the server's journal of files sent. A test that needs a second run moves the test
 * clock a week or more forward so the notification period lets it through. Installee builds the
 * history block that one Publie update is expected to leave.
 */
#include <QtTest>

#include <QTcpServer>
#include <memory>

#include "tests/aide_tests/services_test.h"
#include "tests/updater/aide_maj.h"
#include "text_data/texte_balise.h"
#include "updater/mise_a_jour.h"

// Whole runs of the updater against pyftpdlib on the loopback, in the clear and over TLS.

namespace {

const QDateTime kMaintenant(QDate(2024, 3, 15), QTime(10, 30));
const QDateTime kDateMembre(QDate(2024, 3, 10), QTime(12, 0));
const QString kTirets(30, QLatin1Char('-'));
// The user and password the test servers accept.
const QString kUtilisateur = QStringLiteral("maj");
const QString kMotPasse = QStringLiteral("secret");

// Short limits: a server that stalls must not hold the test suite.
const DelaisMaj kDelais{1000, 3000, 3};

QByteArray Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Picks which of the two running servers Le returns.
enum class Serveur { Clair, Tls };

}  // namespace

class TstRenovarFtp : public QObject {
  Q_OBJECT

  QTemporaryDir racine_;
  QString distant_;  // the folder both servers serve
  QString certificat_;
  QString cleServeur_;
  CleEssai cle_;
  // Both servers are started in initTestCase and stopped in cleanupTestCase, so their journals
  // keep growing across tests.
  ServeurFtp clair_;
  ServeurFtp tls_;
  // Numbers the remote folders; it is incremented on each call, so no two tests share one.
  int cas_ = 0;
  std::unique_ptr<HorlogeTest> horloge_;
  std::unique_ptr<DialoguesTest> dialogues_;

  ServeurFtp& Le(Serveur s) { return s == Serveur::Tls ? tls_ : clair_; }

  // A new remote folder for one test, with backslashes as the FTP parameters screen keeps them.
  QString NouveauDossier(QString* nomDistant) {
    *nomDistant = QStringLiteral("maj\\cas%1\\").arg(++cas_);
    // The same folder as on disk. The third call, for instance, gives "maj\cas3\" for the settings
    // and distant_ + "/maj/cas3/" for the test to write into.
    const QString d = distant_ + QStringLiteral("/maj/cas%1/").arg(cas_);
    QDir().mkpath(d);
    return d;
  }

  // A program folder whose FTP parameters name the server and a fresh remote folder.
  std::unique_ptr<ProgrammeMaj> Programme(Serveur s, QString* dossierDistant, QStringList reglages = {},
                                          const QString& motPasse = kMotPasse) {
    QString nom;
    *dossierDistant = NouveauDossier(&nom);
    // reglages is a copy, so the certificate setting is added only for this program and only for
    // the TLS server.
    if (s == Serveur::Tls) reglages << QStringLiteral("[CERTIFICAT_FTPS]") + certificat_;
    auto p = std::make_unique<ProgrammeMaj>(cle_.publique, reglages);
    // Written scrambled with the settings' [CLE_FTP], so this must follow the creation of the
    // settings.
    p->EcritFtp(Le(s).Hote(), kUtilisateur, motPasse, nom);
    return p;
  }

  // An update on the server: a.txt for "Bases\" (with its header line), signed unless told.
  void Publie(const QString& dossier, const QString& nom, const QString& entete, bool signee = true,
              const QList<Membre>& autres = {}, QStringList script = {}) {
    // The default script has a header with one comment line and copies a.txt into "Bases\"; it is
    // the shape Installee expects.
    if (script.isEmpty())
      script = {QStringLiteral("[DATE]%1¬[NOMBRE]1¬[COMMENTAIRE]Essai").arg(entete),
                QStringLiteral("[FICHIER]a.txt¬[CHEMIN]Bases\\¬[DATE]") + Jour(kDateMembre)};
    // Written under a plain name first: a published name may hold a backslash.
    const QString provisoire = dossier + QStringLiteral("publie.tmp");
    // a.txt holds the header text in UTF-8, so reading "Bases/a.txt" afterwards tells which update
    // went in.
    EcritArchive(provisoire, QList<Membre>{Membre{QStringLiteral("a.txt"), entete.toUtf8(), kDateMembre},
                                           Script(script)} + autres);
    // QFile::rename does not overwrite an existing file, so any earlier archive under that name is
    // removed first.
    QFile::remove(dossier + nom);
    QVERIFY(QFile::rename(provisoire, dossier + nom));
    // Signed after the rename, so the signature covers the archive under its published name.
    if (signee) Signe(dossier + nom, cle_);
  }

  // The lines of an update installed by Publie into a program folder that had no "Bases".
  QStringList Installee(const ProgrammeMaj& p, const QString& entete) const {
    // Follows horloge_->maintenant, so a block expected after the clock has moved carries the new
    // time. The folder creation lines assume "Bases" did not exist.
    const QString a = p.prog() + QStringLiteral("Bases/a.txt");
    return {QStringLiteral("Mise à jour du %1 installee le %2")
                .arg(entete, horloge_->maintenant.toString(QStringLiteral("dd/MM/yyyy hh:mm"))),
            QStringLiteral("Nombre de fichiers traites : 1"), QStringLiteral("Essai"),
            QStringLiteral("Tentative de creation du dossier :") + p.prog() + QStringLiteral("Bases/"),
            QStringLiteral("Creation reussie du dossier :") + p.prog() + QStringLiteral("Bases/"),
            QStringLiteral("> Tentative de copie sans remplacement de : ") + a,
            QStringLiteral("> Copie sans remplacement reussie de : ") + a, kTirets};
  }

  // Used where download order is not fixed: the downloaded list and the server's journal.
  static QStringList Trie(QStringList l) {
    l.sort();
    return l;
  }

 private Q_SLOTS:
  void initTestCase() {
    // Makes QStandardPaths use test locations, so the runs stay out of the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    distant_ = racine_.path() + QStringLiteral("/serveur");
    QDir().mkpath(distant_);
    cle_ = NouvelleCle(racine_.path());
    QVERIFY(!cle_.publique.isEmpty());
    // The failure message names the tool that must be installed.
    QVERIFY2(CreeCertificat(racine_.path(), &certificat_, &cleServeur_), "openssl n'a pas fait le certificat");
    // Each server gets its own control path, through which the test reads its journal and asks for
    // a cut transfer.
    QVERIFY2(clair_.Demarre(distant_, racine_.path() + QStringLiteral("/controle-clair")),
             qPrintable(QStringLiteral("serveur FTP (python3-pyftpdlib) : ") + clair_.Erreurs()));
    QVERIFY2(tls_.Demarre(distant_, racine_.path() + QStringLiteral("/controle-tls"), certificat_, cleServeur_),
             qPrintable(QStringLiteral("serveur FTPS (python3-pyftpdlib, python3-openssl) : ") + tls_.Erreurs()));
  }
  void cleanupTestCase() {
    clair_.Arrete();
    tls_.Arrete();
  }
  void init() {
    horloge_ = std::make_unique<HorlogeTest>(kMaintenant);
    dialogues_ = std::make_unique<DialoguesTest>();
  }
  void cleanup() {
    QVERIFY(dialogues_->messages.isEmpty());
    dialogues_.reset();
    horloge_.reset();
  }

  // A first run downloads and installs what matches the prefix; the next one downloads nothing.
  void premierPuisSecondPassage_data() {
    QTest::addColumn<Serveur>("serveur");
    QTest::addColumn<QString>("ftps");
    QTest::newRow("sans TLS") << Serveur::Clair << "";
    // That server refuses anyone who does not switch to TLS: the updater did.
    QTest::newRow("TLS proposé") << Serveur::Tls << "";
    // "[FTPS]1" requires TLS. The same TLS server also serves the row above.
    QTest::newRow("TLS exigé") << Serveur::Tls << "1";
  }
  void premierPuisSecondPassage() {
    QFETCH(Serveur, serveur);
    QFETCH(QString, ftps);
    QString d;
    auto p = Programme(serveur, &d, {QStringLiteral("[FTPS]") + ftps});
    Publie(d, QStringLiteral("E-2024-01.zip"), QStringLiteral("janvier"));
    // The prefix is compared without regard to case; another prefix is not an update of ours.
    Publie(d, QStringLiteral("e-2024-02.zip"), QStringLiteral("février"), true, {},
           {QStringLiteral("[DATE]février¬[NOMBRE]0"), QStringLiteral("[SUPPRIME]Bases\\vieux.txt")});
    Publie(d, QStringLiteral("X-2024-03.zip"), QStringLiteral("mars"));
    QDir().mkpath(p->prog() + QStringLiteral("Bases"));
    QFile vieux(p->prog() + QStringLiteral("Bases/vieux.txt"));
    QVERIFY(vieux.open(QIODevice::WriteOnly));
    vieux.close();
    // The servers outlive each test, so only sends after this point belong to this one.
    const qsizetype envoisAvant = Le(serveur).Journal().size();

    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    const QString a = p->prog() + QStringLiteral("Bases/a.txt");
    const QString v = p->prog() + QStringLiteral("Bases/vieux.txt");
    const QStringList attendu{
        QStringLiteral("Mise à jour du janvier installee le 15/03/2024 10:30"),
        QStringLiteral("Nombre de fichiers traites : 1"), QStringLiteral("Essai"),
        QStringLiteral("> Tentative de copie sans remplacement de : ") + a,
        QStringLiteral("> Copie sans remplacement reussie de : ") + a, kTirets,
        QStringLiteral("Mise à jour du février installee le 15/03/2024 10:30"),
        QStringLiteral("Nombre de fichiers traites : 0"), QStringLiteral("> Tentative de suppression de : ") + v,
        QStringLiteral("> Suppression reussie de : ") + v, kTirets};
    QCOMPARE(p->Historique(), attendu);
    QCOMPARE(Lit(a), QByteArray("janvier"));
    QVERIFY(!QFileInfo::exists(v));
    // Sorted because download order is not asserted; the installed list below is checked in its
    // own order.
    QCOMPARE(Trie(p->Liste(QStringLiteral("MAJ_Telechargees.dat"))), (QStringList{"E-2024-01.zip", "e-2024-02.zip"}));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")), (QStringList{"E-2024-01.zip", "e-2024-02.zip"}));
    // Each archive is fetched together with its ".sig", and the "X-" archive is never sent.
    QCOMPARE(Trie(Le(serveur).Journal().mid(envoisAvant)),
             (QStringList{"E-2024-01.zip", "E-2024-01.zip.sig", "e-2024-02.zip", "e-2024-02.zip.sig"}));
    QVERIFY(!QFileInfo::exists(p->maj() + QStringLiteral("X-2024-03.zip")));
    // The next notification is seven days after kMaintenant.
    QCOMPARE(Lit(p->prog() + QStringLiteral("bilan/Coordonnees.dat")), QByteArray("[NOTIFICATION_MAJ]22-03-2024\r\n"));

    // A week later: nothing new on the server, nothing downloaded, nothing installed again.
    horloge_->maintenant = kMaintenant.addDays(8);
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    // Still the four earlier sends: listing the folder again fetches no file in full.
    QCOMPARE(Le(serveur).Journal().size(), envoisAvant + 4);
    QCOMPARE(p->Historique(), attendu);
    // Again seven days after the new "now".
    QCOMPARE(Lit(p->prog() + QStringLiteral("bilan/Coordonnees.dat")), QByteArray("[NOTIFICATION_MAJ]30-03-2024\r\n"));
  }

  // Without a session, the download ends with one history line and the installation still runs
  // on what "MAJ/" holds.
  void connexionImpossible_data() {
    QTest::addColumn<Serveur>("serveur");
    QTest::addColumn<QStringList>("reglages");
    QTest::addColumn<QString>("motPasse");
    QTest::addColumn<bool>("portFerme");
    QTest::addColumn<QString>("raison");
    // "[FTPS]1" sent to the server that has no TLS.
    QTest::newRow("TLS exigé, serveur sans TLS")
        << Serveur::Clair << QStringList{"[FTPS]1"} << kMotPasse << false
        << "le serveur ne propose pas de connexion chiffrée (TLS), exigée par le réglage [FTPS]";
    // A certificate nobody vouches for is refused rather than trusted or bypassed in the clear.
    QTest::newRow("certificat inconnu") << Serveur::Tls << QStringList{"[CERTIFICAT_FTPS]"} << kMotPasse << false
                                        << "le certificat du serveur n'est pas reconnu";
    // Connects, but with the wrong password.
    QTest::newRow("mot de passe refusé") << Serveur::Clair << QStringList{} << "mauvais" << false
                                         << "identifiant ou mot de passe refusé";
    // Nothing listens on the port; "%H" becomes the host written in the FTP file.
    QTest::newRow("serveur arrêté") << Serveur::Clair << QStringList{} << kMotPasse << true
                                    << "le serveur « %H » ne répond pas";
  }
  void connexionImpossible() {
    QFETCH(Serveur, serveur);
    QFETCH(QStringList, reglages);
    QFETCH(QString, motPasse);
    QFETCH(bool, portFerme);
    QFETCH(QString, raison);
    QString d;
    auto p = Programme(serveur, &d, {}, motPasse);
    // Settings written after Programme() take the place of its certificate setting.
    if (serveur == Serveur::Tls || !reglages.isEmpty()) p->EcritParametres(cle_.publique, reglages);
    QString hote = Le(serveur).Hote();
    // Binding a QTcpServer to port 0 on the loopback gets a free port. Closing it leaves that port
    // with no listener for the updater to reach.
    if (portFerme) {
      QTcpServer libre;
      QVERIFY(libre.listen(QHostAddress::LocalHost));
      hote = QStringLiteral("127.0.0.1:%1").arg(libre.serverPort());
      libre.close();
      // The FTP file is rewritten to name that closed port.
      p->EcritFtp(hote, kUtilisateur, motPasse, QStringLiteral("maj"));
    }
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("distante"));
    QDir().mkpath(p->maj());
    // Publie works on any folder, so this signed archive goes straight into "MAJ/" and is
    // installed without any download.
    Publie(p->maj(), QStringLiteral("E-0.zip"), QStringLiteral("locale"));
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    // One connection line, then E-0's block: the installation still runs after the download fails.
    QCOMPARE(p->Historique(),
             QStringList{QStringLiteral("> Connexion impossible au serveur de mises à jour : ") +
                         QString(raison).replace(QStringLiteral("%H"), hote)} +
                 Installee(*p, QStringLiteral("locale")));
    // The remote archive was never fetched, and no downloaded list was created.
    QVERIFY(!QFileInfo::exists(p->maj() + QStringLiteral("E-1.zip")));
    QVERIFY(!QFileInfo::exists(p->maj() + QStringLiteral("MAJ_Telechargees.dat")));
    // The password never appears in the history.
    QVERIFY(!Lit(p->maj() + QStringLiteral("MAJ_Historique_2024.txt")).contains(motPasse.toLatin1()));
  }

  // A bad signature: not installed, not kept as downloaded; the next run fetches it again.
  void signatureInvalide_data() {
    QTest::addColumn<Serveur>("serveur");
    QTest::newRow("sans TLS") << Serveur::Clair;
    QTest::newRow("TLS") << Serveur::Tls;
  }
  void signatureInvalide() {
    QFETCH(Serveur, serveur);
    QString d;
    auto p = Programme(serveur, &d);
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("avril"));
    // The signature file is replaced by a copy of the archive itself: it exists but does not
    // verify.
    QFile::remove(d + QStringLiteral("E-1.zip.sig"));
    QVERIFY(QFile::copy(d + QStringLiteral("E-1.zip"), d + QStringLiteral("E-1.zip.sig")));
    const QString refus = QStringLiteral("> Signature invalide : la mise à jour E-1.zip n'est pas installée.");

    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    QCOMPARE(p->Historique(), QStringList{refus});
    QVERIFY(!QFileInfo::exists(p->prog() + QStringLiteral("Bases/a.txt")));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{});
    // Not kept as downloaded, which is why the next run fetches it again.
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Telechargees.dat")), QStringList{});

    // Still wrong a week later: refused again.
    horloge_->maintenant = kMaintenant.addDays(7);
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    QCOMPARE(p->Historique(), (QStringList{refus, refus}));

    // The publisher signs it properly: the next run downloads and installs it.
    Signe(d + QStringLiteral("E-1.zip"), cle_);
    horloge_->maintenant = kMaintenant.addDays(14);
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    // The third run appends the normal block after the two refusals.
    QCOMPARE(p->Historique(), (QStringList{refus, refus} + Installee(*p, QStringLiteral("avril"))));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Telechargees.dat")), QStringList{QStringLiteral("E-1.zip")});
  }

  void nonSignee_data() {
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<bool>("fausseSignature");
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<bool>("installee");
    // With no value, an archive lacking ".sig" is refused as "Signature absente".
    QTest::newRow("refusée") << "" << false
                             << "> Signature absente : la mise à jour E-1.zip n'est pas installée." << false;
    QTest::newRow("acceptée par [MAJ_NON_SIGNEES]")
        << "1" << false << "> Mise à jour E-1.zip installée sans vérification de signature ([MAJ_NON_SIGNEES])."
        << true;
    // A ".sig" that is present but wrong is refused even with the setting at 1.
    QTest::newRow("signature fausse malgré [MAJ_NON_SIGNEES]")
        << "1" << true << "> Signature invalide : la mise à jour E-1.zip n'est pas installée." << false;
    // "0" behaves like the setting having no value.
    QTest::newRow("[MAJ_NON_SIGNEES] à 0") << "0" << false
                                           << "> Signature absente : la mise à jour E-1.zip n'est pas installée."
                                           << false;
  }
  void nonSignee() {
    QFETCH(QString, reglage);
    QFETCH(bool, fausseSignature);
    QFETCH(QString, ligne);
    QFETCH(bool, installee);
    QString d;
    auto p = Programme(Serveur::Clair, &d, {QStringLiteral("[MAJ_NON_SIGNEES]") + reglage});
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("mai"), false);
    if (fausseSignature) {
      QFile sig(d + QStringLiteral("E-1.zip.sig"));
      QVERIFY(sig.open(QIODevice::WriteOnly));
      // 64 bytes, the length of a signature, but not one made by the key.
      sig.write(QByteArray(64, 'x'));
    }
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    QCOMPARE(p->Historique(),
             QStringList{ligne} + (installee ? Installee(*p, QStringLiteral("mai")) : QStringList{}));
    QCOMPARE(QFileInfo::exists(p->prog() + QStringLiteral("Bases/a.txt")), installee);
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")),
             installee ? QStringList{QStringLiteral("E-1.zip")} : QStringList{});
  }

  // A remote name and script values that would leave the program folder: refused, written down,
  // nothing written outside; the rest of the update still goes in.
  void cheminsHostiles() {
    QString d;
    auto p = Programme(Serveur::Clair, &d);
    // Lies under "dehors/", outside the program folder, and is named twice in the script below,
    // once relative and once absolute.
    const QString victime = p->dehors() + QStringLiteral("victime.txt");
    QFile f(victime);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("à garder");
    f.close();
    // A backslash is an ordinary character in a name on this server; read on Windows, it climbs.
    Publie(d, QStringLiteral("E-..\\..\\dehors\\evil.zip"), QStringLiteral("piège"));
    const QString jour = Jour(kDateMembre);
    // The header claims 5 files. Two deletions and two folders leave the program folder and are
    // refused one by one, while the b.txt line is installed.
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("juin"), true, {Membre{QStringLiteral("b.txt"), "b", kDateMembre}},
           {QStringLiteral("[DATE]juin¬[NOMBRE]5"), QStringLiteral("[SUPPRIME]..\\dehors\\victime.txt"),
            QStringLiteral("[SUPPRIME]") + victime, QStringLiteral("[FICHIER]a.txt¬[CHEMIN]..\\..\\¬[DATE]") + jour,
            QStringLiteral("[FICHIER]a.txt¬[CHEMIN]\\\\serveur\\partage\\¬[DATE]") + jour,
            QStringLiteral("[FICHIER]b.txt¬[CHEMIN]Bases\\¬[DATE]") + jour});
    const auto avant = p->Dehors();
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    const QString refus = QStringLiteral("> Chemin refusé car il sort du dossier du programme : ");
    const QString b = p->prog() + QStringLiteral("Bases/b.txt");
    // The remote name is refused before anything is installed and is never downloaded. Each
    // hostile value then gets its own refusal line, quoted as written.
    QCOMPARE(p->Historique(),
             (QStringList{QStringLiteral("> Nom de fichier distant refusé : E-..\\..\\dehors\\evil.zip"),
                          QStringLiteral("Mise à jour du juin installee le 15/03/2024 10:30"),
                          QStringLiteral("Nombre de fichiers traites : 5"), refus + QStringLiteral("..\\dehors\\victime.txt"),
                          refus + victime, refus + QStringLiteral("..\\..\\"),
                          refus + QStringLiteral("\\\\serveur\\partage\\"),
                          QStringLiteral("Tentative de creation du dossier :") + p->prog() + QStringLiteral("Bases/"),
                          QStringLiteral("Creation reussie du dossier :") + p->prog() + QStringLiteral("Bases/"),
                          QStringLiteral("> Tentative de copie sans remplacement de : ") + b,
                          QStringLiteral("> Copie sans remplacement reussie de : ") + b, kTirets}));
    // Nothing outside the program folder changed, not even by a new file.
    QCOMPARE(p->Dehors(), avant);
    QCOMPARE(Lit(victime), QByteArray("à garder"));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
  }

  // A transfer cut halfway: nothing half-written is kept or recorded; the next run completes it.
  void coupure_data() {
    QTest::addColumn<Serveur>("serveur");
    QTest::newRow("sans TLS") << Serveur::Clair;
    QTest::newRow("TLS") << Serveur::Tls;
  }
  void coupure() {
    QFETCH(Serveur, serveur);
    QString d;
    auto p = Programme(serveur, &d);
    // Large enough for the cut to fall in the middle of the data.
    QByteArray gros(400000, '\0');
    // Bytes that vary with i; for i = 1, 7919 >> 3 is 989, whose low byte 221 is stored.
    for (qsizetype i = 0; i < gros.size(); ++i) gros[i] = static_cast<char>((i * 7919) >> 3);
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("juillet"), true,
           {Membre{QStringLiteral("gros.bin"), gros, kDateMembre}});
    // The next download of this name on that server stops halfway and both connections drop.
    Le(serveur).CoupeProchainEnvoi(QStringLiteral("E-1.zip"));

    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    // A single failure line and no dashes: nothing was installed.
    QCOMPARE(p->Historique(),
             QStringList{QStringLiteral("> Échec du téléchargement de : E-1.zip (transfert interrompu)")});
    // Nothing named E-1 is left in "MAJ/", not the partial archive, not a hidden one, not its
    // ".sig".
    QCOMPARE(QDir(p->maj()).entryList({QStringLiteral("E-1*")}, QDir::Files | QDir::Hidden), QStringList{});
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Telechargees.dat")), QStringList{});

    // A week later, so the period allows the second run.
    horloge_->maintenant = kMaintenant.addDays(7);
    QCOMPARE(MiseAJour(p->prog(), kDelais).Execute(), MiseAJour::Fin::Faite);
    QCOMPARE(p->Historique(),
             QStringList{QStringLiteral("> Échec du téléchargement de : E-1.zip (transfert interrompu)")} +
                 Installee(*p, QStringLiteral("juillet")));
    // The archive kept in "MAJ/" matches the server's byte for byte.
    QCOMPARE(Lit(p->maj() + QStringLiteral("E-1.zip")), Lit(d + QStringLiteral("E-1.zip")));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Telechargees.dat")), QStringList{QStringLiteral("E-1.zip")});
  }

  // The main program still running: the updater waits for it, then leaves without touching
  // anything if it does not end.
  void programmePrincipal_data() {
    QTest::addColumn<QString>("nomProcessus");  // %E: the main program's name
    QTest::addColumn<QString>("exeAppli");      // the setting; %E as well, %U in capitals
    QTest::addColumn<QString>("duree");         // how long the process runs, in seconds
    QTest::addColumn<bool>("attendu");          // the updater gives up
    QTest::newRow("en cours") << "%E" << "%E" << "30" << true;
    // Surrounding spaces, upper case and a ".EXE" ending in the setting still match the running
    // program's name.
    QTest::newRow("forme .exe, autre casse") << "%E" << "  %U.EXE " << "30" << true;
    // The process exits after 0.4 s, while the updater is waiting, and the run goes on.
    QTest::newRow("se termine pendant l'attente") << "%E" << "%E" << "0.4" << false;
    // A process whose name only begins with the main program's name does not hold the run back.
    QTest::newRow("un autre programme") << "%E-autre" << "%E" << "30" << false;
  }
  void programmePrincipal() {
    QFETCH(QString, nomProcessus);
    QFETCH(QString, exeAppli);
    QFETCH(QString, duree);
    QFETCH(bool, attendu);
    QString d;
    auto p = Programme(Serveur::Clair, &d);
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("août"));
    const QString nom = p->exeAppli;
    // The settings are rewritten with [EXE_APPLI] taking the row's form of the name.
    p->EcritParametres(cle_.publique, {QStringLiteral("[EXE_APPLI]") + QString(exeAppli).replace(QStringLiteral("%E"), nom).replace(QStringLiteral("%U"), nom.toUpper())});
    // The main program stands in as a copy of sleep under its name.
    const QString programme = p->dehors() + QString(nomProcessus).replace(QStringLiteral("%E"), nom);
    // The copy lives in "dehors/", so it cannot be mistaken for a file of the program folder.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), programme));
    QProcess actif;
    actif.start(programme, {duree});
    QVERIFY(actif.waitForStarted());
    // Read before the run, to show that a run which gives up fetches nothing at all.
    const qsizetype envoisAvant = clair_.Journal().size();

    const MiseAJour::Fin fin = MiseAJour(p->prog(), kDelais).Execute();
    // Killed only after Execute returns, so in the 30-second rows the process stays alive for the
    // whole run.
    actif.kill();
    actif.waitForFinished();
    QCOMPARE(fin, attendu ? MiseAJour::Fin::ProgrammeEnCours : MiseAJour::Fin::Faite);
    if (attendu) {
      // Giving up leaves no trace: no send, no history, no Coordonnees.dat and no archive.
      QCOMPARE(clair_.Journal().size(), envoisAvant);
      QCOMPARE(p->Historique(), QStringList{});
      QVERIFY(!QFileInfo::exists(p->prog() + QStringLiteral("bilan/Coordonnees.dat")));
      QVERIFY(!QFileInfo::exists(p->maj() + QStringLiteral("E-1.zip")));
    } else {
      // When the updater does not give up, the normal block follows.
      QCOMPARE(p->Historique(), Installee(*p, QStringLiteral("août")));
    }
  }

  // The program itself, as the main program starts it: from its folder, without arguments.
  void programmeRenovar() {
    QString d;
    auto p = Programme(Serveur::Tls, &d);
    Publie(d, QStringLiteral("E-1.zip"), QStringLiteral("septembre"));
    const QString renovar = p->prog() + QStringLiteral("Renovar");
    // RENOVAR_EXE names the built program, copied into the program folder as the main program
    // would find it.
    QVERIFY(QFile::copy(QStringLiteral(RENOVAR_EXE), renovar));
    // The child runs on the real clock, so the checks below use QDate::currentDate, and the
    // history file is the one for the current year.
    horloge_.reset();
    QProcess processus;
    // The child's output appears in the test's own output.
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    processus.start(renovar, {});
    QVERIFY(processus.waitForFinished(30000));
    QCOMPARE(processus.exitCode(), 0);
    const int annee = QDate::currentDate().year();
    const QStringList historique = p->Historique(annee);
    // Eight lines, the size of the block Installee describes: header, count, comment, two folder
    // lines, two copy lines and the dashes.
    QCOMPARE(historique.size(), 8);
    QVERIFY(historique[0].startsWith(QStringLiteral("Mise à jour du septembre installee le ")));
    QCOMPARE(Lit(p->prog() + QStringLiteral("Bases/a.txt")), QByteArray("septembre"));
    QCOMPARE(p->Liste(QStringLiteral("MAJ_Installees.dat")), QStringList{QStringLiteral("E-1.zip")});
    // Seven days after today, in dd-MM-yyyy form with CR LF.
    QCOMPARE(Lit(p->prog() + QStringLiteral("bilan/Coordonnees.dat")),
             "[NOTIFICATION_MAJ]" + QDate::currentDate().addDays(7).toString(QStringLiteral("dd-MM-yyyy")).toLatin1() +
                 "\r\n");
  }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstRenovarFtp)
#include "tst_renovar_ftp.moc"
