#include <QtTest>

#include "players/deplace/ecran_deplace.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/palette.h"
#include "tests/aide_tests/banc_ecran.h"

using Lieu = ModeleDeplace::Lieu;

namespace {

// Two places for the yellow group: at the front, or between the subject and the verb.
const QString Matin = QStringLiteral(
    "[TITRE]Le matin¶[CONSIGNE]Déplace le groupe jaune.¶[DEPART]Léo /mange /une pomme /$le matin.¶"
    "[REP]Le matin, Léo mange une pomme.|Léo, le matin, mange une pomme.¶[NREP]2¶");
const QStringList Devant = {QStringLiteral("le matin."), QStringLiteral("Léo "), QStringLiteral("mange "),
                            QStringLiteral("une pomme ")};
const QStringList Milieu = {QStringLiteral("Léo "), QStringLiteral("le matin."), QStringLiteral("mange "),
                            QStringLiteral("une pomme ")};

const QColor Jaune(0xFF, 0xFF, 0x00);
const QColor Cyan(0x00, 0xFF, 0xFF);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Bleu(0x00, 0x00, 0xFF);
const QColor Marine(0x00, 0x00, 0x80);
const QColor Bordeaux(0x80, 0x00, 0x00);

// The label of the group written texte in the file.
BoutonTexte* Groupe(const ExoDeplace& e, const QString& texte) {
  for (int i = 0; i < e.NombreGroupes(); ++i)
    if (e.Modele().Groupes()[i].texte == texte) return e.EtiqMot(i);
  return nullptr;
}

void TapeGroupes(const ExoDeplace& e, const QStringList& textes) {
  for (const QString& t : textes) Clique(Groupe(e, t));
}

// A key to whatever has the focus, as the pupil's keyboard sends it.
void Touche(Qt::Key touche, Qt::KeyboardModifiers mods = {}) {
  QWidget* w = QApplication::focusWidget();
  QVERIFY(w);
  QTest::keyClick(w, touche, mods);
}

// Dragged with the finger or the mouse and released at cible (global).
void Glisse(BoutonTexte* b, const QPoint& cible) {
  const QPoint depart = b->rect().center();
  QTest::mousePress(b, Qt::LeftButton, {}, depart);
  QTest::mouseMove(b, depart + QPoint(0, 10));
  QTest::mouseMove(b, b->mapFromGlobal(cible));
  QTest::mouseRelease(b, Qt::LeftButton, {}, b->mapFromGlobal(cible));
}

// Somewhere on the answer row, and somewhere on the pool row.
QPoint VersLaPhrase(const ExoDeplace& e) { return e.Trait2()->mapToGlobal(QPoint(600, -4)); }
QPoint VersLaReserve(const ExoDeplace& e) { return e.LigneEtiquettes()->mapToGlobal(QPoint(600, -6)); }

bool SurLaReponse(const ExoDeplace& e, const QWidget* w) {
  return w->isVisible() && w->y() > e.Trait()->geometry().bottom() && w->geometry().bottom() < e.Trait2()->y();
}
bool SurLaReserve(const ExoDeplace& e, const QWidget* w) {
  return w->isVisible() && w->y() > e.LigneConsigne()->geometry().bottom() &&
         w->geometry().bottom() < e.LigneEtiquettes()->y();
}

QColor Fond(const QWidget* w) { return w->palette().color(QPalette::Window); }
QColor Encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

}  // namespace

class TstEcranDeplace : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Play starts at once: the groups on the pool row under the instruction, the yellow one said
  // to be the group to move; "Impossible" under the pool when asked.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::addColumn<bool>("impossible");
    QTest::newRow("windowed") << false << false;
    QTest::newRow("windowed, Impossible") << false << true;
    QTest::newRow("full screen, Impossible") << true << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    QFETCH(bool, impossible);
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"),
                                    Matin + (impossible ? QStringLiteral("[AFFIMPOSSIBLE]1¶") : QString()), plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Déplacement"));
    QCOMPARE(e->NombreGroupes(), 4);
    QVERIFY(e->EtiqConsigne()->isVisible());
    QVERIFY(e->EtiqConsigne()->geometry().bottom() < e->LigneConsigne()->y());
    for (int i = 0; i < e->NombreGroupes(); ++i) {
      BoutonTexte* b = e->EtiqMot(i);
      QVERIFY(SurLaReserve(*e, b));
      QCOMPARE(b->Couleur(), QColor(Qt::black));
      const bool jaune = e->Modele().Groupes()[i].texte == QLatin1String("le matin.");
      QCOMPARE(b->Fond(), jaune ? Jaune : Cyan);
      QCOMPARE(b->accessibleName().contains(QStringLiteral("groupe à déplacer")), jaune);
      if (i > 0) QVERIFY(b->x() > e->EtiqMot(i - 1)->geometry().right());
    }
    QVERIFY(e->LigneEtiquettes()->y() < e->Trait()->y());
    QVERIFY(e->Trait()->y() < e->Trait2()->y());
    QCOMPARE(e->Trait()->height(), qMax(2, qRound(2 * e->FacteurEchelle())));
    QCOMPARE(Fond(e->Trait()), QColor(0x80, 0x80, 0xFF));
    QCOMPARE(BoutonsVisibles(*e), impossible ? (QList<int>{3, 4, 5, 8}) : (QList<int>{3, 4, 5}));
    if (impossible) {
      BoutonTexte* b = e->Btn(ExoDeplace::BtnImpossible);
      QCOMPARE(b->text(), QStringLiteral("Impossible"));
      QVERIFY(qAbs(b->geometry().right() + 1 - e->PixelsX(985)) <= 1);
      QVERIFY(b->y() > e->LigneEtiquettes()->y());
      QVERIFY(b->geometry().bottom() < e->Trait()->y());
    }
    QCOMPARE(e->EtiqCommentaire()->text(),
             QStringLiteral("Cliquez sur les éléments dans l'ordre où vous voulez les mettre."));
    QVERIFY(e->EtiqListeRep()->isHidden() && e->EtiqCommenter()->isHidden() && e->Apercu()->isHidden());
  }

  // A tap, a drag or Space moves a group to the end of the answer row, normalised; a tap or a
  // drag back up sends a placed group home with its text as written.
  void deplacerUnGroupe() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin);
    BoutonTexte* matin = Groupe(*e, QStringLiteral("le matin."));
    const QPoint maison = matin->pos();
    Clique(matin);
    QVERIFY(SurLaReponse(*e, matin));
    QCOMPARE(matin->text(), QStringLiteral("Le matin"));
    QVERIFY(matin->accessibleName().contains(QStringLiteral("dans la phrase")));
    QVERIFY(matin->accessibleName().contains(QStringLiteral("groupe à déplacer")));
    QCOMPARE(Fond(e->Trait()), Bleu);
    QCOMPARE(e->EtiqCommentaire()->text(), QStringLiteral("Cliquez sur un élément placé pour l'enlever."));

    BoutonTexte* leo = Groupe(*e, QStringLiteral("Léo "));
    Glisse(leo, VersLaPhrase(*e));
    QVERIFY(SurLaReponse(*e, leo));
    QCOMPARE(leo->text(), QStringLiteral("léo "));
    QVERIFY(leo->x() > matin->geometry().right());

    BoutonTexte* pomme = Groupe(*e, QStringLiteral("une pomme "));
    pomme->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pomme, Qt::Key_Space);
    QCOMPARE(e->Modele().Rangee().size(), 3);
    // Enter means nothing on this screen.
    QTest::keyClick(pomme, Qt::Key_Return);
    QCOMPARE(e->Modele().Rangee().size(), 3);
    QVERIFY(e->isVisible());

    // The first group dragged back home: the row closes up and its new first group takes the
    // capital.
    Glisse(matin, VersLaReserve(*e));
    QCOMPARE(matin->pos(), maison);
    QCOMPARE(matin->text(), QStringLiteral("le matin."));
    QCOMPARE(leo->text(), QStringLiteral("Léo "));
    QCOMPARE(leo->x(), e->PixelsX(15));
    // Dropped where it already is: nothing moves.
    Glisse(leo, VersLaPhrase(*e));
    QCOMPARE(e->Modele().Rangee().size(), 2);
    Clique(leo);
    QVERIFY(SurLaReserve(*e, leo));
    QCOMPARE(e->Modele().Rangee().size(), 1);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isHidden());
  }

  // The second answer found: the first is listed in green under the answer row, the groups are
  // home again, the comment is green and centred above the bottom line.
  void deuxiemeReponse() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin);
    TapeGroupes(*e, Milieu);
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{1, 3, 4, 5}));
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QLabel* liste = e->EtiqListeRep();
    QVERIFY(liste->isVisible());
    QCOMPARE(liste->text(), QStringLiteral("Léo, le matin, mange une pomme."));
    QCOMPARE(Encre(liste), Vert);
    QVERIFY(liste->y() > e->Trait2()->y());
    QLabel* commenter = e->EtiqCommenter();
    QCOMPARE(commenter->text(), QStringLiteral("Bien, il existe une autre possibilité."));
    QCOMPARE(Encre(commenter), Vert);
    QVERIFY(commenter->font().italic());
    QCOMPARE(commenter->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QVERIFY(qAbs(commenter->geometry().center().x() - e->Scene()->width() / 2) <= 2);
    QVERIFY(commenter->geometry().bottom() < e->LigneBasse()->y());
    for (int i = 0; i < e->NombreGroupes(); ++i) QVERIFY(SurLaReserve(*e, e->EtiqMot(i)));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5}));

    TapeGroupes(*e, Devant);
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(commenter->text(), QStringLiteral("Parfait !"));
    QCOMPARE(liste->text(), QStringLiteral("Léo, le matin, mange une pomme.\nLe matin, Léo mange une pomme."));
    for (int i = 0; i < e->NombreGroupes(); ++i) QVERIFY(e->EtiqMot(i)->isHidden());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // A refused sentence: red lines, the comment in red, the failure sound.
  void refus() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin);
    TapeGroupes(*e, {QStringLiteral("mange "), QStringLiteral("Léo "), QStringLiteral("une pomme "),
                     QStringLiteral("le matin.")});
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Ce déplacement n'est pas possible"));
    QCOMPARE(Encre(e->EtiqCommenter()), Rouge);
    QCOMPARE(Fond(e->Trait()), Rouge);
    QCOMPARE(Fond(e->Trait2()), Rouge);
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, false)));
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isHidden());
    // The next tap: blue again, the comment gone.
    Clique(Groupe(*e, QStringLiteral("mange ")));
    QCOMPARE(Fond(e->Trait()), Bleu);
    QVERIFY(e->EtiqCommenter()->isHidden());
  }

  // The whole screen from the keys alone: Tab reaches the groups (the answer row first, then the
  // pool), the arrows go from one to the next, Space moves them; Tab to "Vérifier", Space.
  void auClavierSeulement() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin);
    QTest::keyClick(e.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("Léo ")));
    Touche(Qt::Key_Space);
    QVERIFY(SurLaReponse(*e, Groupe(*e, QStringLiteral("Léo "))));
    // From the end of the answer row, Tab goes on to the pool.
    Touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("mange ")));
    Touche(Qt::Key_Right);
    Touche(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("le matin.")));
    Touche(Qt::Key_Space);
    for (int i = 0; i < 2; ++i) {
      Touche(Qt::Key_Tab);
      Touche(Qt::Key_Space);
    }
    QCOMPARE(e->Modele().Phrase(), QStringLiteral("Léo le matinmange une pomme "));
    Touche(Qt::Key_Tab);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->hasFocus());
    Touche(Qt::Key_Space);
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Bien, il existe une autre possibilité."));
    // Back to the groups, the pool now.
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("Léo ")));
    Touche(Qt::Key_End);
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("le matin.")));
    Touche(Qt::Key_Space);
    // Shift+Tab from the first group of the answer row goes back to the buttons at the top.
    Touche(Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(qobject_cast<BoutonTexte*>(QApplication::focusWidget()));
    QVERIFY(!Groupe(*e, QStringLiteral("le matin."))->hasFocus());
    Touche(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Groupe(*e, QStringLiteral("le matin.")));
    for (int i = 0; i < 3; ++i) {
      Touche(Qt::Key_Tab);
      Touche(Qt::Key_Space);
    }
    Touche(Qt::Key_Tab);
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->hasFocus());
    Touche(Qt::Key_Space);
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Parfait !"));
    QVERIFY(e->Btn(EcranExercice::BtnSuite)->hasFocus());
    Touche(Qt::Key_Space);
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // The whole screen by dragging, one group dragged back to the pool on the way.
  void enGlissant() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin + QStringLiteral("[AUTOCORRECTION]1¶"));
    for (const QString& t : Devant) Glisse(Groupe(*e, t), VersLaPhrase(*e));
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Bien, il existe une autre possibilité."));
    for (const QString& t : {QStringLiteral("Léo "), QStringLiteral("mange ")}) Glisse(Groupe(*e, t), VersLaPhrase(*e));
    Glisse(Groupe(*e, QStringLiteral("mange ")), VersLaReserve(*e));
    QVERIFY(SurLaReserve(*e, Groupe(*e, QStringLiteral("mange "))));
    for (const QString& t : Milieu.mid(1)) Glisse(Groupe(*e, t), VersLaPhrase(*e));
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Parfait !"));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 0 HLP 0"));
  }

  // "Impossible", pressed with a tap or from the keys: it goes, and says whether a move exists.
  // Once the screen is over, taps on the groups change nothing.
  void impossible_data() {
    QTest::addColumn<int>("nrep");
    QTest::addColumn<bool>("clavier");
    QTest::addColumn<QString>("commentaire");
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<QList<int>>("boutons");
    QTest::addColumn<QString>("resultat");
    QTest::newRow("no move possible") << 0 << false
                                      << QStringLiteral("Effectivement, on ne peut pas déplacer le groupe !") << Vert
                                      << QList<int>{2} << QStringLiteral("Fini ATR 0 TRO 1 ERR 0 HLP 0");
    QTest::newRow("no move possible, keys") << 0 << true
                                            << QStringLiteral("Effectivement, on ne peut pas déplacer le groupe !")
                                            << Vert << QList<int>{2} << QStringLiteral("Fini ATR 0 TRO 1 ERR 0 HLP 0");
    QTest::newRow("a move exists") << 2 << false << QStringLiteral("Si, on peut déplacer le groupe. Essayez !")
                                   << Bordeaux << QList<int>{3, 4, 5} << QStringLiteral("Ferme ATR 2 TRO 0 ERR 0 HLP 0");
  }
  void impossible() {
    QFETCH(int, nrep);
    QFETCH(bool, clavier);
    QFETCH(QString, commentaire);
    QFETCH(QColor, couleur);
    QFETCH(QList<int>, boutons);
    QFETCH(QString, resultat);
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(
        QStringLiteral("DEP_matin.txt"),
        QString(Matin).replace(QStringLiteral("[NREP]2"), QStringLiteral("[NREP]%1").arg(nrep)) +
            QStringLiteral("[AFFIMPOSSIBLE]1¶"));
    BoutonTexte* impossible = e->Btn(ExoDeplace::BtnImpossible);
    if (clavier) {
      impossible->setFocus(Qt::TabFocusReason);
      Touche(Qt::Key_Space);
    } else {
      Clique(impossible);
    }
    QVERIFY(impossible->isHidden());
    QCOMPARE(e->EtiqCommenter()->text(), commentaire);
    QCOMPARE(Encre(e->EtiqCommenter()), couleur);
    QCOMPARE(BoutonsVisibles(*e), boutons);
    QCOMPARE(Decrit(e->Resultat()), resultat);
    if (clavier) QVERIFY(e->Btn(EcranExercice::BtnSuite)->hasFocus());
    if (nrep != 0) return;
    // Over: the groups stay to be read, but take no more taps, drags or keys.
    BoutonTexte* matin = Groupe(*e, QStringLiteral("le matin."));
    QVERIFY(SurLaReserve(*e, matin));
    const QPoint ici = matin->pos();
    Clique(matin);
    Glisse(Groupe(*e, QStringLiteral("Léo ")), VersLaPhrase(*e));
    QTest::keyClick(matin, Qt::Key_Space);
    QCOMPARE(matin->pos(), ici);
    QVERIFY(e->Modele().Rangee().isEmpty());
    QVERIFY(!(matin->focusPolicy() & Qt::TabFocus));
    QCOMPARE(e->EtiqCommenter()->text(), commentaire);
    QCOMPARE(Decrit(e->Resultat()), resultat);
  }

  // "Passer": every possible answer in navy, the groups gone; only "Suite" is left.
  void passer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin + QStringLiteral("[AFFIMPOSSIBLE]1¶"));
    TapeGroupes(*e, {QStringLiteral("mange ")});
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnPasser));
    QCOMPARE(banc.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QCOMPARE(e->EtiqListeRep()->text(),
             QStringLiteral("Le matin, Léo mange une pomme.\nLéo, le matin, mange une pomme."));
    QCOMPARE(Encre(e->EtiqListeRep()), Marine);
    QVERIFY(e->EtiqListeRep()->accessibleName().startsWith(QStringLiteral("Réponses possibles")));
    for (int i = 0; i < e->NombreGroupes(); ++i) QVERIFY(e->EtiqMot(i)->isHidden());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(e->EtiqCommentaire()->isHidden());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Passe ATR 2 TRO 0 ERR 0 HLP 0"));
  }

  // A long sentence wraps onto more rows instead of running off the screen, and the lines and the
  // list of answers move down; nothing overlaps, windowed and in full screen.
  void longuePhrase_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void longuePhrase() {
    QFETCH(bool, plein);
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("foret.png"), QSize(400, 300)));
    const QString fichier = QStringLiteral(
        "[TITRE]Forêt¶[CONSIGNE]Déplace le groupe jaune.¶[IMG]foret.png¶[FS]6¶"
        "[DEPART]Pendant les longues vacances d'été, /mes cousins éloignés /et leurs nombreux amis /"
        "construisent patiemment /une extraordinaire cabane en bois /$au fond de la grande forêt /"
        "derrière la maison /de nos grands-parents.¶"
        "[REP]Au fond de la grande forêt, pendant les longues vacances d'été, mes cousins éloignés et leurs "
        "nombreux amis construisent patiemment une extraordinaire cabane en bois derrière la maison de nos "
        "grands-parents.|Pendant les longues vacances d'été, au fond de la grande forêt, mes cousins éloignés "
        "et leurs nombreux amis construisent patiemment une extraordinaire cabane en bois derrière la maison de "
        "nos grands-parents.¶[NREP]2¶");
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_foret.txt"), fichier, plein);
    QCOMPARE(e->NombreGroupes(), 8);
    const int droite = e->PixelsX(985);
    const auto verifie = [&] {
      for (int i = 0; i < e->NombreGroupes(); ++i) {
        BoutonTexte* b = e->EtiqMot(i);
        if (b->isHidden()) continue;
        QVERIFY(b->geometry().right() <= droite);
        QVERIFY(e->Modele().Groupes()[i].lieu == Lieu::Reponse ? SurLaReponse(*e, b) : SurLaReserve(*e, b));
        for (int j = 0; j < i; ++j)
          if (e->EtiqMot(j)->isVisible()) QVERIFY(!b->geometry().intersects(e->EtiqMot(j)->geometry()));
      }
      QRect dessus = e->Trait2()->geometry();
      for (QWidget* w : {static_cast<QWidget*>(e->EtiqListeRep()), static_cast<QWidget*>(e->Apercu()),
                         static_cast<QWidget*>(e->EtiqCommenter())}) {
        if (w->isHidden()) continue;
        QVERIFY2(w->y() > dessus.bottom(), qPrintable(w->objectName()));
        dessus = w->geometry();
      }
      QVERIFY(dessus.bottom() < e->LigneBasse()->y());
    };
    verifie();
    const int hautTrait = e->Trait()->y();
    // Several rows on the pool: the answer line comes down below them.
    QVERIFY(e->EtiqMot(7)->y() > e->EtiqMot(0)->y());
    QVERIFY(e->Apercu()->isVisible());
    for (int i : {5, 0, 1, 2}) Clique(e->EtiqMot(i));
    verifie();
    QCOMPARE(e->Trait()->y(), hautTrait);
    for (int i : {3, 4, 6, 7}) Clique(e->EtiqMot(i));
    verifie();
    Clique(e->Btn(EcranExercice::BtnVerifier));
    QCOMPARE(e->EtiqCommenter()->text(), QStringLiteral("Bien, il existe une autre possibilité."));
    verifie();
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnPasser));
    verifie();
  }

  // A sentence typed in Word ("l’enfant", byte 0x92 in the file) is found by an answer written
  // with a straight apostrophe.
  void apostropheDeWord() {
    BancEcran banc;
    const QString chemin = banc.Ecrit(QStringLiteral("DEP_herbe.txt"),
                                      QStringLiteral("[TITRE]Herbe¶[DEPART]L’enfant /joue /$dans l’herbe.¶"
                                                     "[REP]Dans l'herbe, l'enfant joue.¶[NREP]1¶"));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("L\x92" "enfant"));
    f.close();
    ExoDeplace e(nullptr, Demande(chemin, false));
    e.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e));
    TapeGroupes(e, {QStringLiteral("dans l’herbe."), QStringLiteral("L’enfant "), QStringLiteral("joue ")});
    QCOMPARE(Groupe(e, QStringLiteral("dans l’herbe."))->text(), QStringLiteral("Dans l'herbe"));
    Clique(e.Btn(EcranExercice::BtnVerifier));
    QCOMPARE(e.EtiqCommenter()->text(), QStringLiteral("Parfait !"));
    QCOMPARE(Decrit(e.Resultat()), QStringLiteral("Fini ATR 1 TRO 1 ERR 0 HLP 0"));
  }

  // "Recommencer": the groups home, the list and the comment gone, "Impossible" back.
  void recommencer() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDeplace>(QStringLiteral("DEP_matin.txt"), Matin + QStringLiteral("[AFFIMPOSSIBLE]1¶"));
    Clique(e->Btn(ExoDeplace::BtnImpossible));
    TapeGroupes(*e, Milieu);
    Clique(e->Btn(EcranExercice::BtnVerifier));
    banc.confirmation.reponses.push_back(true);
    Clique(e->Btn(EcranExercice::BtnRecommencer));
    QVERIFY(e->EtiqListeRep()->isHidden() && e->EtiqCommenter()->isHidden());
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 5, 8}));
    QCOMPARE(e->NombreGroupes(), 4);
    for (int i = 0; i < e->NombreGroupes(); ++i) QVERIFY(SurLaReserve(*e, e->EtiqMot(i)));
    QCOMPARE(Fond(e->Trait()), QColor(0x80, 0x80, 0xFF));
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 2 TRO 0 ERR 0 HLP 0"));
  }
};

QTEST_MAIN(TstEcranDeplace)
#include "tst_ecran_deplace.moc"
