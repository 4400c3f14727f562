#pragma once

#include <QColor>
#include <QLabel>

// A text used as a button: a label that holds its caption (screen readers and the GUI driver
// find it), sized to its text, with a pointing hand and a single click or tap. Its tag holds
// what the button acts on (a sound, a linked document). Tab reaches it and Space presses it; a
// dotted ring around it shows the focus while the pupil uses the keys. A tap beside it, within
// its area (zone_tactile.h), counts as on it.
class BoutonTexte : public QLabel {
  Q_OBJECT

 public:
  explicit BoutonTexte(const QString& texte = QString(), QWidget* parent = nullptr);

  // Caption and accessible name, then the size of the text.
  void FixeTexte(const QString& texte);
  QString Tag() const { return tag_; }
  void FixeTag(const QString& tag) { tag_ = tag; }

  void FixeCouleur(const QColor& couleur);
  QColor Couleur() const;
  // An opaque background; an invalid colour makes it transparent again.
  void FixeFond(const QColor& fond);
  QColor Fond() const;

  // The area that takes its taps, in its parent's coordinates.
  QRect ZoneTactile() const;

 Q_SIGNALS:
  void clique();
  // The pointer entered or moved over the button.
  void survole();
  void appuye();
  void relache();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString tag_;
  bool appuye_ = false;
};
