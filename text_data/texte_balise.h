#pragma once

#include <QString>
#include <QStringList>

// Tagged text: lines of "[KEY]value" ended by CR LF, Windows-1252 on disk. Keys are looked up as
// plain case-sensitive substrings of the whole text; the first occurrence wins.

inline const QString CRLF = QStringLiteral("\r\n");

bool FichierExiste(const QString& chemin);
// The whole file, each line followed by CR LF (lone CR also ends a line); empty when unreadable.
QString LitFichier(const QString& chemin);
QString LitCle(const QString& cle, const QString& texte);
QString LitCleFichier(const QString& cle, const QString& chemin);
QString RemplaceCle(const QString& cle, const QString& texte, const QString& valeur);
bool Contient(const QString& texte, const QString& partie);

// Writers replace the file whole and atomically: on failure nothing changes on disk and erreur,
// when given, receives the system's reason.
bool EcritFichier(const QString& chemin, const QString& texte, QString* erreur = nullptr);
// Any bytes, written the same way.
bool RemplaceFichier(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);
// The key lines of texte sorted without regard to case, leaving out keys with an empty value.
bool EcritFichierTrie(const QString& chemin, const QString& texte, QString* erreur = nullptr);

QStringList ChargeListe(const QString& chemin);
bool EcritListe(const QStringList& liste, const QString& chemin, QString* erreur = nullptr);

// Values keep line breaks as "|".
QString VersValeur(const QString& texteMultiligne);
QString DepuisValeur(const QString& valeur);
