#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "navigation/catalogue.h"
#include "navigation/depart.h"
#include "navigation/enregistre_ecrans.h"
#include "screen_services/media_qt.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/ui/dialogues_qt.h"
#include "text_data/ui/fenetre_info.h"

namespace {

void ArriveBientot() {
  Dialogues().Message(TitreAppli, QStringLiteral("Cette fonction arrive bientôt."),
                      ServiceDialogues::Icone::Information);
}

ActionsAccueil ActionsProgramme() {
  ActionsAccueil a;
  a.chargeCours = [] { return ChargeCours(); };
  a.chargeLecons = [] { return ChargeLecons(); };
  a.creeCours = [](const QString& titre) { return CreeCours(titre); };
  a.lanceLecon = [](const QString& archive) { LanceLecon(archive); };
  a.ouvreEditeurModules = ArriveBientot;
  a.ouvreGestion = ArriveBientot;
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  QTranslator traductionQt;
  if (traductionQt.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&traductionQt);

  DialoguesQt dialogues;
  InstalleDialogues(&dialogues);

  int resultat = 0;
  {
    Depart depart(ActionsProgramme());
    if (depart.Demarre(QCoreApplication::applicationDirPath())) {
      MediaQt media;
      InstalleMedia(&media);
      EnregistreTousLesEcrans();
      depart.show();
      AfficheInfo(&depart);
      resultat = app.exec();
      InstalleMedia(nullptr);
    }
  }
  InstalleDialogues(nullptr);
  return resultat;
}
