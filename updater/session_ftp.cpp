/*
 * Talks to the update server over FTP through libcurl, with one easy handle per SessionFtp. The
 * constructor normalises the host and creates the handle. Each Liste or Recupere call checks the
 * host, builds the URL with Prive::Adresse, resets and configures the handle with Prive::Prepare,
 * adds its own write callback and runs one blocking transfer. Failures become French reasons
 * through Raison, which is given only the curl code and the host.
 */
#include "updater/session_ftp.h"

#include <curl/curl.h>

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

void InitialiseCurl() {
  // The static initialiser runs curl_global_init once per process, before any handle exists,
  // however many sessions are built.
  static const bool fait = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  static_cast<void>(fait);
}

// Returning fewer bytes than offered makes libcurl stop the transfer with CURLE_WRITE_ERROR. The
// size test runs before appending, so the buffer can end one chunk above 8 MiB.
size_t VersTampon(char* octets, size_t taille, size_t n, void* tampon) {
  auto* t = static_cast<QByteArray*>(tampon);
  // A listing is a few names; a server sending megabytes of names is not ours to keep.
  if (t->size() > (8 << 20)) return 0;
  t->append(octets, static_cast<qsizetype>(taille * n));
  return taille * n;
}

size_t VersFichier(char* octets, size_t taille, size_t n, void* fichier) {
  auto* f = static_cast<QFile*>(fichier);
  const auto total = static_cast<qint64>(taille * n);
  // A short write returns 0, which ends the transfer, and Recupere then removes the partial file.
  return f->write(octets, total) == total ? taille * n : 0;
}

QString Raison(CURLcode code, const QString& hote) {
  switch (code) {
    case CURLE_URL_MALFORMAT: return QStringLiteral("adresse du serveur invalide (« %1 »)").arg(hote);
    case CURLE_COULDNT_RESOLVE_HOST: return QStringLiteral("serveur « %1 » introuvable").arg(hote);
    case CURLE_COULDNT_CONNECT: return QStringLiteral("le serveur « %1 » ne répond pas").arg(hote);
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("délai dépassé, le serveur ne répond plus");
    case CURLE_LOGIN_DENIED: return QStringLiteral("identifiant ou mot de passe refusé");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("le serveur ne propose pas de connexion chiffrée (TLS), exigée par le réglage [FTPS]");
    case CURLE_PEER_FAILED_VERIFICATION: return QStringLiteral("le certificat du serveur n'est pas reconnu");
    case CURLE_SSL_CONNECT_ERROR: return QStringLiteral("la connexion chiffrée (TLS) a échoué");
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("le fichier du réglage [CERTIFICAT_FTPS] est illisible");
    case CURLE_REMOTE_ACCESS_DENIED: return QStringLiteral("accès refusé au dossier ou au fichier distant");
    case CURLE_REMOTE_FILE_NOT_FOUND: return QStringLiteral("fichier distant introuvable");
    case CURLE_WRITE_ERROR: return QStringLiteral("le fichier reçu ne peut pas être écrit sur le disque");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_COULDNT_RETR_FILE: return QStringLiteral("transfert interrompu");
    default:
      return QStringLiteral("erreur %1 (%2)").arg(static_cast<int>(code)).arg(QString::fromUtf8(curl_easy_strerror(code)));
  }
}

// A host name, an IPv4 address or a bracketed IPv6 one, with an optional port: nothing that
// could change the meaning of the address.
bool EstHoteValide(const QString& hote) {
  static const QRegularExpression forme(
      QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?|\\[[0-9A-Fa-f:.]+\\])(?::[0-9]{1,5})?$"));
  return forme.match(hote).hasMatch();
}

}  // namespace

struct SessionFtp::Prive {
  ParametresFtp p;
  CURL* curl = nullptr;
  char tamponErreur[CURL_ERROR_SIZE] = {};

  QByteArray Adresse(const QString& nom) const {
    QByteArray url = "ftp://" + p.hote.trimmed().toLatin1() + '/';
    QString dossier = p.dossier;
    // A leading "/" names the server's root rather than the login folder.
    if (dossier.startsWith(QLatin1Char('/'))) url += "%2F";
    for (const QString& partie : dossier.split(QLatin1Char('/'), Qt::SkipEmptyParts))
      url += QUrl::toPercentEncoding(partie) + '/';
    return url + QUrl::toPercentEncoding(nom);
  }

  void Prepare(const QByteArray& url) {
    // The reset drops options left by the previous call, such as DIRLISTONLY from Liste, so each
    // transfer starts from the same settings; call-specific options must be set after Prepare.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A direct connection: the updater runs unattended, without a user's proxy settings.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Renovar (orvalis)");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, tamponErreur);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(p.connexionMs));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(p.silenceMaxS));
    // Together with LOW_SPEED_TIME, this aborts a transfer averaging under one byte per second for
    // silenceMaxS seconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(p.silenceMaxS));
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    // Opens the data channel to the control connection's address rather than the one the server
    // writes in its PASV reply.
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    // AUTH TLS whenever the server accepts it; the password then travels encrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, p.tlsExige ? static_cast<long>(CURLUSESSL_ALL)
                                                       : static_cast<long>(CURLUSESSL_TRY));
    if (!p.certificats.isEmpty())
      curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(p.certificats).constData());
    if (!p.utilisateur.isEmpty()) {
      // libcurl copies string options, so the temporary UTF-8 buffers may be freed right after
      // each call.
      curl_easy_setopt(curl, CURLOPT_USERNAME, p.utilisateur.toUtf8().constData());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, p.motPasse.toUtf8().constData());
    }
  }

  // Always returns false, so callers can write return d_->Echec(...).
  bool Echec(CURLcode code, QString* erreur) const {
    if (erreur) *erreur = Raison(code, p.hote);
    return false;
  }
};

SessionFtp::SessionFtp(ParametresFtp parametres) : d_(std::make_unique<Prive>()) {
  InitialiseCurl();
  d_->p = std::move(parametres);
  // "ftp://serveur/" is how many people write a server; the scheme and the slash add nothing.
  QString& hote = d_->p.hote;
  hote = hote.trimmed();
  if (hote.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive)) hote = hote.mid(6);
  while (hote.endsWith(QLatin1Char('/'))) hote.chop(1);
  // curl_easy_init can return null, and Liste and Recupere then fail with CURLE_FAILED_INIT.
  d_->curl = curl_easy_init();
}

SessionFtp::~SessionFtp() {
  if (d_->curl) curl_easy_cleanup(d_->curl);
}

bool SessionFtp::Liste(QStringList* noms, QString* erreur) {
  if (!d_->curl) return d_->Echec(CURLE_FAILED_INIT, erreur);
  // The host must match EstHoteValide before it is pasted into the URL, so a malformed host fails
  // here with no connection attempt.
  if (!EstHoteValide(d_->p.hote.trimmed())) return d_->Echec(CURLE_URL_MALFORMAT, erreur);
  QByteArray reponse;
  d_->Prepare(d_->Adresse(QString()));
  curl_easy_setopt(d_->curl, CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, &VersTampon);
  curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &reponse);
  const CURLcode code = curl_easy_perform(d_->curl);
  if (code != CURLE_OK) return d_->Echec(code, erreur);
  // noms is cleared only after a successful transfer and keeps its contents on failure. Lines may
  // end in CR LF, so a trailing CR is stripped and empty lines are skipped.
  noms->clear();
  for (QByteArray ligne : reponse.split('\n')) {
    if (ligne.endsWith('\r')) ligne.chop(1);
    if (!ligne.isEmpty()) *noms << QString::fromUtf8(ligne);
  }
  return true;
}

bool SessionFtp::Recupere(const QString& nom, const QString& chemin, QString* erreur) {
  if (!d_->curl) return d_->Echec(CURLE_FAILED_INIT, erreur);
  if (!EstHoteValide(d_->p.hote.trimmed())) return d_->Echec(CURLE_URL_MALFORMAT, erreur);
  QFile fichier(chemin);
  // The local file is opened and truncated before connecting, so an unwritable destination fails
  // with no network traffic.
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (erreur) *erreur = QStringLiteral("« %1 » ne peut pas être écrit : %2").arg(chemin, fichier.errorString());
    return false;
  }
  d_->Prepare(d_->Adresse(nom));
  curl_easy_setopt(d_->curl, CURLOPT_WRITEFUNCTION, &VersFichier);
  curl_easy_setopt(d_->curl, CURLOPT_WRITEDATA, &fichier);
  const CURLcode code = curl_easy_perform(d_->curl);
  const bool ecrit = fichier.flush();
  fichier.close();
  // A curl error is reported first; otherwise a failed flush or a file error is reported as
  // CURLE_WRITE_ERROR. In every failing case the incomplete file is removed.
  if (code != CURLE_OK || !ecrit || fichier.error() != QFileDevice::NoError) {
    fichier.remove();
    return d_->Echec(code != CURLE_OK ? code : CURLE_WRITE_ERROR, erreur);
  }
  return true;
}
