#pragma once

#include <QString>

// Deletes the files of a folder that match motif (wildcards, without regard to case), one by one;
// a file that cannot be deleted is skipped. Subfolders and their files stay; a link is removed as a
// link, never followed. The folder may also carry the pattern itself ("tampon/*.txt").
// Refuses, with a message, an empty or relative folder (it would be the working folder), a
// filesystem root, the home, documents and temporary roots, the results and outputs folders, the
// program folder and every folder above it, its resources, updates ("MAJ") and courses ("Bases")
// folders and each course's "mod" folder. True when every matching file is gone.
bool VideDossier(const QString& dossier, const QString& motif = QString());

// True when the folder is given by its full path: an empty or relative one depends on the
// working folder.
bool EstDossierAbsolu(const QString& dossier);

// True when emptying this folder is refused (the folders above, but for empty or relative ones).
bool EstDossierProtege(const QString& dossier);
