#pragma once

#include <QString>

// What opens a screen and what it hands back when it closes: values, so that nothing goes down
// to a global and up again.

// What a screen is asked to show.
struct DemandeEcran {
  QString fichier;  // the screen file or the document, full path
  bool pleinEcran = false;
  // The screen belongs to a running module: the pictures of a document lie beside it in the
  // unpacked module, not in the course's "img" folder.
  bool dansModule = false;
  // The text reader as the module's summary: the result record to show.
  QString bilan;
};

// How a screen ended.
enum class IssueEcran {
  Ferme,      // closed without a result (a document, the window's close box): nothing counted
  Fini,       // finished: counts as a finished screen
  Passe,      // skipped: counts as a skipped screen
  Abandonne,  // "Abandonner": the module stops after it
};

// A screen's counts, added to the module's when it ends.
struct ComptesEcran {
  int aTrouver = 0;
  int trouves = 0;
  int erreurs = 0;
  int aides = 0;
  // Parts skipped inside a screen that goes on (a dictation skips word by word).
  int passes = 0;
};

struct ResultatEcran {
  IssueEcran issue = IssueEcran::Ferme;
  ComptesEcran comptes;
  // The answer log on one line, from the moment the screen ended; empty before.
  QString journal;
};
