#pragma once

#include <QCryptographicHash>
#include <QFile>
#include <QString>

// The proof that "RenovarB" came from a verified update. After a signed archive installed it, the
// updater writes the SHA-256 of its bytes to "MAJ/RenovarB_verifie.txt" of the program folder; the
// main program swaps "RenovarB" in only while its bytes still match.

inline QString FichierMarqueRenovarB(const QString& dossierProg) {
  return dossierProg + QStringLiteral("MAJ/RenovarB_verifie.txt");
}

// Lower-case hexadecimal SHA-256 of a file; empty when it cannot be read.
inline QByteArray EmpreinteFichier(const QString& chemin) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!h.addData(&f)) return {};
  return h.result().toHex();
}

// True when the marker names exactly the bytes of fichier.
inline bool RenovarBVerifie(const QString& dossierProg, const QString& fichier) {
  QFile marque(FichierMarqueRenovarB(dossierProg));
  if (!marque.open(QIODevice::ReadOnly)) return false;
  const QByteArray attendue = marque.read(256).trimmed().toLower();
  return attendue.size() == 64 && attendue == EmpreinteFichier(fichier);
}
