#pragma once

#include <QString>

// True when a running process other than this one has the executable name nom: base names,
// trimmed, ".exe" left out, compared without regard to case.
bool ProgrammeActif(const QString& nom);
