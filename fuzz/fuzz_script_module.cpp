// The module runner on a module's "script.dat" ("[NN]title|FILE" lines), with fake screens in
// place of the real ones, and the course's lesson list on the same bytes as its "mod/index.txt".

#include <QFileInfo>
#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "navigation/catalogue.h"
#include "navigation/execution_module.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

int ouverts = 0;

QString Programme() { return fuzz::Dossier() + QStringLiteral("prog/"); }

QByteArray Octets(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  fuzz::InstalleProgramme(Programme());
  QDir().mkpath(Programme() + QStringLiteral("cours/mod"));
  DossierCours = Programme() + QStringLiteral("cours/");
  Utilisateur.ID = QStringLiteral("Élève");
  Utilisateur.NOMFIC = QStringLiteral("USR_fuzz");
  // Every kind the program knows, and one it does not.
  for (const char* prefixe : {"TRO_", "QCM_", "DES_", "DPA_", "TXT_", "RTF_"}) {
    EnregistreEcran(QLatin1String(prefixe), [](const DemandeEcran& d) {
      // The runner only opens files of the unpacked module.
      VERIFIE_FUZZ(d.fichier.startsWith(DossierTampon));
      VERIFIE_FUZZ(EstDansDossier(d.fichier, DossierTampon));
      VERIFIE_FUZZ(EstNomSimple(d.fichier.mid(DossierTampon.size())));
      VERIFIE_FUZZ(d.dansModule);
      ++ouverts;
      return ResultatEcran{IssueEcran::Fini, {2, 1, 1, 0},
                           QStringLiteral("2024/03/15 Essai : ") + d.fichier.mid(DossierTampon.size()) +
                               QStringLiteral(" : {x} - ")};
    });
  }
  EnregistreBilan([](const DemandeEcran& d) {
    VERIFIE_FUZZ(!d.bilan.isEmpty());
    return ResultatEcran{};
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(false).hasard.Recommence();
  const QString compte = DossierBilans + QStringLiteral("USR_fuzz.txt");
  QFile::remove(compte);
  QFile::remove(DossierBilans + QStringLiteral("USR_fuzz.dat"));

  fuzz::EcritOctets(DossierTampon + QStringLiteral("script.dat"), data, size);
  ouverts = 0;
  const Compteurs c = ExecuteModule();
  // Every screen opened is counted once; the pupil's result is one more line of the account.
  VERIFIE_FUZZ(c.Abandon == 0 && c.TER == ouverts && c.PAS == 0);
  VERIFIE_FUZZ(c.ATR == 2 * ouverts && c.TRO == ouverts && c.ERR == ouverts);
  const QByteArray resultat = Octets(compte);
  VERIFIE_FUZZ(resultat.endsWith("\r\n") && resultat.count("\r\n") == 1);
  VERIFIE_FUZZ(Octets(DossierBilans + QStringLiteral("USR_fuzz.dat")).count("\r\n") == ouverts);

  // The lesson list: any line is listed or told, never a name that leaves the course.
  fuzz::EcritOctets(DossierCours + QStringLiteral("mod/index.txt"), data, size);
  for (const EntreeListe& e : ChargeLecons()) VERIFIE_FUZZ(EstNomSimple(e.donnee));
  return 0;
}
