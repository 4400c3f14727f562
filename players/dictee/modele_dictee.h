#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The word dictation screen ("DIM_" files) without its widgets: a series of words, each heard
// (and maybe seen), typed letter by letter into boxes; judged when the pupil asks or letter by
// letter; counters and answer log in its Pointage. The screen ExoDicteeMots shows the boxes and
// hands it the pupil's keys and taps.

// One word of the series.
struct MotDictee {
  QString mot;  // letters between "{" and "}" are given
  bool autovalidation = false;
  QString image;
  QString son;
};

// The keys of a dictation file.
struct FichierDictee : ClesCommunes {
  QString consigne;
  QList<MotDictee> mots;

  static FichierDictee Lit(const QString& contenu);
};

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreDictee = QStringLiteral("Dictée de mots");
// What a letter still to type shows.
inline constexpr QChar Puce(0x2022);

class ModeleDictee {
 public:
  // The boxes a row holds across the screen; the letters of a longer word beyond them are left out.
  static constexpr int LettresMax = 36;

  struct Lettre {
    QString attendue;
    QString affichee;
    bool donnee = false;
    // Neutre: to type or typed, not judged; Juste: right (locked); Faux: wrong, or shown by
    // "Passer" (may be typed again).
    Sens sens = Sens::Neutre;
    bool PrendLeCurseur() const { return !donnee && sens != Sens::Juste; }
  };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierDictee& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  bool ExerciceVide() const { return fichier_.mots.isEmpty(); }

  // Back to the loaded state, then the first word presented.
  void Initialise();
  void Commence();

  // ---- State ----
  int Numero() const { return etat_.numero; }
  const MotDictee& MotCourant() const { return fichier_.mots[etat_.numero]; }
  const QList<Lettre>& Lettres() const { return etat_.lettres; }
  int Curseur() const { return etat_.curseur; }
  // The picture shown: the current word's, else the last one shown before.
  QString CheminImage() const { return etat_.image; }
  // The current word's sound, empty without one.
  QString CheminSon() const;
  const QStringList& Poubelle() const { return etat_.poubelle; }
  // Judged right or skipped: only "Suite" takes it on.
  bool MotTermine() const { return etat_.motTermine; }
  int Presentes() const { return pointage_.ATrouver(); }

  // ---- The pupil's actions ----
  // A character typed into the box under the cursor.
  Reaction Tape(const QString& caractere);
  void CurseurPrecedent();
  void CurseurSuivant();
  // A tap on box i: the cursor goes there when the box can take it.
  void PlaceCurseur(int i);
  // "Vérifier".
  Reaction Verifie();
  // "Passer", once confirmed: the word shown, counted as skipped unless it was right.
  Reaction Passe();
  // The on-screen keyboard's erase key: the word again from the start, heard again.
  void Raz();
  // "Suite": the next word; false once the series is over (the screen has ended).
  bool Suivant();

 private:
  void AfficheMot();
  Reaction VerifieMot(bool reveler);
  void Icones(bool actif);
  void FinExercice();
  QString Essai() const;

  FichierDictee fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    int numero = 0;
    QList<Lettre> lettres;
    int curseur = 0;
    QString image;
    QStringList poubelle;
    bool motTermine = false;
  };
  Etat etat_;
};
