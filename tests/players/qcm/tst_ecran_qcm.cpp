/*
 * Tests the multiple-choice screen ExoQCM through a bench (BancEcran) that writes an exercise into
 * its "exo/" folder, opens the screen on it and records sounds, confirmations and message boxes in
 * fakes. Each test drives the screen by taps, keys or scripted actions. It then checks the model's
 * state of each answer (Sens), the widgets' colours, fonts, visibility and accessible text, and
 * the result the screen returns: its issue, counts and journal line. Layout tests compare widget
 * rectangles in screen units with formulas built from the two guide lines LigneConsigne and
 * LigneBasse.
 */
#include <QLabel>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "players/qcm/ecran_qcm.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// Reads the WindowText role of the widget's own palette, where the ink of a QLabel is checked;
// BoutonTexte answers are read through Couleur() instead.
QColor Encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// A short rich text document with accents written as \'hh, then its keys.
const char* const DocumentRTF =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs24 Le ch\\'e2teau est au bord de la mer.\\par\r\n"
    "\\b Il a trois tours.\\b0\\par\r\n}\r\n\r\n[TITRE]Le ch\xe2teau\r\n[RENOMMER]\r\n";

// Multiple-choice screens opened on files of the bench's "exo/" folder.
struct Banc : BancEcran {
  // Every screen of a test is opened on the same file name; plein asks for the full-screen layout.
  std::unique_ptr<ExoQCM> Ouvre(const QString& contenu, bool plein = false) {
    return BancEcran::Ouvre<ExoQCM>(QStringLiteral("QCM_essai.txt"), contenu, plein);
  }
  // The effect sound as the media fake records it, always with the second argument true, so it can
  // be compared with media.appels.
  static QString Son(SonEffet son) { return BancEcran::Son(son, true); }
};

// Answer i shows what its state means: the model's Sens, the palette's colour for it, and what a
// screen reader says of it.
bool MontreSens(const ExoQCM& e, int i, Sens sens) {
  // All three views of the state must agree: the model's Sens, the button's colour and the spoken
  // description.
  const BoutonTexte* b = e.EtiqReponse(i);
  if (e.Modele().ReponseNo(i).sens == sens && b->Couleur() == CouleurTexte(sens) &&
      b->accessibleDescription() == NomParle(sens))
    return true;
  // On a mismatch the actual values are printed before returning false, so a failing QVERIFY shows
  // which of the three differed.
  qWarning() << "réponse" << i << int(e.Modele().ReponseNo(i).sens) << b->Couleur() << b->accessibleDescription()
             << "attendu" << int(sens);
  return false;
}

// The comment of answer i is written in the palette's colour of its state.
bool CommentaireEn(const ExoQCM& e, int i, Sens sens) {
  // Checks the model's sensCommentaire and the label's ink together; unlike MontreSens it prints
  // nothing on failure.
  return e.Modele().ReponseNo(i).sensCommentaire == sens && Encre(e.EtiqCommentaireReponse(i)) == CouleurTexte(sens);
}

// The letter after each [REPn] is not shown and sets the answer's judgement: F is judged Faux, J
// Juste, P Possible. There is no [REP3], so slot 3 stays hidden, and slot 4 is a second right
// answer. The "|" of [QUEST] becomes a line break in the question label and a space in the
// journal.
const QString Animaux = QStringLiteral(
    "[TITRE]Animaux¶[QUEST]Quel animal|miaule ?¶"
    "[REP0]Fle chien¶[COM0]Non, il aboie.¶"
    "[REP1]Jle chat¶[COM1]Oui, le chat miaule.¶"
    "[REP2]Ple chaton¶[COM2]Un petit chat, oui.¶"
    "[REP4]Jla chatte¶[FS]5¶");

// A rectangle of the screen in units, compared within a unit and a half.
bool ProcheUnites(const ExoQCM& e, const QWidget* w, const QRectF& attendu) {
  // RectUnites gives the widget's geometry in screen units; the 1.5 margin allows for pixel
  // rounding.
  const QRectF r = e.RectUnites(w);
  const auto proche = [](double a, double b) { return qAbs(a - b) <= 1.5; };
  if (proche(r.x(), attendu.x()) && proche(r.y(), attendu.y()) && proche(r.width(), attendu.width()) &&
      proche(r.height(), attendu.height()))
    return true;
  // Prints the widget's name with both rectangles, so a failing layout check shows its numbers.
  qWarning() << w->objectName() << r << "attendu" << attendu;
  return false;
}

}  // namespace

// Every slot builds its own bench and screen, and both are dropped when the slot returns.
class TstEcranQCM : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // How the state of an answer and of its comment looks and sounds, whatever brought it there.
  void etatsDesReponses_data() {
    // The actions are JoueAction steps played in order; the other columns are what answer number
    // reponse must show afterwards.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("sens");
    QTest::addColumn<QColor>("encre");
    QTest::addColumn<QString>("etat");
    QTest::addColumn<bool>("barree");
    QTest::addColumn<QColor>("encreCommentaire");
    // The inks the palette is expected to give, one per state in the rows below.
    const QColor marine(0x00, 0x00, 0x80), sarcelle(0x00, 0x80, 0x80), vert(0x00, 0x80, 0x00), rouge(0xFF, 0x00, 0x00),
        violet(0x80, 0x00, 0x80), bordeaux(0x80, 0x00, 0x00);
    // A step that presses the button labelled "Vérifier", which judges the selected answers.
    const QString verifier = QStringLiteral("texte:Vérifier");
    // Skipping takes two steps: "oui" goes to the bench's confirmation fake, which JoueAction
    // receives, and then "Passer" is pressed.
    const QStringList passer{QStringLiteral("oui"), QStringLiteral("texte:Passer")};
    // With no action, answer 0 is neutral, in navy, with no spoken state, and its comment is navy
    // too.
    QTest::newRow("waiting") << QStringList() << 0 << int(Sens::Neutre) << marine << QString() << false << marine;
    // "texte:non" taps the answer whose text is "non" (REP0). It turns teal, while its comment
    // stays navy because nothing is judged yet.
    QTest::newRow("chosen") << QStringList{QStringLiteral("texte:non")} << 0 << int(Sens::Choisi) << sarcelle
                            << QStringLiteral("sélectionnée") << false << marine;
    QTest::newRow("right") << QStringList{QStringLiteral("texte:oui"), verifier} << 1 << int(Sens::Juste) << vert
                           << QStringLiteral("bonne réponse") << false << vert;
    QTest::newRow("wrong") << QStringList{QStringLiteral("texte:non"), verifier} << 0 << int(Sens::Faux) << rouge
                           << QStringLiteral("mauvaise réponse") << true << rouge;
    QTest::newRow("possible") << QStringList{QStringLiteral("texte:peut-être"), verifier} << 2 << int(Sens::Possible)
                              << violet << QStringLiteral("réponse possible") << false << violet;
    // Forgotten answers show without their comment.
    QTest::newRow("right left when skipping")
        << passer << 1 << int(Sens::Oublie) << bordeaux << QStringLiteral("bonne réponse oubliée") << false << marine;
    // An unpicked wrong answer keeps Sens::Neutre and its navy ink, yet it is struck and described
    // as "mauvaise réponse".
    QTest::newRow("wrong left when skipping")
        << passer << 0 << int(Sens::Neutre) << marine << QStringLiteral("mauvaise réponse") << true << marine;
  }
  void etatsDesReponses() {
    QFETCH(QStringList, actions);
    QFETCH(int, reponse);
    QFETCH(int, sens);
    QFETCH(QColor, encre);
    QFETCH(QString, etat);
    QFETCH(bool, barree);
    QFETCH(QColor, encreCommentaire);
    Banc b;
    // REP3 is a second right answer without a comment, so judging "oui" alone leaves one to find
    // and the screen stays in play.
    auto e =
        b.Ouvre(QStringLiteral("[QUEST]Q¶[REP0]Fnon¶[COM0]c0¶[REP1]Joui¶[COM1]c1¶[REP2]Ppeut-être¶[COM2]c2¶"
                               "[REP3]Jaussi¶"));
    // JoueAction returns an empty string when the step could be played; any text is its error.
    for (const QString& action : actions) QCOMPARE(JoueAction(*e, action, b.confirmation), QString());
    QCOMPARE(int(e->Modele().ReponseNo(reponse).sens), sens);
    const BoutonTexte* r = e->EtiqReponse(reponse);
    QCOMPARE(r->Couleur(), encre);
    QCOMPARE(r->accessibleDescription(), etat);
    // Only wrong answers are struck, whether they were judged or left behind when skipping.
    QCOMPARE(r->font().strikeOut(), barree);
    QCOMPARE(Encre(e->EtiqCommentaireReponse(reponse)), encreCommentaire);
  }

  // A whole screen played by taps: select, unselect, check, the rest, then "Suite".
  void jeuAuClic() {
    Banc b;
    auto e = b.Ouvre(Animaux);
    // The window title is fixed by the screen; the file's [TITRE] does not change it.
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - QCM"));
    QCOMPARE(e->EtiqQuestion()->text(), QStringLiteral("Quel animal\nmiaule ?"));
    // The question is in pure blue, apart from the navy of waiting answers.
    QCOMPARE(Encre(e->EtiqQuestion()), QColor(0x00, 0x00, 0xFF));
    // Effect sounds come from the resources folder, under fixed file names.
    QCOMPARE(e->SonReussi(), DossierRessources + QStringLiteral("reussi01.wav"));
    QCOMPARE(e->SonPossible(), DossierRessources + QStringLiteral("possib01.wav"));
    // No "Commencer", no "Recommencer"; no sound played at the start.
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4}));
    QVERIFY(b.media.appels.isEmpty());
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Cliquez sur la ou les réponses pour sélectionner."));
    QCOMPARE(e->EtiqRemarque()->objectName(), QStringLiteral("Etiq_remarque"));
    // Centred on the bottom row.
    const double milieu = e->RectUnites(e->EtiqRemarque()).center().x();
    // 500 is the middle of the 1000-unit width that the layout spans (15 + 970 + 15).
    QVERIFY(qAbs(milieu - 500) <= 1.5);

    BoutonTexte* chien = e->EtiqReponse(0);
    BoutonTexte* chat = e->EtiqReponse(1);
    BoutonTexte* chaton = e->EtiqReponse(2);
    // Slot 3 has no [REP3] in Animaux, so it is hidden.
    QVERIFY(!e->EtiqReponse(3)->isVisible());
    // The judging letter F is stripped from both the text shown and the accessible name.
    QCOMPARE(chien->text(), QStringLiteral("le chien"));
    QCOMPARE(chien->accessibleName(), QStringLiteral("le chien"));
    QCOMPARE(chien->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(MontreSens(*e, 0, Sens::Neutre));
    // Answers use the question's font, not a font of their own.
    QCOMPARE(chien->font(), e->PoliceQuestion());
    QVERIFY(e->EtiqCommentaireReponse(0)->font().italic());

    // A tap anywhere on the wide row selects; a second tap unselects.
    QTest::mouseClick(chien, Qt::LeftButton, {}, QPoint(5, chien->height() / 2));
    QVERIFY(MontreSens(*e, 0, Sens::Choisi));
    // Btn(1) appears only once at least one answer is selected.
    QVERIFY(e->Btn(1)->isVisible());
    QCOMPARE(e->EtiqRemarque()->text(),
             QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner."));
    Clique(chien);
    QVERIFY(MontreSens(*e, 0, Sens::Neutre));
    // Reselects answer 0 and selects 1 and 2, so three answers are judged together.
    Clique(chien);
    Clique(chat);
    Clique(chaton);

    Clique(e->Btn(1));
    // Btn(1) plays one sound per judged answer, in answer order: failure for the dog, success for
    // the cat and "possible" for the kitten.
    QCOMPARE(b.media.appels, (QStringList{b.Son(SonEffet::Echec), b.Son(SonEffet::Reussi), b.Son(SonEffet::Possible)}));
    // Judged answers give their place to their comments, in their colours.
    QLabel* c0 = e->EtiqCommentaireReponse(0);
    QVERIFY(!chien->isVisible() && c0->isVisible());
    QCOMPARE(c0->text(), QStringLiteral("Non, il aboie."));
    QVERIFY(CommentaireEn(*e, 0, Sens::Faux));
    QVERIFY(MontreSens(*e, 0, Sens::Faux));
    QVERIFY(chien->font().strikeOut());
    QVERIFY(CommentaireEn(*e, 1, Sens::Juste));
    QVERIFY(CommentaireEn(*e, 2, Sens::Possible));
    // Slot 4, a right answer, is still unselected, so one is left and the screen stays open.
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4}));
    // "Ferme" means the screen is not over yet. ATR 2 counts the right answers in the file, TRO 1
    // the right ones found and ERR 1 the wrong one, while the possible answer adds to neither.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 2 TRO 1 ERR 1 HLP 0"));

    // A judged row takes no more taps.
    QCOMPARE(chien->cursor().shape(), Qt::ArrowCursor);
    b.media.appels.clear();
    // Only slot 4 is newly judged, so only one success sound follows.
    Clique(e->EtiqReponse(4));
    Clique(e->Btn(1));
    QCOMPARE(b.media.appels, QStringList{b.Son(SonEffet::Reussi)});
    QVERIFY(MontreSens(*e, 4, Sens::Juste));
    QVERIFY(e->EtiqReponse(4)->isVisible());
    // Once all right answers are found, Btn(2) is the only button left; it closes the screen.
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!e->EtiqRemarque()->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The journal lists only the wrong and possible answers that were picked, after a day prefix
    // and "QCM : title : question".
    QCOMPARE(
        e->Resultat().journal,
        QStringLiteral("2024/03/15 QCM : Animaux : Quel animal miaule ?  -> Faux : le chien / Possible : le chaton"));
    // Closing accepts the dialog and stops all media.
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QVERIFY(b.media.appels.contains(QStringLiteral("ArreteMedias()")));
    // Closing leaves the result as it was when the screen ended.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  void autocorrectionAuClic() {
    Banc b;
    // With [AUTOCORRECTION]1 each tap is judged at once, so the judging button never shows.
    auto e = b.Ouvre(QStringLiteral("[QUEST]Q¶[REP0]Fnon¶[REP1]Joui¶[AUTOCORRECTION]1¶"));
    Clique(e->EtiqReponse(0));
    // No comment: the struck answer stays in its place.
    QVERIFY(e->EtiqReponse(0)->isVisible());
    QVERIFY(MontreSens(*e, 0, Sens::Faux));
    QVERIFY(e->EtiqReponse(0)->font().strikeOut());
    QCOMPARE(b.media.appels, QStringList{b.Son(SonEffet::Echec)});
    QVERIFY(!e->Btn(1)->isVisible());
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    // Tapping the only right answer ends the screen: one expected, one found, one error.
    Clique(e->EtiqReponse(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
  }

  void passerAvecLaQuestion() {
    Banc b;
    // Two right answers and one wrong one, none of them ever tapped.
    auto e = b.Ouvre(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP0]Ja¶[REP1]Fb¶[REP2]Jc¶"));
    // With no reply queued in the confirmation fake the skip does not happen, and the question is
    // still recorded.
    Clique(e->Btn(4));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QVERIFY(e->Btn(4)->isVisible());
    // Queues a yes for the next confirmation.
    b.confirmation.reponses = {true};
    Clique(e->Btn(4));
    // Right answers that were never found become Oublie and show in their own colour.
    QVERIFY(MontreSens(*e, 0, Sens::Oublie));
    QVERIFY(MontreSens(*e, 2, Sens::Oublie));
    // The wrong answer left is struck, in its colour of before.
    QCOMPARE(e->Modele().ReponseNo(1).sens, Sens::Neutre);
    QCOMPARE(e->EtiqReponse(1)->Couleur(), CouleurTexte(Sens::Neutre));
    QVERIFY(e->EtiqReponse(1)->font().strikeOut());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // "Passe" with TRO 0: the screen ended by skipping, and both right answers count as expected
    // but not found.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 2 TRO 0 ERR 0 HLP 0"));
    // Forgotten answers are journaled as "Oubli", in answer order.
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 QCM : P : Q  -> Oubli : a / Oubli : c"));
  }

  // Escape asks "On revient à l'accueil ?"; yes stops the module and adds nothing.
  void abandonner() {
    Banc b;
    auto e = b.Ouvre(Animaux);
    Clique(e->EtiqReponse(1));
    // Escape asks first; with no reply queued, the window stays open.
    QTest::keyClick(e.get(), Qt::Key_Escape);
    QVERIFY(e->isVisible());
    b.confirmation.reponses = {true};
    Clique(e->Btn(3));
    // Both Escape and Btn(3) asked the same question, so it is recorded twice.
    QCOMPARE(b.confirmation.questions, QStringList(2, QStringLiteral("On revient à l'accueil ?")));
    QVERIFY(!e->isVisible());
    QCOMPARE(e->Resultat().issue, IssueEcran::Abandonne);
    // Abandoning writes no journal line, even though an answer was selected.
    QCOMPARE(e->Resultat().journal, QString());
  }

  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    // A file with answers but no [QUEST] is treated as an empty exercise.
    QTest::newRow("no question") << QStringLiteral("[TITRE]V¶[REP0]Ja¶");
    QTest::newRow("missing file") << QString();
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    Banc b;
    std::unique_ptr<ExoQCM> e;
    // The empty row is the missing file: the screen is built directly on a path that was never
    // written.
    if (contenu.isEmpty()) {
      e = std::make_unique<ExoQCM>(nullptr, Demande(b.exo + QStringLiteral("QCM_absent.txt")));
      e->show();
    } else {
      e = b.Ouvre(contenu);
    }
    // Exactly one message box is shown, titled like the window.
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Veldomar - QCM"));
    // Only the closing button is left, and every answer slot is hidden.
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    for (int i = 0; i < NombreReponsesQCM; ++i) QVERIFY(!e->EtiqReponse(i)->isVisible());
    Clique(e->Btn(2));
    // Closing an empty exercise counts nothing and journals nothing.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
    QCOMPARE(e->Resultat().journal, QString());
  }

  void repeterEtAide() {
    Banc b;
    // The spy stands in for the "TXT" reader and keeps each request it receives.
    LecteurEspion lecteur(QStringLiteral("TXT"));
    // The bytes "RIFF" are enough for the [SON] file to exist, so its button shows.
    EcritOctets(b.exo + QStringLiteral("miaou.wav"), "RIFF");
    EcritOctets(b.exo + QStringLiteral("TXT_aide.txt"), "[TITRE]Aide\r\n");
    auto e = b.Ouvre(Animaux + QStringLiteral("[SON]miaou.wav¶[LIEN]TXT_aide.txt¶"));
    // Btn(6) replays the [SON] medium and Btn(7) opens the [LIEN] document.
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 6, 7}));
    QVERIFY(b.media.appels.isEmpty());
    Clique(e->Btn(6));
    // The medium's path is resolved in the exercise's folder.
    QCOMPARE(b.media.appels, QStringList{QStringLiteral("JoueMedia(%1miaou.wav)").arg(b.exo)});
    Clique(e->Btn(7));
    Clique(e->Btn(7));
    // Each press of Btn(7) is one reader request, and each one is counted as an aid.
    QCOMPARE(lecteur.recues.size(), 2);
    QCOMPARE(lecteur.recues[0].fichier, b.exo + QStringLiteral("TXT_aide.txt"));
    b.confirmation.reponses = {true};
    // Skipping with a yes ends the screen, which hides both extra buttons.
    Clique(e->Btn(4));
    // Off with the others once over.
    QVERIFY(!e->Btn(6)->isVisible() && !e->Btn(7)->isVisible());
    QCOMPARE(e->Resultat().comptes.aides, 2);
  }

  // The question first shown enlarged, in the text reader.
  void preConsigne() {
    Banc b;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    // [PRECONSIGNE]1 sends the question to the text reader when the screen opens.
    auto e = b.Ouvre(QStringLiteral("[QUEST]Lis|bien¶[REP0]Ja¶[PRECONSIGNE]1¶"));
    QCOMPARE(lecteur.recues.size(), 1);
    // The reader is given a file; both lines of the question must be in it.
    const QString document = LitFichier(lecteur.recues[0].fichier);
    QVERIFY2(document.contains(QStringLiteral("Lis")) && document.contains(QStringLiteral("bien")),
             qPrintable(document));
    // The screen itself still shows its answers after the preconsigne.
    QVERIFY(e->EtiqReponse(0)->isVisible());
  }

  // Layout in units, without and with a medium, windowed and full screen.
  void disposition_data() {
    QTest::addColumn<QString>("media");
    QTest::addColumn<bool>("plein");
    QTest::newRow("no medium") << QString() << false;
    QTest::newRow("no medium, full screen") << QString() << true;
    QTest::newRow("picture") << QStringLiteral("[IMG]large.png¶") << false;
    QTest::newRow("document") << QStringLiteral("[RTF]RTF_doc.txt¶") << false;
    QTest::newRow("document, full screen") << QStringLiteral("[RTF]RTF_doc.txt¶") << true;
    // A document that does not exist: the layout without a medium.
    QTest::newRow("missing medium") << QStringLiteral("[RTF]RTF_absent.txt¶") << false;
  }
  void disposition() {
    QFETCH(QString, media);
    QFETCH(bool, plein);
    Banc b;
    // The picture is ten times wider than it is high, which sets its height in the frame.
    QVERIFY(EcritImage(b.exo + QStringLiteral("large.png"), QSize(1000, 100)));
    EcritOctets(b.exo + QStringLiteral("RTF_doc.txt"), DocumentRTF);
    auto e = b.Ouvre(Animaux + media, plein);
    // The two guide lines are converted to units; every expected rectangle is derived from them.
    const double lc = e->UnitesY(e->LigneConsigne()->y());
    const double lb = e->UnitesY(e->LigneBasse()->y());
    // Only files that exist count as a medium; "RTF_absent.txt" matches neither "large" nor "doc".
    const bool avecMedia = media.contains(QStringLiteral("large")) || media.contains(QStringLiteral("doc"));

    if (avecMedia) {
      // The medium frame is fixed: 970 by 200 units, 15 from the left and 5 below LigneConsigne.
      QCOMPARE(e->Cadre(), QRectF(15, lc + 5, 970, 200));
      // The height below the frame is split into six rows, one for the question and one per
      // answer. For example, with lc 100 and lb 805, g is (805 - 305) / 6 = 83.33; the question
      // sits at 310 with a height of 78.33, and answer 0 at 393.33.
      const double g = (lb - (lc + 205)) / 6;
      QVERIFY(ProcheUnites(*e, e->EtiqQuestion(), QRectF(15, lc + 210, 970, g - 5)));
      for (int j = 0; j < NombreReponsesQCM; ++j) {
        const QRectF r(15, lc + 205 + g + 5 + g * j, 970, g - 5);
        QVERIFY(ProcheUnites(*e, e->EtiqReponse(j), r));
        // With a medium, a comment takes its answer's exact rectangle and replaces it in place.
        QCOMPARE(e->EtiqCommentaireReponse(j)->geometry(), e->EtiqReponse(j)->geometry());
      }
    } else {
      QVERIFY(e->Cadre().isEmpty());
      // Without a medium, six rows share the space between the lines, and each answer row is split
      // into an answer half and a comment half. For example, with lc 100 and lb 700, f is 100: the
      // question is at 105 with a height of 90, answer 0 at 200 with a height of 45, and its
      // comment at 248.
      const double f = (lb - lc) / 6;
      QVERIFY(ProcheUnites(*e, e->EtiqQuestion(), QRectF(15, lc + 5, 970, f - 10)));
      for (int j = 0; j < NombreReponsesQCM; ++j) {
        const double haut = lc + f - 5 + 5 + f * j;
        QVERIFY(ProcheUnites(*e, e->EtiqReponse(j), QRectF(15, haut, 970, f / 2 - 5)));
        QVERIFY(ProcheUnites(*e, e->EtiqCommentaireReponse(j), QRectF(15, haut + f / 2 - 2, 970, f / 2 - 5)));
      }
    }
    // The last row stays above LigneBasse.
    QVERIFY(e->EtiqReponse(4)->geometry().bottom() <= e->LigneBasse()->y());
    QVERIFY(e->EtiqCommentaireReponse(4)->geometry().bottom() <= e->LigneBasse()->y());

    // Sizes follow the window: the question's font is [FS]5 (14 points) times the scale.
    QCOMPARE(e->PleinEcran(), plein);
    // PixelsDePoints turns the scaled 14 points into the pixel size expected of the question's
    // font.
    QCOMPARE(e->PoliceQuestion().pixelSize(), PixelsDePoints(14 * e->FacteurEchelle()));

    if (media.contains(QStringLiteral("large"))) {
      // A wide picture fills the frame's width at the frame's top.
      QVERIFY(e->Apercu()->isVisible());
      // Scaled to the frame's width of 970 units, the 1000 by 100 picture is 97 units high, and it
      // starts at the frame's top.
      QVERIFY(ProcheUnites(*e, e->Apercu(), QRectF(15, lc + 5, 970, 97)));
      QVERIFY(!e->ZoneDocument());
    } else if (media.contains(QStringLiteral("RTF_doc"))) {
      QTextEdit* d = e->ZoneDocument();
      QVERIFY(d && d->isVisible() && d->isReadOnly());
      // The document zone fills the whole frame, read-only, with its vertical scroll bar always
      // shown.
      QVERIFY(ProcheUnites(*e, d, e->Cadre()));
      QCOMPARE(d->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      const QString texte = d->toPlainText();
      QVERIFY2(texte.contains(QStringLiteral("Le château est au bord de la mer.")), qPrintable(texte));
      // The keys written after the RTF body are not shown as text.
      QVERIFY(!texte.contains(QStringLiteral("[TITRE]")));
      QVERIFY(!e->Apercu()->isVisible());
    } else {
      // A missing document gives neither a preview nor a document zone.
      QVERIFY(!e->Apercu()->isVisible() && !e->ZoneDocument());
    }
  }

  // A medium that is neither a picture we can read nor a document: a clear word in its frame.
  void mediaIlisible() {
    Banc b;
    // The bytes are not an image, even though the file is given under [IMG].
    EcritOctets(b.exo + QStringLiteral("notes.doc"), "pas une image");
    auto e = b.Ouvre(Animaux + QStringLiteral("[IMG]notes.doc¶"));
    // The frame is still reserved, and AvisMedia inside it names the file instead of a picture.
    QVERIFY(!e->Cadre().isEmpty());
    QVERIFY(!e->Apercu()->isVisible());
    QVERIFY(e->AvisMedia()->isVisible());
    QVERIFY(e->AvisMedia()->text().contains(QStringLiteral("notes.doc")));
    // No message box is raised for an unreadable medium.
    QVERIFY(b.dialogues.messages.isEmpty());
  }
};

// QTEST_MAIN builds the application and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstEcranQCM)
#include "tst_ecran_qcm.moc"
