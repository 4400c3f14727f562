#pragma once

#include <QString>
#include <functional>

#include "screen_services/demande_ecran.h"

// The document readers, registered by the players so that the frame can open a linked document
// ("Aide", the enlarged instruction) without knowing them.

// Opens a reader, modal, on a request; returns when it is closed.
using OuvreLecteur = std::function<void(const DemandeEcran&)>;

// genre: "TXT" (text documents) or "RTF" (rich text documents).
void EnregistreLecteur(const QString& genre, OuvreLecteur ouvre);
void RetireLecteurs();
// Opens the reader of genre on demande; false when none is registered.
bool OuvreLecteurDe(const QString& genre, const DemandeEcran& demande);

// "TXT" or "RTF" from a document's file name (the part after the last "/" or "\"), or an empty
// text for any other name.
QString GenreDocument(const QString& chemin);

// Shows a linked document in its reader, modal, full screen as the settings say (PleinEcranDefaut);
// dansModule as the screen that links it. A name that is neither "TXT..." nor "RTF..." opens
// nothing; a kind without a reader is told in a message.
void OuvreDocumentLie(const QString& chemin, bool dansModule);

// The instruction enlarged: a temporary text document "plr_temp.txt" in DossierTampon showing
// "Consigne", an empty line and the text ("|" for line breaks), in the text reader.
void AfficheConsigne(const QString& texte, bool pleinEcran);
// The document AfficheConsigne writes.
QString DocumentConsigne(const QString& texte);

// The help of a kind of screen ("TRO_", "MOD_"): its text in "aides.txt" of the resources,
// written to "aide.txt" of DossierSorties and opened with the desktop's text application.
void AfficheAide(const QString& genre);
