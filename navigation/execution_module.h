#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "screen_services/etat_module.h"

// The kinds of screens: a file prefix ("TRO_") and what opens its screen, modal, on
// FichierCourant. Prefixes are matched case-sensitively; an unknown one opens nothing.
using OuvreEcran = std::function<void()>;
void EnregistreEcran(const QString& prefixe, OuvreEcran ouvre);
void RetireEcrans();
bool EcranConnu(const QString& prefixe);

// What shows the result record (in FichierCourant) at the end of a module, when the settings
// ask for a summary.
void EnregistreBilan(OuvreEcran ouvre);

// The ten key lines of a module's result, each ending in CR LF.
QString EnregistrementResultat(const QDateTime& debut, const QDateTime& fin, const QString& titreCours,
                               const QString& titreModule, const Compteurs& c);

// Runs the module unpacked in DossierTampon.
void ExecuteModule();

// Appends a screen's answer log to the signed-in pupil's detail log.
void EcritJournal(const QString& texte);
