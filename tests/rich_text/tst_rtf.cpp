/*
 * Tests the RTF reader LitRTF and writer EcritRTF against QTextDocument. Each group of tests reads
 * RTF, either from data files, from fragments built by Rtf or ListeTable, or from output of
 * EcritRTF, and checks the result through Decrit, Textes or TextesEtiquetes. The _data slots fill
 * QTest rows and their partner slots take them back with QFETCH in the same column order.
 * Round-trip tests build or read a document, write it, read it again and compare the two
 * descriptions paragraph by paragraph. RemplitDocument supplies the reference document for the
 * writer tests.
 */
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QtTest>

#include "rich_text/rtf.h"
#include "tests/rich_text/description_document.h"

namespace {

// The paragraph whose text holds texte.
Paragraphe ParagrapheDe(const QList<Paragraphe>& ps, const QString& texte) {
  // Returns the first paragraph whose joined run text contains texte. With no match it returns an
  // empty Paragraphe, whose Texte() is empty, so a caller's contains check fails for any non-empty
  // search text.
  for (const Paragraphe& p : ps)
    if (p.Texte().contains(texte)) return p;
  return {};
}

// Scans paragraphs in order and returns the first run containing texte. Runs are already merged by
// format, so a match may be longer than texte; callers compare exactly to catch a run that
// swallowed its neighbours.
Morceau MorceauDe(const QList<Paragraphe>& ps, const QString& texte) {
  for (const Paragraphe& p : ps)
    for (const Morceau& m : p.morceaux)
      if (m.texte.contains(texte)) return m;
  return {};
}

QStringList Textes(const QTextDocument& d) {
  QStringList t;
  // QTextBlock::text gives the paragraph text without any list label, one entry per block in
  // document order.
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) t << b.text();
  return t;
}

// The paragraphs as a text export shows them: a list item starts with its label and a tab.
QStringList TextesEtiquetes(const QTextDocument& d) {
  QStringList t;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    // EtiquetteListe comes from rtf.h; an empty result is taken to mean the block is not a list
    // item, and the block text is then kept bare.
    const QString etiquette = EtiquetteListe(b);
    t << (etiquette.isEmpty() ? b.text() : etiquette + QLatin1Char('\t') + b.text());
  }
  return t;
}

QByteArray ListeTable(const char* niveau, const char* corps) {
  // Wraps corps in a header with one font, a list table holding one list (id 7) whose single level
  // gets the control words in niveau, and an override mapping that list to \ls1, so body
  // paragraphs marked \ls1 take that level.
  return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list{\\listlevel") +
         niveau + "}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}" + corps + '}';
}

// corps is appended right after \deff0, so a body starting with text must begin with a space to
// end that control word, as in " a" in the rows below.
QByteArray Rtf(const char* corps) { return QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0") + corps + '}'; }

// A document with every property the writer must keep.
void RemplitDocument(QTextDocument* d) {
  // Every insert goes through this one cursor, so the order of the calls below is the order of the
  // document.
  QTextCursor c(d);
  const auto texte = [&c](const QString& t, const QString& famille, double points, bool gras = false,
                          bool italique = false, bool souligne = false, bool barre = false,
                          const QColor& couleur = QColor(), const QColor& fond = QColor()) {
    QTextCharFormat f;
    f.setFontFamilies({famille});
    f.setFontPointSize(points);
    f.setFontWeight(gras ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italique);
    f.setFontUnderline(souligne);
    f.setFontStrikeOut(barre);
    // Colours are set only when given, so runs built without them carry no brush and Decrit
    // reports an empty colour for them.
    if (couleur.isValid()) f.setForeground(couleur);
    if (fond.isValid()) f.setBackground(fond);
    c.insertText(t, f);
  };
  const auto paragraphe = [&c](Qt::Alignment a) {
    QTextBlockFormat b;
    b.setAlignment(a);
    c.insertBlock(b);
  };
  // The document's first block already exists and insertBlock only creates later ones, so its
  // alignment must be set on it directly.
  QTextBlockFormat premier;
  premier.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(premier);
  texte(QStringLiteral("Titre centré"), QStringLiteral("Liberation Serif"), 20, true, false, false, false,
        QColor(0, 70, 160));
  paragraphe(Qt::AlignJustify);
  texte(QStringLiteral("Gras "), QStringLiteral("Liberation Sans"), 12, true);
  texte(QStringLiteral("italique "), QStringLiteral("Liberation Sans"), 12, false, true);
  texte(QStringLiteral("souligné "), QStringLiteral("Liberation Sans"), 12, false, false, true);
  texte(QStringLiteral("barré "), QStringLiteral("Liberation Sans"), 12, false, false, false, true);
  texte(QStringLiteral("rouge sur jaune"), QStringLiteral("Liberation Sans"), 12, false, false, false, false,
        Qt::red, Qt::yellow);
  paragraphe(Qt::AlignRight);
  texte(QStringLiteral("é à ç œ € Œ « » — αβγ 😀 \\ { } [TITRE] ~"), QStringLiteral("Liberation Mono"), 9.5);
  paragraphe(Qt::AlignLeft);
  texte(QStringLiteral("Nom\tPrénom") + QChar::LineSeparator + QStringLiteral("suite") + QChar(0x00A0) +
            QStringLiteral("insécable"),
        QStringLiteral("Liberation Sans"), 12);
  // The loop below starts with its own paragraph call, so this block stays without text.
  paragraphe(Qt::AlignLeft);  // empty paragraph
  // Lists built block by block, each item joined to its list.
  QTextList* puces = nullptr;
  QTextList* numeros = nullptr;
  // The order tests list continuity: "puce trois" comes after the nested "sous-puce" and must
  // rejoin the first bullet list, and the second decimal item must join the first.
  const QList<std::pair<QTextListFormat::Style, QString>> items = {
      {QTextListFormat::ListDisc, QStringLiteral("puce un")},
      {QTextListFormat::ListDisc, QStringLiteral("puce deux")},
      {QTextListFormat::ListCircle, QStringLiteral("sous-puce")},
      {QTextListFormat::ListDisc, QStringLiteral("puce trois")},
      {QTextListFormat::ListDecimal, QStringLiteral("numéro un")},
      {QTextListFormat::ListDecimal, QStringLiteral("numéro deux")},
      {QTextListFormat::ListLowerAlpha, QStringLiteral("lettre a")},
      {QTextListFormat::ListUpperRoman, QStringLiteral("romain I")},
      {QTextListFormat::ListSquare, QStringLiteral("carré")},
  };
  for (const auto& [style, t] : items) {
    paragraphe(Qt::AlignLeft);
    // Binds to one of the two kept pointers; for every style but ListDisc it binds numeros, though
    // only ListDecimal items read or set it.
    QTextList*& l = style == QTextListFormat::ListDisc ? puces : numeros;
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListDecimal) {
      // A later disc or decimal item is added to the list made for the first one, so its numbering
      // goes on from it.
      if (l) {
        l->add(c.block());
      } else {
        QTextListFormat f;
        f.setStyle(style);
        l = c.createList(f);
      }
    } else {
      QTextListFormat f;
      f.setStyle(style);
      // The circle list gets indent 2 so it sits nested under the bullets; the other styles get
      // indent 1 and a fresh list each time, since the returned pointer is not kept.
      f.setIndent(style == QTextListFormat::ListCircle ? 2 : 1);
      c.createList(f);
    }
    texte(t, QStringLiteral("Liberation Sans"), 12);
  }
  paragraphe(Qt::AlignLeft);
  texte(QStringLiteral("Fin."), QStringLiteral("Liberation Sans"), 12);
}

}  // namespace

class TstRTF : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // ---- Documents written by a word processor ----

  void caracteresLibreOffice_data() {
    // The order of these columns must match the QFETCH calls in caracteresLibreOffice.
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("effets");  // g i s b: bold, italic, underline, strike-out
    QTest::addColumn<QString>("couleur");
    QTest::addColumn<QString>("fond");
    // Every row is added once per file, with the file name prefixed to the row name, so both files
    // must give the same readings.
    for (const QString& f : QStringList{QStringLiteral("caracteres.rtf"),
                                        QStringLiteral("orvalis_caracteres_libreoffice.rtf")}) {
      const QByteArray n = f.toUtf8();
      QTest::addRow("%s: sans 12", n.constData())
          << f << QStringLiteral("Texte normal en Liberation Sans 12.") << QStringLiteral("Liberation Sans")
          << 12.0 << QString() << QString() << QString();
      QTest::addRow("%s: serif 20", n.constData())
          << f << QStringLiteral("Titre en Liberation Serif 20.") << QStringLiteral("Liberation Serif")
          << 20.0 << QString() << QString() << QString();
      QTest::addRow("%s: mono 9", n.constData())
          << f << QStringLiteral("Code en Liberation Mono 9.") << QStringLiteral("Liberation Mono") << 9.0
          << QString() << QString() << QString();
      QTest::addRow("%s: bold", n.constData())
          << f << QStringLiteral("gras") << QStringLiteral("Liberation Sans") << 12.0 << QStringLiteral("g")
          << QString() << QString();
      QTest::addRow("%s: italic", n.constData())
          << f << QStringLiteral("italique") << QStringLiteral("Liberation Sans") << 12.0
          << QStringLiteral("i") << QString() << QString();
      QTest::addRow("%s: underline", n.constData())
          << f << QStringLiteral("souligné") << QStringLiteral("Liberation Sans") << 12.0
          << QStringLiteral("s") << QString() << QString();
      QTest::addRow("%s: strike-out", n.constData())
          << f << QStringLiteral("barré") << QStringLiteral("Liberation Sans") << 12.0 << QStringLiteral("b")
          << QString() << QString();
      QTest::addRow("%s: all three", n.constData())
          << f << QStringLiteral("les trois") << QStringLiteral("Liberation Sans") << 12.0
          << QStringLiteral("gis") << QString() << QString();
      // Expected colours are in QColor::name form, lower-case "#rrggbb", as NomCouleur produces.
      QTest::addRow("%s: red", n.constData())
          << f << QStringLiteral("rouge") << QStringLiteral("Liberation Sans") << 12.0 << QString()
          << QStringLiteral("#ff0000") << QString();
      QTest::addRow("%s: green", n.constData())
          << f << QStringLiteral("vert") << QStringLiteral("Liberation Sans") << 12.0 << QString()
          << QStringLiteral("#008000") << QString();
      QTest::addRow("%s: highlight", n.constData())
          << f << QStringLiteral("surligné jaune") << QStringLiteral("Liberation Sans") << 12.0 << QString()
          << QString() << QStringLiteral("#ffff00");
    }
  }
  void caracteresLibreOffice() {
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    QFETCH(QString, famille);
    QFETCH(double, points);
    QFETCH(QString, effets);
    QFETCH(QString, couleur);
    QFETCH(QString, fond);
    // Donnees gives an empty array when the file cannot be opened, so this check reports a missing
    // file before any parsing is tried.
    const QByteArray rtf = Donnees(fichier);
    QVERIFY(!rtf.isEmpty());
    QTextDocument d;
    QVERIFY(LitRTF(rtf, &d));
    const Morceau m = MorceauDe(Decrit(d), texte);
    // On failure the whole document description is printed, which shows where the text went.
    QVERIFY2(m.texte.contains(texte), qPrintable(EnTexte(Decrit(d))));
    // The run holds exactly that text: neighbours of other formatting are not swallowed.
    QCOMPARE(m.texte, texte);
    QCOMPARE(m.famille, famille);
    QCOMPARE(m.points, points);
    // Each effect is expected exactly when its letter appears in the effects column, so an empty
    // column expects all four off.
    QCOMPARE(m.gras, effets.contains(QLatin1Char('g')));
    QCOMPARE(m.italique, effets.contains(QLatin1Char('i')));
    QCOMPARE(m.souligne, effets.contains(QLatin1Char('s')));
    QCOMPARE(m.barre, effets.contains(QLatin1Char('b')));
    QCOMPARE(m.couleur, couleur);
    QCOMPARE(m.fond, fond);
  }

  // Reads two data files and checks paragraph counts and texts, including line separators and tabs
  // kept inside one paragraph.
  void textesLibreOffice() {
    QTextDocument d;
    QVERIFY(LitRTF(Donnees(QStringLiteral("caracteres.rtf")), &d));
    const QStringList t = Textes(d);
    // No empty paragraph after the last "\par", no text from the tables, the title or the styles.
    QCOMPARE(t.size(), 8);
    QCOMPARE(t.first(), QStringLiteral("Texte normal en Liberation Sans 12."));
    QVERIFY(t.contains(QStringLiteral("Accents : é à ç œ € Œ ù ë « guillemets »")));
    QVERIFY(t.contains(QStringLiteral("Première ligne") + QChar::LineSeparator +
                       QStringLiteral("deuxième ligne du même paragraphe")));
    QVERIFY(t.contains(QStringLiteral("Grec hors code page : αβγ")));

    QTextDocument p;
    QVERIFY(LitRTF(Donnees(QStringLiteral("paragraphes.rtf")), &p));
    const QStringList tp = Textes(p);
    QCOMPARE(tp.size(), 15);
    QVERIFY(tp.contains(QStringLiteral("Nom\tPrénom\tÂge")));
    QVERIFY(tp.contains(QStringLiteral("Ligne un") + QChar::LineSeparator + QStringLiteral("ligne deux")));
    QVERIFY(tp.contains(QStringLiteral("Accents : é à ç œ € Œ.")));
    // "\deftab720": half an inch, 48 pixels.
    QCOMPARE(p.defaultTextOption().tabStopDistance(), 48.0);
  }

  // Rows pair each file with a text found in one paragraph and the alignment, list style and list
  // level expected for it; level 0 and style 0 mean outside any list.
  void paragraphesLibreOffice_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("alignement");
    QTest::addColumn<int>("liste");
    QTest::addColumn<int>("niveau");
    for (const QString& f : QStringList{QStringLiteral("paragraphes.rtf"),
                                        QStringLiteral("orvalis_paragraphes_libreoffice.rtf")}) {
      const QByteArray n = f.toUtf8();
      QTest::addRow("%s: left", n.constData())
          << f << QStringLiteral("à gauche") << int(Qt::AlignLeft) << 0 << 0;
      QTest::addRow("%s: centred", n.constData())
          << f << QStringLiteral("centré") << int(Qt::AlignHCenter) << 0 << 0;
      QTest::addRow("%s: right", n.constData())
          << f << QStringLiteral("à droite") << int(Qt::AlignRight) << 0 << 0;
      QTest::addRow("%s: justified", n.constData())
          << f << QStringLiteral("justifié") << int(Qt::AlignJustify) << 0 << 0;
      // A top-level bullet is expected at indent 1 and the nested one at indent 2, the same values
      // RemplitDocument uses.
      QTest::addRow("%s: bullet", n.constData())
          << f << QStringLiteral("Pomme") << int(Qt::AlignLeft) << int(QTextListFormat::ListDisc) << 1;
      QTest::addRow("%s: nested bullet", n.constData())
          << f << QStringLiteral("Poire verte") << int(Qt::AlignLeft) << int(QTextListFormat::ListCircle)
          << 2;
      QTest::addRow("%s: bullet after the nested one", n.constData())
          << f << QStringLiteral("Cerise") << int(Qt::AlignLeft) << int(QTextListFormat::ListDisc) << 1;
      QTest::addRow("%s: between lists", n.constData())
          << f << QStringLiteral("Entre les") << int(Qt::AlignLeft) << 0 << 0;
      QTest::addRow("%s: number", n.constData())
          << f << QStringLiteral("Deuxième") << int(Qt::AlignLeft) << int(QTextListFormat::ListDecimal) << 1;
    }
  }
  void paragraphesLibreOffice() {
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    QFETCH(int, alignement);
    QFETCH(int, liste);
    QFETCH(int, niveau);
    QTextDocument d;
    QVERIFY(LitRTF(Donnees(fichier), &d));
    const Paragraphe p = ParagrapheDe(Decrit(d), texte);
    QVERIFY2(p.Texte().contains(texte), qPrintable(EnTexte(Decrit(d))));
    QCOMPARE(int(p.alignement), alignement);
    QCOMPARE(p.liste, liste);
    QCOMPARE(p.niveau, niveau);
  }

  void listesSuivies() {
    // Items of one list stay one list across a nested level; the numbers count 1, 2, 3.
    QTextDocument d;
    QVERIFY(LitRTF(Donnees(QStringLiteral("paragraphes.rtf")), &d));
    // Positions in toPlainText match document positions, since each block separator counts as one
    // character in both, so findBlock lands on the block holding the word.
    QTextBlock pomme = d.findBlock(d.toPlainText().indexOf(QStringLiteral("Pomme")));
    QTextBlock cerise = d.findBlock(d.toPlainText().indexOf(QStringLiteral("Cerise")));
    QVERIFY(pomme.textList());
    QCOMPARE(pomme.textList(), cerise.textList());
    // A count of 3 shows the nested item is not counted in the outer list while the items on both
    // sides of it are.
    QCOMPARE(pomme.textList()->count(), 3);
    QTextBlock trois = d.findBlock(d.toPlainText().indexOf(QStringLiteral("Troisième")));
    // The third item of the numbered list must be labelled "3.", proving the numbers run on
    // without gaps.
    QCOMPARE(trois.textList()->itemText(trois), QStringLiteral("3."));
  }

  // ---- Our own writer ----

  void allerRetour_data() {
    QTest::addColumn<QString>("source");
    // An empty source selects the document built by RemplitDocument instead of a data file.
    QTest::newRow("built here") << QString();
    QTest::newRow("characters from LibreOffice") << QStringLiteral("caracteres.rtf");
    QTest::newRow("paragraphs from LibreOffice") << QStringLiteral("paragraphes.rtf");
  }
  void allerRetour() {
    QFETCH(QString, source);
    QTextDocument original;
    if (source.isEmpty())
      RemplitDocument(&original);
    else
      QVERIFY(LitRTF(Donnees(source), &original));
    // A tab width of 60 pixels differs from the default 48, so it survives only if the writer
    // carries it; at the 720 twips to 48 pixels ratio used below it is 900 twips.
    QTextOption tabs = original.defaultTextOption();
    tabs.setTabStopDistance(60);
    original.setDefaultTextOption(tabs);

    const QByteArray ecrit = EcritRTF(original);
    QTextDocument relu;
    QVERIFY(LitRTF(ecrit, &relu));
    const QList<Paragraphe> attendu = Decrit(original);
    const QList<Paragraphe> obtenu = Decrit(relu);
    // Sizes are compared first, so the index loop below stays within obtenu.
    QCOMPARE(obtenu.size(), attendu.size());
    for (qsizetype i = 0; i < attendu.size(); ++i)
      QVERIFY2(obtenu[i] == attendu[i], qPrintable(QStringLiteral("paragraph %1\nexpected:\n%2\nread:\n%3")
                                                       .arg(i)
                                                       .arg(EnTexte({attendu[i]}), EnTexte({obtenu[i]}))));
    QCOMPARE(relu.defaultTextOption().tabStopDistance(), 60.0);
    // Items of one list stay together, with the same numbers.
    for (QTextBlock a = original.begin(), b = relu.begin(); a.isValid() && b.isValid();
         a = a.next(), b = b.next()) {
      // Each block must be a list item in the reread document exactly when it was one in the
      // original, and carry the same label.
      QCOMPARE(bool(b.textList()), bool(a.textList()));
      if (a.textList()) QCOMPARE(b.textList()->itemText(b), a.textList()->itemText(a));
    }
  }

  void formeEcrite() {
    QTextDocument d;
    RemplitDocument(&d);
    const QByteArray rtf = EcritRTF(d);
    // Checks only the fixed start of the header; the \deftab value that follows varies with the
    // document.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab"));
    QVERIFY(rtf.endsWith("}\r\n"));
    for (const char* partie :
         {"{\\fonttbl{\\f0", "{\\colortbl ;", "\\viewkind4\\uc1\r\n", "\\qc", "\\qj", "\\qr",
          "{\\*\\listtable", "{\\*\\listoverridetable", "{\\listtext", "\\ls1\\ilvl0", "\\ilvl1",
          "\\levelnfc23", "\\levelnfc0", "\\levelnfc4", "\\levelnfc1"})
      QVERIFY2(rtf.contains(partie), partie);
    // ASCII only, lines ended by CR LF, and no "[" that a key lookup could find.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
      // The cast is needed because char may be signed, and bytes of 0x80 and above would then
      // compare as negative.
      const auto o = static_cast<unsigned char>(rtf[i]);
      QVERIFY2(o < 0x80 && o != '[', qPrintable(QString::number(i)));
      // Reading rtf[i - 1] is in range since the file starts with '{'; rtf[i + 1] is in range
      // since the endsWith check above makes '\n' the last byte.
      if (o == '\n') QCOMPARE(rtf[i - 1], '\r');
      if (o == '\r') QCOMPARE(rtf[i + 1], '\n');
    }
    // Windows-1252 as \'hh, the rest as \uN with a stand-in.
    QVERIFY(rtf.contains("\\'e9 \\'e0 \\'e7 \\'9c \\'80 \\'8c \\'ab \\'bb \\'97"));
    QVERIFY(rtf.contains("\\u945 ?\\u946 ?\\u947 ?"));
    // The emoji is written as two signed 16-bit UTF-16 units: -10179 + 65536 = 55357 and -8704 +
    // 65536 = 56832.
    QVERIFY(rtf.contains("\\u-10179 ?\\u-8704 ?"));
    // Backslash and braces are escaped with a backslash, '[' is written as a hex escape, and ']'
    // stays as it is.
    QVERIFY(rtf.contains("\\\\ \\{ \\} \\'5bTITRE]"));
    // Tab, line separator and no-break space from RemplitDocument come out as \tab, \line and \~.
    QVERIFY(rtf.contains("Nom\\tab Pr\\'e9nom\\line suite\\~ins\\'e9cable"));
  }

  // Letters outside Windows-1252 are followed by their base letter rather than '?'.
  void remplacantsDesCaracteresHorsCodePage() {
    QTextDocument d;
    d.setPlainText(QStringLiteral("ŵ Ā ā"));
    const QByteArray rtf = EcritRTF(d);
    // The base letter stands in for readers without Unicode.
    QVERIFY2(rtf.contains("\\u373 w \\u256 A \\u257 a"), rtf.constData());
  }

  // ---- Control words, written by hand as other programs write them ----

  void controles_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("paragraphes");
    // \~, \- and \_ must give the no-break space, the soft hyphen and the non-breaking hyphen.
    QTest::newRow("escapes") << Rtf(" a\\\\b\\{c\\}d\\~e\\-f\\_g")
                             << QStringList{QStringLiteral("a\\b{c}d\u00A0e\u00ADf\u2011g")};
    // Hex digits after \' are accepted in either case, as \'8C shows.
    QTest::newRow("\\'hh") << Rtf(" caf\\'e9 \\'80 \\'9c\\'8C") << QStringList{QStringLiteral("café € œŒ")};
    // Bytes of 0x80 and above written raw are decoded with the document code page, here 1252.
    QTest::newRow("raw Windows-1252 bytes") << Rtf(" caf\xe9 \x80") << QStringList{QStringLiteral("café €")};
    QTest::newRow("\\u with one stand-in")
        << Rtf("\\uc1 \\u233 e\\u8364\\'80!") << QStringList{QStringLiteral("é€!")};
    QTest::newRow("\\uc2") << Rtf("\\uc2 \\u945 ab\\u946\\'e1\\'e2c") << QStringList{QStringLiteral("αβc")};
    QTest::newRow("\\uc0") << Rtf("\\uc0 \\u945 ab") << QStringList{QStringLiteral("αab")};
    // Skipping stops at the group end: of the three characters due, only "a" is inside the group,
    // so "bc" is read.
    QTest::newRow("stand-in cut by a group end")
        << Rtf("{\\uc3 \\u945 a}bc") << QStringList{QStringLiteral("αbc")};
    QTest::newRow("\\uc inside a group only")
        << Rtf("{\\uc2 x}\\u945 ab") << QStringList{QStringLiteral("xαb")};
    // Negative values are read as signed 16-bit units, and the two halves join into one character.
    QTest::newRow("negative \\u") << Rtf(" \\u-10179?\\u-8704?") << QStringList{QStringLiteral("😀")};
    QTest::newRow("\\upr") << Rtf("{\\upr{ caf\\'e9}{\\*\\ud{caf\\u233 e}}}")
                           << QStringList{QStringLiteral("café")};
    QTest::newRow("specials") << Rtf(" \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                              << QStringList{QStringLiteral("—–•‘’“”")};
    // \par ends a paragraph, while \line gives U+2028 inside it; the final \par leaves no empty
    // paragraph behind.
    QTest::newRow("\\par, \\line, \\tab") << Rtf(" a\\par b\\line c\\tab d\\par")
                                          << QStringList{QStringLiteral("a"), QStringLiteral("b\u2028c\td")};
    // Consecutive \par words each end a paragraph, so two empty ones lie between "a" and "b".
    QTest::newRow("empty paragraphs kept")
        << Rtf(" a\\par\\par\\par b")
        << QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b")};
    // A backslash followed by a raw line feed acts as \par.
    QTest::newRow("backslash and line end")
        << Rtf(" a\\\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Raw CR and LF bytes in RTF text are dropped, not turned into breaks.
    QTest::newRow("raw line ends ignored") << Rtf(" a\r\nb\nc") << QStringList{QStringLiteral("abc")};
    // Unknown control words are dropped together with their numeric parameter, negative ones too.
    QTest::newRow("unknown words") << Rtf("\\zorglub12\\qqq x\\blah-3 y")
                                   << QStringList{QStringLiteral("xy")};
    // A group opened with \* and an unknown word is skipped entirely, nested groups included.
    QTest::newRow("unknown optional destination")
        << Rtf("{\\*\\zorglub hidden {nested}}seen") << QStringList{QStringLiteral("seen")};
    // None of these destinations adds text; \pntext and \listtext hold labels that the reader
    // builds itself.
    QTest::newRow("skipped destinations")
        << Rtf("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}{\\author A}}{\\header H}{\\footer F}"
               "{\\pict\\pngblip 89504e47}{\\*\\generator G;}{\\pntext 1.\\tab}{\\listtext 2.\\tab}seen")
        << QStringList{QStringLiteral("seen")};
    // Of a field, only the \fldrslt text is shown.
    QTest::newRow("field result shown, instruction not")
        << Rtf("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt lien}}")
        << QStringList{QStringLiteral("lien")};
    // \bin4 and its delimiting space are followed by four raw bytes "}}}}", which are skipped, so
    // only the fifth "}" closes the group.
    QTest::newRow("\\bin data skipped") << Rtf("{\\*\\blob\\bin4 }}}}}x") << QStringList{QStringLiteral("x")};
    // After "\bin3 " the three bytes "{", "}" and "\" are skipped, leaving "b" as text rather than
    // a \b control word.
    QTest::newRow("\\bin in the text") << Rtf(" a\\bin3 {}\\b") << QStringList{QStringLiteral("ab")};
    // Anything after the brace that closes the document is ignored.
    QTest::newRow("text after the document")
        << QByteArray("{\\rtf1 a}\r\n\r\n[TITRE]T\r\n[RENOMMER]X\r\n") << QStringList{QStringLiteral("a")};
    QTest::newRow("leading blanks") << QByteArray("\r\n  {\\rtf1 a}") << QStringList{QStringLiteral("a")};
    // Input that is not RTF is read as Windows-1252 plain text, each CR LF ending a paragraph.
    QTest::newRow("not RTF: plain text") << QByteArray("ligne \xe9\r\nsuite\r\n")
                                         << QStringList{QStringLiteral("ligne é"), QStringLiteral("suite")};
    // Font table entries may appear without their own groups, each ended by ';'.
    QTest::newRow("font table without groups")
        << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Courier;}\\f1 x}")
        << QStringList{QStringLiteral("x")};
    // The control word stops after 32 letters (26 + 6), so "ghij" and what follows are read as
    // text.
    QTest::newRow("over-long control word")
        << Rtf(" a\\abcdefghijklmnopqrstuvwxyzabcdefghij b") << QStringList{QStringLiteral("aghij b")};
    // The parameter stops after 10 digits, so the remaining "12345", having no delimiter, is read
    // as text.
    QTest::newRow("over-long number")
        << Rtf(" a\\fs123456789012345 b") << QStringList{QStringLiteral("a12345 b")};
  }
  void controles() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, paragraphes);
    QTextDocument d;
    // The whole paragraph list must match, so extra or missing empty paragraphs fail too.
    QVERIFY(LitRTF(rtf, &d));
    QCOMPARE(Textes(d), paragraphes);
  }

  void fontTableSansGroupes() {
    QTextDocument d;
    LitRTF(
        "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Courier;}{\\colortbl;\\red10\\green20\\blue30;}"
        "\\f1\\fs30\\cf1 x\\plain y}",
        &d);
    const QList<Paragraphe> ps = Decrit(d);
    QCOMPARE(ps.size(), 1);
    QCOMPARE(ps[0].morceaux.size(), 2);
    QCOMPARE(ps[0].morceaux[0].famille, QStringLiteral("Courier"));
    // \fs counts half-points: \fs30 gives 15 points.
    QCOMPARE(ps[0].morceaux[0].points, 15.0);
    // The colour table's first entry is empty, so \cf1 is the first defined colour; 10, 20 and 30
    // are 0a, 14 and 1e in hex.
    QCOMPARE(ps[0].morceaux[0].couleur, QStringLiteral("#0a141e"));
    // \plain: the default font (\deff, here none: the font of the first entry is not assumed).
    QCOMPARE(ps[0].morceaux[1].points, 12.0);
    QCOMPARE(ps[0].morceaux[1].couleur, QString());
  }

  void formatsParGroupe() {
    QTextDocument d;
    // Checks that group ends restore the outer character format and that the 0 or none forms
    // switch an effect off inside a group.
    LitRTF(Rtf("{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "{\\b gras {\\i et italique}}{\\ul\\ulc1 souligne\\ulnone  non}{\\strike x\\strike0 y}"
               "{\\cf1 rouge\\cf0 auto}{\\highlight1 fond}\\b1 GG\\b0 NN"),
           &d);
    const QList<Paragraphe> ps = Decrit(d);
    const auto m = [&](const QString& t) { return MorceauDe(ps, t); };
    QVERIFY(m(QStringLiteral("gras")).gras);
    QVERIFY(!m(QStringLiteral("gras")).italique);
    QVERIFY(m(QStringLiteral("et italique")).gras && m(QStringLiteral("et italique")).italique);
    QVERIFY(m(QStringLiteral("souligne")).souligne);
    QVERIFY(!m(QStringLiteral(" non")).souligne);
    QVERIFY(m(QStringLiteral("x")).barre);
    QVERIFY(!m(QStringLiteral("y")).barre);
    QCOMPARE(m(QStringLiteral("rouge")).couleur, QStringLiteral("#ff0000"));
    QCOMPARE(m(QStringLiteral("auto")).couleur, QString());
    // \highlight indexes the colour table as \cf does, but sets the background.
    QCOMPARE(m(QStringLiteral("fond")).fond, QStringLiteral("#ff0000"));
    QVERIFY(m(QStringLiteral("GG")).gras);
    QVERIFY(!m(QStringLiteral("NN")).gras);
    QCOMPARE(m(QStringLiteral("gras")).famille, QStringLiteral("Arial"));
  }

  void listesAncienStyle() {
    // Lists as WordPad and the rich text control write them: \pn, repeated or inherited.
    QTextDocument d;
    // \pnlvlblt gives bullets, \pndec decimals and \pnlcltr lower-case letters; later paragraphs
    // without \pard keep the list, and \pard leaves it.
    LitRTF(Rtf("{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
               "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
               "720\\li720 un\\par"
               "{\\pntext\\f1\\'B7\\tab}deux\\par"
               "\\pard hors liste\\par"
               "{\\pntext "
               "1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\fi-720\\li720 "
               "premier\\par"
               "{\\pntext 2.\\tab}second\\par"
               "\\pard{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta)}}a\\par"
               "\\pard fin"),
           &d);
    const QList<Paragraphe> ps = Decrit(d);
    QCOMPARE(Textes(d), (QStringList{QStringLiteral("un"), QStringLiteral("deux"),
                                     QStringLiteral("hors liste"), QStringLiteral("premier"),
                                     QStringLiteral("second"), QStringLiteral("a"), QStringLiteral("fin")}));
    QCOMPARE(ps[0].liste, int(QTextListFormat::ListDisc));
    QCOMPARE(ps[1].liste, int(QTextListFormat::ListDisc));
    QCOMPARE(ps[2].liste, 0);
    QCOMPARE(ps[3].liste, int(QTextListFormat::ListDecimal));
    QCOMPARE(ps[4].liste, int(QTextListFormat::ListDecimal));
    QCOMPARE(ps[5].liste, int(QTextListFormat::ListLowerAlpha));
    QCOMPARE(ps[6].liste, 0);
    // Blocks 3 and 4 are "premier" and "second": they must share a list, numbered on to "2.".
    QTextBlock second = d.findBlockByNumber(4);
    QCOMPARE(second.textList(), d.findBlockByNumber(3).textList());
    QCOMPARE(second.textList()->itemText(second), QStringLiteral("2."));
    QCOMPARE(d.findBlockByNumber(0).textList(), d.findBlockByNumber(1).textList());
  }

  void listeSansTable() {
    // "\ls" without a list table still gives a list (a bullet), never a crash.
    QTextDocument d;
    // \ls7 is used with no list table; \ilvl12 is above the highest level and is expected to give
    // indent 9.
    LitRTF(Rtf("\\pard\\ls7\\ilvl12 x\\par y"), &d);
    QCOMPARE(Decrit(d)[0].liste, int(QTextListFormat::ListDisc));
    QCOMPARE(Decrit(d)[0].niveau, 9);
    // "y" follows a \par with no \pard, so it keeps the list properties.
    QCOMPARE(Decrit(d)[1].liste, int(QTextListFormat::ListDisc));
  }

  // Rows pair a size control word with the point size expected for the run "x" that follows it.
  void tailles_data() {
    QTest::addColumn<QByteArray>("mot");
    QTest::addColumn<double>("points");
    QTest::newRow("\\fs24") << QByteArray("\\fs24") << 12.0;
    // Half-points again: 7 / 2 = 3.5.
    QTest::newRow("\\fs7") << QByteArray("\\fs7") << 3.5;
    QTest::newRow("\\fs100") << QByteArray("\\fs100") << 50.0;
    // A zero or negative size is not used; the default 12 points applies.
    QTest::newRow("\\fs0 means the default") << QByteArray("\\fs0") << 12.0;
    QTest::newRow("negative") << QByteArray("\\fs-8") << 12.0;
    // Very large sizes are held to 1600 points.
    QTest::newRow("huge") << QByteArray("\\fs999999") << 1600.0;
  }
  void tailles() {
    QFETCH(QByteArray, mot);
    QFETCH(double, points);
    QTextDocument d;
    LitRTF(Rtf((mot + " x").constData()), &d);
    QCOMPARE(Decrit(d)[0].morceaux[0].points, points);
  }

  void alignementsEtRetraits() {
    QTextDocument d;
    // Twips become pixels at 15 to one: 720 → 48, 300 → 20, -360 → -24, 120 → 8, 240 → 16.
    LitRTF(Rtf("\\qc a\\par\\pard\\li720\\ri300\\fi-360\\sb120\\sa240 b\\par\\qr c\\par\\pard\\qj d"), &d);
    QCOMPARE(d.findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    const QTextBlockFormat b = d.findBlockByNumber(1).blockFormat();
    QCOMPARE(b.alignment(), Qt::AlignLeft);
    QCOMPARE(b.leftMargin(), 48.0);
    QCOMPARE(b.rightMargin(), 20.0);
    QCOMPARE(b.textIndent(), -24.0);
    QCOMPARE(b.topMargin(), 8.0);
    QCOMPARE(b.bottomMargin(), 16.0);
    // Paragraph properties last until \pard.
    QCOMPARE(d.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignRight);
    // \qr changes only the alignment; the margins set before it stay, since no \pard came between.
    QCOMPARE(d.findBlockByNumber(2).blockFormat().leftMargin(), 48.0);
    QCOMPARE(d.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignJustify);
    // \pard resets the margins along with the alignment.
    QCOMPARE(d.findBlockByNumber(3).blockFormat().leftMargin(), 0.0);
  }

  // ---- Documents as word processors of other countries and systems write them ----

  // One minimal document per fault: read as LibreOffice shows it (list items with their label),
  // then written and read again unchanged.
  // The expected texts are LibreOffice's reading of each document, except where a row says why not.
  void documentsMinimaux_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("attendu");
    // un wraps one UTF-8 literal as a one-paragraph expectation.
    const auto un = [](const char* t) { return QStringList{QString::fromUtf8(t)}; };
    // Fonts with charsets 161, 128, 134 and 2 and one with \cpg, used to test code page switching
    // by font.
    const QByteArray polices =
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset161 Arial Greek;}"
        "{\\f2\\fnil\\fcharset128 MS Mincho;}{\\f3\\fnil\\fcharset134 SimSun;}{\\f4\\ftech\\fcharset2 Symbol;}"
        "{\\f5\\fnil\\cpg1251 Courier Cyr;}}";
    // avecPolices puts the font table in front of each body.
    const auto avecPolices = [&](const char* corps) { return Rtf((polices + corps).constData()); };

    // Code pages.
    QTest::newRow("\\ansicpg1251") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\par}")
                                   << un("Привет");
    // Switching to \f1 changes the code page for its bytes; the group end brings back \f0 and its
    // page, so the last \'e9 is é again.
    QTest::newRow("\\fcharset161 of the current font")
        << avecPolices("\\f0 caf\\'e9 {\\f1 \\'e1\\'e2\\'e3} \\'e9") << un("café αβγ é");
    // A font's \cpg sets its code page as \fcharset does.
    QTest::newRow("\\cpg of the current font") << avecPolices("{\\f5 \\'e4\\'e0}") << un("да");
    QTest::newRow("\\mac") << QByteArray("{\\rtf1\\mac \\'8et\\'8e}") << un("été");
    QTest::newRow("\\pc") << QByteArray("{\\rtf1\\pc gar\\'87on}") << un("garçon");
    QTest::newRow("\\pca") << QByteArray("{\\rtf1\\pca \\'90t\\'82}") << un("Été");
    // A later \ansicpg overrides the code page set by \mac.
    QTest::newRow("\\ansicpg after \\mac") << QByteArray("{\\rtf1\\mac\\ansicpg1252 caf\\'e9}") << un("café");
    // Under \fcharset128 a lead byte and the byte after it form one character.
    QTest::newRow("Shift-JIS pairs (\\fcharset128)")
        << avecPolices("\\f2 \\'82\\'b1\\'82\\'f1\\'82\\'c9\\'82\\'bf\\'82\\'cd") << un("こんにちは");
    // A trail byte may be a raw ASCII letter, as "A" after \'83; \'b1 alone is a one-byte
    // half-width kana.
    QTest::newRow("Shift-JIS trail byte as a letter, half-width kana")
        << avecPolices("\\f2 \\'83A\\'b1 x") << un("アｱ x");
    QTest::newRow("GBK pairs (\\fcharset134)") << avecPolices("{\\f3 \\'c4\\'e3\\'ba\\'c3}!") << un("你好!");
    QTest::newRow("\\ansicpg936, \\u with two-byte stand-ins")
        << QByteArray("{\\rtf1\\ansi\\ansicpg936\\uc2 \\u20320\\'c4\\'e3\\u22909\\'ba\\'c3 \\'c4\\'e3}")
        << un("你好 你");
    // LibreOffice keeps the Symbol font's own codes and shows these glyphs; here they become Unicode.
    QTest::newRow("Symbol font") << avecPolices("\\f0 x {\\f4 a\\'b3b p\\'b7}") << un("x α≥β π•");

    // Breaks of section, page and column end the paragraph.
    QTest::newRow("\\sect, \\page, \\column") << Rtf(" One\\sect Two\\page Three\\column Four\\par")
                                               << QStringList{QStringLiteral("One"), QStringLiteral("Two"),
                                                              QStringLiteral("Three"), QStringLiteral("Four")};
    // A \\par after a break ends an empty paragraph; a break after a \\par ends nothing.
    QTest::newRow("\\page beside \\par") << Rtf(" Un\\page\\par Deux\\par\\page Trois\\sect")
                                         << QStringList{QStringLiteral("Un"), QString(), QStringLiteral("Deux"),
                                                        QStringLiteral("Trois")};
    // A break at the very start ends an empty first paragraph, and two breaks in a row give an
    // empty one between them.
    QTest::newRow("breaks one after another")
        << Rtf("\\page Un\\sect\\page Deux\\page\\page Trois\\sect\\par Quatre\\page")
        << QStringList{QString(), QStringLiteral("Un"),    QString(), QStringLiteral("Deux"),
                       QString(), QStringLiteral("Trois"), QString(), QStringLiteral("Quatre"),
                       QString()};

    // Text for readers without nested tables; a cell's end outside a table ends nothing.
    QTest::newRow("{\\nonesttables}")
        << Rtf(" a\\nestcell{\\nonesttables a\\tab}b\\nestcell{\\nonesttables b\\par}\\par") << un("ab");
    // Tables are read flat, a tab after each cell, where LibreOffice keeps the table.
    QTest::newRow("cells of a table")
        << Rtf("\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard c\\cell d\\par")
        << QStringList{QStringLiteral("a\tb\t"), QStringLiteral("cd")};

    // List numbers and bullets.
    QTest::newRow("\\levelstartat")
        << ListeTable("\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}",
                      "\\pard\\ls1 Cinq\\par\\pard\\ls1 Six\\par\\pard Fin")
        << QStringList{QStringLiteral("5.\tCinq"), QStringLiteral("6.\tSix"), QStringLiteral("Fin")};
    // With \\levelnumbers, as word processors write it: LibreOffice shows no number without it.
    QTest::newRow("\\levelstartat, letters")
        << ListeTable("\\levelnfc4\\levelstartat3{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}",
                      "\\pard\\ls1 c\\par\\pard\\ls1 d")
        << QStringList{QStringLiteral("c.\tc"), QStringLiteral("d.\td")};
    // \pnstart3 starts the numbering at 3; the next paragraph keeps the list, and \pard ends it.
    QTest::newRow("\\pnstart")
        << Rtf("\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxta.}}Trois\\par Quatre\\par\\pard Fin")
        << QStringList{QStringLiteral("3.\tTrois"), QStringLiteral("4.\tQuatre"), QStringLiteral("Fin")};
    QTest::newRow("dash bullet") << ListeTable("\\levelnfc23{\\leveltext\\'01\\u8211 ?;}", "\\pard\\ls1 Tiret")
                                 << un("–\tTiret");
    // LibreOffice keeps a symbol font's codes for the two bullets below; here they become Unicode.
    QTest::newRow("Wingdings arrow bullet")
        << ListeTable("\\levelnfc23{\\leveltext\\'01\\u-3880 ?;}", "\\pard\\ls1 Fl\\'e8che") << un("➢\tFlèche");
    // Word's symbol-font bullet code is mapped to a Unicode bullet.
    QTest::newRow("Symbol bullet, Word's first level")
        << ListeTable("\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}", "\\pard\\ls1 Puce") << un("•\tPuce");

    // Undefined Windows-1252 bytes survive the writer; as Windows, not LibreOffice's private codes.
    QTest::newRow("\\'81 and \\'9d") << Rtf(" caf\\'e9\\'81 \\'9d") << un("café\u0081 \u009d");

    // Footnote and page-number characters, a byte-order mark.
    QTest::newRow("\\chftn")
        << Rtf(" Voir{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} La note.} et{\\super\\chftn}"
               "{\\footnote{\\super\\chftn} Autre.}.\\par")
        << un("Voir1 et2.");
    // \chpgn is shown as page 1.
    QTest::newRow("\\chpgn") << Rtf(" Page \\chpgn\\par") << un("Page 1");
    // LibreOffice does not see RTF behind the mark; a file taken as RTF is read past it.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF{\\rtf1\\ansi caf\\'e9}") << un("café");
  }
  // Reads, compares the labelled texts, writes, checks the output is pure ASCII, reads it again
  // and compares once more; writing the reread document must then give the same bytes.
  void documentsMinimaux() {
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, attendu);
    QTextDocument d;
    QVERIFY(LitRTF(rtf, &d));
    QCOMPARE(TextesEtiquetes(d), attendu);

    const QByteArray ecrit = EcritRTF(d);
    for (const char c : ecrit) QVERIFY2(static_cast<unsigned char>(c) < 0x80, ecrit.constData());
    QTextDocument relu;
    QVERIFY(LitRTF(ecrit, &relu));
    QCOMPARE(TextesEtiquetes(relu), attendu);
    // Written again, it is the same file.
    QCOMPARE(EcritRTF(relu), ecrit);
  }

  void tabulationParDefaut_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("ecrit");
    // Without \\deftab, readers take 720 twips (48 pixels), as this one does.
    QTest::newRow("none in the source") << Rtf(" x") << QByteArray("\\deftab720");
    QTest::newRow("\\deftab720") << Rtf("\\deftab720 x") << QByteArray("\\deftab720");
    QTest::newRow("\\deftab1200") << Rtf("\\deftab1200 x") << QByteArray("\\deftab1200");
  }
  void tabulationParDefaut() {
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, ecrit);
    // A document that held another width before: its width does not stay.
    QTextDocument d;
    // The same document is read twice, so a tab width left over from the first read would show up
    // in the second.
    QVERIFY(LitRTF(Rtf("\\deftab2000 avant"), &d));
    QVERIFY(LitRTF(rtf, &d));
    const QByteArray sortie = EcritRTF(d);
    // Requiring CR LF right after the value stops "\deftab720" from matching a longer number such
    // as \deftab7200.
    QVERIFY2(sortie.contains(ecrit + "\r\n"), sortie.constData());
    QTextDocument relu;
    QVERIFY(LitRTF(sortie, &relu));
    QCOMPARE(relu.defaultTextOption().tabStopDistance(), d.defaultTextOption().tabStopDistance());
  }

  void longueListeNumeroteeSuivie() {
    // A list longer than one QTextList holds goes on numbering, and is written back so.
    QByteArray corps;
    // 600 items, each starting with \pard and then \ls1, so every one rejoins list 1.
    for (int i = 1; i <= 600; ++i) corps += "\\pard\\ls1 article\\par";
    QTextDocument d;
    QVERIFY(LitRTF(ListeTable("\\levelnfc0\\levelstartat2{\\leveltext\\'02\\'00.;}", corps.constData()), &d));
    QCOMPARE(EtiquetteListe(d.findBlockByNumber(0)), QStringLiteral("2."));
    // The list starts at 2, so block 599, the 600th item, is labelled 599 + 2 = 601.
    QCOMPARE(EtiquetteListe(d.findBlockByNumber(599)), QStringLiteral("601."));
    QTextDocument relu;
    QVERIFY(LitRTF(EcritRTF(d), &relu));
    // Labels must survive the writer for the whole length of the list.
    QCOMPARE(TextesEtiquetes(relu), TextesEtiquetes(d));
  }

  void remplaceLeContenu() {
    QTextDocument d;
    d.setPlainText(QStringLiteral("ancien"));
    QVERIFY(LitRTF(Rtf(" nouveau"), &d));
    QCOMPARE(d.toPlainText(), QStringLiteral("nouveau"));
    // Empty input returns false and still leaves the document empty rather than keeping "nouveau".
    QVERIFY(!LitRTF(QByteArray(), &d));
    QVERIFY(d.isEmpty());
    // Input of only blanks and line ends also returns false.
    QVERIFY(!LitRTF(QByteArray(" \r\n\t"), &d));
  }
};

// QTEST_MAIN creates the application object that QTextDocument needs and runs every private slot
// in order.
QTEST_MAIN(TstRTF)
#include "tst_rtf.moc"
