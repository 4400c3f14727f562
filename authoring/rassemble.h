#pragma once

#include <QString>

// Before a screen is tested or saved: the media found beside the screen file that the course's
// stores ("son/", "img/", "exo/" of DossierCours) lack are saved there; the folder is emptied; the
// media the screen names are brought back from the stores; the screen file is written again.
// Names that are not bare file names count as missing; a name found nowhere is skipped.
// False, with a message, when nothing could be done safely.
bool RassembleMedias(const QString& chemin);
