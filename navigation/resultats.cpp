#include "navigation/resultats.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

constexpr int kAttenteVerrou = 10000;  // ms: another station may be writing the same account
constexpr int kVerrouPerime = 30000;   // ms: a lock older than this was left by a crash
constexpr int kVerrouVideMort = 1000;  // ms: a holder writes its name in its lock within this

QString FichierVerrouAttente() { return DossierSorties + QStringLiteral("resultats_en_attente.lock"); }

QString DeuxChiffres(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// QLockFile creates its file, then writes the holder's process and host in it: a process killed
// in between leaves an empty file, which QLockFile takes for stale only after kVerrouPerime, so
// every result for the next 30 s would wait and then fail. A holder keeps an flock on its lock
// from the start; an empty lock that nobody holds that way and that is old enough to have been
// filled was left by a dead process. Removed under QLockFile's own guard against two removers.
void EnleveVerrouVide(const QString& chemin) {
  const QFileInfo info(chemin);
  if (!info.isFile() || info.size() != 0) return;
  QLockFile garde(chemin + QStringLiteral(".rmlock"));
  if (!garde.tryLock(0)) return;
  const QByteArray nom = QFile::encodeName(chemin);
  const int fd = ::open(nom.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  struct stat etat {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &etat) == 0 && etat.st_size == 0) {
    const qint64 age = QDateTime::currentMSecsSinceEpoch() -
                       (qint64(etat.st_mtim.tv_sec) * 1000 + etat.st_mtim.tv_nsec / 1000000);
    if (qAbs(age) >= kVerrouVideMort) ::unlink(nom.constData());
  }
  ::close(fd);
}

// The whole file; an absent file reads as empty. False when it exists but cannot be read, so
// that a file we cannot see is never replaced by our few lines.
bool LitOctets(const QString& chemin, QByteArray* octets) {
  octets->clear();
  const QFileInfo info(chemin);
  if (!info.exists() && !info.isSymLink()) return true;
  QFile f(chemin);
  if (info.isDir() || !f.open(QIODevice::ReadOnly)) return false;
  *octets = f.readAll();
  return f.error() == QFileDevice::NoError;
}

// Lines are added after the last line end; a last line without one gets it first. Our reader
// ends lines at CR LF or a lone CR, so a lone CR only needs its LF.
void TermineDerniereLigne(QByteArray* octets) {
  if (octets->isEmpty() || octets->endsWith("\r\n")) return;
  octets->append(octets->endsWith('\r') ? QByteArray("\n") : QByteArray("\r\n"));
}

// The pending lines meant for fichier, in order; the lines for other files go to autres.
QStringList LignesEnAttente(const QString& fichier, QStringList* autres) {
  QStringList pour;
  const QString debut = fichier + QLatin1Char('\t');
  const QString texte = LitFichier(FichierResultatsEnAttente());
  for (const QString& l : texte.split(CRLF, Qt::SkipEmptyParts)) {
    if (l.startsWith(debut))
      pour << l.mid(debut.size());
    else
      *autres << l;
  }
  return pour;
}

// Appends the pending lines of fichier, then ligne when given (none: the pending lines only).
bool EcritDansCompte(const QString& nomCompte, const QString& fichier, const QString* ligne,
                     QString* erreur) {
  if (DossierBilans.isEmpty()) {
    *erreur = QStringLiteral("le dossier des bilans n'est pas défini");
    return false;
  }
  if (!EstNomSimple(fichier)) {
    *erreur = QStringLiteral("le nom du compte n'est pas valable");
    return false;
  }
  QLockFile verrou(FichierVerrouCompte(nomCompte));
  verrou.setStaleLockTime(kVerrouPerime);
  if (!PrendVerrou(&verrou, FichierVerrouCompte(nomCompte), kAttenteVerrou)) {
    *erreur = verrou.error() == QLockFile::LockFailedError
                  ? QStringLiteral("le compte est occupé par un autre poste")
                  : QStringLiteral("le dossier des bilans n'est pas accessible en écriture");
    return false;
  }
  // Read again under the lock: another station may have added its own line meanwhile.
  const QString chemin = ResoutChemin(DossierBilans + fichier);
  QByteArray octets;
  if (!LitOctets(chemin, &octets)) {
    *erreur = QStringLiteral("le fichier existe mais ne peut pas être lu");
    return false;
  }

  // Pending lines are taken only under their own lock: taken twice, they would be written twice.
  QStringList attente, autres;
  QLockFile verrouAttente(FichierVerrouAttente());
  verrouAttente.setStaleLockTime(kVerrouPerime);
  if (!DossierSorties.isEmpty() && PrendVerrou(&verrouAttente, FichierVerrouAttente(), kAttenteVerrou))
    attente = LignesEnAttente(fichier, &autres);

  if (attente.isEmpty() && !ligne) return true;
  QString ajout;
  for (const QString& l : std::as_const(attente)) ajout += l + CRLF;
  if (ligne) ajout += *ligne + CRLF;
  TermineDerniereLigne(&octets);
  if (!RemplaceFichier(chemin, octets + EncodeCp1252(ajout), erreur)) return false;

  if (!attente.isEmpty()) {
    // Should this fail, the lines stay pending and come once more: twice is better than lost.
    const QString enAttente = ResoutChemin(FichierResultatsEnAttente());
    if (autres.isEmpty()) {
      if (!QFile::remove(enAttente)) EcritFichier(enAttente, QString());
    } else {
      EcritFichier(enAttente, autres.join(CRLF) + CRLF);
    }
  }
  return true;
}

bool GardeEnAttente(const QString& fichier, const QString& ligne, QString* erreur) {
  if (DossierSorties.isEmpty()) {
    *erreur = QStringLiteral("le dossier des sorties n'est pas défini");
    return false;
  }
  QLockFile verrou(FichierVerrouAttente());
  verrou.setStaleLockTime(kVerrouPerime);
  // Kept even when the lock cannot be had: a line written unguarded beats a line lost.
  static_cast<void>(PrendVerrou(&verrou, FichierVerrouAttente(), kAttenteVerrou));
  const QString chemin = ResoutChemin(FichierResultatsEnAttente());
  QByteArray octets;
  if (!LitOctets(chemin, &octets)) {
    *erreur = QStringLiteral("le fichier existe mais ne peut pas être lu");
    return false;
  }
  TermineDerniereLigne(&octets);
  return RemplaceFichier(chemin, octets + EncodeCp1252(fichier + QLatin1Char('\t') + ligne + CRLF), erreur);
}

}  // namespace

bool PrendVerrou(QLockFile* verrou, const QString& chemin, int attente) {
  const QDeadlineTimer fin(attente);
  for (;;) {
    if (verrou->tryLock(static_cast<int>(qMin<qint64>(fin.remainingTime(), 200)))) return true;
    if (verrou->error() != QLockFile::LockFailedError) return false;
    EnleveVerrouVide(chemin);
    // A short wait still gets one try once an abandoned lock is gone.
    if (fin.hasExpired()) return verrou->tryLock(0);
  }
}

QString FichierResultatsEnAttente() { return DossierSorties + QStringLiteral("resultats_en_attente.txt"); }

QString FichierVerrouCompte(const QString& nomCompte) {
  return DossierBilans + nomCompte + QStringLiteral(".lock");
}

QString FormatDuree(qint64 secondes) {
  // Hours go on past a day: a duration that wrapped round would look short and plausible.
  const qint64 s = qMax<qint64>(0, secondes);
  const QString heures = DeuxChiffres(s / 3600), minutes = DeuxChiffres(s / 60 % 60);
  QString texte;
  if (heures != QLatin1String("00")) texte += heures + QLatin1Char(':');
  if (minutes != QLatin1String("00")) texte += minutes + QLatin1Char(':');
  return texte + DeuxChiffres(s % 60);
}

void EcritResultatsEnAttente() {
  // Nearly every start has nothing pending: one look at the file and no more.
  if (DossierSorties.isEmpty() || DossierBilans.isEmpty() || !QFileInfo::exists(FichierResultatsEnAttente()))
    return;
  // The files named, in the order of their first line. Each one goes through the same path as a
  // new result (account lock, then the pending lock, read again under it), so lines taken by
  // another station starting meanwhile are not taken twice, and lines that fail stay pending.
  QStringList fichiers;
  for (const QString& l : LitFichier(FichierResultatsEnAttente()).split(CRLF, Qt::SkipEmptyParts)) {
    const qsizetype tab = l.indexOf(QLatin1Char('\t'));
    if (tab > 0 && !fichiers.contains(l.left(tab))) fichiers << l.left(tab);
  }
  for (const QString& fichier : std::as_const(fichiers)) {
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    QString erreur;
    static_cast<void>(EcritDansCompte(point > 0 ? fichier.left(point) : fichier, fichier, nullptr, &erreur));
  }
}

bool AjouteLigneCompte(const QString& nomCompte, const QString& extension, const QString& ligne) {
  // A line stays one line, in the account as in the pending file.
  QString uneLigne = ligne;
  uneLigne.replace(CRLF, QStringLiteral(" "));
  uneLigne.replace(QLatin1Char('\r'), QLatin1Char(' '));
  uneLigne.replace(QLatin1Char('\n'), QLatin1Char(' '));

  const QString fichier = nomCompte + extension;
  QString erreur;
  if (EcritDansCompte(nomCompte, fichier, &uneLigne, &erreur)) return true;

  const QString chemin = DossierBilans + fichier;
  const QString quoi = extension.compare(QLatin1String(".txt"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Le résultat")
                           : QStringLiteral("Le détail des réponses");
  QString erreurAttente;
  if (GardeEnAttente(fichier, uneLigne, &erreurAttente)) {
    Dialogues().Message(TitreAppli,
                        QStringLiteral("%1 n'a pas pu être enregistré dans :\n%2\n(%3)\n\n"
                                       "Il est gardé dans :\n%4\net sera ajouté au compte à la prochaine "
                                       "occasion.")
                            .arg(quoi, chemin, erreur, FichierResultatsEnAttente()),
                        ServiceDialogues::Icone::Avertissement);
  } else {
    Dialogues().Message(TitreAppli,
                        QStringLiteral("%1 n'a pas pu être enregistré dans :\n%2\n(%3)\n\n"
                                       "Il n'a pas pu non plus être gardé dans :\n%4\n(%5)\n\n"
                                       "Notez-le pour le reporter :\n%6")
                            .arg(quoi, chemin, erreur, FichierResultatsEnAttente(), erreurAttente, uneLigne),
                        ServiceDialogues::Icone::Critique);
  }
  return false;
}
