/*
 * Writes a QTextDocument as one RTF group. Ecrivain walks every block once to build the body, and
 * while doing so fills its font, colour and list tables; Tout writes the header only after the
 * body exists, so the indexes used in the body always match the tables written before it. Text
 * goes through Echappe, which keeps the output ASCII. EtiquetteListe, with the Romain and Lettres
 * helpers, gives the text label of a list item, used both as the plain-text number written for
 * readers without lists and by callers.
 */
#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <cmath>
#include <utility>

#include "rich_text/pages_code.h"
#include "rich_text/rtf.h"
#include "text_data/cp1252.h"

namespace {

// At 96 pixels per inch, 1440 / 96 = 15 twips per pixel: a 48-pixel margin becomes \li720.
constexpr double TwipsParPixel = 15.0;
const QByteArray FinLigne = "\r\n";

int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

QByteArray Nombre(int n) { return QByteArray::number(n); }

// Only the low eight bits are written, in lowercase: 0x5b gives \'5b.
QByteArray Hexa(int code) {
  static const char chiffres[] = "0123456789abcdef";
  QByteArray h = "\\'";
  h.append(chiffres[(code >> 4) & 0xF]);
  h.append(chiffres[code & 0xF]);
  return h;
}

// A stand-in for readers that ignore \uN: the character's base letter when Windows-1252 has it.
QByteArray Remplacant(QChar c) {
  const QString base = c.decomposition();
  if (!base.isEmpty()) {
    const int code = CodeCp1252(base.at(0));
    if (code >= 0x20 && code < 0x80 && code != '\\' && code != '{' && code != '}' && code != '[')
      return QByteArray(" ") + static_cast<char>(code);
    if (code >= 0xA0) return Hexa(code);
  }
  return " ?";
}

QByteArray Unicode(QChar c) {
  const char16_t u = c.unicode();
  return "\\u" + Nombre(u > 32767 ? static_cast<int>(u) - 65536 : u) + Remplacant(c);
}

// Text of a run, escaped. In the Symbol font, whose bytes a reader maps to other characters,
// every character the font would change is written as \uN.
QByteArray Echappe(const QString& texte, bool symbole = false) {
  QByteArray sortie;
  sortie.reserve(texte.size() + 16);
  for (const QChar c : texte) {
    const char16_t u = c.unicode();
    if (symbole && u >= 0x20 && u != 0x00A0 && u != 0x00AD && u != 0x2011 && u != QChar::LineSeparator &&
        u != QChar::ParagraphSeparator && u != QChar::ObjectReplacementCharacter &&
        (u >= 0x7F || CaractereSymbole(static_cast<unsigned char>(u)) != u)) {
      sortie.append(Unicode(c));
    } else if (u == '\\' || u == '{' || u == '}') {
      sortie.append('\\').append(static_cast<char>(u));
    } else if (u == '[') {
      sortie.append(Hexa(u));
    } else if (u == '\t') {
      sortie.append("\\tab ");
    } else if (u == QChar::LineSeparator || u == '\n' || u == '\r') {
      sortie.append("\\line ");
    } else if (u == 0x00A0) {
      sortie.append("\\~");
    } else if (u == 0x00AD) {
      sortie.append("\\-");
    } else if (u == 0x2011) {
      sortie.append("\\_");
    } else if (u < 0x20 || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator) {
      // Control characters and objects: nothing the RTF text can hold (pictures are not written).
    } else if (u < 0x80) {
      sortie.append(static_cast<char>(u));
    } else if (const int code = CodeCp1252(c); u >= 0xA0 && code >= 0x80) {
      sortie.append(Hexa(code));
    } else {
      // Outside Windows-1252, and the C1 controls that stand for its undefined bytes: those
      // would read back as other characters in another code page.
      sortie.append(Unicode(c));
    }
  }
  return sortie;
}

QString Famille(const QTextCharFormat& f) {
  const QStringList familles = f.fontFamilies().toStringList();
  if (!familles.isEmpty() && !familles.first().isEmpty()) return familles.first();
  // Falls back to the single-family property when fontFamilies is empty or its first entry is
  // empty.
  return f.property(QTextFormat::OldFontFamily).toString();
}

QByteArray GenrePolice(const QString& nom) {
  const QString n = nom.toLower();
  // Courier and mono are tested first, so a family such as "DejaVu Sans Mono" is \fmodern; "Sans
  // Serif" matches serif, but its "sans" makes it \fswiss.
  if (n.contains(QLatin1String("courier")) || n.contains(QLatin1String("mono"))) return "\\fmodern";
  if (n.contains(QLatin1String("times")) || n.contains(QLatin1String("serif")) ||
      n.contains(QLatin1String("georgia")) || n.contains(QLatin1String("garamond")))
    return n.contains(QLatin1String("sans")) ? "\\fswiss" : "\\froman";
  if (n.contains(QLatin1String("symbol")) || n.contains(QLatin1String("wingdings"))) return "\\ftech";
  return "\\fswiss";
}

struct Ecrivain {
  explicit Ecrivain(const QTextDocument& d) : document(d) {
    familleDefaut = document.defaultFont().family();
    if (familleDefaut.isEmpty()) familleDefaut = QStringLiteral("Arial");
    const double points = document.defaultFont().pointSizeF();
    pointsDefaut = points > 0 ? points : 12.0;
    polices.append(familleDefaut);
  }

  // Index 0 is always the default family, appended by the constructor, which the header's \deff0
  // names; a family seen again reuses its first index.
  int IndexPolice(const QTextCharFormat& f) {
    QString famille = Famille(f);
    if (famille.isEmpty()) famille = familleDefaut;
    qsizetype i = polices.indexOf(famille);
    if (i < 0) {
      polices.append(famille);
      i = polices.size() - 1;
    }
    return static_cast<int>(i);
  }

  // Index in the colour table; 0 (the reader's own colour) for none.
  int IndexCouleur(const QBrush& brosse) {
    // Colour table entry 0 is the empty entry "\colortbl ;", so stored colours are numbered from
    // 1. Only red, green and blue are kept; alpha is not written.
    if (brosse.style() == Qt::NoBrush) return 0;
    const QRgb rgb = brosse.color().rgb();
    qsizetype i = couleurs.indexOf(rgb);
    if (i < 0) {
      couleurs.append(rgb);
      i = couleurs.size() - 1;
    }
    return static_cast<int>(i) + 1;
  }

  int DemiPoints(const QTextCharFormat& f) const {
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : pointsDefaut;
    // Sizes are in half-points: 10.5 pt gives 21, and any size rounds to at least 1.
    return qMax(1, Arrondi(points * 2));
  }

  QByteArray Caracteres(const QTextCharFormat& f) {
    QByteArray s = "\\f" + Nombre(IndexPolice(f)) + "\\fs" + Nombre(DemiPoints(f));
    // Any weight above Medium, DemiBold included, is written as bold.
    if (f.fontWeight() > QFont::Medium) s += "\\b";
    if (f.fontItalic()) s += "\\i";
    if (f.fontUnderline()) s += "\\ul";
    if (f.fontStrikeOut()) s += "\\strike";
    if (const int c = IndexCouleur(f.foreground())) s += "\\cf" + Nombre(c);
    if (const int c = IndexCouleur(f.background())) s += "\\highlight" + Nombre(c);
    return s;
  }

  // Lists are told apart by pointer. The returned number serves as both \ls and \listid in Tout,
  // so both count from 1.
  int IndexListe(QTextList* liste) {
    qsizetype i = listes.indexOf(liste);
    if (i < 0) {
      listes.append(liste);
      i = listes.size() - 1;
    }
    return static_cast<int>(i) + 1;
  }

  static QByteArray Alignement(Qt::Alignment a) {
    // Centre is tested before justify, so an alignment holding both is written \qc.
    if (a & Qt::AlignHCenter) return "\\qc";
    if (a & Qt::AlignJustify) return "\\qj";
    // Trailing is the right side in our left-to-right documents.
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return "\\qr";
    return "\\ql";
  }

  // The number or bullet of a list item as plain text, for readers that know no lists.
  QByteArray TexteNumero(QTextList* liste, const QTextBlock& bloc) {
    const QTextListFormat::Style style = liste->format().style();
    if (!liste->format().hasProperty(ProprietePuceListe)) {
      if (style == QTextListFormat::ListDisc) return "\\u8226\\'95";
      if (style == QTextListFormat::ListCircle) return "\\u9702 o";
      if (style == QTextListFormat::ListSquare) return "\\u9642\\'a7";
    }
    return Echappe(EtiquetteListe(bloc));
  }

  QByteArray Paragraphe(const QTextBlock& bloc) {
    const QTextBlockFormat fb = bloc.blockFormat();
    QByteArray s = "\\pard";
    QTextList* liste = bloc.textList();
    if (liste) {
      const int n = IndexListe(liste);
      // Qt indents count from 1, and RTF levels from 0 to 8: indent 2 gives \ilvl1 with \li1440
      // and a hanging \fi-360. A list's own margins replace the block's left, right and first-line
      // indents.
      const int niveau = qBound(0, liste->format().indent() - 1, 8);
      s += "\\ls" + Nombre(n) + "\\ilvl" + Nombre(niveau) + "\\fi-360\\li" + Nombre(720 * (niveau + 1));
    } else {
      if (const int li = Arrondi(fb.leftMargin() * TwipsParPixel)) s += "\\li" + Nombre(li);
      if (const int ri = Arrondi(fb.rightMargin() * TwipsParPixel)) s += "\\ri" + Nombre(ri);
      if (const int fi = Arrondi(fb.textIndent() * TwipsParPixel)) s += "\\fi" + Nombre(fi);
    }
    if (const int sb = Arrondi(fb.topMargin() * TwipsParPixel)) s += "\\sb" + Nombre(sb);
    if (const int sa = Arrondi(fb.bottomMargin() * TwipsParPixel)) s += "\\sa" + Nombre(sa);
    s += Alignement(fb.alignment());
    // The paragraph mark's font gives an empty paragraph its height.
    s += "\\plain" + Caracteres(bloc.charFormat()) + ' ';
    // The \listtext group repeats the number as text; list-aware readers drop it.
    if (liste)
      s += "{\\listtext\\pard\\plain" + Caracteres(bloc.charFormat()) + ' ' + TexteNumero(liste, bloc) +
           "\\tab}";
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      // The Symbol test is made for each fragment, since fonts can change within a paragraph.
      const QByteArray texte = Echappe(fragment.text(), EstPoliceSymbole(Famille(fragment.charFormat())));
      if (texte.isEmpty()) continue;
      // \plain: the paragraph mark's formatting set above must not leak into the run.
      s += "{\\plain" + Caracteres(fragment.charFormat()) + ' ' + texte + '}';
    }
    s += "\\par" + FinLigne;
    return s;
  }

  QByteArray NiveauListe(const QTextListFormat& format, int niveau) {
    const QTextListFormat::Style style = format.style();
    QByteArray nfc = "0";
    // The level text starts with its length byte, 2, then a placeholder byte holding the level
    // number, then ".". Level 3 gives \'02\'03. and \levelnumbers \'01 points to position 1, the
    // placeholder.
    QByteArray texte = "\\'02\\'" + QByteArray::number(niveau, 16).rightJustified(2, '0') + ".;";
    QByteArray numeros = "\\'01;";
    switch (style) {
      case QTextListFormat::ListDisc:
        nfc = "23";
        texte = "\\'01\\u8226 ?;";
        numeros = ";";
        break;
      case QTextListFormat::ListCircle:
        nfc = "23";
        texte = "\\'01\\u9702 ?;";
        numeros = ";";
        break;
      case QTextListFormat::ListSquare:
        nfc = "23";
        texte = "\\'01\\u9642 ?;";
        numeros = ";";
        break;
      case QTextListFormat::ListUpperRoman:
        nfc = "1";
        break;
      case QTextListFormat::ListLowerRoman:
        nfc = "2";
        break;
      case QTextListFormat::ListUpperAlpha:
        nfc = "3";
        break;
      case QTextListFormat::ListLowerAlpha:
        nfc = "4";
        break;
      default:
        break;
    }
    // Only the first character of a custom bullet is written, and only for bullet styles.
    if (nfc == "23" && format.hasProperty(ProprietePuceListe)) {
      const QString puce = format.stringProperty(ProprietePuceListe).left(1);
      if (!puce.isEmpty()) texte = "\\'01" + Unicode(puce.at(0)) + ';';
    }
    // The same start number is written for all nine levels.
    const int debut = format.hasProperty(ProprieteDebutListe) ? format.intProperty(ProprieteDebutListe) : 1;
    return "{\\listlevel\\levelnfc" + nfc + "\\levelnfcn" + nfc +
           "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" + Nombre(debut) +
           "{\\leveltext" +
           texte + "}{\\levelnumbers" + numeros + "}\\fi-360\\li" + Nombre(720 * (niveau + 1)) + "}";
  }

  QByteArray Tout() {
    QByteArray corps;
    // The body is built first: Paragraphe fills polices, couleurs and listes, which the header
    // below must list.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) corps += Paragraphe(b);

    // A tab distance of 80 pixels gives \deftab1200; the result is never below 1.
    const int deftab = qMax(1, Arrondi(document.defaultTextOption().tabStopDistance() * TwipsParPixel));
    QByteArray s = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab" + Nombre(deftab) + FinLigne;
    s += "{\\fonttbl";
    for (qsizetype i = 0; i < polices.size(); ++i) {
      // Fonts classed \ftech are given \fcharset2, the symbol character set.
      const bool symbole = GenrePolice(polices[i]) == "\\ftech";
      s += "{\\f" + Nombre(static_cast<int>(i)) + GenrePolice(polices[i]) + "\\fcharset" +
           (symbole ? "2" : "0") + ' ' + Echappe(polices[i]) + ";}";
    }
    s += '}' + FinLigne;
    s += "{\\colortbl ;";
    for (const QRgb c : std::as_const(couleurs))
      s += "\\red" + Nombre(qRed(c)) + "\\green" + Nombre(qGreen(c)) + "\\blue" + Nombre(qBlue(c)) + ';';
    s += '}' + FinLigne;
    if (!listes.isEmpty()) {
      s += "{\\*\\listtable";
      for (qsizetype i = 0; i < listes.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        s += FinLigne + "{\\list\\listtemplateid" + Nombre(id);
        const QTextListFormat format = listes[i]->format();
        // Each list definition carries nine levels built from its one format; only its paragraphs'
        // \ilvl varies.
        for (int niveau = 0; niveau < 9; ++niveau) s += NiveauListe(format, niveau);
        s += "{\\listname ;}\\listid" + Nombre(id) + '}';
      }
      s += '}' + FinLigne + "{\\*\\listoverridetable";
      for (qsizetype i = 0; i < listes.size(); ++i) {
        const QByteArray id = Nombre(static_cast<int>(i) + 1);
        // Each override maps \ls n to \listid n one to one, with no changes of its own.
        s += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
      }
      s += '}' + FinLigne;
    }
    s += "\\viewkind4\\uc1" + FinLigne;
    s += corps;
    s += '}' + FinLigne;
    return s;
  }

  const QTextDocument& document;
  QString familleDefaut;
  double pointsDefaut = 12.0;
  QStringList polices;
  QList<QRgb> couleurs;
  QList<QTextList*> listes;
};

QString Romain(int n) {
  static const std::pair<int, const char*> chiffres[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
  QString r;
  for (const auto& [valeur, lettres] : chiffres)
    for (; n >= valeur; n -= valeur) r += QLatin1String(lettres);
  return r;
}

QString Lettres(int n) {
  QString r;
  // Bijective base 26, with no zero digit: 1 is a, 26 is z, 27 is aa. For 28: 27 % 26 = 1 gives b,
  // then 27 / 26 = 1, which is decremented to 0 and gives a, so "ab". Zero or a negative number
  // gives an empty string.
  for (; n > 0; n /= 26) {
    --n;
    r.prepend(QChar(u'a' + n % 26));
  }
  return r;
}

}  // namespace

QString EtiquetteListe(const QTextBlock& bloc) {
  QTextList* liste = bloc.textList();
  if (!liste) return {};
  const QTextListFormat format = liste->format();
  const QTextListFormat::Style style = format.style();
  if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
      style == QTextListFormat::ListSquare) {
    const QString puce = format.stringProperty(ProprietePuceListe);
    // A stored bullet wins over the shape's own character.
    if (!puce.isEmpty()) return puce;
    return QString(style == QTextListFormat::ListCircle   ? QChar(0x25E6)
                   : style == QTextListFormat::ListSquare ? QChar(0x25AA)
                                                          : QChar(0x2022));
  }
  // Without a start number, Qt's own label is used unchanged.
  if (!format.hasProperty(ProprieteDebutListe)) return liste->itemText(bloc);
  // Qt numbers from 1: the rest is counted here, as Qt writes its numbers.
  const int numero = liste->itemNumber(bloc) + format.intProperty(ProprieteDebutListe);
  QString texte;
  switch (style) {
    case QTextListFormat::ListLowerAlpha: texte = Lettres(numero); break;
    case QTextListFormat::ListUpperAlpha: texte = Lettres(numero).toUpper(); break;
    // Roman numerals are written only from 1 to 4999; other numbers fall back to digits.
    case QTextListFormat::ListLowerRoman: texte = numero > 0 && numero < 5000 ? Romain(numero) : QString::number(numero); break;
    case QTextListFormat::ListUpperRoman:
      texte = numero > 0 && numero < 5000 ? Romain(numero).toUpper() : QString::number(numero);
      break;
    default: texte = QString::number(numero); break;
  }
  // With no suffix set, "." is used, as Qt itself numbers.
  const QString suffixe = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
  return format.numberPrefix() + texte + suffixe;
}

QByteArray EcritRTF(const QTextDocument& document) {
  // Each call gets a fresh Ecrivain, so no table is carried from one document to the next.
  Ecrivain e(document);
  return e.Tout();
}
