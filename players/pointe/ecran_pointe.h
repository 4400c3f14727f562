#pragma once

#include <QLabel>
#include <QList>
#include <QPointF>

#include "players/pointe/modele_pointe.h"
#include "screen_services/ecran_exercice.h"

// What is drawn over a zone of the picture; it never takes a click (the picture does).
class Repere : public QWidget {
  Q_OBJECT

 public:
  // Cadre: the zone's border; CroixG and CroixD: the two strokes of a trap's cross.
  enum class Forme { Cadre, CroixG, CroixD };
  Repere(Forme forme, QWidget* parent);

  // The colour, a dashed border (a mark not judged yet), a check in the corner (a target found).
  void Montre(const QColor& couleur, bool tirets, bool coche);
  QColor Couleur() const { return couleur_; }
  bool Tirets() const { return tirets_; }
  bool Coche() const { return coche_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Forme forme_;
  QColor couleur_;
  bool tirets_ = false;
  bool coche_ = false;
};

// The picture of a pointing screen and what lies over it. It takes the clicks and the taps, and
// from the keys: Tab reaches it, a sight drawn over the picture shows where Space points, the
// arrows move it (Shift: in larger steps). Its children placed in thousandths of the picture
// (PlaceEnMilliemes) follow it whatever its size.
class ImagePointe : public QLabel {
  Q_OBJECT

 public:
  explicit ImagePointe(QWidget* parent = nullptr);

  // Keeps w on the rectangle r (thousandths of the picture).
  void PlaceEnMilliemes(QWidget* w, const QRectF& r);
  // The sight, in thousandths of the picture.
  QPointF Viseur() const { return viseur_; }
  void FixeViseur(const QPointF& milliemes);
  // The sight itself, shown while the picture has the focus.
  QWidget* Mire() const { return mire_; }
  // In play: Tab reaches it and the sight shows with the focus; over: neither.
  void FixeEnJeu(bool enJeu);
  // A point of the widget at thousandths of its size.
  QPoint PointEn(const QPointF& milliemes) const;
  // The sight moves by these thousandths at each arrow, with and without Shift.
  static constexpr double Pas = 10;
  static constexpr double GrandPas = 50;

 Q_SIGNALS:
  // A click, a tap or Space at a point of the picture, in thousandths.
  void pointe(QPointF milliemes);
  void viseurDeplace(QPointF milliemes);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceTout();

  QPointF viseur_{500, 500};
  bool enJeu_ = true;
  QWidget* mire_;
};

// The pointing screen ("PNT_" files) on the shared frame: the instruction, the picture fitted
// between the two rules, the zones laid over it (Bouton0, Bouton1…, invisible, named for screen
// readers) with their markers (Repere_gagne, Repere_perduG, Repere_perduD). Every click on the
// picture goes to its ModelePointe in thousandths of the picture.
class ExoPointe : public EcranExercice {
  Q_OBJECT

 public:
  ExoPointe(QWidget* parent, const DemandeEcran& demande);

  const ModelePointe& Modele() const { return modele_; }
  ImagePointe* Image() const { return image_; }
  int NombreZones() const { return static_cast<int>(zones_.size()); }
  QWidget* Bouton(int i) const { return zones_.value(i); }
  Repere* Repere_gagne(int i) const { return gagne_.value(i); }
  Repere* Repere_perduG(int i) const { return perduG_.value(i); }
  Repere* Repere_perduD(int i) const { return perduD_.value(i); }
  QLabel* EtiqConsigne() const { return consigne_; }
  // Where the picture may go, in units.
  QRectF Cadre() const { return cadre_; }
  QString SonReussi() const { return FichierSon(SonEffet::Reussi); }

  // The marker colours.
  static inline const QColor Marque{0x00, 0x00, 0xFF};
  static inline const QColor Trouvee{0x00, 0xFF, 0x00};
  static inline const QColor Piege{0xFF, 0x00, 0x00};

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter means nothing here: a zone is marked with a click or Space.
  bool ToucheEntree() override { return true; }

 private:
  void DisposeEcran();
  void PrepareExercice();
  bool AfficheImage();
  void CreeZones();
  void PlaceZone(int k);
  void PeintZone(int k);
  void DecritViseur();
  void Pointe(const QPointF& milliemes);

  ModelePointe modele_;
  QLabel* consigne_;
  QFrame* ligneHaute_;
  ImagePointe* image_;
  QRectF cadre_;
  QList<QWidget*> zones_;
  QList<Repere*> gagne_;
  QList<Repere*> perduG_;
  QList<Repere*> perduD_;
};
