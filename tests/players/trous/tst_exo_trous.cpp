/*
 * Tests the gap-filling screen ExoTrous as a pupil would use it: keys, taps, drags and an
 * on-screen keyboard. After each action they check colours, focus, visible buttons, the global
 * CompteursModule and the log lines the screen hands back. Each test builds a Banc, which resets
 * the globals the screen reads and writes an exercise file under "exo/". Banc::Ouvre then points
 * FichierCourant at that file with the "[NOMFIC]" prefix and shows the screen, which empties
 * FichierCourant. Fakes record every sound call, confirmation question and message, and give
 * scripted answers. A fixed clock makes every log line begin with the same date.
 */
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "players/trous/disposition_trous.h"
#include "players/trous/exo_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/etat_module.h"
#include "screen_services/lecteurs.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// In the files below, "¶" stands for CR LF.
QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

// Colours the screen is expected to give gap boxes. The current gap is Magenta on Blanc, other
// gaps Cyan with Marine ink, a found gap Blanc with Vert ink, and a shown answer Jaune.
const QColor Marine(0x00, 0x00, 0x80);
const QColor Cyan(0x00, 0xFF, 0xFF);
const QColor Magenta(0xFF, 0x00, 0xFF);
const QColor Jaune(0xFF, 0xFF, 0x00);
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);

// A QLineEdit's background is its palette's Base role, and its ink is the Text role.
QColor Fond(const QLineEdit* s) { return s->palette().color(QPalette::Base); }
QColor Encre(const QLineEdit* s) { return s->palette().color(QPalette::Text); }

// Compares the seven counters one field at a time, Abandon included.
bool MemesCompteurs(const Compteurs& a, const Compteurs& b) {
  return a.TER == b.TER && a.Abandon == b.Abandon && a.PAS == b.PAS && a.ATR == b.ATR && a.TRO == b.TRO &&
         a.ERR == b.ERR && a.HLP == b.HLP;
}

// Abandon keeps its default. The arguments follow the order of the result strings in the model
// tests, so Attendus(1, 0, 2, 2, 1, 0) is one finished screen with two gaps, both found, and one
// error.
Compteurs Attendus(int ter, int pas, int atr, int tro, int err, int hlp) {
  Compteurs c;
  c.TER = ter, c.PAS = pas, c.ATR = atr, c.TRO = tro, c.ERR = err, c.HLP = hlp;
  return c;
}

// A program folder with an effect sound, fakes for sound, questions and messages, and the
// screens opened on files of its "exo/" folder.
struct Banc {
  // Records every message box, so an empty exercise can be checked to report once.
  DialoguesTest dialogues;
  ProgrammeTest programme;
  // Records each media call as text, such as "JoueMedia(...)", "JoueSon(...)" or "ArreteMedias()".
  MediaTest media;
  // Answers questions from the scripted list reponses and logs each one in questions. With the
  // list empty, the screen stays open, which the tests read as a "no".
  ConfirmationTest confirmation;
  // Fixes today's date so log lines start with "2024/03/15".
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  QString exo;
  QString echec;
  // Filled by the log callback given to each screen in Ouvre.
  QStringList journaux;

  Banc() {
    // The screen reads these globals when it is built, so values left by an earlier test would
    // change its layout or its counters.
    FichierCourant.clear();
    CompteursModule = Compteurs{};
    PleinEcranDefaut = false;
    AvecClavier = false;
    exo = programme.dossier() + QStringLiteral("exo/");
    QDir().mkpath(exo);
    // A stub failure sound in the resources folder. The media fake reports its path, which Son()
    // rebuilds for comparison.
    echec = DossierRessources + QStringLiteral("echec01.wav");
    EcritOctets(echec, "RIFF");
  }
  ~Banc() {
    // Undoes the global state a test may have set, so the next test starts from the same point.
    RetireLecteurs();
    FichierCourant.clear();
    CompteursModule = Compteurs{};
    AvecClavier = false;
  }
  // The log callback in Ouvre captures this Banc's address, so a bench must not be copied.
  Banc(const Banc&) = delete;
  Banc& operator=(const Banc&) = delete;

  // Writes the file with "¶" turned into CR LF and points FichierCourant at it. It then builds the
  // screen with a callback that appends log lines to journaux. Opening several screens from one
  // bench overwrites the same file name unless nom differs.
  std::unique_ptr<ExoTrous> Ouvre(const QString& contenu,
                                  const QString& nom = QStringLiteral("TRO_essai.txt")) {
    EcritFichier(exo + nom, T(contenu));
    FichierCourant = QStringLiteral("[NOMFIC]") + exo + nom;
    auto e = std::make_unique<ExoTrous>(nullptr, [this](const QString& j) { journaux << j; });
    e->show();
    e->activateWindow();
    // Focus checks such as hasFocus() only hold once the window is active. If it never activates,
    // the test goes on after a warning.
    if (!QTest::qWaitForWindowActive(e.get())) qWarning("fenêtre non active");
    return e;
  }
  // The exact text the media fake records for the failure sound. Son(true) is the call that waits
  // for the sound's end, used after "Vérifier". Son(false) does not wait, as in autocorrection.
  QString Son(bool attendre) const {
    return QStringLiteral("JoueSon(%1, %2)")
        .arg(echec, attendre ? QStringLiteral("true") : QStringLiteral("false"));
  }
};

// The visible label with that caption.
BoutonTexte* Etiquette(const ExoTrous& e, const QString& caption) {
  // Hidden labels are skipped, so a label already placed in a gap is not found and the result is
  // nullptr.
  for (int i = 0; i < e.NombreEtiquettes(); ++i)
    if (e.EtiqAPlacer(i)->isVisible() && e.EtiqAPlacer(i)->text() == caption) return e.EtiqAPlacer(i);
  return nullptr;
}

// Indexes of the visible buttons among the eight. In these tests, 1 shows once every gap is
// filled, 2 closes the screen, 0 starts after shown answers, 4 skips, 5 restarts and 7 opens help.
QList<int> BoutonsVisibles(const ExoTrous& e) {
  QList<int> v;
  for (int i = 0; i < 8; ++i)
    if (e.Btn(i)->isVisible()) v << i;
  return v;
}

// Scans the on-screen keyboard's 40 keys for one with that caption, or returns nullptr.
BoutonTexte* Touche(ClavierEcran* clavier, const QString& caption) {
  for (int i = 0; i < 40; ++i)
    if (clavier->Touche(i)->text() == caption) return clavier->Touche(i);
  return nullptr;
}

}  // namespace

class TstExoTrous : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode sends QStandardPaths' writable locations to test folders, so user folders stay
  // untouched.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // One screen played with the keyboard, as a pupil would.
  void saisieAuClavier() {
    Banc b;
    EcritOctets(b.exo + QStringLiteral("chat.wav"), "RIFF");
    // The sound is named "Chat.WAV" in the file but written as "chat.wav" on disk.
    auto e =
        b.Ouvre(QStringLiteral("[TITRE]Le chat¶[CONSIGNE]Complète|les phrases.¶[EXERCICE]Le {chat} {dort}.¶"
                               "[SON]Chat.WAV¶"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Exercice à trous"));
    // The "|" of the instruction shows as a blank.
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Complète les phrases."));
    // The screen took the file name out of the global as it opened.
    QVERIFY(FichierCourant.isEmpty());
    // The sound, found whatever the case of its name, plays as the pupil starts.
    QCOMPARE(b.media.appels, QStringList{QStringLiteral("JoueMedia(%1chat.wav)").arg(b.exo)});
    // Button 1 ("Vérifier") stays hidden until every gap holds text.
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5, 6}));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Complétez les trous"));
    QCOMPARE(e->NombreTrous(), 2);
    QCOMPARE(e->SaisieTrou(0)->accessibleName(), QStringLiteral("Trou 1"));
    QCOMPARE(e->SaisieTrou(1)->accessibleName(), QStringLiteral("Trou 2"));
    // 4 is the length of the longest answer ("chat", "dort"), so longer typing is cut.
    QCOMPARE(e->SaisieTrou(0)->maxLength(), 4);
    QLineEdit* t0 = e->SaisieTrou(0);
    QLineEdit* t1 = e->SaisieTrou(1);
    // The first gap is current and has the focus.
    QCOMPARE(Fond(t0), Magenta);
    QCOMPARE(Encre(t0), Blanc);
    QCOMPARE(Fond(t1), Cyan);
    QCOMPARE(Encre(t1), Marine);
    // Both gaps have the uniform width.
    QCOMPARE(t0->width(), t1->width());
    QVERIFY(t0->hasFocus());

    // Tab moves the current gap, and the two boxes swap colours.
    QTest::keyClicks(t0, QStringLiteral("chat"));
    QTest::keyClick(t0, Qt::Key_Tab);
    QVERIFY(t1->hasFocus());
    QCOMPARE(Fond(t0), Cyan);
    QCOMPARE(Fond(t1), Magenta);
    // "dorx" has the answer's length but is wrong. It fills the last gap, so "Vérifier" appears.
    QTest::keyClicks(t1, QStringLiteral("dorx"));
    QVERIFY(e->Btn(1)->isVisible());
    QVERIFY(!e->Btn(0)->isVisible() && !e->Btn(2)->isVisible());

    b.media.appels.clear();
    Clique(e->Btn(1));
    // The wrong gap was red while the failure sound played to its end, then emptied.
    QCOMPARE(b.media.appels, QStringList{b.Son(true)});
    // The found gap is settled: green, underlined and read-only. The wrong one is empty, current
    // again and keeps the focus.
    QCOMPARE(t1->text(), QString());
    QCOMPARE(Fond(t1), Magenta);
    QVERIFY(t1->hasFocus());
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QCOMPARE(Fond(t0), Blanc);
    QCOMPARE(Encre(t0), Vert);
    QVERIFY(t0->font().underline() && t0->isReadOnly());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(!e->Btn(1)->isVisible());
    // Counters are written only when the screen ends.
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));

    QTest::keyClicks(t1, QStringLiteral("dort"));
    Clique(e->Btn(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // The wrong attempt made earlier counts as one error. The log keeps it with its context, and
    // the right answer leaves no line.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
    QCOMPARE(b.journaux,
             QStringList{QStringLiteral("2024/03/15 Exercice à trous : Le chat : ... {dorx}.... - ")});
    // Button 2 closes the dialog as accepted.
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
    // Closing added nothing more.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
  }

  void autocorrectionAuClavier() {
    Banc b;
    // With autocorrection, each gap is judged as it is typed, and no "Vérifier" is needed.
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{un} {deux} {trois}¶[AUTOCORRECTION]1¶"));
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("un"));
    // Found: shown as written, and the next gap takes over.
    QVERIFY(e->SaisieTrou(1)->hasFocus());
    QCOMPARE(Fond(e->SaisieTrou(0)), Blanc);
    // A found gap shrinks to its text, while gaps still open keep the uniform width.
    QVERIFY(e->SaisieTrou(0)->width() < e->SaisieTrou(1)->width());
    // A wrong answer of full length is emptied with the failure sound; no error counted.
    QTest::keyClicks(e->SaisieTrou(1), QStringLiteral("doux"));
    QCOMPARE(e->SaisieTrou(1)->text(), QString());
    QCOMPARE(b.media.appels.last(), b.Son(false));
    QCOMPARE(e->Modele().Erreurs(), 0);
    // Enter leads on, like Tab.
    QTest::keyClick(e->SaisieTrou(1), Qt::Key_Return);
    QVERIFY(e->SaisieTrou(2)->hasFocus());
    QTest::keyClicks(e->SaisieTrou(2), QStringLiteral("trois"));
    // The last gap found stays current: keys do nothing there.
    QCOMPARE(e->Modele().Courant(), 2);
    QTest::keyClick(e->SaisieTrou(2), Qt::Key_A);
    QCOMPARE(e->SaisieTrou(2)->text(), QStringLiteral("trois"));
    // Tab still reaches the gap left.
    QTest::keyClick(e->SaisieTrou(2), Qt::Key_Tab);
    QCOMPARE(e->Modele().Courant(), 2);
    Clique(e->SaisieTrou(1));
    QCOMPARE(e->Modele().Courant(), 1);
    QCOMPARE(Fond(e->SaisieTrou(1)), Magenta);
    QTest::keyClicks(e->SaisieTrou(1), QStringLiteral("deux"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // Autocorrection in typing counts no errors, so ERR stays 0.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 3, 3, 0, 0)));
  }

  void clavierEcran() {
    Banc b;
    // The global makes the screen show its on-screen keyboard.
    AvecClavier = true;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} {dort}.¶"));
    ClavierEcran* clavier = e->Clavier();
    QVERIFY(clavier->isVisible());
    // Centred in the window, its bottom 5 units over LigneBasse.
    QVERIFY(qAbs(e->UnitesX(clavier->x()) - 170) <= 1.5);
    QVERIFY(qAbs(e->UnitesY(clavier->geometry().bottom() + 1) - (e->UnitesY(e->LigneBasse()->y()) - 5)) <=
            1.5);
    // Five keys, but the box takes at most 4 characters, so the "s" is dropped.
    for (const QString& c : {QStringLiteral("c"), QStringLiteral("h"), QStringLiteral("a"),
                             QStringLiteral("t"), QStringLiteral("s")})
      Clique(Touche(clavier, c));
    // No more than the longest answer.
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chat"));
    // Effacer removes the character before the cursor and leaves the focus in the gap.
    Clique(clavier->Effacer());
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("cha"));
    QVERIFY(e->SaisieTrou(0)->hasFocus());
    QCOMPARE(e->SaisieTrou(0)->cursorPosition(), 3);
    // The arrow keys move the current gap forward and back.
    Clique(clavier->FlecheDroite());
    QCOMPARE(e->Modele().Courant(), 1);
    Clique(Touche(clavier, QStringLiteral("d")));
    QCOMPARE(e->SaisieTrou(1)->text(), QStringLiteral("d"));
    Clique(clavier->FlecheGauche());
    QCOMPARE(e->Modele().Courant(), 0);

    b.confirmation.reponses = {true};
    // Button 4 asks for confirmation, and the scripted "yes" skips. The skip hides the keyboard
    // and counts PAS, with each of the two unfound gaps counted as an error.
    Clique(e->Btn(4));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QVERIFY(!clavier->isVisible());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(0, 1, 2, 0, 2, 0)));
  }

  void clavierAvecImage() {
    Banc b;
    AvecClavier = true;
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(b.exo + QStringLiteral("pre.png")));
    // With a picture, the text area is narrower, so the keyboard is centred further left than
    // without one.
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {pré}.¶[IMG]pre.png¶"));
    // Centred in the text area left of the picture.
    QVERIFY(qAbs(e->UnitesX(e->Clavier()->x()) - 15) <= 1.5);
  }

  // Label mode by single taps, then by dragging.
  void etiquettesAuClic() {
    Banc b;
    auto e =
        b.Ouvre(QStringLiteral("[TITRE]Animaux¶[EXERCICE]Le {chat} et le {chien}.¶[DRAG]1¶[INTRUS]loup¶"));
    QCOMPARE(e->NombreEtiquettes(), 3);
    QVERIFY(e->LigneEtiquettes()->isVisible());
    QCOMPARE(e->EtiqCommentaire()->text(),
             QStringLiteral("Cliquez sur une étiquette puis sur sa destination"));
    QLineEdit* t0 = e->SaisieTrou(0);
    QLineEdit* t1 = e->SaisieTrou(1);
    // In label mode, gaps are filled only by labels, so boxes are read-only and show a pointing
    // hand.
    QVERIFY(t0->isReadOnly() && t1->isReadOnly());
    QCOMPARE(t0->cursor().shape(), Qt::PointingHandCursor);
    // The text starts under the pool.
    for (int i = 0; i < e->NombreEtiquettes(); ++i)
      QVERIFY(e->EtiqAPlacer(i)->geometry().bottom() < e->LigneEtiquettes()->y());
    QVERIFY(e->EtiqMot(0)->y() > e->LigneEtiquettes()->y());

    BoutonTexte* chien = Etiquette(*e, QStringLiteral("chien"));
    // Choosing a label marks it Magenta, and every empty gap turns Magenta as a possible
    // destination.
    Clique(chien);
    QCOMPARE(chien->Fond(), Magenta);
    QCOMPARE(chien->Couleur(), Blanc);
    QCOMPARE(Fond(t0), Magenta);
    QCOMPARE(Fond(t1), Magenta);
    // A tap on a gap copies the chosen label's text into it, hides the label and clears the
    // destinations.
    Clique(t0);
    QCOMPARE(t0->text(), QStringLiteral("chien"));
    QVERIFY(!chien->isVisible());
    QCOMPARE(Fond(t0), Cyan);
    QCOMPARE(Fond(t1), Cyan);
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur un élément placé pour l'annuler."));
    // A tap on a placed label takes it back.
    Clique(t0);
    QCOMPARE(t0->text(), QString());
    QVERIFY(chien->isVisible());

    // The intruder is placed in t1 so that "Vérifier" later finds one wrong gap.
    Clique(Etiquette(*e, QStringLiteral("loup")));
    Clique(t1);
    // Dragging works too: press on the label, move over the gap, release there.
    BoutonTexte* chat = Etiquette(*e, QStringLiteral("chat"));
    // The drag is simulated with points in the label's coordinates. The press is at its centre,
    // and the move and release are over the centre of gap t0, with the left button held during the
    // move.
    const QPoint depart = chat->rect().center();
    const QPoint arrivee = chat->mapFromGlobal(t0->mapToGlobal(t0->rect().center()));
    QTest::mousePress(chat, Qt::LeftButton, {}, depart);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(arrivee), QPointF(chat->mapToGlobal(arrivee)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chat, &bouge);
    QTest::mouseRelease(chat, Qt::LeftButton, {}, chat->mapFromGlobal(t0->mapToGlobal(t0->rect().center())));
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QVERIFY(!chat->isVisible());

    QVERIFY(e->Btn(1)->isVisible());
    b.media.appels.clear();
    // The wrong label is judged only on "Vérifier", with a failure sound that plays to its end.
    Clique(e->Btn(1));
    QCOMPARE(b.media.appels, QStringList{b.Son(true)});
    // The intruder went back to the pool; the right answer stays.
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QCOMPARE(t1->text(), QString());
    QVERIFY(Etiquette(*e, QStringLiteral("loup")));
    Clique(Etiquette(*e, QStringLiteral("chien")));
    Clique(t1);
    Clique(e->Btn(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // Labels left in the pool are hidden once the screen is finished.
    QVERIFY(!Etiquette(*e, QStringLiteral("loup")));
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
    QCOMPARE(b.journaux,
             QStringList{QStringLiteral("2024/03/15 Exercice à trous : Animaux : ... et le {loup}.... - ")});
  }

  void sequentielAuClic() {
    Banc b;
    auto e =
        b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} et le {chien}.¶[SEQ]1¶[INTRUS]chien/chat¶"
                               "[AUTOCORRECTION]1¶"));
    QCOMPARE(e->NombreEtiquettes(), 1);
    BoutonTexte* etiquette = e->EtiqAPlacer(0);
    QCOMPARE(etiquette->text(), QStringLiteral("chien"));
    QCOMPARE(etiquette->Fond(), Magenta);
    QCOMPARE(Fond(e->SaisieTrou(0)), Magenta);
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur la destination"));
    // Gap 0 does not take "chien": failure sound without waiting, and the gap stays empty.
    Clique(e->SaisieTrou(0));
    QCOMPARE(b.media.appels.last(), b.Son(false));
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    // The right gap takes the label and turns green, and the next label of the list takes its
    // place.
    Clique(e->SaisieTrou(1));
    QCOMPARE(e->SaisieTrou(1)->text(), QStringLiteral("chien"));
    QCOMPARE(Encre(e->SaisieTrou(1)), Vert);
    QCOMPARE(etiquette->text(), QStringLiteral("chat"));
    // Enter on a gap box does what a tap does.
    e->SaisieTrou(0)->setFocus();
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Return);
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!etiquette->isVisible());
    // In this mode, a wrong tap with autocorrection counts an error, unlike typing.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
  }

  void montrerPuisCommencer() {
    Banc b;
    // "[MONTRER]" first shows the answers on yellow, with only button 0 to start.
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} et le {chien}.¶[DRAG]1¶[MONTRER]1¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    for (int i = 0; i < e->NombreEtiquettes(); ++i) QVERIFY(!e->EtiqAPlacer(i)->isVisible());
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chat"));
    QCOMPARE(Fond(e->SaisieTrou(0)), Jaune);
    QVERIFY(e->SaisieTrou(0)->isReadOnly());
    // Shown answers take their own width.
    QVERIFY(e->SaisieTrou(0)->width() < e->SaisieTrou(1)->width());
    // Starting empties the boxes to the uniform width, shows the labels and reveals buttons 3, 4
    // and 5. Button 6 stays hidden here; it showed in saisieAuClavier, whose file has a sound.
    Clique(e->Btn(0));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    QCOMPARE(e->SaisieTrou(0)->width(), e->SaisieTrou(1)->width());
    for (int i = 0; i < e->NombreEtiquettes(); ++i) QVERIFY(e->EtiqAPlacer(i)->isVisible());
  }

  void imageALaDroite() {
    Banc b;
    QImage image(600, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(b.exo + QStringLiteral("pre.png")));
    const QString texte = QStringLiteral(
        "Un long texte qui va bien plus loin que la moitié de la largeur de "
        "l'écran, avec un {trou} au bout de la ligne et encore des mots.");
    // The same long text is shown with a picture and, further down, with a missing one.
    auto avec = b.Ouvre(QStringLiteral("[EXERCICE]") + texte + QStringLiteral("¶[IMG]pre.png¶[FS]5¶"));
    QLabel* apercu = avec->Apercu();
    QVERIFY(apercu->isVisible());
    const QRectF r = avec->RectUnites(apercu);
    // The preview sits at a fixed place in layout units, within 1 unit.
    QVERIFY(qAbs(r.left() - 705) <= 1 && qAbs(r.width() - 280) <= 1);
    // A wide picture keeps the frame's top.
    QVERIFY(qAbs(r.top() - (avec->UnitesY(avec->LigneEtiquettes()->y()) + 15)) <= 1.5);
    double droite = 0;
    for (int i = 0; i < avec->NombreMots(); ++i)
      droite = qMax(droite, avec->RectUnites(avec->EtiqMot(i)).right());
    // With a picture, no word or gap may pass DroiteTexteImage.
    QVERIFY(droite <= DroiteTexteImage + 1);
    QVERIFY(avec->RectUnites(avec->SaisieTrou(0)).right() <= DroiteTexteImage + 1);

    // A missing picture hides the preview and lets the text run on to DroiteTexte. The text is
    // long enough to go past DroiteTexteImage.
    auto sans = b.Ouvre(QStringLiteral("[EXERCICE]") + texte + QStringLiteral("¶[IMG]absente.png¶[FS]5¶"));
    QVERIFY(!sans->Apercu()->isVisible());
    droite = 0;
    for (int i = 0; i < sans->NombreMots(); ++i)
      droite = qMax(droite, sans->RectUnites(sans->EtiqMot(i)).right());
    QVERIFY(droite > DroiteTexteImage + 1);
    QVERIFY(droite <= DroiteTexte + 1);
  }

  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    // All three rows leave no valid gap: none at all, no "[EXERCICE]" key, and braces that do not
    // make gaps.
    QTest::newRow("no gap") << QStringLiteral("[EXERCICE]Pas de trou ici.¶");
    QTest::newRow("empty text") << QStringLiteral("[TITRE]Rien¶");
    QTest::newRow("only malformed gaps") << QStringLiteral("[EXERCICE]Un {trou|mal fermé} et {}.¶");
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    Banc b;
    auto e = b.Ouvre(contenu);
    // Exactly one message is shown, and only the close button remains.
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Veldomar - Exercice à trous"));
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    // An empty screen counts nothing and writes no log.
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));
    QVERIFY(b.journaux.isEmpty());
  }

  // Odd files open, play and end without a crash or a hang.
  void fichiersExtremes_data() {
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<int>("trous");
    QString beaucoup;
    for (int i = 0; i < 150; ++i) beaucoup += QStringLiteral("{m%1} ").arg(i);
    // 150 gaps in label mode, more than two digits can number.
    QTest::newRow("150 labels") << QStringLiteral("[EXERCICE]") + beaucoup + QStringLiteral("¶[DRAG]1¶")
                                << 150;
    QTest::newRow("braces everywhere") << QStringLiteral("[EXERCICE]{{{a}}} }{ {|} {b{c}¶[SEQ]1¶") << 2;
    QTest::newRow("a word wider than the screen")
        << QStringLiteral("[EXERCICE]") + QString(400, QLatin1Char('x')) + QStringLiteral(" {y}¶[FS]16¶")
        << 1;
    // Negative, too-large and non-numeric font keys must not break the layout.
    QTest::newRow("odd font keys") << QStringLiteral("[EXERCICE]{a}¶[FN]-3¶[FS]99¶[FB]abc¶") << 1;
    QTest::newRow("order list without the answers")
        << QStringLiteral("[EXERCICE]{a} {b}¶[SEQ]1¶[INTRUS]x/¶[AUTOCORRECTION]1¶") << 2;
    QTest::newRow("blank intruders") << QStringLiteral("[EXERCICE]{a}¶[DRAG]1¶[INTRUS] / ¶") << 1;
  }
  void fichiersExtremes() {
    QFETCH(QString, contenu);
    QFETCH(int, trous);
    Banc b;
    auto e = b.Ouvre(contenu);
    QCOMPARE(e->NombreTrous(), trous);
    // Every gap and every visible label is tapped, whatever the mode. Then a confirmed skip must
    // leave the screen over.
    for (int i = 0; i < e->NombreTrous(); ++i) Clique(e->SaisieTrou(i));
    for (int i = 0; i < e->NombreEtiquettes(); ++i)
      if (e->EtiqAPlacer(i)->isVisible()) Clique(e->EtiqAPlacer(i));
    b.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(CompteursModule.ATR, trous);
    // Either the taps finished the screen or the skip did, never both and never neither.
    QCOMPARE(CompteursModule.PAS + CompteursModule.TER, 1);
  }

  void fichierAbsent() {
    Banc b;
    // A file that does not exist is handled like an empty exercise, even without showing the
    // screen.
    FichierCourant = QStringLiteral("[NOMFIC]") + b.exo + QStringLiteral("TRO_absent.txt");
    ExoTrous e;
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(e.NombreTrous(), 0);
  }

  void abandonnerParEchap() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{a} {b}¶"));
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("a"));
    // The first Escape asks, and with no scripted answer the screen stays open.
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Escape);
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On revient à l'accueil ?")});
    QVERIFY(e->isVisible());
    b.confirmation.reponses = {true};
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Escape);
    // After a "yes", the screen closes. Only Abandon is counted, nothing is logged, and media are
    // stopped.
    QVERIFY(!e->isVisible());
    Compteurs attendu;
    attendu.Abandon = 1;
    QVERIFY(MemesCompteurs(CompteursModule, attendu));
    QVERIFY(b.journaux.isEmpty());
    QVERIFY(b.media.appels.contains(QStringLiteral("ArreteMedias()")));
  }

  void recommencerGardeLeJournal() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[TITRE]R¶[EXERCICE]Le {chat} dort.¶"));
    // "chien" is cut to the answer's length 4, giving the wrong "chie".
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chien"));
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chie"));
    Clique(e->Btn(1));
    QCOMPARE(e->Modele().Erreurs(), 1);
    QLineEdit* ancien = e->SaisieTrou(0);
    // Without a "yes", restarting changes nothing, and the gap box is the same object.
    Clique(e->Btn(5));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On recommence cet exercice ?")});
    QCOMPARE(e->SaisieTrou(0), ancien);
    b.confirmation.reponses = {true};
    // After a "yes", the gaps are rebuilt as new boxes and the errors are reset.
    Clique(e->Btn(5));
    QCOMPARE(e->NombreTrous(), 1);
    QVERIFY(e->SaisieTrou(0) != ancien);
    QCOMPARE(e->Modele().Erreurs(), 0);
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chat"));
    Clique(e->Btn(1));
    // The counters hold only the second round, while the log still has the first round's "{chie}".
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 0, 0)));
    QCOMPARE(b.journaux,
             QStringList{QStringLiteral("2024/03/15 Exercice à trous : R : ...Le {chie} dort.... - ")});
  }

  void aideCompteEtOuvre() {
    Banc b;
    // A spy reader for the "TXT" prefix records the file names it is asked to open.
    LecteurEspion lecteur(QStringLiteral("TXT"));
    EcritFichier(b.exo + QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide\r\n"));
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{a}¶[LIEN]TXT_aide.txt¶"));
    QVERIFY(e->Btn(7)->isVisible());
    // Two clicks open the help twice. Each counts one help (HLP 2), and FichierCourant is left
    // empty afterwards.
    Clique(e->Btn(7));
    Clique(e->Btn(7));
    QCOMPARE(lecteur.recus,
             QStringList(2, QStringLiteral("[NOMFIC]") + b.exo + QStringLiteral("TXT_aide.txt")));
    QVERIFY(FichierCourant.isEmpty());
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("a"));
    Clique(e->Btn(1));
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 0, 2)));
  }

  void liensHorsDuDossierIgnores() {
    Banc b;
    EcritFichier(b.programme.dossier() + QStringLiteral("TXT_dehors.txt"), QStringLiteral("[TEXTE]x\r\n"));
    EcritOctets(b.programme.dossier() + QStringLiteral("dehors.wav"), "RIFF");
    // Links that climb out of the folder with ".." are ignored, whether they use "\" or "/": the
    // buttons stay hidden and no sound plays.
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{a}¶[LIEN]..\\TXT_dehors.txt¶[SON]../dehors.wav¶"));
    QVERIFY(!e->Btn(6)->isVisible());
    QVERIFY(!e->Btn(7)->isVisible());
    QVERIFY(b.media.appels.isEmpty());
  }

  void pleinEcran() {
    Banc b;
    EcritFichier(b.exo + QStringLiteral("TRO_p.txt"), T(QStringLiteral("[EXERCICE]Le {chat}.¶[FS]10¶")));
    // The full-screen key follows the file name inside FichierCourant, on its own line once "¶" is
    // turned into CR LF.
    FichierCourant = QStringLiteral("[NOMFIC]") + b.exo + QStringLiteral("TRO_p.txt¶[PLEIN_ECRAN]1¶");
    FichierCourant = T(FichierCourant);
    ExoTrous e;
    QVERIFY(e.PleinEcran());
    // Fonts follow the height of the window: 24 points at the scale of the screen.
    QCOMPARE(e.PoliceTexte().pixelSize(), qRound(24 * 96.0 / 72.0 * e.FacteurEchelle()));
    QCOMPARE(e.SaisieTrou(0)->font().pixelSize(), e.PoliceTexte().pixelSize());
  }
};

// QTEST_MAIN builds a full application, which widgets need.
QTEST_MAIN(TstExoTrous)
#include "tst_exo_trous.moc"
