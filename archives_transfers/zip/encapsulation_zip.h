#pragma once

#include <QString>

#include "archives_transfers/zip/archive_zip.h"

// The folder-level operations on module archives.

// Stores every file under dossier, at any depth, by its base name (level 5) into archive. The
// archive is built under a temporary name beside it, checked, then renamed over it: a failure
// keeps the older archive. A second file of an already stored name is left out (see ecartes).
// Reports nothing itself: the caller shows r.message.
ResultatZip ZippeDossier(const QString& dossier, const QString& archive);

// Empties the files of dossier (VideDossier), then extracts archive into it. A missing or damaged
// archive leaves the folder emptied and says so; refused members are skipped and listed in a
// warning. An empty or relative folder is refused with a message, nothing touched.
ResultatZip DezippeDans(const QString& dossier, const QString& archive);
