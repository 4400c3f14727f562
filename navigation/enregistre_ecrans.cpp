/*
 * Keeps the program's one table of screen kinds, each pairing a four-character file prefix with
 * the modal opener of its screen class, and hands that table to the module runner. The summary
 * screen is the TXT reader, and TXT and RTF also open linked documents.
 */
#include "navigation/enregistre_ecrans.h"

#include "players/associe/ecran_associe.h"
#include "players/deplace/ecran_deplace.h"
#include "players/dictee/ecran_dictee.h"
#include "players/paragraphe/ecran_paragraphe.h"
#include "players/phrase/ecran_phrase.h"
#include "players/pointe/ecran_pointe.h"
#include "players/qcm/ecran_qcm.h"
#include "players/reconstitution/ecran_reconstitution.h"
#include "players/relie/ecran_relie.h"
#include "players/rtf/ecran_rtf.h"
#include "players/segmente/ecran_segmente.h"
#include "players/surligne/ecran_surligne.h"
#include "players/transforme/ecran_transforme.h"
#include "players/trous/ecran_trous.h"
#include "players/txt/ecran_txt.h"
#include "screen_services/lecteurs.h"

namespace {

// Calls OuvreModal and drops whatever it returns, so EnregistreLecteur gets an opener that returns
// nothing.
template <typename Ecran>
void Lit(const DemandeEcran& demande) {
  OuvreModal<Ecran>(demande);
}

}  // namespace

const QList<GenreEcran>& GenresEcrans() {
  // A function-local static, built on the first call and shared by every later caller.
  static const QList<GenreEcran> genres = {
      {QStringLiteral("TXT_"), &OuvreModal<LecteurTXT>},
      {QStringLiteral("TRO_"), &OuvreModal<ExoTrous>},
      {QStringLiteral("QCM_"), &OuvreModal<ExoQCM>},
      {QStringLiteral("RTF_"), &OuvreModal<LecteurRTF>},
      {QStringLiteral("DES_"), &OuvreModal<ExoDesordrePhrase>},
      {QStringLiteral("DPA_"), &OuvreModal<ExoDesordreParagraphe>},
      {QStringLiteral("SUR_"), &OuvreModal<ExoSurligne>},
      {QStringLiteral("SEG_"), &OuvreModal<ExoSegmente>},
      {QStringLiteral("DIM_"), &OuvreModal<ExoDicteeMots>},
      {QStringLiteral("TRA_"), &OuvreModal<ExoTransforme>},
      {QStringLiteral("REC_"), &OuvreModal<ExoReconstitution>},
      {QStringLiteral("PNT_"), &OuvreModal<ExoPointe>},
      {QStringLiteral("ASS_"), &OuvreModal<ExoAssocie>},
      {QStringLiteral("DEP_"), &OuvreModal<ExoDeplace>},
      {QStringLiteral("RET_"), &OuvreModal<ExoRelieTexte>},
  };
  return genres;
}

void EnregistreTousLesEcrans() {
  // Each prefix goes into the runner's hash. A prefix that is already there has its opener
  // replaced.
  for (const GenreEcran& g : GenresEcrans()) EnregistreEcran(g.prefixe, g.ouvre);
  EnregistreBilan(&OuvreModal<LecteurTXT>);
  // The readers are keyed by extension, without the underscore that screen prefixes carry.
  EnregistreLecteur(QStringLiteral("TXT"), &Lit<LecteurTXT>);
  EnregistreLecteur(QStringLiteral("RTF"), &Lit<LecteurRTF>);
}
