#include <QtTest>

#include "players/associe/modele_associe.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Entree = ModeleAssocie::Entree;

namespace {

// A sorting model loaded from a file written on one line ("¶" for CR LF), prepared. The draws
// take the first item of the pool each time unless the test installs its own.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  HasardTest hasard{{0.0}};
  ModeleAssocie m;

  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // The texts of list i as shown.
  QStringList Liste(int i) const {
    QStringList l;
    for (const Entree& e : m.Liste(i)) l << e.Affiche();
    return l;
  }
  QList<Sens> SensListe(int i) const {
    QList<Sens> s;
    for (const Entree& e : m.Liste(i)) s << e.sens;
    return s;
  }
  // Gives the current item to series i; the sounds heard.
  QStringList Choisit(int i) { return Sons(m.ChoisitSerie(i)); }
  QStringList Verifie(bool passer = false) { return Sons(m.Verifie(passer)); }
  static QStringList Sons(const Reaction& r) {
    QStringList sons;
    for (SonEffet s : Deroule(r)) sons << NomSon(s);
    return sons;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
};

// Two series: the pool is drawn in the file's order, "le chat", "le chien", then "le pin".
const QString Animaux = QStringLiteral("[TITRE]Trier¶[ETIQ0]animaux¶[ITEMS0]le chat|le chien¶"
                                       "[ETIQ1]plantes¶[ITEMS1]le pin¶");
const QString Debut = QStringLiteral("2024/03/15 Associe : Trier : ");

}  // namespace

class TstModeleAssocie : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // How many series show, what is drawn, and when there is nothing to play.
  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("vide");
    QTest::newRow("two series") << Animaux << 2 << 3 << false;
    QTest::newRow("a series without a name below a named one")
        << QStringLiteral("[ETIQ0]a¶[ITEMS0]x¶[ETIQ2]c¶[ITEMS2]y¶") << 3 << 2 << false;
    QTest::newRow("items above the last name get a series")
        << QStringLiteral("[ETIQ0]a¶[ITEMS0]x¶[ETIQ1]b¶[ITEMS3]z¶") << 4 << 2 << false;
    QTest::newRow("a single series") << QStringLiteral("[ETIQ0]a¶[ITEMS0]x|y¶") << 1 << 2 << false;
    QTest::newRow("blank and empty pieces are no items")
        << QStringLiteral("[ETIQ0]a¶[ITEMS0]x|| |y|¶[ETIQ1]b¶") << 2 << 2 << false;
    QTest::newRow("first series blank: empty") << QStringLiteral("[ETIQ0]a¶[ITEMS0]  ¶[ETIQ1]b¶[ITEMS1]y¶") << 2
                                               << 0 << true;
    QTest::newRow("bars only: empty") << QStringLiteral("[ETIQ0]a¶[ITEMS0]|||¶") << 1 << 0 << true;
    QTest::newRow("no file") << QString() << 1 << 0 << true;
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(int, series);
    QFETCH(int, items);
    QFETCH(bool, vide);
    HasardTest hasard({0.0});
    ModeleAssocie m;
    m.Charge(Lignes(fichier), QStringLiteral("/e/"));
    QCOMPARE(m.NombreSeries(), series);
    QCOMPARE(m.ExerciceVide(), vide);
    if (vide) return;
    m.Prepare();
    QCOMPARE(m.Points().ATrouver(), items);
    QCOMPARE(m.Reserve().size() + 1, items);
    QVERIFY(!m.ElementCourant().isEmpty());
  }

  // "<>" underlines, "{}" is one blank; an unclosed brace keeps its words hidden.
  void decoupe_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<bool>>("soulignes");
    QTest::addColumn<QList<bool>>("caches");
    QTest::newRow("underlined") << QStringLiteral("<le> chat") << QStringList{QStringLiteral("le"), QStringLiteral(" chat")}
                                << QList<bool>{true, false} << QList<bool>{false, false};
    QTest::newRow("hidden") << QStringLiteral("le {chat}") << QStringList{QStringLiteral("le "), QStringLiteral("_")}
                            << QList<bool>{false, false} << QList<bool>{false, true};
    QTest::newRow("hidden inside underlined")
        << QStringLiteral("<un {b}>x") << QStringList{QStringLiteral("un "), QStringLiteral("_"), QStringLiteral("x")}
        << QList<bool>{true, true, false} << QList<bool>{false, true, false};
    QTest::newRow("brace never closed") << QStringLiteral("le {cha") << QStringList{QStringLiteral("le "), QStringLiteral("_")}
                                        << QList<bool>{false, false} << QList<bool>{false, true};
    QTest::newRow("blank last piece left out") << QStringLiteral("<a>  ") << QStringList{QStringLiteral("a")}
                                               << QList<bool>{true} << QList<bool>{false};
  }
  void decoupe() {
    QFETCH(QString, item);
    QFETCH(QStringList, textes);
    QFETCH(QList<bool>, soulignes);
    QFETCH(QList<bool>, caches);
    QStringList t;
    QList<bool> s;
    QList<bool> c;
    for (const MorceauElement& m : DecoupeElement(item)) {
      t << m.texte;
      s << m.souligne;
      c << m.cache;
    }
    QCOMPARE(t, textes);
    QCOMPARE(s, soulignes);
    QCOMPARE(c, caches);
  }

  // Without autocorrection: anything goes anywhere; the check keeps the right entries marked
  // "=> " and sends the wrong one back into the pool, after its sound; it is drawn again.
  void jeuSansAutocorrection() {
    Banc b(Animaux);
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur une étiquette en tête de lignes pour placer l'élément."));
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le chat"));
    QVERIFY(b.m.SeriesActives());
    for (int fois = 0; fois < 3; ++fois) QCOMPARE(b.Choisit(0), QStringList());
    QCOMPARE(b.Liste(0), (QStringList{QStringLiteral("le chat"), QStringLiteral("le chien"), QStringLiteral("le pin")}));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur un élément placé si vous voulez l'enlever."));
    QVERIFY(b.m.ElementCourant().isEmpty());
    QVERIFY(!b.m.SeriesActives());
    QVERIFY(b.m.Points().BoutonsJeu().verifier);

    QList<Sens> pendant;
    const QList<SonEffet> sons = Deroule(b.m.Verifie(false), [&b, &pendant](SonEffet) { pendant = b.SensListe(0); });
    QCOMPARE(sons, QList<SonEffet>{SonEffet::Echec});
    // The wrong entry shows as wrong while its sound plays.
    QCOMPARE(pendant, (QList<Sens>{Sens::Neutre, Sens::Neutre, Sens::Faux}));
    QCOMPARE(b.Liste(0), (QStringList{QStringLiteral("=> le chat"), QStringLiteral("=> le chien")}));
    QCOMPARE(b.SensListe(0), (QList<Sens>{Sens::Juste, Sens::Juste}));
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le pin"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.EnJeu() && b.m.Points().BoutonsJeu().icones && !b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(b.m.Attendus(0), QString());
    QCOMPARE(b.m.Attendus(1), QStringLiteral("le pin"));

    QCOMPARE(b.Choisit(1), QStringList());
    QCOMPARE(b.Verifie(), QStringList());
    QVERIFY(b.m.Termine() && b.m.Reussi());
    QCOMPARE(b.Liste(1), QStringList{QStringLiteral("=> le pin")});
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut + QStringLiteral("le pin - "));
    QCOMPARE(b.m.Indication(), QString());
  }

  // With autocorrection an item is taken only by its own series; the last one ends the screen.
  void autocorrection() {
    Banc b(Animaux + QStringLiteral("[AUTOCORRECTION]1¶[VERTIC]1¶"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur une étiquette en tête de colonnes pour placer l'élément."));
    QCOMPARE(b.Choisit(1), QStringList{QStringLiteral("echec")});
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le chat"));
    QVERIFY(b.m.Liste(1).isEmpty());
    QCOMPARE(b.Choisit(0), QStringList());
    QCOMPARE(b.Choisit(0), QStringList());
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le pin"));
    QCOMPARE(b.Choisit(0), QStringList{QStringLiteral("echec")});
    // Placed entries are right from the start and cannot be taken back.
    QCOMPARE(b.SensListe(0), (QList<Sens>{Sens::Juste, Sens::Juste}));
    QVERIFY(!b.m.Reprenable(0, 0));
    QCOMPARE(b.Choisit(1), QStringList());
    QVERIFY(b.m.Termine());
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal,
             Debut + QStringLiteral("plantes -> le chat - animaux -> le pin - "));
  }

  // An item is right only when it is one of the series' items exactly.
  void autocorrectionExacte_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("pris");
    QTest::newRow("plural differs") << QStringLiteral("chats|chiens") << false;
    QTest::newRow("exact") << QStringLiteral("chiens|chat") << true;
    QTest::newRow("inside an item") << QStringLiteral("le chat") << false;
  }
  void autocorrectionExacte() {
    QFETCH(QString, items);
    QFETCH(bool, pris);
    Banc b(QStringLiteral("[ETIQ0]x¶[ITEMS0]chat¶[ETIQ1]y¶[ITEMS1]") + items + QStringLiteral("¶[AUTOCORRECTION]1¶"));
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("chat"));
    b.Choisit(1);
    QCOMPARE(b.m.Liste(1).size(), pris ? 1 : 0);
    QCOMPARE(b.m.Points().Erreurs(), pris ? 0 : 1);
  }

  // An entry taken back becomes the item to place, as it was written; the item in hand goes back
  // into the pool; "Vérifier" waits again for an empty pool.
  void reprendre() {
    Banc b(QStringLiteral("[ETIQ0]a¶[ITEMS0]le {chat}|le chien¶[ETIQ1]b¶[ITEMS1]le pin¶"));
    b.Choisit(1);
    QCOMPARE(b.Liste(1), QStringList{QStringLiteral("le chat")});
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le chien"));
    QCOMPARE(Banc::Sons(b.m.Reprend(1, 0)), QStringList{QStringLiteral("annule")});
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le {chat}"));
    QVERIFY(b.m.Liste(1).isEmpty());
    QCOMPARE(b.m.Reserve(), (QStringList{QStringLiteral("le pin"), QStringLiteral("le chien")}));

    b.Choisit(0);
    b.Choisit(1);
    b.Choisit(0);
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(Banc::Sons(b.m.Reprend(0, 1)), QStringList{QStringLiteral("annule")});
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    QVERIFY(b.m.SeriesActives());
    // Out of range, or in the wrong series: nothing.
    QCOMPARE(Banc::Sons(b.m.Reprend(3, 0)), QStringList());
    QCOMPARE(Banc::Sons(b.m.Reprend(0, 7)), QStringList());
    QCOMPARE(b.m.Points().Erreurs(), 0);
  }

  // Entries marked right by a check stay where they are.
  void marqueesNonReprenables() {
    Banc b(Animaux);
    for (int fois = 0; fois < 3; ++fois) b.Choisit(0);
    b.Verifie();
    QVERIFY(!b.m.Reprenable(0, 0));
    QCOMPARE(Banc::Sons(b.m.Reprend(0, 0)), QStringList());
    QCOMPARE(b.m.Liste(0).size(), 2);
  }

  // "Passer": wrong entries go back with their sound and count; every item no entry matched is
  // listed under the correction line of its series, the one in hand too; the screen is skipped.
  void passer() {
    Banc b(Animaux + QStringLiteral("[ETIQ2]minéraux¶[ITEMS2]le {sel}¶"));
    b.Choisit(1);  // "le chat" among the plants
    b.Choisit(0);  // "le chien"
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le pin"));
    QCOMPARE(b.Verifie(true), QStringList{QStringLiteral("echec")});
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Liste(0), (QStringList{QStringLiteral("=> le chien"), LigneCorrige, QStringLiteral("le chat")}));
    QCOMPARE(b.Liste(1), (QStringList{LigneCorrige, QStringLiteral("le pin")}));
    QCOMPARE(b.Liste(2), (QStringList{LigneCorrige, QStringLiteral("le sel")}));
    QCOMPARE(b.m.Liste(1)[1].sens, Sens::Oublie);
    QVERIFY(b.m.Liste(1)[1].corrige);
    QVERIFY(b.m.ElementCourant().isEmpty());
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 4 TRO 1 ERR 1 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut + QStringLiteral("le chat - "));
    QVERIFY(b.m.Points().BoutonsJeu().suite && !b.m.Points().BoutonsJeu().icones);
  }

  // Passed with every list right: no correction line, but the screen is still skipped.
  void passerToutJuste() {
    Banc b(Animaux + QStringLiteral("[AUTOCORRECTION]1¶"));
    b.Choisit(0);
    b.Choisit(0);
    QCOMPARE(b.Verifie(true), QStringList());
    QCOMPARE(b.Liste(0), (QStringList{QStringLiteral("=> le chat"), QStringLiteral("=> le chien")}));
    QCOMPARE(b.Liste(1), (QStringList{LigneCorrige, QStringLiteral("le pin")}));
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 3 TRO 2 ERR 0 HLP 0"));
  }

  // Ended once: the result stands, and nothing the pupil does afterwards changes it.
  void finUneFois_data() {
    QTest::addColumn<bool>("passer");
    QTest::newRow("finished") << false;
    QTest::newRow("skipped") << true;
  }
  void finUneFois() {
    QFETCH(bool, passer);
    Banc b(Animaux);
    b.Choisit(0);
    b.Choisit(0);
    b.Choisit(1);
    b.Verifie(passer);
    QVERIFY(b.m.Termine());
    const QString resultat = b.Resultat();
    const QString journal = b.m.Points().Resultat().journal;
    const QStringList liste0 = b.Liste(0);
    QCOMPARE(b.Choisit(0), QStringList());
    QCOMPARE(Banc::Sons(b.m.Reprend(0, 0)), QStringList());
    QCOMPARE(b.Verifie(false), QStringList());
    QCOMPARE(b.Verifie(true), QStringList());
    b.m.Commence();
    QCOMPARE(b.Liste(0), liste0);
    QCOMPARE(b.Resultat(), resultat);
    QCOMPARE(b.m.Points().Resultat().journal, journal);
    QVERIFY(!b.m.SeriesActives());
  }

  // The same item several times in a series: each right entry takes one copy, so three "le"
  // placed where three are expected are all right.
  void itemsRepetes() {
    Banc b(QStringLiteral("[ETIQ0]articles¶[ITEMS0]le|le|le|la¶[ETIQ1]noms¶[ITEMS1]lune¶"));
    for (int fois = 0; fois < 4; ++fois) b.Choisit(0);
    b.Choisit(1);
    QCOMPARE(b.Verifie(), QStringList());
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 5 TRO 5 ERR 0 HLP 0"));
  }

  // One copy too many is wrong; it comes back and the right count is then accepted.
  void itemRepeteEnTrop() {
    Banc b(QStringLiteral("[ETIQ0]a¶[ITEMS0]le¶[ETIQ1]b¶[ITEMS1]le¶"));
    b.Choisit(0);
    b.Choisit(0);
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("echec")});
    QCOMPARE(b.Liste(0), QStringList{QStringLiteral("=> le")});
    b.Choisit(1);
    b.Verifie();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  // "<>" stays in the lists until "Enlever les <>", offered at the end when an entry holds marks,
  // in whichever series.
  void chevrons_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("offert");
    QTest::newRow("marks in the first series")
        << QStringLiteral("[ETIQ0]a¶[ITEMS0]<le> chat¶[ETIQ1]b¶[ITEMS1]pin¶[AUTOCORRECTION]1¶") << true;
    QTest::newRow("marks in the second series only")
        << QStringLiteral("[ETIQ0]a¶[ITEMS0]chat¶[ETIQ1]b¶[ITEMS1]<le> pin¶[AUTOCORRECTION]1¶") << true;
    QTest::newRow("no marks") << QStringLiteral("[ETIQ0]a¶[ITEMS0]chat¶[ETIQ1]b¶[ITEMS1]pin¶[AUTOCORRECTION]1¶")
                              << false;
  }
  void chevrons() {
    QFETCH(QString, fichier);
    QFETCH(bool, offert);
    Banc b(fichier);
    b.Choisit(0);
    QVERIFY(!b.m.EnleverVisible());
    b.Choisit(1);
    QVERIFY(b.m.Termine());
    QCOMPARE(b.m.EnleverVisible(), offert);
    if (!offert) return;
    QVERIFY((b.Liste(0) + b.Liste(1)).join(QLatin1Char(' ')).contains(QStringLiteral("<le>")));
    b.m.EnleveChevrons();
    QVERIFY(!b.m.EnleverVisible());
    QVERIFY(!(b.Liste(0) + b.Liste(1)).join(QLatin1Char(' ')).contains(QLatin1Char('<')));
    QVERIFY((b.Liste(0) + b.Liste(1)).contains(QStringLiteral("le chat")) ||
            (b.Liste(0) + b.Liste(1)).contains(QStringLiteral("le pin")));
  }

  // Shown first: the lists filled, not in play, "Commencer" waits; it empties them and draws.
  void montrer() {
    Banc b(Animaux + QStringLiteral("[MONTRER]1¶[ITEMS2]{x}¶"));
    QVERIFY(!b.m.EnJeu() && b.m.Apercu());
    QVERIFY(b.m.Points().BoutonsJeu().commencer && !b.m.Points().BoutonsJeu().icones);
    QCOMPARE(b.Liste(0), (QStringList{QStringLiteral("le chat"), QStringLiteral("le chien")}));
    QCOMPARE(b.Liste(2), QStringList{QStringLiteral("x")});
    QCOMPARE(b.SensListe(1), QList<Sens>{Sens::Montre});
    QVERIFY(b.m.ElementCourant().isEmpty());
    QCOMPARE(b.Choisit(0), QStringList());
    QVERIFY(!b.m.Reprenable(0, 0));
    b.m.Commence();
    QVERIFY(b.m.EnJeu() && !b.m.Apercu() && !b.m.Points().BoutonsJeu().commencer);
    for (int i = 0; i < 3; ++i) QVERIFY(b.m.Liste(i).isEmpty());
    QCOMPARE(b.m.ElementCourant(), QStringLiteral("le chat"));
  }

  // "Recommencer": the pool and the lists rebuilt, the counters at zero, the log kept.
  void recommencer() {
    Banc b(Animaux + QStringLiteral("[AUTOCORRECTION]1¶"));
    b.Choisit(1);
    b.Choisit(0);
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().Trouves(), 0);
    QCOMPARE(b.m.Reserve().size(), 2);
    QVERIFY(b.m.Liste(0).isEmpty());
    QCOMPARE(b.m.Points().Journal(), Debut + QStringLiteral("plantes -> le chat - "));
  }

  // Items are drawn at random from the whole pool.
  void tirage() {
    HasardTest hasard({0.99, 0.5, 0.0});
    ModeleAssocie m;
    m.Charge(Lignes(QStringLiteral("[ETIQ0]a¶[ITEMS0]un|deux|trois|quatre¶")), QStringLiteral("/e/"));
    m.Prepare();
    QCOMPARE(m.ElementCourant(), QStringLiteral("quatre"));
    m.ChoisitSerie(0);
    QCOMPARE(m.ElementCourant(), QStringLiteral("deux"));
    m.ChoisitSerie(0);
    QCOMPARE(m.ElementCourant(), QStringLiteral("un"));
  }
};

QTEST_MAIN(TstModeleAssocie)
#include "tst_modele_associe.moc"
