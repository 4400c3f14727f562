#pragma once

#include <QDateTime>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// What the updater's tests share: a program folder, keys, archives, the history, and a real FTP
// server on the loopback.

// The program folder racine/prog/ with its settings; racine/dehors/ lies outside it.
class ProgrammeMaj {
 public:
  // The settings: [CLE_FTP], a main program name no real process has, the public key, plus
  // lignesEnPlus (key lines).
  explicit ProgrammeMaj(const QString& clePublique = QString(), const QStringList& lignesEnPlus = {});

  QString prog() const { return racine.path() + QStringLiteral("/prog/"); }
  QString dehors() const { return racine.path() + QStringLiteral("/dehors/"); }
  QString maj() const { return prog() + QStringLiteral("MAJ/"); }

  void EcritParametres(const QString& clePublique, const QStringList& lignesEnPlus);
  // "Ressources/FTP/rw_ftp.dat", scrambled with the settings' [CLE_FTP].
  void EcritFtp(const QString& hote, const QString& utilisateur, const QString& motPasse, const QString& dossier);

  // Lines of the history of that year, and of a list of "MAJ/".
  QStringList Historique(int annee = 2024) const;
  QStringList Liste(const QString& nom) const;
  // Every file under racine but outside prog, with its bytes: what must never change.
  QMap<QString, QByteArray> Dehors() const;

  QString exeAppli;
  QTemporaryDir racine;
};

// An Ed25519 key pair: the private key as a PEM file, the public one as the setting holds it.
struct CleEssai {
  QString fichierPrive;
  QString publique;
};
CleEssai NouvelleCle(const QString& dossier);

struct Membre {
  QString nom;
  QByteArray octets;
  QDateTime date;
};
// The zip archive of these members, each with its date.
void EcritArchive(const QString& archive, const QList<Membre>& membres);
// An installation script made of these lines, as the authoring tool writes it (Windows-1252, CR LF).
Membre Script(const QStringList& lignes);
// "archive.sig" for the archive as it is now.
void Signe(const QString& archive, const CleEssai& cle);

// The day number that a script writes for a date.
QString Jour(const QDateTime& date);

// pyftpdlib run by /usr/bin/python3 on 127.0.0.1, on a free port; stopped by its process id.
class ServeurFtp {
 public:
  ~ServeurFtp();
  // Serves racine (every folder below it) to the user "maj" (password "secret") and to anonymous;
  // TLS (control and data) required when certificat is given.
  bool Demarre(const QString& racine, const QString& controle, const QString& certificat = QString(),
               const QString& cle = QString());
  void Arrete();
  QString Hote() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
  // The files sent in full, in order.
  QStringList Journal() const;
  // The next download of nom stops halfway and both connections drop.
  void CoupeProchainEnvoi(const QString& nom) const;
  QString Erreurs() { return QString::fromUtf8(processus_.readAllStandardError()); }

 private:
  QProcess processus_;
  QString controle_;
  int port_ = 0;
};

// A throw-away self-signed certificate for 127.0.0.1 made with openssl in dossier.
bool CreeCertificat(const QString& dossier, QString* certificat, QString* cle);
