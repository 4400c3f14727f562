/*
 * Qt Test GUI checks of the ExoDesordreParagraphe screen, each opened through BancEcran from an
 * exercise file written inline, with "|" between paragraphs and "¶" between lines. The screen
 * shuffles the paragraphs, so the Case helper finds a box through the model's text for each place
 * rather than by index. The tests cover the layout of the places, moving paragraphs up and down by
 * tap, Space and drag, shrinking the font so long paragraphs fit, and the message for a text with
 * a single paragraph.
 */
#include <QtTest>

#include "players/paragraphe/ecran_paragraphe.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

namespace {

// Three paragraphs, so three places; the check at the end passes only once they read Un., Deux.,
// Trois. from the top.
const QString Fichier = QStringLiteral("[TITRE]Trois¶[CONSIGNE]Remets le texte en ordre.¶[EXERCICE]Un.|Deux.|Trois.¶");

// Walks every place in order and returns the button of the first one whose model text matches, or
// nullptr when no place shows that text.
BoutonTexte* Case(const ExoDesordreParagraphe& e, const QString& texte) {
  for (int k = 0; k < e.NombreCases(); ++k)
    if (e.Modele().TexteCase(k) == texte) return e.SaisieParagraphe(k);
  return nullptr;
}

}  // namespace

class TstEcranParagraphe : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode sends whatever QStandardPaths resolves during the run to test locations, away from
  // the user's own folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // One box per place, from the line under the instruction down to the bottom line, apart.
  void disposition() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordreParagraphe>(QStringLiteral("DPA_trois.txt"), Fichier);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Texte en désordre"));
    QCOMPARE(e->NombreCases(), 3);
    QCOMPARE(e->EtiqConsigne()->text(), QStringLiteral("Remets le texte en ordre."));
    // Every place lies below the instruction line and above the bottom line.
    QVERIFY(e->SaisieParagraphe(0)->y() > e->LigneConsigne()->y());
    QVERIFY(e->SaisieParagraphe(2)->geometry().bottom() < e->LigneBasse()->y());
    // Consecutive places do not touch: each bottom edge is above the next top edge.
    for (int k = 0; k + 1 < e->NombreCases(); ++k)
      QVERIFY(e->SaisieParagraphe(k)->geometry().bottom() < e->SaisieParagraphe(k + 1)->y());
    for (int k = 0; k < e->NombreCases(); ++k) {
      QCOMPARE(e->SaisieParagraphe(k)->Couleur(), CouleurTexte(Sens::Neutre));
      QVERIFY(e->SaisieParagraphe(k)->accessibleName().startsWith(QStringLiteral("Place %1 : ").arg(k + 1)));
    }
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
  }

  // A tap, Space or a drag to the first free place moves a paragraph up; teal says it is placed.
  void deplacer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordreParagraphe>(QStringLiteral("DPA_trois.txt"), Fichier);
    // "Un." goes to place 0 because it is the first free place, wherever the shuffle had put it.
    Clique(Case(*e, QStringLiteral("Un.")));
    QCOMPARE(e->Modele().TexteCase(0), QStringLiteral("Un."));
    QCOMPARE(e->SaisieParagraphe(0)->Couleur(), CouleurTexte(Sens::Choisi));
    QVERIFY(e->SaisieParagraphe(0)->accessibleName().endsWith(NomParle(Sens::Choisi)));

    BoutonTexte* deux = Case(*e, QStringLiteral("Deux."));
    deux->setFocus(Qt::TabFocusReason);
    // Space on the focused box acts as a tap, so "Deux." takes place 1, the next free one.
    QTest::keyClick(deux, Qt::Key_Space);
    QCOMPARE(e->Modele().TexteCase(1), QStringLiteral("Deux."));
    // With two of three places taken only place 2 is free, which is when Vérifier shows.
    QVERIFY(!e->Btn(EcranExercice::BtnVerifier)->isHidden());

    // Placed ones go down again with a tap: all free below.
    Clique(e->SaisieParagraphe(1));
    // With places 1 and 2 free again, "Deux." now shows in place 2, where the drag below starts.
    QCOMPARE(e->Modele().TexteCase(2), QStringLiteral("Deux."));
    QCOMPARE(e->SaisieParagraphe(1)->Couleur(), CouleurTexte(Sens::Neutre));

    // Dragged onto the first free place, it goes there.
    BoutonTexte* source = e->SaisieParagraphe(2);
    const QPoint depart = source->rect().center();
    // The piece follows the pointer: where to release is found again once it has moved.
    const QPoint cible = e->SaisieParagraphe(1)->mapToGlobal(e->SaisieParagraphe(1)->rect().center());
    QTest::mousePress(source, Qt::LeftButton, {}, depart);
    // A short move away from the press point comes before the move onto the target.
    QTest::mouseMove(source, depart + QPoint(0, -10));
    QTest::mouseMove(source, source->mapFromGlobal(cible));
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(cible));
    QCOMPARE(e->Modele().TexteCase(1), QStringLiteral("Deux."));
    QCOMPARE(e->Modele().Cases()[1].sens, Sens::Choisi);

    // The order is now Un., Deux., Trois., so every place turns green and the three found count as
    // three tries.
    Clique(e->Btn(EcranExercice::BtnVerifier));
    for (int k = 0; k < 3; ++k) QCOMPARE(e->SaisieParagraphe(k)->Couleur(), CouleurTexte(Sens::Juste));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
  }

  // Long paragraphs fit whole in their boxes: the size comes down where it must.
  void longsParagraphes_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void longsParagraphes() {
    QFETCH(bool, plein);
    BancEcran banc;
    QStringList paragraphes;
    // Eight paragraphs, each six repeats of a long sentence, with [FS]10 asking for size 10.
    for (int p = 0; p < 8; ++p)
      paragraphes << QStringLiteral("Paragraphe %1 : ").arg(p) + QStringLiteral("une phrase assez longue qui revient. ").repeated(6);
    auto e = banc.Ouvre<ExoDesordreParagraphe>(
        QStringLiteral("DPA_long.txt"), QStringLiteral("[EXERCICE]") + paragraphes.join(QLatin1Char('|')) + QStringLiteral("¶[FS]10¶"),
        plein);
    const QFontMetrics fm(e->PoliceCases());
    for (int k = 0; k < e->NombreCases(); ++k) {
      BoutonTexte* b = e->SaisieParagraphe(k);
      // The 100000-pixel height leaves only the box width to limit the wrapping, so the height
      // measured is what the text really needs.
      const QRect r = fm.boundingRect(QRect(0, 0, b->contentsRect().width(), 100000), Qt::TextWordWrap, b->text());
      QVERIFY2(r.height() <= b->contentsRect().height(), qPrintable(QStringLiteral("place %1").arg(k)));
    }
    // The font chosen is smaller than size 10 at this scale, which shows the size came down.
    QVERIFY(e->PoliceCases().pixelSize() < PoliceEcran(0, TaillePolice(10), false, e->FacteurEchelle()).pixelSize());
  }

  void unSeulParagraphe() {
    BancEcran banc;
    // A single paragraph leaves nothing to order: one message and a single visible button.
    auto e = banc.Ouvre<ExoDesordreParagraphe>(QStringLiteral("DPA_un.txt"), QStringLiteral("[EXERCICE]Un seul paragraphe.¶"));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Rien à remettre en ordre dans ce texte"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
  }
};

QTEST_MAIN(TstEcranParagraphe)
#include "tst_ecran_paragraphe.moc"
