/*
 * Tests the gap-filling logic without widgets. It covers reading the file's keys, cutting the
 * exercise text into words, gaps and line breaks, and judging answers with their case and accent
 * options. It also covers the log context, the ModeleTrous model in typing, label and sequential
 * modes, and the pure layout and shuffle functions. Banc loads file lines into a model and
 * prepares it. Its Verifie plays out the sound sequence that VerifieTrous returns, noting the
 * wrong gaps at each sound. HasardTest fixes the random draws used for shuffles, and a fixed clock
 * fixes the date at the start of log lines.
 */
#include <QtTest>

#include "players/trous/disposition_trous.h"
#include "players/trous/modele_trous.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

namespace {

// A model loaded from a file text ("¶" for CR LF), its day fixed.
struct Banc {
  // Fixes the date every log line starts with.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleTrous m;

  // prepare = false lets a test call Prepare itself and check what it returns.
  explicit Banc(const QString& contenu, bool prepare = true) {
    m.Charge(Lignes(contenu), QString());
    if (prepare) m.Prepare();
  }

  // The label showing caption (the first visible one when several do).
  int Etiquette(const QString& caption) const {
    for (int i = 0; i < m.Etiquettes().size(); ++i)
      if (m.Etiquettes()[i].visible && m.Etiquettes()[i].texte == caption) return i;
    return -1;
  }
  // The text of each gap, in order.
  QStringList Textes() const {
    QStringList r;
    for (const ModeleTrous::Trou& t : m.Trous()) r << t.texte;
    return r;
  }
  // The display state of each gap, in order.
  QList<Sens> Etats() const {
    QList<Sens> r;
    for (const ModeleTrous::Trou& t : m.Trous()) r << t.sens;
    return r;
  }
  // "Vérifier" (or "Passer") played to its end: "gap:sound" for each sound, the gap being the
  // one shown wrong while it plays.
  QStringList Verifie(bool passer = false) {
    QStringList sons;
    Deroule(m.VerifieTrous(passer), [&](SonEffet son) {
      QStringList faux;
      for (int i = 0; i < m.NombreTrous(); ++i)
        if (m.Trous()[i].sens == Sens::Faux) faux << QString::number(i);
      sons << faux.join(QLatin1Char(',')) + QLatin1Char(':') + NomSon(son);
      // The pupil waits for the sound: nothing is in play meanwhile.
      if (m.EnJeu()) sons << QStringLiteral("en jeu");
    });
    return sons;
  }
  // Result as text, such as "Fini ATR 2 TRO 2 ERR 1 HLP 0". The first word tells how the screen
  // ended ("Ferme" while not over).
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Resultat().journal; }
};

using Issue = ModeleTrous::Issue;

// For example, "Le {chat}." gives "<Le >[chat]<.>/". Each cut text ends with a line-break element,
// so even empty text gives "/".
QString Decrit(const TexteDecoupe& t) {
  // Words as written, gaps as [answer], line breaks as "/".
  QString r;
  for (const ElementTexte& e : t.elements) {
    if (e.genre == ElementTexte::Genre::Mot)
      r += QLatin1Char('<') + e.texte + QLatin1Char('>');
    else if (e.genre == ElementTexte::Genre::Trou)
      r += QLatin1Char('[') + t.trous[e.trou].reponse + QLatin1Char(']');
    else
      r += QLatin1Char('/');
  }
  return r;
}

}  // namespace

class TstModeleTrous : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // ---- The file ----

  void litLesCles() {
    // Every key of the format in one file, to check each lands in its field.
    const FichierTrous f = FichierTrous::Lit(
        Lignes(QStringLiteral("[TITRE]Les animaux¶[CONSIGNE]Complète|le texte.¶[PRECONSIGNE]1¶[EXERCICE]Le {chat}.¶"
                              "[MONTRER]1¶[AUTOCORRECTION]1¶[DRAG]1¶[SEQ]1¶[INTRUS]chien/ loup ¶[TMAJ]1¶[TACC]1¶"
                              "[SON]chat.wav¶[IMG]chat.png¶[LIEN]TXT_aide.txt¶[FB]1¶[FN]2¶[FS]10¶[DESCR]x¶")));
    QCOMPARE(f.titre, QStringLiteral("Les animaux"));
    QCOMPARE(f.consigne, QStringLiteral("Complète|le texte."));
    // "[FB]1" sets gras.
    QVERIFY(f.preConsigne && f.montrer && f.autocorrection && f.tMaj && f.tAcc && f.gras);
    // "[DRAG]" wins over "[SEQ]".
    QCOMPARE(f.mode, ModeTrous::Etiquettes);
    // The intruder list is kept raw, blanks and all.
    QCOMPARE(f.intrus, QStringLiteral("chien/ loup "));
    QCOMPARE(f.exercice, QStringLiteral("Le {chat}."));
    QCOMPARE(f.son, QStringLiteral("chat.wav"));
    QCOMPARE(f.image, QStringLiteral("chat.png"));
    QCOMPARE(f.lien, QStringLiteral("TXT_aide.txt"));
    QCOMPARE(f.police, 2);
    QCOMPARE(f.taille, 10);
  }

  void options_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("active");
    // An option is on when its value, after leading blanks, reads as the integer 1. "01" and "
    // 1abc" count; "11", "-1", "2", empty text and words do not.
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("leading blanks and text") << QStringLiteral(" 1abc") << true;
    QTest::newRow("01") << QStringLiteral("01") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
    QTest::newRow("-1 (true elsewhere)") << QStringLiteral("-1") << false;
    QTest::newRow("11") << QStringLiteral("11") << false;
    QTest::newRow("text") << QStringLiteral("oui") << false;
  }
  void options() {
    QFETCH(QString, valeur);
    QFETCH(bool, active);
    QCOMPARE(OptionActive(valeur), active);
  }

  void modes_data() {
    QTest::addColumn<QString>("cles");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("intrus");
    // In typing mode the intruder list is dropped, so intrus reads empty.
    QTest::newRow("typing by default, list unused")
        << QStringLiteral("[INTRUS]a/b¶") << int(ModeTrous::Saisie) << QString();
    QTest::newRow("labels") << QStringLiteral("[DRAG]1¶[INTRUS]a/b¶") << int(ModeTrous::Etiquettes)
                            << QStringLiteral("a/b");
    QTest::newRow("sequential") << QStringLiteral("[SEQ]1¶[INTRUS]a/b¶") << int(ModeTrous::Sequentiel)
                                << QStringLiteral("a/b");
    // "[DRAG]0" is off, so "[SEQ]" still applies.
    QTest::newRow("drag 0 leaves sequential")
        << QStringLiteral("[DRAG]0¶[SEQ]1¶") << int(ModeTrous::Sequentiel) << QString();
  }
  void modes() {
    QFETCH(QString, cles);
    QFETCH(int, mode);
    QFETCH(QString, intrus);
    const FichierTrous f = FichierTrous::Lit(Lignes(QStringLiteral("[EXERCICE]{a}¶") + cles));
    QCOMPARE(int(f.mode), mode);
    QCOMPARE(f.intrus, intrus);
  }

  // ---- Cutting the text ----

  void decoupe_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QString>("attendu");
    // "|" is a line break. A word keeps its trailing blank, and each gap becomes its trimmed
    // answer.
    QTest::newRow("example") << QStringLiteral("Le {chat} dort.|Il {rêve}.")
                             << QStringLiteral("<Le >[chat]< ><dort.>/<Il >[rêve]<.>/");
    QTest::newRow("elision before a gap")
        << QStringLiteral("l'{homme} rit") << QStringLiteral("<l'>[homme]< ><rit>/");
    QTest::newRow("answer trimmed, inner blank kept")
        << QStringLiteral("{  le chat  }!") << QStringLiteral("[le chat]<!>/");
    // The second blank of two becomes a word of its own.
    QTest::newRow("two blanks make a blank word") << QStringLiteral("a  b") << QStringLiteral("<a >< ><b>/");
    QTest::newRow("stray closing brace is text") << QStringLiteral("a} {b}") << QStringLiteral("<a} >[b]/");
    // Malformed gaps: what does not make a gap is shown as written.
    QTest::newRow("unclosed brace") << QStringLiteral("Le {chat dort.")
                                    << QStringLiteral("<Le ><{chat ><dort.>/");
    // A gap opens at the first "{" and closes at the next "}", so "{a {b}" gives the answer "a
    // {b".
    QTest::newRow("unclosed brace then a gap") << QStringLiteral("{a {b}") << QStringLiteral("[a {b]/");
    // The gap ends at the first "}", and the rest "c}" is plain text.
    QTest::newRow("nested braces") << QStringLiteral("x {a{b}c} y") << QStringLiteral("<x >[a{b]<c} ><y>/");
    // A line break inside braces cancels the gap, and both halves are shown as text.
    QTest::newRow("line break inside a gap")
        << QStringLiteral("Le {chat|dort} ici") << QStringLiteral("<Le ><{chat>/<dort} ><ici>/");
    // An empty or blank gap is text, its blanks split into words as usual.
    QTest::newRow("empty gap") << QStringLiteral("a {} b {  } c")
                               << QStringLiteral("<a ><{} ><b ><{ >< ><} ><c>/");
    QTest::newRow("brace at the very end") << QStringLiteral("fin {") << QStringLiteral("<fin ><{>/");
    QTest::newRow("empty text") << QString() << QStringLiteral("/");
  }
  void decoupe() {
    QFETCH(QString, exercice);
    QFETCH(QString, attendu);
    const TexteDecoupe t = DecoupeTexte(exercice);
    QCOMPARE(Decrit(t), attendu);
    // Every gap's braces are where the source says.
    for (const TrouTexte& g : t.trous) {
      QCOMPARE(t.source[g.ouvrante], QLatin1Char('{'));
      QCOMPARE(t.source[g.fermante], QLatin1Char('}'));
    }
  }

  void sansTrouEstVide_data() {
    QTest::addColumn<QString>("exercice");
    QTest::newRow("empty") << QString();
    QTest::newRow("text without braces") << QStringLiteral("Le chat dort.");
    QTest::newRow("only malformed gaps") << QStringLiteral("Le {chat|dort {} {");
  }
  void sansTrouEstVide() {
    QFETCH(QString, exercice);
    // Built without Prepare, so the test can see Prepare fail.
    Banc b(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"), false);
    // Only empty text counts as ExerciceVide, yet any text without valid gaps still fails Prepare.
    QCOMPARE(b.m.ExerciceVide(), exercice.isEmpty());
    QVERIFY(!b.m.Prepare());
    // With nothing to play, "Suite" is shown so the pupil can leave.
    QVERIFY(b.m.SuiteVisible());
    QVERIFY(!b.m.EnJeu());
    QCOMPARE(b.m.NombreTrous(), 0);
    // Nothing is counted for an empty screen: it hands back no result.
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), QString());
  }

  // ---- Judging ----

  void compare_data() {
    QTest::addColumn<QString>("donnee");
    QTest::addColumn<QString>("attendue");
    QTest::addColumn<bool>("tMaj");
    QTest::addColumn<bool>("tAcc");
    QTest::addColumn<bool>("egales");
    // Blanks at the ends are ignored, but blanks inside must match.
    QTest::newRow("blanks at the ends ignored")
        << QStringLiteral("a  ") << QStringLiteral("a") << false << false << true;
    QTest::newRow("inner blanks count")
        << QStringLiteral("le  chat") << QStringLiteral("le chat") << false << false << false;
    QTest::newRow("case counts by default")
        << QStringLiteral("paris") << QStringLiteral("Paris") << false << false << false;
    QTest::newRow("TMAJ: case ignored")
        << QStringLiteral("paris") << QStringLiteral("Paris") << true << false << true;
    QTest::newRow("accents count by default")
        << QStringLiteral("ete") << QStringLiteral("été") << false << false << false;
    QTest::newRow("TACC: accents folded")
        << QStringLiteral("ete") << QStringLiteral("été") << false << true << true;
    QTest::newRow("TACC: hyphen as blank")
        << QStringLiteral("porte monnaie") << QStringLiteral("porte-monnaie") << false << true << true;
    QTest::newRow("TACC: apostrophe as blank")
        << QStringLiteral("l ami") << QStringLiteral("l'ami") << false << true << true;
    QTest::newRow("TACC alone keeps case")
        << QStringLiteral("Ete") << QStringLiteral("été") << false << true << false;
    // Accents are folded before the change of case, and capitals with accents are never folded.
    QTest::newRow("both: capital accents stay")
        << QStringLiteral("ÉTÉ") << QStringLiteral("été") << true << true << false;
    QTest::newRow("both: plain capitals match")
        << QStringLiteral("ETE") << QStringLiteral("été") << true << true << true;
    QTest::newRow("TMAJ alone: capital accents match")
        << QStringLiteral("ÉTÉ") << QStringLiteral("été") << true << false << true;
    // TACC folds other accents but leaves "ù" as it is, so "ou" does not match "où".
    QTest::newRow("ù is never folded")
        << QStringLiteral("ou") << QStringLiteral("où") << false << true << false;
  }
  void compare() {
    QFETCH(QString, donnee);
    QFETCH(QString, attendue);
    QFETCH(bool, tMaj);
    QFETCH(bool, tAcc);
    QFETCH(bool, egales);
    QCOMPARE(CompareReponse(donnee, attendue, tMaj, tAcc), egales);
  }

  void contexte_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<int>("trou");
    QTest::addColumn<QString>("essai");
    QTest::addColumn<QString>("attendu");
    // The log form: "...", up to 18 characters before the gap, the attempt in braces, up to 18
    // after, then "...".
    QTest::newRow("example") << QStringLiteral("Le chat {mange} la souris.") << 0 << QStringLiteral("mangé")
                             << QStringLiteral("...Le chat {mangé} la souris....");
    // Left "ijklmnopqrstuvwxyz" and right "0123456789ABCDEFGH" are each 18 characters.
    QTest::newRow("18 characters at most")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz{x}0123456789ABCDEFGHIJ") << 0 << QStringLiteral("y")
        << QStringLiteral("...ijklmnopqrstuvwxyz{y}0123456789ABCDEFGH...");
    // The context stops at the neighbouring gaps, and the dots are still added.
    QTest::newRow("stops at the other gaps")
        << QStringLiteral("{a} b {c} d {e}") << 1 << QString() << QStringLiteral("... b {} d ...");
    QTest::newRow("stops at line breaks") << QStringLiteral("ligne un|deux {x} trois|quatre") << 0
                                          << QStringLiteral("z") << QStringLiteral("...deux {z} trois...");
    // "{c|d" is not a gap, so gap 1 is "{e}". Its left context stops at the line break.
    QTest::newRow("third gap after a malformed brace")
        << QStringLiteral("a {b} {c|d {e} f") << 1 << QStringLiteral("?") << QStringLiteral("...d {?} f...");
  }
  void contexte() {
    QFETCH(QString, exercice);
    QFETCH(int, trou);
    QFETCH(QString, essai);
    QFETCH(QString, attendu);
    QCOMPARE(ExtraitContexte(DecoupeTexte(exercice), trou, essai), attendu);
  }

  // ---- Typing mode ----

  void saisieSansAutocorrection() {
    Banc b(QStringLiteral("[TITRE]Le chat¶[EXERCICE]Le {chat} {mange} la souris.¶"));
    QVERIFY(b.m.EnJeu());
    QCOMPARE(b.m.Courant(), 0);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Courant, Sens::Neutre}));
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Complétez les trous"));
    QVERIFY(b.m.ClavierDemande());
    // The longest answer, "mange", has 5 characters.
    QCOMPARE(b.m.LongueurMax(), 5);

    // In typing mode without autocorrection, typing only changes text. The next gap becomes
    // current.
    QCOMPARE(b.m.ChangeTexte(0, QStringLiteral("chat")), Issue::Change);
    QVERIFY(!b.m.VerifierVisible());
    QCOMPARE(b.m.TrouSuivant(), 1);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Courant}));
    // Blanks alone do not fill a gap.
    b.m.ChangeTexte(1, QStringLiteral("  "));
    QVERIFY(!b.m.VerifierVisible());
    b.m.ChangeTexte(1, QStringLiteral("mangé"));
    QVERIFY(b.m.VerifierVisible());

    // The wrong gap alone is shown wrong while the failure sound plays.
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("1:echec")});
    QVERIFY(!b.m.Termine());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("chat"), QString()}));
    // A found gap is settled and underlined, and Tab no longer stops on it.
    QVERIFY(b.m.Trous()[0].regle && b.m.Trous()[0].souligne && !b.m.Trous()[0].tabulation);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Juste, Sens::Courant}));
    QCOMPARE(b.m.Courant(), 1);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.EnJeu() && b.m.IconesActives() && !b.m.SuiteVisible());
    QCOMPARE(b.m.Erreurs(), 1);
    // Not over: nothing handed back yet.
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 2 TRO 1 ERR 1 HLP 0"));
    QCOMPARE(b.Journal(), QString());

    // A settled gap takes nothing more.
    QCOMPARE(b.m.ChangeTexte(0, QStringLiteral("x")), Issue::Rien);
    // A trailing blank is ignored, so this is found and no sound plays.
    b.m.ChangeTexte(1, QStringLiteral("mange "));
    QCOMPARE(b.Verifie(), QStringList());
    // At the end, the keyboard is no longer asked for and the icons turn off.
    QVERIFY(b.m.Termine() && b.m.SuiteVisible() && !b.m.IconesActives() && !b.m.ClavierDemande());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("chat"), QStringLiteral("mange")}));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The log keeps only wrong attempts, here "{mangé}" with its context.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : Le chat : ... {mangé} la souris.... - "));
  }

  void trouSuivantSauteLesTrousRegles() {
    // Autocorrection judges typing at once, so "b" settles gap 1.
    Banc b(QStringLiteral("[EXERCICE]{a} {b} {c} {d}¶[AUTOCORRECTION]1¶"));
    QCOMPARE(b.m.ChangeTexte(1, QStringLiteral("b")), Issue::Trouve);
    // The next gap by index becomes current after a found answer.
    QCOMPARE(b.m.Courant(), 2);
    // The second argument is passed as true. The test sets the current gap back to 0.
    b.m.FixeCourant(0, true);
    // From 0, TrouSuivant skips the settled gap 1.
    QCOMPARE(b.m.TrouSuivant(), 2);
    QCOMPARE(b.m.TrouSuivant(), 3);
    // No cyan gap after the last: the current gap stays.
    QCOMPARE(b.m.TrouSuivant(), 3);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Juste, Sens::Neutre, Sens::Courant}));
    // TrouPrecedent also skips settled gaps, so it goes from 2 straight to 0.
    QCOMPARE(b.m.TrouPrecedent(), 2);
    QCOMPARE(b.m.TrouPrecedent(), 0);
  }

  void autocorrectionSaisie() {
    Banc b(QStringLiteral("[TITRE]Saisons¶[EXERCICE]En {Été}, il fait {chaud}.¶[AUTOCORRECTION]1¶[TMAJ]1¶"));
    // A shorter wrong text is left alone.
    QCOMPARE(b.m.ChangeTexte(1, QStringLiteral("fr")), Issue::Change);
    QCOMPARE(b.m.Trous()[1].texte, QStringLiteral("fr"));
    // A wrong text as long as the answer is emptied, with the failure sound, counting nothing.
    QCOMPARE(b.m.ChangeTexte(1, QStringLiteral("froid")), Issue::Echec);
    QCOMPARE(b.m.Trous()[1].texte, QString());
    QCOMPARE(b.m.Erreurs(), 0);
    // A found answer is shown as written in the file.
    QCOMPARE(b.m.ChangeTexte(0, QStringLiteral("été")), Issue::Trouve);
    QCOMPARE(b.m.Trous()[0].texte, QStringLiteral("Été"));
    QCOMPARE(b.m.Trous()[0].sens, Sens::Juste);
    QCOMPARE(b.m.Courant(), 1);
    QVERIFY(!b.m.VerifierVisible());
    // The last gap found ends the screen at once.
    QCOMPARE(b.m.ChangeTexte(1, QStringLiteral("CHAUD")), Issue::Fini);
    QVERIFY(b.m.Termine() && b.m.SuiteVisible());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
    // Nothing logged: the log ends with " : " and EcritJournal keeps nothing.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : Saisons : "));
  }

  void montrerAvantDeCommencer() {
    Banc b(QStringLiteral("[EXERCICE]Le {chat} et le {chien}.¶[MONTRER]1¶"));
    // With "[MONTRER]", the answers are shown first and the model is not in play.
    QVERIFY(!b.m.EnJeu());
    QVERIFY(b.m.CommencerVisible());
    QVERIFY(!b.m.IconesActives());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("chat"), QStringLiteral("chien")}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Montre, Sens::Montre}));
    // Not in play: a typed change is not judged, a click only moves the current gap.
    b.m.Commence();
    QVERIFY(b.m.EnJeu() && !b.m.CommencerVisible() && b.m.IconesActives());
    QCOMPARE(b.Textes(), (QStringList{QString(), QString()}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Courant, Sens::Neutre}));
  }

  // ---- Label mode ----

  void etiquettesSansAutocorrection() {
    // Scripted draws make the shuffle repeatable.
    HasardTest hasard({0.7, 0.2, 0.5, 0.9, 0.1});
    Banc b(
        QStringLiteral("[TITRE]Animaux¶[EXERCICE]Le {chat} voit le {chien}.¶[DRAG]1¶[INTRUS]loup//lapin¶"));
    // The answers in text order come first, then the intruders. The empty piece between "//" is
    // dropped.
    QCOMPARE(b.m.ListeAGlisser(), (QStringList{QStringLiteral("chat"), QStringLiteral("chien"),
                                               QStringLiteral("loup"), QStringLiteral("lapin")}));
    // The labels show every entry once, in a shuffled order.
    QList<int> ordre = b.m.OrdreEtiquettes();
    std::sort(ordre.begin(), ordre.end());
    QCOMPARE(ordre, (QList<int>{0, 1, 2, 3}));
    for (int p = 0; p < 4; ++p)
      QCOMPARE(b.m.Etiquettes()[p].texte, b.m.ListeAGlisser()[b.m.OrdreEtiquettes()[p]]);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Cliquez sur une étiquette puis sur sa destination"));
    // Label mode has no current gap.
    QCOMPARE(b.m.Courant(), -1);
    QVERIFY(!b.m.ClavierDemande());

    // A click on a gap with no label chosen does nothing.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Rien);
    const int loup = b.Etiquette(QStringLiteral("loup"));
    b.m.ChoisitEtiquette(loup);
    QCOMPARE(b.m.Selection(), loup);
    // Choosing a label turns every empty gap into a destination.
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Destination, Sens::Destination}));
    QCOMPARE(b.m.CliqueTrou(0), Issue::Change);
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("loup"), QString()}));
    QVERIFY(!b.m.Etiquettes()[loup].visible);
    QCOMPARE(b.m.Selection(), -1);
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Neutre}));
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Cliquez sur un élément placé pour l'annuler."));

    // A click on a filled gap takes its label back.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Change);
    QCOMPARE(b.Textes(), (QStringList{QString(), QString()}));
    QVERIFY(b.m.Etiquettes()[loup].visible);

    b.m.ChoisitEtiquette(b.Etiquette(QStringLiteral("lapin")));
    b.m.CliqueTrou(0);
    b.m.ChoisitEtiquette(b.Etiquette(QStringLiteral("chien")));
    b.m.CliqueTrou(1);
    QVERIFY(b.m.VerifierVisible());
    // Only gap 0 is wrong during the sound. Afterwards its label goes back to the pool and the gap
    // turns Neutre, not current as in typing.
    QCOMPARE(b.Verifie(), QStringList{QStringLiteral("0:echec")});
    QVERIFY(!b.m.Termine());
    // The wrong label went back to the pool.
    QCOMPARE(b.Textes(), (QStringList{QString(), QStringLiteral("chien")}));
    QVERIFY(b.Etiquette(QStringLiteral("lapin")) >= 0);
    QCOMPARE(b.m.Trous()[0].sens, Sens::Neutre);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Il en reste 1 à trouver !"));

    b.m.ChoisitEtiquette(b.Etiquette(QStringLiteral("chat")));
    b.m.CliqueTrou(0);
    QCOMPARE(b.Verifie(), QStringList());
    QVERIFY(b.m.Termine());
    // Labels left over are hidden at the end.
    QVERIFY(b.Etiquette(QStringLiteral("lapin")) < 0 && b.Etiquette(QStringLiteral("loup")) < 0);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The log shows the intruder, with context that stops at the next gap.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : Animaux : ...Le {lapin} voit le ... - "));
  }

  void etiquettesEgales() {
    // Two gaps with the same answer give two labels with the same text.
    Banc b(QStringLiteral("[EXERCICE]{le} chat et {le} chien¶[DRAG]1¶"));
    const int premiere = b.Etiquette(QStringLiteral("le"));
    b.m.ChoisitEtiquette(premiere);
    b.m.CliqueTrou(0);
    // The label under it is taken up at once while "Vérifier" is not shown.
    const int seconde = b.m.Selection();
    QVERIFY(seconde >= 0 && seconde != premiere);
    QVERIFY(b.m.Etiquettes()[seconde].visible);
    QCOMPARE(b.m.Etiquettes()[seconde].texte, QStringLiteral("le"));
    // Gap 1, the only one left empty, becomes a destination at once.
    QCOMPARE(b.m.Trous()[1].sens, Sens::Destination);
    b.m.CliqueTrou(1);
    QVERIFY(b.m.VerifierVisible());
    QCOMPARE(b.m.Selection(), -1);
  }

  void disposeEtiquettes_data() {
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<double>>("largeurs");
    QTest::addColumn<QList<QPointF>>("attendues");
    QTest::addColumn<double>("ligne");
    // Captions that are equal share one spot, so the second "le" lies over the first. The row ends
    // at 40 + 30 + 5 = 75.
    QTest::newRow("one row, equal captions stacked")
        << QStringList{QStringLiteral("le"), QStringLiteral("chat"), QStringLiteral("le")}
        << QList<double>{30, 60, 30} << QList<QPointF>{{15, 40}, {55, 40}, {15, 40}} << 40.0 + 30 + 5;
    // "a" runs from 15 to 515. "b" starts 10 later at 525 and would end at 985, so it moves to the
    // next row, 33 lower at y 73. "c" follows at 15 + 460 + 10 = 485.
    QTest::newRow("a new row at 985")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << QList<double>{500, 460, 10} << QList<QPointF>{{15, 40}, {15, 73}, {485, 73}} << 73.0 + 30 + 5;
    // A label wider than the room still takes the first row's first spot rather than starting a
    // new row.
    QTest::newRow("a label wider than the room keeps the first row")
        << QStringList{QStringLiteral("long")} << QList<double>{1200} << QList<QPointF>{{15, 40}}
        << 40.0 + 30 + 5;
  }
  void disposeEtiquettes() {
    QFETCH(QStringList, captions);
    QFETCH(QList<double>, largeurs);
    QFETCH(QList<QPointF>, attendues);
    QFETCH(double, ligne);
    // Height 30: rows 33 apart (30 + 2.5, rounded), labels 10 apart (a third of 30).
    const PlacementEtiquettes p = DisposeEtiquettes(captions, largeurs, 30, 39.6);
    QCOMPARE(p.positions, attendues);
    QCOMPARE(p.ligneEtiquettes, ligne);
  }

  void etiquettesAutocorrection() {
    // The intruder "chat" repeats an answer, so two labels read "chat".
    Banc b(QStringLiteral(
        "[TITRE]A¶[EXERCICE]Le {chat} dort {ici}.¶[DRAG]1¶[AUTOCORRECTION]1¶[INTRUS]chat/loup¶"));
    const int loup = b.Etiquette(QStringLiteral("loup"));
    b.m.ChoisitEtiquette(loup);
    // With autocorrection, a wrong label is judged on the tap itself.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Echec);
    // A wrong label counts an error, is logged and stays chosen.
    QCOMPARE(b.m.Erreurs(), 1);
    QCOMPARE(b.m.Selection(), loup);
    QVERIFY(b.m.Etiquettes()[loup].visible);
    QCOMPARE(b.m.Trous()[0].texte, QString());
    // An intruder with the text of an answer is accepted in that answer's gap.
    int chat = -1;
    // Entries 0 and 1 of ListeAGlisser are the answers, so the intruder "chat" is the one whose
    // order entry is 2.
    for (int i = 0; i < b.m.Etiquettes().size(); ++i)
      if (b.m.Etiquettes()[i].texte == QLatin1String("chat") && b.m.OrdreEtiquettes()[i] == 2) chat = i;
    QVERIFY(chat >= 0);
    b.m.ChoisitEtiquette(chat);
    QCOMPARE(b.m.CliqueTrou(0), Issue::Trouve);
    QVERIFY(b.m.Trous()[0].regle);
    // Its twin (the answer's own label) is chosen at once.
    QVERIFY(b.m.Selection() >= 0 && b.m.Etiquettes()[b.m.Selection()].texte == QLatin1String("chat"));
    // A settled gap takes no label.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Rien);
    b.m.ChoisitEtiquette(b.Etiquette(QStringLiteral("ici")));
    // The last gap found ends the screen.
    QCOMPARE(b.m.CliqueTrou(1), Issue::Fini);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The wrong "loup" is logged, with context that stops before the next gap.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : A : ...Le {loup} dort ... - "));
  }

  // ---- Sequential mode ----

  void sequentielDansLOrdreDonne() {
    // "[SEQ]" with the list "chat/chien" offers one label at a time, "chat" first.
    Banc b(QStringLiteral("[EXERCICE]Le {chien} et le {chat}.¶[SEQ]1¶[INTRUS]chat/chien¶"));
    QCOMPARE(b.m.Etiquettes().size(), 1);
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("chat"));
    QVERIFY(b.m.Etiquettes()[0].visible);
    // Every gap is a destination at once, and none is current.
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Destination, Sens::Destination}));
    QVERIFY(!b.m.Trous()[0].tabulation);
    QCOMPARE(b.m.Commentaire(), QStringLiteral("Cliquez sur la destination"));

    // Placed where it does not go; then taken back: it comes first again.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Change);
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("chat"), QString()}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Neutre, Sens::Destination}));
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("chien"));
    // Taking "chat" back puts it first again, and "chien" waits in the queue.
    b.m.CliqueTrou(0);
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("chat"));
    QCOMPARE(b.m.FileAttente(), QStringList{QStringLiteral("chien")});
    QCOMPARE(b.m.Trous()[0].sens, Sens::Destination);

    b.m.CliqueTrou(1);
    b.m.CliqueTrou(0);
    QVERIFY(!b.m.Etiquettes()[0].visible);
    // With every label placed, no instruction is shown and "Vérifier" appears.
    QCOMPARE(b.m.Commentaire(), QString());
    QVERIFY(b.m.VerifierVisible());
    QCOMPARE(b.Verifie(), QStringList());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // A gap box takes the longest text it may be given: a label of the sequential order list
  // longer than every answer must not be cut ("hippopotame" shown "hipp").
  void longueurMax_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("longueur");
    // Typing mode uses only the answers: "mange" has 5 characters.
    QTest::newRow("typing: the answers") << QStringLiteral("[EXERCICE]Le {chat} {mange}.¶") << 5;
    QTest::newRow("typing: the list plays no part")
        << QStringLiteral("[EXERCICE]Le {chat}.¶[INTRUS]hippopotame¶") << 4;
    QTest::newRow("labels: an intruder") << QStringLiteral("[EXERCICE]Le {chat}.¶[DRAG]1¶[INTRUS]hippopotame¶")
                                         << 11;
    QTest::newRow("sequential: a label of the order list")
        << QStringLiteral("[EXERCICE]Le {chat}.¶[SEQ]1¶[INTRUS]hippopotame/chat¶") << 11;
    // With no list, the answers are the labels, and "deux" is the longest at 4.
    QTest::newRow("sequential without a list") << QStringLiteral("[EXERCICE]{un} {deux}¶[SEQ]1¶") << 4;
  }
  void longueurMax() {
    QFETCH(QString, fichier);
    QFETCH(int, longueur);
    Banc b(fichier);
    QCOMPARE(b.m.LongueurMax(), longueur);
  }

  void sequentielSansOrdre() {
    // Draws that put the last block first each time.
    HasardTest hasard({0.99});
    Banc b(QStringLiteral("[EXERCICE]{un} {deux} {trois}¶[SEQ]1¶"));
    // The label offered now, followed by the queue, must be the answers in some order, and that
    // order must be OrdreEtiquettes.
    QStringList offertes{b.m.Etiquettes()[0].texte};
    offertes << b.m.FileAttente();
    QStringList triees = offertes;
    triees.sort();
    QCOMPARE(triees, (QStringList{QStringLiteral("deux"), QStringLiteral("trois"), QStringLiteral("un")}));
    QStringList attendues;
    for (const int i : b.m.OrdreEtiquettes()) attendues << b.m.ListeAGlisser()[i];
    QCOMPARE(offertes, attendues);
  }

  void sequentielMorceauxVides() {
    // Empty pieces of the order list are skipped: no label is lost behind them.
    Banc b(QStringLiteral("[EXERCICE]{a} {b}¶[SEQ]1¶[INTRUS]a///b/¶"));
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("a"));
    // Placing "a" brings up "b", passing the empty pieces.
    b.m.CliqueTrou(0);
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("b"));
    QVERIFY(b.m.Etiquettes()[0].visible);
  }

  void sequentielAutocorrection() {
    Banc b(QStringLiteral("[TITRE]S¶[EXERCICE]{a} et {b}¶[SEQ]1¶[INTRUS]b/a¶[AUTOCORRECTION]1¶"));
    // The first label is "b", which does not go in gap 0. It is refused and stays offered.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Echec);
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("b"));
    QCOMPARE(b.m.CliqueTrou(1), Issue::Trouve);
    QCOMPARE(b.m.Etiquettes()[0].texte, QStringLiteral("a"));
    QCOMPARE(b.m.CliqueTrou(0), Issue::Fini);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // Only the refused tap is logged.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : S : ...{b} et ... - "));
  }

  // ---- Skipping, restarting, help ----

  void passerSurUnEcranIntact_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("typing") << QString();
    QTest::newRow("labels") << QStringLiteral("[DRAG]1¶");
    QTest::newRow("sequential") << QStringLiteral("[SEQ]1¶");
  }
  void passerSurUnEcranIntact() {
    QFETCH(QString, mode);
    Banc b(QStringLiteral("[TITRE]P¶[EXERCICE]Un {a} deux {b} trois¶") + mode);
    // One help is counted before skipping, so HLP shows 1.
    b.m.Points().AjouteAide();
    // No failure sound while skipping; every answer shown on red, settled.
    QCOMPARE(b.Verifie(true), QStringList());
    QVERIFY(b.m.Termine());
    QCOMPARE(b.Textes(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(b.Etats(), (QList<Sens>{Sens::Faux, Sens::Faux}));
    QVERIFY(b.m.Trous()[0].regle && b.m.Trous()[1].regle);
    QVERIFY(b.m.SuiteVisible() && !b.m.IconesActives());
    for (const ModeleTrous::Etiquette& e : b.m.Etiquettes()) QVERIFY(!e.visible);
    // A skip counts each unfound gap as an error. It logs one line per gap with the attempt empty.
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 2 TRO 0 ERR 2 HLP 1"));
    QCOMPARE(b.Journal(),
             QStringLiteral("2024/03/15 Exercice à trous : P : ...Un {} deux ... - ... deux {} trois... - "));
  }

  void recommencerGardeLeJournal() {
    Banc b(QStringLiteral("[TITRE]R¶[EXERCICE]{a} {b}¶"));
    // One wrong gap and one right one, so the first round has one error.
    b.m.ChangeTexte(0, QStringLiteral("x"));
    b.m.ChangeTexte(1, QStringLiteral("b"));
    b.m.Points().AjouteAide();
    b.Verifie();
    QCOMPARE(b.m.Trouves(), 1);
    QCOMPARE(b.m.Erreurs(), 1);

    // Initialise, then Prepare, starts a new round with zeroed counters and empty gaps. The log is
    // kept.
    b.m.Initialise();
    QVERIFY(b.m.Prepare());
    QCOMPARE(b.m.Trouves(), 0);
    QCOMPARE(b.m.Erreurs(), 0);
    QCOMPARE(b.m.Aides(), 0);
    QCOMPARE(b.m.NombreTrous(), 2);
    QCOMPARE(b.Textes(), (QStringList{QString(), QString()}));
    QVERIFY(!b.m.Trous()[1].regle);

    b.m.ChangeTexte(0, QStringLiteral("y"));
    b.m.ChangeTexte(1, QStringLiteral("b"));
    b.Verifie();
    b.m.ChangeTexte(0, QStringLiteral("a"));
    b.Verifie();
    QVERIFY(b.m.Termine());
    // The counters of the second round only; the log holds both rounds.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Exercice à trous : R : ...{x} ... - ...{y} ... - "));
  }

  void horsJeuRienNEstJuge() {
    // While the answers are shown, nothing is judged.
    Banc b(QStringLiteral("[EXERCICE]{a}¶[MONTRER]1¶[AUTOCORRECTION]1¶"));
    // While answers are shown, taps are ignored. Typing changes text but finds nothing.
    QCOMPARE(b.m.CliqueTrou(0), Issue::Rien);
    QCOMPARE(b.m.ChangeTexte(0, QStringLiteral("a")), Issue::Change);
    QCOMPARE(b.m.Trouves(), 0);
    QVERIFY(!b.m.VerifierVisible());
  }

  // ---- Shuffling and layout ----

  void ordreEtiquettes_data() {
    QTest::addColumn<int>("n");
    QTest::newRow("1") << 1;
    QTest::newRow("7") << 7;
    QTest::newRow("100") << 100;
    // Sizes past two and three digits must still give every index from 0 to n-1 exactly once.
    QTest::newRow("150, beyond two digits") << 150;
    QTest::newRow("1500, beyond three digits") << 1500;
  }
  void ordreEtiquettes() {
    QFETCH(int, n);
    QList<int> ordre = OrdreEtiquettes(n);
    std::sort(ordre.begin(), ordre.end());
    QList<int> attendu;
    for (int i = 0; i < n; ++i) attendu << i;
    QCOMPARE(ordre, attendu);
  }

  void disposeTexte_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QList<double>>("largeurs");
    QTest::addColumn<double>("droite");
    QTest::addColumn<QList<QPointF>>("attendues");
    // Height 24: lines 26 apart.
    QTest::newRow("one line, x rounded")
        << QStringLiteral("ab {x}c") << QList<double>{30.4, 100, 10, 0} << DroiteTexte
        << QList<QPointF>{{15, 50}, {45, 50}, {145, 50}, {15, 76}};
    QTest::newRow("wraps before passing the limit")
        << QStringLiteral("un deux {x}") << QList<double>{300, 300, 100, 0} << DroiteTexteImage
        << QList<QPointF>{{15, 50}, {315, 50}, {15, 76}, {15, 102}};
    QTest::newRow("exactly at the limit stays")
        << QStringLiteral("un {x}") << QList<double>{575, 100, 0} << DroiteTexteImage
        << QList<QPointF>{{15, 50}, {590, 50}, {15, 76}};
    // Each "|" moves one line down. "b" takes 102, and the final break moves to 128.
    QTest::newRow("line breaks") << QStringLiteral("a||b") << QList<double>{10, 0, 0, 10, 0} << DroiteTexte
                                 << QList<QPointF>{{15, 50}, {15, 76}, {15, 102}, {15, 102}, {15, 128}};
    QTest::newRow("too wide at the start of a line")
        << QStringLiteral("a {x}") << QList<double>{20, 2000, 0} << DroiteTexte
        << QList<QPointF>{{15, 50}, {15, 76}, {15, 102}};
  }
  void disposeTexte() {
    QFETCH(QString, exercice);
    QFETCH(QList<double>, largeurs);
    QFETCH(double, droite);
    QFETCH(QList<QPointF>, attendues);
    const TexteDecoupe t = DecoupeTexte(exercice);
    QCOMPARE(t.elements.size(), largeurs.size());
    const PlacementTexte p = DisposeTexte(t.elements, largeurs, droite, 50, 24);
    QCOMPARE(p.positions, attendues);
    // The bottom is the last position's line plus the height of one line.
    QCOMPARE(p.bas, attendues.last().y() + 24);
  }
};

// The model needs no widgets, so no window system is started.
QTEST_GUILESS_MAIN(TstModeleTrous)
#include "tst_modele_trous.moc"
