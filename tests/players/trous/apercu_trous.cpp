// Looking at the gap-fill screen: opens a screen file in a temporary program folder whose shared
// settings show the on-screen keyboard, plays a few actions, and saves a screenshot.
//   apercu_trous FILE OUT.png [plein] [ACTION...]
// Actions: saisie:N:TEXT (types into gap N), tab, entree, etiquette:CAPTION (clicks a visible
// label), trou:N (clicks gap N), bouton:N (clicks Btn(N)), touche:N (clicks key N of the
// keyboard), oui (the next question is answered "Oui"), pause:MS.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "players/trous/exo_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/etat_module.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

void Joue(ExoTrous& ecran, ConfirmationTest& confirmation, const QString& action) {
  const QStringList p = action.split(QLatin1Char(':'));
  const QString genre = p.value(0);
  if (genre == QLatin1String("saisie")) {
    QLineEdit* s = ecran.SaisieTrou(p.value(1).toInt());
    if (!s) return;
    Clique(s);
    QTest::keyClicks(s, p.mid(2).join(QLatin1Char(':')));
  } else if (genre == QLatin1String("tab")) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &ecran, Qt::Key_Tab);
  } else if (genre == QLatin1String("entree")) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &ecran, Qt::Key_Return);
  } else if (genre == QLatin1String("etiquette")) {
    for (int i = 0; i < ecran.NombreEtiquettes(); ++i) {
      BoutonTexte* b = ecran.EtiqAPlacer(i);
      if (b->isVisible() && b->text() == p.value(1)) {
        Clique(b);
        break;
      }
    }
  } else if (genre == QLatin1String("trou")) {
    if (QLineEdit* s = ecran.SaisieTrou(p.value(1).toInt())) Clique(s);
  } else if (genre == QLatin1String("bouton")) {
    Clique(ecran.Btn(p.value(1).toInt()));
  } else if (genre == QLatin1String("touche")) {
    Clique(ecran.Clavier()->Touche(p.value(1).toInt()));
  } else if (genre == QLatin1String("oui")) {
    confirmation.reponses.push_back(true);
  } else if (genre == QLatin1String("pause")) {
    QTest::qWait(p.value(1).toInt());
  }
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: apercu_trous FILE OUT.png [plein] [ACTION...]\n");
    return 2;
  }
  ProgrammeTest programme;
  EcritParametre(QStringLiteral("[AVEC_CLAVIER]"), QStringLiteral("1"));
  LitReglages();

  const bool plein = args.value(2) == QLatin1String("plein");
  FichierCourant = QStringLiteral("[NOMFIC]") + args[0] + CRLF + QStringLiteral("[PLEIN_ECRAN]") +
                   (plein ? QStringLiteral("1") : QStringLiteral("0")) + CRLF;
  ConfirmationTest confirmation;
  ExoTrous ecran;
  ecran.show();
  if (!QTest::qWaitForWindowExposed(&ecran)) return 1;
  QTest::qWait(300);
  for (const QString& action : args.mid(plein ? 3 : 2)) Joue(ecran, confirmation, action);
  QTest::qWait(300);

  const QRect cadre = ecran.frameGeometry();
  const QPixmap image = ecran.screen()->grabWindow(0, cadre.x(), cadre.y(), cadre.width(), cadre.height());
  if (!image.save(args[1])) return 1;
  std::printf("%s %dx%d\n", qPrintable(args[1]), image.width(), image.height());
  return 0;
}
