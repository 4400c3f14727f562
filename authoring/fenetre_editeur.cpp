/*
 * Builds the dialog every screen editor shares, from its ParametresEditeur table alone: toolbar
 * commands, one text box per field with its pickers, the option list and, when a field picks an
 * image, a preview. All state lives in the EditeurModele. Typing reaches it through ChampChange,
 * and Rafraichit copies it back into every widget after each command or model callback; the
 * rafraichit_ flag stops those writes from echoing back. Saving, testing and closing go through
 * the model's file name and modified flag, and the author is asked before changes are lost.
 */
#include "authoring/fenetre_editeur.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "authoring/choix_titre.h"
#include "authoring/rassemble.h"
#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "screen_services/lecteurs.h"
#include "screen_services/media.h"
#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Asked only when the model reports unsaved changes, before Nouveau, Ouvrir or closing drops them.
const QString QuestionPerte = QStringLiteral("Voulez-vous abandonner cet exercice sans sauver les modifications ?");

QIcon Icone(const QString& nom) { return QIcon(QStringLiteral(":/icones/") + nom + QStringLiteral(".svg")); }

// Line breaks of a text box as the model keeps them.
QString TexteDe(const QPlainTextEdit* saisie) { return saisie->toPlainText().replace(QLatin1Char('\n'), CRLF); }
// The reverse of TexteDe: the model's CRLF becomes \n. Rafraichit can then compare it with what
// the box holds and leave an unchanged box alone.
QString TexteAffiche(const QString& valeur) { return QString(valeur).replace(CRLF, QStringLiteral("\n")); }

}  // namespace

FenetreEditeur::FenetreEditeur(ParametresEditeur parametres, QWidget* parent)
    : QDialog(parent), modele_(std::move(parametres)) {
  setModal(true);
  setWindowTitle(TitreAppli + modele_.Parametres().titreGenre);
  ConstruitFenetre();
  // Set only after ConstruitFenetre, because Rafraichit walks every widget list it fills. Efface
  // then puts the editor on an empty new screen.
  modele_.change = [this] { Rafraichit(); };
  modele_.Efface();
}

// Drops the callback that captures this, so nothing the model does from here on reaches Rafraichit
// on a window being destroyed.
FenetreEditeur::~FenetreEditeur() { modele_.change = nullptr; }

QToolButton* FenetreEditeur::NouveauBouton(const QString& icone, const QString& libelle, const QString& nomObjet) {
  auto* b = new QToolButton(this);
  b->setIcon(Icone(icone));
  b->setIconSize(QSize(32, 32));
  b->setText(libelle);
  b->setToolTip(libelle);
  b->setAccessibleName(libelle);
  b->setObjectName(nomObjet);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // StrongFocus lets Tab reach a tool button; the 56 by 56 minimum keeps it a touch-sized target.
  b->setFocusPolicy(Qt::StrongFocus);
  b->setMinimumSize(56, 56);
  b->setAutoRaise(true);
  return b;
}

int FenetreEditeur::AjouteCommande(const QString& icone, const QString& libelle, std::function<void()> action,
                                   bool visible) {
  // The index is the count before appending. It stays the button's place in boutons_ and Btn(i),
  // whether the command is shown or hidden.
  const int i = static_cast<int>(boutons_.size());
  QToolButton* b = NouveauBouton(icone, libelle, QStringLiteral("Btn%1").arg(i));
  connect(b, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
  // The stretch was added first, so inserting at i keeps the commands in order on the left and the
  // font label and help button on the right. A kind's first own command gets i = 7 and lands just
  // after Réduire.
  barre_->insertWidget(i, b);
  b->setVisible(visible);
  boutons_.append(b);
  return i;
}

void FenetreEditeur::ConstruitFenetre() {
  auto* mise = new QVBoxLayout(this);

  barre_ = new QHBoxLayout;
  barre_->setSpacing(2);
  barre_->addStretch(1);
  etiqPolice_ = new QLabel(this);
  etiqPolice_->setObjectName(QStringLiteral("Etiq_Police"));
  etiqPolice_->setAccessibleName(QStringLiteral("Police de l'écran"));
  barre_->addWidget(etiqPolice_);
  QToolButton* aide = NouveauBouton(QStringLiteral("aide"), QStringLiteral("?"), QStringLiteral("Btn_Aide"));
  aide->setToolTip(QStringLiteral("Aide"));
  aide->setAccessibleName(QStringLiteral("Aide"));
  connect(aide, &QToolButton::clicked, this, [this] { AfficheAide(modele_.Parametres().prefixe); });
  barre_->addWidget(aide);
  mise->addLayout(barre_);

  AjouteCommande(QStringLiteral("nouveau"), QStringLiteral("Nouveau"), [this] { Nouveau(); });
  AjouteCommande(QStringLiteral("ouvrir"), QStringLiteral("Ouvrir"), [this] { Ouvrir(); });
  AjouteCommande(QStringLiteral("enregistrer"), QStringLiteral("Enregistrer"), [this] { Enregistrer(); });
  AjouteCommande(QStringLiteral("tester"), QStringLiteral("Tester"), [this] { Tester(); });
  AjouteCommande(QStringLiteral("police"), QStringLiteral("Police"), [this] {
    modele_.ChangePolice();
    Rafraichit();
  });
  AjouteCommande(QStringLiteral("augmenter"), QStringLiteral("Augmenter"), [this] {
    modele_.Augmente();
    Rafraichit();
  });
  AjouteCommande(QStringLiteral("reduire"), QStringLiteral("Réduire"), [this] {
    modele_.Reduit();
    Rafraichit();
  });
  // Seven common commands come first, so this is 7 and a kind's own commands start at that index.
  commandesCommunes_ = static_cast<int>(boutons_.size());
  // The usual keys of an editor, for authors who prefer the keyboard.
  const QList<QPair<QKeySequence, int>> raccourcis{{QKeySequence::New, BtnNouveau},
                                                   {QKeySequence::Open, BtnOuvrir},
                                                   {QKeySequence::Save, BtnEnregistrer},
                                                   {QKeySequence(Qt::Key_F5), BtnTester}};
  // The enum values follow the order of the AjouteCommande calls above. A shortcut clicks its
  // button, so it runs the same action and does nothing while the button is disabled.
  for (const auto& [touches, i] : raccourcis) {
    auto* r = new QShortcut(touches, this);
    QToolButton* b = boutons_[i];
    connect(r, &QShortcut::activated, b, &QToolButton::click);
  }

  auto* corps = new QHBoxLayout;
  auto* formulaire = new QFormLayout;
  formulaire->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  bool avecImage = false;
  // Fields left out of ordreAffichage follow in their own order. With four fields and {2, 0} the
  // form shows 2, 0, 1, 3; an empty list gives 0 to 3.
  QList<int> ordre = modele_.Parametres().ordreAffichage;
  for (int i = 0; i < modele_.NombreChamps(); ++i)
    if (!ordre.contains(i)) ordre.append(i);
  // Sized first because LigneChamp stores into saisies_[i] and the label's buddy reads it,
  // whatever order the fields come in.
  saisies_.resize(modele_.NombreChamps());
  libelles_.resize(modele_.NombreChamps());
  // Built in the order of the form, so that Tab follows it.
  for (const int i : std::as_const(ordre)) {
    if (i < 0 || i >= modele_.NombreChamps()) continue;
    const ChampEditeur& c = modele_.Parametres().champs[i];
    QWidget* ligne = LigneChamp(i);
    auto* libelle = new QLabel(c.libelle, this);
    libelle->setObjectName(QStringLiteral("Libelle%1").arg(i));
    libelle->setBuddy(saisies_[i]);
    libelle->setWordWrap(true);
    libelles_[i] = libelle;
    // Counted before the hidden-field check, so a hidden image field still gets the preview frame.
    avecImage = avecImage || c.selecteur == Selecteur::Image;
    // The hidden field's box still exists in saisies_, so Rafraichit fills it like any other
    // field.
    if (c.libelle.isEmpty()) {
      // A hidden field ("[DESCR]") is read and written, never shown.
      ligne->hide();
      libelle->hide();
      continue;
    }
    formulaire->addRow(libelle, ligne);
  }
  corps->addLayout(formulaire, 3);

  auto* droite = new QVBoxLayout;
  auto* titreOptions = new QLabel(QStringLiteral("Options :"), this);
  options_ = new QListWidget(this);
  options_->setObjectName(QStringLiteral("Liste_Parametres"));
  options_->setAccessibleName(QStringLiteral("Options de l'écran"));
  titreOptions->setBuddy(options_);
  // The whole line of an option ticks it, by a tap, a click, Space or Enter: the box alone would be
  // a small target on a touch screen.
  for (const OptionEditeur& o : modele_.Parametres().options) {
    auto* item = new QListWidgetItem(o.libelle, options_);
    // Without ItemIsUserCheckable the view never ticks a box by itself. Only BasculeOption does,
    // through the model, so the list shows what the kind's rule left.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setSizeHint(QSize(0, 44));
  }
  // With no current row, Space or Enter does nothing until an option is clicked or reached with
  // the arrows.
  options_->setCurrentRow(-1);
  // Tall enough for every 44-pixel row with no scroll bar: three options and a 1-pixel frame give
  // 132 + 2 + 4 = 138.
  options_->setFixedHeight(44 * options_->count() + 2 * options_->frameWidth() + 4);
  options_->installEventFilter(this);
  connect(options_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { BasculeOption(item); });
  droite->addWidget(titreOptions);
  droite->addWidget(options_);
  // The frame and preview exist only when a field picks an image. Otherwise apercu_ stays null and
  // MetApercu returns at once.
  if (avecImage) {
    cadre_ = new QFrame(this);
    cadre_->setObjectName(QStringLiteral("Cadre"));
    cadre_->setFrameShape(QFrame::StyledPanel);
    cadre_->setMinimumSize(240, 160);
    auto* miseCadre = new QVBoxLayout(cadre_);
    apercu_ = new QLabel(cadre_);
    apercu_->setObjectName(QStringLiteral("Apercu"));
    apercu_->setAlignment(Qt::AlignCenter);
    apercu_->setAccessibleName(QStringLiteral("Aperçu de l'image"));
    apercu_->hide();
    miseCadre->addWidget(apercu_);
    droite->addWidget(cadre_, 1);
  } else {
    droite->addStretch(1);
  }
  corps->addLayout(droite, 1);
  mise->addLayout(corps, 1);
  // Most of the screen, so that long texts are seen whole on a large screen too.
  const QRect ecran = screen()->availableGeometry();
  // Four fifths of the width and seven eighths of the height, at least 1000 by 650 but never
  // larger than the screen. A 1920 by 1080 screen gives 1536 by 945, and 1024 by 768 gives 1000 by
  // 672.
  resize(qMin(ecran.width(), qMax(1000, ecran.width() * 4 / 5)), qMin(ecran.height(), qMax(650, ecran.height() * 7 / 8)));
}

QWidget* FenetreEditeur::LigneChamp(int champ) {
  const ChampEditeur& c = modele_.Parametres().champs[champ];
  auto* ligne = new QWidget(this);
  auto* mise = new QHBoxLayout(ligne);
  mise->setContentsMargins(0, 0, 0, 0);
  auto* saisie = new QPlainTextEdit(ligne);
  saisie->setObjectName(QStringLiteral("Saisie%1").arg(champ));
  // Named from the label without its colon, so "Titre :" gives "Titre". A hidden field has no
  // label and uses its key.
  saisie->setAccessibleName(c.libelle.isEmpty() ? c.cle : QString(c.libelle).remove(QLatin1Char(':')).trimmed());
  // Tab moves to the next widget instead of typing a tab, so the form order set by
  // ConstruitFenetre holds.
  saisie->setTabChangesFocus(true);
  const int hauteurLigne = saisie->fontMetrics().lineSpacing();
  // One-line fields get a fixed height of at least 44 pixels. Two or three lines get a fixed
  // height of their lines plus 16, so 3 lines of 16 pixels give 64. Longer fields get a minimum
  // height and all the room left.
  if (c.lignes <= 1) {
    saisie->setLineWrapMode(QPlainTextEdit::NoWrap);
    saisie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    saisie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    saisie->setFixedHeight(qMax(44, hauteurLigne + 16));
  } else if (c.lignes <= 3) {
    saisie->setFixedHeight(hauteurLigne * c.lignes + 16);
  } else {
    // The main text takes the room the window has.
    saisie->setMinimumHeight(hauteurLigne * c.lignes + 16);
    saisie->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  // Each keystroke reaches the model through ChampChange. While Rafraichit sets the text itself,
  // the rafraichit_ flag stops it there.
  connect(saisie, &QPlainTextEdit::textChanged, this, [this, champ] { ChampChange(champ); });
  mise->addWidget(saisie, 1);
  saisies_[champ] = saisie;

  auto bouton = [&](const QString& icone, const QString& libelle, const QString& nom, auto action) {
    QToolButton* b = NouveauBouton(icone, libelle, nom);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(44, 44);
    b->setIconSize(QSize(28, 28));
    connect(b, &QToolButton::clicked, this, action);
    mise->addWidget(b);
  };
  switch (c.selecteur) {
    case Selecteur::Son:
      bouton(QStringLiteral("choisir_son"), QStringLiteral("Choisir le son"), QStringLiteral("Btn_OuvrirSon"),
             [this] { ChoisitSon(); });
      bouton(QStringLiteral("jouer"), QStringLiteral("Écouter le son"), QStringLiteral("Btn_JoueSon"),
             [this] { JoueSon(); });
      break;
    case Selecteur::Lien:
      bouton(QStringLiteral("choisir_document"), QStringLiteral("Choisir le document d'aide"),
             QStringLiteral("Btn_OuvrirLien"), [this] { ChoisitLien(); });
      bouton(QStringLiteral("afficher_document"), QStringLiteral("Afficher le document d'aide"),
             QStringLiteral("Btn_AfficheLien"), [this] { AfficheLien(); });
      break;
    case Selecteur::Image:
      bouton(QStringLiteral("choisir_image"), QStringLiteral("Choisir l'image"), QStringLiteral("btn_OuvrirImage"),
             [this] { ChoisitImage(); });
      break;
    case Selecteur::Aucun:
      break;
  }
  return ligne;
}

// The new state is the opposite of the shown tick. Rows were added in the order of the options, so
// the row is the option's index; Rafraichit then also shows whatever the rule changed.
void FenetreEditeur::BasculeOption(QListWidgetItem* item) {
  if (!item) return;
  modele_.ChoisitOption(options_->row(item), item->checkState() != Qt::Checked);
  Rafraichit();
}

bool FenetreEditeur::eventFilter(QObject* objet, QEvent* event) {
  // Returning true keeps these three keys from the list itself, so each press toggles the current
  // option once; every other key goes on as usual.
  if (objet == options_ && event->type() == QEvent::KeyPress) {
    const int touche = static_cast<QKeyEvent*>(event)->key();
    if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) {
      BasculeOption(options_->currentItem());
      return true;
    }
  }
  return QDialog::eventFilter(objet, event);
}

void FenetreEditeur::ChampChange(int champ) {
  // setPlainText in Rafraichit also fires textChanged; returning here keeps the refresh from
  // writing the model back into itself.
  if (rafraichit_) return;
  modele_.FixeValeur(champ, TexteDe(saisies_[champ]));
  // A picture name typed by hand updates the preview as it is typed.
  if (modele_.Parametres().champs[champ].selecteur == Selecteur::Image) MetApercu();
}

// A box is set only when its text differs, which keeps the cursor of the box being typed in. The
// caption comes from the model's Legende.
void FenetreEditeur::Rafraichit() {
  rafraichit_ = true;
  for (int i = 0; i < saisies_.size(); ++i) {
    const QString texte = TexteAffiche(modele_.Valeur(i));
    if (saisies_[i]->toPlainText() != texte) saisies_[i]->setPlainText(texte);
    if (libelles_[i]->text() != modele_.Libelle(i)) libelles_[i]->setText(modele_.Libelle(i));
  }
  for (int i = 0; i < options_->count(); ++i)
    options_->item(i)->setCheckState(modele_.Option(i) ? Qt::Checked : Qt::Unchecked);
  AppliquePolice();
  setWindowTitle(modele_.Legende(TitreAppli));
  rafraichit_ = false;
}

// Only fields whose table entry asks for the font get it, with the screen's colour as their text
// colour. The toolbar label shows the legend either way.
void FenetreEditeur::AppliquePolice() {
  const PoliceEditeur& p = modele_.Police();
  QFont police = PoliceEcran(p.nom, TaillePolice(p.taille), p.gras, 1.0);
  for (int i = 0; i < saisies_.size(); ++i) {
    if (!modele_.Parametres().champs[i].police) continue;
    saisies_[i]->setFont(police);
    QPalette couleurs = saisies_[i]->palette();
    couleurs.setColor(QPalette::Text, QColor::fromRgb(p.couleur));
    saisies_[i]->setPalette(couleurs);
  }
  etiqPolice_->setText(modele_.LegendePolice());
}

void FenetreEditeur::MetApercu() {
  if (!apercu_) return;
  // A kind without [IMG] gives index -1, which Valeur turns into an empty name, so the preview
  // just hides.
  const QString nom = modele_.Valeur(modele_.IndexChamp(QStringLiteral("[IMG]"))).trimmed();
  if (nom.isEmpty()) {
    apercu_->clear();
    apercu_->hide();
    return;
  }
  const QString chemin = ResoutChemin(Magasin(QStringLiteral("img")) + nom);
  if (!EstNomSimple(nom) || !QFileInfo(chemin).isFile()) return;  // the preview stays as it was
  QImageReader lecteur(chemin);
  // Turns the picture upright as its own metadata asks.
  lecteur.setAutoTransform(true);
  const QImage image = lecteur.read();
  if (image.isNull()) return;
  // The frame less a 12-pixel margin, and never larger than the image. A 1000 by 500 image in a
  // 228 by 148 space shrinks to 228 by 114; a 100 by 80 one stays as it is.
  const QSize place = cadre_->contentsRect().size() - QSize(12, 12);
  apercu_->setPixmap(QPixmap::fromImage(image.scaled(place.boundedTo(image.size()), Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation)));
  apercu_->setAccessibleName(QStringLiteral("Aperçu de l'image ") + nom);
  apercu_->show();
}

QString FenetreEditeur::Magasin(const QString& nom) { return DossierCours + nom + QLatin1Char('/'); }

void FenetreEditeur::Ouvre(const QString& nom) {
  if (nom.isEmpty()) return;
  // A name that EstNomSimple refuses is reported like a missing file, and nothing is loaded.
  if (!EstNomSimple(nom) || !modele_.Charge(Magasin(QStringLiteral("exo")) + nom)) {
    Dialogues().Message(windowTitle(), QStringLiteral("Le fichier « %1 » est introuvable ou illisible.").arg(nom),
                        ServiceDialogues::Icone::Avertissement);
    return;
  }
  MetApercu();
}

bool FenetreEditeur::PeutPerdreModifications() {
  if (!modele_.Modifie()) return true;
  return Dialogues().Question(windowTitle(), QuestionPerte);
}

void FenetreEditeur::Nouveau() {
  if (!PeutPerdreModifications()) return;
  modele_.Efface();
  MetApercu();
}

void FenetreEditeur::Ouvrir() {
  if (!PeutPerdreModifications()) return;
  // The picker lists only this kind's files, by prefix; a cancel keeps the current screen.
  const QString nom = ChoisitTitre(modele_.Parametres().prefixe + QStringLiteral("*.txt"), this);
  if (nom.isEmpty()) return;
  // Efface runs before the file is read, so the screen opened starts from empty fields, a reset
  // font and no file.
  modele_.Efface();
  Ouvre(nom);
}

bool FenetreEditeur::Ecrit(const QString& chemin) {
  // The folder is made first, so a save into a folder that does not exist yet can succeed. A
  // failure is shown with its local path and the model's reason.
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QString erreur;
  if (modele_.Sauve(chemin, &erreur)) return true;
  Dialogues().Message(windowTitle(),
                      QStringLiteral("Le fichier « %1 » n'a pas pu être enregistré : %2")
                          .arg(QDir::toNativeSeparators(CheminLocal(chemin)), erreur),
                      ServiceDialogues::Icone::Critique);
  return false;
}

void FenetreEditeur::Enregistrer() {
  if (!modele_.PeutEnregistrer()) return;
  const QString exo = Magasin(QStringLiteral("exo"));
  if (!modele_.Fichier().isEmpty()) {
    // Oui overwrites the editor's file, Non falls through to a new derived name, and a cancel
    // writes nothing.
    const std::optional<bool> remplace = Dialogues().QuestionAnnulable(
        windowTitle(), QStringLiteral("Enregistrement : ") + CRLF +
                           QStringLiteral("OUI - On remplace le fichier existant ?") + CRLF +
                           QStringLiteral("NON - Un dérivé sera créé avec un nom de fichier différent."));
    if (!remplace) return;
    if (*remplace) {
      Ecrit(exo + modele_.Fichier());
      Rafraichit();
      return;
    }
  }
  QDir().mkpath(exo);
  // The new name uses the author's code and the clock's time, in the "exo/" store made just above.
  const QString nom = modele_.NomNouveau(exo, Utilisateur.IDA, Horloge().Maintenant());
  Ecrit(exo + nom);
  Rafraichit();
}

// Each step stops the test when it fails. A kind with no viewer is told so, and nothing opens.
void FenetreEditeur::Tester() {
  const QString copie = DossierTampon + NomCopieTest;
  if (!Ecrit(copie)) return;
  if (!RassembleMedias(copie)) return;
  const OuvreEcran ouvre = EcranDe(modele_.Parametres().prefixe);
  if (!ouvre) {
    Dialogues().Message(windowTitle(), QStringLiteral("Ce genre d'écran ne peut pas encore être testé."),
                        ServiceDialogues::Icone::Information);
    return;
  }
  DemandeEcran demande;
  demande.fichier = copie;
  demande.pleinEcran = TestsPleinEcran;
  ouvre(demande);
}

QString FenetreEditeur::NomDansMagasin(const QString& choisi, const QString& magasin) {
  const QFileInfo source(choisi);
  const QString nom = source.fileName();
  const QString cible = magasin + nom;
  // A file of that name already in the store wins, and nothing is copied over it. The same holds
  // when ResoutChemin maps the target to another path.
  if (QFileInfo(cible).isFile() || ResoutChemin(cible) != cible) return nom;
  // Chosen elsewhere: the screen finds only what lies in the course's store.
  QDir().mkpath(magasin);
  // A failed copy is reported, but the name is still returned, so the field names a file the store
  // may lack.
  if (!QFile::copy(source.absoluteFilePath(), cible))
    Dialogues().Message(windowTitle(),
                        QStringLiteral("Le fichier « %1 » n'a pas pu être copié dans le dossier du cours.").arg(nom),
                        ServiceDialogues::Icone::Avertissement);
  return nom;
}

void FenetreEditeur::ChoisitSon() {
  const QString magasin = Magasin(QStringLiteral("son"));
  const QString choisi = Dialogues().ChoisitFichier(QStringLiteral("Ouvrir"), magasin,
                                                    QStringLiteral("Fichiers sons (*.wav *.mp3 *.WAV *.MP3)"));
  // A cancelled dialog empties [SON], whereas ChoisitImage keeps its picture.
  modele_.FixeValeur(QStringLiteral("[SON]"), choisi.isEmpty() ? QString() : NomDansMagasin(choisi, magasin));
  Rafraichit();
}

void FenetreEditeur::JoueSon() {
  const QString nom = modele_.Valeur(QStringLiteral("[SON]")).trimmed();
  if (nom.isEmpty() || !EstNomSimple(nom)) return;
  ::JoueMedia(Magasin(QStringLiteral("son")) + nom);
}

void FenetreEditeur::ChoisitLien() {
  const QString nom = ChoisitTitre(QStringLiteral("RTF_*.*"), this);
  if (nom.isEmpty()) return;
  modele_.FixeValeur(QStringLiteral("[LIEN]"), nom);
  Rafraichit();
}

void FenetreEditeur::AfficheLien() {
  const QString nom = modele_.Valeur(QStringLiteral("[LIEN]")).trimmed();
  if (nom.isEmpty() || !EstNomSimple(nom)) return;
  OuvreDocumentLie(Magasin(QStringLiteral("exo")) + nom, false);
}

void FenetreEditeur::ChoisitImage() {
  const QString magasin = Magasin(QStringLiteral("img"));
  const QString choisi = Dialogues().ChoisitFichier(
      QStringLiteral("Ouvrir"), magasin,
      QStringLiteral("Fichiers images (*.jpg *.jpeg *.gif *.png *.bmp *.wmf *.JPG *.JPEG *.GIF *.PNG *.BMP *.WMF)"));
  if (choisi.isEmpty()) return;  // a cancelled dialog keeps the picture
  // FixeValeur bypasses ChampChange, so the preview is redrawn by hand after the boxes are
  // refreshed.
  modele_.FixeValeur(QStringLiteral("[IMG]"), NomDansMagasin(choisi, magasin));
  Rafraichit();
  MetApercu();
}

// Escape goes through close, so the author gets the same question as with the window's close
// button.
void FenetreEditeur::reject() { close(); }

void FenetreEditeur::closeEvent(QCloseEvent* event) {
  if (!PeutPerdreModifications()) {
    event->ignore();
    return;
  }
  ::ArreteMedias();
  // The author agreed to lose the changes, so they no longer count as pending.
  modele_.FixeModifie(false);
  event->accept();
  // The base reject ends exec; the override would call close and land here again.
  QDialog::reject();
}
