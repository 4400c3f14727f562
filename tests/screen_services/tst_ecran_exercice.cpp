/*
 * Tests the exercise-screen frame: window size and units, the button bar, keys and standard
 * actions, chains of effect sounds, the yes/no question box, help documents, the on-screen
 * keyboard and the comment window. Most tests build an EcranEssai, whose overrides count or trace
 * what the frame hands to it. Test doubles stand in for sounds, questions, dialogs, readers and
 * the clock, so the frame's calls land in the tests' objects. The sequence tests share one Trace
 * list that the screen, MediaPilote and ConfirmationPendant all append to, so the order of its
 * entries is the order of events. init resets the settings that tests change and cleanup
 * unregisters readers, so neither carries over from one row or test to the next.
 */
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QtTest>
#include <deque>
#include <memory>

#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/commentaire.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/geometrie.h"
#include "screen_services/lecteurs.h"
#include "screen_services/media.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/pointage.h"
#include "screen_services/question.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// Registers IssueEcran with the meta-type system so it can be a column type in a QTest data table,
// as in resultat_data.
Q_DECLARE_METATYPE(IssueEcran)

char* toString(IssueEcran issue) {
  // Indexed by the enum's integer value, so these names must stay in the same order as the
  // enumerators.
  const char* noms[] = {"Ferme", "Fini", "Passe", "Abandonne"};
  return qstrdup(noms[static_cast<int>(issue)]);
}

namespace {

// What the screen, the sounds and the questions did, in order, for the tests of the sequences.
QStringList& Trace() {
  // A function-local static: one list for the whole run, built on first use; init clears it before
  // each test.
  static QStringList trace;
  return trace;
}

// A screen that counts what the frame hands to it, and keeps its score in a Pointage.
class EcranEssai : public EcranExercice {
 public:
  // Builds the frame from the request and then adds its own pieces to the scene.
  explicit EcranEssai(const DemandeEcran& demande = {}, QWidget* parent = nullptr)
      : EcranExercice(parent, demande) {
    // Shows the first eight buttons of the bar, so the geometry and visibility tests see every one
    // of them; iconesActives then hides some through Icones_Actives.
    for (int i = 0; i < 8; ++i) Btn(i)->show();
    // An input on the scene at 300,200 units, 400 by 40, used as the focus target for the Enter,
    // Escape and typing tests.
    saisie = new QLineEdit(Scene());
    Place(saisie, 300, 200, 400, 40);
    // Links the frame to this screen's own Pointage, so help clicks and Resultat read its counts;
    // SansPointage unlinks it for the rows that need a screen without one.
    FixePointage(&pointage);
    TireSons({SonEffet::Reussi, SonEffet::Echec, SonEffet::Possible});
  }
  void SansPointage() { FixePointage(nullptr); }

  // One counter per override, checked against expected numbers; entreeUtilisee is what
  // ToucheEntree answers, true unless a test changes it.
  int passes = 0, recommences = 0, entrees = 0, commences = 0, verifies = 0, fins = 0;
  bool entreeUtilisee = true;
  QLineEdit* saisie;
  Pointage pointage;

 protected:
  // Each redraw writes "état", which is how the sequence traces show the state being refreshed
  // between sounds.
  void Rafraichit() override { Trace() << QStringLiteral("état"); }
  void Commencer() override { ++commences; }
  void Verifier() override {
    ++verifies;
    Trace() << QStringLiteral("vérifier");
  }
  void PasserConfirme() override { ++passes; }
  void RecommencerConfirme() override { ++recommences; }
  // Answers entreeUtilisee, so entreeVaALEcran can check both answers; in both cases the frame is
  // expected to stay open.
  bool ToucheEntree() override {
    ++entrees;
    Trace() << QStringLiteral("entrée");
    return entreeUtilisee;
  }
  // When a screen closes during a sequence, "fin de l'écran" comes before "arrêt des sons" in the
  // expected traces.
  void FinEcran() override {
    ++fins;
    Trace() << QStringLiteral("fin de l'écran");
  }
};

// Sounds that end when the test says so: each waited sound keeps its end for Finit.
class MediaPilote : public ServiceMedia {
 public:
  // Installs itself as the media service on construction and removes itself on destruction; in
  // sequence it is declared before the screen, so it is removed only after the screen is gone.
  MediaPilote() { InstalleMedia(this); }
  ~MediaPilote() override { InstalleMedia(nullptr); }
  void JoueMedia(const QString&) override {}
  // Traces the stop but leaves fins as it is: a sound still waited for can be ended later by
  // Finit, as in the row "closed while a sound plays", whose trace ends with "son fini".
  void ArreteMedias() override { Trace() << QStringLiteral("arrêt des sons"); }
  // Only the file name goes into the trace, so the expected traces do not depend on the resources
  // folder.
  void JoueSon(const QString& chemin) override {
    Trace() << QStringLiteral("joue ") + QFileInfo(chemin).fileName();
  }
  // Keeps the continuation instead of calling it: nothing after the sound runs until the test
  // calls Finit.
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override {
    Trace() << QStringLiteral("attend ") + QFileInfo(chemin).fileName();
    fins.push_back(std::move(fin));
  }
  // The oldest waited sound ends.
  void Finit() {
    if (fins.empty()) return;
    // The continuation is moved out and popped before it runs, because running it can queue the
    // next waited sound with push_back; had it stayed at the front, the next Finit would find the
    // old entry instead of the new one.
    const std::function<void()> fin = std::move(fins.front());
    fins.pop_front();
    Trace() << QStringLiteral("son fini");
    fin();
  }
  // First in, first out; sequence checks that it is empty at the end, so no step is left waiting
  // on a sound.
  std::deque<std::function<void()>> fins;
};

// Questions answered from the queue; pendant runs once while the next question is open.
class ConfirmationPendant : public ConfirmationTest {
 public:
  bool Confirme(const QString& question, bool pleinEcran) override {
    Trace() << QStringLiteral("question");
    // std::exchange clears pendant before calling it, so the action runs for one question only,
    // and it runs before the answer is taken, which puts "son fini" between "question" and "oui"
    // or "non".
    if (const std::function<void()> action = std::exchange(pendant, nullptr)) action();
    // The answer comes from ConfirmationTest's queue, filled from the row's reponses.
    const bool oui = ConfirmationTest::Confirme(question, pleinEcran);
    Trace() << (oui ? QStringLiteral("oui") : QStringLiteral("non"));
    return oui;
  }
  std::function<void()> pendant;
};

// A success sound, then a failure sound, then a "possible" sound that nobody waits for.
Reaction DeuxSonsPuisUnTroisieme() {
  // Reaction::Puis pairs a sound with the step to run after it. After G the trace holds "attend
  // reussi01.wav"; the first Finit gives "suite 1", "état", "attend echec01.wav"; the second gives
  // "suite 2", "état", "joue possib01.wav" and then the "après" passed to Reagit.
  return Reaction::Puis(SonEffet::Reussi, [] {
    Trace() << QStringLiteral("suite 1");
    return Reaction::Puis(SonEffet::Echec, [] {
      Trace() << QStringLiteral("suite 2");
      // A sound with an empty continuation: the expected traces show it played with JoueSon rather
      // than waited for, and the chain ends there.
      return Reaction{SonEffet::Possible, {}};
    });
  });
}

// The expected window, question and comment sizes are derived from this size through
// TailleFenetre, TailleQuestion and TailleCommentaire.
QSize TailleEcranTest() { return QGuiApplication::primaryScreen()->geometry().size(); }

// Equal within a pixel: units are rounded to pixels edge by edge.
bool Proche(int a, int b) { return qAbs(a - b) <= 1; }

// The caption colour each bar button has before the mouse moves over the scene.
const QColor Teal(0x00, 0x80, 0x80);

}  // namespace

class TstEcranExercice : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QStandardPaths test mode points the standard locations at test folders; PleinEcranDefaut,
  // AvecClavier and the title are changed by some tests and reset here before every test.
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    Trace().clear();
    PleinEcranDefaut = false;
    AvecClavier = false;
    TitreAppli = QStringLiteral("Veldomar");
  }
  // Readers registered by one test, through LecteurEspion or EnregistreLecteur, would otherwise
  // still answer in the next one.
  void cleanup() { RetireLecteurs(); }

  // ---- Window and units ----

  // The request decides, whatever the setting says.
  void pleinEcranEtTaille_data() {
    // defaut is the full-screen setting; plein is what the request asks for.
    QTest::addColumn<bool>("defaut");
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false << false;
    QTest::newRow("full screen") << true << true;
    QTest::newRow("windowed request, setting on") << true << false;
    QTest::newRow("full screen request, setting off") << false << true;
  }
  void pleinEcranEtTaille() {
    QFETCH(bool, defaut);
    QFETCH(bool, plein);
    PleinEcranDefaut = defaut;
    EcranEssai ecran(Demande(QStringLiteral("/x/TRO_a.txt"), plein));
    QCOMPARE(ecran.PleinEcran(), plein);

    // The scale factor is the scene height over 576: a scene 576 pixels high gives 1.0, and button
    // fonts follow it from a base of 14 points.
    const QSize attendue = TailleFenetre(TailleEcranTest(), plein);
    QCOMPARE(ecran.TailleScene(), attendue);
    QCOMPARE(ecran.FacteurEchelle(), attendue.height() / 576.0);
    QCOMPARE(ecran.Btn(3)->font().pixelSize(), PixelsDePoints(14 * attendue.height() / 576.0));
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    // In full screen the window takes the whole screen and the scene keeps its size, centred in
    // it; windowed, the window is the 1024 by 576 scene itself, centred on the available area
    // within 2 pixels.
    if (plein) {
      QVERIFY(ecran.windowState() & Qt::WindowFullScreen);
      QTRY_COMPARE(ecran.size(), TailleEcranTest());
      // The scene in the middle of the screen.
      QTRY_VERIFY(Proche(ecran.Scene()->geometry().center().x(), ecran.rect().center().x()));
      QVERIFY(Proche(ecran.Scene()->geometry().center().y(), ecran.rect().center().y()));
    } else {
      QCOMPARE(ecran.size(), QSize(1024, 576));
      QCOMPARE(ecran.Scene()->geometry(), QRect(0, 0, 1024, 576));
      const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
      QVERIFY(qAbs(ecran.frameGeometry().center().x() - centre.x()) <= 2);
      QVERIFY(qAbs(ecran.frameGeometry().center().y() - centre.y()) <= 2);
    }
  }

  // Units run 1000 across and 500 down, so the default 1024 by 576 scene gives 1.024 pixels per
  // unit across and 1.152 down.
  void unites() {
    EcranEssai ecran;
    QCOMPARE(ecran.PixelsX(1000), 1024);
    QCOMPARE(ecran.PixelsY(500), 576);
    // Each edge is rounded on its own: left 15 × 1.024 = 15.36 → 15, top 5 × 1.152 = 5.76 → 6,
    // right 985 × 1.024 = 1008.64 → 1009, bottom 495 × 1.152 = 570.24 → 570, hence width 994 and
    // height 564.
    QCOMPARE(ecran.RectPixels(15, 5, 970, 490), QRect(15, 6, 994, 564));
    QFrame a(ecran.Scene()), b(ecran.Scene());
    // Both the right edge of a and the left edge of b round 333.3 × 1.024 = 341.3 to 341, so a
    // ends at pixel 340 and b starts at 341.
    ecran.Place(&a, 0, 0, 333.3, 10);
    ecran.Place(&b, 333.3, 0, 333.3, 10);
    // Pieces laid side by side meet exactly.
    QCOMPARE(a.geometry().right() + 1, b.x());
  }

  // ---- Button bar ----

  void barreDeBoutons_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void barreDeBoutons() {
    QFETCH(bool, plein);
    // Checked in both window modes, since positions are given in units and must hold at either
    // scale.
    EcranEssai ecran(Demande(QString(), plein));
    // Captions in index order: 3 is Abandonner, 4 Passer, 5 Recommencer, 6 Répéter and 7 Aide.
    const QStringList captions = {QStringLiteral("Commencer"), QStringLiteral("Vérifier"),
                                  QStringLiteral("Suite"),     QStringLiteral("Abandonner"),
                                  QStringLiteral("Passer"),    QStringLiteral("Recommencer"),
                                  QStringLiteral("Répéter"),   QStringLiteral("Aide")};
    for (int i = 0; i < 8; ++i) {
      BoutonTexte* b = ecran.Btn(i);
      QCOMPARE(b->text(), captions[i]);
      QCOMPARE(b->accessibleName(), captions[i]);
      QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
      QCOMPARE(b->font().family(), QStringLiteral("Liberation Sans"));
      QCOMPARE(b->Couleur(), Teal);
      // Only Aide has a background colour; the other buttons keep an invalid QColor.
      QCOMPARE(b->Fond(), i == 7 ? QColor(0xC0, 0xFF, 0xC0) : QColor());
      // Sized to its text.
      QCOMPARE(b->size(), b->sizeHint());
    }
    // Indices past the bar still give buttons that are children of the scene.
    QCOMPARE(ecran.Btn(10)->parentWidget(), ecran.Scene());

    const auto b = [&ecran](int i) { return ecran.Btn(i)->geometry(); };
    // Top row: Abandonner ends 15 units from the right and sits 5 units from the top.
    QCOMPARE(b(3).right() + 1, ecran.PixelsX(985));
    QCOMPARE(b(3).top(), ecran.PixelsY(5));
    const int dix = ecran.PixelsX(10);
    // Passer, Recommencer and Répéter follow to its left with 10-unit gaps, checked within a pixel
    // because each edge is rounded separately.
    for (int i : {4, 5, 6}) {
      QVERIFY2(Proche(b(i).right() + 1, b(i - 1).left() - dix), qPrintable(QString::number(i)));
      QCOMPARE(b(i).top(), b(3).top());
    }
    // Bottom row: Aide starts 15 units from the left and ends at 495 units; Commencer, Vérifier
    // and Suite all end at the same right edge, 985 units, at Aide's height.
    QCOMPARE(b(7).left(), ecran.PixelsX(15));
    QVERIFY(Proche(b(7).bottom() + 1, ecran.PixelsY(495)));
    for (int i : {0, 1, 2}) {
      QCOMPARE(b(i).right() + 1, ecran.PixelsX(985));
      QCOMPARE(b(i).top(), b(7).top());
    }
    const QRect consigne = ecran.LigneConsigne()->geometry();
    const QRect basse = ecran.LigneBasse()->geometry();
    QVERIFY(Proche(consigne.top(), b(3).bottom() + 1 + ecran.PixelsY(5)));
    QVERIFY(Proche(basse.top(), b(7).top() - ecran.PixelsY(5)));
    for (const QRect& l : {consigne, basse}) {
      QCOMPARE(l.left(), ecran.PixelsX(15));
      QCOMPARE(l.right() + 1, ecran.PixelsX(985));
    }
    // The comment label uses the button font and sits on the bottom row.
    QCOMPARE(ecran.EtiqCommentaire()->font(), ecran.Btn(3)->font());
    QCOMPARE(ecran.EtiqCommentaire()->y(), b(7).top());
  }

  // Both colours are set before the screen is built. The buttons stay teal until the mouse moves
  // over the scene; hovering Passer gives only it the hover colour, and leaving it brings the
  // normal colour back. QTRY is needed because hover arrives through queued events.
  void couleursSurvol() {
    CouleurNormale = 0x112233;
    CouleurSurvol = 0xA0B0C0;
    EcranEssai ecran;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    for (int i = 0; i < 8; ++i) QCOMPARE(ecran.Btn(i)->Couleur(), Teal);

    QTest::mouseMove(ecran.Scene(), QPoint(500, 300));
    QTRY_COMPARE(ecran.Btn(3)->Couleur(), QColor(0x11, 0x22, 0x33));
    for (int i = 0; i < 8; ++i) QCOMPARE(ecran.Btn(i)->Couleur(), QColor(0x11, 0x22, 0x33));

    QTest::mouseMove(ecran.Btn(4), ecran.Btn(4)->rect().center());
    QTRY_COMPARE(ecran.Btn(4)->Couleur(), QColor(0xA0, 0xB0, 0xC0));
    for (int i = 0; i < 8; ++i)
      if (i != 4) QCOMPARE(ecran.Btn(i)->Couleur(), QColor(0x11, 0x22, 0x33));

    QTest::mouseMove(ecran.Scene(), QPoint(400, 250));
    QTRY_COMPARE(ecran.Btn(4)->Couleur(), QColor(0x11, 0x22, 0x33));
  }

  void iconesActives_data() {
    QTest::addColumn<bool>("actif");
    QTest::addColumn<QString>("son");
    QTest::addColumn<QString>("aide");
    // The flags follow the button order 3, 4, 6, 7.
    QTest::addColumn<QList<bool>>("visibles");  // Btn 3, 4, 6, 7
    QTest::newRow("play, nothing linked")
        << true << QString() << QString() << QList<bool>{true, true, false, false};
    QTest::newRow("play, sound and help") << true << QStringLiteral("/s.wav") << QStringLiteral("/TXT_a.txt")
                                          << QList<bool>{true, true, true, true};
    QTest::newRow("result shown") << false << QStringLiteral("/s.wav") << QStringLiteral("/TXT_a.txt")
                                  << QList<bool>{false, false, false, false};
  }
  // Répéter and Aide show only with a tag; Icones_Actives(false) hides all four even when tags are
  // set.
  void iconesActives() {
    QFETCH(bool, actif);
    QFETCH(QString, son);
    QFETCH(QString, aide);
    QFETCH(QList<bool>, visibles);
    EcranEssai ecran;
    ecran.Btn(6)->FixeTag(son);
    ecran.Btn(7)->FixeTag(aide);
    // Shown first, because isVisible stays false for children of a window that has not been shown.
    ecran.show();
    ecran.Icones_Actives(actif);
    const int indices[] = {3, 4, 6, 7};
    for (int k = 0; k < 4; ++k) QCOMPARE(ecran.Btn(indices[k])->isVisible(), visibles[k]);
  }

  // ---- Keys and standard actions ----

  void echapDemandeLAbandon_data() {
    // Escape must ask even with focus in the input and even with Abandonner hidden.
    QTest::addColumn<bool>("oui");
    QTest::addColumn<bool>("dansLaSaisie");
    QTest::addColumn<bool>("abandonnerVisible");
    QTest::newRow("yes") << true << false << true;
    QTest::newRow("no") << false << false << true;
    QTest::newRow("yes, typing in a box") << true << true << true;
    QTest::newRow("yes, without the button") << true << false << false;
  }
  void echapDemandeLAbandon() {
    QFETCH(bool, oui);
    QFETCH(bool, dansLaSaisie);
    QFETCH(bool, abandonnerVisible);
    ConfirmationTest confirmation;
    confirmation.reponses = {oui};
    EcranEssai ecran;
    ecran.Btn(3)->setVisible(abandonnerVisible);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    QWidget* cible = &ecran;
    if (dansLaSaisie) {
      ecran.saisie->setFocus();
      cible = ecran.saisie;
    }
    // With yes the issue is Abandonne and the screen hides; with no it stays open with issue
    // Ferme. Either way result() is Rejected, the value a QDialog has until it is accepted.
    QTest::keyClick(cible, Qt::Key_Escape);
    QCOMPARE(confirmation.questions, QStringList{QStringLiteral("On revient à l'accueil ?")});
    QCOMPARE(ecran.Resultat().issue, oui ? IssueEcran::Abandonne : IssueEcran::Ferme);
    QCOMPARE(ecran.isVisible(), !oui);
    QCOMPARE(ecran.result(), int(QDialog::Rejected));
  }

  void echapDesactivePourLesLecteurs() {
    ConfirmationTest confirmation;
    EcranEssai ecran;
    // FixeEchapAbandonne(false) is the reader mode: Escape asks nothing and leaves the screen
    // open.
    ecran.FixeEchapAbandonne(false);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    QTest::keyClick(&ecran, Qt::Key_Escape);
    QVERIFY(confirmation.questions.isEmpty());
    QVERIFY(ecran.isVisible());
  }

  void entreeVaALEcran_data() {
    QTest::addColumn<bool>("utilisee");
    QTest::newRow("used") << true;
    QTest::newRow("not used") << false;
  }
  void entreeVaALEcran() {
    QFETCH(bool, utilisee);
    EcranEssai ecran;
    ecran.entreeUtilisee = utilisee;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    ecran.saisie->setFocus();
    // Enter from the input and Enter sent to the window both reach ToucheEntree, whatever it
    // answers.
    QTest::keyClick(ecran.saisie, Qt::Key_Return);
    QTest::keyClick(&ecran, Qt::Key_Enter);
    QVERIFY(ecran.entrees >= 2);
    // Enter never closes the frame on its own.
    QVERIFY(ecran.isVisible());
  }

  void boutonsStandard_data() {
    // bouton is a Btn index, or -1 for the window's close box.
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("recommences");
    QTest::addColumn<bool>("abandon");
    QTest::addColumn<bool>("ferme");
    QTest::newRow("Passer yes") << 4 << true << QStringLiteral("On passe cet écran ?") << 1 << 0 << false
                                << false;
    QTest::newRow("Passer no") << 4 << false << QStringLiteral("On passe cet écran ?") << 0 << 0 << false
                               << false;
    QTest::newRow("Recommencer yes") << 5 << true << QStringLiteral("On recommence cet exercice ?") << 0 << 1
                                     << false << false;
    QTest::newRow("Recommencer no") << 5 << false << QStringLiteral("On recommence cet exercice ?") << 0 << 0
                                    << false << false;
    QTest::newRow("Abandonner yes") << 3 << true << QStringLiteral("On revient à l'accueil ?") << 0 << 0
                                    << true << true;
    QTest::newRow("Abandonner no") << 3 << false << QStringLiteral("On revient à l'accueil ?") << 0 << 0
                                   << false << false;
    QTest::newRow("Suite") << 2 << true << QString() << 0 << 0 << false << true;
    // -1: the window's own close box, which must not skip the screen uncounted.
    QTest::newRow("close box yes") << -1 << true << QStringLiteral("On revient à l'accueil ?") << 0 << 0
                                   << true << true;
    QTest::newRow("close box no") << -1 << false << QStringLiteral("On revient à l'accueil ?") << 0 << 0
                                  << false << false;
  }
  void boutonsStandard() {
    QFETCH(int, bouton);
    QFETCH(bool, oui);
    QFETCH(QString, question);
    QFETCH(int, passes);
    QFETCH(int, recommences);
    QFETCH(bool, abandon);
    QFETCH(bool, ferme);
    ConfirmationTest confirmation;
    confirmation.reponses = {oui};
    MediaTest media;
    // A full-screen request, so any question is expected to be asked full screen, as pleinEcrans
    // checks.
    EcranEssai ecran(Demande(QString(), true));
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    // close() goes through the same close event as the window's close box.
    if (bouton < 0)
      ecran.close();
    else
      Clique(ecran.Btn(bouton));
    // Suite asks nothing and closes; Passer and Recommencer call their handlers only after a yes
    // and keep the screen open.
    QCOMPARE(confirmation.questions, question.isEmpty() ? QStringList() : QStringList{question});
    if (!question.isEmpty()) QCOMPARE(confirmation.pleinEcrans, QList<bool>{true});
    QCOMPARE(ecran.passes, passes);
    QCOMPARE(ecran.recommences, recommences);
    QCOMPARE(ecran.Resultat().issue == IssueEcran::Abandonne, abandon);
    QCOMPARE(ecran.isVisible(), !ferme);
    // Every way out stops the sounds, once.
    QCOMPARE(media.appels.count(QStringLiteral("ArreteMedias()")), ferme ? 1 : 0);
    // FinEcran runs once on each way out, like the stop of the sounds.
    QCOMPARE(ecran.fins, ferme ? 1 : 0);
  }

  // A reader has no "Abandonner": its close box just closes it, counting nothing.
  void caseDeFermetureDUnLecteur() {
    ConfirmationTest confirmation;
    EcranEssai ecran;
    // The same reader mode turns the close box into a plain close with issue Ferme.
    ecran.FixeEchapAbandonne(false);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    ecran.close();
    QVERIFY(!ecran.isVisible());
    QVERIFY(confirmation.questions.isEmpty());
    QCOMPARE(ecran.Resultat().issue, IssueEcran::Ferme);
  }

  void commencerVerifierRepeter() {
    MediaTest media;
    EcranEssai ecran;
    ecran.Btn(6)->FixeTag(QStringLiteral("/cours/son/bonjour.mp3"));
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    // Commencer and Vérifier go to the overrides; Répéter plays its tag through JoueMedia, not
    // through the effect sounds.
    Clique(ecran.Btn(0));
    Clique(ecran.Btn(1));
    Clique(ecran.Btn(6));
    QCOMPARE(ecran.commences, 1);
    QCOMPARE(ecran.verifies, 1);
    QCOMPARE(media.appels, QStringList{QStringLiteral("JoueMedia(/cours/son/bonjour.mp3)")});
    ecran.reject();
    // Closing the screen ends with a stop of the media.
    QCOMPARE(media.appels.last(), QStringLiteral("ArreteMedias()"));
  }

  // What the screen hands back: its Pointage's result, and Abandonne after a confirmed
  // "Abandonner", which keeps the answers of a screen that had ended.
  void resultat_data() {
    QTest::addColumn<int>("termine");  // 0: not ended, 1: finished, 2: skipped
    QTest::addColumn<int>("bouton");
    QTest::addColumn<bool>("oui");
    QTest::addColumn<IssueEcran>("issue");
    QTest::addColumn<bool>("avecJournal");
    QTest::newRow("finished, then Abandonner yes") << 1 << 3 << true << IssueEcran::Abandonne << true;
    QTest::newRow("finished, then Abandonner no") << 1 << 3 << false << IssueEcran::Fini << true;
    QTest::newRow("not ended, Abandonner yes") << 0 << 3 << true << IssueEcran::Abandonne << false;
    QTest::newRow("skipped, then Suite") << 2 << 2 << true << IssueEcran::Passe << true;
    QTest::newRow("not ended, Suite") << 0 << 2 << true << IssueEcran::Ferme << false;
  }
  void resultat() {
    QFETCH(int, termine);
    QFETCH(int, bouton);
    QFETCH(bool, oui);
    QFETCH(IssueEcran, issue);
    QFETCH(bool, avecJournal);
    // A fixed clock, so the journal line starts with a known date.
    HorlogeTest horloge(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    ConfirmationTest confirmation;
    confirmation.reponses = {oui};
    EcranEssai ecran;
    // The journal line is built as date, kind, title and entries, with the CRLF in the entries
    // turned into a space: "rouge / rose\r\nvert" becomes "rouge / rose vert".
    ecran.pointage.Charge(QStringLiteral("[TITRE]Les couleurs\r\n"), QStringLiteral("/c/exo/"),
                          QStringLiteral("Texte à trous"));
    ecran.pointage.FixeATrouver(3);
    ecran.pointage.AjouteTrouve();
    ecran.pointage.AjouteErreur();
    ecran.pointage.AjouteAuJournal(QStringLiteral("rouge / rose\r\nvert"));
    // Termine(true) marks the screen finished and Termine(false) skipped; termine 0 leaves it not
    // ended.
    if (termine) ecran.pointage.Termine(termine == 1);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    Clique(ecran.Btn(bouton));

    const ResultatEcran r = ecran.Resultat();
    QCOMPARE(r.issue, issue);
    // The journal is filled only for a screen that has ended.
    QCOMPARE(r.journal, avecJournal
                            ? QStringLiteral("2024/03/15 Texte à trous : Les couleurs : rouge / rose vert")
                            : QString());
    // The counts are compared only when the issue is not Abandonne.
    if (issue != IssueEcran::Abandonne) {
      QCOMPARE(r.comptes.aTrouver, 3);
      QCOMPARE(r.comptes.trouves, 1);
      QCOMPARE(r.comptes.erreurs, 1);
    }
  }

  // ---- Sequences of effect sounds ----

  // A reaction of two waited sounds and a last one played on its own, step by step. Steps: G starts
  // it, F ends the oldest sound, C clicks "Vérifier", T types into the box and presses Enter, E
  // presses Escape, Q makes the next question end the oldest sound while it is open, D closes the
  // screen, X deletes it.
  void sequence_data() {
    QTest::addColumn<bool>("avecSons");
    QTest::addColumn<QString>("gestes");
    QTest::addColumn<QList<bool>>("reponses");
    QTest::addColumn<QStringList>("trace");
    // Building blocks of the expected traces: the start, the step after the first sound, and the
    // end of the chain after the second.
    const QStringList debut{QStringLiteral("état"), QStringLiteral("attend reussi01.wav")};
    const QStringList milieu{QStringLiteral("suite 1"), QStringLiteral("état"),
                             QStringLiteral("attend echec01.wav")};
    const QStringList fin{QStringLiteral("son fini"), QStringLiteral("suite 2"), QStringLiteral("état"),
                          QStringLiteral("joue possib01.wav"), QStringLiteral("après")};
    const QString sonFini = QStringLiteral("son fini");
    // The order a closing screen is expected to leave: FinEcran first, then the stop of the
    // sounds.
    const QString fermeture[] = {QStringLiteral("fin de l'écran"), QStringLiteral("arrêt des sons")};

    QTest::newRow("two sounds in order, the state shown at each step")
        << true << "GFF" << QList<bool>{} << debut + QStringList{sonFini} + milieu + fin;
    // C and T while a sound is waited for leave no trace; the same gestures act only once the
    // chain has ended, so "vérifier", "tape" and "entrée" appear only at the end.
    QTest::newRow("clicks and keys wait for the end")
        << true << "GCTFCTFCT" << QList<bool>{}
        << debut + QStringList{sonFini} + milieu + fin +
               QStringList{QStringLiteral("vérifier"), QStringLiteral("tape"), QStringLiteral("entrée")};
    QTest::newRow("Escape still asks; no: the sound is still waited for")
        << true << "GEFF" << QList<bool>{false}
        << debut + QStringList{QStringLiteral("question"), QStringLiteral("non"), sonFini} + milieu + fin;
    // A pupil without keys still gets home: a tap on "Abandonner", or beside it within its area.
    QTest::newRow("a tap on Abandonner still asks")
        << true << "GAFF" << QList<bool>{false}
        << debut + QStringList{QStringLiteral("question"), QStringLiteral("non"), sonFini} + milieu + fin;
    QTest::newRow("a tap beside Abandonner still asks")
        << true << "GBFF" << QList<bool>{false}
        << debut + QStringList{QStringLiteral("question"), QStringLiteral("non"), sonFini} + milieu + fin;
    QTest::newRow("the sound ends during the question; no: goes on after the answer")
        << true << "GQEF" << QList<bool>{false}
        << debut + QStringList{QStringLiteral("question"), sonFini, QStringLiteral("non")} + milieu + fin;
    QTest::newRow("the sound ends during the question; yes: the rest is dropped")
        << true << "GQEF" << QList<bool>{true}
        << debut + QStringList{QStringLiteral("question"), sonFini, QStringLiteral("oui"), fermeture[0],
                               fermeture[1]};
    // D during the first sound: the screen closes and the later Finit still runs the stored step,
    // but nothing after "son fini" reaches the trace.
    QTest::newRow("closed while a sound plays: the rest is dropped")
        << true << "GDF" << QList<bool>{} << debut + QStringList{fermeture[0], fermeture[1], sonFini};
    // X deletes the screen during the first sound; the stored step still runs on Finit and leaves
    // only "son fini".
    QTest::newRow("deleted while a sound plays: its end comes to nothing")
        << true << "GXF" << QList<bool>{} << debut + QStringList{sonFini};
    // Without the resource files nothing is waited for: the whole chain runs at once and the last
    // sound goes to JoueSon with an empty file name.
    QTest::newRow("no effect sounds in the resources: straight through")
        << false << "GCT" << QList<bool>{}
        << QStringList{QStringLiteral("état"),    QStringLiteral("suite 1"),  QStringLiteral("état"),
                       QStringLiteral("suite 2"), QStringLiteral("état"),     QStringLiteral("joue "),
                       QStringLiteral("après"),   QStringLiteral("vérifier"), QStringLiteral("tape"),
                       QStringLiteral("entrée")};
  }
  void sequence() {
    QFETCH(bool, avecSons);
    QFETCH(QString, gestes);
    QFETCH(QList<bool>, reponses);
    QFETCH(QStringList, trace);
    ProgrammeTest programme;
    // Writes the three effect sound files with a few bytes so the frame finds them; rows with
    // avecSons false leave them out.
    if (avecSons)
      for (const char* nom : {"reussi01.wav", "echec01.wav", "possib01.wav"})
        EcritOctets(DossierRessources + QLatin1String(nom), "RIFF");
    MediaPilote media;
    ConfirmationPendant confirmation;
    confirmation.reponses.assign(reponses.cbegin(), reponses.cend());
    // Held in a unique_ptr so X can delete the screen mid-sequence; media and confirmation are
    // declared first, so they outlive it.
    auto ecran = std::make_unique<EcranEssai>();
    ecran->show();
    QVERIFY(QTest::qWaitForWindowExposed(ecran.get()));
    // Focus on the input, so T's typing and Enter go where a pupil would type.
    ecran->saisie->setFocus();

    for (const QChar geste : gestes) {
      switch (geste.toLatin1()) {
        case 'G':
          ecran->Reagit(DeuxSonsPuisUnTroisieme(), [] { Trace() << QStringLiteral("après"); });
          break;
        case 'F':
          media.Finit();
          break;
        case 'C':
          Clique(ecran->Btn(EcranExercice::BtnVerifier));
          break;
        case 'T':
          QTest::keyClicks(ecran->saisie, QStringLiteral("x"));
          // "tape" is traced only when the character reached the input; the input is cleared so
          // the next T starts empty.
          if (!ecran->saisie->text().isEmpty()) Trace() << QStringLiteral("tape");
          ecran->saisie->clear();
          QTest::keyClick(ecran->saisie, Qt::Key_Return);
          break;
        case 'E':
          QTest::keyClick(ecran.get(), Qt::Key_Escape);
          break;
        case 'Q':
          // Arms the next question to end the oldest sound while it is open.
          confirmation.pendant = [&media] { media.Finit(); };
          break;
        case 'A':
        case 'B': {
          // A tap on "Abandonner" (A), or beside the word within its tap area (B).
          BoutonTexte* abandonner = ecran->Btn(EcranExercice::BtnAbandonner);
          abandonner->show();
          // For B the point is 4 pixels below the button, outside its own rectangle but inside its
          // tap area; ZoneTactile is in the scene's coordinates, hence mapToParent and a click
          // sent to the scene.
          const QPoint point = geste == QLatin1Char('A') ? abandonner->rect().center()
                                                          : QPoint(abandonner->width() / 2, abandonner->height() + 4);
          QVERIFY(abandonner->ZoneTactile().contains(abandonner->mapToParent(point)));
          QTest::mouseClick(geste == QLatin1Char('A') ? static_cast<QWidget*>(abandonner) : ecran->Scene(),
                            Qt::LeftButton, {},
                            geste == QLatin1Char('A') ? point : abandonner->mapToParent(point));
          break;
        }
        case 'D':
          ecran->reject();
          break;
        case 'X':
          ecran.reset();
          break;
        default:
          QFAIL(qPrintable(QStringLiteral("geste inconnu : ") + geste));
      }
    }
    QCOMPARE(Trace(), trace);
    QVERIFY(media.fins.empty());
    // After the last gesture the screen must no longer be in a sequence.
    if (ecran) QVERIFY(!ecran->EnSequence());
  }

  // ---- Question box ----

  void questionBoxReelle_data() {
    // numero selects the question text, checked against QuestionConfirmation.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("plein");
    QTest::addColumn<bool>("attendu");
    QTest::newRow("Oui") << 3 << QStringLiteral("Oui") << false << true;
    QTest::newRow("Non") << 1 << QStringLiteral("Non") << false << false;
    QTest::newRow("close box means Non, windowed") << 2 << QStringLiteral("fermer") << false << false;
    QTest::newRow("close box means Non, full screen") << 2 << QStringLiteral("fermer") << true << false;
    QTest::newRow("Escape means Non") << 3 << QStringLiteral("Echap") << true << false;
    QTest::newRow("Oui, full screen") << 3 << QStringLiteral("Oui") << true << true;
  }
  void questionBoxReelle() {
    QFETCH(int, numero);
    QFETCH(QString, reponse);
    QFETCH(bool, plein);
    QFETCH(bool, attendu);
    QString titre, texte;
    QSize taille;
    int ecartUnites = -1;
    // The callback gets the next Msagbox opened and answers it from inside, since
    // DemandeConfirmation returns only once the box is answered.
    SurProchaine<Msagbox>([&](Msagbox* boite) {
      titre = boite->windowTitle();
      texte = boite->Texte()->text();
      taille = boite->size();
      QCOMPARE(boite->palette().color(QPalette::Window), QColor(0xF0, 0xFF, 0xFF));
      QCOMPARE(boite->Oui()->text(), QStringLiteral("Oui"));
      QCOMPARE(boite->Non()->text(), QStringLiteral("Non"));
      QCOMPARE(boite->Oui()->y(), boite->Non()->y());
      // The gap between Oui and Non in thousandths of the box width; it must be 150 within 4.
      ecartUnites =
          qRound((boite->Non()->x() - boite->Oui()->geometry().right() - 1) * 1000.0 / boite->width());
      if (reponse == QLatin1String("Oui"))
        Clique(boite->Oui());
      else if (reponse == QLatin1String("Non"))
        Clique(boite->Non());
      else if (reponse == QLatin1String("Echap"))
        QTest::keyClick(boite, Qt::Key_Escape);
      else
        boite->close();
    });
    QCOMPARE(DemandeConfirmation(numero, plein), attendu);
    QCOMPARE(titre, QStringLiteral("Veldomar"));
    QCOMPARE(texte, QuestionConfirmation(numero));
    // Its size follows TailleQuestion for the same screen and window mode.
    QCOMPARE(taille, TailleQuestion(TailleEcranTest(), plein));
    QVERIFY(qAbs(ecartUnites - 150) <= 4);
  }

  void questionDuServiceInstalle() {
    ConfirmationTest confirmation;
    // Only two answers are queued: number 7 asks nothing and gives false, since only two questions
    // are recorded.
    confirmation.reponses = {true, false};
    QVERIFY(DemandeConfirmation(1, false));
    QVERIFY(!DemandeConfirmation(2, true));
    QVERIFY(!DemandeConfirmation(7, true));
    QCOMPARE(confirmation.questions, (QStringList{QStringLiteral("On recommence cet exercice ?"),
                                                  QStringLiteral("On passe cet écran ?")}));
    QCOMPARE(confirmation.pleinEcrans, (QList<bool>{false, true}));
  }

  void echapAvecLaVraieBoite() {
    EcranEssai ecran;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    QString texte;
    // The real box opened by Escape is answered with Oui, which must end in Abandonne.
    SurProchaine<Msagbox>([&texte](Msagbox* boite) {
      texte = boite->Texte()->text();
      Clique(boite->Oui());
    });
    QTest::keyClick(&ecran, Qt::Key_Escape);
    QCOMPARE(texte, QStringLiteral("On revient à l'accueil ?"));
    QCOMPARE(ecran.Resultat().issue, IssueEcran::Abandonne);
    QVERIFY(!ecran.isVisible());
  }

  // ---- Help ----

  // Each click on "Aide" opens the document and counts once in the screen's Pointage; the reader
  // follows the settings for full screen and the screen for where pictures lie.
  void aideOuvreLeLecteur_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("txt");
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<bool>("dansModule");
    QTest::addColumn<bool>("plein");  // the setting
    QTest::addColumn<bool>("avecPointage");
    QTest::addColumn<int>("aidesParClic");
    // The text reader gets the path unchanged; a path with backslashes reaches it with slashes.
    QTest::newRow("text document") << QStringLiteral("/c/exo/TXT_aide.txt")
                                   << QStringLiteral("/c/exo/TXT_aide.txt") << QString() << false << false
                                   << true << 1;
    QTest::newRow("rich text document, in a module, full screen setting")
        << QStringLiteral("/c/exo/RTF_aide.rtf") << QString() << QStringLiteral("/c/exo/RTF_aide.rtf") << true
        << true << true << 1;
    QTest::newRow("Windows path") << QStringLiteral("C:\\cours\\exo\\TXT_b.txt")
                                  << QStringLiteral("C:/cours/exo/TXT_b.txt") << QString() << true << false
                                  << true << 1;
    // The TXT in the folder name does not count: this file goes to neither reader.
    QTest::newRow("folder named TXT, other file")
        << QStringLiteral("/TXT_dossier/aide.pdf") << QString() << QString() << false << false << true << 1;
    // An empty tag opens nothing and counts nothing.
    QTest::newRow("no link") << QString() << QString() << QString() << false << false << true << 0;
    QTest::newRow("screen without a Pointage: opened, not counted")
        << QStringLiteral("/c/exo/TXT_aide.txt") << QStringLiteral("/c/exo/TXT_aide.txt") << QString()
        << false << false << false << 0;
  }
  // Set from the row before the screen is built, so the reader's full-screen flag is seen to
  // follow the setting.
  void aideOuvreLeLecteur() {
    QFETCH(QString, tag);
    QFETCH(QString, txt);
    QFETCH(QString, rtf);
    QFETCH(bool, dansModule);
    QFETCH(bool, plein);
    QFETCH(bool, avecPointage);
    QFETCH(int, aidesParClic);
    LecteurEspion lecteurTxt(QStringLiteral("TXT"));
    LecteurEspion lecteurRtf(QStringLiteral("RTF"));
    PleinEcranDefaut = plein;
    DemandeEcran demande = Demande(QStringLiteral("/c/exo/TRO_a.txt"));
    demande.dansModule = dansModule;
    EcranEssai ecran(demande);
    if (!avecPointage) ecran.SansPointage();
    ecran.Btn(7)->FixeTag(tag);
    ecran.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ecran));
    // Two clicks, so each click is seen to count and open once.
    Clique(ecran.Btn(7));
    Clique(ecran.Btn(7));
    // Each spy gets two requests exactly when the row expects a file for it, carrying the
    // setting's full-screen flag, the screen's module flag and an empty bilan.
    for (const auto& [espion, fichier] : {std::pair{&lecteurTxt, txt}, std::pair{&lecteurRtf, rtf}}) {
      QCOMPARE(espion->recues.size(), fichier.isEmpty() ? 0 : 2);
      for (const DemandeEcran& d : std::as_const(espion->recues)) {
        QCOMPARE(d.fichier, fichier);
        QCOMPARE(d.pleinEcran, plein);
        QCOMPARE(d.dansModule, dansModule);
        QVERIFY(d.bilan.isEmpty());
      }
    }
    QCOMPARE(ecran.Resultat().comptes.aides, 2 * aidesParClic);
    QCOMPARE(ecran.pointage.Aides(), avecPointage ? 2 * aidesParClic : 0);
    QVERIFY(ecran.isVisible());
  }

  void aideSansLecteurLeDit() {
    DialoguesTest dialogues;
    EcranEssai ecran;
    // With no RTF reader registered, the help still counts once and one message names the file.
    ecran.Aide(QStringLiteral("/c/exo/RTF_aide.rtf"));
    QCOMPARE(ecran.Resultat().comptes.aides, 1);
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.contains(QStringLiteral("RTF_aide.rtf")));
  }

  void afficheAide_data() {
    QTest::addColumn<QString>("aides");
    QTest::addColumn<QByteArray>("ecrit");
    // Entries are keyed by the kind in brackets; the matching entry's "|" becomes CRLF, and the
    // file is written with one byte for the accented letter.
    QTest::newRow("help of the kind") << QStringLiteral("[QCM_]Autre\r\n[TRO_]Trous|Deuxième ligne\r\n")
                                      << QByteArray("Trous\r\nDeuxi\xE8me ligne");
    // A kind with no entry still writes an empty file and opens it.
    QTest::newRow("missing help: an empty file, opened all the same")
        << QStringLiteral("[QCM_]Autre\r\n") << QByteArray();
  }
  void afficheAide() {
    QFETCH(QString, aides);
    QFETCH(QByteArray, ecrit);
    ProgrammeTest programme;
    OuvertureTest ouverture;
    DialoguesTest dialogues;
    EcritFichier(DossierRessources + QStringLiteral("aides.txt"), aides);
    AfficheAide(QStringLiteral("TRO_"));
    const QString fichier = DossierSorties + QStringLiteral("aide.txt");
    QCOMPARE(Octets(fichier), ecrit);
    // The file is opened through the open service as a local file URL, with no message shown.
    QCOMPARE(ouverture.urls, QList<QUrl>{QUrl::fromLocalFile(fichier)});
    QVERIFY(dialogues.messages.isEmpty());
  }

  void afficheConsigne_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void afficheConsigne() {
    QFETCH(bool, plein);
    ProgrammeTest programme;
    QString contenu;
    QList<DemandeEcran> recues;
    // The registered TXT reader reads the file while the request is being handled, since it
    // records the content from inside the callback.
    EnregistreLecteur(QStringLiteral("TXT"), [&](const DemandeEcran& d) {
      recues << d;
      contenu = LitFichier(d.fichier);
    });
    AfficheConsigne(QStringLiteral("Lis le texte.|Puis réponds."), plein);
    QCOMPARE(recues.size(), 1);
    // The instruction is written to a temporary file in DossierTampon and handed to the TXT
    // reader, with the full-screen flag passed in.
    QCOMPARE(recues[0].fichier, DossierTampon + QStringLiteral("plr_temp.txt"));
    QCOMPARE(recues[0].pleinEcran, plein);
    QVERIFY(!recues[0].dansModule);
    QVERIFY(recues[0].bilan.isEmpty());
    QCOMPARE(contenu, QStringLiteral("[AL] 2\r\n[FB] 0\r\n[FC] 0\r\n[FN] 0\r\n[FS] 10\r\n"
                                     "[TEXTE]Consigne||Lis le texte.|Puis réponds.\r\n"
                                     "[TH] 820\r\n[TW] 600\r\n[TX] 200\r\n[TY] 100\r\n"));
  }

  // ---- On-screen keyboard ----

  void clavierDispositions_data() {
    // M presses a shift key and A the order key.
    QTest::addColumn<QString>("touches");  // M shift, A order key
    QTest::addColumn<QString>("disposition");
    QTest::addColumn<QString>("ordre");
    QTest::newRow("start") << QString() << ClavierAzertyMinuscules << QStringLiteral("abcd");
    QTest::newRow("shift") << QStringLiteral("M") << ClavierAzertyMajuscules << QStringLiteral("abcd");
    QTest::newRow("shift twice") << QStringLiteral("MM") << ClavierAzertyMinuscules << QStringLiteral("abcd");
    QTest::newRow("order key") << QStringLiteral("A") << ClavierAbcMajuscules << QStringLiteral("azer");
    QTest::newRow("order key twice") << QStringLiteral("AA") << ClavierAzertyMinuscules
                                     << QStringLiteral("abcd");
    QTest::newRow("order, shift, order")
        << QStringLiteral("AMA") << ClavierAzertyMajuscules << QStringLiteral("abcd");
    QTest::newRow("shift, order") << QStringLiteral("MA") << ClavierAbcMinuscules << QStringLiteral("azer");
    QTest::newRow("alphabetical shift twice")
        << QStringLiteral("AMM") << ClavierAbcMajuscules << QStringLiteral("azer");
  }
  // Each row expects the given layout and order-key caption after its presses, and Reinitialise
  // brings the keyboard back to lowercase AZERTY.
  void clavierDispositions() {
    QFETCH(QString, touches);
    QFETCH(QString, disposition);
    QFETCH(QString, ordre);
    ClavierEcran clavier(QSize(676, 202), 1.0);
    clavier.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clavier));
    for (int k = 0; k < touches.size(); ++k)
      Clique(touches[k] == QLatin1Char('M') ? clavier.Maj(k % 2) : clavier.Ordre());
    QCOMPARE(clavier.Disposition(), disposition);
    // The order key shows "abcd" while the layout is AZERTY and "azer" while it is alphabetical.
    QCOMPARE(clavier.Ordre()->text(), ordre);
    clavier.Reinitialise();
    QCOMPARE(clavier.Disposition(), ClavierAzertyMinuscules);
  }

  void clavierTouches() {
    ClavierEcran clavier(QSize(676, 202), 1.0);
    clavier.show();
    QVERIFY(QTest::qWaitForWindowExposed(&clavier));
    QStringList recus;
    int effacements = 0, gauches = 0, droites = 0, utilisees = 0;
    connect(&clavier, &ClavierEcran::caractere, this, [&recus](const QString& c) { recus << c; });
    connect(&clavier, &ClavierEcran::effacement, this, [&effacements] { ++effacements; });
    connect(&clavier, &ClavierEcran::versLaGauche, this, [&gauches] { ++gauches; });
    connect(&clavier, &ClavierEcran::versLaDroite, this, [&droites] { ++droites; });
    connect(&clavier, &ClavierEcran::toucheUtilisee, this, [&utilisees] { ++utilisees; });

    // Key 2 turns grey while held and white again on release; that press and release count as one
    // use.
    BoutonTexte* e = clavier.Touche(2);
    QCOMPARE(e->Fond(), QColor(Qt::white));
    QTest::mousePress(e, Qt::LeftButton, {}, e->rect().center());
    QCOMPARE(e->Fond(), QColor(0xC0, 0xC0, 0xC0));
    QTest::mouseRelease(e, Qt::LeftButton, {}, e->rect().center());
    QCOMPARE(e->Fond(), QColor(Qt::white));
    Clique(clavier.Touche(36));
    Clique(clavier.Touche(10));
    Clique(clavier.Effacer());
    Clique(clavier.FlecheGauche());
    Clique(clavier.FlecheDroite());
    Clique(clavier.Maj(0));
    Clique(clavier.Touche(10));
    // Key 2 gave "é", key 36 (Espace) a space, key 10 "a", and after the shift key "A".
    QCOMPARE(recus, (QStringList{QStringLiteral("é"), QStringLiteral(" "), QStringLiteral("a"),
                                 QStringLiteral("A")}));
    QCOMPARE(effacements, 1);
    QCOMPARE(gauches, 1);
    QCOMPARE(droites, 1);
    // toucheUtilisee fired once per key used: key 2, 36, 10, erase, both arrows, shift and 10
    // again make 8.
    QCOMPARE(utilisees, 8);
    QCOMPARE(clavier.Touche(36)->accessibleName(), QStringLiteral("Espace"));
  }

  void clavierGeometrie() {
    const QSize panneau(676, 202);
    ClavierEcran clavier(panneau, 1.0);
    // A key is 1/14.5 of the panel width, 676 / 14.5 ≈ 46.6 pixels, and 0.22 of its height, 202 ×
    // 0.22 ≈ 44.4 pixels.
    const double l = panneau.width() / 14.5;
    const double h = panneau.height() * 0.22;
    const QRect t0 = clavier.Touche(0)->geometry();
    QVERIFY(Proche(t0.width(), qRound(l)));
    QVERIFY(Proche(t0.height(), qRound(h)));
    // Twelve key widths are centred across: (676 − 559.4) / 2 ≈ 58; four rows are centred down:
    // (202 − 177.8) / 2 ≈ 12.
    QVERIFY(Proche(t0.left(), qRound((panneau.width() - 12 * l) / 2)));
    QVERIFY(Proche(t0.top(), qRound((panneau.height() - 4 * h) / 2)));
    // Ten keys per row; each row starts l / 2.5 ≈ 18.6 pixels further right and one key height
    // lower.
    for (int rang = 1; rang < 4; ++rang) {
      const QRect t = clavier.Touche(rang * 10)->geometry();
      QVERIFY(Proche(t.left(), qRound(t0.left() + l / 2.5 * rang)));
      QVERIFY(Proche(t.top(), qRound(t0.top() + h * rang)));
    }
    // Erase follows key 9 and is 1.5 keys wide; the order key follows key 19, the right arrow key
    // 29, and one shift key 39, while the other shift key ends where key 30 starts.
    QCOMPARE(clavier.Effacer()->x(), clavier.Touche(9)->geometry().right() + 1);
    QVERIFY(Proche(clavier.Effacer()->width(), qRound(1.5 * l)));
    QCOMPARE(clavier.Ordre()->x(), clavier.Touche(19)->geometry().right() + 1);
    QCOMPARE(clavier.FlecheDroite()->x(), clavier.Touche(29)->geometry().right() + 1);
    QCOMPARE(clavier.FlecheGauche()->x(), t0.left());
    QCOMPARE(clavier.FlecheGauche()->y(), clavier.Touche(29)->y());
    QCOMPARE(clavier.Maj(0)->x(), clavier.Touche(39)->geometry().right() + 1);
    QCOMPARE(clavier.Maj(1)->geometry().right() + 1, clavier.Touche(30)->x());
    // No key covers another.
    QList<QWidget*> toutes;
    for (int i = 0; i < 40; ++i) toutes << clavier.Touche(i);
    toutes << clavier.Effacer() << clavier.Ordre() << clavier.FlecheGauche() << clavier.FlecheDroite()
           << clavier.Maj(0) << clavier.Maj(1);
    for (int i = 0; i < toutes.size(); ++i)
      for (int j = i + 1; j < toutes.size(); ++j)
        QVERIFY2(!toutes[i]->geometry().intersects(toutes[j]->geometry()),
                 qPrintable(toutes[i]->objectName() + QLatin1Char('/') + toutes[j]->objectName()));
    // At scale 1.0 the keys use a 24-pixel font.
    QCOMPARE(clavier.Touche(0)->font().pixelSize(), 24);
  }

  void clavierDansLEcran_data() {
    // The keyboard shows only when the setting is on and the screen asks for typing.
    QTest::addColumn<bool>("avecClavier");
    QTest::addColumn<bool>("saisie");
    QTest::addColumn<bool>("visible");
    QTest::newRow("setting on, typing") << true << true << true;
    QTest::newRow("setting on, no typing") << true << false << false;
    QTest::newRow("setting off") << false << true << false;
  }
  void clavierDansLEcran() {
    QFETCH(bool, avecClavier);
    QFETCH(bool, saisie);
    QFETCH(bool, visible);
    AvecClavier = avecClavier;
    EcranEssai ecran;
    ecran.show();
    ecran.MontreClavier(saisie);
    ClavierEcran* clavier = ecran.Clavier();
    QCOMPARE(clavier->isVisible(), visible);
    // Its place is checked even when it is hidden: 660 by 175 units, centred at 500 across, ending
    // 5 units above the bottom line.
    const QRectF u = ecran.RectUnites(clavier);
    QVERIFY(qAbs(u.width() - 660) < 1.5);
    QVERIFY(qAbs(u.height() - 175) < 1.5);
    QVERIFY(qAbs(u.center().x() - 500) < 1.5);
    QVERIFY(Proche(clavier->geometry().bottom() + 1, ecran.LigneBasse()->y() - ecran.PixelsY(5)));
    QCOMPARE(clavier->Disposition(), ClavierAzertyMinuscules);
  }

  // ---- Comment window ----

  void commentaire() {
    // The "|" in the text becomes a line break; the windowed window is 1024 by 165.
    Commentaire fenetre(QStringLiteral("Bravo !|Relis la consigne."), false);
    QVERIFY(!fenetre.PleinEcran());
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Commentaires"));
    QCOMPARE(fenetre.size(), QSize(1024, 165));
    QCOMPARE(fenetre.Texte()->toPlainText(), QStringLiteral("Bravo !\nRelis la consigne."));
    QVERIFY(fenetre.Texte()->isReadOnly());
    QCOMPARE(fenetre.Texte()->palette().color(QPalette::Text), QColor(0x80, 0x00, 0x80));
    QVERIFY(fenetre.Suite()->font().italic());
    // Suite ends at 985 units across, 985 × 1.024 ≈ 1009, and near 145 of 150 units down, 145 ×
    // 1.1 ≈ 160.
    QCOMPARE(fenetre.Suite()->geometry().right() + 1, qRound(985 * 1.024));
    QVERIFY(Proche(fenetre.Suite()->geometry().bottom() + 1, qRound(145 * 165 / 150.0)));
    QVERIFY(fenetre.Texte()->geometry().bottom() < fenetre.Suite()->y());
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    // Suite hides the window and empties its text.
    Clique(fenetre.Suite());
    QVERIFY(!fenetre.isVisible());
    QVERIFY(fenetre.Texte()->toPlainText().isEmpty());
  }

  void commentairePleinEcran() {
    Commentaire fenetre(QStringLiteral("x"), true);
    QVERIFY(fenetre.PleinEcran());
    // The full-screen size follows TailleCommentaire for the screen.
    QCOMPARE(fenetre.size(), TailleCommentaire(TailleEcranTest(), true));
  }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot; the moc
// include is required because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstEcranExercice)
#include "tst_ecran_exercice.moc"
