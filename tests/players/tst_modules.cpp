/*
 * Runs complete exercise modules through ExecuteModule, screen by screen, and checks everything
 * the run leaves behind. module_data gives one row per scenario: the module's files, one list of
 * scripted actions per screen in the order the screens open, the expected confirmation questions,
 * the expected pupil account and journal texts, and the counters in Decrit's layout. module builds
 * a BancModule from the files, then a JoueurEcrans over the actions and the bench's confirmation
 * object, and only then calls ExecuteModule. Afterwards it compares the player's errors and the
 * screens it saw, the questions asked, the two written files, the counters and the dialog
 * messages. The helpers in the anonymous namespace build the expected strings that many rows
 * share.
 */
#include <QtTest>

#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/players/banc_module.h"

using Fichiers = QList<QPair<QString, QString>>;

namespace {

// Lays the seven counters out in one fixed order, TER first, which differs from the [ATR]-first
// order of the account lines built with CompteFini; every row's last column must follow this
// layout. Comparing one whole string means a failing row prints all seven counters at once, for
// example "TER 1 PAS 1 ATR 3 TRO 1 ERR 3 HLP 0 Abandon 0".
QString Decrit(const Compteurs& c) {
  // Each arg call fills the lowest-numbered marker still left, so the seven calls below must keep
  // the same order as the labels.
  return QStringLiteral("TER %1 PAS %2 ATR %3 TRO %4 ERR %5 HLP %6 Abandon %7")
      .arg(c.TER)
      .arg(c.PAS)
      .arg(c.ATR)
      .arg(c.TRO)
      .arg(c.ERR)
      .arg(c.HLP)
      .arg(c.Abandon);
}

// The pupil's account once a module of that title is over.
QString CompteFini(const QString& module, const QString& compteurs) {
  // Builds the expected account text: an [ID] line, then one result line of fields split by '|'.
  // The module title goes after [MOD], the duration from FormatDuree(0) after [DUM], and then the
  // counters exactly as the row writes them. Each row passes its counters with a trailing '|', so
  // the line ends in "[PAS]1|" and then CR LF. A row matches only if the recorded duration formats
  // the same way FormatDuree(0) does.
  return QStringLiteral("[ID]eleve\r\n[DAT]2024-03-15|[BAS]Cours démo|[MOD]") + module + QStringLiteral("|[DUM]") +
         FormatDuree(0) + QLatin1Char('|') + compteurs + QStringLiteral("\r\n");
}

// Expected account when the pupil abandons: the [ID] line alone, with no result line. The abandon
// rows still expect the first screen's entry in their journal.
const QString CompteSansResultat = QStringLiteral("[ID]eleve\r\n");
// Exact question text, accents included, because module compares the bench's recorded questions
// with QCOMPARE. Each row that skips a screen expects it once.
const QString QuestionPasser = QStringLiteral("On passe cet écran ?");
// Expected once in the rows that leave with Escape. In those rows "oui" comes just before the
// Escape key, in the same way that "oui" comes just before Passer in the skip rows.
const QString QuestionAccueil = QStringLiteral("On revient à l'accueil ?");

}  // namespace

// Qt Test runs each private slot as a test. initTestCase runs once before the others, and module
// runs once for each row of module_data.
class TstModules : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode makes QStandardPaths hand out test-only locations, so whatever the runs write under
  // standard paths stays out of the user's own folders. It is switched on here, before the first
  // row runs.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A module played through the runner with the program's screens, as a pupil would, up to what
  // is written for the teacher. Every kind of screen is a few rows here: a new kind joins by
  // adding rows, not a file.
  void module_data() {
    // Prefix of the file names for this kind of screen. module checks that the first screen seen
    // starts with it, so a row whose script opened another kind of screen fails there.
    QTest::addColumn<QString>("genre");
    // Pairs of file name and contents. script.dat holds the module title under [TITRE], which is
    // the title the expected account carries, and one [NN]title|file line per screen naming the
    // row's other files.
    QTest::addColumn<Fichiers>("fichiers");           // "¶" for CR LF
    // Each action is a string of the form kind:target or kind:target:value, with kinds texte,
    // saisie, touche and point, or the bare "oui". The outer list must hold exactly one entry per
    // screen opened, which module checks.
    QTest::addColumn<QList<QStringList>>("actions");  // one list per screen, as they open
    // Confirmation questions in the order they are asked. An empty list means no question may be
    // asked at all.
    QTest::addColumn<QStringList>("questions");
    // Expected text of the bench's ".txt" file, built with CompteFini or CompteSansResultat.
    QTest::addColumn<QString>("compte");
    // Expected text of the bench's ".dat" file: one line per logged screen, each ending in CR LF.
    // It is an empty string when the run logs nothing, as in the transformation and pointing rows.
    QTest::addColumn<QString>("journal");
    // Expected counters, as Decrit prints them.
    QTest::addColumn<QString>("compteurs");

    // ---- Gap-fill ----
    const Fichiers trous = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Compléter¶[00]Un|TRO_un.txt¶[01]Deux|TRO_deux.txt¶")},
        {QStringLiteral("TRO_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]Le {chat} dort.¶")},
        {QStringLiteral("TRO_deux.txt"), QStringLiteral("[TITRE]Deux¶[EXERCICE]Un {a} et un {b}.¶[DRAG]1¶")}};
    // A wrong attempt, then the right answer.
    const QStringList trouUn = {QStringLiteral("saisie:SaisieTrou0:chien"), QStringLiteral("texte:Vérifier"),
                                QStringLiteral("saisie:SaisieTrou0:chat"), QStringLiteral("texte:Vérifier"),
                                QStringLiteral("texte:Suite")};
    // The logged wrong answer reads {chie} where "chien" was typed, and the rows expect that exact
    // text. Only the wrong attempt appears in the line, not the right answer that follows it.
    const QString journalTrouUn = QStringLiteral("2024/03/15 Exercice à trous : Un : ...Le {chie} dort.... - \r\n");
    // Screen two is left by Passer after QuestionPasser, so the counters end at TER 1 PAS 1, where
    // rows that finish both screens reach TER 2. Both screens log a line, and the second shows its
    // gaps as {}.
    QTest::newRow("gap-fill, two screens to the end")
        << QStringLiteral("TRO_") << trous
        << QList<QStringList>{trouUn,
                              {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Compléter"), QStringLiteral("[ATR]3|[TRO]1|[ERR]3|[HLP]0|[TER]1|[PAS]1|"))
        << journalTrouUn +
               QStringLiteral("2024/03/15 Exercice à trous : Deux : ...Un {} et un ... - ... et un {}.... - \r\n")
        << QStringLiteral("TER 1 PAS 1 ATR 3 TRO 1 ERR 3 HLP 0 Abandon 0");
    // No result line, but the first screen's answers are kept.
    QTest::newRow("gap-fill, abandon on the second screen")
        << QStringLiteral("TRO_") << trous
        << QList<QStringList>{trouUn, {QStringLiteral("oui"), QStringLiteral("touche:Escape")}}
        << QStringList{QuestionAccueil} << CompteSansResultat << journalTrouUn
        << QStringLiteral("TER 1 PAS 0 ATR 1 TRO 1 ERR 1 HLP 0 Abandon 1");
    // A help request counts for the teacher.
    QTest::newRow("gap-fill, help read on the way")
        << QStringLiteral("TRO_")
        << Fichiers{{QStringLiteral("script.dat"), QStringLiteral("[TITRE]Aider¶[00]Un|TRO_un.txt¶")},
                    {QStringLiteral("TRO_un.txt"),
                     QStringLiteral("[TITRE]Un¶[EXERCICE]Le {chat} dort.¶[LIEN]TXT_aide.txt¶")},
                    {QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Le chat miaule.¶")}}
        << QList<QStringList>{{QStringLiteral("texte:Aide"), QStringLiteral("saisie:SaisieTrou0:chat"),
                               QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Suite")},
                              {QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Aider"), QStringLiteral("[ATR]1|[TRO]1|[ERR]0|[HLP]1|[TER]1|[PAS]0|"))
        << QString() << QStringLiteral("TER 1 PAS 0 ATR 1 TRO 1 ERR 0 HLP 1 Abandon 0");

    // ---- Multiple choice ----
    const Fichiers qcm = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Choisir¶[00]Un|QCM_un.txt¶[01]Deux|QCM_deux.txt¶")},
        {QStringLiteral("QCM_un.txt"), QStringLiteral("[TITRE]Un¶[QUEST]Quelle couleur a|le ciel ?¶[REP0]Fvert¶"
                                                      "[COM0]Non.¶[REP1]Jbleu¶[COM1]Oui !¶[REP2]Pgris¶[FS]5¶")},
        {QStringLiteral("QCM_deux.txt"), QStringLiteral("[TITRE]Deux¶[QUEST]Qui vole ?¶[REP0]Joiseau¶[REP1]Fpoisson¶"
                                                        "[REP2]Javion¶[AUTOCORRECTION]1¶")}};
    // A wrong and a possible answer checked, then the right one.
    const QStringList qcmUn = {QStringLiteral("texte:vert"),     QStringLiteral("texte:gris"),
                               QStringLiteral("texte:Vérifier"), QStringLiteral("texte:bleu"),
                               QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Suite")};
    // Expected journal line for qcmUn: the question with its '|' turned into a space, then the
    // wrong answer (vert) and the possible one (gris) that were checked together. The right
    // answer, bleu, is not listed.
    const QString journalQcmUn =
        QStringLiteral("2024/03/15 QCM : Un : Quelle couleur a le ciel ?  -> Faux : vert / Possible : gris\r\n");
    // One right answer found at once, then the screen skipped.
    QTest::newRow("multiple choice, two screens to the end")
        << QStringLiteral("QCM_") << qcm
        << QList<QStringList>{qcmUn,
                              {QStringLiteral("texte:oiseau"), QStringLiteral("oui"), QStringLiteral("texte:Passer"),
                               QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Choisir"), QStringLiteral("[ATR]3|[TRO]2|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalQcmUn + QStringLiteral("2024/03/15 QCM : Deux : Qui vole ?  -> Oubli : avion\r\n")
        << QStringLiteral("TER 1 PAS 1 ATR 3 TRO 2 ERR 1 HLP 0 Abandon 0");
    // Escape after "oui" raises QuestionAccueil, the account keeps only its [ID] line, and the
    // journal keeps only the first screen's line. Compared with the previous row, the counters
    // fall to TER 1 PAS 0 with Abandon 1, and ATR, TRO and ERR each fall to 1.
    QTest::newRow("multiple choice, abandon on the second screen")
        << QStringLiteral("QCM_") << qcm
        << QList<QStringList>{qcmUn,
                              {QStringLiteral("texte:poisson"), QStringLiteral("oui"), QStringLiteral("touche:Escape")}}
        << QStringList{QuestionAccueil} << CompteSansResultat << journalQcmUn
        << QStringLiteral("TER 1 PAS 0 ATR 1 TRO 1 ERR 1 HLP 0 Abandon 1");

    // ---- Sentence word order ----
    const Fichiers phrases = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Ordonner¶[00]Un|DES_un.txt¶[01]Deux|DES_deux.txt¶")},
        {QStringLiteral("DES_un.txt"), QStringLiteral("[TITRE]Un¶[REP0]Le chat /dort.¶[INTRUS]vite ¶")},
        {QStringLiteral("DES_deux.txt"),
         QStringLiteral("[TITRE]Deux¶[REP0]L'élève /écrit.¶[INTRUS]lit ¶[AUTOCORRECTION]1¶")}};
    // The pieces in the wrong order, checked, then in the right one.
    const QStringList phraseUn = {QStringLiteral("texte:dort."),    QStringLiteral("texte:Le chat "),
                                  QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Le chat "),
                                  QStringLiteral("texte:dort."),    QStringLiteral("texte:Vérifier"),
                                  QStringLiteral("texte:Suite")};
    // Journal line for phraseUn: the order that was checked wrongly, each piece preceded by '/',
    // giving "/dort./Le chat". The later right order is not logged.
    const QString journalPhraseUn = QStringLiteral("2024/03/15 Mise en ordre : Un : /dort./Le chat - \r\n");
    // The intruder tapped first (judged at once), then the sentence.
    QTest::newRow("sentence order, two screens to the end")
        << QStringLiteral("DES_") << phrases
        << QList<QStringList>{phraseUn,
                              {QStringLiteral("texte:lit "), QStringLiteral("texte:L'élève "),
                               QStringLiteral("texte:écrit."), QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Ordonner"), QStringLiteral("[ATR]4|[TRO]4|[ERR]2|[HLP]0|[TER]2|[PAS]0|"))
        << journalPhraseUn + QStringLiteral("2024/03/15 Mise en ordre : Deux : /lit  - \r\n")
        << QStringLiteral("TER 2 PAS 0 ATR 4 TRO 4 ERR 2 HLP 0 Abandon 0");
    // Compared with the two-screen row, skipping screen two turns TER 2 PAS 0 into TER 1 PAS 1,
    // and brings TRO from 4 to 2 and ERR from 2 to 1, while ATR stays at 4. Only screen one is
    // logged.
    QTest::newRow("sentence order, second screen skipped")
        << QStringLiteral("DES_") << phrases
        << QList<QStringList>{phraseUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Ordonner"), QStringLiteral("[ATR]4|[TRO]2|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalPhraseUn << QStringLiteral("TER 1 PAS 1 ATR 4 TRO 2 ERR 1 HLP 0 Abandon 0");

    // ---- Paragraph order ----
    const Fichiers paragraphes = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Texte¶[00]Un|DPA_un.txt¶[01]Deux|DPA_deux.txt¶")},
        {QStringLiteral("DPA_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]Un.|Deux.|Trois.¶")},
        {QStringLiteral("DPA_deux.txt"),
         QStringLiteral("[TITRE]Deux¶[EXERCICE]A un.|B deux.|C trois.¶[AUTOCORRECTION]1¶")}};
    // Two paragraphs moved up in the wrong order and checked, then in the right one; whatever the
    // shuffle, the last one is then in its place.
    QTest::newRow("paragraph order, two screens to the end")
        << QStringLiteral("DPA_") << paragraphes
        << QList<QStringList>{{QStringLiteral("texte:Deux."), QStringLiteral("texte:Un."),
                               QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Un."),
                               QStringLiteral("texte:Deux."), QStringLiteral("texte:Vérifier"),
                               QStringLiteral("texte:Suite")},
                              {QStringLiteral("texte:A un."), QStringLiteral("texte:B deux."),
                               QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Texte"), QStringLiteral("[ATR]6|[TRO]6|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << QStringLiteral("2024/03/15 Texte en désordre : Un : Deux. - \r\n")
        << QStringLiteral("TER 2 PAS 0 ATR 6 TRO 6 ERR 1 HLP 0 Abandon 0");

    // ---- Highlight ----
    const QString rouge = QStringLiteral("{") + QChar(0xB9);
    // rouge and bleu open a marked word in the SUR_ texts, written as "{", one marker character,
    // the word, then "}". The character after "{" is the only thing that tells the two markers
    // apart.
    const QString bleu = QStringLiteral("{") + QChar(0xB2);
    // In SUR_un, "chat" carries rouge and "dort" carries bleu. [DELIM1] and [DELIM2] name the two
    // categories, "sujets" and "verbes", which the actions pick by their texts. SUR_deux marks
    // only "chat", with rouge.
    const Fichiers surlignes = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Surligner¶[00]Un|SUR_un.txt¶[01]Deux|SUR_deux.txt¶")},
        {QStringLiteral("SUR_un.txt"), QStringLiteral("[TITRE]Un¶[DELIM1]sujets¶[DELIM2]verbes¶[EXERCICE]Le ") + rouge +
                                           QStringLiteral("chat} ") + bleu + QStringLiteral("dort} bien.¶")},
        {QStringLiteral("SUR_deux.txt"), QStringLiteral("[TITRE]Deux¶[CONSIGNE]Souligne le nom.¶[SOU]1¶"
                                                        "[AUTOCORRECTION]1¶[EXERCICE]Le ") +
                                             rouge + QStringLiteral("chat} dort.¶")}};
    // Both words in red (the first category named), checked; the verb then in blue.
    const QStringList surligneUn = {QStringLiteral("texte:chat"),     QStringLiteral("texte:dort"),
                                    QStringLiteral("texte:Vérifier"), QStringLiteral("texte:verbes"),
                                    QStringLiteral("texte:dort"),     QStringLiteral("texte:Vérifier"),
                                    QStringLiteral("texte:Suite")};
    // Journal line for surligneUn: the category "sujets" and the word wrongly given to it, "dort".
    const QString journalSurligneUn = QStringLiteral("2024/03/15 Souligne : Un : sujets : dort - \r\n");
    // On screen two, "dort." is tapped before "chat" and is logged as the wrong pick. That journal
    // line names the screen by its title followed by its [CONSIGNE] text.
    QTest::newRow("highlight, two screens to the end")
        << QStringLiteral("SUR_") << surlignes
        << QList<QStringList>{surligneUn,
                              {QStringLiteral("texte:dort."), QStringLiteral("texte:chat"), QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Surligner"), QStringLiteral("[ATR]3|[TRO]3|[ERR]2|[HLP]0|[TER]2|[PAS]0|"))
        << journalSurligneUn + QStringLiteral("2024/03/15 Souligne : Deux - Souligne le nom. : dort. - \r\n")
        << QStringLiteral("TER 2 PAS 0 ATR 3 TRO 3 ERR 2 HLP 0 Abandon 0");
    // Same first screen as the row above. Skipping the second screen gives ATR 3 TRO 2 ERR 1 TER 1
    // PAS 1, and only surligneUn is logged.
    QTest::newRow("highlight, second screen skipped")
        << QStringLiteral("SUR_") << surlignes
        << QList<QStringList>{surligneUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Surligner"), QStringLiteral("[ATR]3|[TRO]2|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalSurligneUn << QStringLiteral("TER 1 PAS 1 ATR 3 TRO 2 ERR 1 HLP 0 Abandon 0");

    // ---- Segmentation, from the keys ----
    const Fichiers segments = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Couper¶[00]Un|SEG_un.txt¶[01]Deux|SEG_deux.txt¶")},
        {QStringLiteral("SEG_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]Le chat¶[AUTOCORRECTION]1¶")},
        {QStringLiteral("SEG_deux.txt"), QStringLiteral("[TITRE]Deux¶[EXERCICE]Il pleut/je reste¶[GROUPES]1¶[SEPAR],¶")}};
    // "Lechat": a blank tried after "L" (judged at once, wrong), then after "Le".
    const QStringList segmentUn = {QStringLiteral("touche:Tab"), QStringLiteral("touche:Space"),
                                   QStringLiteral("touche:Right"), QStringLiteral("touche:Space"),
                                   QStringLiteral("texte:Suite")};
    // "Il pleut je reste": the caret taken to the end of "pleut", the blank there made a cut.
    QStringList segmentDeux = {QStringLiteral("touche:Tab")};
    // The number of Right presses depends on the text "Il pleut/je reste" in SEG_deux.txt.
    // Changing that text moves the place where the Space below lands.
    for (int i = 0; i < 7; ++i) segmentDeux << QStringLiteral("touche:Right");
    // Vérifier appears here but not in segmentUn. Of the two files, only SEG_un.txt sets
    // [AUTOCORRECTION]1, and the same pairing holds for the other kinds: screens with that line
    // are played without Vérifier.
    segmentDeux << QStringLiteral("touche:Space") << QStringLiteral("texte:Vérifier") << QStringLiteral("texte:Suite");
    // Only screen one is logged, with "L", the place where the blank was first tried. Screen two's
    // correct cut adds nothing to the journal.
    QTest::newRow("segmentation, two screens to the end")
        << QStringLiteral("SEG_") << segments << QList<QStringList>{segmentUn, segmentDeux} << QStringList()
        << CompteFini(QStringLiteral("Couper"), QStringLiteral("[ATR]2|[TRO]2|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << QStringLiteral("2024/03/15 Segmente : Un : L - \r\n")
        << QStringLiteral("TER 2 PAS 0 ATR 2 TRO 2 ERR 1 HLP 0 Abandon 0");
    // With the second screen skipped, the journal is the same single line as in the previous row,
    // and the counters drop to TRO 1 TER 1 PAS 1.
    QTest::newRow("segmentation, second screen skipped")
        << QStringLiteral("SEG_") << segments
        << QList<QStringList>{segmentUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Couper"), QStringLiteral("[ATR]2|[TRO]1|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << QStringLiteral("2024/03/15 Segmente : Un : L - \r\n")
        << QStringLiteral("TER 1 PAS 1 ATR 2 TRO 1 ERR 1 HLP 0 Abandon 0");

    // ---- Word dictation ----
    const Fichiers dictees = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Dictée¶[00]Un|DIM_un.txt¶[01]Deux|DIM_deux.txt¶")},
        {QStringLiteral("DIM_un.txt"),
         QStringLiteral("[TITRE]Un¶[MOT00]chat¶[MOT01]{p}omme¶[STYLE01]Autovalidation¶")},
        {QStringLiteral("DIM_deux.txt"), QStringLiteral("[TITRE]Deux¶[MOT00]lit¶")}};
    // A wrong letter checked, mended; the second word judged letter by letter.
    const QStringList dicteeUn = {QStringLiteral("saisie:EtiqLettre0:chot"), QStringLiteral("texte:Vérifier"),
                                  QStringLiteral("saisie:EtiqLettre2:a"),    QStringLiteral("texte:Vérifier"),
                                  QStringLiteral("texte:Suite"),             QStringLiteral("saisie:EtiqLettre1:omme"),
                                  QStringLiteral("texte:Suite")};
    // Journal line for dicteeUn: the checked wrong word "chot". The mended word and the second
    // word are not logged.
    const QString journalDicteeUn = QStringLiteral("2024/03/15 Dictée de mots : Un : chot - \r\n");
    // Screen two's single word is right at its first check, the journal gains nothing, and ERR
    // stays at 1.
    QTest::newRow("dictation, two screens to the end")
        << QStringLiteral("DIM_") << dictees
        << QList<QStringList>{dicteeUn,
                              {QStringLiteral("saisie:EtiqLettre0:lit"), QStringLiteral("texte:Vérifier"),
                               QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Dictée"), QStringLiteral("[ATR]3|[TRO]3|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << journalDicteeUn << QStringLiteral("TER 2 PAS 0 ATR 3 TRO 3 ERR 1 HLP 0 Abandon 0");
    // "Passer" skips the word, not the screen: it counts one skipped word in a finished screen.
    QTest::newRow("dictation, a word skipped")
        << QStringLiteral("DIM_") << dictees
        << QList<QStringList>{dicteeUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Dictée"), QStringLiteral("[ATR]3|[TRO]2|[ERR]2|[HLP]0|[TER]2|[PAS]1|"))
        << journalDicteeUn + QStringLiteral("2024/03/15 Dictée de mots : Deux : \u2022\u2022\u2022 - \r\n")
        << QStringLiteral("TER 2 PAS 1 ATR 3 TRO 2 ERR 2 HLP 0 Abandon 0");

    // ---- Sentence transformation ----
    const Fichiers transformations = {
        {QStringLiteral("script.dat"),
         QStringLiteral("[TITRE]Transformer¶[00]Un|TRA_un.txt¶[01]Deux|TRA_deux.txt¶")},
        {QStringLiteral("TRA_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]Je mange¶[REP0]Je mangerai.¶[TPON]1¶")},
        {QStringLiteral("TRA_deux.txt"), QStringLiteral("[TITRE]Deux¶[EXERCICE]Il part¶[REP0]Il partira.¶[TPON]1¶")}};
    // Judged at each change: "Je mangera" is not right yet, "Je mangerai" is (the full stop tolerated).
    const QStringList transformeUn = {QStringLiteral("saisie:Saisie_Phrase:ra"), QStringLiteral("saisie:Saisie_Phrase:i"),
                                      QStringLiteral("texte:Suite")};
    // Neither screen uses Vérifier and neither logs anything, so the journal column is empty. Each
    // screen counts once in ATR, TRO and TER.
    QTest::newRow("transformation, two screens to the end")
        << QStringLiteral("TRA_") << transformations
        << QList<QStringList>{transformeUn, {QStringLiteral("saisie:Saisie_Phrase:ira"), QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Transformer"), QStringLiteral("[ATR]2|[TRO]2|[ERR]0|[HLP]0|[TER]2|[PAS]0|"))
        << QString() << QStringLiteral("TER 2 PAS 0 ATR 2 TRO 2 ERR 0 HLP 0 Abandon 0");
    // Skipping the second screen still logs nothing. The counters read TRO 1 TER 1 PAS 1, against
    // TRO 2 TER 2 in the row above.
    QTest::newRow("transformation, second screen skipped")
        << QStringLiteral("TRA_") << transformations
        << QList<QStringList>{transformeUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Transformer"), QStringLiteral("[ATR]2|[TRO]1|[ERR]0|[HLP]0|[TER]1|[PAS]1|"))
        << QString() << QStringLiteral("TER 1 PAS 1 ATR 2 TRO 1 ERR 0 HLP 0 Abandon 0");

    // ---- Pointing on a picture ----
    // An XPM picture is text: it goes into the module as the other files do.
    const QString carte = QStringLiteral("/* XPM */¶static const char* carte[] = {¶\"4 2 1 1\",¶\". c #80C080\",¶\"....\",¶\"....\"};¶");
    // carte.xpm is listed with the other files, and both PNT_ screens name it with [IMG]. Their
    // [POINTS] lists differ only in the second number of each zone.
    const Fichiers pointages = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Pointer¶[00]Un|PNT_un.txt¶[01]Deux|PNT_deux.txt¶")},
        {QStringLiteral("carte.xpm"), carte},
        {QStringLiteral("PNT_un.txt"),
         QStringLiteral("[TITRE]Un¶[IMG]carte.xpm¶[POINTS]0100/0100/0300/0300/2|0600/0100/0300/0300/0|¶")},
        {QStringLiteral("PNT_deux.txt"), QStringLiteral("[TITRE]Deux¶[IMG]carte.xpm¶"
                                                        "[POINTS]0100/0500/0300/0300/2|0600/0500/0300/0300/0|¶[AUTOCORRECTION]1¶")}};
    // The trap and the target marked, then checked: one found, one error.
    const QStringList pointeUn = {QStringLiteral("point:Image:750:250"), QStringLiteral("point:Image:250:250"),
                                  QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Suite")};
    // From the keys: the sight from the middle down to the zones, on the trap (judged at once),
    // then on the target, which ends the screen.
    QStringList pointeDeux = {QStringLiteral("touche:Tab")};
    // The press counts in these blocks depend on how far each key moves the sight, on the picture,
    // and on the [POINTS] zones of PNT_deux.txt. Changing any of these needs new counts.
    for (int i = 0; i < 10; ++i) pointeDeux << QStringLiteral("touche:Down");
    // After the 10 Down presses, these 25 Right presses bring the sight onto the first zone
    // reached, which the Space below marks.
    for (int i = 0; i < 25; ++i) pointeDeux << QStringLiteral("touche:Right");
    pointeDeux << QStringLiteral("touche:Space");
    // The 50 Left presses undo the 25 Right and then go 25 steps past the starting column on the
    // other side, onto the second zone.
    for (int i = 0; i < 50; ++i) pointeDeux << QStringLiteral("touche:Left");
    // This Space ends the screen, so Suite follows without a Vérifier; PNT_deux.txt sets
    // [AUTOCORRECTION]1.
    pointeDeux << QStringLiteral("touche:Space") << QStringLiteral("texte:Suite");
    // Each screen ends with one point found and one error, giving TRO 2 and ERR 2. No journal line
    // is written for pointing.
    QTest::newRow("pointing, two screens to the end")
        << QStringLiteral("PNT_") << pointages << QList<QStringList>{pointeUn, pointeDeux} << QStringList()
        << CompteFini(QStringLiteral("Pointer"), QStringLiteral("[ATR]2|[TRO]2|[ERR]2|[HLP]0|[TER]2|[PAS]0|"))
        << QString() << QStringLiteral("TER 2 PAS 0 ATR 2 TRO 2 ERR 2 HLP 0 Abandon 0");
    // Skipping screen two after pointeUn leaves TRO 1 ERR 1 TER 1 PAS 1, with the journal still
    // empty.
    QTest::newRow("pointing, second screen skipped")
        << QStringLiteral("PNT_") << pointages
        << QList<QStringList>{pointeUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Pointer"), QStringLiteral("[ATR]2|[TRO]1|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << QString() << QStringLiteral("TER 1 PAS 1 ATR 2 TRO 1 ERR 1 HLP 0 Abandon 0");

    // ---- Text reconstruction ----
    const Fichiers reconstitutions = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Reconstituer¶[00]Un|REC_un.txt¶[01]Deux|REC_deux.txt¶")},
        {QStringLiteral("REC_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]{Le} chat dort.¶")},
        {QStringLiteral("REC_deux.txt"), QStringLiteral("[TITRE]Deux¶[EXERCICE]Il pleut.¶[MONTRER]1¶")}};
    // A wrong word, then the two words, placed with Enter and with "Placer".
    const QStringList reconstitutionUn = {QStringLiteral("saisie:Saisie_Mot:chien"), QStringLiteral("touche:Return"),
                                          QStringLiteral("saisie:Saisie_Mot:chat"),  QStringLiteral("texte:Placer"),
                                          QStringLiteral("saisie:Saisie_Mot:dort"),  QStringLiteral("touche:Return"),
                                          QStringLiteral("texte:Suite")};
    // Journal line for reconstitutionUn: the rejected word "chien" followed by " / ".
    const QString journalReconstitutionUn = QStringLiteral("2024/03/15 Reconstitution de texte : Un : chien / \r\n");
    // The text shown first: "Commencer", then the words placed with the blank and Enter; Enter closes.
    QTest::newRow("text reconstruction, two screens to the end")
        << QStringLiteral("REC_") << reconstitutions
        << QList<QStringList>{reconstitutionUn,
                              {QStringLiteral("texte:Commencer"), QStringLiteral("saisie:Saisie_Mot:Il"),
                               QStringLiteral("touche:Space"), QStringLiteral("saisie:Saisie_Mot:pleut"),
                               QStringLiteral("touche:Return"), QStringLiteral("touche:Return")}}
        << QStringList()
        << CompteFini(QStringLiteral("Reconstituer"), QStringLiteral("[ATR]4|[TRO]4|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << journalReconstitutionUn << QStringLiteral("TER 2 PAS 0 ATR 4 TRO 4 ERR 1 HLP 0 Abandon 0");
    // Here screen two is skipped after one word, "pleut", has been placed. TRO reaches 3 against 4
    // in the full row, and only screen one is logged.
    QTest::newRow("text reconstruction, second screen skipped")
        << QStringLiteral("REC_") << reconstitutions
        << QList<QStringList>{reconstitutionUn,
                              {QStringLiteral("texte:Commencer"), QStringLiteral("saisie:Saisie_Mot:pleut"),
                               QStringLiteral("touche:Return"), QStringLiteral("oui"), QStringLiteral("texte:Passer"),
                               QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Reconstituer"), QStringLiteral("[ATR]4|[TRO]3|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalReconstitutionUn << QStringLiteral("TER 1 PAS 1 ATR 4 TRO 3 ERR 1 HLP 0 Abandon 0");
    // ---- Sorting into series ----
    const Fichiers series = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Ranger¶[00]Un|ASS_un.txt¶[01]Deux|ASS_deux.txt¶")},
        {QStringLiteral("ASS_un.txt"),
         QStringLiteral("[TITRE]Un¶[ETIQ0]animaux¶[ITEMS0]chat|chien¶[ETIQ1]plantes¶[ITEMS1]pin¶")},
        {QStringLiteral("ASS_deux.txt"), QStringLiteral("[TITRE]Deux¶[ETIQ0]noms¶[ITEMS0]lune¶[ETIQ1]verbes¶"
                                                        "[AUTOCORRECTION]1¶[VERTIC]1¶")}};
    // Whatever the draws: every item to the animals, checked (the pine goes back), then the pine
    // to the plants.
    const QStringList serieUn = {QStringLiteral("texte:animaux"), QStringLiteral("texte:animaux"),
                                 QStringLiteral("texte:animaux"), QStringLiteral("texte:Vérifier"),
                                 QStringLiteral("texte:plantes"), QStringLiteral("texte:Vérifier"),
                                 QStringLiteral("texte:Suite")};
    // Journal line for serieUn: "pin", the item sent back after the first check.
    const QString journalSerieUn = QStringLiteral("2024/03/15 Associe : Un : pin - \r\n");
    // Judged at once: the moon refused by the verbs, taken by the nouns, which ends the screen.
    QTest::newRow("sorting, two screens to the end")
        << QStringLiteral("ASS_") << series
        << QList<QStringList>{serieUn,
                              {QStringLiteral("texte:verbes"), QStringLiteral("texte:noms"), QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Ranger"), QStringLiteral("[ATR]4|[TRO]4|[ERR]2|[HLP]0|[TER]2|[PAS]0|"))
        << journalSerieUn + QStringLiteral("2024/03/15 Associe : Deux : verbes -> lune - \r\n")
        << QStringLiteral("TER 2 PAS 0 ATR 4 TRO 4 ERR 2 HLP 0 Abandon 0");
    // Skipping screen two gives TRO 3 ERR 1 TER 1 PAS 1. The journal is that of the row above
    // without its second line.
    QTest::newRow("sorting, second screen skipped")
        << QStringLiteral("ASS_") << series
        << QList<QStringList>{serieUn, {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Ranger"), QStringLiteral("[ATR]4|[TRO]3|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalSerieUn << QStringLiteral("TER 1 PAS 1 ATR 4 TRO 3 ERR 1 HLP 0 Abandon 0");
    // From the keys alone: Space on the first series three times, the focus then on "Vérifier";
    // back on the first series, Tab past its two entries to the plants; "Vérifier", "Suite".
    const QString tab = QStringLiteral("touche:Tab");
    // Short names for the two keys repeated in the row below.
    const QString espace = QStringLiteral("touche:Space");
    // Same files as the rows above, played with Tab and Space only. Screen two is finished without
    // the wrong series, so ERR is 1 instead of 2 and the journal has no line for that screen.
    QTest::newRow("sorting, from the keys")
        << QStringLiteral("ASS_") << series
        << QList<QStringList>{{tab, espace, espace, espace, espace, tab, tab, tab, espace, espace, espace},
                              {tab, espace, espace}}
        << QStringList()
        << CompteFini(QStringLiteral("Ranger"), QStringLiteral("[ATR]4|[TRO]4|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << journalSerieUn << QStringLiteral("TER 2 PAS 0 ATR 4 TRO 4 ERR 1 HLP 0 Abandon 0");
    // ---- Moving groups ----
    const Fichiers deplacements = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Déplacer¶[00]Un|DEP_un.txt¶[01]Deux|DEP_deux.txt¶")},
        {QStringLiteral("DEP_un.txt"),
         QStringLiteral("[TITRE]Un¶[DEPART]Le chat /dort /$dans le salon.¶[REP]Dans le salon, le chat dort.¶[NREP]1¶")},
        {QStringLiteral("DEP_deux.txt"),
         QStringLiteral("[TITRE]Deux¶[DEPART]Léo /mange /$le matin.¶[REP]Le matin, Léo mange.|Léo, le matin, mange.¶"
                        "[NREP]2¶[AUTOCORRECTION]1¶[AFFIMPOSSIBLE]1¶")}};
    // A wrong sentence checked, its groups taken back (placed groups show normalised), then the
    // right one.
    const QStringList deplacementUn = {
        QStringLiteral("texte:dort "),          QStringLiteral("texte:Le chat "),  QStringLiteral("texte:dans le salon."),
        QStringLiteral("texte:Vérifier"),       QStringLiteral("texte:le chat "),  QStringLiteral("texte:Dort "),
        QStringLiteral("texte:Dans le salon"),  QStringLiteral("texte:dans le salon."), QStringLiteral("texte:Le chat "),
        QStringLiteral("texte:dort "),          QStringLiteral("texte:Vérifier"),  QStringLiteral("texte:Suite")};
    // Journal line for deplacementUn: the wrong sentence as it was checked, with its groups shown
    // as placed, "Dort le chat dans le salon".
    const QString journalDeplacementUn = QStringLiteral("2024/03/15 Déplacement : Un : Dort le chat dans le salon - \r\n");
    // "Impossible" said wrongly (nothing counted), then both answers, each judged as it is built.
    QTest::newRow("moving groups, two screens to the end")
        << QStringLiteral("DEP_") << deplacements
        << QList<QStringList>{deplacementUn,
                              {QStringLiteral("texte:Impossible"), QStringLiteral("texte:le matin."),
                               QStringLiteral("texte:Léo "), QStringLiteral("texte:mange "), QStringLiteral("texte:Léo "),
                               QStringLiteral("texte:le matin."), QStringLiteral("texte:mange "),
                               QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Déplacer"), QStringLiteral("[ATR]3|[TRO]3|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << journalDeplacementUn << QStringLiteral("TER 2 PAS 0 ATR 3 TRO 3 ERR 1 HLP 0 Abandon 0");
    // Skipping screen two gives TRO 1 TER 1 PAS 1; only screen one is logged.
    QTest::newRow("moving groups, second screen skipped")
        << QStringLiteral("DEP_") << deplacements
        << QList<QStringList>{deplacementUn,
                              {QStringLiteral("oui"), QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Déplacer"), QStringLiteral("[ATR]3|[TRO]1|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalDeplacementUn << QStringLiteral("TER 1 PAS 1 ATR 3 TRO 1 ERR 1 HLP 0 Abandon 0");
    // From the keys alone: Tab to the pool, End to the yellow group, Space; Tab goes on from the
    // answer row to the pool; Tab to "Vérifier", Space, and Space on "Suite".
    QTest::newRow("moving groups, played from the keys alone")
        << QStringLiteral("DEP_")
        << Fichiers{{QStringLiteral("script.dat"), QStringLiteral("[TITRE]Déplacer¶[00]Un|DEP_un.txt¶")},
                    deplacements[1]}
        << QList<QStringList>{{QStringLiteral("touche:Tab"), QStringLiteral("touche:End"),
                               QStringLiteral("touche:Space"), QStringLiteral("touche:Tab"),
                               QStringLiteral("touche:Space"), QStringLiteral("touche:Tab"),
                               QStringLiteral("touche:Space"), QStringLiteral("touche:Tab"),
                               QStringLiteral("touche:Space"), QStringLiteral("touche:Space")}}
        << QStringList()
        << CompteFini(QStringLiteral("Déplacer"), QStringLiteral("[ATR]1|[TRO]1|[ERR]0|[HLP]0|[TER]1|[PAS]0|"))
        << QString() << QStringLiteral("TER 1 PAS 0 ATR 1 TRO 1 ERR 0 HLP 0 Abandon 0");
    // ---- Linking ----
    const Fichiers liens = {
        {QStringLiteral("script.dat"), QStringLiteral("[TITRE]Relier¶[00]Un|RET_un.txt¶[01]Deux|RET_deux.txt¶")},
        {QStringLiteral("RET_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]chat/cat|chien/dog¶[AUTOCORRECTION]1¶")},
        {QStringLiteral("RET_deux.txt"), QStringLiteral("[TITRE]Deux¶[EXERCICE]rouge/red|vert/green|bleu/blue¶")}};
    // A wrong link judged at once ("chat" stays selected), then the right ones; whatever the deal,
    // the elements are found by their texts.
    const QStringList relieUn = {QStringLiteral("texte:chat"), QStringLiteral("texte:dog"),
                                 QStringLiteral("texte:cat"),  QStringLiteral("texte:chien"),
                                 QStringLiteral("texte:dog"),  QStringLiteral("texte:Suite")};
    // Journal line for relieUn: the wrong link, written as "chat <-> dog".
    const QString journalRelieUn = QStringLiteral("2024/03/15 Relier : Un : chat <-> dog - \r\n");
    // RET_deux.txt has no [AUTOCORRECTION] line, so screen two is checked with Vérifier after its
    // three links. Since they are all right, only screen one is logged.
    QTest::newRow("linking, two screens to the end")
        << QStringLiteral("RET_") << liens
        << QList<QStringList>{relieUn,
                              {QStringLiteral("texte:rouge"), QStringLiteral("texte:red"), QStringLiteral("texte:green"),
                               QStringLiteral("texte:vert"), QStringLiteral("texte:bleu"), QStringLiteral("texte:blue"),
                               QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Suite")}}
        << QStringList()
        << CompteFini(QStringLiteral("Relier"), QStringLiteral("[ATR]5|[TRO]5|[ERR]1|[HLP]0|[TER]2|[PAS]0|"))
        << journalRelieUn << QStringLiteral("TER 2 PAS 0 ATR 5 TRO 5 ERR 1 HLP 0 Abandon 0");
    // One pair linked, then "Passer": it is judged and counted, the others are shown.
    QTest::newRow("linking, second screen skipped")
        << QStringLiteral("RET_") << liens
        << QList<QStringList>{relieUn, {QStringLiteral("texte:vert"), QStringLiteral("texte:green"), QStringLiteral("oui"),
                                        QStringLiteral("texte:Passer"), QStringLiteral("texte:Suite")}}
        << QStringList{QuestionPasser}
        << CompteFini(QStringLiteral("Relier"), QStringLiteral("[ATR]5|[TRO]3|[ERR]1|[HLP]0|[TER]1|[PAS]1|"))
        << journalRelieUn << QStringLiteral("TER 1 PAS 1 ATR 5 TRO 3 ERR 1 HLP 0 Abandon 0");
    // From the keys alone: Tab to the first part, Space, Tab to the second part, Space; Tab to
    // "Vérifier", Space; "Suite" then has the focus.
    QTest::newRow("linking, played from the keys")
        << QStringLiteral("RET_")
        << Fichiers{{QStringLiteral("script.dat"), QStringLiteral("[TITRE]Clavier¶[00]Un|RET_un.txt¶")},
                    {QStringLiteral("RET_un.txt"), QStringLiteral("[TITRE]Un¶[EXERCICE]le chat/the cat¶")}}
        << QList<QStringList>{{QStringLiteral("touche:Tab"), QStringLiteral("touche:Space"), QStringLiteral("touche:Tab"),
                               QStringLiteral("touche:Space"), QStringLiteral("touche:Tab"), QStringLiteral("touche:Space"),
                               QStringLiteral("touche:Space")}}
        << QStringList()
        << CompteFini(QStringLiteral("Clavier"), QStringLiteral("[ATR]1|[TRO]1|[ERR]0|[HLP]0|[TER]1|[PAS]0|"))
        << QString() << QStringLiteral("TER 1 PAS 0 ATR 1 TRO 1 ERR 0 HLP 0 Abandon 0");
  }
  // Runs one row: the bench, then the player, then the module run, then the checks. The checks
  // read the state that ExecuteModule left in the bench and the player.
  void module() {
    // Each QFETCH must name a column of module_data with the same type, or Qt Test fails the row.
    QFETCH(QString, genre);
    QFETCH(Fichiers, fichiers);
    QFETCH(QList<QStringList>, actions);
    QFETCH(QStringList, questions);
    QFETCH(QString, compte);
    QFETCH(QString, journal);
    QFETCH(QString, compteurs);
    // The bench is built from the row's files before the player, because the player takes the
    // bench's confirmation object.
    BancModule b(fichiers);
    // Built before ExecuteModule is called, from the actions and the bench's confirmation, so both
    // are set up for the whole run.
    JoueurEcrans joueur(actions, b.confirmation);

    // Runs the whole module and returns its counters, which Decrit turns into text for the counter
    // check below.
    const Compteurs c = ExecuteModule();

    // Any error the player recorded fails the row before the other checks, with its messages
    // printed one per line.
    QVERIFY2(joueur.Erreurs().isEmpty(), qPrintable(joueur.Erreurs().join(QLatin1Char('\n'))));
    // Every list of actions reached its screen, the first one of the row's kind.
    QCOMPARE(joueur.Vus().size(), actions.size());
    // value(0) gives an empty string when no screen was seen, and that fails startsWith. The
    // failure message lists every screen seen.
    QVERIFY2(joueur.Vus().value(0).startsWith(genre), qPrintable(joueur.Vus().join(QLatin1Char(' '))));
    // The whole list is compared, including its order and its count.
    QCOMPARE(b.confirmation.questions, questions);
    // Account text returned by the bench for ".txt", compared with the row's compte.
    QCOMPARE(b.Fichier(QStringLiteral(".txt")), compte);
    // Journal text returned by the bench for ".dat". Rows that log nothing expect QString() here.
    QCOMPARE(b.Fichier(QStringLiteral(".dat")), journal);
    // Counters in Decrit's layout, compared with the row's last column.
    QCOMPARE(Decrit(c), compteurs);
    // No message dialog may have been raised during the run.
    QVERIFY(b.dialogues.messages.isEmpty());
  }
};

// QTEST_MAIN supplies main(): it creates the application object, runs initTestCase, and then runs
// module once per row. The moc include below is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstModules)
#include "tst_modules.moc"
