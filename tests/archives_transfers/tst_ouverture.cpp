/*
 * Tests OuvreAvecApplication against a fake desktop service that logs each URL it is asked to open
 * and succeeds or fails as told. A DialoguesTest collects the warnings. Each row gives a path
 * (relative to the program folder) or a link, and states the expected warning text and the URL
 * that should reach the desktop, or none.
 */
#include <QtTest>

#include <memory>

#include "archives_transfers/ui/ouverture.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"

namespace {

// Answers as told and keeps what it was asked to open.
class OuvertureTest : public ServiceOuverture {
 public:
  // The fake installs itself for its lifetime and removes itself when destroyed, so each test row
  // gets its own.
  explicit OuvertureTest(bool reussit) : reussit_(reussit) { InstalleOuverture(this); }
  ~OuvertureTest() override { InstalleOuverture(nullptr); }
  bool Ouvre(const QUrl& url) override {
    ouverts << url;
    return reussit_;
  }
  // The desktop knows every type but ".xyz".
  bool AUneApplication(const QString& fichier) override {
    // The check ignores case, so ".XYZ" also counts as having no application.
    return !fichier.endsWith(QLatin1String(".xyz"), Qt::CaseInsensitive);
  }
  QList<QUrl> ouverts;

 private:
  bool reussit_;
};

}  // namespace

class TstOuverture : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;

 private Q_SLOTS:
  void init() {
    // The program folder is built first, so DossierApp names its temporary folder when the sample
    // files are written into it.
    programme_ = std::make_unique<ProgrammeTest>();
    EcritOctets(DossierApp + QStringLiteral("doc.txt"), "texte");
    EcritOctets(DossierApp + QStringLiteral("LISEZMOI"), "texte");
    EcritOctets(DossierApp + QStringLiteral("dessin.xyz"), "texte");
    QDir(DossierApp).mkpath(QStringLiteral("sous"));
    EcritOctets(DossierApp + QStringLiteral("sous/fiche.txt"), "texte");
  }
  // Resetting removes the temporary program folder, so no file carries over to the next test.
  void cleanup() { programme_.reset(); }

  void messages_data() {
    QTest::addColumn<QString>("chemin");  // relative to the program folder, or a link
    QTest::addColumn<bool>("reussit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ouvert");  // what reached the desktop, relative or a link
    QTest::newRow("fichier") << "doc.txt" << true << ""
                             << "doc.txt";
    // An upper-case request still reaches the file as it is stored, doc.txt.
    QTest::newRow("autre casse") << "DOC.TXT" << true << ""
                                 << "doc.txt";
    QTest::newRow("chemin à la Windows") << "sous\\fiche.txt" << true << ""
                                         << "sous/fiche.txt";
    // A missing file and a missing folder give different warnings, and neither reaches the
    // desktop.
    QTest::newRow("fichier absent") << "absent.txt" << true << "Fichier non trouvé"
                                    << "";
    QTest::newRow("dossier absent") << "nulle/part/doc.txt" << true << "Chemin non trouvé"
                                    << "";
    QTest::newRow("sans extension") << "LISEZMOI" << true << "Pas d'extension de fichier ou d'association"
                                    << "";
    QTest::newRow("extension sans application")
        << "dessin.xyz" << true << "Pas d'extension de fichier ou d'association"
        << "";
    QTest::newRow("adresse www") << "www.exemple.org/aide" << true << ""
                                 << "http://www.exemple.org/aide";
    // When the desktop refuses, the file still reaches it, and only then does the generic error
    // appear.
    QTest::newRow("refus du bureau") << "doc.txt" << false << "Une erreur est survenue"
                                     << "doc.txt";
    QTest::newRow("lien") << "https://exemple.org/aide" << true << ""
                          << "https://exemple.org/aide";
    // A link the desktop fails to open gets the no-association warning, not the generic error that
    // a refused file gets.
    QTest::newRow("lien sans application")
        << "mailto:prof@exemple.org" << false << "Pas d'extension de fichier ou d'association"
        << "mailto:prof@exemple.org";
  }
  void messages() {
    QFETCH(QString, chemin);
    QFETCH(bool, reussit);
    QFETCH(QString, message);
    QFETCH(QString, ouvert);
    DialoguesTest dialogues;
    OuvertureTest bureau(reussit);
    const bool lien = chemin.contains(QLatin1Char(':')) || chemin.startsWith(QLatin1String("www."));
    OuvreAvecApplication(lien ? chemin : DossierApp + chemin);
    if (message.isEmpty()) {
      QVERIFY(dialogues.messages.isEmpty());
    } else {
      QCOMPARE(dialogues.messages.size(), 1);
      QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Problème"));
      QCOMPARE(dialogues.messages[0].texte, message);
      QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Avertissement);
    }
    if (ouvert.isEmpty()) {
      QVERIFY(bureau.ouverts.isEmpty());
    } else {
      QCOMPARE(bureau.ouverts.size(), 1);
      // An expected value with a colon is compared as a URL. Any other value is compared as the
      // local-file URL of its absolute path in the program folder.
      const QUrl attendu = ouvert.contains(QLatin1Char(':'))
                               ? QUrl(ouvert)
                               : QUrl::fromLocalFile(QDir(DossierApp).absoluteFilePath(ouvert));
      QCOMPARE(bureau.ouverts[0], attendu);
    }
  }
};

QTEST_MAIN(TstOuverture)
#include "tst_ouverture.moc"
