// The paragraph-order model ("DPA_" files) driven as ExoDesordreParagraphe drives it: read, made
// ready, started, boxes tapped as the input chooses, "Vérifier", and finally "Passer".

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "players/paragraphe/modele_paragraphe.h"
#include "text_data/texte_balise.h"

namespace {

// The screens folder under the fuzz root, which LLVMFuzzerInitialize creates once.
QString Dossier() { return fuzz::Dossier() + QStringLiteral("exo/"); }

// Commence is skipped when there is nothing to order or play is already under way; the same
// sequence serves for "Recommencer" during play.
void Prepare(ModeleDesordreParagraphe& m) {
  m.Initialise();
  m.Prepare();
  if (!m.RienAOrdonner() && !m.EnJeu()) m.Commence();
}

// The boxes always show every paragraph of the text, once each.
void VerifieCases(const ModeleDesordreParagraphe& m) {
  VERIFIE_FUZZ(m.Cases().size() == m.Paragraphes().size());
  QStringList montres;
  for (int k = 0; k < m.Cases().size(); ++k) {
    const int p = m.Cases()[k].paragraphe;
    VERIFIE_FUZZ(p >= 0 && p < m.Paragraphes().size());
    montres << m.TexteCase(k);
  }
  // Sorting both lists compares them as multisets, so a paragraph written twice must appear in
  // exactly two boxes.
  QStringList attendus = m.Paragraphes();
  std::sort(montres.begin(), montres.end());
  std::sort(attendus.begin(), attendus.end());
  VERIFIE_FUZZ(montres == attendus);
}

// A pupil who brings up each paragraph in its order finishes the screen without an error.
void JoueJuste(const QString& contenu) {
  ModeleDesordreParagraphe m;
  m.Charge(contenu, Dossier());
  if (m.ExerciceVide()) return;
  Prepare(m);
  if (m.RienAOrdonner()) return;
  const int n = static_cast<int>(m.Cases().size());
  // Only n - 1 paragraphs are tapped; if the screen is not finished after those, "Vérifier" is
  // pressed, and it must then end without any error.
  for (int f = 0; f + 1 < n && !m.Termine(); ++f) {
    // Each right tap must fill the next free place in order, so place f is the one free before tap
    // f.
    VERIFIE_FUZZ(m.PlaceLibre() == f);
    int k = -1;
    for (int j = f; j < n && k < 0; ++j)
      if (m.Cases()[j].sens == Sens::Neutre && m.TexteCase(j) == m.Paragraphes()[f]) k = j;
    VERIFIE_FUZZ(k >= 0);
    VERIFIE_FUZZ(m.ToucheCase(k) != ModeleDesordreParagraphe::Issue::Echec);
  }
  if (!m.Termine()) fuzz::SuitReaction(m.Verifie(false));
  VERIFIE_FUZZ(m.Termine() && m.Points().Resultat().issue == IssueEcran::Fini);
  VERIFIE_FUZZ(m.Points().Erreurs() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  QDir().mkpath(Dossier());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The random source restarts for each input, so the same bytes replay the same deal and a crash
  // can be reproduced.
  fuzz::Prepare(false).hasard.Recommence();
  const QString fichier = Dossier() + QStringLiteral("DPA_fuzz.txt");
  const QString contenu = fuzz::LitCommeFichier(fichier, data, size);
  JoueJuste(contenu);
  ModeleDesordreParagraphe m;
  m.Charge(contenu, Dossier());
  // These path getters run on the fuzzed file only to exercise them; their results are discarded.
  m.Points().CheminSon();
  m.Points().CheminImage();
  m.Points().CheminLien();
  if (m.ExerciceVide()) return 0;
  Prepare(m);
  VerifieCases(m);
  if (m.RienAOrdonner()) return 0;

  fuzz::Choix choix(data, size);
  for (int coup = 0; coup < 64 && !m.Termine(); ++coup) {
    // One move in eight presses "Vérifier", one in thirty-two restarts (a one-in-four draw inside
    // case 1), and six in eight tap a box.
    switch (choix.Dans(8)) {
      case 0:
        fuzz::SuitReaction(m.Verifie(false));
        break;
      case 1:
        if (choix.Dans(4) == 0) Prepare(m);
        break;
      default:
        m.ToucheCase(choix.Dans(static_cast<int>(m.Cases().size())));
        m.PlaceLibre();
        break;
    }
    VerifieCases(m);
    VERIFIE_FUZZ(m.Points().Trouves() <= m.Points().ATrouver());
  }
  // Verifie(true) is "Passer": it must end the screen whatever was played before.
  fuzz::SuitReaction(m.Verifie(true));
  VERIFIE_FUZZ(m.Termine());
  VerifieCases(m);
  // After "Passer", box k shows paragraph k, so the whole text reads in its right order.
  for (int k = 0; k < m.Cases().size(); ++k) VERIFIE_FUZZ(m.TexteCase(k) == m.Paragraphes()[k]);
  m.Points().Resultat();
  return 0;
}
