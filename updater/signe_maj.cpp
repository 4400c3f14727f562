// orvalis-signe-maj ARCHIVE CLE: writes "ARCHIVE.sig", the Ed25519 signature that Renovar checks
// before it installs ARCHIVE, and shows the "[CLE_PUBLIQUE_MAJ]" line that goes with the key.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "text_data/texte_balise.h"
#include "updater/signature_maj.h"

namespace {

// Prints the reason on stderr with the tool's prefix and returns 1, the exit status for a failed
// signing.
int Erreur(const QString& texte) {
  std::fprintf(stderr, "orvalis-signe-maj : %s\n", texte.toLocal8Bit().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  // arguments() includes the program name, so exactly two operands are required. A usage error
  // exits with 2 and every other failure with 1.
  if (args.size() != 3) {
    std::fprintf(stderr,
                 "Usage : orvalis-signe-maj ARCHIVE CLE\n"
                 "  ARCHIVE  l'archive de mise à jour (E-....zip)\n"
                 "  CLE      la clé privée Ed25519 au format PEM\n"
                 "Écrit ARCHIVE.sig à côté de l'archive.\n");
    return 2;
  }
  const QString archive = args[1];
  QFile f(archive);
  if (!f.open(QIODevice::ReadOnly))
    return Erreur(QStringLiteral("l'archive « %1 » ne peut pas être lue : %2.").arg(archive, f.errorString()));
  const qint64 taille = f.size();
  // The archive is memory-mapped when it has bytes and mapping succeeds; otherwise it is read
  // whole, and an empty archive gives an empty view. The mapping stays valid while f is open,
  // which lasts until main returns.
  const uchar* octets = taille > 0 ? f.map(0, taille) : nullptr;
  const QByteArray lu = octets ? QByteArray() : f.readAll();
  const QByteArrayView donnees = octets ? QByteArrayView(reinterpret_cast<const char*>(octets), taille) : QByteArrayView(lu);

  QString clePublique;
  QString erreur;
  const QByteArray signature = SigneOctets(donnees, args[2], &clePublique, &erreur);
  if (signature.isEmpty()) return Erreur(erreur);
  // Checked as Renovar will check it, before anyone publishes it.
  if (VerifieSignature(donnees, signature, clePublique) != EtatSignature::Valide)
    return Erreur(QStringLiteral("la signature calculée ne se vérifie pas."));
  const QString fichierSignature = archive + QStringLiteral(".sig");
  // The signature file receives the 64 raw signature bytes, with no encoding.
  if (!RemplaceFichier(fichierSignature, signature, &erreur))
    return Erreur(QStringLiteral("« %1 » ne peut pas être écrit : %2.").arg(fichierSignature, erreur));
  std::printf("Signature écrite : %s\n", fichierSignature.toLocal8Bit().constData());
  // clePublique is plain base64, so its Latin-1 output is exact.
  std::printf("Ligne à placer dans Ressources/Param.txt :\n[CLE_PUBLIQUE_MAJ]%s\n", clePublique.toLatin1().constData());
  return 0;
}
