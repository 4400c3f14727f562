/*
 * Provides the base exercise window: a modal dialog holding a fixed-size scene laid out in units
 * (UnitesLargeur by UnitesHauteur) that PixelsX/PixelsY and UnitesX/UnitesY convert to pixels.
 * Construit builds the scene, the button bar, two rule lines and a comment label, then
 * DisposeBarre places them; the on-screen keyboard is made only on first need. Bar clicks go
 * through BoutonClique to Commencer, Verifier and the other actions, and Reagit runs chains of
 * reaction sounds whose end callbacks resume through Continue. An application-wide event filter
 * takes keys before the controls and blocks input during a sequence, and done ends the screen
 * once.
 */
#include "screen_services/ecran_exercice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/geometrie.h"
#include "screen_services/lecteurs.h"
#include "screen_services/media.h"
#include "screen_services/media_qt.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/question.h"
#include "screen_services/survol.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Caption i goes to button i; a button past the array's end gets an empty caption.
const char* const Captions[] = {"Commencer", "Vérifier",    "Suite",   "Abandonner",
                                "Passer",    "Recommencer", "Répéter", "Aide"};

int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

namespace {

QScreen* EcranDe(QWidget* parent) {
  if (parent && parent->screen()) return parent->screen();
  return QGuiApplication::primaryScreen();
}

}  // namespace

// The active modal dialog if there is one, else the active window; null when the application has
// neither.
QWidget* FenetreParente() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

// An invalid size makes the other constructor derive size and scale from the screen.
EcranExercice::EcranExercice(QWidget* parent, const DemandeEcran& demande)
    : EcranExercice(parent, demande, QSize(), 0) {}

// A given size is used as is, with the given scale and never full screen; otherwise TailleFenetre
// sizes the window from the screen (full screen when asked) and the scale follows that size.
EcranExercice::EcranExercice(QWidget* parent, const DemandeEcran& demande, const QSize& taille, double facteur)
    : QDialog(parent), demande_(demande), pleinEcran_(!taille.isValid() && demande.pleinEcran), facteur_(facteur) {
  QScreen* ecran = EcranDe(parent);
  if (taille.isValid()) {
    Construit(taille, ecran);
    return;
  }
  const QSize usuelle = TailleFenetre(ecran ? ecran->geometry().size() : QSize(), pleinEcran_);
  facteur_ = ::FacteurEchelle(usuelle);
  Construit(usuelle, ecran);
}

EcranExercice::~EcranExercice() = default;

void EcranExercice::Construit(const QSize& taille, QScreen* ecran) {
  setModal(true);
  setWindowTitle(TitreAppli);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  scene_ = new QWidget(this);
  scene_->setObjectName(QStringLiteral("Scene"));
  scene_->setFixedSize(taille);
  ColoreFond(scene_, Couleurs::Scene);
  // Full screen: the window covers the screen in the full-screen colour and resizeEvent centres
  // the fixed scene in it; otherwise the window is exactly the scene.
  if (pleinEcran_) {
    ColoreFond(this, Couleurs::FondPleinEcran);
    setWindowState(windowState() | Qt::WindowFullScreen);
    resize(ecran ? ecran->geometry().size() : taille);
  } else {
    setFixedSize(taille);
    // Centred on the screen, not over whatever window opened it.
    if (ecran) move(ecran->availableGeometry().center() - QPoint(taille.width() / 2, taille.height() / 2));
  }

  survol_ = new SurvolBoutons(this);
  const QFont police = Police(QStringLiteral("Arial"), 14);
  for (int i = 0; i < NombreBoutons; ++i) {
    // Buttons start hidden; the screen shows those it needs.
    auto* b = new BoutonTexte(QString(), scene_);
    b->setObjectName(QStringLiteral("Btn%1").arg(i));
    b->setFont(police);
    b->FixeTexte(i < static_cast<int>(std::size(Captions)) ? QString::fromUtf8(Captions[i]) : QString());
    b->hide();
    survol_->Ajoute(b);
    connect(b, &BoutonTexte::clique, this, [this, i] { BoutonClique(i); });
    boutons_.append(b);
  }
  boutons_[BtnAide]->FixeFond(Couleurs::BoutonAide);

  ligneConsigne_ = NouvelleLigne(QStringLiteral("LigneConsigne"));
  ligneBasse_ = NouvelleLigne(QStringLiteral("LigneBasse"));

  commentaire_ = new QLabel(scene_);
  commentaire_->setObjectName(QStringLiteral("Etiq_Commentaire"));
  commentaire_->setTextFormat(Qt::PlainText);
  commentaire_->setFont(police);

  // Runs after the lines and the label exist, because it places them too.
  DisposeBarre();
  // Keys reach the window before its controls.
  qApp->installEventFilter(this);
}

QSize EcranExercice::TailleScene() const { return scene_->size(); }

// With a scene twice UnitesLargeur pixels wide, 10 units are 20 pixels; PixelsX rounds, UnitesX
// does not.
int EcranExercice::PixelsX(double unites) const { return Arrondi(unites * scene_->width() / UnitesLargeur); }
int EcranExercice::PixelsY(double unites) const { return Arrondi(unites * scene_->height() / UnitesHauteur); }
double EcranExercice::UnitesX(double pixels) const { return pixels * UnitesLargeur / scene_->width(); }
double EcranExercice::UnitesY(double pixels) const { return pixels * UnitesHauteur / scene_->height(); }

QRect EcranExercice::RectPixels(double gauche, double haut, double largeur, double hauteur) const {
  // Edges are rounded, not sizes, so that pieces laid side by side meet exactly.
  const int g = PixelsX(gauche);
  const int h = PixelsY(haut);
  return {g, h, PixelsX(gauche + largeur) - g, PixelsY(haut + hauteur) - h};
}

QRectF EcranExercice::RectUnites(const QWidget* w) const { return UnitesDe(w->geometry()); }

void EcranExercice::Place(QWidget* w, double gauche, double haut, double largeur, double hauteur) const {
  w->setGeometry(RectPixels(gauche, haut, largeur, hauteur));
}

void EcranExercice::Place(QWidget* w, const QRectF& unites) const {
  Place(w, unites.x(), unites.y(), unites.width(), unites.height());
}

// No rounding here, so pixels to units and back may shift by under a pixel.
QRectF EcranExercice::UnitesDe(const QRect& pixels) const {
  return {UnitesX(pixels.x()), UnitesY(pixels.y()), UnitesX(pixels.width()), UnitesY(pixels.height())};
}

void EcranExercice::Deplace(QWidget* w, double gauche, double haut) const {
  w->move(PixelsX(gauche), PixelsY(haut));
}

QFont EcranExercice::Police(const QString& nom, double points, bool gras) const {
  return PoliceEcran(nom, points, gras, facteur_);
}

void EcranExercice::DisposeBarre() {
  // Sizes each button to its caption first, so the widths read in units below are current.
  for (BoutonTexte* b : std::as_const(boutons_)) b->adjustSize();
  const auto largeur = [this](int i) { return UnitesX(boutons_[i]->width()); };
  const auto hauteur = [this](int i) { return UnitesY(boutons_[i]->height()); };

  // Top row, from the right edge leftwards, 10 units apart.
  double gauche = 985 - largeur(BtnAbandonner);
  // Every button is placed whether shown or not, so each keeps a fixed spot.
  Deplace(boutons_[BtnAbandonner], gauche, 5);
  for (int i : {BtnPasser, BtnRecommencer, BtnRepeter}) {
    gauche -= 10 + largeur(i);
    Deplace(boutons_[i], gauche, 5);
  }
  // Bottom row: "Aide" on the left, the play buttons on the right at its top.
  const double hautAide = 495 - hauteur(BtnAide);
  Deplace(boutons_[BtnAide], 15, hautAide);
  // Commencer, Vérifier and Suite share one spot, right-aligned at 985 on Aide's top;
  // MontreBoutonsJeu decides which shows.
  for (int i : {BtnCommencer, BtnVerifier, BtnSuite}) Deplace(boutons_[i], 985 - largeur(i), hautAide);

  commentaire_->setFont(boutons_[BtnAbandonner]->font());
  commentaire_->adjustSize();
  Deplace(commentaire_, 15 + largeur(BtnAide) + 15, hautAide);

  // Line thickness is the rounded scale, at least one pixel: 1.6 gives 2, 0.4 gives 1.
  const int epaisseur = qMax(1, Arrondi(facteur_));
  const double basAbandonner = 5 + hauteur(BtnAbandonner);
  ligneConsigne_->setGeometry(PixelsX(15), PixelsY(basAbandonner + 5), PixelsX(985) - PixelsX(15), epaisseur);
  ligneBasse_->setGeometry(PixelsX(15), PixelsY(hautAide - 5), PixelsX(985) - PixelsX(15), epaisseur);
  // The keyboard, 660 by 175 units, is centred across and ends 5 units above the bottom line: with
  // that line at 470 units its top is at 290.
  if (clavier_) Deplace(clavier_, (UnitesLargeur - 660) / 2, UnitesY(ligneBasse_->y()) - 5 - 175);
}

void EcranExercice::PeintBoutons(const BoutonTexte* survole) { survol_->Peint(survole); }

ClavierEcran* EcranExercice::Clavier() {
  if (!clavier_) {
    // Made on first use in the scene, hidden; DisposeBarre then places it.
    const QRect r = RectPixels(0, 0, 660, 175);
    clavier_ = new ClavierEcran(r.size(), facteur_, scene_);
    clavier_->hide();
    DisposeBarre();
  }
  return clavier_;
}

void EcranExercice::MontreClavier(bool saisiePossible) {
  const bool montre = saisiePossible && AvecClavier;
  // Hiding a keyboard that was never made would create it for nothing.
  if (!montre && !clavier_) return;
  Clavier()->setVisible(montre);
  if (montre) clavier_->raise();
}

void EcranExercice::Icones_Actives(bool actif) {
  boutons_[BtnPasser]->setVisible(actif);
  boutons_[BtnAbandonner]->setVisible(actif);
  // Répéter and Aide show only when their tag names a sound or a document; Recommencer is touched
  // only when recommencerEnJeu_ is set, otherwise it stays as the screen set it.
  boutons_[BtnRepeter]->setVisible(actif && !boutons_[BtnRepeter]->Tag().isEmpty());
  boutons_[BtnAide]->setVisible(actif && !boutons_[BtnAide]->Tag().isEmpty());
  if (recommencerEnJeu_) boutons_[BtnRecommencer]->setVisible(actif);
}

ResultatEcran EcranExercice::Resultat() const {
  // Without a scoring object the result is the default: closed, all counts zero; abandoning
  // overrides whatever issue it gave.
  ResultatEcran r = pointage_ ? pointage_->Resultat() : ResultatEcran{};
  if (abandonne_) r.issue = IssueEcran::Abandonne;
  return r;
}

bool EcranExercice::Confirme(int question) {
  // While the question is open, a sound that ends only marks its sequence finished instead of
  // continuing it.
  questionOuverte_ = true;
  const bool oui = DemandeConfirmation(question, pleinEcran_);
  questionOuverte_ = false;
  // A sound that ended while the question was open: its sequence goes on once the pupil said no.
  if (!oui) Continue();
  return oui;
}

void EcranExercice::Abandonner() {
  if (!Confirme(3)) return;
  // Set before done so that Resultat reports Abandonne.
  abandonne_ = true;
  done(QDialog::Rejected);
}

void EcranExercice::Passer() {
  if (Confirme(2)) PasserConfirme();
}

void EcranExercice::Recommencer() {
  if (Confirme(1)) RecommencerConfirme();
}

void EcranExercice::Suite() { done(QDialog::Accepted); }

void EcranExercice::Repeter(const QString& son) {
  if (!son.isEmpty()) JoueMedia(son);
}

void EcranExercice::Aide(const QString& document) {
  if (document.isEmpty()) return;
  // The help is counted before the document opens; an empty tag neither counts nor opens.
  if (pointage_) pointage_->AjouteAide();
  OuvreDocumentLie(document, demande_.dansModule);
}

void EcranExercice::MontreBoutonsJeu() {
  if (!pointage_) return;
  const Pointage::Boutons& b = pointage_->BoutonsJeu();
  const BoutonTexte* focus = nullptr;
  for (int i : {BtnCommencer, BtnVerifier, BtnSuite})
    if (boutons_[i]->hasFocus()) focus = boutons_[i];
  boutons_[BtnCommencer]->setVisible(b.commencer);
  boutons_[BtnVerifier]->setVisible(b.verifier);
  boutons_[BtnSuite]->setVisible(b.suite);
  Icones_Actives(b.icones);
  // Pressed from the keys and gone: the button that takes its place gets the focus, so that
  // Space goes on ("Vérifier", then "Suite"), even when it comes only at the end of the sounds.
  if (!(focus && !focus->isVisibleTo(scene_)) && !focusJeuAttendu_) return;
  focusJeuAttendu_ = false;
  // Tries Suite, then Vérifier, then Commencer; isVisibleTo checks the button's own state in the
  // scene, whatever the window's.
  for (int i : {BtnSuite, BtnVerifier, BtnCommencer}) {
    if (!boutons_[i]->isVisibleTo(scene_)) continue;
    boutons_[i]->setFocus(Qt::TabFocusReason);
    return;
  }
  // No play button visible yet: the wish is kept only while a reaction runs, so a later call
  // during it hands the focus over; otherwise it is dropped.
  focusJeuAttendu_ = enReaction_;
}

void EcranExercice::MontreIndication(const QString& texte) {
  QFont f = boutons_[BtnAbandonner]->font();
  f.setBold(false);
  commentaire_->setFont(f);
  Colore(commentaire_, QPalette::WindowText, Couleurs::Indication);
  commentaire_->setText(texte);
  commentaire_->setAccessibleName(texte);
  commentaire_->adjustSize();
  // Centred across the scene on the Aide row, replacing the place DisposeBarre gave the label; an
  // empty text hides it.
  Deplace(commentaire_, (UnitesLargeur - UnitesX(commentaire_->width())) / 2, UnitesY(boutons_[BtnAide]->y()));
  commentaire_->setVisible(!texte.isEmpty());
}

void EcranExercice::MontreExerciceVide() {
  Dialogues().Message(windowTitle(), QStringLiteral("Exercice vide !"), ServiceDialogues::Icone::Avertissement);
  // Suite is marked and shown so that the pupil can still leave the empty exercise.
  if (pointage_) pointage_->BoutonsJeu().suite = true;
  boutons_[BtnSuite]->show();
}

void EcranExercice::TireSons(std::initializer_list<SonEffet> sons) {
  for (SonEffet son : sons) {
    const char* prefixe = nullptr;
    switch (son) {
      case SonEffet::Reussi:
        prefixe = "reussi";
        break;
      case SonEffet::Echec:
        prefixe = "echec";
        break;
      case SonEffet::Possible:
        prefixe = "possib";
        break;
      case SonEffet::Annule:
        prefixe = "annule";
        break;
      case SonEffet::Aucun:
        break;
    }
    // Each effect gets a sound file drawn at random among the resource files with its prefix,
    // stored under the effect's value; Aucun draws nothing.
    if (prefixe) sons_.insert(static_cast<int>(son), SonAuHasard(DossierRessources, QLatin1String(prefixe)));
  }
}

void EcranExercice::Reagit(Reaction reaction, std::function<void()> apres) {
  enReaction_ = true;
  // Reactions without a sound are passed in this loop, so only a step that waits for a sound, or
  // the last step, leaves the function.
  for (;;) {
    if (ferme_) {
      sequence_.reset();
      return;
    }
    Rafraichit();
    const QString fichier = FichierSon(reaction.son);
    // The last reaction plays its sound without waiting and runs apres at once.
    if (!reaction.ensuite) {
      sequence_.reset();
      // The sequence is over: a play button that did not come back waits no more for the focus.
      enReaction_ = false;
      focusJeuAttendu_ = false;
      if (reaction.son != SonEffet::Aucun) JoueSon(fichier);
      if (apres) apres();
      return;
    }
    // A step with no sound or no file found moves straight to the next reaction.
    if (reaction.son == SonEffet::Aucun || fichier.isEmpty()) {
      reaction = reaction.ensuite();
      continue;
    }
    sequence_ = std::make_unique<Sequence>();
    // Each waiting step gets a new number; a callback from an older sound finds another number, or
    // no sequence, and does nothing.
    sequence_->numero = ++numeroSequence_;
    sequence_->ensuite = std::move(reaction.ensuite);
    sequence_->apres = std::move(apres);
    const quint64 numero = sequence_->numero;
    QPointer<EcranExercice> moi(this);
    // The end may come at once (no sound device, a test's fake): the sequence is in place first.
    Media().JoueSonPuis(fichier, [moi, numero] {
      // The QPointer is null if the window was deleted before the sound ended.
      if (!moi || !moi->sequence_ || moi->sequence_->numero != numero) return;
      moi->sequence_->sonFini = true;
      // With a question open, Confirme resumes the sequence if the pupil answers no.
      if (!moi->questionOuverte_) moi->Continue();
    });
    return;
  }
}

void EcranExercice::Continue() {
  if (!sequence_ || !sequence_->sonFini) return;
  // The functions are moved out before the reset, which destroys the Sequence holding them.
  const std::function<Reaction()> ensuite = std::move(sequence_->ensuite);
  std::function<void()> apres = std::move(sequence_->apres);
  sequence_.reset();
  if (ferme_) return;
  // The next reaction is built only now, once the previous sound has ended.
  Reagit(ensuite(), std::move(apres));
}

void EcranExercice::BoutonClique(int i) {
  // During a sequence every bar button but Abandonner is ignored.
  if (EnSequence() && i != BtnAbandonner) return;
  switch (i) {
    case BtnCommencer:
      Commencer();
      break;
    case BtnVerifier:
      Verifier();
      break;
    case BtnSuite:
      Suite();
      break;
    case BtnAbandonner:
      Abandonner();
      break;
    case BtnPasser:
      Passer();
      break;
    case BtnRecommencer:
      Recommencer();
      break;
    case BtnRepeter:
      Repeter(boutons_[BtnRepeter]->Tag());
      break;
    case BtnAide:
      Aide(boutons_[BtnAide]->Tag());
      break;
    default:
      break;
  }
}

bool EcranExercice::ToucheFenetre(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Escape acts only on screens where it abandons; otherwise it passes on.
      if (!echapAbandonne_) return false;
      Abandonner();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // ToucheEntree's answer decides whether Enter is consumed.
      return ToucheEntree();
    default:
      return false;
  }
}

bool EcranExercice::eventFilter(QObject* objet, QEvent* event) {
  const QEvent::Type type = event->type();
  // The filter sees the whole application's events, so it acts only on widgets of this window,
  // while it is shown and not yet closed.
  if (!ferme_ && objet->isWidgetType() && static_cast<QWidget*>(objet)->window() == this && isVisible()) {
    const bool touche = type == QEvent::KeyPress;
    // During a sequence the pupil waits for its end; Escape and "Abandonner" still lead back home.
    const bool souris = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                        type == QEvent::MouseButtonDblClick;
    // Returning true drops the event: mouse presses and releases outside Abandonner's tap area,
    // and every key but Escape.
    if (EnSequence() && ((souris && !VersAbandonner(static_cast<QMouseEvent*>(event))) ||
                         (touche && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)))
      return true;
    // Escape and Enter are handled here before the focused control sees them.
    if (touche && ToucheFenetre(static_cast<QKeyEvent*>(event))) return true;
  }
  return QDialog::eventFilter(objet, event);
}

QList<QWidget*> EcranExercice::OrdreTabulation() const {
  QList<QWidget*> pieces, haut, bas;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
    // Also those that only a click reaches: Tab goes on from them (a gap already found).
    if (w->focusPolicy() == Qt::NoFocus || w->window() != this) continue;
    auto* b = qobject_cast<BoutonTexte*>(w);
    // Bar buttons split into top and bottom rows by which half of the scene their centre lies in.
    if (b && boutons_.contains(b))
      (b->geometry().center().y() < scene_->height() / 2 ? haut : bas) << w;
    else
      pieces << w;
  }
  // Pieces as they are read, line after line; the buttons of a row from left to right.
  const auto lecture = [this](const QWidget* a, const QWidget* b) {
    const QPoint pa = a->mapTo(this, QPoint());
    const QPoint pb = b->mapTo(this, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  };
  // stable_sort keeps the focus-chain order among widgets at the same point.
  std::stable_sort(pieces.begin(), pieces.end(), lecture);
  std::stable_sort(bas.begin(), bas.end(), lecture);
  std::stable_sort(haut.begin(), haut.end(), lecture);
  // Tab visits the pieces, then the bottom bar, then the top bar.
  return pieces + bas + haut;
}

bool EcranExercice::focusNextPrevChild(bool suivant) {
  const QList<QWidget*> ordre = OrdreTabulation();
  const qsizetype n = ordre.size();
  // From the window itself (nothing chosen yet), Tab starts at the first piece.
  const qsizetype ici = ordre.indexOf(QApplication::focusWidget());
  for (qsizetype pas = 1; pas <= n; ++pas) {
    // Wraps in both directions: with 5 widgets and the focus on the first, Shift+Tab gives ((0 -
    // 1) % 5 + 5) % 5 = 4, the last; with no focus in the list, Tab starts at 0 and Shift+Tab at n
    // - 1.
    const qsizetype k = ici < 0 ? (suivant ? pas - 1 : n - pas) : ((ici + (suivant ? pas : -pas)) % n + n) % n;
    QWidget* w = ordre[k];
    // Click-only, hidden or disabled widgets are passed over; after n tries the search gives up
    // and returns false.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
    w->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

void EcranExercice::keyPressEvent(QKeyEvent* event) {
  // Escape and Enter never close the window or press a default button on their own.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void EcranExercice::closeEvent(QCloseEvent* event) {
  // The window's close box means what "Abandonner" means: the same question, the same outcome.
  // A screen without that key (the readers) just closes.
  if (!ferme_ && echapAbandonne_ && isVisible()) {
    // Ignored so that the window stays open if the pupil answers no; a yes closes it through done.
    event->ignore();
    Abandonner();
    return;
  }
  QDialog::closeEvent(event);
}

void EcranExercice::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Centres the scene in a larger window; a smaller window pins it to the top-left corner.
  scene_->move(qMax(0, (width() - scene_->width()) / 2), qMax(0, (height() - scene_->height()) / 2));
}

void EcranExercice::showEvent(QShowEvent* event) {
  // Cleared on each show so that a dialog shown again takes events and sequences again.
  ferme_ = false;
  // Until the first Tab the window keeps the keys: no button takes a focus nobody gave it.
  if (!focusWidget()) setFocus(Qt::OtherFocusReason);
  QDialog::showEvent(event);
}

void EcranExercice::done(int resultat) {
  if (!ferme_) {
    ferme_ = true;
    // Runs once: the sequence is dropped so a late sound callback finds none, then the screen's
    // end work and the media stop follow; QDialog::done still runs on every call.
    sequence_.reset();
    FinEcran();
    ArreteMedias();
  }
  QDialog::done(resultat);
}

QString EcranExercice::LitFichierDemande(QString* dossier) const {
  const QString local = ResoutChemin(CheminLocal(demande_.fichier));
  // The folder keeps its trailing '/'; a path without '/' gives an empty folder.
  if (dossier) *dossier = local.left(local.lastIndexOf(QLatin1Char('/')) + 1);
  return demande_.fichier.isEmpty() ? QString() : LitFichier(local);
}

bool EcranExercice::VersAbandonner(const QMouseEvent* souris) const {
  // On the word or within its tap area beside it.
  const BoutonTexte* b = boutons_[BtnAbandonner];
  // The tap area is in the scene's coordinates, so the global click point is mapped into the
  // scene.
  return b->isVisible() && b->ZoneTactile().contains(scene_->mapFromGlobal(souris->globalPosition().toPoint()));
}

QFrame* EcranExercice::NouvelleLigne(const QString& nom) const {
  auto* l = new QFrame(scene_);
  l->setObjectName(nom);
  ColoreFond(l, Couleurs::Ligne);
  return l;
}

void EcranExercice::PlaceConsigne(QLabel* consigne, QFrame* ligneHaute, const QString& texte,
                                  const QString& nomParle, double points) {
  QFont italique = Police(QStringLiteral("Arial"), points);
  italique.setItalic(true);
  consigne->setFont(italique);
  consigne->setText(texte);
  consigne->setAccessibleName(nomParle);
  // Text of only spaces hides the instruction.
  consigne->setVisible(!texte.trimmed().isEmpty());
  // The upper line takes the instruction line's current place, before that line moves below the
  // text.
  ligneHaute->setGeometry(ligneConsigne_->geometry());
  if (consigne->isHidden()) return;
  Place(consigne, 15, UnitesY(ligneHaute->y()) + 5, 970, 0);
  // The height comes from heightForWidth at the 970-unit width, so the wrapped text fits.
  consigne->resize(consigne->width(), consigne->heightForWidth(consigne->width()));
  const int bas = PixelsY(UnitesY(consigne->geometry().bottom() + 1) + 5);
  // The instruction line goes 5 units below the text's bottom but never rises: a bottom at 60
  // units puts it at 65 if that is lower than where it was.
  ligneConsigne_->move(ligneConsigne_->x(), qMax(ligneConsigne_->y(), bas));
}

QLabel* EcranExercice::EtiquetteScene(const QString& nom) const {
  auto* l = new QLabel(scene_);
  l->setObjectName(nom);
  l->setTextFormat(Qt::PlainText);
  // Word wrap lets heightForWidth give the height for a chosen width.
  l->setWordWrap(true);
  return l;
}
