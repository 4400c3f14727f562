#pragma once

#include <QString>

// Paths: data written on Windows names files with "\" and does not care about case.

// A name or relative path read from data, with "\" turned into "/".
QString CheminLocal(const QString& chemin);

// The path of an existing entry: the exact path when it exists, otherwise, part by part, the one
// entry of each folder whose name matches without regard to case. A path with no match comes
// back as CheminLocal(chemin).
QString ResoutChemin(const QString& chemin);

// True when the name is a bare file name: no folder separator, no drive, no "..".
bool EstNomSimple(const QString& nom);

// True when chemin lies inside dossier (after resolving "." and ".." but not links).
bool EstDansDossier(const QString& chemin, const QString& dossier);

// The folder with a final "/".
QString AvecSlash(const QString& dossier);
QString SansSlash(const QString& dossier);

// Wildcard listing ("USR_*.txt", "echec??.wav") of the files of a folder, without regard to
// case, names only, sorted.
QStringList ListeFichiers(const QString& dossier, const QString& motif);
