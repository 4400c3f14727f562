#include <QtTest>

#include "players/relie/modele_relie.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Cote = ModeleRelieTexte::Cote;

namespace {

const QString Animaux = QStringLiteral("[TITRE]Animaux¶[EXERCICE]chien/dog|chat/cat|vache/cow¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");
const QString Debut = QStringLiteral("2024/03/15 Relier : Animaux : ");

// A linking model loaded from a file written on one line ("¶" for CR LF), prepared. Each deal
// takes its orders from ordres (second parts first, then first parts), round and round; none:
// the rows in the order of the list, first parts moved down one row.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleRelieTexte m;
  QList<QList<int>> ordres;
  int tirages = 0;

  explicit Banc(const QString& fichier, QList<QList<int>> o = {}) : ordres(std::move(o)) {
    m.FixeTirage([this](int n) {
      ++tirages;
      if (!ordres.isEmpty()) return ordres[(tirages - 1) % ordres.size()];
      QList<int> ordre;
      for (int i = 0; i < n; ++i) ordre << (tirages % 2 ? i : (i + 1) % n);
      return ordre;
    });
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // The row of the element of that text, one not found yet first.
  int Rangee(Cote c, const QString& texte) const {
    for (bool trouvees : {false, true})
      for (int i = 0; i < m.Rangees().size(); ++i)
        if (m.Rangees()[i].De(c).texte == texte && m.Rangees()[i].trouvee == trouvees) return i;
    return -1;
  }
  QList<SonEffet> Tape(Cote c, const QString& texte) { return Deroule(m.Touche(c, Rangee(c, texte))); }
  // The left element of that text, then the right one.
  QList<SonEffet> Relie(const QString& gauche, const QString& droite) {
    Tape(Cote::Gauche, gauche);
    return Tape(Cote::Droite, droite);
  }
  // The rows as "left=right" when linked, "left right" when not; "+" after a found row.
  QString Etat() const {
    QStringList r;
    for (const auto& x : m.Rangees())
      r << x.gauche.texte + (x.liee ? QStringLiteral("=") : QStringLiteral(" ")) + x.droite.texte +
               (x.trouvee ? QStringLiteral("+") : QString());
    return r.join(QStringLiteral(" | "));
  }
  Sens SensDe(Cote c, const QString& texte) const { return m.Rangees()[Rangee(c, texte)].De(c).sens; }
};

}  // namespace

class TstModeleRelie : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The lines in play: blank ones skipped, blanks inside kept, sorted; a line without "/" and
  // those after it left out, the rest still played; at most LignesMax.
  void lignes_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QStringList>("jouees");
    QTest::addColumn<bool>("manque");
    QTest::newRow("sorted, blanks kept") << QStringLiteral("zèbre /zebra|  |Âne/donkey|chat/ cat")
                                         << QStringList{QStringLiteral("Âne/donkey"), QStringLiteral("chat/ cat"),
                                                        QStringLiteral("zèbre /zebra")}
                                         << false;
    QTest::newRow("first slash cuts") << QStringLiteral("a/b/c") << QStringList{QStringLiteral("a/b/c")} << false;
    QTest::newRow("line without slash") << QStringLiteral("d/e|c|a/b")
                                        << QStringList{QStringLiteral("a/b")} << true;
    QTest::newRow("first line without slash") << QStringLiteral("a|b/c") << QStringList() << true;
    QTest::newRow("bars only") << QStringLiteral("|||") << QStringList() << false;
    QStringList vingt;
    QString beaucoup;
    for (int i = 10; i < 40; ++i) {
      beaucoup += QStringLiteral("m%1/w%1|").arg(i);
      if (vingt.size() < ModeleRelieTexte::LignesMax) vingt << QStringLiteral("m%1/w%1").arg(i);
    }
    QTest::newRow("too many lines") << beaucoup << vingt << false;
  }
  void lignes() {
    QFETCH(QString, exercice);
    QFETCH(QStringList, jouees);
    QFETCH(bool, manque);
    Banc b(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"));
    QCOMPARE(b.m.NombreLignes(), jouees.size());
    QCOMPARE(b.m.Lignes().mid(0, jouees.size()), jouees);
    QCOMPARE(b.m.ManqueUneBarre(), manque);
    QCOMPARE(b.m.ExerciceVide(), jouees.isEmpty());
    QCOMPARE(b.m.Rangees().size(), jouees.size());
    QCOMPARE(b.m.Points().ATrouver(), jouees.size());
    // Each part of each line in play is dealt once.
    QStringList gauches, droites, premieres, secondes;
    for (const auto& r : b.m.Rangees()) {
      gauches << r.gauche.texte;
      droites << r.droite.texte;
    }
    for (const QString& l : jouees) {
      premieres << l.left(l.indexOf(u'/'));
      secondes << l.mid(l.indexOf(u'/') + 1);
    }
    for (QStringList* liste : {&gauches, &droites, &premieres, &secondes}) liste->sort();
    QCOMPARE(gauches, premieres);
    QCOMPARE(droites, secondes);
  }

  // The deal never leaves a line's two parts on one row when there are two lines or more, even
  // when the draws keep coming back the same; one line stays on its row, unlinked.
  void distribution_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QList<QList<int>>>("ordres");
    QTest::newRow("one line") << QStringLiteral("chat/cat") << QList<QList<int>>{{0}};
    QTest::newRow("two lines, same draws") << QStringLiteral("a/1|b/2") << QList<QList<int>>{{0, 1}};
    QTest::newRow("three lines, same draws") << QStringLiteral("a/1|b/2|c/3") << QList<QList<int>>{{2, 0, 1}};
    QTest::newRow("five lines, one fixed point")
        << QStringLiteral("a/1|b/2|c/3|d/4|e/5") << QList<QList<int>>{{0, 1, 2, 3, 4}, {1, 0, 3, 2, 4}};
  }
  void distribution() {
    QFETCH(QString, exercice);
    QFETCH(QList<QList<int>>, ordres);
    Banc b(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"), ordres);
    QVERIFY(b.m.EnJeu());
    const int n = b.m.NombreLignes();
    for (int i = 0; i < n; ++i) {
      const auto& r = b.m.Rangees()[i];
      QVERIFY(!r.liee);
      QCOMPARE(r.gauche.sens, Sens::Neutre);
      if (n >= 2) QVERIFY2(!b.m.Lignes().contains(r.gauche.texte + u'/' + r.droite.texte), qPrintable(b.Etat()));
    }
    if (n == 1) QCOMPARE(b.Etat(), QStringLiteral("chat cat"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur les éléments pour les relier"));
  }

  // The real draws (Hasard()), held fixed: a deal ends, whatever the generator gives.
  void distributionAuHasard() {
    HasardTest hasard({0.5});
    HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    ModeleRelieTexte m;
    m.Charge(Lignes(Animaux), QString());
    m.Prepare();
    QCOMPARE(m.Rangees().size(), 3);
    for (const auto& r : m.Rangees()) QVERIFY(!m.Lignes().contains(r.gauche.texte + u'/' + r.droite.texte));
  }

  // Normal mode: taps link (the right text comes into the left one's row), "Vérifier" shows only
  // once every row is linked, a right check ends the screen.
  void modeNormal() {
    Banc b(Animaux);
    QCOMPARE(b.Tape(Cote::Gauche, QStringLiteral("chat")), QList<SonEffet>());
    QCOMPARE(b.m.Selection(Cote::Gauche), b.Rangee(Cote::Gauche, QStringLiteral("chat")));
    QVERIFY(b.m.Indication().isEmpty());
    // The link is made on the row of the element tapped second.
    const int cat = b.Rangee(Cote::Droite, QStringLiteral("cat"));
    b.Tape(Cote::Droite, QStringLiteral("cat"));
    const int chat = b.Rangee(Cote::Gauche, QStringLiteral("chat"));
    QCOMPARE(chat, cat);
    QCOMPARE(b.m.Rangees()[chat].droite.texte, QStringLiteral("cat"));
    QVERIFY(b.m.Rangees()[chat].liee);
    QCOMPARE(b.m.Rangees()[chat].gauche.sens, Sens::Choisi);
    QCOMPARE(b.m.Selection(Cote::Gauche), -1);
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    // From the right side first this time.
    b.Tape(Cote::Droite, QStringLiteral("dog"));
    b.Tape(Cote::Gauche, QStringLiteral("chien"));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    b.Relie(QStringLiteral("vache"), QStringLiteral("cow"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(Deroule(b.m.Verifie(false)), QList<SonEffet>());
    QVERIFY(b.m.Termine());
    QCOMPARE(Decrit(b.m.Points().Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut);
    QCOMPARE(b.SensDe(Cote::Droite, QStringLiteral("cow")), Sens::Juste);
  }

  // A wrong row at a check: one error, logged, unlinked while the failure sound plays; the hint
  // says what is left; "Vérifier" comes back once all is linked again; a row found at a check
  // cannot be unlinked from either side.
  void verificationFausse() {
    Banc b(Animaux);
    b.Relie(QStringLiteral("chat"), QStringLiteral("dog"));
    b.Relie(QStringLiteral("chien"), QStringLiteral("cat"));
    b.Relie(QStringLiteral("vache"), QStringLiteral("cow"));
    QString pendant;
    QCOMPARE(Deroule(b.m.Verifie(false), [&](SonEffet) { pendant = b.Etat(); }), QList<SonEffet>{SonEffet::Echec});
    QVERIFY(!pendant.contains(QStringLiteral("chat=dog")));
    QCOMPARE(b.m.Points().Erreurs(), 2);
    QCOMPARE(b.m.Points().Trouves(), 1);
    QCOMPARE(b.m.Points().Journal(), Debut + QStringLiteral("chien <-> cat / chat <-> dog / "));
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 2 à trouver !"));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    QVERIFY(b.m.Points().BoutonsJeu().icones);
    QVERIFY(!b.m.Termine());

    // The found row stays linked, from either side.
    for (Cote c : {Cote::Gauche, Cote::Droite}) {
      QCOMPARE(Deroule(b.m.Touche(c, b.Rangee(Cote::Gauche, QStringLiteral("vache")))), QList<SonEffet>());
      QVERIFY(b.m.Rangees()[b.Rangee(Cote::Gauche, QStringLiteral("vache"))].liee);
    }
    // A row linked by the pupil is unlinked by a tap on either element, with the cancel sound.
    b.Relie(QStringLiteral("chat"), QStringLiteral("dog"));
    QCOMPARE(b.Tape(Cote::Droite, QStringLiteral("dog")), QList<SonEffet>{SonEffet::Annule});
    QVERIFY(!b.m.Rangees()[b.Rangee(Cote::Gauche, QStringLiteral("chat"))].liee);
    QCOMPARE(b.SensDe(Cote::Gauche, QStringLiteral("chat")), Sens::Neutre);
    b.Relie(QStringLiteral("chat"), QStringLiteral("cat"));
    b.Relie(QStringLiteral("chien"), QStringLiteral("dog"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    // Unlinked again: "Vérifier" goes until every row is linked.
    b.Tape(Cote::Gauche, QStringLiteral("chien"));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    b.Relie(QStringLiteral("chien"), QStringLiteral("dog"));
    Deroule(b.m.Verifie(false));
    QCOMPARE(Decrit(b.m.Points().Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
  }

  // A tap on a linked row of the same side drops the selection there: it cannot link unseen.
  void selectionPerdue() {
    Banc b(Animaux);
    b.Relie(QStringLiteral("chat"), QStringLiteral("dog"));
    b.Tape(Cote::Gauche, QStringLiteral("chien"));
    QCOMPARE(b.m.Selection(Cote::Gauche), b.Rangee(Cote::Gauche, QStringLiteral("chien")));
    b.Tape(Cote::Gauche, QStringLiteral("chat"));  // unlinks chat
    QCOMPARE(b.m.Selection(Cote::Gauche), -1);
    b.Tape(Cote::Droite, QStringLiteral("cow"));
    QCOMPARE(b.m.Selection(Cote::Droite), b.Rangee(Cote::Droite, QStringLiteral("cow")));
    QVERIFY(!b.m.Rangees()[b.Rangee(Cote::Gauche, QStringLiteral("chien"))].liee);
  }

  // Autocorrection: a wrong pair counts one error per attempt, is logged with the element tapped
  // first coming first, turns the second element maroon and keeps the first one selected; a
  // right pair is found at once; the last one ends the screen.
  void autocorrection() {
    Banc b(Animaux + Auto);
    b.Tape(Cote::Gauche, QStringLiteral("chat"));
    QCOMPARE(b.Tape(Cote::Droite, QStringLiteral("dog")), QList<SonEffet>{SonEffet::Echec});
    QCOMPARE(b.SensDe(Cote::Droite, QStringLiteral("dog")), Sens::Faux);
    QCOMPARE(b.m.Selection(Cote::Gauche), b.Rangee(Cote::Gauche, QStringLiteral("chat")));
    QCOMPARE(b.m.Selection(Cote::Droite), -1);
    // A maroon element takes no tap until the next selection.
    QCOMPARE(b.Tape(Cote::Droite, QStringLiteral("dog")), QList<SonEffet>());
    QCOMPARE(b.m.Points().Erreurs(), 1);
    QCOMPARE(b.Tape(Cote::Droite, QStringLiteral("cow")), QList<SonEffet>{SonEffet::Echec});
    QCOMPARE(b.SensDe(Cote::Droite, QStringLiteral("dog")), Sens::Neutre);
    QCOMPARE(b.m.Points().Erreurs(), 2);
    QCOMPARE(b.Tape(Cote::Droite, QStringLiteral("cat")), QList<SonEffet>());
    const int chat = b.Rangee(Cote::Gauche, QStringLiteral("chat"));
    QCOMPARE(b.m.Rangees()[chat].droite.texte, QStringLiteral("cat"));
    QVERIFY(b.m.Rangees()[chat].trouvee);
    QCOMPARE(b.m.Rangees()[chat].gauche.sens, Sens::Juste);
    // From the right: the right element tapped first comes first in the log.
    b.Tape(Cote::Droite, QStringLiteral("dog"));
    QCOMPARE(b.Tape(Cote::Gauche, QStringLiteral("vache")), QList<SonEffet>{SonEffet::Echec});
    QCOMPARE(b.m.Points().Journal(), Debut + QStringLiteral("chat <-> dog - chat <-> cow - dog <-> vache - "));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    b.Tape(Cote::Gauche, QStringLiteral("chien"));
    QVERIFY(!b.m.Termine());
    b.Relie(QStringLiteral("vache"), QStringLiteral("cow"));
    QVERIFY(b.m.Termine());
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    QCOMPARE(Decrit(b.m.Points().Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 3 HLP 0"));
  }

  // Equal first parts are interchangeable: either second part is right beside either "chat".
  void partiesEgales_data() {
    QTest::addColumn<bool>("auto_");
    QTest::newRow("normal") << false;
    QTest::newRow("autocorrection") << true;
  }
  void partiesEgales() {
    QFETCH(bool, auto_);
    Banc b(QStringLiteral("[EXERCICE]chat/cat|chat/kitten¶") + (auto_ ? Auto : QString()));
    // Both "chat" rows: link the first with "kitten", the second with "cat".
    b.m.Touche(Cote::Gauche, 0);
    b.Tape(Cote::Droite, QStringLiteral("kitten"));
    QVERIFY(b.m.Rangees()[1].liee);
    b.m.Touche(Cote::Gauche, 0);
    b.Tape(Cote::Droite, QStringLiteral("cat"));
    if (!auto_) Deroule(b.m.Verifie(false));
    QCOMPARE(Decrit(b.m.Points().Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // A pair that is a line but leaves the other parts unable to form lines is refused: with
  // "a/x", "a/y", "b/x", both "a" linked to an "x" would leave "b" and "y", and the screen could
  // never be finished.
  void paireSansIssue_data() {
    QTest::addColumn<bool>("auto_");
    QTest::newRow("normal") << false;
    QTest::newRow("autocorrection") << true;
  }
  void paireSansIssue() {
    QFETCH(bool, auto_);
    // Dealt "b x | a y | a x".
    Banc b(QStringLiteral("[EXERCICE]a/x|a/y|b/x¶") + (auto_ ? Auto : QString()));
    QCOMPARE(b.Etat(), QStringLiteral("b x | a y | a x"));
    b.m.Touche(Cote::Gauche, 1);
    b.m.Touche(Cote::Droite, 0);
    b.m.Touche(Cote::Gauche, 2);
    const QList<SonEffet> second = Deroule(b.m.Touche(Cote::Droite, 2));
    if (auto_) {
      QCOMPARE(second, QList<SonEffet>{SonEffet::Echec});
      QCOMPARE(b.m.Points().Trouves(), 1);
    } else {
      QCOMPARE(b.Etat(), QStringLiteral("a=x | b y | a=x"));
      b.Relie(QStringLiteral("b"), QStringLiteral("y"));
      Deroule(b.m.Verifie(false));
      QCOMPARE(b.m.Points().Trouves(), 1);
      QCOMPARE(b.m.Points().Erreurs(), 2);
    }
    // The way on is still open: "a" with "y", "b" with "x".
    b.Relie(QStringLiteral("a"), QStringLiteral("y"));
    b.Relie(QStringLiteral("b"), QStringLiteral("x"));
    if (!auto_) Deroule(b.m.Verifie(false));
    QVERIFY(b.m.Termine());
    QCOMPARE(b.m.Points().Resultat().issue, IssueEcran::Fini);
    QCOMPARE(b.m.Points().Trouves(), 3);
  }

  // "Passer": the wrong linked rows are counted and logged, every pair then shown linked in
  // maroon, each second part once; only the pairs found before count as found.
  void passer_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QStringList>("avant");  // "left/right" linked then checked before "Passer"
    QTest::addColumn<QString>("resultat");
    QTest::addColumn<QStringList>("montrees");
    QTest::newRow("nothing linked") << Animaux << QStringList() << QStringLiteral("Passe ATR 3 TRO 0 ERR 0 HLP 0")
                                    << QStringList{QStringLiteral("chat/cat"), QStringLiteral("chien/dog"),
                                                   QStringLiteral("vache/cow")};
    QTest::newRow("one found before") << Animaux << QStringList{QStringLiteral("chat/cat")}
                                      << QStringLiteral("Passe ATR 3 TRO 1 ERR 1 HLP 0")
                                      << QStringList{QStringLiteral("chien/dog"), QStringLiteral("vache/cow")};
    QTest::newRow("equal first parts")
        << QStringLiteral("[EXERCICE]chat/cat|chat/kitten|chien/dog¶") << QStringList()
        << QStringLiteral("Passe ATR 3 TRO 0 ERR 0 HLP 0")
        << QStringList{QStringLiteral("chat/cat"), QStringLiteral("chat/kitten"), QStringLiteral("chien/dog")};
  }
  void passer() {
    QFETCH(QString, exercice);
    QFETCH(QStringList, avant);
    QFETCH(QString, resultat);
    QFETCH(QStringList, montrees);
    Banc b(exercice);
    for (const QString& p : avant) b.Relie(p.section(u'/', 0, 0), p.section(u'/', 1));
    if (!avant.isEmpty()) {
      // A wrong row too, left linked when "Passer" comes: judged first.
      const auto& r = b.m.Rangees();
      for (int i = 0; i < r.size(); ++i)
        if (!r[i].liee) {
          b.m.Touche(Cote::Gauche, i);
          b.m.Touche(Cote::Droite, i);
          break;
        }
      Deroule(b.m.Verifie(false));
      QCOMPARE(b.m.Points().Erreurs(), 1);
    }
    Deroule(b.m.Verifie(true));
    QVERIFY(b.m.Termine());
    QStringList vues;
    for (const auto& r : b.m.Rangees()) {
      QVERIFY(r.liee && r.trouvee);
      if (r.gauche.sens == Sens::Oublie) {
        QCOMPARE(r.droite.sens, Sens::Oublie);
        vues << r.gauche.texte + u'/' + r.droite.texte;
      } else {
        QCOMPARE(r.gauche.sens, Sens::Juste);
      }
    }
    vues.sort();
    QCOMPARE(vues, montrees);
    QCOMPARE(Decrit(b.m.Points().Resultat()), resultat);
  }

  // The screen ends once: its counts and log are kept at the first end; after it, taps change
  // nothing and "Vérifier" never comes back.
  void finUneFois_data() {
    QTest::addColumn<bool>("auto_");
    QTest::newRow("normal") << false;
    QTest::newRow("autocorrection") << true;
  }
  void finUneFois() {
    QFETCH(bool, auto_);
    Banc b(Animaux + (auto_ ? Auto : QString()));
    b.Relie(QStringLiteral("chat"), QStringLiteral("cat"));
    b.Relie(QStringLiteral("chien"), QStringLiteral("dog"));
    b.Relie(QStringLiteral("vache"), QStringLiteral("cow"));
    if (!auto_) Deroule(b.m.Verifie(false));
    const ResultatEcran fin = b.m.Points().Resultat();
    const QString etat = b.Etat();
    QCOMPARE(fin.issue, IssueEcran::Fini);
    for (int i = 0; i < 3; ++i)
      for (Cote c : {Cote::Gauche, Cote::Droite}) {
        QCOMPARE(Deroule(b.m.Touche(c, i)), QList<SonEffet>());
        QCOMPARE(Deroule(b.m.Glisse(c, i, (i + 1) % 3)), QList<SonEffet>());
      }
    QCOMPARE(Deroule(b.m.Verifie(false)), QList<SonEffet>());
    QCOMPARE(Deroule(b.m.Verifie(true)), QList<SonEffet>());
    QCOMPARE(b.Etat(), etat);
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    QCOMPARE(Decrit(b.m.Points().Resultat()), Decrit(fin));
    QCOMPARE(b.m.Points().Resultat().journal, fin.journal);
  }

  // A drag links as the two taps would; one from a linked row, or onto one, links the two
  // elements dropped together, and a drop on a found row does nothing.
  void glisser() {
    Banc b(Animaux);
    const auto rang = [&b](Cote c, const char* t) { return b.Rangee(c, QString::fromUtf8(t)); };
    Deroule(b.m.Glisse(Cote::Gauche, rang(Cote::Gauche, "chat"), rang(Cote::Droite, "dog")));
    QCOMPARE(b.m.Rangees()[rang(Cote::Gauche, "chat")].droite.texte, QStringLiteral("dog"));
    QVERIFY(b.m.Rangees()[rang(Cote::Gauche, "chat")].liee);
    // "cat" dragged onto "chat" (a linked row): "chat" now with "cat", "dog" unlinked.
    Deroule(b.m.Glisse(Cote::Droite, rang(Cote::Droite, "cat"), rang(Cote::Gauche, "chat")));
    QCOMPARE(b.m.Rangees()[rang(Cote::Gauche, "chat")].droite.texte, QStringLiteral("cat"));
    QVERIFY(b.m.Rangees()[rang(Cote::Gauche, "chat")].liee);
    QVERIFY(!b.m.Rangees()[rang(Cote::Droite, "dog")].liee);
    QCOMPARE(b.m.Selection(Cote::Gauche), -1);
    QCOMPARE(b.m.Selection(Cote::Droite), -1);
    Deroule(b.m.Glisse(Cote::Droite, rang(Cote::Droite, "dog"), rang(Cote::Gauche, "chien")));
    Deroule(b.m.Glisse(Cote::Gauche, rang(Cote::Gauche, "vache"), rang(Cote::Droite, "cow")));
    Deroule(b.m.Verifie(false));
    QVERIFY(b.m.Termine());
  }

  // With "[MONTRER]" the pairs wait in order, shown; taps do nothing before "Commencer".
  void montrer() {
    Banc b(Animaux + QStringLiteral("[MONTRER]1¶"));
    QVERIFY(b.m.Apercu());
    QVERIFY(!b.m.EnJeu());
    QVERIFY(b.m.Points().BoutonsJeu().commencer);
    QVERIFY(!b.m.Points().BoutonsJeu().icones);
    QCOMPARE(b.Etat(), QStringLiteral("chat cat | chien dog | vache cow"));
    QCOMPARE(b.m.Rangees()[0].gauche.sens, Sens::Montre);
    QCOMPARE(Deroule(b.m.Touche(Cote::Gauche, 0)), QList<SonEffet>());
    QCOMPARE(b.m.Selection(Cote::Gauche), -1);
    b.m.Commence();
    QVERIFY(!b.m.Apercu());
    QVERIFY(b.m.EnJeu());
    QVERIFY(!b.m.Points().BoutonsJeu().commencer);
    QVERIFY(b.m.Points().BoutonsJeu().icones);
    QCOMPARE(b.m.Rangees()[0].gauche.sens, Sens::Neutre);
  }

  // "Recommencer": counters back to zero, a new deal; the log keeps what was written.
  void recommencer() {
    Banc b(Animaux + Auto);
    b.Relie(QStringLiteral("chat"), QStringLiteral("dog"));
    b.Relie(QStringLiteral("chat"), QStringLiteral("cat"));
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().Trouves(), 0);
    for (const auto& r : b.m.Rangees()) QVERIFY(!r.liee && !r.trouvee);
    QCOMPARE(b.m.Points().Journal(), Debut + QStringLiteral("chat <-> dog - "));
  }

  // Keys read as every screen reads them.
  void fichier() {
    const FichierRelieTexte f = FichierRelieTexte::Lit(
        Lignes(QStringLiteral("[CONSIGNE]Relie|les mots.¶[MONTRER]1¶[AUTOCORRECTION]01¶[FS]3¶[SON]a.wav¶")));
    QVERIFY(f.montrer);
    QVERIFY(f.autocorrection);
    QCOMPARE(f.taille, 3);
    Banc b(QStringLiteral("[CONSIGNE]Relie|les mots.¶[MONTRER]2¶[EXERCICE]a/b¶"));
    QCOMPARE(b.m.ConsigneAffichee(), QStringLiteral("Relie les mots."));
    QVERIFY(!b.m.Fichier().montrer);
  }
};

QTEST_MAIN(TstModeleRelie)
#include "tst_modele_relie.moc"
