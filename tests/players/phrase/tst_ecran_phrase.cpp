#include <QtTest>

#include "players/phrase/ecran_phrase.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

using Lieu = ModeleDesordrePhrase::Lieu;

namespace {

const QString Fichier = QStringLiteral("[TITRE]Le chat¶[CONSIGNE]Remets les mots.¶[DEPART]Ce soir,¶"
                                       "[REP0]le chat /dort /sur le lit.¶[INTRUS]vite ¶");

// The widget of the piece of that text.
BoutonTexte* Piece(const ExoDesordrePhrase& e, const QString& texte) {
  for (int i = 0; i < e.NombrePieces(); ++i)
    if (e.Modele().Pieces()[i].texte == texte) return e.EtiqMot(i);
  return nullptr;
}

int Indice(const ExoDesordrePhrase& e, const QString& texte) {
  for (int i = 0; i < e.NombrePieces(); ++i)
    if (e.Modele().Pieces()[i].texte == texte) return i;
  return -1;
}

}  // namespace

class TstEcranPhrase : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Dealt into the pool above the answer line, on cyan; the beginning above the pool.
  void disposition() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordrePhrase>(QStringLiteral("DES_chat.txt"), Fichier);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Mise en ordre"));
    QCOMPARE(e->NombrePieces(), 4);
    for (int i = 0; i < e->NombrePieces(); ++i) {
      BoutonTexte* b = e->EtiqMot(i);
      QVERIFY(b->isVisible());
      QVERIFY(b->geometry().bottom() < e->Trait()->y());
      QCOMPARE(b->Fond(), TeinteMot(Sens::Neutre).fond);
      QCOMPARE(b->Couleur(), TeinteMot(Sens::Neutre).texte);
    }
    QVERIFY(e->EtiqDepart()->isVisible());
    QVERIFY(e->EtiqDepart()->geometry().bottom() < e->LigneConsigne()->y());
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->EtiqDepart()->y());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
  }

  // A tap, a drag or Space moves a piece to the answer row; a tap takes it back.
  void deplacerUnePiece() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordrePhrase>(QStringLiteral("DES_chat.txt"), Fichier);
    BoutonTexte* chat = Piece(*e, QStringLiteral("le chat "));
    Clique(chat);
    QCOMPARE(e->Modele().RangeeReponse(), QList<int>{Indice(*e, QStringLiteral("le chat "))});
    QVERIFY(chat->y() > e->Trait()->y() && chat->geometry().bottom() < e->Trait2()->y());
    QVERIFY(chat->accessibleName().contains(QStringLiteral("dans la phrase")));

    // Dragged below the answer line: it follows the sentence.
    BoutonTexte* dort = Piece(*e, QStringLiteral("dort "));
    const QPoint depart = dort->rect().center();
    // The piece follows the pointer: where to release is found again once it has moved.
    const QPoint cible = e->Trait2()->mapToGlobal(QPoint(400, -5));
    QTest::mousePress(dort, Qt::LeftButton, {}, depart);
    QTest::mouseMove(dort, depart + QPoint(0, 10));
    QTest::mouseMove(dort, dort->mapFromGlobal(cible));
    QTest::mouseRelease(dort, Qt::LeftButton, {}, dort->mapFromGlobal(cible));
    QCOMPARE(e->Modele().Pieces()[Indice(*e, QStringLiteral("dort "))].lieu, Lieu::Reponse);
    QCOMPARE(e->Modele().RangeeReponse().size(), 2);

    // From the keyboard: the piece that has the focus goes with Space.
    BoutonTexte* lit = Piece(*e, QStringLiteral("sur le lit."));
    lit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lit, Qt::Key_Space);
    QCOMPARE(e->Modele().RangeeReponse().size(), 3);
    // Enter means nothing on this screen.
    QTest::keyClick(lit, Qt::Key_Return);
    QCOMPARE(e->Modele().RangeeReponse().size(), 3);
    QVERIFY(e->isVisible());

    Clique(chat);
    QCOMPARE(e->Modele().RangeeReponse().size(), 2);
    QVERIFY(chat->geometry().bottom() < e->Trait()->y());
  }

  // A wrong check plays the failure sound; right pieces turn green on white, the intruder red and
  // struck; the right sentence shows the author's words or "Parfait !".
  void verification() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordrePhrase>(QStringLiteral("DES_chat.txt"), Fichier);
    for (const char* t : {"le chat ", "vite ", "dort "}) Clique(Piece(*e, QString::fromUtf8(t)));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, true)));
    BoutonTexte* chat = Piece(*e, QStringLiteral("le chat "));
    QCOMPARE(chat->Couleur(), TeinteMot(Sens::Juste).texte);
    QCOMPARE(chat->Fond(), TeinteMot(Sens::Juste).fond);
    BoutonTexte* vite = Piece(*e, QStringLiteral("vite "));
    QCOMPARE(vite->Couleur(), TeinteMot(Sens::Faux).texte);
    QVERIFY(vite->font().strikeOut());
    QVERIFY(vite->accessibleName().contains(NomParle(Sens::Faux)));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 2 à trouver"));

    for (const char* t : {"dort ", "sur le lit."}) Clique(Piece(*e, QString::fromUtf8(t)));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QVERIFY(e->EtiqCommenter()->isVisible());
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Parfait !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!vite->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
  }

  // Shown first, the sentence waits on yellow for "Commencer"; the model line stays under the row.
  void montrerEtModele() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDesordrePhrase>(QStringLiteral("DES_chat.txt"),
                                           Fichier + QStringLiteral("[MONTRER]1¶[MODELE]1¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    BoutonTexte* chat = Piece(*e, QStringLiteral("le chat "));
    QCOMPARE(chat->Fond(), TeinteMot(Sens::Montre).fond);
    QVERIFY(chat->y() > e->Trait()->y());
    QVERIFY(!Piece(*e, QStringLiteral("vite "))->isVisible());
    QVERIFY(e->EtiqModele()->isVisible());
    QCOMPARE(e->EtiqModele()->text(), QStringLiteral("le chat dort sur le lit."));
    QVERIFY(e->EtiqModele()->y() > e->Trait2()->y());
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QVERIFY(Piece(*e, QStringLiteral("vite "))->isVisible());
    QVERIFY(chat->geometry().bottom() < e->Trait()->y());
  }

  // Many pieces wrap onto more rows instead of running off the screen, in full screen too.
  void longuePhrase_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void longuePhrase() {
    QFETCH(bool, plein);
    BancEcran banc;
    QStringList mots;
    for (int i = 0; i < 30; ++i) mots << QStringLiteral("mot%1 ").arg(i);
    auto e = banc.Ouvre<ExoDesordrePhrase>(QStringLiteral("DES_long.txt"),
                                           QStringLiteral("[REP0]") + mots.join(QLatin1Char('/')) + QStringLiteral("¶[FS]10¶"),
                                           plein);
    const int droite = e->PixelsX(985);
    for (int i = 0; i < e->NombrePieces(); ++i) {
      QVERIFY(e->EtiqMot(i)->geometry().right() <= droite);
      QVERIFY(e->EtiqMot(i)->geometry().bottom() < e->Trait()->y());
    }
    for (int i = 0; i < e->NombrePieces(); ++i) Clique(e->EtiqMot(i));
    for (int i = 0; i < e->NombrePieces(); ++i) {
      QVERIFY(e->EtiqMot(i)->geometry().right() <= droite);
      QVERIFY(e->EtiqMot(i)->y() > e->Trait()->y());
      QVERIFY(e->EtiqMot(i)->geometry().bottom() < e->Trait2()->y());
    }
  }
};

QTEST_MAIN(TstEcranPhrase)
#include "tst_ecran_phrase.moc"
