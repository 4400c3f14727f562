#include "navigation/catalogue.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

constexpr qsizetype kLargeurTitre = 80;

QString TitreAffiche(const QString& titre) {
  return titre.leftJustified(kLargeurTitre, QLatin1Char(' '), true);
}

// French readers expect "Écologie" beside "Économie", not after "Zoologie": accents and case are
// left out of the first comparison.
QString CleDeTri(const QString& texte) {
  const QString decompose = texte.normalized(QString::NormalizationForm_D);
  QString cle;
  cle.reserve(decompose.size());
  for (const QChar c : decompose) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    if (c == QChar(0x0153) || c == QChar(0x0152)) {
      cle += QStringLiteral("oe");
    } else if (c == QChar(0x00E6) || c == QChar(0x00C6)) {
      cle += QStringLiteral("ae");
    } else {
      cle += c;
    }
  }
  return cle.toCaseFolded();
}

// Equal titles keep one order whatever the order of reading: then by what they stand for.
void TrieEntrees(QList<EntreeListe>& entrees) {
  struct Cle {
    QString tri;
    EntreeListe entree;
  };
  QList<Cle> cles;
  cles.reserve(entrees.size());
  for (const EntreeListe& e : std::as_const(entrees)) cles.append({CleDeTri(e.texte), e});
  std::stable_sort(cles.begin(), cles.end(), [](const Cle& a, const Cle& b) {
    if (const int c = a.tri.compare(b.tri); c != 0) return c < 0;
    if (const int c = a.entree.texte.compare(b.entree.texte, Qt::CaseInsensitive); c != 0) return c < 0;
    if (const int c = a.entree.texte.compare(b.entree.texte); c != 0) return c < 0;
    if (const int c = a.entree.donnee.compare(b.entree.donnee, Qt::CaseInsensitive); c != 0) return c < 0;
    return a.entree.donnee < b.entree.donnee;
  });
  entrees.clear();
  for (const Cle& c : std::as_const(cles)) entrees.append(c.entree);
}

QString TitreProbleme() { return TitreAppli + QStringLiteral(" - Problème"); }

void Avertit(const QString& titre, const QString& texte) {
  Dialogues().Message(titre, texte, ServiceDialogues::Icone::Avertissement);
}

// Folders made for a course that could not be finished; only empty ones go.
void RetireDossiersVides(const QStringList& dossiers) {
  for (auto d = dossiers.crbegin(); d != dossiers.crend(); ++d) QDir().rmdir(*d);
}

}  // namespace

QList<EntreeListe> ChargeCours() {
  QList<EntreeListe> cours;
  if (DossierApp.isEmpty()) return cours;
  const QString base = ResoutChemin(DossierApp + QStringLiteral("Bases/"));
  const QStringList dossiers = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& nom : dossiers) {
    const QString chemin = AvecSlash(base) + nom;
    const QString descr = LitFichier(chemin + QStringLiteral("/descr.txt"));
    if (descr.isEmpty()) continue;
    cours.append({TitreAffiche(LitCle(QStringLiteral("[TITRE]"), descr)), chemin});
  }
  TrieEntrees(cours);
  return cours;
}

void ChoisitCours(const EntreeListe& cours) { DossierCours = AvecSlash(cours.donnee); }

QList<EntreeListe> ChargeLecons() {
  QList<EntreeListe> lecons;
  // Without a course the index would be looked for in the working folder.
  if (DossierCours.isEmpty()) return lecons;
  QStringList lignes = ChargeListe(DossierCours + QStringLiteral("mod/index.txt"));
  // Messages come in the order of the file names, whatever the order of the file.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const QString& ligne : std::as_const(lignes)) {
    const qsizetype premier = ligne.indexOf(QLatin1Char('|'));
    // A line without "|" is never written by us: a file name without a title.
    const QString fichier = premier < 0 ? ligne : ligne.left(premier);
    const QString titre = premier < 0 ? QString() : ligne.mid(ligne.lastIndexOf(QLatin1Char('|')) + 1);
    const QString probleme = QStringLiteral("Problème sur le fichier ") + fichier;
    if (!EstNomSimple(fichier)) {
      Avertit(TitreAppli, probleme + QStringLiteral("\nCe nom n'est pas un simple nom de fichier : la leçon "
                                                    "n'est pas affichée."));
      continue;
    }
    if (titre.isEmpty()) Avertit(TitreAppli, probleme);
    lecons.append({TitreAffiche(titre), fichier});
  }
  TrieEntrees(lecons);
  return lecons;
}

QString CreeCours(const QString& titre) {
  // The title is one line of the description: a line break would add keys to it.
  QString titreNet = titre;
  titreNet.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (titreNet.trimmed().isEmpty()) {
    Avertit(TitreAppli, QStringLiteral("Entrez le nom du nouveau cours."));
    return {};
  }
  if (const QString refus = RefusHorsCp1252(titreNet); !refus.isEmpty()) {
    Avertit(TitreAppli, refus);
    return {};
  }
  // The author code goes into the folder name: it must not lead elsewhere.
  if (!EstNomSimple(Utilisateur.IDA)) {
    Avertit(TitreAppli,
            QStringLiteral("Seul un auteur connecté, avec un code auteur valide, peut créer un cours."));
    return {};
  }
  const QString cle = ReglageRequis(QStringLiteral("[CLE_COURS]"), TitreAppli);
  if (cle.isEmpty()) return {};

  const QString base = ResoutChemin(DossierApp + QStringLiteral("Bases/"));
  const QString nom = NomUnique(base, QStringLiteral("BAS_") + Utilisateur.IDA + QStringLiteral("_") +
                                          TamponDate(Horloge().Maintenant()) + QStringLiteral("??"));
  const QString dossier = AvecSlash(base) + nom;
  QStringList crees;
  for (const QString& d : {dossier, dossier + QStringLiteral("/exo"), dossier + QStringLiteral("/img"),
                           dossier + QStringLiteral("/son"), dossier + QStringLiteral("/mod")}) {
    const bool existait = QFileInfo(d).isDir();
    if (!CreeDossier(d)) {
      RetireDossiersVides(crees);
      return {};
    }
    if (!existait) crees << d;
  }

  const QString descr = QStringLiteral("[TITRE]") + titreNet + CRLF + QStringLiteral("[AUTEUR]") +
                        Utilisateur.ID + CRLF + QStringLiteral("[IDA]") + Brouille(Utilisateur.IDA, cle) +
                        CRLF;
  const QString fichier = dossier + QStringLiteral("/descr.txt");
  QString erreur;
  if (!EcritFichier(fichier, descr, &erreur)) {
    RetireDossiersVides(crees);
    Avertit(TitreProbleme(),
            QStringLiteral("Le cours « %1 » n'a pas pu être créé : sa description n'a pas pu "
                           "être écrite dans\n%2\n%3")
                .arg(titreNet, QDir::toNativeSeparators(fichier), erreur));
    return {};
  }
  return nom;
}

bool LanceLecon(const QString& archive) {
  const QString titre = TitreProbleme();
  if (DossierCours.isEmpty()) {
    Avertit(titre, QStringLiteral("Choisissez d'abord un cours."));
    return false;
  }
  if (!EstNomSimple(archive)) {
    Avertit(titre,
            QStringLiteral("Problème sur le fichier %1\nCe nom n'est pas un simple nom de fichier : la "
                           "leçon ne peut pas être lancée.")
                .arg(archive));
    return false;
  }
  const QString chemin = DossierCours + QStringLiteral("mod/") + archive;
  // DezippeDans has told what went wrong. A lesson that could not be unpacked is not run: the
  // pupil's account would otherwise receive an empty result for it.
  const ResultatZip r = DezippeDans(DossierTampon, chemin);
  if (!r.ok()) return false;
  if (!FichierExiste(DossierTampon + QStringLiteral("script.dat"))) {
    Avertit(titre, QStringLiteral("Le module « %1 » ne contient pas la liste de ses écrans (script.dat) : il "
                                  "ne peut pas être lancé.")
                       .arg(QDir::toNativeSeparators(chemin)));
    return false;
  }
  ExecuteModule();
  return true;
}
