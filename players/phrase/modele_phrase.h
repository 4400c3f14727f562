#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The sentence word-order screen ("DES_" files) without its widgets: the sentence cut into pieces,
// the intruders, the pool and the answer row, the judging; counters and answer log in its
// Pointage. The screen ExoDesordrePhrase lays the pieces out and hands the pupil's taps to it.

// The keys of a sentence-order file.
struct FichierPhrase : ClesCommunes {
  QString consigne;  // "|" shown as a blank
  QString depart;    // shown above the pool, as written
  QString reponse;   // "[REP0]", every "|" already a CR LF; pieces separated by "/"
  QString intrus;    // pieces separated by "/"
  QString commentaire;
  bool montrer = false;
  bool modele = false;

  static FichierPhrase Lit(const QString& contenu);
};

// The pieces of a "/" list, as written (blanks kept); pieces made of blanks alone are left out.
QStringList PiecesPhrase(const QString& liste);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenrePhrase = QStringLiteral("Mise en ordre");

class ModeleDesordrePhrase {
 public:
  // At most this many pieces, intruders included.
  static constexpr int PiecesMax = 100;

  enum class Lieu { Cachee, Reserve, Reponse };

  struct Piece {
    QString texte;
    bool intrus = false;
    Lieu lieu = Lieu::Cachee;
    // Placed for good (accepted, or right at a check): takes no more taps.
    bool placee = false;
    // Locked: shown before play, or struck out; takes no more taps.
    bool figee = false;
    // Neutre: to place; Montre: shown before play; Juste: placed; Faux: struck out; Oublie: shown
    // by "Passer".
    Sens sens = Sens::Neutre;
    bool Cliquable() const { return lieu != Lieu::Cachee && !placee && !figee; }
  };

  // What a tap asks of the screen beyond showing the new state.
  enum class Issue { Rien, Change, Echec, Fini };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierPhrase& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // Fewer than 3 characters in "[REP0]".
  bool ExerciceVide() const { return fichier_.reponse.size() < 3; }
  QString ConsigneAffichee() const;
  // "[REP0]" without its "/": the model line and what a right answer reads.
  QString PhraseAttendue() const;

  // Back to the loaded state: no piece, counters at zero (the answer log stays).
  void Initialise();
  // Makes the pieces; shows the sentence first with "[MONTRER]", otherwise deals at once.
  void Prepare();
  // "Commencer": every piece dealt into the pool in a random order.
  void Commence();

  // ---- State ----
  const QList<Piece>& Pieces() const { return etat_.pieces; }
  // Pieces to find: those of "[REP0]", which come first in Pieces().
  int NombreATrouver() const { return etat_.nombreATrouver; }
  // The pool in its dealt order, and the answer row from left to right.
  const QList<int>& Reserve() const { return etat_.reserve; }
  const QList<int>& RangeeReponse() const { return etat_.reponse; }
  QString Indication() const { return etat_.indication; }
  // The large comment: "[COM]" or "Parfait !" once the sentence is right.
  QString Commentaire() const { return etat_.commentaire; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }
  bool Autocorrection() const { return fichier_.autocorrection; }

  // ---- The pupil's actions ----
  // A tap on piece i: from the pool to the end of the answer row (judged at once with
  // autocorrection), or from the answer row back to the pool.
  Issue TouchePiece(int i);
  // "Vérifier" (passer false) and "Passer" (true): a wrong sentence keeps its right beginning,
  // sends the rest back while the failure sound plays; "Passer" then shows the sentence.
  Reaction Verifie(bool passer);

 private:
  QString Essai(const QList<int>& pieces) const;
  void Distribue();
  void Accepte(int i);
  void Frappe(int i);
  void RetireDeLaReponse(int i);
  bool Corrige();
  void MontreLaPhrase();
  void Icones(bool actif);
  void FinExercice(bool fini);

  FichierPhrase fichier_;
  Pointage pointage_;
  QStringList attendues_;  // the pieces of "[REP0]", empty ones included

  // What a new start puts back.
  struct Etat {
    QList<Piece> pieces;
    int nombreATrouver = 0;
    QList<int> reserve;
    QList<int> reponse;
    QString indication;
    QString commentaire;
    bool enJeu = false;
  };
  Etat etat_;
};
