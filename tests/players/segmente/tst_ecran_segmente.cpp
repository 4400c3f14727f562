#include <QtTest>

#include "players/segmente/ecran_segmente.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/palette.h"
#include "screen_services/zone_tactile.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// Texts written with "~" for the non-breaking space.
QString Nb(QString texte) { return texte.replace(QLatin1Char('~'), Insecable); }

// Large letters, so that a few pixels beside a boundary stay nearer to it than to the next one.
const QString Chat = QStringLiteral(
    "[TITRE]Le chat¶[CONSIGNE]Sépare|les mots.¶[FS]10¶[EXERCICE]Le_petit chat dort|Il pleut¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");

// A click (or a tap) on line s at boundary c, moved by decalage pixels.
void CliqueEntre(LigneSegments* s, int c, const QPoint& decalage = QPoint()) {
  QTest::mouseClick(s, Qt::LeftButton, {}, s->PointFrontiere(c) + decalage);
}

// A key to whatever has the focus, as the pupil's keyboard sends it.
void Touche(Qt::Key touche) {
  QWidget* w = QApplication::focusWidget();
  QVERIFY(w);
  QTest::keyClick(w, touche);
}

QString Textes(const ExoSegmente& e) {
  QStringList t;
  for (int i = 0; i < e.NombreLignes(); ++i) t << e.Saisie(i)->text();
  return t.join(QLatin1Char('|'));
}

// Calls pendant while each waited sound plays, before what follows it.
class MediaPendant : public MediaTest {
 public:
  std::function<void()> pendant;
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override {
    if (pendant) pendant();
    MediaTest::JoueSonPuis(chemin, std::move(fin));
  }
};

}  // namespace

class TstEcranSegmente : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The instruction under the top buttons, its rule under it, the lines centred between the two
  // rules, 5 units apart, each tall enough for a finger without reaching the other.
  void disposition_data() {
    QTest::addColumn<bool>("gauche");
    QTest::addColumn<bool>("plein");
    QTest::newRow("centred") << false << false;
    QTest::newRow("left") << true << false;
    QTest::newRow("full screen") << false << true;
  }
  void disposition() {
    QFETCH(bool, gauche);
    QFETCH(bool, plein);
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"),
                                     Chat + (gauche ? QStringLiteral("[GAUCHE]1¶") : QString()), plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Segmente"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    QLabel* consigne = e->EtiqConsigne();
    QCOMPARE(consigne->text(), QStringLiteral("Sépare les mots."));
    QVERIFY(consigne->font().italic());
    QVERIFY(consigne->y() > e->Btn(EcranExercice::BtnAbandonner)->geometry().bottom());
    QVERIFY(consigne->geometry().bottom() < e->LigneConsigne()->y());

    QCOMPARE(e->NombreLignes(), 2);
    const int h = QFontMetrics(e->PoliceLignes()).height();
    const double hu = e->UnitesY(h);
    const double haut = e->UnitesY(e->LigneConsigne()->y());
    const double bas = e->UnitesY(e->LigneBasse()->y());
    const double premier = haut + (bas - haut - (hu + 5) * 2) / 2;
    for (int i = 0; i < 2; ++i) {
      LigneSegments* s = e->Saisie(i);
      QCOMPARE(s->objectName(), QStringLiteral("Saisie%1").arg(i));
      const QRect texte = s->contentsRect().translated(s->pos());
      QCOMPARE(texte.height(), h);
      QVERIFY(qAbs(texte.top() - e->PixelsY(premier + i * (hu + 5))) <= 1);
      QCOMPARE(texte.left(), e->PixelsX(15));
      QCOMPARE(texte.right() + 1, e->PixelsX(985));
      QVERIFY(s->height() >= CoteTactile);
      QVERIFY(s->y() > e->LigneConsigne()->geometry().bottom());
      QVERIFY(s->geometry().bottom() < e->LigneBasse()->y());
      QCOMPARE(s->Couleur(), Couleurs::Texte);
      QCOMPARE(s->Fond(), Couleurs::Scene);
      QCOMPARE(s->cursor().shape(), Qt::PointingHandCursor);
      QVERIFY(s->focusPolicy() & Qt::TabFocus);
      QCOMPARE(s->accessibleName(), s->text());
      // Centred, the text leaves as much room on each side; on the left, it starts at the edge.
      const int debut = s->PointFrontiere(0).x();
      const int fin = s->PointFrontiere(static_cast<int>(s->text().size())).x();
      if (gauche)
        QCOMPARE(debut, s->contentsRect().left());
      else
        QVERIFY(qAbs((debut - s->contentsRect().left()) - (s->contentsRect().right() + 1 - fin)) <= 2);
    }
    QVERIFY(!e->Saisie(0)->geometry().intersects(e->Saisie(1)->geometry()));
    QCOMPARE(Textes(*e), Nb("Le~petitchatdort|Ilpleut"));
  }

  // A click, a tap (the press alone) or a click a little beside a boundary acts at the nearest
  // boundary, also above the text within the line's tap area.
  void clicsALaSouris() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"), Chat);
    LigneSegments* s = e->Saisie(0);
    CliqueEntre(s, 8, QPoint(3, 0));
    QCOMPARE(s->text(), Nb("Le~petit chatdort"));
    QCOMPARE(e->Modele().Lignes()[0].texte, s->text());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur un espace pour le supprimer."));
    QVERIFY(!s->AuClavier());
    // Just right of the blank: taken out again.
    CliqueEntre(s, 9, QPoint(-2, 0));
    QCOMPARE(s->text(), Nb("Le~petitchatdort"));
    QTest::mousePress(s, Qt::LeftButton, {}, s->PointFrontiere(8));
    QCOMPARE(s->text(), Nb("Le~petit chatdort"));
    QTest::mouseRelease(s, Qt::LeftButton, {}, s->PointFrontiere(8));
    QVERIFY(s->contentsRect().top() > 0);
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->PointFrontiere(13).x(), 1));
    QCOMPARE(s->text(), Nb("Le~petit chat dort"));
    // Lines are not typed into; Enter means nothing.
    s->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(s, QStringLiteral("ab"));
    QTest::keyClick(s, Qt::Key_Return);
    QTest::keyClick(s, Qt::Key_Backspace);
    QCOMPARE(s->text(), Nb("Le~petit chat dort"));
    QVERIFY(e->isVisible());
    QVERIFY(banc.media.appels.isEmpty());
  }

  // "Vérifier": a wrong cut shows "¤" while the failure sound plays to its end, then goes; a
  // finished line is green and said right, and takes no more clicks.
  void verification() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"), Chat);
    LigneSegments* s0 = e->Saisie(0);
    LigneSegments* s1 = e->Saisie(1);
    CliqueEntre(s0, 8);
    CliqueEntre(s0, 11);
    CliqueEntre(s1, 2);
    MediaPendant media;
    QStringList pendant;
    media.pendant = [&] { pendant << Textes(*e); };
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(media.appels, QStringList{BancEcran::Son(SonEffet::Echec, true)});
    QCOMPARE(pendant, QStringList{Nb("Le~petit~ch¤atdort|Il pleut")});
    QCOMPARE(Textes(*e), Nb("Le~petit~chatdort|Il~pleut"));
    QCOMPARE(s1->Couleur(), CouleurTexte(Sens::Juste));
    QCOMPARE(s1->Couleur(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(s1->accessibleName(), Nb("Il~pleut, ") + NomParle(Sens::Juste));
    QVERIFY(!(s1->focusPolicy() & Qt::TabFocus));
    QCOMPARE(s1->cursor().shape(), Qt::ArrowCursor);
    CliqueEntre(s1, 1);
    QCOMPARE(s1->text(), Nb("Il~pleut"));
    QCOMPARE(s0->Couleur(), Couleurs::Texte);
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));

    CliqueEntre(s0, 13);
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(s0->Couleur(), CouleurTexte(Sens::Juste));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(e->EtiqCommentaire()->isHidden());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(e->Resultat().journal, Nb(QStringLiteral("2024/03/15 Segmente : Le chat : Le~petit~ch - ")));
  }

  // Autocorrection: a wrong cut plays the failure sound and play goes on at once.
  void autocorrection() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_pluie.txt"),
                                     QStringLiteral("[FS]10¶[GROUPES]1¶[SEPAR],¶[EXERCICE]Il pleut/je reste¶") + Auto);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->EtiqCommentaire()->text(), Nb("Cliquez sur l'espace où vous voulez placer un ,~"));
    LigneSegments* s = e->Saisie(0);
    CliqueEntre(s, 3);
    QCOMPARE(banc.media.appels, QStringList{BancEcran::Son(SonEffet::Echec, false)});
    QCOMPARE(s->text(), QStringLiteral("Il pleut je reste"));
    CliqueEntre(s, 9);
    QCOMPARE(s->text(), Nb("Il pleut,~je reste"));
    QCOMPARE(s->Couleur(), CouleurTexte(Sens::Juste));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Segmente :  : Il  - "));
  }

  // Shown first on yellow, locked; "Commencer" takes the cuts away and plays the sound.
  void montrerAvantDeCommencer() {
    BancEcran banc;
    EcritOctets(banc.exo + QStringLiteral("pluie.wav"), "RIFF");
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"),
                                     Chat + QStringLiteral("[MONTRER]1¶[SON]pluie.wav¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    LigneSegments* s = e->Saisie(0);
    QCOMPARE(s->text(), Nb("Le~petit chat dort"));
    QCOMPARE(s->Fond(), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(s->Couleur(), Couleurs::Texte);
    QVERIFY(s->accessibleName().endsWith(NomParle(Sens::Montre)));
    CliqueEntre(s, 3);
    QCOMPARE(s->text(), Nb("Le~petit chat dort"));
    QVERIFY(banc.media.appels.isEmpty());
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QCOMPARE(banc.media.appels, QStringList{QStringLiteral("JoueMedia(%1)").arg(banc.exo + QStringLiteral("pluie.wav"))});
    QCOMPARE(Textes(*e), Nb("Le~petitchatdort|Ilpleut"));
    QCOMPARE(s->Fond(), Couleurs::Scene);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5, 6}));
  }

  // "Passer": what was not found is shown, maroon and said forgotten.
  void passer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"), Chat);
    CliqueEntre(e->Saisie(1), 2);
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QCOMPARE(Textes(*e), Nb("Le~petit chat dort|Il~pleut"));
    QCOMPARE(e->Saisie(0)->Couleur(), QColor(0x80, 0x00, 0x00));
    QVERIFY(e->Saisie(0)->accessibleName().endsWith(NomParle(Sens::Oublie)));
    QCOMPARE(e->Saisie(1)->Couleur(), CouleurTexte(Sens::Juste));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 3 TRO 1 ERR 0 HLP 0"));
  }

  // "Recommencer": the same lines as at the start, counters at zero, the log kept.
  void recommencer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"), Chat + Auto);
    LigneSegments* s = e->Saisie(0);
    CliqueEntre(s, 8);
    CliqueEntre(s, 11);
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QCOMPARE(e->Saisie(0), s);
    QCOMPARE(Textes(*e), Nb("Le~petitchatdort|Ilpleut"));
    QCOMPARE(e->Modele().Points().Trouves() + e->Modele().Points().Erreurs(), 0);
    QVERIFY(e->Modele().Points().Journal().endsWith(Nb(QStringLiteral("Le~petit~ch - "))));
    CliqueEntre(s, 8);
    QCOMPARE(s->text(), Nb("Le~petit~chatdort"));
  }

  // The whole screen from the keys alone: Tab to a line, the caret moved with the arrows, Space
  // to cut; Tab to "Vérifier", Space; then "Suite".
  void auClavierSeulement() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"), Chat);
    LigneSegments* s0 = e->Saisie(0);
    LigneSegments* s1 = e->Saisie(1);
    QTest::keyClick(e.get(), Qt::Key_Tab);
    QVERIFY(s0->hasFocus());
    QVERIFY(s0->AuClavier());
    QCOMPARE(s0->Curseur(), 1);
    Touche(Qt::Key_End);
    QCOMPARE(s0->Curseur(), 15);
    Touche(Qt::Key_Right);
    QCOMPARE(s0->Curseur(), 15);
    Touche(Qt::Key_Home);
    for (int i = 0; i < 7; ++i) Touche(Qt::Key_Right);
    Touche(Qt::Key_Left);
    Touche(Qt::Key_Right);
    QCOMPARE(s0->Curseur(), 8);
    Touche(Qt::Key_Space);
    QCOMPARE(s0->text(), Nb("Le~petit chatdort"));
    // The caret goes past the blank put in; Space there takes it out, and again puts it back.
    QCOMPARE(s0->Curseur(), 9);
    Touche(Qt::Key_Space);
    QCOMPARE(s0->text(), Nb("Le~petitchatdort"));
    Touche(Qt::Key_Space);
    for (int i = 0; i < 4; ++i) Touche(Qt::Key_Right);
    Touche(Qt::Key_Space);
    QCOMPARE(s0->text(), Nb("Le~petit chat dort"));

    Touche(Qt::Key_Tab);
    QVERIFY(s1->hasFocus() && s1->AuClavier());
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Space);
    QCOMPARE(s1->text(), QStringLiteral("Il pleut"));
    Touche(Qt::Key_Tab);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->hasFocus());
    Touche(Qt::Key_Space);
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    QVERIFY(e->Btn(EcranExercice::BtnSuite)->hasFocus());
    Touche(Qt::Key_Space);
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
  }

  // Tab passes over a finished line; a mouse click hides the ring.
  void tabulationEtAnneau() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_chat.txt"),
                                     QStringLiteral("[FS]10¶[EXERCICE]un deux|trois quatre|cinq six¶") + Auto);
    CliqueEntre(e->Saisie(1), 5);
    QVERIFY(!e->Saisie(1)->Cliquable());
    e->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(e.get(), Qt::Key_Tab);
    QVERIFY(e->Saisie(0)->hasFocus());
    Touche(Qt::Key_Tab);
    QVERIFY(e->Saisie(2)->hasFocus());
    QVERIFY(e->Saisie(2)->AuClavier());
    CliqueEntre(e->Saisie(2), 1);
    QVERIFY(e->Saisie(2)->hasFocus());
    QVERIFY(!e->Saisie(2)->AuClavier());
    QCOMPARE(e->Saisie(2)->Curseur(), 1);
    Touche(Qt::Key_Right);
    QVERIFY(e->Saisie(2)->AuClavier());
    // A click on a button ends the use of the keys too, though the line keeps the focus.
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QVERIFY(e->Saisie(2)->hasFocus());
    QVERIFY(!e->Saisie(2)->AuClavier());
  }

  void exerciceVide() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoSegmente>(QStringLiteral("SEG_vide.txt"), QStringLiteral("[EXERCICE]a|¶"));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(e->NombreLignes(), 0);
  }
};

QTEST_MAIN(TstEcranSegmente)
#include "tst_ecran_segmente.moc"
