#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include "administration/gestion.h"
#include "authoring/modules/editeur_modules.h"
#include "navigation/catalogue.h"
#include "navigation/depart.h"
#include "navigation/enregistre_ecrans.h"
#include "screen_services/media_qt.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/ui/dialogues_qt.h"
#include "text_data/ui/fenetre_info.h"

namespace {

// The sound back end is started when a pupil has a list of lessons before them, a little after
// it is shown: not at start-up, where it would double the time and memory of the start screen, and
// not at the first sound, which would delay the first screen.
constexpr int kAttentePrechargeSon = 200;  // ms

ActionsAccueil ActionsProgramme(MediaQt* media) {
  ActionsAccueil a;
  a.chargeCours = [] { return ChargeCours(); };
  a.chargeLecons = [media] {
    QTimer::singleShot(kAttentePrechargeSon, media, &MediaQt::Precharge);
    return ChargeLecons();
  };
  a.creeCours = [](const QString& titre) { return CreeCours(titre); };
  a.lanceLecon = [](const QString& archive) { LanceLecon(archive); };
  a.ouvreEditeurModules = [] { OuvreEditeurModules(QApplication::activeWindow()); };
  a.ouvreGestion = [] { OuvreGestion(QApplication::activeWindow()); };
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
    MediaQt media;
    Depart depart(ActionsProgramme(&media));
    if (depart.Demarre(QCoreApplication::applicationDirPath())) {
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
