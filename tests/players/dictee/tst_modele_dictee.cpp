#include <QTemporaryDir>
#include <QtTest>

#include "players/dictee/modele_dictee.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Lettre = ModeleDictee::Lettre;

namespace {

// A dictation model loaded from a file written on one line ("¶" for CR LF), on its first word.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleDictee m;

  explicit Banc(const QString& fichier, const QString& dossier = QStringLiteral("/cours/exo/")) {
    m.Charge(Lignes(fichier), dossier);
    m.Commence();
  }

  static QStringList Noms(const QList<SonEffet>& sons) {
    QStringList n;
    for (SonEffet s : sons) n << NomSon(s);
    return n;
  }
  // Types each character of texte; the sounds heard.
  QStringList Tape(const QString& texte) {
    QStringList sons;
    for (QChar c : texte) sons << Noms(Deroule(m.Tape(QString(c))));
    return sons;
  }
  QStringList Verifie() { return Noms(Deroule(m.Verifie())); }
  QStringList Passe() { return Noms(Deroule(m.Passe())); }
  QString Boites() const {
    QString b;
    for (const Lettre& l : m.Lettres()) b += l.affichee;
    return b;
  }
  // One letter per box: . to type, g given, j right, f wrong.
  QString Etats() const {
    QString e;
    for (const Lettre& l : m.Lettres())
      e += l.donnee ? QLatin1Char('g')
                    : l.sens == Sens::Juste ? QLatin1Char('j')
                                            : l.sens == Sens::Faux ? QLatin1Char('f') : QLatin1Char('.');
    return e;
  }
  QString Resultat() const {
    const ResultatEcran r = m.Points().Resultat();
    return Decrit(r) + QStringLiteral(" passes %1").arg(r.comptes.passes);
  }
};

const QString Deux = QStringLiteral("[TITRE]Animaux¶[MOT00]chat¶[MOT01]{ch}ien¶[STYLE01]Autovalidation¶");

}  // namespace

class TstModeleDictee : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The series ends at the first word missing; numbers have at least two digits.
  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("mots");
    QTest::newRow("two words") << Deux << QStringList{"chat", "{ch}ien"};
    QTest::newRow("a gap ends the series") << QStringLiteral("[MOT00]un¶[MOT02]trois¶") << QStringList{"un"};
    QTest::newRow("no first word: empty") << QStringLiteral("[MOT01]deux¶") << QStringList{};
    QString cent;
    QStringList mots;
    for (int i = 0; i <= 100; ++i) {
      cent += QStringLiteral("[MOT%1]m%2¶").arg(i, 2, 10, QLatin1Char('0')).arg(i);
      mots << QStringLiteral("m%1").arg(i);
    }
    QTest::newRow("a hundred and one words") << cent << mots;
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, mots);
    HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    QStringList lus;
    for (const MotDictee& m : FichierDictee::Lit(Lignes(fichier)).mots) lus << m.mot;
    QCOMPARE(lus, mots);
  }

  // Given letters show from the start; the cursor starts on the first letter to type.
  void boites() {
    Banc b(QStringLiteral("[MOT00]{ch}at{eau}¶"));
    QCOMPARE(b.Boites(), QStringLiteral("ch\u2022\u2022eau"));
    QCOMPARE(b.Etats(), QStringLiteral("gg..ggg"));
    QCOMPARE(b.m.Curseur(), 2);
    // Only the boxes to type take the cursor.
    b.m.PlaceCurseur(0);
    QCOMPARE(b.m.Curseur(), 2);
    b.m.CurseurSuivant();
    QCOMPARE(b.m.Curseur(), 3);
    b.m.CurseurSuivant();
    QCOMPARE(b.m.Curseur(), 3);
    b.m.CurseurPrecedent();
    b.m.CurseurPrecedent();
    QCOMPARE(b.m.Curseur(), 2);
  }

  // Checked on demand: "Vérifier" only once no bullet is left; a wrong check counts one error,
  // lists the attempt and locks the right letters; case counts.
  void styleNormal() {
    Banc b(Deux);
    QVERIFY(b.Tape(QStringLiteral("Cho")).isEmpty());
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    b.Tape(QStringLiteral("t"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(b.Verifie(), QStringList{"echec"});
    QCOMPARE(b.Etats(), QStringLiteral(".j.j"));
    QCOMPARE(b.m.Poubelle(), QStringList{"Chot"});
    QCOMPARE(b.m.Curseur(), 2);
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    // Backspace moves back without erasing.
    b.m.CurseurPrecedent();
    QCOMPARE(b.m.Curseur(), 0);
    QCOMPARE(b.Boites(), QStringLiteral("Chot"));
    b.Tape(QStringLiteral("ca"));
    QCOMPARE(b.Verifie(), QStringList{"reussi"});
    QVERIFY(b.m.MotTermine());
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    QVERIFY(b.m.Suivant());
    QCOMPARE(b.m.Numero(), 1);
  }

  // Judged letter by letter: a wrong letter turns maroon and the cursor goes on; no error is
  // counted; once right, the word takes no more letters (it would be counted found again).
  void autovalidation() {
    Banc b(Deux);
    b.Tape(QStringLiteral("chat"));
    b.m.Verifie();
    b.m.Suivant();
    QCOMPARE(b.Boites(), QStringLiteral("ch\u2022\u2022\u2022"));
    QVERIFY(b.Tape(QStringLiteral("e")).isEmpty());
    QCOMPARE(b.Etats(), QStringLiteral("ggf.."));
    QCOMPARE(b.m.Curseur(), 3);
    b.m.CurseurPrecedent();
    QCOMPARE(b.Tape(QStringLiteral("ien")), QStringList{"reussi"});
    QVERIFY(b.m.MotTermine());
    QVERIFY(b.Tape(QStringLiteral("x")).isEmpty());
    QCOMPARE(b.Boites(), QStringLiteral("chien"));
    QVERIFY(!b.m.Suivant());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0 passes 0"));
    QCOMPARE(b.m.Points().Resultat().journal, QStringLiteral("2024/03/15 Dictée de mots : Animaux : "));
  }

  // "Passer" shows the word and counts it skipped; a wrong attempt is logged (and counted in the
  // normal style); a word already right is found, not skipped.
  void passer_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QStringList>("sons");
    QTest::addColumn<QString>("resultat");
    QTest::addColumn<QString>("journal");
    QTest::newRow("normal, half typed") << QStringLiteral("[MOT00]chat¶") << QStringLiteral("ch")
                                        << QStringList{"echec"}
                                        << QStringLiteral("Fini ATR 1 TRO 0 ERR 1 HLP 0 passes 1")
                                        << QStringLiteral("ch\u2022\u2022 - ");
    QTest::newRow("letter by letter, one wrong")
        << QStringLiteral("[MOT00]chat¶[STYLE00]Autovalidation¶") << QStringLiteral("cx") << QStringList{}
        << QStringLiteral("Fini ATR 1 TRO 0 ERR 0 HLP 0 passes 1") << QStringLiteral("cx\u2022\u2022 - ");
    QTest::newRow("normal, right but not checked")
        << QStringLiteral("[MOT00]chat¶") << QStringLiteral("chat") << QStringList{"reussi"}
        << QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0 passes 0") << QString();
  }
  void passer() {
    QFETCH(QString, fichier);
    QFETCH(QString, tape);
    QFETCH(QStringList, sons);
    QFETCH(QString, resultat);
    QFETCH(QString, journal);
    Banc b(fichier);
    b.Tape(tape);
    QCOMPARE(b.Passe(), sons);
    QCOMPARE(b.Boites(), QStringLiteral("chat"));
    QVERIFY(b.m.MotTermine());
    QVERIFY(!b.m.Suivant());
    QCOMPARE(b.Resultat(), resultat);
    QCOMPARE(b.m.Points().Resultat().journal, QStringLiteral("2024/03/15 Dictée de mots :  : ") + journal);
  }

  // The erase key of the on-screen keyboard presents the word again: counted once more.
  void raz() {
    Banc b(QStringLiteral("[MOT00]chat¶"));
    b.Tape(QStringLiteral("ch"));
    b.m.Raz();
    QCOMPARE(b.Boites(), QString(4, Puce));
    QCOMPARE(b.m.Presentes(), 2);
    b.Tape(QStringLiteral("chat"));
    b.m.Verifie();
    b.m.Suivant();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 1 ERR 0 HLP 0 passes 0"));
  }

  // Pictures and sounds are the word's own; a word without a picture keeps the one before.
  void medias() {
    QTemporaryDir dir;
    const QString dossier = dir.path() + QLatin1Char('/');
    for (const char* f : {"chat.png", "chat.wav", "chien.wav"}) EcritOctets(dossier + QLatin1String(f), "x");
    Banc b(QStringLiteral("[MOT00]chat¶[IMG00]chat.png¶[SON00]chat.wav¶[MOT01]chien¶[SON01]chien.wav¶"), dossier);
    QCOMPARE(b.m.CheminImage(), dossier + QStringLiteral("chat.png"));
    QCOMPARE(b.m.CheminSon(), dossier + QStringLiteral("chat.wav"));
    b.m.Passe();
    b.m.Suivant();
    QCOMPARE(b.m.CheminImage(), dossier + QStringLiteral("chat.png"));
    QCOMPARE(b.m.CheminSon(), dossier + QStringLiteral("chien.wav"));
  }

  // Accented letters and a blank are letters to type like any other.
  void accentsEtBlancs() {
    Banc b(QStringLiteral("[MOT00]l'été là¶"));
    QCOMPARE(b.m.Lettres().size(), 8);
    b.Tape(QStringLiteral("l'ete la"));
    QCOMPARE(b.Verifie(), QStringList{"echec"});
    QCOMPARE(b.Etats(), QStringLiteral("jj.j.jj."));
    b.m.PlaceCurseur(2);
    b.Tape(QStringLiteral("é"));
    b.m.PlaceCurseur(4);
    b.Tape(QStringLiteral("é"));
    b.m.PlaceCurseur(7);
    b.Tape(QStringLiteral("à"));
    QCOMPARE(b.Verifie(), QStringList{"reussi"});
  }

  // A word longer than a row of boxes keeps the letters that fit; it can still be skipped.
  void motTropLong() {
    Banc b(QStringLiteral("[MOT00]") + QString(5000, QLatin1Char('a')) + QStringLiteral("¶"));
    QCOMPARE(b.m.Lettres().size(), ModeleDictee::LettresMax);
    b.Tape(QString(ModeleDictee::LettresMax, QLatin1Char('a')));
    QCOMPARE(b.Verifie(), QStringList{"reussi"});
  }

  // A word of given letters only can be checked at once.
  void lettresToutesDonnees() {
    Banc b(QStringLiteral("[MOT00]{oui}¶"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    QVERIFY(b.Tape(QStringLiteral("x")).isEmpty());
    QCOMPARE(b.Verifie(), QStringList{"reussi"});
  }
};

QTEST_GUILESS_MAIN(TstModeleDictee)
#include "tst_modele_dictee.moc"
