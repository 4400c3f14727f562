/*
 * Lists the author's screens, documents or modules by title, writes that list to a file for
 * printing, and runs the modal open window. ListeTitres takes titles from the module index or from
 * the [TITRE] key of each matching file in exo/. It pads them to a fixed width for a fixed-pitch
 * font. OuvreTitre keeps titres_ in step with the list rows, so a row index gives the file name.
 * Actualise enables the buttons from the selection, and choix_ is set only by Ok.
 */
#include "authoring/choix_titre.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "archives_transfers/ui/ouverture.h"
#include "navigation/catalogue.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Widths in characters. Ajuste pads with spaces and also cuts, so a 110-character screen title
// keeps 103.
constexpr qsizetype kLargeurExercice = 103;
constexpr qsizetype kLargeurModule = 80;
const QString NomFichierTitres = QStringLiteral("veldomar_titres.txt");

QString Ajuste(const QString& texte, qsizetype largeur) { return texte.leftJustified(largeur, QLatin1Char(' '), true); }

// The files of "exo/" that the pattern matches, without regard to case (screens written on
// Windows mix cases), in the folder's order.
QStringList FichiersExo(const QString& motif) {
  // The wildcard becomes an anchored pattern on the whole name; e.g. "RTF_*.*" matches
  // "rtf_intro.txt".
  const QRegularExpression filtre(QRegularExpression::wildcardToRegularExpression(motif),
                                  QRegularExpression::CaseInsensitiveOption);
  QStringList noms;
  // Folder order is enough: ListeTitres sorts the result.
  const QStringList tous = QDir(DossierCours + QStringLiteral("exo")).entryList(QDir::Files, QDir::Unsorted);
  for (const QString& nom : tous)
    if (filtre.match(nom).hasMatch()) noms.append(nom);
  return noms;
}

QString TitreDe(const QString& nom) {
  return LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("exo/") + nom);
}

void Trie(QList<TitreFichier>& titres) {
  // Stable, by title then by file name, both ignoring case; two screens titled "Fractions" fall in
  // file-name order.
  std::stable_sort(titres.begin(), titres.end(), [](const TitreFichier& a, const TitreFichier& b) {
    if (const int c = a.texte.compare(b.texte, Qt::CaseInsensitive); c != 0) return c < 0;
    return a.fichier.compare(b.fichier, Qt::CaseInsensitive) < 0;
  });
}

// Only the first four characters count, so "mod_*.zip" also selects the module index.
bool EstModules(const QString& motif) { return motif.left(4).compare(QStringLiteral("MOD_"), Qt::CaseInsensitive) == 0; }

}  // namespace

QList<TitreFichier> ListeTitres(const QString& motif) {
  QList<TitreFichier> titres;
  // No course folder: an empty list, nothing read.
  if (DossierCours.isEmpty()) return titres;
  if (EstModules(motif)) {
    // Module entries come from the index and keep the order ChargeLecons gives; this branch
    // returns before Trie.
    for (const EntreeListe& e : ChargeLecons()) titres.append({Ajuste(e.texte, kLargeurModule), e.donnee});
    return titres;
  }
  const bool documents = motif.left(4).compare(QStringLiteral("RTF_"), Qt::CaseInsensitive) == 0;
  // The file name tells apart documents or files that share a title.
  const bool avecNom = documents || motif == QLatin1String("*.*");
  QStringList noms;
  if (documents) {
    // Rich text names come first, but Trie then mixes both kinds by title.
    noms = FichiersExo(QStringLiteral("RTF_*.*")) + FichiersExo(QStringLiteral("TXT_*.*"));
  } else {
    noms = FichiersExo(motif);
  }
  for (const QString& nom : std::as_const(noms)) {
    QString texte = TitreDe(nom);
    // Added before padding, so a long title can cut off the name; e.g. "Les verbes (rtf_01.rtf)".
    if (avecNom) texte += QStringLiteral(" (") + nom.toLower() + QLatin1Char(')');
    titres.append({Ajuste(texte, kLargeurExercice), nom});
  }
  Trie(titres);
  return titres;
}

QString EcritTitres(const QList<TitreFichier>& titres) {
  QStringList lignes;
  // Trimming drops the padding Ajuste added.
  for (const TitreFichier& t : titres) lignes.append(t.texte.trimmed());
  const QString chemin = DossierSorties + NomFichierTitres;
  // The result of mkpath is not checked; a missing folder shows up as EcritListe's error.
  QDir().mkpath(DossierSorties);
  QString erreur;
  if (!EcritListe(lignes, chemin, &erreur)) {
    Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"),
                        QStringLiteral("La liste n'a pas pu être écrite dans « %1 » : %2")
                            .arg(QDir::toNativeSeparators(CheminLocal(chemin)), erreur),
                        ServiceDialogues::Icone::Avertissement);
    return {};
  }
  return chemin;
}

OuvreTitre::OuvreTitre(const QString& motif, QWidget* parent) : QDialog(parent), motif_(motif) {
  setWindowTitle(TitreAppli + QStringLiteral(" - Ouvrir"));
  setModal(true);
  auto* mise = new QVBoxLayout(this);

  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("Liste_titres"));
  liste_->setAccessibleName(QStringLiteral("Titres"));
  // Fixed pitch so the padded titles line up in columns.
  liste_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  liste_->setUniformItemSizes(true);
  mise->addWidget(liste_, 1);

  commentaire_ = new QLabel(this);
  commentaire_->setObjectName(QStringLiteral("EtiqCommentaire"));
  commentaire_->setStyleSheet(QStringLiteral("color: #C00000;"));
  commentaire_->setWordWrap(true);
  mise->addWidget(commentaire_);

  auto* boutons = new QHBoxLayout;
  auto bouton = [&](const QString& texte, const QString& nom) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(nom);
    b->setMinimumHeight(44);
    b->setAutoDefault(false);
    boutons->addWidget(b);
    return b;
  };
  supprimer_ = bouton(QStringLiteral("&Supprimer"), QStringLiteral("Btn_Supprimer"));
  imprimer_ = bouton(QStringLiteral("Imprimer"), QStringLiteral("Btn_Imprimer"));
  boutons->addStretch(1);
  ok_ = bouton(QStringLiteral("Ok"), QStringLiteral("Btn_Ok"));
  annuler_ = bouton(QStringLiteral("Annuler"), QStringLiteral("Btn_Annuler"));
  // Every button has autoDefault off; Annuler alone is the default.
  annuler_->setDefault(true);
  mise->addLayout(boutons);

  connect(liste_, &QListWidget::currentRowChanged, this, [this] { Actualise(); });
  // Enter or a second tap on a title opens it, as in every list of the program.
  connect(liste_, &QListWidget::itemActivated, this, [this] { ok_->click(); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    const int i = liste_->currentRow();
    // Rows and titres_ share indexes; no selected row means nothing to open.
    if (i < 0 || i >= titres_.size()) return;
    choix_ = titres_[i].fichier;
    accept();
  });
  connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
  connect(supprimer_, &QPushButton::clicked, this, [this] { Supprimer(); });
  connect(imprimer_, &QPushButton::clicked, this, [this] { Imprimer(); });

  Remplit();
  resize(900, 560);
}

void OuvreTitre::Remplit() {
  titres_ = ::ListeTitres(motif_);
  liste_->clear();
  for (const TitreFichier& t : std::as_const(titres_)) {
    // A blank title shows the file name instead; the accessible text is trimmed of padding.
    auto* item = new QListWidgetItem(t.texte.trimmed().isEmpty() ? t.fichier : t.texte, liste_);
    item->setData(Qt::AccessibleTextRole, t.texte.trimmed().isEmpty() ? t.fichier : t.texte.trimmed());
    item->setSizeHint(QSize(0, 36));
  }
  // Starts with no row selected, so Ok and Supprimer stay disabled until a pick.
  liste_->setCurrentRow(-1);
  Actualise();
}

void OuvreTitre::Actualise() {
  const bool choisi = liste_->currentRow() >= 0;
  ok_->setEnabled(choisi);
  supprimer_->setEnabled(choisi);
  imprimer_->setEnabled(!titres_.isEmpty());
}

void OuvreTitre::Supprimer() {
  const int i = liste_->currentRow();
  if (i < 0 || i >= titres_.size()) return;
  const QString nom = titres_[i].fichier;
  // Only a module archive of the course's "mod/" can go: never a screen, never a file elsewhere.
  const QString mod = DossierCours + QStringLiteral("mod/");
  const QString chemin = mod + nom;
  // The name must pass EstNomSimple, begin with "MOD_" and end with ".zip", and its path must lie
  // within mod/ and be a file before the question is asked.
  const bool archiveModule = EstNomSimple(nom) && nom.startsWith(QStringLiteral("MOD_"), Qt::CaseInsensitive) &&
                             nom.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
  if (archiveModule && EstDansDossier(chemin, mod) && QFileInfo(chemin).isFile() &&
      Dialogues().Question(windowTitle(), QStringLiteral("On supprime définitivement le fichier ?"))) {
    if (QFile::remove(chemin)) {
      // Removing at the same index from titres_ and the list keeps them parallel. Selection stays
      // on that row or moves to the new last one; deleting row 4 of 5 selects row 3.
      titres_.removeAt(i);
      delete liste_->takeItem(i);
      liste_->setCurrentRow(titres_.isEmpty() ? -1 : qMin(i, static_cast<int>(titres_.size()) - 1));
    } else {
      Dialogues().Message(windowTitle(), QStringLiteral("Le fichier « %1 » n'a pas pu être supprimé.").arg(nom),
                          ServiceDialogues::Icone::Avertissement);
    }
  }
  // The note appears after any Supprimer on the module list, even when nothing was deleted.
  if (EstModules(motif_))
    commentaire_->setText(QStringLiteral("Il faudra réindexer le cours pour actualiser l'index des modules."));
  Actualise();
}

void OuvreTitre::Imprimer() {
  if (titres_.isEmpty()) return;
  const QString chemin = EcritTitres(titres_);
  // An empty path means writing failed, already reported by EcritTitres.
  if (!chemin.isEmpty()) OuvreAvecApplication(chemin);
}

QString ChoisitTitre(const QString& motif, QWidget* parent) {
  OuvreTitre fenetre(motif, parent);
  fenetre.exec();
  return fenetre.Choix();
}
