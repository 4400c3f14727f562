#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextDocument;

// Rich Text Format over QTextDocument, as word processors exchange it: fonts, sizes, bold,
// italic, underline, strike-out, text and background colours, paragraph alignment and indents,
// bullets and numbering, the default tab width, text with \'hh and \uN characters. The \'hh bytes
// follow the code page of the document (\ansicpg, \mac, \pc, \pca) or of the current font
// (\fcharset, \cpg; the Symbol font maps to Unicode), double-byte pages included.

// Replaces the content of document with the first RTF group of rtf; what follows its closing
// brace is ignored. Damaged or cut RTF gives what could be read, never more than the input holds.
// A UTF-8 byte-order mark before the RTF is passed over. A text that does not start as RTF is
// read as plain Windows-1252 text, one paragraph per line. False when the input held nothing.
bool LitRTF(const QByteArray& rtf, QTextDocument* document);

// The document as one RTF group: ASCII only (other characters as \'hh, or \uN with a
// Windows-1252 stand-in), lines ending in CR LF, lists written both in the list table form and
// with their numbers as text for readers that know no lists. "[" is written \'5b, so that the
// "[KEY]" lines a file may carry after the group are never found inside it.
QByteArray EcritRTF(const QTextDocument& document);

// What a list keeps that Qt 6.4's lists cannot show: the number of its first item (Qt from 6.6
// numbers from it), and a bullet that is none of Qt's three shapes (Qt draws a disc for it).
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
inline constexpr int ProprieteDebutListe = QTextFormat::ListStart;
#else
inline constexpr int ProprieteDebutListe = QTextFormat::UserProperty + 0x5210;
#endif
inline constexpr int ProprietePuceListe = QTextFormat::UserProperty + 0x5211;

// The label of a list item as word processors show it ("5.", "c.", "iv.", "•", "–"),
// or empty outside a list.
QString EtiquetteListe(const QTextBlock& bloc);
