#pragma once

// Where the program puts the multiple-choice screen to work. Header only, like the gap-fill
// screen's: the register and the detail log belong to the module runner, which the screen's
// library does not link.

#include "navigation/execution_module.h"
#include "players/qcm/exo_qcm.h"

// The runner opens "QCM_" screens of a module with it; their answer logs go to the pupil's
// detail log.
inline void EnregistreExoQCM() {
  EnregistreEcran(QStringLiteral("QCM_"), [] { OuvreExoQCM(&EcritJournal); });
}
