#pragma once

#include <QDateTime>
#include <QString>

// Appending to a pupil's account files without ever losing a line.

// Appends ligne + CR LF to DossierBilans + nomCompte + extension (".txt" results, ".dat" detail
// log), under a lock beside the account. Lines left pending by an earlier failure for the same
// file go first. On failure the line is kept in the pending results file of DossierSorties and
// the user is told; false then.
bool AjouteLigneCompte(const QString& nomCompte, const QString& extension, const QString& ligne);

// The pending results file: one line per result not yet written, "file name<TAB>line".
QString FichierResultatsEnAttente();

// "hh:mm:ss" of a duration, whole days dropped, each "00:" removed (05:23, 07, 01:12, 01:05:00).
QString FormatDuree(qint64 secondes);
