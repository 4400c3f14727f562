#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The administration of accounts without widgets: the list, one account's fields, saving under the
// account's lock, deleting, groups, the two exports, the switches and the installation's codes.

struct ElementCompte {
  QString texte;    // the identifier padded and cut to 20 characters
  QString fichier;  // "USR_….txt"
};

// Every account of DossierBilans with an identifier, sorted by identifier without regard to case.
QList<ElementCompte> ChargeComptes();

// One account's fields, read only from the lines that begin with their key.
struct FicheCompte {
  QString ID;
  QString ISA;
  QString GRP;
  QString RSG;
  bool avecMotDePasse = false;
};
FicheCompte LitFiche(const QString& fichier);

enum class ChoixMotDePasse { Inchange, Nouveau, Supprime };

struct ModificationCompte {
  QString ID;
  QString GRP;
  QString RSG;
  ChoixMotDePasse motDePasse = ChoixMotDePasse::Inchange;
  QString nouveau;
  QString confirmation;
};

struct ResultatGestion {
  bool ok = false;
  QString message;  // French; what to tell when ok is false
};

// Saves an account: the identifier rules of the sign-in (at least 5 characters, Windows-1252,
// unique without regard to case), the password choice (an author keeps one), then the key lines
// replaced in place under the account's lock, after reading it again, every other line kept.
ResultatGestion EnregistreFiche(const QString& fichier, const ModificationCompte& m);

// Deletes the accounts and their detail logs, authors never. The number of authors kept.
int SupprimeComptes(const QStringList& fichiers, QStringList* supprimes = nullptr);

// The accounts whose trimmed "[GRP]" is exactly groupe.
QStringList ComptesDuGroupe(const QList<ElementCompte>& comptes, const QString& groupe);

// "Export_Bilans.csv": a header and one row per result line of each account, TAB-separated,
// UTF-8 with a byte-order mark so that spreadsheets read its accents; an empty line after each
// account. avance(i, n) before each account. False when it could not be written (erreur says why).
bool ExporteBilans(const QStringList& fichiers, const QString& chemin, QString* erreur = nullptr,
                   const std::function<void(int, int)>& avance = {});
// "Export_Collecteurs.txt": each account's identifier and its detail log, an empty line after
// each account.
bool ExporteCollecteurs(const QList<ElementCompte>& comptes, const QString& chemin, QString* erreur = nullptr);

// One result of an account, for the progress chart.
struct PointProgres {
  QDate date;
  QString module;
  int aTrouver = 0;
  int trouves = 0;
  int aides = 0;
};
// The results of an account in the order they were written (lines without a readable date are
// left out).
QList<PointProgres> ProgresCompte(const QString& fichier);

// The six switches of the shared user settings file.
struct Interrupteur {
  QString cle;
  QString libelle;
};
const QList<Interrupteur>& Interrupteurs();
bool InterrupteurActif(const QString& cle);
bool FixeInterrupteur(const QString& cle, bool actif);

// The installation's codes ("[CODE_SECURITE]", "[CODE_ACCES_FTP]"), stored hashed.
bool CodeEnClair(const QString& cle);  // still the clear form a new installation ships
bool ChangeCode(const QString& cle, const QString& nouveau, QString* erreur = nullptr);
