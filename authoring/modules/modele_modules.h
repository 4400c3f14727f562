#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The module an author builds, without widgets: its title, author code and date, its screens
// ("granules") in order, the archive it is saved to, and the course-wide work on modules
// (index, re-indexing, moving, renaming titles, the course check).

struct Granule {
  QString titre;
  QString fichier;  // a screen file of the course's "exo/"
  bool absent = false;
  // As the list shows it: "title|file", "Absent - " in front once found missing.
  QString Item() const;
};

// What saving did; message is French when ok is false.
struct ResultatModule {
  bool ok = false;
  QString message;
  QStringList avertissements;  // missing documents, screens left out
};

class ModeleModules {
 public:
  static constexpr int kGranulesMax = 100;

  QString titre;
  QString codeAuteur;  // "[IDA]" of the module, stored scrambled
  QString dates;       // "yyyy/MM/dd"
  QList<Granule> granules;

  QString Fichier() const { return fichier_; }
  bool Modifie() const { return modifie_; }
  void FixeModifie(bool m) { modifie_ = m; }

  // A new module of today, nothing in it.
  void Nouveau(const QDate& aujourdhui);
  // Unpacks the module archive nom of the course's "mod/" into DossierTampon, reads its script,
  // brings the media the course lacks into its stores and refreshes the titles.
  ResultatModule Ouvre(const QString& nom);

  // The granule commands; each returns the granule to make current and sets the modified flag.
  int Ajoute(const QString& fichier);
  int Insere(int avant, const QString& fichier);
  int Enleve(int i);
  int Monte(int i);
  int Descend(int i);

  // Every granule's title read again from its file.
  void ActualiseTitres();
  // Files of DossierTampon brought into the course's stores when they hold none of that name.
  static void ImporteFichiers();

  // The module's script and files in DossierTampon (emptied first). The script text written.
  QString ConstruitModule(QStringList* avertissements);
  // Saves to the course's "mod/": nom empty for a new name (NomNouveau). The archive is built
  // beside under a temporary name, checked, then put in place; the index line follows.
  ResultatModule Enregistre(const QString& nom);
  QString NomNouveau(const QString& codeAuteurConnecte, const QDate& aujourdhui) const;

  // Titles of the granules given a prefix before their first "-"; the notes of files missing.
  QStringList RenommeGranules(const QString& prefixe);

 private:
  QString fichier_;
  bool modifie_ = false;
};

// The module index of a course folder: the line of fichier replaced or added ("file||title").
bool IndexeModule(const QString& dossierMod, const QString& fichier, const QString& titre);

// What re-indexing a course did.
struct ResultatIndex {
  int indexes = 0;
  QStringList abimes;  // archives that could not be read, each with its reason
  bool annule = false;
  bool ok = true;  // the index could be written
  QString message;
};

// Rebuilds "index.txt" of the course's "mod/" from every "MOD*.zip" in name order, reading each
// script in place. avance(i, n) is told before each archive; false from it cancels, leaving the
// old index untouched. A damaged archive is listed and the others are indexed.
ResultatIndex Reindexe(const std::function<bool(int, int)>& avance = {});

// Moves a module archive of the course's "mod/" into the "mod" folder of another course folder
// (cible, "mod" added unless it ends so). The copy is checked byte for byte before the original
// goes; on any failure the original stays and the message says why.
ResultatModule DeplaceModule(const QString& nom, const QString& cible);
// The folder a module moved to cible lands in.
QString DossierModCible(const QString& cible);

// The course check: per module, its screens that are missing from "exo/", the media they name that
// the stores do not hold, and the screen files no player reads. connus: the prefixes that have a
// player. Nothing is changed.
QStringList VerifieCours(const QStringList& connus);
