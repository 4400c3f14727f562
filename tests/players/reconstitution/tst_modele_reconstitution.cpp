/*
 * Checks the text-reconstruction model, in which a text is cut into pieces, the words to find are
 * masked, and typed words reveal the matching pieces. Most tests build a Banc, which loads a
 * one-line file and prepares the model. The tests then drive the model through Place, Passe,
 * Apercu, FinApercu and Commence. After each step they read the phase, the piece senses, the
 * legends, the buttons and the Points counters and log. Reactions are run through Deroule, so
 * sounds and follow-ups finish before the next check, except where a test holds a reaction back on
 * purpose.
 */
#include <QtTest>

#include "players/reconstitution/modele_reconstitution.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

using Piece = ModeleReconstitution::Piece;
using Genre = ModeleReconstitution::Piece::Genre;
using Phase = ModeleReconstitution::Phase;

namespace {

// A reconstruction model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  // Declared before m, so it is built first. The logs compared below all begin with this clock's
  // date.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleReconstitution m;

  explicit Banc(const QString& fichier) {
    // Charge must come before Prepare. The initialise test shows that after Initialise the phase
    // is Vide until Prepare runs again.
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // Places a word; the sounds heard.
  QStringList Place(const QString& mot) {
    QStringList sons;
    // A correct, ignored or refused word gives an empty list. Only a wrong word yields "echec".
    for (SonEffet s : Deroule(m.Place(mot))) sons << NomSon(s);
    return sons;
  }
  // What the text shows, piece after piece ("|" for a line break).
  QString Montre() const {
    QString t;
    for (int i = 0; i < m.NombrePieces(); ++i)
      t += m.Pieces()[i].genre == Genre::Retour ? QStringLiteral("|") : m.Legende(i);
    return t;
  }
  // The index of the n-th piece holding texte.
  int Indice(const QString& texte, int n = 0) const {
    for (int i = 0; i < m.NombrePieces(); ++i)
      if (m.Pieces()[i].texte == texte && n-- == 0) return i;
    return -1;
  }
  Sens SensDe(const QString& texte, int n = 0) const { return m.SensDe(Indice(texte, n)); }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
  QString Journal() const { return m.Points().Resultat().journal; }
};

QString Texte(const QString& exercice, const QString& cles = QString()) {
  // The keys must already end with their own "¶". For example, Texte("a", "[TMAJ]1¶") gives
  // "[TITRE]Essai¶[EXERCICE]a¶[TMAJ]1¶".
  return QStringLiteral("[TITRE]Essai¶[EXERCICE]") + exercice + QStringLiteral("¶") + cles;
}

// U+2022 is one bullet per masked character. Puces(4) is what "chat" shows while masked.
const QString Puces(int n) { return QString(n, QChar(0x2022)); }

}  // namespace

class TstModeleReconstitution : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The text cut into pieces: words to find, given words, separators and line breaks.
  void decoupe_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<QString>("genres");  // one letter per piece: a (to find) d (given) s (separator) r (line break)
    QTest::addColumn<QStringList>("textes");
    // Each expected list ends with a Retour piece, even though the exercise has no trailing bar.
    QTest::newRow("given word, two words to find, full stop")
        << QStringLiteral("{Le} chat dort.") << QStringLiteral("dsasasr")
        << QStringList{"Le", " ", "chat", " ", "dort", ".", "|"};
    QTest::newRow("apostrophes, hyphens and digits belong to the word")
        << QStringLiteral("l'eau, peut-être 1789 !") << QStringLiteral("assasassr")
        << QStringList{"l'eau", ",", " ", "peut-être", " ", "1789", " ", "!", "|"};
    // Each listed separator stands alone between one-letter words, so each becomes its own piece.
    QTest::newRow("every separator") << QStringLiteral("a.b,c;d:e!f?g(h)i«j»k<l>m[n]o\"p")
                                     << QStringLiteral("asasasasasasasasasasasasasasasar")
                                     << QStringList{"a", ".", "b", ",", "c", ";", "d", ":",  "e", "!", "f",
                                                    "?", "g", "(", "h", ")", "i", "«", "j",  "»", "k", "<",
                                                    "l", ">", "m", "[", "n", "]", "o", "\"", "p", "|"};
    // "||" gives two Retour pieces in a row, with no empty word between them.
    QTest::newRow("line breaks") << QStringLiteral("un|deux||trois") << QStringLiteral("ararrar")
                                 << QStringList{"un", "|", "deux", "|", "|", "trois", "|"};
    // The first "}" closes the group, so "le" and "petit" are given. The stray "}" after "chat" is
    // dropped, and "chat" is a word to find.
    QTest::newRow("braces are not shown and do not nest")
        << QStringLiteral("{le {petit} chat} dort") << QStringLiteral("dsdsasar")
        << QStringList{"le", " ", "petit", " ", "chat", " ", "dort", "|"};
    // Braces split one word into three pieces: "re" to find, "fai" given, "re" to find.
    QTest::newRow("braces cut a word") << QStringLiteral("re{fai}re") << QStringLiteral("adar")
                                       << QStringList{"re", "fai", "re", "|"};
    // The non-breaking space and the tab each become their own separator piece, like the plain
    // space.
    QTest::newRow("tab and non-breaking space separate words")
        << QStringLiteral("dit\u00A0: oui\tnon") << QStringLiteral("asssasar")
        << QStringList{"dit", "\u00A0", ":", " ", "oui", "\t", "non", "|"};
  }
  void decoupe() {
    QFETCH(QString, exercice);
    QFETCH(QString, genres);
    QFETCH(QStringList, textes);
    QString g;
    QStringList t;
    for (const Piece& p : ModeleReconstitution::DecoupeTexte(exercice)) {
      // This maps each genre to a letter by its numeric value, so the order of "adsr" must follow
      // the declaration order of Genre.
      g += QStringLiteral("adsr")[static_cast<int>(p.genre)];
      t << p.texte;
    }
    QCOMPARE(t, textes);
    QCOMPARE(g, genres);
  }

  // The words to find masked, one bullet per character; the rest shown.
  void masque() {
    Banc b(Texte(QStringLiteral("{Le} chat dort.|L'eau coule.")));
    // "L'eau" shows five bullets because the apostrophe is masked with the word. "Le" is given, so
    // four words are left to find.
    QCOMPARE(b.Montre(), QStringLiteral("Le ") + Puces(4) + QStringLiteral(" ") + Puces(4) + QStringLiteral(".|") +
                             Puces(5) + QStringLiteral(" ") + Puces(5) + QStringLiteral(".|"));
    QCOMPARE(ModeleReconstitution::Masque(QStringLiteral("chat")), QStringLiteral("\u2022\u2022\u2022\u2022"));
    QCOMPARE(b.m.Points().ATrouver(), 4);
    QCOMPARE(b.m.PhaseJeu(), Phase::Saisie);
    QCOMPARE(b.m.Indication(), QStringLiteral("Les mots peuvent être saisis dans le désordre"));
    QCOMPARE(b.SensDe(QStringLiteral("chat")), Sens::Neutre);
    QVERIFY(b.m.EstMasque(b.Indice(QStringLiteral("chat"))));
    QVERIFY(!b.m.EstMasque(b.Indice(QStringLiteral("Le"))));
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    // In Saisie only Verifier and the icons are offered.
    QVERIFY(boutons.verifier && boutons.icones && !boutons.commencer && !boutons.suite);
  }

  // The options are on only with exactly "1".
  void options_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("actif");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("01") << QStringLiteral("01") << false;
    QTest::newRow("1 and more") << QStringLiteral("1x") << false;
    QTest::newRow("blank first") << QStringLiteral(" 1") << false;
    QTest::newRow("empty") << QString() << false;
  }
  void options() {
    QFETCH(QString, valeur);
    QFETCH(bool, actif);
    // The same value is tried under each of the three keys, so all three follow the exact-"1"
    // rule.
    for (const char* cle : {"[MONTRER]", "[TMAJ]", "[TACC]"}) {
      const FichierReconstitution f =
          FichierReconstitution::Lit(Lignes(QLatin1String(cle) + valeur + QStringLiteral("¶[EXERCICE]a¶")));
      const bool lu = QLatin1String(cle) == QLatin1String("[MONTRER]") ? f.montrer
                      : QLatin1String(cle) == QLatin1String("[TMAJ]")  ? f.tMaj
                                                                       : f.tAcc;
      QVERIFY2(lu == actif, cle);
    }
  }

  // Case counts without "[TMAJ]": "le" reveals only the second "le".
  void casseStricte() {
    // There are five words to find here. Without [TMAJ], "le" matches only the lowercase piece.
    Banc b(Texte(QStringLiteral("Le chat et le chien")));
    QVERIFY(b.Place(QStringLiteral("le")).isEmpty());
    QCOMPARE(b.SensDe(QStringLiteral("le")), Sens::Juste);
    QCOMPARE(b.SensDe(QStringLiteral("Le")), Sens::Neutre);
    QCOMPARE(b.m.Legende(b.Indice(QStringLiteral("Le"))), Puces(2));
    QCOMPARE(b.m.Points().Trouves(), 1);
    QCOMPARE(b.m.DerniersReveles(), QList<int>{b.Indice(QStringLiteral("le"))});
    // The hint counts what is left: Le, chat, et and chien, so 5 - 1 = 4.
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 4 à trouver."));
    // Typed with its capital, it is found too.
    QVERIFY(b.Place(QStringLiteral("Le")).isEmpty());
    QCOMPARE(b.SensDe(QStringLiteral("Le")), Sens::Juste);
    QCOMPARE(b.m.Points().Erreurs(), 0);
  }

  // With "[TMAJ]" one word reveals both and counts two words found.
  void casseTolere() {
    // With [TMAJ], one input reveals both "Le" and "le" and counts each one, leaving chat, et and
    // chien, so 3 remain.
    Banc b(Texte(QStringLiteral("Le chat et le chien"), QStringLiteral("[TMAJ]1¶")));
    QVERIFY(b.Place(QStringLiteral("le")).isEmpty());
    QCOMPARE(b.SensDe(QStringLiteral("Le")), Sens::Juste);
    QCOMPARE(b.SensDe(QStringLiteral("le")), Sens::Juste);
    QCOMPARE(b.m.Points().Trouves(), 2);
    QCOMPARE(b.m.DerniersReveles().size(), 2);
    // The word keeps the text's spelling.
    QCOMPARE(b.m.Legende(b.Indice(QStringLiteral("Le"))), QStringLiteral("Le"));
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 3 à trouver."));
  }

  // "[TACC]" folds accents, hyphens and apostrophes; case still counts, even with "[TMAJ]".
  void accents_data() {
    QTest::addColumn<QString>("cles");
    QTest::addColumn<QString>("saisi");
    QTest::addColumn<bool>("trouve");
    QTest::newRow("accents folded") << QStringLiteral("[TACC]1¶") << QStringLiteral("ecole") << true;
    QTest::newRow("accents without the option") << QString() << QStringLiteral("ecole") << false;
    // Folding accents does not loosen case, so "ECOLE" fails even with [TMAJ] present.
    QTest::newRow("capitals and no accent, both options")
        << QStringLiteral("[TACC]1¶[TMAJ]1¶") << QStringLiteral("ECOLE") << false;
    // [TMAJ] alone accepts "ÉCOLE" because the accent is typed.
    QTest::newRow("capitals with the accent, case tolerated")
        << QStringLiteral("[TMAJ]1¶") << QStringLiteral("ÉCOLE") << true;
  }
  void accents() {
    QFETCH(QString, cles);
    QFETCH(QString, saisi);
    QFETCH(bool, trouve);
    Banc b(Texte(QStringLiteral("Une école et une grand-mère."), cles));
    b.Place(saisi);
    QCOMPARE(b.SensDe(QStringLiteral("école")) == Sens::Juste, trouve);
    // A word that matches nothing counts one error.
    QCOMPARE(b.m.Points().Erreurs(), trouve ? 0 : 1);
    // Called with the flags false and true, a space matches a hyphen and unaccented letters match
    // accented ones.
    QVERIFY(ModeleReconstitution::Correspond(QStringLiteral("grand mere"), QStringLiteral("grand-mère"), false, true));
    QVERIFY(ModeleReconstitution::Correspond(QStringLiteral("peut-etre"), QStringLiteral("peut-être"), false, true));
  }

  // A typographic apostrophe in the text is typed "'".
  void apostropheTypographique() {
    // The text holds U+2019, and the plain "'" typed still matches it.
    Banc b(Texte(QStringLiteral("L\u2019eau coule")));
    QVERIFY(b.Place(QStringLiteral("L'eau")).isEmpty());
    QCOMPARE(b.SensDe(QStringLiteral("L\u2019eau")), Sens::Juste);
    // The revealed legend keeps the text's own apostrophe, not the typed one.
    QCOMPARE(b.m.Legende(b.Indice(QStringLiteral("L\u2019eau"))), QStringLiteral("L\u2019eau"));
  }

  // A punctuation mark, a given word or a word already found: no error, nothing revealed.
  void dejaVisible_data() {
    QTest::addColumn<QString>("saisi");
    QTest::newRow("punctuation") << QStringLiteral("!");
    QTest::newRow("given word") << QStringLiteral("Le");
    QTest::newRow("word found") << QStringLiteral("chat");
    // Blanks around the input are trimmed before matching, so this acts like "chat".
    QTest::newRow("blanks around") << QStringLiteral("  chat ");
  }
  void dejaVisible() {
    QFETCH(QString, saisi);
    Banc b(Texte(QStringLiteral("{Le} chat dort !")));
    b.Place(QStringLiteral("chat"));
    QCOMPARE(b.m.Points().Trouves(), 1);
    // Each row first reveals "chat" and then types something already visible.
    QVERIFY(b.Place(saisi).isEmpty());
    QCOMPARE(b.m.Points().Trouves(), 1);
    QCOMPARE(b.m.Points().Erreurs(), 0);
    // The first Place filled DerniersReveles, and this later Place left it empty, so each Place
    // replaces the list.
    QVERIFY(b.m.DerniersReveles().isEmpty());
    QVERIFY(b.m.MotsFaux().isEmpty());
    QCOMPARE(b.m.PhaseJeu(), Phase::Saisie);
  }

  // A wrong word: the input row goes while the failure sound plays; listed twice when typed
  // twice, two errors, in the log.
  void motFaux() {
    Banc b(Texte(QStringLiteral("Le chat dort.")));
    QList<Phase> pendant;
    bool icones = true;
    // The callback runs while the failure sound plays. It records the phase and whether any input
    // control is shown.
    const QList<SonEffet> sons = Deroule(b.m.Place(QStringLiteral("chien")), [&](SonEffet) {
      pendant << b.m.PhaseJeu();
      icones = b.m.Points().BoutonsJeu().icones || b.m.Points().BoutonsJeu().verifier;
    });
    QCOMPARE(sons, QList<SonEffet>{SonEffet::Echec});
    QCOMPARE(pendant, QList<Phase>{Phase::Attente});
    QVERIFY(!icones);
    QCOMPARE(b.m.PhaseJeu(), Phase::Saisie);
    QVERIFY(b.m.Points().BoutonsJeu().icones);
    QCOMPARE(b.m.Indication(), QStringLiteral("Il en reste 3 à trouver."));
    // The logged wrong word is trimmed, and repeats are kept, one entry per try.
    QCOMPARE(b.Place(QStringLiteral(" chien ")), QStringList{"echec"});
    QCOMPARE(b.m.MotsFaux(), (QStringList{"chien", "chien"}));
    QCOMPARE(b.m.Points().Erreurs(), 2);
    // A word typed while the sound plays is not taken.
    const Reaction r = b.m.Place(QStringLiteral("souris"));
    QCOMPARE(r.son, SonEffet::Echec);
    // While waiting, even a right word is refused silently and nothing is found.
    QVERIFY(b.m.Place(QStringLiteral("chat")).son == SonEffet::Aucun && b.m.Points().Trouves() == 0);
    // Running the held follow-up ends the wait, and input is taken again.
    r.ensuite();
    for (const char* mot : {"Le", "chat", "dort"}) b.Place(QLatin1String(mot));
    // The fields are the end state, words to find, found, errors and helps. ERR 3 counts chien,
    // chien and souris.
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 3 HLP 0"));
    // Each wrong word is appended to the log followed by " / ", in the order typed.
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Reconstitution de texte : Essai : chien / chien / souris / "));
  }

  // Only blanks: nothing at all.
  void blancsSeuls() {
    Banc b(Texte(QStringLiteral("Le chat")));
    QVERIFY(!ModeleReconstitution::PeutPlacer(QStringLiteral("   ")));
    QVERIFY(ModeleReconstitution::PeutPlacer(QStringLiteral(" a ")));
    // Blank input is refused without a sound, without a follow-up and without an error. The hint
    // stays the opening one.
    const Reaction r = b.m.Place(QStringLiteral("   "));
    QCOMPARE(r.son, SonEffet::Aucun);
    QVERIFY(!r.ensuite);
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Indication(), QStringLiteral("Les mots peuvent être saisis dans le désordre"));
  }

  // The last word ends the screen: "Suite" only, no hint.
  void fin() {
    Banc b(Texte(QStringLiteral("Le chat le")));
    // Three words to find. "le" reveals only the lowercase piece, so the screen is not done until
    // "Le".
    b.Place(QStringLiteral("chat"));
    b.Place(QStringLiteral("le"));
    QVERIFY(!b.m.Termine());
    b.Place(QStringLiteral("Le"));
    QVERIFY(b.m.Termine());
    QCOMPARE(b.m.PhaseJeu(), Phase::Finie);
    QCOMPARE(b.m.Indication(), QString());
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(boutons.suite && !boutons.verifier && !boutons.icones && !boutons.commencer);
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    // Nothing more is taken.
    QVERIFY(b.Place(QStringLiteral("loup")).isEmpty());
    QVERIFY(!b.m.Apercu());
    QCOMPARE(b.Resultat(), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Reconstitution de texte : Essai : "));
  }

  // "Passer" shows the words not found, red; nothing counted for them.
  void passer() {
    Banc b(Texte(QStringLiteral("Le chat dort")));
    b.Place(QStringLiteral("chat"));
    b.Place(QStringLiteral("loup"));
    // Passe plays no sound. Every word still masked turns Oublie and is shown.
    QVERIFY(Deroule(b.m.Passe()).isEmpty());
    QCOMPARE(b.SensDe(QStringLiteral("Le")), Sens::Oublie);
    QCOMPARE(b.SensDe(QStringLiteral("dort")), Sens::Oublie);
    QCOMPARE(b.SensDe(QStringLiteral("chat")), Sens::Juste);
    QCOMPARE(b.Montre(), QStringLiteral("Le chat dort|"));
    // The skipped words add neither found words nor errors. Only "chat" and the earlier "loup"
    // count.
    QCOMPARE(b.Resultat(), QStringLiteral("Passe ATR 3 TRO 1 ERR 1 HLP 0"));
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    QCOMPARE(b.Journal(), QStringLiteral("2024/03/15 Reconstitution de texte : Essai : loup / "));
  }

  // Previews: (words to find / 10) + 1; each one a help request, the words to find in clear.
  void apercus_data() {
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("apercus");
    QTest::newRow("9 words") << 9 << 1;
    QTest::newRow("10 words") << 10 << 2;
    QTest::newRow("25 words") << 25 << 3;
  }
  void apercus() {
    QFETCH(int, mots);
    QFETCH(int, apercus);
    QStringList texte;
    for (int i = 0; i < mots; ++i) texte << QStringLiteral("m%1").arg(i);
    Banc b(Texte(texte.join(QLatin1Char(' '))));
    QCOMPARE(b.m.ApercusRestants(), apercus);
    for (int k = 0; k < apercus; ++k) {
      QVERIFY(b.m.ApercuPossible());
      QVERIFY(b.m.Apercu());
      QCOMPARE(b.m.PhaseJeu(), Phase::Apercu);
      // During a preview every word to find is shown in clear with sense Montre.
      QCOMPARE(b.SensDe(QStringLiteral("m0")), Sens::Montre);
      QCOMPARE(b.m.Legende(b.Indice(QStringLiteral("m0"))), QStringLiteral("m0"));
      // No typing and no icons meanwhile.
      QVERIFY(!b.m.Points().BoutonsJeu().icones && !b.m.Points().BoutonsJeu().verifier);
      QVERIFY(b.Place(QStringLiteral("m0")).isEmpty());
      QCOMPARE(b.m.Points().Trouves(), 0);
      // A preview cannot start while one is already running.
      QVERIFY(!b.m.Apercu());
      b.m.FinApercu();
      QCOMPARE(b.m.PhaseJeu(), Phase::Saisie);
      QCOMPARE(b.SensDe(QStringLiteral("m0")), Sens::Neutre);
      // FinApercu masks the words again and returns to Saisie.
      QCOMPARE(b.m.Legende(b.Indice(QStringLiteral("m0"))), Puces(2));
    }
    QCOMPARE(b.m.ApercusRestants(), 0);
    QVERIFY(!b.m.ApercuPossible());
    QVERIFY(!b.m.Apercu());
    // Each preview used counts as one help.
    QCOMPARE(b.m.Points().Aides(), apercus);
  }

  // A preview lasts 200 ms per word still masked, from 1 to 3 seconds.
  void dureeApercu_data() {
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("trouves");
    QTest::addColumn<int>("duree");
    QTest::newRow("2 words") << 2 << 0 << 1000;
    QTest::newRow("7 words") << 7 << 0 << 1400;
    QTest::newRow("20 words") << 20 << 0 << 3000;
    QTest::newRow("20 words, 12 found") << 20 << 12 << 1600;
  }
  void dureeApercu() {
    QFETCH(int, mots);
    QFETCH(int, trouves);
    QFETCH(int, duree);
    QStringList texte;
    for (int i = 0; i < mots; ++i) texte << QStringLiteral("m%1").arg(i);
    Banc b(Texte(texte.join(QLatin1Char(' '))));
    // The words m0 to m11 are revealed, so only the rest count toward the duration.
    for (int i = 0; i < trouves; ++i) b.Place(QStringLiteral("m%1").arg(i));
    QCOMPARE(b.m.DureeApercu(), duree);
  }

  // "[MONTRER]": the words in clear first, "Commencer" masks them.
  void montrer() {
    Banc b(Texte(QStringLiteral("{Le} chat dort."), QStringLiteral("[MONTRER]1¶")));
    QCOMPARE(b.m.PhaseJeu(), Phase::Montre);
    QCOMPARE(b.Montre(), QStringLiteral("Le chat dort.|"));
    QCOMPARE(b.SensDe(QStringLiteral("chat")), Sens::Montre);
    // Given words stay Neutre; only words to find are marked Montre.
    QCOMPARE(b.SensDe(QStringLiteral("Le")), Sens::Neutre);
    const Pointage::Boutons& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(boutons.commencer && !boutons.icones && !boutons.verifier);
    // Before Commence, input is ignored and previews are refused.
    QVERIFY(b.Place(QStringLiteral("chat")).isEmpty());
    QCOMPARE(b.m.Points().Trouves(), 0);
    QVERIFY(!b.m.Apercu());
    b.m.Commence();
    QCOMPARE(b.m.PhaseJeu(), Phase::Saisie);
    QCOMPARE(b.Montre(), QStringLiteral("Le ") + Puces(4) + QStringLiteral(" ") + Puces(4) + QStringLiteral(".|"));
    // boutons is a reference, so it reflects the buttons after Commence.
    QVERIFY(!boutons.commencer && boutons.icones && boutons.verifier);
  }

  // No text, or no word to find: an empty exercise.
  void vide_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("vide");
    // The files are used raw, without Texte, so there may be no title and no exercise key at all.
    QTest::newRow("no key") << QStringLiteral("[TITRE]Rien¶") << true;
    QTest::newRow("empty value") << QStringLiteral("[EXERCICE]¶") << true;
    // Given words and punctuation leave nothing to find, which counts as empty, just like no text.
    QTest::newRow("only given words and punctuation") << QStringLiteral("[EXERCICE]{Le chat}, {dort} !¶") << true;
    QTest::newRow("only bars") << QStringLiteral("[EXERCICE]|||¶") << true;
    QTest::newRow("one word") << QStringLiteral("[EXERCICE]x¶") << false;
  }
  void vide() {
    QFETCH(QString, fichier);
    QFETCH(bool, vide);
    Banc b(fichier);
    QCOMPARE(b.m.ExerciceVide(), vide);
    if (!vide) return;
    QCOMPARE(b.m.PhaseJeu(), Phase::Vide);
    QVERIFY(b.m.Points().BoutonsJeu().suite);
    QVERIFY(b.Place(QStringLiteral("x")).isEmpty());
    QVERIFY(!b.m.Apercu());
    QVERIFY(Deroule(b.m.Passe()).isEmpty());
    // An empty exercise ends as "Ferme" with every counter at zero.
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // The instruction with "|" as blanks; the log heading; the common keys.
  void cles() {
    Banc b(
        QStringLiteral("[TITRE]Le chat¶[CONSIGNE]Retrouve|le texte.¶[EXERCICE]a¶[PRECONSIGNE]1¶[FB]1¶[FN]2¶[FS]7¶"
                       "[DESCR]pour l'éditeur¶"));
    // Each "|" in the instruction becomes a space.
    QCOMPARE(b.m.ConsigneAffichee(), QStringLiteral("Retrouve le texte."));
    QVERIFY(b.m.Fichier().preConsigne);
    QVERIFY(b.m.Fichier().gras);
    QCOMPARE(b.m.Fichier().police, 2);
    QCOMPARE(b.m.Fichier().taille, 7);
    // The log heading takes the title from [TITRE].
    QCOMPARE(b.m.Points().Journal(), QStringLiteral("2024/03/15 Reconstitution de texte : Le chat : "));
  }

  // A fresh start: counters and previews back, the log kept.
  void initialise() {
    Banc b(Texte(QStringLiteral("Le chat")));
    b.Place(QStringLiteral("loup"));
    b.m.Apercu();
    // Initialise drops back to Vide, and Prepare is needed again before play.
    b.m.Initialise();
    QCOMPARE(b.m.PhaseJeu(), Phase::Vide);
    b.m.Prepare();
    // "Le chat" has two words to find, so 2 / 10 + 1 = 1 preview is restored.
    QCOMPARE(b.m.ApercusRestants(), 1);
    QVERIFY(b.m.MotsFaux().isEmpty());
    QCOMPARE(b.m.Points().Erreurs(), 0);
    QCOMPARE(b.m.Points().Aides(), 0);
    // The counters reset, but the log still holds the earlier wrong word.
    QVERIFY(b.m.Points().Journal().endsWith(QStringLiteral("loup / ")));
  }
};

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TstModeleReconstitution)
#include "tst_modele_reconstitution.moc"
