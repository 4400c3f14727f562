/*
 * Shows a text notice from the resources folder in a modal dialog and lets the user delete its
 * file from disk. AfficheInfo builds a FenetreInfo only when the file exists and runs it. The
 * constructor reads and tidies the text, and ticking the box calls EffaceFichier at once.
 * EffaceFichier either hides the box once the file is gone or warns and unticks it.
 */
#include "text_data/ui/fenetre_info.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

QString FichierInfo() { return DossierRessources + QStringLiteral("info.txt"); }

FenetreInfo::FenetreInfo(const QString& fichier, QWidget* parent)
    : QDialog(parent), fichier_(ResoutChemin(fichier)) {
  setWindowTitle(TitreAppli);
  setModal(true);

  // Each CRLF becomes "\n", then trailing newlines are chopped one at a time, so the read-only
  // view ends on its last line of text.
  QString texte = DepuisValeur(LitFichier(fichier_));
  texte.replace(CRLF, QStringLiteral("\n"));
  while (texte.endsWith(QLatin1Char('\n'))) texte.chop(1);

  texte_ = new QPlainTextEdit(this);
  texte_->setObjectName(QStringLiteral("Texte_Info"));
  texte_->setReadOnly(true);
  texte_->setPlainText(texte);
  texte_->setAccessibleName(QStringLiteral("Information"));

  coche_ = new QCheckBox(QStringLiteral("Ne plus afficher (cette info sera effacée du disque)"), this);
  coche_->setObjectName(QStringLiteral("Coche_Effacer"));
  // Only ticking acts, and the deletion happens right away, not when the dialog closes; unticking
  // does nothing.
  connect(coche_, &QCheckBox::toggled, this, [this](bool coche) {
    if (coche) EffaceFichier();
  });

  auto* ok = new QPushButton(QStringLiteral("&ok"), this);
  ok->setObjectName(QStringLiteral("Btn_Ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* bas = new QHBoxLayout;
  bas->addWidget(coche_);
  bas->addStretch();
  bas->addWidget(ok);
  auto* mise = new QVBoxLayout(this);
  mise->addWidget(texte_);
  mise->addLayout(bas);
  resize(560, 380);
}

void FenetreInfo::EffaceFichier() {
  QFile f(fichier_);
  // A file that is already gone also counts as success, so the box hides whether remove worked or
  // the file had been deleted before.
  if (f.remove() || !QFileInfo(fichier_).exists()) {
    coche_->hide();
    return;
  }
  // The notice would come back at every start: say so and leave the box to try again.
  Dialogues().Message(TitreAppli,
                      QStringLiteral("Le fichier d'information n'a pas pu être effacé :\n%1\n%2")
                          .arg(fichier_, f.errorString()),
                      ServiceDialogues::Icone::Avertissement);
  // The blocker keeps the untick from re-entering the toggled lambda; ticking again later tries
  // the deletion once more.
  const QSignalBlocker bloque(coche_);
  coche_->setChecked(false);
}

bool AfficheInfo(QWidget* parent) {
  if (!FichierExiste(FichierInfo())) return false;
  FenetreInfo fenetre(FichierInfo(), parent);
  fenetre.exec();
  return true;
}
