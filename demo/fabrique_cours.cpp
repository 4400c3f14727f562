// Build tool: lays out a demonstration course from its sources.
//   cours/<course>/descr.txt            -> descr.txt
//   cours/<course>/modules/<MOD_x>/*    -> mod/<MOD_x>.zip, listed in mod/index.txt; the screens
//                                          also go to exo/, pictures to img/, sounds to son/
// Text files are kept as UTF-8 in the sources and written as Windows-1252 with CR LF.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>

#include "archives_transfers/zip/encapsulation_zip.h"
#include "text_data/cp1252.h"
#include "text_data/texte_balise.h"

namespace {

// Always returns false after printing, so callers can write "return Echoue(...)" and can end a
// "||" chain with it, as the index write does.
bool Echoue(const QString& texte) {
  std::fprintf(stderr, "orvalis_fabrique_cours: %s\n", qPrintable(texte));
  return false;
}

// QSaveFile writes to a temporary file and replaces chemin only on commit, so a failed or short
// write leaves no truncated file behind.
bool Ecrit(const QString& chemin, const QByteArray& octets) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size() || !f.commit())
    return Echoue(chemin + QStringLiteral(": ") + f.errorString());
  return true;
}

// The file as the program stores it: texts converted, the rest as is.
bool Lit(const QString& chemin, QByteArray* octets) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) return Echoue(chemin + QStringLiteral(": ") + f.errorString());
  *octets = f.readAll();
  // Only .txt and .dat, in any case ("Descr.TXT" too), go through the Windows-1252 conversion;
  // pictures, sounds and other files are kept byte for byte.
  const QString suffixe = QFileInfo(chemin).suffix().toLower();
  if (suffixe == QLatin1String("txt") || suffixe == QLatin1String("dat")) {
    QString erreur;
    *octets = TexteWindows(*octets, &erreur);
    if (!erreur.isEmpty()) return Echoue(chemin + QStringLiteral(": ") + erreur);
  }
  return true;
}

// Returns the store folder a module file is copied to: "Chat.PNG" gives "img", "bruit.mp3" gives
// "son", "TRO_x.txt" or any other suffix gives "exo", and "script.dat" gives an empty string, so
// it stays only inside the archive.
QString MagasinDuFichier(const QString& nom) {
  const QString suffixe = QFileInfo(nom).suffix().toLower();
  static const QStringList images = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                     QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("svg"),
                                     QStringLiteral("webp"), QStringLiteral("wmf")};
  static const QStringList sons = {QStringLiteral("wav"), QStringLiteral("mp3")};
  if (images.contains(suffixe)) return QStringLiteral("img");
  if (sons.contains(suffixe)) return QStringLiteral("son");
  if (nom.compare(QStringLiteral("script.dat"), Qt::CaseInsensitive) == 0) return {};
  return QStringLiteral("exo");
}

bool FabriqueCours(const QString& source, const QString& dest) {
  QDir().mkpath(dest);
  // The four stores are made up front because Ecrit writes straight into them and creates no
  // folders.
  for (const char* d : {"exo", "img", "son", "mod"}) QDir(dest).mkpath(QLatin1String(d));
  QByteArray octets;
  if (!Lit(source + QStringLiteral("/descr.txt"), &octets) || !Ecrit(dest + QStringLiteral("/descr.txt"), octets))
    return false;

  QStringList index;
  const QDir modules(source + QStringLiteral("/modules"));
  // Modules are taken in name order, so the archives are built in a stable sequence; the index is
  // sorted again at the end anyway.
  for (const QString& module : modules.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    // A fresh folder per module, deleted at the end of each iteration; it holds the converted
    // copies, so the archive carries Windows-1252 CR LF text rather than the UTF-8 sources.
    QTemporaryDir tampon;
    const QDir dossier(modules.filePath(module));
    for (const QString& nom : dossier.entryList(QDir::Files, QDir::Name)) {
      if (!Lit(dossier.filePath(nom), &octets) || !Ecrit(tampon.filePath(nom), octets)) return false;
      const QString magasin = MagasinDuFichier(nom);
      // A file with the same name in two modules lands at the same store path, and the later
      // module's copy replaces the earlier one.
      if (!magasin.isEmpty() && !Ecrit(dest + QLatin1Char('/') + magasin + QLatin1Char('/') + nom, octets)) return false;
    }
    const QString archive = dest + QStringLiteral("/mod/") + module + QStringLiteral(".zip");
    const ResultatZip r = ZippeDossier(tampon.path() + QLatin1Char('/'), archive);
    if (!r.ok()) return Echoue(archive + QStringLiteral(": ") + r.message);
    // The title is read from the converted script.dat inside the buffer folder; each index line
    // reads "MOD_x.zip||title".
    const QString titre = LitCleFichier(QStringLiteral("[TITRE]"), tampon.filePath(QStringLiteral("script.dat")));
    index << module + QStringLiteral(".zip||") + titre;
  }
  // Case-insensitive sort, so "mod_b.zip" comes between "MOD_A.zip" and "MOD_C.zip".
  index.sort(Qt::CaseInsensitive);
  return EcritListe(index, dest + QStringLiteral("/mod/index.txt")) || Echoue(QStringLiteral("index.txt"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvalis_fabrique_cours source_du_cours dossier_du_cours\n");
    return 2;
  }
  return FabriqueCours(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
