#pragma once

#include <QList>
#include <QWidget>
#include <array>

#include "navigation/accueil_modele.h"
#include "navigation/instance_unique.h"

class BoutonTexte;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The start screen: the program's first and last window. It signs users in or registers them
// through clickable sentences (AccueilModele), lets a pupil choose a course and a lesson, gives
// authors their menu, and ends the program when it closes.
class Depart : public QWidget {
  Q_OBJECT

 public:
  // dossierInstance: where the single-instance lock lives (the runtime folder when empty).
  explicit Depart(ActionsAccueil actions, const QString& dossierInstance = QString(),
                  QWidget* parent = nullptr);
  ~Depart() override;

  // Start-up: false when another instance runs (this one must end). Otherwise the folders of
  // dossierProgramme, the caption and icon, the first-start question, the settings and the welcome state.
  bool Demarre(const QString& dossierProgramme);

  AccueilModele& Modele() { return modele_; }
  BoutonTexte* EtiqSensible(int i) const { return lignes_.at(static_cast<size_t>(i)); }
  QLineEdit* Saisie() const { return saisie_; }
  QPushButton* Touche(int i) const { return touches_.value(i); }
  QPushButton* BtnBackspace() const { return effacement_; }
  QPushButton* BtnAbc() const { return abc_; }
  QPushButton* BtnMaj() const { return maj_; }
  QPushButton* BtnAccents() const { return accents_; }
  QWidget* SupportClavier() const { return clavier_; }
  QListWidget* ListeCours() const { return listeCours_; }
  QListWidget* ListeLecons() const { return listeLecons_; }
  QCheckBox* Coche() const { return coche_; }
  QLabel* EtiqAide() const { return aide_; }
  QLabel* EtiqCommentaire() const { return commentaire_; }

  // The keys the window sees before its controls.
  void AppuieF6();
  void AppuieF8();

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DisposeClavierAccueil();
  void PlaceClavier();
  void Actualise();
  void ActualiseListe(QListWidget* liste, const QList<EntreeListe>& entrees, int choisie);
  void CliqueLigne(int i);
  void RendFocusSaisie();
  // Enter or a double click on an entry of a list: the entry is chosen and opened, as the line
  // under the list does.
  void OuvreEntree(QListWidget* liste, int ligne);
  // A list that has just appeared takes the keys, without choosing an entry for the pupil.
  void DonneFocusListe(QListWidget* liste);

  AccueilModele modele_;
  InstanceUnique instance_;
  bool ferme_ = false;

  QLabel* titre_;
  QListWidget* listeCours_;
  QListWidget* listeLecons_;
  QFrame* cadreCoche_;
  QCheckBox* coche_;
  QLabel* commentaire_;
  QLineEdit* saisie_;
  std::array<BoutonTexte*, AccueilModele::kLignes> lignes_{};
  QLabel* aide_;
  QWidget* clavier_;
  QList<QPushButton*> touches_;
  QPushButton* effacement_;
  QPushButton* abc_;
  QPushButton* maj_;
  QPushButton* accents_;
};
