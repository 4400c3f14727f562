/*
 * Tests the FTP settings dialog CreationLogFTP against a test program whose settings carry a
 * scrambling key, with DialoguesTest recording every message box. Each test gets a fresh program
 * and a fresh dialog service in init; cleanup releases them in reverse order. The tests check the
 * labels and the password field, the round trip of saved fields through Brouille and Debrouille,
 * reading a file scrambled outside the dialog, refusal without [CLE_FTP], and re-creation of a
 * removed FTP folder.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "administration/creation_log_ftp.h"
#include "archives_transfers/brouilleur.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Not the installed key: any configured value must work.
const QString CleFtp = QStringLiteral("clé-ftp-essai");

// Settings text with CRLF line ends; passing false leaves out [CLE_FTP] so that sansCle can check
// the refusal.
QString Parametres(bool avecCle = true) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
         (avecCle ? QStringLiteral("[CLE_FTP]") + CleFtp + CRLF : QString());
}

// Clicks the dialog's "&Ok" button, whose object name is Btn_Quitter. A failing QVERIFY here
// returns only from this helper; the failure is still recorded.
void Valide(CreationLogFTP& ecran) {
  auto* ok = ecran.findChild<QPushButton*>(QStringLiteral("Btn_Quitter"));
  QVERIFY(ok);
  QCOMPARE(ok->text(), QStringLiteral("&Ok"));
  ok->click();
}

}  // namespace

class TstCreationLogFtp : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;
  std::unique_ptr<DialoguesTest> dialogues_;

 private Q_SLOTS:
  void init() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres());
    dialogues_ = std::make_unique<DialoguesTest>();
    // Saving needs the FTP folder inside the resources; dossierFtpRecree removes it to check that
    // the dialog creates it again.
    QDir().mkpath(DossierRessources + QStringLiteral("FTP"));
  }
  void cleanup() {
    dialogues_.reset();
    programme_.reset();
  }

  void presentation() {
    CreationLogFTP ecran;
    QCOMPARE(ecran.windowTitle(), QStringLiteral("Veldomar - Paramètres FTP"));
    QVERIFY(ecran.findChild<QLabel*>(QStringLiteral("Etiq_Titre"))->text() ==
            QStringLiteral("Génération du script de connexion pour le serveur de mises à jour"));
    // With no saved file yet, every label EtiqN is the buddy of its field and every field starts
    // empty.
    for (int i = 0; i < CreationLogFTP::kChamps; ++i) {
      auto* etiquette = ecran.findChild<QLabel*>(QStringLiteral("Etiq%1").arg(i));
      QCOMPARE(etiquette->text(), CreationLogFTP::Libelles()[i]);
      QCOMPARE(etiquette->buddy(), ecran.Champ(i));
      QVERIFY(ecran.Champ(i)->text().isEmpty());
    }
    // Field 4 holds the password.
    QCOMPARE(ecran.Champ(4)->echoMode(), QLineEdit::Password);
    QVERIFY(dialogues_->messages.isEmpty());
  }

  // Saved scrambled, without a line end; decodes to the non-blank fields, trimmed, in order; a
  // new screen shows them again.
  void allerRetour() {
    // Field 1 is empty and field 5 holds only spaces, so neither reaches the file; the other
    // fields are saved trimmed.
    const QStringList valeurs{"  Serveur école ", "", "ftp.exemple.org", "maj", "Mot2Passe!", "  ", "/maj/"};
    {
      CreationLogFTP ecran;
      for (int i = 0; i < CreationLogFTP::kChamps; ++i) ecran.Champ(i)->setText(valeurs[i]);
      Valide(ecran);
      QCOMPARE(ecran.result(), int(QDialog::Accepted));
    }
    const QByteArray octets = Octets(FichierParametresFtp());
    // The file holds only pairs of uppercase hex digits, with no line end, and the password never
    // appears in clear.
    QVERIFY(
        QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(QString::fromLatin1(octets)).hasMatch());
    QVERIFY(!octets.contains("Mot2Passe"));
    QCOMPARE(Debrouille(QString::fromLatin1(octets), CleFtp),
             QStringLiteral("[NOM]Serveur école\r\n[HOTE]ftp.exemple.org\r\n[UTILISATEUR]maj\r\n"
                            "[MOT_PASSE]Mot2Passe!\r\n[DOSSIER_R_MAJ]/maj/\r\n"));
    CreationLogFTP relu;
    // Fields missing from the file read back as empty at their own positions.
    const QStringList attendues{"Serveur école", "", "ftp.exemple.org", "maj", "Mot2Passe!", "", "/maj/"};
    for (int i = 0; i < CreationLogFTP::kChamps; ++i) QCOMPARE(relu.Champ(i)->text(), attendues[i]);
    QVERIFY(dialogues_->messages.isEmpty());
  }

  // A file scrambled elsewhere (by hand or an earlier installation) is read the same way.
  void litUnFichierExistant() {
    // A trailing CRLF is added here, unlike in what the dialog writes, so a line end after the
    // scrambled text must be tolerated.
    EcritFichier(FichierParametresFtp(),
                 Brouille(QStringLiteral("[HOTE]h\r\n[UTILISATEUR]u\r\n[MOT_PASSE]p\r\n[DOSSIER_R_MAJ]d\r\n"),
                          CleFtp) +
                     CRLF);
    CreationLogFTP ecran;
    QCOMPARE(ecran.Champ(2)->text(), QStringLiteral("h"));
    QCOMPARE(ecran.Champ(4)->text(), QStringLiteral("p"));
    QCOMPARE(ecran.Champ(6)->text(), QStringLiteral("d"));
    // The file has no [NOM], so field 0 stays empty.
    QVERIFY(ecran.Champ(0)->text().isEmpty());
  }

  void sansCle() {
    // Without a key the dialog must stay open, write nothing and show exactly one message naming
    // [CLE_FTP].
    programme_ = std::make_unique<ProgrammeTest>(Parametres(false));
    CreationLogFTP ecran;
    ecran.Champ(2)->setText(QStringLiteral("ftp.exemple.org"));
    Valide(ecran);
    QVERIFY(ecran.result() != QDialog::Accepted);
    QVERIFY(!QFileInfo::exists(FichierParametresFtp()));
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("[CLE_FTP]")));
  }

  void dossierFtpRecree() {
    // With every field but the host blank, the saved text holds only [HOTE].
    QDir(DossierRessources + QStringLiteral("FTP")).removeRecursively();
    CreationLogFTP ecran;
    ecran.Champ(2)->setText(QStringLiteral("ftp.exemple.org"));
    Valide(ecran);
    QCOMPARE(ecran.result(), int(QDialog::Accepted));
    QCOMPARE(Debrouille(LitFichier(FichierParametresFtp()), CleFtp),
             QStringLiteral("[HOTE]ftp.exemple.org\r\n"));
  }
};

QTEST_MAIN(TstCreationLogFtp)
#include "tst_creation_log_ftp.moc"
