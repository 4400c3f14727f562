// Exporting the results of 1,000 accounts of 200 results each: ExporteBilans against an awk pass
// that looks the keys up by name over the same files, and against cat of the same files. Goals: at
// most 0.5 times awk and at most 5 times cat.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "administration/gestion_modele.h"
#include "bench/rapport_median.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

constexpr int kComptes = 1000;
constexpr int kResultats = 200;

std::unique_ptr<QTemporaryDir> g_racine;
QStringList g_fichiers;

bool PrepareComptes() {
  g_racine = std::make_unique<QTemporaryDir>();
  if (!g_racine->isValid()) return false;
  // DossierBilans is set, with its trailing slash, before any file is written. Each account's path
  // is built from it, and the shell commands receive it as $1.
  DossierBilans = g_racine->filePath(QStringLiteral("bilan")) + QLatin1Char('/');
  QDir().mkpath(DossierBilans);
  for (int c = 0; c < kComptes; ++c) {
    // Groups alternate between CM1 and CM2, and the [MOP] field has the stored-hash shape with
    // five '$' fields.
    QString texte = QStringLiteral("[ID]élève%1\r\n[MOP]PBKDF2$sha256$600000$c2Vs$aGFjaGU=\r\n[GRP]CM%2\r\n").arg(c).arg(c % 2 + 1);
    for (int r = 0; r < kResultats; ++r)
      texte += QStringLiteral("[DAT]2024-%1-%2|[BAS]Découverte : cours de démonstration|[MOD]Leçon %3 - les animaux "
                              "de la ferme|[DUM]05:%4|[ATR]%5|[TRO]%6|[ERR]%7|[HLP]%8|[TER]1|[PAS]0|\r\n")
                   .arg(r % 12 + 1, 2, 10, QLatin1Char('0'))
                   .arg(r % 28 + 1, 2, 10, QLatin1Char('0'))
                   .arg(r)
                   .arg(r % 60, 2, 10, QLatin1Char('0'))
                   .arg(10 + r % 7)
                   .arg(5 + r % 5)
                   .arg(r % 4)
                   .arg(r % 3);
    // Names are padded to four digits (USR_0007.txt), so the shell's sorted USR_*.txt glob reads
    // the files in the order they were made.
    const QString nom = QStringLiteral("USR_%1.txt").arg(c, 4, 10, QLatin1Char('0'));
    if (!EcritFichier(DossierBilans + nom, texte)) return false;
    g_fichiers.append(nom);
  }
  std::printf("Comptes : %d de %d résultats\n", kComptes, kResultats);
  return true;
}

void BM_ExporteBilans(benchmark::State& state) {
  const QString sortie = g_racine->filePath(QStringLiteral("Export_Bilans.csv"));
  for (auto _ : state) {
    if (!ExporteBilans(g_fichiers, sortie)) {
      state.SkipWithError("export impossible");
      break;
    }
  }
}
BENCHMARK(BM_ExporteBilans)->Unit(benchmark::kMillisecond)->UseRealTime();

void Shell(benchmark::State& state, const QString& commande) {
  // With sh -c, "sh" becomes $0, the folder $1 and the output file $2. The paths reach the script
  // as arguments rather than being pasted into its text.
  const QStringList arguments{QStringLiteral("-c"), commande, QStringLiteral("sh"), DossierBilans,
                              g_racine->filePath(QStringLiteral("sortie"))};
  for (auto _ : state) {
    if (QProcess::execute(QStringLiteral("/bin/sh"), arguments) != 0) {
      state.SkipWithError("la commande a échoué");
      break;
    }
  }
}

// The same rows by awk: the identifier, then each result line's fields looked up by their keys.
void BM_Awk(benchmark::State& state) {
  // id is reset on each file's first line and taken from the first [ID] line, minus its CR. Each
  // [DAT] line is split on "|" and each field is keyed by its first five characters, so "[TRO]7"
  // gives v["[TRO]"] = "7". A blank line goes between files and one more at the end.
  Shell(state, QStringLiteral(
                   "LC_ALL=C awk 'FNR==1{id=\"\"} /^\\[ID\\]/&&id==\"\"{id=substr($0,5);sub(/\\r$/,\"\",id)} "
                   "/^\\[DAT\\]/{sub(/\\r$/,\"\");n=split($0,f,\"|\");delete v;"
                   "for(i=1;i<=n;i++)v[substr(f[i],1,5)]=substr(f[i],6);"
                   "print id\"\\t\"v[\"[DAT]\"]\"\\t\"v[\"[BAS]\"]\"\\t\"v[\"[MOD]\"]\"\\t\"v[\"[DUM]\"]\"\\t\"v[\"[ATR]\"]"
                   "\"\\t\"v[\"[TRO]\"]\"\\t\"v[\"[ERR]\"]\"\\t\"v[\"[HLP]\"]\"\\t\"v[\"[TER]\"]\"\\t\"v[\"[PAS]\"]} "
                   "FNR==1&&NR>1{print \"\"} END{print \"\"}' \"$1\"/USR_*.txt > \"$2\""));
}
BENCHMARK(BM_Awk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cat(benchmark::State& state) { Shell(state, QStringLiteral("cat \"$1\"/USR_*.txt > \"$2\"")); }
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two ratios of the export's median real time, against awk and against cat, on one last line.
class Rapport : public benchmark::ConsoleReporter {
 public:
  Rapport() : ConsoleReporter(OO_Tabular) {}
  // Real times are collected per function name, but only for iteration runs without errors.
  // Aggregate rows are left out of the medians.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        temps_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // A name that never ran gets an empty list here through operator[].
    const double e = Mediane(temps_["BM_ExporteBilans"]), a = Mediane(temps_["BM_Awk"]), c = Mediane(temps_["BM_Cat"]);
    // The ratios are printed only when all three medians are above zero.
    if (e > 0 && a > 0 && c > 0)
      std::printf("Rapports ExporteBilans / awk : %.2f (objectif 0,5 au plus) ; / cat : %.2f (objectif 5 au plus)\n",
                  e / a, e / c);
  }

 private:
  std::map<std::string, std::vector<double>> temps_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!InitialiseEnAlternance(argc, argv, 9)) return 1;
  if (!PrepareComptes()) {
    std::fprintf(stderr, "Les comptes de mesure n'ont pas pu être préparés.\n");
    return 1;
  }
  Rapport rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  g_racine.reset();
  return 0;
}
