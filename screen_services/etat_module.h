#pragma once

#include <QString>

// The state shared by the module runner and the screens it opens.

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
// True while a module runs: its pictures are in the unpacked module, not in the course.
inline bool ModuleEnCours = false;

// What a screen adds to the module's counters when it ends: finished or skipped, and its counts.
inline void AjouteAuModule(bool fini, int aTrouver, int trouves, int erreurs, int aides) {
  Compteurs& c = CompteursModule;
  (fini ? c.TER : c.PAS) += 1;
  c.ATR += aTrouver;
  c.TRO += trouves;
  c.ERR += erreurs;
  c.HLP += aides;
}

// A screen's answer log as the detail log keeps it: one line.
inline QString JournalSurUneLigne(QString journal) {
  journal.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return journal;
}
