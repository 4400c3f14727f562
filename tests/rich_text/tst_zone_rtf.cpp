/*
 * Tests the rich-text area helpers against expected bytes and return codes. AdapteTexteRTF scales
 * font sizes and adds a tab width, and AdapteRTF writes that result to a fixed copy in the private
 * temporary folder. ChargeRTF and SauveRTF are checked on missing, empty and written files,
 * AjouteClesRTF on keys after a long RTF group, and FormatSelection on keeping only what the whole
 * selection shares. Files go in QTemporaryDir folders that vanish with each test.
 */
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include "rich_text/rtf.h"
#include "rich_text/zone_rtf.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

class TstZoneRTF : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points QStandardPaths to test locations, away from the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void adapte_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("facteur");
    QTest::addColumn<double>("kw");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("windowed: only the tab width")
        << QStringLiteral("{\\rtf1\\viewkind4\\uc1\\fs24 a\\fs20 b}") << 1.0 << 1.0
        << QStringLiteral("{\\rtf1\\viewkind4\\deftab720\\uc1\\fs24 a\\fs20 b}");
    // Each \fsN becomes N times facteur rounded half up: 24 at 1.5 is 36, and 7 at 1.5 is 10.5,
    // hence 11.
    QTest::newRow("24 and 20 at 1.5")
        << QStringLiteral("\\fs24 a\\fs20 b") << 1.5 << 1.0 << QStringLiteral("\\fs36 a\\fs30 b");
    QTest::newRow("three digits") << QStringLiteral("\\fs100 x") << 1.5 << 1.0 << QStringLiteral("\\fs150 x");
    QTest::newRow("one digit, rounded half up")
        << QStringLiteral("\\fs7\\b x") << 1.5 << 1.0 << QStringLiteral("\\fs11\\b x");
    // Only \fs followed by digits is a size; \fswiss, a bare \fs and an escaped backslash before
    // fs stay as they are.
    QTest::newRow("not a size") << QStringLiteral("{\\f0\\fswiss Arial;}\\fs x") << 2.0 << 1.0
                                << QStringLiteral("{\\f0\\fswiss Arial;}\\fs x");
    QTest::newRow("backslash of the text")
        << QStringLiteral("a\\\\fs24 b\\fs24") << 2.0 << 1.0 << QStringLiteral("a\\\\fs24 b\\fs48");
    QTest::newRow("full screen 1920") << QStringLiteral("\\viewkind4\\uc1\\fs24") << 1.875 << 1.875
                                      << QStringLiteral("\\viewkind4\\deftab1350\\uc1\\fs45");
    QTest::newRow("tab width rounded down") << QStringLiteral("\\viewkind4\\uc1") << 1.0 << 1.3333
                                            << QStringLiteral("\\viewkind4\\deftab959\\uc1");
    QTest::newRow("no \\viewkind4\\: no tab width")
        << QStringLiteral("{\\rtf1\\viewkind4 x}") << 1.0 << 1.0 << QStringLiteral("{\\rtf1\\viewkind4 x}");
  }
  void adapte() {
    QFETCH(QString, texte);
    QFETCH(double, facteur);
    QFETCH(double, kw);
    QFETCH(QString, attendu);
    QCOMPARE(AdapteTexteRTF(texte, facteur, kw), attendu);
  }

  void adapteFichier() {
    ProgrammeTest programme;
    QTemporaryDir dossier;
    const QString doc = dossier.filePath(QStringLiteral("RTF_a.txt"));
    EcritFichier(doc, QStringLiteral("{\\rtf1\\viewkind4\\uc1\\fs24 caf\\'e9}\r\n\r\n[TITRE]Été\r\n"));
    // Only the RTF group changes; the key lines after it stay byte for byte.
    const QString copie = AdapteRTF(doc, 1.5, 1.0);
    // In the private temporary folder, never in the shared one itself.
    QCOMPARE(copie, DossierTemporaire() + QStringLiteral("veldomarrtf.txt"));
    QVERIFY(QFileInfo(copie).absolutePath() != QDir::tempPath());
    QCOMPARE(LitFichier(copie),
             QStringLiteral("{\\rtf1\\viewkind4\\deftab720\\uc1\\fs36 caf\\'e9}\r\n\r\n[TITRE]Été\r\n"));
    // A missing document gives an empty copy.
    QCOMPARE(AdapteRTF(dossier.filePath(QStringLiteral("absent.txt")), 1.0, 1.0), copie);
    // The same path comes back, existing but empty, so the earlier copy's content is gone.
    QVERIFY(QFileInfo::exists(copie));
    QCOMPARE(QFileInfo(copie).size(), 0);
  }

  void chargeEtSauve() {
    QTemporaryDir dossier;
    QWidget parent;
    QTextEdit* zone = CreeZoneRTF(&parent, 10, 20, 300, 200);
    QCOMPARE(zone->parentWidget(), &parent);
    QCOMPARE(zone->geometry(), QRect(10, 20, 300, 200));
    QVERIFY(!zone->isReadOnly());
    QVERIFY(!zone->isHidden());

    // Cannot be opened, empty, RTF.
    QCOMPARE(ChargeRTF(dossier.filePath(QStringLiteral("absent.txt")), FormatRTF, zone), 0);
    const QString vide = dossier.filePath(QStringLiteral("vide.txt"));
    EcritOctets(vide, QByteArray());
    QCOMPARE(ChargeRTF(vide, FormatRTF, zone), -1);
    const QString doc = dossier.filePath(QStringLiteral("RTF_doc.txt"));
    const QByteArray octets =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Le {\\b chat} dort.\\par}\r\n\r\n"
        "[TITRE]Titre\r\n[RENOMMER]X\r\n";
    EcritOctets(doc, octets);
    zone->setPlainText(QStringLiteral("ancien"));
    // octets.size() includes the key lines, yet only the RTF body is shown, replacing the earlier
    // text.
    QCOMPARE(ChargeRTF(doc, FormatRTF, zone), octets.size());
    QCOMPARE(zone->toPlainText(), QStringLiteral("Le chat dort."));
    QVERIFY(!zone->document()->isModified());

    // Saved as RTF, read back the same.
    const QString sortie = dossier.filePath(QStringLiteral("sortie.txt"));
    const qint64 taille = SauveRTF(sortie, FormatRTF, zone);
    // SauveRTF returns the bytes written, equal to the size on disk.
    QCOMPARE(taille, QFileInfo(sortie).size());
    QVERIFY(Octets(sortie).startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    QTextEdit autre;
    QVERIFY(ChargeRTF(sortie, FormatRTF, &autre) > 0);
    QCOMPARE(autre.toPlainText(), QStringLiteral("Le chat dort."));
    QTextCursor c(autre.document());
    // Selects the h of chat, in the bold group; a selection's format is that of the character
    // before its position.
    c.setPosition(4);
    c.setPosition(5, QTextCursor::KeepAnchor);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));

    // Plain text, and an empty area in plain text.
    QCOMPARE(SauveRTF(sortie, FormatTexteSimple, zone), 13);
    QCOMPARE(Octets(sortie), QByteArray("Le chat dort."));
    VideZoneRTF(zone);
    // An empty area returns -1 yet the file still exists; a folder that does not exist gives 0.
    QCOMPARE(SauveRTF(sortie, FormatTexteSimple, zone), -1);
    QVERIFY(QFileInfo::exists(sortie));
    QCOMPARE(SauveRTF(dossier.filePath(QStringLiteral("absent/x.txt")), FormatRTF, zone), 0);
  }

  void videZone() {
    QTextEdit zone;
    zone.setPlainText(QStringLiteral("texte"));
    zone.document()->setModified(true);
    VideZoneRTF(&zone);
    QVERIFY(zone.toPlainText().isEmpty());
    QVERIFY(!zone.document()->isModified());
  }

  void clesApresUnLongDocument() {
    // The keys after the RTF group are found however long the document (far beyond 32,767).
    QTemporaryDir dossier;
    QTextEdit zone;
    QString texte;
    // Each line holds a literal [TITRE], so a key lookup that reached the body would return the
    // wrong value.
    for (int i = 0; texte.size() < 40000; ++i)
      texte += QStringLiteral("Ligne %1 : été [TITRE] faux.\n").arg(i);
    zone.setPlainText(texte);
    const QString doc = dossier.filePath(QStringLiteral("RTF_long.txt"));
    QVERIFY(SauveRTF(doc, FormatRTF, &zone) > 40000);
    QVERIFY(AjouteClesRTF(doc, QStringLiteral("Le titre é"), QStringLiteral("X")));
    const QString fichier = LitFichier(doc);
    QVERIFY(fichier.indexOf(QStringLiteral("[TITRE]")) > 40000);
    QCOMPARE(LitCle(QStringLiteral("[TITRE]"), fichier), QStringLiteral("Le titre é"));
    QCOMPARE(LitCle(QStringLiteral("[RENOMMER]"), fichier), QStringLiteral("X"));
    // RTF, an empty line, then the two keys.
    QVERIFY(fichier.endsWith(QStringLiteral("}\r\n\r\n[TITRE]Le titre é\r\n[RENOMMER]X\r\n")));
    // The keys are not shown; the text comes back whole.
    QTextEdit relu;
    QVERIFY(ChargeRTF(doc, FormatRTF, &relu) > 0);
    // The text comes back whole, so the appended keys are not shown and the body's [TITRE] lines
    // are kept.
    QCOMPARE(relu.toPlainText(), texte);
  }

  void formatSelection_data() {
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<bool>("tailleCommune");
    // The text is gras fin, a separator at 8, then grand: 0 to 4 is gras, 5 to 12 spans 12 and 20
    // points.
    QTest::newRow("all bold") << 0 << 4 << true << true << true;
    QTest::newRow("partly bold") << 2 << 7 << false << true << true;
    QTest::newRow("across paragraphs, sizes differ") << 5 << 12 << false << true << false;
    QTest::newRow("caret in bold text") << 2 << 2 << true << true << true;
  }
  void formatSelection() {
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(bool, tailleCommune);
    QTextEdit zone;
    QTextDocument* d = zone.document();
    // "gras" bold italic, " fin" italic, new paragraph "grand" italic 20 points.
    LitRTF("{\\rtf1\\fs24\\i{\\b gras} fin\\par\\fs40 grand}", d);
    QTextCursor c(d);
    c.setPosition(debut);
    c.setPosition(fin, QTextCursor::KeepAnchor);
    zone.setTextCursor(c);
    const QTextCharFormat f = FormatSelection(&zone);
    QCOMPARE(f.fontWeight() > QFont::Medium, gras);
    QCOMPARE(f.fontItalic(), italique);
    // The size is present only when the whole selection shares it.
    QCOMPARE(f.hasProperty(QTextFormat::FontPointSize), tailleCommune);
    if (tailleCommune) QCOMPARE(f.fontPointSize(), 12.0);
  }
};

QTEST_MAIN(TstZoneRTF)
#include "tst_zone_rtf.moc"
