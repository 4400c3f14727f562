// Module archives: the bytes as an archive file, unpacked by DezippeDans into the buffer folder
// as a lesson is; also the code page 850 names.

#include <zip.h>

#include <QDirIterator>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>

#include "archives_transfers/zip/cp850.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "fuzz/outils_fuzz.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// The program folder sits two levels below the private folder: a member that climbs out of the
// buffer folder lands somewhere the check below sees.
QString Racine() { return fuzz::Dossier() + QStringLiteral("haut/"); }
QString Programme() { return Racine() + QStringLiteral("prog/"); }
QString Archive() { return Programme() + QStringLiteral("module.zip"); }

// Every entry under Racine(), at any depth.
QStringList Entrees() {
  QStringList entrees;
  QDirIterator it(Racine(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) entrees << QDir::cleanPath(it.next());
  return entrees;
}

// What the program folder holds before any archive is unpacked, the archive included.
QStringList& Avant() {
  static QStringList avant;
  return avant;
}

// Random bytes seldom make an archive whose checks pass: an input that does not start as a zip
// file describes one instead, one member a line, "name<TAB>content". A name starting with "@" is
// a symbolic link, with "%" a name stored by a DOS tool (code page 850), with "#" a name marked
// UTF-8.
bool EcritArchiveDecrite(const QByteArray& description) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(Archive()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) return false;
  const QList<QByteArray> lignes = description.split('\n');
  for (const QByteArray& ligne : lignes) {
    const qsizetype tab = ligne.indexOf('\t');
    QByteArray nom = tab < 0 ? ligne : ligne.left(tab);
    const QByteArray contenu = tab < 0 ? QByteArray() : ligne.mid(tab + 1);
    const char sorte = nom.isEmpty() ? 0 : nom[0];
    if (sorte == '@' || sorte == '%' || sorte == '#') nom.remove(0, 1);
    nom.replace('\0', '_');
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    if (!source) continue;
    zip_source_begin_write(source);
    zip_source_write(source, contenu.constData(), static_cast<zip_uint64_t>(contenu.size()));
    zip_source_commit_write(source);
    const zip_flags_t codage = sorte == '#' ? ZIP_FL_ENC_UTF_8 : sorte == '%' ? ZIP_FL_ENC_CP437 : ZIP_FL_ENC_GUESS;
    const zip_int64_t index = zip_file_add(z, nom.constData(), source, codage | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(source);
      continue;
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (sorte == '@') zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    if (sorte == '%') zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_DOS, 0);
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(false);
  // A low limit keeps the run within its memory; the check against it is the same.
  fuzz::InstalleProgramme(Programme(), QStringLiteral("[TAILLE_MAX_DECOMPRESSION]8388608\r\n"));
  if (!DossierTampon.startsWith(Programme())) std::abort();
  fuzz::EcritOctets(Archive(), nullptr, 0);
  Avant() = Entrees();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(false).hasard.Recommence();
  const QByteArray octets(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  // One character per byte, ASCII unchanged.
  const QString nom = DepuisCp850(octets);
  VERIFIE_FUZZ(nom.size() == octets.size());
  for (qsizetype i = 0; i < octets.size(); ++i)
    if (static_cast<unsigned char>(octets[i]) < 0x80) VERIFIE_FUZZ(nom[i].unicode() == static_cast<unsigned char>(octets[i]));

  if (octets.startsWith("PK") || !EcritArchiveDecrite(octets)) fuzz::EcritOctets(Archive(), data, size);
  // A file left by the previous input must go, as it does before a lesson.
  fuzz::EcritOctets(DossierTampon + QStringLiteral("ancien.txt"), data, 0);
  const ResultatZip r = DezippeDans(DossierTampon, Archive());
  VERIFIE_FUZZ(r.ok() || !r.message.isEmpty());

  // Nothing outside the buffer folder, no link, no temporary file left.
  const QString tampon = QDir::cleanPath(DossierTampon);
  QStringList dans;
  for (const QString& chemin : Entrees()) {
    const QFileInfo info(chemin);
    if (chemin.startsWith(tampon + QLatin1Char('/'))) {
      VERIFIE_FUZZ(!info.isSymLink() && info.isFile());
      VERIFIE_FUZZ(!info.fileName().startsWith(QLatin1String(".orvalis-")));
      dans << info.fileName();
    } else if (!Avant().contains(chemin)) {
      std::fprintf(stderr, "Hors du dossier de destination : %s\n", qPrintable(chemin));
      std::abort();
    }
  }
  // All or nothing: a refused archive leaves the emptied folder empty, an accepted one holds
  // every file it names.
  if (!r.ok()) VERIFIE_FUZZ(dans.isEmpty());
  for (const QString& f : r.fichiers) VERIFIE_FUZZ(dans.contains(f));
  return 0;
}
