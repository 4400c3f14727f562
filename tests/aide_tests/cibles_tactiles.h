#pragma once

// What the tests of tap targets share: the targets a window shows, and what is wrong with their
// areas. Header only: for tests that link the screens.

#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "screen_services/bouton_texte.h"
#include "screen_services/zone_tactile.h"

// A widget that takes taps, in its window's coordinates: its own rectangle (the text, for a text
// button) and the area of its taps.
struct CibleTactile {
  QWidget* widget;
  QRect texte;
  QRect zone;
  QRect parent;
};

inline QList<CibleTactile> CiblesTactiles(QWidget* fenetre) {
  QList<CibleTactile> cibles;
  for (QWidget* w : fenetre->findChildren<QWidget*>()) {
    if (w->window() != fenetre || !w->isVisible() || !EstInteractif(w)) continue;
    // The inner parts of a list or a text area are that list's.
    bool dedans = false;
    for (QWidget* p = w->parentWidget(); p != fenetre; p = p->parentWidget()) dedans = dedans || EstInteractif(p);
    if (dedans) continue;
    const QPoint origine = w->parentWidget()->mapTo(fenetre, QPoint());
    const auto* bouton = qobject_cast<const BoutonTexte*>(w);
    cibles << CibleTactile{w, w->geometry().translated(origine),
                           (bouton ? bouton->ZoneTactile() : w->geometry()).translated(origine),
                           w->parentWidget()->rect().translated(origine)};
  }
  return cibles;
}

// The focus ring shown in fenetre, or nullptr.
inline QWidget* AnneauVisible(QWidget* fenetre) {
  for (QWidget* w : fenetre->findChildren<QWidget*>(QStringLiteral("AnneauFocus")))
    if (w->isVisible()) return w;
  return nullptr;
}

// The square of CoteTactile around a rectangle, inside its parent: what a text button asks for.
inline QRect CarreVoulu(const QRect& texte, const QRect& parent) {
  QRect carre(0, 0, qMin(qMax(texte.width(), CoteTactile), parent.width()),
              qMin(qMax(texte.height(), CoteTactile), parent.height()));
  carre.moveCenter(texte.center());
  carre.moveLeft(qBound(parent.left(), carre.left(), parent.right() - carre.width() + 1));
  carre.moveTop(qBound(parent.top(), carre.top(), parent.bottom() - carre.height() + 1));
  return carre;
}

// What is wrong with the text buttons of fenetre: an area that does not hold its whole text or
// goes beyond its parent, one that meets another target, one smaller than its square although
// that square meets no other target, or a tap beside the text that does not reach it.
inline QStringList DefautsCibles(QWidget* fenetre) {
  QStringList defauts;
  const QList<CibleTactile> cibles = CiblesTactiles(fenetre);
  const auto nom = [](const CibleTactile& c) {
    const auto* b = qobject_cast<const BoutonTexte*>(c.widget);
    return QStringLiteral("%1 « %2 »").arg(c.widget->objectName(), b ? b->text() : QString());
  };
  const auto voulu = [](const CibleTactile& c) {
    return qobject_cast<const BoutonTexte*>(c.widget) ? CarreVoulu(c.texte, c.parent) : c.texte;
  };
  for (const CibleTactile& c : cibles) {
    if (!qobject_cast<const BoutonTexte*>(c.widget)) continue;
    if (!c.zone.contains(c.texte)) defauts << nom(c) + QStringLiteral(" : zone sans tout son texte");
    if (!c.parent.contains(c.zone)) defauts << nom(c) + QStringLiteral(" : zone hors de son parent");
    bool place = true;
    for (const CibleTactile& autre : cibles) {
      // Pieces laid on each other on purpose (equal labels) share their place.
      if (autre.widget == c.widget || autre.texte.intersects(c.texte)) continue;
      if (c.zone.intersects(autre.zone)) defauts << nom(c) + QStringLiteral(" : zone sur ") + nom(autre);
      place = place && !CarreVoulu(c.texte, c.parent).intersects(voulu(autre));
    }
    if (place && !c.zone.contains(CarreVoulu(c.texte, c.parent)))
      defauts << nom(c) + QStringLiteral(" : %1 x %2 alors que la place ne manque pas")
                              .arg(c.zone.width())
                              .arg(c.zone.height());
    // A button that cannot be pressed takes no tap, beside its text or on it.
    if (!c.widget->isEnabled()) continue;
    // A point of the area outside the text, where the text's margin is largest.
    const QPoint cote = c.zone.top() < c.texte.top() ? QPoint(c.texte.center().x(), c.zone.top())
                                                     : QPoint(c.texte.center().x(), c.zone.bottom());
    QWidget* sous = fenetre->childAt(cote);
    if (!c.texte.contains(cote) && BoutonVoisin(sous ? sous : fenetre, fenetre->mapToGlobal(cote)) != c.widget)
      defauts << nom(c) + QStringLiteral(" : une touche à côté du texte ne l'atteint pas");
  }
  return defauts;
}
