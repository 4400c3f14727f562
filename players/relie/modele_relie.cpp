#include "players/relie/modele_relie.h"

#include <QSet>
#include <algorithm>

#include "screen_services/outils_ecran.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

const QString Barre = QStringLiteral("/");
const QString ClicPourRelier = QStringLiteral("Cliquez sur les éléments pour les relier");
// A deal that keeps a line on one row is drawn again, this many times at most.
constexpr int TiragesMax = 50;

using Cote = ModeleRelieTexte::Cote;

Cote Autre(Cote c) { return c == Cote::Gauche ? Cote::Droite : Cote::Gauche; }

QString Premiere(const QString& ligne) { return ligne.left(ligne.indexOf(Barre)); }
QString Seconde(const QString& ligne) { return ligne.mid(ligne.indexOf(Barre) + 1); }

// Whether ordre holds each of 0..n-1 once.
bool EstPermutation(const QList<int>& ordre, int n) {
  if (ordre.size() != n) return false;
  QList<bool> vu(n, false);
  for (int i : ordre) {
    if (i < 0 || i >= n || vu[i]) return false;
    vu[i] = true;
  }
  return true;
}

}  // namespace

FichierRelieTexte FichierRelieTexte::Lit(const QString& contenu) {
  FichierRelieTexte f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.exercice = Cle("[EXERCICE]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  return f;
}

QStringList LignesRelie(const QString& exercice) {
  QStringList lignes;
  for (const QString& l : exercice.split(QLatin1Char('|')))
    if (!l.trimmed().isEmpty()) lignes << l;
  // Alphabetical as a pupil reads it: accents and capitals do not put a line at the end.
  QList<QPair<QString, QString>> cles;
  for (const QString& l : std::as_const(lignes)) cles.append({SansAccents(l.toCaseFolded()), l});
  std::stable_sort(cles.begin(), cles.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  lignes.clear();
  for (const auto& c : std::as_const(cles)) lignes << c.second;
  return lignes;
}

void ModeleRelieTexte::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierRelieTexte::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreRelie);
  lignes_ = LignesRelie(fichier_.exercice);
  jouees_.clear();
  manqueBarre_ = false;
  for (const QString& l : std::as_const(lignes_)) {
    if (!l.contains(Barre)) {
      // This line and those after it stay out of play; the rest can still be finished.
      manqueBarre_ = true;
      break;
    }
    if (jouees_.size() < LignesMax) jouees_ << l;
  }
  Initialise();
}

QString ModeleRelieTexte::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModeleRelieTexte::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

void ModeleRelieTexte::Prepare() {
  const int n = NombreLignes();
  etat_.rangees = QList<Rangee>(n);
  pointage_.FixeATrouver(n);
  if (n == 0) return;
  if (fichier_.montrer) {
    // The pairs in the order of the list, waiting for "Commencer".
    for (int i = 0; i < n; ++i) {
      Rangee& r = etat_.rangees[i];
      r.gauche = {Premiere(jouees_[i]), Sens::Montre};
      r.droite = {Seconde(jouees_[i]), Sens::Montre};
    }
    etat_.apercu = true;
    pointage_.BoutonsJeu().commencer = true;
    return;
  }
  Commence();
}

void ModeleRelieTexte::Commence() {
  if (ExerciceVide() || Termine()) return;
  pointage_.BoutonsJeu().commencer = false;
  etat_.apercu = false;
  Distribue();
  etat_.selGauche = etat_.selDroite = -1;
  etat_.indication = ClicPourRelier;
  etat_.enJeu = true;
  Icones(true);
}

QList<int> ModeleRelieTexte::Ordre(int n) const {
  QList<int> ordre;
  if (tirage_) {
    ordre = tirage_(n);
  } else {
    const QString tire = OrdreAuHasard(n - 1, 0);
    for (qsizetype k = 0; k + 2 <= tire.size(); k += 2) ordre << tire.mid(k, 2).toInt();
  }
  if (EstPermutation(ordre, n)) return ordre;
  ordre.clear();
  for (int i = 0; i < n; ++i) ordre << i;
  return ordre;
}

void ModeleRelieTexte::Distribue() {
  const int n = NombreLignes();
  etat_.rangees = QList<Rangee>(n);
  const QList<int> droites = Ordre(n);
  QList<int> gauches = Ordre(n);
  const auto garde = [&] {
    for (int i = 0; i < n; ++i)
      if (gauches[i] == droites[i]) return true;
    return false;
  };
  if (n >= 2) {
    for (int essai = 1; essai < TiragesMax && garde(); ++essai) gauches = Ordre(n);
    // A draw that never comes right (a fixed generator) must not keep the pupil waiting.
    if (garde())
      for (int i = 0; i < n; ++i) gauches[i] = droites[(i + 1) % n];
  }
  for (int i = 0; i < n; ++i) {
    etat_.rangees[gauches[i]].gauche.texte = Premiere(jouees_[i]);
    etat_.rangees[droites[i]].droite.texte = Seconde(jouees_[i]);
  }
}

bool ModeleRelieTexte::ToutLie() const {
  if (etat_.rangees.isEmpty()) return false;
  return std::all_of(etat_.rangees.cbegin(), etat_.rangees.cend(), [](const Rangee& r) { return r.liee; });
}

bool ModeleRelieTexte::Cliquable(Cote c, int rangee) const {
  if (!etat_.enJeu || rangee < 0 || rangee >= etat_.rangees.size()) return false;
  const Rangee& r = etat_.rangees[rangee];
  if (r.trouvee) return false;
  return !fichier_.autocorrection || r.De(c).sens != Sens::Faux;
}

void ModeleRelieTexte::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
  pointage_.BoutonsJeu().verifier = actif && !fichier_.autocorrection && ToutLie();
}

void ModeleRelieTexte::Relie(int r) {
  Rangee& rg = etat_.rangees[r];
  rg.liee = true;
  const Sens sens = fichier_.autocorrection ? Sens::Juste : Sens::Choisi;
  rg.gauche.sens = rg.droite.sens = sens;
  if (fichier_.autocorrection) rg.trouvee = true;
  etat_.selGauche = etat_.selDroite = -1;
}

void ModeleRelieTexte::Delie(int r) {
  Rangee& rg = etat_.rangees[r];
  rg.liee = false;
  rg.gauche.sens = rg.droite.sens = Sens::Neutre;
}

void ModeleRelieTexte::TesteLiens() {
  if (!etat_.enJeu) return;
  const bool tout = ToutLie();
  if (fichier_.autocorrection) {
    if (tout) FinExercice(true);
    return;
  }
  // "Vérifier" only while every row is linked: a row unlinked again takes it away.
  pointage_.BoutonsJeu().verifier = tout;
}

QStringList ModeleRelieTexte::Appariement(const QStringList& gauches, const QStringList& droites) const {
  const qsizetype n = gauches.size();
  if (droites.size() != n) return {};
  const QSet<QString> paires(jouees_.cbegin(), jouees_.cend());
  // For each right text, the left text it goes with (augmenting paths; a screen has few rows).
  QList<int> gaucheDe(n, -1);
  QList<bool> vu;
  std::function<bool(int)> essaie = [&](int i) {
    for (qsizetype j = 0; j < n; ++j) {
      if (vu[j] || !paires.contains(gauches[i] + Barre + droites[j])) continue;
      vu[j] = true;
      if (gaucheDe[j] < 0 || essaie(gaucheDe[j])) {
        gaucheDe[j] = i;
        return true;
      }
    }
    return false;
  };
  for (int i = 0; i < n; ++i) {
    vu = QList<bool>(n, false);
    if (!essaie(i)) return {};
  }
  QStringList droiteDe(n);
  for (qsizetype j = 0; j < n; ++j) droiteDe[gaucheDe[j]] = droites[j];
  return droiteDe;
}

bool ModeleRelieTexte::Acceptable(const QString& gauche, const QString& droite) const {
  if (!jouees_.contains(gauche + Barre + droite)) return false;
  // A pair that is a line but would leave the other parts unable to form lines ("a/x", "a/y",
  // "b/x": a linked to both x) could never let the screen be finished.
  QStringList gauches, droites;
  for (const Rangee& r : etat_.rangees) {
    if (r.trouvee) continue;
    gauches << r.gauche.texte;
    droites << r.droite.texte;
  }
  if (!gauches.removeOne(gauche) || !droites.removeOne(droite)) return false;
  return gauches.isEmpty() || !Appariement(gauches, droites).isEmpty();
}

Reaction ModeleRelieTexte::Touche(Cote c, int rangee) {
  if (!etat_.enJeu || rangee < 0 || rangee >= etat_.rangees.size()) return {};
  etat_.indication.clear();
  const Cote o = Autre(c);
  int& sel = c == Cote::Gauche ? etat_.selGauche : etat_.selDroite;
  int& selAutre = c == Cote::Gauche ? etat_.selDroite : etat_.selGauche;
  // The element selected on this side loses its selection, whatever follows.
  sel = -1;
  Rangee& rg = etat_.rangees[rangee];
  Element& e = rg.De(c);

  if (!fichier_.autocorrection) {
    if (rg.liee) {
      SonEffet son = SonEffet::Aucun;
      if (!rg.trouvee) {
        Delie(rangee);
        son = SonEffet::Annule;
      }
      TesteLiens();
      return {son, {}};
    }
    sel = rangee;
    if (selAutre >= 0) {
      if (selAutre != rangee) std::swap(etat_.rangees[selAutre].De(o).texte, rg.De(o).texte);
      Relie(rangee);
    }
    TesteLiens();
    return {};
  }

  if (rg.liee || e.sens == Sens::Juste || e.sens == Sens::Faux) {
    TesteLiens();
    return {};
  }
  sel = rangee;
  for (Rangee& r : etat_.rangees)
    for (Element* x : {&r.gauche, &r.droite})
      if (x->sens == Sens::Faux) x->sens = Sens::Neutre;
  if (selAutre < 0) {
    TesteLiens();
    return {};
  }
  const QString autre = etat_.rangees[selAutre].De(o).texte;
  const QString gauche = c == Cote::Gauche ? e.texte : autre;
  const QString droite = c == Cote::Gauche ? autre : e.texte;
  if (Acceptable(gauche, droite)) {
    pointage_.AjouteTrouve();
    if (selAutre != rangee) std::swap(etat_.rangees[selAutre].De(o).texte, rg.De(o).texte);
    Relie(rangee);
    TesteLiens();
    return {};
  }
  e.sens = Sens::Faux;
  pointage_.AjouteErreur();
  // The element tapped first comes first.
  pointage_.AjouteAuJournal(autre + QStringLiteral(" <-> ") + e.texte + QStringLiteral(" - "));
  sel = -1;
  TesteLiens();
  return {SonEffet::Echec, {}};
}

Reaction ModeleRelieTexte::Glisse(Cote c, int rangee, int rangeeCible) {
  const qsizetype n = etat_.rangees.size();
  if (!etat_.enJeu || rangee < 0 || rangee >= n || rangeeCible < 0 || rangeeCible >= n) return {};
  if (etat_.rangees[rangee].trouvee || etat_.rangees[rangeeCible].trouvee) return {};
  // A drop means "these two together": the links in the way go first, and a wrong mark from
  // autocorrection does not stop the element from being taken.
  for (int r : {rangee, rangeeCible})
    if (etat_.rangees[r].liee) Delie(r);
  for (Rangee& r : etat_.rangees)
    for (Element* x : {&r.gauche, &r.droite})
      if (x->sens == Sens::Faux) x->sens = Sens::Neutre;
  etat_.selGauche = etat_.selDroite = -1;
  Touche(c, rangee);
  return Touche(Autre(c), rangeeCible);
}

void ModeleRelieTexte::MontreLesPaires() {
  QList<int> rangees;
  QStringList gauches, droites;
  for (int i = 0; i < etat_.rangees.size(); ++i) {
    const Rangee& r = etat_.rangees[i];
    if (r.trouvee) continue;
    rangees << i;
    gauches << r.gauche.texte;
    droites << r.droite.texte;
  }
  // Each second part goes once, beside a first part it forms a line with: equal first parts
  // ("chat/cat", "chat/kitten") show both lines, not one twice.
  const QStringList paires = Appariement(gauches, droites);
  for (int k = 0; k < rangees.size(); ++k) {
    Rangee& r = etat_.rangees[rangees[k]];
    if (!paires.isEmpty()) r.droite.texte = paires[k];
    r.liee = true;
    r.trouvee = true;
    r.gauche.sens = r.droite.sens = Sens::Oublie;
  }
}

Reaction ModeleRelieTexte::Verifie(bool passer) {
  if (!etat_.enJeu || Termine()) return {};
  Icones(false);
  etat_.selGauche = etat_.selDroite = -1;
  etat_.indication.clear();
  bool faux = false;
  for (int i = 0; i < etat_.rangees.size(); ++i) {
    Rangee& r = etat_.rangees[i];
    if (!r.liee || r.trouvee) continue;
    if (Acceptable(r.gauche.texte, r.droite.texte)) {
      pointage_.AjouteTrouve();
      r.trouvee = true;
      r.gauche.sens = r.droite.sens = Sens::Juste;
      continue;
    }
    pointage_.AjouteErreur();
    pointage_.AjouteAuJournal(r.gauche.texte + QStringLiteral(" <-> ") + r.droite.texte + QStringLiteral(" / "));
    Delie(i);
    faux = true;
  }
  const auto suite = [this, passer] {
    if (passer) {
      MontreLesPaires();
      FinExercice(false);
    } else if (pointage_.Trouves() < NombreLignes()) {
      etat_.indication = pointage_.IlEnReste();
      Icones(true);
    } else {
      FinExercice(true);
    }
  };
  if (!faux) {
    suite();
    return {};
  }
  // The wrong rows show unlinked while the failure sound plays.
  return Reaction::Puis(SonEffet::Echec, [suite] {
    suite();
    return Reaction{};
  });
}

void ModeleRelieTexte::FinExercice(bool fini) {
  etat_.indication.clear();
  etat_.enJeu = false;
  etat_.selGauche = etat_.selDroite = -1;
  for (Rangee& r : etat_.rangees)
    for (Element* x : {&r.gauche, &r.droite})
      if (x->sens == Sens::Faux) x->sens = Sens::Neutre;
  pointage_.Termine(fini);
}
