#pragma once

#include <QByteArray>

class QTextDocument;

// Rich Text Format over QTextDocument, as word processors exchange it: fonts, sizes, bold,
// italic, underline, strike-out, text and background colours, paragraph alignment and indents,
// bullets and numbering, the default tab width, Windows-1252 text with \'hh and \uN characters.

// Replaces the content of document with the first RTF group of rtf; what follows its closing
// brace is ignored. Damaged or cut RTF gives what could be read, never more than the input holds.
// A text that does not start as RTF is read as plain Windows-1252 text, one paragraph per line.
// False when the input held nothing to read.
bool LitRTF(const QByteArray& rtf, QTextDocument* document);

// The document as one RTF group: ASCII only (other characters as \'hh, or \uN with a
// Windows-1252 stand-in), lines ending in CR LF, lists written both in the list table form and
// with their numbers as text for readers that know no lists. "[" is written \'5b, so that the
// "[KEY]" lines a file may carry after the group are never found inside it.
QByteArray EcritRTF(const QTextDocument& document);
