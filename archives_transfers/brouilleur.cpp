/*
 * Turns short values into upper-case hexadecimal text and back. Brouille puts a random prefix,
 * whose length comes from the key, before the Windows-1252 bytes, XORs them with Transforme and
 * hex-encodes the result; Debrouille reverses each step with the same key.
 */
#include "archives_transfers/brouilleur.h"

#include <cmath>

#include "text_data/cp1252.h"
#include "text_data/services.h"

namespace {

// Its own inverse.
QByteArray Transforme(const QByteArray& texte, const QByteArray& cle) {
  QByteArray r(texte.size(), Qt::Uninitialized);
  for (qsizetype k = 0; k < texte.size(); ++k) {
    const qsizetype j = k + 1;
    const auto c = static_cast<unsigned char>(texte[k]);
    // A position mask is also applied: byte 0 gets 254, byte 253 gets 1, byte 254 gets 255, and
    // then it repeats. An empty key adds nothing.
    const auto m = static_cast<unsigned char>(255 - (j % 255));
    const auto kc = cle.isEmpty() ? 0 : static_cast<unsigned char>(cle[k % cle.size()]);
    r[k] = static_cast<char>(c ^ m ^ kc);
  }
  return r;
}

qsizetype LongueurPrefixe(const QByteArray& cle) {
  // A third of the key's length, rounded: a 10-byte key and an 8-byte key both give 3.
  return static_cast<qsizetype>(std::lround(cle.size() / 3.0));
}

}  // namespace

QString Brouille(const QString& texte, const QString& cle) {
  if (texte.trimmed().isEmpty()) return {};
  const QByteArray k = EncodeCp1252(cle);
  QByteArray clair;
  const qsizetype n = LongueurPrefixe(k);
  for (qsizetype i = 0; i < n; ++i) clair.append(static_cast<char>(32 + std::lround(Hasard().Tirage() * 91.0)));
  clair.append(EncodeCp1252(texte));
  return QString::fromLatin1(Transforme(clair, k).toHex().toUpper());
}

QString Debrouille(const QString& brouille, const QString& cle) {
  QString s = brouille.trimmed();
  while (s.endsWith(QStringLiteral("\r\n"))) s.chop(2);
  if (s.isEmpty()) return {};
  QByteArray octets;
  octets.reserve(s.size() / 2);
  // An odd final character is dropped, and a pair that is not hexadecimal becomes 0.
  for (qsizetype i = 0; i + 1 < s.size(); i += 2) octets.append(static_cast<char>(s.mid(i, 2).toUInt(nullptr, 16)));
  const QByteArray k = EncodeCp1252(cle);
  return DecodeCp1252(Transforme(octets, k).mid(LongueurPrefixe(k)));
}
