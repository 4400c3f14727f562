/*
 * Tests the segmentation model with no screen. The pupil clicks boundaries in lines whose blanks
 * were taken out, to put a blank back, or in group mode a separator, and the model judges the
 * cuts. Banc loads an exercise from a one-line text, prepares it and runs clicks and checks. A
 * fixed clock keeps the answer log predictable. Clicks return a Reaction whose sound and optional
 * continuation Banc turns into sound names; Deroule plays out a check's chain of reactions while
 * recording the lines as shown during each sound. Data-driven rows cover loading, clicks with and
 * without autocorrection, checks, "Passer", restarting, and calls made during or after a check.
 */
#include <QtTest>

#include "players/segmente/modele_segmente.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

namespace {

// Texts written with "~" for the non-breaking space and "¤" as the screen shows it.
QString Nb(QString texte) { return texte.replace(QLatin1Char('~'), Insecable); }
// Applies the single-string Nb to every entry, so expected lists can be written with "~".
QStringList Nb(const QStringList& textes) {
  QStringList r;
  for (const QString& t : textes) r << Nb(t);
  return r;
}

// A segmentation model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  // A fixed clock, so that every log begins with Debut.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleSegmente m;

  // Charge then Prepare is the order play needs; recommencer repeats Prepare after Initialise.
  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  QStringList Textes() const {
    QStringList t;
    for (const auto& l : m.Lignes()) t << l.texte;
    return t;
  }
  QList<Sens> SensLignes() const {
    QList<Sens> s;
    for (const auto& l : m.Lignes()) s << l.sens;
    return s;
  }
  // The sounds a click makes heard; a sound played without waiting is marked "(seul)".
  QStringList Clique(int ligne, int c) {
    // A click with no sound gives an empty list; a sound without a continuation gets "(seul)",
    // meaning play was not held, as in autocorrection failures.
    const Reaction r = m.Clique(ligne, c);
    if (r.son == SonEffet::Aucun) return {};
    return {NomSon(r.son) + (r.ensuite ? QString() : QStringLiteral("(seul)"))};
  }
  void Clics(int ligne, const QList<int>& clics) {
    for (int c : clics) Clique(ligne, c);
  }
  // What "Vérifier" (or "Passer") makes heard; vus gets the lines as shown during each sound.
  QStringList Verifie(bool passer = false, QList<QStringList>* vus = nullptr) {
    QStringList sons;
    // Deroule calls the lambda as each sound in the chain plays, so vus gets the lines in the
    // state shown during that sound, before the step after it runs.
    for (SonEffet s : Deroule(m.VerifieSegments(passer), [this, vus](SonEffet) {
           if (vus) *vus << Textes();
         }))
      sons << NomSon(s);
    return sons;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Journal(); }
};

const QString Chat = QStringLiteral("[TITRE]Le chat¶[EXERCICE]Le_petit chat dort¶");
const QString Pluie = QStringLiteral("[TITRE]Pluie¶[GROUPES]1¶[SEPAR],¶[EXERCICE]Il pleut/je reste¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");
// Every log starts with this prefix followed by the title and " : ".
const QString Debut = QStringLiteral("2024/03/15 Segmente : ");

}  // namespace

class TstModeleSegmente : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // What each line shows once play starts, its solution, the cuts to find and the separator.
  void lecture_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("montrees");
    QTest::addColumn<QStringList>("solutions");
    QTest::addColumn<int>("coupes");
    QTest::addColumn<QString>("separateur");
    // "Le_petit chat dort" shows "Le~petitchatdort": "_" becomes a fixed non-breaking space and is
    // never a cut, so only the 2 real blanks are to find; without [SEPAR] the separator is "~|~".
    QTest::newRow("by blanks, '_' never to find")
        << Chat << QStringList{"Le~petitchatdort"} << QStringList{"Le~petit chat dort"} << 2 << "~|~";
    // Blanks at the ends of lines are trimmed and blank lines dropped, leaving 1 + 2 cuts.
    QTest::newRow("lines trimmed, empty ones left out")
        << QStringLiteral("[EXERCICE] un deux | |trois quatre cinq|¶") << QStringList{"undeux", "troisquatrecinq"}
        << QStringList{"un deux", "trois quatre cinq"} << 3 << "~|~";
    QTest::newRow("accents and apostrophes") << QStringLiteral("[EXERCICE]L'élève écrit à l'école¶")
                                             << QStringList{"L'élèveécritàl'école"}
                                             << QStringList{"L'élève écrit à l'école"} << 3 << "~|~";
    // Blanks the pupil could never place are no cuts.
    QTest::newRow("blanks in a row, blank beside '_'")
        << QStringLiteral("[EXERCICE]le  chat _dort¶") << QStringList{"lechat~dort"}
        << QStringList{"le chat~dort"} << 1 << "~|~";
    // In blank mode "/" is kept as a character, so "1/2" is one word.
    QTest::newRow("'/' is a plain character by blanks")
        << QStringLiteral("[EXERCICE]1/2 pomme¶") << QStringList{"1/2pomme"} << QStringList{"1/2 pomme"} << 1
        << "~|~";
    // In group mode the blanks stay shown and only the "/" between groups is a cut; [SEPAR], gives
    // the separator ",~".
    QTest::newRow("groups") << Pluie << QStringList{"Il pleut je reste"} << QStringList{"Il pleut/je reste"} << 1
                            << ",~";
    // Leading and trailing "/" are dropped, leaving the single cut between groups.
    QTest::newRow("groups, a cut at either end cuts nothing")
        << QStringLiteral("[GROUPES]1¶[EXERCICE]/Il pleut/je reste/ ¶") << QStringList{"Il pleut je reste"}
        << QStringList{"Il pleut/je reste"} << 1 << "~|~";
    // Only the value 1 turns group mode on; with 2 the exercise stays in blank mode.
    QTest::newRow("options on only with 1") << QStringLiteral("[GROUPES]2¶[EXERCICE]a/b c¶")
                                            << QStringList{"a/bc"} << QStringList{"a/b c"} << 1 << "~|~";
    // Unlike exerciceVide, this file is not empty to the model even though it keeps no line.
    QTest::newRow("only blanks and '|'") << QStringLiteral("[EXERCICE] |  | ¶") << QStringList() << QStringList()
                                         << 0 << "~|~";
  }
  void lecture() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, montrees);
    QFETCH(QStringList, solutions);
    QFETCH(int, coupes);
    QFETCH(QString, separateur);
    Banc b(fichier);
    QVERIFY(!b.m.ExerciceVide());
    QCOMPARE(b.Textes(), Nb(montrees));
    QStringList s;
    for (const auto& l : b.m.Lignes()) s << l.solution;
    QCOMPARE(s, Nb(solutions));
    QCOMPARE(b.m.Points().ATrouver(), coupes);
    QCOMPARE(b.m.Fichier().separateur, Nb(separateur));
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.m.Points().Trouves() + b.m.Points().Erreurs() + b.m.Points().Aides(), 0);
  }

  // A single word with no blank gives no cut, and the model calls the exercise empty.
  void exerciceVide() {
    ModeleSegmente m;
    m.Charge(Lignes(QStringLiteral("[EXERCICE]ab¶")), QStringLiteral("/e/"));
    QVERIFY(m.ExerciceVide());
  }

  // Shown first: the solutions on yellow, locked; "Commencer" takes the cuts away.
  void montrerPuisCommencer_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("montree");
    QTest::addColumn<QString>("aTrouver");
    QTest::addColumn<QString>("indication");
    QTest::newRow("by blanks") << Chat << "Le~petit chat dort"
                               << "Le~petitchatdort" << QStringLiteral("Cliquez à l'endroit où vous voulez placer un espace.");
    QTest::newRow("groups") << Pluie << "Il pleut/je reste"
                            << "Il pleut je reste" << Nb(QStringLiteral("Cliquez sur l'espace où vous voulez placer un ,~"));
  }
  void montrerPuisCommencer() {
    QFETCH(QString, fichier);
    QFETCH(QString, montree);
    QFETCH(QString, aTrouver);
    QFETCH(QString, indication);
    // [MONTRER]1 starts with the solution shown (Sens::Montre), not clickable and not in play,
    // with only "Commencer" offered.
    Banc b(fichier + QStringLiteral("[MONTRER]1¶"));
    QCOMPARE(b.Textes(), QStringList{Nb(montree)});
    QCOMPARE(b.SensLignes(), QList<Sens>{Sens::Montre});
    QVERIFY(!b.m.Cliquable(0) && !b.m.EnJeu());
    QVERIFY(b.m.Points().BoutonsJeu().commencer && !b.m.Points().BoutonsJeu().icones);
    // A click while the solution is shown changes nothing.
    b.Clique(0, 3);
    QCOMPARE(b.Textes(), QStringList{Nb(montree)});
    b.m.Commence();
    QCOMPARE(b.Textes(), QStringList{Nb(aTrouver)});
    QCOMPARE(b.SensLignes(), QList<Sens>{Sens::Neutre});
    QVERIFY(b.m.Cliquable(0));
    QCOMPARE(b.m.Indication(), indication);
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(!boutons.commencer && boutons.verifier && boutons.icones);
  }

  // Without autocorrection a click puts a cut in or takes one out; nothing is judged yet.
  void clicSansAutocorrection_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QString>("texte");
    // "Le~petitchatdort": 8 is between "petit" and "chat".
    QTest::newRow("a blank put in") << Chat << QList<int>{8} << "Le~petit chatdort";
    // After the insertion boundary 9 lies just after the new blank, and clicking it removes the
    // blank.
    QTest::newRow("taken out from after it") << Chat << QList<int>{8, 9} << "Le~petitchatdort";
    QTest::newRow("taken out from before it") << Chat << QList<int>{8, 8} << "Le~petitchatdort";
    // 0 and 16 are the ends of the 16-character text, 40 and -1 are out of range, and 2 and 3 are
    // on either side of "~": none of them changes the text.
    QTest::newRow("beside '_' or at either end: nothing")
        << Chat << QList<int>{0, 16, 40, -1, 2, 3} << "Le~petitchatdort";
    // Boundary 2 follows "L'"; that blank shifts "élève écrit" by one, so boundary 8 lands between
    // "élève" and "écrit".
    QTest::newRow("accents") << QStringLiteral("[EXERCICE]L'élève écrit¶") << QList<int>{2, 8}
                             << "L' élève écrit";
    // "Il pleut je reste": 8 is just before the blank after "pleut", 9 just after it.
    QTest::newRow("groups: the blank after") << Pluie << QList<int>{8} << "Il pleut/je reste";
    QTest::newRow("groups: the blank before, back") << Pluie << QList<int>{8, 9} << "Il pleut je reste";
    // In group mode a click next to any blank turns it into "/", right or not; judging waits for
    // the check.
    QTest::newRow("groups: any blank") << Pluie << QList<int>{3} << "Il/pleut je reste";
    // Boundary 5 is inside "pleut", with no blank beside it.
    QTest::newRow("groups: inside a word nothing") << Pluie << QList<int>{5} << "Il pleut je reste";
  }
  void clicSansAutocorrection() {
    QFETCH(QString, fichier);
    QFETCH(QList<int>, clics);
    QFETCH(QString, texte);
    Banc b(fichier);
    for (int c : clics) QCOMPARE(b.Clique(0, c), QStringList());
    QCOMPARE(b.Textes(), QStringList{Nb(texte)});
    QCOMPARE(b.m.Points().Erreurs() + b.m.Points().Trouves(), 0);
    QVERIFY(!b.m.Termine());
    // In group mode the hint speaks of the separator instead of a blank.
    QCOMPARE(b.m.Indication(), b.m.Groupes() ? Nb(QStringLiteral("Cliquez sur un ,~pour le supprimer."))
                                             : QStringLiteral("Cliquez sur un espace pour le supprimer."));
  }

  // Autocorrection judges each click at once: a right cut is placed (a non-breaking space, or the
  // separator between groups), a wrong one counts, is logged and plays the failure sound without
  // holding play.
  void clicAutocorrection_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<int>>("clics");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("trouves");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<QString>("journal");
    const QString chat = Chat + Auto;
    const QString pluie = Pluie + Auto;
    // A right cut becomes a non-breaking space at once and nothing is logged.
    QTest::newRow("right") << chat << QList<int>{8} << "Le~petit~chatdort" << 1 << 0 << "";
    // Boundary 10 falls between "ch" and "atdort"; the log gets the line up to the wrong cut
    // followed by " - ".
    QTest::newRow("wrong inside a word") << chat << QList<int>{10} << "Le~petitchatdort" << 0 << 1
                                         << "Le~petitch - ";
    // 2 and 3 are beside "~"; after 8 is found, 8 and 9 are the two sides of the new "~", so
    // further clicks there add nothing.
    QTest::newRow("beside '_' or a cut found: nothing")
        << chat << QList<int>{2, 3, 8, 8, 9} << "Le~petit~chatdort" << 1 << 0 << "";
    // The cut after "chat" found before the one before it.
    QTest::newRow("a later cut first") << chat << QList<int>{12, 8} << "Le~petit~chat~dort" << 2 << 0 << "";
    // Boundary 2 after "L'" is wrong; 7 between "élève" and "écrit" is right and adds "~"; then
    // 16, after "l'" in the shifted text, is wrong, and each log entry is the text before its cut.
    QTest::newRow("accents and apostrophes")
        << QStringLiteral("[EXERCICE]L'élève écrit à l'école¶") + Auto << QList<int>{2, 7, 16}
        << "L'élève~écritàl'école" << 1 << 2 << "L' - L'élève~écritàl' - ";
    QTest::newRow("groups: from before the blank") << pluie << QList<int>{8} << "Il pleut,~je reste" << 1 << 0
                                                   << "";
    QTest::newRow("groups: from after the blank") << pluie << QList<int>{9} << "Il pleut,~je reste" << 1 << 0
                                                  << "";
    // In "Il pleut je reste" boundaries 3 and 2 are on either side of the blank after "Il", which
    // is not a group boundary, so both count as errors.
    QTest::newRow("groups: the blank after 'Il'") << pluie << QList<int>{3, 2} << "Il pleut je reste" << 0 << 2
                                                  << "Il  - Il - ";
    QTest::newRow("groups: inside a word nothing") << pluie << QList<int>{5} << "Il pleut je reste" << 0 << 0 << "";
    // With no [SEPAR] the default "~|~" is put in.
    QTest::newRow("groups: no separator given")
        << QStringLiteral("[GROUPES]1¶[EXERCICE]Il pleut/je reste¶") + Auto << QList<int>{8}
        << "Il pleut~|~je reste" << 1 << 0 << "";
  }
  void clicAutocorrection() {
    QFETCH(QString, fichier);
    QFETCH(QList<int>, clics);
    QFETCH(QString, texte);
    QFETCH(int, trouves);
    QFETCH(int, erreurs);
    QFETCH(QString, journal);
    Banc b(fichier);
    // With autocorrection "Vérifier" is not offered.
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    const QString indication = b.m.Indication();
    QStringList sons;
    for (int c : clics) sons += b.Clique(0, c);
    QCOMPARE(b.Textes(), QStringList{Nb(texte)});
    QCOMPARE(b.m.Points().Trouves(), trouves);
    QCOMPARE(b.m.Points().Erreurs(), erreurs);
    // Each error gives exactly one "echec(seul)"; right cuts make no sound.
    QCOMPARE(sons, QStringList(erreurs, QStringLiteral("echec(seul)")));
    // Keeps only what follows the " : " after the title; with an empty title that " : " starts
    // right at the end of Debut, which the search still finds.
    QCOMPARE(b.Journal().mid(b.Journal().indexOf(QStringLiteral(" : "), Debut.size()) + 3), Nb(journal));
    // The hint of play stays.
    if (!b.m.Termine()) QCOMPARE(b.m.Indication(), indication);
  }

  // The last cut of a line locks it, green; the last cut of all ends the screen, log and counts
  // in the result.
  void autocorrectionJusquAuBout() {
    Banc b(QStringLiteral("[TITRE]Deux¶[EXERCICE]Le_petit chat dort|Il pleut¶") + Auto);
    b.Clics(0, {8, 11, 13});
    QCOMPARE(b.SensLignes(), (QList<Sens>{Sens::Juste, Sens::Neutre}));
    QVERIFY(!b.m.Cliquable(0));
    // A finished line takes no more clicks, right or wrong.
    QCOMPARE(b.Clique(0, 4), QStringList());
    QVERIFY(!b.m.Termine());
    b.Clique(1, 2);
    QCOMPARE(b.Textes(), Nb(QStringList{"Le~petit~chat~dort", "Il~pleut"}));
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut + Nb(QStringLiteral("Deux : Le~petit~ch - ")));
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(boutons.suite && !boutons.icones && !boutons.verifier);
    QVERIFY(b.m.Indication().isEmpty());
  }

  // A check judges every cut placed: a right one is kept as a non-breaking space, a wrong one
  // shows "¤" while the failure sound plays, then goes; what is left is said.
  void verificationParEspaces() {
    Banc b(Chat);
    // 8 puts the right blank; 11 then falls between "ch" and "atdort" in "Le~petit chatdort".
    b.Clics(0, {8, 11});
    QCOMPARE(b.Textes(), QStringList{Nb("Le~petit ch atdort")});
    QList<QStringList> vus;
    // One failure sound for the one wrong cut; during it the right cut already shows "~" and the
    // wrong one "¤".
    QCOMPARE(b.Verifie(false, &vus), QStringList{QStringLiteral("echec")});
    QCOMPARE(vus, QList<QStringList>{QStringList{Nb("Le~petit~ch¤atdort")}});
    QCOMPARE(b.Textes(), QStringList{Nb("Le~petit~chatdort")});
    QCOMPARE(b.m.Points().Trouves(), 1);
    QCOMPARE(b.m.Points().Erreurs(), 1);
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.Cliquable(0) && b.m.EnJeu());
    QVERIFY(b.m.Points().BoutonsJeu().verifier && b.m.Points().BoutonsJeu().icones);
    // The cut found stays: a click beside it does nothing.
    b.Clique(0, 8);
    QCOMPARE(b.Textes(), QStringList{Nb("Le~petit~chatdort")});

    // In "Le~petit~chatdort", boundary 13 is between "chat" and "dort", the last cut.
    b.Clique(0, 13);
    QCOMPARE(b.Verifie(), QStringList());
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Textes(), QStringList{Nb("Le~petit~chat~dort")});
    QCOMPARE(b.SensLignes(), QList<Sens>{Sens::Juste});
    // ATR counts cuts, not clicks: 2 to find, both found, and the earlier error still counted.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    QCOMPARE(b.m.Points().Resultat().journal, Debut + Nb(QStringLiteral("Le chat : Le~petit~ch - ")));
  }

  // Wrong cuts of several lines, one sound each, in reading order; both kinds.
  void verificationPlusieursFautes_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<int>>("clics0");
    QTest::addColumn<QList<int>>("clics1");
    QTest::addColumn<QList<QStringList>>("vus");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("by blanks") << QStringLiteral("[TITRE]T¶[EXERCICE]un deux|trois quatre¶") << QList<int>{1, 3}
                               << QList<int>{5, 8}
                               << QList<QStringList>{{"u¤n deux", "trois qu atre"}, {"un~deux", "trois~qu¤atre"}}
                               << QStringList{"un~deux", "trois~quatre"} << "u - trois~qu - "
                               << "Fini ATR 2 TRO 2 ERR 2 HLP 0";
    QTest::newRow("groups") << QStringLiteral("[TITRE]T¶[GROUPES]1¶[EXERCICE]a b/c d|e f/g¶") << QList<int>{1, 3}
                            << QList<int>{3} << QList<QStringList>{{"a¤b/c d", "e f/g"}}
                            << QStringList{"a b~|~c d", "e f~|~g"} << "a - " << "Fini ATR 2 TRO 2 ERR 1 HLP 0";
    // A line not finished keeps the cuts found as "|".
    QTest::newRow("groups, cuts left") << QStringLiteral("[TITRE]T¶[GROUPES]1¶[EXERCICE]a b/c d/e|e f/g¶")
                                       << QList<int>{3, 5} << QList<int>{}
                                       << QList<QStringList>{{"a b|c¤d e", "e f g"}}
                                       << QStringList{"a b|c d e", "e f g"} << "a b|c - "
                                       << "Ferme ATR 3 TRO 1 ERR 1 HLP 0";
  }
  void verificationPlusieursFautes() {
    QFETCH(QString, fichier);
    QFETCH(QList<int>, clics0);
    QFETCH(QList<int>, clics1);
    QFETCH(QList<QStringList>, vus);
    QFETCH(QStringList, apres);
    QFETCH(QString, journal);
    QFETCH(QString, resultat);
    Banc b(fichier);
    b.Clics(0, clics0);
    b.Clics(1, clics1);
    QList<QStringList> vusLa;
    // One snapshot per failure sound, lines in reading order.
    b.Verifie(false, &vusLa);
    QList<QStringList> attendus;
    for (const QStringList& v : vus) attendus << Nb(v);
    QCOMPARE(vusLa, attendus);
    QCOMPARE(b.Textes(), Nb(apres));
    QCOMPARE(b.Journal(), Debut + QStringLiteral("T : ") + Nb(journal));
    QCOMPARE(b.Resultat(), resultat);
  }

  // "Passer": cuts placed since the last check are judged, cuts found before are not counted
  // again, and every unfinished line shows its solution, maroon.
  void passer_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QList<int>>("avantVerifier");
    QTest::addColumn<QList<int>>("avantPasser");
    QTest::addColumn<QStringList>("textes");
    QTest::addColumn<QList<Sens>>("sens");
    QTest::addColumn<QString>("resultat");
    const QString deux = QStringLiteral("[EXERCICE]Le_petit chat dort|Il pleut¶");
    // "Passer" with nothing placed shows every solution and marks both lines forgotten.
    QTest::newRow("nothing placed") << deux << QList<int>{} << QList<int>{}
                                    << QStringList{"Le~petit chat dort", "Il pleut"}
                                    << QList<Sens>{Sens::Oublie, Sens::Oublie} << "Passe ATR 3 TRO 0 ERR 0 HLP 0";
    // The cut found at the check shows as "~"; the one never found shows as a plain blank.
    QTest::newRow("after a partial check") << deux << QList<int>{8} << QList<int>{}
                                           << QStringList{"Le~petit~chat dort", "Il pleut"}
                                           << QList<Sens>{Sens::Oublie, Sens::Oublie} << "Passe ATR 3 TRO 1 ERR 0 HLP 0";
    QTest::newRow("a line finished at the end") << deux << QList<int>{8} << QList<int>{-2}
                                                << QStringList{"Le~petit~chat dort", "Il~pleut"}
                                                << QList<Sens>{Sens::Oublie, Sens::Juste}
                                                << "Passe ATR 3 TRO 2 ERR 0 HLP 0";
    QTest::newRow("groups") << QStringLiteral("[GROUPES]1¶[SEPAR];¶[EXERCICE]a b/c d/e|f/g¶") << QList<int>{3}
                            << QList<int>{-1} << QStringList{"a b;~c d;~e", "f;~g"}
                            << QList<Sens>{Sens::Oublie, Sens::Juste} << "Passe ATR 3 TRO 2 ERR 0 HLP 0";
    QTest::newRow("autocorrection") << deux + Auto << QList<int>{} << QList<int>{8}
                                    << QStringList{"Le~petit chat dort", "Il pleut"}
                                    << QList<Sens>{Sens::Oublie, Sens::Oublie} << "Passe ATR 3 TRO 1 ERR 0 HLP 0";
  }
  void passer() {
    QFETCH(QString, fichier);
    QFETCH(QList<int>, avantVerifier);
    QFETCH(QList<int>, avantPasser);
    QFETCH(QStringList, textes);
    QFETCH(QList<Sens>, sens);
    QFETCH(QString, resultat);
    Banc b(fichier);
    // Clicks on line 0; a negative one, -c, is a click at c on line 1.
    const auto joue = [&b](const QList<int>& clics) {
      for (int c : clics) b.Clique(c < 0 ? 1 : 0, qAbs(c));
    };
    joue(avantVerifier);
    // Without autocorrection the first clicks are judged by a check, so "Passer" sees only the
    // clicks after it.
    if (!b.m.Autocorrection()) b.Verifie();
    joue(avantPasser);
    // Every cut placed here is right, so "Passer" makes no sound.
    QCOMPARE(b.Verifie(true), QStringList());
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Textes(), Nb(textes));
    QCOMPARE(b.SensLignes(), sens);
    QCOMPARE(b.Resultat(), resultat);
    QVERIFY(b.m.Points().BoutonsJeu().suite && !b.m.Points().BoutonsJeu().icones);
    QVERIFY(!b.m.Cliquable(0));
  }

  // An exercise of blanks and "|" alone has no cut: the first check ends it; with autocorrection
  // it can only be skipped.
  void sansCoupe_data() {
    QTest::addColumn<bool>("autocorrection");
    QTest::newRow("check") << false;
    QTest::newRow("autocorrection") << true;
  }
  void sansCoupe() {
    QFETCH(bool, autocorrection);
    // Blanks and "|" alone leave no line and no cut, yet the model does not call the exercise
    // empty.
    Banc b(QStringLiteral("[EXERCICE]  |   | ¶") + (autocorrection ? Auto : QString()));
    QCOMPARE(b.m.NombreLignes(), 0);
    QCOMPARE(b.m.Points().BoutonsJeu().verifier, !autocorrection);
    QVERIFY(b.m.Points().BoutonsJeu().icones);
    // With autocorrection the only way out is to pass, so the check is called with passer set.
    b.Verifie(autocorrection);
    QCOMPARE(b.Resultat(), autocorrection ? QStringLiteral("Passe ATR 0 TRO 0 ERR 0 HLP 0")
                                          : QStringLiteral("Fini ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // "Recommencer": counters at zero, the lines as at the start; the answer log keeps what it had.
  void recommencer() {
    Banc b(Chat + Auto);
    b.Clics(0, {8, 11});
    // Initialise then Prepare, the same order Banc uses after loading.
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.Textes(), QStringList{Nb("Le~petitchatdort")});
    QCOMPARE(b.m.Points().Trouves() + b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().ATrouver(), 2);
    QVERIFY(b.m.Cliquable(0));
    QVERIFY(b.Journal().endsWith(Nb(QStringLiteral("Le~petit~ch - "))));
  }

  // Between the clicks of a check nothing is clickable; a second check or a click after the end
  // changes nothing.
  void pendantEtApresLaVerification() {
    Banc b(Chat);
    // Boundary 10 splits "chat", a wrong cut.
    b.Clique(0, 10);
    // The check stops at the failure sound; the rest of it is in r.ensuite.
    Reaction r = b.m.VerifieSegments(false);
    QVERIFY(r.ensuite);
    // Until that continuation runs, lines take no clicks and a second check returns no
    // continuation.
    QVERIFY(!b.m.Cliquable(0));
    QCOMPARE(b.Clique(0, 8), QStringList());
    QVERIFY(!b.m.VerifieSegments(false).ensuite);
    // Running the continuation removes the wrong cut, giving "Le~petitchatdort" again.
    Deroule(r.ensuite());
    // 8 puts the blank between "petit" and "chat"; 13 is then between "chat" and "dort".
    b.Clics(0, {8, 13});
    b.Verifie();
    QVERIFY(b.m.Termine());
    // After the end a click and a "Passer" leave the result as it was, with the one early error
    // kept.
    b.Clique(0, 3);
    QCOMPARE(b.Verifie(true), QStringList());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }
};

QTEST_MAIN(TstModeleSegmente)
#include "tst_modele_segmente.moc"
