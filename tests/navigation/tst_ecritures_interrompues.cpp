#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include "navigation/resultats.h"
#include "tests/aide_tests/services_test.h"
#include "tests/navigation/lignes_ecrivain.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// A pupil's results are appended by ecrivain_resultats, a process of its own that goes through
// AjouteLigneCompte as the module runner does; here it is killed at any moment, run twice at
// once, or given a full disk, and the account must come out whole every time.

namespace {

const QString Compte = QStringLiteral("USR_dupont");
const QString Ecrivain = QStringLiteral(ECRIVAIN_RESULTATS);
const QString MessageRefus = QStringLiteral("Le résultat n'a pas pu être enregistré");

// The two folders of a station, as the program sets them.
struct Poste {
  QTemporaryDir racine;
  QString bilans, sorties;

  Poste() {
    bilans = racine.path() + QStringLiteral("/bilan/");
    sorties = racine.path() + QStringLiteral("/sorties/");
    QDir().mkpath(bilans);
    QDir().mkpath(sorties);
    DossierBilans = bilans;
    DossierSorties = sorties;
  }
  ~Poste() {
    DossierBilans.clear();
    DossierSorties.clear();
  }
  Poste(const Poste&) = delete;
  Poste& operator=(const Poste&) = delete;

  QString CheminCompte(const QString& nom = Compte) const { return bilans + nom + QStringLiteral(".txt"); }

  // An account that already holds about taille bytes of results, as after a school year.
  QByteArray Remplit(qsizetype taille, const QString& nom = Compte) const {
    QByteArray octets("[ID]dupont\r\n[GRP]CM1\r\n");
    for (int i = 0; octets.size() < taille; ++i)
      octets += EncodeCp1252(LigneEcrivain(QStringLiteral("avant"), i) + CRLF);
    EcritOctets(CheminCompte(nom), octets);
    return octets;
  }

  // Every entry of a folder but the ones given.
  static QStringList Restes(const QString& dossier, const QStringList& attendus) {
    QStringList noms = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& a : attendus) noms.removeAll(a);
    return noms;
  }
};

// What a writer reported before it ended or was killed.
struct Rapport {
  QList<int> ecrits, refuses;
  QString erreurs;
  bool tue = false;
  int code = -1;
};

// dejaLu: what the test read of stdout while the writer ran.
Rapport LitRapport(QProcess& p, const QString& id, const QByteArray& dejaLu = QByteArray()) {
  Rapport r;
  for (const QByteArray& l : (dejaLu + p.readAllStandardOutput()).split('\n')) {
    const QList<QByteArray> mots = l.split(' ');
    if (mots.size() != 3 || QString::fromUtf8(mots[1]) != id) continue;
    (mots[0] == "ecrit" ? r.ecrits : r.refuses) << mots[2].toInt();
  }
  r.erreurs = QString::fromUtf8(p.readAllStandardError());
  r.tue = p.exitStatus() == QProcess::CrashExit;
  r.code = p.exitCode();
  return r;
}

QStringList Arguments(const Poste& poste, const QString& id, int nombre) {
  return {poste.bilans, poste.sorties, Compte, id, QString::number(nombre)};
}

// "The next start": only the pending results.
QStringList ArgumentsDemarrage(const Poste& poste) {
  return {poste.bilans, poste.sorties, QStringLiteral("--attente-seulement")};
}

Rapport Execute(const QString& programme, const QStringList& arguments, const QString& id) {
  QProcess p;
  p.start(programme, arguments);
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
  }
  return LitRapport(p, id);
}

// The middle of the last values, 1 ms at least.
qint64 Mediane(QList<qint64> valeurs) {
  if (valeurs.isEmpty()) return 1;
  valeurs = valeurs.mid(qMax<qsizetype>(0, valeurs.size() - 31));
  std::sort(valeurs.begin(), valeurs.end());
  return qMax<qint64>(1, valeurs[valeurs.size() / 2]);
}

QList<int> JusquA(int nombre) {
  QList<int> l;
  for (int i = 0; i < nombre; ++i) l << i;
  return l;
}

// The account as a reader finds it: the older bytes first, exactly, then whole lines, each ended
// by CR LF, each one exactly as its writer made it, each writer's numbers in order and none twice.
// Each writer's numbers go to numeros, and when asked, the writers in the order of their runs
// of lines to ordre. Empty when all is well, otherwise what is wrong.
QString VerifieCompte(const QByteArray& octets, const QByteArray& avant, QHash<QString, QList<int>>* numeros,
                      QStringList* ordre = nullptr) {
  numeros->clear();
  if (ordre) ordre->clear();
  if (!octets.startsWith(avant)) return QStringLiteral("the older bytes have changed");
  const QByteArray suite = octets.mid(avant.size());
  if (suite.isEmpty()) return {};
  if (!suite.endsWith("\r\n")) return QStringLiteral("the last line has no CR LF: a half line");
  QList<QByteArray> lignes = suite.split('\n');
  lignes.removeLast();
  for (const QByteArray& brute : std::as_const(lignes)) {
    if (!brute.endsWith('\r') || brute.count('\r') != 1)
      return QStringLiteral("a line is not ended by CR LF: ") + QString::fromLatin1(brute.left(80));
    QString id;
    int n = 0;
    if (!LitLigneEcrivain(DecodeCp1252(brute.chopped(1)), &id, &n))
      return QStringLiteral("a damaged line: ") + QString::fromLatin1(brute.left(80));
    QList<int>& liste = (*numeros)[id];
    if (!liste.isEmpty() && liste.last() >= n)
      return QStringLiteral("line %1 of %2 comes twice or out of order").arg(n).arg(id);
    liste << n;
    if (ordre && (ordre->isEmpty() || ordre->last() != id)) *ordre << id;
  }
  if (LitFichier(DossierBilans + Compte + QStringLiteral(".txt")).isEmpty())
    return QStringLiteral("the account does not read");
  return {};
}

// The pending file as GardeEnAttente writes it, for the lines of one writer.
QByteArray AttenteDe(const QString& fichier, const QString& id, const QList<int>& numeros) {
  QString texte;
  for (int n : numeros) texte += fichier + QLatin1Char('\t') + LigneEcrivain(id, n) + CRLF;
  return EncodeCp1252(texte);
}

}  // namespace

class TstEcrituresInterrompues : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(QFileInfo(Ecrivain).isExecutable(), qPrintable(Ecrivain));
  }

  // The writer is killed (SIGKILL) hundreds of times, before, during and after its writes. Each
  // time: the account reads, every line in it is whole and in order, every line reported written
  // is there once, and nothing is left that would stop the next writer.
  void ecrivainTue() {
    const int tours = qEnvironmentVariableIsSet("ORVALIS_TOURS_ECRIVAIN_TUE")
                          ? qEnvironmentVariableIntValue("ORVALIS_TOURS_ECRIVAIN_TUE")
                          : 300;
    constexpr int kLignes = 2;
    DialoguesTest dialogues;
    Poste poste;
    // Large enough for a write to take a while, so that kills land inside it.
    const QByteArray avant = poste.Remplit(300 * 1024);
    const QStringList attendus{Compte + QStringLiteral(".txt")};

    // The kills follow the writer's own pace here (sanitizers and a busy disk make it slower):
    // how long it takes to start and write its first line, and each further line.
    QList<qint64> premieres, suivantes;
    QRandomGenerator hasard(20240315);
    QHash<QString, QList<int>> attenduParEcrivain;
    QStringList ordreAttendu;
    int avantEcriture = 0, pendant = 0, apres = 0, verrousLaisses = 0, verrousVides = 0;
    QSet<QString> temporaires;
    for (int tour = -3; tour < tours; ++tour) {
      // Three whole runs first, to learn the pace; then kills after the k-th reported line,
      // k drawn in 0..kLignes (kLignes: not killed), within the time the next write takes.
      const QString id = QStringLiteral("t%1").arg(tour);
      const int k = tour < 0 ? kLignes : static_cast<int>(hasard.bounded(kLignes + 1));
      QProcess p;
      QElapsedTimer chrono;
      p.start(Ecrivain, Arguments(poste, id, kLignes));
      QVERIFY(p.waitForStarted());
      chrono.start();
      QByteArray lu;
      qint64 dernier = 0;
      for (int lignes = 0; lignes < k && p.waitForReadyRead(60000);) {
        while (p.canReadLine()) {
          lu += p.readLine();
          (lignes++ == 0 ? premieres : suivantes) << chrono.elapsed() - dernier;
          dernier = chrono.elapsed();
        }
      }
      if (k < kLignes) {
        const qint64 pas = k == 0 ? Mediane(premieres) : Mediane(suivantes);
        const qint64 reste = hasard.bounded(pas + 1) - (chrono.elapsed() - dernier);
        if (p.state() != QProcess::NotRunning && !p.waitForFinished(static_cast<int>(qMax<qint64>(0, reste))))
          p.kill();
      }
      if (p.state() != QProcess::NotRunning) QVERIFY(p.waitForFinished(120000));
      const Rapport r = LitRapport(p, id, lu);
      // A writer that failed says so here. A kill during the leak check at the end of a
      // sanitized run makes the sanitizer's helper complain ("==pid==..."): not ours.
      QString erreurs = r.erreurs;
      if (r.tue) erreurs.remove(QRegularExpression(QStringLiteral("^==\\d+==.*\n?"), QRegularExpression::MultilineOption));
      QVERIFY2(erreurs.isEmpty() && r.refuses.isEmpty() && (r.tue || r.code == 0),
               qPrintable(QStringLiteral("round %1: %2").arg(tour).arg(r.erreurs)));

      QHash<QString, QList<int>> numeros;
      QStringList ordre;
      const QString defaut = VerifieCompte(Octets(poste.CheminCompte()), avant, &numeros, &ordre);
      QVERIFY2(defaut.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(tour).arg(defaut)));
      // Its lines are the first ones, none missing: the reported ones, and at most one more
      // (killed after its write, before saying so).
      const QList<int> ecrits = numeros.value(id);
      QVERIFY2(ecrits == JusquA(static_cast<int>(ecrits.size())), qPrintable(id));
      QVERIFY2(r.ecrits == ecrits || r.ecrits == ecrits.mid(0, ecrits.size() - 1),
               qPrintable(QStringLiteral("round %1: reported %2, found %3").arg(tour).arg(r.ecrits.size()).arg(ecrits.size())));
      if (!ecrits.isEmpty()) {
        attenduParEcrivain.insert(id, ecrits);
        ordreAttendu << id;
      }
      QCOMPARE(numeros, attenduParEcrivain);
      // Each run's lines together, after those of the runs before.
      QCOMPARE(ordre, ordreAttendu);

      // Nothing else is left but the killed writer's locks, and a kill between the two steps
      // of the atomic write (the new file linked under a temporary name, then renamed over the
      // account) leaves that file beside the account: it is never read as an account and
      // stops nobody, so it is only counted.
      for (const QString& dossier : {poste.bilans, poste.sorties}) {
        QStringList restes = Poste::Restes(dossier, attendus);
        restes.removeIf([&](const QString& nom) {
          static const QRegularExpression temporaire(QStringLiteral("^USR_dupont\\.txt\\.[A-Za-z]{6}$"));
          if (!temporaire.match(nom).hasMatch()) return nom.endsWith(QLatin1String(".lock"));
          temporaires.insert(nom);
          return true;
        });
        QVERIFY2(restes.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(tour).arg(restes.join(QLatin1Char(' ')))));
      }
      for (const QString& dossier : {poste.bilans, poste.sorties}) {
        for (const QString& v : Poste::Restes(dossier, {}).filter(QStringLiteral(".lock"))) {
          ++verrousLaisses;
          // Killed between creating its lock and writing its name in it.
          if (QFileInfo(dossier + v).size() == 0) ++verrousVides;
        }
      }

      // The next writer after a kill is neither stopped nor held back by what the killed one
      // left: its line goes in, after a line that was pending for the account (which needs the
      // pending file's lock), and nobody is told anything.
      if (r.tue) {
        const QString attente = QStringLiteral("attente%1").arg(tour), suivant = QStringLiteral("suivant%1").arg(tour);
        QVERIFY(EcritFichier(FichierResultatsEnAttente(), attendus[0] + QLatin1Char('\t') + LigneEcrivain(attente, 0) + CRLF));
        QVERIFY2(AjouteLigneCompte(Compte, QStringLiteral(".txt"), LigneEcrivain(suivant, 0)),
                 qPrintable(QStringLiteral("round %1").arg(tour)));
        QVERIFY2(dialogues.messages.isEmpty(), qPrintable(dialogues.messages.value(0).texte));
        QVERIFY2(Octets(poste.CheminCompte())
                     .endsWith(EncodeCp1252(LigneEcrivain(attente, 0) + CRLF + LigneEcrivain(suivant, 0) + CRLF)),
                 qPrintable(QStringLiteral("round %1").arg(tour)));
        attenduParEcrivain.insert(attente, {0});
        attenduParEcrivain.insert(suivant, {0});
        ordreAttendu << attente << suivant;
      }
      QCOMPARE(Poste::Restes(poste.sorties, {}), QStringList());
      QCOMPARE(Poste::Restes(poste.bilans, attendus).filter(QStringLiteral(".lock")), QStringList());

      if (tour < 0)
        continue;
      else if (!r.tue)
        ++apres;
      else if (ecrits.isEmpty())
        ++avantEcriture;
      else
        ++pendant;
    }
    qInfo("%d rounds, %lld ms to the first line, %lld ms a line: %d killed before any line was "
          "in, %d after some, %d not killed; %d locks left (%d empty), %d temporary files left",
          tours, Mediane(premieres), Mediane(suivantes), avantEcriture, pendant, apres, verrousLaisses,
          verrousVides, static_cast<int>(temporaires.size()));
    // The draws must cover every moment, or the rounds prove less than they say.
    if (tours >= 100) QVERIFY(avantEcriture > 0 && pendant > 0 && apres > 0);
  }

  // Two writers append to the same account at the same time: every line of both, once, whole,
  // each writer's lines in its own order.
  void deuxEcrivains() {
    constexpr int kLignes = 200;
    Poste poste;
    const QByteArray avant = poste.Remplit(20 * 1024);
    QProcess a, b;
    a.start(Ecrivain, Arguments(poste, QStringLiteral("a"), kLignes));
    b.start(Ecrivain, Arguments(poste, QStringLiteral("b"), kLignes));
    QVERIFY(a.waitForFinished(300000));
    QVERIFY(b.waitForFinished(300000));
    for (auto [p, id] : {std::pair{&a, QStringLiteral("a")}, std::pair{&b, QStringLiteral("b")}}) {
      const Rapport r = LitRapport(*p, id);
      QVERIFY2(!r.tue && r.code == 0, qPrintable(r.erreurs));
      QVERIFY2(r.erreurs.isEmpty(), qPrintable(r.erreurs));
      QCOMPARE(r.ecrits, JusquA(kLignes));
    }
    QHash<QString, QList<int>> numeros;
    QStringList ordre;
    const QString defaut = VerifieCompte(Octets(poste.CheminCompte()), avant, &numeros, &ordre);
    QVERIFY2(defaut.isEmpty(), qPrintable(defaut));
    qInfo("%d runs of lines from one writer", static_cast<int>(ordre.size()));
    QCOMPARE(numeros.value(QStringLiteral("a")), JusquA(kLignes));
    QCOMPARE(numeros.value(QStringLiteral("b")), JusquA(kLignes));
    QCOMPARE(Poste::Restes(poste.bilans, {Compte + QStringLiteral(".txt")}), QStringList());
    QCOMPARE(Poste::Restes(poste.sorties, {}), QStringList());
  }

  // The disk is full: the append is refused, the account stays as it was, the line waits in the
  // pending file and the user is told. The next start, with space again, delivers it once.
  // Below 16 KB, Qt buffers a write, and a buffered write that fails at commit() went unnoticed:
  // the account was replaced by its first bytes, and the line reported written.
  void disquePlein_data() {
    QTest::addColumn<bool>("tmpfs");
    QTest::addColumn<int>("taille");  // of the account
    QTest::addColumn<int>("limite");  // tmpfs: bytes left free; otherwise the largest file size
    QTest::addColumn<int>("raison");  // the system's reason, which the user is given
    QTest::newRow("account folder on a full tmpfs") << true << 200 * 1024 << 8192 << ENOSPC;
    QTest::newRow("small account on a full tmpfs") << true << 1000 << 4096 << ENOSPC;
    QTest::newRow("file size limit") << false << 200 * 1024 << 200 * 1024 << EFBIG;
    QTest::newRow("small account, file size limit") << false << 1000 << 500 << EFBIG;
  }
  void disquePlein() {
    QFETCH(bool, tmpfs);
    QFETCH(int, taille);
    QFETCH(int, limite);
    QFETCH(int, raison);
    Poste poste;
    const QByteArray avant = poste.Remplit(taille);
    const QString id = QStringLiteral("plein");
    const QString fichier = Compte + QStringLiteral(".txt");
    QString programme = Ecrivain;
    QStringList arguments = Arguments(poste, id, 1);
    QTemporaryDir copie;  // what the full folder held, seen from outside the mount
    if (tmpfs) {
      if (::geteuid() != 0) QSKIP("Mounting a tmpfs needs root (unshare -m).");
      const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
      if (unshare.isEmpty()) QSKIP("unshare (util-linux) is not installed.");
      QProcess essai;
      essai.start(unshare, {QStringLiteral("-m"), QStringLiteral("mount"), QStringLiteral("-t"), QStringLiteral("tmpfs"),
                            QStringLiteral("-o"), QStringLiteral("size=64k"), QStringLiteral("tmpfs"), copie.path()});
      if (!essai.waitForFinished() || essai.exitStatus() != QProcess::NormalExit || essai.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("Mounting a tmpfs is not permitted here: ") +
                         QString::fromLocal8Bit(essai.readAllStandardError()).trimmed()));
      // In a mount namespace of its own: the account folder becomes a small tmpfs holding a copy
      // of the account, filled up but for a page or two (the lock fits, the new account does not).
      EcritOctets(copie.path() + QStringLiteral("/modele"), avant);
      const QString script = QStringLiteral(
          "b=\"$1\"; c=\"$2\"; shift 2\n"
          "mount -t tmpfs -o size=1m tmpfs \"$b\" || exit 90\n"
          "cp \"$c/modele\" \"$b/%1\" || exit 91\n"
          "cat /dev/zero > \"$b/remplissage\" 2>/dev/null\n"
          "truncate -s -%2 \"$b/remplissage\" || exit 92\n"
          "\"$@\"; rc=$?\n"
          "cp \"$b/%1\" \"$c/%1\"; ls -A \"$b\" > \"$c/liste\"\n"
          "exit $rc\n")
                                 .arg(fichier)
                                 .arg(limite);
      arguments = QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                              QStringLiteral("sh"), poste.bilans, copie.path(), Ecrivain} +
                  arguments;
      programme = unshare;
    } else {
      // The grown account cannot be written; the pending file is smaller.
      arguments << QStringLiteral("--limite-taille") << QString::number(limite);
    }

    const Rapport r = Execute(programme, arguments, id);
    QVERIFY2(!r.tue && r.code == 0, qPrintable(QStringLiteral("%1 %2").arg(r.code).arg(r.erreurs)));
    QVERIFY(r.ecrits.isEmpty());
    QCOMPARE(r.refuses, QList<int>{0});
    QVERIFY2(r.erreurs.contains(MessageRefus) && r.erreurs.contains(QStringLiteral("Il est gardé dans")) &&
                 r.erreurs.contains(QStringLiteral("(%1)").arg(qt_error_string(raison))),
             qPrintable(r.erreurs));
    if (tmpfs) {
      QVERIFY2(r.erreurs.contains(poste.bilans + fichier), qPrintable(r.erreurs));
      QCOMPARE(Octets(copie.path() + QLatin1Char('/') + fichier), avant);
      QStringList liste = QString::fromUtf8(Octets(copie.path() + QStringLiteral("/liste"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      liste.sort();
      QCOMPARE(liste, (QStringList{fichier, QStringLiteral("remplissage")}));
    }
    QCOMPARE(Octets(poste.CheminCompte()), avant);
    QCOMPARE(Poste::Restes(poste.bilans, {fichier}), QStringList());
    QCOMPARE(Octets(FichierResultatsEnAttente()), AttenteDe(fichier, id, {0}));

    // A new start of the program, with space again.
    const Rapport demarrage = Execute(Ecrivain, ArgumentsDemarrage(poste), id);
    QVERIFY2(!demarrage.tue && demarrage.code == 0 && demarrage.erreurs.isEmpty(), qPrintable(demarrage.erreurs));
    QCOMPARE(Octets(poste.CheminCompte()), avant + EncodeCp1252(LigneEcrivain(id, 0) + CRLF));
    QCOMPARE(Poste::Restes(poste.sorties, {}), QStringList());
    QCOMPARE(Poste::Restes(poste.bilans, {fichier}), QStringList());
  }

  // Two stations start at once with the same pending file: each line reaches its account once,
  // in order, and the pending file is gone.
  void deuxDemarragesALaFois() {
    constexpr int kTours = 20, kLignes = 60;
    const QStringList fichiers{QStringLiteral("USR_a.txt"), QStringLiteral("USR_b.txt"), QStringLiteral("USR_a.dat")};
    for (int tour = 0; tour < kTours; ++tour) {
      Poste poste;
      QString attente;
      for (int n = 0; n < kLignes; ++n) {
        const QString& f = fichiers[n % fichiers.size()];
        attente += f + QLatin1Char('\t') + LigneEcrivain(f, n) + CRLF;
      }
      QVERIFY(EcritFichier(FichierResultatsEnAttente(), attente));
      QProcess a, b;
      a.start(Ecrivain, ArgumentsDemarrage(poste));
      b.start(Ecrivain, ArgumentsDemarrage(poste));
      QVERIFY(a.waitForFinished(120000));
      QVERIFY(b.waitForFinished(120000));
      for (QProcess* p : {&a, &b}) {
        const Rapport r = LitRapport(*p, QString());
        QVERIFY2(!r.tue && r.code == 0 && r.erreurs.isEmpty(), qPrintable(r.erreurs));
      }
      for (int i = 0; i < fichiers.size(); ++i) {
        QString attendu;
        for (int n = i; n < kLignes; n += static_cast<int>(fichiers.size()))
          attendu += LigneEcrivain(fichiers[i], n) + CRLF;
        QCOMPARE(Octets(poste.bilans + fichiers[i]), EncodeCp1252(attendu));
      }
      QCOMPARE(Poste::Restes(poste.sorties, {}), QStringList());
    }
  }
};

QTEST_GUILESS_MAIN(TstEcrituresInterrompues)
#include "tst_ecritures_interrompues.moc"
