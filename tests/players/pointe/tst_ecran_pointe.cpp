#include <QtTest>

#include "players/pointe/ecran_pointe.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// A target and a trap side by side, then a trap over the middle of the target.
const QString Carte = QStringLiteral(
    "[TITRE]Carte¶[CONSIGNE]Clique|sur Paris.¶[IMG]carte.png¶"
    "[POINTS]0100/0100/0200/0200/2|0500/0100/0200/0200/0|0175/0175/0050/0050/0|¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");

// A click (or a tap) at the middle of zone k's pixels, through the picture.
void CliqueZone(ExoPointe& e, int k) {
  QTest::mouseClick(e.Image(), Qt::LeftButton, {}, e.Bouton(k)->geometry().center());
}

// A key to whatever has the focus, as the pupil's keyboard sends it.
void Touche(Qt::Key touche, Qt::KeyboardModifiers mods = {}) {
  QWidget* w = QApplication::focusWidget();
  QVERIFY(w);
  QTest::keyClick(w, touche, mods);
}

// The markers of each zone as letters: "." none, "b" blue dashed (marked), "v" green with a
// check (found), "r" red with its cross (trap chosen).
QString Reperes(const ExoPointe& e) {
  QString r;
  for (int k = 0; k < e.NombreZones(); ++k) {
    const Repere* g = e.Repere_gagne(k);
    const bool croix = e.Repere_perduG(k)->isVisible() && e.Repere_perduD(k)->isVisible();
    if (e.Repere_perduG(k)->isVisible() != e.Repere_perduD(k)->isVisible()) return QStringLiteral("demi-croix");
    if (!g->isVisible())
      r += croix ? u'?' : u'.';
    else if (g->Couleur() == QColor(0x00, 0x00, 0xFF) && g->Tirets() && !g->Coche() && !croix)
      r += u'b';
    else if (g->Couleur() == QColor(0x00, 0xFF, 0x00) && !g->Tirets() && g->Coche() && !croix)
      r += u'v';
    else if (g->Couleur() == QColor(0xFF, 0x00, 0x00) && !g->Tirets() && croix)
      r += u'r';
    else
      r += u'?';
  }
  return r;
}

}  // namespace

class TstEcranPointe : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The picture fitted between the rules with its proportions, the zones on it wherever it lands,
  // and a click at each zone reaching that zone, in a window and in full screen, for a wide and a
  // tall picture.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("window, wide") << false << QSize(800, 240);
    QTest::newRow("window, tall") << false << QSize(420, 480);
    QTest::newRow("full screen, wide") << true << QSize(800, 240);
    QTest::newRow("full screen, tall") << true << QSize(300, 900);
  }
  void disposition() {
    QFETCH(bool, plein);
    QFETCH(QSize, taille);
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), taille));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"), Carte, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Pointe"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Clique sur Paris."));
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->LigneConsigne()->y());
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur l'image pour encadrer la zone."));

    ImagePointe* image = e->Image();
    QVERIFY(image->isVisible());
    QVERIFY(image->y() > e->LigneConsigne()->geometry().bottom());
    QVERIFY(image->geometry().bottom() < e->LigneBasse()->y());
    QVERIFY(image->x() >= e->PixelsX(15) - 1 && image->geometry().right() <= e->PixelsX(985) + 1);
    // Fitted: it fills the frame in one direction, its proportions kept.
    const QRect cadre = e->RectPixels(e->Cadre().x(), e->Cadre().y(), e->Cadre().width(), e->Cadre().height());
    QVERIFY(qAbs(image->width() - cadre.width()) <= 2 || qAbs(image->height() - cadre.height()) <= 2);
    const double ratio = double(taille.width()) / taille.height();
    QVERIFY(qAbs(double(image->width()) / image->height() - ratio) < 0.03 * ratio);

    QCOMPARE(e->NombreZones(), 3);
    for (int k = 0; k < 3; ++k) {
      QWidget* zone = e->Bouton(k);
      QCOMPARE(zone->objectName(), QStringLiteral("Bouton%1").arg(k));
      QCOMPARE(zone->parentWidget(), image);
      QCOMPARE(zone->geometry(), PixelsZone(e->Modele().Zones()[k].rect, image->size()));
      QVERIFY(zone->isVisible());
      QCOMPARE(zone->accessibleName(), QStringLiteral("zone %1").arg(k + 1));
      for (QWidget* w : {static_cast<QWidget*>(e->Repere_gagne(k)), static_cast<QWidget*>(e->Repere_perduG(k)),
                         static_cast<QWidget*>(e->Repere_perduD(k))})
        QCOMPARE(w->geometry(), zone->geometry());
    }
    QCOMPARE(Reperes(*e), QStringLiteral("..."));
    // The zones' corners, as the pupil sees them, reach them.
    const QRect cible = e->Bouton(0)->geometry();
    QTest::mouseClick(image, Qt::LeftButton, {}, cible.topLeft());
    QCOMPARE(Reperes(*e), QStringLiteral("b.."));
    QTest::mouseClick(image, Qt::LeftButton, {}, cible.bottomRight());
    QCOMPARE(Reperes(*e), QStringLiteral("..."));
    QTest::mouseClick(image, Qt::LeftButton, {}, cible.bottomRight() + QPoint(1, 1));
    QTest::mouseClick(image, Qt::LeftButton, {}, cible.topLeft() - QPoint(1, 0));
    QCOMPARE(Reperes(*e), QStringLiteral("..."));
    CliqueZone(*e, 1);
    // The trap over the target takes the click at its middle.
    CliqueZone(*e, 2);
    QCOMPARE(Reperes(*e), QStringLiteral(".bb"));
    // Zones and markers catch no click: the picture under them does.
    for (int k : {1, 2})
      QCOMPARE(e->childAt(image->mapTo(e.get(), e->Bouton(k)->geometry().center())), image);
    QCOMPARE(e->Bouton(2)->accessibleName(), QStringLiteral("zone 3 : marquée"));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur une zone pour la supprimer."));
    QVERIFY(banc.media.appels.isEmpty());
  }

  // Marks then "Vérifier": found in green with a check, the trap in red with its cross, both said
  // so; a wrong check leaves the rest to find, then the target ends it. No answer log.
  void verification() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), QSize(640, 480)));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"), Carte);
    CliqueZone(*e, 1);
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(Reperes(*e), QStringLiteral(".r."));
    QCOMPARE(e->Bouton(1)->accessibleName(), QStringLiteral("zone 2 : ") + NomParle(Sens::Faux));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    // A judged zone takes no more clicks.
    CliqueZone(*e, 1);
    QCOMPARE(Reperes(*e), QStringLiteral(".r."));
    QTest::mouseClick(e->Image(), Qt::LeftButton, {}, e->Bouton(0)->geometry().topLeft() + QPoint(2, 2));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(Reperes(*e), QStringLiteral("vr."));
    QCOMPARE(e->Bouton(0)->accessibleName(), QStringLiteral("zone 1 : ") + NomParle(Sens::Juste));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(e->EtiqCommentaire()->isHidden());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
    QVERIFY(e->Resultat().journal.isEmpty());
    QVERIFY(banc.media.appels.isEmpty());
  }

  // Autocorrection: a trap is judged at once; the last target plays the success sound without
  // waiting and the screen is over. A tap (the press alone) acts as a click.
  void autocorrection() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), QSize(640, 480)));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"), Carte + Auto);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QTest::mousePress(e->Image(), Qt::LeftButton, {}, e->Bouton(2)->geometry().center());
    QCOMPARE(Reperes(*e), QStringLiteral("..r"));
    QTest::mouseRelease(e->Image(), Qt::LeftButton, {}, e->Bouton(2)->geometry().center());
    CliqueZone(*e, 2);
    QVERIFY(banc.media.appels.isEmpty());
    QTest::mouseClick(e->Image(), Qt::LeftButton, {}, e->Bouton(0)->geometry().topLeft() + QPoint(2, 2));
    QCOMPARE(banc.media.appels, QStringList{BancEcran::Son(SonEffet::Reussi, false)});
    QCOMPARE(Reperes(*e), QStringLiteral("v.r"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
  }

  // The whole screen from the keys alone: Tab to the picture, the sight moved with the arrows
  // (Shift: larger steps), Space to mark; Tab to "Vérifier", Space; then "Suite".
  void auClavierSeulement() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), QSize(640, 480)));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"), Carte);
    ImagePointe* image = e->Image();
    QVERIFY(image->Mire()->isHidden());
    QTest::keyClick(e.get(), Qt::Key_Tab);
    QVERIFY(image->hasFocus());
    QVERIFY(image->Mire()->isVisible());
    QCOMPARE(image->Viseur(), QPointF(500, 500));
    QCOMPARE(image->Mire()->accessibleName(), QStringLiteral("Viseur hors des zones"));
    for (int i = 0; i < 5; ++i) Touche(Qt::Key_Up, Qt::ShiftModifier);
    for (int i = 0; i < 6; ++i) Touche(Qt::Key_Left, Qt::ShiftModifier);
    Touche(Qt::Key_Down);
    Touche(Qt::Key_Right);
    QCOMPARE(image->Viseur(), QPointF(210, 260));
    // The sight is drawn where it points.
    QCOMPARE(image->Mire()->geometry().center(), image->PointEn(image->Viseur()));
    QCOMPARE(image->Mire()->accessibleName(), QStringLiteral("Viseur sur la zone 1"));
    Touche(Qt::Key_Space);
    QCOMPARE(Reperes(*e), QStringLiteral("b.."));
    QCOMPARE(image->Mire()->accessibleName(), QStringLiteral("Viseur sur la zone 1 : marquée"));
    for (int i = 0; i < 8; ++i) Touche(Qt::Key_Right, Qt::ShiftModifier);
    Touche(Qt::Key_Space);
    Touche(Qt::Key_Space);
    QCOMPARE(Reperes(*e), QStringLiteral("b.."));
    // Held down, Space marks once.
    for (bool repete : {false, true}) {
      QKeyEvent appui(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repete);
      QApplication::sendEvent(image, &appui);
    }
    QCOMPARE(Reperes(*e), QStringLiteral("bb."));
    // Never off the picture.
    for (int i = 0; i < 30; ++i) Touche(Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(image->Viseur().x(), 999.0);
    // Enter means nothing.
    Touche(Qt::Key_Return);
    QVERIFY(e->isVisible());
    Touche(Qt::Key_Tab);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->hasFocus());
    Touche(Qt::Key_Space);
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 1 HLP 0"));
    QVERIFY(e->Btn(EcranExercice::BtnSuite)->hasFocus());
    // Over: Tab goes past the picture, and the sight goes even where it keeps the focus.
    QVERIFY(!(image->focusPolicy() & Qt::TabFocus));
    image->setFocus(Qt::OtherFocusReason);
    QVERIFY(image->Mire()->isHidden());
    e->Btn(EcranExercice::BtnSuite)->setFocus(Qt::OtherFocusReason);
    Touche(Qt::Key_Space);
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
  }

  // Without a picture to show the screen cannot be played: a message names the picture and
  // "Suite" leads on, counting nothing.
  void imageManquante_data() {
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "[IMG]carte.png¶" << QByteArray()
                             << "L'image « carte.png » est introuvable ou illisible : cet exercice ne peut pas être fait.";
    QTest::newRow("not a picture") << "[IMG]carte.png¶" << QByteArray("pas une image")
                                   << "L'image « carte.png » est introuvable ou illisible : cet exercice ne peut pas être fait.";
    QTest::newRow("no name") << "" << QByteArray()
                             << "Cet exercice n'indique pas son image : il ne peut pas être fait.";
  }
  void imageManquante() {
    QFETCH(QString, cle);
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    BancEcran banc;
    if (!octets.isEmpty()) EcritOctets(banc.exo + QStringLiteral("carte.png"), octets);
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"),
                                   QStringLiteral("[POINTS]0100/0100/0200/0200/2|¶") + cle);
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].titre, QStringLiteral("Veldomar - Pointe"));
    QCOMPARE(banc.dialogues.messages[0].texte, message);
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(e->NombreZones(), 0);
    QVERIFY(e->Image()->isHidden());
    QVERIFY(e->EtiqCommentaire()->isHidden());
    Clique(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  void exerciceVide() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png")));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_vide.txt"), QStringLiteral("[IMG]carte.png¶[POINTS]||¶"));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(e->NombreZones(), 0);
  }

  // "[MONTRER]": the targets shown first, no click taken; "Commencer" hides them and plays the
  // sound.
  void montrerAvantDeCommencer() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), QSize(640, 480)));
    EcritOctets(banc.exo + QStringLiteral("paris.wav"), "RIFF");
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"),
                                   Carte + QStringLiteral("[MONTRER]1¶[SON]paris.wav¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    QVERIFY(e->Repere_gagne(0)->isVisible());
    QCOMPARE(e->Repere_gagne(0)->Couleur(), CouleurTexte(Sens::Montre));
    QCOMPARE(e->Bouton(0)->accessibleName(), QStringLiteral("zone 1 : ") + NomParle(Sens::Montre));
    QVERIFY(e->Repere_gagne(1)->isHidden());
    CliqueZone(*e, 1);
    QVERIFY(e->Repere_gagne(1)->isHidden());
    QVERIFY(banc.media.appels.isEmpty());
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QCOMPARE(banc.media.appels, QStringList{QStringLiteral("JoueMedia(%1)").arg(banc.exo + QStringLiteral("paris.wav"))});
    QCOMPARE(Reperes(*e), QStringLiteral("..."));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5, 6}));
  }

  // "Passer" after autocorrection: what was judged is not counted again; "Recommencer": the same
  // zones, markers gone, counts at zero.
  void passerEtRecommencer() {
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("carte.png"), QSize(640, 480)));
    auto e = banc.Ouvre<ExoPointe>(QStringLiteral("PNT_carte.txt"), Carte + Auto);
    CliqueZone(*e, 1);
    QWidget* zone = e->Bouton(1);
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QCOMPARE(e->Bouton(1), zone);
    QCOMPARE(Reperes(*e), QStringLiteral("..."));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 1 TRO 0 ERR 0 HLP 0"));
    CliqueZone(*e, 1);
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(banc.confirmation.questions,
             (QStringList{QStringLiteral("On recommence cet exercice ?"), QStringLiteral("On passe cet écran ?")}));
    // The target left is not shown.
    QCOMPARE(Reperes(*e), QStringLiteral(".r."));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 1 TRO 0 ERR 1 HLP 0"));
  }
};

QTEST_MAIN(TstEcranPointe)
#include "tst_ecran_pointe.moc"
