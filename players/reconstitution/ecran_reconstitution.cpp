#include "players/reconstitution/ecran_reconstitution.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"

namespace {

constexpr double Gauche = 15;
constexpr double Droite = 985;
// The list of wrong words, at the right under the instruction.
constexpr double LargeurPoubelle = 1000 / 6.0;
constexpr double HauteurPoubelle = 500 / 2.5;
// The input row is centred on this line.
constexpr double MilieuSaisie = 265;
constexpr double LargeurSaisie = 200;
constexpr double Ecart = 10;
// Up to this many labels, all are shown, wherever the text is scrolled.
constexpr qsizetype EtiquettesToutesMontrees = 3000;

const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Bleu(0x00, 0x00, 0xC0);

using Piece = ModeleReconstitution::Piece;

// The colour of a piece by what it means: black masked or always shown, purple shown before play
// or during a preview, green found, red shown by "Passer".
QColor CouleurMot(Sens sens) {
  switch (sens) {
    case Sens::Montre:
      return CouleurTexte(Sens::Montre);
    case Sens::Juste:
      return Vert;
    case Sens::Oublie:
      return Rouge;
    default:
      return Couleurs::Texte;
  }
}

QString NomApercus(int n) {
  if (n <= 0) return QStringLiteral("aucun aperçu restant");
  return n == 1 ? QStringLiteral("1 aperçu restant") : QStringLiteral("%1 aperçus restants").arg(n);
}

bool EstBlanc(const Piece& p) { return p.genre == Piece::Genre::Separateur && p.texte.trimmed().isEmpty(); }

}  // namespace

ExoReconstitution::ExoReconstitution(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoReconstitution"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreReconstitution);
  FixePointage(&modele_.Points());
  TireSons({SonEffet::Echec});

  Btn(BtnVerifier)->FixeTexte(QStringLiteral("Placer"));
  Btn(BtnRepeter)->FixeTexte(QStringLiteral("Ecouter"));
  Btn(BtnRepeter)->FixeFond(Couleurs::BoutonAide);
  Btn(BtnApercu)->FixeTexte(QStringLiteral("Aperçu"));

  consigne_ = EtiquetteScene(QStringLiteral("EtiqConsigne"));
  consigne_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  zone_ = new QScrollArea(Scene());
  zone_->setObjectName(QStringLiteral("ZoneTexte"));
  zone_->setFrameShape(QFrame::NoFrame);
  zone_->setWidgetResizable(false);
  zone_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  zone_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Reached by Tab (the arrows then scroll it); a tap leaves the focus in the text box.
  zone_->setFocusPolicy(Qt::TabFocus);
  zone_->setAccessibleName(QStringLiteral("Texte à reconstituer"));
  ColoreFond(zone_->viewport(), Couleurs::Scene);
  support_ = new QWidget;
  support_->setObjectName(QStringLiteral("SupportTexte"));
  ColoreFond(support_, Couleurs::Scene);
  // A finger or the mouse on the text drags it up and down (eventFilter): its presses go to the
  // area's viewport.
  support_->setAttribute(Qt::WA_TransparentForMouseEvents);
  zone_->setWidget(support_);
  connect(zone_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ExoReconstitution::MontreVisibles);

  poubelle_ = new QListWidget(Scene());
  poubelle_->setObjectName(QStringLiteral("Liste_Poubelle"));
  poubelle_->setAccessibleName(QStringLiteral("Mots qui ne sont pas dans le texte"));
  poubelle_->setSelectionMode(QAbstractItemView::NoSelection);
  poubelle_->setFocusPolicy(Qt::TabFocus);
  poubelle_->hide();

  nombre_ = new QLabel(Scene());
  nombre_->setObjectName(QStringLiteral("Etiq_NombreFlash"));
  nombre_->setTextFormat(Qt::PlainText);
  nombre_->setAlignment(Qt::AlignCenter);
  invite_ = new QLabel(QStringLiteral("Saisissez un mot du texte :"), Scene());
  invite_->setObjectName(QStringLiteral("etiq_saisie"));
  invite_->setTextFormat(Qt::PlainText);
  saisie_ = new QLineEdit(Scene());
  saisie_->setObjectName(QStringLiteral("Saisie_Mot"));
  invite_->setBuddy(saisie_);
  connect(saisie_, &QLineEdit::textChanged, this, [this] { PeintSaisie(); });

  minuterie_ = new QTimer(this);
  minuterie_->setObjectName(QStringLiteral("minuterie"));
  minuterie_->setSingleShot(true);
  connect(minuterie_, &QTimer::timeout, this, &ExoReconstitution::FinApercu);

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierReconstitution& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  DisposeEcran();

  if (modele_.ExerciceVide()) {
    Rafraichit();
    MontreExerciceVide();
    return;
  }
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  PrepareExercice();
}

// ---- Layout ----

void ExoReconstitution::DisposeEcran() {
  DisposeBarre();
  if (AvecClavier) {
    // Made now: making it lays the bar out again.
    ClavierEcran* clavier = Clavier();
    clavier->FlecheGauche()->hide();
    clavier->FlecheDroite()->hide();
    connect(clavier, &ClavierEcran::caractere, this, &ExoReconstitution::ToucheClavier);
    connect(clavier, &ClavierEcran::effacement, this, &ExoReconstitution::EffaceClavier);
    connect(clavier, &ClavierEcran::toucheUtilisee, this, &ExoReconstitution::DonneFocus);
  }
  // "Ecouter" left of "Passer"; there is no "Recommencer" here.
  BoutonTexte* ecouter = Btn(BtnRepeter);
  Deplace(ecouter, UnitesX(Btn(BtnPasser)->x()) - Ecart - UnitesX(ecouter->width()), 5);
  DisposeConsigne();

  const double ligne = UnitesY(LigneConsigne()->y());
  QFont barre = Btn(BtnAbandonner)->font();
  barre.setBold(false);
  QFont barree = barre;
  barree.setStrikeOut(true);
  poubelle_->setFont(barree);
  Colore(poubelle_, QPalette::Text, Rouge);
  Place(poubelle_, Droite - LargeurPoubelle, ligne + 15, LargeurPoubelle, HauteurPoubelle);

  nombre_->setFont(barre);
  QFont italique = barre;
  italique.setItalic(true);
  invite_->setFont(italique);
  saisie_->setFont(barre);
  Colore(saisie_, QPalette::Text, Bleu);
  DisposeSaisie();

  const QFontMetrics fm(police_);
  pas_ = static_cast<int>(std::lround(fm.height() * 9.0 / 8.0));
  ecart_ = qMax(1, PixelsX(Gauche + 2) - PixelsX(Gauche));
  zone_->verticalScrollBar()->setSingleStep(pas_);
}

void ExoReconstitution::DisposeConsigne() {
  const QString texte = modele_.ConsigneAffichee();
  consigne_->setText(texte);
  consigne_->setAccessibleName(texte);
  consigne_->setToolTip(texte);
  // Left of the leftmost button of the top row, centred between the top and LigneConsigne.
  const BoutonTexte* voisin = Btn(BtnRepeter)->Tag().isEmpty() ? Btn(BtnPasser) : Btn(BtnRepeter);
  const double droite = UnitesX(voisin->x()) - Ecart;
  const int largeur = PixelsX(droite) - PixelsX(Gauche);
  const int hauteurBarre = LigneConsigne()->y();
  // The size of the buttons when the instruction holds on one line, smaller on two otherwise.
  QFont police = Btn(BtnAbandonner)->font();
  police.setBold(false);
  consigne_->setWordWrap(false);
  if (QFontMetrics(police).horizontalAdvance(texte) > largeur) {
    police = Police(QStringLiteral("Arial"), 10);
    consigne_->setWordWrap(true);
  }
  consigne_->setFont(police);
  const int lignes = consigne_->wordWrap() ? 2 : 1;
  const int hauteur = qMin(hauteurBarre - 2, QFontMetrics(police).lineSpacing() * lignes + 2);
  consigne_->setGeometry(PixelsX(Gauche), qMax(0, (hauteurBarre - hauteur) / 2), largeur, hauteur);
  consigne_->setVisible(!texte.trimmed().isEmpty());
}

void ExoReconstitution::DisposeSaisie() {
  BoutonTexte* apercu = Btn(BtnApercu);
  BoutonTexte* placer = Btn(BtnVerifier);
  // Room for the largest number of previews the file gives.
  nombre_->setText(QString::number(modele_.Points().ATrouver() / 10 + 1));
  nombre_->adjustSize();
  nombre_->resize(qMax(nombre_->width(), QFontMetrics(nombre_->font()).horizontalAdvance(QStringLiteral("00"))),
                  nombre_->height());
  invite_->adjustSize();
  saisie_->resize(PixelsX(LargeurSaisie), saisie_->sizeHint().height());
  const QList<QWidget*> rangee = {apercu, nombre_, invite_, saisie_, placer};
  double total = Ecart * (rangee.size() - 1);
  for (const QWidget* w : rangee) total += UnitesX(w->width());
  double x = (1000 - total) / 2;
  hautSaisie_ = MilieuSaisie;
  for (QWidget* w : rangee) {
    const double hauteur = UnitesY(w->height());
    Deplace(w, x, MilieuSaisie - hauteur / 2);
    x += UnitesX(w->width()) + Ecart;
    hautSaisie_ = qMin(hautSaisie_, MilieuSaisie - hauteur / 2);
  }
}

void ExoReconstitution::PrepareExercice() {
  modele_.Prepare();
  CreeMots();
  DisposeSaisie();
  Rafraichit();
  DonneFocus();
}

void ExoReconstitution::CreeMots() {
  for (QLabel* l : std::exchange(mots_, {}))
    if (l) l->deleteLater();
  const QList<Piece>& pieces = modele_.Pieces();
  mots_.reserve(pieces.size());
  for (int i = 0; i < pieces.size(); ++i) {
    // Blanks and line breaks are room between labels, nothing a pupil or a screen reader reads.
    if (pieces[i].genre == Piece::Genre::Retour || EstBlanc(pieces[i])) {
      mots_ << nullptr;
      continue;
    }
    auto* l = new QLabel(support_);
    l->setObjectName(QStringLiteral("EtiqMot%1").arg(i));
    l->setTextFormat(Qt::PlainText);
    l->setFont(police_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    mots_ << l;
  }
}

int ExoReconstitution::DisposeMots(int largeur, bool placer) {
  const QList<Piece>& pieces = modele_.Pieces();
  const QFontMetrics fm(police_);
  const int hauteur = fm.height();
  int x = 0;
  int y = 0;
  int droite = 0;
  for (int i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (p.genre == Piece::Genre::Retour) {
      x = 0;
      y += static_cast<int>(std::lround(1.3 * pas_));
      continue;
    }
    QLabel* l = mots_.value(i);
    const int w = l ? l->width() : fm.horizontalAdvance(p.texte);
    if (x > 0 && x + w > largeur) {
      // A blank at the end of a line stays there: the next piece starts the new line.
      if (!l) {
        x += w + ecart_;
        continue;
      }
      x = 0;
      y += pas_;
    }
    if (l && placer && l->pos() != QPoint(x, y)) l->move(x, y);
    if (l) droite = qMax(droite, x + w);
    x += w + ecart_;
  }
  if (placer) support_->resize(qMax(largeur, droite), y + hauteur);
  return y + hauteur;
}

void ExoReconstitution::PlaceMots() {
  // The text lies between the instruction and the input row while the pupil plays, down to
  // LigneBasse otherwise; it wraps left of the list of wrong words.
  const ModeleReconstitution::Phase phase = modele_.PhaseJeu();
  const bool enJeu = phase == ModeleReconstitution::Phase::Saisie || phase == ModeleReconstitution::Phase::Apercu ||
                     phase == ModeleReconstitution::Phase::Attente;
  const double haut = UnitesY(LigneConsigne()->y()) + 5;
  const double bas = enJeu ? hautSaisie_ - 5 : UnitesY(LigneBasse()->y()) - 5;
  Place(zone_, Gauche, haut, Droite - LargeurPoubelle - 5 - Gauche, bas - haut);
  zone_->setVisible(!modele_.ExerciceVide());
  if (mots_.isEmpty()) return;
  // Room for the scroll bar only when the text needs it.
  int largeur = zone_->width();
  if (DisposeMots(largeur, false) > zone_->height())
    largeur -= zone_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, zone_);
  DisposeMots(largeur, true);
  zone_->verticalScrollBar()->setPageStep(qMax(pas_, zone_->viewport()->height() - pas_));
  MontreVisibles();
}

void ExoReconstitution::MontreVisibles() {
  // A text of ordinary length shows every label, and a screen reader reaches them all. Beyond,
  // only the labels near the view are shown: a window repaints its visible children one against
  // the other, which a text of a hundred thousand words would make endless.
  qsizetype etiquettes = 0;
  for (const QLabel* l : std::as_const(mots_)) etiquettes += l ? 1 : 0;
  const bool tous = etiquettes <= EtiquettesToutesMontrees;
  const int hauteur = zone_->viewport()->height();
  const QRect pres(0, -support_->y() - hauteur, support_->width(), 3 * hauteur);
  for (QLabel* l : std::as_const(mots_)) {
    if (!l) continue;
    const bool montre = tous || pres.intersects(l->geometry());
    if (l->isHidden() == montre) l->setVisible(montre);
  }
}

// ---- Showing the model ----

void ExoReconstitution::PeintMot(int i) {
  QLabel* l = mots_.value(i);
  if (!l) return;
  const Sens sens = modele_.SensDe(i);
  const QString legende = modele_.Legende(i);
  if (l->text() != legende) {
    l->setText(legende);
    // A fixed size: a label that changes asks no layout of its support.
    l->setFixedSize(qMax(1, QFontMetrics(police_).horizontalAdvance(legende)), QFontMetrics(police_).height());
  }
  const QColor couleur = CouleurMot(sens);
  if (l->palette().color(QPalette::WindowText) != couleur) Colore(l, QPalette::WindowText, couleur);
  // Colour is not the only cue, and a screen reader says no bullets.
  QString nom;
  if (modele_.EstMasque(i) && sens != Sens::Montre) {
    const qsizetype n = modele_.Pieces()[i].texte.size();
    nom = QStringLiteral("mot caché de %1 lettre%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString());
  } else {
    nom = legende;
    if (!NomParle(sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(sens);
  }
  if (l->accessibleName() != nom) l->setAccessibleName(nom);
}

void ExoReconstitution::PeintPoubelle() {
  const QStringList& faux = modele_.MotsFaux();
  if (poubelle_->count() > faux.size()) poubelle_->clear();
  const bool nouveau = poubelle_->count() < faux.size();
  for (int i = poubelle_->count(); i < faux.size(); ++i) poubelle_->addItem(faux[i]);
  poubelle_->setVisible(!faux.isEmpty());
  if (nouveau) poubelle_->scrollToBottom();
}

void ExoReconstitution::PeintSaisie() {
  Btn(BtnVerifier)->setEnabled(ModeleReconstitution::PeutPlacer(saisie_->text()));
}

void ExoReconstitution::Rafraichit() {
  for (int i = 0; i < mots_.size(); ++i) PeintMot(i);
  PlaceMots();
  PeintPoubelle();

  const bool saisie = modele_.EnSaisie();
  // The row goes with the focus: the window keeps it rather than whatever comes next.
  const bool focusSaisie = saisie_->hasFocus();
  if (!saisie && focusSaisie) setFocus(Qt::OtherFocusReason);
  for (QWidget* w : {static_cast<QWidget*>(Btn(BtnApercu)), static_cast<QWidget*>(nombre_),
                     static_cast<QWidget*>(invite_), static_cast<QWidget*>(saisie_)})
    w->setVisible(saisie);
  Btn(BtnApercu)->setEnabled(modele_.ApercuPossible());
  const int apercus = modele_.ApercusRestants();
  nombre_->setText(QString::number(apercus));
  nombre_->setAccessibleName(NomApercus(apercus));
  Colore(nombre_, QPalette::WindowText, apercus > 0 ? Vert : Rouge);
  PeintSaisie();

  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
  MontreClavier(saisie);
  // The end: nothing left to type in, the keys go on with "Suite".
  QWidget* focus = QApplication::focusWidget();
  if (modele_.Termine() && (focusSaisie || !focus || focus == this || !focus->isVisible()))
    Btn(BtnSuite)->setFocus(Qt::OtherFocusReason);
}

void ExoReconstitution::MontreRevele() {
  const QList<int>& reveles = modele_.DerniersReveles();
  if (reveles.isEmpty()) return;
  const QRect vue(-support_->pos(), zone_->viewport()->size());
  for (int i : reveles)
    if (QLabel* l = mots_.value(i); l && vue.intersects(l->geometry())) return;
  if (QLabel* l = mots_.value(reveles.first())) zone_->ensureWidgetVisible(l, 0, pas_);
}

void ExoReconstitution::DonneFocus() {
  if (Ferme() || saisie_->isHidden()) return;
  if (QApplication::focusWidget() != saisie_) saisie_->setFocus(Qt::OtherFocusReason);
  saisie_->deselect();
  saisie_->end(false);
}

// ---- The pupil's actions ----

void ExoReconstitution::Commencer() {
  modele_.Commence();
  Rafraichit();
  DonneFocus();
}

void ExoReconstitution::Verifier() { Placer(); }

void ExoReconstitution::Placer() {
  if (Ferme() || EnSequence() || !modele_.EnSaisie()) return;
  const QString texte = saisie_->text();
  if (!ModeleReconstitution::PeutPlacer(texte)) return;
  saisie_->clear();
  Reagit(modele_.Place(texte), [this] {
    MontreRevele();
    DonneFocus();
  });
}

void ExoReconstitution::PasserConfirme() {
  minuterie_->stop();
  Reagit(modele_.Passe());
}

void ExoReconstitution::BoutonClique(int i) {
  if (i == BtnApercu) {
    Apercu();
    return;
  }
  EcranExercice::BoutonClique(i);
}

void ExoReconstitution::Apercu() {
  if (Ferme() || EnSequence() || !modele_.Apercu()) return;
  Rafraichit();
  minuterie_->start(modele_.DureeApercu());
}

void ExoReconstitution::FinApercu() {
  minuterie_->stop();
  if (Ferme()) return;
  modele_.FinApercu();
  Rafraichit();
  DonneFocus();
}

void ExoReconstitution::ToucheClavier(const QString& caractere) {
  if (Ferme() || EnSequence() || !modele_.EnSaisie()) return;
  // The keyboard's blank places the word, as the blank of a real keyboard does.
  if (caractere == QLatin1String(" ")) {
    Placer();
    return;
  }
  saisie_->setText(saisie_->text() + caractere);
  DonneFocus();
}

void ExoReconstitution::EffaceClavier() {
  if (Ferme() || EnSequence() || !modele_.EnSaisie()) return;
  QString texte = saisie_->text();
  texte.chop(1);
  saisie_->setText(texte);
  DonneFocus();
}

void ExoReconstitution::Defile(int touche) {
  QScrollBar* barre = zone_->verticalScrollBar();
  switch (touche) {
    case Qt::Key_Up:
      barre->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      barre->triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      barre->triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    default:
      break;
  }
}

bool ExoReconstitution::ToucheEntree() {
  if (Btn(BtnSuite)->isVisible()) {
    Suite();
  } else if (Btn(BtnCommencer)->isVisible()) {
    Commencer();
  } else if (modele_.EnSaisie()) {
    Placer();
  }
  return true;
}

bool ExoReconstitution::ToucheFenetre(QKeyEvent* event) {
  const int touche = event->key();
  const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;
  // Enter held down would place a word and close the screen at once.
  if (entree && event->isAutoRepeat()) return true;
  if (touche == Qt::Key_Escape || entree) return EcranExercice::ToucheFenetre(event);
  QWidget* focus = QApplication::focusWidget();
  if (focus == saisie_) {
    // The blank is never typed: it places the word, as Enter does. "-" is typed (peut-être).
    if (touche == Qt::Key_Space) {
      if (!event->isAutoRepeat()) Placer();
      return true;
    }
    // The arrows up and down scroll the text while the pupil types.
    if (touche == Qt::Key_Up || touche == Qt::Key_Down) {
      Defile(touche);
      return true;
    }
  }
  // Page up and down scroll the text from anywhere but the list of wrong words.
  if ((touche == Qt::Key_PageUp || touche == Qt::Key_PageDown) && focus != poubelle_ && focus != zone_) {
    Defile(touche);
    return true;
  }
  return false;
}

void ExoReconstitution::FinEcran() { minuterie_->stop(); }

bool ExoReconstitution::eventFilter(QObject* objet, QEvent* event) {
  // The text follows a finger or the mouse dragged over it.
  const QEvent::Type type = event->type();
  // The frame watches the whole application from its own construction on: the area may not be
  // there yet.
  if (zone_ && objet == zone_->viewport() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease)) {
    const auto* souris = static_cast<QMouseEvent*>(event);
    const int y = static_cast<int>(std::lround(souris->globalPosition().y()));
    QScrollBar* barre = zone_->verticalScrollBar();
    if (type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton) {
      glisse_ = true;
      departGlisse_ = y;
      valeurGlisse_ = barre->value();
    } else if (type == QEvent::MouseMove && glisse_ && (souris->buttons() & Qt::LeftButton)) {
      barre->setValue(valeurGlisse_ - (y - departGlisse_));
    } else if (type == QEvent::MouseButtonRelease) {
      glisse_ = false;
    }
  }
  return EcranExercice::eventFilter(objet, event);
}

bool ExoReconstitution::event(QEvent* event) {
  // When the window gets the focus back (a document closed), the text box gets it if shown.
  if (event->type() == QEvent::WindowActivate && saisie_ && !saisie_->isHidden())
    QTimer::singleShot(0, this, [this] { DonneFocus(); });
  return EcranExercice::event(event);
}
