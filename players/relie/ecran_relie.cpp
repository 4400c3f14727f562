#include "players/relie/ecran_relie.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/glisse.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

using Cote = ModeleRelieTexte::Cote;

constexpr double Milieu = 500;
// Where an element's edge stands towards the middle: dealt, shown before play, linked.
constexpr double EcartDistribue = 10;
constexpr double EcartApercu = 5;
constexpr double EcartRangees = 5;
// The elements' font is made smaller, step by step, down to this, until the rows fit.
constexpr double PointsMin = 6;
// Room inside an element around its text, in units: the link's knot sits in it.
constexpr double MargeElement = 9;
// A text longer than this is shown cut (a damaged file), so that its row stays on the screen.
constexpr qsizetype CaracteresMax = 300;

const QColor Marine(0x00, 0x00, 0x80);

// The text colour of an element of that meaning, as the linking screen has always shown them:
// navy before play too, maroon for a wrong tap as for a pair shown by "Passer".
QColor CouleurElement(Sens sens) {
  switch (sens) {
    case Sens::Montre:
      return CouleurTexte(Sens::Neutre);
    case Sens::Faux:
      return CouleurTexte(Sens::Oublie);
    default:
      return CouleurTexte(sens);
  }
}

QString TexteAffiche(const QString& texte) {
  return texte.size() > CaracteresMax ? texte.left(CaracteresMax) + QChar(0x2026) : texte;
}

}  // namespace

// ---- TraitsRelie ----

TraitsRelie::TraitsRelie(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Traits"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void TraitsRelie::Fixe(QList<Lien> liens, const QRectF& selection, const QLineF& fil) {
  liens_ = std::move(liens);
  selection_ = selection;
  fil_ = fil;
  update();
}

QPointF TraitsRelie::EnPixels(const QPointF& unites) const {
  return {unites.x() * width() / 1000.0, unites.y() * height() / 500.0};
}

void TraitsRelie::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Thicknesses follow the scene's size as the units do.
  const double u = width() / 1000.0;
  const auto rect = [this](const QRectF& r) { return QRectF(EnPixels(r.topLeft()), EnPixels(r.bottomRight())); };

  for (const Lien& l : std::as_const(liens_)) {
    QPen cadre(l.couleur, 1.5 * u, l.juge ? Qt::SolidLine : Qt::DashLine);
    p.setPen(cadre);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect(l.cadre), 4 * u, 4 * u);
    // The knot where the two elements meet, with a short bar across it.
    const QPointF n = EnPixels(l.noeud);
    p.setPen(QPen(l.couleur, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(n - QPointF(5.5 * u, 0), n + QPointF(5.5 * u, 0));
    p.setPen(QPen(Qt::white, 1.2 * u));
    p.setBrush(l.couleur);
    p.drawEllipse(n, 3 * u, 3 * u);
  }
  if (!selection_.isNull()) {
    // The second cue of the selected element, besides its cyan.
    p.setPen(QPen(Marine, 3 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect(selection_), 3 * u, 3 * u);
  }
  if (!fil_.isNull()) {
    const QPointF a = EnPixels(fil_.p1());
    const QPointF b = EnPixels(fil_.p2());
    p.setPen(QPen(Marine, 2.5 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
    p.setBrush(Marine);
    p.drawEllipse(a, 3.5 * u, 3.5 * u);
    p.drawEllipse(b, 3.5 * u, 3.5 * u);
  }
}

// ---- ExoRelieTexte ----

ExoRelieTexte::ExoRelieTexte(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoRelieTexte"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreRelie);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec, SonEffet::Annule});

  consigne_ = EtiquetteScene(QStringLiteral("EtiqConsigne"));
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));
  mesure_ = new BoutonTexte(QString(), Scene());
  mesure_->setObjectName(QStringLiteral("Mesure"));
  mesure_->setFocusPolicy(Qt::NoFocus);
  mesure_->hide();
  traits_ = new TraitsRelie(Scene());
  traits_->setGeometry(Scene()->rect());
  glisseur_ = new Glisseur([this](QWidget* piece, const QPoint& global) { Depose(piece, global); }, this);
  // The line of a selected element follows the pointer over the whole scene.
  Scene()->setMouseTracking(true);
  suitFocus_ = connect(qApp, &QApplication::focusChanged, this, [this] { MetTraits(); });

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierRelieTexte& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  DisposeEcran();

  // Said once: the lines from there on are left out, the others are played.
  if (modele_.ManqueUneBarre())
    Dialogues().Message(windowTitle(), QStringLiteral("Il manque un /"), ServiceDialogues::Icone::Avertissement);
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

ExoRelieTexte::~ExoRelieTexte() {
  // The children go after this screen's own members: the focus they hand on while they go must
  // not reach it any more.
  disconnect(suitFocus_);
}

void ExoRelieTexte::DisposeEcran() {
  DisposeBarre();
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, consigne, 14);
}

void ExoRelieTexte::PrepareExercice() {
  modele_.Prepare();
  CreeElements();
  ChoisitPolice();
  Rafraichit();
  // Started at once: the sound plays as "Commencer" plays it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoRelieTexte::CreeElements() {
  // "Recommencer" keeps the same rows: the widgets stay.
  if (gauches_.size() == modele_.Rangees().size()) return;
  for (BoutonTexte* b : std::exchange(gauches_, {}) + std::exchange(droites_, {})) {
    b->hide();
    b->deleteLater();
  }
  for (int i = 0; i < modele_.Rangees().size(); ++i) {
    for (Cote c : {Cote::Gauche, Cote::Droite}) {
      auto* b = new BoutonTexte(QString(), Scene());
      const bool gauche = c == Cote::Gauche;
      b->setObjectName((gauche ? QStringLiteral("Texte_Gauche%1") : QStringLiteral("Texte_Droit%1")).arg(i));
      // Towards the middle, where the link is.
      b->setAlignment((gauche ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      b->hide();
      connect(b, &BoutonTexte::clique, this, [this, c, i] { Touche(c, i); });
      glisseur_->Ajoute(b);
      (gauche ? gauches_ : droites_) << b;
    }
  }
  traits_->raise();
}

QSize ExoRelieTexte::Mesure(BoutonTexte* b, const QString& texte) const {
  const int max = PixelsX(LargeurMax);
  b->setWordWrap(false);
  b->setText(texte);
  QSize s = b->sizeHint();
  if (s.width() <= max) return s;
  // Too long for its half: on several lines.
  b->setWordWrap(true);
  return {max, b->heightForWidth(max)};
}

void ExoRelieTexte::ChoisitPolice() {
  const FichierRelieTexte& f = modele_.Fichier();
  const int n = static_cast<int>(modele_.Rangees().size());
  const double haut = UnitesY(LigneConsigne()->geometry().bottom() + 1) + EcartRangees;
  const double bas = UnitesY(LigneBasse()->y()) - EcartRangees;
  QStringList textes;
  for (const ModeleRelieTexte::Rangee& r : modele_.Rangees())
    textes << TexteAffiche(r.gauche.texte) << TexteAffiche(r.droite.texte);
  // Every part of every line, whichever row it lands in: the rows never change height in play.
  for (const QString& l : modele_.Lignes().mid(0, n)) {
    const qsizetype k = l.indexOf(QLatin1Char('/'));
    textes << TexteAffiche(l.left(k)) << TexteAffiche(l.mid(k + 1));
  }
  const int mx = PixelsX(MargeElement);
  const int my = qMax(1, PixelsY(1.5));
  mesure_->setContentsMargins(mx, my, mx, my);
  double points = qMax(PointsMin, static_cast<double>(TaillePolice(f.taille)));
  for (;;) {
    police_ = PoliceEcran(f.police, points, f.gras, FacteurEchelle());
    mesure_->setFont(police_);
    int hauteur = 0;
    for (const QString& t : std::as_const(textes)) hauteur = qMax(hauteur, Mesure(mesure_, t).height());
    hauteurRangee_ = UnitesY(hauteur);
    const double bloc = n * hauteurRangee_ + EcartRangees * (n - 1);
    if (bloc <= bas - haut || points <= PointsMin) {
      // Centred in the scene's height, kept between the two lines.
      hautRangees_ = (500 - bloc) / 2;
      if (hautRangees_ + bloc > bas) hautRangees_ = bas - bloc;
      hautRangees_ = qMax(hautRangees_, haut);
      break;
    }
    points = qMax(PointsMin, points - qMax(1.0, std::floor(points / 10)));
  }
  points_ = points;
  for (BoutonTexte* b : gauches_ + droites_) {
    b->setFont(police_);
    b->setContentsMargins(mx, my, mx, my);
  }
}

void ExoRelieTexte::PeintElement(Cote c, int i) {
  BoutonTexte* b = Element(c, i);
  const ModeleRelieTexte::Rangee& r = modele_.Rangees()[i];
  const ModeleRelieTexte::Element& e = r.De(c);
  const bool choisi = modele_.Selection(c) == i;
  b->FixeCouleur(CouleurElement(e.sens));
  b->FixeFond(e.sens == Sens::Montre ? TeinteSaisie(Sens::Montre).fond
                                     : (choisi ? TeinteMot(Sens::Neutre).fond : Couleurs::Scene));
  QFont f = police_;
  // A wrong tap is struck out as well as maroon.
  f.setStrikeOut(e.sens == Sens::Faux);
  if (b->font() != f) b->setFont(f);
  // Colour is not the only cue: a screen reader hears the column and the state of the row.
  QString nom = e.texte + (c == Cote::Gauche ? QStringLiteral(", colonne de gauche") : QStringLiteral(", colonne de droite"));
  if (choisi) nom += QStringLiteral(", ") + NomParle(Sens::Choisi);
  if (r.liee) {
    const ModeleRelieTexte::Element& autre = r.De(c == Cote::Gauche ? Cote::Droite : Cote::Gauche);
    nom += QStringLiteral(", reliée à « ") + autre.texte + QStringLiteral(" »");
  }
  if (e.sens != Sens::Neutre && e.sens != Sens::Choisi) nom += QStringLiteral(", ") + NomParle(e.sens);
  b->setAccessibleName(nom);
  b->setCursor(modele_.Cliquable(c, i) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  b->show();
}

void ExoRelieTexte::PlaceElements() {
  for (int i = 0; i < gauches_.size() && i < modele_.Rangees().size(); ++i) {
    const ModeleRelieTexte::Rangee& r = modele_.Rangees()[i];
    const double ecart = r.liee ? 0 : (modele_.Apercu() ? EcartApercu : EcartDistribue);
    const double y = hautRangees_ + i * (hauteurRangee_ + EcartRangees);
    const int haut = PixelsY(y);
    const int hauteur = PixelsY(y + hauteurRangee_) - haut;
    const QSize g = Mesure(gauches_[i], TexteAffiche(r.gauche.texte));
    const QSize d = Mesure(droites_[i], TexteAffiche(r.droite.texte));
    // In pixels from the middle, so that a linked row's elements meet exactly.
    const int fin = PixelsX(Milieu - ecart);
    gauches_[i]->setGeometry(fin - g.width(), haut, g.width(), hauteur);
    droites_[i]->setGeometry(PixelsX(Milieu + ecart), haut, d.width(), hauteur);
  }
}

QPointF ExoRelieTexte::Attache(Cote c, const QRectF& r) const {
  return {c == Cote::Gauche ? r.right() : r.left(), r.center().y()};
}

void ExoRelieTexte::MetTraits() {
  if (Ferme()) return;
  QList<TraitsRelie::Lien> liens;
  for (int i = 0; i < gauches_.size() && i < modele_.Rangees().size(); ++i) {
    const ModeleRelieTexte::Rangee& r = modele_.Rangees()[i];
    if (!r.liee || gauches_[i]->isHidden()) continue;
    const QRectF g = RectUnites(gauches_[i]);
    const QRectF d = RectUnites(droites_[i]);
    TraitsRelie::Lien l;
    l.cadre = g.united(d).adjusted(-2, -1.5, 2, 1.5);
    l.noeud = QPointF(d.left(), d.center().y());
    l.couleur = CouleurElement(r.gauche.sens);
    l.juge = r.trouvee;
    liens << l;
  }
  QRectF selection;
  QLineF fil;
  for (Cote c : {Cote::Gauche, Cote::Droite}) {
    const int i = modele_.Selection(c);
    BoutonTexte* b = Element(c, i);
    if (!b) continue;
    const QRectF r = RectUnites(b);
    selection = r.adjusted(-2, -1.5, 2, 1.5);
    // From the keys towards the element of the other column that has the focus, else towards
    // the pointer once it has left the element.
    Cote cf;
    int f;
    if (Trouve(QApplication::focusWidget(), &cf, &f) && cf != c)
      fil = QLineF(Attache(c, r), Attache(cf, RectUnites(Element(cf, f))));
    else if (pointeur_.x() >= 0 && !r.contains(pointeur_))
      fil = QLineF(Attache(c, r), pointeur_);
  }
  if (enGlisse_ && glisse_ && pointeur_.x() >= 0) fil = QLineF(departGlisse_, pointeur_);
  traits_->Fixe(liens, selection, fil);
  traits_->raise();
}

void ExoRelieTexte::Rafraichit() {
  for (int i = 0; i < gauches_.size() && i < modele_.Rangees().size(); ++i) {
    PeintElement(Cote::Gauche, i);
    PeintElement(Cote::Droite, i);
  }
  PlaceElements();
  MetTraits();
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

bool ExoRelieTexte::Trouve(const QWidget* w, Cote* c, int* i) const {
  if (!w) return false;
  for (Cote cote : {Cote::Gauche, Cote::Droite}) {
    const QList<BoutonTexte*>& liste = cote == Cote::Gauche ? gauches_ : droites_;
    for (int k = 0; k < liste.size(); ++k) {
      if (liste[k] != w) continue;
      *c = cote;
      *i = k;
      return true;
    }
  }
  return false;
}

void ExoRelieTexte::Touche(Cote c, int i) {
  if (Ferme() || EnSequence()) return;
  Reagit(modele_.Touche(c, i));
}

void ExoRelieTexte::Depose(QWidget* piece, const QPoint& global) {
  Cote c;
  int i;
  if (Ferme() || EnSequence() || !Trouve(piece, &c, &i)) return;
  const Cote o = c == Cote::Gauche ? Cote::Droite : Cote::Gauche;
  const QPoint p = Scene()->mapFromGlobal(global);
  int cible = -1;
  for (int k = 0; k < NombreRangees() && cible < 0; ++k)
    if (Element(o, k)->geometry().contains(p)) cible = k;
  // Beside it, on its row and in its half, will do.
  const bool bonCote = c == Cote::Gauche ? p.x() >= PixelsX(Milieu) : p.x() < PixelsX(Milieu);
  for (int k = 0; k < NombreRangees() && cible < 0 && bonCote; ++k) {
    const double y = hautRangees_ + k * (hauteurRangee_ + EcartRangees);
    if (p.y() >= PixelsY(y) && p.y() < PixelsY(y + hauteurRangee_)) cible = k;
  }
  if (cible < 0) return;
  Reagit(modele_.Glisse(c, i, cible));
}

bool ExoRelieTexte::ToucheFenetre(QKeyEvent* event) {
  const int touche = event->key();
  Cote c;
  int i;
  if ((touche == Qt::Key_Up || touche == Qt::Key_Down) && event->modifiers() == Qt::NoModifier &&
      Trouve(QApplication::focusWidget(), &c, &i)) {
    const int j = i + (touche == Qt::Key_Down ? 1 : -1);
    if (BoutonTexte* b = Element(c, j); b && b->isVisible()) b->setFocus(Qt::TabFocusReason);
    return true;
  }
  return EcranExercice::ToucheFenetre(event);
}

bool ExoRelieTexte::focusNextPrevChild(bool suivant) {
  QList<QWidget*> ordre;
  for (BoutonTexte* b : gauches_ + droites_)
    if (b->isVisible()) ordre << b;
  const qsizetype ici = ordre.indexOf(QApplication::focusWidget());
  const qsizetype k = ici + (suivant ? 1 : -1);
  if (ici >= 0 && k >= 0 && k < ordre.size()) {
    ordre[k]->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  // Past either end of the columns, the frame goes on: from the last element (bottom right) to
  // the bottom buttons, from the first (top left) back to the top buttons, as it reads the scene.
  return EcranExercice::focusNextPrevChild(suivant);
}

bool ExoRelieTexte::eventFilter(QObject* objet, QEvent* event) {
  const QEvent::Type type = event->type();
  if (objet == Scene() && type == QEvent::Resize && !Ferme()) {
    // Everything placed in units follows the scene: the rows, then what is drawn over them.
    traits_->setGeometry(Scene()->rect());
    PlaceElements();
    MetTraits();
  }
  if (type == QEvent::Leave && objet == Scene()) {
    pointeur_ = {-1, -1};
    MetTraits();
  }
  if ((type == QEvent::MouseMove || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
      objet->isWidgetType() && static_cast<QWidget*>(objet)->window() == this && !Ferme()) {
    const auto* souris = static_cast<QMouseEvent*>(event);
    const QPoint global = souris->globalPosition().toPoint();
    const QPoint ici = Scene()->mapFromGlobal(global);
    const bool dedans = Scene()->rect().contains(ici);
    pointeur_ = dedans ? QPointF(UnitesX(ici.x()), UnitesY(ici.y())) : QPointF(-1, -1);
    Cote c;
    int i;
    if (type == QEvent::MouseButtonPress && souris->button() == Qt::LeftButton &&
        Trouve(static_cast<QWidget*>(objet), &c, &i)) {
      glisse_ = static_cast<QWidget*>(objet);
      departGlisse_ = Attache(c, RectUnites(glisse_));
      pressionGlobale_ = global;
      enGlisse_ = false;
    } else if (type == QEvent::MouseMove && glisse_ && (souris->buttons() & Qt::LeftButton)) {
      if ((global - pressionGlobale_).manhattanLength() >= QApplication::startDragDistance()) enGlisse_ = true;
    } else if (type == QEvent::MouseButtonRelease) {
      glisse_ = nullptr;
      enGlisse_ = false;
    }
    // Only what is drawn needs the pointer: a selection or a drag.
    if (enGlisse_ || modele_.Selection(Cote::Gauche) >= 0 || modele_.Selection(Cote::Droite) >= 0 ||
        !traits_->Fil().isNull())
      MetTraits();
  }
  return EcranExercice::eventFilter(objet, event);
}

void ExoRelieTexte::Commencer() {
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoRelieTexte::Verifier() { Reagit(modele_.Verifie(false)); }

void ExoRelieTexte::PasserConfirme() { Reagit(modele_.Verifie(true)); }

void ExoRelieTexte::RecommencerConfirme() {
  modele_.Initialise();
  PrepareExercice();
}
