/*
 * Tests the multiple-choice model with no screen at all. Each case loads a file text into a Banc,
 * drives clicks, checks and passes through the Reaction values the model returns, then compares
 * answer states, prompts, the result summary and the log. Banc plays every Reaction through
 * Deroule and records, at each sound, which answers became judged, so each effect string ties a
 * sound to the answers it goes with. Data-driven cases share one slot body per table.
 */
#include <QtTest>

#include "players/qcm/modele_qcm.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

namespace {

// A model loaded from a file text ("¶" for CR LF), its day fixed, and the effects it asked for.
struct Banc {
  // The fixed day gives every log the prefix held in Debut.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleQCM m;
  // "answer:sound" for each sound, the answer being the one judged as it plays, in order.
  QStringList effets;

  // The fixture loads and prepares at once, so each test starts from a prepared screen;
  // questionVideEstVide calls Prepare a second time only to read its return value.
  explicit Banc(const QString& contenu, const QString& dossier = QString()) {
    m.Charge(Lignes(contenu), dossier);
    m.Prepare();
  }

  // Plays an action's reaction to its end; true when the screen is over.
  bool Joue(const std::function<Reaction()>& action) {
    // Snapshot taken before the action, so the first sound reports only the answers this action
    // judged.
    QList<bool> jugees = Jugees();
    // Deroule calls back once per sound; answers judged since the last snapshot are listed by
    // index, e.g. flags {false,false,false} turning to {true,false,false} give "0:echec".
    Deroule(action(), [&](SonEffet son) {
      const QList<bool> maintenant = Jugees();
      QStringList nouvelles;
      for (int i = 0; i < maintenant.size(); ++i)
        if (maintenant[i] && !jugees[i]) nouvelles << QString::number(i);
      effets << nouvelles.join(QLatin1Char(',')) + QLatin1Char(':') + NomSon(son);
      // Moving the snapshot forward puts each answer in exactly one effect string.
      jugees = maintenant;
    });
    // Read only after the whole reaction has played, since ending the screen may come from a later
    // step of it.
    return m.Termine();
  }
  bool Clique(int i) {
    return Joue([this, i] { return m.ChoisitReponse(i); });
  }
  bool Verifie() {
    // false asks for a plain check; Passe sends true, the "Passer" path that also judges what was
    // left.
    return Joue([this] { return m.VerifieReponses(false); });
  }
  bool Passe() {
    return Joue([this] { return m.VerifieReponses(true); });
  }

  QList<bool> Jugees() const {
    QList<bool> r;
    for (const ModeleQCM::Reponse& x : m.Reponses()) r << x.jugee;
    return r;
  }
  QList<Sens> Etats() const {
    QList<Sens> r;
    for (const ModeleQCM::Reponse& x : m.Reponses()) r << x.sens;
    return r;
  }
  // Decrit gives the "Issue ATR n TRO n ERR n HLP n" form that every test compares.
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  // Unlike m.Journal(), the result's log has its CR LF turned into blanks, as plusieursEntrees
  // checks.
  QString Journal() const { return m.Points().Resultat().journal; }
};

// Every log entry starts with the day and the screen kind, then the title.
const QString Debut = QStringLiteral("2024/03/15 QCM : ");

// Three answers: a right one, a wrong one, a possible one, each with its comment.
const QString TroisReponses = QStringLiteral(
    "[TITRE]Animaux¶[QUEST]Quel animal miaule ?¶"
    "[REP0]Fle chien¶[COM0]Non, il aboie.¶"
    "[REP1]Jle chat¶[COM1]Oui !¶"
    "[REP2]Ple chaton¶[COM2]Un petit chat, oui.¶");

}  // namespace

class TstModeleQCM : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points QStandardPaths at test locations instead of the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Reading alone. Both lists grow to the highest index seen in either kind of key, so [REP3] and
  // [COM4] give five entries each, with gaps left as null strings; answers keep their leading mark
  // letter.
  void litLesCles() {
    const FichierQCM f = FichierQCM::Lit(Lignes(
        QStringLiteral("[TITRE]Titre¶[QUEST]Une|question¶[REP0]Jun¶[REP1]Fdeux¶[REP3]Ptrois¶[COM1]pas ça¶[COM4]seul¶"
                       "[RTF]RTF_doc.txt¶[IMG]image.png¶[SON]son.wav¶[LIEN]TXT_aide.txt¶[FB]1¶[FN]2¶[FS]6¶")));
    QCOMPARE(f.titre, QStringLiteral("Titre"));
    QCOMPARE(f.question, QStringLiteral("Une|question"));
    QCOMPARE(f.reponses, (QList<QString>{QStringLiteral("Jun"), QStringLiteral("Fdeux"), QString(),
                                         QStringLiteral("Ptrois"), QString()}));
    QCOMPARE(f.commentaires,
             (QList<QString>{QString(), QStringLiteral("pas ça"), QString(), QString(), QStringLiteral("seul")}));
    QCOMPARE(f.rtf, QStringLiteral("RTF_doc.txt"));
    QCOMPARE(f.image, QStringLiteral("image.png"));
    QCOMPARE(f.son, QStringLiteral("son.wav"));
    QCOMPARE(f.lien, QStringLiteral("TXT_aide.txt"));
    // [FB]1 reads as bold, while [FN] and [FS] stay plain numbers.
    QVERIFY(f.gras);
    QCOMPARE(f.police, 2);
    QCOMPARE(f.taille, 6);
    // Option keys that are absent read as false.
    QVERIFY(!f.autocorrection && !f.preConsigne);
  }

  // After leading blanks, the option is on only when the value begins with the integer 1 itself:
  // "1abc" counts, while "11", "2", "-1", an empty value and a word do not.
  void options_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("active");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("blank 1") << QStringLiteral(" 1") << true;
    QTest::newRow("1 then letters") << QStringLiteral("1abc") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
    QTest::newRow("-1 (old true)") << QStringLiteral("-1") << false;
    QTest::newRow("11") << QStringLiteral("11") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("word") << QStringLiteral("oui") << false;
  }
  void options() {
    QFETCH(QString, valeur);
    QFETCH(bool, active);
    // One value feeds both keys, so each row checks both options.
    const FichierQCM f = FichierQCM::Lit(QStringLiteral("[AUTOCORRECTION]") + valeur + CRLF +
                                         QStringLiteral("[PRECONSIGNE]") + valeur + CRLF);
    QCOMPARE(f.autocorrection, active);
    QCOMPARE(f.preConsigne, active);
  }

  void prepare() {
    // "[REP2]" empty and "[REP3]" filled: slot 2 stays empty, the answer shows in slot 3.
    Banc b(QStringLiteral("[QUEST]Question|sur deux lignes¶[REP0]Ja|b¶[REP1]Fc¶[REP3]Jd¶[REP4]X¶"));
    // Each "|" of the question becomes CR LF, and one more CR LF ends it.
    QCOMPARE(b.m.QuestionAffichee(), QStringLiteral("Question\r\nsur deux lignes\r\n"));
    // Only the J marks count: slots 0 and 3.
    QCOMPARE(b.m.ATrouver(), 2);
    // An answer keeps its "|".
    QCOMPARE(b.m.ReponseNo(0).texte, QStringLiteral("a|b"));
    QVERIFY(!b.m.ReponseNo(2).Cliquable() && !b.m.ReponseNo(2).TexteVisible());
    QVERIFY(b.m.ReponseNo(3).Cliquable() && b.m.ReponseNo(3).TexteVisible());
    // "[REP4]X" has a mark letter but nothing after it, so its text is empty.
    QCOMPARE(b.m.ReponseNo(4).texte, QString());
    QCOMPARE(b.Etats(), QList<Sens>(5, Sens::Neutre));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Cliquez sur la ou les réponses pour sélectionner."));
    // With nothing selected yet, neither Vérifier nor Suite shows.
    QVERIFY(b.m.IconesActives() && !b.m.VerifierVisible() && !b.m.SuiteVisible());

    // A click on an empty slot does nothing.
    b.Clique(2);
    QVERIFY(!b.m.VerifierVisible());
  }

  // Without [QUEST] the screen counts as empty even though it has an answer: Prepare reports
  // false, icons stay off, and the result is Ferme with zero counts and an empty log.
  void questionVideEstVide() {
    Banc b(QStringLiteral("[TITRE]Vide¶[REP0]Jun¶"));
    QVERIFY(b.m.ExerciceVide());
    QVERIFY(!b.m.Prepare());
    QVERIFY(!b.m.IconesActives());
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), QString());
  }

  // One right answer: the selection toggles, then "Vérifier" ends the screen.
  void uneBonneReponse() {
    Banc b(TroisReponses);
    // A first click selects (Choisi) and shows Vérifier; a second click unselects, yet Vérifier
    // stays.
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).sens, Sens::Choisi);
    QVERIFY(b.m.VerifierVisible());
    QCOMPARE(b.m.Remarque(), QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner."));
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).sens, Sens::Neutre);
    QVERIFY(b.m.VerifierVisible());
    b.Clique(1);
    // Selecting plays no sound.
    QVERIFY(b.effets.isEmpty());

    // Only answer 1 is selected, so the check judges it alone and finds the single right answer.
    QVERIFY(b.Verifie());
    QCOMPARE(b.effets, QStringList{QStringLiteral("1:reussi")});
    const ModeleQCM::Reponse& r = b.m.ReponseNo(1);
    QCOMPARE(r.sens, Sens::Juste);
    QCOMPARE(r.CommentaireAffiche(), QStringLiteral("Oui !"));
    QCOMPARE(r.sensCommentaire, Sens::Juste);
    // The comment takes the answer's place.
    QVERIFY(!r.TexteVisible());
    QVERIFY(!r.Cliquable());
    // The others stay as they were.
    QCOMPARE(b.m.ReponseNo(0).sens, Sens::Neutre);
    QVERIFY(!b.m.ReponseNo(0).barree && b.m.ReponseNo(0).CommentaireAffiche().isEmpty());
    QVERIFY(b.m.SuiteVisible() && !b.m.VerifierVisible() && !b.m.IconesActives());
    QVERIFY(b.m.Remarque().isEmpty());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    // Nothing wrong: the log ends with " : " (the runner's writer drops it).
    QCOMPARE(b.Journal(), Debut + QStringLiteral("Animaux : "));

    // Over: clicks do nothing.
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).sens, Sens::Neutre);
    // Once over, a check still reports the screen as ended but plays nothing and leaves the result
    // as it was.
    QVERIFY(b.Verifie());
    QCOMPARE(b.effets.size(), 1);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // Two right answers: one found at a time, with the count of those left.
  void deuxBonnesReponses() {
    // Answers 0 and 2 are right and 1 is wrong; only answer 0 has a comment.
    Banc b(QStringLiteral("[TITRE]D¶[QUEST]Q¶[REP0]Ja¶[COM0]bien¶[REP1]Fx¶[REP2]Jb¶"));
    b.Clique(0);
    // One of two found: the check returns false and the screen stays open.
    QVERIFY(!b.Verifie());
    QCOMPARE(b.m.ReponseNo(0).sens, Sens::Juste);
    QCOMPARE(b.m.ReponseNo(0).CommentaireAffiche(), QStringLiteral("bien"));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.IconesActives() && !b.m.VerifierVisible() && !b.m.SuiteVisible());
    // Ferme is the issue while the screen is unfinished.
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 2 TRO 1 ERR 0 HLP 0"));

    // A judged answer takes no more clicks; the others do.
    b.Clique(0);
    QVERIFY(!b.m.VerifierVisible());
    b.Clique(2);
    QVERIFY(b.m.VerifierVisible());
    QVERIFY(b.Verifie());
    // A right answer without comment keeps its place, in green.
    QVERIFY(b.m.ReponseNo(2).TexteVisible());
    QCOMPARE(b.m.ReponseNo(2).sens, Sens::Juste);
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:reussi"), QStringLiteral("2:reussi")}));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), Debut + QStringLiteral("D : "));
  }

  // A wrong and a right answer in the same check: one error, one found, one log entry.
  void fauxEtJusteEnUneFois() {
    Banc b(TroisReponses);
    b.Clique(0);
    b.Clique(1);
    // Both are judged in one check, each with its own sound, in answer order.
    QVERIFY(b.Verifie());
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:echec"), QStringLiteral("1:reussi")}));
    const ModeleQCM::Reponse& faux = b.m.ReponseNo(0);
    QCOMPARE(faux.sens, Sens::Faux);
    QVERIFY(faux.barree);
    QCOMPARE(faux.CommentaireAffiche(), QStringLiteral("Non, il aboie."));
    QCOMPARE(faux.sensCommentaire, Sens::Faux);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
    // Only the wrong answer is logged: the question, two blanks and an arrow, then "Faux : " and
    // the answer text without its mark.
    QCOMPARE(b.Journal(), Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> Faux : le chien"));
  }

  // A possible answer: purple, logged, neither found nor an error.
  void reponsePossible() {
    Banc b(TroisReponses);
    b.Clique(2);
    // A possible answer does not end the screen; the right one is still to find.
    QVERIFY(!b.Verifie());
    QCOMPARE(b.effets, QStringList{QStringLiteral("2:possib")});
    QCOMPARE(b.m.ReponseNo(2).sens, Sens::Possible);
    QCOMPARE(b.m.ReponseNo(2).sensCommentaire, Sens::Possible);
    QCOMPARE(b.m.ReponseNo(2).CommentaireAffiche(), QStringLiteral("Un petit chat, oui."));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(b.m.Erreurs(), 0);
    QCOMPARE(b.m.Trouvees(), 0);
    b.Clique(1);
    QVERIFY(b.Verifie());
    // The possible answer added nothing to TRO or ERR.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> Possible : le chaton"));
  }

  // Each check adds its own entry, straight after the previous one.
  void plusieursEntrees() {
    Banc b(QStringLiteral("[TITRE]E¶[QUEST]Q|R¶[REP0]Fa¶[REP1]Fb¶[REP2]Pc¶[REP3]Jd¶"));
    b.Clique(0);
    b.Clique(2);
    b.Verifie();
    b.Clique(1);
    b.Verifie();
    b.Clique(3);
    QVERIFY(b.Verifie());
    // The title comes once. A check with a wrong or possible answer appends the shown question and
    // its items joined by " / ", with no separator from the previous entry; the third check, right
    // answer only, appends nothing.
    QCOMPARE(b.m.Journal(), Debut + QStringLiteral("E : Q\r\nR\r\n -> Faux : a / Possible : cQ\r\nR\r\n -> Faux : b"));
    // Handed back on one line.
    QCOMPARE(b.Journal(), Debut + QStringLiteral("E : Q R  -> Faux : a / Possible : cQ R  -> Faux : b"));
    // Two wrong answers give ERR 2; the possible one counts nothing.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 2 HLP 0"));
  }

  // Autocorrection: each click is judged at once by its mark.
  void autocorrection_data() {
    // Each row gives the answer to click, its expected Sens stored as int, whether it is struck,
    // its effect string, the final error count and the end of the log.
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("sens");
    QTest::addColumn<bool>("barree");
    QTest::addColumn<QString>("effet");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<QString>("entree");
    QTest::newRow("wrong") << 0 << int(Sens::Faux) << true << "0:echec" << 1 << "Faux : le chien";
    QTest::newRow("possible") << 2 << int(Sens::Possible) << false << "2:possib" << 0 << "Possible : le chaton";
  }
  void autocorrection() {
    QFETCH(int, reponse);
    QFETCH(int, sens);
    QFETCH(bool, barree);
    QFETCH(QString, effet);
    QFETCH(int, erreurs);
    QFETCH(QString, entree);
    // The key appended after the others still turns autocorrection on.
    Banc b(TroisReponses + QStringLiteral("[AUTOCORRECTION]1¶"));
    // A wrong or possible click leaves the right answer to find, so the screen stays open.
    QVERIFY(!b.Clique(reponse));
    QCOMPARE(b.effets, QStringList{effet});
    QCOMPARE(int(b.m.ReponseNo(reponse).sens), sens);
    QCOMPARE(b.m.ReponseNo(reponse).barree, barree);
    QCOMPARE(int(b.m.ReponseNo(reponse).sensCommentaire), sens);
    QVERIFY(!b.m.ReponseNo(reponse).Cliquable());
    // Never a selection, never "Vérifier".
    QVERIFY(!b.m.VerifierVisible());
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.IconesActives());

    // A second click on the judged answer does nothing.
    b.Clique(reponse);
    QCOMPARE(b.effets.size(), 1);

    // Clicking the right answer ends the screen at once.
    QVERIFY(b.Clique(1));
    QCOMPARE(b.m.ReponseNo(1).sens, Sens::Juste);
    QVERIFY(b.m.SuiteVisible() && b.m.Remarque().isEmpty() && !b.m.IconesActives());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR %1 HLP 0").arg(erreurs));
    QCOMPARE(b.Journal(), Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> ") + entree);
    // Over: the last answer takes no click.
    b.Clique(3 - reponse);
    QCOMPARE(b.effets.size(), 2);
  }

  // No right answer at all: over at the first check, or the first click with autocorrection.
  void sansBonneReponse_data() {
    QTest::addColumn<bool>("auto_");
    QTest::newRow("check") << false;
    QTest::newRow("autocorrection") << true;
  }
  void sansBonneReponse() {
    QFETCH(bool, auto_);
    Banc b(QStringLiteral("[TITRE]S¶[QUEST]Q¶[REP0]Fa¶[REP1]Pb¶") +
           (auto_ ? QStringLiteral("[AUTOCORRECTION]1¶") : QString()));
    // No J mark, so nothing is to be found.
    QCOMPARE(b.m.ATrouver(), 0);
    if (auto_) {
      // With autocorrection, clicking the possible answer ends the screen at once, since nothing
      // is left to find.
      QVERIFY(b.Clique(1));
    } else {
      b.Clique(1);
      QVERIFY(b.Verifie());
    }
    QVERIFY(b.m.SuiteVisible());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // "Passer" with nothing selected: the right answers are shown as forgotten, the wrong ones struck.
  void passerSansRien() {
    // Two right, one wrong and one possible answer; one help is added by hand before the pass.
    Banc b(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP0]Ja¶[COM0]c0¶[REP1]Fx¶[COM1]c1¶[REP2]Jb¶[REP3]Pp¶"));
    b.m.Points().AjouteAide();
    QVERIFY(b.Passe());
    // Only the forgotten right answers sound a failure, in answer order; the wrong and possible
    // ones play nothing.
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:echec"), QStringLiteral("2:echec")}));
    // The model holds five slots here even though the last key is [REP3].
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Oublie, Sens::Neutre, Sens::Oublie, Sens::Neutre, Sens::Neutre}));
    // Forgotten answers show without their comment; the wrong one is struck, colour unchanged.
    QVERIFY(b.m.ReponseNo(0).CommentaireAffiche().isEmpty() && b.m.ReponseNo(0).TexteVisible());
    QVERIFY(b.m.ReponseNo(1).barree && b.m.ReponseNo(1).CommentaireAffiche().isEmpty());
    QVERIFY(!b.m.ReponseNo(3).barree);
    QVERIFY(b.m.SuiteVisible() && !b.m.IconesActives() && b.m.Remarque().isEmpty());
    // Passe is the issue: two to find, none found, and the help counted in HLP.
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 2 TRO 0 ERR 0 HLP 1"));
    QCOMPARE(b.Journal(), Debut + QStringLiteral("P : Q  -> Oubli : a / Oubli : b"));
  }

  // "Passer" judges the selection too, with the colours of the table.
  void passerAvecSelection_data() {
    // Each row fills only slot 1 with the given mark, selects it or not, passes, and expects its
    // state, strike, comment and log entry.
    QTest::addColumn<QString>("marque");
    QTest::addColumn<bool>("choisie");
    QTest::addColumn<int>("sens");
    QTest::addColumn<bool>("barree");
    QTest::addColumn<bool>("commentaire");
    QTest::addColumn<QString>("entree");
    QTest::newRow("right chosen") << "J" << true << int(Sens::Juste) << false << true << QString();
    QTest::newRow("right left") << "J" << false << int(Sens::Oublie) << false << false << "Oubli : mot";
    QTest::newRow("wrong chosen") << "F" << true << int(Sens::Faux) << true << true << "Faux : mot";
    QTest::newRow("wrong left") << "F" << false << int(Sens::Neutre) << true << false << QString();
    QTest::newRow("possible chosen") << "P" << true << int(Sens::Possible) << false << true << "Possible : mot";
    QTest::newRow("possible left") << "P" << false << int(Sens::Neutre) << false << false << QString();
    // A lowercase j is not a known mark: a chosen answer stays Choisi after the pass, without
    // comment or log entry.
    QTest::newRow("other mark chosen") << "j" << true << int(Sens::Choisi) << false << false << QString();
  }
  void passerAvecSelection() {
    QFETCH(QString, marque);
    QFETCH(bool, choisie);
    QFETCH(int, sens);
    QFETCH(bool, barree);
    QFETCH(bool, commentaire);
    QFETCH(QString, entree);
    Banc b(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP1]") + marque + QStringLiteral("mot¶[COM1]note¶"));
    if (choisie) b.Clique(1);
    QVERIFY(b.Passe());
    const ModeleQCM::Reponse& r = b.m.ReponseNo(1);
    QCOMPARE(int(r.sens), sens);
    QCOMPARE(r.barree, barree);
    QCOMPARE(r.CommentaireAffiche(), commentaire ? QStringLiteral("note") : QString());
    // The comment colour is checked only where a comment shows.
    if (commentaire) QCOMPARE(int(r.sensCommentaire), sens);
    QCOMPARE(b.Journal(),
             Debut + QStringLiteral("P : ") + (entree.isEmpty() ? QString() : QStringLiteral("Q  -> ") + entree));
    QCOMPARE(b.m.Points().Resultat().issue, IssueEcran::Passe);
  }

  // The screen closed during a sound: what follows it never comes, nothing more is judged and the
  // screen hands back no result.
  void fermeePendantUnSon() {
    Banc b(TroisReponses);
    b.Clique(0);
    b.Clique(1);
    // Called directly, without Deroule, the reaction is never played: its failure sound and the
    // follow-up that would judge answer 1 never run.
    const Reaction r = b.m.VerifieReponses(false);
    QCOMPARE(r.son, SonEffet::Echec);
    QVERIFY(r.ensuite);
    // Answer 1 is still only chosen, because judging it belonged to the follow-up.
    QCOMPARE(b.m.ReponseNo(1).sens, Sens::Choisi);
    b.Clique(2);
    QVERIFY(!b.Passe());
    QVERIFY(b.effets.isEmpty());
    QCOMPARE(b.m.ReponseNo(2).sens, Sens::Neutre);
    // With the follow-up dropped, the issue stays Ferme and nothing is logged.
    QCOMPARE(b.m.Points().Resultat().issue, IssueEcran::Ferme);
    QCOMPARE(b.Journal(), QString());
  }

  // A click while an answer is being judged (its sound playing) is ignored.
  void clicPendantUnJugement() {
    Banc b(TroisReponses + QStringLiteral("[AUTOCORRECTION]1¶"));
    // The empty reaction: no sound and no follow-up.
    const auto rien = [](const Reaction& r) { return r.son == SonEffet::Aucun && !r.ensuite; };
    bool dedans = false;
    // The callback runs while answer 0's sound plays, so the actions made from it fall inside the
    // judging.
    Deroule(b.m.ChoisitReponse(0), [&](SonEffet) {
      dedans = true;
      QVERIFY(rien(b.m.ChoisitReponse(1)));
      QVERIFY(rien(b.m.VerifieReponses(true)));
    });
    // Proves the callback ran, so the two refusals inside it were really checked.
    QVERIFY(dedans);
    QCOMPARE(b.m.ReponseNo(1).sens, Sens::Neutre);
    QVERIFY(!b.m.Termine());
    // Once the sound is over, the same click is taken and ends the screen.
    QVERIFY(b.Clique(1));
  }

  // Help requests count with the rest of the screen's result.
  void aidesDansLeResultat() {
    Banc b(TroisReponses);
    b.m.Points().AjouteAide();
    b.m.Points().AjouteAide();
    b.Clique(0);
    // The first check judges the wrong answer 0 alone.
    b.Verifie();
    b.Clique(1);
    b.Verifie();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 2"));
  }

  // The medium: the document when it exists, else the picture; bare names only.
  void media_data() {
    QTest::addColumn<QString>("cles");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("genre");
    QTest::newRow("document first") << "[RTF]RTF_doc.txt¶[IMG]image.png¶" << "RTF_doc.txt"
                                    << int(ModeleQCM::GenreMedia::Document);
    QTest::newRow("missing document") << "[RTF]RTF_non.txt¶[IMG]image.png¶" << "image.png"
                                      << int(ModeleQCM::GenreMedia::Image);
    // The file name is matched without regard to case, and the returned path uses the name as it
    // is on disk.
    QTest::newRow("case of the name") << "[IMG]IMAGE.PNG¶" << "image.png" << int(ModeleQCM::GenreMedia::Image);
    QTest::newRow(".rtf ending") << "[RTF]doc.RTF¶" << "doc.RTF" << int(ModeleQCM::GenreMedia::Document);
    // The kind follows the name that was found, not the key: a picture name under [RTF] is an
    // Image.
    QTest::newRow("document named as a picture") << "[RTF]image.png¶" << "image.png"
                                                 << int(ModeleQCM::GenreMedia::Image);
    QTest::newRow("nothing") << "[IMG]absente.png¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
    // A name leading out of the folder, or into a subfolder, gives no medium even though the file
    // exists.
    QTest::newRow("outside the folder") << "[IMG]../dehors.png¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
    QTest::newRow("with a folder") << "[RTF]sous/RTF_doc.txt¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
  }
  void media() {
    QFETCH(QString, cles);
    QFETCH(QString, attendu);
    QFETCH(int, genre);
    QTemporaryDir dir;
    // The trailing "/" matters, because expected paths are built by plain concatenation.
    const QString dossier = dir.path() + QStringLiteral("/exo/");
    QDir().mkpath(dossier + QStringLiteral("sous"));
    for (const char* nom : {"RTF_doc.txt", "image.png", "doc.RTF", "sous/RTF_doc.txt", "son.wav", "TXT_aide.txt"})
      EcritOctets(dossier + QLatin1String(nom), "x");
    // dehors.png sits beside exo, so "../dehors.png" names a real file outside the folder.
    EcritOctets(dir.path() + QStringLiteral("/dehors.png"), "x");
    // [SON] is given in capitals, and the sound path must come back in the disk's case.
    Banc b(QStringLiteral("[QUEST]Q¶[SON]SON.WAV¶[LIEN]TXT_aide.txt¶") + cles, dossier);
    QCOMPARE(b.m.CheminMedia(), attendu.isEmpty() ? QString() : dossier + attendu);
    QCOMPARE(int(b.m.Media()), genre);
    QCOMPARE(b.m.CheminSon(), dossier + QStringLiteral("son.wav"));
    QCOMPARE(b.m.CheminLien(), dossier + QStringLiteral("TXT_aide.txt"));
  }
};

QTEST_MAIN(TstModeleQCM)
#include "tst_modele_qcm.moc"
