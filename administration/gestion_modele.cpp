/*
 * Reads and rewrites the account files of DossierBilans for the administration screen, and reads
 * and writes the installation's switches and codes. An account file holds one line per field, each
 * starting with a key such as "[ID]". LitFiche and ProgresCompte read these lines through the text
 * helpers, while the bilan export scans raw bytes and decodes only non-ASCII values from
 * Windows-1252. Saving and deleting take the account's lock file, then read the file again, so the
 * check and the write see the same content. Both exports are built in memory and written in one go
 * through QSaveFile.
 */
#include "administration/gestion_modele.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <array>
#include <cstring>

#include "navigation/comptes.h"
#include "navigation/resultats.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Width of the list text: with truncation on, leftJustified pads a 3-character "Ana" with 17
// spaces and cuts a 25-character identifier to its first 20.
constexpr qsizetype kLargeurIdentifiant = 20;

// Drops the last four characters, the extension: "USR_ana.txt" gives "USR_ana", the base for the
// lock file and the ".dat" detail log.
QString NomCompte(const QString& fichier) { return fichier.left(fichier.size() - 4); }

// A value of a result line in the export: Windows-1252 bytes turned into UTF-8, ASCII as it is.
void AjouteUtf8(QByteArray& sortie, const char* debut, qsizetype n) {
  // The scan stops at the first byte at or above 0x80; an all-ASCII value is the same in both
  // encodings, so it is copied without decoding.
  bool ascii = true;
  for (qsizetype i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(debut[i]) < 0x80;
  if (ascii)
    sortie.append(debut, n);
  else
    sortie.append(DecodeCp1252(QByteArray::fromRawData(debut, n)).toUtf8());
}

// Order of the export's ten value columns, matching the header after its name column: "[DAT]" is
// Date, "[BAS]" is Cours, through "[PAS]", which is Passés.
constexpr std::array<const char*, 10> kClesBilan{"[DAT]", "[BAS]", "[MOD]", "[DUM]", "[ATR]",
                                                 "[TRO]", "[ERR]", "[HLP]", "[TER]", "[PAS]"};

// The index of a result key at the start of a field, or -1.
int IndexCle(const char* champ, qsizetype n) {
  // Only the three letters between the brackets are compared, so "[TRO]12" gives 5; a field
  // shorter than five bytes or without its brackets gives -1.
  if (n < 5 || champ[0] != '[' || champ[4] != ']') return -1;
  for (int k = 0; k < static_cast<int>(kClesBilan.size()); ++k)
    if (champ[1] == kClesBilan[k][1] && champ[2] == kClesBilan[k][2] && champ[3] == kClesBilan[k][3]) return k;
  return -1;
}

// The rows of one account file: its identifier, then one row per result line.
void AjouteBilans(QByteArray& sortie, const QByteArray& octets) {
  QByteArray identifiant;
  bool trouve = false;
  const char* d = octets.constData();
  const qsizetype n = octets.size();
  // The identifier first: the line that begins with its key.
  for (qsizetype i = 0; i < n;) {
    qsizetype fin = octets.indexOf('\n', i);
    if (fin < 0) fin = n;
    qsizetype f = fin;
    // Drops the CR of a CRLF line, so the last value of the line carries no stray byte.
    if (f > i && d[f - 1] == '\r') --f;
    // The identifier comes from the first "[ID]" line met; result lines that come before it are
    // written with an empty name.
    if (!trouve && f - i >= 4 && std::memcmp(d + i, "[ID]", 4) == 0) {
      AjouteUtf8(identifiant, d + i + 4, f - i - 4);
      trouve = true;
    }
    if (f - i >= 5 && std::memcmp(d + i, "[DAT]", 5) == 0) {
      // Offset and length of each key's value inside octets, indexed like kClesBilan; lus marks
      // the keys already taken.
      std::array<std::pair<qsizetype, qsizetype>, kClesBilan.size()> valeurs{};
      std::array<bool, kClesBilan.size()> lus{};
      qsizetype c = i;
      while (c < f) {
        // Each field ends at the next '|' or at f, so the last field of the line needs no trailing
        // bar.
        qsizetype barre = c;
        while (barre < f && d[barre] != '|') ++barre;
        const int k = IndexCle(d + c, barre - c);
        // Only the first occurrence of a key counts: "[TRO]3|[TRO]4" puts 3 in the Trouvés column.
        if (k >= 0 && !lus[k]) {
          valeurs[k] = {c + 5, barre - c - 5};
          lus[k] = true;
        }
        // Stepping past the bar can go beyond f, which ends the loop.
        c = barre + 1;
      }
      // Each row is the identifier followed by exactly ten TAB-prefixed columns, left empty where
      // a key was absent, so the columns stay under their headers.
      sortie.append(identifiant);
      for (std::size_t k = 0; k < kClesBilan.size(); ++k) {
        sortie.append('\t');
        if (lus[k]) AjouteUtf8(sortie, d + valeurs[k].first, valeurs[k].second);
      }
      sortie.append("\r\n");
    }
    // When the last line has no newline, fin is n and the scan ends here.
    i = fin + 1;
  }
}

bool Ecrit(const QString& chemin, const QByteArray& octets, QString* erreur) {
  QSaveFile f(chemin);
  // QSaveFile replaces the target only on commit, so a failed or short write leaves any previous
  // file as it was; the error text comes from QSaveFile.
  if (f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size() && f.commit()) return true;
  if (erreur) *erreur = f.errorString();
  return false;
}

}  // namespace

QList<ElementCompte> ChargeComptes() {
  QList<ElementCompte> comptes;
  for (const EntreeCompte& e : IndexeComptes())
    if (!e.ID.isEmpty()) comptes.append({e.ID.leftJustified(kLargeurIdentifiant, QLatin1Char(' '), true), e.fichier});
  return comptes;
}

FicheCompte LitFiche(const QString& fichier) {
  FicheCompte f;
  // A name refused by EstNomSimple gives empty fields and no password, and nothing is read.
  if (!EstNomSimple(fichier)) return f;
  const QStringList lignes = Lignes(LitFichier(DossierBilans + fichier));
  f.ID = ValeurLigne(lignes, QStringLiteral("[ID]"));
  f.ISA = ValeurLigne(lignes, QStringLiteral("[ISA]"));
  f.GRP = ValeurLigne(lignes, QStringLiteral("[GRP]"));
  f.RSG = ValeurLigne(lignes, QStringLiteral("[RSG]"));
  // Only whether a "[MOP]" value exists is passed on; the stored value itself stays inside this
  // function.
  f.avecMotDePasse = !ValeurLigne(lignes, QStringLiteral("[MOP]")).isEmpty();
  return f;
}

ResultatGestion EnregistreFiche(const QString& fichier, const ModificationCompte& m) {
  ResultatGestion r;
  if (!EstNomSimple(fichier) || !QFile::exists(DossierBilans + fichier)) {
    r.message = QStringLiteral("Cette fiche n'existe plus.");
    return r;
  }
  // NFC normalisation makes an accented letter typed as a base plus a combining mark count once,
  // for both the 5-character minimum and the uniqueness test.
  const QString id = m.ID.trimmed().normalized(QString::NormalizationForm_C);
  if (id.size() < 5) {
    r.message = QStringLiteral("Saisissez au moins 5 caractères");
    return r;
  }
  // The identifier, GRP and RSG each go through RefusHorsCp1252; the first refusal text becomes
  // the message.
  for (const QString& texte : {id, m.GRP, m.RSG}) {
    if (const QString refus = RefusHorsCp1252(texte); !refus.isEmpty()) {
      r.message = refus;
      return r;
    }
  }
  for (const EntreeCompte& e : IndexeComptes()) {
    // The account's own file is skipped by name, so a save that keeps the identifier passes, while
    // another account holding "ana" refuses "Ana".
    if (e.fichier.compare(fichier, Qt::CaseInsensitive) != 0 && e.ID.compare(id, Qt::CaseInsensitive) == 0) {
      r.message = QStringLiteral("Cet identifiant existe déjà");
      return r;
    }
  }
  QString motDePasse;
  // The new password is checked and hashed before the lock, so a mismatch or a short password
  // returns without touching the lock.
  if (m.motDePasse == ChoixMotDePasse::Nouveau) {
    if (m.nouveau != m.confirmation) {
      r.message = QStringLiteral("Le mot de passe et sa confirmation sont différents");
      return r;
    }
    if (m.nouveau.size() < 3) {
      r.message = QStringLiteral("Saisissez au moins 3 caractères");
      return r;
    }
    motDePasse = HacheMotDePasse(m.nouveau);
  }

  QLockFile verrou(FichierVerrouCompte(NomCompte(fichier)));
  // verrou stays held until it goes out of scope, so each return below, refusals included,
  // releases it.
  if (!PrendVerrou(&verrou, FichierVerrouCompte(NomCompte(fichier)), AttenteVerrouCompte())) {
    r.message = QStringLiteral("Cette fiche est en train d'être écrite par ailleurs : réessayez dans un instant. "
                               "Rien n'a été changé.");
    return r;
  }
  // Read again under the lock: a result written meanwhile stays.
  QStringList lignes = Lignes(LitFichier(DossierBilans + fichier));
  // The author flag is read from the file as it is now, not from the form; ModificationCompte
  // carries no "[ISA]", so a save never changes it.
  const bool auteur = ValeurLigne(lignes, QStringLiteral("[ISA]")) == QLatin1String("1");
  if (m.motDePasse == ChoixMotDePasse::Supprime && auteur) {
    r.message = QStringLiteral("Un administrateur/auteur garde toujours un mot de passe.");
    return r;
  }
  RemplaceLigne(lignes, QStringLiteral("[ID]"), id);
  RemplaceLigne(lignes, QStringLiteral("[GRP]"), m.GRP.trimmed());
  RemplaceLigne(lignes, QStringLiteral("[RSG]"), m.RSG.trimmed());
  // Inchange leaves the "[MOP]" line alone, and Supprime writes an empty value, which LitFiche
  // then reports as no password.
  if (m.motDePasse == ChoixMotDePasse::Nouveau) RemplaceLigne(lignes, QStringLiteral("[MOP]"), motDePasse);
  if (m.motDePasse == ChoixMotDePasse::Supprime) RemplaceLigne(lignes, QStringLiteral("[MOP]"), QString());
  QString erreur;
  // Every line is joined with CRLF and the file also ends with one; the whole file is rewritten
  // while the lock is held.
  if (!EcritFichier(DossierBilans + fichier, lignes.join(CRLF) + CRLF, &erreur)) {
    r.message = QStringLiteral("La fiche « %1 » n'a pas pu être enregistrée : %2").arg(fichier, erreur);
    return r;
  }
  r.ok = true;
  return r;
}

int SupprimeComptes(const QStringList& fichiers, QStringList* supprimes) {
  int auteurs = 0;
  for (const QString& f : fichiers) {
    if (!EstNomSimple(f) || f.isEmpty()) continue;
    QLockFile verrou(FichierVerrouCompte(NomCompte(f)));
    // An account whose lock cannot be taken in time is skipped without a word: it is neither
    // deleted nor counted.
    if (!PrendVerrou(&verrou, FichierVerrouCompte(NomCompte(f)), AttenteVerrouCompte())) continue;
    const QStringList lignes = Lignes(LitFichier(DossierBilans + f));
    // Authors are never deleted; the returned count tells the caller how many were kept.
    if (ValeurLigne(lignes, QStringLiteral("[ISA]")) == QLatin1String("1")) {
      ++auteurs;
      continue;
    }
    // The ".dat" detail log is removed only once the account file is gone, and its own removal
    // failure is not reported.
    if (!QFile::remove(DossierBilans + f)) continue;
    QFile::remove(DossierBilans + NomCompte(f) + QStringLiteral(".dat"));
    // supprimes receives only the files actually removed, in the order they were given.
    if (supprimes) supprimes->append(f);
  }
  return auteurs;
}

QStringList ComptesDuGroupe(const QList<ElementCompte>& comptes, const QString& groupe) {
  QStringList fichiers;
  const QString g = groupe.trimmed();
  // A blank group selects nothing, so an empty entry never picks the accounts that have no group.
  if (g.isEmpty()) return fichiers;
  for (const ElementCompte& c : comptes)
    if (LitFiche(c.fichier).GRP.trimmed() == g) fichiers.append(c.fichier);
  return fichiers;
}

bool ExporteBilans(const QStringList& fichiers, const QString& chemin, QString* erreur,
                   const std::function<void(int, int)>& avance) {
  QByteArray sortie("\xEF\xBB\xBF");
  sortie.append(QStringLiteral("Nom\tDate\tCours\tModule\tDurée\tA trouver\tTrouvés\tErreurs\tAides\tTerminés\tPassés\r\n")
                    .toUtf8());
  for (int i = 0; i < fichiers.size(); ++i) {
    // avance receives (0, n) through (n-1, n), each call before its account is read, and is not
    // called after the last one.
    if (avance) avance(i, static_cast<int>(fichiers.size()));
    const QString& f = fichiers[i];
    if (!f.isEmpty() && EstNomSimple(f)) {
      QFile compte(ResoutChemin(DossierBilans + f));
      // A file that cannot be opened or is refused still gets its blank separator line below.
      if (compte.open(QIODevice::ReadOnly)) AjouteBilans(sortie, compte.readAll());
    }
    sortie.append("\r\n");
  }
  return Ecrit(chemin, sortie, erreur);
}

bool ExporteCollecteurs(const QList<ElementCompte>& comptes, const QString& chemin, QString* erreur) {
  QByteArray sortie;
  for (const ElementCompte& c : comptes) {
    const QString collecteur = DossierBilans + NomCompte(c.fichier) + QStringLiteral(".dat");
    QFile f(ResoutChemin(collecteur));
    // An account without a readable detail log adds nothing here, not even its identifier.
    if (EstNomSimple(c.fichier) && f.open(QIODevice::ReadOnly)) {
      sortie.append(c.texte.trimmed().toUtf8() + "\r\n");
      // The detail log is Windows-1252; the export is read by the desktop's text editor.
      sortie.append(DecodeCp1252(f.readAll()).toUtf8());
      // A log that lacks a final newline gets one, so the next identifier starts its own line.
      if (!sortie.endsWith('\n')) sortie.append("\r\n");
    }
  }
  for (qsizetype i = 0; i < comptes.size(); ++i) sortie.append("\r\n");
  return Ecrit(chemin, sortie, erreur);
}

QList<PointProgres> ProgresCompte(const QString& fichier) {
  QList<PointProgres> points;
  if (!EstNomSimple(fichier)) return points;
  for (const QString& ligne : Lignes(LitFichier(DossierBilans + fichier))) {
    if (!ligne.startsWith(QStringLiteral("[DAT]"))) continue;
    PointProgres p;
    for (const QString& champ : ligne.split(QLatin1Char('|'))) {
      // Each field loses its five-character key; a later duplicate of a key overwrites an earlier
      // one, unlike the bilan export, which keeps the first.
      const QString valeur = champ.mid(5);
      // Only the first ten characters are read as a day, so anything after them, such as a time,
      // is ignored.
      if (champ.startsWith(QStringLiteral("[DAT]")))
        p.date = QDate::fromString(valeur.left(10), QStringLiteral("yyyy-MM-dd"));
      else if (champ.startsWith(QStringLiteral("[MOD]")))
        p.module = valeur;
      else if (champ.startsWith(QStringLiteral("[ATR]")))
        p.aTrouver = valeur.toInt();
      else if (champ.startsWith(QStringLiteral("[TRO]")))
        p.trouves = valeur.toInt();
      else if (champ.startsWith(QStringLiteral("[HLP]")))
        p.aides = valeur.toInt();
    }
    // A line whose date cannot be read is dropped, whatever else it holds.
    if (p.date.isValid()) points.append(p);
  }
  return points;
}

const QList<Interrupteur>& Interrupteurs() {
  // The list is built on the first call, and the reference stays valid for the rest of the run.
  static const QList<Interrupteur> liste{
      {QStringLiteral("[ELEVE_VERROUILLE]"), QStringLiteral("Plus personne ne peut s'inscrire")},
      {QStringLiteral("[ADMIN_VERROUILLE]"), QStringLiteral("On ne peut plus inscrire d'administrateur")},
      {QStringLiteral("[AVEC_BILAN]"), QStringLiteral("On affiche le bilan à la fin de la leçon")},
      {QStringLiteral("[PLEIN_ECRAN]"), QStringLiteral("Les exercices s'affichent en plein écran")},
      {QStringLiteral("[AVEC_CLAVIER]"), QStringLiteral("Afficher un clavier virtuel")},
      {QStringLiteral("[SANS_LIBREMENT]"), QStringLiteral("On ne peut pas tester librement")},
  };
  return liste;
}

bool InterrupteurActif(const QString& cle) {
  // Only the exact value "1" means on; a missing key or any other value reads as off.
  return LitCleFichier(cle, FichierParametresUtilisateurs()) == QLatin1String("1");
}

bool FixeInterrupteur(const QString& cle, bool actif) {
  const bool ok = EcritParametre(cle, actif ? QStringLiteral("1") : QStringLiteral("0"));
  // The settings are read again even when the write failed; the return value reports only the
  // write.
  LitReglages();
  return ok;
}

bool CodeEnClair(const QString& cle) {
  const QString valeur = LitCleFichier(cle, FichierParametresAppli());
  // An empty value does not count as clear; any non-empty value that is not in hashed form does.
  return !valeur.isEmpty() && !EstMotDePasseHache(valeur);
}

bool ChangeCode(const QString& cle, const QString& nouveau, QString* erreur) {
  const QString code = nouveau.trimmed();
  // The length is measured after trimming: "  abc " counts three characters and is refused.
  if (code.size() < 4) {
    if (erreur) *erreur = QStringLiteral("Un code a au moins 4 caractères.");
    return false;
  }
  const QString fichier = FichierParametresAppli();
  // The code is hashed before it enters the text; the whole settings file is read, has its key
  // replaced, and is written back as one.
  const QString texte = RemplaceCle(cle, LitFichier(fichier), HacheMotDePasse(code));
  QString raison;
  if (!EcritFichier(fichier, texte, &raison)) {
    if (erreur) *erreur = QStringLiteral("Les réglages du programme n'ont pas pu être écrits : ") + raison;
    return false;
  }
  return true;
}
