#include "screen_services/bouton_texte.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "screen_services/palette.h"
#include "screen_services/zone_tactile.h"

namespace {

// The dotted ring of the focused button, drawn a little outside its text, within its area. It
// takes no taps.
class AnneauFocus : public QWidget {
 public:
  explicit AnneauFocus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AnneauFocus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

  void Entoure(BoutonTexte* bouton) {
    cible_ = bouton;
    const QRect autour = bouton->geometry().adjusted(-MargeTactile, -MargeTactile, MargeTactile, MargeTactile);
    setGeometry(autour & bouton->ZoneTactile() & parentWidget()->rect());
    show();
    raise();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!cible_) return;
    // White letters stand on their own background: the ring takes that colour instead.
    QColor couleur = cible_->Couleur();
    if (couleur.lightness() > 200 && cible_->Fond().isValid()) couleur = cible_->Fond();
    QPainter p(this);
    p.setPen(QPen(couleur, 2, Qt::DotLine));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }

 private:
  QPointer<BoutonTexte> cible_;
};

// Watches the whole application: whether the pupil's last move was a key or a tap (the ring
// shows only after keys), and the taps that land beside a text button within its area, which it
// carries to the button.
class Aiguillage : public QObject {
 public:
  explicit Aiguillage(QObject* parent) : QObject(parent) {}

  bool clavier = true;

  void PlaceAnneau() {
    auto* b = qobject_cast<BoutonTexte*>(QApplication::focusWidget());
    if (!b || !clavier || !b->isVisible() || !b->parentWidget()) {
      if (anneau_) anneau_->hide();
      return;
    }
    if (anneau_ && anneau_->parentWidget() != b->parentWidget()) delete anneau_;
    if (!anneau_) anneau_ = new AnneauFocus(b->parentWidget());
    anneau_->Entoure(b);
  }

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
        ChangeMode(true);
        return false;
      case QEvent::TouchBegin:
        ChangeMode(false);
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        break;
      default:
        return false;
    }
    auto* w = qobject_cast<QWidget*>(objet);
    if (!w) return false;
    auto* souris = static_cast<QMouseEvent*>(event);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      ChangeMode(false);
      if (souris->button() != Qt::LeftButton) return false;
      BoutonTexte* b = BoutonVoisin(w, souris->globalPosition().toPoint());
      if (!b) return false;
      porte_ = b;
      Transmet(b, souris);
      return true;
    }
    if (porte_) {
      const QPointer<BoutonTexte> b = porte_;
      if (type == QEvent::MouseButtonRelease && souris->buttons() == Qt::NoButton) porte_ = nullptr;
      Transmet(b, souris);
      return true;
    }
    // Over the area beside a button: its hover colour, as over the button itself.
    if (type == QEvent::MouseMove && souris->buttons() == Qt::NoButton) {
      if (BoutonTexte* b = BoutonVoisin(w, souris->globalPosition().toPoint())) Q_EMIT b->survole();
    }
    return false;
  }

 private:
  void ChangeMode(bool clavier) {
    if (this->clavier == clavier) return;
    this->clavier = clavier;
    // A tap: the ring goes, and the focus with it, so that Space presses nothing unseen.
    if (auto* b = qobject_cast<BoutonTexte*>(QApplication::focusWidget()); b && !clavier)
      b->window()->setFocus(Qt::MouseFocusReason);
    PlaceAnneau();
  }

  static void Transmet(BoutonTexte* b, QMouseEvent* souris) {
    souris->accept();
    if (!b) return;
    QMouseEvent copie(souris->type(), b->mapFromGlobal(souris->globalPosition()), souris->scenePosition(),
                      souris->globalPosition(), souris->button(), souris->buttons(), souris->modifiers(),
                      souris->pointingDevice());
    QCoreApplication::sendEvent(b, &copie);
  }

  QPointer<BoutonTexte> porte_;
  QPointer<AnneauFocus> anneau_;
};

Aiguillage& LAiguillage() {
  static QPointer<Aiguillage> aiguillage;
  if (!aiguillage) {
    aiguillage = new Aiguillage(qApp);
    qApp->installEventFilter(aiguillage);
    QObject::connect(qApp, &QApplication::focusChanged, aiguillage, [] { LAiguillage().PlaceAnneau(); });
  }
  return *aiguillage;
}

}  // namespace

BoutonTexte::BoutonTexte(const QString& texte, QWidget* parent) : QLabel(parent) {
  LAiguillage();
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches it; a click leaves the focus where it is (in the gap being typed).
  setFocusPolicy(Qt::TabFocus);
  setMouseTracking(true);
  setAlignment(Qt::AlignCenter);
  // A little room around the text, so that a coloured background does not touch the letters.
  setContentsMargins(3, 1, 3, 1);
  FixeTexte(texte);
}

void BoutonTexte::FixeTexte(const QString& texte) {
  setText(texte);
  setAccessibleName(texte);
  adjustSize();
}

void BoutonTexte::FixeCouleur(const QColor& couleur) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, couleur);
  // A button that cannot be pressed (setEnabled(false)) says so in grey.
  p.setColor(QPalette::Disabled, QPalette::WindowText, Couleurs::BoutonInactif);
  setPalette(p);
}

QColor BoutonTexte::Couleur() const { return palette().color(QPalette::WindowText); }

void BoutonTexte::FixeFond(const QColor& fond) {
  QPalette p = palette();
  if (fond.isValid()) p.setColor(QPalette::Window, fond);
  setPalette(p);
  setAutoFillBackground(fond.isValid());
}

QColor BoutonTexte::Fond() const {
  return autoFillBackground() ? palette().color(QPalette::Window) : QColor();
}

void BoutonTexte::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  appuye_ = true;
  event->accept();
  Q_EMIT appuye();
}

void BoutonTexte::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !appuye_) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  appuye_ = false;
  event->accept();
  Q_EMIT relache();
  const QPoint ici = event->position().toPoint();
  if (rect().contains(ici) || ZoneTactile().contains(mapToParent(ici))) Q_EMIT clique();
}

void BoutonTexte::mouseMoveEvent(QMouseEvent* event) {
  // Kept here: passed on, the move would reach the window's surface and undo the hover colour.
  event->accept();
  Q_EMIT survole();
}

void BoutonTexte::enterEvent(QEnterEvent* event) {
  Q_EMIT survole();
  QLabel::enterEvent(event);
}

QRect BoutonTexte::ZoneTactile() const { return ::ZoneTactile(this); }

void BoutonTexte::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
    QLabel::keyPressEvent(event);
    return;
  }
  event->accept();
  // Held down, the key would press it again and again.
  if (!event->isAutoRepeat()) Q_EMIT clique();
}

void BoutonTexte::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  if (!LAiguillage().clavier) {
    // Moved here after a tap (the focused widget was hidden): the focus goes back to the window,
    // so that a stray Space presses nothing the pupil cannot see.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (hasFocus() && !LAiguillage().clavier) window()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
  }
}

void BoutonTexte::moveEvent(QMoveEvent* event) {
  QLabel::moveEvent(event);
  if (hasFocus()) LAiguillage().PlaceAnneau();
}

void BoutonTexte::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (hasFocus()) LAiguillage().PlaceAnneau();
}

void BoutonTexte::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::PaletteChange && hasFocus()) LAiguillage().PlaceAnneau();
}

void BoutonTexte::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  // Hidden with the focus and nowhere for it to go: the ring goes all the same.
  if (hasFocus()) LAiguillage().PlaceAnneau();
}
