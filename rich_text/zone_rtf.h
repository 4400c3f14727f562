#pragma once

#include <QString>
#include <QTextCharFormat>

class QTextEdit;
class QWidget;

// The rich text area of the rich text documents, the multiple-choice screen and the rich text
// editor: a scrolling, editable QTextEdit that holds formatted text and reads and writes RTF.

// Stream formats of ChargeRTF and SauveRTF.
inline constexpr int FormatTexteSimple = 1;
inline constexpr int FormatRTF = 2;

// Creates the area on parent at the given rectangle in pixels, shown; the parent owns it.
QTextEdit* CreeZoneRTF(QWidget* parent, int gauche, int haut, int largeur, int hauteur);
// Empties the area and clears its modified flag.
void VideZoneRTF(QTextEdit* zone);
// Replaces the area's content with the file read as RTF (format 2) or as Windows-1252 text
// (format 1): the file's size when something was read, -1 when it held nothing, 0 when it cannot
// be opened. The keys a rich text document carries after its RTF group are not shown.
qint64 ChargeRTF(const QString& chemin, int format, QTextEdit* zone);
// Writes the area to the file (replaced whole, atomically) as RTF or as Windows-1252 text: the
// file's size when something was written, -1 when there was nothing to write, 0 when the file
// cannot be written.
qint64 SauveRTF(const QString& chemin, int format, QTextEdit* zone);
// The character format of the selection: the properties all of its characters share (a
// property that differs is absent, so a partly bold selection reads as not bold); without a
// selection, the format typing would use at the caret.
QTextCharFormat FormatSelection(QTextEdit* zone);

// Appends the keys of a rich text document after the RTF that SauveRTF wrote: an empty line,
// "[TITRE]" and the title, "[RENOMMER]" and the renaming mark, each line ending in CR LF.
bool AjouteClesRTF(const QString& chemin, const QString& titre, const QString& renommer,
                   QString* erreur = nullptr);

// A rich text document scaled to a window: every "\fs" size (the whole run of digits) times
// facteur, rounded; "\viewkind4\" gains a default tab width of 720 twips times kw (the window's
// width over its windowed width).
QString AdapteTexteRTF(const QString& texte, double facteur, double kw);
// The file where the scaled copy of a document is written, in the user's private temporary
// folder; the next opening overwrites it.
QString FichierRTFAdapte();
// Reads the document (a missing one reads as empty), writes its scaled copy to
// FichierRTFAdapte() and returns that path.
QString AdapteRTF(const QString& chemin, double facteur, double kw);
