#pragma once

#include <QString>
#include <QStringList>
#include <memory>

// The update server, seen through libcurl: passive mode, binary transfers, TLS whenever the
// server offers it. Every call is bounded in time; errors come back as French reasons, never
// holding the password.
struct ParametresFtp {
  QString hote;         // "host" or "host:port"
  QString utilisateur;  // empty: anonymous
  QString motPasse;
  QString dossier;      // remote folder, "/" separated; empty: the login folder
  bool tlsExige = false;  // without TLS, nothing is sent beyond the greeting
  QString certificats;    // PEM file of the authorities trusted for the server's certificate
  int connexionMs = 15000;
  int silenceMaxS = 30;  // a transfer or a reply that stalls this long ends with an error
};

class SessionFtp {
 public:
  explicit SessionFtp(ParametresFtp parametres);
  ~SessionFtp();
  SessionFtp(const SessionFtp&) = delete;
  SessionFtp& operator=(const SessionFtp&) = delete;

  // The names of the remote folder, in the server's order. The first call connects.
  bool Liste(QStringList* noms, QString* erreur);
  // Downloads the file nom of the remote folder into chemin; on failure chemin is removed.
  bool Recupere(const QString& nom, const QString& chemin, QString* erreur);

 private:
  struct Prive;
  std::unique_ptr<Prive> d_;
};
