// The gap-fill model ("TRO_" files) driven as ExoTrous drives it: read, made ready, started,
// then the pupil's actions chosen from the input, "Vérifier" and finally "Passer".

#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "players/trous/disposition_trous.h"
#include "players/trous/modele_trous.h"
#include "text_data/texte_balise.h"

namespace {

QString Dossier() { return fuzz::Dossier() + QStringLiteral("exo/"); }

// The text cut for play keeps what it promises of its gaps.
void VerifieDecoupe(const TexteDecoupe& t) {
  for (qsizetype k = 0; k < t.trous.size(); ++k) {
    const TrouTexte& trou = t.trous[k];
    VERIFIE_FUZZ(trou.ouvrante >= 0 && trou.ouvrante < trou.fermante && trou.fermante < t.source.size());
    VERIFIE_FUZZ(t.source[trou.ouvrante] == QLatin1Char('{') && t.source[trou.fermante] == QLatin1Char('}'));
    VERIFIE_FUZZ(trou.reponse == t.source.mid(trou.ouvrante + 1, trou.fermante - trou.ouvrante - 1).trimmed());
    VERIFIE_FUZZ(!trou.reponse.isEmpty() && !trou.reponse.contains(QLatin1Char('|')));
    ExtraitContexte(t, static_cast<int>(k), QStringLiteral("essai"));
  }
  int trous = 0;
  for (const ElementTexte& e : t.elements)
    if (e.genre == ElementTexte::Genre::Trou) VERIFIE_FUZZ(e.trou == trous++);
  VERIFIE_FUZZ(trous == t.trous.size());
}

// The screen's layout of the text and of the labels, with widths as a font would give them.
void Dispose(const ModeleTrous& m) {
  const QList<ElementTexte>& elements = m.Texte().elements;
  QList<double> largeurs;
  for (const ElementTexte& e : elements)
    largeurs << (e.genre == ElementTexte::Genre::Mot ? 8.0 * e.texte.size()
                 : e.genre == ElementTexte::Genre::Trou ? 8.0 * m.LongueurMax() + 10
                                                       : 0.0);
  VERIFIE_FUZZ(DisposeTexte(elements, largeurs, DroiteTexte, 60, 20).positions.size() == elements.size());
  QStringList captions;
  QList<double> larges;
  for (const ModeleTrous::Etiquette& e : m.Etiquettes()) {
    captions << e.texte;
    larges << 8.0 * e.texte.size() + 10;
  }
  VERIFIE_FUZZ(DisposeEtiquettes(captions, larges, 20, 60).positions.size() == captions.size());
}

// Each label shows one entry of the list; label mode shows every entry once.
void VerifieEtiquettes(const ModeleTrous& m) {
  if (m.Mode() != ModeTrous::Etiquettes) return;
  const QList<int>& ordre = m.OrdreEtiquettes();
  VERIFIE_FUZZ(ordre.size() == m.ListeAGlisser().size());
  QList<bool> vu(ordre.size(), false);
  for (const int i : ordre) {
    VERIFIE_FUZZ(i >= 0 && i < vu.size() && !vu[i]);
    vu[i] = true;
  }
}

bool Prepare(ModeleTrous& m) {
  m.Initialise();
  if (!m.Prepare()) return false;
  VerifieEtiquettes(m);
  Dispose(m);
  if (!m.EnJeu()) m.Commence();
  return true;
}

void Joue(ModeleTrous& m, fuzz::Choix& choix) {
  for (int coup = 0; coup < 48 && !m.Termine(); ++coup) {
    const int n = m.NombreTrous();
    const int trou = choix.Dans(n);
    switch (choix.Dans(10)) {
      case 0:
      case 1: {
        // The right answer, or a wrong one of the same length, or part of it.
        const QString reponse = m.Trous()[trou].reponse;
        const int sorte = choix.Dans(3);
        const QString texte = sorte == 0 ? reponse
                              : sorte == 1 ? QString(reponse.size(), QLatin1Char('x'))
                                           : reponse.left(choix.Dans(static_cast<int>(reponse.size()) + 1));
        if (m.Mode() == ModeTrous::Saisie) m.ChangeTexte(trou, texte);
        break;
      }
      case 2:
        m.TrouSuivant();
        break;
      case 3:
        m.TrouPrecedent();
        break;
      case 4:
        m.FixeCourant(trou, choix.Dans(2) == 0);
        break;
      case 5:
        m.ChoisitEtiquette(choix.Dans(static_cast<int>(m.Etiquettes().size())));
        break;
      case 6:
        m.CliqueTrou(trou);
        break;
      case 7:
        if (m.Mode() != ModeTrous::Saisie) m.Annule_Trou(trou);
        break;
      case 8:
        if (m.VerifierVisible()) fuzz::SuitReaction(m.VerifieTrous(false));
        break;
      case 9:
        // "Recommencer".
        if (choix.Dans(4) == 0) Prepare(m);
        break;
    }
    VERIFIE_FUZZ(m.Trouves() <= m.ATrouver());
  }
}

// A pupil who gives every right answer finishes the screen without an error (sequential mode
// deals its labels in the author's order, which may not fit the gaps: left out).
void JoueJuste(const QString& contenu) {
  ModeleTrous m;
  m.Charge(contenu, Dossier());
  if (m.ExerciceVide() || m.Mode() == ModeTrous::Sequentiel || !Prepare(m)) return;
  for (int i = 0; i < m.NombreTrous() && !m.Termine(); ++i) {
    const QString reponse = m.Trous()[i].reponse;
    if (m.Mode() == ModeTrous::Saisie) {
      m.FixeCourant(i, true);
      m.ChangeTexte(i, reponse);
      continue;
    }
    int etiquette = -1;
    for (int e = 0; e < m.Etiquettes().size() && etiquette < 0; ++e)
      if (m.Etiquettes()[e].visible && m.Etiquettes()[e].texte == reponse) etiquette = e;
    VERIFIE_FUZZ(etiquette >= 0);
    m.ChoisitEtiquette(etiquette);
    m.CliqueTrou(i);
  }
  if (!m.Termine()) {
    VERIFIE_FUZZ(m.VerifierVisible());
    fuzz::SuitReaction(m.VerifieTrous(false));
  }
  VERIFIE_FUZZ(m.Termine() && m.Points().Resultat().issue == IssueEcran::Fini);
  VERIFIE_FUZZ(m.Erreurs() == 0 && m.Trouves() == m.ATrouver());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  QDir().mkpath(Dossier());
  fuzz::CreeMedias(Dossier(), {"son.wav", "image.png", "aide.rtf"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(false).hasard.Recommence();
  const QString fichier = Dossier() + QStringLiteral("TRO_fuzz.txt");
  const QString contenu = fuzz::LitCommeFichier(fichier, data, size);

  ModeleTrous m;
  m.Charge(contenu, Dossier());
  m.ConsigneAffichee();
  m.CheminSon();
  m.CheminImage();
  m.CheminLien();
  VerifieDecoupe(m.Texte());
  JoueJuste(contenu);
  if (m.ExerciceVide() || !Prepare(m)) return 0;

  fuzz::Choix choix(data, size);
  Joue(m, choix);
  // "Passer" ends the screen whatever was played, every gap settled.
  fuzz::SuitReaction(m.VerifieTrous(true));
  VERIFIE_FUZZ(m.Termine());
  VERIFIE_FUZZ(m.Trouves() <= m.ATrouver());
  for (const ModeleTrous::Trou& t : m.Trous()) VERIFIE_FUZZ(t.regle);
  m.Points().Resultat();
  return 0;
}
