#pragma once

#include <QColor>
#include <QLabel>

// A text used as a button: a label that holds its caption (screen readers and the GUI driver
// find it), sized to its text, with a pointing hand and a single click or tap. Its tag holds
// what the button acts on (a sound, a linked document).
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

 private:
  QString tag_;
  bool appuye_ = false;
};
