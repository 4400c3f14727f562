#include "screen_services/bouton_texte.h"

#include <QMouseEvent>

BoutonTexte::BoutonTexte(const QString& texte, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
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
  if (rect().contains(event->position().toPoint())) Q_EMIT clique();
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
