/*
 * Tests the update-signing tool built as SIGNE_MAJ_EXE by running it as a child process and
 * checking its exit code, its output, and the .sig file it writes, which VerifieSignature must
 * accept. All keys come from the openssl command line, and every process runs in one temporary
 * folder, so the relative names in the test rows resolve there. initTestCase must run first,
 * because it creates the Ed25519 private key and the expected base64 public key that signe
 * compares against. refus is data-driven and checks that each refusal writes no .sig.
 */
#include <QtTest>

#include "updater/signature_maj.h"

// The publishers' path, as updater/README.md tells it: a key pair made with openssl, an archive
// signed with orvalis-signe-maj, checked as Renovar checks it.

namespace {

// Yields an empty array when the file cannot be opened, so a missing .sig shows up as a failed
// size comparison.
QByteArray Lit(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Sortie {
  // Stays -1 on timeout or crash, which never equals an expected code of 0, 1 or 2.
  int code = -1;
  QString sortie;
  QString erreurs;
};

Sortie Lance(const QString& programme, const QStringList& args, const QString& dossier) {
  QProcess p;
  p.setWorkingDirectory(dossier);
  p.start(programme, args);
  Sortie s;
  // After 20 seconds without finishing, the result keeps code -1 and empty texts.
  if (!p.waitForFinished(20000)) return s;
  s.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  s.sortie = QString::fromLocal8Bit(p.readAllStandardOutput());
  s.erreurs = QString::fromLocal8Bit(p.readAllStandardError());
  return s;
}

}  // namespace

class TstSigneMaj : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  QString clePublique_;

  QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

 private Q_SLOTS:
  void initTestCase() {
    // Sends QStandardPaths to test locations, so code under test never touches the user's real
    // folders.
    QStandardPaths::setTestModeEnabled(true);
    const QString sh = QStringLiteral("/bin/sh");
    // Runs through /bin/sh so the next command can use a pipeline; the key lands in the temporary
    // folder.
    QCOMPARE(Lance(sh, {"-c", "openssl genpkey -algorithm ed25519 -out cle_privee_maj.pem"}, dossier_.path()).code, 0);
    // The DER public key for Ed25519 ends with the 32 raw key bytes, so tail keeps them and base64
    // turns them into 44 characters.
    const Sortie publique =
        Lance(sh, {"-c", "openssl pkey -in cle_privee_maj.pem -pubout -outform DER | tail -c 32 | base64"},
              dossier_.path());
    QCOMPARE(publique.code, 0);
    // trimmed drops the newline that base64 prints.
    clePublique_ = publique.sortie.trimmed();
    QCOMPARE(QByteArray::fromBase64(clePublique_.toLatin1()).size(), 32);
  }

  void signe() {
    QFile archive(Chemin(QStringLiteral("E-2024-03.zip")));
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.write(QByteArray("PK\x03\x04 contenu d'essai", 21));
    archive.close();
    // Arguments are the archive, then the private key, both given as absolute paths.
    const Sortie s = Lance(QStringLiteral(SIGNE_MAJ_EXE), {archive.fileName(), Chemin(QStringLiteral("cle_privee_maj.pem"))},
                           dossier_.path());
    QCOMPARE(s.code, 0);
    // The tool must print the public key on its own line after the [CLE_PUBLIQUE_MAJ] tag, and it
    // must equal the key derived by openssl.
    QVERIFY2(s.sortie.contains(QStringLiteral("\n[CLE_PUBLIQUE_MAJ]") + clePublique_ + QStringLiteral("\n")),
             qPrintable(s.sortie));
    const QByteArray signature = Lit(archive.fileName() + QStringLiteral(".sig"));
    // 64 bytes is the size of an Ed25519 signature.
    QCOMPARE(signature.size(), 64);
    QCOMPARE(VerifieSignature(Lit(archive.fileName()), signature, clePublique_), EtatSignature::Valide);
  }

  // Code 2 is for bad usage and 1 for every other refusal; message only needs to appear within
  // standard error.
  void refus_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("sans argument") << QStringList{} << 2 << "Usage : orvalis-signe-maj ARCHIVE CLE";
    QTest::newRow("archive absente") << QStringList{"absente.zip", "cle_privee_maj.pem"} << 1
                                     << "l'archive « absente.zip » ne peut pas être lue";
    QTest::newRow("clé absente") << QStringList{"E-2024-03.zip", "absente.pem"} << 1
                                 << "La clé privée « absente.pem » ne peut pas être lue";
    QTest::newRow("clé qui n'est pas une clé") << QStringList{"E-2024-03.zip", "E-2024-03.zip"} << 1
                                               << "n'est pas une clé privée PEM lisible";
    QTest::newRow("clé d'un autre genre") << QStringList{"E-2024-03.zip", "cle_ec.pem"} << 1
                                          << "La clé « cle_ec.pem » n'est pas une clé Ed25519.";
  }
  void refus() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFile archive(Chemin(QStringLiteral("E-2024-03.zip")));
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.write("contenu");
    archive.close();
    // signe leaves a .sig behind, so it is removed first; the final check then proves that this
    // row wrote none.
    QFile::remove(archive.fileName() + QStringLiteral(".sig"));
    // The P-256 key is made once, on the first row that reaches here, and kept for later rows
    // because the folder lives as long as the test object.
    if (!QFileInfo::exists(Chemin(QStringLiteral("cle_ec.pem"))))
      QCOMPARE(Lance(QStringLiteral("openssl"), {"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256",
                                                  "-out", "cle_ec.pem"},
                     dossier_.path())
                   .code,
               0);
    const Sortie s = Lance(QStringLiteral(SIGNE_MAJ_EXE), args, dossier_.path());
    QCOMPARE(s.code, code);
    QVERIFY2(s.erreurs.contains(message), qPrintable(s.erreurs));
    QVERIFY(!QFileInfo::exists(archive.fileName() + QStringLiteral(".sig")));
  }
};

// Starts a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TstSigneMaj)
#include "tst_signe_maj.moc"
