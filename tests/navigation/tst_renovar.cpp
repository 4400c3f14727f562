#include <QtTest>

#include <memory>

#include "navigation/renovar.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"

namespace {

// A stand-in updater: it writes the folder it was started in, so that the test sees it ran there.
const QByteArray Script = "#!/bin/sh\npwd > lance.txt\n";

void EcritProgramme(const QString& chemin, const QByteArray& contenu, bool executable = true) {
  EcritOctets(chemin, contenu);
  QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
  if (executable) droits |= QFile::ExeOwner;
  QFile::setPermissions(chemin, droits);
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
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QStringList>("restent");
    QTest::newRow("nouveau seul") << QStringList{"RenovarB"} << "RenovarB" << QStringList{"Renovar"};
    QTest::newRow("remplace l'ancien")
        << QStringList{"Renovar", "RenovarB"} << "RenovarB" << QStringList{"Renovar"};
    QTest::newRow("forme .exe") << QStringList{"Renovar", "RenovarB.exe"} << "RenovarB.exe"
                                << QStringList{"Renovar"};
    QTest::newRow("autre casse") << QStringList{"renovar", "renovarb"} << "renovarb"
                                 << QStringList{"Renovar"};
    QTest::newRow("rien de nouveau") << QStringList{"Renovar"} << "Renovar" << QStringList{"Renovar"};
    QTest::newRow("aucun") << QStringList{} << "" << QStringList{};
  }
  void echange() {
    QFETCH(QStringList, fichiers);
    QFETCH(QString, contenu);
    QFETCH(QStringList, restent);
    for (const QString& f : fichiers) EcritProgramme(DossierApp + f, f.toUtf8(), false);
    EchangeRenovar();
    QStringList presents = QDir(DossierApp).entryList({QStringLiteral("*enovar*")}, QDir::Files);
    QCOMPARE(presents, restent);
    if (restent.isEmpty()) return;
    QCOMPARE(Octets(DossierApp + QStringLiteral("Renovar")), contenu.toUtf8());
    // A swapped-in updater can run even when it came without its executable bit.
    if (contenu != QLatin1String("Renovar"))
      QVERIFY(QFileInfo(DossierApp + QStringLiteral("Renovar")).isExecutable());
  }

  void lance() {
    EcritProgramme(DossierApp + QStringLiteral("Renovar"), Script);
    QVERIFY(LanceRenovar());
    const QString marque = DossierApp + QStringLiteral("lance.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marque) && QFileInfo(marque).size() > 0, 10000);
    QCOMPARE(QDir(QString::fromUtf8(Octets(marque)).trimmed()).canonicalPath(),
             QDir(DossierApp).canonicalPath());
  }

  void lanceImpossible_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("executable");
    QTest::newRow("absent") << "" << true;
    QTest::newRow("non exécutable") << "Renovar" << false;
    QTest::newRow("seulement la forme .exe") << "Renovar.exe" << true;
  }
  void lanceImpossible() {
    QFETCH(QString, nom);
    QFETCH(bool, executable);
    if (!nom.isEmpty()) EcritProgramme(DossierApp + nom, Script, executable);
    QVERIFY(!LanceRenovar());
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(DossierApp + QStringLiteral("lance.txt")));
  }

  // The closing sequence: sounds stopped first, then the newer updater swapped in and started.
  void fermeture() {
    MediaTest media;
    EcritProgramme(DossierApp + QStringLiteral("Renovar"), "#!/bin/sh\necho ancien > lance.txt\n");
    EcritProgramme(DossierApp + QStringLiteral("RenovarB"), "#!/bin/sh\necho nouveau > lance.txt\n", false);
    FermeProgramme();
    QCOMPARE(media.appels, QStringList{QStringLiteral("ArreteMedias()")});
    const QString marque = DossierApp + QStringLiteral("lance.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marque) && QFileInfo(marque).size() > 0, 10000);
    QCOMPARE(Octets(marque), QByteArray("nouveau\n"));
  }
};

QTEST_GUILESS_MAIN(TstRenovar)
#include "tst_renovar.moc"
