#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, with our own table for 0x80..0x9F. The five bytes that have no character there
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same code, so every byte survives
// a round trip.
QString DecodeCp1252(const QByteArray& octets);
QByteArray EncodeCp1252(const QString& texte);

// The code of one character in Windows-1252, or -1 when the code page has none for it.
int CodeCp1252(QChar c);

// The first character of texte that Windows-1252 cannot hold, as text (both halves of a
// surrogate pair, so that an emoji shows whole), or empty when all of texte can be stored.
QString PremierCaractereHorsCp1252(const QString& texte);
// The French sentence that refuses an input naming that character, or empty.
QString RefusHorsCp1252(const QString& texte);

// A UTF-8 text with LF or CR LF line ends as the program stores it: Windows-1252 with CR LF.
// Empty with erreur set when a character has no Windows-1252 code.
QByteArray TexteWindows(const QByteArray& utf8, QString* erreur);
