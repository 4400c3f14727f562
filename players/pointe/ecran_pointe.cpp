/*
 * Shows the pointing exercise. ImagePointe turns clicks, taps and Space at a keyboard sight into
 * points in thousandths of the picture and emits pointe. ExoPointe passes each point to its
 * ModelePointe and repaints the zones from the model's state in Rafraichit. Zone widgets and
 * markers are children of the picture and store their rectangle in thousandths as a property, so
 * every resize places them again. The constructor loads the model and lays the screen out, then
 * prepares it unless it is empty. "Recommencer" initialises the model and prepares again.
 */
#include "players/pointe/ecran_pointe.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/images.h"
#include "screen_services/lecteurs.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

// The picture's frame in units: 15 from the left, 970 wide, 5 clear of each rule. Trait is the
// markers' pen width in pixels.
constexpr double Gauche = 15;
constexpr double Largeur = 970;
constexpr double Ecart = 5;
constexpr int Trait = 4;
// CleMilliemes holds a child's rectangle in thousandths, read back by PlaceTout; CleZone marks a
// zone widget for the hand cursor.
const char* const CleMilliemes = "orvalisMilliemes";
const char* const CleZone = "orvalisZone";

// The sight of the keys: a ring and a cross, black edged with white so that it shows on any
// picture.
class MireViseur : public QWidget {
 public:
  explicit MireViseur(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Viseur"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(33, 33);
  }

 protected:
  // Drawn twice, white at width 5 and then black at width 2 on top, so the black strokes get white
  // edges. The ring has radius 10 and the arms run from 4 to 15 pixels off the centre, inside the
  // 33 by 33 widget.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    for (const auto& [couleur, largeur] : {std::pair{QColor(Qt::white), 5}, std::pair{QColor(Qt::black), 2}}) {
      p.setPen(QPen(couleur, largeur));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(c, 10, 10);
      p.drawLine(QPointF(c.x() - 15, c.y()), QPointF(c.x() - 4, c.y()));
      p.drawLine(QPointF(c.x() + 4, c.y()), QPointF(c.x() + 15, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - 15), QPointF(c.x(), c.y() - 4));
      p.drawLine(QPointF(c.x(), c.y() + 4), QPointF(c.x(), c.y() + 15));
    }
  }
};

// Zones are numbered from one: index 2 is "zone 3". A marked zone says "marquée"; a judged one
// adds NomParle of its state; a neutral one gives the number alone.
QString NomZone(int k, const ModelePointe::Zone& z) {
  QString nom = QStringLiteral("zone %1").arg(k + 1);
  if (z.sens == Sens::Choisi) return nom + QStringLiteral(" : marquée");
  if (z.sens != Sens::Neutre) nom += QStringLiteral(" : ") + NomParle(z.sens);
  return nom;
}

}  // namespace

// ---- Repere ----

Repere::Repere(Forme forme, QWidget* parent) : QWidget(parent), forme_(forme) {
  // The picture under it takes the clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Hidden until PeintZone sets its visibility from the zone's state.
  hide();
}

void Repere::Montre(const QColor& couleur, bool tirets, bool coche) {
  // Called at every refresh; unchanged settings cause no repaint.
  if (couleur == couleur_ && tirets == tirets_ && coche == coche_) return;
  couleur_ = couleur;
  tirets_ = tirets;
  coche_ = coche;
  update();
}

void Repere::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect());
  // CroixG runs top left to bottom right and CroixD top right to bottom left, both 3 pixels in, so
  // the two make an X.
  if (forme_ != Forme::Cadre) {
    p.setPen(QPen(couleur_, Trait, Qt::SolidLine, Qt::RoundCap));
    if (forme_ == Forme::CroixG)
      p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
    else
      p.drawLine(QPointF(r.right() - 3, r.top() + 3), QPointF(r.left() + 3, r.bottom() - 3));
    return;
  }
  p.setPen(QPen(couleur_, Trait, tirets_ ? Qt::DashLine : Qt::SolidLine));
  p.setBrush(Qt::NoBrush);
  // The border is inset by half the pen so the stroke stays inside the widget; the corner radius
  // is at most 8, or a quarter of the shorter side: a 20 by 12 zone gets 3.
  const double rayon = qMin(8.0, qMin(r.width(), r.height()) / 4);
  p.drawRoundedRect(r.adjusted(Trait / 2.0, Trait / 2.0, -Trait / 2.0, -Trait / 2.0), rayon, rayon);
  if (!coche_) return;
  // A check in the top right corner: found is not said by the colour alone.
  const double c = qBound(10.0, qMin(r.width(), r.height()) / 3, 24.0);
  QPainterPath coche;
  coche.moveTo(r.right() - c - 2, r.top() + c * 0.55);
  coche.lineTo(r.right() - c * 0.6 - 2, r.top() + c * 0.9);
  coche.lineTo(r.right() - 4, r.top() + 4);
  p.setPen(QPen(Qt::white, Trait + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(coche);
  p.setPen(QPen(couleur_.darker(160), Trait, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(coche);
}

// ---- ImagePointe ----

ImagePointe::ImagePointe(QWidget* parent) : QLabel(parent), mire_(new MireViseur(this)) {
  setObjectName(QStringLiteral("Image"));
  // StrongFocus lets Tab reach the picture; mouse tracking delivers moves without a button held,
  // for the cursor.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAccessibleDescription(
      QStringLiteral("Flèches : déplacer le viseur (avec Maj : plus vite). Espace : cliquer où vise le viseur."));
  mire_->hide();
}

void ImagePointe::PlaceEnMilliemes(QWidget* w, const QRectF& r) {
  // The rectangle is stored so that PlaceTout can apply it again at every resize.
  w->setProperty(CleMilliemes, r);
  w->setGeometry(PixelsZone(r, size()));
}

QPoint ImagePointe::PointEn(const QPointF& milliemes) const {
  // The pixel whose centre is nearest.
  const auto pixel = [](double m, int cote) { return qBound(0, int(std::floor(m * cote / 1000.0)), qMax(0, cote - 1)); };
  return QPoint(pixel(milliemes.x(), width()), pixel(milliemes.y(), height()));
}

void ImagePointe::FixeViseur(const QPointF& milliemes) {
  // Inside the picture: the last thousandth is still on it.
  viseur_ = QPointF(qBound(0.0, milliemes.x(), 999.0), qBound(0.0, milliemes.y(), 999.0));
  mire_->move(PointEn(viseur_) - QPoint(mire_->width() / 2, mire_->height() / 2));
  Q_EMIT viseurDeplace(viseur_);
}

void ImagePointe::FixeEnJeu(bool enJeu) {
  enJeu_ = enJeu;
  // A locked picture keeps the focus it has, but Tab goes past it.
  setFocusPolicy(enJeu ? Qt::StrongFocus : Qt::ClickFocus);
  // The sight shows only in play and while the picture has the focus.
  mire_->setVisible(enJeu && hasFocus());
}

void ImagePointe::PlaceTout() {
  // Only children carrying CleMilliemes are placed again; the sight has none, so it is moved on
  // its own and raised above the markers.
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    const QVariant r = o->property(CleMilliemes);
    if (w && r.isValid()) w->setGeometry(PixelsZone(r.toRectF(), size()));
  }
  mire_->move(PointEn(viseur_) - QPoint(mire_->width() / 2, mire_->height() / 2));
  mire_->raise();
}

void ImagePointe::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  PlaceTout();
}

void ImagePointe::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  event->accept();
  // The press is enough: a tap acts as a click. The point is the pixel's centre.
  const QPointF m = VersMilliemes(event->position() + QPointF(0.5, 0.5), size());
  Q_EMIT pointe(m);
}

void ImagePointe::mouseMoveEvent(QMouseEvent* event) {
  bool surZone = false;
  // Zones take no mouse events, so the picture itself tests whether the pointer lies over any
  // zone.
  for (QObject* o : children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->property(CleZone).toBool() && w->geometry().contains(event->position().toPoint())) surZone = true;
  }
  setCursor(surZone ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QLabel::mouseMoveEvent(event);
}

void ImagePointe::keyPressEvent(QKeyEvent* event) {
  // The keypad flag is dropped so keypad arrows act like the others. Any modifier other than Shift
  // sends the key to QLabel through the default case. Example: Shift+Right at 980 gives 1030,
  // which FixeViseur holds to 999.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const double pas = mods == Qt::ShiftModifier ? GrandPas : Pas;
  const bool simple = mods == Qt::NoModifier || mods == Qt::ShiftModifier;
  QPointF v = viseur_;
  switch (simple ? event->key() : 0) {
    case Qt::Key_Left:
      v.rx() -= pas;
      break;
    case Qt::Key_Right:
      v.rx() += pas;
      break;
    case Qt::Key_Up:
      v.ry() -= pas;
      break;
    case Qt::Key_Down:
      v.ry() += pas;
      break;
    case Qt::Key_Space:
      // Held down, the key would mark and unmark again and again.
      if (!event->isAutoRepeat()) Q_EMIT pointe(viseur_);
      event->accept();
      return;
    default:
      QLabel::keyPressEvent(event);
      return;
  }
  event->accept();
  FixeViseur(v);
}

void ImagePointe::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  mire_->raise();
  // Raised above markers created since; shown only while in play.
  mire_->setVisible(enJeu_);
}

void ImagePointe::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  mire_->hide();
}

// ---- ExoPointe ----

ExoPointe::ExoPointe(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoPointe"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenrePointe);
  // The model's Pointage is handed to the shared frame, which shows its buttons and counters.
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Reussi});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));
  image_ = new ImagePointe(Scene());
  image_->hide();
  connect(image_, &ImagePointe::pointe, this, &ExoPointe::Pointe);
  connect(image_, &ImagePointe::viseurDeplace, this, &ExoPointe::DecritViseur);

  QString dossier;
  // The model is loaded before DisposeEcran, which reads the instruction from it.
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierPointe& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  DisposeEcran();

  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoPointe::DisposeEcran() {
  DisposeBarre();
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, consigne, 14);
  // The picture's frame runs from 5 units under the instruction's line to 5 units above the lower
  // line; its height never goes below zero.
  const double haut = UnitesY(LigneConsigne()->geometry().bottom() + 1) + Ecart;
  const double bas = UnitesY(LigneBasse()->y()) - Ecart;
  cadre_ = QRectF(Gauche, haut, Largeur, qMax(0.0, bas - haut));
}

bool ExoPointe::AfficheImage() {
  const MesureImage mesure = TailleImage(modele_.Points().CheminImage());
  // Fitted in pixels: a unit is not as wide as it is tall, and the picture keeps its shape.
  const QRect cadre = RectPixels(cadre_.x(), cadre_.y(), cadre_.width(), cadre_.height());
  // An empty fitted rectangle means no picture could be shown.
  if (AjusteImage(cadre, image_, mesure).isEmpty()) return false;
  image_->setAccessibleName(QStringLiteral("Image ") + modele_.Fichier().image);
  return true;
}

void ExoPointe::PrepareExercice() {
  if (!AfficheImage()) {
    // Without its picture the screen cannot be played; the pupil still has a way on.
    const QString nom = modele_.Fichier().image;
    Dialogues().Message(windowTitle(),
                        nom.isEmpty() ? QStringLiteral("Cet exercice n'indique pas son image : il ne peut pas être fait.")
                                      : QStringLiteral("L'image « %1 » est introuvable ou illisible : cet exercice ne "
                                                       "peut pas être fait.")
                                            .arg(nom),
                        ServiceDialogues::Icone::Avertissement);
    // Zones are still made from the model's count, so the screen's lists match the model.
    modele_.SansImage();
    CreeZones();
    Rafraichit();
    return;
  }
  modele_.Prepare();
  CreeZones();
  for (int k = 0; k < NombreZones(); ++k) PlaceZone(k);
  // The sight starts at the picture's centre.
  image_->FixeViseur({500, 500});
  Rafraichit();
  // Started at once: the sound plays as "Commencer" plays it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoPointe::CreeZones() {
  // "Recommencer" keeps the same zones: the widgets stay.
  if (zones_.size() == modele_.NombreZones()) return;
  qDeleteAll(std::exchange(zones_, {}));
  qDeleteAll(std::exchange(gagne_, {}));
  qDeleteAll(std::exchange(perduG_, {}));
  qDeleteAll(std::exchange(perduD_, {}));
  for (int k = 0; k < modele_.NombreZones(); ++k) {
    auto* zone = new QWidget(image_);
    zone->setObjectName(QStringLiteral("Bouton%1").arg(k));
    zone->setProperty(CleZone, true);
    // Clicks pass through the zone to the picture, which reports the point.
    zone->setAttribute(Qt::WA_TransparentForMouseEvents);
    zones_ << zone;
    gagne_ << new Repere(Repere::Forme::Cadre, image_);
    perduG_ << new Repere(Repere::Forme::CroixG, image_);
    perduD_ << new Repere(Repere::Forme::CroixD, image_);
    gagne_.back()->setObjectName(QStringLiteral("Repere_gagne%1").arg(k));
    perduG_.back()->setObjectName(QStringLiteral("Repere_perduG%1").arg(k));
    perduD_.back()->setObjectName(QStringLiteral("Repere_perduD%1").arg(k));
    // A trap's cross has a fixed colour; only its visibility changes later.
    perduG_.back()->Montre(Piege, false, false);
    perduD_.back()->Montre(Piege, false, false);
  }
  // The sight stays above the widgets just created.
  if (image_->Mire()) image_->Mire()->raise();
}

void ExoPointe::PlaceZone(int k) {
  const QRectF r = modele_.Zones()[k].rect;
  // The zone and its three markers share one rectangle; the markers are raised above the zone
  // widget.
  for (QWidget* w : {zones_[k], static_cast<QWidget*>(gagne_[k]), static_cast<QWidget*>(perduG_[k]),
                     static_cast<QWidget*>(perduD_[k])}) {
    image_->PlaceEnMilliemes(w, r);
    if (w != zones_[k]) w->raise();
  }
  zones_[k]->show();
  image_->Mire()->raise();
}

void ExoPointe::PeintZone(int k) {
  const ModelePointe::Zone& z = modele_.Zones()[k];
  // Marked: blue, dashed. Found: green with a check. Trap: red border and both cross strokes. Any
  // other state takes CouleurTexte of that state.
  switch (z.sens) {
    case Sens::Choisi:
      gagne_[k]->Montre(Marque, true, false);
      break;
    case Sens::Juste:
      gagne_[k]->Montre(Trouvee, false, true);
      break;
    case Sens::Faux:
      gagne_[k]->Montre(Piege, false, false);
      break;
    default:
      gagne_[k]->Montre(CouleurTexte(z.sens), false, false);
      break;
  }
  gagne_[k]->setVisible(z.marquee);
  perduG_[k]->setVisible(z.sens == Sens::Faux);
  perduD_[k]->setVisible(z.sens == Sens::Faux);
  // Colour is not the only cue: a screen reader hears the state too.
  zones_[k]->setAccessibleName(NomZone(k, z));
}

void ExoPointe::DecritViseur() {
  const int k = modele_.ZoneEn(image_->Viseur());
  image_->Mire()->setAccessibleName(k < 0 ? QStringLiteral("Viseur hors des zones")
                                          : QStringLiteral("Viseur sur la ") + NomZone(k, modele_.Zones()[k]));
}

void ExoPointe::Rafraichit() {
  // Paints every zone present in both the screen's lists and the model.
  for (int k = 0; k < zones_.size() && k < modele_.NombreZones(); ++k) PeintZone(k);
  image_->FixeEnJeu(modele_.EnJeu());
  DecritViseur();
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoPointe::Pointe(const QPointF& milliemes) {
  // Points are dropped while Ferme() or EnSequence() is true; otherwise the model's Reaction goes
  // to Reagit.
  if (Ferme() || EnSequence()) return;
  Reagit(modele_.Pointe(milliemes));
}

void ExoPointe::Commencer() {
  modele_.Commence();
  // The repeat button's tag holds the sound path set in the constructor.
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoPointe::Verifier() {
  // false for "Vérifier"; "Passer" below passes true.
  modele_.VerifieZones(false);
  Rafraichit();
}

void ExoPointe::PasserConfirme() {
  modele_.VerifieZones(true);
  Rafraichit();
}

void ExoPointe::RecommencerConfirme() {
  // PrepareExercice keeps the zone widgets when the zone count is the same.
  modele_.Initialise();
  PrepareExercice();
}
