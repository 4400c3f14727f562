#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "authoring/editeur_modele.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QToolButton;
class QFrame;
class QHBoxLayout;

// Screens tested from an editor open full screen (the module editor's "Tests en plein écran").
inline bool TestsPleinEcran = false;

// The window every editor of a screen shares: the toolbar (Nouveau, Ouvrir, Enregistrer, Tester,
// Police, Augmenter, Réduire, then the kind's own commands), the fields of its table with their
// pickers, the option list, the picture preview, the questions before losing changes. Everything
// it shows is in its EditeurModele; a kind's editor is its table plus its own commands.
class FenetreEditeur : public QDialog {
  Q_OBJECT

 public:
  enum Commande { BtnNouveau = 0, BtnOuvrir, BtnEnregistrer, BtnTester, BtnPolice, BtnAugmenter, BtnReduire };

  explicit FenetreEditeur(ParametresEditeur parametres, QWidget* parent = nullptr);
  ~FenetreEditeur() override;

  // As a caller opens it: nom is a screen file of the course's "exo/", or empty for a new screen.
  void Ouvre(const QString& nom);

  EditeurModele& Modele() { return modele_; }
  const EditeurModele& Modele() const { return modele_; }
  QPlainTextEdit* Saisie(int champ) const { return saisies_.value(champ); }
  QPlainTextEdit* Saisie(const QString& cle) const { return Saisie(modele_.IndexChamp(cle)); }
  QToolButton* Btn(int i) const { return boutons_.value(i); }
  QListWidget* ListeParametres() const { return options_; }
  QLabel* EtiqPolice() const { return etiqPolice_; }
  QLabel* Apercu() const { return apercu_; }

  // The commands, as their buttons run them.
  void Nouveau();
  void Ouvrir();
  void Enregistrer();
  void Tester();
  void ChoisitSon();
  void JoueSon();
  void ChoisitLien();
  void AfficheLien();
  void ChoisitImage();

 protected:
  // A kind's command after the common ones; its index in Btn(). A hidden command keeps its index.
  int AjouteCommande(const QString& icone, const QString& libelle, std::function<void()> action,
                     bool visible = true);
  // Shows the model again in every widget (after a command changed it).
  void Rafraichit();

  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* objet, QEvent* event) override;
  void reject() override;

 private:
  bool PeutPerdreModifications();
  void ConstruitFenetre();
  QWidget* LigneChamp(int champ);
  QToolButton* NouveauBouton(const QString& icone, const QString& libelle, const QString& nomObjet);
  void AppliquePolice();
  void MetApercu();
  void ChampChange(int champ);
  void BasculeOption(QListWidgetItem* item);
  // The course's store for a kind of file, with a final "/".
  static QString Magasin(const QString& nom);
  // A file chosen in a picker: its bare name, copied into the store when it came from elsewhere.
  QString NomDansMagasin(const QString& choisi, const QString& magasin);
  bool Ecrit(const QString& chemin);

  EditeurModele modele_;
  QList<QToolButton*> boutons_;
  QList<QPlainTextEdit*> saisies_;
  QList<QLabel*> libelles_;
  QListWidget* options_ = nullptr;
  QLabel* etiqPolice_ = nullptr;
  QFrame* cadre_ = nullptr;
  QLabel* apercu_ = nullptr;
  QHBoxLayout* barre_ = nullptr;
  int commandesCommunes_ = 0;
  bool rafraichit_ = false;
};
