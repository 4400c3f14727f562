/*
 * A modal dialog edits the three data folders of the installation (results, user documents and the
 * unpack buffer), stored under the keys of Cles() in the application settings file. The
 * constructor reads that file once and fills one line edit per key, each with a browse button and
 * its own default button. Three preset buttons fill all rows at once. Applique() checks and
 * normalises the rows, replaces the three keys in the settings text and writes it back. It then
 * ends the program through TermineProgramme(), or through the function given to
 * InstalleFinProgramme() when one is set.
 */
#include "administration/dossiers_install.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "archives_transfers/ui/choix_dossier.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Holds the end installed by InstalleFinProgramme. A function-local static makes it exist on first
// use. Empty means TermineProgramme takes the real exit path.
std::function<void()>& FinProgramme() {
  static std::function<void()> fin;
  return fin;
}

// Reached only from Applique, after the settings file was written successfully.
void TermineProgramme() {
  if (FinProgramme()) {
    FinProgramme()();
    return;
  }
  // No window's closing code may run: the folders it would write to are about to change.
  std::fflush(nullptr);
  std::_Exit(0);
}

// Row labels in Cles() order. The single and double asterisks refer to the network note shown
// under the rows.
const QStringList& Libelles() {
  static const QStringList libelles{QStringLiteral("*Bilans, groupes, élèves, suivis :"),
                                    QStringLiteral("Documents utilisateur, impressions :"),
                                    QStringLiteral("**Tampon de décompression des questionnaires :")};
  return libelles;
}

// autoDefault is off so that none of these many buttons becomes the dialog's default when it gets
// focus. Enter then does not press one by accident.
QPushButton* Bouton(const QString& texte, const QString& nom, QWidget* parent) {
  auto* b = new QPushButton(texte, parent);
  b->setObjectName(nom);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// An empty std::function makes TermineProgramme use the real exit again.
void InstalleFinProgramme(std::function<void()> fin) { FinProgramme() = std::move(fin); }

const QStringList& DossiersInstall::Cles() {
  static const QStringList cles{QStringLiteral("[BILAN]"), QStringLiteral("[SORTIE]"),
                                QStringLiteral("[DECOMPRESSION]")};
  return cles;
}

// The macros {App} and {Mes Documents} are kept as text in the file. With code ABC, for example,
// the buffer row ends in "\ABC\tampon\".
QStringList DossiersInstall::ValeursParDefaut(const QString& codeAppli) {
  return {QStringLiteral("{App}\\bilan\\"),
          QStringLiteral("{Mes Documents}\\VELDOMAR\\") + codeAppli + QStringLiteral("\\"),
          QStringLiteral("{Mes Documents}\\VELDOMAR\\") + codeAppli + QStringLiteral("\\tampon\\")};
}

DossiersInstall::DossiersInstall(QWidget* parent) : QDialog(parent) {
  setWindowTitle(TitreAppli + QStringLiteral(" - Paramètres d'installation du logiciel"));
  setModal(true);

  auto* explication = new QLabel(
      QStringLiteral("Ces chemins ne doivent être modifiés que dans le cas d'une installation sur réseau, clé USB, "
                     "ou de problèmes de fonctionnement du logiciel.\n"
                     "1 - Faites une copie du dossier des Bilans à l'endroit souhaité.\n"
                     "2 - Modifiez les chemins depuis ici.\n"
                     "3 - Effacez éventuellement le dossier d'origine.\n"
                     "Dans le cas d'un chemin réseau UNC, on peut utiliser un copier/coller du chemin depuis "
                     "l'Explorateur Windows."),
      this);
  explication->setObjectName(QStringLiteral("Etiq_Explication"));
  explication->setWordWrap(true);

  auto* grille = new QGridLayout;
  // Read once for display only. A row whose key is missing starts empty, and Applique reads the
  // file again instead of reusing this copy.
  const QString parametres = LitFichier(FichierParametresAppli());
  for (int i = 0; i < 3; ++i) {
    auto* etiquette = new QLabel(Libelles()[i], this);
    etiquette->setObjectName(QStringLiteral("Etiq%1").arg(i));
    auto* saisie = new QLineEdit(LitCle(Cles()[i], parametres), this);
    saisie->setObjectName(QStringLiteral("Saisie%1").arg(i));
    saisie->setMinimumWidth(360);
    etiquette->setBuddy(saisie);
    saisies_[i] = saisie;
    auto* parcourir = Bouton(QStringLiteral("Parcourir"), QStringLiteral("Btn_Parcourir%1").arg(i), this);
    auto* parDefaut = Bouton(QStringLiteral("Par défaut"), QStringLiteral("Btn_ParDefaut%1").arg(i), this);
    // i is captured by value, so each row's buttons act only on their own line edit.
    connect(parcourir, &QPushButton::clicked, this, [this, i] { Parcourt(i); });
    connect(parDefaut, &QPushButton::clicked, this,
            [this, i] { saisies_[i]->setText(ValeursParDefaut(CodeAppli)[i]); });
    // Each key takes two grid rows: the label spans three columns, then the edit sits beside its
    // two buttons.
    grille->addWidget(etiquette, 2 * i, 0, 1, 3);
    grille->addWidget(saisie, 2 * i + 1, 0);
    grille->addWidget(parcourir, 2 * i + 1, 1);
    grille->addWidget(parDefaut, 2 * i + 1, 2);
  }

  auto* note = new QLabel(QStringLiteral("En réseau, le dossier *Bilans doit être commun à tous les utilisateurs, "
                                         "le dossier **Tampon différent pour chacun."),
                          this);
  note->setObjectName(QStringLiteral("Etiq_Reseau"));
  note->setWordWrap(true);
  QPalette rouge = note->palette();
  rouge.setColor(QPalette::WindowText, Qt::red);
  note->setPalette(rouge);

  auto* defaut = Bouton(QStringLiteral("Par &défaut"), QStringLiteral("Btn_Defaut"), this);
  auto* cleUsb = Bouton(QStringLiteral("Sur &clé USB (rien en dehors du dossier)"), QStringLiteral("Btn_CleUSB"), this);
  auto* reseau = Bouton(QStringLiteral("En réseau (chemin temporaire de chaque &poste sous Windows)"),
                        QStringLiteral("Btn_Reseau"), this);
  auto* appliquer = Bouton(QStringLiteral("&Appliquer"), QStringLiteral("Btn_Ok"), this);
  auto* annuler = Bouton(QStringLiteral("A&nnuler"), QStringLiteral("Btn_Annuler"), this);
  connect(defaut, &QPushButton::clicked, this, [this] { MetValeurs(ValeursParDefaut(CodeAppli)); });
  // The USB preset keeps all three folders under {App}, so nothing is written outside the program
  // folder.
  connect(cleUsb, &QPushButton::clicked, this, [this] {
    MetValeurs({QStringLiteral("{App}\\Bilans\\"), QStringLiteral("{App}\\Sorties\\"), QStringLiteral("{App}\\Tampon\\")});
  });
  // The network preset shares the results under {App}. The two other folders go to each
  // workstation's {Temp}, prefixed with the application code, so they differ per machine as the
  // red note requires.
  connect(reseau, &QPushButton::clicked, this, [this] {
    MetValeurs({QStringLiteral("{App}\\Bilans\\"), QStringLiteral("{Temp}") + CodeAppli + QStringLiteral("_Sorties\\"),
                QStringLiteral("{Temp}") + CodeAppli + QStringLiteral("_Tampon\\")});
  });
  connect(appliquer, &QPushButton::clicked, this, &DossiersInstall::Applique);
  connect(annuler, &QPushButton::clicked, this, &QDialog::reject);

  auto* choix = new QHBoxLayout;
  choix->addWidget(defaut);
  choix->addWidget(cleUsb);
  choix->addWidget(reseau);
  choix->addStretch();
  auto* fin = new QHBoxLayout;
  fin->addStretch();
  fin->addWidget(appliquer);
  fin->addWidget(annuler);

  auto* mise = new QVBoxLayout(this);
  mise->addWidget(explication);
  mise->addLayout(grille);
  mise->addWidget(note);
  mise->addLayout(choix);
  mise->addLayout(fin);
}

void DossiersInstall::MetValeurs(const QStringList& valeurs) {
  for (int i = 0; i < 3; ++i) saisies_[i]->setText(valeurs[i]);
}

// The chooser starts from the folder the current text stands for. The chosen path is turned back
// into macros before it is stored. Cancel returns an empty string, which leaves the row unchanged.
void DossiersInstall::Parcourt(int i) {
  const QString choisi =
      ChoisitDossier(QStringLiteral("Choisissez un dossier"), this, DossierDepuisReglage(saisies_[i]->text()));
  if (!choisi.isEmpty()) saisies_[i]->setText(MacrosDepuisChemin(choisi));
}

// All rows are checked before the file is touched. The first empty row stops everything, with a
// message and focus on that row.
void DossiersInstall::Applique() {
  QStringList valeurs;
  for (int i = 0; i < 3; ++i) {
    QString v = saisies_[i]->text().trimmed();
    // An empty folder would put accounts and results wherever the program happens to start.
    if (v.isEmpty()) {
      Dialogues().Message(windowTitle(),
                          QStringLiteral("Le chemin « %1 » est vide.\nIndiquez un dossier ou cliquez sur "
                                         "« Par défaut ».")
                              .arg(Libelles()[i]),
                          ServiceDialogues::Icone::Avertissement);
      saisies_[i]->setFocus();
      return;
    }
    // File names are appended to these folders directly.
    if (!v.endsWith(QLatin1Char('\\')) && !v.endsWith(QLatin1Char('/'))) v += QLatin1Char('\\');
    // For example, "D:\Bilans" is stored as "D:\Bilans\", while "D:/Bilans/" is kept as it is.
    valeurs << v;
  }

  // The file is read again and only the three keys are replaced, so every other setting in it is
  // kept as it was.
  QString texte = LitFichier(FichierParametresAppli());
  for (int i = 0; i < 3; ++i) texte = RemplaceCle(Cles()[i], texte, valeurs[i]);
  QString erreur;
  if (!EcritFichier(FichierParametresAppli(), texte, &erreur)) {
    // The program must not stop as if the change were saved.
    Dialogues().Message(windowTitle(),
                        QStringLiteral("Les chemins n'ont pas pu être enregistrés dans :\n%1\n%2\n"
                                       "Rien n'a été modifié ; le logiciel continue avec les dossiers actuels.\n"
                                       "Quand ce fichier est protégé (logiciel installé pour tout l'ordinateur), le "
                                       "technicien y modifie les clés [BILAN], [SORTIE] et [DECOMPRESSION] avec les "
                                       "droits d'administrateur.")
                            .arg(FichierParametresAppliReel(), erreur),
                        ServiceDialogues::Icone::Avertissement);
    return;
  }
  Dialogues().Message(windowTitle(),
                      QStringLiteral("Les modifications seront prises en compte au prochain lancement du logiciel.\n"
                                     "Vous pouvez au besoin migrer le dossier des bilans maintenant.\n"
                                     "Le programme va s'arrêter."),
                      ServiceDialogues::Icone::Information);
  // accept() closes the dialog first. TermineProgramme then either exits at once, or runs the
  // installed function and returns.
  accept();
  TermineProgramme();
}
