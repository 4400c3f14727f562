#include "screen_services/zone_tactile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QWidget>

#include "screen_services/bouton_texte.h"

namespace {

// A child shown with its parent; the parent itself may not be on screen yet.
bool Montre(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

bool ContientInteractif(const QWidget* w) {
  if (EstInteractif(w)) return true;
  for (const QObject* o : w->children()) {
    const auto* enfant = qobject_cast<const QWidget*>(o);
    if (enfant && !enfant->isWindow() && Montre(enfant) && ContientInteractif(enfant)) return true;
  }
  return false;
}

// The rectangle grown around its centre, slid back inside cadre.
QRect Agrandie(const QRect& texte, const QRect& cadre) {
  QRect zone(0, 0, qMin(qMax(texte.width() + 2 * MargeTactile, CoteTactile), cadre.width()),
             qMin(qMax(texte.height() + 2 * MargeTactile, CoteTactile), cadre.height()));
  zone.moveCenter(texte.center());
  if (zone.left() < cadre.left()) zone.moveLeft(cadre.left());
  if (zone.right() > cadre.right()) zone.moveRight(cadre.right());
  if (zone.top() < cadre.top()) zone.moveTop(cadre.top());
  if (zone.bottom() > cadre.bottom()) zone.moveBottom(cadre.bottom());
  return zone.united(texte);
}

// The zone stops half-way between texte and autre, across the widest free band between them.
// Both sides cut at the same pixel, whichever computes it: their areas cannot meet.
QRect Coupe(QRect zone, const QRect& texte, const QRect& autre) {
  const int ecartX = qMax(autre.left() - texte.right(), texte.left() - autre.right()) - 1;
  const int ecartY = qMax(autre.top() - texte.bottom(), texte.top() - autre.bottom()) - 1;
  if (ecartX >= ecartY) {
    if (autre.left() > texte.right())
      zone.setRight(qMin(zone.right(), (texte.right() + autre.left()) / 2));
    else
      zone.setLeft(qMax(zone.left(), (autre.right() + texte.left()) / 2 + 1));
  } else {
    if (autre.top() > texte.bottom())
      zone.setBottom(qMin(zone.bottom(), (texte.bottom() + autre.top()) / 2));
    else
      zone.setTop(qMax(zone.top(), (autre.bottom() + texte.top()) / 2 + 1));
  }
  return zone;
}

}  // namespace

bool EstInteractif(const QWidget* w) {
  return qobject_cast<const BoutonTexte*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QAbstractScrollArea*>(w) || (w->focusPolicy() & Qt::ClickFocus);
}

QRect ZoneTactile(const QWidget* bouton) {
  const QRect texte = bouton->geometry();
  const QWidget* parent = bouton->parentWidget();
  if (!parent || bouton->isWindow()) return texte;
  const QRect cadre = parent->rect();
  QRect zone = Agrandie(texte, cadre);
  for (const QObject* o : parent->children()) {
    const auto* voisin = qobject_cast<const QWidget*>(o);
    if (!voisin || voisin == bouton || voisin->isWindow() || !Montre(voisin) || !ContientInteractif(voisin))
      continue;
    const QRect autre = voisin->geometry();
    if (texte.intersects(autre)) continue;
    // Another text button may grow towards this one as far as its own full area.
    const QRect portee = qobject_cast<const BoutonTexte*>(voisin) ? Agrandie(autre, cadre) : autre;
    if (zone.intersects(portee)) zone = Coupe(zone, texte, autre);
  }
  return zone;
}

BoutonTexte* BoutonVoisin(const QWidget* sous, const QPoint& global) {
  if (!sous) return nullptr;
  for (const QWidget* w = sous; w; w = w->parentWidget()) {
    if (EstInteractif(w)) return nullptr;
    if (w->isWindow()) break;
  }
  for (BoutonTexte* b : sous->window()->findChildren<BoutonTexte*>()) {
    if (!b->isVisible() || !b->isEnabled() || b->window() != sous->window()) continue;
    const QPoint ici = b->parentWidget()->mapFromGlobal(global);
    // The whole area is worked out only near the button: the pointer moves often.
    if (Agrandie(b->geometry(), b->parentWidget()->rect()).contains(ici) && ZoneTactile(b).contains(ici)) return b;
  }
  return nullptr;
}
