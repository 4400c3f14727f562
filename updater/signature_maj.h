#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Ed25519 signatures of update archives. The public key is written as the base64 of its 32 raw
// bytes (setting "[CLE_PUBLIQUE_MAJ]"); "X.zip.sig" holds the 64 raw bytes of the signature of
// the archive's bytes.

enum class EtatSignature { Valide, Invalide, CleInvalide };

EtatSignature VerifieSignature(QByteArrayView donnees, QByteArrayView signature, const QString& clePubliqueBase64);

// Signs donnees with the Ed25519 private key of a PEM file (OpenSSL asks for its pass phrase on
// the terminal when it has one). Empty, with erreur in French, on failure; clePublique receives the
// base64 of the matching public key.
QByteArray SigneOctets(QByteArrayView donnees, const QString& fichierCle, QString* clePublique, QString* erreur);
