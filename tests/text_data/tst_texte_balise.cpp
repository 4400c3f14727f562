/*
 * Tests the keyed-text format of "[KEY]value" lines ending in CR LF, stored on disk as
 * Windows-1252. LitCle and RemplaceCle find and change a value in text; LitFichier and
 * EcritFichier convert between bytes and text and normalise line ends. EcritFichierTrie,
 * ChargeListe and EcritListe write sorted files and read and write lists. Each test writes raw
 * bytes into a temporary folder and compares text or bytes, which fixes both the reading rules and
 * the exact file contents. The last table checks which characters Windows-1252 cannot hold and the
 * message that refuses them.
 */
#include <QtTest>

#include "tests/aide_tests/services_test.h"
#include "text_data/cp1252.h"
#include "text_data/texte_balise.h"

// In the tables, "¶" stands for CR LF.
static QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

class TstTexteBalise : public QObject {
  Q_OBJECT

 private:
  // One temporary folder serves every test function of this object and is removed with it.
  QTemporaryDir dir;
  QString Chemin(const QString& nom) const { return dir.filePath(nom); }

 private Q_SLOTS:
  void litCle_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("valeur");
    QTest::newRow("final CR LF supplied") << "[B]" << "[A]1¶[B]2" << "2";
    // The search is plain text, so a key inside another line's value counts: "[B]" after "[A]x"
    // wins over the later line.
    QTest::newRow("first occurrence, even inside a value") << "[B]" << "[A]x[B]y¶[B]2¶" << "y";
    // "[IDA]" does not match "[ID]", because the closing bracket is part of the key.
    QTest::newRow("longer key is not the key") << "[ID]" << "[IDA]7¶" << "";
    QTest::newRow("bare key") << "[A]" << "[A]¶" << "";
    QTest::newRow("absent") << "[C]" << "[A]1¶" << "";
    QTest::newRow("blanks kept") << "[A]" << "[A]  x ¶" << "  x ";
    QTest::newRow("case-sensitive") << "[titre]" << "[TITRE]x¶" << "";
    QTest::newRow("empty text") << "[A]" << "" << "";
    // Only CR LF ends a value; without one the value runs to the end of the text, LF included.
    QTest::newRow("LF only: to the end") << "[B]" << "[A]1\n[B]2\n[C]3\n" << "2\n[C]3\n";
  }
  void litCle() {
    QFETCH(QString, cle);
    QFETCH(QString, texte);
    QFETCH(QString, valeur);
    DialoguesTest dialogues;
    QCOMPARE(LitCle(cle, T(texte)), valeur);
    QVERIFY(dialogues.messages.isEmpty());
  }

  void litCleSansCrochetsAvertitPuisCherche() {
    DialoguesTest dialogues;
    // A key without brackets gives one warning and is still searched: "TITRE" matches inside
    // "[TITRE]", so the value begins with the "]".
    QCOMPARE(LitCle(QStringLiteral("TITRE"), T(QStringLiteral("[TITRE]Mon cours¶"))), QStringLiteral("]Mon cours"));
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Débogage exercice."));
    QCOMPARE(dialogues.messages[0].texte,
             QStringLiteral("Attention : Erreur dans la clé TITRE\nLe programme va néanmoins continuer."));
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Avertissement);
  }

  void cleAuDelaDe32767Caracteres() {
    // More than 40000 characters come before the key, so LitCle and RemplaceCle must handle
    // positions past 32767.
    const QString texte = QStringLiteral("[RTF]") + QString(40000, QLatin1Char('x')) + CRLF + QStringLiteral("[TITRE]Long¶");
    QCOMPARE(LitCle(QStringLiteral("[TITRE]"), T(texte)), QStringLiteral("Long"));
    QCOMPARE(LitCle(QStringLiteral("[TITRE]"), RemplaceCle(QStringLiteral("[TITRE]"), T(texte), QStringLiteral("Court"))),
             QStringLiteral("Court"));
  }

  void remplaceCle_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("first only") << "[B]" << "[A]1¶[B]2¶[B]3¶" << "9" << "[A]1¶[B]9¶[B]3¶";
    QTest::newRow("added at end") << "[C]" << "[A]1¶[B]2¶[B]3¶" << "9" << "[A]1¶[B]2¶[B]3¶[C]9¶";
    // Appending to empty text starts it with a CR LF, which is the empty first line seen in a
    // newly made settings file.
    QTest::newRow("empty text") << "[C]" << "" << "9" << "¶[C]9¶";
    QTest::newRow("no final CR LF") << "[B]" << "[A]1¶[B]2" << "x" << "[A]1¶[B]x¶";
    // An emptied value keeps its bare key line.
    QTest::newRow("emptied") << "[A]" << "[A]1¶[B]2¶" << "" << "[A]¶[B]2¶";
  }
  void remplaceCle() {
    QFETCH(QString, cle);
    QFETCH(QString, texte);
    QFETCH(QString, valeur);
    QFETCH(QString, attendu);
    QCOMPARE(RemplaceCle(cle, T(texte), valeur), T(attendu));
  }

  void litFichier_data() {
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QTest::newRow("CR LF kept") << QByteArray("[A]1\r\n[B]2\r\n") << "[A]1¶[B]2¶";
    QTest::newRow("missing final CR LF") << QByteArray("[A]1\r\n[B]2") << "[A]1¶[B]2¶";
    // A lone CR ends a line like CR LF and is read back as CR LF, while a lone LF is ordinary
    // text; every text read from a non-empty file ends with CR LF.
    QTest::newRow("lone CR ends a line") << QByteArray("[A]1\r[B]2\r") << "[A]1¶[B]2¶";
    QTest::newRow("lone LF stays in the line") << QByteArray("[A]1\n[B]2\n") << "[A]1\n[B]2\n¶";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("one empty line") << QByteArray("\r\n") << "¶";
    // The bytes decode as Windows-1252, which the expected characters é, œ and € show.
    QTest::newRow("Windows-1252") << QByteArray("[T]\xe9t\xe9 \x9c\x80\r\n") << "[T]été œ€¶";
  }
  void litFichier() {
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    EcritOctets(Chemin(QStringLiteral("f.txt")), octets);
    QCOMPARE(LitFichier(Chemin(QStringLiteral("f.txt"))), T(texte));
  }

  void fichierIllisible() {
    QVERIFY(!FichierExiste(QString()));
    QVERIFY(!FichierExiste(Chemin(QStringLiteral("absent.txt"))));
    // A folder is not a file: FichierExiste is false and reading gives an empty string, as for an
    // absent or unnamed file.
    QVERIFY(!FichierExiste(dir.path()));
    QCOMPARE(LitFichier(dir.path()), QString());
    QCOMPARE(LitFichier(Chemin(QStringLiteral("absent.txt"))), QString());
    QCOMPARE(LitCleFichier(QStringLiteral("[A]"), Chemin(QStringLiteral("absent.txt"))), QString());
  }

  void nomsDeWindows() {
    // Data written on Windows names files with "\" and another case.
    QDir(dir.path()).mkpath(QStringLiteral("Exo"));
    EcritOctets(Chemin(QStringLiteral("Exo/Param.TXT")), "[A]1\r\n");
    // A path with backslashes and another case must reach the existing Exo/Param.TXT.
    const QString windows = dir.path() + QStringLiteral("\\exo\\param.txt");
    QVERIFY(FichierExiste(windows));
    QCOMPARE(LitCleFichier(QStringLiteral("[A]"), windows), QStringLiteral("1"));
    // Writing goes to the same file, not to a second one.
    QVERIFY(EcritFichier(windows, QStringLiteral("[A]2\r\n")));
    // Writing reuses the existing file: only the original name remains, with its case kept.
    QCOMPARE(QDir(Chemin(QStringLiteral("Exo"))).entryList(QDir::Files), QStringList{QStringLiteral("Param.TXT")});
    QCOMPARE(Octets(Chemin(QStringLiteral("Exo/Param.TXT"))), QByteArray("[A]2\r\n"));
  }

  void ecritureRelectureOctetPourOctet() {
    // Every byte value survives, the five that have no character in Windows-1252 included.
    QByteArray tous;
    // Every byte from 1 to 255 except CR and LF, which would split the line.
    for (int o = 1; o < 256; ++o)
      if (o != '\r' && o != '\n') tous.append(static_cast<char>(o));
    const QByteArray windows = QByteArray("[TITRE]C\x9cur d'\xe9t\xe9 \x80 5\r\n[TOUS]") + tous + "\r\n";
    EcritOctets(Chemin(QStringLiteral("w.txt")), windows);
    const QString texte = LitFichier(Chemin(QStringLiteral("w.txt")));
    QCOMPARE(LitCle(QStringLiteral("[TITRE]"), texte), QStringLiteral("Cœur d'été € 5"));
    QVERIFY(EcritFichier(Chemin(QStringLiteral("copie.txt")), texte));
    // The copy must match the original byte for byte, so each byte must map to one character and
    // back again.
    QCOMPARE(Octets(Chemin(QStringLiteral("copie.txt"))), windows);
  }

  void ecritFichierEchoueSansRienChanger() {
    EcritOctets(Chemin(QStringLiteral("garde.txt")), "[A]1\r\n");
    QString erreur;
    // The parent folder is missing, so writing fails and the optional error text is filled in.
    QVERIFY(!EcritFichier(Chemin(QStringLiteral("absent/f.txt")), QStringLiteral("x"), &erreur));
    QVERIFY(!erreur.isEmpty());
    // A folder in the way of the file.
    QDir(dir.path()).mkpath(QStringLiteral("dossier.txt"));
    QVERIFY(!EcritFichier(Chemin(QStringLiteral("dossier.txt")), QStringLiteral("x")));
    QCOMPARE(Octets(Chemin(QStringLiteral("garde.txt"))), QByteArray("[A]1\r\n"));
  }

  void ecritFichierTrie_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("fichier");
    // Sorting ignores case ("[a]" comes before "[B]" and "[Z]"); bare keys and empty lines are
    // dropped, but "[B] " with a blank value is kept.
    QTest::newRow("bare keys and empty lines dropped") << "[Z]1¶[a]2¶[M]¶¶[B] ¶" << QByteArray("[a]2\r\n[B] \r\n[Z]1\r\n");
    QTest::newRow("missing final CR LF") << "[B]2¶[A]1" << QByteArray("[A]1\r\n[B]2\r\n");
    QTest::newRow("equal lines all kept") << "[A]1¶[A]1¶" << QByteArray("[A]1\r\n[A]1\r\n");
    // A line without a bracket is kept and sorted with the others; here it ends up after "[A]1".
    QTest::newRow("line without bracket kept") << "libre¶[A]1¶" << QByteArray("[A]1\r\nlibre\r\n");
    // When every line is dropped the file is still created, with no bytes in it.
    QTest::newRow("nothing kept: empty file") << "[A]¶[B]¶" << QByteArray();
  }
  void ecritFichierTrie() {
    QFETCH(QString, texte);
    QFETCH(QByteArray, fichier);
    const QString chemin = Chemin(QStringLiteral("trie.txt"));
    QVERIFY(EcritFichierTrie(chemin, T(texte)));
    QVERIFY(QFileInfo::exists(chemin));
    QCOMPARE(Octets(chemin), fichier);
  }

  void listes() {
    EcritOctets(Chemin(QStringLiteral("l.txt")), "un\r\n   \r\n\r\n  deux \r\ntrois");
    const QStringList liste = ChargeListe(Chemin(QStringLiteral("l.txt")));
    // Empty and all-blank lines are dropped, the other lines keep their blanks, and a last line
    // without CR LF is still read.
    QCOMPARE(liste, (QStringList{QStringLiteral("un"), QStringLiteral("  deux "), QStringLiteral("trois")}));
    QVERIFY(ChargeListe(Chemin(QStringLiteral("absent.txt"))).isEmpty());
    QVERIFY(EcritListe({QStringLiteral("a"), QStringLiteral(" "), QString(), QStringLiteral("é")}, Chemin(QStringLiteral("m.txt"))));
    // Empty and blank entries are dropped; the rest are written as Windows-1252, each followed by
    // CR LF.
    QCOMPARE(Octets(Chemin(QStringLiteral("m.txt"))), QByteArray("a\r\n\xe9\r\n"));
  }

  void valeursMultilignes() {
    // A multi-line value is kept on one line with "|" for each break, whether CR LF or LF;
    // DepuisValeur restores CR LF.
    QCOMPARE(VersValeur(QStringLiteral("a\r\nb\nc")), QStringLiteral("a|b|c"));
    QCOMPARE(DepuisValeur(QStringLiteral("a|b")), QStringLiteral("a\r\nb"));
    QVERIFY(Contient(QStringLiteral("[NOMFIC]x"), QStringLiteral("[NOMFIC]")));
    QVERIFY(!Contient(QStringLiteral("[nomfic]x"), QStringLiteral("[NOMFIC]")));
  }

  // The first character that would be stored as "?", named whole, and the refusal that names it.
  void premierCaractereHorsCp1252_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("premier");
    QTest::newRow("lettres et signes français") << "éèêëàâîïôöùûüçœŒÿŸ€«»’…" << "";
    QTest::newRow("ascii") << "Julien_2-b c" << "";
    QTest::newRow("vide") << "" << "";
    QTest::newRow("polonais") << "Paweł" << "ł";
    QTest::newRow("roumain") << "Ștefan" << "Ș";
    QTest::newRow("hongrois") << "Erdős" << "ő";
    // A character outside 16 bits is returned whole, as both halves of its surrogate pair.
    QTest::newRow("émoji entier") << "Léa😀" << "😀";
    QTest::newRow("chinois") << "王小明" << "王";
    QTest::newRow("le premier seulement") << "é中ł" << "中";
    // A lone high surrogate stands for no character and is returned by itself.
    QTest::newRow("moitié d'émoji seule") << QString(QChar(0xD83D)) + QStringLiteral("a") << QString(QChar(0xD83D));
  }
  void premierCaractereHorsCp1252() {
    QFETCH(QString, texte);
    QFETCH(QString, premier);
    QCOMPARE(PremierCaractereHorsCp1252(texte), premier);
    const QString refus = RefusHorsCp1252(texte);
    // A refusal exists exactly when some character is out of range, and it quotes that character
    // between guillemets.
    QCOMPARE(refus.isEmpty(), premier.isEmpty());
    if (!premier.isEmpty()) QVERIFY2(refus.contains(QStringLiteral("« ") + premier + QStringLiteral(" »")), qPrintable(refus));
  }
};

QTEST_GUILESS_MAIN(TstTexteBalise)
#include "tst_texte_balise.moc"
