/*
 * Tests the highlight exercise screen as the pupil sees it, opening ExoSurligne through BancEcran
 * from an exercise text held in memory. The checks cover layout in a window and in full screen,
 * colouring words with the mouse and checking them, the correction window, a keyboard-only path,
 * underlining with autocorrection, and an empty file. Mot finds a word label by its exact text,
 * and TabJusqua moves the focus with Tab. Each test builds its own banc, which records the sounds
 * played and the messages shown, and the assertions read those records.
 */
#include <QPlainTextEdit>
#include <QtTest>

#include "players/surligne/ecran_surligne.h"
#include "screen_services/bouton_texte.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// Each prefix opens a coloured item when written as "{" plus the mark, and the item runs to the
// next "}".
const QString Rouge = QStringLiteral("{") + QChar(0xB9);
const QString Bleu = QStringLiteral("{") + QChar(0xB2);

// Each section ends with "¶". The exercise line is cut into six words: "Le", "chat" (red item),
// "dort" (blue item), "sur", "le" and "lit.". Only the chat line has a comment.
const QString FichierCouleurs = QStringLiteral("[TITRE]Nature¶[CONSIGNE]Colorie les sujets en rouge et les verbes en bleu.¶"
                                        "[DELIM1]sujets¶[DELIM2]verbes¶[EXERCICE]Le ") +
                         Rouge + QStringLiteral("chat} ") + Bleu + QStringLiteral("dort} sur le lit.¶[COMMENTAIRES]") +
                         Rouge + QStringLiteral("chat}c'est le sujet¶");

// Returns the first label whose text matches exactly, so punctuation counts: "lit." matches but
// "lit" does not. Returns nullptr when nothing matches.
BoutonTexte* Mot(const ExoSurligne& e, const QString& texte) {
  for (int i = 0; i < e.NombreMots(); ++i)
    if (e.Modele().Mots()[i].texte == texte) return e.EtiqMot(i);
  return nullptr;
}

// Tab from where the focus is until w has it; false when Tab never reaches it.
bool TabJusqua(QWidget& fenetre, QWidget* w) {
  // The 60 presses bound the search, so a focus chain that never reaches w ends the loop instead
  // of cycling forever.
  for (int i = 0; i < 60; ++i) {
    if (QApplication::focusWidget() == w) return true;
    // Until some widget has the focus, the key goes to the window so that the Tab chain can start.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &fenetre, Qt::Key_Tab);
  }
  // Covers the case where the last of the 60 presses is the one that gives w the focus.
  return QApplication::focusWidget() == w;
}

}  // namespace

class TstEcranSurligne : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode points QStandardPaths at test locations, so a run leaves the user's own files alone.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Words in reading order under the instruction; the two colour buttons on the top row, the one
  // the instruction names first framed.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    BancEcran banc;
    auto e = banc.Ouvre<ExoSurligne>(QStringLiteral("SUR_chat.txt"), FichierCouleurs, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Souligne"));
    QCOMPARE(e->NombreMots(), 6);
    // x starts at -1 so the first label passes at any x of 0 or more. Each later label must lie
    // strictly to the right, which puts all six words of the sentence on one line in order.
    int x = -1;
    for (int i = 0; i < e->NombreMots(); ++i) {
      BoutonTexte* b = e->EtiqMot(i);
      QVERIFY(b->isVisible());
      QVERIFY(b->y() > e->LigneConsigne()->y());
      QVERIFY(b->geometry().right() <= e->PixelsX(985));
      QVERIFY(b->x() > x);
      x = b->x();
    }
    QVERIFY(e->EtiqConsigne()->y() > e->LigneHaute()->y());
    QVERIFY(e->LigneConsigne()->y() > e->EtiqConsigne()->geometry().bottom());
    // The file names only [DELIM1] and [DELIM2], so button 0 stays hidden while buttons 1 and 2
    // show.
    QVERIFY(!e->OptionCouleur(0)->isVisible());
    for (int k : {1, 2}) {
      QVERIFY(e->OptionCouleur(k)->isVisible());
      QVERIFY(e->OptionCouleur(k)->geometry().bottom() < e->LigneHaute()->y());
      QVERIFY(e->OptionCouleur(k)->geometry().right() < e->Btn(EcranExercice::BtnRepeter)->x());
      QCOMPARE(e->OptionCouleur(k)->Fond(), ExoSurligne::CouleurCategorie(k));
    }
    // The instruction names "sujets" (category 1) before "verbes", so only colour 1 is framed at
    // the start.
    QVERIFY(e->Rcoul(1)->isVisible());
    QVERIFY(!e->Rcoul(2)->isVisible());
    QVERIFY(e->OptionCouleur(1)->accessibleName().contains(QStringLiteral("choisie")));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur les éléments à colorier."));
  }

  // Clicks colour words; the check refuses a wrong one with the failure sound and opens the
  // author's comments across the bottom of the screen.
  void colorierEtVerifier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSurligne>(QStringLiteral("SUR_chat.txt"), FichierCouleurs);
    BoutonTexte* chat = Mot(*e, QStringLiteral("chat"));
    // No colour button has been pressed yet, so the click uses the default category 1.
    Clique(chat);
    QCOMPARE(chat->Fond(), ExoSurligne::CouleurCategorie(1));
    QVERIFY(chat->accessibleName().contains(QStringLiteral("en sujets")));
    Clique(e->OptionCouleur(2));
    QVERIFY(e->Rcoul(2)->isVisible());
    QVERIFY(!e->Rcoul(1)->isVisible());
    BoutonTexte* lit = Mot(*e, QStringLiteral("lit."));
    Clique(lit);
    QCOMPARE(lit->Fond(), ExoSurligne::CouleurCategorie(2));

    // At this check "chat" is right and the plain word "lit." is wrong. The right item turns to
    // white text, and the wrong word gets red text on a white background.
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, true)));
    QCOMPARE(chat->Couleur(), QColor(Qt::white));
    QCOMPARE(lit->Couleur(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(lit->Fond(), QColor(Qt::white));
    QVERIFY(lit->accessibleName().contains(NomParle(Sens::Faux)));
    // One of the two items, "dort", is still to be found.
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));

    Commentaire* fenetre = e->FenetreCorrection();
    QVERIFY(fenetre);
    QVERIFY(QTest::qWaitForWindowExposed(fenetre));
    QCOMPARE(fenetre->Texte()->toPlainText(),
             QStringLiteral("Il fallait effectivement mettre en rouge : chat => c'est le sujet\n"));
    // Across the bottom of the screen (the platform may shift a window by its border).
    QVERIFY(qAbs(fenetre->frameGeometry().bottom() - e->frameGeometry().bottom()) <= 4);
    QVERIFY(qAbs(fenetre->frameGeometry().left() - e->frameGeometry().left()) <= 4);
    Clique(fenetre->Suite());
    // QTRY_VERIFY keeps retrying while events are processed, so the window may close after the
    // click has returned.
    QTRY_VERIFY(!e->FenetreCorrection());

    Clique(Mot(*e, QStringLiteral("dort")));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // Here ATR 2 means two items to find, TRO 2 means both found, and ERR 1 is the earlier "lit.".
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  // From the keys alone: Tab reaches the colour buttons and the words, Space chooses and marks,
  // Tab and Space reach "Vérifier".
  void auClavier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSurligne>(QStringLiteral("SUR_chat.txt"), FichierCouleurs);
    QVERIFY(TabJusqua(*e, Mot(*e, QStringLiteral("chat"))));
    // Space on a word marks it with the chosen colour, here the default category 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(TabJusqua(*e, e->OptionCouleur(2)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(TabJusqua(*e, Mot(*e, QStringLiteral("dort"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Enter means nothing here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(e->isVisible());
    QVERIFY(TabJusqua(*e, e->Btn(EcranExercice::BtnVerifier)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Every mark was right, so there are no errors.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // Underlining with autocorrection: the font shows the mark, the comment line its verdict.
  void soulignerAutocorrection() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSurligne>(
        QStringLiteral("SUR_sou.txt"), QStringLiteral("[SOU]1¶[AUTOCORRECTION]1¶[EXERCICE]Le ") + Rouge +
                                           QStringLiteral("chat} dort.¶[COMMENTAIRES]") + Rouge +
                                           QStringLiteral("chat}un nom¶"));
    // Underline mode shows no colour buttons at all.
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    for (int k = 0; k < 4; ++k) QVERIFY(!e->OptionCouleur(k)->isVisible());
    BoutonTexte* dort = Mot(*e, QStringLiteral("dort."));
    // "dort." is not an item, so autocorrection judges the click at once: the word keeps no
    // underline and takes the wrong colour.
    Clique(dort);
    QCOMPARE(dort->Couleur(), QColor(0x80, 0x00, 0x00));
    QVERIFY(!dort->font().underline());
    BoutonTexte* chat = Mot(*e, QStringLiteral("chat"));
    Clique(chat);
    QVERIFY(chat->font().underline());
    QVERIFY(chat->accessibleName().contains(QStringLiteral("souligné")));
    QCOMPARE(chat->Couleur(), QColor(0x00, 0x80, 0x00));
    // The comment for the item found appears on its own line, above the bottom line.
    QVERIFY(e->EtiqCommentaireAutocorrection()->isVisible());
    QCOMPARE(e->EtiqCommentaireAutocorrection()->text(), QStringLiteral("chat => un nom"));
    QVERIFY(e->EtiqCommentaireAutocorrection()->geometry().bottom() < e->LigneBasse()->y());
    // The only red item has been found, so the screen ends at once: the success sound plays and
    // only one button stays. ERR 1 counts "dort.".
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Reussi, false)));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
  }

  // A file without text: the message, and only "Suite".
  void exerciceVide() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSurligne>(QStringLiteral("SUR_vide.txt"), QStringLiteral("[TITRE]Rien¶"));
    // Exactly one message is shown; this test needs no second dialogue.
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(e->NombreMots(), 0);
  }
};

QTEST_MAIN(TstEcranSurligne)
#include "tst_ecran_surligne.moc"
