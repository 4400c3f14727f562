/*
 * Verifies and makes Ed25519 signatures through OpenSSL's EVP interface. Keys and digest contexts
 * are held in unique_ptr types that call OpenSSL's free functions, so every early return releases
 * them. Ed25519 takes the whole message in one pass, so both directions use the one-shot
 * DigestVerify and DigestSign calls with no digest named.
 */
#include "updater/signature_maj.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <QFile>
#include <memory>

namespace {

// A raw Ed25519 public key is 32 bytes and a signature is 64 bytes.
constexpr int kTailleCle = 32;
constexpr int kTailleSignature = 64;

struct LibereCle {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct LibereContexte {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Cle = std::unique_ptr<EVP_PKEY, LibereCle>;
using Contexte = std::unique_ptr<EVP_MD_CTX, LibereContexte>;

// OpenSSL wants a pointer even for no bytes.
const unsigned char* Octets(QByteArrayView v) {
  static const unsigned char rien = 0;
  return v.isEmpty() ? &rien : reinterpret_cast<const unsigned char*>(v.data());
}

}  // namespace

EtatSignature VerifieSignature(QByteArrayView donnees, QByteArrayView signature, const QString& clePubliqueBase64) {
  const auto decodee =
      QByteArray::fromBase64Encoding(clePubliqueBase64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  // Decoding is strict: any invalid base64 character, or a decoded length other than 32, marks the
  // key itself as unusable.
  if (!decodee || decodee.decoded.size() != kTailleCle) return EtatSignature::CleInvalide;
  const Cle cle(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Octets(decodee.decoded), kTailleCle));
  if (!cle) return EtatSignature::CleInvalide;
  // The key is judged before the signature, so a bad key reports CleInvalide even when the
  // signature also has the wrong size.
  if (signature.size() != kTailleSignature) return EtatSignature::Invalide;
  const Contexte ctx(EVP_MD_CTX_new());
  const bool bonne = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) == 1 &&
                     EVP_DigestVerify(ctx.get(), Octets(signature), static_cast<size_t>(signature.size()),
                                      Octets(donnees), static_cast<size_t>(donnees.size())) == 1;
  return bonne ? EtatSignature::Valide : EtatSignature::Invalide;
}

QByteArray SigneOctets(QByteArrayView donnees, const QString& fichierCle, QString* clePublique, QString* erreur) {
  // Every failure path returns an empty array, which is how callers tell a failure from a
  // signature.
  auto echec = [erreur](const QString& texte) {
    if (erreur) *erreur = texte;
    return QByteArray();
  };
  QFile f(fichierCle);
  if (!f.open(QIODevice::ReadOnly))
    return echec(QStringLiteral("La clé privée « %1 » ne peut pas être lue : %2.").arg(fichierCle, f.errorString()));
  const QByteArray pem = f.readAll();
  // The whole PEM file is read into memory and parsed through a read-only memory BIO.
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())),
                                                &BIO_free);
  const Cle cle(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!cle) return echec(QStringLiteral("Le fichier « %1 » n'est pas une clé privée PEM lisible.").arg(fichierCle));
  if (EVP_PKEY_get_base_id(cle.get()) != EVP_PKEY_ED25519)
    return echec(QStringLiteral("La clé « %1 » n'est pas une clé Ed25519.").arg(fichierCle));

  // The buffer holds exactly one signature. taille comes back as the length written, and any
  // length other than 64 counts as failure.
  QByteArray signature(kTailleSignature, '\0');
  size_t taille = static_cast<size_t>(signature.size());
  const Contexte ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) != 1 ||
      EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &taille, Octets(donnees),
                     static_cast<size_t>(donnees.size())) != 1 ||
      taille != static_cast<size_t>(kTailleSignature))
    return echec(QStringLiteral("La signature n'a pas pu être calculée."));

  // The public key is extracted only when asked for, as the base64 of its 32 raw bytes, the form
  // VerifieSignature decodes.
  if (clePublique) {
    QByteArray brute(kTailleCle, '\0');
    size_t n = static_cast<size_t>(brute.size());
    if (EVP_PKEY_get_raw_public_key(cle.get(), reinterpret_cast<unsigned char*>(brute.data()), &n) != 1 ||
        n != static_cast<size_t>(kTailleCle))
      return echec(QStringLiteral("La clé publique ne peut pas être extraite de « %1 ».").arg(fichierCle));
    *clePublique = QString::fromLatin1(brute.toBase64());
  }
  return signature;
}
