#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QTranslator>

#include "dialogues_qt.h"
#include "enregistre_ecrans.h"
#include "fenetre_info.h"
#include "reglages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QTranslator traductionQt;
  if (traductionQt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traductionQt);

  DialoguesQt dialogues;
  InstalleDialogues(&dialogues);

  EnregistreTousLesEcrans();
  InitialiseDossiers(QCoreApplication::applicationDirPath());
  QMainWindow fenetre;
  fenetre.setWindowTitle(TitreAppli);
  QuestionPremierDemarrage();
  LitReglages();

  auto* accueil = new QLabel(TitreAppli, &fenetre);
  accueil->setAlignment(Qt::AlignCenter);
  fenetre.setCentralWidget(accueil);
  fenetre.resize(1024, 576);
  fenetre.show();
  AfficheInfo(&fenetre);
  return app.exec();
}
