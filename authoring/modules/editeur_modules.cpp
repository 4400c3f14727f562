/*
 * A modal dialog that puts a module together from a course's screens. The left list holds the
 * kinds of screens from type_exos.txt, and the middle one holds the screens of the chosen kind or
 * of a title filter. The right one holds the module's granules as kept in modele_, which also
 * holds the title, dates, file and modified flag. Each command button passes its index to
 * Commande, which acts on the current screen and granule and redraws the granules at the row the
 * model returns. ActualiseBoutons then enables each button from the selections. Screens are tested
 * from a copy in the buffer folder and edited through OuvreEditeur.
 */
#include "authoring/modules/editeur_modules.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/ui/choix_dossier.h"
#include "archives_transfers/ui/ouverture.h"
#include "authoring/choix_titre.h"
#include "authoring/editeurs.h"
#include "authoring/fenetre_editeur.h"
#include "authoring/param_cours.h"
#include "authoring/rassemble.h"
#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "screen_services/lecteurs.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Appended to TitreAppli; MetLegende adds the file name or " - non enregistré".
const QString TitreFenetre = QStringLiteral(" - Editeur de Modules regroupant plusieurs écrans");
const QString QuestionPerte = QStringLiteral("Voulez-vous abandonner ce module sans sauver les modifications ?");
// On a kind's item it holds the prefix; on a screen's item, the file name.
constexpr int kRoleFichier = Qt::UserRole;

// The course's screens folder, with its final "/".
QString Exo() { return DossierCours + QStringLiteral("exo/"); }

QIcon Icone(const QString& nom) { return QIcon(QStringLiteral(":/icones/") + nom + QStringLiteral(".svg")); }

// A screen's title is the [TITRE] key of its file in that folder.
QString TitreDe(const QString& fichier) { return LitCleFichier(QStringLiteral("[TITRE]"), Exo() + fichier); }

}  // namespace

EditeurModules::EditeurModules(QWidget* parent) : QDialog(parent) {
  setModal(true);
  // Construit comes before anything else, since every later step writes into its widgets.
  Construit();
  RemplitExos();
  // The course title and code come from descr.txt. The code is derived from [IDA] with the
  // [CLE_COURS] setting and stays empty when [IDA] is absent.
  const QString descr = LitFichier(DossierCours + QStringLiteral("descr.txt"));
  titreCours_->setText(QStringLiteral("Titre du cours : ") + LitCle(QStringLiteral("[TITRE]"), descr));
  const QString ida = LitCle(QStringLiteral("[IDA]"), descr);
  if (!ida.isEmpty()) codeCours_ = Debrouille(ida, ReglageRequis(QStringLiteral("[CLE_COURS]"), TitreAppli));
  // A course folder with no [CONTACT] yet asks for the course's parameters before the editor
  // shows.
  if (LitCle(QStringLiteral("[CONTACT]"), descr).trimmed().isEmpty() && !DossierCours.isEmpty()) {
    ParamCours parametres(Utilisateur.IDA, this);
    parametres.exec();
  }
  // The three stores are made when missing, so screens, pictures and sounds can be written into
  // them.
  for (const char* magasin : {"exo", "img", "son"}) {
    const QString d = DossierCours + QString::fromLatin1(magasin);
    if (!QFileInfo(d).isDir()) CreeDossier(d);
  }
  // Starts on a new module dated today.
  NouveauModule();
  // Course parameters are offered only to the author whose code is the course's own; an empty code
  // never matches.
  editerCours_->setVisible(!Utilisateur.IDA.isEmpty() && Utilisateur.IDA == codeCours_);
  ActualiseBoutons();
}

void EditeurModules::Construit() {
  auto* mise = new QVBoxLayout(this);

  auto* haut = new QHBoxLayout;
  const QList<QPair<QString, QString>> outils{{QStringLiteral("nouveau"), QStringLiteral("Nouveau")},
                                              {QStringLiteral("ouvrir"), QStringLiteral("Ouvrir")},
                                              {QStringLiteral("enregistrer"), QStringLiteral("Enregistrer")},
                                              {QStringLiteral("tester"), QStringLiteral("Tester")}};
  for (int i = 0; i < outils.size(); ++i) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("Btn%1").arg(i));
    b->setIcon(Icone(outils[i].first));
    b->setIconSize(QSize(32, 32));
    b->setText(outils[i].second);
    b->setToolTip(outils[i].second);
    // The test button's spoken name says it tests the module, apart from the Tester buttons of the
    // screen lists.
    b->setAccessibleName(outils[i].second + (i == BtnTester ? QStringLiteral(" le module") : QString()));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setMinimumSize(56, 56);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    haut->addWidget(b);
    barre_.append(b);
  }
  // The barre_ indices used here follow the order of outils.
  connect(barre_[BtnNouveau], &QToolButton::clicked, this, [this] { NouveauModule(); });
  connect(barre_[BtnOuvrir], &QToolButton::clicked, this, [this] { OuvreModule(); });
  connect(barre_[BtnEnregistrer], &QToolButton::clicked, this, [this] { EnregistreModule(); });
  connect(barre_[BtnTester], &QToolButton::clicked, this, [this] { TesteModule(); });
  haut->addSpacing(16);
  titreCours_ = new QLabel(this);
  titreCours_->setObjectName(QStringLiteral("Etiq_TitreCours"));
  haut->addWidget(titreCours_, 1);
  auto* aide = new QToolButton(this);
  aide->setObjectName(QStringLiteral("Btn_Aide"));
  aide->setIcon(Icone(QStringLiteral("aide")));
  aide->setIconSize(QSize(32, 32));
  aide->setText(QStringLiteral("?"));
  aide->setToolTip(QStringLiteral("Aide"));
  aide->setAccessibleName(QStringLiteral("Aide"));
  aide->setMinimumSize(44, 44);
  aide->setAutoRaise(true);
  connect(aide, &QToolButton::clicked, this, [] { AfficheAide(QStringLiteral("MOD_")); });
  haut->addWidget(aide);
  mise->addLayout(haut);

  auto* champs = new QFormLayout;
  titre_ = new QLineEdit(this);
  titre_->setObjectName(QStringLiteral("Saisie0"));
  titre_->setToolTip(QStringLiteral("C'est le titre qui apparait dans la liste des cours"));
  titre_->setMinimumHeight(36);
  // textEdited fires only when the author types, so setText from NouveauModule or OuvreModule
  // never marks the module as modified.
  connect(titre_, &QLineEdit::textEdited, this, [this](const QString& t) {
    modele_.titre = t;
    modele_.FixeModifie(true);
    ActualiseBoutons();
  });
  dates_ = new QLineEdit(this);
  dates_->setObjectName(QStringLiteral("Saisie2"));
  dates_->setReadOnly(true);
  champs->addRow(QStringLiteral("Titre du module :"), titre_);
  champs->addRow(QStringLiteral("Date création :"), dates_);
  mise->addLayout(champs);

  // commandes_ grows with null entries, so each button lands at its command's value whatever order
  // the grids create them in. Turning autoDefault off keeps a push button from becoming the
  // default that Enter would press.
  auto bouton = [this](int i, const QString& texte) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(QStringLiteral("Btng%1").arg(i));
    b->setMinimumHeight(44);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, i] { Commande(i); });
    while (commandes_.size() <= i) commandes_.append(nullptr);
    commandes_[i] = b;
    return b;
  };

  auto* colonnes = new QHBoxLayout;
  // The kinds of screens.
  auto* gauche = new QVBoxLayout;
  auto* libelleExos = new QLabel(QStringLiteral("Sortes d'écrans :"), this);
  exos_ = new QListWidget(this);
  exos_->setObjectName(QStringLiteral("Liste_Exos"));
  exos_->setAccessibleName(QStringLiteral("Sortes d'écrans"));
  libelleExos->setBuddy(exos_);
  // remplit_ is set while RemplitExos fills the list, so the row changes that filling causes list
  // no screens.
  connect(exos_, &QListWidget::currentRowChanged, this, [this] {
    if (!remplit_) ChoisitGenre();
  });
  gauche->addWidget(libelleExos);
  gauche->addWidget(exos_, 1);
  colonnes->addLayout(gauche, 2);

  // The screens of the chosen kind and their commands.
  auto* milieu = new QVBoxLayout;
  chemin_ = new QLabel(this);
  chemin_->setObjectName(QStringLiteral("Etiq_Chemin"));
  auto* libelleTitres = new QLabel(QStringLiteral("Écrans du cours :"), this);
  titres_ = new QListWidget(this);
  titres_->setObjectName(QStringLiteral("Liste_Titres"));
  titres_->setAccessibleName(QStringLiteral("Écrans du cours"));
  libelleTitres->setBuddy(titres_);
  // A new current screen shows its file name and may enable the screen commands.
  connect(titres_, &QListWidget::currentRowChanged, this, [this] {
    nomFichier_->setText(FichierTitre());
    ActualiseBoutons();
  });
  // Enter or a double tap adds the screen to the module, the usual next step.
  connect(titres_, &QListWidget::itemActivated, this, [this] { Commande(Ajouter); });
  nomFichier_ = new QLabel(this);
  nomFichier_->setObjectName(QStringLiteral("etiq_nomfic"));
  nombre_ = new QLabel(this);
  nombre_->setObjectName(QStringLiteral("etiq_nombre"));
  auto* infos = new QHBoxLayout;
  infos->addWidget(nomFichier_, 1);
  infos->addWidget(nombre_);
  auto* grilleTitres = new QGridLayout;
  const QList<QPair<int, QString>> surTitres{{Ajouter, QStringLiteral("Ajouter")},    {Inserer, QStringLiteral("Insérer")},
                                             {TesterTitre, QStringLiteral("Tester")}, {ModifierTitre, QStringLiteral("Modifier")},
                                             {NouvelEcran, QStringLiteral("Nouveau")}, {Supprimer, QStringLiteral("Supprimer")},
                                             {Filtrer, QStringLiteral("Filtrer")}};
  // Four buttons a row: k / 4 is the row and k % 4 the column. The seven screen commands take rows
  // 0 and 1, with three in the second row.
  for (int k = 0; k < surTitres.size(); ++k) grilleTitres->addWidget(bouton(surTitres[k].first, surTitres[k].second), k / 4, k % 4);
  milieu->addWidget(chemin_);
  milieu->addWidget(libelleTitres);
  milieu->addWidget(titres_, 1);
  milieu->addLayout(infos);
  milieu->addLayout(grilleTitres);
  colonnes->addLayout(milieu, 4);

  // The module's granules and their commands.
  auto* droite = new QVBoxLayout;
  auto* libelleGranules = new QLabel(QStringLiteral("Écrans du module, dans l'ordre :"), this);
  granules_ = new QListWidget(this);
  granules_->setObjectName(QStringLiteral("Liste_Granules"));
  granules_->setAccessibleName(QStringLiteral("Écrans du module"));
  libelleGranules->setBuddy(granules_);
  connect(granules_, &QListWidget::currentRowChanged, this, [this] { ActualiseBoutons(); });
  auto* grilleGranules = new QGridLayout;
  const QList<QPair<int, QString>> surGranules{{Monter, QStringLiteral("&Monter")},       {Descendre, QStringLiteral("&Descendre")},
                                               {Enlever, QStringLiteral("Enlever")},      {TesterGranule, QStringLiteral("Tester")},
                                               {ModifierGranule, QStringLiteral("Modifier")}, {Renommer, QStringLiteral("Renommer")},
                                               {Imprimer, QStringLiteral("Imprimer")},    {Deplacer, QStringLiteral("Dé&placer le module")}};
  // The eight granule commands fill two rows of four.
  for (int k = 0; k < surGranules.size(); ++k)
    grilleGranules->addWidget(bouton(surGranules[k].first, surGranules[k].second), k / 4, k % 4);
  // Each command says what it acts on, for a screen reader that reads only the button.
  for (const int i : {TesterTitre, ModifierTitre, Supprimer})
    commandes_[i]->setAccessibleName(commandes_[i]->text() + QStringLiteral(" l'écran du cours"));
  for (const int i : {TesterGranule, ModifierGranule})
    commandes_[i]->setAccessibleName(commandes_[i]->text() + QStringLiteral(" l'écran du module"));
  commandes_[NouvelEcran]->setAccessibleName(QStringLiteral("Nouvel écran de cette sorte"));
  droite->addWidget(libelleGranules);
  droite->addWidget(granules_, 1);
  droite->addLayout(grilleGranules);
  colonnes->addLayout(droite, 4);
  mise->addLayout(colonnes, 1);

  auto* bas = new QHBoxLayout;
  pleinEcran_ = new QCheckBox(QStringLiteral("Tests en plein écran"), this);
  pleinEcran_->setObjectName(QStringLiteral("Coche_PleinEcran"));
  pleinEcran_->setMinimumHeight(44);
  pleinEcran_->setChecked(TestsPleinEcran);
  // The box writes the shared TestsPleinEcran, which the screen editors' Tester reads too.
  connect(pleinEcran_, &QCheckBox::toggled, this, [](bool on) { TestsPleinEcran = on; });
  reindexer_ = new QPushButton(QStringLiteral("Reindexer"), this);
  reindexer_->setObjectName(QStringLiteral("Btn_Reindexer"));
  reindexer_->setToolTip(QStringLiteral("Recrée l'index si un problème est rencontré"));
  verifier_ = new QPushButton(QStringLiteral("Vérifier le cours"), this);
  verifier_->setObjectName(QStringLiteral("Btn_Verifier"));
  verifier_->setToolTip(QStringLiteral("Cherche les écrans, images, sons et documents qui manquent aux modules"));
  editerCours_ = new QPushButton(QStringLiteral("Paramètres du cours"), this);
  editerCours_->setObjectName(QStringLiteral("Btn_EditerCours"));
  editerCours_->setToolTip(QStringLiteral("Nom du cours et instructions pour l'obtenir"));
  for (QPushButton* b : {reindexer_, verifier_, editerCours_}) {
    b->setMinimumHeight(44);
    b->setAutoDefault(false);
  }
  connect(reindexer_, &QPushButton::clicked, this, [this] { Reindexe(); });
  connect(verifier_, &QPushButton::clicked, this, [this] { VerifieCours(); });
  // The course title is read again from descr.txt, as the parameters dialog may have changed it.
  connect(editerCours_, &QPushButton::clicked, this, [this] {
    ParamCours parametres(Utilisateur.IDA, this);
    parametres.exec();
    titreCours_->setText(QStringLiteral("Titre du cours : ") +
                         LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("descr.txt")));
  });
  avertissement_ = new QLabel(this);
  avertissement_->setObjectName(QStringLiteral("Etiq_Avertissement"));
  avertissement_->setStyleSheet(QStringLiteral("color: #C00000;"));
  avertissement_->setWordWrap(true);
  bas->addWidget(pleinEcran_);
  bas->addWidget(avertissement_, 1);
  bas->addWidget(verifier_);
  bas->addWidget(reindexer_);
  bas->addWidget(editerCours_);
  mise->addLayout(bas);
  resize(1200, 720);
}

// Each non-blank line is a label, then "|" and a prefix, so "Exercice à trous|TRO_" lists
// "Exercice à trous" holding "TRO_". A line with no "|" is listed whole with an empty prefix,
// which ChoisitGenre turns into an empty screen list.
void EditeurModules::RemplitExos() {
  remplit_ = true;
  exos_->clear();
  for (const QString& ligne : ChargeListe(DossierRessources + QStringLiteral("type_exos.txt"))) {
    if (ligne.trimmed().isEmpty()) continue;
    const qsizetype barre = ligne.indexOf(QLatin1Char('|'));
    auto* item = new QListWidgetItem(barre < 0 ? ligne : ligne.left(barre), exos_);
    item->setData(kRoleFichier, barre < 0 ? QString() : ligne.mid(barre + 1).trimmed());
    item->setSizeHint(QSize(0, 36));
  }
  // No kind is chosen after a fill. remplit_ drops only afterwards, so this change lists nothing.
  exos_->setCurrentRow(-1);
  remplit_ = false;
}

void EditeurModules::RemplitTitres(const QList<QPair<QString, QString>>& titres) {
  QList<QPair<QString, QString>> tries = titres;
  // Ordered by title, then by file name, both ignoring case. A blank title sorts first and shows
  // its file name, so ("", "TRO_b.txt") comes before ("Accents", "TRO_a.txt") and is listed as
  // "TRO_b.txt".
  std::stable_sort(tries.begin(), tries.end(), [](const auto& a, const auto& b) {
    if (const int c = a.first.compare(b.first, Qt::CaseInsensitive); c != 0) return c < 0;
    return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
  });
  titres_->clear();
  for (const auto& [titre, fichier] : tries) {
    auto* item = new QListWidgetItem(titre.trimmed().isEmpty() ? fichier : titre, titres_);
    item->setData(kRoleFichier, fichier);
    item->setToolTip(fichier);
    item->setSizeHint(QSize(0, 32));
  }
  // No screen is current after a fill, so no screen command applies until one is picked.
  titres_->setCurrentRow(-1);
  nombre_->setText(QStringLiteral("%1 écran(s)").arg(tries.size()));
  nomFichier_->clear();
}

void EditeurModules::ChoisitGenre() {
  QListWidgetItem* genre = exos_->currentItem();
  if (!genre) return;
  // The prefix stored on the kind selects the files "prefix*.*" of the screens folder; an empty
  // prefix lists none.
  const QString prefixe = genre->data(kRoleFichier).toString();
  chemin_->setText(QDir::toNativeSeparators(Exo()));
  QList<QPair<QString, QString>> titres;
  if (!prefixe.isEmpty())
    for (const QString& f : ListeFichiers(Exo(), prefixe + QStringLiteral("*.*"))) titres.append({TitreDe(f), f});
  RemplitTitres(titres);
  ActualiseBoutons();
}

// Empty when no screen is current; each branch of Commande checks for that.
QString EditeurModules::FichierTitre() const {
  QListWidgetItem* item = titres_->currentItem();
  return item ? item->data(kRoleFichier).toString() : QString();
}

int EditeurModules::GranuleCourant() const { return granules_->currentRow(); }

// Rebuilds the whole list from the model and marks screens flagged absent. It then selects courant
// (-1 for none) and updates the buttons.
void EditeurModules::MontreGranules(int courant) {
  granules_->clear();
  for (const Granule& g : std::as_const(modele_.granules)) {
    auto* item = new QListWidgetItem((g.absent ? QStringLiteral("Absent - ") : QString()) + g.titre +
                                         QStringLiteral("   (") + g.fichier + QLatin1Char(')'),
                                     granules_);
    item->setSizeHint(QSize(0, 32));
  }
  granules_->setCurrentRow(courant);
  ActualiseBoutons();
}

// A command is enabled only when its target exists: with three granules and the last one current,
// Monter is on and Descendre off. Inserer needs both a screen and a granule, and Imprimer a saved
// module with granules. Enregistrer needs a non-blank title and at least one granule, as
// EnregistreModule itself requires.
void EditeurModules::ActualiseBoutons() {
  const int g = GranuleCourant();
  const int n = static_cast<int>(modele_.granules.size());
  const bool titre = titres_->currentRow() >= 0;
  const bool granule = g >= 0 && g < n;
  commandes_[Monter]->setEnabled(granule && g > 0);
  commandes_[Descendre]->setEnabled(granule && g < n - 1);
  commandes_[Ajouter]->setEnabled(titre);
  commandes_[Enlever]->setEnabled(granule);
  commandes_[Inserer]->setEnabled(titre && granule);
  commandes_[TesterTitre]->setEnabled(titre);
  commandes_[ModifierTitre]->setEnabled(titre);
  commandes_[NouvelEcran]->setEnabled(exos_->currentRow() >= 0);
  commandes_[Supprimer]->setEnabled(titre);
  commandes_[TesterGranule]->setEnabled(granule);
  commandes_[ModifierGranule]->setEnabled(granule);
  commandes_[Imprimer]->setEnabled(n > 0 && !modele_.Fichier().isEmpty());
  commandes_[Deplacer]->setEnabled(!modele_.titre.trimmed().isEmpty());
  barre_[BtnEnregistrer]->setEnabled(!modele_.titre.trimmed().isEmpty() && n > 0);
}

// A saved module shows "file - application title"; an unsaved one shows the title followed by " -
// non enregistré".
void EditeurModules::MetLegende() {
  QString legende = TitreAppli + TitreFenetre;
  if (!modele_.Fichier().isEmpty())
    legende = modele_.Fichier() + QStringLiteral(" - ") + legende;
  else
    legende += QStringLiteral(" - non enregistré");
  setWindowTitle(legende);
}

bool EditeurModules::PeutPerdre() {
  // Asks only when the module has unsaved changes; true means they may be lost.
  return !modele_.Modifie() || Dialogues().Question(windowTitle(), QuestionPerte);
}

void EditeurModules::NouveauModule() {
  if (!PeutPerdre()) return;
  // The model restarts dated today, with the current author's code. Every list and label of the
  // old module is emptied.
  modele_.Nouveau(Horloge().Maintenant().date());
  modele_.codeAuteur = Utilisateur.IDA;
  titre_->clear();
  dates_->setText(modele_.dates);
  MontreGranules(-1);
  titres_->clear();
  // If a kind was chosen, clearing it fires ChoisitGenre, which finds no item and returns.
  exos_->setCurrentRow(-1);
  chemin_->clear();
  nombre_->clear();
  nomFichier_->clear();
  MetLegende();
  ActualiseBoutons();
}

void EditeurModules::OuvreModule() {
  if (!PeutPerdre()) return;
  const QString nom = ChoisitTitre(QStringLiteral("MOD_*.zip"), this);
  if (nom.isEmpty()) return;
  // The loss was agreed to above, so the flag is cleared to keep NouveauModule from asking again.
  modele_.FixeModifie(false);
  NouveauModule();
  // A module that cannot be opened leaves the window on the new empty module, with a warning.
  const ResultatModule r = modele_.Ouvre(nom);
  if (!r.ok) {
    Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Avertissement);
    return;
  }
  titre_->setText(modele_.titre);
  dates_->setText(modele_.dates);
  MontreGranules(modele_.granules.isEmpty() ? -1 : 0);
  // Notes that do not stop the opening go to the red label at the bottom.
  if (!r.avertissements.isEmpty()) avertissement_->setText(r.avertissements.join(QStringLiteral(" ; ")));
  MetLegende();
}

void EditeurModules::EnregistreModule() {
  // Same rule as the Enregistrer button: a blank title or no granule saves nothing.
  if (modele_.titre.trimmed().isEmpty() || modele_.granules.isEmpty()) return;
  QString nom;
  if (!modele_.Fichier().isEmpty()) {
    const std::optional<bool> remplace = Dialogues().QuestionAnnulable(
        windowTitle(), QStringLiteral("Enregistrement : \r\nOUI - On remplace le fichier existant ?\r\nNON - Un dérivé "
                                      "sera créé avec un nom de fichier différent."));
    // "Annuler" writes nothing and keeps the changes to be saved.
    if (!remplace) return;
    // Oui keeps the file name. Non leaves nom empty, so a new derived name is made below from the
    // author's code and today's date.
    if (*remplace) nom = modele_.Fichier();
  }
  if (nom.isEmpty()) nom = modele_.NomNouveau(Utilisateur.IDA, Horloge().Maintenant().date());
  // The wait cursor covers only the write and is restored before any dialog shows.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ResultatModule r = modele_.Enregistre(nom);
  QApplication::restoreOverrideCursor();
  // Redrawn before the result is checked, so the list matches the model whether or not the save
  // worked.
  MontreGranules(GranuleCourant());
  if (!r.ok) {
    Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Critique);
    return;
  }
  // A save that worked may still bring a message, shown as a warning. The label is replaced by
  // this save's notes, or emptied.
  if (!r.message.isEmpty()) Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Avertissement);
  avertissement_->setText(r.avertissements.join(QStringLiteral(" ; ")));
  MetLegende();
  ActualiseBoutons();
}

void EditeurModules::TesteModule() {
  QStringList avertissements;
  // The module is built first, its notes shown and the granules redrawn, so what runs is the
  // module as it stands.
  modele_.ConstruitModule(&avertissements);
  MontreGranules(GranuleCourant());
  avertissement_->setText(avertissements.join(QStringLiteral(" ; ")));
  ExecuteModule();
}

void EditeurModules::TesteEcran(const QString& fichier) {
  // Only a simple name whose file is not empty is tested.
  if (!EstNomSimple(fichier)) return;
  const QString source = ResoutChemin(Exo() + fichier);
  if (LitFichier(source).isEmpty()) return;
  QDir().mkpath(DossierTampon);
  const QString copie = DossierTampon + fichier;
  // An older copy is removed first, since QFile::copy never overwrites; the new copy then has its
  // media gathered.
  QFile::remove(copie);
  if (!QFile::copy(source, copie) || !RassembleMedias(copie)) return;
  // The viewer is chosen by the first four characters of the file name, its prefix such as "TRO_".
  const OuvreEcran ouvre = EcranDe(fichier.left(4));
  if (!ouvre) {
    Dialogues().Message(windowTitle(), QStringLiteral("Aucun lecteur ne sait montrer « %1 ».").arg(fichier),
                        ServiceDialogues::Icone::Information);
    return;
  }
  DemandeEcran demande;
  demande.fichier = copie;
  // Full screen here follows this window's checkbox directly.
  demande.pleinEcran = pleinEcran_->isChecked();
  ouvre(demande);
}

bool EditeurModules::Edite(const QString& prefixe, const QString& fichier) {
  // True once an editor for the prefix has run and closed. Without one, the author is told the
  // kind's label, taken from the last kind with that prefix, or else the prefix itself.
  if (OuvreEditeur(prefixe, fichier, this)) return true;
  QString sorte = prefixe;
  for (int i = 0; i < exos_->count(); ++i)
    if (exos_->item(i)->data(kRoleFichier).toString() == prefixe) sorte = exos_->item(i)->text();
  Dialogues().Message(windowTitle(),
                      QStringLiteral("Il n'existe pas encore d'éditeur pour les écrans « %1 ».").arg(sorte),
                      ServiceDialogues::Icone::Information);
  return false;
}

void EditeurModules::Commande(int i) {
  // The current screen and granule are read once, as they were when the button was pressed.
  const QString fichier = FichierTitre();
  const int g = GranuleCourant();
  const bool granule = g >= 0 && g < modele_.granules.size();
  // Lists the chosen kind's screens again, since an editor may have added or retitled some, and
  // selects nom when it is still there.
  auto retrouveTitre = [this](const QString& nom) {
    ChoisitGenre();
    for (int k = 0; k < titres_->count(); ++k)
      if (titres_->item(k)->data(kRoleFichier).toString() == nom) titres_->setCurrentRow(k);
  };
  switch (i) {
    // Each model operation returns the row to select afterwards, and MontreGranules selects it.
    case Monter: if (granule) MontreGranules(modele_.Monte(g)); break;
    case Descendre: if (granule) MontreGranules(modele_.Descend(g)); break;
    case Ajouter: if (!fichier.isEmpty()) MontreGranules(modele_.Ajoute(fichier)); break;
    case Inserer: if (!fichier.isEmpty() && granule) MontreGranules(modele_.Insere(g, fichier)); break;
    case Enlever: if (granule) MontreGranules(modele_.Enleve(g)); break;
    case TesterTitre: TesteEcran(fichier); break;
    case TesterGranule: if (granule) TesteEcran(modele_.granules[g].fichier); break;
    case ModifierTitre:
      // An edited screen may have a new title, so the screen list, the granule titles and the
      // modified flag all follow.
      if (fichier.isEmpty() || !Edite(fichier.left(4), fichier)) break;
      retrouveTitre(fichier);
      modele_.ActualiseTitres();
      modele_.FixeModifie(true);
      MontreGranules(g);
      break;
    case ModifierGranule:
      if (!granule || !Edite(modele_.granules[g].fichier.left(4), modele_.granules[g].fichier)) break;
      modele_.ActualiseTitres();
      modele_.FixeModifie(true);
      MontreGranules(g);
      break;
    case NouvelEcran: {
      QListWidgetItem* genre = exos_->currentItem();
      if (!genre) break;
      // The new file's name is not known here, so the screen that was current before is selected
      // again.
      if (Edite(genre->data(kRoleFichier).toString(), QString())) retrouveTitre(fichier);
      break;
    }
    case Supprimer: {
      if (fichier.isEmpty() || !EstNomSimple(fichier)) break;
      const QString chemin = ResoutChemin(Exo() + fichier);
      // Deleted only when it is a file that EstDansDossier places in the screens folder, and only
      // after a question. The list is then cut by one line instead of being read again.
      if (!QFileInfo(chemin).isFile() || !EstDansDossier(chemin, Exo())) break;
      if (!Dialogues().Question(windowTitle(), QStringLiteral("On supprime définitivement le fichier ?"))) break;
      if (!QFile::remove(chemin)) {
        Dialogues().Message(windowTitle(), QStringLiteral("Le fichier « %1 » n'a pas pu être supprimé.").arg(fichier),
                            ServiceDialogues::Icone::Avertissement);
        break;
      }
      const int ligne = titres_->currentRow();
      delete titres_->takeItem(ligne);
      // The next line takes the deleted one's place, or else the new last line. Removing row 1 of
      // five selects row 1; removing row 4 selects row 3.
      titres_->setCurrentRow(qMin(ligne, titres_->count() - 1));
      nombre_->setText(QStringLiteral("%1 écran(s)").arg(titres_->count()));
      modele_.FixeModifie(true);
      break;
    }
    case Filtrer: {
      const std::optional<QString> mot = Dialogues().Saisie(windowTitle(), QStringLiteral("Entrer le mot servant de filtre"), false);
      if (!mot || mot->isEmpty()) break;
      filtre_ = *mot;
      QList<QPair<QString, QString>> titres;
      for (const QString& f : ListeFichiers(Exo(), QStringLiteral("*.*"))) {
        const QString t = TitreDe(f);
        // The match is case-sensitive and covers the title of every screen file, whatever its
        // kind; titles starting with Z are left out.
        if (t.contains(filtre_) && !t.startsWith(QLatin1Char('Z'))) titres.append({t, f});
      }
      // The kind is deselected so the filtered list stands alone. Any resulting ChoisitGenre call
      // finds no kind and leaves the list as it is.
      exos_->setCurrentRow(-1);
      chemin_->setText(QDir::toNativeSeparators(Exo()));
      RemplitTitres(titres);
      break;
    }
    case Renommer: {
      const std::optional<QString> prefixe = Dialogues().Saisie(
          windowTitle(),
          QStringLiteral("Préfixe qui précédera le tiret (par exemple '2G'). Il sera automatiquement suivi d'un espace."),
          false);
      // A blank prefix renames nothing. Problems the model reports are listed one per line.
      if (!prefixe || prefixe->trimmed().isEmpty()) break;
      const QStringList notes = modele_.RenommeGranules(*prefixe);
      MontreGranules(g);
      if (notes.isEmpty())
        Dialogues().Message(windowTitle(), QStringLiteral("Terminé. Pensez à sauver le module !"),
                            ServiceDialogues::Icone::Information);
      else
        Dialogues().Message(windowTitle(), QStringLiteral("Terminé mais quelques problèmes :\r\n") + notes.join(CRLF),
                            ServiceDialogues::Icone::Avertissement);
      break;
    }
    case Imprimer: {
      if (modele_.granules.isEmpty() || modele_.Fichier().isEmpty()) break;
      QStringList lignes;
      // One Item() line per granule is written under the module's name with .zip turned into .txt,
      // so "MOD_x.zip" gives "MOD_x.txt". The file is then opened in its usual application.
      for (const Granule& gr : std::as_const(modele_.granules)) lignes.append(gr.Item());
      QString nom = modele_.Fichier();
      nom.replace(QRegularExpression(QStringLiteral("\\.zip$"), QRegularExpression::CaseInsensitiveOption),
                  QStringLiteral(".txt"));
      QDir().mkpath(DossierSorties);
      if (EcritListe(lignes, DossierSorties + nom)) OuvreAvecApplication(DossierSorties + nom);
      break;
    }
    case Deplacer: DeplaceModule(); break;
    default: break;
  }
  // Any branch may change the selections, so the buttons are re-evaluated after each command.
  ActualiseBoutons();
}

void EditeurModules::Reindexe() {
  avertissement_->clear();
  if (!Dialogues().Question(windowTitle(),
                            QStringLiteral("Attention ! Vous devez être seul à travailler sur le logiciel sous peine de "
                                           "perdre des modules.\r\nVoulez-vous lancez la réindexation ?")))
    return;
  // A 0 to 0 range shows a busy bar until the first callback gives the count; the dialog appears
  // only after 300 ms.
  QProgressDialog progres(QStringLiteral("Réindexation des modules…"), QStringLiteral("Annuler"), 0, 0, this);
  progres.setWindowTitle(windowTitle());
  progres.setWindowModality(Qt::WindowModal);
  progres.setMinimumDuration(300);
  // The callback pumps events so Annuler can be pressed, and it answers false once it has been.
  const ResultatIndex r = ::Reindexe([&progres](int i, int n) {
    progres.setMaximum(n);
    progres.setValue(i);
    QCoreApplication::processEvents();
    return !progres.wasCanceled();
  });
  progres.close();
  if (r.annule) {
    avertissement_->setText(QStringLiteral("Réindexation annulée : l'index est resté tel qu'il était."));
    return;
  }
  if (!r.ok) {
    Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Critique);
    return;
  }
  QString texte = QStringLiteral("Réindexation terminée");
  // Modules that could not be read are listed, and the message becomes a warning.
  if (!r.abimes.isEmpty())
    texte += QStringLiteral("\r\nCes modules n'ont pas pu être lus et ne sont pas dans l'index :\r\n") +
             r.abimes.join(CRLF);
  Dialogues().Message(windowTitle(), texte,
                      r.abimes.isEmpty() ? ServiceDialogues::Icone::Information : ServiceDialogues::Icone::Avertissement);
}

void EditeurModules::VerifieCours() {
  QStringList connus;
  // Only prefixes that EcranConnu accepts are passed on as known.
  for (int i = 0; i < exos_->count(); ++i) {
    const QString prefixe = exos_->item(i)->data(kRoleFichier).toString();
    if (EcranConnu(prefixe)) connus.append(prefixe);
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QStringList rapport = ::VerifieCours(connus);
  QApplication::restoreOverrideCursor();
  QDialog fenetre(this);
  fenetre.setWindowTitle(TitreAppli + QStringLiteral(" - Vérification du cours"));
  auto* mise = new QVBoxLayout(&fenetre);
  auto* texte = new QPlainTextEdit(&fenetre);
  texte->setObjectName(QStringLiteral("Rapport"));
  texte->setReadOnly(true);
  texte->setAccessibleName(QStringLiteral("Résultat de la vérification"));
  // An empty report means no problem was found.
  texte->setPlainText(rapport.isEmpty() ? QStringLiteral("Aucun problème : chaque module trouve ses écrans et leurs médias.")
                                        : rapport.join(QLatin1Char('\n')));
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, &fenetre);
  boutons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
  connect(boutons, &QDialogButtonBox::rejected, &fenetre, &QDialog::reject);
  mise->addWidget(texte);
  mise->addWidget(boutons);
  fenetre.resize(760, 480);
  fenetre.exec();
}

void EditeurModules::DeplaceModule() {
  if (modele_.Fichier().isEmpty()) {
    Dialogues().Message(windowTitle(), QStringLiteral("Enregistrez d'abord le module : seul un module enregistré se déplace."),
                        ServiceDialogues::Icone::Information);
    return;
  }
  // The folder choice starts in the course folder; a cancel moves nothing.
  const QString dossier = ChoisitDossier(QStringLiteral("Choisissez un dossier"), this, DossierCours);
  if (dossier.isEmpty()) return;
  const QString nom = modele_.Fichier();
  // A module of the same name at the target is asked about first. Only then is the loss of unsaved
  // changes asked.
  if (QFileInfo::exists(DossierModCible(dossier) + nom) &&
      !Dialogues().Question(windowTitle(), QStringLiteral("Un cours de même nom existe déjà à cet emplacement. On continue ?")))
    return;
  if (!PeutPerdre()) return;
  // The window goes to a new empty module before the move, as the module file leaves this course.
  modele_.FixeModifie(false);
  NouveauModule();
  const ResultatModule r = ::DeplaceModule(nom, dossier);
  if (!r.ok) {
    Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Avertissement);
    return;
  }
  if (!r.message.isEmpty()) Dialogues().Message(windowTitle(), r.message, ServiceDialogues::Icone::Avertissement);
  avertissement_->setText(QStringLiteral("Une réindexation des 2 dossiers sera nécessaire"));
}

// Lists every screen that has a title as "file|title", sorted ignoring case, writes the list to
// the output folder and opens it. Screens without a title are left out.
void EditeurModules::ImprimeExercices() {
  if (!Dialogues().Question(windowTitle(),
                            QStringLiteral("Voulez-vous imprimer la liste de tous les exercices (par le Bloc-Note) ?")))
    return;
  QStringList lignes;
  for (const QString& f : ListeFichiers(Exo(), QStringLiteral("*.*"))) {
    const QString t = TitreDe(f);
    if (!t.isEmpty()) lignes.append(f + QLatin1Char('|') + t);
  }
  if (lignes.isEmpty()) return;
  std::sort(lignes.begin(), lignes.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QDir().mkpath(DossierSorties);
  const QString chemin = DossierSorties + QStringLiteral("veldomar_titres.txt");
  if (EcritListe(lignes, chemin)) OuvreAvecApplication(chemin);
}

void EditeurModules::keyPressEvent(QKeyEvent* event) {
  // In the shown code, F8 is the only way to reach this list.
  if (event->key() == Qt::Key_F8) {
    ImprimeExercices();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Escape goes through close and its question, like the window's close button.
void EditeurModules::reject() { close(); }

void EditeurModules::closeEvent(QCloseEvent* event) {
  if (!PeutPerdre()) {
    event->ignore();
    return;
  }
  // The author agreed to lose the changes, so they no longer count as pending.
  modele_.FixeModifie(false);
  event->accept();
  // The base reject ends exec; the override would call close again.
  QDialog::reject();
}

// Runs modally on the stack and is destroyed when exec returns.
void OuvreEditeurModules(QWidget* parent) {
  EditeurModules editeur(parent);
  editeur.exec();
}
