#pragma once

#include <QString>

#include "screen_services/demande_ecran.h"

// What every kind of screen keeps the same way, without widgets: the keys every screen file has,
// its media, the counters, the answer log, the buttons of play and the end of the screen. Each
// model holds one Pointage.

// The leading whole number of a value ("1", " 12abc"), 0 when there is none.
int NombreDebut(const QString& valeur);
// An option is on only when its number is 1.
bool OptionActive(const QString& valeur);

// A file named by a screen, in the screen's folder: a bare name only (a name that reaches
// elsewhere is treated as missing), found without regard to case; empty when missing.
QString CheminDans(const QString& dossier, const QString& nom);

// The keys every screen file shares.
struct ClesCommunes {
  QString titre;
  QString son;
  QString image;
  QString lien;
  bool preConsigne = false;
  bool autocorrection = false;
  bool gras = false;  // "[FB]"
  int police = 0;     // "[FN]" index
  int taille = 0;     // "[FS]" index

  static ClesCommunes Lit(const QString& contenu);
};

class Pointage {
 public:
  // The buttons of play the screen shows.
  struct Boutons {
    bool commencer = false;
    bool verifier = false;
    bool suite = false;
    // "Passer" and "Abandonner" (and "Répéter", "Aide" when they have something to act on).
    bool icones = false;
  };

  // Reads the common keys of a screen file in dossier (with its final "/"), and starts the answer
  // log: "yyyy/MM/dd <nomGenre> : <title><apresTitre> : " with the day of Horloge().
  void Charge(const QString& contenu, const QString& dossier, const QString& nomGenre,
              const QString& apresTitre = QString());
  // A fresh start ("Recommencer" too): counters at zero, buttons hidden, not ended. The answer
  // log keeps what it has: wrong answers before a restart still count for the teacher.
  void Initialise();

  const ClesCommunes& Cles() const { return cles_; }
  const QString& Dossier() const { return dossier_; }
  QString CheminSon() const { return CheminDans(dossier_, cles_.son); }
  QString CheminImage() const { return CheminDans(dossier_, cles_.image); }
  QString CheminLien() const { return CheminDans(dossier_, cles_.lien); }

  // ---- Counters ----
  void FixeATrouver(int n) { comptes_.aTrouver = n; }
  void AjouteTrouve() { ++comptes_.trouves; }
  void AjouteErreur() { ++comptes_.erreurs; }
  // The one place where a help request is counted, whatever the kind.
  void AjouteAide() { ++comptes_.aides; }
  // A part of the screen skipped while the screen goes on.
  void AjoutePasse() { ++comptes_.passes; }
  int ATrouver() const { return comptes_.aTrouver; }
  int Trouves() const { return comptes_.trouves; }
  int Erreurs() const { return comptes_.erreurs; }
  int Aides() const { return comptes_.aides; }
  bool ToutTrouve() const { return comptes_.trouves >= comptes_.aTrouver; }
  // "Il en reste N à trouver !"
  QString IlEnReste() const;

  // ---- Answer log ----
  void AjouteAuJournal(const QString& texte) { journal_ += texte; }
  const QString& Journal() const { return journal_; }
  // Takes every occurrence of texte out of the log (marks of a screen's syntax).
  void RetireDuJournal(const QString& texte) { journal_.remove(texte); }

  Boutons& BoutonsJeu() { return boutons_; }
  const Boutons& BoutonsJeu() const { return boutons_; }

  // ---- End ----
  // Ends the screen once: the buttons of play go, "Suite" shows, and the outcome and the answer
  // log are kept for the result. A second call changes nothing.
  void Termine(bool fini);
  bool EstTermine() const { return issue_ != IssueEcran::Ferme; }
  // What the screen hands back: Ferme until it has ended.
  ResultatEcran Resultat() const;

 private:
  ClesCommunes cles_;
  QString dossier_;
  QString journal_;
  ComptesEcran comptes_;
  Boutons boutons_;
  IssueEcran issue_ = IssueEcran::Ferme;
  QString journalFinal_;
};
