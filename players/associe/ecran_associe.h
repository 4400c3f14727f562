#pragma once

#include <QFont>
#include <QList>
#include <array>

#include "players/associe/modele_associe.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class Glisseur;
class QFrame;
class QLabel;
class QScrollArea;

// The sorting-into-series screen ("ASS_" files) on the shared frame: the item to place under the
// instruction, then two to four series as rows (a button at the left of each list) or as columns
// (a button at the head of each list). The item goes to a series with a tap on its button, by
// dragging it onto the series, or with Space on the button; a placed entry comes back with a tap,
// a drag out of its list or Space. Every move goes to its ModeleAssocie.
class ExoAssocie : public EcranExercice {
  Q_OBJECT

 public:
  // "Enlever les <>", the screen's own button.
  static constexpr int BtnEnlever = 8;

  ExoAssocie(QWidget* parent, const DemandeEcran& demande);

  const ModeleAssocie& Modele() const { return modele_; }
  // The item to place.
  QLabel* EtiqElement() const { return element_; }
  QLabel* EtiqConsigne() const { return consigne_; }
  QFrame* Ligne2() const { return ligne2_; }
  BoutonTexte* BoutonSerie(int i) const { return series_.at(i); }
  // The area a series' list scrolls in, and one entry of it.
  QScrollArea* ZoneListe(int i) const { return zones_.at(i); }
  int NombreEntrees(int i) const { return static_cast<int>(entrees_.at(i).size()); }
  BoutonTexte* Entree(int i, int k) const { return entrees_.at(i).value(k); }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }

 protected:
  void Commencer() override;
  void Verifier() override;
  void PasserConfirme() override;
  void RecommencerConfirme() override;
  void BoutonClique(int i) override;
  void Rafraichit() override;
  // Enter means nothing here.
  bool ToucheEntree() override { return true; }
  bool eventFilter(QObject* objet, QEvent* event) override;
  // Tab goes series after series, each button then the entries of its list (those scrolled out
  // of view too), then the bottom row of buttons and the top row.
  bool focusNextPrevChild(bool suivant) override;

 private:
  void DisposeEcran();
  void PrepareExercice();
  void DisposeSeries();
  void AfficheElement();
  void PeintListe(int i);
  void PlaceEntrees(int i);
  void ChoisitSerie(int i);
  void Reprend(int i, int k);
  void Depose(QWidget* piece, const QPoint& global);
  // The series whose button or list holds the global point, or -1.
  int SerieSous(const QPoint& global) const;
  // The keys moved on: the focus lost with a button that went goes where play goes on.
  void SuitFocus(QWidget* avant);

  ModeleAssocie modele_;
  QFont police_;
  QLabel* consigne_;
  QFrame* ligneHaute_;
  QLabel* element_;
  QFrame* ligne2_;
  Glisseur* glisseur_;
  std::array<BoutonTexte*, FichierAssocie::SeriesMax> series_{};
  std::array<QScrollArea*, FichierAssocie::SeriesMax> zones_{};
  std::array<QWidget*, FichierAssocie::SeriesMax> supports_{};
  std::array<QList<BoutonTexte*>, FichierAssocie::SeriesMax> entrees_;
  // What each list showed when it was last laid out: a list that did not change is left alone.
  std::array<QString, FichierAssocie::SeriesMax> empreintes_;
  // The height kept for the item to place, in units: its longest item, three lines at most.
  double hauteurElement_ = 0;
};
