#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include "players/reconstitution/ecran_reconstitution.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

constexpr int Placer = EcranExercice::BtnVerifier;
constexpr int Ecouter = EcranExercice::BtnRepeter;
constexpr int Apercu = ExoReconstitution::BtnApercu;

const QColor Noir(0x00, 0x00, 0x00);
const QColor Violet(0x80, 0x00, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);

const QString Chat = QStringLiteral(
    "[TITRE]Le chat¶[CONSIGNE]Retrouve|le texte.¶[EXERCICE]{Le} chat dort. Le chat "
    "rêve.¶[FS]7¶");

QString Puces(int n) { return QString(n, QChar(0x2022)); }

// The label of the n-th piece holding texte.
QLabel* Mot(const ExoReconstitution& e, const QString& texte, int n = 0) {
  const auto& pieces = e.Modele().Pieces();
  for (int i = 0; i < pieces.size(); ++i)
    if (pieces[i].texte == texte && n-- == 0) return e.EtiqMot(i);
  return nullptr;
}

QColor Encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// Types a word in the text box (the keys QTest knows, the others inserted) and presses a key,
// Enter by default.
void Tape(ExoReconstitution& e, const QString& mot, Qt::Key touche = Qt::Key_Return) {
  for (const QChar c : mot) {
    if (c.unicode() < 0x80)
      QTest::keyClick(e.SaisieMot(), c.toLatin1());
    else
      e.SaisieMot()->insert(QString(c));
  }
  QTest::keyClick(e.SaisieMot(), touche);
}

BoutonTexte* Touche(ClavierEcran* clavier, const QString& caption) {
  for (int i = 0; i < 40; ++i)
    if (clavier->Touche(i)->text() == caption) return clavier->Touche(i);
  return nullptr;
}

// The label's rectangle in the area's viewport.
QRect DansLaVue(const ExoReconstitution& e, const QLabel* l) {
  return QRect(l->mapTo(e.ZoneTexte()->viewport(), QPoint()), l->size());
}

bool EnVue(const ExoReconstitution& e, const QLabel* l) {
  return e.ZoneTexte()->viewport()->rect().contains(DansLaVue(e, l));
}

QString LongTexte() {
  QStringList lignes;
  for (int i = 0; i < 30; ++i)
    lignes << QStringLiteral("Ligne %1 : le petit chat gris dort au soleil près de la fenêtre.").arg(i);
  return lignes.join(QLatin1Char('|')) + QStringLiteral(" Fin");
}

}  // namespace

class TstEcranReconstitution : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The places of the screen, windowed and full screen: the top row, the instruction, the text
  // under LigneConsigne and left of the list, the input row centred on 265.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    BancEcran banc;
    EcritOctets(banc.exo + QStringLiteral("chat.wav"), "RIFF");
    banc.Ecrit(QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide¶"));
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"),
                                           Chat + QStringLiteral("[SON]chat.wav¶[LIEN]TXT_aide.txt¶"), plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Reconstitution de texte"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{Placer, 3, 4, Ecouter, 7, Apercu}));
    // No sound at the start: "Ecouter" plays it.
    QVERIFY(banc.media.appels.isEmpty());

    // Top row from the right, 10 units apart; "Ecouter" light green.
    const auto droite = [&e](const QWidget* w) { return e->RectUnites(w).right(); };
    const auto gauche = [&e](const QWidget* w) { return e->RectUnites(w).left(); };
    BoutonTexte* abandonner = e->Btn(3);
    QVERIFY(qAbs(droite(abandonner) - 985) <= 1.5);
    QVERIFY(qAbs(gauche(abandonner) - 10 - droite(e->Btn(4))) <= 1.5);
    QVERIFY(qAbs(gauche(e->Btn(4)) - 10 - droite(e->Btn(Ecouter))) <= 1.5);
    QCOMPARE(e->Btn(Ecouter)->text(), QStringLiteral("Ecouter"));
    QCOMPARE(e->Btn(Ecouter)->Fond(), Couleurs::BoutonAide);
    QCOMPARE(e->Btn(Placer)->text(), QStringLiteral("Placer"));
    QCOMPARE(e->Btn(Apercu)->text(), QStringLiteral("Aperçu"));
    QVERIFY(!e->Btn(EcranExercice::BtnRecommencer)->isVisible());
    // The instruction on the left of the top row.
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Retrouve le texte."));
    QVERIFY(qAbs(gauche(e->EtiqConsigne()) - 15) <= 1.5);
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->LigneConsigne()->y());
    QVERIFY(e->EtiqConsigne()->geometry().right() < e->Btn(Ecouter)->x());
    // Bottom row.
    QVERIFY(qAbs(gauche(e->Btn(7)) - 15) <= 1.5);
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Les mots peuvent être saisis dans le désordre"));

    // The input row, in this order, 10 units apart, centred.
    const QList<QWidget*> rangee = {e->Btn(Apercu), e->NombreApercus(), e->EtiqSaisie(), e->SaisieMot(),
                                    e->Btn(Placer)};
    for (int i = 0; i < rangee.size(); ++i) {
      QVERIFY(rangee[i]->isVisible());
      QVERIFY(qAbs(e->RectUnites(rangee[i]).center().y() - 265) <= 1.5);
      if (i > 0) QVERIFY(qAbs(gauche(rangee[i]) - droite(rangee[i - 1]) - 10) <= 1.5);
    }
    QVERIFY(qAbs((gauche(rangee.first()) + droite(rangee.last())) / 2 - 500) <= 1.5);
    QVERIFY(qAbs(e->RectUnites(e->SaisieMot()).width() - 200) <= 1.5);
    QCOMPARE(e->SaisieMot()->palette().color(QPalette::Text), QColor(0x00, 0x00, 0xC0));
    QVERIFY(e->EtiqSaisie()->font().italic());
    QCOMPARE(e->EtiqSaisie()->text(), QStringLiteral("Saisissez un mot du texte :"));
    QCOMPARE(e->NombreApercus()->text(), QStringLiteral("1"));
    QCOMPARE(Encre(e->NombreApercus()), Vert);
    QVERIFY(e->SaisieMot()->hasFocus());

    // The text under LigneConsigne, above the input row, left of the list of wrong words.
    const QRectF zone = e->RectUnites(e->ZoneTexte());
    QVERIFY(qAbs(zone.left() - 15) <= 1.5);
    QVERIFY(qAbs(zone.top() - (e->UnitesY(e->LigneConsigne()->y()) + 5)) <= 1.5);
    QVERIFY(e->ZoneTexte()->geometry().bottom() < e->Btn(Apercu)->y());
    QVERIFY(e->ZoneTexte()->geometry().bottom() < e->SaisieMot()->y());
    const QRectF liste = e->RectUnites(e->ListePoubelle());
    QVERIFY(qAbs(liste.right() - 985) <= 1.5);
    QVERIFY(qAbs(liste.width() - 1000 / 6.0) <= 1.5);
    QVERIFY(qAbs(liste.height() - 200) <= 1.5);
    QVERIFY(qAbs(liste.top() - (e->UnitesY(e->LigneConsigne()->y()) + 15)) <= 1.5);
    QVERIFY(zone.right() <= liste.left() - 5 + 1);
    QVERIFY(!e->ListePoubelle()->isVisible());

    // The words to find black bullets, the given word and the punctuation as written, in
    // reading order on one line.
    QCOMPARE(Mot(*e, QStringLiteral("Le"))->text(), QStringLiteral("Le"));
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->text(), Puces(4));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"))), Noir);
    QCOMPARE(Mot(*e, QStringLiteral("rêve"))->text(), Puces(4));
    QCOMPARE(Mot(*e, QStringLiteral("."))->text(), QStringLiteral("."));
    int x = -1;
    for (int i = 0; i < e->NombreMots(); ++i) {
      QLabel* l = e->EtiqMot(i);
      if (!l) continue;
      QVERIFY(l->isVisible());
      QCOMPARE(l->y(), Mot(*e, QStringLiteral("Le"))->y());
      QVERIFY(l->x() > x);
      x = l->x();
    }
    QVERIFY(!e->ZoneTexte()->verticalScrollBar()->isVisible());
    // The text's font: "[FS]7" is 18 points, scaled with the screen.
    QCOMPARE(e->PoliceTexte().pixelSize(), qRound(18 * 96.0 / 72.0 * e->FacteurEchelle()));
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->font().pixelSize(), e->PoliceTexte().pixelSize());
  }

  // One screen played from the keys: Enter and the blank place a word, "-" is typed, a wrong
  // word waits for the failure sound and goes into the list, Enter at the end closes.
  void auClavier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(
        QStringLiteral("REC_chat.txt"),
        QStringLiteral("[TITRE]Chat¶[EXERCICE]Le chat est peut-être là ; le chat dort.¶"));
    QCOMPARE(e->Modele().Points().ATrouver(), 8);
    QLineEdit* saisie = e->SaisieMot();
    QVERIFY(saisie->hasFocus());
    Tape(*e, QStringLiteral("chat"));
    QCOMPARE(saisie->text(), QString());
    for (int n : {0, 1}) {
      QCOMPARE(Mot(*e, QStringLiteral("chat"), n)->text(), QStringLiteral("chat"));
      QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"), n)), Vert);
    }
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 6 à trouver."));
    QVERIFY(saisie->hasFocus());
    // The blank places too; "-" is typed.
    Tape(*e, QStringLiteral("peut-être"), Qt::Key_Space);
    QCOMPARE(Mot(*e, QStringLiteral("peut-être"))->text(), QStringLiteral("peut-être"));
    QCOMPARE(saisie->text(), QString());
    // A blank in an empty box is not typed.
    QTest::keyClick(saisie, Qt::Key_Space);
    QCOMPARE(saisie->text(), QString());
    QVERIFY(banc.media.appels.isEmpty());

    // A wrong word: the input row goes while the failure sound plays, the word shows in the list.
    bool pendant = false;
    struct MediaPendant : MediaTest {
      std::function<void()> rappel;
      void JoueSonPuis(const QString& chemin, std::function<void()> fin) override {
        if (rappel) rappel();
        MediaTest::JoueSonPuis(chemin, std::move(fin));
      }
    } media;
    media.rappel = [&] {
      pendant = !e->SaisieMot()->isVisible() && !e->Btn(Placer)->isVisible() && e->ListePoubelle()->isVisible() &&
                !e->Btn(4)->isVisible();
    };
    Tape(*e, QStringLiteral("chien"));
    QCOMPARE(media.appels, QStringList{BancEcran::Son(SonEffet::Echec, true)});
    QVERIFY(pendant);
    QListWidget* liste = e->ListePoubelle();
    QCOMPARE(liste->count(), 1);
    QCOMPARE(liste->item(0)->text(), QStringLiteral("chien"));
    QVERIFY(liste->font().strikeOut());
    QCOMPARE(liste->palette().color(QPalette::Text), Rouge);
    QVERIFY(saisie->isVisible() && saisie->hasFocus());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 5 à trouver."));
    // Twice: listed twice.
    Tape(*e, QStringLiteral("chien"));
    QCOMPARE(liste->count(), 2);

    for (const char* mot : {"Le", "est", "là", "le", "dort"}) Tape(*e, QString::fromUtf8(mot));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!saisie->isVisible());
    QVERIFY(e->Btn(2)->hasFocus());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 8 TRO 8 ERR 2 HLP 0"));
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Reconstitution de texte : Chat : chien / chien / "));
    // With the area free of the input row, the text takes its room down to LigneBasse.
    QVERIFY(e->ZoneTexte()->geometry().bottom() > e->PixelsY(400));
    QVERIFY(e->ZoneTexte()->geometry().bottom() < e->LigneBasse()->y());
    // Enter held down does not close it; Enter does.
    QKeyEvent repetee(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(e->Btn(2), &repetee);
    QVERIFY(e->isVisible());
    QTest::keyClick(e->Btn(2), Qt::Key_Return);
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
  }

  // From the keys alone: Tab goes from the text box to the buttons of the input row, as the frame
  // orders them ("Aperçu", then "Placer"), and round to the text's area; Space presses them; the
  // focus comes back to the box after a word placed and after a preview.
  void tabulation() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    QVERIFY(e->SaisieMot()->hasFocus());
    QTest::keyClicks(e->SaisieMot(), QStringLiteral("dort"));
    QTest::keyClick(e->SaisieMot(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Btn(Apercu));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Btn(Placer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Mot(*e, QStringLiteral("dort"))->text(), QStringLiteral("dort"));
    QVERIFY(e->SaisieMot()->hasFocus());
    QTest::keyClick(e->SaisieMot(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e->ZoneTexte());
    QTest::keyClick(e->ZoneTexte(), Qt::Key_Tab);
    QVERIFY(e->SaisieMot()->hasFocus());
    // "Placer" greyed: Tab goes past it.
    QStringList vus;
    for (int i = 0; i < 8; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (auto* b = qobject_cast<BoutonTexte*>(QApplication::focusWidget())) vus << b->text();
    }
    QVERIFY(!vus.contains(QStringLiteral("Placer")));
    QCOMPARE(vus.mid(0, 3), (QStringList{"Aperçu", "Passer", "Abandonner"}));
    for (int i = 0; i < 8 && QApplication::focusWidget() != e->Btn(Apercu); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(e->Minuterie()->isActive());
    QMetaObject::invokeMethod(e->Minuterie(), "timeout");
    QVERIFY(e->SaisieMot()->hasFocus());
  }

  // "Placer" can be pressed only when the box holds something but blanks.
  void boutonPlacer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    BoutonTexte* placer = e->Btn(Placer);
    QVERIFY(placer->isVisible());
    QVERIFY(!placer->isEnabled());
    QCOMPARE(placer->palette().color(QPalette::Disabled, QPalette::WindowText), Couleurs::BoutonInactif);
    e->SaisieMot()->setText(QStringLiteral("   "));
    QVERIFY(!placer->isEnabled());
    Clique(placer);
    QCOMPARE(e->Modele().Points().Erreurs(), 0);
    e->SaisieMot()->setText(QStringLiteral(" rêve "));
    QVERIFY(placer->isEnabled());
    Clique(placer);
    QCOMPARE(Mot(*e, QStringLiteral("rêve"))->text(), QStringLiteral("rêve"));
    QCOMPARE(e->SaisieMot()->text(), QString());
    QVERIFY(!placer->isEnabled());
    // Enter in an empty box does nothing.
    QTest::keyClick(e->SaisieMot(), Qt::Key_Return);
    QCOMPARE(e->Modele().Points().Erreurs(), 0);
    QVERIFY(e->ListePoubelle()->isHidden());
  }

  // What a screen reader says: hidden words by their length, found words with their meaning, the
  // prompt of the text box, the previews left, the wrong words.
  void accessibilite() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->accessibleName(), QStringLiteral("mot caché de 4 lettres"));
    QCOMPARE(Mot(*e, QStringLiteral("Le"))->accessibleName(), QStringLiteral("Le"));
    QCOMPARE(e->EtiqSaisie()->buddy(), e->SaisieMot());
    QAccessibleInterface* saisie = QAccessible::queryAccessibleInterface(e->SaisieMot());
    QVERIFY(saisie);
    QCOMPARE(saisie->text(QAccessible::Name), QStringLiteral("Saisissez un mot du texte :"));
    QCOMPARE(e->NombreApercus()->accessibleName(), QStringLiteral("1 aperçu restant"));
    Tape(*e, QStringLiteral("chat"));
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->accessibleName(), QStringLiteral("chat, ") + NomParle(Sens::Juste));
    QCOMPARE(Mot(*e, QStringLiteral("dort"))->accessibleName(), QStringLiteral("mot caché de 4 lettres"));
    Tape(*e, QStringLiteral("loup"));
    QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(e->ListePoubelle());
    QVERIFY(liste);
    QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Mots qui ne sont pas dans le texte"));
    QCOMPARE(e->ListePoubelle()->item(0)->text(), QStringLiteral("loup"));
    // "Passer": the words left are said to be the ones forgotten.
    banc.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QCOMPARE(Mot(*e, QStringLiteral("dort"))->accessibleName(), QStringLiteral("dort, ") + NomParle(Sens::Oublie));
  }

  // A preview: the whole text in purple for the model's time, the input row away; the timer
  // fired by the test, then the words masked again and the count red at 0.
  void apercu() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    Tape(*e, QStringLiteral("chat"));
    e->SaisieMot()->setText(QStringLiteral("rê"));
    QTimer* minuterie = e->Minuterie();
    QVERIFY(!minuterie->isActive());
    Clique(e->Btn(Apercu));
    QVERIFY(minuterie->isActive());
    QVERIFY(minuterie->isSingleShot());
    QCOMPARE(minuterie->interval(), e->Modele().DureeApercu());
    QCOMPARE(minuterie->interval(), 1000);
    QCOMPARE(Mot(*e, QStringLiteral("dort"))->text(), QStringLiteral("dort"));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("dort"))), Violet);
    QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"))), Vert);
    QVERIFY(!e->SaisieMot()->isVisible());
    QVERIFY(!e->Btn(Apercu)->isVisible() && !e->Btn(Placer)->isVisible());
    QVERIFY(!e->Btn(3)->isVisible() && !e->Btn(4)->isVisible());
    QCOMPARE(e->NombreApercus()->text(), QStringLiteral("0"));

    // The timer fires now rather than in a second.
    QMetaObject::invokeMethod(minuterie, "timeout");
    QVERIFY(!minuterie->isActive());
    QCOMPARE(Mot(*e, QStringLiteral("dort"))->text(), Puces(4));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("dort"))), Noir);
    QVERIFY(e->SaisieMot()->isVisible() && e->SaisieMot()->hasFocus());
    QCOMPARE(e->SaisieMot()->text(), QStringLiteral("rê"));
    QVERIFY(e->Btn(Apercu)->isVisible());
    QVERIFY(!e->Btn(Apercu)->isEnabled());
    QCOMPARE(Encre(e->NombreApercus()), Rouge);
    QCOMPARE(e->NombreApercus()->accessibleName(), QStringLiteral("aucun aperçu restant"));
    Clique(e->Btn(Apercu));
    QVERIFY(!minuterie->isActive());
    QCOMPARE(e->Modele().Points().Aides(), 1);
    banc.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 5 TRO 2 ERR 0 HLP 1"));
  }

  // A preview of a longer text lasts longer, up to 3 seconds; a screen closed meanwhile stops it.
  void apercuLong() {
    BancEcran banc;
    QStringList mots;
    for (int i = 0; i < 20; ++i) mots << QStringLiteral("m%1").arg(i);
    auto e =
        banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_long.txt"),
                                      QStringLiteral("[EXERCICE]") + mots.join(QLatin1Char(' ')) + QStringLiteral("¶"));
    QCOMPARE(e->NombreApercus()->text(), QStringLiteral("3"));
    Clique(e->Btn(Apercu));
    QCOMPARE(e->Minuterie()->interval(), 3000);
    banc.confirmation.reponses = {true};
    QTest::keyClick(e.get(), Qt::Key_Escape);
    QVERIFY(!e->isVisible());
    QVERIFY(!e->Minuterie()->isActive());
    QCOMPARE(e->Resultat().issue, IssueEcran::Abandonne);
  }

  // "[MONTRER]": the text in purple and "Commencer" alone; Enter starts too.
  void montrerPuisCommencer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat + QStringLiteral("[MONTRER]1¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->text(), QStringLiteral("chat"));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"))), Violet);
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->accessibleName(), QStringLiteral("chat, ") + NomParle(Sens::Montre));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("Le"))), Noir);
    QVERIFY(!e->SaisieMot()->isVisible());
    QTest::keyClick(e.get(), Qt::Key_Return);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{Placer, 3, 4, Apercu}));
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->text(), Puces(4));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"))), Noir);
    QVERIFY(e->SaisieMot()->hasFocus());
  }

  // "Passer": the words not found in red, "Suite" alone, nothing counted for them.
  void passer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    Tape(*e, QStringLiteral("dort"));
    Clique(e->Btn(4));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QVERIFY(e->SaisieMot()->isVisible());
    banc.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Mot(*e, QStringLiteral("chat"))->text(), QStringLiteral("chat"));
    QCOMPARE(Encre(Mot(*e, QStringLiteral("chat"))), Rouge);
    QCOMPARE(Encre(Mot(*e, QStringLiteral("dort"))), Vert);
    QCOMPARE(Encre(Mot(*e, QStringLiteral("Le"))), Noir);
    QVERIFY(!e->SaisieMot()->isVisible());
    QCOMPARE(e->EtiqCommentaire()->text(), QString());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 5 TRO 1 ERR 0 HLP 0"));
  }

  // The on-screen keyboard under the input row, without its arrows: its keys type at the end of
  // the box, its blank places the word.
  void clavierEcran() {
    BancEcran banc;
    AvecClavier = true;
    auto e =
        banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), QStringLiteral("[EXERCICE]Le chat-huant dort.¶"));
    ClavierEcran* clavier = e->Clavier();
    QVERIFY(clavier->isVisible());
    QVERIFY(!clavier->FlecheGauche()->isVisible());
    QVERIFY(!clavier->FlecheDroite()->isVisible());
    QVERIFY(clavier->y() > e->SaisieMot()->geometry().bottom());
    QVERIFY(clavier->y() > e->Btn(Placer)->geometry().bottom());
    QVERIFY(clavier->geometry().bottom() < e->LigneBasse()->y());
    QVERIFY(e->ZoneTexte()->geometry().bottom() < e->SaisieMot()->y());
    // The caret somewhere else: a key still types at the end.
    QTest::keyClicks(e->SaisieMot(), QStringLiteral("ch"));
    e->SaisieMot()->setCursorPosition(0);
    for (const char* c : {"a", "t", "-", "h", "u", "a", "n", "t", "x"}) Clique(Touche(clavier, QLatin1String(c)));
    QCOMPARE(e->SaisieMot()->text(), QStringLiteral("chat-huantx"));
    Clique(clavier->Effacer());
    QCOMPARE(e->SaisieMot()->text(), QStringLiteral("chat-huant"));
    QVERIFY(e->SaisieMot()->hasFocus());
    QCOMPARE(e->SaisieMot()->cursorPosition(), 10);
    Clique(Touche(clavier, QStringLiteral(" ")));
    QCOMPARE(Mot(*e, QStringLiteral("chat-huant"))->text(), QStringLiteral("chat-huant"));
    QCOMPARE(e->SaisieMot()->text(), QString());
    // An empty box: the blank does nothing.
    Clique(Touche(clavier, QStringLiteral(" ")));
    QCOMPARE(e->Modele().Points().Erreurs(), 0);
    // Hidden with the input row.
    for (const char* c : {"l", "o", "u", "p"}) Clique(Touche(clavier, QLatin1String(c)));
    Clique(Touche(clavier, QStringLiteral(" ")));
    QCOMPARE(e->Modele().Points().Erreurs(), 1);
    QVERIFY(clavier->isVisible());
    banc.confirmation.reponses = {true};
    Clique(e->Btn(4));
    QVERIFY(!clavier->isVisible());
  }

  // A text longer than the room above the input row scrolls: no line runs behind the input row or
  // the keyboard, and every line is reached with the wheel, the keys and the scroll bar.
  void texteLong_data() {
    QTest::addColumn<bool>("plein");
    QTest::addColumn<bool>("clavier");
    QTest::newRow("windowed") << false << false;
    QTest::newRow("windowed, on-screen keyboard") << false << true;
    QTest::newRow("full screen") << true << false;
    QTest::newRow("full screen, on-screen keyboard") << true << true;
  }
  void texteLong() {
    QFETCH(bool, plein);
    QFETCH(bool, clavier);
    BancEcran banc;
    AvecClavier = clavier;
    auto e = banc.Ouvre<ExoReconstitution>(
        QStringLiteral("REC_long.txt"), QStringLiteral("[EXERCICE]") + LongTexte() + QStringLiteral("¶[FS]7¶"), plein);
    QScrollArea* zone = e->ZoneTexte();
    QScrollBar* barre = zone->verticalScrollBar();
    QVERIFY(e->SupportTexte()->height() > zone->viewport()->height());
    QVERIFY(barre->isVisible());
    QCOMPARE(barre->value(), 0);
    // The area ends above the input row (and so above the keyboard under it).
    QVERIFY(zone->geometry().bottom() < e->SaisieMot()->y());
    QVERIFY(zone->geometry().bottom() < e->Btn(Apercu)->y());
    if (clavier) QVERIFY(zone->geometry().bottom() < e->Clavier()->y());
    // Every label inside the area's width, left of the scroll bar.
    for (int i = 0; i < e->NombreMots(); ++i)
      if (QLabel* l = e->EtiqMot(i)) QVERIFY(l->geometry().right() < zone->viewport()->width());
    QLabel* premier = Mot(*e, QStringLiteral("Ligne"));
    QLabel* dernier = Mot(*e, QStringLiteral("Fin"));
    QVERIFY(EnVue(*e, premier));
    QVERIFY(!EnVue(*e, dernier));

    // The wheel.
    QWheelEvent roue(QPointF(20, 20), zone->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(zone->viewport(), &roue);
    QVERIFY(barre->value() > 0);
    // A finger or the mouse dragging the text upwards.
    const int avant = barre->value();
    QWidget* vue = zone->viewport();
    const QPoint depart(vue->width() / 2, vue->height() - 10);
    QTest::mousePress(vue, Qt::LeftButton, {}, depart);
    QMouseEvent glisse(QEvent::MouseMove, QPointF(depart - QPoint(0, 60)),
                       vue->mapToGlobal(QPointF(depart - QPoint(0, 60))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &glisse);
    QTest::mouseRelease(vue, Qt::LeftButton, {}, depart - QPoint(0, 60));
    QCOMPARE(barre->value(), avant + 60);
    QVERIFY(e->SaisieMot()->hasFocus());
    // The keys from the text box: Page Down to the end, Up a line, Page Up to the top.
    QVERIFY(e->SaisieMot()->hasFocus());
    for (int i = 0; i < 40 && barre->value() < barre->maximum(); ++i) QTest::keyClick(e->SaisieMot(), Qt::Key_PageDown);
    QCOMPARE(barre->value(), barre->maximum());
    QVERIFY(EnVue(*e, dernier));
    const int fond = barre->value();
    QTest::keyClick(e->SaisieMot(), Qt::Key_Up);
    QVERIFY(barre->value() < fond);
    for (int i = 0; i < 40 && barre->value() > 0; ++i) QTest::keyClick(e->SaisieMot(), Qt::Key_PageUp);
    QCOMPARE(barre->value(), 0);
    QVERIFY(e->SaisieMot()->hasFocus());
    // A word found only out of sight is brought into view.
    Tape(*e, QStringLiteral("Fin"));
    QCOMPARE(dernier->text(), QStringLiteral("Fin"));
    QVERIFY(EnVue(*e, dernier));
    // The area takes the arrows when Tab reaches it.
    QVERIFY(zone->focusPolicy() & Qt::TabFocus);
    zone->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 200 && barre->value() > 0; ++i) QTest::keyClick(zone, Qt::Key_Up);
    QCOMPARE(barre->value(), 0);
    QVERIFY(EnVue(*e, premier));
  }

  // A very long text shows only the labels near the view, and every one of them as it comes into
  // view.
  void texteTresLong() {
    BancEcran banc;
    QStringList mots;
    for (int i = 0; i < 4000; ++i) mots << QStringLiteral("m%1").arg(i);
    auto e =
        banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_long.txt"),
                                      QStringLiteral("[EXERCICE]") + mots.join(QLatin1Char(' ')) + QStringLiteral("¶"));
    QScrollBar* barre = e->ZoneTexte()->verticalScrollBar();
    QLabel* premier = Mot(*e, QStringLiteral("m0"));
    QLabel* dernier = Mot(*e, QStringLiteral("m3999"));
    QVERIFY(premier->isVisible() && EnVue(*e, premier));
    QVERIFY(!dernier->isVisible());
    barre->setValue(barre->maximum());
    QVERIFY(dernier->isVisible() && EnVue(*e, dernier));
    QVERIFY(!premier->isVisible());
    barre->setValue(0);
    Tape(*e, QStringLiteral("m3999"));
    QVERIFY(dernier->isVisible() && EnVue(*e, dernier));
    QCOMPARE(dernier->text(), QStringLiteral("m3999"));
    QCOMPARE(dernier->accessibleName(), QStringLiteral("m3999, ") + NomParle(Sens::Juste));
  }

  // "Ecouter" plays the file's sound; "Aide" counts and opens the document.
  void ecouterEtAide() {
    BancEcran banc;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    EcritOctets(banc.exo + QStringLiteral("chat.wav"), "RIFF");
    const QString aide = banc.Ecrit(QStringLiteral("TXT_aide.txt"), QStringLiteral("[TEXTE]Aide¶"));
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"),
                                           Chat + QStringLiteral("[SON]Chat.WAV¶[LIEN]TXT_aide.txt¶"));
    Clique(e->Btn(Ecouter));
    QCOMPARE(banc.media.appels, QStringList{QStringLiteral("JoueMedia(%1chat.wav)").arg(banc.exo)});
    Clique(e->Btn(7));
    QCOMPARE(lecteur.recues.size(), 1);
    QCOMPARE(lecteur.recues[0].fichier, aide);
    // The pupil types on: the box has kept the focus.
    QVERIFY(e->SaisieMot()->hasFocus());
    Clique(e->Btn(Apercu));
    QMetaObject::invokeMethod(e->Minuterie(), "timeout");
    for (const char* mot : {"chat", "dort", "Le", "rêve"}) Tape(*e, QString::fromUtf8(mot));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 5 TRO 5 ERR 0 HLP 2"));
  }

  // The instruction enlarged first with "[PRECONSIGNE]1".
  void preConsigne() {
    BancEcran banc;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat + QStringLiteral("[PRECONSIGNE]1¶"));
    QCOMPARE(lecteur.recues.size(), 1);
    QVERIFY(lecteur.recues[0].fichier.endsWith(QStringLiteral("plr_temp.txt")));
    QVERIFY(e->SaisieMot()->isVisible());
  }

  // A long instruction on two lines in a smaller font, still above LigneConsigne.
  void consigneLongue() {
    BancEcran banc;
    const QString consigne = QStringLiteral(
        "Lis bien le texte pendant l'aperçu, puis écris les mots un par un dans la case, dans l'ordre que tu veux, "
        "et appuie sur Entrée.");
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"),
                                           QStringLiteral("[CONSIGNE]") + consigne + QStringLiteral("¶[EXERCICE]a¶"));
    QVERIFY(e->EtiqConsigne()->wordWrap());
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->LigneConsigne()->y());
    QVERIFY(e->EtiqConsigne()->geometry().right() < e->Btn(4)->x());
    QCOMPARE(e->EtiqConsigne()->accessibleName(), consigne);
  }

  // Files without a word to find: the message, and only "Suite", nothing counted.
  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    QTest::newRow("no text") << QStringLiteral("[TITRE]Rien¶[PRECONSIGNE]1¶");
    QTest::newRow("only given words") << QStringLiteral("[EXERCICE]{Tout est donné}.¶");
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    BancEcran banc;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_vide.txt"), contenu);
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].titre, QStringLiteral("Veldomar - Reconstitution de texte"));
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QVERIFY(lecteur.recues.isEmpty());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!e->SaisieMot()->isVisible());
    QTest::keyClick(e.get(), Qt::Key_Return);
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  void fichierAbsent() {
    BancEcran banc;
    ExoReconstitution e(nullptr, Demande(banc.exo + QStringLiteral("REC_absent.txt")));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(e.NombreMots(), 0);
  }

  // Escape asks "On revient à l'accueil ?"; yes stops the module, nothing logged.
  void abandonner() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoReconstitution>(QStringLiteral("REC_chat.txt"), Chat);
    Tape(*e, QStringLiteral("loup"));
    QTest::keyClick(e->SaisieMot(), Qt::Key_Escape);
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On revient à l'accueil ?")});
    QVERIFY(e->isVisible());
    banc.confirmation.reponses = {true};
    QTest::keyClick(e->SaisieMot(), Qt::Key_Escape);
    QVERIFY(!e->isVisible());
    QCOMPARE(e->Resultat().issue, IssueEcran::Abandonne);
    QCOMPARE(e->Resultat().journal, QString());
    QVERIFY(banc.media.appels.contains(QStringLiteral("ArreteMedias()")));
  }
};

QTEST_MAIN(TstEcranReconstitution)
#include "tst_ecran_reconstitution.moc"
