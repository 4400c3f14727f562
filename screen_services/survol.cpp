/*
 * Keeps the hover colours of one window's text buttons. Each added button starts in CouleurDepart,
 * and its survole signal repaints every registered button, with that one highlighted. An
 * application-wide event filter sets them all back to the normal colour when the pointer moves
 * over any other widget of the same window.
 */
#include "screen_services/survol.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "screen_services/bouton_texte.h"
#include "text_data/reglages.h"

SurvolBoutons::SurvolBoutons(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
  // The application sees every move, also over the labels and boxes that do not track the
  // pointer themselves.
  qApp->installEventFilter(this);
}

void SurvolBoutons::Ajoute(BoutonTexte* bouton) {
  boutons_.append(bouton);
  bouton->FixeCouleur(CouleurDepart);
  connect(bouton, &BoutonTexte::survole, this, [this, bouton] { Peint(bouton); });
}

void SurvolBoutons::Peint(const BoutonTexte* survole) {
  const QColor normale = QColor::fromRgb(CouleurNormale);
  const QColor survol = QColor::fromRgb(CouleurSurvol);
  // Buttons deleted since they were added read as null through QPointer and are skipped.
  for (const QPointer<BoutonTexte>& b : std::as_const(boutons_))
    if (b) b->FixeCouleur(b == survole ? survol : normale);
}

bool SurvolBoutons::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() == QEvent::MouseMove && objet->isWidgetType()) {
    auto* w = static_cast<QWidget*>(objet);
    auto* bouton = qobject_cast<BoutonTexte*>(w);
    if (w->window() == fenetre_ && !(bouton && boutons_.contains(bouton))) Peint(nullptr);
  }
  return QObject::eventFilter(objet, event);
}
