// Looking at a screen of any kind: opens FILE in the screen its name's first four characters
// call for, in a temporary program folder whose shared settings show the on-screen keyboard,
// plays the actions (written as tests/aide_tests/actions_ecran.h says) and saves a screenshot.
//   apercu FILE OUT.png [plein] [ACTION...]
// Files are read as the program stores them: Windows-1252 with CR LF.
#include <QApplication>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "navigation/enregistre_ecrans.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"

namespace {

const GenreEcran* GenreDe(const QString& fichier) {
  const QString prefixe = QFileInfo(fichier).fileName().left(4);
  for (const GenreEcran& g : GenresEcrans())
    if (g.prefixe == prefixe) return &g;
  return nullptr;
}

// What the window shows on the screen, or the widget drawn alone when the screen cannot be read.
QPixmap Photo(QWidget* fenetre) {
  const QRect cadre = fenetre->frameGeometry();
  const QPixmap image = fenetre->screen()->grabWindow(0, cadre.x(), cadre.y(), cadre.width(), cadre.height());
  return image.isNull() ? fenetre->grab() : image;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: apercu FILE OUT.png [plein] [ACTION...]\n");
    return 2;
  }
  const GenreEcran* genre = GenreDe(args[0]);
  if (!genre) {
    std::fprintf(stderr, "apercu: no kind of screen for %s\n", qPrintable(QFileInfo(args[0]).fileName()));
    return 2;
  }
  ProgrammeTest programme;
  EcritParametre(QStringLiteral("[AVEC_CLAVIER]"), QStringLiteral("1"));
  LitReglages();
  // "Aide" and the enlarged instruction open their readers.
  EnregistreTousLesEcrans();

  const bool plein = args.value(2) == QLatin1String("plein");
  const QStringList actions = args.mid(plein ? 3 : 2);
  ConfirmationTest confirmation;
  int code = 1;
  // Once the screen is up, from its own event loop: the actions, the picture, then it closes.
  QTimer::singleShot(0, [&] {
    // A document opened on the way (the enlarged instruction, "Aide") is closed at once instead
    // of waiting for a pupil.
    const JoueurEcrans autres({}, confirmation);
    QWidget* ecran = QApplication::activeModalWidget();
    if (!ecran || !QTest::qWaitForWindowExposed(ecran)) {
      std::fprintf(stderr, "apercu: the screen did not show\n");
      if (ecran) FermeFenetre(ecran);
      return;
    }
    QTest::qWait(300);
    for (const QString& action : actions) {
      const QString erreur = JoueAction(*ecran, action, confirmation);
      if (!erreur.isEmpty()) std::fprintf(stderr, "apercu: %s: %s\n", qPrintable(action), qPrintable(erreur));
    }
    for (const QString& note : autres.Erreurs()) std::fprintf(stderr, "apercu: %s\n", qPrintable(note));
    QTest::qWait(300);
    const QPixmap image = Photo(ecran);
    if (image.save(args[1])) {
      std::printf("%s %dx%d\n", qPrintable(args[1]), image.width(), image.height());
      code = 0;
    }
    FermeFenetre(ecran);
  });
  genre->ouvre(Demande(QFileInfo(args[0]).absoluteFilePath(), plein));
  return code;
}
