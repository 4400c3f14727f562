/*
 * A modal dialog edits the seven FTP parameters of the update server and keeps them in a scrambled
 * tagged-text file. The constructor builds one label and one line edit per entry of Libelles(), in
 * the same order as Cles(), and then calls Charge(). Charge() fills the fields only when the file
 * exists and a non-empty key is found under [CLE_FTP]. The Ok button calls Enregistre(), which
 * rebuilds the text from the fields, scrambles it with that same key and writes it. The dialog
 * closes only when the write succeeds.
 */
#include "administration/creation_log_ftp.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "archives_transfers/brouilleur.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Settings key under which the scrambling key is looked up. Charge and Enregistre both ask for it,
// so reading and writing use the same value.
const QString kCleFtp = QStringLiteral("[CLE_FTP]");

}  // namespace

QString FichierParametresFtp() { return DossierRessources + QStringLiteral("FTP/rw_ftp.dat"); }

// Tags in field order: index i names the value of Champ(i) in the file, and Libelles() holds its
// label at the same index. Both lists must therefore keep kChamps entries.
const QStringList& CreationLogFTP::Cles() {
  static const QStringList cles{QStringLiteral("[NOM]"),          QStringLiteral("[DESCRIPTION]"),
                                QStringLiteral("[HOTE]"),         QStringLiteral("[UTILISATEUR]"),
                                QStringLiteral("[MOT_PASSE]"),    QStringLiteral("[DOSSIER_W_DEPOT]"),
                                QStringLiteral("[DOSSIER_R_MAJ]")};
  return cles;
}

// The leading asterisk marks the fields meant to be filled. Enregistre does not enforce it: blank
// fields are simply left out.
const QStringList& CreationLogFTP::Libelles() {
  static const QStringList libelles{QStringLiteral("Serveur :"),
                                    QStringLiteral("Description :"),
                                    QStringLiteral("*Hôte :"),
                                    QStringLiteral("*Utilisateur :"),
                                    QStringLiteral("*Mot de passe :"),
                                    QStringLiteral("*Chemin de dépôt :"),
                                    QStringLiteral("*Chemin de chargement :")};
  return libelles;
}

CreationLogFTP::CreationLogFTP(QWidget* parent) : QDialog(parent) {
  setWindowTitle(TitreAppli + QStringLiteral(" - Paramètres FTP"));
  setModal(true);

  auto* titre =
      new QLabel(QStringLiteral("Génération du script de connexion pour le serveur de mises à jour"), this);
  titre->setObjectName(QStringLiteral("Etiq_Titre"));
  QFont grand = titre->font();
  grand.setBold(true);
  grand.setPointSizeF(grand.pointSizeF() * 1.2);
  titre->setFont(grand);

  auto* grille = new QGridLayout;
  for (int i = 0; i < kChamps; ++i) {
    auto* etiquette = new QLabel(Libelles()[i], this);
    etiquette->setObjectName(QStringLiteral("Etiq%1").arg(i));
    auto* saisie = new QLineEdit(this);
    saisie->setObjectName(QStringLiteral("Saisie%1").arg(i));
    saisie->setMinimumWidth(320);
    etiquette->setBuddy(saisie);
    // Champ(i) reads from this array with at(), so an index outside 0..6 throws instead of reading
    // past the end.
    saisies_[static_cast<size_t>(i)] = saisie;
    grille->addWidget(etiquette, i, 0);
    grille->addWidget(saisie, i, 1);
  }
  // The password shows one "*" per character.
  Champ(4)->setEchoMode(QLineEdit::Password);
  Champ(4)->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("Btn_Quitter"));
  ok->setDefault(true);
  // When Enregistre fails, the dialog stays open with the typed values so the user can try again.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (Enregistre()) accept();
  });

  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(ok);
  auto* mise = new QVBoxLayout(this);
  mise->addWidget(titre);
  mise->addLayout(grille);
  mise->addLayout(bas);

  // Runs last because it writes into every Champ(i), which must all exist by now.
  Charge();
}

void CreationLogFTP::Charge() {
  const QString fichier = FichierParametresFtp();
  // With no file yet, or no key, the fields stay empty and no message is shown.
  if (!FichierExiste(fichier)) return;
  const QString cle = ReglageRequis(kCleFtp, windowTitle());
  if (cle.isEmpty()) return;
  const QString texte = Debrouille(LitFichier(fichier), cle);
  // Each field takes the value that follows its tag in the unscrambled text.
  for (int i = 0; i < kChamps; ++i) Champ(i)->setText(LitCle(Cles()[i], texte));
}

bool CreationLogFTP::Enregistre() {
  const QString cle = ReglageRequis(kCleFtp, windowTitle());
  // With no key nothing is written, and false keeps the dialog open.
  if (cle.isEmpty()) return false;
  QString texte;
  for (int i = 0; i < kChamps; ++i) {
    const QString valeur = Champ(i)->text().trimmed();
    // Blank fields leave their tag out entirely. For example, a host typed as "srv" gives the line
    // "[HOTE]srv" followed by CRLF.
    if (!valeur.isEmpty()) texte += Cles()[i] + valeur + CRLF;
  }
  const QString fichier = FichierParametresFtp();
  const QString dossier = QFileInfo(fichier).absolutePath();
  // The folder comes with the installation; made here when someone removed it.
  if (!QFileInfo(ResoutChemin(dossier)).isDir() && !CreeDossier(dossier)) return false;
  QString erreur;
  // The whole text is scrambled in one piece before it is written. On failure, the path and the
  // error text are shown, and false keeps the dialog open.
  if (!EcritFichier(fichier, Brouille(texte, cle), &erreur)) {
    Dialogues().Message(windowTitle(),
                        QStringLiteral("Les paramètres FTP n'ont pas pu être enregistrés dans :\n%1\n%2")
                            .arg(fichier, erreur),
                        ServiceDialogues::Icone::Avertissement);
    return false;
  }
  return true;
}
