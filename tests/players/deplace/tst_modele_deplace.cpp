/*
 * Tests the moving-groups model by driving it the way a pupil would and checking what the screen,
 * the score and the log show afterwards. Each test builds a Banc, which loads an exercise text and
 * prepares the model. The test then taps groups, checks, skips, presses "Impossible" or restarts,
 * and compares the row, the comment, the sounds, the group places, the result summary and the
 * journal. Banc's helpers find groups by their written text, so rows of taps read as sentences
 * rather than indices.
 */
#include <QtTest>

#include "players/deplace/modele_deplace.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Lieu = ModeleDeplace::Lieu;
using Traits = ModeleDeplace::Traits;

// Registers Sens with Qt's type system, which QTest::addColumn<Sens> in impossible_data and
// QFETCH(Sens, ...) in impossible both need.
Q_DECLARE_METATYPE(Sens)

namespace {

// A moving-groups model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  // Declared before the model, so it is constructed before the model and destroyed after it.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleDeplace m;

  // Every test starts from a model that has been loaded and then prepared; the tests that restart
  // repeat the Initialise then Prepare pair themselves.
  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // The group whose text as written is texte.
  int Groupe(const QString& texte) const {
    // A linear search where the first group with that exact text wins; -1 comes back when none
    // matches, and Touche passes it on to ToucheGroupe unchanged.
    for (int i = 0; i < m.Groupes().size(); ++i)
      if (m.Groupes()[i].texte == texte) return i;
    return -1;
  }
  // Taps these groups in order; the sounds heard.
  QStringList Touche(const QStringList& textes) {
    QStringList sons;
    for (const QString& t : textes)
      for (SonEffet s : Deroule(m.ToucheGroupe(Groupe(t)))) sons << NomSon(s);
    return sons;
  }
  // With passer true this is the skip path used by passer and finUneSeuleFois; otherwise it is the
  // ordinary "Vérifier".
  QStringList Verifie(bool passer = false) {
    QStringList sons;
    for (SonEffet s : Deroule(m.Verifie(passer))) sons << NomSon(s);
    return sons;
  }
  QStringList Affiches() const {
    QStringList r;
    // Rangee holds group indices in row order, so this gives the displayed texts left to right as
    // the pupil placed them.
    for (int i : m.Rangee()) r << m.TexteAffiche(i);
    return r;
  }
  QList<Lieu> Lieux() const {
    QList<Lieu> l;
    // Places come in the order of Groupes, not the row order, so tests can compare them against
    // fixed lists.
    for (const auto& g : m.Groupes()) l << g.lieu;
    return l;
  }
  // Compared against strings of the form "Fini ATR 2 TRO 2 ERR 0 HLP 0", where the first word
  // gives how the screen ended.
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Journal(); }
};

// Three groups with the last marked to move, and one answer to find.
const QString Chat = QStringLiteral("[TITRE]Le chat¶[DEPART]Le chat/dort/$dans le salon.¶"
                                    "[REP]Dans le salon, le chat dort.¶[NREP]1¶");
// Two places for the group: at the front, or between the subject and the verb.
const QString Matin = QStringLiteral("[TITRE]Le matin¶[DEPART]Léo /mange /une pomme /$le matin.¶"
                                     "[REP]Le matin, Léo mange une pomme.|Léo, le matin, mange une pomme.¶[NREP]2¶");
// Group texts keep the blank written before each slash, so "Léo /" gives the group "Léo ", and
// Touche must use that exact text.
const QStringList MatinDevant = {QStringLiteral("le matin."), QStringLiteral("Léo "), QStringLiteral("mange "),
                                 QStringLiteral("une pomme ")};
const QStringList MatinMilieu = {QStringLiteral("Léo "), QStringLiteral("le matin."), QStringLiteral("mange "),
                                 QStringLiteral("une pomme ")};
const QStringList MatinDepart = {QStringLiteral("Léo "), QStringLiteral("mange "), QStringLiteral("une pomme "),
                                 QStringLiteral("le matin.")};
// The verb comes first, so this matches no answer and is logged as "Mange léo une pomme le matin -
// ".
const QStringList MatinFaux = {QStringLiteral("mange "), QStringLiteral("Léo "), QStringLiteral("une pomme "),
                               QStringLiteral("le matin.")};
// The journal as it stands before any wrong proposal; refused proposals are appended after it,
// while right ones leave it unchanged.
const QString Debut = QStringLiteral("2024/03/15 Déplacement : Le matin : ");

}  // namespace

// Each private slot is a test, and a slot named x_data supplies the rows that the slot x reads
// with QFETCH.
class TstModeleDeplace : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("groupes");
    QTest::addColumn<QList<bool>>("aDeplacer");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<int>("aTrouver");
    QTest::addColumn<bool>("impossible");
    QTest::addColumn<bool>("vide");
    QTest::newRow("groups, marks and blanks kept")
        << QStringLiteral("[DEPART]Le chat /dort /$dans le salon.¶[REP]Dans le salon, le chat dort.¶[NREP]1¶")
        << QStringList{QStringLiteral("Le chat "), QStringLiteral("dort "), QStringLiteral("dans le salon.")}
        << QList<bool>{false, false, true} << QStringList{QStringLiteral("Dans le salon, le chat dort.")} << 1
        << false << false;
    // A blank group and the trailing empty group are dropped, and "tr$ois" shows that a "$"
    // anywhere marks the group and is removed from it. Empty and blank answers are skipped, "2abc"
    // reads as 2, and [AFFIMPOSSIBLE]3 counts as set.
    QTest::newRow("blank groups and empty answers left out")
        << QStringLiteral("[DEPART]un/ /$deux//tr$ois/¶[REP]a||  |b¶[NREP]2abc¶[AFFIMPOSSIBLE]3¶")
        << QStringList{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")}
        << QList<bool>{false, true, true} << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 2 << true
        << false;
    // With no [REP] line the answer list is empty, and -3 gives 0 answers to find.
    QTest::newRow("negative count read as none")
        << QStringLiteral("[DEPART]Il pleut /$ce soir.¶[NREP]-3¶[AFFIMPOSSIBLE]1¶")
        << QStringList{QStringLiteral("Il pleut "), QStringLiteral("ce soir.")} << QList<bool>{false, true}
        << QStringList() << 0 << true << false;
    // The exercise counts as empty, yet the answers and count are still read from the file.
    QTest::newRow("under 3 characters: empty")
        << QStringLiteral("[DEPART]a/¶[REP]a¶") << QStringList() << QList<bool>() << QStringList{QStringLiteral("a")}
        << 0 << false << true;
    // Nothing a pupil could see or tap.
    QTest::newRow("slashes, blanks and marks only: empty")
        << QStringLiteral("[DEPART]/ / $ /$$//¶[REP]a¶[NREP]1¶") << QStringList() << QList<bool>()
        << QStringList{QStringLiteral("a")} << 1 << false << true;
    // A null QString leaves every field at its empty or zero value and the exercise empty.
    QTest::newRow("no file at all") << QString() << QStringList() << QList<bool>() << QStringList() << 0 << false
                                    << true;
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, groupes);
    QFETCH(QList<bool>, aDeplacer);
    QFETCH(QStringList, reponses);
    QFETCH(int, aTrouver);
    QFETCH(bool, impossible);
    QFETCH(bool, vide);
    Banc b(fichier);
    QCOMPARE(b.m.ExerciceVide(), vide);
    QCOMPARE(b.m.Fichier().reponses, reponses);
    QCOMPARE(b.m.Fichier().aTrouver, aTrouver);
    QCOMPARE(b.m.Fichier().impossible, impossible);
    // Groups are only compared for non-empty exercises, and every group must start in the Reserve.
    if (vide) return;
    QStringList textes;
    QList<bool> marques;
    for (const auto& g : b.m.Groupes()) {
      textes << g.texte;
      marques << g.aDeplacer;
      // Every group starts in the Reserve, before anything is tapped.
      QCOMPARE(g.lieu, Lieu::Reserve);
    }
    QCOMPARE(textes, groupes);
    QCOMPARE(marques, aDeplacer);
  }

  void normalisation_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("avecBlancs");
    QTest::addColumn<QString>("sansBlancs");
    // Worked example: the comma and "!" are dropped but the blank before "!" stays, giving the
    // trailing blank in "dort ".
    QTest::newRow("case, punctuation, blanks") << QStringLiteral("Dans le salon, le chat dort !")
                                               << QStringLiteral("dans le salon le chat dort ")
                                               << QStringLiteral("danslesalonlechatdort");
    // "ë", "œ" and the hyphen are dropped, while "à", "ç" and the digits stay.
    QTest::newRow("French letters and digits kept, others dropped")
        << QStringLiteral("À 10 h, Noël mange œufs-çà") << QStringLiteral("à 10 h nol mange ufsçà")
        << QStringLiteral("à10hnolmangeufsçà");
    // Word writes the typographic apostrophe; a keyboard writes the straight one.
    QTest::newRow("typographic apostrophe is an apostrophe")
        << QStringLiteral("L’enfant l'aime") << QStringLiteral("l'enfant l'aime") << QStringLiteral("l'enfantl'aime");
    // Each of the three non-breaking spaces becomes a blank and "?", "«" and "»" vanish, giving
    // three blanks between "quoi" and "oui" and one at the end.
    QTest::newRow("non-breaking spaces are blanks")
        << QStringLiteral("Quoi\u00A0? «\u00A0oui\u00A0»") << QStringLiteral("quoi   oui ")
        << QStringLiteral("quoioui");
  }
  void normalisation() {
    QFETCH(QString, texte);
    QFETCH(QString, avecBlancs);
    QFETCH(QString, sansBlancs);
    // With true, blanks are kept; with false, all of them are removed.
    QCOMPARE(NormaliseTexte(texte, true), avecBlancs);
    QCOMPARE(NormaliseTexte(texte, false), sansBlancs);
  }

  // The group clicked first goes to the front with a capital; case, blanks and punctuation do
  // not matter in the comparison; the screen ends with "Parfait !".
  void deplacementJuste() {
    Banc b(Chat);
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur les éléments dans l'ordre où vous voulez les mettre."));
    QVERIFY(b.m.Points().BoutonsJeu().icones && !b.m.Points().BoutonsJeu().verifier);
    QVERIFY(b.m.ImpossibleVisible() == false);
    b.Touche({QStringLiteral("dans le salon."), QStringLiteral("Le chat")});
    // The first group placed gains a capital and loses its final period ("dans le salon." shows as
    // "Dans le salon"), and "Le chat" in second place is lowered.
    QCOMPARE(b.Affiches(), (QStringList{QStringLiteral("Dans le salon"), QStringLiteral("le chat")}));
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur un élément placé pour l'enlever."));
    QCOMPARE(b.m.EtatTraits(), Traits::Actif);
    // "Vérifier" waits for the whole sentence.
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    b.Touche({QStringLiteral("dort")});
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    // The displayed texts are joined with no separator added, which is why words run together
    // here.
    QCOMPARE(b.m.Phrase(), QStringLiteral("Dans le salonle chatdort"));
    // A right answer plays no sound.
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.m.SensCommentaire(), Sens::Juste);
    QCOMPARE(b.m.ListeReponses(), QStringList{QStringLiteral("Dans le salon, le chat dort.")});
    QVERIFY(!b.m.ReponsesMontrees());
    // Once the screen is won, every group is hidden.
    QCOMPARE(b.Lieux(), (QList<Lieu>{Lieu::Cachee, Lieu::Cachee, Lieu::Cachee}));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QVERIFY(b.m.Points().BoutonsJeu().suite && !b.m.Points().BoutonsJeu().icones);
    QVERIFY(b.m.Indication().isEmpty());
  }

  // A placed group taken back goes home with its text as written; the others close up and the
  // new first one takes the capital.
  void reprendreUnGroupe() {
    Banc b(Chat);
    b.Touche({QStringLiteral("Le chat"), QStringLiteral("dans le salon."), QStringLiteral("dort")});
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    // Tapping a group already on the row takes it off.
    b.Touche({QStringLiteral("Le chat")});
    QCOMPARE(b.m.Groupes()[0].lieu, Lieu::Reserve);
    // Back home, it shows its original text again, capital included.
    QCOMPARE(b.m.TexteAffiche(0), QStringLiteral("Le chat"));
    // The next group closes up into first place and takes the capital: "Dans le salon".
    QCOMPARE(b.Affiches(), (QStringList{QStringLiteral("Dans le salon"), QStringLiteral("dort")}));
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
  }

  // The starting order counts nothing; a wrong order counts one error, is logged and plays the
  // failure sound; so does an answer already found.
  void refus_data() {
    QTest::addColumn<QList<QStringList>>("essais");
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<QStringList>("sons");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<int>("trouves");
    // The starting order draws no sound, no error and no journal entry.
    QTest::newRow("starting sentence") << QList<QStringList>{MatinDepart}
                                       << QStringLiteral("Ça ne compte pas, c'est la phrase de départ !")
                                       << QStringList() << Debut << 0 << 0;
    QTest::newRow("no answer") << QList<QStringList>{MatinFaux}
                               << QStringLiteral("Ce déplacement n'est pas possible")
                               << QStringList{QStringLiteral("echec")}
                               << Debut + QStringLiteral("Mange léo une pomme le matin - ") << 1 << 0;
    // The first proposal is found (one answer found); the second identical one counts as an error.
    // The log shows "Le matin" and "léo" joined, because displayed texts are concatenated without
    // blanks.
    QTest::newRow("answer already found")
        << QList<QStringList>{MatinDevant, MatinDevant}
        << QStringLiteral("Vous avez déjà proposé ce déplacement !") << QStringList{QStringLiteral("echec")}
        << Debut + QStringLiteral("Le matinléo mange une pomme - ") << 1 << 1;
  }
  void refus() {
    QFETCH(QList<QStringList>, essais);
    QFETCH(QString, commentaire);
    QFETCH(QStringList, sons);
    QFETCH(QString, journal);
    QFETCH(int, erreurs);
    QFETCH(int, trouves);
    Banc b(Matin);
    QStringList entendus;
    // Each attempt is tapped and then checked, and only the sounds of the last check are kept.
    for (const QStringList& essai : essais) {
      b.Touche(essai);
      entendus = b.Verifie();
    }
    QCOMPARE(b.m.Commentaire(), commentaire);
    QCOMPARE(b.m.SensCommentaire(), Sens::Faux);
    QCOMPARE(b.m.EtatTraits(), Traits::Refus);
    QCOMPARE(entendus, sons);
    QCOMPARE(b.Journal(), journal);
    QCOMPARE(b.m.Points().Erreurs(), erreurs);
    QCOMPARE(b.m.Points().Trouves(), trouves);
    // Still in play, the row as it was; "Vérifier" comes back when the row is completed again.
    QVERIFY(b.m.EnJeu() && !b.m.Termine());
    // The four groups stay on the row after a refusal.
    QCOMPARE(b.m.Rangee().size(), 4);
    QVERIFY(!b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);
    // Taking the first group off and placing it again completes the row once more, which brings
    // "Vérifier" back.
    const int premier = b.m.Rangee().first();
    b.m.ToucheGroupe(premier);
    b.m.ToucheGroupe(premier);
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
  }

  // Two answers to find: the first sends every group home, the second ends the screen.
  void deuxReponses() {
    Banc b(Matin);
    // MatinMilieu matches the second answer written in the file, so the answer list shows that
    // answer as written.
    b.Touche(MatinMilieu);
    b.Verifie();
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Bien, il existe une autre possibilité."));
    QCOMPARE(b.m.SensCommentaire(), Sens::Juste);
    QCOMPARE(b.m.ListeReponses(), QStringList{QStringLiteral("Léo, le matin, mange une pomme.")});
    QVERIFY(b.m.Rangee().isEmpty());
    // After a found answer that is not the last one, the row is emptied and all four groups return
    // to the Reserve.
    QCOMPARE(b.Lieux(), QList<Lieu>(4, Lieu::Reserve));
    QVERIFY(b.m.EnJeu());
    b.Touche(MatinDevant);
    b.Verifie();
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.m.ListeReponses(), (QStringList{QStringLiteral("Léo, le matin, mange une pomme."),
                                               QStringLiteral("Le matin, Léo mange une pomme.")}));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
    // Right answers never add to the journal.
    QCOMPARE(b.Journal(), Debut);
  }

  // Two answers written apart by punctuation alone are one move: proposing it twice finds it once.
  void reponsesEgalesSaufPonctuation() {
    // The first two answers differ only in punctuation, so they are the same move. With [NREP]2,
    // finding that move once leaves the third answer, and the game stays in play.
    Banc b(QStringLiteral("[TITRE]T¶[DEPART]Léo /mange /$le matin.¶"
                          "[REP]Le matin, Léo mange.|Le matin Léo mange !|Léo, le matin, mange.¶[NREP]2¶"));
    const QStringList devant = {QStringLiteral("le matin."), QStringLiteral("Léo "), QStringLiteral("mange ")};
    b.Touche(devant);
    b.Verifie();
    b.Touche(devant);
    b.Verifie();
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Vous avez déjà proposé ce déplacement !"));
    QCOMPARE(b.m.Points().Trouves(), 1);
    QCOMPARE(b.m.Points().Erreurs(), 1);
    QVERIFY(b.m.EnJeu());
  }

  // Autocorrection: every tap is judged; wrong or unfinished sentences count nothing, and the
  // screen ends as soon as the last answer is built.
  void autocorrection() {
    Banc b(Matin + QStringLiteral("[AUTOCORRECTION]1¶"));
    // With autocorrection, a full but wrong row makes no sound and sets no comment.
    QCOMPARE(b.Touche(MatinFaux), QStringList());
    QVERIFY(b.m.Commentaire().isEmpty());
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    // Taken back one by one, down to an empty row: nothing judged.
    for (const QString& t : MatinFaux) b.Touche({t});
    QVERIFY(b.m.Rangee().isEmpty());
    b.Touche(MatinDepart);
    // Completing the row in the starting order is judged at once, without a check.
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Ça ne compte pas, c'est la phrase de départ !"));
    for (const QString& t : MatinDepart) b.Touche({t});
    b.Touche(MatinDevant);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Bien, il existe une autre possibilité."));
    QVERIFY(b.m.Rangee().isEmpty());
    // The same move again: nothing counted, no error.
    b.Touche(MatinDevant);
    QVERIFY(b.m.Commentaire().isEmpty());
    for (const QString& t : MatinDevant) b.Touche({t});
    b.Touche(MatinMilieu);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), Debut);
  }

  // "Impossible": the end when no group can be moved, a hint to go on otherwise.
  void impossible_data() {
    QTest::addColumn<int>("nrep");
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<Sens>("sens");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("no move possible") << 0 << QStringLiteral("Effectivement, on ne peut pas déplacer le groupe !")
                                      << Sens::Juste << QStringLiteral("Fini ATR 0 TRO 1 ERR 0 HLP 0");
    QTest::newRow("a move exists") << 1 << QStringLiteral("Si, on peut déplacer le groupe. Essayez !") << Sens::Oublie
                                   << QStringLiteral("Ferme ATR 1 TRO 0 ERR 0 HLP 0");
  }
  void impossible() {
    QFETCH(int, nrep);
    QFETCH(QString, commentaire);
    QFETCH(Sens, sens);
    QFETCH(QString, resultat);
    // Only "mange" is marked. With nrep 0 nothing is expected, so "Impossible" is right; with nrep
    // 1 it is wrong.
    Banc b(QStringLiteral("[TITRE]T¶[DEPART]Il /$mange /une pomme.¶[REP]Il une pomme mange¶[AFFIMPOSSIBLE]1¶[NREP]") +
           QString::number(nrep) + QStringLiteral("¶"));
    QVERIFY(b.m.ImpossibleVisible());
    // Pressing "Impossible" hides its button in both cases.
    b.m.Impossible();
    QVERIFY(!b.m.ImpossibleVisible());
    QCOMPARE(b.m.Commentaire(), commentaire);
    QCOMPARE(b.m.SensCommentaire(), sens);
    QCOMPARE(b.Resultat(), resultat);
    // The screen ends only when no move was expected. Otherwise the result is "Ferme" with nothing
    // found, and the comment's sense is Oublie.
    QCOMPARE(b.m.EnJeu(), nrep != 0);
    // The groups stay where they were.
    QCOMPARE(b.Lieux(), QList<Lieu>(3, Lieu::Reserve));
    // "Recommencer" brings the button back.
    if (nrep == 0) return;
    // Initialise then Prepare restores the button for another try.
    b.m.Initialise();
    b.m.Prepare();
    QVERIFY(b.m.ImpossibleVisible());
  }

  // "Passer" lists every possible answer, hides the groups and counts the answers found so far.
  void passer() {
    Banc b(Matin);
    // One logged error first; then removing the first group leaves the row incomplete, which shows
    // that skipping does not need a full row.
    b.Touche(MatinFaux);
    b.Verifie();
    b.Touche({MatinFaux.first()});
    QCOMPARE(b.Verifie(true), QStringList());
    QVERIFY(b.m.ReponsesMontrees());
    // Skipping lists every answer from the file, not just those found.
    QCOMPARE(b.m.ListeReponses(), b.m.Fichier().reponses);
    QCOMPARE(b.Lieux(), QList<Lieu>(4, Lieu::Cachee));
    QVERIFY(b.m.Commentaire().isEmpty());
    // The error made before skipping is kept in the "Passe" result.
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 2 TRO 0 ERR 1 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut + QStringLiteral("Mange léo une pomme le matin - "));
  }

  // However the screen ended, it ends once: later taps, checks and "Impossible" change nothing.
  void finUneSeuleFois_data() {
    QTest::addColumn<QString>("fin");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("right") << QStringLiteral("juste") << QStringLiteral("Fini ATR 0 TRO 1 ERR 0 HLP 0");
    QTest::newRow("skipped") << QStringLiteral("passer") << QStringLiteral("Passe ATR 0 TRO 0 ERR 0 HLP 0");
    QTest::newRow("impossible") << QStringLiteral("impossible") << QStringLiteral("Fini ATR 0 TRO 1 ERR 0 HLP 0");
  }
  void finUneSeuleFois() {
    QFETCH(QString, fin);
    QFETCH(QString, resultat);
    // "[NREP]" 0 and an answer written all the same: every way to end is open.
    Banc b(QStringLiteral("[TITRE]T¶[DEPART]Il /$mange /une pomme.¶[REP]Il une pomme mange¶[AFFIMPOSSIBLE]1¶"
                          "[NREP]0¶[AUTOCORRECTION]1¶"));
    if (fin == QLatin1String("juste"))
      b.Touche({QStringLiteral("Il "), QStringLiteral("une pomme."), QStringLiteral("mange ")});
    else if (fin == QLatin1String("passer"))
      b.Verifie(true);
    else
      b.m.Impossible();
    QCOMPARE(b.Resultat(), resultat);
    const QList<Lieu> lieux = b.Lieux();
    const QString journal = b.m.Points().Resultat().journal;
    // After the end, no tap on any group makes a sound.
    for (int i = 0; i < b.m.Groupes().size(); ++i) QCOMPARE(Deroule(b.m.ToucheGroupe(i)), QList<SonEffet>());
    b.Verifie();
    b.Verifie(true);
    b.m.Impossible();
    // Places, result and journal were snapshotted right after the end and must be unchanged by
    // every later action.
    QCOMPARE(b.Lieux(), lieux);
    QCOMPARE(b.Resultat(), resultat);
    QCOMPARE(b.m.Points().Resultat().journal, journal);
  }

  // A sentence written in Word ("l’enfant") is found by a pupil whose answer reads "l'enfant",
  // and the other way round; a non-breaking space separates words.
  void apostropheTypographique_data() {
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("reponse");
    QTest::newRow("typographic in the sentence") << QStringLiteral("L’enfant /joue /$dans l’herbe.")
                                                 << QStringLiteral("Dans l'herbe, l'enfant joue.");
    QTest::newRow("typographic in the answer") << QStringLiteral("L'enfant /joue /$dans l'herbe.")
                                               << QStringLiteral("Dans l’herbe, l’enfant joue.");
    QTest::newRow("non-breaking spaces") << QStringLiteral("L’enfant\u00A0/joue\u00A0/$dans l’herbe\u00A0!")
                                         << QStringLiteral("Dans l'herbe, l'enfant joue !");
  }
  void apostropheTypographique() {
    QFETCH(QString, depart);
    QFETCH(QString, reponse);
    Banc b(QStringLiteral("[TITRE]T¶[DEPART]") + depart + QStringLiteral("¶[REP]") + reponse +
           QStringLiteral("¶[NREP]1¶"));
    // Taps by index: the marked group (2), then the subject (0), then the verb (1).
    b.m.ToucheGroupe(2);
    b.m.ToucheGroupe(0);
    b.m.ToucheGroupe(1);
    // The displayed text always shows a straight apostrophe. Only the first ten characters are
    // compared, so the test does not depend on how the sentence ends.
    QCOMPARE(b.m.TexteAffiche(2).left(10), QStringLiteral("Dans l'her"));
    // The second group is lowered, gets a straight apostrophe and ends with an ordinary blank,
    // even in the row written with a non-breaking space.
    QCOMPARE(b.m.TexteAffiche(0), QStringLiteral("l'enfant "));
    b.Verifie();
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Parfait !"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // "Recommencer": counters at zero, the groups home again; the answer log keeps what it had.
  void recommencer() {
    Banc b(Matin);
    b.Touche(MatinFaux);
    b.Verifie();
    // Restarting clears the errors, row, answer list and comment, and returns the traits to Repos,
    // while keeping the count to find (2) and the journal.
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().ATrouver(), 2);
    QVERIFY(b.m.Rangee().isEmpty() && b.m.ListeReponses().isEmpty() && b.m.Commentaire().isEmpty());
    QCOMPARE(b.m.EtatTraits(), Traits::Repos);
    QCOMPARE(b.Journal(), Debut + QStringLiteral("Mange léo une pomme le matin - "));
    b.Touche(MatinDevant);
    b.Verifie();
    b.Touche(MatinMilieu);
    b.Verifie();
    // After the restart, the earlier error is gone from the result.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // A group of punctuation alone stays readable on the answer row.
  void groupeSansLettres() {
    // The groups are "Il pleut", "!" and "ce soir", with "!" marked.
    Banc b(QStringLiteral("[DEPART]Il pleut/$!/ce soir¶[REP]Il pleut ce soir !¶[NREP]1¶"));
    b.m.ToucheGroupe(1);
    // Placed first, a punctuation-only group keeps its text as written.
    QCOMPARE(b.m.TexteAffiche(1), QStringLiteral("!"));
    b.m.ToucheGroupe(0);
    b.m.ToucheGroupe(2);
    // Removing "!" and placing it again puts it last, so the sentence reads "Il pleutce soir!".
    b.m.ToucheGroupe(1);
    b.m.ToucheGroupe(1);
    QCOMPARE(b.m.Phrase(), QStringLiteral("Il pleutce soir!"));
  }
};

// Generates the main function that runs every test slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstModeleDeplace)
#include "tst_modele_deplace.moc"
