/*
 * Holds one module being authored (its title, scrambled author code, date and ordered screens) and
 * moves it between the course stores "exo/", "img/", "son/" and "mod/" through the scratch folder
 * DossierTampon. Ouvre unpacks an archive into DossierTampon, reads its script, and copies media
 * the course lacks into the stores. ConstruitModule works the other way: it empties DossierTampon
 * and fills it with the script, the screens and their media, and Enregistre zips that folder into
 * "mod/" and updates "index.txt". Free functions rebuild the index, move an archive to another
 * course, and check every module of the course without changing anything.
 */
#include "authoring/modules/modele_modules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/vide_dossier.h"
#include "archives_transfers/zip/archive_zip.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

const QString Script = QStringLiteral("script.dat");
const QString Absent = QStringLiteral("Absent - ");

QString Magasin(const QString& nom) { return DossierCours + nom + QLatin1Char('/'); }
// Two-digit key of screen i in the script, e.g. 7 gives "[07]"; kGranulesMax being 100 keeps every
// index within two digits.
QString CleGranule(int i) { return QStringLiteral("[%1]").arg(i, 2, 10, QLatin1Char('0')); }

QString CleCours() { return ReglageRequis(QStringLiteral("[CLE_COURS]"), TitreAppli); }

// The existing file of a bare name in a folder, without regard to case; empty when there is none.
QString Trouve(const QString& dossier, const QString& nom) {
  // Empty and non-simple names are refused before any path is built; the resolved path must still
  // be a file inside the folder.
  if (nom.isEmpty() || !EstNomSimple(nom)) return {};
  const QString chemin = ResoutChemin(dossier + nom);
  if (!QFileInfo(chemin).isFile() || !EstDansDossier(chemin, dossier)) return {};
  return chemin;
}

// Copies a file into DossierTampon under its own name unless one of that name is there.
bool CopieDansTampon(const QString& source, const QString& nom) {
  // A file of that name already in DossierTampon, in any case, counts as success and is not
  // overwritten, so the first source copied under a name wins.
  if (!Trouve(DossierTampon, nom).isEmpty()) return true;
  return QFile::copy(source, DossierTampon + nom);
}

QString TitreDe(const QString& fichier) {
  return LitCleFichier(QStringLiteral("[TITRE]"), Magasin(QStringLiteral("exo")) + fichier);
}

// The media a screen names, by store: the sounds, the pictures, the documents.
struct Media {
  QString cle;
  QString magasin;
};

// Twenty-two keys in this order: "[SON]", "[SON00]" to "[SON09]", "[IMG00]" to "[IMG09]", "[IMG]",
// "[RTF]"; "[LIEN]" is handled apart by callers.
QList<Media> MediasNommes() {
  QList<Media> m{{QStringLiteral("[SON]"), QStringLiteral("son")}};
  for (int i = 0; i < 10; ++i) m.append({QStringLiteral("[SON%1]").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("son")});
  for (int i = 0; i < 10; ++i) m.append({QStringLiteral("[IMG%1]").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("img")});
  m.append({QStringLiteral("[IMG]"), QStringLiteral("img")});
  m.append({QStringLiteral("[RTF]"), QStringLiteral("exo")});
  return m;
}

// Every media file a screen text names and where it should be; the "[LIEN]" document separately.
void CopieMedias(const QString& texte, QStringList* avertissements) {
  // A named medium found in no store is skipped without warning; only a missing "[LIEN]" document
  // is reported.
  for (const Media& m : MediasNommes()) {
    const QString nom = LitCle(m.cle, texte).trimmed();
    const QString source = Trouve(Magasin(m.magasin), nom);
    if (!source.isEmpty()) CopieDansTampon(source, QFileInfo(source).fileName());
  }
  const QString lien = LitCle(QStringLiteral("[LIEN]"), texte).trimmed();
  if (lien.isEmpty()) return;
  const QString document = Trouve(Magasin(QStringLiteral("exo")), lien);
  if (document.isEmpty()) {
    // Reported only when the document is also not in DossierTampon already, e.g. brought by an
    // earlier screen.
    if (Trouve(DossierTampon, lien).isEmpty() && avertissements) avertissements->append(lien + QStringLiteral(" non trouvé !"));
    return;
  }
  CopieDansTampon(document, QFileInfo(document).fileName());
  const QString texteDocument = LitFichier(document);
  // The linked document's own "[IMG]" and "[SON]" are followed one level deep; media named by
  // those files are not.
  for (const QString& cle : {QStringLiteral("[IMG]"), QStringLiteral("[SON]")}) {
    const QString nom = LitCle(cle, texteDocument).trimmed();
    const QString source =
        Trouve(Magasin(cle == QLatin1String("[IMG]") ? QStringLiteral("img") : QStringLiteral("son")), nom);
    if (!source.isEmpty()) CopieDansTampon(source, QFileInfo(source).fileName());
  }
}

bool MemeContenu(const QString& a, const QString& b) {
  QFile fa(a);
  QFile fb(b);
  // Unopenable files or different sizes count as different, so the byte loop only runs on equal
  // lengths, in 64 KiB blocks.
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  constexpr qint64 kBloc = 1 << 16;
  while (!fa.atEnd()) {
    if (fa.read(kBloc) != fb.read(kBloc)) return false;
  }
  return true;
}

}  // namespace

QString Granule::Item() const {
  // E.g. absent, titre "Intro", fichier "QCM_1.txt" gives "Absent - Intro|QCM_1.txt".
  return (absent ? Absent : QString()) + titre + QLatin1Char('|') + fichier;
}

// Resets title, screens, file name and modified flag; codeAuteur keeps its value.
void ModeleModules::Nouveau(const QDate& aujourdhui) {
  titre.clear();
  granules.clear();
  dates = aujourdhui.toString(QStringLiteral("yyyy/MM/dd"));
  fichier_.clear();
  modifie_ = false;
}

ResultatModule ModeleModules::Ouvre(const QString& nom) {
  ResultatModule r;
  const QString mod = Magasin(QStringLiteral("mod"));
  const QString archive = Trouve(mod, nom);
  if (archive.isEmpty()) {
    r.message = QStringLiteral("Le module « %1 » est introuvable.").arg(nom);
    return r;
  }
  // The model is reset only after the archive unpacked, so a failed open leaves the current module
  // as it was.
  const ResultatZip z = DezippeDans(DossierTampon, archive);
  if (!z.ok()) {
    r.message = z.message;
    return r;
  }
  Nouveau(QDate::currentDate());
  const QString script = LitFichier(DossierTampon + Script);
  titre = DepuisValeur(LitCle(QStringLiteral("[TITRE]"), script));
  const QString ida = LitCle(QStringLiteral("[IDA]"), script);
  // The course key is requested only when the script holds an "[IDA]" value.
  codeAuteur = ida.isEmpty() ? QString() : Debrouille(ida, CleCours());
  // Replaces the today date set by Nouveau with the module's stored dates.
  dates = LitCle(QStringLiteral("[DATES]"), script);
  for (int i = 0; i < kGranulesMax; ++i) {
    const QString item = LitCle(CleGranule(i), script);
    // Screens are read until the first missing number, as ConstruitModule writes them without
    // holes.
    if (item.isEmpty()) break;
    const qsizetype barre = item.indexOf(QLatin1Char('|'));
    // Split at the first "|": "Titre|F.txt" gives titre "Titre", fichier "F.txt"; an item without
    // "|" is taken wholly as the file, with an empty title.
    granules.append({barre < 0 ? QString() : item.left(barre), barre < 0 ? item : item.mid(barre + 1), false});
  }
  fichier_ = QFileInfo(archive).fileName();
  // Imports before refreshing titles, so screens that came only inside the archive are in "exo/"
  // when their titles are read.
  ImporteFichiers();
  ActualiseTitres();
  r.ok = true;
  // Each member the unzip refused becomes a "name : reason" warning while the open still succeeds.
  for (const MembreRefuse& m : z.refuses) r.avertissements.append(m.nom + QStringLiteral(" : ") + m.raison);
  return r;
}

int ModeleModules::Ajoute(const QString& fichier) {
  // At the limit nothing is added and the modified flag is untouched; the last granule is returned
  // as current.
  if (granules.size() >= kGranulesMax) return static_cast<int>(granules.size()) - 1;
  // The title comes from the screen's "[TITRE]" in "exo/", trimmed.
  granules.append({TitreDe(fichier).trimmed(), fichier, false});
  modifie_ = true;
  return static_cast<int>(granules.size()) - 1;
}

int ModeleModules::Insere(int avant, const QString& fichier) {
  // At the limit avant is returned unclamped and nothing changes.
  if (granules.size() >= kGranulesMax) return avant;
  // Out-of-range positions are clamped, e.g. -3 becomes 0 and size+5 becomes size, which appends.
  avant = qBound(0, avant, static_cast<int>(granules.size()));
  granules.insert(avant, {TitreDe(fichier).trimmed(), fichier, false});
  modifie_ = true;
  return avant;
}

int ModeleModules::Enleve(int i) {
  if (i < 0 || i >= granules.size()) return -1;
  granules.removeAt(i);
  modifie_ = true;
  // The granule that took the removed one's place becomes current, or the new last: removing index
  // 4 of 5 gives 3; removing the only one gives -1.
  return granules.isEmpty() ? -1 : qMin(i, static_cast<int>(granules.size()) - 1);
}

int ModeleModules::Monte(int i) {
  // The first granule or an index out of range is returned as is, with no change.
  if (i <= 0 || i >= granules.size()) return i;
  granules.swapItemsAt(i, i - 1);
  modifie_ = true;
  return i - 1;
}

int ModeleModules::Descend(int i) {
  // The last granule or an index out of range is returned as is, with no change.
  if (i < 0 || i + 1 >= granules.size()) return i;
  granules.swapItemsAt(i, i + 1);
  modifie_ = true;
  return i + 1;
}

void ModeleModules::ActualiseTitres() {
  for (Granule& g : granules) {
    if (!EstNomSimple(g.fichier)) continue;
    const QString texte = LitFichier(Magasin(QStringLiteral("exo")) + g.fichier);
    // An empty or unreadable screen keeps its previous title; titles read here are not trimmed,
    // unlike in Ajoute, and the modified flag is not set.
    if (!texte.isEmpty()) g.titre = LitCle(QStringLiteral("[TITRE]"), texte);
  }
}

void ModeleModules::ImporteFichiers() {
  const QStringList fichiers = QDir(DossierTampon).entryList(QDir::Files);
  for (const QString& nom : fichiers) {
    // The store follows the last four characters lowercased, so "photo.JPG" goes to "img/" while
    // "photo.jpeg" ("jpeg") and "script.dat" are skipped.
    const QString fin = nom.right(4).toLower();
    QString magasin;
    if (fin == QLatin1String(".bmp") || fin == QLatin1String(".jpg") || fin == QLatin1String(".gif") ||
        fin == QLatin1String(".wmf") || fin == QLatin1String(".png"))
      magasin = QStringLiteral("img");
    else if (fin == QLatin1String(".wav") || fin == QLatin1String(".mp3"))
      magasin = QStringLiteral("son");
    else if (fin == QLatin1String(".txt") || fin == QLatin1String(".rtf"))
      magasin = QStringLiteral("exo");
    else
      continue;
    const QString dossier = Magasin(magasin);
    // A file of that name already in the store, in any case, is kept; copy failures are ignored.
    if (!Trouve(dossier, nom).isEmpty()) continue;
    QDir().mkpath(dossier);
    QFile::copy(DossierTampon + nom, dossier + nom);
  }
}

QString ModeleModules::ConstruitModule(QStringList* avertissements) {
  // Emptied first so files of a previously opened module do not end up in the new archive.
  VideDossier(DossierTampon);
  QDir().mkpath(DossierTampon);
  QString texte = QStringLiteral("[TITRE]") + VersValeur(titre) + CRLF + QStringLiteral("[IDA]") +
                  Brouille(codeAuteur, CleCours()) + CRLF + QStringLiteral("[DATES]") + dates + CRLF;
  const QString exo = Magasin(QStringLiteral("exo"));
  // Numbers follow the screens written: the runner stops at the first number missing, so a screen
  // left out must not leave a hole before the following ones.
  int numero = 0;
  for (Granule& g : granules) {
    const QString source = Trouve(exo, g.fichier);
    // The absent flag is recomputed for every granule on each build; Enregistre relies on it.
    g.absent = source.isEmpty() || numero >= kGranulesMax;
    if (g.absent) {
      if (avertissements) avertissements->append(Absent + g.fichier);
      continue;
    }
    // QFile::copy does not overwrite, so a file already copied for a duplicate granule is removed
    // first.
    QFile::remove(DossierTampon + g.fichier);
    QFile::copy(source, DossierTampon + g.fichier);
    // E.g. screens A (missing), B, C give "[00]" for B and "[01]" for C.
    texte += CleGranule(numero++) + g.titre + QLatin1Char('|') + g.fichier + CRLF;
    CopieMedias(LitFichier(source), avertissements);
  }
  EcritFichierTrie(DossierTampon + Script, texte);
  return texte;
}

QString ModeleModules::NomNouveau(const QString& codeAuteurConnecte, const QDate& aujourdhui) const {
  return NomUnique(Magasin(QStringLiteral("mod")), QStringLiteral("MOD_") + codeAuteurConnecte + QLatin1Char('_') +
                                                       TamponDate(QDateTime(aujourdhui, QTime(0, 0))) +
                                                       QStringLiteral("??.zip"));
}

ResultatModule ModeleModules::Enregistre(const QString& nom) {
  ResultatModule r;
  ConstruitModule(&r.avertissements);
  // ConstruitModule has just refreshed every absent flag, so this tells whether any screen was
  // written.
  const bool unEcran = std::any_of(granules.cbegin(), granules.cend(), [](const Granule& g) { return !g.absent; });
  // With no screen found nothing reaches "mod/"; only DossierTampon has been rebuilt.
  if (!unEcran) {
    r.message = QStringLiteral("Aucun écran du module n'a été trouvé dans le cours : le module n'est pas enregistré.");
    return r;
  }
  const QString mod = Magasin(QStringLiteral("mod"));
  QDir().mkpath(mod);
  const QString cible = nom.isEmpty() ? NomNouveau(codeAuteur, QDate::currentDate()) : nom;
  // A caller-given name must be a bare file name so the archive stays inside "mod/".
  if (!EstNomSimple(cible)) {
    r.message = QStringLiteral("« %1 » n'est pas un nom de module.").arg(cible);
    return r;
  }
  const ResultatZip z = ZippeDossier(DossierTampon, mod + cible);
  if (!z.ok()) {
    r.message = z.message + QStringLiteral("\nLe module enregistré avant reste tel qu'il était.");
    return r;
  }
  // File name and modified flag are updated once the archive is written, before indexing, so an
  // index failure still reports ok with its message.
  fichier_ = cible;
  modifie_ = false;
  if (!IndexeModule(mod, cible, titre)) {
    r.message = QStringLiteral("Le module est enregistré, mais l'index du cours n'a pas pu être mis à jour : "
                               "réindexez le cours.");
    r.ok = true;
    return r;
  }
  r.ok = true;
  return r;
}

QStringList ModeleModules::RenommeGranules(const QString& prefixe) {
  QStringList notes;
  const QString p = prefixe.trimmed();
  // A blank prefix changes nothing and returns no notes.
  if (p.isEmpty()) return notes;
  const QString exo = Magasin(QStringLiteral("exo"));
  for (Granule& g : granules) {
    const QString chemin = Trouve(exo, g.fichier);
    if (chemin.isEmpty()) {
      notes.append(QStringLiteral("Pas trouvé : ") + g.fichier);
      continue;
    }
    QString texte = LitFichier(chemin);
    const QString ancien = LitCle(QStringLiteral("[TITRE]"), texte);
    const qsizetype tiret = ancien.indexOf(QLatin1Char('-'));
    // A title without "-" is left alone and not noted.
    if (tiret < 0) continue;
    const bool document = g.fichier.startsWith(QStringLiteral("TXT"), Qt::CaseInsensitive) ||
                          g.fichier.startsWith(QStringLiteral("RTF"), Qt::CaseInsensitive);
    // Screens whose file begins with "TXT" or "RTF" in any case are renamed only when their
    // "[RENOMMER]" value is exactly "X".
    if (document && LitCle(QStringLiteral("[RENOMMER]"), texte) != QLatin1String("X")) continue;
    // The dash is kept: title "Leçon 3 - Verbes" with prefix "Ch2" becomes "Ch2 - Verbes".
    const QString nouveau = p + QLatin1Char(' ') + ancien.mid(tiret);
    texte = RemplaceCle(QStringLiteral("[TITRE]"), texte, nouveau);
    if (!EcritFichier(chemin, texte)) {
      notes.append(QStringLiteral("Pas enregistré : ") + g.fichier);
      continue;
    }
    // The granule takes the new title only after its file was written, so a failed write leaves
    // both unchanged.
    g.titre = nouveau;
    modifie_ = true;
  }
  return notes;
}

bool IndexeModule(const QString& dossierMod, const QString& fichier, const QString& titre) {
  QStringList lignes;
  // Blank lines of the old index are dropped.
  for (const QString& l : ChargeListe(dossierMod + QStringLiteral("index.txt")))
    if (!l.trimmed().isEmpty()) lignes.append(l);
  const QString ligne = fichier + QStringLiteral("||") + VersValeur(titre);
  bool remplace = false;
  for (QString& l : lignes) {
    // Matches the file name in any case, followed by "|" or as the whole line; only the first
    // match is replaced.
    if (l.startsWith(fichier + QLatin1Char('|'), Qt::CaseInsensitive) ||
        l.compare(fichier, Qt::CaseInsensitive) == 0) {
      l = ligne;
      remplace = true;
      break;
    }
  }
  if (!remplace) lignes.append(ligne);
  // The stable sort keeps lines equal in any case in their previous order.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return EcritListe(lignes, dossierMod + QStringLiteral("index.txt"));
}

ResultatIndex Reindexe(const std::function<bool(int, int)>& avance) {
  ResultatIndex r;
  const QString mod = Magasin(QStringLiteral("mod"));
  const QStringList archives = ListeFichiers(mod, QStringLiteral("MOD*.zip"));
  QStringList lignes;
  for (int i = 0; i < archives.size(); ++i) {
    // avance(i, n) is asked before archive i; false returns before writing, so the old index
    // stays.
    if (avance && !avance(i, static_cast<int>(archives.size()))) {
      r.annule = true;
      return r;
    }
    QByteArray octets;
    const ResultatZip z = LitMembreZip(mod + archives[i], Script, octets);
    if (!z.ok()) {
      r.abimes.append(archives[i] + QStringLiteral(" : ") + z.message);
      continue;
    }
    const QString script = DecodeCp1252(octets);
    // Lines are "archive|[CLE]|[TITRE]" in the order ListeFichiers gives; with no archive an empty
    // index is written.
    lignes.append(archives[i] + QLatin1Char('|') + LitCle(QStringLiteral("[CLE]"), script) + QLatin1Char('|') +
                  LitCle(QStringLiteral("[TITRE]"), script));
    ++r.indexes;
  }
  // The final (n, n) report's answer is ignored; it cannot cancel after the loop.
  if (avance) avance(static_cast<int>(archives.size()), static_cast<int>(archives.size()));
  QString erreur;
  if (!EcritListe(lignes, mod + QStringLiteral("index.txt"), &erreur)) {
    r.ok = false;
    r.message = QStringLiteral("L'index du cours n'a pas pu être écrit : ") + erreur;
  }
  return r;
}

QString DossierModCible(const QString& cible) {
  QString d = SansSlash(CheminLocal(cible));
  // E.g. "D:/cours2" gives "D:/cours2/mod/", while "D:/cours2/MOD" is kept as "D:/cours2/MOD/".
  if (QFileInfo(d).fileName().compare(QStringLiteral("mod"), Qt::CaseInsensitive) != 0) d += QStringLiteral("/mod");
  return AvecSlash(d);
}

ResultatModule DeplaceModule(const QString& nom, const QString& cible) {
  ResultatModule r;
  const QString mod = Magasin(QStringLiteral("mod"));
  const QString source = Trouve(mod, nom);
  if (source.isEmpty()) {
    r.message = QStringLiteral("Le module « %1 » est introuvable dans le cours.").arg(nom);
    return r;
  }
  const QString dossier = DossierModCible(cible);
  // canonicalFilePath is empty for a folder that does not exist, so the emptiness test stops two
  // missing folders from counting as the same.
  if (QFileInfo(dossier).canonicalFilePath() == QFileInfo(mod).canonicalFilePath() &&
      !QFileInfo(mod).canonicalFilePath().isEmpty()) {
    r.message = QStringLiteral("Le module est déjà dans ce cours.");
    return r;
  }
  const QString nomArchive = QFileInfo(source).fileName();
  const QString destination = dossier + nomArchive;
  const QString temporaire = destination + QStringLiteral(".part");
  // A leftover ".part" from an earlier attempt is removed because QFile::copy will not overwrite
  // it.
  QFile::remove(temporaire);
  if (!QDir().mkpath(dossier) || !QFile::copy(source, temporaire) || !MemeContenu(source, temporaire)) {
    QFile::remove(temporaire);
    r.message = QStringLiteral("Le module n'a pas pu être copié dans « %1 » : il reste dans ce cours.")
                    .arg(QDir::toNativeSeparators(dossier));
    return r;
  }
  // QFile::rename does not replace an existing file, so an older archive of that name is removed
  // first.
  QFile::remove(destination);
  if (!QFile::rename(temporaire, destination) || !MemeContenu(source, destination)) {
    QFile::remove(temporaire);
    r.message = QStringLiteral("Le module n'a pas pu être mis en place dans « %1 » : il reste dans ce cours.")
                    .arg(QDir::toNativeSeparators(dossier));
    return r;
  }
  // The original goes only after the copy in place matched it byte for byte; if it cannot be
  // removed the move still reports ok.
  if (!QFile::remove(source)) {
    r.ok = true;
    r.message = QStringLiteral("Le module est copié, mais l'original n'a pas pu être supprimé de ce cours.");
    return r;
  }
  r.ok = true;
  return r;
}

QStringList VerifieCours(const QStringList& connus) {
  QStringList rapport;
  const QString mod = Magasin(QStringLiteral("mod"));
  const QString exo = Magasin(QStringLiteral("exo"));
  for (const QString& archive : ListeFichiers(mod, QStringLiteral("MOD*.zip"))) {
    QByteArray octets;
    const ResultatZip z = LitMembreZip(mod + archive, Script, octets);
    if (!z.ok()) {
      rapport.append(archive + QStringLiteral(" : ") + z.message);
      continue;
    }
    const QString script = DecodeCp1252(octets);
    QStringList problemes;
    for (int i = 0; i < ModeleModules::kGranulesMax; ++i) {
      const QString item = LitCle(CleGranule(i), script);
      if (item.isEmpty()) break;
      // With no "|", indexOf gives -1 and mid(0) takes the whole item as the file, as in Ouvre.
      const QString fichier = item.mid(item.indexOf(QLatin1Char('|')) + 1);
      const QString chemin = Trouve(exo, fichier);
      if (chemin.isEmpty()) {
        problemes.append(QStringLiteral("écran absent : ") + fichier);
        continue;
      }
      // The player check uses the file's first four characters, e.g. "DES_x.txt" must have "DES_"
      // in connus.
      if (!connus.contains(fichier.left(4))) problemes.append(QStringLiteral("aucun lecteur pour : ") + fichier);
      const QString texte = LitFichier(chemin);
      QList<Media> medias = MediasNommes();
      // Unlike CopieMedias, "[LIEN]" is checked as one more "exo/" medium; the linked document's
      // own media are not checked.
      medias.append({QStringLiteral("[LIEN]"), QStringLiteral("exo")});
      for (const Media& m : medias) {
        const QString nom = LitCle(m.cle, texte).trimmed();
        if (!nom.isEmpty() && Trouve(Magasin(m.magasin), nom).isEmpty())
          problemes.append(QStringLiteral("média absent : %1 (%2 de %3)").arg(nom, m.cle, fichier));
      }
    }
    const QString titre = LitCle(QStringLiteral("[TITRE]"), script);
    // A module with no problem adds nothing to the report.
    if (problemes.isEmpty()) continue;
    rapport.append(archive + QStringLiteral(" (") + titre + QStringLiteral(") :"));
    for (const QString& p : std::as_const(problemes)) rapport.append(QStringLiteral("  ") + p);
  }
  return rapport;
}
