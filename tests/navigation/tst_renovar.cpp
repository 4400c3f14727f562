/*
 * Checks how the app folder's updater is swapped in and started. Each test gets a fresh
 * ProgrammeTest from init, which cleanup drops. `echange` puts files in DossierApp, may write a
 * marker holding the SHA-256 of some bytes, and calls EchangeRenovar. It then checks which files
 * are left and what "Renovar" holds. `lance` and `lanceImpossible` call LanceRenovar on a shell
 * script that records its working folder, and `fermeture` checks that FermeProgramme stops sounds
 * and then starts the swapped-in updater.
 */
#include <QtTest>

#include <memory>

#include "navigation/renovar.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "updater/marque_renovar.h"

namespace {

// A stand-in updater: it writes the folder it was started in, so that the test sees it ran there.
const QByteArray Script = "#!/bin/sh\npwd > lance.txt\n";

// setPermissions replaces every permission, so a file written with executable false ends up with
// no execute bit at all.
void EcritProgramme(const QString& chemin, const QByteArray& contenu, bool executable = true) {
  EcritOctets(chemin, contenu);
  QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (executable) droits |= QFile::ExeOwner;
  QFile::setPermissions(chemin, droits);
}

// The updater's marker for a "RenovarB" of these bytes.
void EcritMarque(const QByteArray& octets) {
  QDir().mkpath(DossierApp + QStringLiteral("MAJ"));
  EcritOctets(FichierMarqueRenovarB(DossierApp),
              QCryptographicHash::hash(octets, QCryptographicHash::Sha256).toHex() + "\r\n");
}

}  // namespace

class TstRenovar : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;

 private Q_SLOTS:
  void init() { programme_ = std::make_unique<ProgrammeTest>(); }
  void cleanup() { programme_.reset(); }

  void echange_data() {
    QTest::addColumn<QStringList>("fichiers");
    // The bytes that the updater's marker vouches for; empty: no marker.
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QStringList>("restent");
    // Each row lists the files written, the bytes the marker hashes, what "Renovar" should then
    // hold, and the files left. In "remplace l'ancien" the marker hashes "RenovarB", which matches
    // that file, so it becomes "Renovar" and holds "RenovarB".
    QTest::newRow("nouveau seul") << QStringList{"RenovarB"} << "RenovarB" << "RenovarB" << QStringList{"Renovar"};
    QTest::newRow("remplace l'ancien")
        << QStringList{"Renovar", "RenovarB"} << "RenovarB" << "RenovarB" << QStringList{"Renovar"};
    QTest::newRow("forme .exe") << QStringList{"Renovar", "RenovarB.exe"} << "RenovarB.exe" << "RenovarB.exe"
                                << QStringList{"Renovar"};
    // Lower-case names are still swapped, and the result is named "Renovar".
    QTest::newRow("autre casse") << QStringList{"renovar", "renovarb"} << "renovarb" << "renovarb"
                                 << QStringList{"Renovar"};
    QTest::newRow("rien de nouveau") << QStringList{"Renovar"} << "" << "Renovar" << QStringList{"Renovar"};
    QTest::newRow("aucun") << QStringList{} << "" << "" << QStringList{};
    // A "RenovarB" that no verified update installed stays where it is.
    QTest::newRow("sans marque") << QStringList{"Renovar", "RenovarB"} << "" << "Renovar"
                                 << QStringList{"Renovar", "RenovarB"};
    // The marker hashes "RenovarB modifié", which differs from the file's bytes "RenovarB", so
    // nothing moves.
    QTest::newRow("marque d'un autre fichier")
        << QStringList{"Renovar", "RenovarB"} << "RenovarB modifié" << "Renovar" << QStringList{"Renovar", "RenovarB"};
  }
  void echange() {
    QFETCH(QStringList, fichiers);
    QFETCH(QString, marque);
    QFETCH(QString, contenu);
    QFETCH(QStringList, restent);
    // Each file holds its own name, so the content of "Renovar" afterwards shows which file it
    // came from. None of them is executable.
    for (const QString& f : fichiers) EcritProgramme(DossierApp + f, f.toUtf8(), false);
    const QString fichierMarque = FichierMarqueRenovarB(DossierApp);
    if (!marque.isEmpty()) EcritMarque(marque.toUtf8());
    EchangeRenovar();
    QStringList presents = QDir(DossierApp).entryList({QStringLiteral("*enovar*")}, QDir::Files);
    QCOMPARE(presents, restent);
    // The "aucun" row leaves no "Renovar" to read.
    if (restent.isEmpty()) return;
    QCOMPARE(Octets(DossierApp + QStringLiteral("Renovar")), contenu.toUtf8());
    // A swapped-in updater can run even when it came without its executable bit.
    if (contenu != QLatin1String("Renovar"))
      QVERIFY(QFileInfo(DossierApp + QStringLiteral("Renovar")).isExecutable());
    // The marker vouched for one file once: it goes with the swap.
    QCOMPARE(QFileInfo::exists(fichierMarque), !marque.isEmpty() && contenu == QLatin1String("Renovar"));
  }

  void lance() {
    EcritProgramme(DossierApp + QStringLiteral("Renovar"), Script);
    QVERIFY(LanceRenovar());
    const QString marque = DossierApp + QStringLiteral("lance.txt");
    // The launch does not wait for the script, so this polls for up to 10 s until it has written
    // something.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marque) && QFileInfo(marque).size() > 0, 10000);
    // Both sides go through canonicalPath so that symbolic links in the temporary folder do not
    // break the comparison.
    QCOMPARE(QDir(QString::fromUtf8(Octets(marque)).trimmed()).canonicalPath(),
             QDir(DossierApp).canonicalPath());
  }

  void lanceImpossible_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("executable");
    QTest::newRow("absent") << "" << true;
    QTest::newRow("non exécutable") << "Renovar" << false;
    // A file named only "Renovar.exe" is not started.
    QTest::newRow("seulement la forme .exe") << "Renovar.exe" << true;
  }
  void lanceImpossible() {
    QFETCH(QString, nom);
    QFETCH(bool, executable);
    if (!nom.isEmpty()) EcritProgramme(DossierApp + nom, Script, executable);
    QVERIFY(!LanceRenovar());
    // The 200 ms wait gives a process that was wrongly started time to write lance.txt.
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(DossierApp + QStringLiteral("lance.txt")));
  }

  // The closing sequence: sounds stopped first, then the newer updater swapped in and started.
  void fermeture() {
    MediaTest media;
    EcritProgramme(DossierApp + QStringLiteral("Renovar"), "#!/bin/sh\necho ancien > lance.txt\n");
    // The newer updater lacks its execute bit and has a matching marker. The expected "nouveau"
    // output shows it was swapped in and then run.
    EcritProgramme(DossierApp + QStringLiteral("RenovarB"), "#!/bin/sh\necho nouveau > lance.txt\n", false);
    EcritMarque("#!/bin/sh\necho nouveau > lance.txt\n");
    FermeProgramme();
    QCOMPARE(media.appels, QStringList{QStringLiteral("ArreteMedias()")});
    const QString marque = DossierApp + QStringLiteral("lance.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marque) && QFileInfo(marque).size() > 0, 10000);
    QCOMPARE(Octets(marque), QByteArray("nouveau\n"));
  }
};

QTEST_GUILESS_MAIN(TstRenovar)
#include "tst_renovar.moc"
