#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <memory>

#include "screen_services/demande_ecran.h"
#include "screen_services/reaction.h"

class BoutonTexte;
class ClavierEcran;
class Pointage;
class QFrame;
class QKeyEvent;
class QMouseEvent;
class QLabel;
class QScreen;
class SurvolBoutons;

// The frame of every exercise screen and reader: a 16:9 scene laid out in 1000 x 500 logical
// units (1024 x 576 pixels windowed; in full screen the largest 16:9 area of the screen, centred
// on a neutral background), the bar of text buttons Btn(0..10) with their hover colours, the
// two lines, the hint line, the window keys, the standard actions and the on-screen keyboard.
// Each kind of screen is a small subclass that lays out its own pieces and fills the hooks.
// A screen opens on a DemandeEcran and hands back a ResultatEcran (OuvreModal): its model's
// Pointage once it has ended, Abandonne after "Abandonner".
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

  EcranExercice(QWidget* parent, const DemandeEcran& demande);
  ~EcranExercice() override;

  const DemandeEcran& Demande() const { return demande_; }
  // The text of the request's file (empty when missing); dossier gets its folder, with its "/".
  QString LitFichierDemande(QString* dossier) const;
  // A label of the scene for plain text that wraps (instructions, comments), named for tests.
  QLabel* EtiquetteScene(const QString& nom) const;
  // A rule of the scene, as LigneConsigne, named for tests; the caller places it.
  QFrame* NouvelleLigne(const QString& nom) const;
  // The instruction in italics of that size under ligneHaute, laid where the bar put
  // LigneConsigne, and LigneConsigne moved 5 units under it however many lines it takes. An
  // empty instruction is hidden and LigneConsigne stays on ligneHaute.
  void PlaceConsigne(QLabel* consigne, QFrame* ligneHaute, const QString& texte, const QString& nomParle,
                     double points);
  bool PleinEcran() const { return pleinEcran_; }
  // What the screen hands back: its Pointage's result, Abandonne after "Abandonner".
  ResultatEcran Resultat() const;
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
  // Counts a help request (in the Pointage) and shows the linked document in its reader.
  virtual void Aide(const QString& document);

  // Effect sounds, drawn once when the screen opens (TireSons), played by Reagit; empty when the
  // resources have none.
  void TireSons(std::initializer_list<SonEffet> sons);
  QString FichierSon(SonEffet son) const { return sons_.value(static_cast<int>(son)); }
  // Shows the state (Rafraichit), plays the reaction's sound and, once it has ended, carries on
  // with what follows, until the sequence is over. A screen closed meanwhile drops the rest;
  // the pupil's clicks and keys (Escape aside) wait for the end of a sequence.
  // apres runs once the whole sequence is over (not when the screen closed first).
  void Reagit(Reaction reaction, std::function<void()> apres = {});
  bool EnSequence() const { return sequence_ != nullptr; }

 protected:
  // With a valid taille, a window of that size that never goes full screen (the results
  // summary), its fonts scaled by facteur; otherwise the usual window.
  EcranExercice(QWidget* parent, const DemandeEcran& demande, const QSize& taille, double facteur);

  // "Recommencer" shows and hides with the buttons of play (screens that can start again).
  void FixeRecommencerEnJeu(bool oui) { recommencerEnJeu_ = oui; }
  // The model's scorekeeping, where "Aide" counts and whose result the screen hands back.
  void FixePointage(Pointage* pointage) { pointage_ = pointage; }
  // Shows the model's state.
  virtual void Rafraichit() {}
  // The buttons of play as the Pointage says: Commencer, Vérifier, Suite and the icons.
  void MontreBoutonsJeu();
  // The hint line of the bottom row, centred, in the hint colour; hidden when empty.
  void MontreIndication(const QString& texte);
  // A file without an exercise: says so, and only "Suite" is left.
  void MontreExerciceVide();
  // The screen is closing or closed: nothing more reaches its model.
  bool Ferme() const { return ferme_; }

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
  // Tab goes through the screen's pieces from the top left, then the bottom row of buttons, then
  // the top row (OrdreTabulation).
  bool focusNextPrevChild(bool suivant) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int resultat) override;

 private:
  void Construit(const QSize& taille, QScreen* ecran);
  bool Confirme(int question);
  // A press or release aimed at "Abandonner", which stays usable while a sound is awaited.
  bool VersAbandonner(const QMouseEvent* souris) const;
  void Continue();
  // Every widget of the window that may take the focus, in the order Tab goes, shown or not.
  QList<QWidget*> OrdreTabulation() const;

  // The sequence waiting for the end of its sound.
  struct Sequence {
    quint64 numero = 0;
    std::function<Reaction()> ensuite;
    std::function<void()> apres;
    bool sonFini = false;
  };

  DemandeEcran demande_;
  bool pleinEcran_;
  double facteur_ = 1.0;
  QWidget* scene_;
  QList<BoutonTexte*> boutons_;
  QFrame* ligneConsigne_;
  QFrame* ligneBasse_;
  QLabel* commentaire_;
  SurvolBoutons* survol_;
  ClavierEcran* clavier_ = nullptr;
  Pointage* pointage_ = nullptr;
  QHash<int, QString> sons_;
  std::unique_ptr<Sequence> sequence_;
  quint64 numeroSequence_ = 0;
  bool abandonne_ = false;
  bool questionOuverte_ = false;
  bool echapAbandonne_ = true;
  bool recommencerEnJeu_ = false;
  bool ferme_ = false;
  // A play button pressed from the keys went while its successor was not shown yet: it gets the
  // focus when it comes, before the end of the reaction (enReaction_).
  bool focusJeuAttendu_ = false;
  bool enReaction_ = false;
};

// The active modal window, else the active window: where a screen opens.
QWidget* FenetreParente();

// Opens a screen of kind Ecran, modal, on demande; its result once it is closed.
template <typename Ecran>
ResultatEcran OuvreModal(const DemandeEcran& demande) {
  Ecran ecran(FenetreParente(), demande);
  ecran.exec();
  return ecran.Resultat();
}
