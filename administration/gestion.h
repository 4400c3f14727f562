#pragma once

#include <QDialog>
#include <QList>

#include "administration/gestion_modele.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The administrator's screen: the accounts (ticked to form a selection), the current account's
// fields, deletion, group selection, the exports, the progress chart, the six switches, the
// installation's folders and codes. Everything it changes is on disk at once.
class Gestion : public QDialog {
  Q_OBJECT

 public:
  enum Commande {
    BtnEnregistrer = 3,
    BtnSupprimer,
    BtnBilans,
    BtnCollecteurs,
    BtnDeselectionner,
    BtnInstallation,
    BtnSelectionnerGroupe,
    BtnQuitter,
    BtnProgres,
    BtnCodes,
  };
  enum Champ { ChampID = 0, ChampMotDePasse, ChampISA, ChampGRP, ChampRSG };

  explicit Gestion(QWidget* parent = nullptr);

  QListWidget* ListeUtilisateurs() const { return liste_; }
  QLineEdit* Saisie(int i) const { return saisies_.value(i); }
  QLineEdit* Confirmation() const { return confirmation_; }
  QCheckBox* SansMotDePasse() const { return sansMotDePasse_; }
  QPushButton* Btn(int i) const { return boutons_.value(i); }
  QCheckBox* Coche(int i) const { return coches_.value(i); }
  QLabel* EtiqNomfic() const { return nomFichier_; }

  void ChargeCompte();
  void EnregistreCompte();
  void SupprimeComptes();
  void SelectionneGroupe();
  void ExporteBilans();
  void ExporteCollecteurs();
  void MontreProgres();
  // Asks the administrator for new codes; first: at the first visit of a new installation.
  void DemandeCodes(bool premiere);

 private:
  void Construit();
  void ChargeComptes();
  void ActualiseCommandes();
  QStringList Coches() const;
  QList<ElementCompte> ElementsCoches() const;
  void Informe(const QString& texte);

  QList<ElementCompte> comptes_;
  QListWidget* liste_ = nullptr;
  QList<QLineEdit*> saisies_;
  QLineEdit* confirmation_ = nullptr;
  QCheckBox* sansMotDePasse_ = nullptr;
  QList<QPushButton*> boutons_;
  QList<QCheckBox*> coches_;
  QLabel* nomFichier_ = nullptr;
  QString fichier_;
  bool modifie_ = false;
  bool charge_ = false;
};

// Opens the administration screen, modal.
void OuvreGestion(QWidget* parent);
