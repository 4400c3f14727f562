// Re-indexing a course of 300 modules: Reindexe against a shell loop of "unzip -p" reading each
// module's script.dat from the same archives. Goal: at most 0.2 times the loop.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "archives_transfers/zip/encapsulation_zip.h"
#include "authoring/modules/modele_modules.h"
#include "bench/rapport_median.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Reindexe must report exactly this many indexes on each iteration, or BM_Reindexe stops with an
// error; 300 archives of 12 screens give 3,600 screen files and 300 scripts to zip before any
// timing starts.
constexpr int kModules = 300;
constexpr int kEcrans = 12;

// Keeps the temporary root alive for the whole run, since DossierCours points inside it; main
// resets it only after benchmark::Shutdown, so the folder outlives both benchmarks.
std::unique_ptr<QTemporaryDir> g_racine;

// A course whose "mod/" holds kModules archives of kEcrans screens and their script each.
bool PrepareCours() {
  g_racine = std::make_unique<QTemporaryDir>();
  if (!g_racine->isValid()) return false;
  // DossierCours is the global both benchmarks read: Reindexe uses it directly, and the shell loop
  // gets its "mod" folder as $1.
  DossierCours = g_racine->filePath(QStringLiteral("cours")) + QLatin1Char('/');
  const QString mod = DossierCours + QStringLiteral("mod/");
  const QString source = g_racine->filePath(QStringLiteral("source")) + QLatin1Char('/');
  QDir().mkpath(mod);
  for (int m = 0; m < kModules; ++m) {
    // The source folder is emptied and rebuilt for each module, so each archive holds only its own
    // 12 screens and script, not files left from the module before.
    QDir(source).removeRecursively();
    QDir().mkpath(source);
    QString script = QStringLiteral("[TITRE]Leçon %1 - les animaux de la ferme\r\n[DATES]2024/03/15\r\n").arg(m);
    for (int e = 0; e < kEcrans; ++e) {
      // Module padded to three digits, screen to two: module 7, screen 3 gives
      // "TRO_ABC_B100703.txt".
      const QString ecran = QStringLiteral("TRO_ABC_B1%1%2.txt").arg(m, 3, 10, QLatin1Char('0')).arg(e, 2, 10, QLatin1Char('0'));
      script += QStringLiteral("[%1]Écran %2|%3\r\n").arg(e, 2, 10, QLatin1Char('0')).arg(e).arg(ecran);
      QString texte = QStringLiteral("[TITRE]Écran %1\r\n").arg(e);
      // Thirty tagged lines per screen give each screen file some bulk for the zip to compress.
      for (int l = 0; l < 30; ++l) texte += QStringLiteral("[T%1]Le chat de la voisine mange une souris grise.\r\n").arg(l);
      if (!EcritFichier(source + ecran, texte)) return false;
    }
    if (!EcritFichier(source + QStringLiteral("script.dat"), script)) return false;
    // Four-digit padding, e.g. m = 42 gives MOD_ABC_0042.zip; the shell loop's MOD*.zip glob
    // matches every one of these names.
    const ResultatZip r = ZippeDossier(source, mod + QStringLiteral("MOD_ABC_%1.zip").arg(m, 4, 10, QLatin1Char('0')));
    if (!r.ok()) {
      std::fprintf(stderr, "%s\n", qPrintable(r.message));
      return false;
    }
  }
  std::printf("Cours : %d modules de %d écrans\n", kModules, kEcrans);
  return true;
}

void BM_Reindexe(benchmark::State& state) {
  for (auto _ : state) {
    const ResultatIndex r = Reindexe();
    // RapportMedianes ignores runs with error_occurred, so an incomplete reindexation prints no
    // ratio rather than a misleading one.
    if (!r.ok || r.indexes != kModules) {
      state.SkipWithError("réindexation incomplète");
      break;
    }
  }
}
BENCHMARK(BM_Reindexe)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a script would do: one unzip process per archive, reading its script.
void BM_BoucleUnzip(benchmark::State& state) {
  // Without unzip on the PATH the loop would only time failures, so the benchmark is skipped and
  // no ratio is printed.
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
    state.SkipWithError("unzip (Info-ZIP) absent");
    return;
  }
  // With "sh -c", the word after the script becomes $0 and the folder becomes $1; the quotes keep
  // paths with spaces whole, and the output goes to /dev/null so printing the scripts is not
  // timed.
  const QString boucle = QStringLiteral("for f in \"$1\"/MOD*.zip; do unzip -p \"$f\" script.dat; done > /dev/null");
  const QStringList arguments{QStringLiteral("-c"), boucle, QStringLiteral("sh"), DossierCours + QStringLiteral("mod")};
  for (auto _ : state) {
    // The exit status is the shell's, which is that of the last unzip in the loop.
    if (QProcess::execute(QStringLiteral("/bin/sh"), arguments) != 0) {
      state.SkipWithError("la boucle unzip a échoué");
      break;
    }
  }
}
BENCHMARK(BM_BoucleUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Nine repetitions of each benchmark, interleaved; flags given on the command line come later
  // and override these.
  if (!InitialiseEnAlternance(argc, argv, 9)) return 1;
  if (!PrepareCours()) {
    std::fprintf(stderr, "Le cours de mesure n'a pas pu être préparé.\n");
    return 1;
  }
  // The printed ratio is median(BM_Reindexe) / median(BM_BoucleUnzip), both in real time.
  RapportMedianes rapport("BM_Reindexe", "BM_BoucleUnzip",
                          "Rapport Reindexe / boucle unzip -p : %.2f (objectif : 0,2 au plus)\n");
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  g_racine.reset();
  return 0;
}
