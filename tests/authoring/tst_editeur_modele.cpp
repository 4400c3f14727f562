/*
 * Tests EditeurModele, the model behind the screen editors. For a ParametresEditeur kind it holds
 * field values, ticked options and a font, writes them as "[KEY]value" lines sorted by key with
 * CRLF endings, and reads them back. Each test calls Efface to reach the blank, unsaved state
 * before setting values. The tests cover a full round trip for two kinds, the keys the writer
 * leaves out, the font steps, the caption and new-file naming, a failed write, and the test copy
 * that never becomes the editor's file.
 */
#include <QtTest>

#include "authoring/editeur_modele.h"
#include "authoring/phrase/editeur_phrase.h"
#include "authoring/trous/editeur_trous.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// Lets ParametresEditeur be used as a QTest data column.
Q_DECLARE_METATYPE(ParametresEditeur)

namespace {

// A kind that trims its fields, to show what the sorted writer leaves out.
ParametresEditeur ParametresRognes() {
  ParametresEditeur p;
  p.prefixe = QStringLiteral("ESS_");
  p.titreGenre = QStringLiteral(" - Essai");
  ChampEditeur titre{QStringLiteral("[TITRE]"), QStringLiteral("Titre :")};
  titre.rogne = true;
  titre.requis = true;
  ChampEditeur texte{QStringLiteral("[TEXTE]"), QStringLiteral("Texte :")};
  texte.rogne = true;
  // With pipeEnLigne, a "|" read from the file becomes a line break, so "un|deux" loads as two
  // lines in clesOmises.
  texte.pipeEnLigne = true;
  p.champs = {titre, texte};
  p.options = {{QStringLiteral("Autocorrection"), QStringLiteral("[AUTOCORRECTION]")}};
  // tailleMax 6 is the last size step. A row at [FS]6 bold cannot grow further in pasDePolice.
  p.tailleMax = 6;
  return p;
}

QString Lit(const QString& chemin) { return LitFichier(chemin); }

}  // namespace

class TstEditeurModele : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Every field and option of a kind written, then read back by a fresh editor: the same screen.
  void allerRetour_data() {
    QTest::addColumn<ParametresEditeur>("parametres");
    QTest::addColumn<QList<int>>("options");  // ticked in this order
    QTest::addColumn<QString>("fichier");     // what is written, keys sorted
    // The expected file lists keys sorted, writes the instruction's line break as "|", and has no
    // line for any field left empty. The [FB], [FN] and [FS] lines come from the font calls in
    // allerRetour.
    QTest::newRow("gap-fill")
        << ParametresTrous() << QList<int>{1, 6, 0}
        << QStringLiteral(
               "[CONSIGNE]Complète|avec soin\r\n[DESCR]Pour CE1\r\n[DRAG]1\r\n[EXERCICE]Le {chat} dort.|Le "
               "{chien} aboie.\r\n[FB]1\r\n[FN]2\r\n[FS]5\r\n[IMG]chat.png\r\n[INTRUS]lapin/ours\r\n[LIEN]RTF_aide.rtf\r\n"
               "[MONTRER]1\r\n[PRECONSIGNE]1\r\n[SON]miaou.wav\r\n[TITRE]Le chat\r\n");
    // The [INTRUS] value keeps its leading blanks, because this kind does not trim that field.
    QTest::newRow("sentence order")
        << ParametresDesordrePhrase() << QList<int>{0, 1, 2, 3}
        << QStringLiteral(
               "[AUTOCORRECTION]1\r\n[COM]Bravo !\r\n[CONSIGNE]Remets|en ordre\r\n[DEPART]Hier,\r\n[DESCR]Pour CE1\r\n"
               "[FB]1\r\n[FN]2\r\n[FS]5\r\n[IMG]chat.png\r\n[INTRUS] vite/ lentement\r\n[LIEN]RTF_aide.rtf\r\n"
               "[MODELE]1\r\n[MONTRER]1\r\n[PRECONSIGNE]1\r\n[REP0]Le chat / dort|sur le lit.\r\n[SON]miaou.wav\r\n"
               "[TITRE]Le chat\r\n");
  }
  void allerRetour() {
    QFETCH(ParametresEditeur, parametres);
    QFETCH(QList<int>, options);
    QFETCH(QString, fichier);
    ProgrammeTest programme;
    const QHash<QString, QString> valeurs{{QStringLiteral("[TITRE]"), QStringLiteral("Le chat")},
                                          {QStringLiteral("[CONSIGNE]"), QStringLiteral("Complète\r\navec soin")},
                                          {QStringLiteral("[EXERCICE]"),
                                           QStringLiteral("Le {chat} dort.\r\nLe {chien} aboie.")},
                                          {QStringLiteral("[SON]"), QStringLiteral("miaou.wav")},
                                          {QStringLiteral("[INTRUS]"), QStringLiteral("lapin/ours")},
                                          {QStringLiteral("[DESCR]"), QStringLiteral("Pour CE1")},
                                          {QStringLiteral("[LIEN]"), QStringLiteral("RTF_aide.rtf")},
                                          {QStringLiteral("[IMG]"), QStringLiteral("chat.png")},
                                          {QStringLiteral("[DEPART]"), QStringLiteral("Hier,")},
                                          {QStringLiteral("[REP0]"), QStringLiteral("Le chat / dort\r\nsur le lit.")},
                                          {QStringLiteral("[COM]"), QStringLiteral("Bravo !")}};
    EditeurModele m(parametres);
    m.Efface();
    for (int i = 0; i < m.NombreChamps(); ++i) {
      // A field missing from valeurs gets an empty string, and the writer then omits it; the
      // gap-fill file, for example, has no [DEPART].
      QString v = valeurs.value(parametres.champs[i].cle);
      if (parametres.prefixe == QLatin1String("DES_") && parametres.champs[i].cle == QLatin1String("[CONSIGNE]"))
        v = QStringLiteral("Remets\r\nen ordre");
      if (parametres.prefixe == QLatin1String("DES_") && parametres.champs[i].cle == QLatin1String("[INTRUS]"))
        v = QStringLiteral(" vite/ lentement");  // blanks belong to the pieces
      m.FixeValeur(i, v);
    }
    for (const int o : options) m.ChoisitOption(o, true);
    // Two font switches before saving are what the reloaded caption "Courier New" reflects.
    m.ChangePolice();
    m.ChangePolice();
    m.Augmente();  // 12 bold
    m.Augmente();  // 14
    m.Augmente();  // 14 bold
    // Sauve clears Modifie and sets Fichier to the bare file name, not the full path.
    QVERIFY(m.Modifie());
    const QString chemin = programme.dossier() + QStringLiteral("ecran.txt");
    QVERIFY(m.Sauve(chemin));
    QCOMPARE(Lit(chemin), fichier);
    QVERIFY(!m.Modifie());
    QCOMPARE(m.Fichier(), QStringLiteral("ecran.txt"));

    // A second editor built from the same kind proves that everything comes from the file alone.
    EditeurModele relu(parametres);
    relu.Efface();
    QVERIFY(relu.Charge(chemin));
    QVERIFY(!relu.Modifie());
    for (int i = 0; i < m.NombreChamps(); ++i) {
      // A field that does not turn "|" back into a line break shows it as written.
      QString attendu = m.Valeur(i);
      if (!parametres.champs[i].pipeEnLigne) attendu.replace(CRLF, QStringLiteral("|"));
      QCOMPARE(relu.Valeur(i), attendu);
    }
    for (int i = 0; i < parametres.options.size(); ++i) QCOMPARE(relu.Option(i), m.Option(i));
    QCOMPARE(relu.Police(), m.Police());
    // The caption is rebuilt from the loaded font name, size step and bold flag.
    QCOMPARE(relu.LegendePolice(), QStringLiteral("Courier New 14 Gras"));
    // Written again unchanged, the file is the same.
    QVERIFY(relu.Sauve(chemin));
    QCOMPARE(Lit(chemin), fichier);
  }

  // What the sorted writer leaves out: empty fields, trimmed blank fields, unticked options; an
  // option is ticked only by exactly "1".
  void clesOmises() {
    ProgrammeTest programme;
    const QString chemin = programme.dossier() + QStringLiteral("ESS_x.txt");
    // The title is padded, the text holds "|", and the option value is "1 " with a trailing blank.
    EcritFichier(chemin, QStringLiteral("[TITRE] Titre \r\n[TEXTE]un|deux\r\n[AUTOCORRECTION]1 \r\n"));
    EditeurModele m(ParametresRognes());
    m.Efface();
    QVERIFY(m.Charge(chemin));
    // "1 " is not exactly "1", so the option loads unticked.
    QVERIFY(!m.Option(0));
    QCOMPARE(m.Valeur(1), QStringLiteral("un\r\ndeux"));
    // Blanks only, trimmed to nothing, so [TEXTE] is dropped on save.
    m.FixeValeur(1, QStringLiteral("   \r\n  "));
    QVERIFY(m.Sauve(chemin));
    // The font keys are written even at their zero values, while the empty field and the unticked
    // option are not.
    QCOMPARE(Lit(chemin), QStringLiteral("[FB]0\r\n[FN]0\r\n[FS]0\r\n[TITRE]Titre\r\n"));
    m.ChoisitOption(0, true);
    QVERIFY(m.Sauve(chemin));
    QVERIFY(Lit(chemin).contains(QStringLiteral("[AUTOCORRECTION]1\r\n")));
    m.ChoisitOption(0, false);
    QVERIFY(m.Sauve(chemin));
    // Unticking removes the option line entirely rather than writing 0.
    QVERIFY(!Lit(chemin).contains(QStringLiteral("[AUTOCORRECTION]")));
  }

  // "Augmenter" and "Réduire" go regular, bold, next size regular…, and stop at both ends.
  void pasDePolice_data() {
    QTest::addColumn<int>("taille");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("augmente");
    QTest::addColumn<QString>("apres");
    // Size step 4 regular reads as Arial 12. Each Augmente first adds bold, then moves to the next
    // size without bold; Reduit runs the other way.
    QTest::newRow("regular -> bold") << 4 << false << true << QStringLiteral("Arial 12 Gras");
    QTest::newRow("bold -> next size") << 4 << true << true << QStringLiteral("Arial 14");
    // At the last step and already bold, Augmente changes nothing.
    QTest::newRow("largest bold stays") << 6 << true << true << QStringLiteral("Arial 16 Gras");
    QTest::newRow("largest regular -> bold") << 6 << false << true << QStringLiteral("Arial 16 Gras");
    QTest::newRow("bold -> regular") << 4 << true << false << QStringLiteral("Arial 12");
    QTest::newRow("regular -> smaller bold") << 4 << false << false << QStringLiteral("Arial 11 Gras");
    // At step 0 and regular, Reduit changes nothing.
    QTest::newRow("smallest regular stays") << 0 << false << false << QStringLiteral("Arial 8");
  }
  void pasDePolice() {
    QFETCH(int, taille);
    QFETCH(bool, gras);
    QFETCH(bool, augmente);
    QFETCH(QString, apres);
    ProgrammeTest programme;
    const QString chemin = programme.dossier() + QStringLiteral("ESS_x.txt");
    // The file gives only the size step and bold flag, with no [FN], and the captions show the
    // font is then Arial.
    EcritFichier(chemin, QStringLiteral("[TITRE]T\r\n[FS]%1\r\n[FB]%2\r\n").arg(taille).arg(gras ? 1 : 0));
    EditeurModele m(ParametresRognes());
    m.Efface();
    QVERIFY(m.Charge(chemin));
    augmente ? m.Augmente() : m.Reduit();
    QCOMPARE(m.LegendePolice(), apres);
  }

  // The caption tells whether the screen has a file; a new one gets a name that names nothing.
  void legendeEtNom() {
    ProgrammeTest programme;
    EditeurModele m(ParametresTrous());
    // Before Efface the caption has no "Non enregistré" suffix. Afterwards it has one until the
    // screen is saved.
    QCOMPARE(m.Legende(QStringLiteral("Veldomar")), QStringLiteral("Veldomar - Editeur Trous"));
    m.Efface();
    QCOMPARE(m.Legende(QStringLiteral("Veldomar")), QStringLiteral("Veldomar - Editeur Trous - Non enregistré"));
    QCOMPARE(m.LegendePolice(), QStringLiteral("Arial 12"));
    // PeutEnregistrer needs the required fields non-blank: a title alone, or an exercise of only
    // blanks, is not enough.
    QVERIFY(!m.PeutEnregistrer());
    m.FixeValeur(QStringLiteral("[TITRE]"), QStringLiteral("Titre"));
    m.FixeValeur(QStringLiteral("[EXERCICE]"), QStringLiteral("  \r\n "));
    QVERIFY(!m.PeutEnregistrer());
    m.FixeValeur(QStringLiteral("[EXERCICE]"), QStringLiteral("Le {chat}"));
    QVERIFY(m.PeutEnregistrer());

    const QString dossier = programme.dossier() + QStringLiteral("exo/");
    QDir().mkpath(dossier);
    // Fixed draws make NomNouveau repeatable.
    HasardTest hasard({0.0, 0.0, 0.0, 0.0, 1.0 / 35, 0.0});
    const QDateTime quand(QDate(2024, 1, 15), QTime(9, 0));
    // The name is built from the kind's prefix, the given code, the time and the draws.
    const QString premier = m.NomNouveau(dossier, QStringLiteral("ABC"), quand);
    QCOMPARE(premier, QStringLiteral("TRO_ABC_B0FAAA.txt"));
    // Saving under the new name puts that name in the caption.
    QVERIFY(m.Sauve(dossier + premier));
    QCOMPARE(m.Legende(QStringLiteral("Veldomar")), QStringLiteral("Veldomar - Editeur Trous - TRO_ABC_B0FAAA.txt"));
    // The second draw would give the same name while the first file exists.
    QCOMPARE(m.NomNouveau(dossier, QStringLiteral("ABC"), quand), QStringLiteral("TRO_ABC_B0FABA.txt"));
  }

  // A file that cannot be written leaves the editor as it was, with the reason.
  void ecritureImpossible() {
    ProgrammeTest programme;
    EditeurModele m(ParametresTrous());
    m.Efface();
    m.FixeValeur(QStringLiteral("[TITRE]"), QStringLiteral("Titre"));
    m.FixeValeur(QStringLiteral("[EXERCICE]"), QStringLiteral("Le {chat}"));
    const QString legende = m.Legende(QStringLiteral("V"));
    QString erreur;
    // The "absent/" folder is never created, so the write fails and fills erreur.
    QVERIFY(!m.Sauve(programme.dossier() + QStringLiteral("absent/TRO_x.txt"), &erreur));
    QVERIFY(!erreur.isEmpty());
    QVERIFY(m.Modifie());
    // Neither the file name nor the caption changes, and the changes are still reported as
    // unsaved.
    QVERIFY(m.Fichier().isEmpty());
    QCOMPARE(m.Legende(QStringLiteral("V")), legende);
  }

  // The test copy is written without becoming the editor's file.
  void copieDeTest() {
    ProgrammeTest programme;
    EditeurModele m(ParametresTrous());
    m.Efface();
    m.FixeValeur(QStringLiteral("[TITRE]"), QStringLiteral("Titre"));
    QVERIFY(m.Sauve(programme.dossier() + NomCopieTest));
    // Saving to NomCopieTest keeps Modifie true and Fichier empty.
    QVERIFY(m.Modifie());
    QVERIFY(m.Fichier().isEmpty());
  }
};

QTEST_MAIN(TstEditeurModele)
#include "tst_editeur_modele.moc"
