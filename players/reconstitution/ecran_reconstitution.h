#pragma once

#include <QFont>
#include <QList>

#include "players/reconstitution/modele_reconstitution.h"
#include "screen_services/ecran_exercice.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;
class QTimer;

// The text reconstruction screen ("REC_" files) on the shared frame. Under the instruction the
// text, its words to find masked by bullets, in an area that scrolls when the text is longer
// than the room above the input row; at the right the list of wrong words; then the input row:
// "Aperçu", the previews left, the prompt, the text box and "Placer" (the frame's second
// button); under it the on-screen keyboard when the settings ask for it. Every word placed and
// every preview goes to its ModeleReconstitution.
class ExoReconstitution : public EcranExercice {
  Q_OBJECT

 public:
  // "Aperçu", the screen's own button.
  static constexpr int BtnApercu = 8;

  ExoReconstitution(QWidget* parent, const DemandeEcran& demande);

  const ModeleReconstitution& Modele() const { return modele_; }
  // One label per piece of the text, in the model's order; nullptr for the blanks and line
  // breaks, which are room between labels.
  int NombreMots() const { return static_cast<int>(mots_.size()); }
  QLabel* EtiqMot(int i) const { return mots_.value(i); }
  QLabel* EtiqConsigne() const { return consigne_; }
  // The area the text scrolls in, and the widget inside it that holds the labels.
  QScrollArea* ZoneTexte() const { return zone_; }
  QWidget* SupportTexte() const { return support_; }
  QListWidget* ListePoubelle() const { return poubelle_; }
  QLabel* NombreApercus() const { return nombre_; }
  QLabel* EtiqSaisie() const { return invite_; }
  QLineEdit* SaisieMot() const { return saisie_; }
  // The preview's timer: its interval is the model's DureeApercu() while a preview lasts.
  QTimer* Minuterie() const { return minuterie_; }
  QFont PoliceTexte() const { return police_; }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }

 protected:
  void Commencer() override;
  // "Placer".
  void Verifier() override;
  void PasserConfirme() override;
  void BoutonClique(int i) override;
  void Rafraichit() override;
  // Enter: "Suite", "Commencer" or "Placer", whichever is shown.
  bool ToucheEntree() override;
  bool ToucheFenetre(QKeyEvent* event) override;
  void FinEcran() override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void DisposeEcran();
  void DisposeConsigne();
  void DisposeSaisie();
  void PrepareExercice();
  void CreeMots();
  void PeintMot(int i);
  // Lays the labels out in the area (PlaceMots), and the area between the instruction and the
  // input row (down to LigneBasse when the row is not in play).
  void PlaceMots();
  int DisposeMots(int largeur, bool placer);
  // Which labels are shown: all of them, or for a very long text those near the view.
  void MontreVisibles();
  void PeintPoubelle();
  void PeintSaisie();
  // A word placed: the first place it was revealed is brought into view when none is in view.
  void MontreRevele();
  void Placer();
  void Apercu();
  void FinApercu();
  void DonneFocus();
  void ToucheClavier(const QString& caractere);
  void EffaceClavier();
  void Defile(int touche);

  ModeleReconstitution modele_;
  QFont police_;
  QLabel* consigne_ = nullptr;
  QScrollArea* zone_ = nullptr;
  QWidget* support_ = nullptr;
  QList<QLabel*> mots_;
  QListWidget* poubelle_ = nullptr;
  QLabel* nombre_ = nullptr;
  QLabel* invite_ = nullptr;
  QLineEdit* saisie_ = nullptr;
  QTimer* minuterie_ = nullptr;
  // The top of the input row, in units.
  double hautSaisie_ = 0;
  // Pixels: a line of text, and the room between two pieces.
  int pas_ = 0;
  int ecart_ = 0;
  // The text dragged: where the press was (global pixels) and the scroll value then.
  bool glisse_ = false;
  int departGlisse_ = 0;
  int valeurGlisse_ = 0;
};
