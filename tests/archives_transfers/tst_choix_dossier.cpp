/*
 * Tests the folder chooser. DossierDepartExistant turns a requested start folder into the nearest
 * existing one. ChoisitDossier hands that folder, the title and the parent either to an installed
 * responder or to a real Qt file dialog. The real dialog is answered from a zero-delay timer,
 * which fires inside the dialog's own modal loop.
 */
#include <QtTest>

#include <QFileDialog>

#include "archives_transfers/ui/choix_dossier.h"

class TstChoixDossier : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;
  // cleanPath drops trailing slashes and redundant parts, so expected and actual paths compare as
  // text.
  QString Dossier(const QString& nom) const { return QDir::cleanPath(dir.filePath(nom)); }

  // Answers the next modal file dialog: its title and folder are kept, then it is accepted on
  // choix (or cancelled when choix is empty).
  struct Reponse {
    QString titre, dossier;
    bool vu = false;
  };
  // r points to a Reponse on the caller's stack. The caller must stay inside ChoisitDossier until
  // the timer has fired, which the modal dialog ensures.
  void RepondDialogue(Reponse* r, const QString& choix) {
    // A zero-delay timer fires only once an event loop runs, which here is the loop of the modal
    // dialog that ChoisitDossier opens.
    QTimer::singleShot(0, this, [r, choix] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // With no modal QFileDialog open, nothing is recorded and r->vu stays false, so the test
      // fails on its check.
      if (!d) return;
      r->vu = true;
      r->titre = d->windowTitle();
      r->dossier = QDir::cleanPath(d->directory().absolutePath());
      if (choix.isEmpty()) {
        d->reject();
      } else {
        // The choice is set as the dialog's folder before accepting, so the accepted result is
        // that folder.
        d->setDirectory(choix);
        static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, through the public slot
      }
    });
  }

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // A desktop theme's own dialog could not be answered from here.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Prog/Tampon")));
  }
  // Removing the responder after each test lets later tests reach the real dialog.
  void cleanup() { InstalleChoixDossier({}); }

  void dossierDepart_data() {
    QTest::addColumn<QString>("demande");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("existing folder") << "Prog/Tampon" << "Prog/Tampon";
    QTest::newRow("final separator") << "Prog/Tampon/" << "Prog/Tampon";
    QTest::newRow("missing folder: its parent") << "Prog/bilan" << "Prog";
    // The lookup climbs past each missing level: Prog/a/b/c becomes Prog/a/b, then Prog/a, then
    // Prog.
    QTest::newRow("several missing levels") << "Prog/a/b/c/" << "Prog";
    QTest::newRow("backslashes of a stored value") << "Prog\\Tampon\\" << "Prog/Tampon";
  }
  void dossierDepart() {
    QFETCH(QString, demande);
    QFETCH(QString, attendu);
    QCOMPARE(DossierDepartExistant(dir.path() + QLatin1Char('/') + demande), Dossier(attendu));
  }

  // A blank request gives an empty start, not the working folder.
  void dossierDepartVide() { QCOMPARE(DossierDepartExistant(QStringLiteral("  ")), QString()); }

  void repondeurRecoitTitreEtDepart() {
    QString titre, depart;
    QWidget parent;
    QWidget* parentRecu = nullptr;
    InstalleChoixDossier([&](const QString& t, QWidget* p, const QString& d) {
      titre = t;
      parentRecu = p;
      depart = d;
      return QStringLiteral("/choisi");
    });
    QCOMPARE(ChoisitDossier(QStringLiteral("Choisissez un dossier"), &parent, Dossier(QStringLiteral("Prog/absent"))),
             QStringLiteral("/choisi"));
    QCOMPARE(titre, QStringLiteral("Choisissez un dossier"));
    QCOMPARE(parentRecu, &parent);
    // The responder already receives the reduced start: Prog/absent does not exist, so it gets
    // Prog.
    QCOMPARE(depart, Dossier(QStringLiteral("Prog")));
  }

  void vraiDialogue_data() {
    QTest::addColumn<QString>("choix");
    QTest::newRow("chosen") << "Prog/Tampon";
    QTest::newRow("cancelled") << "";
  }
  void vraiDialogue() {
    QFETCH(QString, choix);
    Reponse r;
    RepondDialogue(&r, choix.isEmpty() ? QString() : Dossier(choix));
    const QString resultat =
        ChoisitDossier(QStringLiteral("Choisissez un dossier"), nullptr, Dossier(QStringLiteral("Prog/absent")));
    QVERIFY(r.vu);
    QCOMPARE(r.titre, QStringLiteral("Choisissez un dossier"));
    // The dialog opened on the existing parent, not on the missing folder that was asked for.
    QCOMPARE(r.dossier, Dossier(QStringLiteral("Prog")));
    // A cancel gives an empty string, and cleanPath of an empty string stays empty, so one
    // comparison covers both rows.
    QCOMPARE(QDir::cleanPath(resultat), choix.isEmpty() ? QString() : Dossier(choix));
    QCOMPARE(resultat.isEmpty(), choix.isEmpty());
  }
};

QTEST_MAIN(TstChoixDossier)
#include "tst_choix_dossier.moc"
