#pragma once

// Puts back the program-wide state of a module run, so that one test cannot leak into the next.
// Header only: for tests that link the navigation library.

#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "screen_services/lecteurs.h"
#include "text_data/reglages.h"

inline void RemetModuleAZero() {
  RetireEcrans();
  RetireLecteurs();
  EnregistreBilan({});
  Utilisateur = Compte{};
  DossierCours.clear();
  PleinEcranDefaut = false;
}
