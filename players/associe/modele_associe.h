#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The sorting-into-series screen ("ASS_" files) without its widgets: the hidden pool the items are
// drawn from one at a time, the series and their lists, the judging; counters and answer log in
// its Pointage. The screen ExoAssocie lays the series out and hands the pupil's taps to it.

// The keys of a sorting file.
struct FichierAssocie : ClesCommunes {
  static constexpr int SeriesMax = 4;

  QString consigne;  // "|" shown as a blank
  // "[ETIQ0]".."[ETIQ3]": the names of the series, "|" a line break on their buttons.
  std::array<QString, SeriesMax> noms;
  // "[ITEMS0]".."[ITEMS3]": the items of each series, separated by "|".
  std::array<QString, SeriesMax> items;
  bool vertical = false;  // series in columns
  bool montrer = false;   // the series shown filled before "Commencer"

  static FichierAssocie Lit(const QString& contenu);
};

// The items of a "|" list, as written; pieces made of blanks alone are no items.
QStringList ItemsAssocie(const QString& liste);
// An item as a list shows it: the braces of its hidden words gone.
QString SansAccolades(QString item);

// A piece of an item as it is shown while it waits to be placed: the words between "<" and ">" are
// underlined, the words between "{" and "}" is one "_".
struct MorceauElement {
  QString texte;
  bool souligne = false;
  bool cache = false;
};
QList<MorceauElement> DecoupeElement(const QString& item);

// The name of the kind in the answer log and in the window caption.
inline const QString NomGenreAssocie = QStringLiteral("Associe");
inline const QString LigneCorrige = QStringLiteral("-------- CORRIGÉ ------");

class ModeleAssocie {
 public:
  // An entry of a series' list.
  struct Entree {
    QString texte;  // as shown, braces removed
    QString brut;   // as written in the file: what goes back into the pool
    // Neutre: placed, not judged; Montre: shown before play; Juste: right (autocorrection, or
    // marked "=> " by a check); Faux: wrong, while the failure sound plays; Oublie: a line of the
    // correction.
    Sens sens = Sens::Neutre;
    bool marquee = false;  // accepted by a check: shown after "=> ", never judged again
    bool corrige = false;  // the "CORRIGÉ" line or an item under it: no answer of the pupil
    QString Affiche() const { return marquee ? QStringLiteral("=> ") + texte : texte; }
  };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierAssocie& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // "[ITEMS0]" blank, or no item at all.
  bool ExerciceVide() const;
  QString ConsigneAffichee() const;
  // One more than the last series that has a name or items; at least one.
  int NombreSeries() const { return nombreSeries_; }
  // The caption of a series' button, with its line breaks.
  QString NomSerie(int i) const;
  // What a screen reader says of a series: its name on one line, or "Série N" when it has none.
  QString NomParleSerie(int i) const;
  bool Vertical() const { return fichier_.vertical; }
  bool Autocorrection() const { return fichier_.autocorrection; }

  // Back to the loaded state: no item, counters at zero (the answer log stays).
  void Initialise();
  // Fills the pool; shows the series filled first with "[MONTRER]", otherwise starts at once.
  void Prepare();
  // "Commencer": the lists emptied, the first item drawn.
  void Commence();

  // ---- State ----
  // The item to place, as written (braces and "<>" kept); empty when there is none.
  const QString& ElementCourant() const { return etat_.courant; }
  const QStringList& Reserve() const { return etat_.reserve; }
  const QList<Entree>& Liste(int i) const { return etat_.listes.at(i); }
  // The items of series i no check has matched yet, "|" between them.
  const QString& Attendus(int i) const { return etat_.attendus.at(i); }
  QString Indication() const { return etat_.indication; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Apercu() const { return etat_.apercu; }
  // Every list right at a check: the lists turn green.
  bool Reussi() const { return etat_.reussi; }
  bool Termine() const { return pointage_.EstTermine(); }
  // The series take the current item.
  bool SeriesActives() const { return etat_.enJeu && !etat_.courant.isEmpty() && !Termine(); }
  // An entry can be taken back out of its list.
  bool Reprenable(int i, int k) const;
  // "Enlever les <>" is offered.
  bool EnleverVisible() const { return etat_.enlever; }

  // ---- The pupil's actions ----
  // The current item given to series i: with autocorrection a wrong series counts an error and
  // plays the failure sound on its own; the item stays current.
  Reaction ChoisitSerie(int i);
  // Entry k of list i taken back: it becomes the current item, the one in hand goes back into the
  // pool; the cancel sound plays on its own.
  Reaction Reprend(int i, int k);
  // "Vérifier" (passer false) and "Passer" (true): the lists judged from their last entry up;
  // each wrong entry shows while the failure sound plays, then goes back into the pool.
  Reaction Verifie(bool passer);
  // "Enlever les <>": the marks taken out of every entry.
  void EnleveChevrons();

 private:
  void TireElement();
  void Place(int i);
  void Icones(bool actif);
  Reaction PoursuitVerification();
  void ConclutVerification();
  void FinExercice(bool fini);
  bool AvecChevrons() const;

  FichierAssocie fichier_;
  Pointage pointage_;
  int nombreSeries_ = 1;

  // Where a check has got to: the series, the entry (from the last), what is still expected.
  struct Verification {
    bool active = false;
    bool passer = false;
    int serie = 0;
    qsizetype entree = -1;
    QString reste;
  };

  // What a new start puts back.
  struct Etat {
    QStringList reserve;
    QString courant;
    std::array<QList<Entree>, FichierAssocie::SeriesMax> listes;
    std::array<QString, FichierAssocie::SeriesMax> attendus;
    QString indication;
    bool enJeu = false;
    bool apercu = false;
    bool reussi = false;
    bool enlever = false;
    Verification verification;
  };
  Etat etat_;
};
