/*
 * Tests RassembleMedias, which reads a screen file in a work folder and saves the media it names
 * into the course stores Son, img and exo under DossierCours. It then leaves as the folder's
 * top-level files just the screen file and the media it names, under the names it uses. The
 * Fixture builds a course with store files, a file beside the course and a work folder holding new
 * media, unnamed files, a subfolder and the screen file. One test checks a full run. The other
 * checks that each refusal shows one message and changes neither the folder listing nor the screen
 * bytes.
 */
#include <QtTest>

#include "authoring/rassemble.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// The parent folders are made first, so nested paths such as Son/ancien.wav can be written.
void Cree(const QString& chemin, const QByteArray& octets) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  EcritOctets(chemin, octets);
}

// Returns file names only, hidden ones included, sorted by name. Subfolders are not listed, so
// sous/ never enters the comparisons.
QStringList Fichiers(const QString& dossier) {
  return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A course with its stores ("Son" written as a Windows copy may leave it) and a screen folder.
struct Fixture {
  ProgrammeTest programme;
  QString cours, tampon, ecran;

  // The screen names some media in another case than the stored files (photo.jpg against
  // Photo.JPG) and one file that does not exist. It also names paths that lead out of the folder
  // and a second entry that differs from another only by case (ANCIEN.WAV).
  Fixture() {
    cours = programme.dossier() + QStringLiteral("cours/");
    DossierCours = cours;
    tampon = programme.dossier() + QStringLiteral("tampon/");
    Cree(cours + QStringLiteral("Son/ancien.wav"), "magasin-ancien");
    Cree(cours + QStringLiteral("Son/inutile.wav"), "magasin-inutile");
    Cree(cours + QStringLiteral("img/Photo.JPG"), "magasin-photo");
    Cree(cours + QStringLiteral("exo/doc.rtf"), "magasin-doc");
    // secret.wav sits one level above the work folder, reachable only through names such as
    // ..\secret.wav. It must stay untouched and must not be copied in.
    Cree(programme.dossier() + QStringLiteral("secret.wav"), "secret");
    Cree(tampon + QStringLiteral("nouveau.wav"), "tampon-nouveau");
    // ancien.wav exists both here and in Son, with different contents. The store copy is the one
    // that ends up in the work folder.
    Cree(tampon + QStringLiteral("ancien.wav"), "tampon-ancien");
    Cree(tampon + QStringLiteral("Dessin.PNG"), "tampon-dessin");
    Cree(tampon + QStringLiteral("reste.txt"), "reste");
    Cree(tampon + QStringLiteral("sous/garde.txt"), "garde");
    ecran = tampon + QStringLiteral("TRO_essai.txt");
    // Written with lone CR ends (old Mac files): the rewritten file has CR LF ones.
    Cree(ecran,
         "[TITRE]Essai\r"
         "[SON]nouveau.wav\r"
         "[SON00]ancien.wav\r"
         "[SON01]absent.wav\r"
         "[SON02]..\\secret.wav\r"
         "[SON03]ANCIEN.WAV\r"
         "[IMG]photo.jpg\r"
         "[IMG04]dessin.png\r"
         "[IMG05]/etc/hostname\r"
         "[IMG06]C:secret.wav\r"
         "[RTF]doc.rtf\r"
         "[LIEN]..\r"
         "[EXERCICE]Le {chat} dort.\r");
  }
};

}  // namespace

class TstRassemble : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void rassembleEtReecrit() {
    Fixture f;
    DialoguesTest dialogues;
    const QString avant = LitFichier(f.ecran);

    // The run succeeds without any message even though some entries name missing files or paths
    // outside the folder.
    QVERIFY(RassembleMedias(f.ecran));
    QVERIFY(dialogues.messages.isEmpty());

    // New media are saved into the stores; what the stores held is kept.
    QCOMPARE(Octets(f.cours + QStringLiteral("Son/nouveau.wav")), QByteArray("tampon-nouveau"));
    // The store's ancien.wav is not overwritten by the work folder's file. inutile.wav, named by
    // nothing, is still kept.
    QCOMPARE(Octets(f.cours + QStringLiteral("Son/ancien.wav")), QByteArray("magasin-ancien"));
    // The new picture is stored under the name the screen uses, dessin.png, not under the work
    // file's name Dessin.PNG.
    QCOMPARE(Octets(f.cours + QStringLiteral("img/dessin.png")), QByteArray("tampon-dessin"));
    QCOMPARE(Fichiers(f.cours + QStringLiteral("Son")),
             (QStringList{"ancien.wav", "inutile.wav", "nouveau.wav"}));
    QCOMPARE(Fichiers(f.cours + QStringLiteral("img")), (QStringList{"Photo.JPG", "dessin.png"}));
    QCOMPARE(Fichiers(f.cours + QStringLiteral("exo")), QStringList{"doc.rtf"});

    // The folder holds exactly the screen file and what it names, under the names it uses.
    QCOMPARE(Fichiers(f.tampon), (QStringList{"TRO_essai.txt", "ancien.wav", "dessin.png", "doc.rtf",
                                              "nouveau.wav", "photo.jpg"}));
    QCOMPARE(Octets(f.tampon + QStringLiteral("ancien.wav")), QByteArray("magasin-ancien"));
    QCOMPARE(Octets(f.tampon + QStringLiteral("photo.jpg")), QByteArray("magasin-photo"));
    // The subfolder and its content are left as they were.
    QCOMPARE(Octets(f.tampon + QStringLiteral("sous/garde.txt")), QByteArray("garde"));

    // Hostile names reached nothing outside.
    QCOMPARE(Octets(f.programme.dossier() + QStringLiteral("secret.wav")), QByteArray("secret"));
    QVERIFY(!QFile::exists(f.tampon + QStringLiteral("secret.wav")));

    // The screen file was written again, same text.
    QCOMPARE(LitFichier(f.ecran), avant);
    // The text reads the same, but the bytes now end each line with CR LF instead of a lone CR.
    QVERIFY(Octets(f.ecran).contains("[SON]nouveau.wav\r\n"));
  }

  void refus_data() {
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("message");
    // In case magasin, a plain file named img stands where the picture store folder should be, so
    // the new picture cannot be copied.
    QTest::newRow("store cannot receive a new medium") << "magasin"
                                                       << "n'a pas pu être copié";
    QTest::newRow("screen file inside the course") << "dans_cours"
                                                   << "dans le cours lui-même";
    QTest::newRow("screen file in the program folder") << "protege"
                                                       << "dossier protégé";
    QTest::newRow("no course chosen") << "sans_cours"
                                      << "Aucun cours";
    QTest::newRow("missing screen file") << "absent"
                                         << "introuvable";
  }
  void refus() {
    QFETCH(QString, cas);
    QFETCH(QString, message);
    Fixture f;
    DialoguesTest dialogues;
    QString ecran = f.ecran;
    // Each case points ecran and dossier at what is checked after the call. For the in-course and
    // program-folder cases the screen file is first copied into that folder.
    QString dossier = f.tampon;
    if (cas == QLatin1String("magasin")) {
      // "img" is a file, not a folder: the new picture cannot be saved.
      QDir(f.cours + QStringLiteral("img")).removeRecursively();
      Cree(f.cours + QStringLiteral("img"), "pas un dossier");
    } else if (cas == QLatin1String("dans_cours")) {
      dossier = f.cours + QStringLiteral("exo/");
      ecran = dossier + QStringLiteral("TRO_essai.txt");
      QVERIFY(QFile::copy(f.ecran, ecran));
    } else if (cas == QLatin1String("protege")) {
      // DossierApp is the program's own folder, which RassembleMedias refuses as protected.
      dossier = DossierApp;
      ecran = dossier + QStringLiteral("TRO_essai.txt");
      QVERIFY(QFile::copy(f.ecran, ecran));
    } else if (cas == QLatin1String("sans_cours")) {
      // With DossierCours cleared there is no course to store media into.
      DossierCours.clear();
    } else {
      // This screen file does not exist. Its bytes are still read before and after, and must
      // compare equal.
      ecran = f.tampon + QStringLiteral("absent.txt");
    }
    // The listing and bytes taken here must be the same after the refusal: nothing is copied into
    // the folder, deleted from it or rewritten.
    const QStringList avant = Fichiers(dossier);
    const QByteArray octets = Octets(ecran);

    QVERIFY(!RassembleMedias(ecran));
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY2(dialogues.messages[0].texte.contains(message), qPrintable(dialogues.messages[0].texte));
    QCOMPARE(Fichiers(dossier), avant);
    QCOMPARE(Octets(ecran), octets);
  }
};

QTEST_MAIN(TstRassemble)
#include "tst_rassemble.moc"
