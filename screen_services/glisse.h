#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Lets the pupil drag a piece with a finger or the mouse: past the drag distance the piece
// follows; released, it goes back to its place and the screen is told where it was dropped (the
// screen then moves it as a tap would). A press and release without moving stays a tap.
class Glisseur : public QObject {
 public:
  // depot: the piece, and the point where it was dropped in global coordinates.
  using Depot = std::function<void(QWidget* piece, const QPoint& global)>;

  Glisseur(Depot depot, QObject* parent);
  void Ajoute(QWidget* piece);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  Depot depot_;
  QWidget* piece_ = nullptr;
  bool glisse_ = false;
  QPoint depart_;
  QPoint origine_;
};
