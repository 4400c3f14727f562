#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "players/associe/ecran_associe.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"
#include "tests/aide_tests/cibles_tactiles.h"

namespace {

// Drawn in the file's order ("le chat", "le chien", "le pin") with the draws of each test.
const QString Animaux = QStringLiteral("[TITRE]Trier¶[CONSIGNE]Range chaque mot.¶[ETIQ0]animaux¶"
                                       "[ITEMS0]le chat|le chien¶[ETIQ1]plantes¶[ITEMS1]le pin¶[FS]6¶");

QStringList Textes(const ExoAssocie& e, int i) {
  QStringList t;
  for (int k = 0; k < e.NombreEntrees(i); ++k) t << e.Entree(i, k)->text();
  return t;
}

// A drag with the mouse from the middle of piece to the global point cible.
void Glisse(QWidget* piece, const QPoint& cible) {
  const QPoint depart = piece->rect().center();
  QTest::mousePress(piece, Qt::LeftButton, {}, depart);
  QTest::mouseMove(piece, depart + QPoint(0, 12));
  // The piece follows the pointer: where to release is found again once it has moved.
  QTest::mouseMove(piece, piece->mapFromGlobal(cible));
  QTest::mouseRelease(piece, Qt::LeftButton, {}, piece->mapFromGlobal(cible));
}

QPoint Centre(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }

void Touche(ExoAssocie& e, Qt::Key touche) {
  QWidget* cible = QApplication::focusWidget();
  QTest::keyClick(cible && cible->window() == &e ? cible : static_cast<QWidget*>(&e), touche);
}

}  // namespace

class TstEcranAssocie : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Rows and columns, two to four series, windowed and full screen: the series share the room
  // under the item to place, inside the scene, without overlapping.
  void disposition_data() {
    QTest::addColumn<int>("series");
    QTest::addColumn<bool>("colonnes");
    QTest::addColumn<bool>("plein");
    for (int n = 1; n <= 4; ++n)
      for (bool colonnes : {false, true})
        for (bool plein : {false, true})
          QTest::addRow("%d series, %s, %s", n, colonnes ? "columns" : "rows", plein ? "full screen" : "windowed")
              << n << colonnes << plein;
  }
  void disposition() {
    QFETCH(int, series);
    QFETCH(bool, colonnes);
    QFETCH(bool, plein);
    BancEcran banc;
    HasardTest hasard({0.0});
    QString fichier = QStringLiteral("[CONSIGNE]Range les mots.¶[FS]6¶");
    for (int i = 0; i < series; ++i) fichier += QStringLiteral("[ETIQ%1]série %1¶[ITEMS%1]mot%1¶").arg(i);
    if (colonnes) fichier += QStringLiteral("[VERTIC]1¶");
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), fichier, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Associe"));
    const QRect scene = e->Scene()->rect();
    QVERIFY(e->EtiqElement()->isVisible());
    QVERIFY(e->EtiqElement()->y() > e->LigneConsigne()->y());
    QVERIFY(e->EtiqElement()->geometry().bottom() < e->Ligne2()->y());
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->LigneConsigne()->y());
    QList<QRect> rects;
    for (int i = 0; i < series; ++i) {
      for (QWidget* w : {static_cast<QWidget*>(e->BoutonSerie(i)), static_cast<QWidget*>(e->ZoneListe(i))}) {
        QVERIFY(w->isVisible());
        const QRect r = w->geometry();
        QVERIFY2(scene.contains(r), qPrintable(w->objectName()));
        QVERIFY(r.top() > e->Ligne2()->y());
        QVERIFY(r.bottom() < e->LigneBasse()->y());
        // A single series has the room of a whole row or column, not nothing.
        QVERIFY(r.height() > e->PixelsY(40));
        for (const QRect& autre : std::as_const(rects)) QVERIFY(!autre.intersects(r));
        rects << r;
      }
      QVERIFY(e->BoutonSerie(i)->isEnabled());
    }
    for (int i = series; i < 4; ++i) QVERIFY(!e->BoutonSerie(i)->isVisible());
    const QRectF b0 = e->RectUnites(e->BoutonSerie(0));
    const QRectF l0 = e->RectUnites(e->ZoneListe(0));
    QVERIFY(qAbs(b0.left() - 15) < 1.5);
    if (!colonnes && series > 1) {
      QVERIFY(qAbs(b0.width() - 241) < 1.5);
      QVERIFY(qAbs(l0.left() - 261) < 1.5 && qAbs(l0.width() - 723) < 1.5);
      QVERIFY(qAbs(l0.top() - b0.top()) < 1.5);
    }
    if (colonnes) {
      static const double largeurs[] = {970, 482, 320, 238};
      QVERIFY(qAbs(b0.width() - largeurs[series - 1]) < 1.5);
      QVERIFY(l0.top() > b0.bottom());
    }
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
  }

  // Played by taps: every item to a series button, the check, the wrong entry back to be placed
  // again; the result once over.
  void partieAuxClics() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux);
    QCOMPARE(e->EtiqCommentaire()->text(),
             QStringLiteral("Cliquez sur une étiquette en tête de lignes pour placer l'élément."));
    QCOMPARE(e->EtiqElement()->accessibleName(), QStringLiteral("Élément à placer : le chat"));
    for (int fois = 0; fois < 3; ++fois) Clique(e->BoutonSerie(0));
    QCOMPARE(Textes(*e, 0), (QStringList{QStringLiteral("le chat"), QStringLiteral("le chien"), QStringLiteral("le pin")}));
    QVERIFY(!e->EtiqElement()->isVisible());
    QVERIFY(!e->BoutonSerie(0)->isEnabled());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur un élément placé si vous voulez l'enlever."));
    QCOMPARE(e->Entree(0, 0)->Couleur(), QColor(0x80, 0x00, 0x80));

    Clique(e->Btn(EcranExercice::BtnVerifier));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, true)));
    QCOMPARE(Textes(*e, 0), (QStringList{QStringLiteral("=> le chat"), QStringLiteral("=> le chien")}));
    QVERIFY(e->Entree(0, 0)->accessibleName().contains(NomParle(Sens::Juste)));
    QVERIFY(e->EtiqElement()->isVisible());
    QCOMPARE(e->EtiqElement()->accessibleName(), QStringLiteral("Élément à placer : le pin"));
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    // Right entries stay where they are.
    Clique(e->Entree(0, 0));
    QCOMPARE(e->NombreEntrees(0), 2);

    Clique(e->BoutonSerie(1));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(e->Entree(1, 0)->Couleur(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    QCOMPARE(e->Resultat().journal, QStringLiteral("2024/03/15 Associe : Trier : le pin - "));
  }

  // A placed entry taken back by a tap becomes the item to place; the one in hand goes back into
  // the pool; the cancel sound plays.
  void reprendreAuClic() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux);
    Clique(e->BoutonSerie(1));
    QCOMPARE(Textes(*e, 1), QStringList{QStringLiteral("le chat")});
    QVERIFY(e->Entree(1, 0)->accessibleName().contains(QStringLiteral("dans plantes")));
    Clique(e->Entree(1, 0));
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Annule, false)));
    QCOMPARE(e->NombreEntrees(1), 0);
    QCOMPARE(e->EtiqElement()->accessibleName(), QStringLiteral("Élément à placer : le chat"));
    QCOMPARE(e->Modele().Reserve().size(), 2);
  }

  // Dragged: the item onto a series' list or its button places it; an entry dragged out of its
  // list comes back; an item dropped elsewhere stays in hand.
  void partieAuGlisser() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux + QStringLiteral("[VERTIC]1¶"));
    QLabel* element = e->EtiqElement();
    Glisse(element, Centre(e->ZoneListe(0)));
    QCOMPARE(Textes(*e, 0), QStringList{QStringLiteral("le chat")});
    // Back where it was, showing the next item.
    QVERIFY(element->geometry().bottom() < e->Ligne2()->y());
    Glisse(element, e->Ligne2()->mapToGlobal(QPoint(10, -40)));
    QCOMPARE(e->Modele().ElementCourant(), QStringLiteral("le chien"));
    Glisse(element, Centre(e->BoutonSerie(1)));
    QCOMPARE(Textes(*e, 1), QStringList{QStringLiteral("le chien")});
    // Dropped in its own list: nothing; out of it: taken back.
    Glisse(e->Entree(1, 0), Centre(e->ZoneListe(1)));
    QCOMPARE(e->NombreEntrees(1), 1);
    Glisse(e->Entree(1, 0), Centre(e->ZoneListe(0)));
    QCOMPARE(e->NombreEntrees(1), 0);
    QCOMPARE(e->Modele().ElementCourant(), QStringLiteral("le chien"));
    Glisse(element, Centre(e->ZoneListe(0)));
    Glisse(element, Centre(e->ZoneListe(1)));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 0 HLP 0"));
  }

  // Played from the keys alone: Tab to a series, Space places; the focus goes on to "Vérifier",
  // then back to the series; Tab reaches the entries, and "Suite" closes.
  void partieAuClavier() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux);
    Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->BoutonSerie(0));
    for (int fois = 0; fois < 3; ++fois) Touche(*e, Qt::Key_Space);
    QCOMPARE(e->NombreEntrees(0), 3);
    QCOMPARE(QApplication::focusWidget(), e->Btn(EcranExercice::BtnVerifier));
    // Enter means nothing here.
    Touche(*e, Qt::Key_Return);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isVisible());
    Touche(*e, Qt::Key_Space);
    QCOMPARE(e->Modele().ElementCourant(), QStringLiteral("le pin"));
    QCOMPARE(QApplication::focusWidget(), e->BoutonSerie(0));
    // Tab goes through the entries of the first series, then to the second series.
    Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Entree(0, 0));
    Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Entree(0, 1));
    Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->BoutonSerie(1));
    Touche(*e, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), e->Btn(EcranExercice::BtnVerifier));
    Touche(*e, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), e->Btn(EcranExercice::BtnSuite));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 3 TRO 3 ERR 1 HLP 0"));
    Touche(*e, Qt::Key_Space);
    QVERIFY(!e->isVisible());
  }

  // From the keys an entry is taken back with Space; the keys go on from the first series.
  void reprendreAuClavier() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux);
    Touche(*e, Qt::Key_Tab);
    Touche(*e, Qt::Key_Space);
    Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), e->Entree(0, 0));
    QVERIFY(e->Entree(0, 0)->accessibleName().startsWith(QStringLiteral("le chat, dans animaux")));
    Touche(*e, Qt::Key_Space);
    QCOMPARE(e->NombreEntrees(0), 0);
    QCOMPARE(e->Modele().ElementCourant(), QStringLiteral("le chat"));
    QCOMPARE(QApplication::focusWidget(), e->BoutonSerie(0));
  }

  // The hidden words are a blank to find: read as "blanc", shown once placed; "<>" underlines.
  void elementCache() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"),
                                    QStringLiteral("[ETIQ0]a¶[ITEMS0]<le> {chat} dort¶[ETIQ1]b¶[ITEMS1]x¶"));
    QCOMPARE(e->EtiqElement()->accessibleName(), QStringLiteral("Élément à placer : le blanc dort"));
    QVERIFY(e->EtiqElement()->text().contains(QStringLiteral("<u>le</u>")));
    QVERIFY(!e->EtiqElement()->text().contains(QStringLiteral("chat")));
    Clique(e->BoutonSerie(0));
    QCOMPARE(Textes(*e, 0), QStringList{QStringLiteral("<le> chat dort")});
  }

  // "Passer" answered yes: the correction lines under each series, the screen skipped; after
  // that, taps on series and entries change nothing and the result stands.
  void passerPuisPlusRien() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux);
    Clique(e->BoutonSerie(1));
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QCOMPARE(Textes(*e, 0), (QStringList{LigneCorrige, QStringLiteral("le chat"), QStringLiteral("le chien")}));
    QCOMPARE(Textes(*e, 1), (QStringList{LigneCorrige, QStringLiteral("le pin")}));
    QVERIFY(e->Entree(1, 1)->isVisible());
    QVERIFY(e->Entree(1, 1)->accessibleName().contains(NomParle(Sens::Oublie)));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!e->EtiqElement()->isVisible());
    const QString resultat = Decrit(e->Resultat());
    QCOMPARE(resultat, QStringLiteral("Passe ATR 3 TRO 0 ERR 1 HLP 0"));
    Clique(e->BoutonSerie(0));
    Clique(e->Entree(0, 1));
    QCOMPARE(Textes(*e, 0).size(), 3);
    QCOMPARE(Decrit(e->Resultat()), resultat);
    Clique(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(!e->isVisible());
  }

  // "Enlever les <>" comes at the end beside "Suite" and takes the marks out.
  void enleverChevrons() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"),
                                    QStringLiteral("[ETIQ0]a¶[ITEMS0]<le> chat¶[ETIQ1]b¶[ITEMS1]<la> pie¶"
                                                   "[AUTOCORRECTION]1¶"));
    BoutonTexte* enlever = e->Btn(ExoAssocie::BtnEnlever);
    QVERIFY(!enlever->isVisible());
    Clique(e->BoutonSerie(0));
    Clique(e->BoutonSerie(1));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{2, 8}));
    QCOMPARE(enlever->text(), QStringLiteral("Enlever les <>"));
    const QRectF suite = e->RectUnites(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(qAbs(e->RectUnites(enlever).right() + 15 - suite.left()) < 1.5);
    QCOMPARE(e->RectUnites(enlever).top(), suite.top());
    Clique(enlever);
    QCOMPARE(Textes(*e, 0), QStringList{QStringLiteral("le chat")});
    QCOMPARE(Textes(*e, 1), QStringList{QStringLiteral("la pie")});
    QVERIFY(!enlever->isVisible());
  }

  // "Recommencer" answered yes: the lists emptied, an item drawn again, the counters at zero.
  void recommencer() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux + QStringLiteral("[AUTOCORRECTION]1¶"));
    Clique(e->BoutonSerie(1));
    Clique(e->BoutonSerie(0));
    QCOMPARE(e->NombreEntrees(0), 1);
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On recommence cet exercice ?")});
    QCOMPARE(e->NombreEntrees(0), 0);
    QCOMPARE(e->EtiqElement()->accessibleName(), QStringLiteral("Élément à placer : le chat"));
    QCOMPARE(e->Modele().Points().Erreurs(), 0);
    QVERIFY(e->BoutonSerie(0)->isEnabled());
  }

  // Shown first on yellow; "Commencer" empties the lists and draws the first item.
  void montrer() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), Animaux + QStringLiteral("[MONTRER]1¶"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{0});
    QCOMPARE(Textes(*e, 0), (QStringList{QStringLiteral("le chat"), QStringLiteral("le chien")}));
    QCOMPARE(e->ZoneListe(0)->viewport()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
    QVERIFY(!e->EtiqElement()->isVisible());
    QVERIFY(!e->BoutonSerie(0)->isEnabled());
    Clique(e->Btn(EcranExercice::BtnCommencer));
    QCOMPARE(e->NombreEntrees(0), 0);
    QCOMPARE(e->ZoneListe(0)->viewport()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
    QVERIFY(e->EtiqElement()->isVisible());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));
  }

  // Long items stay readable inside their list, and a full list scrolls to the entry the keys
  // reach; a very long item to place is cut within its room, whole in its spoken name.
  void longsElements_data() {
    QTest::addColumn<bool>("colonnes");
    QTest::addColumn<bool>("plein");
    for (bool colonnes : {false, true})
      for (bool plein : {false, true})
        QTest::addRow("%s, %s", colonnes ? "columns" : "rows", plein ? "full screen" : "windowed") << colonnes << plein;
  }
  void longsElements() {
    QFETCH(bool, colonnes);
    QFETCH(bool, plein);
    BancEcran banc;
    HasardTest hasard({0.0});
    const QString longue = QStringLiteral("une phrase vraiment très longue qui ne tient pas sur une seule ligne ").repeated(3);
    QStringList items{longue + QStringLiteral("A")};
    for (int i = 0; i < 30; ++i) items << QStringLiteral("mot numéro %1").arg(i);
    const QString enorme = QStringLiteral("x").repeated(5000);
    QString fichier = QStringLiteral("[ETIQ0]a¶[ITEMS0]") + items.join(QLatin1Char('|')) +
                      QStringLiteral("¶[ETIQ1]b¶[ITEMS1]") + enorme + QStringLiteral("¶[ETIQ2]c¶[ETIQ3]d¶[FS]7¶");
    if (colonnes) fichier += QStringLiteral("[VERTIC]1¶");
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"), fichier, plein);
    const QRect scene = e->Scene()->rect();
    QVERIFY(scene.contains(e->EtiqElement()->geometry()));
    for (int fois = 0; fois < items.size(); ++fois) Clique(e->BoutonSerie(0));
    // The huge item is the last one left.
    QVERIFY(e->EtiqElement()->accessibleName().endsWith(enorme));
    QVERIFY(scene.contains(e->EtiqElement()->geometry()));
    QVERIFY(e->EtiqElement()->geometry().bottom() < e->Ligne2()->y());
    QScrollArea* zone = e->ZoneListe(0);
    QCOMPARE(e->NombreEntrees(0), items.size());
    for (int k = 0; k < e->NombreEntrees(0); ++k) {
      BoutonTexte* b = e->Entree(0, k);
      QVERIFY2(b->geometry().right() < zone->viewport()->width(), qPrintable(b->text()));
      QVERIFY(b->height() >= b->heightForWidth(b->width()));
    }
    QVERIFY(zone->verticalScrollBar()->maximum() > 0);
    const QString longueEntree = e->Entree(0, 0)->text();
    QVERIFY(longueEntree.endsWith(QLatin1Char('A')));
    QVERIFY(e->Entree(0, 0)->height() > 2 * QFontMetrics(e->Entree(0, 0)->font()).height());
    // From the keys, the last entry is brought into view.
    BoutonTexte* derniere = e->Entree(0, e->NombreEntrees(0) - 1);
    e->BoutonSerie(0)->setFocus(Qt::TabFocusReason);
    for (int fois = 0; fois < items.size() && QApplication::focusWidget() != derniere; ++fois) Touche(*e, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), derniere);
    const QRect vue = zone->viewport()->rect();
    QVERIFY(vue.contains(QRect(derniere->mapTo(zone->viewport(), QPoint()), derniere->size())));
    // Placed, the huge entry stays inside its list.
    Clique(e->BoutonSerie(1));
    QVERIFY(e->Entree(1, 0)->geometry().right() < e->ZoneListe(1)->viewport()->width());
    QVERIFY(e->Entree(1, 0)->accessibleName().startsWith(enorme));
  }

  // Every target takes its taps without reaching another, in rows and in columns, at the start,
  // with entries placed, and once skipped with "Enlever les <>" beside "Suite".
  void ciblesTactiles_data() {
    QTest::addColumn<bool>("colonnes");
    QTest::newRow("rows") << false;
    QTest::newRow("columns") << true;
  }
  void ciblesTactiles() {
    QFETCH(bool, colonnes);
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"),
                                    QStringLiteral("[ETIQ0]a¶[ITEMS0]<le> chat|le chien|un|le loup¶[ETIQ1]b¶"
                                                   "[ITEMS1]le pin¶[ETIQ2]c¶[ITEMS2]x¶[ETIQ3]d¶[ITEMS3]y¶") +
                                        (colonnes ? QStringLiteral("[VERTIC]1¶") : QString()));
    QCOMPARE(DefautsCibles(e.get()), QStringList());
    for (int fois = 0; fois < 4; ++fois) Clique(e->BoutonSerie(0));
    QCOMPARE(DefautsCibles(e.get()), QStringList());
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnPasser));
    QVERIFY(e->Btn(ExoAssocie::BtnEnlever)->isVisible());
    QCOMPARE(DefautsCibles(e.get()), QStringList());
  }

  // No items, or no file: said once, and only "Suite".
  void exerciceVide_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("first series blank") << QStringLiteral("[ETIQ0]a¶[ITEMS0] ¶[ETIQ1]b¶[ITEMS1]x¶");
    QTest::newRow("bars only") << QStringLiteral("[ETIQ0]a¶[ITEMS0]|||¶");
    QTest::newRow("empty file") << QString();
  }
  void exerciceVide() {
    QFETCH(QString, fichier);
    BancEcran banc;
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_vide.txt"), fichier);
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!e->BoutonSerie(0)->isVisible());
    QVERIFY(!e->EtiqElement()->isVisible());
    Clique(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(!e->isVisible());
    QCOMPARE(e->Resultat().issue, IssueEcran::Ferme);
  }

  // A series without a name still has its button, named for a screen reader.
  void serieSansNom() {
    BancEcran banc;
    HasardTest hasard({0.0});
    auto e = banc.Ouvre<ExoAssocie>(QStringLiteral("ASS_a.txt"),
                                    QStringLiteral("[ETIQ0]a|b¶[ITEMS0]x¶[ETIQ1]c¶[ITEMS2]y¶"));
    QVERIFY(e->BoutonSerie(2)->isVisible());
    QCOMPARE(e->BoutonSerie(2)->accessibleName(), QStringLiteral("Série 3"));
    QCOMPARE(e->BoutonSerie(0)->text(), QStringLiteral("a\nb"));
    QCOMPARE(e->BoutonSerie(0)->accessibleName(), QStringLiteral("a b"));
    Clique(e->BoutonSerie(0));
    Clique(e->BoutonSerie(2));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }
};

QTEST_MAIN(TstEcranAssocie)
#include "tst_ecran_associe.moc"
