#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>

class BoutonTexte;
class QWidget;

// Hover colours of a window's text buttons: teal at first; the pointer moving anywhere over the
// window paints them all in CouleurNormale, and over a button paints that one in CouleurSurvol.
class SurvolBoutons : public QObject {
  Q_OBJECT

 public:
  explicit SurvolBoutons(QWidget* fenetre);

  inline static const QColor CouleurDepart = QColor(0x00, 0x80, 0x80);

  void Ajoute(BoutonTexte* bouton);
  // All buttons in CouleurNormale, survole (when given) in CouleurSurvol.
  void Peint(const BoutonTexte* survole);

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  QWidget* fenetre_;
  QList<QPointer<BoutonTexte>> boutons_;
};
