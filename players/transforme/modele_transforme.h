#pragma once

#include <QString>
#include <QStringList>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The sentence transformation screen ("TRA_" files) without its widgets: the start sentence, the
// accepted sentences and their comments, the pupil's text judged at every change; counters in its
// Pointage. There is no check button: the screen ends by itself once the text is right. The
// screen ExoTransforme shows this state and hands every change of the text box to it.

// The keys of a transformation file.
struct FichierTransforme : ClesCommunes {
  QString consigne;  // "|" shown as a blank
  QString exercice;  // the start sentence
  // The accepted sentences as the author wrote them, "[REP0]" to "[REP4]" in that order, and the
  // comment of each at the same place ("[COM0]" to "[COM4]", blanks at the ends removed).
  QStringList phrases;
  QStringList commentaires;
  bool montrer = false;
  bool tMaj = false;  // case not distinguished
  bool tAcc = false;  // accents folded
  bool tPon = false;  // punctuation marks count as blanks

  static FichierTransforme Lit(const QString& contenu);
};

// A sentence as it is compared: blanks (a non-breaking one too) collapsed; with tAcc accents,
// hyphens and apostrophes folded (SansAccents); with tPon the marks . , ; : ? ! made blanks and
// the blanks collapsed again; with tMaj in lower case; blanks at both ends removed.
QString NettoiePhrase(const QString& phrase, bool tMaj, bool tAcc, bool tPon);

// The name of the kind in the window caption.
inline const QString NomGenreTransforme = QStringLiteral("Transformer");

// The hint line while the pupil works.
inline const QString IndicationTransforme =
    QStringLiteral("Il n'y a pas de bouton vérifier. Vous passerez à la suite quand la phrase sera juste.");

class ModeleTransforme {
 public:
  // Reads a file's text; dossier is its folder (with its final "/").
  void Charge(const QString& contenu, const QString& dossier);

  const FichierTransforme& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // The start sentence is shorter than 3 characters (blanks aside).
  bool ExerciceVide() const { return fichier_.exercice.trimmed().size() < 3; }
  QString ConsigneAffichee() const;
  QString Fn_NettoiePhrase(const QString& phrase) const;

  // Back to the loaded state: counters at zero, nothing to judge.
  void Initialise();
  // Shows the first accepted sentence before the start with "[MONTRER]", otherwise starts at
  // once (Commence).
  Reaction Prepare();
  // "Commencer": the start sentence in the box, judged as any change (it may already be right).
  Reaction Commence();
  // The text of the box changed; judged while the pupil works. Right: the success sound, not
  // waited for.
  Reaction ChangeTexte(const QString& texte);
  // "Passer": the first accepted sentence shown, the screen ended.
  void MontreCorrige();

  // ---- State ----
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }
  // The text the box shows, and whether the pupil may change it.
  const QString& Texte() const { return etat_.texte; }
  bool Verrouille() const { return !etat_.enJeu; }
  // Neutre while working; Montre: the preview; Juste: found; Oublie: shown by "Passer".
  Sens SensPhrase() const { return etat_.sens; }
  // The correction line: the comment of the sentence found or shown.
  const QString& Corrige() const { return etat_.corrige; }
  // The accepted sentence matched, -1 for none.
  int PhraseTrouvee() const { return etat_.trouvee; }
  QString Indication() const { return etat_.enJeu ? IndicationTransforme : QString(); }

 private:
  Reaction VerifiePhrase();
  void FinExercice(bool fini);

  FichierTransforme fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QString texte;
    Sens sens = Sens::Neutre;
    QString corrige;
    int trouvee = -1;
    bool enJeu = false;
  };
  Etat etat_;
};
