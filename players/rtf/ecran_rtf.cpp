#include "players/rtf/ecran_rtf.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include "rich_text/zone_rtf.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

LecteurRTF::LecteurRTF(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("LecteurRTF"));
  setWindowTitle(TitreAppli + QStringLiteral(" - Document"));
  FixeEchapAbandonne(false);
  LigneConsigne()->hide();
  LigneBasse()->hide();
  EtiqCommentaire()->hide();

  DisposeEcran();
  const QString copie = AdapteRTF(demande.fichier, FacteurEchelle(), kw_);

  // "Suite" waits a moment, so that a document is not closed before it is seen.
  minuterie_ = new QTimer(this);
  minuterie_->setObjectName(QStringLiteral("Timer1"));
  minuterie_->setInterval(DelaiSuite);
  minuterie_->setSingleShot(true);
  connect(minuterie_, &QTimer::timeout, this, [this] { Btn(BtnSuite)->show(); });
  Btn(BtnSuite)->hide();
  minuterie_->start();

  const QRect r = RectPixels(cadre_.x(), cadre_.y(), cadre_.width(), cadre_.height());
  zone_ = CreeZoneRTF(Scene(), r.x(), r.y(), r.width(), r.height());
  zone_->setFont(PoliceEcran(QStringLiteral("Arial"), 10, false, FacteurEchelle()));
  // The window keeps the keyboard (Enter closes it) until the pupil clicks into the text.
  zone_->setFocusPolicy(Qt::ClickFocus);
  // Moves over the text reach the hover colours of "Suite".
  zone_->viewport()->setMouseTracking(true);
  VideZoneRTF(zone_);
  ChargeRTF(copie, FormatRTF, zone_);
}

void LecteurRTF::DisposeEcran() {
  BoutonTexte* suite = Btn(BtnSuite);
  suite->FixeTexte(QStringLiteral("Suite"));
  suite->adjustSize();
  const double hauteurSuite = UnitesY(suite->height());
  Deplace(suite, 985 - UnitesX(suite->width()), 495 - hauteurSuite);
  cadre_ = QRectF(5, 5, 990, 500 - hauteurSuite - 10);
  kw_ = static_cast<double>(TailleScene().width()) / LargeurFenetre;
}

bool LecteurRTF::ToucheFenetre(QKeyEvent* event) {
  if (zone_ && !zone_->hasFocus()) {
    // Without the focus in the text, the reading keys still scroll it. The scroll bar is moved
    // directly: a key sent on to it would come back through this window's key filter.
    const QAbstractSlider::SliderAction action = [event] {
      switch (event->key()) {
        case Qt::Key_PageUp:
          return QAbstractSlider::SliderPageStepSub;
        case Qt::Key_PageDown:
          return QAbstractSlider::SliderPageStepAdd;
        case Qt::Key_Up:
          return QAbstractSlider::SliderSingleStepSub;
        case Qt::Key_Down:
          return QAbstractSlider::SliderSingleStepAdd;
        case Qt::Key_Home:
          return QAbstractSlider::SliderToMinimum;
        case Qt::Key_End:
          return QAbstractSlider::SliderToMaximum;
        default:
          return QAbstractSlider::SliderNoAction;
      }
    }();
    if (action != QAbstractSlider::SliderNoAction) {
      zone_->verticalScrollBar()->triggerAction(action);
      return true;
    }
  }
  return EcranExercice::ToucheFenetre(event);
}

bool LecteurRTF::ToucheEntree() {
  // Typed into the text, Enter makes a new line there.
  if (zone_ && zone_->hasFocus()) return false;
  // Enter closes the reader at once, even before "Suite" shows.
  Suite();
  return true;
}
