/*
 * Tests ModeleSurligne without any screen. The checks cover how the exercise text is cut into
 * words and marked items, which items count in colour, underline, strike, autocorrection and show
 * modes, what a check or a skip does to each word, and the scores, correction text and log line
 * that come out. Banc loads a file written on one line through Charge, then calls Prepare, and
 * hands back the sounds of each Reaction by name through Deroule. Every test builds its own model,
 * so no test shares state with another.
 */
#include <QtTest>

#include "players/surligne/modele_surligne.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/cp1252.h"

using Mot = ModeleSurligne::Mot;

namespace {

// Each of these characters, placed after "{", gives the item its category. The tests write them as
// the letters j, r, b and v.
const QChar Jaune(0xBA);
const QChar Rouge(0xB9);
const QChar Bleu(0xB2);
const QChar Vert(0xB3);

// "{r" style marks written with letters, so that the cases read easily: j r b v.
QString Marques(QString texte) {
  // Only a "{" directly followed by the letter is replaced, so the same letters inside words stay
  // as they are.
  texte.replace(QStringLiteral("{j"), QStringLiteral("{") + Jaune);
  texte.replace(QStringLiteral("{r"), QStringLiteral("{") + Rouge);
  texte.replace(QStringLiteral("{b"), QStringLiteral("{") + Bleu);
  texte.replace(QStringLiteral("{v"), QStringLiteral("{") + Vert);
  return texte;
}

// A highlight model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  // Declared before m, so the clock is built first. The log lines checked below start with its
  // fixed date.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleSurligne m;

  explicit Banc(const QString& fichier) {
    // Prepare runs right after loading, and recommencer calls it again after Initialise.
    m.Charge(Lignes(Marques(fichier)), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // Returns -1 when no word matches. Le and Clique pass that index on unchecked, so callers must
  // give exact texts.
  int Indice(const QString& texte) const {
    for (int i = 0; i < m.Mots().size(); ++i)
      if (m.Mots()[i].texte == texte) return i;
    return -1;
  }
  const Mot& Le(const QString& texte) const { return m.Mots()[Indice(texte)]; }
  // Clicks the word with the colour of category k (colour mode), or without a colour.
  QStringList Clique(const QString& texte, int k = -1) {
    if (k >= 0) m.ChoisitCouleur(k);
    QStringList sons;
    // Deroule expands the Reaction into its chain of sounds, and each sound becomes a name such as
    // "echec".
    for (SonEffet s : Deroule(m.ToucheMot(Indice(texte)))) sons << NomSon(s);
    return sons;
  }
  QStringList Verifie(bool passer = false) {
    QStringList sons;
    for (SonEffet s : Deroule(m.Verifie(passer))) sons << NomSon(s);
    return sons;
  }
  QStringList Legendes() const {
    QStringList l;
    for (const Mot& mot : m.Mots()) l << mot.texte;
    return l;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Resultat().journal; }
};

const QString FichierCouleurs = QStringLiteral(
    "[TITRE]Nature¶[CONSIGNE]Colorie les sujets en rouge et les verbes en bleu.¶[DELIM1]sujets¶[DELIM2]verbes¶"
    "[EXERCICE]Le {rchat} {bdort} sur le lit.¶[COMMENTAIRES]{rchat}c'est le sujet|{bdort}c'est le verbe¶");

const QString Traits = QStringLiteral(
    "[TITRE]Noms¶[CONSIGNE]Souligne|les noms.¶[SOU]1¶[EXERCICE]Le {rchat} {jgros} dort.¶"
    "[COMMENTAIRES]{rchat}c'est un nom|{jgros}un adjectif peut aller¶");

}  // namespace

class TstModeleSurligne : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The text cut into words and items: what each label shows and which mark it carries.
  void decoupe_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QStringList>("legendes");
    // Each letter is indexed by the enum value of Mot::marque, so the enum order must be none,
    // Jaune, Rouge, Bleu, Vert, then unknown.
    QTest::addColumn<QString>("marques");  // one letter per word: . j r b v ?
    // Counts the line breaks before each word: in "un|{r deux }||trois" they are 0, 1 and 2.
    QTest::addColumn<QList<int>>("sauts");
    QTest::newRow("item among words") << QStringLiteral("Le {rchat} dort.")
                                      << QStringList{"Le", "chat", "dort."} << QStringLiteral(".r.")
                                      << QList<int>{0, 0, 0};
    QTest::newRow("an item of three words is one label")
        << QStringLiteral("{ble petit chat}") << QStringList{"le petit chat"} << QStringLiteral("b")
        << QList<int>{0};
    QTest::newRow("plain words are three labels") << QStringLiteral("le petit chat")
                                                  << QStringList{"le", "petit", "chat"} << QStringLiteral("...")
                                                  << QList<int>{0, 0, 0};
    // Punctuation sticks to the word before it, so "chat," is one word. Text right after "}"
    // starts a new word, as "s" does here.
    QTest::newRow("punctuation stays, text after } is a new word")
        << QStringLiteral("chat, {vchat}s !") << QStringList{"chat,", "chat", "s", "!"} << QStringLiteral(".v..")
        << QList<int>{0, 0, 0, 0};
    QTest::newRow("accents, apostrophe, non-breaking space kept in the word")
        << QStringLiteral("L'élève dit\u00A0: {j\u00ABoui\u00A0\u00BB}")
        << QStringList{"L'élève", "dit\u00A0:", "\u00ABoui\u00A0\u00BB"} << QStringLiteral("..j")
        << QList<int>{0, 0, 0};
    QTest::newRow("line breaks, blanks at item ends") << QStringLiteral("un|{r deux }||trois")
                                                      << QStringList{"un", "deux", "trois"} << QStringLiteral(".r.")
                                                      << QList<int>{0, 1, 2};
    // The unknown letter x still makes an item, with no category. The lone "{" at the end makes no
    // word.
    QTest::newRow("unknown mark: an item of no category") << QStringLiteral("{xchat} {") << QStringList{"chat"}
                                                          << QStringLiteral("?") << QList<int>{0};
  }
  void decoupe() {
    QFETCH(QString, exercice);
    QFETCH(QStringList, legendes);
    QFETCH(QString, marques);
    QFETCH(QList<int>, sauts);
    Banc b(QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"));
    QCOMPARE(b.Legendes(), legendes);
    QString lues;
    QList<int> s;
    for (const Mot& m : b.m.Mots()) {
      lues += QStringLiteral(".jrbv?")[static_cast<int>(m.marque)];
      s << m.sautsAvant;
    }
    QCOMPARE(lues, marques);
    QCOMPARE(s, sauts);
  }

  // A text longer than any screen keeps the words a screen can hold; the items beyond are not
  // counted as to find.
  void texteTropLong() {
    QString texte;
    // There are 5000 red items in underline mode, more than MotsMax. Only the first MotsMax words
    // are kept, and only those are counted as items to find.
    for (int i = 0; i < 5000; ++i) texte += QStringLiteral("{r mot} ");
    Banc b(QStringLiteral("[SOU]1¶[EXERCICE]") + texte + QStringLiteral("¶"));
    QCOMPARE(b.m.Mots().size(), ModeleSurligne::MotsMax);
    QCOMPARE(b.m.Points().ATrouver(), ModeleSurligne::MotsMax);
  }

  // The four marks are the Windows-1252 bytes BA, B9, B2, B3 of the file on disk.
  void marquesEnOctets() {
    HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
    // The literal is split after each escape because a hex escape takes in every hex digit that
    // follows, so "\xBA" "a" must stay two pieces.
    const QByteArray octets("[EXERCICE]{\xBA" "a} {\xB9" "b} {\xB2" "c} {\xB3" "d}\r\n");
    ModeleSurligne m;
    m.Charge(DecodeCp1252(octets), QStringLiteral("/cours/exo/"));
    m.Prepare();
    QList<Marque> marques;
    for (const Mot& mot : m.Mots()) marques << mot.marque;
    QCOMPARE(marques, (QList<Marque>{Marque::Jaune, Marque::Rouge, Marque::Bleu, Marque::Vert}));
    // The red marker encodes back to the same byte, so saving a file gives back what loading read.
    QCOMPARE(EncodeCp1252(MarqueurCouleur(Marque::Rouge) + QStringLiteral("b}")), QByteArray("{\xB9" "b}"));
  }

  // Items to find in each mode, and the colour buttons offered.
  void modesEtBoutons_data() {
    QTest::addColumn<QString>("cles");
    QTest::addColumn<int>("aTrouver");
    QTest::addColumn<QList<int>>("visibles");
    QTest::addColumn<int>("choisie");
    // One item of each mark plus the plain word "e". The rows below show which of these items
    // count as items to find in each mode.
    const QString texte = QStringLiteral("[EXERCICE]{ja} {rb} {bc} {vd} e¶");
    QTest::newRow("colour, two named, instruction names the second first")
        << texte + "[DELIM1]verbes¶[DELIM2]noms¶[CONSIGNE]Colorie les verbes en rouge et les noms en bleu¶" << 4
        << QList<int>{1, 2} << 1;
    QTest::newRow("colour, instruction names blue first")
        << texte + "[DELIM1]verbes¶[DELIM2]noms¶[CONSIGNE]Les NOMS puis les verbes¶" << 4 << QList<int>{1, 2} << 2;
    QTest::newRow("one category: no button, its colour") << texte + "[DELIM1]verbes¶" << 4 << QList<int>{} << 1;
    // Green items become traps here, so only 3 of the 4 items are to find, and category 0 is
    // chosen.
    QTest::newRow("green is a trap category") << texte + "[DELIM0]a¶[DELIM3]Hors sélection¶" << 3 << QList<int>{}
                                              << 0;
    QTest::newRow("underline: red items only") << texte + "[SOU]1¶[DELIM1]x¶[DELIM2]y¶" << 1 << QList<int>{} << 1;
    QTest::newRow("strike wins over underline, last key set to 1")
        << texte + "[SOU]1¶[BAR]1¶[COL]01¶" << 1 << QList<int>{} << 0;
  }
  void modesEtBoutons() {
    QFETCH(QString, cles);
    QFETCH(int, aTrouver);
    QFETCH(QList<int>, visibles);
    QFETCH(int, choisie);
    Banc b(cles);
    QCOMPARE(b.m.Points().ATrouver(), aTrouver);
    QList<int> v;
    for (int k = 0; k < 4; ++k)
      if (b.m.BoutonCouleurVisible(k)) v << k;
    QCOMPARE(v, visibles);
    QCOMPARE(b.m.CouleurChoisie(), choisie);
  }

  // Colour mode: a check keeps what is right, takes back a wrong colour on an item, refuses a
  // coloured plain word for good; a second check ends the screen.
  void couleursVerifier() {
    Banc b(FichierCouleurs);
    QCOMPARE(b.m.CouleurChoisie(), 1);
    // The first click uses the default colour 1 and plays no sound.
    QVERIFY(b.Clique(QStringLiteral("chat")).isEmpty());
    b.Clique(QStringLiteral("dort"), 1);
    b.Clique(QStringLiteral("lit."), 2);
    QCOMPARE(b.Le(QStringLiteral("dort")).couleur, 1);
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur un élément pour l'annuler."));
    // A second click with the same colour takes it off, another colour changes it.
    b.Clique(QStringLiteral("Le"), 2);
    b.Clique(QStringLiteral("Le"), 2);
    QCOMPARE(b.Le(QStringLiteral("Le")).couleur, -1);

    QStringList pendant;
    // The callback runs at each sound. While the sounds play, both "dort" (an item in the wrong
    // colour) and "lit." (a plain word) read Faux.
    const QList<SonEffet> sons = Deroule(b.m.Verifie(false), [&b, &pendant](SonEffet) {
      for (const Mot& m : b.m.Mots())
        if (m.sens == Sens::Faux) pendant << m.texte;
    });
    QCOMPARE(sons, (QList<SonEffet>{SonEffet::Echec, SonEffet::Echec}));
    QCOMPARE(pendant, (QStringList{"dort", "lit."}));
    QCOMPARE(b.Le(QStringLiteral("chat")).sens, Sens::Juste);
    QVERIFY(b.Le(QStringLiteral("chat")).fige);
    // After the sounds, the wrong colour on the item "dort" is taken back, so it becomes
    // uncoloured, Neutre and free to try again. The plain word "lit." stays Faux and frozen.
    QCOMPARE(b.Le(QStringLiteral("dort")).couleur, -1);
    QCOMPARE(b.Le(QStringLiteral("dort")).sens, Sens::Neutre);
    QVERIFY(!b.Le(QStringLiteral("dort")).fige);
    QCOMPARE(b.Le(QStringLiteral("lit.")).sens, Sens::Faux);
    QVERIFY(b.Le(QStringLiteral("lit.")).fige);
    // The correction gives one line per item judged right, each ending with "|".
    QCOMPARE(b.m.Correction(), QStringLiteral("Il fallait effectivement mettre en rouge : chat => c'est le sujet|"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.Points().BoutonsJeu().verifier);
    QVERIFY(!b.m.Termine());

    // ERR 2 counts "dort" coloured as sujets and "lit." coloured as verbes. The log groups each
    // wrong word under the name of the colour it was given.
    b.Clique(QStringLiteral("dort"), 2);
    QVERIFY(b.Verifie().isEmpty());
    QCOMPARE(b.m.Correction(), QStringLiteral("Il fallait effectivement mettre en bleu : dort => c'est le verbe|"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 2 TRO 2 ERR 2 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Souligne : Nature : sujets : dort - verbes : lit. - "));
    for (const Mot& m : b.m.Mots()) QVERIFY(m.fige);
  }

  // "Passer" shows each item not found in its colour, red text, with what was to be done.
  void couleursPasser() {
    Banc b(FichierCouleurs);
    b.Clique(QStringLiteral("dort"), 1);
    // Skipping marks "chat" as Oublie in its own colour. "dort", which was given colour 1, is
    // shown in its right colour 2. TRO stays 0, and ERR 1 comes from that earlier wrong colour on
    // "dort".
    QVERIFY(b.Verifie(true).isEmpty());
    QCOMPARE(b.Le(QStringLiteral("chat")).sens, Sens::Oublie);
    QCOMPARE(b.Le(QStringLiteral("chat")).couleur, 1);
    QCOMPARE(b.Le(QStringLiteral("dort")).couleur, 2);
    QCOMPARE(b.m.Correction(), QStringLiteral("Il aurait fallu mettre en rouge : chat => c'est le sujet|"
                                              "Il aurait fallu mettre en bleu : dort => c'est le verbe|"));
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 2 TRO 0 ERR 1 HLP 0"));
    QVERIFY(b.m.Points().BoutonsJeu().suite);
  }

  // Green items as traps: not to find; colouring one is an error with its comment.
  void piege() {
    // The green "le" is a trap, so only the yellow "chat" is to find.
    Banc b(QStringLiteral("[DELIM0]noms¶[DELIM3]Hors sélection¶[EXERCICE]{vle} {jchat}¶"
                          "[COMMENTAIRES]{vle}un article¶"));
    QCOMPARE(b.m.Points().ATrouver(), 1);
    // Both clicks use the default category 0, so the log lists "le" under "noms". The empty title
    // leaves an empty field in the log.
    b.Clique(QStringLiteral("le"));
    b.Clique(QStringLiteral("chat"));
    QCOMPARE(b.Verifie(), QStringList{"echec"});
    QCOMPARE(b.Le(QStringLiteral("le")).sens, Sens::Faux);
    QCOMPARE(b.m.Correction(), QStringLiteral("Il ne faut pas surligner : le => un article|"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Souligne :  : noms : le - "));
  }

  // Colour mode with autocorrection: each click judged; an item of another colour may be tried
  // again, a plain word is frozen in maroon; the last item ends the screen.
  void couleursAutocorrection() {
    Banc b(QStringLiteral("[TITRE]Nature¶[CONSIGNE]Colorie les sujets en rouge et les verbes en bleu.¶"
                          "[DELIM0]adjectifs¶[DELIM1]sujets¶[DELIM2]verbes¶[AUTOCORRECTION]1¶"
                          "[EXERCICE]Le {jgros} {rchat} {bdort}¶[COMMENTAIRES]{rchat}c'est le sujet¶"));
    // With autocorrection, clicks are judged one by one, so the Verifier button is hidden.
    QVERIFY(!b.m.Points().BoutonsJeu().verifier);
    // "gros" is an item of another colour, so the colour is taken back and the word stays free.
    // The plain word "Le" is frozen as Faux.
    QCOMPARE(b.Clique(QStringLiteral("gros"), 1), QStringList{"echec"});
    QCOMPARE(b.Le(QStringLiteral("gros")).couleur, -1);
    QVERIFY(!b.Le(QStringLiteral("gros")).fige);
    QCOMPARE(b.Clique(QStringLiteral("Le"), 1), QStringList{"echec"});
    QVERIFY(b.Le(QStringLiteral("Le")).fige);
    QCOMPARE(b.Le(QStringLiteral("Le")).sens, Sens::Faux);
    // A right click with its comment: the success sound is waited for.
    const Reaction juste = (b.m.ChoisitCouleur(1), b.m.ToucheMot(b.Indice(QStringLiteral("chat"))));
    QCOMPARE(juste.son, SonEffet::Reussi);
    QVERIFY(juste.ensuite);
    QCOMPARE(b.m.CommentaireAuto(), QStringLiteral("chat => c'est le sujet"));
    QCOMPARE(b.m.SensCommentaireAuto(), Sens::Juste);
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 2 à trouver !"));
    // A click on a coloured or frozen word does nothing.
    QVERIFY(b.Clique(QStringLiteral("chat"), 2).isEmpty());
    // With its right colour 0, "gros" plays no sound but is marked as found by autocorrection.
    QVERIFY(b.Clique(QStringLiteral("gros"), 0).isEmpty());
    QVERIFY(b.Le(QStringLiteral("gros")).trouveAuto);
    QCOMPARE(b.Clique(QStringLiteral("dort"), 2), QStringList{"reussi"});
    // TRO 3 counts gros, chat and dort. ERR 2 counts the earlier clicks on gros and Le.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
    // Each autocorrection error pairs the category name that was chosen with the word, as in
    // "sujets <-> gros".
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Souligne : Nature : sujets <-> gros - sujets <-> Le - "));
  }

  // Underline and strike without autocorrection: marks switch, a check judges them.
  void traitsVerifier_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("verbe");
    QTest::newRow("underline") << QStringLiteral("[SOU]1") << QStringLiteral("souligner");
    // The strike row also turns underline off, so strike is the only mode on.
    QTest::newRow("strike") << QStringLiteral("[BAR]1¶[SOU]0") << QStringLiteral("barrer");
  }
  void traitsVerifier() {
    QFETCH(QString, mode);
    QFETCH(QString, verbe);
    Banc b(Traits + mode + QStringLiteral("¶"));
    QVERIFY(b.Clique(QStringLiteral("Le")).isEmpty());
    QVERIFY(b.Le(QStringLiteral("Le")).trait);
    // A second click on the same word takes the mark off and plays "annule".
    QCOMPARE(b.Clique(QStringLiteral("Le")), QStringList{"annule"});
    QVERIFY(!b.Le(QStringLiteral("Le")).trait);
    for (const char* mot : {"Le", "gros", "dort."}) b.Clique(QLatin1String(mot));
    // The sounds follow word order: "Le" is wrong, "gros" is possible and "dort." is wrong. Wrong
    // plain words lose their mark after the check.
    QCOMPARE(b.Verifie(), (QStringList{"echec", "possib", "echec"}));
    QCOMPARE(b.Le(QStringLiteral("gros")).sens, Sens::Possible);
    QVERIFY(b.Le(QStringLiteral("gros")).possible);
    QVERIFY(!b.Le(QStringLiteral("dort.")).trait);
    QCOMPARE(b.m.Correction(), QStringLiteral("On peut ") + verbe + QStringLiteral(" : gros => un adjectif peut aller|"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 1 à trouver !"));
    b.Clique(QStringLiteral("chat"));
    b.Verifie();
    QCOMPARE(b.m.Correction(), QStringLiteral("On doit ") + verbe + QStringLiteral(" : chat => c'est un nom|"));
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 2 HLP 0"));
    // The instruction is in the log heading of these modes.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Souligne : Noms - Souligne les noms. : Le - dort. - "));
  }

  // "Passer" underlines the item not found, in maroon.
  void traitsPasser() {
    Banc b(Traits);
    // A skip with nothing marked: the red "chat" is marked Oublie and underlined, while the
    // possible "gros" stays bare. There are no errors.
    QVERIFY(b.Verifie(true).isEmpty());
    QCOMPARE(b.Le(QStringLiteral("chat")).sens, Sens::Oublie);
    QVERIFY(b.Le(QStringLiteral("chat")).trait);
    QVERIFY(!b.Le(QStringLiteral("gros")).trait);
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 1 TRO 0 ERR 0 HLP 0"));
  }

  // Underline with autocorrection: right, possible and wrong at once, each frozen.
  void traitsAutocorrection() {
    Banc b(Traits + QStringLiteral("[AUTOCORRECTION]1¶"));
    QCOMPARE(b.Clique(QStringLiteral("gros")), QStringList{"possib"});
    QCOMPARE(b.m.CommentaireAuto(), QStringLiteral("gros => un adjectif peut aller"));
    QCOMPARE(b.m.SensCommentaireAuto(), Sens::Possible);
    QCOMPARE(b.Clique(QStringLiteral("dort.")), QStringList{"echec"});
    // A second click on the frozen "dort." does nothing.
    QVERIFY(b.Clique(QStringLiteral("dort.")).isEmpty());
    QCOMPARE(b.Clique(QStringLiteral("chat")), QStringList{"reussi"});
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
  }

  // The smallest screen: one item, underlined, checked.
  void unSeulItem() {
    Banc b(QStringLiteral("[SOU]1¶[EXERCICE]Le {rchat} dort.¶"));
    b.Clique(QStringLiteral("chat"));
    b.Verifie();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // "[MONTRER]": the marks first, frozen; "Commencer" wipes them.
  void montrer() {
    // In show mode the right marks appear first and the Commencer button is offered. Clicks are
    // ignored until Commence wipes the marks.
    Banc b(FichierCouleurs + QStringLiteral("[MONTRER]1¶"));
    QVERIFY(b.m.Points().BoutonsJeu().commencer);
    QCOMPARE(b.Le(QStringLiteral("chat")).couleur, 1);
    QCOMPARE(b.Le(QStringLiteral("chat")).sens, Sens::Montre);
    QVERIFY(b.Clique(QStringLiteral("Le"), 1).isEmpty());
    QCOMPARE(b.Le(QStringLiteral("Le")).couleur, -1);
    b.m.Commence();
    QCOMPARE(b.Le(QStringLiteral("chat")).couleur, -1);
    QCOMPARE(b.m.Indication(), QStringLiteral("Cliquez sur les éléments à colorier."));
    // In underline mode only the red item is shown underlined.
    Banc s(Traits + QStringLiteral("[MONTRER]1¶"));
    QVERIFY(s.Le(QStringLiteral("chat")).trait);
    QVERIFY(!s.Le(QStringLiteral("gros")).trait);
  }

  // "Recommencer": counters at zero, the log keeps the earlier errors.
  void recommencer() {
    Banc b(Traits);
    b.Clique(QStringLiteral("dort."));
    b.Verifie();
    // Initialise then Prepare resets the counters and the frozen words, but the log keeps the
    // error made before.
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QVERIFY(!b.Le(QStringLiteral("dort.")).fige);
    b.Clique(QStringLiteral("chat"));
    b.Verifie();
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QVERIFY(b.Journal().endsWith(QStringLiteral(": dort. - ")));
  }

  // Comment lines: found by the item at the start of a line, exactly.
  void commentaires_data() {
    QTest::addColumn<QString>("commentaires");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("couleur");
    QTest::addColumn<QString>("trait");
    // The comment line is found by the exact item at its start. The colour form adds the prefix
    // and drops the mark, giving "chat => le sujet|".
    QTest::newRow("found") << QStringLiteral("{rchat}le sujet") << QStringLiteral("{rchat}")
                           << QStringLiteral("P chat => le sujet|") << QStringLiteral("On doit souligner : chat => le sujet|");
    // Matching is case-sensitive, so no comment is found and the result is empty.
    QTest::newRow("case counts") << QStringLiteral("{rChat}le sujet") << QStringLiteral("{rchat}") << QString()
                                 << QString();
    QTest::newRow("a line with nothing after the item") << QStringLiteral("{rchat}") << QStringLiteral("{rchat}")
                                                        << QString() << QString();
    QTest::newRow("second line, green") << QStringLiteral("{rchat}x|{vle}article") << QStringLiteral("{vle}")
                                        << QStringLiteral("P le => article|")
                                        << QStringLiteral("On ne doit pas souligner : le => article|");
    // An item with no category gives back its whole comment line unchanged, in both forms.
    QTest::newRow("no category: the whole line") << QStringLiteral("{chat}tel quel") << QStringLiteral("{chat}")
                                                 << QStringLiteral("{chat}tel quel|")
                                                 << QStringLiteral("{chat}tel quel|");
    // In underline mode a blue item has no meaning, so its line comes back as it was written, mark
    // included.
    QTest::newRow("blue has no meaning when underlining") << QStringLiteral("{bdort}verbe")
                                                          << QStringLiteral("{bdort}")
                                                          << QStringLiteral("P dort => verbe|")
                                                          << QStringLiteral("{²dort}verbe|");
  }
  void commentaires() {
    QFETCH(QString, commentaires);
    QFETCH(QString, element);
    QFETCH(QString, couleur);
    QFETCH(QString, trait);
    Banc b(QStringLiteral("[SOU]1¶[EXERCICE]x¶[COMMENTAIRES]") + commentaires + QStringLiteral("¶"));
    QCOMPARE(b.m.CommentaireCouleur(QStringLiteral("P "), Marques(element)), Marques(couleur));
    QCOMPARE(b.m.CommentaireTrait(Marques(element)), Marques(trait));
  }

  // Marks written in the title leave the detail log; an empty text is an empty exercise.
  void journalSansMarques() {
    // The marks written in the title are dropped from the log, so "Le {rchat}" appears as "Le
    // chat".
    Banc b(QStringLiteral("[TITRE]Le {rchat}¶[SOU]1¶[EXERCICE]{ra}¶"));
    b.Verifie(true);
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Souligne : Le chat -  : "));
    // An exercise line with no text makes the exercise count as empty.
    QVERIFY(Banc(QStringLiteral("[EXERCICE]¶")).m.ExerciceVide());
  }
};

QTEST_GUILESS_MAIN(TstModeleSurligne)
#include "tst_modele_surligne.moc"
