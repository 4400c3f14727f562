#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include "players/relie/modele_relie.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class Glisseur;
class QFrame;
class QLabel;

// What is drawn over the rows: the link of each linked row, the frame of the selected element and
// the line that follows the pointer or the finger. Everything it draws is given in units of the
// scene and mapped to its own size when painted, so it stays on the elements whatever the size
// of the window. It never takes a click.
class TraitsRelie : public QWidget {
  Q_OBJECT

 public:
  struct Lien {
    QRectF cadre;     // around both elements of the row
    QPointF noeud;    // where they touch
    QColor couleur;
    bool juge = false;  // solid once judged, dashed before
  };

  explicit TraitsRelie(QWidget* parent);
  void Fixe(QList<Lien> liens, const QRectF& selection, const QLineF& fil);
  const QList<Lien>& Liens() const { return liens_; }
  const QRectF& Selection() const { return selection_; }
  const QLineF& Fil() const { return fil_; }
  // A point in units, in this widget's pixels.
  QPointF EnPixels(const QPointF& unites) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<Lien> liens_;
  QRectF selection_;
  QLineF fil_;
};

// The linking screen ("RET_" files) on the shared frame: the instruction, then the rows, their
// first parts in a left column ending near the middle and their second parts in a right column
// starting there (Texte_Gauche0…, Texte_Droit0…), linked rows drawn touching at x 500 with their
// link drawn over them. An element is linked with a tap on it and one on an element of the other
// column, by dragging it onto the other one, or from the keys (Tab, Up, Down, Space); every move
// goes to its ModeleRelieTexte.
class ExoRelieTexte : public EcranExercice {
  Q_OBJECT

 public:
  using Cote = ModeleRelieTexte::Cote;

  ExoRelieTexte(QWidget* parent, const DemandeEcran& demande);
  ~ExoRelieTexte() override;

  const ModeleRelieTexte& Modele() const { return modele_; }
  int NombreRangees() const { return static_cast<int>(gauches_.size()); }
  BoutonTexte* Texte_Gauche(int i) const { return gauches_.value(i); }
  BoutonTexte* Texte_Droit(int i) const { return droites_.value(i); }
  BoutonTexte* Element(Cote c, int i) const { return c == Cote::Gauche ? Texte_Gauche(i) : Texte_Droit(i); }
  QLabel* EtiqConsigne() const { return consigne_; }
  TraitsRelie* Traits() const { return traits_; }
  // The size of the elements' font in points, once made smaller to fit the rows.
  double PointsElements() const { return points_; }
  // The widest an element may be, in units: its half of the scene.
  static constexpr double LargeurMax = 475;

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter means nothing here: elements are linked with a tap or Space.
  bool ToucheEntree() override { return true; }
  // Up and Down go along a column.
  bool ToucheFenetre(QKeyEvent* event) override;
  // Tab goes down the left column, then down the right one, then to the buttons.
  bool focusNextPrevChild(bool suivant) override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void DisposeEcran();
  void PrepareExercice();
  void CreeElements();
  void ChoisitPolice();
  QSize Mesure(BoutonTexte* b, const QString& texte) const;
  void PeintElement(Cote c, int i);
  void PlaceElements();
  void MetTraits();
  // The side and row of an element; false when w is none.
  bool Trouve(const QWidget* w, Cote* c, int* i) const;
  // Where the line of an element leaves it: the middle of its edge towards the other column.
  QPointF Attache(Cote c, const QRectF& unites) const;
  void Touche(Cote c, int i);
  void Depose(QWidget* piece, const QPoint& global);

  ModeleRelieTexte modele_;
  QFont police_;
  double points_ = 0;
  // Rows: height and top of the first, in units.
  double hauteurRangee_ = 0;
  double hautRangees_ = 0;
  QList<BoutonTexte*> gauches_;
  QList<BoutonTexte*> droites_;
  BoutonTexte* mesure_;
  QLabel* consigne_;
  QFrame* ligneHaute_;
  TraitsRelie* traits_;
  Glisseur* glisseur_;
  // The pointer over the scene, in units; invalid when outside.
  QPointF pointeur_{-1, -1};
  // The element being dragged and where its line starts, in units.
  QPointer<QWidget> glisse_;
  QPointF departGlisse_;
  QPoint pressionGlobale_;
  bool enGlisse_ = false;
  QMetaObject::Connection suitFocus_;
};
