/*
 * Tests the ZIP layer of the program: zipping a folder into a flat archive, listing members,
 * reading comments, and unpacking into a buffer folder. The archives come from three places: built
 * byte by byte through libzip by CreeArchive, patched in place by the helpers below to mimic other
 * tools or forged files, or produced by Info-ZIP's zip when it is installed. RepertoireCentral and
 * ModifieEntrees walk the central directory straight from the bytes. They find it through the end
 * record, so they must run only after zip_close has written the file. Each test works in its own
 * QTemporaryDir and checks the messages gathered by a DialoguesTest alongside the files left on
 * disk.
 */
#include <zip.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "archives_transfers/zip/archive_zip.h"
#include "archives_transfers/zip/cp850.h"
#include "archives_transfers/zip/encapsulation_zip.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"

namespace {

// A member of an archive built byte by byte for a test, the way another tool would have made it.
struct Membre {
  // Raw bytes of the name, stored as given; whether libzip marks them UTF-8 depends on utf8 below.
  QByteArray nom;
  QByteArray contenu;
  // Host system recorded for the member; the archive reader may use it to choose how to decode an
  // unmarked name.
  zip_uint8_t systeme = ZIP_OPSYS_UNIX;
  // Unix file type and mode live in the upper 16 bits of the external attributes; the default is a
  // regular file with mode 644.
  quint32 attributs = 0100644u << 16;
  bool utf8 = false;  // name marked as UTF-8
  // When true the member is stored uncompressed, so its bytes appear literally in the archive
  // file.
  bool stocke = false;
};

// Returns false on any libzip failure; an existing file at chemin is truncated. The buffers are
// borrowed, not copied (last argument 0), and libzip reads them only inside zip_close, so membres
// must outlive this call, which it does as a const reference parameter.
bool CreeArchive(const QString& chemin, const QList<Membre>& membres, const QByteArray& commentaire = {}) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) return false;
  for (const Membre& m : membres) {
    zip_source_t* s =
        zip_source_buffer(z, m.contenu.constData(), static_cast<zip_uint64_t>(m.contenu.size()), 0);
    // ZIP_FL_ENC_GUESS lets libzip mark the name as UTF-8 when its bytes are valid UTF-8, which is
    // why RetireDrapeauUtf8 exists.
    const zip_int64_t i = zip_file_add(z, m.nom.constData(), s, m.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS);
    if (i < 0) {
      qWarning() << "zip_file_add" << m.nom << zip_strerror(z);
      // A source whose add failed still belongs to the caller, so it is freed here before the
      // archive is discarded unwritten.
      zip_source_free(s);
      zip_discard(z);
      return false;
    }
    const auto idx = static_cast<zip_uint64_t>(i);
    zip_set_file_compression(z, idx, m.stocke ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // Setting the system and attributes after the add lets a test fake an archive made on DOS,
    // Windows or Unix, including link and executable modes.
    zip_file_set_external_attributes(z, idx, 0, m.systeme, m.attributs);
  }
  if (!commentaire.isEmpty())
    zip_set_archive_comment(z, commentaire.constData(), static_cast<zip_uint16_t>(commentaire.size()));
  // Nothing reaches disk until zip_close succeeds; a nonzero result means the archive file may be
  // missing or partial.
  return zip_close(z) == 0;
}

// Central directory entries read straight from the bytes: raw name and general-purpose flags.
struct Entree {
  // The name exactly as stored, with no decoding, so tests can check separators and encodings byte
  // for byte.
  QByteArray nom;
  // General-purpose bit flags; bit 0x0800 marks the name as UTF-8.
  quint16 drapeaux;
  // Compression method, compared against ZIP_CM_STORE and ZIP_CM_DEFLATE.
  quint16 methode;
};

// Little-endian, as all ZIP fields are: bytes 0x34 then 0x12 at i give 0x1234.
quint16 Lit16(const QByteArray& o, qsizetype i) {
  return static_cast<quint16>(static_cast<quint8>(o[i]) | static_cast<quint8>(o[i + 1]) << 8);
}
// Two 16-bit halves, the lower one first: bytes 78 56 34 12 give 0x12345678.
quint32 Lit32(const QByteArray& o, qsizetype i) {
  return Lit16(o, i) | static_cast<quint32>(Lit16(o, i + 2)) << 16;
}

// Returns an empty list when no end record is found, so callers like first() need an archive that
// was written successfully.
QList<Entree> RepertoireCentral(const QString& archive) {
  const QByteArray o = Octets(archive);
  QList<Entree> entrees;
  // The end-of-central-directory record sits at the end of the file, followed only by the comment,
  // so the last match of its signature is taken.
  const qsizetype fin = o.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (fin < 0) return entrees;
  // Offset 16 of the end record holds where the central directory starts; offset 10 holds the
  // total number of entries.
  qsizetype p = Lit32(o, fin + 16);
  const int n = Lit16(o, fin + 10);
  // Besides the entry count, the walk stops once a 46-byte fixed part would run past the data.
  for (int i = 0; i < n && p + 46 <= o.size(); ++i) {
    const quint16 longueurNom = Lit16(o, p + 28);
    entrees.append({o.mid(p + 46, longueurNom), Lit16(o, p + 8), Lit16(o, p + 10)});
    // Each central entry is 46 fixed bytes plus the name, extra field and comment, whose lengths
    // sit at offsets 28, 30 and 32; for a 10-byte name with no extra and no comment the next entry
    // starts 56 bytes on.
    p += 46 + longueurNom + Lit16(o, p + 30) + Lit16(o, p + 32);
  }
  return entrees;
}

// Writes v little-endian over two existing bytes; the array is not grown, so i + 1 must already be
// inside it.
void Ecrit16(QByteArray& o, qsizetype i, quint16 v) {
  o[i] = static_cast<char>(v & 0xFF);
  o[i + 1] = static_cast<char>(v >> 8);
}

void Ecrit32(QByteArray& o, qsizetype i, quint32 v) {
  Ecrit16(o, i, static_cast<quint16>(v & 0xFFFF));
  Ecrit16(o, i + 2, static_cast<quint16>(v >> 16));
}

// Rewrites the archive after change has seen each member's central entry and local header (their
// offsets in o).
void ModifieEntrees(const QString& archive,
                    const std::function<void(QByteArray& o, qsizetype central, qsizetype local)>& change) {
  // The whole file is edited in memory and written back in one piece, so change may patch any
  // offset.
  QByteArray o = Octets(archive);
  const qsizetype fin = o.lastIndexOf(QByteArray("PK\x05\x06", 4));
  qsizetype p = Lit32(o, fin + 16);
  for (int i = 0, n = Lit16(o, fin + 10); i < n; ++i) {
    // Offset 42 of a central entry holds where that member's local header starts; both places are
    // handed over because ZIP keeps flags and sizes in each.
    change(o, p, Lit32(o, p + 42));
    // Same stride as in RepertoireCentral: 46 fixed bytes plus the three variable-length fields.
    p += 46 + Lit16(o, p + 28) + Lit16(o, p + 30) + Lit16(o, p + 32);
  }
  EcritOctets(archive, o);
}

// Clears the "names are UTF-8" flag of every member: libzip sets it for any UTF-8 name, while
// other tools leave it clear.
void RetireDrapeauUtf8(const QString& archive) {
  ModifieEntrees(archive, [](QByteArray& o, qsizetype central, qsizetype local) {
    // Flags sit at offset 8 of the central entry and offset 6 of the local header; both are
    // cleared so no reader sees a mismatch between them.
    Ecrit16(o, central + 8, Lit16(o, central + 8) & ~0x0800);
    Ecrit16(o, local + 6, Lit16(o, local + 6) & ~0x0800);
  });
}

// Every member claims taille unpacked bytes, as in a forged archive; its data and checksum stay.
void AnnonceTaille(const QString& archive, quint32 taille) {
  ModifieEntrees(archive, [taille](QByteArray& o, qsizetype central, qsizetype local) {
    // The uncompressed size sits at offset 24 of the central entry and offset 22 of the local
    // header; the compressed data is left as it was, so the member unpacks to more than it claims.
    Ecrit32(o, central + 24, taille);
    Ecrit32(o, local + 22, taille);
  });
}

// Replaces the archive comment by raw bytes (libzip refuses to write one that is not UTF-8).
void PoseCommentaireBrut(const QString& archive, const QByteArray& commentaire) {
  QByteArray o = Octets(archive);
  const qsizetype fin = o.lastIndexOf(QByteArray("PK\x05\x06", 4));
  // The end record is 22 bytes; cutting just after it drops any old comment, whose length field at
  // offset 20 is then set for the new one. An 8-byte comment writes 8 there and adds 8 bytes.
  o.truncate(fin + 22);
  Ecrit16(o, fin + 20, static_cast<quint16>(commentaire.size()));
  EcritOctets(archive, o + commentaire);
}

// Bytes that compress badly, like pictures and sounds.
QByteArray Bruit(qsizetype taille, quint32 graine) {
  QByteArray o(taille, Qt::Uninitialized);
  // The seed fixes the whole sequence, so each test gets the same bytes on every run, and
  // different seeds give different contents.
  quint32 x = graine * 2654435761u + 1;
  for (qsizetype i = 0; i < taille; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Only the low byte of the shift-and-xor state is kept for each output byte.
    o[i] = static_cast<char>(x);
  }
  return o;
}

// Creates any missing parent folders first, so a test can write "img/chat.png" under a fresh root
// in one call.
void Ecrit(const QString& chemin, const QByteArray& octets) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  EcritOctets(chemin, octets);
}

// A file whose name is raw bytes (not necessarily UTF-8), as an old system would have named it.
bool EcritNomBrut(const QByteArray& chemin, const QByteArray& octets) {
  // fopen takes the name as raw bytes, bypassing QString, so names that are not valid UTF-8 can be
  // created.
  std::FILE* f = std::fopen(chemin.constData(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(octets.constData(), 1, static_cast<size_t>(octets.size()), f) ==
                  static_cast<size_t>(octets.size());
  // True only when every byte was written and the close succeeded; a failed close can mean data
  // lost in buffers.
  return std::fclose(f) == 0 && ok;
}

// Only files, hidden and system ones included, sorted by name; subfolders are left out, so tests
// check them with a separate listing.
QStringList Fichiers(const QString& dossier) {
  return QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs an Info-ZIP tool; false when it is not installed.
bool Lance(const QString& programme, const QStringList& arguments, const QString& dossier,
           const QString& locale, QByteArray* sortie = nullptr, int* code = nullptr) {
  const QString chemin = QStandardPaths::findExecutable(programme);
  // An empty path means the tool was not found; callers turn that first false into a skip.
  if (chemin.isEmpty()) return false;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Info-ZIP encodes and prints names according to the locale, so LC_ALL is set explicitly for the
  // child.
  env.insert(QStringLiteral("LC_ALL"), locale);
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(dossier);
  p.start(chemin, arguments);
  // A run that does not finish within 60 seconds also returns false, like an absent tool.
  if (!p.waitForFinished(60000)) return false;
  if (sortie) *sortie = p.readAllStandardOutput();
  // A crash has no meaningful exit code, so -1 is reported instead of whatever exitCode holds.
  if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return true;
}

}  // namespace

class TstZip : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt's test mode sends the standard locations to test-only folders, so nothing here touches the
  // user's real settings or data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Checks the 128 high bytes of code page 850 each decode to exactly one character, then compares
  // the whole table with Python's codec when /usr/bin/python3 exists.
  void cp850Complete() {
    QByteArray octets;
    for (int b = 0x80; b <= 0xFF; ++b) octets.append(static_cast<char>(b));
    const QString texte = DepuisCp850(octets);
    // A size of 128 shows no byte was dropped or turned into a surrogate pair.
    QCOMPARE(texte.size(), 128);
    QCOMPARE(DepuisCp850("d\x82j\x85 \x80\x87\x93\x96\x8b\x90 \x9c"), QStringLiteral("déjà ÇçôûïÉ £"));
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo::exists(python)) QSKIP("/usr/bin/python3 absent : table non comparée à une référence");
    QProcess p;
    p.start(python,
            {QStringLiteral("-c"),
             QStringLiteral("import sys; sys.stdout.buffer.write(bytes(range(128, 256)).decode('cp850')"
                            ".encode('utf-8'))")});
    // Python writes the same 128 bytes decoded as cp850 and re-encoded as UTF-8, so equality means
    // the table matches Python's character for character.
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(texte, QString::fromUtf8(p.readAllStandardOutput()));
  }

  // A module folder with subfolders zipped flat, then unpacked: same files, same bytes.
  void allerRetour() {
    DialoguesTest dialogues;
    QTemporaryDir racine;
    const QString source = racine.filePath(QStringLiteral("source"));
    QMap<QString, QByteArray> attendus;
    // Files are recorded under their base name only, since the archive is expected flat; a later
    // name clash would overwrite the earlier one here.
    const auto ajoute = [&](const QString& relatif, const QByteArray& octets) {
      Ecrit(source + QLatin1Char('/') + relatif, octets);
      attendus.insert(QFileInfo(relatif).fileName(), octets);
    };
    ajoute(QStringLiteral("script.dat"), "[00]TRO_ABC_B136K7.txt\r\n[TITRE]Les couleurs\r\n");
    ajoute(QStringLiteral("TRO_ABC_B136K7.txt"), QByteArray(5000, 'a') + "[SON]été.wav\r\n");
    ajoute(QStringLiteral("img/chat.png"), Bruit(300 * 1024, 1));
    ajoute(QStringLiteral("son/été.wav"), Bruit(3 * 256 * 1024 + 17, 2));  // crosses the read blocks
    ajoute(QStringLiteral("a/b/c/profond.txt"), "tout au fond");
    ajoute(QStringLiteral("vide.txt"), QByteArray());
    // The same name in a subfolder: the folder's own file is the one kept.
    Ecrit(source + QStringLiteral("/autres/script.dat"), "autre script");

    const QString archive = racine.filePath(QStringLiteral("mod/MOD_ABC_B136K7AB.zip"));
    QDir().mkpath(racine.filePath(QStringLiteral("mod")));
    // The trailing slash on the source must be accepted just as without it.
    const ResultatZip z = ZippeDossier(source + QLatin1Char('/'), archive);
    QVERIFY2(z.ok(), qPrintable(z.message));
    // The subfolder copy of script.dat clashes with the top-level one by base name, so it is the
    // one set aside, reported by absolute path.
    QCOMPARE(z.ecartes,
             QStringList{QFileInfo(source + QStringLiteral("/autres/script.dat")).absoluteFilePath()});
    // Only the final archive remains in its folder, so no temporary file is left behind after a
    // successful zip.
    QCOMPARE(Fichiers(racine.filePath(QStringLiteral("mod"))),
             QStringList{QStringLiteral("MOD_ABC_B136K7AB.zip")});

    ArchiveZip liste;
    QVERIFY(liste.Ouvre(archive).ok());
    QStringList membres = liste.Membres();
    membres.sort();
    QStringList noms = attendus.keys();
    noms.sort();
    QCOMPARE(membres, noms);

    // Names are stored flat, as UTF-8 and marked so; compressible members are deflated.
    for (const Entree& e : RepertoireCentral(archive)) {
      QVERIFY2(!e.nom.contains('/'), e.nom.constData());
      // UTF-8 and Latin-1 decodings agree only when every byte is below 0x80, so this is an ASCII
      // test: "script.dat" expects the flag clear, "été.wav" expects it set.
      const bool ascii = QString::fromUtf8(e.nom) == QString::fromLatin1(e.nom);
      QCOMPARE(bool(e.drapeaux & 0x0800), !ascii);
      if (e.nom == "TRO_ABC_B136K7.txt") QCOMPARE(e.methode, quint16(ZIP_CM_DEFLATE));
    }

    const QString tampon = racine.filePath(QStringLiteral("tampon"));
    const ResultatZip d = DezippeDans(tampon + QLatin1Char('/'), archive);
    QVERIFY2(d.ok(), qPrintable(d.message));
    QVERIFY(d.refuses.isEmpty());
    QVERIFY(dialogues.messages.isEmpty());
    // The extracted file names equal the sorted expected names, so nothing more and nothing less
    // came out.
    QCOMPARE(Fichiers(tampon), noms);
    // No folder is created in the buffer even though the source had img, son and a/b/c.
    QCOMPARE(QDir(tampon).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    for (auto it = attendus.cbegin(); it != attendus.cend(); ++it)
      QVERIFY2(Octets(tampon + QLatin1Char('/') + it.key()) == it.value(), qPrintable(it.key()));
  }

  // Checks that Info-ZIP accepts archives made by ZippeDossier: a clean integrity test, flat UTF-8
  // names, and deflated members.
  void infoZipLitNotreArchive() {
    QTemporaryDir racine;
    const QString source = racine.filePath(QStringLiteral("source"));
    Ecrit(source + QStringLiteral("/script.dat"), "[TITRE]x\r\n");
    Ecrit(source + QStringLiteral("/son/élève.wav"), Bruit(100000, 3));
    Ecrit(source + QStringLiteral("/texte.txt"), QByteArray(20000, 'z'));
    const QString archive = racine.filePath(QStringLiteral("MOD_T.zip"));
    QVERIFY(ZippeDossier(source, archive).ok());

    QByteArray sortie;
    int code = -1;
    // unzip -t tests every member without writing anything; exit code 0 and its summary line both
    // mean every checksum matched.
    if (!Lance(QStringLiteral("unzip"), {QStringLiteral("-t"), archive}, racine.path(),
               QStringLiteral("C.UTF-8"), &sortie, &code))
      QSKIP("unzip (Info-ZIP) absent");
    QVERIFY2(code == 0, sortie.constData());
    QVERIFY(sortie.contains("No errors detected"));
    // zipinfo -1 prints one name per line, so splitting on newlines gives the member names as
    // Info-ZIP decodes them under a UTF-8 locale.
    QVERIFY(Lance(QStringLiteral("zipinfo"), {QStringLiteral("-1"), archive}, racine.path(),
                  QStringLiteral("C.UTF-8"), &sortie, &code));
    QCOMPARE(code, 0);
    QStringList noms = QString::fromUtf8(sortie).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    noms.sort();
    QCOMPARE(noms, (QStringList{QStringLiteral("script.dat"), QStringLiteral("texte.txt"),
                                QStringLiteral("élève.wav")}));
    QVERIFY(Lance(QStringLiteral("zipinfo"), {archive}, racine.path(), QStringLiteral("C.UTF-8"), &sortie,
                  &code));
    // Any of the deflate markers zipinfo prints counts, since the exact one depends on the
    // compression level used.
    QVERIFY2(sortie.contains("defN") || sortie.contains("defX") || sortie.contains("defF"),
             sortie.constData());
  }

  // The files of an earlier module go; subfolders of the buffer stay.
  void extractionSurAncienModule() {
    DialoguesTest dialogues;
    QTemporaryDir racine;
    const QString tampon = racine.filePath(QStringLiteral("tampon"));
    Ecrit(tampon + QStringLiteral("/script.dat"), "ancien");
    Ecrit(tampon + QStringLiteral("/ancien.wav"), "ancien son");
    Ecrit(tampon + QStringLiteral("/Sous/garde.txt"), "gardé");
    const QString archive = racine.filePath(QStringLiteral("MOD.zip"));
    QVERIFY(CreeArchive(archive, {{"script.dat", "nouveau"}, {"image.png", Bruit(1000, 4)}}));

    // Running the extraction twice shows it gives the same result over its own output as over the
    // older module.
    for (int fois = 0; fois < 2; ++fois) {
      const ResultatZip r = DezippeDans(tampon, archive);
      QVERIFY2(r.ok(), qPrintable(r.message));
      QCOMPARE(Fichiers(tampon), (QStringList{QStringLiteral("image.png"), QStringLiteral("script.dat")}));
      QCOMPARE(Octets(tampon + QStringLiteral("/script.dat")), QByteArray("nouveau"));
      QCOMPARE(Octets(tampon + QStringLiteral("/Sous/garde.txt")), QByteArray("gardé"));
    }
    QVERIFY(dialogues.messages.isEmpty());
  }

  // Members that would write outside the target, or plant a link, are skipped and reported.
  void membresHostiles_data() {
    QTest::addColumn<QByteArray>("nom");
    QTest::addColumn<bool>("lien");
    QTest::newRow("absolute name") << QByteArray("@DEHORS@/x.txt") << false;
    QTest::newRow("parent") << QByteArray("../x.txt") << false;
    QTest::newRow("parent after a folder") << QByteArray("a/../../x.txt") << false;
    QTest::newRow("parent with backslashes") << QByteArray("..\\x.txt") << false;
    QTest::newRow("drive letter") << QByteArray("C:\\x.txt") << false;
    QTest::newRow("drive-relative") << QByteArray("C:x.txt") << false;
    QTest::newRow("UNC") << QByteArray("\\\\srv\\partage\\x.txt") << false;
    QTest::newRow("UNC with slashes") << QByteArray("//srv/partage/x.txt") << false;
    QTest::newRow("symbolic link") << QByteArray("x.txt") << true;
  }
  void membresHostiles() {
    QFETCH(QByteArray, nom);
    QFETCH(bool, lien);
    DialoguesTest dialogues;
    QTemporaryDir racine;
    const QString dehors = racine.filePath(QStringLiteral("dehors"));
    QDir().mkpath(dehors);
    Ecrit(dehors + QStringLiteral("/x.txt"), "intact");
    // The absolute row points at the real dehors folder, so a wrong extraction would overwrite the
    // very file the test checks.
    nom.replace("@DEHORS@", QFile::encodeName(dehors));
    Membre hostile{nom, "ÉCRASÉ"};
    // For the link row the name is harmless and the danger lies in the mode, a symbolic link whose
    // stored target is the outside file.
    if (lien) {
      hostile.contenu = QFile::encodeName(dehors + QStringLiteral("/x.txt"));
      hostile.attributs = 0120777u << 16;
    }
    const QString archive = racine.filePath(QStringLiteral("mod.zip"));
    QVERIFY(CreeArchive(archive, {{"bon.txt", "bon"}, hostile}));
    const QString tampon = racine.filePath(QStringLiteral("a/tampon"));  // "a/../../x.txt" lands in racine
    QDir().mkpath(tampon);

    const ResultatZip r = DezippeDans(tampon, archive);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // Exactly one refusal, named by the member's raw name read as UTF-8, while the harmless member
    // next to it is still extracted and the result stays ok.
    QCOMPARE(r.refuses.size(), 1);
    QCOMPARE(r.refuses.first().nom, QString::fromUtf8(nom));
    QCOMPARE(Fichiers(tampon), QStringList{QStringLiteral("bon.txt")});
    QCOMPARE(Octets(dehors + QStringLiteral("/x.txt")), QByteArray("intact"));
    // Only files are listed here, so this catches "a/../../x.txt" or any other name landing in
    // racine; dehors itself is a folder.
    QCOMPARE(Fichiers(racine.path()), QStringList{QStringLiteral("mod.zip")});
    QCOMPARE(Fichiers(racine.filePath(QStringLiteral("a"))), QStringList());
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages.first().texte.startsWith(
        QStringLiteral("Le module contient des fichiers refusés : ")));
    QVERIFY(dialogues.messages.first().texte.contains(QString::fromUtf8(nom)));
  }

  // A link already in the target is replaced, never written through.
  void lienDansLaCible() {
    QTemporaryDir racine;
    const QString dehors = racine.filePath(QStringLiteral("secret.txt"));
    Ecrit(dehors, "secret");
    const QString cible = racine.filePath(QStringLiteral("cible"));
    QDir().mkpath(cible);
    // The target already holds a link to a file outside it, so writing through the link would
    // change secret.txt.
    QVERIFY(QFile::link(dehors, cible + QStringLiteral("/x.txt")));
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    QVERIFY(CreeArchive(archive, {{"x.txt", "nouveau"}}));
    ArchiveZip z;
    z.Ouvre(archive);
    QVERIFY(z.Extrait(cible).ok());
    QCOMPARE(Octets(dehors), QByteArray("secret"));
    // The link itself must be replaced by a regular file holding the new content.
    QVERIFY(!QFileInfo(cible + QStringLiteral("/x.txt")).isSymLink());
    QCOMPARE(Octets(cible + QStringLiteral("/x.txt")), QByteArray("nouveau"));
  }

  // Member names: UTF-8 when marked, code page 850 otherwise (archives from Windows); archives
  // from Unix, whose tools store UTF-8 unmarked, are read as UTF-8 when the bytes are UTF-8.
  void nomsEncodes_data() {
    QTest::addColumn<QByteArray>("brut");
    QTest::addColumn<int>("systeme");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("attendu");
    const int dos = ZIP_OPSYS_DOS, posix = ZIP_OPSYS_UNIX, ntfs = ZIP_OPSYS_WINDOWS_NTFS;
    QTest::newRow("CP850 from Windows")
        << QByteArray("d\x82j\x85.txt") << dos << false << QStringLiteral("déjà.txt");
    QTest::newRow("CP850 accents") << QByteArray("\x80\x87\x93\x96\x8b\x90\x88.wav") << ntfs << false
                                   << QStringLiteral("ÇçôûïÉê.wav");
    // Valid UTF-8 bytes from a DOS archive without the flag are still read as code page 850: the
    // host system decides, not the bytes.
    QTest::newRow("Windows bytes that also read as UTF-8")
        << QByteArray("caf\xc3\xa9.txt") << dos << false << QStringLiteral("caf├®.txt");
    QTest::newRow("marked UTF-8 from Windows")
        << QByteArray("\xc3\xa9t\xc3\xa9.txt") << dos << true << QStringLiteral("été.txt");
    QTest::newRow("marked UTF-8 from Unix")
        << QByteArray("\xc5\x93uf.png") << posix << true << QStringLiteral("œuf.png");
    QTest::newRow("unmarked UTF-8 from Unix")
        << QByteArray("caf\xc3\xa9.txt") << posix << false << QStringLiteral("café.txt");
    // From Unix but not valid UTF-8, so the reader falls back to code page 850.
    QTest::newRow("unmarked CP850 from Unix")
        << QByteArray("\x82t\x82.txt") << posix << false << QStringLiteral("été.txt");
    QTest::newRow("ASCII") << QByteArray("script.dat") << dos << false << QStringLiteral("script.dat");
  }
  void nomsEncodes() {
    QFETCH(QByteArray, brut);
    QFETCH(int, systeme);
    QFETCH(bool, utf8);
    QFETCH(QString, attendu);
    QTemporaryDir racine;
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    // Unix members get a regular-file mode in the upper attribute bits; the others get a plain DOS
    // attribute value.
    Membre m{brut, "contenu", static_cast<zip_uint8_t>(systeme),
             systeme == ZIP_OPSYS_UNIX ? 0100644u << 16 : 0x20u, utf8};
    QVERIFY(CreeArchive(archive, {m}));
    // libzip marks every UTF-8 name itself, so unmarked rows need the flag cleared afterwards to
    // look like another tool's archive.
    if (!utf8) RetireDrapeauUtf8(archive);
    // Confirms the flag really is in the state the row describes before the reader is tested.
    QCOMPARE(bool(RepertoireCentral(archive).first().drapeaux & 0x0800), utf8);

    ArchiveZip z;
    z.Ouvre(archive);
    QCOMPARE(z.Membres(), QStringList{attendu});
    QVERIFY(z.Extrait(racine.filePath(QStringLiteral("t"))).ok());
    // The file must exist under the decoded name, so decoding applies to extraction as well as to
    // listing.
    QCOMPARE(Octets(racine.filePath(QStringLiteral("t/")) + attendu), QByteArray("contenu"));
  }

  // Archives made by Info-ZIP's zip: code page 850 names from an old system, UTF-8 names of
  // this system, folders recursed; read back and unpacked flat.
  void archivesInfoZip_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("brut");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("CP850 names, C locale")
        << QStringLiteral("C") << QByteArray("d\x82j\x85.txt") << QStringLiteral("déjà.txt");
    QTest::newRow("UTF-8 names, UTF-8 locale")
        << QStringLiteral("C.UTF-8") << QByteArray("\xc3\xa9l\xc3\xa8ve.txt") << QStringLiteral("élève.txt");
  }
  void archivesInfoZip() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, brut);
    QFETCH(QString, attendu);
    DialoguesTest dialogues;
    QTemporaryDir racine;
    // Paths are handled as bytes from here, since one name may not be valid UTF-8 in the C locale
    // row.
    const QByteArray base = QFile::encodeName(racine.path());
    QVERIFY(QDir().mkpath(racine.filePath(QStringLiteral("module/sous/plus"))));
    // QTemporaryDir cannot remove a name that is not UTF-8: remove it by its bytes.
    const QByteArray cheminBrut = base + "/module/" + brut;
    const auto nettoie = qScopeGuard([&] { std::remove(cheminBrut.constData()); });
    QVERIFY(EcritNomBrut(cheminBrut, "accents"));
    QVERIFY(EcritNomBrut(base + "/module/script.dat", "[TITRE]x"));
    QVERIFY(EcritNomBrut(base + "/module/sous/plus/image.png", Bruit(5000, 5)));
    int code = -1;
    QByteArray sortie;
    if (!Lance(
            QStringLiteral("zip"),
            {QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("mod.zip"), QStringLiteral("module")},
            racine.path(), locale, &sortie, &code))
      QSKIP("zip (Info-ZIP) absent");
    QCOMPARE(code, 0);

    ArchiveZip z;
    QVERIFY(z.Ouvre(racine.filePath(QStringLiteral("mod.zip"))).ok());
    // Listing keeps Info-ZIP's folder prefixes; on failure all member names are shown, separated
    // by |.
    QVERIFY2(z.Membres().contains(QStringLiteral("module/") + attendu),
             qPrintable(z.Membres().join(QLatin1Char('|'))));
    QVERIFY(z.Membres().contains(QStringLiteral("module/sous/plus/image.png")));
    QVERIFY(z.Membres().contains(QStringLiteral("module/sous/")));  // folder entries are listed

    const QString tampon = racine.filePath(QStringLiteral("tampon"));
    const ResultatZip r = DezippeDans(tampon, racine.filePath(QStringLiteral("mod.zip")));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QStringList attendus{attendu, QStringLiteral("image.png"), QStringLiteral("script.dat")};
    attendus.sort();
    // Extraction flattens the tree: the file from sous/plus comes out at the top, next to the
    // others.
    QCOMPARE(Fichiers(tampon), attendus);
    QCOMPARE(QDir(tampon).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(Octets(tampon + QLatin1Char('/') + attendu), QByteArray("accents"));
    QVERIFY(dialogues.messages.isEmpty());
  }

  // Member indexes start at 1: 0, -1 and any index past the count give an empty string.
  void membreBornes() {
    QTemporaryDir racine;
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    QVERIFY(CreeArchive(archive, {{"un.txt", "1"}, {"deux.txt", "2"}, {"trois.txt", "3"}}));
    ArchiveZip z;
    z.Ouvre(archive);
    QCOMPARE(z.NombreMembres(), 3);
    QCOMPARE(z.Membre(0), QString());
    QCOMPARE(z.Membre(-1), QString());
    QCOMPARE(z.Membre(1), QStringLiteral("un.txt"));
    QCOMPARE(z.Membre(3), QStringLiteral("trois.txt"));
    QCOMPARE(z.Membre(4), QString());
    QVERIFY(z.Journal().contains(QStringLiteral("deux.txt")));
    // With no level set, the level reported is 5.
    QCOMPARE(z.Niveau(), 5);

    // Ouvre forgets the previous archive.
    z.Ouvre(racine.filePath(QStringLiteral("absent.zip")));
    QCOMPARE(z.NombreMembres(), 0);
    QCOMPARE(z.Membre(1), QString());
  }

  void commentaire() {
    QTemporaryDir racine;
    Ecrit(racine.filePath(QStringLiteral("src/a.txt")), "a");
    Ecrit(racine.filePath(QStringLiteral("src2/b.txt")), "b");
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    const QString texte = QStringLiteral("Module d'été : « les couleurs »");
    {
      ArchiveZip z;
      z.Ouvre(archive);
      z.FixeCommentaire(texte);
      // The pattern takes a.txt from src only; nothing from src2 is added.
      QVERIFY(z.AjouteFichiers(racine.filePath(QStringLiteral("src/*.*")), true, true).ok());
      QCOMPARE(z.Membres(), QStringList{QStringLiteral("a.txt")});
    }
    ArchiveZip lu;
    lu.Ouvre(archive);
    QCOMPARE(lu.Commentaire(), texte);
    // An empty comment leaves the stored one alone; files are added to the archive.
    lu.FixeCommentaire(QString());
    // With an empty comment set, adding from src2 keeps the comment and the member already there.
    QVERIFY(lu.AjouteFichiers(racine.filePath(QStringLiteral("src2/*.*")), false, false).ok());
    QCOMPARE(lu.Membres(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    ArchiveZip relu;
    relu.Ouvre(archive);
    QCOMPARE(relu.Commentaire(), texte);
    QCOMPARE(relu.Membres(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    // A comment in code page 850, as an old tool wrote it.
    QVERIFY(CreeArchive(archive, {{"a.txt", "a"}}));
    // libzip will not write a non-UTF-8 comment, so the raw bytes are put in afterwards.
    PoseCommentaireBrut(archive, "R\x82vision");
    relu.Ouvre(archive);
    QCOMPARE(relu.Commentaire(), QStringLiteral("Révision"));
  }

  void ajouteFichiersOptions() {
    QTemporaryDir racine;
    Ecrit(racine.filePath(QStringLiteral("src/a.TXT")), "a");
    Ecrit(racine.filePath(QStringLiteral("src/b.wav")), "b");
    Ecrit(racine.filePath(QStringLiteral("src/sous/c.txt")), "c");
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    ArchiveZip z;
    z.Ouvre(archive);
    // Level 0 means no compression, checked below through the stored method of every member.
    z.FixeNiveau(0);
    QVERIFY(z.AjouteFichiers(racine.filePath(QStringLiteral("src/*.txt")), true, false).ok());
    // With these arguments "*.txt" also matches "a.TXT", a subfolder file keeps its relative path,
    // and b.wav is left out.
    QCOMPARE(z.Membres(), (QStringList{QStringLiteral("a.TXT"), QStringLiteral("sous/c.txt")}));
    for (const Entree& e : RepertoireCentral(archive)) QCOMPARE(e.methode, quint16(ZIP_CM_STORE));
  }

  // Missing, damaged or empty archives: a clear message, the folder emptied, nothing extracted.
  void archivesDefectueuses_data() {
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("etat");
    QTest::newRow("missing") << "absente"
                             << "est introuvable." << int(EtatZip::Introuvable);
    QTest::newRow("zero bytes") << "zero"
                                << "est endommagé" << int(EtatZip::Endommage);
    QTest::newRow("not a zip") << "texte"
                               << "est endommagé" << int(EtatZip::Endommage);
    QTest::newRow("cut short") << "tronquee"
                               << "est endommagé" << int(EtatZip::Endommage);
    QTest::newRow("wrong checksum") << "crc"
                                    << "est endommagé" << int(EtatZip::Endommage);
    QTest::newRow("no member") << "vide"
                               << "est vide." << int(EtatZip::Vide);
    QTest::newRow("a folder") << "dossier"
                              << "ne peut pas être lu." << int(EtatZip::Illisible);
  }
  void archivesDefectueuses() {
    QFETCH(QString, sorte);
    QFETCH(QString, message);
    QFETCH(int, etat);
    DialoguesTest dialogues;
    QTemporaryDir racine;
    const QString archive = racine.filePath(QStringLiteral("MOD_X.zip"));
    // Members are stored uncompressed so the run of 'B' lies literally in the file, and one byte
    // of it can be changed to break only the checksum.
    const QList<Membre> membres{
        {"a.txt", "premier, intact", ZIP_OPSYS_UNIX, 0100644u << 16, false, true},
        {"b.txt", QByteArray(4000, 'B'), ZIP_OPSYS_UNIX, 0100644u << 16, false, true}};
    if (sorte == QLatin1String("zero")) EcritOctets(archive, QByteArray());
    if (sorte == QLatin1String("texte")) EcritOctets(archive, "[TITRE]Ceci n'est pas une archive\r\n");
    if (sorte == QLatin1String("dossier")) QDir().mkpath(archive);
    // An end record with 18 zero bytes after its signature is a complete 22-byte record for an
    // archive with no members and no comment.
    if (sorte == QLatin1String("vide"))
      EcritOctets(archive, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    if (sorte == QLatin1String("tronquee") || sorte == QLatin1String("crc")) {
      QVERIFY(CreeArchive(archive, membres));
      QByteArray o = Octets(archive);
      // Halving the file loses the central directory and end record; the other case changes one
      // byte in the middle of b.txt's data.
      if (sorte == QLatin1String("tronquee"))
        o.truncate(o.size() / 2);
      else
        o[o.indexOf(QByteArray(100, 'B')) + 50] = 'C';
      EcritOctets(archive, o);
    }
    const QString tampon = racine.filePath(QStringLiteral("tampon"));
    Ecrit(tampon + QStringLiteral("/script.dat"), "module précédent");

    const ResultatZip r = DezippeDans(tampon, archive);
    QCOMPARE(int(r.etat), etat);
    // The earlier module's script.dat must be gone too: a failed extraction still empties the
    // buffer.
    QCOMPARE(Fichiers(tampon), QStringList());
    QCOMPARE(dialogues.messages.size(), 1);
    const QString texte = dialogues.messages.first().texte;
    QVERIFY2(texte.startsWith(QStringLiteral("Le module « %1 » ").arg(archive)) && texte.contains(message),
             qPrintable(texte));
  }

  // A failed zip keeps the older archive; a successful one replaces it whole.
  void zippeDossierRemplace_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("reussit");
    QTest::newRow("new files") << "nouveau" << true;
    QTest::newRow("missing folder") << "absent" << false;
    // A folder holding only a subfolder has no file to zip, so it fails like a missing one.
    QTest::newRow("empty folder") << "vide" << false;
  }
  void zippeDossierRemplace() {
    QFETCH(QString, source);
    QFETCH(bool, reussit);
    QTemporaryDir racine;
    const QString mod = racine.filePath(QStringLiteral("mod"));
    QDir().mkpath(mod);
    const QString archive = mod + QStringLiteral("/MOD_A.zip");
    QVERIFY(CreeArchive(archive, {{"ancien.txt", "ancien"}}));
    const QByteArray avant = Octets(archive);
    Ecrit(racine.filePath(QStringLiteral("nouveau/neuf.txt")), "neuf");
    QDir().mkpath(racine.filePath(QStringLiteral("vide/sous")));

    const ResultatZip r = ZippeDossier(racine.filePath(source), archive);
    QCOMPARE(r.ok(), reussit);
    QCOMPARE(Fichiers(mod), QStringList{QStringLiteral("MOD_A.zip")});  // no temporary file left
    ArchiveZip z;
    z.Ouvre(archive);
    if (reussit) {
      QCOMPARE(z.Membres(), QStringList{QStringLiteral("neuf.txt")});
    } else {
      QVERIFY(!r.message.isEmpty());
      // On failure the older archive is left byte for byte, not replaced by a partial one.
      QCOMPARE(Octets(archive), avant);
    }
  }

  void extraitOptions() {
    QTemporaryDir racine;
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    const QList<Membre> membres{{"a.txt", "a"},
                                {"b.txt", "b"},
                                {"prog", "#!/bin/sh\n", ZIP_OPSYS_UNIX, 0100755u << 16},
                                {"sous\\c.txt", "c", ZIP_OPSYS_DOS, 0x20}};
    QVERIFY(CreeArchive(archive, membres));
    {
      int code = 0;
      zip_t* z = zip_open(QFile::encodeName(archive).constData(), 0, &code);
      QVERIFY(z);
      // Index 0 is a.txt, the file whose date is checked after extraction.
      zip_file_set_mtime(z, 0, 946728000, 0);  // 1 January 2000, noon (UTC)
      QCOMPARE(zip_close(z), 0);
    }
    ArchiveZip z;
    z.Ouvre(archive);
    const ResultatZip vide = z.Extrait(QString());
    // An empty target is refused without extracting anything; its statut is 1.
    QCOMPARE(vide.statut(), 1);

    const QString cible = racine.filePath(QStringLiteral("t"));
    // Passing a list extracts only the members named in it.
    QVERIFY(z.Extrait(cible, {QStringLiteral("b.txt")}).ok());
    QCOMPARE(Fichiers(cible), QStringList{QStringLiteral("b.txt")});

    QVERIFY(z.Extrait(cible).ok());
    // Flat: a member stored with a Windows folder comes out by its base name.
    QCOMPARE(Fichiers(cible), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"),
                                           QStringLiteral("c.txt"), QStringLiteral("prog")}));
    QVERIFY(QFileInfo(cible + QStringLiteral("/prog")).isExecutable());
    QVERIFY(!QFileInfo(cible + QStringLiteral("/a.txt")).isExecutable());
    QVERIFY(QFileInfo(cible + QStringLiteral("/a.txt")).permission(QFileDevice::ReadOther));
    const QDateTime quand = QFileInfo(cible + QStringLiteral("/a.txt")).lastModified();
    // Archive times are DOS local times with no time zone, so a day of tolerance absorbs any zone
    // offset between writing and reading.
    QVERIFY2(qAbs(quand.toSecsSinceEpoch() - 946728000) <= 24 * 3600, qPrintable(quand.toString()));
  }

  // The program folder is never emptied nor unpacked into.
  void dossierProtege() {
    DialoguesTest dialogues;
    ProgrammeTest programme;
    const QString archive = programme.racine.filePath(QStringLiteral("m.zip"));
    QVERIFY(CreeArchive(archive, {{"a.txt", "a"}}));
    const QStringList avant = Fichiers(DossierApp);
    // The program folder is refused before anything is emptied, and exactly one message is shown.
    const ResultatZip r = DezippeDans(DossierApp, archive);
    QCOMPARE(r.etat, EtatZip::DossierRefuse);
    QCOMPARE(Fichiers(DossierApp), avant);
    QCOMPARE(dialogues.messages.size(), 1);
  }

  // An empty or relative folder would be the working folder: neither emptied nor filled.
  void dossierIncompletRefuse_data() {
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<int>("etat");
    QTest::newRow("no buffer folder set") << "" << int(EtatZip::CibleVide);
    QTest::newRow("working folder") << "." << int(EtatZip::DossierRefuse);
    QTest::newRow("relative") << "tampon" << int(EtatZip::DossierRefuse);
    QTest::newRow("relative, Windows form") << "tampon\\" << int(EtatZip::DossierRefuse);
  }
  void dossierIncompletRefuse() {
    QFETCH(QString, dossier);
    QFETCH(int, etat);
    DialoguesTest dialogues;
    QTemporaryDir racine;
    Ecrit(racine.filePath(QStringLiteral("ici.txt")), "ici");
    Ecrit(racine.filePath(QStringLiteral("tampon/dedans.txt")), "dedans");
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    QVERIFY(CreeArchive(archive, {{"a.txt", "a"}}));
    const QString avant = QDir::currentPath();
    // Relative targets resolve against the working folder, so it is moved into racine where files
    // exist that could be lost.
    QVERIFY(QDir::setCurrent(racine.path()));
    // The guard restores the working folder even when a check fails and leaves the test early.
    const auto retour = qScopeGuard([&] { QDir::setCurrent(avant); });

    const ResultatZip r = DezippeDans(dossier, archive);
    QCOMPARE(int(r.etat), etat);
    // ici.txt and tampon/dedans.txt both survive, so neither the working folder nor the relative
    // tampon was emptied.
    QCOMPARE(Fichiers(racine.path()), (QStringList{QStringLiteral("ici.txt"), QStringLiteral("m.zip")}));
    QCOMPARE(Fichiers(racine.filePath(QStringLiteral("tampon"))), QStringList{QStringLiteral("dedans.txt")});
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages.first().texte.contains(archive));
  }

  // A member that cannot be put in place (a name longer than the system allows, which root meets
  // too) undoes the others: the folder stays exactly as it was, links and all.
  void extractionToutOuRien_data() {
    QTest::addColumn<int>("position");
    QTest::newRow("first member") << 0;
    QTest::newRow("in the middle") << 2;
    QTest::newRow("last member") << 4;
  }
  void extractionToutOuRien() {
    QFETCH(int, position);
    QTemporaryDir racine;
    const QString dehors = racine.filePath(QStringLiteral("dehors.txt"));
    Ecrit(dehors, "dehors");
    const QString cible = racine.filePath(QStringLiteral("cible"));
    Ecrit(cible + QStringLiteral("/a.txt"), "ancien a");
    Ecrit(cible + QStringLiteral("/garde.txt"), "gardé");
    QVERIFY(QFile::link(dehors, cible + QStringLiteral("/lien.txt")));
    // "sous/a.txt" lands on a.txt too: the later one wins when all goes well.
    QList<Membre> membres{
        {"a.txt", "nouveau a"}, {"lien.txt", "nouveau lien"}, {"b.txt", "b"}, {"sous/a.txt", "a bis"}};
    // A 300-character name is too long for common file systems; positions 0, 2 and 4 put it first,
    // in the middle and last among the five members.
    membres.insert(position, {QByteArray(300, 'n') + ".txt", "nom trop long"});
    const QString archive = racine.filePath(QStringLiteral("m.zip"));
    QVERIFY(CreeArchive(archive, membres));
    const QStringList avant = Fichiers(cible);

    ArchiveZip z;
    z.Ouvre(archive);
    const ResultatZip r = z.Extrait(cible);
    // The failure leaves no extracted file list and the target unchanged, including its existing
    // link to dehors.
    QCOMPARE(r.etat, EtatZip::EchecEcriture);
    QVERIFY(!r.message.isEmpty());
    QVERIFY(r.fichiers.isEmpty());
    QCOMPARE(Fichiers(cible), avant);
    QCOMPARE(Octets(cible + QStringLiteral("/a.txt")), QByteArray("ancien a"));
    QCOMPARE(Octets(cible + QStringLiteral("/garde.txt")), QByteArray("gardé"));
    QVERIFY(QFileInfo(cible + QStringLiteral("/lien.txt")).isSymLink());
    QCOMPARE(QFileInfo(cible + QStringLiteral("/lien.txt")).symLinkTarget(), dehors);
    QCOMPARE(Octets(dehors), QByteArray("dehors"));
  }

  // Archive bombs are refused before anything is written; a text that compresses well but stays
  // small, and large pictures, still pass.
  void limitesDeTaille_data() {
    QTest::addColumn<QString>("limite");  // "[TAILLE_MAX_DECOMPRESSION]"; null: absent
    QTest::addColumn<QByteArrayList>("contenus");
    QTest::addColumn<quint32>("annonce");  // unpacked size the members claim; 0: their own
    QTest::addColumn<int>("etat");
    const int ok = int(EtatZip::Ok), trop = int(EtatZip::TropVolumineux);
    const QByteArray six = Bruit(6000, 7);
    const qsizetype mio = 1024 * 1024;
    // Two 6000-byte noise members make 12000 bytes unpacked, over a limit of 10000.
    QTest::newRow("over the limit in all") << "10000" << QByteArrayList{six, six} << 0u << trop;
    // 12000 against a limit of 12000 passes, so a total equal to the limit is accepted.
    QTest::newRow("at the limit") << "12000" << QByteArrayList{six, six} << 0u << ok;
    // A limit that is not a number falls back to the default limit given in the row name.
    QTest::newRow("unreadable limit: 1 GiB") << "beaucoup" << QByteArrayList{six, six} << 0u << ok;
    // Two MiB of zero bytes shrinks by far more than 200 times and is refused as a bomb.
    QTest::newRow("large member compressed over 200 times")
        << QString() << QByteArrayList{QByteArray(2 * mio, '\0')} << 0u << trop;
    // One MiB of 'a' shrinks as much but passes, so the ratio alone does not refuse a member.
    QTest::newRow("1 MiB text compressed over 200 times")
        << QString() << QByteArrayList{QByteArray(mio, 'a')} << 0u << ok;
    QTest::newRow("large pictures") << QString() << QByteArrayList{Bruit(2 * mio, 8)} << 0u << ok;
    // The member unpacks to 100000 bytes while claiming 1000, so the mismatch is reported as
    // damage.
    QTest::newRow("member larger than it claims")
        << QString() << QByteArrayList{QByteArray(100000, 'a')} << 1000u << int(EtatZip::Endommage);
  }
  void limitesDeTaille() {
    QFETCH(QString, limite);
    QFETCH(QByteArrayList, contenus);
    QFETCH(quint32, annonce);
    QFETCH(int, etat);
    // The limit line is added to the program settings only when the row gives a limit.
    ProgrammeTest programme(
        QStringLiteral("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n") +
        (limite.isNull() ? QString() : QStringLiteral("[TAILLE_MAX_DECOMPRESSION]%1\r\n").arg(limite)));
    DialoguesTest dialogues;
    QTemporaryDir racine;
    QList<Membre> membres;
    for (qsizetype i = 0; i < contenus.size(); ++i) membres.append({"m" + QByteArray::number(i), contenus[i]});
    const QString archive = racine.filePath(QStringLiteral("MOD_X.zip"));
    QVERIFY(CreeArchive(archive, membres));
    // Only the claimed sizes change; data and checksums stay, so the archive is otherwise valid.
    if (annonce != 0) AnnonceTaille(archive, annonce);
    const QString tampon = racine.filePath(QStringLiteral("tampon"));
    Ecrit(tampon + QStringLiteral("/script.dat"), "module précédent");

    const ResultatZip r = DezippeDans(tampon, archive);
    QCOMPARE(int(r.etat), etat);
    if (r.ok()) {
      QVERIFY(dialogues.messages.isEmpty());
      for (qsizetype i = 0; i < contenus.size(); ++i)
        QVERIFY(Octets(tampon + QStringLiteral("/m%1").arg(i)) == contenus[i]);
      return;
    }
    // A refused archive still leaves the buffer emptied of the earlier module's file, with nothing
    // new written.
    QCOMPARE(Fichiers(tampon), QStringList());  // nothing written, no temporary file left
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY2(dialogues.messages.first().texte.startsWith(QStringLiteral("Le module « %1 » ").arg(archive)),
             qPrintable(dialogues.messages.first().texte));
  }
};

// Builds a main without a GUI application, enough for these tests; the moc include below is needed
// because TstZip is declared with Q_OBJECT in this file.
QTEST_GUILESS_MAIN(TstZip)
#include "tst_zip.moc"
