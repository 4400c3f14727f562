#include "navigation/enregistre_ecrans.h"

#include "players/qcm/enregistre_exo_qcm.h"
#include "players/rtf/enregistre_lecteur_rtf.h"
#include "players/trous/enregistre_exo_trous.h"
#include "players/txt/enregistre_lecteurs_texte.h"

void EnregistreTousLesEcrans() {
  EnregistreLecteursTexte();
  EnregistreExoTrous();
  EnregistreExoQCM();
  EnregistreLecteurRTF();
}
