#include <QLineEdit>
#include <QtTest>

#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/pointage.h"
#include "screen_services/question.h"
#include "tests/aide_tests/cibles_tactiles.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"

// The frame of the screens and the question box played with the keys: Tab goes through the pieces,
// then the bottom and the top rows of buttons; Space presses the focused text, Enter keeps the
// meaning the screen gives it; the ring shows only while the keys are used.

namespace {

// A screen with a text to tap and an input among its pieces, "Vérifier", "Aide" and the icons
// shown; what it is asked to do goes into trace.
class EcranClavier : public EcranExercice {
 public:
  EcranClavier() : EcranExercice(nullptr, ::Demande(QString())) {
    reponse = new BoutonTexte(QStringLiteral("une réponse"), Scene());
    Deplace(reponse, 300, 200);
    connect(reponse, &BoutonTexte::clique, this, [this] { trace << QStringLiteral("réponse"); });
    saisie = new QLineEdit(Scene());
    saisie->setObjectName(QStringLiteral("saisie"));
    Place(saisie, 300, 300, 400, 40);
    Btn(BtnRepeter)->FixeTag(QStringLiteral("son.wav"));
    Btn(BtnAide)->FixeTag(QStringLiteral("aide.txt"));
    FixePointage(&pointage);
    pointage.BoutonsJeu() = {false, true, false, true};
    MontreBoutonsJeu();
  }

  QStringList trace;
  Pointage pointage;
  BoutonTexte* reponse;
  QLineEdit* saisie;

 protected:
  void Rafraichit() override { MontreBoutonsJeu(); }
  // "Vérifier" goes at once, "Suite" comes after a sound, as a judged answer does.
  void Verifier() override {
    trace << QStringLiteral("vérifier");
    pointage.BoutonsJeu() = {false, false, false, true};
    Reagit(Reaction::Puis(SonEffet::Reussi, [this] {
      pointage.BoutonsJeu().suite = true;
      return Reaction{};
    }));
  }
  bool ToucheEntree() override {
    trace << QStringLiteral("entrée");
    return true;
  }
};

// Where the focus is: a text's caption, an input's name, or the window.
QString Focus() {
  QWidget* w = QApplication::focusWidget();
  if (auto* b = qobject_cast<BoutonTexte*>(w)) return b->text();
  if (w && w->isWindow()) return QStringLiteral("fenêtre");
  return w ? w->objectName() : QString();
}

void Touche(QWidget* fenetre, Qt::Key touche, bool repetee = false) {
  QWidget* cible = QApplication::focusWidget() ? QApplication::focusWidget() : fenetre;
  QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, touche == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                  repetee);
  QApplication::sendEvent(cible, &appui);
}

}  // namespace

class TstClavierCadre : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    TitreAppli = QStringLiteral("Veldomar");
  }

  // Nothing has the focus at first; Tab goes through the pieces as they are read, then the bottom
  // row, then the top row, and round again; Shift+Tab goes back.
  void ordreDeTabulation() {
    EcranClavier ecran;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowActive(&ecran));
    QCOMPARE(Focus(), QStringLiteral("fenêtre"));
    QVERIFY(!AnneauVisible(&ecran));
    QStringList vus;
    for (int i = 0; i < 8; ++i) {
      Touche(&ecran, Qt::Key_Tab);
      vus << Focus();
    }
    QCOMPARE(vus, (QStringList{"une réponse", "saisie", "Aide", "Vérifier", "Répéter", "Passer", "Abandonner",
                               "une réponse"}));
    Touche(&ecran, Qt::Key_Backtab);
    QCOMPARE(Focus(), QStringLiteral("Abandonner"));
    QVERIFY(AnneauVisible(&ecran));
  }

  void toucheSurLeFocus_data() {
    QTest::addColumn<QString>("cible");
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("repetee");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("focusApres");
    QTest::newRow("Espace sur une réponse") << "une réponse" << int(Qt::Key_Space) << false
                                            << QStringList{"réponse"} << "une réponse";
    // Gone once pressed: "Suite", which takes its place, gets the focus.
    QTest::newRow("Espace sur Vérifier") << "Vérifier" << int(Qt::Key_Space) << false << QStringList{"vérifier"}
                                         << "Suite";
    QTest::newRow("Entrée garde le sens de l'écran")
        << "une réponse" << int(Qt::Key_Return) << false << QStringList{"entrée"} << "une réponse";
    QTest::newRow("Espace tenu") << "une réponse" << int(Qt::Key_Space) << true << QStringList{} << "une réponse";
  }
  void toucheSurLeFocus() {
    QFETCH(QString, cible);
    QFETCH(int, touche);
    QFETCH(bool, repetee);
    QFETCH(QStringList, trace);
    QFETCH(QString, focusApres);
    EcranClavier ecran;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowActive(&ecran));
    for (int i = 0; i < 10 && Focus() != cible; ++i) Touche(&ecran, Qt::Key_Tab);
    QCOMPARE(Focus(), cible);
    Touche(&ecran, static_cast<Qt::Key>(touche), repetee);
    QCOMPARE(ecran.trace, trace);
    QCOMPARE(Focus(), focusApres);
  }

  // After a tap the ring goes, and the focus with it: Space then presses nothing.
  void anneauApresLesTouchesSeulement() {
    EcranClavier ecran;
    ecran.show();
    QVERIFY(QTest::qWaitForWindowActive(&ecran));
    Touche(&ecran, Qt::Key_Tab);
    QCOMPARE(Focus(), QStringLiteral("une réponse"));
    QVERIFY(AnneauVisible(&ecran));
    QTest::mouseClick(ecran.Scene(), Qt::LeftButton, {}, QPoint(ecran.Scene()->width() / 2, 8 * ecran.Scene()->height() / 10));
    QVERIFY(!AnneauVisible(&ecran));
    QCOMPARE(Focus(), QStringLiteral("fenêtre"));
    Touche(&ecran, Qt::Key_Space);
    QVERIFY(ecran.trace.isEmpty());
    Touche(&ecran, Qt::Key_Tab);
    QVERIFY(AnneauVisible(&ecran));
  }

  // The question box: nothing chosen at first, O and N answer it, Tab and Space too, Escape
  // means "Non"; no minimise or maximise button.
  void questionAuClavier_data() {
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<bool>("oui");
    QTest::newRow("O") << QList<int>{Qt::Key_O} << true;
    QTest::newRow("N") << QList<int>{Qt::Key_N} << false;
    QTest::newRow("Tab, Espace") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << true;
    QTest::newRow("Tab, Tab, Espace") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << false;
    QTest::newRow("O sur Non") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_O} << true;
    QTest::newRow("Échap") << QList<int>{Qt::Key_Escape} << false;
  }
  void questionAuClavier() {
    QFETCH(QList<int>, touches);
    QFETCH(bool, oui);
    Msagbox boite(QuestionConfirmation(3), false);
    const Qt::WindowFlags drapeaux = boite.windowFlags();
    QVERIFY(drapeaux & Qt::CustomizeWindowHint);
    QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
    QVERIFY(!(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    boite.show();
    QVERIFY(QTest::qWaitForWindowActive(&boite));
    QCOMPARE(QApplication::focusWidget(), &boite);
    // Space before Tab answers nothing.
    Touche(&boite, Qt::Key_Space);
    QVERIFY(boite.isVisible());
    for (int touche : touches) Touche(&boite, static_cast<Qt::Key>(touche));
    QVERIFY(!boite.isVisible());
    QCOMPARE(boite.Reponse(), oui);
  }
};

QTEST_MAIN(TstClavierCadre)
#include "tst_clavier_cadre.moc"
