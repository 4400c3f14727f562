#pragma once

#include <QFont>
#include <QLabel>
#include <QList>

#include "players/segmente/modele_segmente.h"
#include "screen_services/ecran_exercice.h"

class QTextLayout;

// A line of a segmentation screen: a label that holds its text (screen readers and the GUI
// driver find it), drawn on one line without wrapping, never selected, never typed into. A click
// or a tap acts at the boundary between characters nearest to it. From the keys, Tab reaches it,
// a caret shows the boundary, Left/Right/Home/End move it and Space acts there as a click does;
// a dotted ring shows the focus while the keys are used. The widget may be taller than its text
// (its tap area); the text lies in its contents rectangle.
class LigneSegments : public QLabel {
  Q_OBJECT

 public:
  explicit LigneSegments(QWidget* parent = nullptr);

  // The text, its colours, whether it takes clicks, and the state a screen reader says after it.
  void Montre(const QString& texte, const QColor& fond, const QColor& couleur, bool cliquable, const QString& etat);
  void FixeAGauche(bool gauche);
  bool Cliquable() const { return cliquable_; }
  QColor Couleur() const { return couleur_; }
  QColor Fond() const { return fond_; }

  // The number of characters before the boundary nearest to a point of the widget.
  int Frontiere(const QPoint& ici) const;
  // A point of the widget on boundary c, half-way down the text.
  QPoint PointFrontiere(int c) const;
  // The caret of the keys: the number of characters before it.
  int Curseur() const { return curseur_; }
  void FixeCurseur(int c);
  // The ring and the caret are shown: the focus came from the keys.
  bool AuClavier() const { return clavier_ && hasFocus(); }
  // The pupil pointed somewhere: the ring goes until the next key.
  void QuitteClavier();

 Q_SIGNALS:
  // A click, a tap or Space at boundary c.
  void clique(int c);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The text laid out on one line; origine gets where it is drawn.
  void Dispose(QTextLayout& mise, QPointF& origine) const;

  QColor fond_;
  QColor couleur_;
  bool cliquable_ = false;
  bool gauche_ = false;
  bool clavier_ = false;
  int curseur_ = 1;
};

// The segmentation screen ("SEG_" files) on the shared frame: the instruction, then the lines
// between the two rules, centred or on the left. Every click on a line goes to its
// ModeleSegmente with the number of characters before the click point.
class ExoSegmente : public EcranExercice {
  Q_OBJECT

 public:
  ExoSegmente(QWidget* parent, const DemandeEcran& demande);

  const ModeleSegmente& Modele() const { return modele_; }
  int NombreLignes() const { return static_cast<int>(saisies_.size()); }
  LigneSegments* Saisie(int i) const { return saisies_.value(i); }
  QLabel* EtiqConsigne() const { return consigne_; }
  QFrame* LigneHaute() const { return ligneHaute_; }
  QFont PoliceLignes() const { return police_; }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter means nothing here: a cut is placed with a click or Space.
  bool ToucheEntree() override { return true; }
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void DisposeEcran();
  void PrepareExercice();
  void CreeLignes();
  void PlaceLignes();
  void PeintLigne(int i);
  void CliqueLigne(int i, int c);

  ModeleSegmente modele_;
  QFont police_;
  QLabel* consigne_;
  QFrame* ligneHaute_;
  QList<LigneSegments*> saisies_;
};
