#include <QtTest>

#include "players/phrase/modele_phrase.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Issue = ModeleDesordrePhrase::Issue;
using Lieu = ModeleDesordrePhrase::Lieu;

namespace {

// A sentence-order model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleDesordrePhrase m;

  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // The first piece of that text the pupil can tap (in the pool unless surLaReponse).
  int Piece(const QString& texte, bool surLaReponse = false) const {
    for (int i = 0; i < m.Pieces().size(); ++i) {
      const ModeleDesordrePhrase::Piece& p = m.Pieces()[i];
      if (p.texte == texte && p.Cliquable() && (p.lieu == Lieu::Reponse) == surLaReponse) return i;
    }
    return -1;
  }
  // Taps the pieces of these texts, from the pool, in order.
  void Place(const QStringList& textes) {
    for (const QString& t : textes) m.TouchePiece(Piece(t));
  }
  QStringList Reponse() const {
    QStringList r;
    for (int i : m.RangeeReponse()) r << m.Pieces()[i].texte;
    return r;
  }
  QList<Sens> SensReponse() const {
    QList<Sens> s;
    for (int i : m.RangeeReponse()) s << m.Pieces()[i].sens;
    return s;
  }
  // What "Vérifier" (or "Passer") makes the pupil hear.
  QStringList Verifie(bool passer = false) {
    QStringList sons;
    for (SonEffet s : Deroule(m.Verifie(passer))) sons << NomSon(s);
    return sons;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Resultat().journal; }
};

const QString Chat = QStringLiteral("[TITRE]Le chat¶[REP0]Le chat /dort /sur le lit.¶");

}  // namespace

class TstModelePhrase : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("vide");
    QTest::newRow("blanks kept") << QStringLiteral("[REP0]Le chat /dort.¶")
                                 << QStringList{QStringLiteral("Le chat "), QStringLiteral("dort.")}
                                 << QStringLiteral("Le chat dort.") << false;
    QTest::newRow("line break, accents, apostrophe")
        << QStringLiteral("[REP0]L'élève /lit.|/Fin.¶")
        << QStringList{QStringLiteral("L'élève "), QStringLiteral("lit.\r\n"), QStringLiteral("Fin.")}
        << QStringLiteral("L'élève lit.\r\nFin.") << false;
    QTest::newRow("blank pieces make no piece")
        << QStringLiteral("[REP0]un/ /deux//trois/¶")
        << QStringList{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")}
        << QStringLiteral("un deuxtrois") << false;
    QTest::newRow("under 3 characters: empty") << QStringLiteral("[REP0]a/¶") << QStringList() << QString()
                                               << true;
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, pieces);
    QFETCH(QString, phrase);
    QFETCH(bool, vide);
    ModeleDesordrePhrase m;
    m.Charge(Lignes(fichier), QStringLiteral("/e/"));
    QCOMPARE(m.ExerciceVide(), vide);
    if (vide) return;
    QCOMPARE(PiecesPhrase(m.Fichier().reponse), pieces);
    QCOMPARE(m.PhraseAttendue(), phrase);
  }

  // Dealt: every piece in the pool, intruders included, the answer row empty, the buttons of play.
  void distribution() {
    HasardTest hasard({0.3, 0.7, 0.1, 0.9, 0.5});
    Banc b(Chat + QStringLiteral("[INTRUS]chien /mange¶"));
    QCOMPARE(b.m.NombreATrouver(), 3);
    QCOMPARE(b.m.Pieces().size(), 5);
    QVERIFY(b.m.Pieces()[3].intrus && b.m.Pieces()[4].intrus);
    QList<int> reserve = b.m.Reserve();
    std::sort(reserve.begin(), reserve.end());
    QCOMPARE(reserve, (QList<int>{0, 1, 2, 3, 4}));
    QVERIFY(b.m.RangeeReponse().isEmpty());
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur les éléments dans l'ordre où vous voulez les mettre."));
    QVERIFY(b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);
  }

  // Shown first: the sentence in order, locked, the intruders not yet visible; "Commencer" deals.
  void montrerAvantDeCommencer() {
    Banc b(Chat + QStringLiteral("[INTRUS]chien¶[MONTRER]1¶"));
    QVERIFY(!b.m.EnJeu());
    QVERIFY(b.m.Points().BoutonsJeu().commencer);
    QCOMPARE(b.Reponse(), (QStringList{QStringLiteral("Le chat "), QStringLiteral("dort "),
                                       QStringLiteral("sur le lit.")}));
    QCOMPARE(b.SensReponse(), (QList<Sens>{Sens::Montre, Sens::Montre, Sens::Montre}));
    QCOMPARE(b.m.Pieces()[3].lieu, Lieu::Cachee);
    QCOMPARE(b.m.TouchePiece(0), Issue::Rien);
    b.m.Commence();
    QVERIFY(b.m.EnJeu() && !b.m.Points().BoutonsJeu().commencer);
    QVERIFY(b.m.RangeeReponse().isEmpty());
    QCOMPARE(b.m.Reserve().size(), 4);
    for (const auto& p : b.m.Pieces()) QVERIFY(p.Cliquable() && p.sens == Sens::Neutre);
  }

  void placerEtEnlever() {
    Banc b(Chat);
    b.Place({QStringLiteral("dort "), QStringLiteral("Le chat ")});
    QCOMPARE(b.Reponse(), (QStringList{QStringLiteral("dort "), QStringLiteral("Le chat ")}));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur un élément placé pour l'enlever."));
    // Taken back: the others close up, in their order.
    QCOMPARE(b.m.TouchePiece(b.Piece(QStringLiteral("dort "), true)), Issue::Change);
    QCOMPARE(b.Reponse(), QStringList{QStringLiteral("Le chat ")});
    QCOMPARE(b.m.Pieces()[1].lieu, Lieu::Reserve);
  }

  // A wrong check keeps the right beginning, locked, and sends the rest back while the failure
  // sound plays; what the sentence can no longer use is struck out.
  void verificationFausse() {
    Banc b(Chat + QStringLiteral("[INTRUS]chien ¶"));
    b.Place({QStringLiteral("Le chat "), QStringLiteral("chien "), QStringLiteral("dort ")});
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("echec")});
    QCOMPARE(b.Reponse(), QStringList{QStringLiteral("Le chat ")});
    QCOMPARE(b.SensReponse(), QList<Sens>{Sens::Juste});
    QVERIFY(!b.m.Pieces()[0].Cliquable());
    // The intruder is struck out; "dort " still belongs to the sentence.
    QCOMPARE(b.m.Pieces()[3].sens, Sens::Faux);
    QVERIFY(b.m.Pieces()[3].figee);
    QVERIFY(b.m.Pieces()[1].Cliquable() && b.m.Pieces()[1].lieu == Lieu::Reserve);
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 2 à trouver"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);

    b.Place({QStringLiteral("dort "), QStringLiteral("sur le lit.")});
    QCOMPARE(b.Verifie(), QStringList());
    QVERIFY(b.m.Termine());
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Mise en ordre : Le chat : /Le chat /chien /dort - "));
    // Only what was placed stays shown.
    QCOMPARE(b.m.Pieces()[3].lieu, Lieu::Cachee);
  }

  // A second "Vérifier" judges the row as it is now: an incomplete beginning is still wrong and
  // counts again, with no sound since nothing is sent back.
  void secondeVerificationSurLaRangeeActuelle() {
    Banc b(Chat);
    b.Place({QStringLiteral("Le chat "), QStringLiteral("sur le lit.")});
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("echec")});
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.m.Points().Erreurs(), 2);
    QCOMPARE(b.Journal(), QString());
    QCOMPARE(b.m.Points().Journal(),
             QStringLiteral("2024/03/15 Mise en ordre : Le chat : /Le chat /sur le lit. - /Le chat - "));
  }

  // Two pieces of the same text can go in either order; an intruder of a piece's text is taken
  // where that text is expected.
  void piecesDeMemeTexte() {
    Banc b(QStringLiteral("[REP0]la /souris /la /voit¶[INTRUS]la ¶"));
    const int intrus = 4;
    QVERIFY(b.m.Pieces()[intrus].intrus);
    b.m.TouchePiece(intrus);
    b.Place({QStringLiteral("souris "), QStringLiteral("la "), QStringLiteral("voit")});
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 4 TRO 4 ERR 0 HLP 0"));
  }

  void verifierSansRien() {
    Banc b(Chat);
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().Journal(), QStringLiteral("2024/03/15 Mise en ordre : Le chat : "));
    QVERIFY(b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);
    QVERIFY(!b.m.Termine());
  }

  // "Passer": a wrong row counts one error first; a right row ends the screen once, as finished.
  void passer_data() {
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("sons");
    QTest::addColumn<QString>("resultat");
    QTest::addColumn<QList<Sens>>("sens");
    QTest::newRow("nothing placed") << QStringList() << QStringList() << "Passe ATR 3 TRO 0 ERR 0 HLP 0"
                                    << QList<Sens>{Sens::Oublie, Sens::Oublie, Sens::Oublie};
    QTest::newRow("right beginning, then wrong")
        << QStringList{QStringLiteral("Le chat "), QStringLiteral("sur le lit.")} << QStringList{"echec"}
        << "Passe ATR 3 TRO 1 ERR 1 HLP 0" << QList<Sens>{Sens::Juste, Sens::Oublie, Sens::Oublie};
    QTest::newRow("right sentence: finished once")
        << QStringList{QStringLiteral("Le chat "), QStringLiteral("dort "), QStringLiteral("sur le lit.")}
        << QStringList() << "Fini ATR 3 TRO 3 ERR 0 HLP 0" << QList<Sens>{Sens::Juste, Sens::Juste, Sens::Juste};
  }
  void passer() {
    QFETCH(QStringList, places);
    QFETCH(QStringList, sons);
    QFETCH(QString, resultat);
    QFETCH(QList<Sens>, sens);
    Banc b(Chat + QStringLiteral("[INTRUS]chien¶"));
    b.Place(places);
    QCOMPARE(b.Verifie(true), sons);
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Resultat(), resultat);
    // The sentence in its order, the intruder gone.
    QCOMPARE(b.Reponse(), (QStringList{QStringLiteral("Le chat "), QStringLiteral("dort "),
                                       QStringLiteral("sur le lit.")}));
    QCOMPARE(b.SensReponse(), sens);
    QCOMPARE(b.m.Pieces()[3].lieu, Lieu::Cachee);
    QVERIFY(b.m.Points().BoutonsJeu().suite && !b.m.Points().BoutonsJeu().icones);
  }

  // "Passer" after an intruder was taken for a piece of the same text: the sentence is shown with
  // its own pieces, that piece found, and the intruder leaves the row. taps: piece indices.
  void passerApresUnIntrusJuste_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<QList<Sens>>("sens");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("intruder of the same text") << QStringLiteral("[REP0]la /souris /la /voit¶[INTRUS]la ¶")
                                               << QList<int>{4, 3}
                                               << QList<Sens>{Sens::Juste, Sens::Oublie, Sens::Oublie, Sens::Oublie}
                                               << "Passe ATR 4 TRO 1 ERR 1 HLP 0";
    QTest::newRow("found by fuzzing") << QStringLiteral("[REP0]L% /le /chat/ /souVent¶[INTRUS]chien/ /le /chat¶")
                                      << QList<int>{0, 5, 6, 3}
                                      << QList<Sens>{Sens::Juste, Sens::Juste, Sens::Juste, Sens::Oublie}
                                      << "Passe ATR 4 TRO 3 ERR 1 HLP 0";
  }
  void passerApresUnIntrusJuste() {
    QFETCH(QString, fichier);
    QFETCH(QList<int>, taps);
    QFETCH(QList<Sens>, sens);
    QFETCH(QString, resultat);
    Banc b(fichier);
    for (const int i : std::as_const(taps)) b.m.TouchePiece(i);
    QCOMPARE(b.Verifie(true), QStringList{QStringLiteral("echec")});
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Resultat(), resultat);
    QCOMPARE(b.m.RangeeReponse(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(b.SensReponse(), sens);
    for (int i = b.m.NombreATrouver(); i < b.m.Pieces().size(); ++i)
      QCOMPARE(b.m.Pieces()[i].lieu, Lieu::Cachee);
  }

  // An empty piece in the sentence can never be matched: the pupil can only skip.
  void pieceVideJamaisJuste() {
    Banc b(QStringLiteral("[REP0]un//deux¶"));
    b.Place({QStringLiteral("un"), QStringLiteral("deux")});
    b.Verifie();
    QVERIFY(!b.m.Termine());
  }

  // Autocorrection: each tap is judged at once; a wrong one is logged and counted, and only an
  // intruder is locked: a piece of the sentence tapped too early stays to be placed, even when its
  // text appears inside an intruder.
  void autocorrection() {
    Banc b(QStringLiteral("[TITRE]A¶[REP0]Le /chat /dort.¶[INTRUS]chats/chiens¶[AUTOCORRECTION]1¶"));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    QCOMPARE(b.m.TouchePiece(b.Piece(QStringLiteral("chat "))), Issue::Echec);
    QCOMPARE(b.m.Indication(), QStringLiteral("Seuls les mots correctement placés dans l'ordre s'affichent."));
    QVERIFY(b.m.Pieces()[1].Cliquable());
    const int chiens = 4;
    QCOMPARE(b.m.TouchePiece(chiens), Issue::Echec);
    QVERIFY(b.m.Pieces()[chiens].figee);
    QCOMPARE(b.m.Pieces()[chiens].sens, Sens::Faux);
    QCOMPARE(b.m.TouchePiece(b.Piece(QStringLiteral("Le "))), Issue::Change);
    QCOMPARE(b.SensReponse(), QList<Sens>{Sens::Juste});
    QCOMPARE(b.m.TouchePiece(b.Piece(QStringLiteral("chat "))), Issue::Change);
    // A placed piece takes no more taps.
    QCOMPARE(b.m.TouchePiece(0), Issue::Change);
    QCOMPARE(b.Reponse().size(), 2);
    QCOMPARE(b.m.TouchePiece(b.Piece(QStringLiteral("dort."))), Issue::Fini);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Mise en ordre : A : /chat  - /chiens - "));
  }

  // A piece is right only where a piece of the sentence ends: an intruder that merely begins the
  // expected piece ("pomme" before "pommes.") is wrong, by autocorrection or at a check, and the
  // sentence can still be finished. In the actions, "=V" is "Vérifier".
  void pieceQuiCommenceLaSuivante_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("resultat");
    const QString pommes = QStringLiteral("[REP0]Il /mange /des /pommes.¶[INTRUS]pomme¶");
    const QStringList debut{QStringLiteral("Il "), QStringLiteral("mange "), QStringLiteral("des ")};
    QTest::newRow("autocorrection") << pommes + QStringLiteral("[AUTOCORRECTION]1¶")
                                    << debut + QStringList{QStringLiteral("pomme"), QStringLiteral("pommes.")}
                                    << "Fini ATR 4 TRO 4 ERR 1 HLP 0";
    QTest::newRow("check") << pommes
                           << debut + QStringList{QStringLiteral("pomme"), QStringLiteral("=V"),
                                                  QStringLiteral("pommes."), QStringLiteral("=V")}
                           << "Fini ATR 4 TRO 4 ERR 1 HLP 0";
    QTest::newRow("found by fuzzing")
        << QStringLiteral("[REP0]L% /chats dans l\u2019ordre¶[INTRUS]chat¶[AUTOCORRECTION]1¶")
        << QStringList{QStringLiteral("L% "), QStringLiteral("chat"), QStringLiteral("chats dans l\u2019ordre")}
        << "Fini ATR 2 TRO 2 ERR 1 HLP 0";
  }
  void pieceQuiCommenceLaSuivante() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, actions);
    QFETCH(QString, resultat);
    Banc b(fichier);
    for (const QString& a : std::as_const(actions)) {
      if (a == QLatin1String("=V"))
        b.Verifie();
      else
        b.m.TouchePiece(b.Piece(a));
      QVERIFY2(b.m.Points().Trouves() <= b.m.Points().ATrouver(), qPrintable(a));
    }
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Resultat(), resultat);
  }

  void commentaireDeLAuteur() {
    Banc b(Chat + QStringLiteral("[COM]Bravo, le chat dort !¶"));
    b.Place({QStringLiteral("Le chat "), QStringLiteral("dort "), QStringLiteral("sur le lit.")});
    b.Verifie();
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Bravo, le chat dort !"));
  }

  // Starting again: counters at zero, the answer log keeps the earlier attempts.
  void recommencer() {
    Banc b(Chat);
    b.Place({QStringLiteral("dort ")});
    b.Verifie();
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QVERIFY(b.m.RangeeReponse().isEmpty());
    QCOMPARE(b.m.Reserve().size(), 3);
    QVERIFY(b.m.Points().Journal().endsWith(QStringLiteral("/dort - ")));
  }
};

QTEST_MAIN(TstModelePhrase)
#include "tst_modele_phrase.moc"
