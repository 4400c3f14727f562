/*
 * Lets pieces be dragged through an event filter that Ajoute installs on each one; a single
 * Glisseur follows one piece at a time in piece_, depart_ and origine_. A left press records the
 * start, a move past startDragDistance turns it into a drag, and the release puts the piece back
 * and calls depot_.
 */
#include "screen_services/glisse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

Glisseur::Glisseur(Depot depot, QObject* parent) : QObject(parent), depot_(std::move(depot)) {}

void Glisseur::Ajoute(QWidget* piece) { piece->installEventFilter(this); }

bool Glisseur::eventFilter(QObject* objet, QEvent* event) {
  auto* piece = qobject_cast<QWidget*>(objet);
  const QEvent::Type type = event->type();
  if (!piece || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
                 type != QEvent::MouseButtonRelease))
    return false;
  auto* souris = static_cast<QMouseEvent*>(event);
  const QPoint global = souris->globalPosition().toPoint();
  switch (type) {
    case QEvent::MouseButtonPress:
      // The press is not consumed, so the piece still receives it and a tap keeps working.
      if (souris->button() != Qt::LeftButton) return false;
      piece_ = piece;
      glisse_ = false;
      depart_ = global;
      origine_ = piece->pos();
      return false;
    case QEvent::MouseMove:
      if (piece_ != piece || !(souris->buttons() & Qt::LeftButton)) return false;
      // Manhattan length: moving 3 right and 2 down counts as 5.
      if (!glisse_ && (global - depart_).manhattanLength() >= QApplication::startDragDistance()) {
        glisse_ = true;
        piece->raise();
      }
      if (glisse_) piece->move(origine_ + (global - depart_));
      // Moves are consumed only while dragging, so small moves still reach the piece.
      return glisse_;
    default: {
      // A release without a drag passes through, so the piece sees a complete tap.
      if (piece_ != piece || !glisse_) {
        piece_ = nullptr;
        return false;
      }
      piece_ = nullptr;
      glisse_ = false;
      // The piece is back in its place before depot_ runs, so the screen moves it from there.
      piece->move(origine_);
      depot_(piece, global);
      return true;
    }
  }
}
