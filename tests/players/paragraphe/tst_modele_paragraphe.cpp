/*
 * Qt Test checks of ModeleDesordreParagraphe with no screen. Banc fixes the clock, loads the file
 * and calls Prepare, then reads back the text and state of each place; Range moves paragraphs up
 * in a given order and Verifie turns the reactions into the names of the sounds heard. The tests
 * cover reading the paragraphs, the shuffle under set draws, moving paragraphs up and down, wrong
 * and right checks with their counts and journal, skipping, the autocorrection and show-first
 * modes, and a text with one paragraph.
 */
#include <QtTest>

#include "players/paragraphe/modele_paragraphe.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Issue = ModeleDesordreParagraphe::Issue;

namespace {

struct Banc {
  // A fixed clock keeps the date at the head of each journal the same on every run.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleDesordreParagraphe m;

  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    // Prepare is what shuffles the paragraphs and sets the first states; the lecture test calls
    // Charge alone and sees the paragraphs in file order.
    m.Prepare();
  }
  QStringList Textes() const {
    QStringList t;
    for (int k = 0; k < m.Cases().size(); ++k) t << m.TexteCase(k);
    return t;
  }
  QList<Sens> Etats() const {
    QList<Sens> s;
    for (const auto& c : m.Cases()) s << c.sens;
    return s;
  }
  // The box that shows this paragraph.
  int Case(const QString& texte) const { return static_cast<int>(Textes().indexOf(texte)); }
  // Moves the paragraphs up in this order, each into the first free place.
  void Range(const QStringList& ordre) {
    // Case is looked up again for each text because every move changes which place shows which
    // paragraph.
    for (const QString& t : ordre) m.ToucheCase(Case(t));
  }
  // With passer true the check ends the exercise and shows the answer, as the passer test shows.
  QStringList Verifie(bool passer = false) {
    QStringList sons;
    for (SonEffet s : Deroule(m.Verifie(passer))) sons << NomSon(s);
    return sons;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
};

const QString Abc = QStringLiteral("[TITRE]Trois¶[CONSIGNE]Remets le texte en ordre.¶[EXERCICE]A|B|C¶");

}  // namespace

class TstModeleParagraphe : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lecture_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QStringList>("paragraphes");
    QTest::addColumn<bool>("vide");
    QTest::addColumn<bool>("rien");
    QTest::newRow("three") << "Un.|Deux.|Trois." << QStringList{"Un.", "Deux.", "Trois."} << false << false;
    // The empty middle line is dropped, so "A||B" gives two paragraphs.
    QTest::newRow("an empty line between two") << "A||B" << QStringList{"A", "B"} << false << false;
    QTest::newRow("one paragraph") << "Un seul." << QStringList{"Un seul."} << false << true;
    // Here the empty last paragraph is kept and the row counts the exercise empty, as the row name
    // ties to a text under three characters.
    QTest::newRow("under 3 characters") << "A|" << QStringList{"A", ""} << true << false;
  }
  void lecture() {
    QFETCH(QString, exercice);
    QFETCH(QStringList, paragraphes);
    QFETCH(bool, vide);
    QFETCH(bool, rien);
    ModeleDesordreParagraphe m;
    m.Charge(Lignes(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶")), QStringLiteral("/e/"));
    QCOMPARE(m.ExerciceVide(), vide);
    QCOMPARE(m.Paragraphes(), paragraphes);
    QCOMPARE(m.RienAOrdonner(), rien);
  }

  // After the shuffle no paragraph is at its own place, and equal paragraphs cannot keep the
  // shuffle going for ever.
  void melange_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<double>("tirage");
    // Each case runs with three first draws; HasardTest then returns 0.5 and 0.13.
    for (double t : {0.0, 0.37, 0.99}) {
      QTest::addRow("two, draw %g", t) << "A|B" << t;
      QTest::addRow("five, draw %g", t) << "A|B|C|D|E" << t;
      QTest::addRow("two equal of three, draw %g", t) << "A|A|B" << t;
    }
    QStringList longue;
    for (int k = 0; k < 1200; ++k) longue << QStringLiteral("P%1").arg(k);
    QTest::newRow("1200, beyond three digits") << longue.join(QLatin1Char('|')) << 0.37;
  }
  void melange() {
    QFETCH(QString, exercice);
    QFETCH(double, tirage);
    HasardTest hasard({tirage, 0.5, 0.13});
    Banc b(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"));
    QVERIFY(b.m.EnJeu());
    QList<int> vus;
    for (int k = 0; k < b.m.Cases().size(); ++k) {
      // No place may hold the paragraph whose index equals its own.
      QVERIFY(b.m.Cases()[k].paragraphe != k);
      vus << b.m.Cases()[k].paragraphe;
    }
    std::sort(vus.begin(), vus.end());
    // Sorted, the indices must read 0 to n-1: each paragraph is on exactly one place.
    for (int k = 0; k < vus.size(); ++k) QCOMPARE(vus[k], k);
  }

  // Up into the first free place (teal), down again from a teal place: all free again below it.
  void monterEtDescendre() {
    Banc b(Abc);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Neutre, Sens::Neutre}));
    QCOMPARE(b.m.ToucheCase(b.Case(QStringLiteral("A"))), Issue::Change);
    QCOMPARE(b.m.TexteCase(0), QStringLiteral("A"));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Choisi, Sens::Neutre, Sens::Neutre}));
    // One place of three taken leaves two free, so Vérifier stays hidden.
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    // Tapping the teal place 0 brings A down; it then shows in place 1, not 0.
    QCOMPARE(b.m.ToucheCase(0), Issue::Change);
    QCOMPARE(b.m.TexteCase(1), QStringLiteral("A"));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Neutre, Sens::Neutre}));
    // Once only the last place is free, "Vérifier" shows.
    b.Range({QStringLiteral("A"), QStringLiteral("B")});
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
  }

  // A wrong check: one error, the right places above locked, the rest free again after the sound;
  // a second check of the same arrangement counts again.
  void verification() {
    Banc b(Abc);
    // A goes to place 0 (right), C to place 1 (wrong), and B stays in place 2.
    b.Range({QStringLiteral("A"), QStringLiteral("C")});
    QList<Sens> pendant;
    // The callback copies the states at the moment the sound plays.
    const QList<SonEffet> sons = Deroule(b.m.Verifie(false), [&](SonEffet) { pendant = b.Etats(); });
    QCOMPARE(sons, QList<SonEffet>{SonEffet::Echec});
    // While the sound plays the places checked right are already green.
    QCOMPARE(pendant, (QList<Sens>{Sens::Juste, Sens::Choisi, Sens::Neutre}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Juste, Sens::Neutre, Sens::Neutre}));
    QVERIFY(b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("echec")});
    // The second check of the same A / C arrangement adds a second error, and the journal lists
    // that attempt twice.
    QCOMPARE(b.m.Points().Erreurs(), 2);
    // Place 0 is locked green, so a tap on it changes nothing.
    QCOMPARE(b.m.ToucheCase(0), Issue::Rien);
    b.Range({QStringLiteral("B")});
    // Once B is placed the order is right and the check gives no sound; only the two wrong
    // attempts are logged.
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal,
             QStringLiteral("2024/03/15 Texte en désordre : Trois : A / C - A / C - "));
  }

  void passer() {
    Banc b(Abc);
    b.Range({QStringLiteral("A"), QStringLiteral("C")});
    // Skipping a wrong arrangement ends the exercise with the right order shown: place 0 counts
    // found, the others are marked forgotten, and the result is Passe with one found and one
    // error.
    QCOMPARE(b.Verifie(true), QStringList{QStringLiteral("echec")});
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Juste, Sens::Oublie, Sens::Oublie}));
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 3 TRO 1 ERR 1 HLP 0"));
  }

  // Autocorrection: only the right paragraph for the first free place goes up, locked; wrong taps
  // are logged but never counted.
  void autocorrection() {
    Banc b(Abc + QStringLiteral("[AUTOCORRECTION]1¶"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur les éléments dans l'ordre"));
    const int c = b.Case(QStringLiteral("C"));
    // The boxes from the top down to the one tapped, as the pupil saw them.
    const QString essai = b.Textes().mid(0, c + 1).join(QStringLiteral(" / ")) + QStringLiteral(" - ");
    // C is tapped while the first free place needs A: the tap fails but adds no error.
    QCOMPARE(b.m.ToucheCase(c), Issue::Echec);
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.ToucheCase(b.Case(QStringLiteral("A"))), Issue::Change);
    QCOMPARE(b.Etats()[0], Sens::Juste);
    QCOMPARE(b.m.ToucheCase(0), Issue::Rien);
    // B fills the last place, so this tap ends the exercise.
    QCOMPARE(b.m.ToucheCase(b.Case(QStringLiteral("B"))), Issue::Fini);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Juste, Sens::Juste, Sens::Juste}));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, QStringLiteral("2024/03/15 Texte en désordre : Trois : ") + essai);
  }

  void montrerAvantDeCommencer() {
    Banc b(Abc + QStringLiteral("[MONTRER]1¶"));
    // In show-first mode the paragraphs are laid out in order and marked shown, the game has not
    // started and taps do nothing until Commence.
    QVERIFY(!b.m.EnJeu());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Montre, Sens::Montre, Sens::Montre}));
    QCOMPARE(b.m.Consigne(), QStringLiteral("Observez attentivement puis cliquez sur Commencer."));
    QVERIFY(b.m.Points().BoutonsJeu().commencer);
    QCOMPARE(b.m.ToucheCase(0), Issue::Rien);
    b.m.Commence();
    QCOMPARE(b.m.Consigne(), QStringLiteral("Remets le texte en ordre."));
    // After Commence the instruction from the file comes back and Vérifier stays hidden until the
    // places fill.
    QVERIFY(b.m.EnJeu() && !b.m.Points().BoutonsJeu().commencer && !b.m.Points().BoutonsJeu().verifier);
  }

  void unSeulParagraphe() {
    Banc b(QStringLiteral("[EXERCICE]Tout est là.¶"));
    QVERIFY(b.m.RienAOrdonner());
    QVERIFY(!b.m.EnJeu());
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    // One paragraph closes at once: one presented, none found.
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 1 TRO 0 ERR 0 HLP 0"));
  }
};

QTEST_MAIN(TstModeleParagraphe)
#include "tst_modele_paragraphe.moc"
