#include <QtTest>

#include "players/relie/ecran_relie.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

using Cote = ModeleRelieTexte::Cote;

namespace {

const QString Animaux = QStringLiteral("[TITRE]Animaux¶[CONSIGNE]Relie chaque mot à sa traduction.¶"
                                       "[EXERCICE]chien/dog|chat/cat|vache/cow¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");
const QColor Sarcelle(0x00, 0x80, 0x80);
const QColor Bordeaux(0x80, 0x00, 0x00);
const QColor Cyan(0x00, 0xFF, 0xFF);

// The element that shows that text now (the deal is random: found by text, not by place).
BoutonTexte* Elem(const ExoRelieTexte& e, Cote c, const QString& texte) {
  for (int i = 0; i < e.NombreRangees(); ++i)
    if (e.Modele().Rangees()[i].De(c).texte == texte) return e.Element(c, i);
  return nullptr;
}

int RangeeDe(const ExoRelieTexte& e, Cote c, const QString& texte) {
  for (int i = 0; i < e.NombreRangees(); ++i)
    if (e.Modele().Rangees()[i].De(c).texte == texte) return i;
  return -1;
}

void Relie(const ExoRelieTexte& e, const QString& gauche, const QString& droite) {
  Clique(Elem(e, Cote::Gauche, gauche));
  Clique(Elem(e, Cote::Droite, droite));
}

// A key pressed where the focus is, as a keyboard does.
void Touche(QWidget* ecran, Qt::Key touche) {
  QWidget* cible = QApplication::focusWidget();
  QTest::keyClick(cible ? cible : ecran, touche);
}

// Tab until w has the focus; false after a whole round without it.
bool TabJusqua(QWidget* ecran, QWidget* w) {
  for (int i = 0; i < 40 && QApplication::focusWidget() != w; ++i) Touche(ecran, Qt::Key_Tab);
  return QApplication::focusWidget() == w;
}

QPoint Pixel(const TraitsRelie* t, const QPointF& unites) { return t->EnPixels(unites).toPoint(); }

bool Proche(const QColor& a, const QColor& b, int tolerance = 40) {
  return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
         qAbs(a.blue() - b.blue()) <= tolerance;
}

// A sentence of n words.
QString Phrase(const QString& debut, int n) {
  QStringList mots{debut};
  for (int i = 1; i < n; ++i) mots << QStringLiteral("mot%1").arg(i % 10) + (i % 3 ? QString() : QStringLiteral("ement"));
  return mots.join(QLatin1Char(' '));
}

}  // namespace

class TstEcranRelie : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Dealt: first parts ending at 490, second parts starting at 510, navy on white, between the
  // two lines, "Vérifier" not yet; every element says its column.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Relier"));
    QCOMPARE(e->NombreRangees(), 3);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur les éléments pour les relier"));
    QVERIFY(e->EtiqConsigne()->isVisible());
    for (int i = 0; i < 3; ++i) {
      BoutonTexte* g = e->Texte_Gauche(i);
      BoutonTexte* d = e->Texte_Droit(i);
      QVERIFY(g->isVisible() && d->isVisible());
      QCOMPARE(g->geometry().right() + 1, e->PixelsX(490));
      QCOMPARE(d->x(), e->PixelsX(510));
      QCOMPARE(g->y(), d->y());
      QCOMPARE(g->Couleur(), CouleurTexte(Sens::Neutre));
      QCOMPARE(g->Fond(), Couleurs::Scene);
      QVERIFY(g->y() > e->LigneConsigne()->y());
      QVERIFY(g->geometry().bottom() < e->LigneBasse()->y());
      if (i > 0) QVERIFY(g->y() > e->Texte_Gauche(i - 1)->geometry().bottom());
      QVERIFY(g->accessibleName().contains(QStringLiteral("colonne de gauche")));
      QVERIFY(d->accessibleName().contains(QStringLiteral("colonne de droite")));
    }
    QVERIFY(e->Traits()->Liens().isEmpty());
    QCOMPARE(e->Traits()->geometry(), e->Scene()->rect());
  }

  // A tap selects (cyan, a frame around it, said so), the line follows the pointer, a tap on
  // the other column links: the two elements touch at 500 and the link is drawn there, joined
  // whatever the window's size.
  void lier_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void lier() {
    QFETCH(bool, plein);
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux, plein);
    TraitsRelie* t = e->Traits();
    BoutonTexte* chat = Elem(*e, Cote::Gauche, QStringLiteral("chat"));
    Clique(chat);
    QCOMPARE(chat->Fond(), Cyan);
    QVERIFY(chat->accessibleName().contains(NomParle(Sens::Choisi)));
    QVERIFY(t->Selection().contains(e->RectUnites(chat)));
    QVERIFY(e->EtiqCommentaire()->isHidden());
    // The line leaves the element towards the pointer.
    const QPoint ailleurs(e->PixelsX(700), e->PixelsY(250));
    QTest::mouseMove(e->Scene(), ailleurs);
    QVERIFY(!t->Fil().isNull());
    QVERIFY((Pixel(t, t->Fil().p2()) - ailleurs).manhattanLength() <= 2);
    QVERIFY((Pixel(t, t->Fil().p1()) - QPoint(chat->geometry().right() + 1, chat->geometry().center().y()))
                .manhattanLength() <= 2);

    Clique(Elem(*e, Cote::Droite, QStringLiteral("cat")));
    const int r = RangeeDe(*e, Cote::Gauche, QStringLiteral("chat"));
    QCOMPARE(e->Modele().Rangees()[r].droite.texte, QStringLiteral("cat"));
    BoutonTexte* g = e->Texte_Gauche(r);
    BoutonTexte* d = e->Texte_Droit(r);
    QCOMPARE(g->geometry().right() + 1, e->PixelsX(500));
    QCOMPARE(d->x(), e->PixelsX(500));
    QCOMPARE(g->Couleur(), Sarcelle);
    QCOMPARE(g->Fond(), Couleurs::Scene);
    QVERIFY(g->accessibleName().contains(QStringLiteral("reliée à « cat »")));
    QVERIFY(t->Selection().isNull());
    QVERIFY(t->Fil().isNull());

    // The link, in units, lies on the elements as they are in pixels, and is painted there.
    QCOMPARE(t->Liens().size(), 1);
    const TraitsRelie::Lien& l = t->Liens().first();
    const QPoint noeud = Pixel(t, l.noeud);
    QVERIFY2((noeud - QPoint(d->x(), d->geometry().center().y())).manhattanLength() <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(noeud.x()).arg(noeud.y())));
    const QRect cadre(Pixel(t, l.cadre.topLeft()), Pixel(t, l.cadre.bottomRight()));
    QVERIFY(cadre.contains(g->geometry().adjusted(1, 1, -1, -1)));
    QVERIFY(cadre.contains(d->geometry().adjusted(1, 1, -1, -1)));
    QVERIFY(!l.juge);
    const QImage image = e->Scene()->grab().toImage();
    QVERIFY2(Proche(image.pixelColor(noeud), Sarcelle), qPrintable(image.pixelColor(noeud).name()));

    // The scene made larger: the rows and the drawing follow it and stay joined.
    const QSize avant = e->Scene()->size();
    e->Scene()->setFixedSize(avant * 3 / 2);
    QCOMPARE(t->size(), e->Scene()->size());
    QCOMPARE(d->x(), e->PixelsX(500));
    QCOMPARE(g->geometry().right() + 1, e->PixelsX(500));
    QVERIFY((Pixel(t, t->Liens().first().noeud) - QPoint(d->x(), d->geometry().center().y())).manhattanLength() <= 1);
    e->Scene()->setFixedSize(avant);
  }

  // A wrong check: the failure sound waited for, the row unlinked, the hint; "Vérifier" back once
  // all is linked again; then right: green and "Suite" alone.
  void verifier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux);
    Relie(*e, QStringLiteral("chat"), QStringLiteral("dog"));
    Relie(*e, QStringLiteral("chien"), QStringLiteral("cat"));
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isHidden());
    Relie(*e, QStringLiteral("vache"), QStringLiteral("cow"));
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isVisible());
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, true)));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 2 à trouver !"));
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isHidden());
    BoutonTexte* vache = Elem(*e, Cote::Gauche, QStringLiteral("vache"));
    QCOMPARE(vache->Couleur(), CouleurTexte(Sens::Juste));
    QVERIFY(vache->accessibleName().contains(NomParle(Sens::Juste)));
    QCOMPARE(e->Traits()->Liens().size(), 1);
    QVERIFY(e->Traits()->Liens().first().juge);
    // A found row stays linked.
    Clique(vache);
    QVERIFY(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("vache"))].liee);

    Relie(*e, QStringLiteral("chat"), QStringLiteral("cat"));
    Relie(*e, QStringLiteral("chien"), QStringLiteral("dog"));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 2 HLP 0"));
    QVERIFY(e->Resultat().journal.endsWith(QStringLiteral("chien <-> cat / chat <-> dog / ")) ||
            e->Resultat().journal.endsWith(QStringLiteral("chat <-> dog / chien <-> cat / ")));
  }

  // A linked row unlinked with a tap: the cancel sound, not waited for.
  void delier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux);
    Relie(*e, QStringLiteral("chat"), QStringLiteral("dog"));
    Clique(Elem(*e, Cote::Droite, QStringLiteral("dog")));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Annule, false)));
    const int r = RangeeDe(*e, Cote::Gauche, QStringLiteral("chat"));
    QCOMPARE(e->Texte_Gauche(r)->geometry().right() + 1, e->PixelsX(490));
    QVERIFY(e->Traits()->Liens().isEmpty());
  }

  // Autocorrection: a wrong pair plays the failure sound at once and marks the element tapped
  // second maroon and struck out; the last right pair ends the screen.
  void autocorrection() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_auto.txt"), Animaux + Auto);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isHidden());
    Relie(*e, QStringLiteral("chat"), QStringLiteral("dog"));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, false)));
    BoutonTexte* dog = Elem(*e, Cote::Droite, QStringLiteral("dog"));
    QCOMPARE(dog->Couleur(), Bordeaux);
    QVERIFY(dog->font().strikeOut());
    QVERIFY(dog->accessibleName().contains(NomParle(Sens::Faux)));
    QCOMPARE(Elem(*e, Cote::Gauche, QStringLiteral("chat"))->Fond(), Cyan);
    Clique(Elem(*e, Cote::Droite, QStringLiteral("cat")));
    QVERIFY(!dog->font().strikeOut());
    QCOMPARE(Elem(*e, Cote::Gauche, QStringLiteral("chat"))->Couleur(), CouleurTexte(Sens::Juste));
    Relie(*e, QStringLiteral("chien"), QStringLiteral("dog"));
    Relie(*e, QStringLiteral("vache"), QStringLiteral("cow"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Relier : Animaux : chat <-> dog - "));
  }

  // "Passer" shows every pair linked in maroon and ends the screen once: after it, taps and drags
  // on the elements change nothing and "Vérifier" never comes back.
  void passerPuisRien() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux);
    Clique(Elem(*e, Cote::Gauche, QStringLiteral("chat")));
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(e->Texte_Gauche(i)->Couleur(), Bordeaux);
      QCOMPARE(e->Texte_Droit(i)->x(), e->PixelsX(500));
      QVERIFY(e->Texte_Gauche(i)->accessibleName().contains(NomParle(Sens::Oublie)));
      const auto& r = e->Modele().Rangees()[i];
      QVERIFY(e->Modele().Lignes().contains(r.gauche.texte + u'/' + r.droite.texte));
    }
    QCOMPARE(e->Traits()->Liens().size(), 3);
    const ResultatEcran fin = e->Resultat();
    QCOMPARE(Decrit(fin), QStringLiteral("Passe ATR 3 TRO 0 ERR 0 HLP 0"));

    const QStringList appels = banc.media.appels;
    for (int i = 0; i < 3; ++i) {
      Clique(e->Texte_Gauche(i));
      Clique(e->Texte_Droit(i));
    }
    QVERIFY(e->Texte_Gauche(0)->cursor().shape() == Qt::ArrowCursor);
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(banc.media.appels, appels);
    QCOMPARE(Decrit(e->Resultat()), Decrit(fin));
    for (int i = 0; i < 3; ++i) QVERIFY(e->Modele().Rangees()[i].liee);
  }

  // Keys alone: Tab goes down the left column then down the right one, then to the buttons;
  // Up and Down go along a column; Space selects and links; a whole game to "Suite".
  void clavier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux);
    QList<QWidget*> vus;
    for (int i = 0; i < 7; ++i) {
      Touche(e.get(), Qt::Key_Tab);
      vus << QApplication::focusWidget();
    }
    QCOMPARE(vus, (QList<QWidget*>{e->Texte_Gauche(0), e->Texte_Gauche(1), e->Texte_Gauche(2), e->Texte_Droit(0),
                                   e->Texte_Droit(1), e->Texte_Droit(2), e->Btn(EcranExercice::BtnRecommencer)}));
    Touche(e.get(), Qt::Key_Tab);
    Touche(e.get(), Qt::Key_Tab);
    Touche(e.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Texte_Gauche(0));
    Touche(e.get(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), e->Btn(EcranExercice::BtnAbandonner));
    Touche(e.get(), Qt::Key_Tab);
    Touche(e.get(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), e->Texte_Gauche(1));
    Touche(e.get(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), e->Texte_Gauche(0));

    for (const char* paire : {"chat/cat", "chien/dog", "vache/cow"}) {
      const QString p = QString::fromUtf8(paire);
      QVERIFY(TabJusqua(e.get(), Elem(*e, Cote::Gauche, p.section(u'/', 0, 0))));
      Touche(e.get(), Qt::Key_Space);
      QVERIFY(TabJusqua(e.get(), Elem(*e, Cote::Droite, p.section(u'/', 1))));
      // From the keys, the line goes to the element that has the focus.
      QVERIFY(!e->Traits()->Fil().isNull());
      Touche(e.get(), Qt::Key_Space);
      QVERIFY(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, p.section(u'/', 0, 0))].liee);
    }
    QVERIFY(TabJusqua(e.get(), e->Btn(EcranExercice::BtnVerifier)));
    Touche(e.get(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), e->Btn(EcranExercice::BtnSuite));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
    Touche(e.get(), Qt::Key_Space);
    QVERIFY(!e->isVisible());
  }

  // Dragged onto an element of the other column, or onto its row, an element links as two taps
  // would; while it moves, a line follows the pointer from where it was.
  void glisser() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux);
    const auto glisse = [&e](BoutonTexte* piece, const QPoint& cible) {
      const QPoint depart = piece->rect().center();
      QTest::mousePress(piece, Qt::LeftButton, {}, depart);
      QTest::mouseMove(piece, depart + QPoint(10, 0));
      QTest::mouseMove(piece, piece->mapFromGlobal(cible));
      const bool fil = !e->Traits()->Fil().isNull();
      QTest::mouseRelease(piece, Qt::LeftButton, {}, piece->mapFromGlobal(cible));
      return fil;
    };
    BoutonTexte* cat = Elem(*e, Cote::Droite, QStringLiteral("cat"));
    BoutonTexte* chat = Elem(*e, Cote::Gauche, QStringLiteral("chat"));
    QVERIFY(glisse(chat, cat->mapToGlobal(cat->rect().center())));
    QVERIFY(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("chat"))].liee);
    QCOMPARE(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("chat"))].droite.texte,
             QStringLiteral("cat"));
    QVERIFY(e->Traits()->Fil().isNull());
    // Dropped on the left half of a row, beside its first part.
    BoutonTexte* dog = Elem(*e, Cote::Droite, QStringLiteral("dog"));
    BoutonTexte* chien = Elem(*e, Cote::Gauche, QStringLiteral("chien"));
    glisse(dog, e->Scene()->mapToGlobal(QPoint(e->PixelsX(100), chien->geometry().center().y())));
    QCOMPARE(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("chien"))].droite.texte,
             QStringLiteral("dog"));
    QVERIFY(e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("chien"))].liee);
    // Dropped nowhere near: nothing.
    BoutonTexte* vache = Elem(*e, Cote::Gauche, QStringLiteral("vache"));
    glisse(vache, e->Scene()->mapToGlobal(QPoint(e->PixelsX(100), e->PixelsY(495))));
    QVERIFY(!e->Modele().Rangees()[RangeeDe(*e, Cote::Gauche, QStringLiteral("vache"))].liee);
    QCOMPARE(vache->geometry().right() + 1, e->PixelsX(490));
  }

  // Shown first: the pairs in order on yellow, at 495 and 505; taps wait for "Commencer".
  void montrer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux + QStringLiteral("[MONTRER]1¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    QCOMPARE(e->Texte_Gauche(0)->text(), QStringLiteral("chat"));
    QCOMPARE(e->Texte_Droit(0)->text(), QStringLiteral("cat"));
    QCOMPARE(e->Texte_Gauche(0)->Fond(), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(e->Texte_Gauche(0)->Couleur(), CouleurTexte(Sens::Neutre));
    QCOMPARE(e->Texte_Gauche(0)->geometry().right() + 1, e->PixelsX(495));
    QCOMPARE(e->Texte_Droit(0)->x(), e->PixelsX(505));
    QVERIFY(e->Texte_Gauche(0)->accessibleName().contains(NomParle(Sens::Montre)));
    Clique(e->Texte_Gauche(0));
    QCOMPARE(e->Modele().Selection(Cote::Gauche), -1);
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
    QCOMPARE(e->Texte_Gauche(0)->Fond(), Couleurs::Scene);
    QCOMPARE(e->Texte_Gauche(0)->geometry().right() + 1, e->PixelsX(490));
  }

  // Long halves wrap inside their half, rows as tall as the tallest element; twelve such lines
  // stay between the two lines, the font made smaller when needed; nothing runs off the screen,
  // dealt or linked, windowed or in full screen.
  void longuesMoities_data() {
    QTest::addColumn<bool>("plein");
    QTest::addColumn<int>("taille");
    QTest::newRow("windowed") << false << 0;
    QTest::newRow("full screen") << true << 0;
    QTest::newRow("windowed, large font") << false << 12;
  }
  void longuesMoities() {
    QFETCH(bool, plein);
    QFETCH(int, taille);
    BancEcran banc;
    QStringList lignes;
    for (int i = 0; i < 12; ++i)
      lignes << Phrase(QStringLiteral("Début%1").arg(i), 15) + u'/' + Phrase(QStringLiteral("fin%1").arg(i), 15);
    auto e = banc.Ouvre<ExoRelieTexte>(
        QStringLiteral("RET_long.txt"),
        QStringLiteral("[CONSIGNE]Relie le début et la fin de chaque phrase.¶[FS]%1¶[EXERCICE]").arg(taille) +
            lignes.join(u'|') + QStringLiteral("¶"),
        plein);
    QCOMPARE(e->NombreRangees(), 12);
    const auto verifie = [&e] {
      for (int i = 0; i < 12; ++i) {
        for (BoutonTexte* b : {e->Texte_Gauche(i), e->Texte_Droit(i)}) {
          QVERIFY2(b->x() >= e->PixelsX(15) && b->geometry().right() <= e->PixelsX(985), qPrintable(b->objectName()));
          QVERIFY(b->width() <= e->PixelsX(ExoRelieTexte::LargeurMax) + 1);
          QVERIFY(b->y() > e->LigneConsigne()->geometry().bottom());
          QVERIFY(b->geometry().bottom() < e->LigneBasse()->y());
          // The whole text shows: its height holds its lines.
          QVERIFY(b->height() >= b->heightForWidth(b->width()) - 1);
        }
        if (i > 0) QVERIFY(e->Texte_Gauche(i)->y() > e->Texte_Gauche(i - 1)->geometry().bottom());
      }
    };
    verifie();
    if (QTest::currentTestFailed()) return;
    QVERIFY(e->Texte_Gauche(0)->wordWrap());
    if (taille == 12) QVERIFY(e->PointsElements() < TaillePolice(12));
    for (int i = 0; i < 12; ++i) {
      Clique(e->Texte_Gauche(i));
      Clique(e->Texte_Droit(i));
    }
    QVERIFY(e->Modele().ToutLie());
    verifie();
  }

  // A line without "/": said once; it and the lines after it are left out, the rest is played.
  // None left: an empty exercise with "Suite" alone.
  void sansBarre_data() {
    QTest::addColumn<QString>("exercice");
    QTest::addColumn<int>("rangees");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("one line cut") << QStringLiteral("chat/cat|lapin|vache/cow") << 1
                                  << QStringList{QStringLiteral("Il manque un /")};
    QTest::newRow("nothing left") << QStringLiteral("chat|chien") << 0
                                  << QStringList{QStringLiteral("Il manque un /"), QStringLiteral("Exercice vide !")};
    QTest::newRow("no line") << QStringLiteral(" | ") << 0 << QStringList{QStringLiteral("Exercice vide !")};
  }
  void sansBarre() {
    QFETCH(QString, exercice);
    QFETCH(int, rangees);
    QFETCH(QStringList, messages);
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_x.txt"),
                                       QStringLiteral("[EXERCICE]") + exercice + QStringLiteral("¶"));
    QStringList dits;
    for (const auto& m : std::as_const(banc.dialogues.messages)) {
      dits << m.texte;
      QCOMPARE(m.titre, e->windowTitle());
    }
    QCOMPARE(dits, messages);
    QCOMPARE(e->NombreRangees(), rangees);
    if (rangees == 0) {
      QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
      Clique(e->Btn(EcranExercice::BtnSuite));
      QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
      return;
    }
    Clique(e->Texte_Gauche(0));
    Clique(e->Texte_Droit(0));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // "Recommencer": a new deal, counters at zero.
  void recommencer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoRelieTexte>(QStringLiteral("RET_animaux.txt"), Animaux + Auto);
    Relie(*e, QStringLiteral("chat"), QStringLiteral("dog"));
    Relie(*e, QStringLiteral("chat"), QStringLiteral("cat"));
    banc.confirmation.reponses = {true};
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QCOMPARE(e->Modele().Points().Erreurs(), 0);
    QVERIFY(e->Traits()->Liens().isEmpty());
    for (int i = 0; i < 3; ++i) QCOMPARE(e->Texte_Gauche(i)->geometry().right() + 1, e->PixelsX(490));
    Relie(*e, QStringLiteral("chat"), QStringLiteral("cat"));
    Relie(*e, QStringLiteral("chien"), QStringLiteral("dog"));
    Relie(*e, QStringLiteral("vache"), QStringLiteral("cow"));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
  }
};

QTEST_MAIN(TstEcranRelie)
#include "tst_ecran_relie.moc"
