/*
 * Runs a module: it reads the numbered entries of script.dat in DossierTampon and opens each
 * file's screen through the opener registered for its four-character prefix. It folds each
 * screen's result into Compteurs and appends each answer log to the pupil's detail log. When the
 * run was not abandoned, it writes a result record to the account and may show it through the
 * summary opener. Registration must come before ExecuteModule, since an unregistered prefix is
 * skipped.
 */
#include "navigation/execution_module.h"

#include <QHash>

#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Prefix-to-opener table shared by registration and the run. Keys match case-sensitively.
QHash<QString, OuvreEcran>& Ecrans() {
  static QHash<QString, OuvreEcran> ecrans;
  return ecrans;
}

// Empty until EnregistreBilan is called; the run tests it before calling it.
OuvreEcran& Bilan() {
  static OuvreEcran bilan;
  return bilan;
}

}  // namespace

void EnregistreEcran(const QString& prefixe, OuvreEcran ouvre) { Ecrans().insert(prefixe, std::move(ouvre)); }
void RetireEcrans() { Ecrans().clear(); }
bool EcranConnu(const QString& prefixe) { return Ecrans().contains(prefixe); }
OuvreEcran EcranDe(const QString& prefixe) { return Ecrans().value(prefixe); }
void EnregistreBilan(OuvreEcran ouvre) { Bilan() = std::move(ouvre); }

// The duration is debut.secsTo(fin) passed to FormatDuree, and the date is taken from fin.
// Compteurs::Abandon is not written.
QString EnregistrementResultat(const QDateTime& debut, const QDateTime& fin, const QString& titreCours,
                               const QString& titreModule, const Compteurs& c) {
  const auto ligne = [](const char* cle, const QString& valeur) {
    return QLatin1String(cle) + valeur + CRLF;
  };
  return ligne("[DAT]", fin.toString(QStringLiteral("yyyy-MM-dd"))) + ligne("[BAS]", titreCours) +
         ligne("[MOD]", titreModule) + ligne("[DUM]", FormatDuree(debut.secsTo(fin))) +
         ligne("[ATR]", QString::number(c.ATR)) + ligne("[TRO]", QString::number(c.TRO)) +
         ligne("[ERR]", QString::number(c.ERR)) + ligne("[HLP]", QString::number(c.HLP)) +
         ligne("[TER]", QString::number(c.TER)) + ligne("[PAS]", QString::number(c.PAS));
}

void AjouteResultat(Compteurs& c, const ResultatEcran& r) {
  // Ferme counts nothing, and Abandonne only sets the flag, with no counts added.
  switch (r.issue) {
    case IssueEcran::Ferme:
      return;
    case IssueEcran::Abandonne:
      c.Abandon = 1;
      return;
    case IssueEcran::Fini:
    case IssueEcran::Passe:
      break;
  }
  (r.issue == IssueEcran::Fini ? c.TER : c.PAS) += 1;
  c.ATR += r.comptes.aTrouver;
  c.TRO += r.comptes.trouves;
  c.ERR += r.comptes.erreurs;
  c.HLP += r.comptes.aides;
  c.PAS += r.comptes.passes;
}

Compteurs ExecuteModule() {
  const QString reglages = LitFichier(FichierParametresUtilisateurs());
  // Sets the global default that every request below copies into pleinEcran.
  PleinEcranDefaut = LitCle(QStringLiteral("[PLEIN_ECRAN]"), reglages) == QLatin1String("1");

  const QDateTime debut = Horloge().Maintenant();
  const QString script = LitFichier(DossierTampon + QStringLiteral("script.dat"));
  Compteurs compteurs;

  // Keys are read as [00], [01] and so on (n=3 gives "[03]"). The first missing or empty key ends
  // the run, so a gap hides all later entries.
  for (int n = 0;; ++n) {
    const QString entree = LitCle(QStringLiteral("[%1]").arg(n, 2, 10, QLatin1Char('0')), script);
    if (entree.isEmpty()) break;
    // The name is the text after the first '|'. With no '|', indexOf gives -1, and the whole entry
    // is taken.
    const QString fichier = entree.mid(entree.indexOf(QLatin1Char('|')) + 1);
    // A name that reaches outside the unpacked module is treated as missing.
    if (!EstNomSimple(fichier)) continue;
    // A copy: a screen that registers kinds while it runs must not free the running one.
    const OuvreEcran ecran = Ecrans().value(fichier.left(4));
    // An unregistered prefix is skipped silently.
    if (!ecran) continue;
    DemandeEcran demande;
    demande.fichier = DossierTampon + fichier;
    demande.pleinEcran = PleinEcranDefaut;
    demande.dansModule = true;
    const ResultatEcran resultat = ecran(demande);
    // Written even when the pupil abandons after the screen ended: those answers were given.
    EcritJournal(resultat.journal);
    AjouteResultat(compteurs, resultat);
    if (compteurs.Abandon) break;
  }

  // An abandoned module records no result and shows no summary.
  if (!compteurs.Abandon) {
    const QString titreCours =
        DossierCours.isEmpty()
            ? QString()
            : LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("descr.txt"));
    const QString resultat =
        EnregistrementResultat(debut, Horloge().Maintenant(), titreCours,
                               LitCle(QStringLiteral("[TITRE]"), script), compteurs);
    // Recorded before the summary opens: a computer switched off in front of the summary keeps
    // the pupil's result.
    if (!Utilisateur.NOMFIC.isEmpty() && !EstAuteurConnecte())
      AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".txt"), VersValeur(resultat));
    const OuvreEcran bilan = Bilan();
    // The summary is shown only when the setting is exactly "1" and an opener was registered.
    if (LitCle(QStringLiteral("[AVEC_BILAN]"), reglages) == QLatin1String("1") && bilan) {
      DemandeEcran demande;
      demande.bilan = resultat;
      bilan(demande);
    }
  }
  return compteurs;
}

void EcritJournal(const QString& texte) {
  // A text ending in " : " is a heading with no answer after it.
  if (texte.trimmed().isEmpty() || texte.endsWith(QStringLiteral(" : ")) || Utilisateur.NOMFIC.isEmpty() ||
      EstAuteurConnecte())
    return;
  AjouteLigneCompte(Utilisateur.NOMFIC, QStringLiteral(".dat"), texte);
}
