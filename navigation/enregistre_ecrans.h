#pragma once

#include <QList>
#include <QString>

#include "navigation/execution_module.h"

// The kinds of screens the program knows: the one list a new kind joins.

struct GenreEcran {
  QString prefixe;  // the first four characters of its files' names ("TRO_")
  OuvreEcran ouvre;
};

// Every kind of screen, by the prefix of its files.
const QList<GenreEcran>& GenresEcrans();

// Puts every kind of screen to work: the runner's table of kinds, the summary, and the readers of
// linked documents ("Aide", the enlarged instruction).
void EnregistreTousLesEcrans();
