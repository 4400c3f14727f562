/*
 * Reads the keys common to screen files and keeps the score of one screen. Charge reads the keys,
 * builds the log prefix and resets the counts through Initialise. Termine sets the outcome and the
 * final log once, and Resultat returns the issue, counts and final log together.
 */
#include "screen_services/pointage.h"

#include <QFileInfo>

#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

}  // namespace

int NombreDebut(const QString& valeur) {
  const QString v = valeur.trimmed();
  qsizetype i = 0;
  bool negatif = false;
  if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+')))
    negatif = v[i++] == QLatin1Char('-');
  qint64 n = 0;
  for (; i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9'); ++i) {
    n = n * 10 + (v[i].unicode() - u'0');
    // "99999999" stops at 9999999, the first value above 1000000; " -12abc" gives -12 and "abc"
    // gives 0.
    if (n > 1000000) break;  // an absurd value stays absurd, never overflows
  }
  return static_cast<int>(negatif ? -n : n);
}

// "1", "01" and "1x" are on; "2" and an empty value are off.
bool OptionActive(const QString& valeur) { return NombreDebut(valeur) == 1; }

QString CheminDans(const QString& dossier, const QString& nom) {
  if (nom.isEmpty() || dossier.isEmpty() || !EstNomSimple(nom)) return {};
  // nom is appended to dossier as is; the result counts only if it resolves inside dossier and
  // names a file.
  const QString chemin = ResoutChemin(dossier + nom);
  if (!EstDansDossier(chemin, dossier) || !QFileInfo(chemin).isFile()) return {};
  return chemin;
}

ClesCommunes ClesCommunes::Lit(const QString& contenu) {
  ClesCommunes c;
  c.titre = Cle("[TITRE]", contenu);
  c.son = Cle("[SON]", contenu);
  c.image = Cle("[IMG]", contenu);
  c.lien = Cle("[LIEN]", contenu);
  c.preConsigne = OptionActive(Cle("[PRECONSIGNE]", contenu));
  c.autocorrection = OptionActive(Cle("[AUTOCORRECTION]", contenu));
  c.gras = NombreDebut(Cle("[FB]", contenu)) != 0;
  c.police = NombreDebut(Cle("[FN]", contenu));
  c.taille = NombreDebut(Cle("[FS]", contenu));
  return c;
}

void Pointage::Charge(const QString& contenu, const QString& dossier, const QString& nomGenre,
                      const QString& apresTitre) {
  cles_ = ClesCommunes::Lit(contenu);
  dossier_ = dossier;
  // The date as yyyy/MM/dd, a blank and the genre name, then the title plus apresTitre, each part
  // closed by " : ".
  journal_ = Horloge().Maintenant().date().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + nomGenre +
             QStringLiteral(" : ") + cles_.titre + apresTitre + QStringLiteral(" : ");
  Initialise();
}

void Pointage::Initialise() {
  // Keeps the keys, folder and log prefix of Charge; only the state of play is reset.
  comptes_ = {};
  boutons_ = {};
  issue_ = IssueEcran::Ferme;
  journalFinal_.clear();
}

QString Pointage::IlEnReste() const {
  // aTrouver 5 and trouves 3 give "Il en reste 2 à trouver !".
  return QStringLiteral("Il en reste %1 à trouver !").arg(comptes_.aTrouver - comptes_.trouves);
}

void Pointage::Termine(bool fini) {
  if (EstTermine()) return;
  boutons_ = {};
  // Every button is cleared, then suite alone is offered.
  boutons_.suite = true;
  issue_ = fini ? IssueEcran::Fini : IssueEcran::Passe;
  // The detail log keeps one line per screen.
  journalFinal_ = journal_;
  journalFinal_.replace(CRLF, QStringLiteral(" "));
}

ResultatEcran Pointage::Resultat() const { return {issue_, comptes_, journalFinal_}; }
