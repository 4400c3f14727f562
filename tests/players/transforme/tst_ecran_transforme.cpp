#include <QClipboard>
#include <QLabel>
#include <QtTest>

#include "players/transforme/ecran_transforme.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

const QString Pluriel = QStringLiteral(
    "[TITRE]Pluriel¶[CONSIGNE]Mets la phrase|au pluriel.¶[EXERCICE]Le chat dort.¶"
    "[REP0]Les chats dorment.¶[COM0]On ajoute -s et -ent.¶[REP1]Des chats dorment.¶");

const QString Negation = QStringLiteral("[TITRE]Non¶[CONSIGNE]Écris la phrase à la forme négative.¶"
                                        "[EXERCICE]Le chat dort.¶[REP0]Le chat ne dort pas.¶[COM0]ne ... pas¶");

struct Banc : BancEcran {
  std::unique_ptr<ExoTransforme> Ouvre(const QString& contenu, bool plein = false) {
    return BancEcran::Ouvre<ExoTransforme>(QStringLiteral("TRA_essai.txt"), contenu, plein);
  }
};

QColor Encre(const QWidget* w, QPalette::ColorRole role) { return w->palette().color(role); }

QClipboard* PressePapiers() { return QGuiApplication::clipboard(); }

// The buttons that edit the box, as enabled: "Couper", "Copier", "Coller".
QList<bool> Edition(const ExoTransforme& e) {
  return {e.Couper()->isEnabled(), e.Copier()->isEnabled(), e.Coller()->isEnabled()};
}

// A key where the focus is, as a pupil's keyboard sends it.
void Presse(Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), touche, modificateurs);
}

BoutonTexte* ToucheEcran(ClavierEcran* clavier, const QString& caption) {
  for (int i = 0; i < 40; ++i)
    if (clavier->Touche(i)->text() == caption) return clavier->Touche(i);
  return nullptr;
}

}  // namespace

class TstEcranTransforme : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The pieces from top to bottom as laid out, windowed and full screen; the box holds the start
  // sentence, navy, and has the focus.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    Banc b;
    auto e = b.Ouvre(Pluriel, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Transformer"));
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Mets la phrase au pluriel."));
    QVERIFY(e->EtiqConsigne()->y() > e->LigneConsigne()->y());
    QLabel* depart = e->EtiqPhraseDepart();
    QCOMPARE(depart->text(), QStringLiteral("Le chat dort."));
    QVERIFY(depart->y() > e->EtiqConsigne()->geometry().bottom());
    QCOMPARE(Encre(depart, QPalette::WindowText), QColor(0x80, 0x40, 0x00));
    SaisiePhrase* s = e->Saisie();
    const double h = (e->UnitesY(e->LigneBasse()->y()) - e->UnitesY(e->LigneConsigne()->y())) / 10;
    QVERIFY(qAbs(e->UnitesY(s->y() - depart->y()) - (2.5 * h + 5)) <= 1.5);
    QVERIFY(qAbs(e->UnitesY(s->height()) - 1.5 * h) <= 1.5);
    for (BoutonTexte* bouton : {e->Couper(), e->Copier(), e->Coller()}) {
      QVERIFY(bouton->isVisible());
      QVERIFY(qAbs(e->UnitesY(s->y() - bouton->geometry().bottom() - 1) - 5) <= 1.5);
    }
    QVERIFY(e->Couper()->geometry().right() < e->Copier()->x());
    QVERIFY(e->Copier()->geometry().right() < e->Coller()->x());
    QVERIFY(e->EtiqCorrige()->y() > s->geometry().bottom());
    QVERIFY(e->EtiqCorrige()->font().italic());
    QVERIFY(e->EtiqCorrige()->geometry().bottom() < e->LigneBasse()->y());
    QCOMPARE(s->text(), QStringLiteral("Le chat dort."));
    QVERIFY(!s->isReadOnly());
    QCOMPARE(Encre(s, QPalette::Text), QColor(0x00, 0x00, 0x80));
    QCOMPARE(s->accessibleName(), QStringLiteral("Phrase à transformer"));
    QVERIFY(s->hasFocus());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->EtiqCommentaire()->text(), IndicationTransforme);
  }

  // By taps: a wrong sentence counts nothing; the right one through the tolerances turns the box
  // green with the author's sentence and its comment, with the success sound, and "Suite" ends.
  void jugeAChaqueChangement() {
    Banc b;
    auto e = b.Ouvre(Pluriel + QStringLiteral("[TMAJ]1¶[TPON]1¶"));
    SaisiePhrase* s = e->Saisie();
    s->clear();
    QTest::keyClicks(s, QStringLiteral("les chats dormen"));
    QVERIFY(e->isVisible());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QVERIFY(b.media.appels.isEmpty());
    // Enter adds nothing and ends nothing.
    QTest::keyClick(s, Qt::Key_Return);
    QCOMPARE(s->text(), QStringLiteral("les chats dormen"));
    QTest::keyClicks(s, QStringLiteral("t"));
    QCOMPARE(s->text(), QStringLiteral("Les chats dorment."));
    QVERIFY(s->isReadOnly());
    QCOMPARE(Encre(s, QPalette::Text), QColor(0x00, 0x80, 0x00));
    QCOMPARE(s->accessibleName(), QStringLiteral("Phrase à transformer, ") + NomParle(Sens::Juste));
    QCOMPARE(e->EtiqCorrige()->text(), QStringLiteral("On ajoute -s et -ent."));
    QCOMPARE(Encre(e->EtiqCorrige(), QPalette::WindowText), QColor(0x00, 0x80, 0x00));
    QVERIFY(e->EtiqCorrige()->accessibleName().endsWith(NomParle(Sens::Juste)));
    QCOMPARE(b.media.appels, QStringList{b.Son(SonEffet::Reussi, false)});
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(e->EtiqCommentaire()->isHidden());
    QCOMPARE(Edition(*e), (QList<bool>{false, false, false}));
    QTest::keyClicks(s, QStringLiteral("x"));
    QCOMPARE(s->text(), QStringLiteral("Les chats dorment."));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QCOMPARE(e->Resultat().journal, QString());
    Clique(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(!e->isVisible());
  }

  // "Couper", "Copier" and "Coller" by taps: enabled as the selection and the clipboard allow,
  // the clipboard emptied at the start, pasting over the selection or at the caret.
  void boutonsEdition() {
    Banc b;
    PressePapiers()->setText(QStringLiteral("d'un autre programme"));
    auto e = b.Ouvre(Negation);
    SaisiePhrase* s = e->Saisie();
    QCOMPARE(PressePapiers()->text(), QString());
    QCOMPARE(Edition(*e), (QList<bool>{false, false, false}));
    // "dort." selected with the mouse, as a double click on it does.
    s->setSelection(8, 5);
    QCOMPARE(Edition(*e), (QList<bool>{true, true, false}));
    Clique(e->Copier());
    QCOMPARE(PressePapiers()->text(), QStringLiteral("dort."));
    QCOMPARE(s->text(), QStringLiteral("Le chat dort."));
    QCOMPARE(Edition(*e), (QList<bool>{true, true, true}));
    QVERIFY(s->hasFocus());

    Clique(e->Couper());
    QCOMPARE(s->text(), QStringLiteral("Le chat "));
    QCOMPARE(PressePapiers()->text(), QStringLiteral("dort."));
    QCOMPARE(Edition(*e), (QList<bool>{false, false, true}));
    QTest::keyClicks(s, QStringLiteral("ne "));
    Clique(e->Coller());
    QCOMPARE(s->text(), QStringLiteral("Le chat ne dort."));
    QVERIFY(!e->Modele().Termine());
    // Over a selection: "." replaced by " pas.".
    PressePapiers()->setText(QStringLiteral(" pas."));
    s->setSelection(15, 1);
    Clique(e->Coller());
    QCOMPARE(s->text(), QStringLiteral("Le chat ne dort pas."));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QCOMPARE(Edition(*e), (QList<bool>{false, false, false}));
  }

  // A pasted text with line breaks stays on one line, by the button and by the keys.
  void collerSurUneLigne_data() {
    QTest::addColumn<bool>("bouton");
    QTest::newRow("Coller") << true;
    QTest::newRow("Ctrl+V") << false;
  }
  void collerSurUneLigne() {
    QFETCH(bool, bouton);
    Banc b;
    auto e = b.Ouvre(Negation);
    SaisiePhrase* s = e->Saisie();
    s->setSelection(8, 5);
    PressePapiers()->setText(QStringLiteral("ne\r\ndort\npas."));
    if (bouton)
      Clique(e->Coller());
    else
      QTest::keyClick(s, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s->text(), QStringLiteral("Le chat ne dort pas."));
    QVERIFY(e->Modele().Termine());
  }

  // The whole screen from the keys alone: the selection kept while Tab goes to "Couper", Space
  // cuts and pastes, typing goes on at the caret, Tab and Space reach "Suite".
  void auClavier() {
    Banc b;
    auto e = b.Ouvre(Negation);
    SaisiePhrase* s = e->Saisie();
    QCOMPARE(QApplication::focusWidget(), s);
    Presse(Qt::Key_End);
    for (int i = 0; i < 5; ++i) Presse(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(s->selectedText(), QStringLiteral("dort."));
    Presse(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e->Copier());
    Presse(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e->Couper());
    QCOMPARE(s->selectedText(), QStringLiteral("dort."));
    Presse(Qt::Key_Space);
    QCOMPARE(s->text(), QStringLiteral("Le chat "));
    QCOMPARE(QApplication::focusWidget(), s);
    for (const char* touche : {"n", "e", " "}) QTest::keyClicks(QApplication::focusWidget(), QLatin1String(touche));
    Presse(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e->Coller());
    Presse(Qt::Key_Space);
    QCOMPARE(s->text(), QStringLiteral("Le chat ne dort."));
    // Tab coming back leaves the caret where it was, nothing selected.
    Presse(Qt::Key_Tab);
    Presse(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), s);
    QVERIFY(!s->hasSelectedText());
    Presse(Qt::Key_Left);
    QTest::keyClicks(s, QStringLiteral(" pas"));
    QCOMPARE(s->text(), QStringLiteral("Le chat ne dort pas."));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    for (int i = 0; i < 10 && QApplication::focusWidget() != e->Btn(EcranExercice::BtnSuite); ++i)
      Presse(Qt::Key_Tab);
    Presse(Qt::Key_Space);
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // The on-screen keyboard edits at the caret: letters with accents, backspace, "Eff" for the
  // character after the caret, the arrows; the box keeps the focus. Gone once the screen ends.
  void clavierEcran() {
    Banc b;
    AvecClavier = true;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Léa mange.¶[REP0]Léa a mangé.¶"));
    ClavierEcran* clavier = e->Clavier();
    QVERIFY(clavier->isVisible());
    BoutonTexte* eff = clavier->Supprimer();
    QVERIFY(eff->isVisible());
    QCOMPARE(eff->text(), QStringLiteral("Eff"));
    QCOMPARE(eff->accessibleName(), QStringLiteral("Effacer le caractère suivant"));
    QCOMPARE(eff->x(), clavier->Effacer()->geometry().right() + 1);
    QCOMPARE(eff->width(), clavier->Effacer()->width());
    QVERIFY(eff->geometry().right() < clavier->width());
    QVERIFY(e->EtiqCorrige()->geometry().bottom() <= clavier->y() + 1);

    SaisiePhrase* s = e->Saisie();
    QCOMPARE(s->cursorPosition(), 10);
    Clique(clavier->FlecheGauche());
    Clique(clavier->Effacer());
    Clique(ToucheEcran(clavier, QStringLiteral("é")));
    QCOMPARE(s->text(), QStringLiteral("Léa mangé."));
    QCOMPARE(s->cursorPosition(), 9);
    for (int i = 0; i < 5; ++i) Clique(clavier->FlecheGauche());
    Clique(ToucheEcran(clavier, QStringLiteral("x")));
    QCOMPARE(s->text(), QStringLiteral("Léa xmangé."));
    Clique(clavier->FlecheGauche());
    Clique(eff);
    QCOMPARE(s->text(), QStringLiteral("Léa mangé."));
    QCOMPARE(s->cursorPosition(), 4);
    Clique(clavier->FlecheDroite());
    Clique(clavier->FlecheGauche());
    QVERIFY(s->hasFocus());
    Clique(ToucheEcran(clavier, QStringLiteral("a")));
    Clique(ToucheEcran(clavier, QStringLiteral(" ")));
    QCOMPARE(s->text(), QStringLiteral("Léa a mangé."));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    QVERIFY(!clavier->isVisible());
  }

  // "Passer" shows the first accepted sentence in red with its comment; "Recommencer" goes back
  // to the start sentence with the instruction in view and the clipboard emptied.
  void passerEtRecommencer() {
    Banc b;
    auto e = b.Ouvre(Pluriel);
    SaisiePhrase* s = e->Saisie();
    s->setSelection(0, 2);
    Clique(e->Copier());
    QTest::keyClicks(s, QStringLiteral("Des"));
    b.confirmation.reponses = {true};
    QCOMPARE(JoueAction(*e, QStringLiteral("texte:Recommencer"), b.confirmation), QString());
    QCOMPARE(s->text(), QStringLiteral("Le chat dort."));
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Mets la phrase au pluriel."));
    QVERIFY(e->EtiqConsigne()->isVisible());
    QCOMPARE(PressePapiers()->text(), QString());
    QCOMPARE(Edition(*e), (QList<bool>{false, false, false}));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));

    QTest::keyClicks(s, QStringLiteral(" Des chats"));
    b.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(b.confirmation.questions,
             (QStringList{QStringLiteral("On recommence cet exercice ?"), QStringLiteral("On passe cet écran ?")}));
    QCOMPARE(s->text(), QStringLiteral("Les chats dorment."));
    QVERIFY(s->isReadOnly());
    QCOMPARE(Encre(s, QPalette::Text), QColor(0xFF, 0x00, 0x00));
    QVERIFY(s->accessibleName().endsWith(NomParle(Sens::Oublie)));
    QCOMPARE(e->EtiqCorrige()->text(), QStringLiteral("On ajoute -s et -ent."));
    QCOMPARE(Encre(e->EtiqCorrige(), QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 1 TRO 0 ERR 0 HLP 0"));
  }

  // "[MONTRER]": the answer first, locked and not judged; "Commencer" plays the sound and gives
  // the start sentence. Help read on the way counts.
  void montrer() {
    Banc b;
    EcritOctets(b.exo + QStringLiteral("chat.wav"), "RIFF");
    EcritFichier(b.exo + QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide\r\n"));
    LecteurEspion lecteur(QStringLiteral("TXT"));
    auto e = b.Ouvre(Pluriel + QStringLiteral("[MONTRER]1¶[SON]chat.wav¶[LIEN]TXT_aide.txt¶"));
    SaisiePhrase* s = e->Saisie();
    QCOMPARE(s->text(), QStringLiteral("Les chats dorment."));
    QVERIFY(s->isReadOnly());
    QCOMPARE(Encre(s, QPalette::Text), QColor(0x00, 0x00, 0x80));
    QVERIFY(s->accessibleName().endsWith(NomParle(Sens::Montre)));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    QVERIFY(b.media.appels.isEmpty());
    QCOMPARE(Edition(*e), (QList<bool>{false, false, false}));
    QVERIFY(!e->Modele().Termine());
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QCOMPARE(b.media.appels, QStringList{QStringLiteral("JoueMedia(%1chat.wav)").arg(b.exo)});
    QCOMPARE(s->text(), QStringLiteral("Le chat dort."));
    QVERIFY(!s->isReadOnly());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5, 6, 7}));
    Clique(e->Btn(EcranExercice::BtnAide));
    QCOMPARE(lecteur.recues.size(), 1);
    s->selectAll();
    QTest::keyClicks(s, QStringLiteral("Des chats dorment."));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 1"));
  }

  // A start sentence already right ends the screen as soon as it is in the box.
  void dejaJuste() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Il pleut !¶[REP0]il pleut¶[TMAJ]1¶[TPON]1¶"));
    QCOMPARE(e->Saisie()->text(), QStringLiteral("il pleut"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // A missing file or a start sentence too short: the message, only "Suite", nothing counted.
  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    QTest::newRow("two letters") << QStringLiteral("[EXERCICE]Il¶[REP0]Ils¶");
    QTest::newRow("no start sentence") << QStringLiteral("[TITRE]Rien¶[REP0]Une phrase.¶");
    QTest::newRow("not a tagged file") << QStringLiteral("\x01\x02 ¶¶[[[");
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    Banc b;
    auto e = b.Ouvre(contenu);
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(e->Saisie()->isHidden());
    QVERIFY(e->Couper()->isHidden());
    Clique(e->Btn(EcranExercice::BtnSuite));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }
};

QTEST_MAIN(TstEcranTransforme)
#include "tst_ecran_transforme.moc"
