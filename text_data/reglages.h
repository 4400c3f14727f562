#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Program-wide folders and settings, set once at start-up. Every folder ends with "/".
inline QString DossierApp;
inline QString DossierRessources;
inline QString DossierBilans;
inline QString DossierSorties;
inline QString DossierTampon;
inline QString DossierCours;
// What "{App}" of the data folders ([BILAN], [SORTIE], [DECOMPRESSION]) stands for: the program
// folder, or the user's own data folder when the program cannot write beside itself (installed
// under /usr). Set by InitialiseDossiers.
inline QString DossierAppDonnees;
inline QString TitreAppli;
// First field of "[APPLI]": the application's short code, used in default folder names.
inline QString CodeAppli;

// Display settings, from the shared user settings file (LitReglages).
inline bool PleinEcranDefaut = false;
inline bool AvecClavier = false;
inline quint32 CouleurNormale = 0x0090A0;
inline quint32 CouleurSurvol = 0x006070;

// The installation settings file and the shared user settings file.
QString FichierParametresAppli();    // DossierRessources + "param.txt"
QString FichierParametresUtilisateurs();  // DossierBilans + "param.txt"
// The installation settings file as it lies on disk, a link followed ("/etc/orvalis/param.txt"
// for the Debian package), for messages and the writable check.
QString FichierParametresAppliReel();

// The user's own data folder that stands for a read-only program folder, with a final "/":
// "~/.local/share/orvalis/".
QString DossierDonneesUtilisateur();
// Whether a file or folder may be written. Tests install their own check (root writes anywhere);
// an empty function puts the real one back.
void InstalleTestEcriture(std::function<bool(const QString&)> test);
bool CheminModifiable(const QString& chemin);
// Whether the installation settings file can be replaced from this session.
bool ParametresAppliModifiables();

// "{App}", "{Mes Documents}" and "{Temp}" expanded.
QString RemplaceMacros(const QString& chemin);
// The reverse, for a folder chosen by the user: a stored value in the "{App}\bilan\" form.
QString MacrosDepuisChemin(const QString& chemin);
// A configured folder value turned into a usable folder path ending with "/".
QString DossierDepuisReglage(const QString& valeur);

// The user's documents folder, without final "/".
QString DossierDocuments();
// A private temporary folder of this user (mode 0700), with a final "/".
QString DossierTemporaire();

// Creates every missing folder along the path; reports a failure in a "Problème !" box.
bool CreeDossier(const QString& chemin);

// A name made from motif, each "?" replaced by a random letter or digit, that names nothing in
// dossier (without regard to case).
QString NomUnique(const QString& dossier, const QString& motif);
// Day count from 30 December 1899, time of day as fraction, rounded, in upper-case hexadecimal.
QString TamponDate(const QDateTime& quand);

// Field n (from 1) of a "|"-separated text; the whole text when it holds no "|".
QString ExtraitChamp(const QString& texte, int n);

// Sets one key of the shared user settings file (created when missing).
bool EcritParametre(const QString& cle, const QString& valeur);
void LitReglages();

// A value of the installation settings file that must be there (keys, codes). When it is
// missing, tells the user so in a box titled titre and returns an empty string.
QString ReglageRequis(const QString& cle, const QString& titre);

// Start-up: folders from the program folder and the installation settings, missing ones created.
void InitialiseDossiers(const QString& dossierProgramme);
// First start: asks whether the computer has no keyboard, when that was never answered.
void QuestionPremierDemarrage();
// First start with the results under the user's own folders (read-only program folder): says
// where they go and how a school shares one folder, once.
void AnnonceDossierBilans();
