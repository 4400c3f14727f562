/*
 * Feeds the RTF reader damaged input and checks only that it returns and stays bounded. The inputs
 * are each fixture cut at many lengths, fixtures edited at random from fixed seeds, random
 * RTF-like bytes, and hand-built extremes. Every sample goes through Lit, which fails when the
 * document holds more characters than the input has bytes. A last test checks that a cut body
 * still yields the text read before the cut.
 */
#include <QRandomGenerator>
#include <QTextDocument>
#include <QtTest>

#include "rich_text/rtf.h"
#include "tests/rich_text/description_document.h"

// Damaged, cut and random input: the reader always returns, and never makes more text than the
// input holds.

namespace {

// Read through Donnees and used by both prefixes_data and mutations_data, so each name here adds a
// row to both tests.
const QStringList Fixtures = {QStringLiteral("caracteres.rtf"), QStringLiteral("paragraphes.rtf"),
                              QStringLiteral("orvalis_caracteres.rtf"),
                              QStringLiteral("orvalis_paragraphes.rtf"),
                              QStringLiteral("orvalis_paragraphes_libreoffice.rtf")};

// QTextDocument::characterCount counts the closing paragraph separator, so an empty input gives 1
// against a size of 0; hence the + 1. The message carries the size to identify the failing sample.
void Lit(const QByteArray& rtf) {
  QTextDocument d;
  LitRTF(rtf, &d);
  QVERIFY2(d.characterCount() <= rtf.size() + 1, qPrintable(QString::number(rtf.size())));
}

// Bytes drawn mostly from what RTF is made of, so that the reader goes deep into its paths.
QByteArray Hasard(QRandomGenerator& g, int longueur) {
  // The backslash appears three times so that control words and escapes come up more often than
  // other characters.
  static const QByteArray alphabet = "{}\\\\\\'*abcdefuflsqrtpnbi0123456789- ;\r\n";
  QByteArray b = "{\\rtf1";
  for (int i = 0; i < longueur; ++i)
    b.append(g.bounded(4) == 0 ? static_cast<char>(g.bounded(256)) : alphabet.at(g.bounded(alphabet.size())));
  return b;
}

}  // namespace

class TstRTFRobustesse : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void prefixes_data() {
    QTest::addColumn<QString>("fichier");
    for (const QString& f : Fixtures) QTest::addRow("%s", qPrintable(f)) << f;
  }
  void prefixes() {
    QFETCH(QString, fichier);
    const QByteArray rtf = Donnees(fichier);
    QVERIFY(!rtf.isEmpty());
    // Every cut in the header and the first paragraphs, then a few hundred further on.
    const qsizetype pas = qMax<qsizetype>(1, rtf.size() / 400);
    for (qsizetype n = 0; n < rtf.size(); n += (n < 1500 ? 1 : pas)) Lit(rtf.left(n));
  }

  void mutations_data() { prefixes_data(); }
  void mutations() {
    QFETCH(QString, fichier);
    const QByteArray rtf = Donnees(fichier);
    // A fixed seed gives the same 150 variants on every run, so a failure can be replayed.
    QRandomGenerator g(20241213);
    for (int essai = 0; essai < 150; ++essai) {
      QByteArray m = rtf;
      // One to eight edits; the loop stops if deletions empty the data, since an index into it is
      // drawn next.
      for (int k = 0, n = 1 + g.bounded(8); k < n && !m.isEmpty(); ++k) {
        const qsizetype i = g.bounded(m.size());
        switch (g.bounded(4)) {
          case 0:
            m[i] = static_cast<char>(g.bounded(256));
            break;
          case 1:
            // QByteArray::remove clamps a length that runs past the end, so this can cut off the
            // tail.
            m.remove(i, 1 + g.bounded(20));
            break;
          case 2:
            m.insert(i, "{\\*\\x{");
            break;
          default:
            // Copies up to 39 bytes from one random place to another; mid stops at the end, so the
            // slice can be shorter.
            m.insert(i, m.mid(g.bounded(m.size()), g.bounded(40)));
        }
      }
      Lit(m);
    }
  }

  void hasard() {
    QRandomGenerator g(7);
    for (int essai = 0; essai < 400; ++essai) Lit(Hasard(g, g.bounded(3000)));
  }

  void cas_data() {
    QTest::addColumn<QByteArray>("rtf");
    // A hundred thousand unclosed groups, then as many unmatched closing braces.
    QTest::newRow("only opening braces") << QByteArray("{\\rtf1") + QByteArray(100000, '{') + "x";
    QTest::newRow("only closing braces") << QByteArray("{\\rtf1 x") + QByteArray(100000, '}');
    QTest::newRow("deep optional groups")
        << QByteArray("{\\rtf1") + QByteArray("{\\*\\a").repeated(5000) + "x";
    QTest::newRow("deep groups then text") << QByteArray("{\\rtf1") + QByteArray("{\\b ").repeated(5000) +
                                                  "texte" + QByteArray(5000, '}') + " fin}";
    QTest::newRow("endless control word") << QByteArray("{\\rtf1\\") + QByteArray(200000, 'a');
    QTest::newRow("endless number") << QByteArray("{\\rtf1\\fs") + QByteArray(200000, '9');
    QTest::newRow("huge \\bin") << QByteArray("{\\rtf1\\bin2147483647 abc}");
    QTest::newRow("negative \\bin") << QByteArray("{\\rtf1\\bin-5 abc}");
    QTest::newRow("huge \\uc") << QByteArray("{\\rtf1\\uc2147483647\\u65 ") + QByteArray(1000, 'x') + "}";
    QTest::newRow("\\u out of range") << QByteArray("{\\rtf1\\u99999999\\u-99999999 x}");
    QTest::newRow("cut \\'") << QByteArray("{\\rtf1 a\\'");
    QTest::newRow("cut \\'h") << QByteArray("{\\rtf1 a\\'e");
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zz}");
    QTest::newRow("lone backslash") << QByteArray("{\\rtf1 a\\");
    QTest::newRow("list table cut") << QByteArray(
        "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext");
    QTest::newRow("list levels without lists") << QByteArray(
        "{\\rtf1{\\*\\listtable\\listlevel\\levelnfc0\\listid}{\\listoverridetable\\ls1\\listid9}\\ls1 "
        "x\\par}");
    QTest::newRow("many lists")
        << QByteArray("{\\rtf1") + QByteArray("\\pard\\ls1\\ilvl3 a\\par\\pard\\ls2 b\\par").repeated(2000) +
               "}";
    QTest::newRow("many colours") << QByteArray("{\\rtf1{\\colortbl") +
                                         QByteArray("\\red999\\green-4;").repeated(5000) +
                                         "}\\cf4999\\cf-3\\highlight100000 x}";
    // The length 17 is given because the literal holds NUL bytes, where the char-pointer
    // constructor would stop.
    QTest::newRow("NUL bytes") << QByteArray("{\\rtf1 a\0b\0\\par\0}", 17);
    QTest::newRow("binary after a valid start") << QByteArray("{\\rtf") + QByteArray(5000, '\xff');
    QTest::newRow("lead byte at the end")
        << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset128 M;}}\\f0 a\\'82");
    QTest::newRow("lead bytes before groups, words and other fonts")
        << QByteArray("{\\rtf1\\ansicpg936{\\fonttbl{\\f0\\fcharset128 M;}{\\f1\\fcharset2 Symbol;}}\\'82{\\'a0}"
                      "\\'82\\par\\'a0\\f0\\'82\\f1\\'a0\\'ff\\'ff\\'ff\\'82\\\\\\'82\\{\\'82\\u20320\\'82}");
    QTest::newRow("odd code pages")
        << QByteArray("{\\rtf1\\ansicpg99999\\ansicpg-5\\ansicpg65001\\ansicpg0 \\'e9{\\fonttbl{\\f0\\cpg-1"
                      "\\fcharset300 X;}{\\f1\\cpg2147483647\\fcharset-2 Y;}{\\fcharset128\\cpg932 Z;}}\\f0 \\'e9\\f1\\'e9"
                      "\\mac\\'8e\\pc\\'82\\pca\\'82\\ansi\\'e9}");
    // One font per listed charset number, numbered after it, plus font 999 with no charset. Then,
    // for each font and each byte 00 to ff, it emits an escaped byte in that font, the
    // complementary byte in font 999, and a raw byte with its high bit set.
    QTest::newRow("every byte in every page") << [] {
      QByteArray b = "{\\rtf1{\\fonttbl";
      const int jeux[] = {0, 2, 77, 128, 129, 130, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238, 254, 255};
      for (const int j : jeux) b += "{\\f" + QByteArray::number(j) + "\\fcharset" + QByteArray::number(j) + " F;}";
      b += "{\\f999 Symbol;}}";
      for (const int j : jeux)
        for (int o = 0; o < 256; ++o)
          b += "\\f" + QByteArray::number(j) + "\\'" + QByteArray::number(o, 16).rightJustified(2, '0') + "\\f999\\'" +
               QByteArray::number(255 - o, 16).rightJustified(2, '0') + static_cast<char>(o | 0x80);
      return b + "}";
    }();
    QTest::newRow("many footnote characters") << QByteArray("{\\rtf1") + QByteArray("\\chftn").repeated(20000) + "}";
    QTest::newRow("breaks without text") << QByteArray("{\\rtf1") + QByteArray("\\page\\sect\\column\\par").repeated(5000) + "}";
    QTest::newRow("long lists on many levels")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat2147483647}{\\listlevel"
                      "\\levelnfc4\\levelstartat-9}\\listid1}}{\\listoverridetable{\\listoverride\\listid1\\ls1}}") +
               QByteArray("\\pard\\ls1\\ilvl0 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard{\\*\\pn\\pnlvlbody\\pnstart-4}c\\par")
                   .repeated(1500) +
               "}";
  }
  void cas() {
    QFETCH(QByteArray, rtf);
    Lit(rtf);
  }

  void texteLuAvantLaCoupure() {
    // Cut in the middle of the body: what was read before the cut is shown.
    const QByteArray rtf = Donnees(QStringLiteral("paragraphes.rtf"));
    // Keeps the first three letters of Pomme, so the text must end with Pom.
    const qsizetype coupure = rtf.indexOf("Pomme") + 3;
    QTextDocument d;
    QVERIFY(LitRTF(rtf.left(coupure), &d));
    const QString texte = d.toPlainText();
    QVERIFY(texte.contains(QStringLiteral("Paragraphe centré.")));
    QVERIFY(texte.endsWith(QStringLiteral("Pom")));
  }
};

// Q_OBJECT in a .cpp file needs the generated moc file included at the end.
QTEST_MAIN(TstRTFRobustesse)
#include "tst_rtf_robustesse.moc"
