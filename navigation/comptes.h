#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// User accounts: "USR_*.txt" files of DossierBilans, tagged text with "[ID]", "[MOP]", "[ISA]" and
// "[IDA]" lines, followed by the result lines the runner appends. Passwords are stored hashed
// (PBKDF2-HMAC-SHA256); accounts that still hold the old scrambled form are accepted once and
// rewritten hashed.

// One account of the index, as its file holds it ("[MOP]" raw: hashed or old scrambled form).
struct EntreeCompte {
  QString ID;
  QString MOP;
  QString ISA;
  QString IDA;
  QString fichier;  // file name with ".txt"
};

// The lines of an account's text (CR LF ends, as LitFichier gives them).
QStringList Lignes(const QString& texte);
// The value of the first line that begins with cle: keys are read only at the start of a line,
// so a title inside a result line can never pass for one.
QString ValeurLigne(const QStringList& lignes, const QString& cle);
// Sets the first line of cle where it stands (inserted above the result lines when missing); an
// empty value removes it. Every other line keeps its place.
void RemplaceLigne(QStringList& lignes, const QString& cle, const QString& valeur);

// Every account file, sorted by identifier without regard to case. Fields are read from the lines
// that begin with their key only, so a title inside a result line can never pass for one.
QList<EntreeCompte> IndexeComptes();

// The first account whose identifier equals identifiant without regard to case, or -1.
int TrouveEntree(const QList<EntreeCompte>& index, const QString& identifiant);

// Fills Utilisateur from DossierBilans + fichier (an absent file gives empty fields). MOP gets the
// stored form, never a clear password; ISA is "1" for an administrator/author, else "0".
void LitCompte(const QString& fichier);

// Writes Utilisateur to its account file under the account's lock. Without NOMFIC a new file name
// is chosen and the file is created with its key lines sorted; an existing file keeps every other
// line (groups, results) and only its key lines change. A MOP that is not a stored hash is hashed
// first. Failures are told in French; false then.
bool EcritCompte();

// Sets the stored password of an existing account, under its lock, keeping every other line.
bool RemplaceMotDePasseCompte(const QString& nomCompte, const QString& motDePasseStocke);

// True when an account has this author code (case-sensitive).
bool CodeAuteurExiste(const QString& code);

// Passwords.

// The iteration count the program writes.
inline constexpr int kIterationsMotDePasse = 600000;

// PBKDF2-HMAC-SHA256 (OpenSSL) of a password's bytes; empty if OpenSSL fails. Runs where it is
// called, whatever the thread.
QByteArray DeriveCleMotDePasse(const QByteArray& motDePasse, const QByteArray& sel, int iterations,
                               int longueur);

// Hashing and checking take a fraction of a second. Called on the application's thread, they
// derive on another one and serve the event loop meanwhile (user input waits until they are done),
// so that the window keeps painting.

// "PBKDF2$sha256$<iterations>$<salt base64>$<hash base64>", 16 random bytes of salt.
QString HacheMotDePasse(const QString& clair);
bool EstMotDePasseHache(const QString& stocke);

enum class VerificationMotDePasse {
  Refuse,
  Accepte,
  // Right, but stored in the old scrambled form or with fewer iterations: to be rewritten.
  AccepteARehacher,
};
// Compares clair with a stored form in constant time. The old scrambled form is decoded with the
// account key of the installation settings (a missing key is told in a box titled titre).
VerificationMotDePasse VerifieMotDePasse(const QString& clair, const QString& stocke, const QString& titre);

// Equality of two texts whose time does not depend on where they differ.
bool EgaliteConstante(const QString& a, const QString& b);

// How long a writer waits for an account another station holds (ms).
int AttenteVerrouCompte();

// A code of the installation settings ("[CODE_SECURITE]", "[CODE_ACCES_FTP]") against what was
// typed: the stored form is hashed once an administrator has changed it, or still the clear value
// a new installation ships; either compares in constant time.
bool VerifieCode(const QString& saisi, const QString& stocke);

// Tests only: the iteration count of new hashes, and the wait for an account held by another
// station (0 puts the program's values back).
void FixeIterationsPourTests(int iterations);
void FixeAttenteVerrouPourTests(int millisecondes);
