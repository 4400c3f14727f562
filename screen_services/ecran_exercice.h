#pragma once

#include <QDialog>
#include <QList>

class BoutonTexte;
class ClavierEcran;
class QFrame;
class QKeyEvent;
class QLabel;
class QScreen;
class SurvolBoutons;

// The full-screen flag of a window about to open: PleinEcranDefaut, unless the hand-over text
// holds "[PLEIN_ECRAN]", whose value "1" alone means full screen.
bool PleinEcranDemande(const QString& fichierCourant);

// The frame of every exercise screen and reader: a 16:9 scene laid out in 1000 x 500 logical
// units (1024 x 576 pixels windowed; in full screen the largest 16:9 area of the screen, centred
// on a neutral background), the bar of text buttons Btn(0..10) with their hover colours, the
// two lines, the hint line, the window keys, the standard actions and the on-screen keyboard.
// Each kind of screen is a small subclass that lays out its own pieces and fills the hooks.
class EcranExercice : public QDialog {
  Q_OBJECT

 public:
  static constexpr int NombreBoutons = 11;
  // The standard buttons.
  enum Bouton {
    BtnCommencer = 0,
    BtnVerifier,
    BtnSuite,
    BtnAbandonner,
    BtnPasser,
    BtnRecommencer,
    BtnRepeter,
    BtnAide
  };

  explicit EcranExercice(QWidget* parent = nullptr);

  bool PleinEcran() const { return pleinEcran_; }
  // Font scale: the scene's height over 576.
  double FacteurEchelle() const { return facteur_; }
  QWidget* Scene() const { return scene_; }
  QSize TailleScene() const;

  // Logical units of the scene and its pixels.
  int PixelsX(double unites) const;
  int PixelsY(double unites) const;
  double UnitesX(double pixels) const;
  double UnitesY(double pixels) const;
  QRect RectPixels(double gauche, double haut, double largeur, double hauteur) const;
  // A widget's rectangle in units.
  QRectF RectUnites(const QWidget* w) const;
  void Place(QWidget* w, double gauche, double haut, double largeur, double hauteur) const;
  void Place(QWidget* w, const QRectF& unites) const;
  // A rectangle of pixels in units.
  QRectF UnitesDe(const QRect& pixels) const;
  // Moves without resizing (widgets sized to their text).
  void Deplace(QWidget* w, double gauche, double haut) const;
  // A font of the screen, scaled by FacteurEchelle.
  QFont Police(const QString& nom, double points, bool gras = false) const;

  BoutonTexte* Btn(int i) const { return boutons_.value(i); }
  QFrame* LigneConsigne() const { return ligneConsigne_; }
  QFrame* LigneBasse() const { return ligneBasse_; }
  QLabel* EtiqCommentaire() const { return commentaire_; }

  // Sizes the buttons to their captions and places the bar, the lines and the hint line.
  void DisposeBarre();
  // Hover colours: all buttons in CouleurNormale, survole (when given) in CouleurSurvol.
  void PeintBoutons(const BoutonTexte* survole);

  // Help requests of this screen ("Aide"), to add to HLP when it ends.
  int Aides() const { return aides_; }
  // Escape means "Abandonner" (on by default; off for the readers).
  void FixeEchapAbandonne(bool oui) { echapAbandonne_ = oui; }
  bool EchapAbandonne() const { return echapAbandonne_; }

  // The on-screen keyboard, created and placed at the first call, hidden.
  ClavierEcran* Clavier();
  // Shows the keyboard when typing is possible and the settings ask for it.
  void MontreClavier(bool saisiePossible);

  // Shows or hides the buttons of play: "Passer" and "Abandonner", and "Répéter" and "Aide"
  // when they have something to act on.
  virtual void Icones_Actives(bool actif);

  // Standard actions.
  // Asks "On revient à l'accueil ?"; on yes stops the module and closes the screen.
  virtual void Abandonner();
  // Asks "On passe cet écran ?"; on yes, PasserConfirme.
  virtual void Passer();
  // Asks "On recommence cet exercice ?"; on yes, RecommencerConfirme.
  virtual void Recommencer();
  // Closes the screen; the module goes on.
  virtual void Suite();
  virtual void Repeter(const QString& son);
  // Counts a help request and shows the linked document in its reader.
  virtual void Aide(const QString& document);

 protected:
  // With a valid taille, a window of that size that never goes full screen (the results
  // summary), its fonts scaled by facteur; otherwise the usual window.
  EcranExercice(QWidget* parent, const QSize& taille, double facteur);

  // A click on Btn(i); by default the standard role of each index.
  virtual void BoutonClique(int i);
  virtual void Commencer() {}
  virtual void Verifier() {}
  virtual void PasserConfirme() {}
  virtual void RecommencerConfirme() {}
  // Enter in the window; true when the screen used it.
  virtual bool ToucheEntree() { return false; }
  // Every key of the window, before its controls see it; true when used. By default Escape
  // (Abandonner) and Enter (ToucheEntree).
  virtual bool ToucheFenetre(QKeyEvent* event);
  // The screen closes, whichever way.
  virtual void FinEcran() {}

  bool eventFilter(QObject* objet, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int resultat) override;

 private:
  void Construit(const QSize& taille, QScreen* ecran);

  bool pleinEcran_;
  double facteur_ = 1.0;
  QWidget* scene_;
  QList<BoutonTexte*> boutons_;
  QFrame* ligneConsigne_;
  QFrame* ligneBasse_;
  QLabel* commentaire_;
  SurvolBoutons* survol_;
  ClavierEcran* clavier_ = nullptr;
  int aides_ = 0;
  bool echapAbandonne_ = true;
  bool ferme_ = false;
};
