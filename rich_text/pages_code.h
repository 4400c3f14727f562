#pragma once

#include <QString>
#include <QStringDecoder>
#include <array>
#include <memory>

// The code pages an RTF file declares for its \'hh bytes (\ansicpg, \mac, \pc, \pca, the
// \fcharset or \cpg of a font), read with Qt's own codecs; Windows-1252 with our own table.

// The page of the Symbol font, which has no number of its own.
inline constexpr int PageSymbole = -2;

// True for the Symbol font, whose letters stand for Greek letters and mathematical signs.
bool EstPoliceSymbole(const QString& nom);
// The character a byte of the Symbol font shows; bytes without one give U+F000 plus the byte, as
// Windows gives them.
char16_t CaractereSymbole(unsigned char octet);

// The code page of a font character set (\fcharset), or 0 when the set follows the document's
// page (ANSI, default, symbol, or a set Qt cannot read).
int PageDuJeu(int jeu);

// One code page: what each single byte reads as and, for the double-byte pages of East Asia,
// which bytes lead a pair.
class PageCode {
 public:
  // The page numero; Windows-1252 when Qt has no codec for it.
  explicit PageCode(int numero);
  int Numero() const { return numero_; }
  QChar Octet(unsigned char o) const { return QChar(octets_[o]); }
  bool Meneur(unsigned char o) const;
  // The character of a lead byte and the byte after it (one or two characters).
  QString Paire(unsigned char meneur, unsigned char suivant) const;

 private:
  int numero_;
  bool doubleOctet_ = false;
  std::array<char16_t, 256> octets_{};
  std::unique_ptr<QStringDecoder> paires_;
};
