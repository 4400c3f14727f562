#pragma once

#include <QString>

// Deletes the files of a folder that match motif (wildcards, without regard to case), one by one;
// a file that cannot be deleted is skipped. Subfolders and their files stay; a link is removed as a
// link, never followed. The folder may also carry the pattern itself ("tampon/*.txt").
// Refuses, with a message, a filesystem root, the home, documents and temporary roots and the
// program, results and outputs folders. True when every matching file is gone.
bool VideDossier(const QString& dossier, const QString& motif = QString());

// True when emptying this folder is refused (the folders above).
bool EstDossierProtege(const QString& dossier);
