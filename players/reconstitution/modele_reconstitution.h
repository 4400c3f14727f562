#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The text reconstruction screen ("REC_" files) without its widgets: the text cut into words and
// separators, the words still masked, the previews left, the wrong words and the judging of each
// word typed; counters and answer log in its Pointage. The screen ExoReconstitution lays the
// pieces out, shows each one as this model says, and hands it every word the pupil places.

// The keys of a reconstruction file.
struct FichierReconstitution : ClesCommunes {
  QString consigne;  // "|" shown as a blank
  QString exercice;  // the text: "|" for line breaks, given words between "{" and "}"
  // The three options are on only when their value is exactly "1".
  bool montrer = false;
  bool tMaj = false;
  bool tAcc = false;

  static FichierReconstitution Lit(const QString& contenu);
};

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreReconstitution = QStringLiteral("Reconstitution de texte");

class ModeleReconstitution {
 public:
  // A piece of the text, in reading order.
  struct Piece {
    enum class Genre {
      ATrouver,    // a word to find: masked until the pupil types it
      Donne,       // a word given between braces: always shown
      Separateur,  // a punctuation mark or a blank: always shown
      Retour,      // a line break ("|"): never shown
    };
    Genre genre = Genre::Separateur;
    QString texte;
  };

  // Where the screen stands.
  enum class Phase {
    Vide,     // nothing prepared (an empty exercise)
    Montre,   // the text shown in clear, "Commencer" waiting
    Saisie,   // the pupil types words
    Apercu,   // a preview shows the whole text for a moment
    Attente,  // a wrong word: the failure sound plays
    Finie,    // everything found, or "Passer"
  };

  // The separators: . , ; : ! ? ( ) « » < > [ ] " the blank and "|"; also the tab and the
  // non-breaking space, which no pupil can type inside a word.
  static bool EstSeparateur(QChar c);
  // The text cut for play, with a "|" added at its end. Every separator is a piece of its own;
  // "{" and "}" are not shown: the words between them are given (braces do not nest); every
  // other run of characters is a word, so that "l'eau", "peut-être" and "1789" are one word each.
  static QList<Piece> DecoupeTexte(const QString& exercice);
  // A typed word against a word of the text: equal; or, with tMaj, equal but for case; or, with
  // tAcc, equal once both are folded by SansAccents (case still counts). A typographic
  // apostrophe (’) and "'" are always the same character.
  static bool Correspond(const QString& saisi, const QString& texte, bool tMaj, bool tAcc);
  // Whether a text box holds something to place: anything but blanks.
  static bool PeutPlacer(const QString& saisie);
  // The mask of a word: one bullet (U+2022) per character.
  static QString Masque(const QString& mot);

  // Reads a file's text; dossier is its folder (with its final "/"). The answer log starts with
  // the day of Horloge().
  void Charge(const QString& contenu, const QString& dossier);

  const FichierReconstitution& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // No text, or a text without a word to find: "Exercice vide !".
  bool ExerciceVide() const { return texte_.isEmpty() || motsATrouver_ == 0; }
  QString ConsigneAffichee() const;

  // Back to the loaded state: nothing prepared, counters at zero (the answer log stays).
  void Initialise();
  // Sets the previews and starts: the text in clear with "[MONTRER]", otherwise play at once.
  void Prepare();
  // "Commencer": the words masked, the input row shown.
  void Commence();

  // ---- State ----
  Phase PhaseJeu() const { return etat_.phase; }
  bool EnSaisie() const { return etat_.phase == Phase::Saisie; }
  bool Termine() const { return pointage_.EstTermine(); }
  const QList<Piece>& Pieces() const { return texte_; }
  int NombrePieces() const { return static_cast<int>(texte_.size()); }
  // What piece i shows: a word still masked shows its bullets.
  QString Legende(int i) const;
  // What piece i means: Neutre (masked, or a piece that is always shown), Montre (a word to find
  // shown in clear: before "Commencer" and during a preview), Juste (found), Oublie (shown by
  // "Passer").
  Sens SensDe(int i) const;
  // A word to find that the pupil has not found and that "Passer" has not shown.
  bool EstMasque(int i) const;
  // Words to find still masked.
  int Restants() const { return pointage_.ATrouver() - pointage_.Trouves(); }
  int ApercusRestants() const { return etat_.apercus; }
  bool ApercuPossible() const { return EnSaisie() && etat_.apercus > 0; }
  // How long a preview lasts, in milliseconds: 200 per word still masked, from 1 to 3 seconds.
  int DureeApercu() const;
  // The wrong words, in the order they were typed (twice when typed twice).
  const QStringList& MotsFaux() const { return etat_.motsFaux; }
  // The pieces the last word placed revealed.
  const QList<int>& DerniersReveles() const { return etat_.reveles; }
  QString Indication() const { return etat_.indication; }

  // ---- The pupil's actions ----
  // "Placer", Enter or the blank: every masked occurrence of the word is revealed and counted. A
  // word found nowhere, not even among the words already shown or the punctuation, is a wrong
  // word: listed, counted, logged, and the failure sound plays before typing goes on. Nothing at
  // all happens when saisie holds only blanks.
  Reaction Place(const QString& saisie);
  // "Passer" (once the question is answered): the words not found are shown, nothing counted.
  Reaction Passe();
  // "Aperçu": one preview less, one help request more, the whole text in clear until FinApercu.
  // False when no preview may start.
  bool Apercu();
  void FinApercu();

 private:
  void Reprend();
  void Boutons();
  void FinExercice(bool fini);

  FichierReconstitution fichier_;
  QList<Piece> texte_;
  int motsATrouver_ = 0;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    Phase phase = Phase::Vide;
    // By piece: Neutre (masked or always shown), Juste (found), Oublie (shown by "Passer").
    QList<Sens> sens;
    int apercus = 0;
    QStringList motsFaux;
    QList<int> reveles;
    QString indication;
  };
  Etat etat_;
};
