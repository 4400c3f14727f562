/*
 * Builds and runs the home window as a view of an AccueilModele made from ActionsAccueil. The
 * window holds a title, course and lesson lists, a full-screen checkbox, a prompt with its input,
 * a column of clickable text lines, a red help line and a hand-placed on-screen keyboard. Every
 * user action is forwarded to modele_. The model's change signal drives Actualise, which copies
 * the model's state back into the widgets, blocking signals where the copy would otherwise call
 * the model again. Demarre must follow construction, and an application-wide event filter gives
 * Enter, F6 and F8 to this window.
 */
#include "navigation/depart.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "administration/creation_log_ftp.h"
#include "navigation/comptes.h"
#include "navigation/renovar.h"
#include "navigation/resultats.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

constexpr int kPixelsLignes = 28;
constexpr int kPixelsInvite = 22;
constexpr int kPixelsSaisie = 26;
constexpr int kPixelsListes = 18;
constexpr int kPixelsTouches = 22;
// The widest a keyboard key may grow. Below that, PlaceClavier fits twelve key widths into the
// panel.
constexpr int kLargeurToucheMax = 64;

QFont Police(const QString& nom, int pixels, bool gras = false) {
  QFont f(FamillePolice(nom));
  f.setPixelSize(pixels);
  f.setBold(gras);
  return f;
}

// The value is read as 0xRRGGBB. QColor::fromRgb ignores any alpha byte, so the colours are always
// opaque.
QColor Couleur(quint32 rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A hidden widget keeps its room in the layout, so showing or hiding the input does not move the
// lines below it.
void GardePlace(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

// Starts hidden; Actualise shows it when the model asks.
QListWidget* NouvelleListe(const QString& nom, const QString& nomAccessible, QWidget* parent) {
  auto* liste = new QListWidget(parent);
  liste->setObjectName(nom);
  liste->setAccessibleName(nomAccessible);
  liste->setFont(Police(QStringLiteral("Courier New"), kPixelsListes));
  // The titles are padded to one width: what follows them stays out of sight.
  liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  liste->setStyleSheet(QStringLiteral("QListWidget::item { padding: 6px 4px; }"));
  liste->hide();
  return liste;
}

}  // namespace

Depart::Depart(ActionsAccueil actions, const QString& dossierInstance, QWidget* parent)
    : QWidget(parent), modele_(std::move(actions)), instance_(dossierInstance) {
  setObjectName(QStringLiteral("Depart"));

  titre_ = new QLabel(this);
  titre_->setObjectName(QStringLiteral("Etiq_Titre"));
  titre_->setAlignment(Qt::AlignCenter);
  titre_->setFont(Police(QStringLiteral("Arial"), 36, true));

  listeCours_ = NouvelleListe(QStringLiteral("Liste_Cours"), QStringLiteral("Liste des cours"), this);
  listeLecons_ = NouvelleListe(QStringLiteral("Liste_Lecons"), QStringLiteral("Liste des leçons"), this);
  // Row -1, meaning no current row, is not passed on.
  const auto choisitCours = [this](int ligne) {
    if (ligne >= 0) modele_.ChoisitCours(ligne);
  };
  const auto choisitLecon = [this](int ligne) {
    if (ligne >= 0) modele_.ChoisitLecon(ligne);
  };
  connect(listeCours_, &QListWidget::currentRowChanged, this, choisitCours);
  // Clicking the row that is already current changes no row, so the click itself repeats the
  // choice to the model.
  connect(listeCours_, &QListWidget::itemClicked, this,
          [this, choisitCours](QListWidgetItem* item) { choisitCours(listeCours_->row(item)); });
  connect(listeLecons_, &QListWidget::currentRowChanged, this, choisitLecon);
  connect(listeLecons_, &QListWidget::itemClicked, this,
          [this, choisitLecon](QListWidgetItem* item) { choisitLecon(listeLecons_->row(item)); });
  for (QListWidget* liste : {listeCours_, listeLecons_}) {
    // Opened once the list has finished with the click: a lesson runs its screens meanwhile.
    connect(liste, &QListWidget::itemDoubleClicked, this, [this, liste](QListWidgetItem* item) {
      const int ligne = liste->row(item);
      QMetaObject::invokeMethod(this, [this, liste, ligne] { OuvreEntree(liste, ligne); }, Qt::QueuedConnection);
    });
  }

  cadreCoche_ = new QFrame(this);
  cadreCoche_->setObjectName(QStringLiteral("Shape1"));
  cadreCoche_->setFrameShape(QFrame::Box);
  // clicked fires only for the user's click, never for setChecked, so Actualise can copy the
  // model's state without calling CliqueCoche.
  coche_ = new QCheckBox(QStringLiteral("Les exercices s'affichent en plein écran"), cadreCoche_);
  coche_->setObjectName(QStringLiteral("Coche"));
  coche_->setFont(Police(QStringLiteral("Arial"), kPixelsInvite));
  coche_->setCursor(Qt::PointingHandCursor);
  coche_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
  connect(coche_, &QCheckBox::clicked, this, [this] { modele_.CliqueCoche(); });
  auto* miseCoche = new QHBoxLayout(cadreCoche_);
  miseCoche->addWidget(coche_);
  cadreCoche_->hide();

  commentaire_ = new QLabel(this);
  commentaire_->setObjectName(QStringLiteral("etiq_Commentaire"));
  commentaire_->setAlignment(Qt::AlignCenter);
  commentaire_->setFont(Police(QStringLiteral("Arial"), kPixelsInvite, true));
  commentaire_->setWordWrap(true);

  saisie_ = new QLineEdit(this);
  saisie_->setObjectName(QStringLiteral("Saisie"));
  saisie_->setFont(Police(QStringLiteral("Arial"), kPixelsSaisie));
  saisie_->setFixedWidth(520);
  saisie_->setAlignment(Qt::AlignCenter);
  saisie_->setMaxLength(200);
  // The password shows one "*" per character.
  saisie_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  commentaire_->setBuddy(saisie_);
  GardePlace(saisie_);
  // textEdited comes only from editing by hand. Actualise's setText does not emit it, so the
  // model's own text is not sent back to it.
  connect(saisie_, &QLineEdit::textEdited, this,
          [this](const QString& texte) { modele_.ModifieSaisie(texte); });

  auto* mise = new QVBoxLayout(this);
  mise->setContentsMargins(16, 8, 16, 8);
  mise->setSpacing(6);
  mise->addWidget(titre_);
  mise->addWidget(listeCours_, 4);
  mise->addWidget(listeLecons_, 4);
  mise->addWidget(cadreCoche_, 0, Qt::AlignHCenter);
  mise->addStretch(1);
  mise->addWidget(commentaire_);
  mise->addWidget(saisie_, 0, Qt::AlignHCenter);

  // One text button per model line. A click goes through CliqueLigne(i), not straight to the
  // model, to get the wait cursor and the focus handling. Hovering tells the model which line
  // Enter will click.
  for (int i = 0; i < AccueilModele::kLignes; ++i) {
    auto* ligne = new BoutonTexte(QString(), this);
    ligne->setObjectName(QStringLiteral("Etiq_Sensible%1").arg(i));
    ligne->setFont(Police(QStringLiteral("Arial"), kPixelsLignes, true));
    ligne->setMinimumHeight(kPixelsLignes + 12);
    ligne->hide();
    connect(ligne, &BoutonTexte::clique, this, [this, i] { CliqueLigne(i); });
    connect(ligne, &BoutonTexte::survole, this, [this, i] { modele_.SurvoleLigne(i); });
    lignes_[static_cast<size_t>(i)] = ligne;
    mise->addWidget(ligne, 0, Qt::AlignHCenter);
  }

  aide_ = new QLabel(this);
  aide_->setObjectName(QStringLiteral("etiq_aide"));
  aide_->setAlignment(Qt::AlignCenter);
  aide_->setFont(Police(QStringLiteral("Arial"), kPixelsInvite, true));
  aide_->setWordWrap(true);
  // Red text. The minimum height reserves the line's room even when the help is empty.
  QPalette rouge = aide_->palette();
  rouge.setColor(QPalette::WindowText, Qt::red);
  aide_->setPalette(rouge);
  aide_->setMinimumHeight(kPixelsInvite + 8);
  mise->addWidget(aide_);
  mise->addStretch(1);

  // The keyboard has no layout inside: PlaceClavier sets each key's geometry and the panel's fixed
  // height.
  clavier_ = new QWidget(this);
  clavier_->setObjectName(QStringLiteral("Support_Clavier"));
  clavier_->hide();
  mise->addWidget(clavier_);
  DisposeClavierAccueil();

  // Installed on the application, the filter sees keys sent to any child of this window before the
  // child does; the destructor removes it.
  connect(&modele_, &AccueilModele::change, this, &Depart::Actualise);
  qApp->installEventFilter(this);

  setMinimumSize(800, 560);
  resize(1024, 576);
  // The window keeps the keys until the first Tab: no sentence shows a focus nobody gave it.
  setFocus(Qt::OtherFocusReason);
}

Depart::~Depart() { qApp->removeEventFilter(this); }

// The steps run in this order, with InitialiseDossiers first and modele_.Demarre last. It returns
// false only when VerifieInstanceUnique refuses instance_, and then nothing else runs.
bool Depart::Demarre(const QString& dossierProgramme) {
  if (!VerifieInstanceUnique(instance_)) return false;
  InitialiseDossiers(dossierProgramme);
  // Results an earlier run could not write go out now, not only at that pupil's next module.
  EcritResultatsEnAttente();
  setWindowTitle(TitreAppli);
  titre_->setText(TitreAppli);
  const QString icone = ResoutChemin(DossierRessources + QStringLiteral("icone.ico"));
  // A missing or unreadable icon leaves the default one in place.
  if (FichierExiste(icone)) {
    const QIcon i(icone);
    if (!i.isNull()) setWindowIcon(i);
  }
  QuestionPremierDemarrage();
  AnnonceDossierBilans();
  LitReglages();
  QPalette p = titre_->palette();
  p.setColor(QPalette::WindowText, Couleur(CouleurNormale));
  titre_->setPalette(p);
  modele_.Demarre();
  return true;
}

// Builds kTouches character keys and four special keys once. None of them takes the focus, so the
// input keeps it through a click, and the character and backspace keys also hand the focus back to
// the input.
void Depart::DisposeClavierAccueil() {
  const auto nouvelle = [this](const QString& nom, const QString& texte, const QString& nomAccessible) {
    auto* b = new QPushButton(texte, clavier_);
    b->setObjectName(nom);
    b->setAccessibleName(nomAccessible);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setFont(Police(QStringLiteral("Arial"), kPixelsTouches, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  for (int i = 0; i < AccueilModele::kTouches; ++i) {
    auto* t = nouvelle(QStringLiteral("Touche%1").arg(i), QString(), QString());
    connect(t, &QPushButton::clicked, this, [this, i] {
      modele_.AppuieTouche(i);
      RendFocusSaisie();
    });
    touches_.append(t);
  }
  effacement_ = nouvelle(QStringLiteral("Btn_Backspace"), QStringLiteral("←"), QStringLiteral("Effacer"));
  effacement_->setToolTip(QStringLiteral("Efface le caractère précédent"));
  connect(effacement_, &QPushButton::clicked, this, [this] {
    modele_.AppuieEffacement();
    RendFocusSaisie();
  });
  abc_ = nouvelle(QStringLiteral("Btn_ABC"), QString(), QString());
  abc_->setToolTip(QStringLiteral("Clavier abcd/azer"));
  connect(abc_, &QPushButton::clicked, this, [this] { modele_.AppuieAbc(); });
  maj_ = nouvelle(QStringLiteral("Btn_Maj"), QStringLiteral("↑"), QString());
  maj_->setToolTip(QStringLiteral("Majuscules/minuscules"));
  connect(maj_, &QPushButton::clicked, this, [this] { modele_.AppuieMaj(); });
  accents_ = nouvelle(QStringLiteral("Btn_Accents"), QString(), QString());
  accents_->setToolTip(QStringLiteral("Lettres accentuées"));
  connect(accents_, &QPushButton::clicked, this, [this] { modele_.AppuieAccents(); });
  PlaceClavier();
}

// With the 1024-pixel start width, the panel is 992. Since 992/12 ≈ 82.7, kw is capped at 64 and
// kh = round(51.2) = 51. The keyboard is then 4·51+4 = 208 high, and x0 = (992 − 11.5·64)/2 = 128.
// Each row is shifted half a key, so key 10 sits at 128 + 32 = 160.
void Depart::PlaceClavier() {
  const int largeurPanneau = width() - 32;
  const double kw = std::min<double>(kLargeurToucheMax, largeurPanneau / 12.0);
  const double kh = std::round(kw * 0.8);
  clavier_->setFixedHeight(static_cast<int>(4 * kh + 4));
  // Key 0 so that the widest row (11.5 keys) is centred; each row half a key further right.
  const double x0 = (largeurPanneau - 11.5 * kw) / 2.0;
  const auto place = [&](QPushButton* b, double x, int rang) {
    b->setGeometry(static_cast<int>(std::round(x)), static_cast<int>(rang * kh), static_cast<int>(kw) - 2,
                   static_cast<int>(kh) - 2);
  };
  for (int i = 0; i < touches_.size(); ++i) {
    // Keys 0–9 form row 0, 10–19 row 1 and 20–29 row 2. Key 30 and every key after it go to row 3,
    // with columns counted from key 30.
    const int rang = i < 10 ? 0 : i < 20 ? 1 : i < 30 ? 2 : 3;
    const int colonne = i - rang * 10;
    place(touches_[i], x0 + rang * 0.5 * kw + colonne * kw, rang);
  }
  // Backspace ends row 0 after its ten keys; the abc key likewise ends row 1.
  place(effacement_, x0 + 10 * kw, 0);
  place(abc_, x0 + 0.5 * kw + 10 * kw, 1);
  // The last row has room on both sides: the case key before it, the accents key after it.
  place(maj_, x0 + 0.5 * kw, 3);
  place(accents_, x0 + 1.5 * kw + 9 * kw, 3);
}

// The keys follow the window's width.
void Depart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceClavier();
}

// Does nothing while the input is hidden; otherwise the cursor goes after the last character.
void Depart::RendFocusSaisie() {
  if (!saisie_->isVisible()) return;
  saisie_->setFocus();
  saisie_->setCursorPosition(static_cast<int>(saisie_->text().size()));
}

// Signals are blocked throughout, so neither the rebuild nor setCurrentRow calls the model back.
// Items are rebuilt only when some text or donnee differs, so an unchanged list keeps its items.
// The accessible text drops the padding spaces.
void Depart::ActualiseListe(QListWidget* liste, const QList<EntreeListe>& entrees, int choisie) {
  const QSignalBlocker bloque(liste);
  bool pareil = liste->count() == entrees.size();
  for (int i = 0; pareil && i < entrees.size(); ++i) {
    const QListWidgetItem* item = liste->item(i);
    pareil = item->text() == entrees[i].texte && item->data(Qt::UserRole).toString() == entrees[i].donnee;
  }
  if (!pareil) {
    liste->clear();
    for (const EntreeListe& e : entrees) {
      auto* item = new QListWidgetItem(e.texte, liste);
      item->setData(Qt::UserRole, e.donnee);
      item->setData(Qt::AccessibleTextRole, e.texte.trimmed());
    }
  }
  // A choisie of -1 clears the current row.
  if (liste->currentRow() != choisie) liste->setCurrentRow(choisie);
  if (choisie >= 0) liste->scrollToItem(liste->item(choisie));
}

// Runs on each change of the model. The input's text is replaced only when it differs, since
// setText would move its cursor. The "appears" flags are taken before the visibility changes, so
// the focus moves only to a widget that has just appeared. It moves only at the end, once every
// widget has its final visibility.
void Depart::Actualise() {
  for (int i = 0; i < AccueilModele::kLignes; ++i) {
    const LigneAccueil& l = modele_.Ligne(i);
    BoutonTexte* b = lignes_[static_cast<size_t>(i)];
    if (b->text() != l.texte) b->FixeTexte(l.texte);
    // The tag is the line's target as a number, or -1 when it has none.
    b->FixeTag(QString::number(l.cible ? static_cast<int>(*l.cible) : -1));
    b->FixeCouleur(Couleur(l.survol ? CouleurSurvol : CouleurNormale));
    b->setVisible(l.Visible());
  }
  commentaire_->setText(modele_.Invite());
  aide_->setText(modele_.Aide());

  const bool montreSaisie = modele_.SaisieVisible();
  saisie_->setEchoMode(modele_.SaisieMasquee() ? QLineEdit::Password : QLineEdit::Normal);
  if (saisie_->text() != modele_.Saisie()) saisie_->setText(modele_.Saisie());
  saisie_->setAccessibleName(modele_.Invite().isEmpty() ? QStringLiteral("Saisie") : modele_.Invite());
  const bool apparait = montreSaisie && !saisie_->isVisible();
  saisie_->setVisible(montreSaisie);

  clavier_->setVisible(modele_.ClavierVisible());
  for (int i = 0; i < touches_.size(); ++i) {
    const QString caption = modele_.Touche(i).caption;
    // A space key shows blank but is announced as "Espace".
    touches_[i]->setText(caption == QLatin1String(" ") ? QString() : caption);
    touches_[i]->setAccessibleName(caption == QLatin1String(" ") ? QStringLiteral("Espace") : caption);
  }
  abc_->setText(modele_.ToucheAbc().caption);
  abc_->setAccessibleName(modele_.ToucheAbc().caption);
  // The case and accents keys are announced by what a press will switch to.
  maj_->setAccessibleName(modele_.Minuscules() ? QStringLiteral("Majuscules") : QStringLiteral("Minuscules"));
  accents_->setText(modele_.ToucheAccents().caption);
  accents_->setAccessibleName(modele_.Accentuees() ? QStringLiteral("Lettres sans accent")
                                                   : QStringLiteral("Lettres accentuées"));

  const bool coursApparait = modele_.ListeCoursVisible() && listeCours_->isHidden();
  const bool leconsApparait = modele_.ListeLeconsVisible() && listeLecons_->isHidden();
  ActualiseListe(listeCours_, modele_.Cours(), modele_.CoursChoisi());
  listeCours_->setVisible(modele_.ListeCoursVisible());
  ActualiseListe(listeLecons_, modele_.Lecons(), modele_.LeconChoisie());
  listeLecons_->setVisible(modele_.ListeLeconsVisible());
  {
    // Blocked only for this setChecked; the checkbox's signals work again after the block.
    const QSignalBlocker bloque(coche_);
    coche_->setChecked(modele_.CocheActive());
  }
  cadreCoche_->setVisible(modele_.CocheVisible());

  if (coursApparait) DonneFocusListe(listeCours_);
  if (leconsApparait) DonneFocusListe(listeLecons_);
  if (apparait) RendFocusSaisie();
}

void Depart::DonneFocusListe(QListWidget* liste) {
  // Taking the focus, a list makes its first entry current unless one was ever set, even none:
  // none is set, and choosing stays the pupil's.
  if (liste->currentRow() < 0) liste->setCurrentIndex(QModelIndex());
  liste->setFocus(Qt::OtherFocusReason);
}

void Depart::OuvreEntree(QListWidget* liste, int ligne) {
  if (ligne < 0 || !liste->isVisible()) return;
  if (liste == listeCours_)
    modele_.ChoisitCours(ligne);
  else
    modele_.ChoisitLecon(ligne);
  CliqueLigne(0);
}

void Depart::CliqueLigne(int i) {
  // Checking or hashing a password takes a moment.
  const EtatAccueil avant = modele_.Etat();
  const bool long_ =
      (avant == EtatAccueil::ConfirmationMotDePasse || avant == EtatAccueil::SaisieMotDePasse) && i == 0;
  if (long_) QApplication::setOverrideCursor(Qt::WaitCursor);
  modele_.CliqueLigne(i);
  if (long_) QApplication::restoreOverrideCursor();
  // A state that shows the input again gives it the focus, even when it was already shown.
  if (modele_.Etat() != avant || !modele_.Aide().isEmpty()) RendFocusSaisie();
}

// The typed text is checked with VerifieCode against "[CODE_ACCES_FTP]". A cancelled box, a
// missing setting or a wrong code ends silently, and only the right code opens CreationLogFTP
// modally.
void Depart::AppuieF6() {
  const QString titre = windowTitle();
  const std::optional<QString> reponse = Dialogues().Saisie(titre, QStringLiteral("DN8"), true);
  if (!reponse) return;
  const QString code = ReglageRequis(QStringLiteral("[CODE_ACCES_FTP]"), titre);
  if (code.isEmpty() || !VerifieCode(*reponse, code)) return;
  CreationLogFTP ecran(this);
  ecran.exec();
}

// Shows the folder that lessons are unpacked into.
void Depart::AppuieF8() {
  Dialogues().Message(windowTitle(), QStringLiteral("Le dossier de décompression est : ") + DossierTampon,
                      ServiceDialogues::Icone::Information);
}

// Only key presses reach the switch, and only while the window is open, for a widget of this
// window, with no modal box up. F6 and F8 therefore work from any child. Enter is always consumed,
// even when no line is hovered and nothing happens.
bool Depart::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() != QEvent::KeyPress || ferme_) return QWidget::eventFilter(objet, event);
  auto* w = qobject_cast<QWidget*>(objet);
  if (!w || w->window() != this || QApplication::activeModalWidget())
    return QWidget::eventFilter(objet, event);
  auto* touche = static_cast<QKeyEvent*>(event);
  switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Held down, the key would run through the next states.
      if (touche->isAutoRepeat()) return true;
      // On a list, Enter opens the entry under its cursor.
      auto* liste = qobject_cast<QListWidget*>(QApplication::focusWidget());
      if ((liste == listeCours_ || liste == listeLecons_) && liste->isVisible() && liste->currentRow() >= 0) {
        OuvreEntree(liste, liste->currentRow());
        return true;
      }
      // Clicks the first visible line that the model marks as hovered.
      for (int i = 0; i < AccueilModele::kLignes; ++i) {
        if (modele_.Ligne(i).Visible() && modele_.Ligne(i).survol) {
          CliqueLigne(i);
          break;
        }
      }
      return true;
    }
    case Qt::Key_F6:
      AppuieF6();
      return true;
    case Qt::Key_F8:
      AppuieF8();
      return true;
    default:
      return QWidget::eventFilter(objet, event);
  }
}

// ferme_ makes FermeProgramme run only once even if closing is asked again. From then on,
// eventFilter lets every key pass untouched.
void Depart::closeEvent(QCloseEvent* event) {
  if (!ferme_) {
    ferme_ = true;
    FermeProgramme();
  }
  event->accept();
}
