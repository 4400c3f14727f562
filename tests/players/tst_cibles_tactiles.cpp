/*
 * Opens each kind of screen through BancEcran, or builds it directly for the report and the
 * question box, and checks that exercise screens fill 1024 x 576. It asks DefautsCibles for
 * touch-target faults, which must be none. It then presses Tab up to 30 times and checks that the
 * visible ring shares the focused text button's parent, encloses the button and lies within its
 * ZoneTactile. Textes is taken before and after the Tab round, so any moved text shows as a map
 * mismatch. A second test taps the "Oui" area outside its text and expects the box to close with a
 * yes answer.
 */
#include <QTimer>
#include <QtTest>
#include <memory>

#include "players/qcm/ecran_qcm.h"
#include "players/reconstitution/ecran_reconstitution.h"
#include "players/rtf/ecran_rtf.h"
#include "players/surligne/ecran_surligne.h"
#include "players/trous/ecran_trous.h"
#include "players/txt/ecran_txt.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/question.h"
#include "tests/aide_tests/banc_ecran.h"
#include "tests/aide_tests/cibles_tactiles.h"
#include "text_data/reglages.h"

// Every kind of screen at its windowed size, and the question box: each text button takes the taps
// of an area of 44 x 44 pixels where the layout has room, no area meets another target, the
// focus ring stays around the text, and no text moves for all that.

namespace {

// Five answers plus [SON] and [LIEN] lines; ciblesDesEcrans writes the sound and help files these
// name before it opens the screen.
const QString Qcm = QStringLiteral(
    "[TITRE]Animaux¶[QUEST]Quel animal miaule ?¶[REP0]Fle chien¶[REP1]Jle chat¶[REP2]Ple chaton¶"
    "[REP3]Fla vache¶[REP4]Fle loup¶[SON]miaou.wav¶[LIEN]TXT_aide.txt¶");
// Three gaps over two lines split by "|"; the data rows add [DRAG] with [INTRUS], [SEQ] or
// [MONTRER] to get the other layouts.
const QString Trous = QStringLiteral("[EXERCICE]Le {chat} dort sous l'{arbre}.|Il fait {beau}.¶[SON]miaou.wav¶");
// Two [DELIM] lines and two braced words, each word starting with a character added through QChar;
// [SOU] is appended in one row.
const QString Surligne = QStringLiteral("[DELIM1]noms¶[DELIM2]verbes¶[EXERCICE]Le {") + QChar(0xB9) +
                         QStringLiteral("chat} {") + QChar(0xB2) +
                         QStringLiteral("dort} sous l'arbre.|Il fait beau.¶[SON]miaou.wav¶[LIEN]TXT_aide.txt¶");
const QString Reconstitution =
    QStringLiteral("[EXERCICE]{Le} chat dort sous l'arbre.|Il fait beau.¶[SON]miaou.wav¶[LIEN]TXT_aide.txt¶");

// The text buttons of a window and where their texts stand.
QMap<QString, QRect> Textes(QWidget* fenetre) {
  // The key is object name plus text, so equal captions on differently named buttons stay apart; a
  // button with both equal to another's replaces the earlier entry.
  QMap<QString, QRect> textes;
  // Targets that are not BoutonTexte are skipped; c.texte is the text rectangle as CiblesTactiles
  // reports it.
  for (const CibleTactile& c : CiblesTactiles(fenetre))
    if (auto* b = qobject_cast<BoutonTexte*>(c.widget)) textes.insert(b->objectName() + b->text(), c.texte);
  return textes;
}

}  // namespace

class TstCiblesTactiles : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode of QStandardPaths sends writable locations to test folders for the whole run.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Each row gives the screen kind, the file content and whether the on-screen keyboard must be
  // visible; "bilan" and "question" take no content.
  void ciblesDesEcrans_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<bool>("clavier");
    QTest::newRow("choix multiple") << "QCM" << Qcm << false;
    QTest::newRow("choix multiple sous une image") << "QCM" << Qcm + QStringLiteral("[IMG]chat.png¶") << false;
    QTest::newRow("trous à écrire, clavier à l'écran") << "TRO" << Trous << true;
    QTest::newRow("trous à étiquettes") << "TRO" << Trous + QStringLiteral("[DRAG]1¶[INTRUS]lion/loup¶") << false;
    QTest::newRow("trous, une étiquette à la fois") << "TRO" << Trous + QStringLiteral("[SEQ]1¶") << false;
    QTest::newRow("trous, réponses montrées") << "TRO" << Trous + QStringLiteral("[MONTRER]1¶") << false;
    QTest::newRow("surlignage") << "SUR" << Surligne << false;
    QTest::newRow("surlignage, sans bouton de couleur") << "SUR" << Surligne + QStringLiteral("[SOU]1¶") << false;
    QTest::newRow("reconstitution, clavier à l'écran") << "REC" << Reconstitution << true;
    QTest::newRow("reconstitution, texte montré") << "REC" << Reconstitution + QStringLiteral("[MONTRER]1¶") << false;
    QTest::newRow("document") << "TXT" << QStringLiteral("[CONSIGNE]Lis.¶[TEXTE]Bonjour.¶[SON]miaou.wav¶") << false;
    QTest::newRow("document mis en forme") << "RTF" << QStringLiteral("{\\rtf1\\ansi Bonjour.\\par}") << false;
    QTest::newRow("bilan") << "bilan" << QString() << false;
    QTest::newRow("question") << "question" << QString() << false;
  }
  void ciblesDesEcrans() {
    QFETCH(QString, genre);
    QFETCH(QString, contenu);
    QFETCH(bool, clavier);
    BancEcran banc;
    // Assigned on every row, so a row without keyboard never keeps the previous row's true.
    AvecClavier = clavier;
    // The sound only has to exist with a RIFF start; the help document and a 300 x 200 picture are
    // written beside it so every row finds the files its content names.
    EcritOctets(banc.exo + QStringLiteral("miaou.wav"), "RIFF");
    banc.Ecrit(QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide.¶"));
    QVERIFY(EcritImage(banc.exo + QStringLiteral("chat.png"), QSize(300, 200)));
    // For example "QCM_essai.txt": the prefix matches the kind being opened.
    const QString fichier = genre + QStringLiteral("_essai.txt");
    std::unique_ptr<QWidget> fenetre;
    if (genre == QLatin1String("QCM")) {
      fenetre = banc.Ouvre<ExoQCM>(fichier, contenu);
    } else if (genre == QLatin1String("TRO")) {
      fenetre = banc.Ouvre<ExoTrous>(fichier, contenu);
    } else if (genre == QLatin1String("SUR")) {
      fenetre = banc.Ouvre<ExoSurligne>(fichier, contenu);
    } else if (genre == QLatin1String("REC")) {
      fenetre = banc.Ouvre<ExoReconstitution>(fichier, contenu);
    } else if (genre == QLatin1String("TXT")) {
      fenetre = banc.Ouvre<LecteurTXT>(fichier, contenu);
    } else if (genre == QLatin1String("RTF")) {
      // Kept typed so Minuterie and Btn can be reached before it is moved into the generic window
      // pointer.
      auto lecteur = banc.Ouvre<LecteurRTF>(fichier, contenu);
      // "Suite" shows at once instead of after its delay.
      lecteur->Minuterie()->start(0);
      // QTRY_VERIFY runs the event loop until the zero-delay timer has fired and shown the button.
      QTRY_VERIFY(lecteur->Btn(EcranExercice::BtnSuite)->isVisible());
      fenetre = std::move(lecteur);
    } else if (genre == QLatin1String("bilan")) {
      DemandeEcran demande;
      demande.bilan = QStringLiteral("[DAT]2024-03-15\r\n[BAS]Anglais\r\n[MOD]Les couleurs\r\n[ATR]4\r\n[TRO]3\r\n");
      // The report is built from a request holding only its text, with no parent and no file.
      fenetre = std::make_unique<LecteurTXT>(nullptr, demande);
    } else {
      fenetre = std::make_unique<Msagbox>(QuestionConfirmation(2), false);
    }
    fenetre->show();
    // An active window is needed for keyboard focus, so that the Tab presses below reach it.
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    // The report and the question box size themselves, so only exercise screens are held to the
    // windowed size.
    if (genre != QLatin1String("bilan") && genre != QLatin1String("question"))
      QCOMPARE(fenetre->size(), QSize(1024, 576));
    // The cast assumes an exercise screen; only TRO and REC rows ask for the keyboard.
    if (clavier) QVERIFY(qobject_cast<EcranExercice*>(fenetre.get())->Clavier()->isVisible());

    const QMap<QString, QRect> avant = Textes(fenetre.get());
    // An empty map would let the final comparison pass with nothing checked.
    QVERIFY(!avant.isEmpty());
    const QStringList defauts = DefautsCibles(fenetre.get());
    // Each fault goes on its own line of the failure message.
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QLatin1Char('\n'))));

    // Round the screen with Tab: the ring goes round each text, inside its area.
    int entoures = 0;
    // Thirty is a bound on presses, not a count of buttons; presses that land on other widgets are
    // skipped by the continue.
    for (int i = 0; i < 30; ++i) {
      QWidget* focus = QApplication::focusWidget();
      // The key goes to the focused widget, or to the window while nothing has focus yet.
      QTest::keyClick(focus ? focus : fenetre.get(), Qt::Key_Tab);
      auto* b = qobject_cast<BoutonTexte*>(QApplication::focusWidget());
      if (!b) continue;
      QWidget* anneau = AnneauVisible(fenetre.get());
      QVERIFY2(anneau, qPrintable(b->text()));
      QCOMPARE(anneau->parentWidget(), b->parentWidget());
      // With the next check this gives button inside ring inside tap area.
      QVERIFY(anneau->geometry().contains(b->geometry()));
      QVERIFY(b->ZoneTactile().contains(anneau->geometry()));
      ++entoures;
    }
    QVERIFY(entoures > 0);
    // Tabbing must not shift any text, so the map must match the one taken before.
    QCOMPARE(Textes(fenetre.get()), avant);
  }

  // A tap beside "Oui", within its area, answers "Oui".
  void toucheACoteDuTexte() {
    Msagbox boite(QuestionConfirmation(3), false);
    boite.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boite));
    const QRect texte = boite.Oui()->geometry();
    // The point is at the text's horizontal centre on the area's bottom row, which the next check
    // proves lies outside the text.
    const QPoint cote(texte.center().x(), boite.Oui()->ZoneTactile().bottom());
    QVERIFY(!texte.contains(cote));
    QWidget* sous = boite.childAt(cote);
    // The click goes to the child under the point, in that child's coordinates, or to the box
    // itself when none is there.
    QTest::mouseClick(sous ? sous : &boite, Qt::LeftButton, {}, sous ? sous->mapFrom(&boite, cote) : cote);
    QVERIFY(!boite.isVisible());
    QVERIFY(boite.Reponse());
  }
};

// QTEST_MAIN supplies main; the moc include is needed because a Q_OBJECT class is declared in this
// file.
QTEST_MAIN(TstCiblesTactiles)
#include "tst_cibles_tactiles.moc"
