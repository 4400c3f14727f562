#include "enregistre_ecrans.h"

#include "enregistre_exo_qcm.h"
#include "enregistre_exo_trous.h"
#include "enregistre_lecteur_rtf.h"
#include "enregistre_lecteurs_texte.h"

void EnregistreTousLesEcrans() {
  EnregistreLecteursTexte();
  EnregistreExoTrous();
  EnregistreExoQCM();
  EnregistreLecteurRTF();
}
