/*
 * Checks the Brouille/Debrouille pair. It checks that scrambling gives uppercase hexadecimal that
 * unscrambles back to the text for several keys and characters. It also checks that the random
 * prefix changes each output while keeping its length, that a fixed draw gives a known result, and
 * that blank input gives empty output.
 */
#include <QtTest>

#include "archives_transfers/brouilleur.h"
#include "tests/aide_tests/services_test.h"

class TstBrouilleur : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void allerRetour_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("cle");
    QTest::newRow("course key") << "ABC12" << "k7m5p3s9";
    QTest::newRow("account key with é") << "mot de passe été" << QStringLiteral("Wq2#ns7é");
    QTest::newRow("FTP key, tagged text") << "[HOTE]ftp.exemple.fr\r\n[MOT_PASSE]x\r\n" << "Gv5!pW2%nR8&tY";
    QTest::newRow("longer than 255 characters") << QString(600, QLatin1Char('z')) << "k7m5p3s9";
    QTest::newRow("œ and €") << "cœur 5 €" << "k7m5p3s9";
  }
  void allerRetour() {
    QFETCH(QString, texte);
    QFETCH(QString, cle);
    // The prefix is random, so several rounds cover different scrambles of the same text.
    for (int essai = 0; essai < 5; ++essai) {
      const QString b = Brouille(texte, cle);
      // Output must be one or more pairs of uppercase hexadecimal digits, with no separators.
      QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(b).hasMatch());
      QCOMPARE(Debrouille(b, cle), texte);
      // Trailing CR LF pairs, as a file line would carry, must not change the decoded text.
      QCOMPARE(Debrouille(b + QStringLiteral("\r\n\r\n"), cle), texte);
    }
  }

  void longueurEtPrefixe_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<int>("prefixe");
    // An 8-character key gives a 3-character prefix, so "secret" (6 characters) scrambles to 2 ×
    // (3 + 6) = 18 hexadecimal digits.
    QTest::newRow("8 characters") << "k7m5p3s9" << 3;
    QTest::newRow("14 characters") << "Gv5!pW2%nR8&tY" << 5;
  }
  void longueurEtPrefixe() {
    QFETCH(QString, cle);
    QFETCH(int, prefixe);
    const QString a = Brouille(QStringLiteral("secret"), cle);
    const QString b = Brouille(QStringLiteral("secret"), cle);
    QCOMPARE(a.size(), 2 * (prefixe + 6));
    QCOMPARE(b.size(), a.size());
    QVERIFY(a != b);  // random prefix
  }

  void valeurConnue() {
    // A fixed prefix (code 32 each) pins the whole transform, so files written elsewhere decode.
    HasardTest hasard({0.0});
    const QString b = Brouille(QStringLiteral("A"), QStringLiteral("k7m5p3s9"));
    // j=1: ' ' ^ 254 ^ 'k' ; j=2: ' ' ^ 253 ^ '7' ; j=3: ' ' ^ 252 ^ 'm' ; j=4: 'A' ^ 251 ^ '5'
    const int attendu[] = {0x20 ^ 254 ^ 'k', 0x20 ^ 253 ^ '7', 0x20 ^ 252 ^ 'm', 'A' ^ 251 ^ '5'};
    QString hex;
    // Each code becomes two uppercase hexadecimal digits, zero-padded, to match the format of
    // Brouille.
    for (int c : attendu) hex += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(b, hex);
  }

  void vides() {
    // Empty and blank texts scramble to nothing, and blank input unscrambles to nothing.
    QCOMPARE(Brouille(QString(), QStringLiteral("k")), QString());
    QCOMPARE(Brouille(QStringLiteral("   "), QStringLiteral("k")), QString());
    QCOMPARE(Debrouille(QStringLiteral("  \r\n"), QStringLiteral("k")), QString());
    // Not hexadecimal: meaningless but no crash.
    Debrouille(QStringLiteral("ZZZ"), QStringLiteral("k7m5p3s9"));
  }
};

QTEST_GUILESS_MAIN(TstBrouilleur)
#include "tst_brouilleur.moc"
