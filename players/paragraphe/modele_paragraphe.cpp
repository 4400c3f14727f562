/*
 * Reads a paragraph-order file, keeps which paragraph each place shows, and applies the pupil's
 * taps and checks to it, scoring through Pointage. Charge splits the text on "|" and calls
 * Initialise; Prepare then fills the places in order and either shows them or calls Commence,
 * which shuffles them. ToucheCase moves paragraphs between places, and Verifie locks the right
 * places from the top and ends play through FinExercice. Prepare appends to the places, so it
 * expects the empty state that Initialise leaves.
 */
#include "players/paragraphe/modele_paragraphe.h"

#include "screen_services/outils_ecran.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The places 0..n-1 in a random order where none stays in its own place. Places are compared, not
// texts: two equal paragraphs cannot keep it shuffling. What the shuffles (51 at most) leave in
// place is then exchanged with the next place, which never puts another one back in its own.
QList<int> OrdreDesPlaces(int n) {
  QString blocs;
  int chiffres = 2;
  // Up to 100 places, the order comes as blocks of two digits.
  if (n <= 100) {
    blocs = OrdreAuHasard(n - 1, 0);
  } else {
    // As wide as the largest index: a wider index would shift every block after it.
    chiffres = qMax(3, static_cast<int>(QString::number(n - 1).size()));
    for (int i = 0; i < n; ++i) blocs += QStringLiteral("%1").arg(i, chiffres, 10, QLatin1Char('0'));
    blocs = Melange(blocs, chiffres);
  }
  QList<int> ordre;
  for (qsizetype i = 0; i + chiffres <= blocs.size(); i += chiffres) ordre << blocs.mid(i, chiffres).toInt();
  // One place, or a shuffle that did not give n indices, is returned as it is; Commence then keeps
  // its own place for any missing index.
  if (n < 2 || ordre.size() != n) return ordre;
  for (int k = 0; k < n; ++k)
    if (ordre[k] == k) std::swap(ordre[k], ordre[(k + 1) % n]);
  return ordre;
}

}  // namespace

FichierParagraphe FichierParagraphe::Lit(const QString& contenu) {
  FichierParagraphe f;
  // The keys common to every kind fill the base part first.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  // An empty line between two paragraphs makes no empty paragraph.
  f.exercice = Cle("[EXERCICE]", contenu).replace(QStringLiteral("||"), QStringLiteral("|"));
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  return f;
}

void ModeleDesordreParagraphe::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierParagraphe::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreParagraphe);
  // A text with no "|" is one paragraph, which RienAOrdonner reports.
  paragraphes_ = fichier_.exercice.split(QLatin1Char('|'));
  Initialise();
}

void ModeleDesordreParagraphe::Initialise() {
  // Empties the places, instruction and hint, and ends play.
  etat_ = {};
  pointage_.Initialise();
}

void ModeleDesordreParagraphe::Prepare() {
  const int n = static_cast<int>(paragraphes_.size());
  pointage_.FixeATrouver(n);
  // Place k shows paragraph k: the text in its own order.
  for (int k = 0; k < n; ++k) etat_.cases << Case{k, Sens::Neutre};
  if (RienAOrdonner()) {
    // Nothing to order: only "Suite" is offered and play never starts.
    pointage_.BoutonsJeu().suite = true;
    return;
  }
  if (!fichier_.montrer) {
    Commence();
    return;
  }
  for (Case& c : etat_.cases) c.sens = Sens::Montre;
  pointage_.BoutonsJeu().commencer = true;
  etat_.consigne = ObservezPuisCommencez;
}

void ModeleDesordreParagraphe::Commence() {
  etat_.consigne = fichier_.consigne;
  const QList<int> ordre = OrdreDesPlaces(static_cast<int>(etat_.cases.size()));
  // value(k, k) keeps a place's own paragraph when the shuffle gave fewer indices.
  for (int k = 0; k < etat_.cases.size(); ++k) etat_.cases[k] = Case{ordre.value(k, k), Sens::Neutre};
  etat_.indication = fichier_.autocorrection
                         ? QStringLiteral("Cliquez sur les éléments dans l'ordre")
                         : QStringLiteral("Bleu foncé <=> remonter ou confirmer / Bleu clair <=> redescendre");
  pointage_.BoutonsJeu().commencer = false;
  Icones(true);
  pointage_.BoutonsJeu().verifier = false;
  etat_.enJeu = true;
}

int ModeleDesordreParagraphe::PlaceLibre() const {
  for (int k = 0; k < etat_.cases.size(); ++k)
    if (etat_.cases[k].sens == Sens::Neutre) return k;
  return 0;
}

bool ModeleDesordreParagraphe::ResteLibreAvantLaFin() const {
  // The last place is left out: when only it is free its paragraph is forced, so nothing counts as
  // left.
  for (int k = 0; k + 1 < etat_.cases.size(); ++k)
    if (etat_.cases[k].sens == Sens::Neutre) return true;
  return false;
}

void ModeleDesordreParagraphe::Echange(int a, int b) {
  std::swap(etat_.cases[a].paragraphe, etat_.cases[b].paragraphe);
}

void ModeleDesordreParagraphe::Juste(int k) {
  // A place is counted as found only once, however often it is judged right.
  if (etat_.cases[k].sens != Sens::Juste) pointage_.AjouteTrouve();
  etat_.cases[k].sens = Sens::Juste;
}

void ModeleDesordreParagraphe::NoteEssai(int jusqua) {
  QStringList textes;
  for (int k = 0; k <= jusqua && k < etat_.cases.size(); ++k) textes << TexteCase(k);
  pointage_.AjouteAuJournal(textes.join(QStringLiteral(" / ")) + QStringLiteral(" - "));
}

void ModeleDesordreParagraphe::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
}

ModeleDesordreParagraphe::Issue ModeleDesordreParagraphe::ToucheCase(int k) {
  if (!etat_.enJeu || k < 0 || k >= etat_.cases.size()) return Issue::Rien;
  const int f = PlaceLibre();
  const Sens sens = etat_.cases[k].sens;

  if (fichier_.autocorrection) {
    if (sens != Sens::Neutre) return Issue::Rien;
    // Texts are compared, so a paragraph equal to the expected one is accepted too.
    if (TexteCase(k) != paragraphes_.value(f)) {
      // Logged for the teacher, but not counted: the pupil is only looking for the next one.
      NoteEssai(k);
      return Issue::Echec;
    }
    Echange(k, f);
    Juste(f);
    if (ResteLibreAvantLaFin()) return Issue::Change;
    // Only the bottom place is left and its paragraph is forced, so it is locked without a tap.
    // Example with 3 places: once 0 and 1 are locked, place 2 is locked and play ends.
    Juste(static_cast<int>(etat_.cases.size()) - 1);
    FinExercice(true);
    return Issue::Fini;
  }

  if (sens == Sens::Neutre) {
    // A tap on the first free place itself exchanges it with itself: it is confirmed there as
    // chosen.
    Echange(k, f);
    etat_.cases[f].sens = Sens::Choisi;
  } else if (sens == Sens::Choisi && k + 1 < etat_.cases.size()) {
    Echange(k, k + 1);
    // Going down frees this place and all below it, since places fill again from the first free
    // one.
    for (int j = k; j < etat_.cases.size(); ++j) etat_.cases[j].sens = Sens::Neutre;
  } else {
    return Issue::Rien;
  }
  // "Vérifier" is offered once no free place remains above the last.
  pointage_.BoutonsJeu().verifier = !ResteLibreAvantLaFin();
  return Issue::Change;
}

Reaction ModeleDesordreParagraphe::Verifie(bool passer) {
  // Outside play, or once finished, nothing is judged.
  if (!etat_.enJeu || Termine()) return {};
  // Buttons stay off while judging, so no second check runs during the failure sound.
  pointage_.BoutonsJeu().verifier = false;
  Icones(false);
  const auto conclut = [this, passer] {
    if (passer) {
      for (int k = 0; k < etat_.cases.size(); ++k) {
        if (etat_.cases[k].sens == Sens::Juste) continue;
        // Each place not locked shows its own paragraph, marked as forgotten.
        etat_.cases[k] = Case{k, Sens::Oublie};
      }
      FinExercice(false);
    } else if (!ResteLibreAvantLaFin()) {
      FinExercice(true);
    } else {
      // Places left free: "Vérifier" and the icons come back for another try.
      pointage_.BoutonsJeu().verifier = true;
      Icones(true);
    }
  };
  for (int k = 0; k < etat_.cases.size(); ++k) {
    if (EstALaBonnePlace(k)) {
      Juste(k);
      continue;
    }
    // Only the first wrong place from the top counts an error and is logged; the places below are
    // not judged.
    pointage_.AjouteErreur();
    NoteEssai(k);
    // The wrong place and those below it are freed once the failure sound has ended.
    return Reaction::Puis(SonEffet::Echec, [this, k, conclut] {
      for (int j = k; j < etat_.cases.size(); ++j) etat_.cases[j].sens = Sens::Neutre;
      conclut();
      return Reaction{};
    });
  }
  // No wrong place: the outcome is decided at once, with no sound.
  conclut();
  return {};
}

void ModeleDesordreParagraphe::FinExercice(bool fini) {
  Icones(false);
  etat_.indication.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
