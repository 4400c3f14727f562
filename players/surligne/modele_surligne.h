#pragma once

#include <QList>
#include <QString>
#include <array>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The highlight screen ("SUR_" files) without its widgets: the text cut into words and marked
// items, the colour categories, the pupil's marks and their judging; counters and answer log in
// its Pointage. The screen ExoSurligne lays the words out and hands the pupil's taps to it.

enum class ModeSurligne { Couleur, Souligne, Barre };

// The mark written after "{": yellow "º", red "¹", blue "²", green "³" (bytes BA, B9, B2, B3 of
// Windows-1252); any other character gives an item of no category.
enum class Marque { Aucune, Jaune, Rouge, Bleu, Vert, Autre };

// The category (0 to 3) of a mark, -1 for none.
int CategorieDe(Marque marque);
// "{º", "{¹", "{²", "{³", and "{" for any other mark.
QString MarqueurCouleur(Marque marque);

// The keys of a highlight file.
struct FichierSurligne : ClesCommunes {
  QString consigne;      // "|" shown as a blank
  QString exercice;      // every "|" already a CR LF
  QString commentaires;  // every "|" already a CR LF
  std::array<QString, 4> categories;  // "[DELIM0]" to "[DELIM3]"
  ModeSurligne mode = ModeSurligne::Couleur;
  bool montrer = false;

  static FichierSurligne Lit(const QString& contenu);
};

// The category name that makes green items traps.
inline const QString HorsSelection = QStringLiteral("Hors sélection");

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreSurligne = QStringLiteral("Souligne");

class ModeleSurligne {
 public:
  // More words than a screen holds at the smallest size are left out, so that a damaged file
  // cannot make hundreds of thousands of labels.
  static constexpr int MotsMax = 600;

  struct Mot {
    QString texte;  // without its outer blanks
    Marque marque = Marque::Aucune;
    // Where it goes: line breaks of the text before it, then blanks before it on its line.
    int sautsAvant = 0;
    int blancsAvant = 0;
    // The category whose colour it wears (colour mode), -1 for none.
    int couleur = -1;
    // Underlined or struck (the other modes, and the preview).
    bool trait = false;
    // Judged possible: on grey.
    bool possible = false;
    // A yellow item found with autocorrection takes a darker yellow.
    bool trouveAuto = false;
    // Judged or frozen: takes no more taps.
    bool fige = false;
    // Neutre: black, not judged; Montre: the preview; Juste; Faux: refused; Oublie: shown by "Passer".
    Sens sens = Sens::Neutre;
  };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierSurligne& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  ModeSurligne Mode() const { return fichier_.mode; }
  bool Autocorrection() const { return fichier_.autocorrection; }
  bool ExerciceVide() const { return fichier_.exercice.isEmpty(); }
  QString ConsigneAffichee() const;
  // Green items are traps: "[DELIM3]" is "Hors sélection".
  bool VertPiege() const { return fichier_.categories[3] == HorsSelection; }
  // Whether an item of this mark is to be found in the file's mode.
  bool ATrouver(Marque marque) const;

  // Back to the loaded state: no word, counters at zero (the answer log stays).
  void Initialise();
  // Cuts the text into words, chooses the colour; shows the marks first with "[MONTRER]",
  // otherwise starts at once.
  void Prepare();
  // "Commencer": every word black on white, unmarked.
  void Commence();

  // ---- State ----
  const QList<Mot>& Mots() const { return etat_.mots; }
  // Colour buttons shown (at least two categories, colour mode only), and the one selected.
  bool BoutonCouleurVisible(int k) const { return etat_.boutonsVisibles[k]; }
  int CouleurChoisie() const { return etat_.couleurChoisie; }
  // The caption of the button of category k, "Hors sélection" for no category.
  QString NomCouleur(int k) const;
  QString Indication() const { return etat_.indication; }
  // The comment of the last word judged with autocorrection, and what it means.
  QString CommentaireAuto() const { return etat_.commentaireAuto; }
  Sens SensCommentaireAuto() const { return etat_.sensCommentaireAuto; }
  // The correction lines of the last check ("|" between lines), for the comment window.
  QString Correction() const { return etat_.correction; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }

  // ---- The pupil's actions ----
  // A click on a colour button shown.
  void ChoisitCouleur(int k);
  // A click on word i: marks it or takes the mark off, judged at once with autocorrection.
  Reaction ToucheMot(int i);
  // "Vérifier" (passer false) and "Passer" (true). The correction is left in Correction().
  Reaction Verifie(bool passer);

  // Correction lines of an item (mark, caption and "}"), from the author's comments.
  QString CommentaireCouleur(const QString& prefixe, const QString& element) const;
  QString CommentaireTrait(const QString& element) const;

 private:
  void Decoupe();
  void ChoisitBoutons();
  QString Element(const Mot& m) const { return MarqueurCouleur(m.marque) + m.texte + QLatin1Char('}'); }
  // The author's comment line that begins with the item; empty when none says more than it.
  QString LigneCommentaire(const QString& element) const;
  Reaction ToucheCouleurAuto(Mot& m);
  Reaction ToucheTraitAuto(Mot& m);
  Reaction ApresJugement(bool juste);
  Reaction EtapeCouleurs(int debut, bool passer);
  Reaction EtapeTraits(int debut, bool passer);
  void ConclutVerification(bool passer);
  void Icones(bool actif);
  void FigeTout();
  void FinExercice(bool fini);

  FichierSurligne fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QList<Mot> mots;
    std::array<bool, 4> boutonsVisibles{};
    int couleurChoisie = 0;
    QString indication;
    QString commentaireAuto;
    Sens sensCommentaireAuto = Sens::Neutre;
    QString correction;
    bool enJeu = false;
  };
  Etat etat_;
};
