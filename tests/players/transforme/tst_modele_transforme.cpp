#include <QtTest>

#include "players/transforme/modele_transforme.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

namespace {

// A transformation model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleTransforme m;
  QList<SonEffet> sonsPrepare;

  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    sonsPrepare = Deroule(m.Prepare());
  }
  QList<SonEffet> Tape(const QString& texte) { return Deroule(m.ChangeTexte(texte)); }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
};

const QString Pluriel = QStringLiteral(
    "[TITRE]Pluriel¶[CONSIGNE]Mets la phrase|au pluriel.¶[EXERCICE]Le chat dort.¶"
    "[REP0]Les chats dorment.¶[COM0]  On ajoute un s.  ¶[REP1]Des chats dorment.¶[COM1]Aussi juste.¶");

}  // namespace

class TstModeleTransforme : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Whether a typed sentence is taken for the accepted one, with each tolerance.
  void jugement_data() {
    QTest::addColumn<QString>("tolerances");
    QTest::addColumn<QString>("attendue");
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<bool>("juste");
    QTest::newRow("as written") << "" << "Il pleut." << "Il pleut." << true;
    QTest::newRow("case counts") << "" << "Il pleut." << "il pleut." << false;
    QTest::newRow("case ignored") << "[TMAJ]1" << "Il pleut." << "IL PLEUT." << true;
    QTest::newRow("blanks doubled and at the ends") << "" << "Il  pleut." << "  Il pleut.   " << true;
    QTest::newRow("a non-breaking space is a blank") << "" << QString("Oui") + QChar(0xA0) + "!" << "Oui  !" << true;
    QTest::newRow("punctuation counts") << "" << "Il pleut." << "Il pleut" << false;
    QTest::newRow("punctuation: final stop") << "[TPON]1" << "Il pleut." << "Il pleut" << true;
    // The comma's blank must not leave two blanks in a row.
    QTest::newRow("punctuation: comma") << "[TPON]1" << "Oui, merci" << "Oui merci" << true;
    QTest::newRow("punctuation: marks in a row") << "[TPON]1" << "Quoi ?!" << "Quoi" << true;
    QTest::newRow("punctuation does not join words") << "[TPON]1" << "Oui, merci" << "Ouimerci" << false;
    QTest::newRow("accents count") << "" << "l'école" << "l'ecole" << false;
    QTest::newRow("accents folded") << "[TACC]1" << "l'école" << "l ecole" << true;
    QTest::newRow("folding knows no capitals") << "[TACC]1¶[TMAJ]1" << "École" << "ecole" << false;
    QTest::newRow("folding then lower case") << "[TACC]1¶[TMAJ]1" << "école" << "ECOLE" << true;
    QTest::newRow("all three") << "[TACC]1¶[TMAJ]1¶[TPON]1" << "Léa, viens ici !" << "lea viens ici" << true;
    QTest::newRow("option other than 1 is off") << "[TMAJ]2" << "Il pleut." << "il pleut." << false;
  }
  void jugement() {
    QFETCH(QString, tolerances);
    QFETCH(QString, attendue);
    QFETCH(QString, tapee);
    QFETCH(bool, juste);
    Banc b(QStringLiteral("[EXERCICE]Départ¶[REP0]") + attendue + QStringLiteral("¶") + tolerances +
           QStringLiteral("¶"));
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.Tape(tapee), juste ? QList<SonEffet>{SonEffet::Reussi} : QList<SonEffet>{});
    QCOMPARE(b.m.Termine(), juste);
    QCOMPARE(b.m.SensPhrase(), juste ? Sens::Juste : Sens::Neutre);
    // Found through a tolerance: the box then shows the author's sentence.
    QCOMPARE(b.m.Texte(), juste ? attendue : tapee);
    QCOMPARE(b.Resultat(), juste ? QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0")
                                 : QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // The accepted sentences that count, in order, each with its own comment.
  void lecture() {
    Banc b(QStringLiteral("[EXERCICE]abc¶[REP0]Un.¶[COM0]c0¶[REP2]Deux.¶[COM1]c1¶[COM2]  c2 ¶[REP3]   ¶"
                          "[COM3]c3¶[REP4]Trois.¶[MONTRER]01¶[TPON]1¶[REP1]¶"));
    QCOMPARE(b.m.Fichier().phrases, (QStringList{"Un.", "Deux.", "Trois."}));
    QCOMPARE(b.m.Fichier().commentaires, (QStringList{"c0", "c2", ""}));
    QVERIFY(b.m.Fichier().montrer);
    // With the punctuation tolerated, a sentence of marks alone would take an emptied box for right.
    Banc p(QStringLiteral("[EXERCICE]abc¶[REP0]?!¶[TPON]1¶"));
    QVERIFY(p.m.Fichier().phrases.isEmpty());
    QVERIFY(p.Tape(QString()).isEmpty());
    QVERIFY(!p.m.Termine());
  }

  // Working: wrong texts count nothing; the second accepted sentence ends the screen with its
  // comment; nothing after that is judged; no answer log.
  void cheminPrincipal() {
    Banc b(Pluriel);
    QVERIFY(b.sonsPrepare.isEmpty());
    QCOMPARE(b.m.ConsigneAffichee(), QStringLiteral("Mets la phrase au pluriel."));
    QCOMPARE(b.m.Texte(), QStringLiteral("Le chat dort."));
    QVERIFY(!b.m.Verrouille());
    QCOMPARE(b.m.Indication(), IndicationTransforme);
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(boutons.icones && !boutons.commencer && !boutons.suite && !boutons.verifier);
    QVERIFY(b.Tape(QStringLiteral("Les chat dort.")).isEmpty());
    QVERIFY(b.Tape(QStringLiteral("Les chats dorment")).isEmpty());
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.Tape(QStringLiteral("Des  chats dorment.")), QList<SonEffet>{SonEffet::Reussi});
    QCOMPARE(b.m.PhraseTrouvee(), 1);
    QCOMPARE(b.m.Texte(), QStringLiteral("Des chats dorment."));
    QCOMPARE(b.m.Corrige(), QStringLiteral("Aussi juste."));
    QVERIFY(b.m.Verrouille());
    QVERIFY(b.m.Indication().isEmpty());
    QVERIFY(boutons.suite && !boutons.icones);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, QString());
    QVERIFY(b.Tape(QStringLiteral("Les chats dorment.")).isEmpty());
    QCOMPARE(b.m.PhraseTrouvee(), 1);
    b.m.MontreCorrige();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // "Passer" shows the first accepted sentence and its comment, whatever was typed; without any
  // accepted sentence, an empty box.
  void passer_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("montree");
    QTest::addColumn<QString>("commentaire");
    QTest::newRow("first sentence, not the one nearest") << Pluriel << "Les chats dorment." << "On ajoute un s.";
    QTest::newRow("no accepted sentence") << QStringLiteral("[EXERCICE]Le chat dort.¶[COM0]rien¶") << "" << "";
  }
  void passer() {
    QFETCH(QString, fichier);
    QFETCH(QString, montree);
    QFETCH(QString, commentaire);
    Banc b(fichier);
    b.Tape(QStringLiteral("Des chats dorm"));
    b.m.Points().AjouteAide();
    b.m.MontreCorrige();
    QCOMPARE(b.m.Texte(), montree);
    QCOMPARE(b.m.SensPhrase(), Sens::Oublie);
    QCOMPARE(b.m.Corrige(), commentaire);
    QVERIFY(b.m.Verrouille());
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 1 TRO 0 ERR 0 HLP 1"));
    QVERIFY(b.Tape(montree).isEmpty());
  }

  // "[MONTRER]": the first sentence shown and not judged, "Commencer" then; a start sentence
  // already right ends the screen as soon as it is written into the box.
  void montrerEtCommencer() {
    Banc b(Pluriel + QStringLiteral("[MONTRER]1¶"));
    QVERIFY(b.sonsPrepare.isEmpty());
    QVERIFY(!b.m.EnJeu());
    QCOMPARE(b.m.Texte(), QStringLiteral("Les chats dorment."));
    QCOMPARE(b.m.SensPhrase(), Sens::Montre);
    QVERIFY(b.m.Points().BoutonsJeu().commencer);
    QVERIFY(!b.m.Points().BoutonsJeu().icones);
    QVERIFY(b.Tape(QStringLiteral("Les chats dorment.")).isEmpty());
    QVERIFY(!b.m.Termine());
    QVERIFY(Deroule(b.m.Commence()).isEmpty());
    QCOMPARE(b.m.Texte(), QStringLiteral("Le chat dort."));
    QCOMPARE(b.m.SensPhrase(), Sens::Neutre);
    QVERIFY(!b.m.Points().BoutonsJeu().commencer);

    Banc deja(QStringLiteral("[EXERCICE]Il pleut.¶[REP0]il pleut¶[TMAJ]1¶[TPON]1¶[MONTRER]1¶"));
    QCOMPARE(Deroule(deja.m.Commence()), QList<SonEffet>{SonEffet::Reussi});
    QCOMPARE(deja.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    Banc aussitot(QStringLiteral("[EXERCICE]Il pleut.¶[REP0]Il pleut.¶"));
    QCOMPARE(aussitot.sonsPrepare, QList<SonEffet>{SonEffet::Reussi});
    QVERIFY(aussitot.m.Termine());
  }

  // "Recommencer": back to the start sentence, counters at zero.
  void recommencer() {
    Banc b(Pluriel);
    b.Tape(QStringLiteral("Les chats"));
    b.m.Points().AjouteAide();
    b.m.Initialise();
    QVERIFY(!b.m.EnJeu());
    QVERIFY(b.m.Texte().isEmpty());
    Deroule(b.m.Prepare());
    QCOMPARE(b.m.Texte(), QStringLiteral("Le chat dort."));
    QVERIFY(b.m.EnJeu());
    b.Tape(QStringLiteral("Les chats dorment."));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // A start sentence shorter than 3 characters (blanks aside) makes the exercise empty.
  void exerciceVide_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("vide");
    QTest::newRow("no file") << "" << true;
    QTest::newRow("two letters") << "[EXERCICE]ab¶[REP0]abc¶" << true;
    QTest::newRow("two letters and blanks") << "[EXERCICE]  ab  ¶" << true;
    QTest::newRow("three letters") << "[EXERCICE]abc¶" << false;
  }
  void exerciceVide() {
    QFETCH(QString, fichier);
    QFETCH(bool, vide);
    ModeleTransforme m;
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    QCOMPARE(m.ExerciceVide(), vide);
  }
};

QTEST_GUILESS_MAIN(TstModeleTransforme)
#include "tst_modele_transforme.moc"
