#pragma once

// A program folder with a course, a signed-in pupil (account "USR_eleve") and a module unpacked in
// DossierTampon, for tests that run real screens through the module runner.

#include <QDir>
#include <QList>
#include <QPair>
#include <functional>

#include "navigation/enregistre_ecrans.h"
#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "tests/aide_tests/remise_a_zero.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

struct BancModule {
  DialoguesTest dialogues;
  ProgrammeTest programme;
  MediaTest media;
  ConfirmationTest confirmation;
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};

  // fichiers: the module's files (script.dat and the screens) as (name, text), "¶" standing for
  // CR LF; every kind of screen of the program is put to work with the runner.
  explicit BancModule(const QList<QPair<QString, QString>>& fichiers) {
    RemetAZero();
    DossierCours = programme.dossier() + QStringLiteral("Bases/Demo/");
    QDir().mkpath(DossierCours);
    EcritFichier(DossierCours + QStringLiteral("descr.txt"), QStringLiteral("[TITRE]Cours démo\r\n"));
    Utilisateur.ID = QStringLiteral("eleve");
    Utilisateur.NOMFIC = QStringLiteral("USR_eleve");
    EcritOctets(DossierBilans + QStringLiteral("USR_eleve.txt"), "[ID]eleve\r\n");
    for (const auto& [nom, texte] : fichiers)
      EcritFichier(DossierTampon + nom, QString(texte).replace(QStringLiteral("¶"), CRLF));
    EnregistreTousLesEcrans();
  }
  ~BancModule() { RemetAZero(); }
  BancModule(const BancModule&) = delete;
  BancModule& operator=(const BancModule&) = delete;

  static void RemetAZero() { RemetModuleAZero(); }

  // The pupil's account (".txt") or detail log (".dat") as it stands on disk.
  QString Fichier(const QString& extension) const {
    return DecodeCp1252(Octets(DossierBilans + QStringLiteral("USR_eleve") + extension));
  }
};
