#pragma once

// Where the program puts the rich text reader to work. Header only: the registers belong to the
// module runner and to the screen frame, and the reader library links neither the runner nor
// anything above it.

#include "navigation/execution_module.h"
#include "players/rtf/lecteur_rtf.h"
#include "screen_services/lecteurs.h"

// The reader opens "RTF_" screens of a module and "RTF" documents linked by "Aide".
inline void EnregistreLecteurRTF() {
  EnregistreEcran(QStringLiteral("RTF_"), &OuvreLecteurRTF);
  EnregistreLecteur(QStringLiteral("RTF"), &OuvreLecteurRTF);
}
