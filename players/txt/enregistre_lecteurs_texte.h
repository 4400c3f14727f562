#pragma once

// Where the program puts the text reader to work. Header only: the registers belong to the
// module runner and to the screen frame, and the reader library links neither the runner nor
// anything above it.

#include "navigation/execution_module.h"
#include "players/txt/lecteur_txt.h"
#include "screen_services/lecteurs.h"

// The reader opens "TXT_" screens of a module, the module's summary, and "TXT" documents linked
// by "Aide" or shown by the enlarged instruction.
inline void EnregistreLecteursTexte() {
  EnregistreEcran(QStringLiteral("TXT_"), &OuvreLecteurTXT);
  EnregistreBilan(&OuvreLecteurTXT);
  EnregistreLecteur(QStringLiteral("TXT"), &OuvreLecteurTXT);
}
