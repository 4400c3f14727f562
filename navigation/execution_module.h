#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Hand-over text to the screen or window about to open ("[NOMFIC]" path, "[PLEIN_ECRAN]").
inline QString FichierCourant;

// Counters of the running module, all zero when a module starts.
struct Compteurs {
  int TER = 0;      // screens finished
  int Abandon = 0;  // non-zero: stop the module
  int PAS = 0;      // screens skipped
  int ATR = 0;      // items to find
  int TRO = 0;      // items found
  int ERR = 0;      // errors
  int HLP = 0;      // help requests
};

inline Compteurs CompteursModule;
inline bool ModuleEnCours = false;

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
