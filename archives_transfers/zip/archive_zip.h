#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Zip archives: modules and updates. Names are written as UTF-8 (and marked so); names of older
// archives are read as code page 850 unless the archive marks them as UTF-8 (or was made on Unix
// with UTF-8 names). Extraction is flat and never writes outside its target folder.

enum class EtatZip {
  Ok = 0,
  CibleVide,      // no target folder given: nothing done
  Introuvable,    // no such archive (or folder to archive)
  Illisible,      // the archive exists but cannot be read
  Endommage,      // not a zip archive, or a member fails its check: nothing extracted
  Vide,           // no member to extract, or no file to archive
  EchecEcriture,  // a file could not be written
  DossierRefuse,  // the target folder must not be emptied
  TropVolumineux,  // would unpack beyond the size limit, or a member is compressed suspiciously
                   // much: nothing extracted
};

// A member left out of an extraction, and why (French).
struct MembreRefuse {
  QString nom;
  QString raison;
};

struct ResultatZip {
  EtatZip etat = EtatZip::Ok;
  QString message;              // French, when etat is not Ok
  QList<MembreRefuse> refuses;  // extraction: unsafe or unreadable members, skipped
  QStringList ecartes;          // creation: files left out because their name is already stored
  QStringList fichiers;         // extraction: file names written; creation: member names stored

  bool ok() const { return etat == EtatZip::Ok; }
  // The status code of the call: 0 for success.
  int statut() const { return static_cast<int>(etat); }
};

// One archive. Ouvre lists it; AjouteFichiers adds files to it; Extrait extracts it.
class ArchiveZip {
 public:
  // Forgets the previous archive; lists nom when it exists and reads its comment. The level goes
  // back to 5.
  ResultatZip Ouvre(const QString& nom);

  // Adds every file matching motif ("folder/*.*"; "*.*" means every file), creating the archive
  // or adding to it. recursif: subfolders too; sansDossiers: members named by their base name
  // only (a second file of the same name is left out and listed in ecartes). The archive on disk
  // is replaced only once complete.
  ResultatZip AjouteFichiers(const QString& motif, bool recursif, bool sansDossiers);

  // Extracts the members named in noms (all when empty) into dossierCible, by base name, over
  // existing files. Unsafe members (absolute, drive, network or ".." names, links) are skipped and
  // listed. A damaged archive extracts nothing, nor one that would unpack to more than the
  // "[TAILLE_MAX_DECOMPRESSION]" setting (bytes, 1 GiB by default) or holds a member over 1 MiB
  // compressed more than 200 times. Either every member is in place or the folder is left as it was.
  ResultatZip Extrait(const QString& dossierCible, const QStringList& noms = {});

  // Member names, in archive order.
  const QStringList& Membres() const { return membres_; }
  // The index-th member name (from 1); empty outside 1 to NombreMembres().
  QString Membre(qint32 index) const;
  qint32 NombreMembres() const { return static_cast<qint32>(membres_.size()); }

  // The archive comment: read by Ouvre, written by AjouteFichiers when not empty.
  QString Commentaire() const { return commentaire_; }
  void FixeCommentaire(const QString& texte) { commentaire_ = texte; }
  // Compression of the files AjouteFichiers adds: 0 stores, 1 to 9 deflate.
  qint32 Niveau() const { return niveau_; }
  void FixeNiveau(qint32 niveau) { niveau_ = niveau; }

  // What the last call listed or reported, one line each.
  QString Journal() const { return journal_; }

 private:
  QString nom_;
  QString commentaire_;
  qint32 niveau_ = 5;
  QStringList membres_;
  QString journal_;
};

// Reads the member named nom (its base name, without regard to case) of archive into memory,
// without unpacking anything else: a module's script, read by the thousand when a course is
// indexed. A member larger than tailleMax bytes, missing or damaged gives no bytes and a message.
ResultatZip LitMembreZip(const QString& archive, const QString& nom, QByteArray& octets,
                         qint64 tailleMax = 1 << 20);
