#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "screen_services/demande_ecran.h"

// The module runner: it opens each screen of a module with a request, adds up what each screen
// hands back, and writes the pupil's result and detail log.

// Counters of a module run.
struct Compteurs {
  int TER = 0;      // screens finished
  int Abandon = 0;  // non-zero: the module was stopped
  int PAS = 0;      // screens skipped
  int ATR = 0;      // items to find
  int TRO = 0;      // items found
  int ERR = 0;      // errors
  int HLP = 0;      // help requests
};

// Adds what a screen handed back: finished or skipped, its counts; Abandonne stops the module.
void AjouteResultat(Compteurs& module, const ResultatEcran& resultat);

// Opens a screen, modal, and returns what it hands back when it closes.
using OuvreEcran = std::function<ResultatEcran(const DemandeEcran&)>;

// The kinds of screens: a file prefix ("TRO_") and what opens its screen. Prefixes are matched
// case-sensitively; an unknown one opens nothing. The program registers its list
// (EnregistreTousLesEcrans); tests register their own.
void EnregistreEcran(const QString& prefixe, OuvreEcran ouvre);
void RetireEcrans();
bool EcranConnu(const QString& prefixe);
// What opens the screens of a prefix; empty when none is registered.
OuvreEcran EcranDe(const QString& prefixe);

// What shows the result record (DemandeEcran::bilan) at the end of a module, when the settings
// ask for a summary.
void EnregistreBilan(OuvreEcran ouvre);

// The ten key lines of a module's result, each ending in CR LF.
QString EnregistrementResultat(const QDateTime& debut, const QDateTime& fin, const QString& titreCours,
                               const QString& titreModule, const Compteurs& c);

// Runs the module unpacked in DossierTampon; its counters once it is over.
Compteurs ExecuteModule();

// Appends a screen's answer log to the signed-in pupil's detail log (nothing when no answer
// follows the heading, for an author, or with nobody signed in).
void EcritJournal(const QString& texte);
