/*
 * Wraps ArchiveZip for whole-folder module work. ZippeDossier builds the archive under a random
 * name in the target's folder, checks it with libzip, then renames it over the target; on any
 * failure it deletes that temporary file and the older archive stays. DezippeDans refuses an empty
 * or relative folder and calls VideDossier first. It stops only if emptying failed and the folder
 * is protected. Otherwise it extracts and turns the resulting EtatZip into a French warning shown
 * through Dialogues. Refused members get a second warning.
 */
#include "archives_transfers/zip/encapsulation_zip.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

#include "archives_transfers/vide_dossier.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

QString Natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

// A name for a new file in dossier that nothing uses yet.
QString NomTemporaire(const QString& dossier) {
  // Draws random 64-bit values, written as 16 hex digits, until the name matches neither a file
  // nor a link; a dangling link makes exists() false, hence the isSymLink check.
  for (;;) {
    const QString nom =
        AvecSlash(dossier) + QStringLiteral(".orvalis-%1.zip")
                                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    if (!QFileInfo::exists(nom) && !QFileInfo(nom).isSymLink()) return nom;
  }
}

// Number of members of a finished archive, after libzip's consistency checks; -1 when it fails them.
qint64 MembresVerifies(const QString& chemin) {
  int code = ZIP_ER_OK;
  // ZIP_CHECKCONS makes libzip refuse an archive whose directory and entries disagree, so a
  // truncated write gives -1; zip_discard closes without writing anything back.
  zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!z) return -1;
  const qint64 n = zip_get_num_entries(z, 0);
  zip_discard(z);
  return n;
}

}  // namespace

ResultatZip ZippeDossier(const QString& dossier, const QString& archive) {
  const QString existante = ResoutChemin(archive);
  // A path that resolves to an existing file is replaced where it is found; otherwise the new
  // archive goes to the local path.
  const QString cible = QFileInfo::exists(existante) ? existante : CheminLocal(archive);
  const QString dossierArchive = QFileInfo(cible).absolutePath();
  ResultatZip r;
  if (!QFileInfo(dossierArchive).isDir()) {
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral("Le dossier « %1 » est introuvable : le module n'a pas été écrit.")
                    .arg(Natif(dossierArchive));
    return r;
  }
  // The temporary file sits in the target's own folder, so std::rename stays on one file system.
  const QString temporaire = NomTemporaire(dossierArchive);
  ArchiveZip zip;
  zip.Ouvre(temporaire);
  // Recursive and by base name: every file at any depth under dossier, with no folders inside the
  // archive.
  r = zip.AjouteFichiers(AvecSlash(CheminLocal(dossier)) + QStringLiteral("*.*"), true, true);
  if (r.ok() && r.fichiers.isEmpty()) {
    r.etat = EtatZip::Vide;
    r.message =
        QStringLiteral("Le dossier « %1 » ne contient aucun fichier : le module « %2 » n'a pas été écrit.")
            .arg(Natif(dossier), Natif(archive));
  }
  // The archive read back must hold exactly the stored names; e.g. 12 stored but 11 seen gives
  // EchecEcriture, and the older module is kept.
  if (r.ok() && MembresVerifies(temporaire) != r.fichiers.size()) {
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral(
                    "Le module « %1 » n'a pas pu être vérifié après son écriture : il n'a pas été "
                    "remplacé.")
                    .arg(Natif(archive));
  }
  if (r.ok() &&
      std::rename(QFile::encodeName(temporaire).constData(), QFile::encodeName(cible).constData()) != 0) {
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral("Le module « %1 » ne peut pas être remplacé : %2.")
                    .arg(Natif(archive), qt_error_string(errno));
  }
  // On success the temporary file has already been renamed, so only failures leave one to remove.
  if (!r.ok()) QFile::remove(temporaire);
  return r;
}

ResultatZip DezippeDans(const QString& dossier, const QString& archive) {
  ResultatZip r;
  const QString titre = TitreAppli + QStringLiteral(" - Problème");
  const QString nom = Natif(archive);
  // Without a full path the working folder would be emptied and filled (a missing
  // "[DECOMPRESSION]" leaves the buffer folder empty).
  if (!EstDossierAbsolu(dossier)) {
    // An empty setting gives CibleVide; any other non-absolute path gives DossierRefuse.
    r.etat = dossier.isEmpty() ? EtatZip::CibleVide : EtatZip::DossierRefuse;
    r.message = (dossier.isEmpty()
                     ? QStringLiteral("Aucun dossier de décompression n'est indiqué (réglage [DECOMPRESSION] "
                                      "des paramètres du logiciel).")
                     : QStringLiteral("Le dossier de décompression « %1 » n'est pas un chemin complet.")
                           .arg(Natif(dossier))) +
                QStringLiteral(" Le module « %1 » n'a pas été décompressé.").arg(nom);
    Dialogues().Message(titre, r.message, ServiceDialogues::Icone::Avertissement);
    return r;
  }
  // A folder that must not be emptied is not unpacked into either (VideDossier has said why).
  if (!VideDossier(dossier) && EstDossierProtege(ResoutChemin(CheminLocal(dossier)))) {
    r.etat = EtatZip::DossierRefuse;
    r.message = QStringLiteral("Le dossier « %1 » ne peut pas recevoir le module.").arg(Natif(dossier));
    return r;
  }
  ArchiveZip zip;
  zip.Ouvre(archive);
  r = zip.Extrait(dossier);

  QString message;
  bool avecRaison = true;
  // Ok and DossierRefuse add no dialog here; DossierRefuse keeps Extrait's own message. Where
  // avecRaison is false, the short sentence says all and Extrait's reason is dropped.
  switch (r.etat) {
    case EtatZip::Ok:
    case EtatZip::DossierRefuse: break;
    case EtatZip::CibleVide:
      message = r.message;
      avecRaison = false;
      break;
    case EtatZip::Introuvable:
      message = QStringLiteral("Le module « %1 » est introuvable.").arg(nom);
      avecRaison = false;
      break;
    case EtatZip::Vide:
      message = QStringLiteral("Le module « %1 » est vide.").arg(nom);
      avecRaison = false;
      break;
    case EtatZip::Illisible:
      message = QStringLiteral("Le module « %1 » ne peut pas être lu.").arg(nom);
      break;
    case EtatZip::Endommage:
      message =
          QStringLiteral("Le module « %1 » est endommagé : aucun de ses fichiers n'a été extrait.").arg(nom);
      break;
    case EtatZip::EchecEcriture:
      message = QStringLiteral("Le module « %1 » n'a pas pu être décompressé.").arg(nom);
      break;
    case EtatZip::TropVolumineux:
      message = QStringLiteral("Le module « %1 » est trop volumineux : aucun de ses fichiers n'a été extrait.")
                    .arg(nom);
      break;
  }
  if (!message.isEmpty()) {
    // The precise reason helps whoever looks after the computer.
    if (avecRaison && !r.message.isEmpty()) message += QStringLiteral("\n") + r.message;
    r.message = message;
    Dialogues().Message(titre, message, ServiceDialogues::Icone::Avertissement);
  }
  // Refused members are listed as "name (reason)" in a warning of their own, even after a
  // successful extraction.
  if (!r.refuses.isEmpty()) {
    QStringList noms;
    for (const MembreRefuse& m : std::as_const(r.refuses))
      noms << QStringLiteral("%1 (%2)").arg(m.nom, m.raison);
    Dialogues().Message(
        titre,
        QStringLiteral("Le module contient des fichiers refusés : %1.").arg(noms.join(QStringLiteral(", "))),
        ServiceDialogues::Icone::Avertissement);
  }
  return r;
}
