#include "enregistre_ecrans.h"

#include "enregistre_lecteurs_texte.h"

void EnregistreTousLesEcrans() {
  EnregistreLecteursTexte();
}
