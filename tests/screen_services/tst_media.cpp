/*
 * Tests SonAuHasard and MediaQt without real audio. SonAuHasard is run on files that Cree makes in
 * a temporary folder, with HasardTest giving the draws. The tests check which names match, how the
 * folder is found and how many files are kept. MediaQt is run with no reachable sound server, or
 * with a missing sound module, to check that a waited sound's end is told once, later.
 */
#include <QtTest>

#include "screen_services/media_qt.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"

namespace {

// Makes the parent folders first; the default content is only four letters, not a playable sound.
void Cree(const QString& chemin, const QByteArray& octets = "RIFF") {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  EcritOctets(chemin, octets);
}

// A mono 16-bit PCM WAV of the given length, a 440 Hz tone.
QByteArray Wav(int millisecondes) {
  const int frequence = 22050;
  // At 22050 Hz, 300 ms gives 6615 samples, or 13230 bytes of data.
  const int n = frequence * millisecondes / 1000;
  QByteArray donnees;
  QDataStream s(&donnees, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  for (int i = 0; i < n; ++i) s << qint16(8000 * std::sin(2 * M_PI * 440 * i / frequence));
  QByteArray wav;
  QDataStream w(&wav, QIODevice::WriteOnly);
  w.setByteOrder(QDataStream::LittleEndian);
  w.writeRawData("RIFF", 4);
  // The RIFF size counts the 36 header bytes after it plus the data.
  w << quint32(36 + donnees.size());
  w.writeRawData("WAVEfmt ", 8);
  // fmt chunk of 16 bytes: PCM, one channel, 22050 Hz, 44100 bytes a second, 2-byte frames of 16
  // bits.
  w << quint32(16) << quint16(1) << quint16(1) << quint32(frequence) << quint32(frequence * 2) << quint16(2)
    << quint16(16);
  w.writeRawData("data", 4);
  w << quint32(donnees.size());
  w.writeRawData(donnees.constData(), donnees.size());
  return wav;
}

}  // namespace

class TstMedia : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void sonAuHasardTireChaqueFichier_data() {
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("dossierDonne");  // relative to the temporary folder
    QTest::addColumn<QStringList>("attendus");
    // Each name misses the pattern in one way: one or three characters after echec, another
    // extension, a trailing suffix, or another prefix.
    const QStringList bruit{"echec1.wav",      "echec001.wav", "echec01.mp3",
                            "echec01.wav.bak", "reussi01.wav", "xechec01.wav"};
    QTest::newRow("three files among others")
        << QStringList{"echec01.wav", "echec02.wav", "echec03.wav"} + bruit << "Ressources/"
        << QStringList{"echec01.wav", "echec02.wav", "echec03.wav"};
    // The folder is given in lower case with a backslash, though it was made as Ressources, and
    // must still be found.
    QTest::newRow("any case, Windows folder") << QStringList{"ECHEC07.WAV", "Echec_a.Wav"} << "ressources\\"
                                              << QStringList{"ECHEC07.WAV", "Echec_a.Wav"};
    QTest::newRow("one character is not enough")
        << QStringList{"echec1.wav"} << "Ressources/" << QStringList();
    QTest::newRow("empty folder") << QStringList() << "Ressources/" << QStringList();
    QTest::newRow("missing folder") << QStringList() << "Absent/" << QStringList();
  }
  void sonAuHasardTireChaqueFichier() {
    QFETCH(QStringList, fichiers);
    QFETCH(QString, dossierDonne);
    QFETCH(QStringList, attendus);
    QTemporaryDir t;
    QDir(t.path()).mkpath(QStringLiteral("Ressources"));
    for (const QString& f : fichiers) Cree(t.path() + QStringLiteral("/Ressources/") + f);
    // Values from 0 to just under 1, drawn 40 times, are expected to reach every listed file.
    HasardTest hasard({0.0, 0.13, 0.27, 0.41, 0.55, 0.69, 0.83, 0.97, 0.999999});

    QSet<QString> vus;
    for (int i = 0; i < 40; ++i) {
      const QString son = SonAuHasard(t.path() + QLatin1Char('/') + dossierDonne, QStringLiteral("echec"));
      if (attendus.isEmpty()) {
        QCOMPARE(son, QString());
        continue;
      }
      QVERIFY2(QFileInfo(son).isFile(), qPrintable(son));
      vus.insert(QFileInfo(son).fileName());
    }
    QCOMPARE(vus, QSet<QString>(attendus.begin(), attendus.end()));
  }

  void sonAuHasardGardeLesCentUnPremiers() {
    QTemporaryDir t;
    // 100 numbered names plus three letter names make 103 files. Draw 0 gives echec00.wav, and the
    // draw just under 1 gives echecA0.wav, the 101st name, so echecA1 and echecB0 are left out.
    for (int i = 0; i < 100; ++i)
      Cree(t.path() + QStringLiteral("/echec%1.wav").arg(i, 2, 10, QLatin1Char('0')));
    for (const char* n : {"echecA0.wav", "echecA1.wav", "echecB0.wav"})
      Cree(t.path() + QLatin1Char('/') + QLatin1String(n));
    HasardTest hasard({0.0, 0.999999});
    QCOMPARE(QFileInfo(SonAuHasard(t.path(), QStringLiteral("echec"))).fileName(),
             QStringLiteral("echec00.wav"));
    QCOMPARE(QFileInfo(SonAuHasard(t.path(), QStringLiteral("echec"))).fileName(),
             QStringLiteral("echecA0.wav"));
  }

  // Without any sound server or device, nothing may hang nor crash, and a waited sound ends: its
  // end comes once, from the event loop, within the safety wait.
  void sansPeripheriqueRienNeBloque_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("sansModule");
    QTest::newRow("missing file") << "absent.wav" << QByteArray() << false;
    QTest::newRow("not a sound") << "casse.wav" << QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24) << false;
    QTest::newRow("empty file") << "vide.wav" << QByteArray("") << false;
    QTest::newRow("a real short sound") << "court.wav" << Wav(300) << false;
    // Silent, but a screen waiting for the sound still goes on.
    QTest::newRow("sound module missing") << "court.wav" << Wav(300) << true;
  }
  void sansPeripheriqueRienNeBloque() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    QFETCH(bool, sansModule);
    QTemporaryDir t;
    const QString chemin = t.path() + QLatin1Char('/') + nom;
    if (nom != QLatin1String("absent.wav")) Cree(chemin, octets);
    // A socket path that does not exist leaves no sound server to reach.
    qputenv("PULSE_SERVER", (t.path() + QStringLiteral("/aucun-serveur")).toUtf8());

    MediaQt media(sansModule ? t.path() + QStringLiteral("/absent.so") : QStringLiteral(MODULE_SON));
    int fins = 0;
    media.JoueSonPuis(chemin, [&fins] { ++fins; });
    // The end must not be told inside the call; it must come later, from the event loop.
    QCOMPARE(fins, 0);
    // The extra 5 s over MediaQt's own kAttenteInconnue and kMargeAttente only allows for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(fins, 1, MediaQt::kAttenteInconnue + MediaQt::kMargeAttente + 5000);
    media.JoueSon(chemin);
    media.JoueMedia(chemin);
    media.JoueMedia(chemin);
    media.ArreteMedias();
    media.ArreteMedias();
    // Further plays and stops, and the deletion of what they scheduled, must not tell the first
    // sound's end a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(fins, 1);
    qunsetenv("PULSE_SERVER");
  }
};

QTEST_MAIN(TstMedia)
#include "tst_media.moc"
