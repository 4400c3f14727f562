/*
 * Drives gap-fill screens through a test bench that writes a screen file and opens an ExoTrous on
 * it, then plays it as a pupil would: typing, Tab and Enter, taps on labels and gaps, drags, the
 * on-screen keyboard and the numbered buttons Btn(N). Each gap's state is checked three ways at
 * once: the model's Sens, the palette colours of its QLineEdit, and its accessible name. The
 * outcome is read from Decrit of the result, as "issue ATR n TRO n ERR n HLP n", from the journal
 * line, and from the calls and questions the bench's fakes record. An answer to a confirmation
 * question must be queued in b.confirmation.reponses before the click that asks it. Data-driven
 * slots pair a _data method that fills the columns with a test method that fetches them.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "players/trous/disposition_trous.h"
#include "players/trous/ecran_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// Fond and Encre read the Base and Text palette roles, which are the background and ink a gap box
// is actually painted with, so comparing them with a Teinte checks the colours applied rather than
// a stored state.
QColor Fond(const QLineEdit* s) { return s->palette().color(QPalette::Base); }
QColor Encre(const QLineEdit* s) { return s->palette().color(QPalette::Text); }

// Gap-fill screens opened on files of the bench's "exo/" folder.
struct Banc : BancEcran {
  // Fixes ExoTrous as the screen type so each test writes only the file content; the caller owns
  // the returned screen through the unique_ptr.
  std::unique_ptr<ExoTrous> Ouvre(const QString& contenu, const QString& nom = QStringLiteral("TRO_essai.txt")) {
    return BancEcran::Ouvre<ExoTrous>(nom, contenu);
  }
};

// Gap i shows what its state means: the model's Sens, the palette's colours for it, and its
// spoken name after its number.
bool MontreSens(const ExoTrous& e, int i, Sens sens) {
  const QLineEdit* s = e.SaisieTrou(i);
  const Teinte teinte = TeinteSaisie(sens);
  const QString etat = NomParle(sens);
  // One-based number, then ", " and the spoken state only when NomParle gives text. For example,
  // gap index 1 in Neutre gives "Trou 2", as the "to fill" row expects, and gap index 0 in Courant
  // gives "Trou 1, en cours".
  const QString nom = QStringLiteral("Trou %1").arg(i + 1) + (etat.isEmpty() ? QString() : QStringLiteral(", ") + etat);
  if (e.Modele().Trous()[i].sens == sens && Fond(s) == teinte.fond && Encre(s) == teinte.texte &&
      s->accessibleName() == nom)
    return true;
  // On any mismatch, the actual and expected values are logged before returning false, so a
  // failing QVERIFY shows which of the four channels differs.
  qWarning() << "trou" << i << int(e.Modele().Trous()[i].sens) << Fond(s) << Encre(s) << s->accessibleName()
             << "attendu" << int(sens) << teinte.fond << teinte.texte << nom;
  return false;
}

// A label shows whether it is the one chosen: in colour, and in what a screen reader says.
bool MontreChoix(const BoutonTexte* b, bool choisie) {
  // Labels take their tints from TeintePiece, while gaps use TeinteSaisie. An unchosen label
  // expects the Neutre tint and its bare caption as its name.
  const Sens sens = choisie ? Sens::Choisi : Sens::Neutre;
  const Teinte teinte = TeintePiece(sens);
  const QString nom = b->text() + (choisie ? QStringLiteral(", ") + NomParle(sens) : QString());
  if (b->Fond() == teinte.fond && b->Couleur() == teinte.texte && b->accessibleName() == nom) return true;
  qWarning() << b->text() << b->Fond() << b->Couleur() << b->accessibleName() << "attendu" << teinte.fond
             << teinte.texte << nom;
  return false;
}

// The visible label with that caption.
BoutonTexte* Etiquette(const ExoTrous& e, const QString& caption) {
  // Only visible labels count, because a placed label is hidden. A caption found again therefore
  // means the label is back in the pool, and a nullptr result lets tests check that a label has
  // left it.
  for (int i = 0; i < e.NombreEtiquettes(); ++i)
    if (e.EtiqAPlacer(i)->isVisible() && e.EtiqAPlacer(i)->text() == caption) return e.EtiqAPlacer(i);
  return nullptr;
}

BoutonTexte* Touche(ClavierEcran* clavier, const QString& caption) {
  // Scans key indices 0 to 39 for the caption and returns nullptr if no key carries it.
  for (int i = 0; i < 40; ++i)
    if (clavier->Touche(i)->text() == caption) return clavier->Touche(i);
  return nullptr;
}

// Sounds waited for call pendant as they start: the screen shows then what the pupil sees while
// they play.
class MediaPendant : public MediaTest {
 public:
  std::function<void()> pendant;
  // Runs pendant before handing the sound to MediaTest, so a check placed in pendant sees the
  // screen as it is when the sound starts, before fin has been passed on.
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override {
    if (pendant) pendant();
    MediaTest::JoueSonPuis(chemin, std::move(fin));
  }
};

}  // namespace

// Each slot builds its own Banc and screen.
class TstEcranTrous : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // How the state of a gap looks and sounds, whatever brought it there.
  void etatsDesTrous_data() {
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("trou");
    QTest::addColumn<int>("sens");
    QTest::addColumn<QColor>("fond");
    QTest::addColumn<QColor>("encre");
    QTest::addColumn<QString>("nom");
    // Expected tints as the rows use them: Neutre is marine on cyan, Courant white on magenta,
    // Juste green on white, Faux white on red, Montre marine on yellow, and Destination marine on
    // magenta.
    const QColor marine(0x00, 0x00, 0x80), cyan(0x00, 0xFF, 0xFF), magenta(0xFF, 0x00, 0xFF), jaune(0xFF, 0xFF, 0x00),
        blanc(0xFF, 0xFF, 0xFF), vert(0x00, 0x80, 0x00), rouge(0xFF, 0x00, 0x00);
    const QString saisie = QStringLiteral("[EXERCICE]Le {chat} {dort}.¶");
    QTest::newRow("to fill") << saisie << QStringList() << 1 << int(Sens::Neutre) << cyan << marine
                             << QStringLiteral("Trou 2");
    // With no action, the first gap is current as soon as the screen opens.
    QTest::newRow("typed into") << saisie << QStringList() << 0 << int(Sens::Courant) << magenta << blanc
                                << QStringLiteral("Trou 1, en cours");
    // These actions use JoueAction's syntax and name widgets, as in SaisieTrou0. Here "chat" is
    // right and "dors" wrong, so after Vérifier gap 0 is Juste.
    QTest::newRow("found") << saisie
                           << QStringList{QStringLiteral("saisie:SaisieTrou0:chat"),
                                          QStringLiteral("saisie:SaisieTrou1:dors"), QStringLiteral("texte:Vérifier")}
                           << 0 << int(Sens::Juste) << blanc << vert << QStringLiteral("Trou 1, bonne réponse");
    // "oui" is queued first so that the question raised by Passer gets its answer; the gap that
    // was skipped shows Faux.
    QTest::newRow("skipped") << saisie << QStringList{QStringLiteral("oui"), QStringLiteral("texte:Passer")} << 1
                             << int(Sens::Faux) << rouge << blanc << QStringLiteral("Trou 2, mauvaise réponse");
    // [MONTRER]1 fills in the answers before play, so gap 0 starts as Montre.
    QTest::newRow("shown before play") << QStringLiteral("[EXERCICE]{chat}¶[MONTRER]1¶") << QStringList() << 0
                                       << int(Sens::Montre) << jaune << marine
                                       << QStringLiteral("Trou 1, réponse montrée");
    // In [DRAG] mode, choosing the label "chat" marks the free gap as a possible destination.
    QTest::newRow("where the chosen label may go")
        << QStringLiteral("[EXERCICE]{chat}¶[DRAG]1¶") << QStringList{QStringLiteral("texte:chat")} << 0
        << int(Sens::Destination) << magenta << marine << QStringLiteral("Trou 1, destination possible");
    // Once the label is placed in gap 1, that gap is back to Neutre, with no suffix on its name.
    QTest::newRow("label placed") << QStringLiteral("[EXERCICE]{chat} {dort}¶[DRAG]1¶")
                                  << QStringList{QStringLiteral("texte:chat"), QStringLiteral("clic:SaisieTrou1")} << 1
                                  << int(Sens::Neutre) << cyan << marine << QStringLiteral("Trou 2");
    // In [SEQ] mode the label to place is already chosen, so gap 0 is a destination with no action
    // at all.
    QTest::newRow("where the next label goes")
        << QStringLiteral("[EXERCICE]{chat}¶[SEQ]1¶") << QStringList() << 0 << int(Sens::Destination) << magenta
        << marine << QStringLiteral("Trou 1, destination possible");
  }
  void etatsDesTrous() {
    QFETCH(QString, contenu);
    QFETCH(QStringList, actions);
    QFETCH(int, trou);
    QFETCH(int, sens);
    QFETCH(QColor, fond);
    QFETCH(QColor, encre);
    QFETCH(QString, nom);
    Banc b;
    auto e = b.Ouvre(contenu);
    // Each action must return an empty string before the state is checked.
    for (const QString& action : actions) QCOMPARE(JoueAction(*e, action, b.confirmation), QString());
    QCOMPARE(int(e->Modele().Trous()[trou].sens), sens);
    QCOMPARE(Fond(e->SaisieTrou(trou)), fond);
    QCOMPARE(Encre(e->SaisieTrou(trou)), encre);
    QCOMPARE(e->SaisieTrou(trou)->accessibleName(), nom);
  }

  // One screen played with the keyboard, as a pupil would.
  void saisieAuClavier() {
    Banc b;
    // Writes a stub chat.wav so that the entry [SON]Chat.WAV finds a file; the recorded call
    // carries the file's own lower-case name.
    EcritOctets(b.exo + QStringLiteral("chat.wav"), "RIFF");
    auto e =
        b.Ouvre(QStringLiteral("[TITRE]Le chat¶[CONSIGNE]Complète|les phrases.¶[EXERCICE]Le {chat} {dort}.¶"
                               "[SON]Chat.WAV¶"));
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Exercice à trous"));
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Complète les phrases."));
    // The sound, found whatever the case of its name, plays as the pupil starts.
    QCOMPARE(b.media.appels, QStringList{QStringLiteral("JoueMedia(%1chat.wav)").arg(b.exo)});
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5, 6}));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Complétez les trous"));
    QCOMPARE(e->NombreTrous(), 2);
    // Typing is limited to the answer's length, 4 for "chat"; recommencerGardeLeJournal shows
    // "chien" cut to "chie".
    QCOMPARE(e->SaisieTrou(0)->maxLength(), 4);
    QLineEdit* t0 = e->SaisieTrou(0);
    QLineEdit* t1 = e->SaisieTrou(1);
    QVERIFY(MontreSens(*e, 0, Sens::Courant));
    QVERIFY(MontreSens(*e, 1, Sens::Neutre));
    // Both gaps have the uniform width.
    QCOMPARE(t0->width(), t1->width());
    QVERIFY(t0->hasFocus());

    QTest::keyClicks(t0, QStringLiteral("chat"));
    QTest::keyClick(t0, Qt::Key_Tab);
    QVERIFY(t1->hasFocus());
    QVERIFY(MontreSens(*e, 0, Sens::Neutre));
    QVERIFY(MontreSens(*e, 1, Sens::Courant));
    QTest::keyClicks(t1, QStringLiteral("dorx"));
    // Once the last gap has text, Btn(1) appears and is used below to check the answers.
    QVERIFY(e->Btn(1)->isVisible());
    QVERIFY(!e->Btn(0)->isVisible() && !e->Btn(2)->isVisible());

    // The wrong gap is red while the failure sound plays to its end, then emptied.
    MediaPendant media;
    // Set by pendant when the failure sound starts: true only if gap 1 was then Faux and still
    // held "dorx".
    bool rougePendantLeSon = false;
    media.pendant = [&] { rougePendantLeSon = MontreSens(*e, 1, Sens::Faux) && t1->text() == QLatin1String("dorx"); };
    Clique(e->Btn(1));
    // The check button's failure sound is recorded with true as its second argument; the one
    // played while typing in autocorrection mode uses false.
    QCOMPARE(media.appels, QStringList{b.Son(SonEffet::Echec, true)});
    QVERIFY(rougePendantLeSon);
    QCOMPARE(t1->text(), QString());
    // After the sound, the wrong gap is emptied and becomes current again with focus, while the
    // right gap stays read-only and underlined.
    QVERIFY(MontreSens(*e, 1, Sens::Courant));
    QVERIFY(t1->hasFocus());
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QVERIFY(MontreSens(*e, 0, Sens::Juste));
    QVERIFY(t0->font().underline() && t0->isReadOnly());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(!e->Btn(1)->isVisible());
    // After one check: 2 to find, 1 found, 1 error, no help. The issue stays Ferme while the
    // screen is unfinished.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 2 TRO 1 ERR 1 HLP 0"));

    QTest::keyClicks(t1, QStringLiteral("dort"));
    Clique(e->Btn(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The journal keeps the wrong entry "dorx" in braces, not the right answer typed later.
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Exercice à trous : Le chat : ... {dorx}.... - "));
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    // Btn(2) closes the dialog as Accepted once the screen is finished.
    QCOMPARE(e->result(), int(QDialog::Accepted));
    // Closing changed nothing.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  void autocorrectionAuClavier() {
    Banc b;
    // [AUTOCORRECTION]1 judges each gap as soon as it is typed, with no check button.
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{un} {deux} {trois}¶[AUTOCORRECTION]1¶"));
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("un"));
    // Found: shown as written, and the next gap takes over.
    QVERIFY(e->SaisieTrou(1)->hasFocus());
    QVERIFY(MontreSens(*e, 0, Sens::Juste));
    // A found gap shrinks to its own text, while the gaps still to fill keep the uniform width.
    QVERIFY(e->SaisieTrou(0)->width() < e->SaisieTrou(1)->width());
    // A wrong answer of full length is emptied with the failure sound; no error counted.
    QTest::keyClicks(e->SaisieTrou(1), QStringLiteral("doux"));
    QCOMPARE(e->SaisieTrou(1)->text(), QString());
    QCOMPARE(b.media.appels.last(), b.Son(SonEffet::Echec, false));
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
    // Clicking gap 1 makes it current again, and its answer can then be typed.
    Clique(e->SaisieTrou(1));
    QCOMPARE(e->Modele().Courant(), 1);
    QVERIFY(MontreSens(*e, 1, Sens::Courant));
    QTest::keyClicks(e->SaisieTrou(1), QStringLiteral("deux"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
  }

  void clavierEcran() {
    Banc b;
    // Set before opening so the screen is built with its on-screen keyboard.
    AvecClavier = true;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} {dort}.¶"));
    ClavierEcran* clavier = e->Clavier();
    QVERIFY(clavier->isVisible());
    // Centred in the window, its bottom 5 units over LigneBasse.
    QVERIFY(qAbs(e->UnitesX(clavier->x()) - 170) <= 1.5);
    QVERIFY(qAbs(e->UnitesY(clavier->geometry().bottom() + 1) - (e->UnitesY(e->LigneBasse()->y()) - 5)) <= 1.5);
    // Five keys are tapped, but the "s" is dropped by the four-letter limit of the gap.
    for (const QString& c :
         {QStringLiteral("c"), QStringLiteral("h"), QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("s")})
      Clique(Touche(clavier, c));
    // No more than the longest answer.
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chat"));
    // Effacer removes the last character and keeps focus in the gap, with the cursor after "cha".
    Clique(clavier->Effacer());
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("cha"));
    QVERIFY(e->SaisieTrou(0)->hasFocus());
    QCOMPARE(e->SaisieTrou(0)->cursorPosition(), 3);
    // The arrow keys move the current gap right and left, and the next key tapped goes into the
    // gap that is current.
    Clique(clavier->FlecheDroite());
    QCOMPARE(e->Modele().Courant(), 1);
    Clique(Touche(clavier, QStringLiteral("d")));
    QCOMPARE(e->SaisieTrou(1)->text(), QStringLiteral("d"));
    Clique(clavier->FlecheGauche());
    QCOMPARE(e->Modele().Courant(), 0);

    b.confirmation.reponses = {true};
    // Btn(4) asks whether to skip. Answered yes, it hides the keyboard and ends as Passe, with ERR
    // 2 for the two gaps not found.
    Clique(e->Btn(4));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QVERIFY(!clavier->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 2 TRO 0 ERR 2 HLP 0"));
  }

  void clavierAvecImage() {
    Banc b;
    AvecClavier = true;
    // With a 300×200 picture, the keyboard is centred in the text area left of it, so its left
    // edge sits near 15 units.
    QVERIFY(EcritImage(b.exo + QStringLiteral("pre.png"), QSize(300, 200)));
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {pré}.¶[IMG]pre.png¶"));
    // Centred in the text area left of the picture.
    QVERIFY(qAbs(e->UnitesX(e->Clavier()->x()) - 15) <= 1.5);
  }

  // Label mode by single taps, then by dragging.
  void etiquettesAuClic() {
    Banc b;
    // Two answers plus the intruder "loup" give three labels in the pool above the text.
    auto e = b.Ouvre(QStringLiteral("[TITRE]Animaux¶[EXERCICE]Le {chat} et le {chien}.¶[DRAG]1¶[INTRUS]loup¶"));
    QCOMPARE(e->NombreEtiquettes(), 3);
    QVERIFY(e->LigneEtiquettes()->isVisible());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur une étiquette puis sur sa destination"));
    QLineEdit* t0 = e->SaisieTrou(0);
    QLineEdit* t1 = e->SaisieTrou(1);
    // In label mode the gaps are read-only and show a pointing hand, because they are filled by
    // taps.
    QVERIFY(t0->isReadOnly() && t1->isReadOnly());
    QCOMPARE(t0->cursor().shape(), Qt::PointingHandCursor);
    // The text starts under the pool.
    for (int i = 0; i < e->NombreEtiquettes(); ++i)
      QVERIFY(e->EtiqAPlacer(i)->geometry().bottom() < e->LigneEtiquettes()->y());
    QVERIFY(e->EtiqMot(0)->y() > e->LigneEtiquettes()->y());

    BoutonTexte* chien = Etiquette(*e, QStringLiteral("chien"));
    QVERIFY(MontreChoix(chien, false));
    Clique(chien);
    // The chosen label white on magenta.
    QCOMPARE(chien->Fond(), QColor(0xFF, 0x00, 0xFF));
    QCOMPARE(chien->Couleur(), QColor(0xFF, 0xFF, 0xFF));
    QVERIFY(MontreChoix(chien, true));
    QVERIFY(MontreChoix(Etiquette(*e, QStringLiteral("loup")), false));
    QVERIFY(MontreSens(*e, 0, Sens::Destination));
    QVERIFY(MontreSens(*e, 1, Sens::Destination));
    // Tapping a destination places the chosen label, hides it from the pool and returns every gap
    // to Neutre.
    Clique(t0);
    QCOMPARE(t0->text(), QStringLiteral("chien"));
    QVERIFY(!chien->isVisible());
    QVERIFY(MontreSens(*e, 0, Sens::Neutre));
    QVERIFY(MontreSens(*e, 1, Sens::Neutre));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur un élément placé pour l'annuler."));
    // A tap on a placed label takes it back.
    Clique(t0);
    QCOMPARE(t0->text(), QString());
    QVERIFY(chien->isVisible());

    // Puts the intruder into gap 1 so the check below has one wrong placement.
    Clique(Etiquette(*e, QStringLiteral("loup")));
    Clique(t1);
    // Dragging works too: press on the label, move over the gap, release there.
    BoutonTexte* chat = Etiquette(*e, QStringLiteral("chat"));
    const QPoint depart = chat->rect().center();
    const QPoint arrivee = chat->mapFromGlobal(t0->mapToGlobal(t0->rect().center()));
    // The move is built by hand so that it carries the held left button in its buttons state. The
    // release point is gap 0's centre mapped into the label's coordinates.
    QTest::mousePress(chat, Qt::LeftButton, {}, depart);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(arrivee), QPointF(chat->mapToGlobal(arrivee)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(chat, &bouge);
    QTest::mouseRelease(chat, Qt::LeftButton, {}, chat->mapFromGlobal(t0->mapToGlobal(t0->rect().center())));
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QVERIFY(!chat->isVisible());

    QVERIFY(e->Btn(1)->isVisible());
    // Cleared so that the comparison sees only the sounds played by this check.
    b.media.appels.clear();
    Clique(e->Btn(1));
    QCOMPARE(b.media.appels, QStringList{b.Son(SonEffet::Echec, true)});
    // The intruder went back to the pool; the right answer stays.
    QCOMPARE(t0->text(), QStringLiteral("chat"));
    QCOMPARE(t1->text(), QString());
    QVERIFY(Etiquette(*e, QStringLiteral("loup")));
    Clique(Etiquette(*e, QStringLiteral("chien")));
    Clique(t1);
    Clique(e->Btn(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // Once the screen is finished, the unused intruder is no longer in the pool.
    QVERIFY(!Etiquette(*e, QStringLiteral("loup")));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
    // The journal records the wrong placement "loup", not the answer placed later.
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Exercice à trous : Animaux : ... et le {loup}.... - "));
  }

  void sequentielAuClic() {
    Banc b;
    auto e =
        b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} et le {chien}.¶[SEQ]1¶[INTRUS]chien/chat¶"
                               "[AUTOCORRECTION]1¶"));
    QCOMPARE(e->NombreEtiquettes(), 1);
    BoutonTexte* etiquette = e->EtiqAPlacer(0);
    QCOMPARE(etiquette->text(), QStringLiteral("chien"));
    // The label to place is always the chosen one.
    QVERIFY(MontreChoix(etiquette, true));
    QVERIFY(MontreSens(*e, 0, Sens::Destination));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur la destination"));
    // "chien" is wrong for gap 0, so the failure sound plays and the gap stays empty; this tap is
    // the error counted in the final result.
    Clique(e->SaisieTrou(0));
    QCOMPARE(b.media.appels.last(), b.Son(SonEffet::Echec, false));
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    Clique(e->SaisieTrou(1));
    QCOMPARE(e->SaisieTrou(1)->text(), QStringLiteral("chien"));
    QVERIFY(MontreSens(*e, 1, Sens::Juste));
    QCOMPARE(etiquette->text(), QStringLiteral("chat"));
    QVERIFY(MontreChoix(etiquette, true));
    // Enter on a gap box does what a tap does.
    e->SaisieTrou(0)->setFocus();
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Return);
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!etiquette->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  void montrerPuisCommencer() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]Le {chat} et le {chien}.¶[DRAG]1¶[MONTRER]1¶"));
    // While the answers are shown, only Btn(0) is visible and the label pool is hidden.
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    for (int i = 0; i < e->NombreEtiquettes(); ++i) QVERIFY(!e->EtiqAPlacer(i)->isVisible());
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chat"));
    QVERIFY(MontreSens(*e, 0, Sens::Montre));
    QVERIFY(e->SaisieTrou(0)->isReadOnly());
    // Shown answers take their own width.
    QVERIFY(e->SaisieTrou(0)->width() < e->SaisieTrou(1)->width());
    // Btn(0) starts play: the shown answers are cleared, the gaps go back to Neutre at the uniform
    // width, and the labels appear.
    Clique(e->Btn(0));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    QVERIFY(MontreSens(*e, 0, Sens::Neutre));
    QCOMPARE(e->SaisieTrou(0)->width(), e->SaisieTrou(1)->width());
    for (int i = 0; i < e->NombreEtiquettes(); ++i) QVERIFY(e->EtiqAPlacer(i)->isVisible());
  }

  void imageALaDroite() {
    Banc b;
    // A 600×200 picture is wide, so it takes the full 280-unit frame starting at 705. Its top sits
    // 15 units below LigneEtiquettes.
    QVERIFY(EcritImage(b.exo + QStringLiteral("pre.png"), QSize(600, 200)));
    const QString texte = QStringLiteral(
        "Un long texte qui va bien plus loin que la moitié de la largeur de "
        "l'écran, avec un {trou} au bout de la ligne et encore des mots.");
    auto avec = b.Ouvre(QStringLiteral("[EXERCICE]") + texte + QStringLiteral("¶[IMG]pre.png¶[FS]5¶"));
    QLabel* apercu = avec->Apercu();
    QVERIFY(apercu->isVisible());
    const QRectF r = avec->RectUnites(apercu);
    QVERIFY(qAbs(r.left() - 705) <= 1 && qAbs(r.width() - 280) <= 1);
    // A wide picture keeps the frame's top.
    QVERIFY(qAbs(r.top() - (avec->UnitesY(avec->LigneEtiquettes()->y()) + 15)) <= 1.5);
    double droite = 0;
    for (int i = 0; i < avec->NombreMots(); ++i) droite = qMax(droite, avec->RectUnites(avec->EtiqMot(i)).right());
    // With a picture, no word and no gap passes DroiteTexteImage, allowing one unit of rounding.
    QVERIFY(droite <= DroiteTexteImage + 1);
    QVERIFY(avec->RectUnites(avec->SaisieTrou(0)).right() <= DroiteTexteImage + 1);

    // A missing picture hides the preview, and the same text then runs past DroiteTexteImage up to
    // DroiteTexte.
    auto sans = b.Ouvre(QStringLiteral("[EXERCICE]") + texte + QStringLiteral("¶[IMG]absente.png¶[FS]5¶"));
    QVERIFY(!sans->Apercu()->isVisible());
    droite = 0;
    for (int i = 0; i < sans->NombreMots(); ++i) droite = qMax(droite, sans->RectUnites(sans->EtiqMot(i)).right());
    QVERIFY(droite > DroiteTexteImage + 1);
    QVERIFY(droite <= DroiteTexte + 1);
  }

  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    QTest::newRow("no gap") << QStringLiteral("[EXERCICE]Pas de trou ici.¶");
    QTest::newRow("empty text") << QStringLiteral("[TITRE]Rien¶");
    // Unclosed or empty braces give no gap, so the screen is as empty as one with no text.
    QTest::newRow("only malformed gaps") << QStringLiteral("[EXERCICE]Un {trou|mal fermé} et {}.¶");
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    Banc b;
    auto e = b.Ouvre(contenu);
    // The screen shows exactly one message box, and only Btn(2), the close button, is left.
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Veldomar - Exercice à trous"));
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    // Nothing to count: the screen hands back no result.
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
    QCOMPARE(e->Resultat().journal, QString());
  }

  // Odd files open, play and end without a crash or a hang.
  void fichiersExtremes_data() {
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<int>("trous");
    QString beaucoup;
    // 150 gaps, named m0 to m149, each becoming a label in [DRAG] mode.
    for (int i = 0; i < 150; ++i) beaucoup += QStringLiteral("{m%1} ").arg(i);
    QTest::newRow("150 labels") << QStringLiteral("[EXERCICE]") + beaucoup + QStringLiteral("¶[DRAG]1¶") << 150;
    // Nested and stray braces are expected to yield exactly two gaps.
    QTest::newRow("braces everywhere") << QStringLiteral("[EXERCICE]{{{a}}} }{ {|} {b{c}¶[SEQ]1¶") << 2;
    QTest::newRow("a word wider than the screen")
        << QStringLiteral("[EXERCICE]") + QString(400, QLatin1Char('x')) + QStringLiteral(" {y}¶[FS]16¶") << 1;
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
    // Taps every gap and every visible label whatever the mode, then skips with a queued yes. The
    // result may be Passe or Fini, depending on what the taps completed.
    for (int i = 0; i < e->NombreTrous(); ++i) Clique(e->SaisieTrou(i));
    for (int i = 0; i < e->NombreEtiquettes(); ++i)
      if (e->EtiqAPlacer(i)->isVisible()) Clique(e->EtiqAPlacer(i));
    b.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    const ResultatEcran r = e->Resultat();
    // Whatever the file, the count to find must equal the number of gaps that were built.
    QCOMPARE(r.comptes.aTrouver, trous);
    QVERIFY(r.issue == IssueEcran::Passe || r.issue == IssueEcran::Fini);
  }

  void fichierAbsent() {
    Banc b;
    // Built directly on a missing file, the screen reports "Exercice vide !" once and has no gaps.
    ExoTrous e(nullptr, Demande(b.exo + QStringLiteral("TRO_absent.txt")));
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(e.NombreTrous(), 0);
  }

  void abandonnerParEchap() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{a} {b}¶"));
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("a"));
    // With no answer queued, the first Escape asks and the screen stays open; the second, answered
    // yes, closes it.
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Escape);
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On revient à l'accueil ?")});
    QVERIFY(e->isVisible());
    b.confirmation.reponses = {true};
    QTest::keyClick(e->SaisieTrou(0), Qt::Key_Escape);
    QVERIFY(!e->isVisible());
    // The module stops; nothing of the screen is logged.
    QCOMPARE(e->Resultat().issue, IssueEcran::Abandonne);
    QCOMPARE(e->Resultat().journal, QString());
    QVERIFY(b.media.appels.contains(QStringLiteral("ArreteMedias()")));
  }

  void recommencerGardeLeJournal() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[TITRE]R¶[EXERCICE]Le {chat} dort.¶"));
    // The four-letter limit cuts "chien" to "chie", which the check then counts as one error.
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chien"));
    QCOMPARE(e->SaisieTrou(0)->text(), QStringLiteral("chie"));
    Clique(e->Btn(1));
    QCOMPARE(e->Modele().Erreurs(), 1);
    QLineEdit* ancien = e->SaisieTrou(0);
    // With no answer queued, the restart question changes nothing, and the same gap widget is
    // still there.
    Clique(e->Btn(5));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On recommence cet exercice ?")});
    QCOMPARE(e->SaisieTrou(0), ancien);
    b.confirmation.reponses = {true};
    // Answered yes, the screen is rebuilt with new gap widgets and the error count reset to 0.
    Clique(e->Btn(5));
    QCOMPARE(e->NombreTrous(), 1);
    QVERIFY(e->SaisieTrou(0) != ancien);
    QCOMPARE(e->Modele().Erreurs(), 0);
    QCOMPARE(e->SaisieTrou(0)->text(), QString());
    QTest::keyClicks(e->SaisieTrou(0), QStringLiteral("chat"));
    Clique(e->Btn(1));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
    // The journal still shows "chie" from before the restart, as the test's name says.
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Exercice à trous : R : ...Le {chie} dort.... - "));
  }

  // "Aide" counts in the screen's result and opens the linked document, as part of the module when
  // the screen is.
  void aideCompteEtOuvre_data() {
    QTest::addColumn<bool>("dansModule");
    QTest::newRow("course screen") << false;
    QTest::newRow("module screen") << true;
  }
  void aideCompteEtOuvre() {
    QFETCH(bool, dansModule);
    Banc b;
    // Records each request made to open a TXT document, with its file, module flag and full-screen
    // flag.
    LecteurEspion lecteur(QStringLiteral("TXT"));
    const QString aide = b.Ecrit(QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide¶"));
    DemandeEcran demande =
        Demande(b.Ecrit(QStringLiteral("TRO_essai.txt"), QStringLiteral("[EXERCICE]{a}¶[LIEN]TXT_aide.txt¶")));
    demande.dansModule = dansModule;
    ExoTrous e(nullptr, demande);
    e.show();
    // The [LIEN] entry makes Btn(7) visible; each tap opens the document and counts one help, so
    // two taps give HLP 2.
    QVERIFY(e.Btn(7)->isVisible());
    Clique(e.Btn(7));
    Clique(e.Btn(7));
    QCOMPARE(lecteur.recues.size(), 2);
    QCOMPARE(lecteur.recues[0].fichier, aide);
    // The module flag of the request is passed on to the document that is opened, and it is never
    // opened full screen.
    QCOMPARE(lecteur.recues[0].dansModule, dansModule);
    QVERIFY(!lecteur.recues[0].pleinEcran);
    QCOMPARE(e.Modele().Aides(), 2);
    QTest::keyClicks(e.SaisieTrou(0), QStringLiteral("a"));
    Clique(e.Btn(1));
    QCOMPARE(Decrit(e.Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 2"));
  }

  void liensHorsDuDossierIgnores() {
    Banc b;
    // Both the linked document and the sound are written one folder above exo, reached through
    // ".." with either kind of slash.
    EcritFichier(b.exo + QStringLiteral("../TXT_dehors.txt"), QStringLiteral("[TEXTE]x\r\n"));
    EcritOctets(b.exo + QStringLiteral("../dehors.wav"), "RIFF");
    auto e = b.Ouvre(QStringLiteral("[EXERCICE]{a}¶[LIEN]..\\TXT_dehors.txt¶[SON]../dehors.wav¶"));
    // Neither link is honoured: buttons 6 and 7 stay hidden and no sound is requested.
    QVERIFY(!e->Btn(6)->isVisible());
    QVERIFY(!e->Btn(7)->isVisible());
    QVERIFY(b.media.appels.isEmpty());
  }

  void pleinEcran() {
    Banc b;
    ExoTrous e(nullptr,
               Demande(b.Ecrit(QStringLiteral("TRO_p.txt"), QStringLiteral("[EXERCICE]Le {chat}.¶[FS]10¶")), true));
    QVERIFY(e.PleinEcran());
    // Fonts follow the height of the window: 24 points at the scale of the screen.
    QCOMPARE(e.PoliceTexte().pixelSize(), qRound(24 * 96.0 / 72.0 * e.FacteurEchelle()));
    QCOMPARE(e.SaisieTrou(0)->font().pixelSize(), e.PoliceTexte().pixelSize());
  }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstEcranTrous)
#include "tst_ecran_trous.moc"
