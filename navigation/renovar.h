#pragma once

#include <QString>

// The updater at the program's end.

// A newer updater delivered as "RenovarB" (or "RenovarB.exe") in DossierApp replaces "Renovar",
// only when the updater marked it as installed from a verified archive (updater/marque_renovar.h).
// Failures are ignored: the old updater then stays.
void EchangeRenovar();

// Starts DossierApp + "Renovar" by its path, detached, without a shell; false when it is missing
// or does not start.
bool LanceRenovar();

// The closing sequence: every sound stopped, the updater swapped and started.
void FermeProgramme();
