#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// What an editor of one kind of screen is made of: its file prefix, its fields bound to keys, its
// options, and the rules between them. The editor window is built from this table alone; an
// editor adds only its own commands.

enum class Selecteur {
  Aucun,
  Son,    // a sound of the course's "son/" store
  Lien,   // a document of the course's "exo/" (TXT_ or RTF_)
  Image,  // a picture of the course's "img/" store
};

struct ChampEditeur {
  QString cle;      // "[TITRE]"
  QString libelle;  // "Titre :"; empty for a hidden field
  int lignes = 1;   // lines shown; the text may always hold line breaks
  bool pipeEnLigne = false;  // "|" read back as a line break when a file is opened
  bool rogne = false;        // blanks at both ends dropped when saved
  bool requis = false;       // must hold more than blanks before a save
  bool police = false;       // shows the screen's font
  Selecteur selecteur = Selecteur::Aucun;
};

struct OptionEditeur {
  QString libelle;  // "Autocorrection"
  QString cle;      // "[AUTOCORRECTION]"
};

class EditeurModele;

struct ParametresEditeur {
  QString prefixe;     // "TRO_"
  QString titreGenre;  // " - Editeur Trous"
  QList<ChampEditeur> champs;
  QList<OptionEditeur> options;
  // The order of the fields on the form (indices); empty for their own order.
  QList<int> ordreAffichage;
  int tailleMax = 10;  // the largest size index "Augmenter" reaches
  // Runs when the author (or a file being opened) changes option i; what it changes in turn does
  // not run rules again, so two rules never undo each other.
  std::function<void(EditeurModele&, int option)> regleOptions;
};

// The screen's font: an index into the three font names, an index into the shared size table,
// bold, and the text colour of the fields that show it.
struct PoliceEditeur {
  int nom = 0;
  int taille = 4;
  bool gras = false;
  quint32 couleur = 0x0000C0;
  bool operator==(const PoliceEditeur&) const = default;
};

// The editor without widgets: fields, options, font, modified flag, the file written and its name.
class EditeurModele {
 public:
  explicit EditeurModele(ParametresEditeur parametres);

  const ParametresEditeur& Parametres() const { return p_; }
  int NombreChamps() const { return static_cast<int>(valeurs_.size()); }
  int IndexChamp(const QString& cle) const;  // -1 when the kind has no such field

  QString Valeur(int champ) const { return valeurs_.value(champ); }
  QString Valeur(const QString& cle) const { return Valeur(IndexChamp(cle)); }
  void FixeValeur(int champ, const QString& texte);
  void FixeValeur(const QString& cle, const QString& texte) { FixeValeur(IndexChamp(cle), texte); }
  QString Libelle(int champ) const { return libelles_.value(champ); }
  void FixeLibelle(int champ, const QString& libelle);

  bool Option(int i) const { return options_.value(i); }
  // A change by the author: ticks or unticks, then the kind's rule.
  void ChoisitOption(int i, bool coche);
  // A change made by a rule: no rule runs.
  void FixeOption(int i, bool coche);

  const PoliceEditeur& Police() const { return police_; }
  void ChangePolice();  // "Police": the next of the three fonts
  void Augmente();      // regular, bold, next size regular…
  void Reduit();
  QString LegendePolice() const;  // "Arial 12 Gras"

  // "Nouveau": everything empty, the font reset, no file, not modified.
  void Efface();
  // Fills the editor from a file; false when it cannot be read.
  bool Charge(const QString& chemin);
  // The text of the file the editor writes (before the keys are sorted).
  QString Texte() const;
  // Writes the file; unless it is the test copy, it becomes the editor's file and the flag clears.
  // On failure nothing changes here and erreur holds the reason.
  bool Sauve(const QString& chemin, QString* erreur = nullptr);

  // Every required field holds more than blanks.
  bool PeutEnregistrer() const;
  // A name for a new screen in dossier: prefix, author code, "_", the day stamp and two random
  // characters, naming no file there.
  QString NomNouveau(const QString& dossier, const QString& codeAuteur, const QDateTime& quand) const;

  QString Fichier() const { return fichier_; }
  bool Modifie() const { return modifie_; }
  void FixeModifie(bool modifie) { modifie_ = modifie; }
  bool Nouveau() const { return nouveau_; }

  // The window's caption: the title, then " - Non enregistré" or " - " and the file name.
  QString Legende(const QString& titreAppli) const;

  // Tells the window that something it shows changed (a rule, a file opened).
  std::function<void()> change;

 private:
  void Signale() {
    if (change) change();
  }

  ParametresEditeur p_;
  QList<QString> valeurs_;
  QList<QString> libelles_;
  QList<bool> options_;
  PoliceEditeur police_;
  QString fichier_;
  bool modifie_ = false;
  bool nouveau_ = false;
  bool dansRegle_ = false;
};

// The name of the test copy in the buffer folder; saving it leaves the editor's file alone.
inline const QString NomCopieTest = QStringLiteral("plr_temp.txt");
