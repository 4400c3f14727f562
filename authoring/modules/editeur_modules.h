#pragma once

#include <QDialog>
#include <QList>

#include "authoring/modules/modele_modules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The author's workshop for one course: the kinds of screens, the screens of a kind, the module
// being built (its granules), and the commands that edit, test, save, index and move them. What it
// shows of the module is its ModeleModules.
class EditeurModules : public QDialog {
  Q_OBJECT

 public:
  enum Commande {
    Monter = 0,
    Descendre,
    Ajouter,
    Enlever,
    Inserer,
    TesterTitre,
    ModifierTitre,
    NouvelEcran,
    Supprimer,
    TesterGranule,
    ModifierGranule,
    Renommer,
    Imprimer,
    Filtrer,
    Deplacer,
  };
  enum Barre { BtnNouveau = 0, BtnOuvrir, BtnEnregistrer, BtnTester };

  explicit EditeurModules(QWidget* parent = nullptr);

  ModeleModules& Modele() { return modele_; }
  QToolButton* Btn(int i) const { return barre_.value(i); }
  QPushButton* Btng(int i) const { return commandes_.value(i); }
  QListWidget* ListeExos() const { return exos_; }
  QListWidget* ListeTitres() const { return titres_; }
  QListWidget* ListeGranules() const { return granules_; }
  QLineEdit* SaisieTitre() const { return titre_; }
  QCheckBox* CochePleinEcran() const { return pleinEcran_; }
  QLabel* EtiqAvertissement() const { return avertissement_; }
  QPushButton* BtnReindexer() const { return reindexer_; }
  QPushButton* BtnVerifier() const { return verifier_; }
  QPushButton* BtnEditerCours() const { return editerCours_; }

  void NouveauModule();
  void OuvreModule();
  void EnregistreModule();
  void TesteModule();
  void Reindexe();
  void VerifieCours();
  void DeplaceModule();
  void ImprimeExercices();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Construit();
  void Commande(int i);
  bool PeutPerdre();
  void RemplitExos();
  void ChoisitGenre();
  void RemplitTitres(const QList<QPair<QString, QString>>& titres);
  void MontreGranules(int courant);
  void ActualiseBoutons();
  QString FichierTitre() const;
  int GranuleCourant() const;
  void TesteEcran(const QString& fichier);
  // Opens the editor of a screen's kind; false (told) when the kind has none yet.
  bool Edite(const QString& prefixe, const QString& fichier);
  void MetLegende();

  ModeleModules modele_;
  QList<QToolButton*> barre_;
  QList<QPushButton*> commandes_;
  QListWidget* exos_ = nullptr;
  QListWidget* titres_ = nullptr;
  QListWidget* granules_ = nullptr;
  QLineEdit* titre_ = nullptr;
  QLineEdit* dates_ = nullptr;
  QLabel* titreCours_ = nullptr;
  QLabel* chemin_ = nullptr;
  QLabel* nomFichier_ = nullptr;
  QLabel* nombre_ = nullptr;
  QLabel* avertissement_ = nullptr;
  QCheckBox* pleinEcran_ = nullptr;
  QPushButton* reindexer_ = nullptr;
  QPushButton* verifier_ = nullptr;
  QPushButton* editerCours_ = nullptr;
  QString filtre_;
  QString codeCours_;
  bool remplit_ = false;
};

// Opens the workshop on the current course, modal.
void OuvreEditeurModules(QWidget* parent);
