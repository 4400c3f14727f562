#include "navigation/resultats.h"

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

QString FichierVerrouAttente() { return DossierSorties + QStringLiteral("resultats_en_attente.lock"); }

QString DeuxChiffres(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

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

bool EcritDansCompte(const QString& nomCompte, const QString& fichier, const QString& ligne,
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
  if (!verrou.tryLock(kAttenteVerrou)) {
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
  if (!DossierSorties.isEmpty() && verrouAttente.tryLock(kAttenteVerrou))
    attente = LignesEnAttente(fichier, &autres);

  QString ajout;
  for (const QString& l : std::as_const(attente)) ajout += l + CRLF;
  ajout += ligne + CRLF;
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
  static_cast<void>(verrou.tryLock(kAttenteVerrou));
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

bool AjouteLigneCompte(const QString& nomCompte, const QString& extension, const QString& ligne) {
  // A line stays one line, in the account as in the pending file.
  QString uneLigne = ligne;
  uneLigne.replace(CRLF, QStringLiteral(" "));
  uneLigne.replace(QLatin1Char('\r'), QLatin1Char(' '));
  uneLigne.replace(QLatin1Char('\n'), QLatin1Char(' '));

  const QString fichier = nomCompte + extension;
  QString erreur;
  if (EcritDansCompte(nomCompte, fichier, uneLigne, &erreur)) return true;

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
