#include <QtTest>
#include <cmath>
#include <csignal>
#include <memory>

#include "screen_services/media_qt.h"
#include "tests/aide_tests/services_test.h"

// Real playback on a private PulseAudio null sink: what the players send is recorded from the
// sink's monitor and measured.
class TstMediaReelle : public QObject {
  Q_OBJECT

  QTemporaryDir dossier_;
  QProcess serveur_;
  QProcess tenue_;
  QProcessEnvironment env_;
  QString parec_, parecord_, pactl_;
  MediaQt* media_ = nullptr;

  QString Chemin(const QString& nom) const { return dossier_.path() + QLatin1Char('/') + nom; }

  // The path of a tool, or a failure that names the package to install.
  static QString Outil(const QString& nom, const char* paquet, QString* manque) {
    const QString p = QStandardPaths::findExecutable(nom);
    if (p.isEmpty())
      *manque += QStringLiteral("%1 introuvable : installez le paquet %2 (scripts/install-deps.sh). ")
                     .arg(nom, QLatin1String(paquet));
    return p;
  }

  bool Lance(const QString& programme, const QStringList& arguments, QString* sortie = nullptr) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programme, arguments);
    const bool fini = p.waitForFinished(30000);
    if (sortie) *sortie = QString::fromLocal8Bit(p.readAll());
    return fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }

  // The ends told of a waited sound and when the first came. Shared: an end may still come after a
  // failed test has returned.
  struct Fins {
    int nombre = 0;
    qint64 apres = -1;  // milliseconds from the call to the first end
    QElapsedTimer chrono;
  };
  // Plays chemin as a waited effect sound, counting its ends in fins.
  void JoueEtCompte(const QString& chemin, const std::shared_ptr<Fins>& fins) {
    fins->chrono.start();
    media_->JoueSonPuis(chemin, [fins] {
      if (++fins->nombre == 1) fins->apres = fins->chrono.elapsed();
    });
  }

  struct Mesure {
    double niveau = -1;   // RMS level (0 to 1) of the loudest tenth of a second
    double secondes = 0;  // length of the recording
  };

  // Measures the 16-bit samples of a WAV that parecord wrote.
  static Mesure Analyse(const QString& wav) {
    Mesure m;
    const QByteArray o = Octets(wav);
    const qsizetype fmt = o.indexOf("fmt ");
    const qsizetype data = o.indexOf("data");
    if (fmt < 0 || data < 0 || o.size() < data + 8) return m;
    auto u16 = [&o](qsizetype i) { return quint16(uchar(o[i]) | uchar(o[i + 1]) << 8); };
    auto u32 = [&u16](qsizetype i) { return quint32(u16(i)) | quint32(u16(i + 2)) << 16; };
    const int canaux = u16(fmt + 10);
    const quint32 frequence = u32(fmt + 12);
    if (u16(fmt + 8) != 1 || u16(fmt + 22) != 16 || canaux < 1 || frequence == 0) return m;
    // A recording stopped by a signal may carry a wrong size: take what is there.
    const qsizetype n = (o.size() - (data + 8)) / 2;
    const qsizetype fenetre = qsizetype(frequence / 10) * canaux;
    m.niveau = 0;
    for (qsizetype debut = 0; debut < n; debut += fenetre) {
      const qsizetype fin = std::min(n, debut + fenetre);
      double somme = 0;
      for (qsizetype i = debut; i < fin; ++i) {
        const double v = qint16(u16(data + 8 + 2 * i)) / 32768.0;
        somme += v * v;
      }
      m.niveau = std::max(m.niveau, std::sqrt(somme / double(fin - debut)));
    }
    m.secondes = double(n) / canaux / frequence;
    return m;
  }

  // Records the sink while action runs and for the given time after it. With entendu, goes on
  // (up to 8 s) until that level is heard: a loaded machine may be slow to start a decoder.
  Mesure Enregistre(const QString& nom, int millisecondes, const std::function<void()>& action,
                    double entendu = -1) {
    const QString wav = Chemin(nom);
    QProcess enregistreur;
    enregistreur.setProcessEnvironment(env_);
    enregistreur.start(parecord_,
                       {QStringLiteral("--latency-msec=20"), QStringLiteral("--device=nullsink.monitor"),
                        QStringLiteral("--file-format=wav"), wav});
    if (!enregistreur.waitForStarted(5000)) return {};
    // Samples flow once the stream is connected.
    QElapsedTimer attente;
    attente.start();
    while (QFileInfo(wav).size() < 44 + 17640 && attente.elapsed() < 10000) QTest::qWait(20);
    action();
    QTest::qWait(millisecondes);
    QElapsedTimer ecoute;
    ecoute.start();
    while (entendu >= 0 && Analyse(wav).niveau <= entendu && ecoute.elapsed() < 8000) QTest::qWait(200);
    if (entendu >= 0) QTest::qWait(300);
    ::kill(pid_t(enregistreur.processId()), SIGINT);
    if (!enregistreur.waitForFinished(5000)) {
      enregistreur.kill();
      enregistreur.waitForFinished(2000);
    }
    return Analyse(wav);
  }

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dossier_.isValid());
    QString manque;
    const QString pulseaudio = Outil(QStringLiteral("pulseaudio"), "pulseaudio", &manque);
    const QString sox = Outil(QStringLiteral("sox"), "sox", &manque);
    parec_ = Outil(QStringLiteral("parec"), "pulseaudio-utils", &manque);
    parecord_ = Outil(QStringLiteral("parecord"), "pulseaudio-utils", &manque);
    pactl_ = Outil(QStringLiteral("pactl"), "pulseaudio-utils", &manque);
    QVERIFY2(manque.isEmpty(), qPrintable(manque));

    // A server of our own: private runtime folder and home, no session bus, anonymous socket.
    const QString run = Chemin(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(run));
    QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = Chemin(QStringLiteral("native"));
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    env_.insert(QStringLiteral("HOME"), dossier_.path());
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), Chemin(QStringLiteral("config")));
    env_.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env_.remove(QStringLiteral("PULSE_SERVER"));
    serveur_.setProcessEnvironment(env_);
    serveur_.setProcessChannelMode(QProcess::MergedChannels);
    serveur_.start(
        pulseaudio,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=nullsink"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socket)});
    QVERIFY2(serveur_.waitForStarted(10000), "pulseaudio ne démarre pas");
    env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    QString info;
    bool pret = false;
    for (int essai = 0; essai < 100 && !pret && serveur_.state() == QProcess::Running; ++essai) {
      QTest::qWait(100);
      pret = QFile::exists(socket) && Lance(pactl_, {QStringLiteral("info")}, &info);
    }
    QVERIFY2(pret, qPrintable(QStringLiteral("Le serveur PulseAudio n'a pas démarré : ") +
                              QString::fromLocal8Bit(serveur_.readAll()) + info));

    // A monitor stream held open for the whole test keeps the null sink at a short latency, so that
    // what it records follows what is played (otherwise it works two seconds at a time).
    tenue_.setProcessEnvironment(env_);
    tenue_.setStandardOutputFile(Chemin(QStringLiteral("tenue.raw")));
    tenue_.start(parec_, {QStringLiteral("--latency-msec=20"), QStringLiteral("--device=nullsink.monitor")});
    QVERIFY2(tenue_.waitForStarted(5000), "parec ne démarre pas");
    QElapsedTimer attente;
    attente.start();
    while (QFileInfo(Chemin(QStringLiteral("tenue.raw"))).size() < 17640 && attente.elapsed() < 10000)
      QTest::qWait(20);
    QVERIFY2(QFileInfo(Chemin(QStringLiteral("tenue.raw"))).size() >= 17640,
             "Le moniteur du puits nul ne donne aucun échantillon.");

    // Our own process plays through that server.
    for (const char* nom : {"XDG_RUNTIME_DIR", "PULSE_SERVER"})
      qputenv(nom, env_.value(QString::fromLatin1(nom)).toLocal8Bit());

    // Tones made for the test: two long ones (WAV and MP3), a short one, an effect.
    const struct {
      const char* nom;
      const char* secondes;
      const char* frequence;
    } sons[] = {{"long.wav", "8", "440"},
                {"long.mp3", "8", "440"},
                {"court.wav", "0.4", "660"},
                {"effet.wav", "1.2", "440"}};
    for (const auto& son : sons) {
      QString sortie;
      QVERIFY2(
          Lance(sox,
                {QStringLiteral("-n"), Chemin(QLatin1String(son.nom)), QStringLiteral("synth"),
                 QLatin1String(son.secondes), QStringLiteral("sine"), QLatin1String(son.frequence)},
                &sortie),
          qPrintable(QStringLiteral("sox ne produit pas %1 (le MP3 demande le paquet libsox-fmt-mp3) : %2")
                         .arg(QLatin1String(son.nom), sortie)));
    }
    media_ = new MediaQt(QStringLiteral(MODULE_SON));
  }

  void cleanupTestCase() {
    delete media_;
    media_ = nullptr;
    qunsetenv("PULSE_SERVER");
    if (tenue_.state() != QProcess::NotRunning) {
      tenue_.terminate();
      if (!tenue_.waitForFinished(5000)) tenue_.kill();
      tenue_.waitForFinished(2000);
    }
    if (serveur_.state() != QProcess::NotRunning) {
      serveur_.terminate();
      if (!serveur_.waitForFinished(5000)) serveur_.kill();
      serveur_.waitForFinished(2000);
    }
  }

  void joueEntendPuisArrete_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("WAV") << "long.wav";
    QTest::newRow("MP3") << "long.mp3";
  }
  void joueEntendPuisArrete() {
    QFETCH(QString, fichier);
    const Mesure joue =
        Enregistre(fichier + QStringLiteral(".joue.wav"), 1500, [&] { media_->JoueMedia(Chemin(fichier)); }, 0.05);
    QVERIFY2(joue.niveau > 0.05,
             qPrintable(QStringLiteral("niveau %1 sur %2 s").arg(joue.niveau).arg(joue.secondes)));

    media_->ArreteMedias();
    QTest::qWait(300);
    const Mesure apres = Enregistre(fichier + QStringLiteral(".arrete.wav"), 1000, [] {});
    QVERIFY2(apres.secondes > 0.5, qPrintable(QStringLiteral("enregistrement de %1 s").arg(apres.secondes)));
    QVERIFY2(apres.niveau >= 0 && apres.niveau < 0.002,
             qPrintable(QStringLiteral("niveau après l'arrêt : %1").arg(apres.niveau)));
  }

  void unNouveauSonArreteLAncien() {
    media_->JoueMedia(Chemin(QStringLiteral("long.wav")));
    QTest::qWait(500);
    media_->JoueMedia(Chemin(QStringLiteral("court.wav")));
    // The short sound is over after 0.4 s (allowing a slow start); the long one would still play
    // for seconds.
    QTest::qWait(2500);
    const Mesure m = Enregistre(QStringLiteral("remplace.wav"), 1000, [] {});
    QVERIFY2(m.secondes > 0.5, qPrintable(QStringLiteral("enregistrement de %1 s").arg(m.secondes)));
    QVERIFY2(m.niveau >= 0 && m.niveau < 0.002, qPrintable(QStringLiteral("niveau : %1").arg(m.niveau)));
    media_->ArreteMedias();
  }

  // A waited effect sound is heard whole before its end is told; the screen channel plays the
  // same sound less loudly.
  void joueSonPuisAttendLaFinEtLeCanalEcranJoueMoinsFort() {
    const auto fins = std::make_shared<Fins>();
    int finsAuRetour = -1;
    const auto joue = [&] {
      JoueEtCompte(Chemin(QStringLiteral("effet.wav")), fins);
      finsAuRetour = fins->nombre;
    };
    const Mesure effet = Enregistre(QStringLiteral("effet.rec.wav"), 200, joue, 0.05);
    QCOMPARE(finsAuRetour, 0);
    QVERIFY2(effet.niveau > 0.05, qPrintable(QStringLiteral("niveau %1").arg(effet.niveau)));
    QTRY_COMPARE_WITH_TIMEOUT(fins->nombre, 1, 1200 + MediaQt::kMargeAttente + 5000);
    // Told only once the 1.2 s sound had been played.
    QVERIFY2(fins->apres >= 1000, qPrintable(QString::number(fins->apres)));

    // The same sound on the screen channel, at 0.9 of the full volume.
    const Mesure ecran = Enregistre(QStringLiteral("ecran.rec.wav"), 1400,
                                    [&] { media_->JoueMedia(Chemin(QStringLiteral("effet.wav"))); }, 0.05);
    const double rapport = ecran.niveau / effet.niveau;
    QVERIFY2(rapport > 0.85 && rapport < 0.95, qPrintable(QString::number(rapport)));
    media_->ArreteMedias();
    QCOMPARE(fins->nombre, 1);
  }

  // The end of a waited sound comes once, from the event loop, whatever ends it: the sound's own
  // end, a file that cannot be played, or a cut while it is heard.
  void joueSonPuisAppelleFinUneFois_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("coupe");  // what cuts the sound once it is heard; empty: nothing
    QTest::addColumn<int>("auPlusTot");  // milliseconds after the call
    QTest::newRow("played to its end") << "court.wav" << QString() << 300;
    QTest::newRow("missing file") << "absent.wav" << QString() << 0;
    QTest::newRow("not a sound") << "casse.wav" << QString() << 0;
    QTest::newRow("cut by ArreteMedias") << "long.wav" << QStringLiteral("ArreteMedias") << 0;
    QTest::newRow("cut by another waited sound") << "long.wav" << QStringLiteral("JoueSonPuis") << 0;
    QTest::newRow("cut by another effect sound") << "long.wav" << QStringLiteral("JoueSon") << 0;
  }
  void joueSonPuisAppelleFinUneFois() {
    QFETCH(QString, fichier);
    QFETCH(QString, coupe);
    QFETCH(int, auPlusTot);
    EcritOctets(Chemin(QStringLiteral("casse.wav")), QByteArray("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
    const auto fins = std::make_shared<Fins>();
    const auto suivante = std::make_shared<Fins>();
    int finsAuRetour = -1;
    const auto joue = [&] {
      JoueEtCompte(Chemin(fichier), fins);
      finsAuRetour = fins->nombre;
    };
    if (coupe.isEmpty()) {
      joue();
      QCOMPARE(finsAuRetour, 0);
      QTRY_COMPARE_WITH_TIMEOUT(fins->nombre, 1, MediaQt::kAttenteInconnue + MediaQt::kMargeAttente + 5000);
    } else {
      const Mesure m = Enregistre(fichier + QStringLiteral(".coupe.wav"), 0, joue, 0.05);
      QCOMPARE(finsAuRetour, 0);
      QVERIFY2(m.niveau > 0.05, qPrintable(QStringLiteral("niveau %1").arg(m.niveau)));
      QCOMPARE(fins->nombre, 0);
      const QString court = Chemin(QStringLiteral("court.wav"));
      if (coupe == QLatin1String("ArreteMedias"))
        media_->ArreteMedias();
      else if (coupe == QLatin1String("JoueSonPuis"))
        JoueEtCompte(court, suivante);
      else
        media_->JoueSon(court);
      QCOMPARE(fins->nombre, 0);
      // Long before the 8 s sound could have ended.
      QTRY_COMPARE_WITH_TIMEOUT(fins->nombre, 1, 3000);
    }
    QVERIFY2(fins->apres >= auPlusTot, qPrintable(QString::number(fins->apres)));
    // Nothing left that could end it a second time.
    media_->ArreteMedias();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(fins->nombre, 1);
    if (coupe == QLatin1String("JoueSonPuis")) QTRY_COMPARE(suivante->nombre, 1);
  }
};

QTEST_MAIN(TstMediaReelle)
#include "tst_media_reelle.moc"
