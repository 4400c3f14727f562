/*
 * Helpers for the update tests. ProgrammeMaj creates a program folder with its settings and
 * scrambled FTP file, then reads back update histories, lists and every file outside the program
 * folder. NouvelleCle, EcritArchive, Script and Signe build a signed archive that holds an install
 * script. ServeurFtp runs a local Python FTP server and reads its journal. CreeCertificat makes a
 * certificate and key for a TLS server. The public key from NouvelleCle goes into the settings
 * through ProgrammeMaj, and Signe signs with that key's private file, so both must come from one
 * key.
 */
#include "tests/updater/aide_maj.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "text_data/cp1252.h"
#include "text_data/texte_balise.h"
#include "updater/script_installation.h"
#include "updater/signature_maj.h"

namespace {

// Written as [CLE_FTP] in the settings and also used to scramble the FTP file.
const QString kCleFtp = QStringLiteral("cle-ftp-essai");

QByteArray LitOctets(const QString& chemin) {
  QFile f(chemin);
  // An absent or unreadable file gives empty bytes, which the callers turn into no lines.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

ProgrammeMaj::ProgrammeMaj(const QString& clePublique, const QStringList& lignesEnPlus) {
  QStandardPaths::setTestModeEnabled(true);
  // The process id keeps the name distinct between test processes running at the same time.
  exeAppli = QStringLiteral("orvalis-essai-%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(prog() + QStringLiteral("Ressources/FTP"));
  QDir().mkpath(dehors());
  EcritParametres(clePublique, lignesEnPlus);
}

void ProgrammeMaj::EcritParametres(const QString& clePublique, const QStringList& lignesEnPlus) {
  QString texte = QStringLiteral("[NOM_APPLI]Veldomar\r\n[CLE_FTP]") + kCleFtp + QStringLiteral("\r\n[EXE_APPLI]") +
                  exeAppli + QStringLiteral("\r\n");
  // An empty public key writes no [CLE_PUBLIQUE_MAJ] line at all.
  if (!clePublique.isEmpty()) texte += QStringLiteral("[CLE_PUBLIQUE_MAJ]") + clePublique + QStringLiteral("\r\n");
  for (const QString& l : lignesEnPlus) texte += l + QStringLiteral("\r\n");
  EcritFichier(prog() + QStringLiteral("Ressources/Param.txt"), texte);
}

void ProgrammeMaj::EcritFtp(const QString& hote, const QString& utilisateur, const QString& motPasse,
                            const QString& dossier) {
  QString texte = QStringLiteral("[NOM]Essai\r\n[HOTE]%1\r\n").arg(hote);
  // Without a user name, neither the user line nor the password line is written.
  if (!utilisateur.isEmpty()) texte += QStringLiteral("[UTILISATEUR]%1\r\n[MOT_PASSE]%2\r\n").arg(utilisateur, motPasse);
  texte += QStringLiteral("[DOSSIER_W_DEPOT]depot\r\n[DOSSIER_R_MAJ]%1\r\n").arg(dossier);
  QFile f(prog() + QStringLiteral("Ressources/FTP/rw_ftp.dat"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  // Scrambled with the same key stored in the settings, then saved as Latin-1 bytes.
  f.write(Brouille(texte, kCleFtp).toLatin1());
}

QStringList ProgrammeMaj::Historique(int annee) const {
  // The yearly history is decoded as Windows-1252 and split on CR LF; the empty piece after the
  // last CR LF is dropped, so two lines give two entries.
  QString texte = DecodeCp1252(LitOctets(maj() + QStringLiteral("MAJ_Historique_%1.txt").arg(annee)));
  QStringList lignes = texte.split(QStringLiteral("\r\n"));
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

QStringList ProgrammeMaj::Liste(const QString& nom) const {
  // Lists are read as Latin-1, one entry per CR LF line.
  QStringList lignes = QString::fromLatin1(LitOctets(maj() + nom)).split(QStringLiteral("\r\n"));
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

QMap<QString, QByteArray> ProgrammeMaj::Dehors() const {
  QMap<QString, QByteArray> fichiers;
  // Walks the whole temporary root, hidden and system files included, and keeps the files not
  // under the program folder, keyed by full path.
  QDirIterator it(racine.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    if (!chemin.startsWith(prog())) fichiers.insert(chemin, LitOctets(chemin));
  }
  return fichiers;
}

CleEssai NouvelleCle(const QString& dossier) {
  CleEssai cle;
  // An Ed25519 key: the private half goes to a PEM file and the raw public half is base64-encoded;
  // if generation fails, both fields of the result stay empty.
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (!k) return cle;
  cle.fichierPrive = dossier + QStringLiteral("/cle_privee.pem");
  BIO* sortie = BIO_new_file(QFile::encodeName(cle.fichierPrive).constData(), "w");
  if (sortie) {
    PEM_write_bio_PrivateKey(sortie, k, nullptr, nullptr, 0, nullptr, nullptr);
    BIO_free(sortie);
  }
  // An Ed25519 raw public key is 32 bytes.
  unsigned char brute[32];
  size_t n = sizeof brute;
  if (EVP_PKEY_get_raw_public_key(k, brute, &n) == 1)
    cle.publique = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(brute), static_cast<qsizetype>(n)).toBase64());
  EVP_PKEY_free(k);
  return cle;
}

void EcritArchive(const QString& archive, const QList<Membre>& membres) {
  QTemporaryDir dossier;
  for (const Membre& m : membres) {
    QFile f(dossier.filePath(m.nom));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(m.octets);
    // Written out first: the buffered bytes would otherwise date the file at its closing.
    f.flush();
    // An invalid date keeps the time of writing.
    if (m.date.isValid()) f.setFileTime(m.date, QFileDevice::FileModificationTime);
  }
  // Any older archive is removed so the zip is built fresh.
  QFile::remove(archive);
  const ResultatZip r = ZippeDossier(dossier.path(), archive);
  QVERIFY2(r.ok(), qPrintable(r.message));
}

Membre Script(const QStringList& lignes) {
  QString texte;
  for (const QString& l : lignes) texte += l + QStringLiteral("\r\n");
  // No date, so the script keeps the time of writing; each line is stored in Windows-1252 and
  // followed by CR LF.
  return {QStringLiteral("Script_Installation.txt"), EncodeCp1252(texte), QDateTime()};
}

void Signe(const QString& archive, const CleEssai& cle) {
  QString erreur;
  // The signature is written beside the archive under the same name plus ".sig".
  const QByteArray signature = SigneOctets(LitOctets(archive), cle.fichierPrive, nullptr, &erreur);
  QVERIFY2(!signature.isEmpty(), qPrintable(erreur));
  QFile f(archive + QStringLiteral(".sig"));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(signature);
}

// The day number from JourDe, as text with six decimals.
QString Jour(const QDateTime& date) { return QString::number(JourDe(date), 'f', 6); }

ServeurFtp::~ServeurFtp() { Arrete(); }

bool ServeurFtp::Demarre(const QString& racine, const QString& controle, const QString& certificat,
                         const QString& cle) {
  controle_ = controle;
  // The control folder holds the journal passed with --journal and the folder passed with
  // --coupures.
  QDir().mkpath(controle + QStringLiteral("/coupures"));
  QStringList args{QStringLiteral(SERVEUR_FTP_PY), QStringLiteral("--racine"), racine,
                   QStringLiteral("--journal"), controle + QStringLiteral("/journal.txt"),
                   QStringLiteral("--coupures"), controle + QStringLiteral("/coupures")};
  if (!certificat.isEmpty()) args << QStringLiteral("--certificat") << certificat << QStringLiteral("--cle") << cle;
  processus_.start(QStringLiteral("/usr/bin/python3"), args);
  if (!processus_.waitForStarted(5000)) return false;
  // The server's first line is its port; each wait lasts up to 10 seconds and gives up if the
  // process is no longer running.
  while (!processus_.canReadLine()) {
    if (processus_.state() != QProcess::Running || !processus_.waitForReadyRead(10000)) return false;
  }
  port_ = processus_.readLine().trimmed().toInt();
  // A port of zero, or a line that does not parse, counts as failure.
  return port_ > 0;
}

void ServeurFtp::Arrete() {
  // Also called by the destructor, so stopping a server that is not running does nothing.
  if (processus_.state() == QProcess::NotRunning) return;
  processus_.kill();
  processus_.waitForFinished(5000);
}

QStringList ServeurFtp::Journal() const {
  QStringList lignes = QString::fromUtf8(LitOctets(controle_ + QStringLiteral("/journal.txt"))).split(QLatin1Char('\n'));
  // Empty lines, including the one after the final newline, are dropped.
  lignes.removeAll(QString());
  return lignes;
}

void ServeurFtp::CoupeProchainEnvoi(const QString& nom) const {
  QFile f(controle_ + QStringLiteral("/coupures/") + nom);
  // Creates an empty file, named after the transfer, in the folder given to the server with
  // --coupures.
  if (f.open(QIODevice::WriteOnly)) f.close();
}

bool CreeCertificat(const QString& dossier, QString* certificat, QString* cle) {
  *certificat = dossier + QStringLiteral("/certificat.pem");
  *cle = dossier + QStringLiteral("/cle_serveur.pem");
  QProcess openssl;
  openssl.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-keyout"), *cle, QStringLiteral("-out"), *certificat, QStringLiteral("-days"),
                 QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
  return openssl.waitForFinished(20000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}
