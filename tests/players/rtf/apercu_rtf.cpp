// Looking at the rich text reader: opens a document, waits for "Suite" and saves a screenshot.
//   apercu_rtf FILE OUT.png [plein]
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>

#include "players/rtf/lecteur_rtf.h"
#include "screen_services/etat_module.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "apercu_rtf FILE OUT.png [plein]\n");
    return 2;
  }
  QStandardPaths::setTestModeEnabled(true);
  ProgrammeTest programme;
  FichierCourant = QStringLiteral("[NOMFIC]") + QString::fromLocal8Bit(argv[1]) +
                   QStringLiteral("\r\n[PLEIN_ECRAN]") +
                   (argc > 3 && qstrcmp(argv[3], "plein") == 0 ? QStringLiteral("1") : QStringLiteral("0"));
  LecteurRTF lecteur;
  lecteur.show();
  if (!QTest::qWaitForWindowExposed(&lecteur)) return 1;
  QTest::qWait(LecteurRTF::DelaiSuite + 300);
  return lecteur.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
