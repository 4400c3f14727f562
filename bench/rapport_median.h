#pragma once

// What the Google Benchmark programs share: two benchmarks measured in turns, their repetitions
// reported, then one last line with the ratio of their median real times (another job on the
// machine spoils a few repetitions, not the median).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/mediane.h"

class RapportMedianes : public benchmark::ConsoleReporter {
 public:
  // format: printf text with one %.2f, the ratio of a's median to b's.
  RapportMedianes(std::string a, std::string b, std::string format)
      : ConsoleReporter(OO_Tabular), a_(std::move(a)), b_(std::move(b)), format_(std::move(format)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration)
        temps_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double a = Mediane(a_), b = Mediane(b_);
    if (a > 0 && b > 0) std::printf(format_.c_str(), a / b);
  }

 private:
  double Mediane(const std::string& nom) const {
    const auto t = temps_.find(nom);
    return t == temps_.end() ? 0 : ::Mediane(t->second);
  }

  std::string a_, b_, format_;
  std::map<std::string, std::vector<double>> temps_;
};

// Initialises Google Benchmark with the benchmarks in turns and `repetitions` repetitions; flags
// given on the command line come after these and win. False on an unknown flag.
inline bool InitialiseEnAlternance(int argc, char** argv, int repetitions) {
  static char entrelace[] = "--benchmark_enable_random_interleaving=true";
  static std::string nombreRepetitions;
  nombreRepetitions = "--benchmark_repetitions=" + std::to_string(repetitions);
  static std::vector<char*> arguments;
  arguments = {argv[0], entrelace, nombreRepetitions.data()};
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  int nombre = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&nombre, arguments.data());
  return !benchmark::ReportUnrecognizedArguments(nombre, arguments.data());
}
