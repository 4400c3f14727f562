#include "players/segmente/modele_segmente.h"

#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

constexpr QChar Espace(u' ');
constexpr QChar Barre(u'/');
// A group cut found at a check, until its line is finished.
constexpr QChar Trouvee(u'|');
const QString Tiret = QStringLiteral(" - ");

// Blanks removed at both ends; a non-breaking space stays, it was written on purpose.
QString Rogne(const QString& texte) {
  const auto blanc = [](QChar ch) { return ch.isSpace() && ch != Insecable; };
  qsizetype debut = 0;
  qsizetype fin = texte.size();
  while (debut < fin && blanc(texte[debut])) ++debut;
  while (fin > debut && blanc(texte[fin - 1])) --fin;
  return texte.mid(debut, fin - debut);
}

// A line cut by blanks: "_" is a blank never to find. Blanks in a row make one cut, and a blank
// beside a "_" none: the pupil could never place them.
QString SolutionEspaces(const QString& brute) {
  QString s;
  for (QChar ch : brute) {
    if (ch == u'_') ch = Insecable;
    if (ch == Espace) {
      if (s.isEmpty() || s.back() == Espace || s.back() == Insecable) continue;
    } else if (ch == Insecable && !s.isEmpty() && s.back() == Espace) {
      s.chop(1);
    }
    s += ch;
  }
  return Rogne(s);
}

// A line cut into groups: a cut at either end would cut nothing.
QString SolutionGroupes(const QString& brute) {
  QString s = brute;
  while (!s.isEmpty() && (s.front() == Barre || s.front().isSpace())) s.remove(0, 1);
  while (!s.isEmpty() && (s.back() == Barre || s.back().isSpace())) s.chop(1);
  return s;
}

// Found cuts of a line cut by blanks are non-breaking spaces in the line; autocorrection leaves
// the solution's blanks as they were.
QString EnInsecables(QString texte) { return texte.replace(Espace, Insecable); }

}  // namespace

FichierSegmente FichierSegmente::Lit(const QString& contenu) {
  FichierSegmente f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.exercice = Cle("[EXERCICE]", contenu);
  f.groupes = OptionActive(Cle("[GROUPES]", contenu));
  const QString separ = Cle("[SEPAR]", contenu);
  f.separateur = separ.isEmpty() ? QString(Insecable) + QLatin1Char('|') + Insecable : separ + Insecable;
  f.gauche = OptionActive(Cle("[GAUCHE]", contenu));
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  return f;
}

QStringList LignesSegmente(const QString& exercice) {
  QStringList lignes;
  for (const QString& l : exercice.split(QLatin1Char('|'))) {
    const QString t = Rogne(l);
    if (!t.isEmpty()) lignes << t;
  }
  return lignes;
}

void ModeleSegmente::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierSegmente::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreSegmente);
  Initialise();
}

QString ModeleSegmente::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModeleSegmente::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

bool ModeleSegmente::Cliquable(int ligne) const {
  return etat_.enJeu && ligne >= 0 && ligne < NombreLignes() && !etat_.lignes[ligne].figee;
}

void ModeleSegmente::Prepare() {
  int coupes = 0;
  for (const QString& brute : LignesSegmente(fichier_.exercice)) {
    Ligne l;
    l.solution = fichier_.groupes ? SolutionGroupes(brute) : SolutionEspaces(brute);
    if (l.solution.isEmpty()) continue;
    coupes += static_cast<int>(l.solution.count(fichier_.groupes ? Barre : Espace));
    l.texte = l.solution;
    l.sens = Sens::Montre;
    etat_.lignes << l;
  }
  pointage_.FixeATrouver(coupes);
  if (fichier_.montrer)
    pointage_.BoutonsJeu().commencer = true;
  else
    Commence();
}

void ModeleSegmente::Commence() {
  pointage_.BoutonsJeu().commencer = false;
  for (Ligne& l : etat_.lignes) {
    l.texte = l.solution;
    if (fichier_.groupes)
      l.texte.replace(Barre, Espace);
    else
      l.texte.remove(Espace);
    l.figee = false;
    l.sens = Sens::Neutre;
  }
  etat_.indication = fichier_.groupes
                         ? QStringLiteral("Cliquez sur l'espace où vous voulez placer un ") + fichier_.separateur
                         : QStringLiteral("Cliquez à l'endroit où vous voulez placer un espace.");
  Icones(true);
  etat_.enJeu = true;
}

void ModeleSegmente::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
  pointage_.BoutonsJeu().verifier = actif && !fichier_.autocorrection;
}

Reaction ModeleSegmente::Clique(int ligne, int c) {
  if (!Cliquable(ligne)) return {};
  Ligne& l = etat_.lignes[ligne];
  l.texte = Rogne(l.texte);
  // No cut at either end of a line: there is nothing to cut there.
  if (c <= 0 || c >= l.texte.size()) return {};
  if (!fichier_.autocorrection) {
    etat_.indication = fichier_.groupes
                           ? QStringLiteral("Cliquez sur un ") + fichier_.separateur + QStringLiteral("pour le supprimer.")
                           : QStringLiteral("Cliquez sur un espace pour le supprimer.");
  }
  return fichier_.groupes ? CliqueGroupes(l, c) : CliqueEspaces(l, c);
}

Reaction ModeleSegmente::CliqueEspaces(Ligne& l, int c) {
  const QChar avant = l.texte[c - 1];
  const QChar apres = l.texte[c];
  if (!fichier_.autocorrection) {
    if (avant == Espace)
      l.texte.remove(c - 1, 1);
    else if (apres == Espace)
      l.texte.remove(c, 1);
    else if (avant != Insecable && apres != Insecable)
      l.texte.insert(c, Espace);
    return {};
  }
  if (avant == Insecable || apres == Insecable) return {};
  // The line is the solution without the cuts still to find: each character of the line that
  // differs from the solution's stands after one of them.
  const QString attendu = EnInsecables(l.solution);
  qsizetype p = 0;
  for (qsizetype i = 0; i < c && p < attendu.size(); ++i) p += l.texte[i] == attendu[p] ? 1 : 2;
  if (p >= attendu.size() || attendu[p] != Insecable) return CoupeFausse(l, c);
  l.texte.insert(c, Insecable);
  pointage_.AjouteTrouve();
  ApresCoupeJuste(l);
  return {};
}

Reaction ModeleSegmente::CliqueGroupes(Ligne& l, int c) {
  const auto bascule = [](QChar& ch) {
    if (ch != Espace && ch != Barre) return false;
    ch = ch == Espace ? Barre : Espace;
    return true;
  };
  if (!fichier_.autocorrection) {
    if (!bascule(l.texte[c - 1])) bascule(l.texte[c]);
    return {};
  }
  // Line and solution keep the same length: a cut found is replaced in both.
  const QString& s = l.solution;
  const auto a = [&s](int i) { return i >= 0 && i < s.size() ? s[i] : QChar(); };
  const int coupe = a(c) == Barre ? c : a(c - 1) == Barre ? c - 1 : -1;
  if (coupe >= 0 && coupe < l.texte.size()) {
    l.texte.replace(coupe, 1, fichier_.separateur);
    l.solution.replace(coupe, 1, fichier_.separateur);
    pointage_.AjouteTrouve();
    ApresCoupeJuste(l);
    return {};
  }
  if (a(c) == Espace || a(c - 1) == Espace) return CoupeFausse(l, c);
  return {};
}

Reaction ModeleSegmente::CoupeFausse(Ligne& l, int c) {
  pointage_.AjouteErreur();
  pointage_.AjouteAuJournal(l.texte.left(c) + Tiret);
  // Play goes on while the sound plays.
  return {SonEffet::Echec, {}};
}

void ModeleSegmente::ApresCoupeJuste(Ligne& l) {
  if (Complete(l)) {
    l.sens = Sens::Juste;
    l.figee = true;
  }
  if (pointage_.ToutTrouve()) FinExercice(true);
}

bool ModeleSegmente::Complete(const Ligne& l) const {
  if (fichier_.groupes) return l.texte == l.solution;
  return l.texte == EnInsecables(l.solution);
}

Reaction ModeleSegmente::VerifieSegments(bool passer) {
  if (!etat_.enJeu || Termine()) return {};
  Icones(false);
  etat_.enJeu = false;
  etat_.aVerifier.clear();
  for (int i = 0; i < NombreLignes(); ++i) {
    Ligne& l = etat_.lignes[i];
    if (l.figee) continue;
    l.figee = true;
    l.texte = Rogne(l.texte);
    l.solution = Rogne(l.solution);
    etat_.aVerifier << i;
  }
  return EtapeVerification(0, 0, 0, passer);
}

// q: the line of the check, j: the place in its solution, k: the place in its text.
Reaction ModeleSegmente::EtapeVerification(int q, int j, int k, bool passer) {
  for (; q < etat_.aVerifier.size(); ++q, j = 0, k = 0) {
    const int i = etat_.aVerifier[q];
    Ligne& l = etat_.lignes[i];
    if (fichier_.groupes) {
      for (; j < l.texte.size(); ++j) {
        if (l.texte[j] != Barre) continue;
        if (j < l.solution.size() && l.solution[j] == Barre) {
          pointage_.AjouteTrouve();
          l.texte[j] = Trouvee;
          l.solution[j] = Trouvee;
          continue;
        }
        pointage_.AjouteErreur();
        pointage_.AjouteAuJournal(l.texte.left(j) + Tiret);
        l.texte[j] = MarqueFaute;
        return Reaction::Puis(SonEffet::Echec, [this, i, q, j, passer] {
          // The state may have started again meanwhile: nothing to carry on then.
          if (q >= etat_.aVerifier.size() || etat_.aVerifier[q] != i) return Reaction{};
          QString& texte = etat_.lignes[i].texte;
          if (j < texte.size()) texte[j] = Espace;
          return EtapeVerification(q, j + 1, 0, passer);
        });
      }
    } else {
      // The text is the solution with blanks taken out or put in: walk both side by side. A cut
      // found with autocorrection (a non-breaking space against a blank) is not counted again.
      while (k < l.texte.size()) {
        const QChar t = l.texte[k];
        const bool reste = j < l.solution.size();
        const QChar s = reste ? l.solution[j] : QChar();
        if (reste && (t == s || (t == Insecable && s == Espace))) {
          if (t == Espace) {
            pointage_.AjouteTrouve();
            l.texte[k] = Insecable;
            l.solution[j] = Insecable;
          }
          ++j;
          ++k;
          continue;
        }
        if (t == Espace) {
          pointage_.AjouteErreur();
          pointage_.AjouteAuJournal(l.texte.left(k) + Tiret);
          l.texte[k] = MarqueFaute;
          return Reaction::Puis(SonEffet::Echec, [this, i, q, j, k, passer] {
            if (q >= etat_.aVerifier.size() || etat_.aVerifier[q] != i) return Reaction{};
            QString& texte = etat_.lignes[i].texte;
            if (k < texte.size() && texte[k] == MarqueFaute) texte.remove(k, 1);
            return EtapeVerification(q, j, k, passer);
          });
        }
        // A cut the pupil did not place.
        if (!reste) break;
        ++j;
      }
    }
    ConclutLigne(l, passer);
  }
  ConclutVerification(passer);
  return {};
}

void ModeleSegmente::ConclutLigne(Ligne& l, bool passer) {
  if (Complete(l)) {
    l.sens = Sens::Juste;
    if (fichier_.groupes) {
      l.texte.replace(Trouvee, fichier_.separateur);
      l.solution.replace(Trouvee, fichier_.separateur);
    }
    return;
  }
  if (passer) {
    l.texte = l.solution;
    // "/" is a plain character of a line cut by blanks.
    if (fichier_.groupes) l.texte.replace(Barre, fichier_.separateur).replace(Trouvee, fichier_.separateur);
    l.sens = Sens::Oublie;
    return;
  }
  l.figee = false;
}

void ModeleSegmente::ConclutVerification(bool passer) {
  etat_.aVerifier.clear();
  if (passer) {
    FinExercice(false);
    return;
  }
  if (pointage_.ToutTrouve()) {
    FinExercice(true);
    return;
  }
  etat_.indication = pointage_.IlEnReste();
  Icones(true);
  etat_.enJeu = true;
}

void ModeleSegmente::FinExercice(bool fini) {
  if (Termine()) return;
  for (Ligne& l : etat_.lignes) l.figee = true;
  Icones(false);
  etat_.indication.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
