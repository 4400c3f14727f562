// Reading long RTF documents: one paragraph of many format changes, one list of many items, at
// sizes that double, so that a reading that is not linear shows in the last line.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/mediane.h"
#include "bench/rapport_median.h"  // InitialiseEnAlternance
#include "rich_text/rtf.h"

namespace {

constexpr int kFormats = 40000;
constexpr int kElements = 20000;

// One paragraph whose words alternate bold and plain: n runs.
QByteArray Formats(int n) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard ";
  for (int i = 0; i < n; ++i) rtf += i % 2 ? "\\b0 mot " : "\\b mot ";
  return rtf + "\\par}";
}

// One numbered list of n items, in the list table form Word writes.
QByteArray Liste(int n) {
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
      "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
      "{\\levelnumbers\\'01;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}";
  for (int i = 0; i < n; ++i) rtf += "\\pard\\ls1\\ilvl0{\\listtext 1.\\tab}Article de la liste\\par\r\n";
  return rtf + "}";
}

void Lit(benchmark::State& state, QByteArray (*fabrique)(int)) {
  const QByteArray rtf = fabrique(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QTextDocument document;
    LitRTF(rtf, &document);
    benchmark::DoNotOptimize(document.blockCount());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_LitFormats(benchmark::State& state) { Lit(state, &Formats); }
BENCHMARK(BM_LitFormats)
    ->Arg(kFormats / 8)->Arg(kFormats / 4)->Arg(kFormats / 2)->Arg(kFormats)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LitListe(benchmark::State& state) { Lit(state, &Liste); }
BENCHMARK(BM_LitListe)
    ->Arg(kElements / 8)->Arg(kElements / 4)->Arg(kElements / 2)->Arg(kElements)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The medians of the largest sizes, and how much eight times the input costs (8 when linear).
class RapportLineaire : public benchmark::ConsoleReporter {
 public:
  RapportLineaire() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        temps_[run.run_name.function_name + "/" + run.run_name.args].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto m = [this](const char* nom, int n) { return Mediane(temps_[nom + ("/" + std::to_string(n))]); };
    const double f = m("BM_LitFormats", kFormats), l = m("BM_LitListe", kElements);
    const double rf = m("BM_LitFormats", kFormats / 8), rl = m("BM_LitListe", kElements / 8);
    if (f > 0 && l > 0 && rf > 0 && rl > 0)
      std::printf("%d changements de format : %.0f ms, %d articles de liste : %.0f ms ; 8 fois plus long : %.1f et %.1f fois "
                  "le temps (8 si linéaire)\n",
                  kFormats, f, kElements, l, f / rf, l / rl);
  }

 private:
  std::map<std::string, std::vector<double>> temps_;
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // fonts, for the text layout
  if (!InitialiseEnAlternance(argc, argv, 5)) return 1;
  RapportLineaire rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  return 0;
}
