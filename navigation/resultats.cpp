#include "resultats.h"

#include <QLockFile>

#include "reglages.h"
#include "services.h"
#include "texte_balise.h"

QString FichierResultatsEnAttente() { return DossierSorties + QStringLiteral("resultats_en_attente.txt"); }

QString FormatDuree(qint64 secondes) {
  // The clock set back during a run counts as no time at all.
  qint64 s = qMax<qint64>(0, secondes) % 86400;
  const QString texte = QStringLiteral("%1:%2:%3")
                            .arg(s / 3600, 2, 10, QLatin1Char('0'))
                            .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                            .arg(s % 60, 2, 10, QLatin1Char('0'));
  return QString(texte).replace(QStringLiteral("00:"), QString());
}

namespace {

const QLatin1Char kTab('\t');

// The pending lines meant for fichier; the lines for other files go to autres.
QStringList LignesEnAttente(const QString& fichier, QStringList* autres) {
  QStringList pour;
  const QString texte = LitFichier(FichierResultatsEnAttente());
  for (const QString& l : texte.split(CRLF, Qt::SkipEmptyParts)) {
    if (l.startsWith(fichier + kTab)) pour << l.mid(fichier.size() + 1);
    else if (autres) *autres << l;
  }
  return pour;
}

bool GardeEnAttente(const QString& fichier, const QString& ligne, QString* erreur) {
  const QString chemin = FichierResultatsEnAttente();
  return EcritFichier(chemin, LitFichier(chemin) + fichier + kTab + ligne + CRLF, erreur);
}

}  // namespace

bool AjouteLigneCompte(const QString& nomCompte, const QString& extension, const QString& ligne) {
  const QString fichier = nomCompte + extension;
  const QString chemin = DossierBilans + fichier;
  QString erreur;
  bool ecrit = false;
  {
    QLockFile verrou(DossierBilans + nomCompte + QStringLiteral(".lock"));
    verrou.setStaleLockTime(30000);
    if (verrou.tryLock(10000)) {
      QStringList autres;
      const QStringList attente = LignesEnAttente(fichier, &autres);
      QString texte = LitFichier(chemin);
      for (const QString& l : attente) texte += l + CRLF;
      texte += ligne + CRLF;
      ecrit = EcritFichier(chemin, texte, &erreur);
      if (ecrit && !attente.isEmpty()) {
        QString reste;
        for (const QString& l : std::as_const(autres)) reste += l + CRLF;
        EcritFichier(FichierResultatsEnAttente(), reste);
      }
    } else {
      erreur = verrou.error() == QLockFile::LockFailedError
                   ? QStringLiteral("le compte est occupé par un autre poste")
                   : QStringLiteral("le dossier des bilans n'est pas accessible en écriture");
    }
  }
  if (ecrit) return true;

  QString erreurAttente;
  if (GardeEnAttente(fichier, ligne, &erreurAttente)) {
    Dialogues().Message(TitreAppli,
                        QStringLiteral("Le résultat n'a pas pu être enregistré dans :\n%1\n(%2)\n\n"
                                       "Il est gardé dans :\n%3\net sera ajouté au compte à la prochaine "
                                       "occasion.")
                            .arg(chemin, erreur, FichierResultatsEnAttente()),
                        ServiceDialogues::Icone::Avertissement);
  } else {
    Dialogues().Message(TitreAppli,
                        QStringLiteral("Le résultat n'a pas pu être enregistré dans :\n%1\n(%2)\n\n"
                                       "Il n'a pas pu non plus être gardé dans :\n%3\n(%4)\n\n"
                                       "Notez-le pour le reporter :\n%5")
                            .arg(chemin, erreur, FichierResultatsEnAttente(), erreurAttente, ligne),
                        ServiceDialogues::Icone::Critique);
  }
  return false;
}
