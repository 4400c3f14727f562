#include "players/dictee/modele_dictee.h"

#include "text_data/texte_balise.h"

namespace {

// "[MOT00]" .. "[MOT99]", "[MOT100]": at least two digits.
QString Cle(const char* racine, int n) {
  return QStringLiteral("[%1%2]").arg(QLatin1String(racine)).arg(n, 2, 10, QLatin1Char('0'));
}

const QString Tiret = QStringLiteral(" - ");

}  // namespace

FichierDictee FichierDictee::Lit(const QString& contenu) {
  FichierDictee f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = LitCle(QStringLiteral("[CONSIGNE]"), contenu);
  // The series ends at the first word missing; a word made of braces alone has no box to type.
  for (int n = 0;; ++n) {
    MotDictee m;
    m.mot = LitCle(Cle("MOT", n), contenu);
    if (m.mot.isEmpty()) break;
    m.autovalidation = LitCle(Cle("STYLE", n), contenu) == QLatin1String("Autovalidation");
    m.image = LitCle(Cle("IMG", n), contenu);
    m.son = LitCle(Cle("SON", n), contenu);
    f.mots << m;
  }
  return f;
}

void ModeleDictee::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierDictee::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreDictee);
  etat_ = {};
}

void ModeleDictee::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

void ModeleDictee::Commence() {
  Initialise();
  if (!ExerciceVide()) AfficheMot();
}

QString ModeleDictee::CheminSon() const {
  if (ExerciceVide()) return {};
  return CheminDans(pointage_.Dossier(), MotCourant().son);
}

void ModeleDictee::AfficheMot() {
  const MotDictee& m = MotCourant();
  pointage_.FixeATrouver(pointage_.ATrouver() + 1);
  const QString image = CheminDans(pointage_.Dossier(), m.image);
  // A word without a picture keeps the one before: an author may show one picture for several.
  if (!image.isEmpty()) etat_.image = image;
  etat_.lettres.clear();
  etat_.motTermine = false;
  bool donnee = false;
  for (qsizetype i = 0; i < m.mot.size() && etat_.lettres.size() < LettresMax; ++i) {
    const QChar c = m.mot[i];
    if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
      donnee = c == QLatin1Char('{');
      continue;
    }
    Lettre l;
    // A letter outside the basic plane stays whole in its box.
    l.attendue = c.isHighSurrogate() && i + 1 < m.mot.size() ? m.mot.mid(i++, 2) : QString(c);
    l.donnee = donnee;
    l.affichee = donnee ? l.attendue : QString(Puce);
    etat_.lettres << l;
  }
  etat_.curseur = 0;
  for (int i = 0; i < etat_.lettres.size(); ++i) {
    if (etat_.lettres[i].affichee == Puce) {
      etat_.curseur = i;
      break;
    }
  }
  // Nothing to type (every letter given): it can be checked at once.
  bool complet = true;
  for (const Lettre& l : std::as_const(etat_.lettres)) complet = complet && l.affichee != Puce;
  pointage_.BoutonsJeu().verifier = complet && !m.autovalidation;
  pointage_.BoutonsJeu().suite = false;
  Icones(true);
}

void ModeleDictee::Icones(bool actif) { pointage_.BoutonsJeu().icones = actif; }

QString ModeleDictee::Essai() const {
  QString essai;
  for (const Lettre& l : etat_.lettres) essai += l.affichee;
  return essai;
}

Reaction ModeleDictee::Tape(const QString& caractere) {
  // A word judged right or skipped takes no more letters: typing on would judge it again.
  if (ExerciceVide() || etat_.motTermine || caractere.isEmpty() || etat_.curseur >= etat_.lettres.size())
    return {};
  Lettre& l = etat_.lettres[etat_.curseur];
  // Only a word made of given letters leaves the cursor on a box that takes none.
  if (!l.PrendLeCurseur()) return {};
  l.affichee = caractere;
  Reaction r;
  if (MotCourant().autovalidation) {
    l.sens = l.affichee == l.attendue ? Sens::Juste : Sens::Faux;
    r = VerifieMot(false);
  } else {
    bool complet = true;
    for (const Lettre& x : std::as_const(etat_.lettres)) complet = complet && x.affichee != Puce;
    pointage_.BoutonsJeu().verifier = complet;
  }
  if (!etat_.motTermine) CurseurSuivant();
  return r;
}

void ModeleDictee::CurseurPrecedent() {
  for (int i = etat_.curseur - 1; i >= 0; --i) {
    if (etat_.lettres[i].PrendLeCurseur()) {
      etat_.curseur = i;
      return;
    }
  }
}

void ModeleDictee::CurseurSuivant() {
  for (int i = etat_.curseur + 1; i < etat_.lettres.size(); ++i) {
    if (etat_.lettres[i].PrendLeCurseur()) {
      etat_.curseur = i;
      return;
    }
  }
}

void ModeleDictee::PlaceCurseur(int i) {
  if (etat_.motTermine || i < 0 || i >= etat_.lettres.size() || !etat_.lettres[i].PrendLeCurseur()) return;
  etat_.curseur = i;
}

Reaction ModeleDictee::Verifie() {
  if (ExerciceVide() || etat_.motTermine || !pointage_.BoutonsJeu().verifier) return {};
  pointage_.BoutonsJeu().verifier = false;
  Reaction r = VerifieMot(false);
  if (!etat_.motTermine) {
    etat_.curseur = 0;
    CurseurSuivant();
    Icones(true);
  }
  return r;
}

Reaction ModeleDictee::VerifieMot(bool reveler) {
  // The attempt as the pupil left it, before any letter is shown.
  const QString essai = Essai();
  bool juste = true;
  for (Lettre& l : etat_.lettres) {
    if (l.affichee != l.attendue) {
      juste = false;
      if (reveler) {
        l.affichee = l.attendue;
        l.sens = Sens::Faux;
      }
    } else if (l.sens == Sens::Neutre && !l.donnee) {
      l.sens = Sens::Juste;
    }
  }
  if (juste) {
    pointage_.AjouteTrouve();
    etat_.motTermine = true;
    pointage_.BoutonsJeu().suite = true;
    Icones(false);
    return Reaction::Puis(SonEffet::Reussi, [] { return Reaction{}; });
  }
  if (MotCourant().autovalidation) {
    if (reveler) pointage_.AjouteAuJournal(essai + Tiret);
    return {};
  }
  etat_.poubelle << essai;
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(essai + Tiret);
  return Reaction::Puis(SonEffet::Echec, [] { return Reaction{}; });
}

Reaction ModeleDictee::Passe() {
  if (ExerciceVide() || etat_.motTermine) return {};
  pointage_.BoutonsJeu().verifier = false;
  bool juste = true;
  for (const Lettre& l : std::as_const(etat_.lettres)) juste = juste && l.affichee == l.attendue;
  Reaction r = VerifieMot(true);
  // A word already right is found, not skipped.
  if (!juste) pointage_.AjoutePasse();
  etat_.motTermine = true;
  Icones(false);
  pointage_.BoutonsJeu().suite = true;
  return r;
}

void ModeleDictee::Raz() {
  if (ExerciceVide() || etat_.motTermine) return;
  AfficheMot();
}

bool ModeleDictee::Suivant() {
  if (ExerciceVide() || pointage_.EstTermine()) return false;
  if (etat_.numero + 1 < fichier_.mots.size()) {
    ++etat_.numero;
    AfficheMot();
    return true;
  }
  FinExercice();
  return false;
}

void ModeleDictee::FinExercice() {
  Icones(false);
  etat_.motTermine = true;
  pointage_.Termine(true);
}
