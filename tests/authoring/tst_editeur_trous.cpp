/*
 * Checks the gap-fill editor's text commands and its option rules with Qt Test data rows. Marque
 * turns a marked string into a TexteChoisi of text, selection start and length. Both sides of each
 * command row pass through it, so the selection a command leaves is compared as well as the text.
 * The option cases drive an EditeurModele built from ParametresTrous: they toggle options in
 * order, then read back the ticks and the "[INTRUS]" caption. The opening case loads a file into
 * the same model.
 */
#include <QtTest>

#include "authoring/editeur_modele.h"
#include "authoring/trous/editeur_trous.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/texte_balise.h"

Q_DECLARE_METATYPE(TexteChoisi)

namespace {

using Commande = TexteChoisi (*)(const TexteChoisi&);

// "Le [chat] dort" -> the text and its selection; "|" alone marks the caret.
TexteChoisi Marque(const QString& s) {
  // A '|' is looked for before any bracket, and braces are not touched, so "Le {c|hat}" gives text
  // "Le {chat}" with start 5 and length 0.
  const qsizetype curseur = s.indexOf(QLatin1Char('|'));
  if (curseur >= 0) return {QString(s).remove(curseur, 1), static_cast<int>(curseur), 0};
  const qsizetype debut = s.indexOf(QLatin1Char('['));
  const qsizetype fin = s.indexOf(QLatin1Char(']'));
  // ']' is removed before '[' so that debut still points at the same place. For example, "Le
  // [chat] dort" gives debut 3 and fin 8, hence text "Le chat dort", start 3 and length 8-3-1 = 4.
  return {QString(s).remove(fin, 1).remove(debut, 1), static_cast<int>(debut), static_cast<int>(fin - debut - 1)};
}

}  // namespace

class TstEditeurTrous : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points QStandardPaths at test locations, so the cases do not touch the user's own
  // settings.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void commandes_data() {
    QTest::addColumn<int>("commande");  // 0 frame, 1 unframe the selection, 2 unframe all
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::newRow("a word") << 0 << "Le [chat] dort" << "Le [{chat}] dort";
    QTest::newRow("blanks at both ends stay outside") << 0 << "Le[ chat ]dort" << "Le [{chat}] dort";
    QTest::newRow("only one blank each side") << 0 << "Le[  chat  ]dort" << "Le [{ chat }] dort";
    QTest::newRow("a lone blank makes an empty gap") << 0 << "Le[ ]chat" << "Le [{}]chat";
    QTest::newRow("empty selection: empty gap at the caret") << 0 << "Le |chat" << "Le {|}chat";
    QTest::newRow("accents and end of text") << 0 << "Il est [très]" << "Il est [{très}]";
    QTest::newRow("a gap inside is taken in, not nested") << 0 << "[Le {chat} dort]" << "[{Le chat dort}]";
    QTest::newRow("inside a gap: nothing") << 0 << "Le {ch[at]} dort" << "Le {ch[at]} dort";
    QTest::newRow("across a gap's end: nothing") << 0 << "Le {ch[at} do]rt" << "Le {ch[at} do]rt";
    QTest::newRow("unframe a gap") << 1 << "Le [{chat}] dort" << "Le [chat] dort";
    QTest::newRow("unframe two gaps") << 1 << "[{Le} {chat}] dort" << "[Le chat] dort";
    QTest::newRow("unframe nothing selected") << 1 << "Le {c|hat}" << "Le {c|hat}";
    QTest::newRow("unframe all") << 2 << "{Le} [{chat}] {dort}" << "Le [chat] dort";
  }
  void commandes() {
    QFETCH(int, commande);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    // The order must match the codes of the "commande" column, since 0, 1 and 2 index this array.
    const Commande commandes[] = {&EncadreSelection, &DesencadreSelection, &DesencadreTout};
    // For the "a word" row the expected side parses to text "Le {chat} dort", start 3 and length
    // 6, so the selection must end up covering the braces.
    QCOMPARE(commandes[commande](Marque(avant)), Marque(apres));
  }

  // Ticking an option unticks those it excludes (and only by the author's change: what a rule
  // unticks runs no rule); the "[INTRUS]" caption follows the label mode last changed.
  void reglesOptions_data() {
    QTest::addColumn<QList<int>>("changes");  // options toggled by the author, in order
    QTest::addColumn<QList<bool>>("cochees");
    QTest::addColumn<QString>("libelle");
    const QString nonPris = QStringLiteral("Non pris en compte :");
    const QString intrus = QStringLiteral("Intrus séparés par / :");
    const QString ordre = QStringLiteral("Eléments dans l'ordre séparés par / :");
    using L = QList<bool>;
    QTest::newRow("drag") << QList<int>{1} << L{0, 1, 0, 0, 0, 0, 0} << intrus;
    QTest::newRow("drag then sequential") << QList<int>{1, 2} << L{0, 0, 1, 0, 0, 0, 0} << ordre;
    QTest::newRow("drag ticked and unticked keeps its caption") << QList<int>{1, 1} << L{0, 0, 0, 0, 0, 0, 0}
                                                                << intrus;
    // After ticking 1, 3 and 5 only 5 is expected ticked, so ticking 5 must untick both 1 and 3.
    QTest::newRow("accents untick drag, sequential, autocorrection")
        << QList<int>{1, 3, 5} << L{0, 0, 0, 0, 0, 1, 0} << intrus;
    QTest::newRow("autocorrection unticks the tolerances")
        << QList<int>{4, 5, 3} << L{0, 0, 0, 1, 0, 0, 0} << nonPris;
    // Options 0, 1, 3 and 6 are expected to stay ticked together, so none of these four unticks
    // another.
    QTest::newRow("autocorrection and drag together") << QList<int>{3, 1, 0, 6} << L{1, 1, 0, 1, 0, 0, 1} << intrus;
  }
  void reglesOptions() {
    QFETCH(QList<int>, changes);
    QFETCH(QList<bool>, cochees);
    QFETCH(QString, libelle);
    // The model is cleared first so only the listed changes decide the ticks.
    EditeurModele m(ParametresTrous());
    m.Efface();
    // Each change flips the option from its current state, so an index given twice ticks and then
    // unticks it, as in the "drag ticked and unticked" row.
    for (const int o : changes) m.ChoisitOption(o, !m.Option(o));
    // The failure message is the index of the option that differs.
    for (int i = 0; i < cochees.size(); ++i) QVERIFY2(m.Option(i) == cochees[i], qPrintable(QString::number(i)));
    QCOMPARE(m.Libelle(m.IndexChamp(QStringLiteral("[INTRUS]"))), libelle);
  }

  // A file opened runs the same rules, in the order of the options: it is shown as this editor
  // would have written it.
  void reglesALOuverture() {
    ProgrammeTest programme;
    const QString chemin = programme.dossier() + QStringLiteral("TRO_x.txt");
    EcritFichier(chemin, QStringLiteral("[TITRE]T\r\n[EXERCICE]{a}\r\n[DRAG]1\r\n[TACC]1\r\n[SEQ]1\r\n"));
    EditeurModele m(ParametresTrous());
    m.Efface();
    QVERIFY(m.Charge(chemin));
    // SEQ unticks DRAG; TACC then unticks SEQ.
    const QList<bool> attendu{false, false, false, false, false, true, false};
    for (int i = 0; i < attendu.size(); ++i) QCOMPARE(m.Option(i), attendu[i]);
    QCOMPARE(m.Libelle(m.IndexChamp(QStringLiteral("[INTRUS]"))), QStringLiteral("Eléments dans l'ordre séparés par / :"));
    // Loading alone must leave the model unmodified, even though the rules changed the ticks read
    // from the file.
    QVERIFY(!m.Modifie());
  }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TstEditeurTrous)
#include "tst_editeur_trous.moc"
