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

// One archive. Init lists it; AddFile adds files to it; Decompress extracts it.
class ccZip {
 public:
  QString Name;      // path of the archive
  QString Comm;      // archive comment: read by Init, written by AddFile when not empty
  qint32 Level = 5;  // 0 stores, 1 to 9 deflate
  QStringList Col;   // member names, in archive order

  // Forgets the previous archive; lists name when it exists and reads its comment. Level = 5.
  ResultatZip Init(const QString& name);

  // Adds every file matching motif ("folder/*.*"; "*.*" means every file), creating the archive
  // or adding to it. recurse: subfolders too; junkDirectories: members named by their base name
  // only (a second file of the same name is left out and listed in ecartes). The archive on disk
  // is replaced only once complete.
  ResultatZip AddFile(const QString& motif, bool recurse, bool junkDirectories);

  // Extracts the members named in names (all when empty) into targetRoot, by base name, over
  // existing files. Unsafe members (absolute, drive, network or ".." names, links) are skipped and
  // listed. A damaged archive extracts nothing.
  ResultatZip Decompress(const QString& targetRoot, const QStringList& names = {});

  // The index-th member name (from 1); empty outside 1 to count().
  QString GetFile(qint32 index) const;
  qint32 count() const { return static_cast<qint32>(Col.size()); }
  // What the last call listed or reported, one line each.
  QString GetZipInfo() const { return ZipInfo; }

 private:
  QString ZipInfo;
};
