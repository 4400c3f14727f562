// The sentence word-order model ("DES_" files) driven as ExoDesordrePhrase drives it: read, made
// ready, started, pieces tapped as the input chooses, "Vérifier", and finally "Passer".

#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "players/phrase/modele_phrase.h"
#include "text_data/texte_balise.h"

namespace {

QString Dossier() { return fuzz::Dossier() + QStringLiteral("exo/"); }
using Lieu = ModeleDesordrePhrase::Lieu;

void Prepare(ModeleDesordrePhrase& m) {
  m.Initialise();
  m.Prepare();
  m.PhraseAttendue();
  if (!m.EnJeu()) m.Commence();
}

// The pool keeps its dealt order (a piece in the answer row keeps its place there); the answer row
// holds each piece that says it is there, once.
void VerifieRangees(const ModeleDesordrePhrase& m) {
  const int n = static_cast<int>(m.Pieces().size());
  VERIFIE_FUZZ(n <= ModeleDesordrePhrase::PiecesMax && m.NombreATrouver() <= n);
  QList<int> reserve(n, 0);
  QList<int> reponse(n, 0);
  for (const int i : m.Reserve()) {
    VERIFIE_FUZZ(i >= 0 && i < n);
    ++reserve[i];
  }
  for (const int i : m.RangeeReponse()) {
    VERIFIE_FUZZ(i >= 0 && i < n && m.Pieces()[i].lieu == Lieu::Reponse);
    ++reponse[i];
  }
  for (int i = 0; i < n; ++i) {
    VERIFIE_FUZZ(reserve[i] <= 1);
    VERIFIE_FUZZ(reponse[i] == (m.Pieces()[i].lieu == Lieu::Reponse ? 1 : 0));
    if (m.Pieces()[i].lieu == Lieu::Reserve) VERIFIE_FUZZ(reserve[i] == 1);
  }
}

// A pupil who taps the pieces of the sentence in order finishes the screen without an error,
// unless the sentence holds a piece no one can tap (blanks alone, or beyond the 100 dealt).
void JoueJuste(const QString& contenu) {
  ModeleDesordrePhrase m;
  m.Charge(contenu, Dossier());
  if (m.ExerciceVide()) return;
  Prepare(m);
  QStringList attendues;
  for (int i = 0; i < m.NombreATrouver(); ++i) attendues << m.Pieces()[i].texte;
  if (QStringLiteral("/") + attendues.join(QLatin1Char('/')) != QStringLiteral("/") + m.Fichier().reponse) return;
  for (const QString& texte : std::as_const(attendues)) {
    int piece = -1;
    for (int i = 0; i < m.Pieces().size() && piece < 0; ++i)
      if (m.Pieces()[i].texte == texte && m.Pieces()[i].Cliquable() && m.Pieces()[i].lieu == Lieu::Reserve) piece = i;
    VERIFIE_FUZZ(piece >= 0);
    VERIFIE_FUZZ(m.TouchePiece(piece) != ModeleDesordrePhrase::Issue::Echec);
  }
  if (!m.Termine()) fuzz::SuitReaction(m.Verifie(false));
  VERIFIE_FUZZ(m.Termine() && m.Points().Resultat().issue == IssueEcran::Fini);
  VERIFIE_FUZZ(m.Points().Erreurs() == 0 && m.Points().Trouves() == m.Points().ATrouver());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  QDir().mkpath(Dossier());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(false).hasard.Recommence();
  const QString fichier = Dossier() + QStringLiteral("DES_fuzz.txt");
  const QString contenu = fuzz::LitCommeFichier(fichier, data, size);

  // The pieces keep their text: joined again they give the list without its blank pieces.
  const QString liste = LitCle(QStringLiteral("[INTRUS]"), contenu);
  for (const QString& p : PiecesPhrase(liste)) VERIFIE_FUZZ(!p.trimmed().isEmpty() && liste.contains(p));

  JoueJuste(contenu);
  ModeleDesordrePhrase m;
  m.Charge(contenu, Dossier());
  m.ConsigneAffichee();
  m.Points().CheminSon();
  m.Points().CheminImage();
  m.Points().CheminLien();
  if (m.ExerciceVide()) return 0;
  Prepare(m);
  VerifieRangees(m);

  fuzz::Choix choix(data, size);
  for (int coup = 0; coup < 64 && !m.Termine(); ++coup) {
    switch (choix.Dans(8)) {
      case 0:
        fuzz::SuitReaction(m.Verifie(false));
        break;
      case 1:
        if (choix.Dans(4) == 0) Prepare(m);
        break;
      default: {
        const int n = static_cast<int>(m.Pieces().size());
        const int i = choix.Dans(n);
        if (n > 0 && m.Pieces()[i].Cliquable()) m.TouchePiece(i);
        break;
      }
    }
    VerifieRangees(m);
    VERIFIE_FUZZ(m.Points().Trouves() <= m.Points().ATrouver());
  }
  fuzz::SuitReaction(m.Verifie(true));
  VERIFIE_FUZZ(m.Termine());
  VerifieRangees(m);
  m.Points().Resultat();
  return 0;
}
