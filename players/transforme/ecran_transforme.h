#pragma once

#include <QFont>
#include <QLineEdit>

#include "players/transforme/modele_transforme.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QLabel;

// The text box of the transformation screen: one line, so that no line break ever gets in. Its
// selection stays when the focus goes to "Couper" or "Copier" (by Tab), and Tab coming in leaves
// the caret where it was instead of selecting the whole sentence, which the next key would wipe.
class SaisiePhrase : public QLineEdit {
  Q_OBJECT

 public:
  explicit SaisiePhrase(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// The sentence transformation screen ("TRA_" files) on the shared frame: the instruction, the
// start sentence, "Couper", "Copier" and "Coller", the text box and the correction line. Every
// change of the box (keys, the on-screen keyboard, the editing buttons) goes to its
// ModeleTransforme, which ends the screen once the sentence is right.
class ExoTransforme : public EcranExercice {
  Q_OBJECT

 public:
  ExoTransforme(QWidget* parent, const DemandeEcran& demande);

  const ModeleTransforme& Modele() const { return modele_; }
  QLabel* EtiqConsigne() const { return consigne_; }
  QLabel* EtiqPhraseDepart() const { return depart_; }
  SaisiePhrase* Saisie() const { return saisie_; }
  QLabel* EtiqCorrige() const { return corrige_; }
  BoutonTexte* Couper() const { return couper_; }
  BoutonTexte* Copier() const { return copier_; }
  BoutonTexte* Coller() const { return coller_; }
  // The colours of the text box and the correction line for a state of the sentence.
  static QColor CouleurPhrase(Sens sens);

 protected:
  void Commencer() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void Rafraichit() override;
  // Enter is swallowed: the box takes no line break.
  bool ToucheEntree() override { return true; }
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void DisposeEcran();
  void EcranInitialiser();
  void PrepareExercice();
  void PlaceClavier();
  void MajEdition();
  void TexteChange(const QString& texte);
  void ActionCouper();
  void ActionCopier();
  void ActionColler();
  // The on-screen keyboard acts on the box as its keys would.
  void ToucheClavier(const QString& caractere);
  // Back in the box after a button, where the pupil goes on typing.
  void RendFocus();
  BoutonTexte* NouveauBouton(const QString& nom, const QString& texte);

  ModeleTransforme modele_;
  QFont police_;
  QLabel* consigne_;
  QLabel* depart_;
  SaisiePhrase* saisie_;
  QLabel* corrige_;
  BoutonTexte* couper_;
  BoutonTexte* copier_;
  BoutonTexte* coller_;
  bool enMiseAJour_ = false;
  bool clavierConnecte_ = false;
};
