// Looking at the multiple-choice screen: copies the folder of a screen file into a temporary
// program folder (texts kept in UTF-8 with LF, as the demonstration sources are, are converted
// the way the build does), opens the screen, plays a few actions and saves a picture of it.
//   apercu_qcm FILE OUT.png [plein] [ACTION...]
// Actions: reponse:N (taps answer N), bouton:N (clicks Btn(N)), oui (the next question is
// answered "Oui"), pause:MS.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <cstdio>

#include "players/qcm/exo_qcm.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/etat_module.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// The files of source's folder copied into dossier, texts as the program stores them.
bool CopieDossier(const QString& source, const QString& dossier) {
  const QDir d(source);
  for (const QString& nom : d.entryList(QDir::Files)) {
    QFile f(d.filePath(nom));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray octets = f.readAll();
    const QString suffixe = QFileInfo(nom).suffix().toLower();
    if ((suffixe == QLatin1String("txt") || suffixe == QLatin1String("dat")) && !octets.contains("\r\n")) {
      QString erreur;
      octets = TexteWindows(octets, &erreur);
      if (!erreur.isEmpty()) return false;
    }
    EcritOctets(dossier + nom, octets);
  }
  return true;
}

void Joue(ExoQCM& ecran, ConfirmationTest& confirmation, const QString& action) {
  const QStringList p = action.split(QLatin1Char(':'));
  const QString genre = p.value(0);
  if (genre == QLatin1String("reponse")) {
    if (BoutonTexte* b = ecran.EtiqReponse(p.value(1).toInt()); b && b->isVisible()) Clique(b);
  } else if (genre == QLatin1String("bouton")) {
    Clique(ecran.Btn(p.value(1).toInt()));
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
    std::fprintf(stderr, "usage: apercu_qcm FILE OUT.png [plein] [ACTION...]\n");
    return 2;
  }
  ProgrammeTest programme;
  const QString exo = programme.dossier() + QStringLiteral("exo/");
  QDir().mkpath(exo);
  const QFileInfo fichier(args[0]);
  if (!CopieDossier(fichier.absolutePath(), exo)) {
    std::fprintf(stderr, "apercu_qcm: cannot copy %s\n", qPrintable(fichier.absolutePath()));
    return 1;
  }

  const bool plein = args.value(2) == QLatin1String("plein");
  FichierCourant = QStringLiteral("[NOMFIC]") + exo + fichier.fileName() + CRLF + QStringLiteral("[PLEIN_ECRAN]") +
                   (plein ? QStringLiteral("1") : QStringLiteral("0")) + CRLF;
  ConfirmationTest confirmation;
  ExoQCM ecran;
  ecran.show();
  if (!QTest::qWaitForWindowExposed(&ecran)) return 1;
  QTest::qWait(300);
  for (const QString& action : args.mid(plein ? 3 : 2)) Joue(ecran, confirmation, action);
  QTest::qWait(300);

  const QPixmap image = ecran.grab();
  if (!image.save(args[1])) return 1;
  std::printf("%s %dx%d\n", qPrintable(args[1]), image.width(), image.height());
  return 0;
}
