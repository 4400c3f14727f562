#pragma once

// Where the program puts the gap-fill screen to work. Header only, like the text reader's: the
// register and the detail log belong to the module runner, which the screen's library does not
// link.

#include "navigation/execution_module.h"
#include "players/trous/exo_trous.h"

// The runner opens "TRO_" screens of a module with it; their answer logs go to the pupil's
// detail log.
inline void EnregistreExoTrous() {
  EnregistreEcran(QStringLiteral("TRO_"), [] { OuvreExoTrous(&EcritJournal); });
}
