#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The installation script of an update archive ("Script_Installation.txt") and the updater's own
// reading of tagged text: values trimmed of spaces, empty lines dropped.

// The value of cle in texte (first occurrence), trimmed; empty when absent. A key not enclosed in
// brackets gets its warning in avertissement, when given.
QString LitCleMaj(const QString& cle, const QString& texte, QString* avertissement = nullptr);

// The file's non-empty lines, each followed by CR LF; empty when unreadable.
QString LitFichierMaj(const QString& chemin);

// The lines of a script text (the file with one CR LF appended), taken off the front while more
// than six characters remain.
QStringList LignesScript(const QString& texte);

// One script line as a small tagged text: every "¬" becomes a line break.
QString TexteLigne(const QString& ligne);

// True when a path read from an update (a script value, a remote name) stays below the folder it
// is joined to: not absolute, no drive letter, no network name, no "..". Empty is accepted.
bool EstCheminRelatifSur(const QString& valeur);

// A day number (days since 30 December 1899, fraction = time of day) read from its leading
// number, "." or "," as decimal mark; 0 when there is none.
double NombreJour(const QString& texte);
// The day number of a local date and time.
double JourDe(const QDateTime& quand);
