#pragma once

// What the tests of the screens and their models share about files and results, without widgets.
// Header only.

#include <QString>

#include "screen_services/demande_ecran.h"
#include "text_data/texte_balise.h"

// A file's text written on one line: "¶" stands for CR LF.
inline QString Lignes(QString texte) { return texte.replace(QStringLiteral("¶"), CRLF); }

// What a screen hands back, on one line so that a failed comparison shows all of it, with the
// runner's names of the counters: "Fini ATR 2 TRO 2 ERR 1 HLP 0".
inline QString Decrit(const ResultatEcran& r) {
  static const char* const issues[] = {"Ferme", "Fini", "Passe", "Abandonne"};
  const ComptesEcran& c = r.comptes;
  return QStringLiteral("%1 ATR %2 TRO %3 ERR %4 HLP %5")
      .arg(QLatin1String(issues[static_cast<int>(r.issue)]))
      .arg(c.aTrouver)
      .arg(c.trouves)
      .arg(c.erreurs)
      .arg(c.aides);
}
