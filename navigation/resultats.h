#pragma once

#include <QDateTime>
#include <QString>

class QLockFile;

// Appending to a pupil's account files without ever losing a line.

// Appends ligne + CR LF to DossierBilans + nomCompte + extension (".txt" results, ".dat" detail
// log), under the account's lock; the bytes already there are kept as they are. Line breaks
// inside ligne become blanks. Lines left pending by an earlier failure for the same file go
// first. On failure the line is kept in the pending results file of DossierSorties and the user
// is told; false then.
bool AjouteLigneCompte(const QString& nomCompte, const QString& extension, const QString& ligne);

// At start: every pending line goes into its own account file, in order, as AjouteLigneCompte
// would write it; lines that still cannot be written stay pending, and nobody is told again.
void EcritResultatsEnAttente();

// The lock file beside an account (DossierBilans + nomCompte + ".lock"). Whatever reads, changes
// and writes back an account or its detail log holds it (QLockFile, stale after 30 s).
QString FichierVerrouCompte(const QString& nomCompte);

// QLockFile::tryLock(attente) on the lock file chemin, except that an empty lock nobody holds,
// left by a program killed while it was taking it, is removed once it is a second old instead of
// holding every writer up until it is stale.
bool PrendVerrou(QLockFile* verrou, const QString& chemin, int attente);

// The pending results file: one line per result not yet written, "file name<TAB>line".
QString FichierResultatsEnAttente();

// "hh:mm:ss" of a duration with each "00:" field left out (05:23, 07, 01:12, 01:05:00). Hours go
// on past 24; a negative duration (clock set back) counts as none: "00".
QString FormatDuree(qint64 secondes);
