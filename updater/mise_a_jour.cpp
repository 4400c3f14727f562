/*
 * Runs one update pass over a program folder. Execute takes a lock, creates the working folders,
 * checks the due date and waits for the main program to end, then calls Telecharge, Installe and
 * EcritProchaineDate in that order. Telecharge lists the FTP server, picks new archives with
 * ChoisitCandidats, stores each with its signature through temporary names and records them in
 * MAJ_Telechargees.dat. Installe checks each archive not yet in MAJ_Installees.dat with
 * VerifieArchive, unpacks it into the Tampon folder and runs its script, which deletes or copies
 * files inside the program folder. Outcomes are written to the yearly history file.
 */
#include "updater/mise_a_jour.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/zip/archive_zip.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"
#include "updater/marque_renovar.h"
#include "updater/processus.h"
#include "updater/script_installation.h"
#include "updater/session_ftp.h"
#include "updater/signature_maj.h"

namespace {

// Accepted prefixes separated by '|'; split with empty parts skipped, this gives the single prefix
// "E-".
const QString kPrefixesAcceptes = QStringLiteral("E-|");
const QString kSignature = QStringLiteral(".sig");
const QString kPartiel = QStringLiteral(".partiel");
// Signature files are read up to this many bytes by VerifieArchive; anything beyond is ignored.
constexpr qint64 kTailleMaxSignature = 4096;

// Resolves the path and ends it with a slash, so names can be appended directly.
QString Dossier(const QString& chemin) { return AvecSlash(ResoutChemin(chemin)); }

// isSymLink also catches a dangling link, which exists() reports as absent but which is still a
// name that rename or remove would meet.
bool Existe(const QString& chemin) { return QFileInfo(chemin).exists() || QFileInfo(chemin).isSymLink(); }

// rename() replaces the target in one step: readers see the old file or the new one.
bool Renomme(const QString& de, const QString& vers) {
  // On POSIX, rename fails across file systems, which is why the temporary files of this code are
  // created in the target's own folder.
  return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(vers).constData()) == 0;
}

}  // namespace

QStringList ChoisitCandidats(const QStringList& listing, const QStringList& telechargees, QStringList* refuses) {
  const QStringList prefixes = kPrefixesAcceptes.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  QStringList candidats;
  for (const QString& nom : listing) {
    // Signatures are skipped here; Telecharge pairs each one with its archive later.
    if (nom.endsWith(kSignature, Qt::CaseInsensitive)) continue;
    bool deja = false;
    // A line that merely begins with the name counts, so once "E-1.zip" is listed, a remote "E-1"
    // is taken as downloaded too.
    for (const QString& ligne : telechargees)
      if (ligne.startsWith(nom, Qt::CaseInsensitive)) deja = true;
    if (deja) continue;
    bool accepte = false;
    for (const QString& p : prefixes)
      if (nom.startsWith(p, Qt::CaseInsensitive)) accepte = true;
    if (!accepte) continue;
    // Names that pass the prefix test but hold path parts are reported through refuses, which may
    // be null.
    if (!EstNomSimple(nom) || !EstCheminRelatifSur(nom)) {
      if (refuses) *refuses << nom;
      continue;
    }
    candidats << nom;
  }
  return candidats;
}

MiseAJour::MiseAJour(const QString& dossierProg, DelaisMaj delais)
    : dossierProg_(AvecSlash(CheminLocal(dossierProg))), delais_(delais) {
  dossierMaj_ = Dossier(dossierProg_ + QStringLiteral("MAJ/"));
  dossierTampon_ = Dossier(dossierMaj_ + QStringLiteral("Tampon/"));
  dossierBilan_ = Dossier(dossierProg_ + QStringLiteral("bilan/"));
  // The zip layer reads its size limit from the installation settings.
  DossierApp = dossierProg_;
  DossierRessources = Dossier(dossierProg_ + QStringLiteral("Ressources/"));
  // The settings text is read once; Reglage looks keys up in this copy, so edits to the file
  // during the run are not seen.
  parametres_ = LitFichier(FichierParametresAppli());
}

QString MiseAJour::Reglage(const QString& cle) const { return LitCleMaj(cle, parametres_); }

QString MiseAJour::FichierHistorique() const {
  const int annee = Horloge().Maintenant().date().year();
  // The year is padded to four digits, so each calendar year gets its own history file; a year 987
  // would give "0987".
  return ResoutChemin(dossierMaj_ + QStringLiteral("MAJ_Historique_%1.txt").arg(annee, 4, 10, QLatin1Char('0')));
}

void MiseAJour::EcritHistorique(const QString& texte) {
  QFile f(FichierHistorique());
  // When the history cannot be opened or written, the line goes to standard error instead; the
  // file itself receives CP1252 text.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(EncodeCp1252(texte + CRLF)) < 0)
    std::fprintf(stderr, "Renovar : %s\n", qPrintable(texte));
}

MiseAJour::Fin MiseAJour::Execute() {
  // MAJ/ is created first because the lock file lives in it.
  QDir().mkpath(dossierMaj_);
  // The lock lives in the program folder: it is the folder that two updaters would both change,
  // whichever user started them.
  QLockFile verrou(dossierMaj_ + QStringLiteral("Renovar.lock"));
  verrou.setStaleLockTime(0);
  // Only a lock held elsewhere (LockFailedError) ends the run; any other lock error lets the
  // update go on without the lock.
  if (!verrou.tryLock(0) && verrou.error() == QLockFile::LockFailedError) return Fin::AutreInstance;

  // Tampon and bilan are created on every run, even one that then stops at the period check.
  for (const QString& d : {dossierTampon_, dossierBilan_})
    if (!QFileInfo(d).isDir()) CreeDossierMaj(d);
  // verrou is released as it goes out of scope, on each return below.
  if (!PeriodeEcoulee()) return Fin::PeriodeEnCours;
  if (AttendProgrammePrincipal()) return Fin::ProgrammeEnCours;

  // Download comes before installation, so archives fetched now are installed in the same run; the
  // next date is written even when neither step found anything.
  Telecharge();
  Installe(dossierMaj_);
  EcritProchaineDate();
  return Fin::Faite;
}

// Returns true (run now) when the file, the key or a readable date is missing, so a broken value
// never blocks updates.
bool MiseAJour::PeriodeEcoulee() const {
  const QString fichier = ResoutChemin(dossierBilan_ + QStringLiteral("Coordonnees.dat"));
  if (!FichierExiste(fichier)) return true;
  const QString valeur = LitCleMaj(QStringLiteral("[NOTIFICATION_MAJ]"), LitFichier(fichier));
  if (valeur.isEmpty()) return true;
  // The padded format is tried first; the second also accepts a one-digit day and month.
  QDate date = QDate::fromString(valeur, QStringLiteral("dd-MM-yyyy"));
  if (!date.isValid()) date = QDate::fromString(valeur, QStringLiteral("d-M-yyyy"));
  // A value that is no date must not stop the updates for good: the run rewrites it.
  if (!date.isValid()) return true;
  // The stored day counts from its midnight, so on that day itself the run is already due.
  return QDateTime(date, QTime(0, 0)) < Horloge().Maintenant();
}

// Polls every 100 ms; returns true only if the program still runs after attenteProgrammeMs, 30
// seconds by default.
bool MiseAJour::AttendProgrammePrincipal() const {
  QString nom = Reglage(QStringLiteral("[EXE_APPLI]"));
  // An empty [EXE_APPLI] setting falls back to a fixed name.
  if (nom.isEmpty()) nom = QStringLiteral("orvalis");
  // The main program starts the updater as it closes: give it time to end.
  QElapsedTimer attente;
  attente.start();
  while (ProgrammeActif(nom)) {
    if (attente.elapsed() >= delais_.attenteProgrammeMs) return true;
    QThread::msleep(100);
  }
  return false;
}

// Sets the next due day to seven days from today, in the dd-MM-yyyy form PeriodeEcoulee tries
// first; RemplaceCle keeps the other keys of the file, and a failure is only logged.
void MiseAJour::EcritProchaineDate() {
  const QString fichier = ResoutChemin(dossierBilan_ + QStringLiteral("Coordonnees.dat"));
  const QString texte = FichierExiste(fichier) ? LitFichier(fichier) : QString();
  const QString date = Horloge().Maintenant().date().addDays(7).toString(QStringLiteral("dd-MM-yyyy"));
  QString erreur;
  if (!EcritFichierTrie(fichier, RemplaceCle(QStringLiteral("[NOTIFICATION_MAJ]"), texte, date), &erreur))
    EcritHistorique(QStringLiteral("> La date de la prochaine mise à jour n'a pas pu être écrite dans : ") + fichier +
                    QStringLiteral(" (") + erreur + QStringLiteral(")"));
}

// ---- Download

void MiseAJour::Telecharge() {
  const QString fichierFtp = ResoutChemin(DossierRessources + QStringLiteral("FTP/rw_ftp.dat"));
  // Without the FTP description file, downloading is skipped without any history line.
  if (!FichierExiste(fichierFtp)) return;
  const QString cle = LitCle(QStringLiteral("[CLE_FTP]"), parametres_);
  if (cle.isEmpty()) {
    EcritHistorique(QStringLiteral("> Le réglage [CLE_FTP] est absent du fichier Param.txt : les mises à jour "
                                   "ne peuvent pas être téléchargées."));
    return;
  }
  // The connection settings are stored scrambled with the [CLE_FTP] key and are unscrambled only
  // in memory.
  const QString texte = Debrouille(LitFichier(fichierFtp), cle);
  ParametresFtp p;
  p.hote = LitCleMaj(QStringLiteral("[HOTE]"), texte);
  p.utilisateur = LitCleMaj(QStringLiteral("[UTILISATEUR]"), texte);
  p.motPasse = LitCleMaj(QStringLiteral("[MOT_PASSE]"), texte);
  p.dossier = CheminLocal(LitCleMaj(QStringLiteral("[DOSSIER_R_MAJ]"), texte));
  // TLS is required only when [FTPS] is exactly "1".
  p.tlsExige = Reglage(QStringLiteral("[FTPS]")) == QLatin1String("1");
  const QString certificats = CheminLocal(Reglage(QStringLiteral("[CERTIFICAT_FTPS]")));
  if (!certificats.isEmpty())
    p.certificats = QFileInfo(certificats).isAbsolute() ? certificats : dossierProg_ + certificats;
  p.connexionMs = delais_.connexionMs;
  p.silenceMaxS = delais_.silenceMaxS;
  // An empty host ends the step quietly, after the settings were read.
  if (p.hote.isEmpty()) return;

  SessionFtp session(p);
  QStringList listing;
  QString erreur;
  // A failed listing stops the step; nothing is marked downloaded.
  if (!session.Liste(&listing, &erreur)) {
    EcritHistorique(QStringLiteral("> Connexion impossible au serveur de mises à jour : ") + erreur);
    return;
  }
  const QString fichierListe = ResoutChemin(dossierMaj_ + QStringLiteral("MAJ_Telechargees.dat"));
  QStringList telechargees = ChargeListe(fichierListe);
  QStringList refuses;
  const QStringList candidats = ChoisitCandidats(listing, telechargees, &refuses);
  for (const QString& nom : std::as_const(refuses))
    EcritHistorique(QStringLiteral("> Nom de fichier distant refusé : ") + nom);
  for (const QString& nom : candidats) {
    QString signature;
    // An exact-case "<nom>.sig" wins, otherwise the first case-insensitive match stays: with
    // "E-1.zip.SIG" then "E-1.zip.sig" listed, the second replaces the first; in the reverse order
    // the exact one is kept.
    for (const QString& n : std::as_const(listing))
      if (n.compare(nom + kSignature, Qt::CaseInsensitive) == 0 && (signature.isEmpty() || n == nom + kSignature))
        signature = n;
    // An archive with no signature on the server is still fetched; VerifieArchive decides later
    // whether it may be installed.
    if (RecupereAvecSignature(session, nom, signature, &erreur))
      telechargees << nom;
    else
      EcritHistorique(QStringLiteral("> Échec du téléchargement de : ") + nom + QStringLiteral(" (") + erreur +
                      QStringLiteral(")"));
  }
  // The list is rewritten only when there were candidates; failed names stay off it and are tried
  // again at the next run.
  if (!candidats.isEmpty() && !EcritListe(telechargees, fichierListe, &erreur))
    EcritHistorique(QStringLiteral("> La liste des téléchargements n'a pas pu être écrite : ") + erreur);
}

bool MiseAJour::RecupereAvecSignature(SessionFtp& session, const QString& nom, const QString& signature,
                                      QString* erreur) {
  // Both transfers land under .partiel names; only when both succeed are they renamed into place,
  // signature first, then the archive.
  const QString local = dossierMaj_ + nom;
  const QString signatureLocale = local + kSignature;
  // Received under other names first: a cut transfer never takes the place of a whole file.
  bool ok = session.Recupere(nom, local + kPartiel, erreur) &&
            (signature.isEmpty() || session.Recupere(signature, signatureLocale + kPartiel, erreur));
  if (ok) {
    // The file and its signature change together; an older signature would not fit a new file.
    ok = signature.isEmpty() ? (!Existe(signatureLocale) || QFile::remove(signatureLocale))
                             : Renomme(signatureLocale + kPartiel, signatureLocale);
    ok = ok && Renomme(local + kPartiel, local);
    if (!ok && erreur) *erreur = QStringLiteral("enregistrement impossible dans %1 : %2").arg(dossierMaj_, qt_error_string(errno));
  }
  // After a success these names no longer exist and the removes do nothing; after a failure they
  // drop the partial data.
  QFile::remove(local + kPartiel);
  QFile::remove(signatureLocale + kPartiel);
  return ok;
}

void MiseAJour::OublieTelechargement(const QString& nom) {
  // Removes the name, case aside, from MAJ_Telechargees.dat so that ChoisitCandidats offers it
  // again; the file is rewritten only when a line was removed.
  const QString fichier = ResoutChemin(dossierMaj_ + QStringLiteral("MAJ_Telechargees.dat"));
  QStringList liste = ChargeListe(fichier);
  const qsizetype avant = liste.size();
  liste.removeIf([&nom](const QString& l) { return l.compare(nom, Qt::CaseInsensitive) == 0; });
  if (liste.size() != avant) EcritListe(liste, fichier);
}

// ---- Installation

void MiseAJour::Installe(const QString& dossier) {
  const QString d = Dossier(CheminLocal(dossier));
  if (!QFileInfo(d).isDir()) return;
  const QStringList archives = ListeFichiers(d, QStringLiteral("*.zip"));
  if (archives.isEmpty()) return;
  const QString fichierInstallees = ResoutChemin(d + QStringLiteral("MAJ_Installees.dat"));
  QStringList installees = ChargeListe(fichierInstallees);
  QStringList aInstaller;
  // Names are compared with case against MAJ_Installees.dat; an archive that fails is not recorded
  // and is tried again at the next run.
  for (const QString& a : archives)
    if (!installees.contains(a, Qt::CaseSensitive)) aInstaller << a;
  for (const QString& a : std::as_const(aInstaller)) {
    if (!InstalleArchive(d, a)) continue;
    installees << a;
    // Written after each archive: a run cut short does not install the earlier ones again.
    QString erreur;
    if (!EcritListe(installees, fichierInstallees, &erreur))
      EcritHistorique(QStringLiteral("> La liste des mises à jour installées n'a pas pu être écrite : ") + erreur);
  }
}

MiseAJour::Verification MiseAJour::VerifieArchive(const QString& dossier, const QString& nom) {
  // Returns Verifiee for a good signature, NonVerifiee only when no .sig exists while
  // [MAJ_NON_SIGNEES] is "1", and Refusee otherwise; a present but bad signature is refused even
  // with that setting.
  const bool nonSigneesAcceptees = Reglage(QStringLiteral("[MAJ_NON_SIGNEES]")) == QLatin1String("1");
  QFile signature(ResoutChemin(dossier + nom + kSignature));
  if (!signature.exists()) {
    if (nonSigneesAcceptees) {
      EcritHistorique(QStringLiteral("> Mise à jour ") + nom +
                      QStringLiteral(" installée sans vérification de signature ([MAJ_NON_SIGNEES])."));
      return Verification::NonVerifiee;
    }
    EcritHistorique(QStringLiteral("> Signature absente : la mise à jour ") + nom +
                    QStringLiteral(" n'est pas installée."));
    return Verification::Refusee;
  }
  QFile archive(dossier + nom);
  QByteArray signatureLue;
  // A signature that cannot be opened leaves signatureLue empty, and it is still passed to
  // VerifieSignature.
  if (signature.open(QIODevice::ReadOnly)) signatureLue = signature.read(kTailleMaxSignature);
  if (!archive.open(QIODevice::ReadOnly)) {
    EcritHistorique(QStringLiteral("> L'archive ") + nom + QStringLiteral(" ne peut pas être lue : ") +
                    archive.errorString());
    return Verification::Refusee;
  }
  // Mapped rather than read: an update may be large.
  const qint64 taille = archive.size();
  const uchar* octets = taille > 0 ? archive.map(0, taille) : nullptr;
  // An empty archive skips mapping; when mapping fails the file is read whole instead, so donnees
  // always covers the bytes.
  const QByteArray lu = (taille > 0 && !octets) ? archive.readAll() : QByteArray();
  const QByteArrayView donnees =
      octets ? QByteArrayView(reinterpret_cast<const char*>(octets), taille) : QByteArrayView(lu);
  const EtatSignature etat =
      VerifieSignature(donnees, signatureLue, Reglage(QStringLiteral("[CLE_PUBLIQUE_MAJ]")));
  // Unmapped only after VerifieSignature returns, since donnees points into the mapping.
  if (octets) archive.unmap(const_cast<uchar*>(octets));
  switch (etat) {
    case EtatSignature::Valide: return Verification::Verifiee;
    case EtatSignature::CleInvalide:
      EcritHistorique(QStringLiteral("> Clé publique absente ou invalide ([CLE_PUBLIQUE_MAJ] de Param.txt) : la "
                                     "mise à jour ") +
                      nom + QStringLiteral(" n'est pas installée."));
      return Verification::Refusee;
    // Invalide falls through to the shared message after the switch.
    case EtatSignature::Invalide: break;
  }
  EcritHistorique(QStringLiteral("> Signature invalide : la mise à jour ") + nom +
                  QStringLiteral(" n'est pas installée."));
  return Verification::Refusee;
}

bool MiseAJour::InstalleArchive(const QString& dossier, const QString& nom) {
  // Verifies, empties Tampon, unpacks there and runs Script_Installation.txt; it returns false,
  // leaving the archive uninstalled, on a refused signature, an unpack error or any failed script
  // step.
  const Verification verification = VerifieArchive(dossier, nom);
  if (verification == Verification::Refusee) {
    // Fetched again at the next run: the server may carry a good copy by then.
    OublieTelechargement(nom);
    return false;
  }
  // verifiee_ hands the verdict of the archive being installed to NoteRenovarB, so it is set
  // before the script runs.
  verifiee_ = verification == Verification::Verifiee;

  if (!QFileInfo(dossierTampon_).isDir() && !CreeDossierMaj(dossierTampon_)) return false;
  // Files left in Tampon by an earlier archive are deleted first; only files are listed, so
  // subfolders stay.
  const QStringList restes =
      QDir(dossierTampon_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& f : restes) EffaceFichier(dossierTampon_ + f);
  ArchiveZip zip;
  ResultatZip r = zip.Ouvre(dossier + nom);
  if (r.ok()) r = zip.Extrait(dossierTampon_);
  for (const MembreRefuse& m : std::as_const(r.refuses))
    EcritHistorique(QStringLiteral("> Fichier refusé dans l'archive ") + nom + QStringLiteral(" : ") + m.nom +
                    QStringLiteral(" (") + m.raison + QStringLiteral(")"));
  // An archive with no members (EtatZip::Vide) counts as unpacked; other errors leave it for a
  // later run.
  if (!r.ok() && r.etat != EtatZip::Vide) {
    EcritHistorique(QStringLiteral("> L'archive ") + nom + QStringLiteral(" n'a pas pu être décompressée : ") +
                    r.message + QStringLiteral(" Elle sera reprise à la prochaine mise à jour."));
    return false;
  }

  const QString script = ResoutChemin(dossierTampon_ + QStringLiteral("Script_Installation.txt"));
  // Without a script, an unpacked archive counts as installed.
  if (!QFileInfo(script).isFile()) return true;

  bool echec = false;
  // CRLF is appended so the last line ends like the others.
  const QStringList lignes = LignesScript(LitFichierMaj(script) + CRLF);
  for (const QString& ligne : lignes) {
    const QString texte = TexteLigne(ligne);
    // Lines are told apart by their first six characters: "[DATE]", "[SUPPR" for [SUPPRIME] lines
    // and "[FICHI" for [FICHIER] lines; any other line is ignored.
    const QString genre = ligne.left(6);
    if (genre == QLatin1String("[DATE]")) {
      EcritHistorique(QStringLiteral("Mise à jour du ") + LitCleMaj(QStringLiteral("[DATE]"), texte) +
                      QStringLiteral(" installee le ") +
                      Horloge().Maintenant().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
      EcritHistorique(QStringLiteral("Nombre de fichiers traites : ") + LitCleMaj(QStringLiteral("[NOMBRE]"), texte));
      QString commentaire = LitCleMaj(QStringLiteral("[COMMENTAIRE]"), texte);
      // A '|' in the comment stands for a line break in the history.
      if (!commentaire.isEmpty()) EcritHistorique(commentaire.replace(QLatin1Char('|'), CRLF));
    } else if (genre == QLatin1String("[SUPPR")) {
      // A failed step marks the archive as failed, but the remaining lines still run.
      if (!SupprimeSelonScript(texte)) echec = true;
    } else if (genre == QLatin1String("[FICHI")) {
      if (!InstalleSelonScript(texte)) echec = true;
    }
  }
  EcritHistorique(QString(30, QLatin1Char('-')));
  if (echec)
    EcritHistorique(QStringLiteral("> L'installation de ") + nom +
                    QStringLiteral(" est incomplète : elle sera reprise à la prochaine mise à jour."));
  return !echec;
}

void MiseAJour::RefuseChemin(const QString& valeur) {
  EcritHistorique(QStringLiteral("> Chemin refusé car il sort du dossier du programme : ") + valeur);
}

// Only a failed removal returns false; a refused path or a missing target is logged and counted as
// done, so neither makes the archive be retried.
bool MiseAJour::SupprimeSelonScript(const QString& ligne) {
  const QString valeur = LitCleMaj(QStringLiteral("[SUPPRIME]"), ligne);
  if (!EstCheminRelatifSur(valeur)) {
    RefuseChemin(valeur);
    return true;
  }
  const QString cible = dossierProg_ + CheminLocal(valeur);
  const QString reel = ResoutChemin(cible);
  // Directories are never removed by this step; the path is checked after joining it to
  // dossierProg_ and resolving it.
  if (valeur.isEmpty() || QFileInfo(reel).isDir() || !Existe(reel)) {
    EcritHistorique(QStringLiteral("> Fichier absent - Echec de suppression de : ") + cible);
    return true;
  }
  EcritHistorique(QStringLiteral("> Tentative de suppression de : ") + cible);
  if (!EffaceFichier(reel)) return false;
  EcritHistorique(QStringLiteral("> Suppression reussie de : ") + cible);
  return true;
}

bool MiseAJour::InstalleSelonScript(const QString& ligne) {
  // A line names a file of Tampon ([FICHIER]), a subfolder of the program ([CHEMIN], empty meaning
  // the program folder itself) and a [DATE].
  const QString fichier = LitCleMaj(QStringLiteral("[FICHIER]"), ligne);
  const QString chemin = LitCleMaj(QStringLiteral("[CHEMIN]"), ligne);
  const QString date = LitCleMaj(QStringLiteral("[DATE]"), ligne);
  for (const QString& v : {fichier, chemin}) {
    if (!EstCheminRelatifSur(v)) {
      RefuseChemin(v);
      return true;
    }
  }
  const QString source = ResoutChemin(dossierTampon_ + CheminLocal(fichier));
  // A file that the archive did not bring is skipped as done.
  if (fichier.isEmpty() || !QFileInfo(source).isFile()) return true;

  const QString cheminLocal = CheminLocal(chemin);
  const QString dossier = dossierProg_ + (cheminLocal.isEmpty() ? QString() : AvecSlash(cheminLocal));
  if (!QFileInfo(ResoutChemin(dossier)).isDir()) {
    EcritHistorique(QStringLiteral("Tentative de creation du dossier :") + dossier);
    // A missing destination folder that cannot be created is the one failure before copying.
    if (!CreeDossierMaj(dossier)) return false;
    EcritHistorique(QStringLiteral("Creation reussie du dossier :") + dossier);
  }
  const QString destination = dossier + CheminLocal(fichier);
  const QString reelle = ResoutChemin(destination);
  if (!Existe(reelle)) {
    EcritHistorique(QStringLiteral("> Tentative de copie sans remplacement de : ") + destination);
    if (!CopieFichier(source, reelle)) return false;
    EcritHistorique(QStringLiteral("> Copie sans remplacement reussie de : ") + destination);
  } else if (JourDe(QFileInfo(reelle).lastModified()) >= NombreJour(date) - 0.0001) {
    EcritHistorique(QStringLiteral("> Non concerne car le fichier n'est pas plus recent que l'actuel : ") + destination);
    return true;
  } else {
    // The old file goes only when the new one takes its place (CopieFichier renames over it).
    EcritHistorique(QStringLiteral("> Tentative de suppression de : ") + destination);
    if (!CopieFichier(source, reelle)) return false;
    EcritHistorique(QStringLiteral("> Suppression reussie de : ") + destination);
    EcritHistorique(QStringLiteral("> Tentative de copie de : ") + destination);
    EcritHistorique(QStringLiteral("> Copie reussie de : ") + destination);
  }
  // Called after each copy; it acts only on the updater's own executable.
  NoteRenovarB(reelle);
  return true;
}

void MiseAJour::NoteRenovarB(const QString& destination) {
  const QFileInfo info(destination);
  const QString nom = info.fileName();
  // The match is by name, case aside, and by folder: a file of that name in a subfolder is left
  // alone.
  if (nom.compare(QLatin1String("RenovarB"), Qt::CaseInsensitive) != 0 &&
      nom.compare(QLatin1String("RenovarB.exe"), Qt::CaseInsensitive) != 0)
    return;
  // Both sides are cleaned absolute paths, so the trailing slash of dossierProg_ does not break
  // the comparison.
  if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QFileInfo(dossierProg_).absoluteFilePath())) return;
  const QString marque = FichierMarqueRenovarB(dossierProg_);
  // Only a signed archive may hand the main program a new updater.
  if (verifiee_)
    RemplaceFichier(marque, EmpreinteFichier(destination) + "\r\n");
  else
    QFile::remove(marque);
}

// ---- File operations of the installation

bool MiseAJour::EffaceFichier(const QString& chemin) {
  // A missing file counts as a failure here, unlike in SupprimeSelonScript, which checks first and
  // treats absence as done.
  if (!Existe(chemin) || QFileInfo(chemin).isDir()) {
    EcritHistorique(QStringLiteral("> Le fichier ") + chemin + QStringLiteral(" ne peut être efface car il est absent."));
    return false;
  }
  if (!QFile::remove(chemin)) {
    EcritHistorique(QStringLiteral("> Erreur critique lors de la tentative d'effacement de :") + chemin);
    return false;
  }
  return true;
}

bool MiseAJour::CopieFichier(const QString& source, const QString& destination) {
  QFile entree(source);
  if (!entree.open(QIODevice::ReadOnly)) {
    EcritHistorique(QStringLiteral("> Le fichier ") + source + QStringLiteral(" ne peut pas être copie car il est absent"));
    return false;
  }
  // On any failure the temporary file is removed and an error is logged; the destination is left
  // as it was.
  const bool remplace = Existe(destination);
  const QFileInfo ancien(destination);
  auto erreurCopie = [this, &source] {
    EcritHistorique(QStringLiteral("> Erreur critique lors de la tentative de copie de :") + source);
    return false;
  };

  // Copied beside the destination under another name, then renamed over it: the old file stays
  // whole until the new one is complete.
  QFile sortie(QFileInfo(destination).absolutePath() +
               QStringLiteral("/.renovar-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
  if (!sortie.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return erreurCopie();
  bool ok = true;
  while (ok && !entree.atEnd()) {
    // Reads 64 KiB at a time; an empty read before atEnd means a read error and stops the copy.
    const QByteArray bloc = entree.read(1 << 16);
    ok = !bloc.isEmpty() && sortie.write(bloc) == bloc.size();
  }
  ok = ok && entree.error() == QFileDevice::NoError && sortie.flush();
  // Like a copy on Windows, the file keeps its own date: the date test of later updates relies on it.
  ok = ok && sortie.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
  // The source's permissions are kept, plus the execute bits of a file being replaced.
  QFileDevice::Permissions droits = entree.permissions();
  // A program replaced stays a program.
  if (remplace) droits |= ancien.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                                  QFileDevice::ExeGroup | QFileDevice::ExeOther);
  ok = ok && sortie.setPermissions(droits);
  sortie.close();
  // close() flushes what is left, so a write error can show up only here.
  ok = ok && sortie.error() == QFileDevice::NoError;
  if (!ok) {
    sortie.remove();
    return erreurCopie();
  }
  if (!Renomme(sortie.fileName(), destination)) {
    sortie.remove();
    if (remplace) {
      EcritHistorique(QStringLiteral("> Erreur critique lors de la tentative d'effacement de :") + destination);
      return false;
    }
    return erreurCopie();
  }
  return true;
}

// Builds the path one part at a time and creates missing folders with mode 0777, narrowed by the
// process umask; "/a/b" tries "/a" and then "/a/b".
bool MiseAJour::CreeDossierMaj(const QString& chemin) {
  const QString c = CheminLocal(chemin);
  QString construit = c.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
  for (const QString& partie : c.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const QString dossier = ResoutChemin(construit + partie);
    if (!QFileInfo(dossier).isDir() && ::mkdir(QFile::encodeName(dossier).constData(), 0777) != 0) {
      // The updater has no window: its history takes the warning.
      EcritHistorique(QStringLiteral("Une erreur est survenue lors de la tentative de creation de :") + CRLF +
                      chemin + CRLF + qt_error_string(errno));
      return false;
    }
    // The walk goes on from the resolved form, so later parts are created inside the real folder a
    // link points to.
    construit = dossier + QLatin1Char('/');
  }
  return true;
}
