/*
 * Converts between Windows-1252 bytes and Qt text one unit at a time, so a decoded text has
 * exactly as many QChars as the input has bytes, and an encoded text as many bytes as it has
 * QChars. Bytes 0x80..0x9F go through kTable80, and every other byte is its own Unicode code.
 * CodeCp1252 is the one reverse lookup, and the encoder, the refusal checks and TexteWindows all
 * use it.
 */
#include "text_data/cp1252.h"

#include <array>

namespace {

// Indexed by byte minus 0x80: byte 0x85 reads entry 5.
constexpr std::array<char16_t, 32> kTable80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

}  // namespace

QString DecodeCp1252(const QByteArray& octets) {
  QString texte(octets.size(), Qt::Uninitialized);
  QChar* d = texte.data();
  for (qsizetype i = 0; i < octets.size(); ++i) {
    const auto o = static_cast<unsigned char>(octets[i]);
    d[i] = (o >= 0x80 && o <= 0x9F) ? QChar(kTable80[o - 0x80]) : QChar(o);
  }
  return texte;
}

int CodeCp1252(QChar c) {
  const char16_t u = c.unicode();
  // Codes below 0x80 and from 0xA0 to 0xFF are the same in both sets. Anything else, every
  // surrogate half included, is looked for in the table: 0x0081 is found at index 1 and gives
  // 0x81.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kTable80[i] == u) return 0x80 + i;
  return -1;
}

QString PremierCaractereHorsCp1252(const QString& texte) {
  for (qsizetype i = 0; i < texte.size(); ++i) {
    if (CodeCp1252(texte[i]) >= 0) continue;
    // A high surrogate never has a code, so an emoji stops the scan at its first half and both
    // halves are returned.
    const bool paire = texte[i].isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate();
    return texte.mid(i, paire ? 2 : 1);
  }
  return {};
}

QString RefusHorsCp1252(const QString& texte) {
  const QString premier = PremierCaractereHorsCp1252(texte);
  if (premier.isEmpty()) return {};
  // Stored as "?", it would never match what was typed again.
  return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré : remplacez-le par un autre.")
      .arg(premier);
}

QByteArray EncodeCp1252(const QString& texte) {
  QByteArray octets(texte.size(), Qt::Uninitialized);
  char* d = octets.data();
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const int code = CodeCp1252(texte[i]);
    d[i] = static_cast<char>(code < 0 ? '?' : code);
  }
  return octets;
}

QByteArray TexteWindows(const QByteArray& utf8, QString* erreur) {
  QString texte = QString::fromUtf8(utf8);
  // CR LF is first folded to LF so that the next step does not turn it into CR CR LF: "a\r\nb\nc"
  // becomes "a\nb\nc", then "a\r\nb\r\nc".
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texte.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Checked before encoding, so no "?" ever stands in for a character in the result.
  for (QChar c : std::as_const(texte)) {
    if (CodeCp1252(c) < 0) {
      if (erreur) *erreur = QStringLiteral("U+%1 n'existe pas en Windows-1252").arg(c.unicode(), 4, 16, QLatin1Char('0'));
      return {};
    }
  }
  return EncodeCp1252(texte);
}
