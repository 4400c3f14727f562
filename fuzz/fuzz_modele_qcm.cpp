// The multiple-choice model ("QCM_" files) driven as ExoQCM drives it: read, made ready, answers
// clicked as the input chooses, "Vérifier", and finally "Passer".

#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "players/qcm/modele_qcm.h"
#include "text_data/texte_balise.h"

namespace {

QString Dossier() { return fuzz::Dossier() + QStringLiteral("exo/"); }

// Returns false when the model refuses to prepare; Media and CheminMedia are called only to run
// them on the fuzzed file, against the media files LLVMFuzzerInitialize creates.
bool Prepare(ModeleQCM& m) {
  m.Initialise();
  if (!m.Prepare()) return false;
  m.Media();
  m.CheminMedia();
  return true;
}

// A pupil who chooses exactly the right answers finishes the screen without an error.
void JoueJuste(const QString& contenu) {
  ModeleQCM m;
  m.Charge(contenu, Dossier());
  // An empty screen, one that cannot be prepared, or one with no right answer has no correct play
  // to check.
  if (m.ExerciceVide() || !Prepare(m) || m.ATrouver() == 0) return;
  for (int i = 0; i < NombreReponsesQCM; ++i)
    if (m.ReponseNo(i).Marque() == QLatin1Char('J')) fuzz::SuitReaction(m.ChoisitReponse(i));
  if (!m.Termine()) {
    // If choosing the right answers did not end the screen by itself, the "Vérifier" button must
    // be showing to finish it.
    VERIFIE_FUZZ(m.VerifierVisible());
    fuzz::SuitReaction(m.VerifieReponses(false));
  }
  VERIFIE_FUZZ(m.Termine() && m.Points().Resultat().issue == IssueEcran::Fini);
  VERIFIE_FUZZ(m.Erreurs() == 0 && m.Trouvees() == m.ATrouver());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  QDir().mkpath(Dossier());
  fuzz::CreeMedias(Dossier(), {"son.wav", "image.png", "doc.rtf", "doc.txt"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The random source restarts for each input, so the same bytes replay the same shuffle of
  // answers.
  fuzz::Prepare(false).hasard.Recommence();
  const QString fichier = Dossier() + QStringLiteral("QCM_fuzz.txt");
  const QString contenu = fuzz::LitCommeFichier(fichier, data, size);
  JoueJuste(contenu);
  ModeleQCM m;
  m.Charge(contenu, Dossier());
  m.QuestionAffichee();
  m.CheminSon();
  m.CheminLien();
  if (m.ExerciceVide() || !Prepare(m)) return 0;

  fuzz::Choix choix(data, size);
  for (int coup = 0; coup < 24 && !m.Termine(); ++coup) {
    // Of six moves, one presses "Vérifier" when it is shown, one in twenty-four restarts, and four
    // click any answer slot from 0 to NombreReponsesQCM - 1.
    switch (choix.Dans(6)) {
      case 0:
        if (m.VerifierVisible()) fuzz::SuitReaction(m.VerifieReponses(false));
        break;
      case 1:
        if (choix.Dans(4) == 0) Prepare(m);
        break;
      default:
        fuzz::SuitReaction(m.ChoisitReponse(choix.Dans(NombreReponsesQCM)));
        break;
    }
    // After each move the model must not be left waiting in its judging state, since SuitReaction
    // has played out the reaction.
    VERIFIE_FUZZ(!m.EnJugement());
    VERIFIE_FUZZ(m.Trouvees() <= m.ATrouver());
    // The comma expression calls both getters on every answer; their results are discarded, so
    // only their handling of fuzzed text is exercised.
    for (const ModeleQCM::Reponse& r : m.Reponses()) r.CommentaireAffiche(), r.TexteVisible();
  }
  // VerifieReponses(true) is "Passer": it must end the screen and leave it out of judging.
  fuzz::SuitReaction(m.VerifieReponses(true));
  VERIFIE_FUZZ(m.Termine() && !m.EnJugement());
  VERIFIE_FUZZ(m.Trouvees() <= m.ATrouver());
  m.Points().Resultat();
  return 0;
}
