// One password check at sign-in: VerifieMotDePasse against OpenSSL's own PKCS5_PBKDF2_HMAC on the
// same parameters (PBKDF2-HMAC-SHA256, 600,000 rounds, 16 bytes of salt, 32 bytes of key).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "navigation/comptes.h"
#include "text_data/reglages.h"

namespace {

const QString kClair = QStringLiteral("Soleil42");

struct Hache {
  QString stocke;
  QByteArray sel;
  int iterations = 0;
  int longueur = 0;
};
Hache g_hache;

bool PrepareHache() {
  g_hache.stocke = HacheMotDePasse(kClair);
  const QStringList champs = g_hache.stocke.split(QLatin1Char('$'));
  if (champs.size() != 5) return false;
  g_hache.iterations = champs[2].toInt();
  g_hache.sel = QByteArray::fromBase64(champs[3].toLatin1());
  g_hache.longueur = static_cast<int>(QByteArray::fromBase64(champs[4].toLatin1()).size());
  std::printf("Empreinte : PBKDF2-HMAC-SHA256, %d tours, sel de %d octets, clé de %d octets\n", g_hache.iterations,
              static_cast<int>(g_hache.sel.size()), g_hache.longueur);
  return g_hache.iterations == kIterationsMotDePasse;
}

// Through the program's own function, as at sign-in: on another thread, beside an event loop.
void BM_VerifieMotDePasse(benchmark::State& state) {
  for (auto _ : state) {
    if (VerifieMotDePasse(kClair, g_hache.stocke, TitreAppli) != VerificationMotDePasse::Accepte) {
      state.SkipWithError("mot de passe refusé");
      break;
    }
  }
}
BENCHMARK(BM_VerifieMotDePasse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pkcs5OpenSsl(benchmark::State& state) {
  const QByteArray motDePasse = kClair.toUtf8();
  QByteArray cle(g_hache.longueur, Qt::Uninitialized);
  for (auto _ : state) {
    if (PKCS5_PBKDF2_HMAC(motDePasse.constData(), static_cast<int>(motDePasse.size()),
                          reinterpret_cast<const unsigned char*>(g_hache.sel.constData()),
                          static_cast<int>(g_hache.sel.size()), g_hache.iterations, EVP_sha256(), g_hache.longueur,
                          reinterpret_cast<unsigned char*>(cle.data())) != 1) {
      state.SkipWithError("PKCS5_PBKDF2_HMAC a échoué");
      break;
    }
    benchmark::DoNotOptimize(cle.data());
  }
}
BENCHMARK(BM_Pkcs5OpenSsl)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, then the ratio of the median real times of the repetitions (another build on
// the machine spoils a few of them, not the median).
class RapportAvecRatio : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      temps_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double programme = Mediane("BM_VerifieMotDePasse");
    const double openssl = Mediane("BM_Pkcs5OpenSsl");
    if (programme > 0 && openssl > 0)
      std::printf("Rapport VerifieMotDePasse / PKCS5_PBKDF2_HMAC : %.2f (objectif : 1,2 au plus)\n",
                  programme / openssl);
  }

 private:
  double Mediane(const std::string& nom) {
    const auto t = temps_.find(nom);
    if (t == temps_.end() || t->second.empty()) return 0;
    std::vector<double>& v = t->second;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }
  std::map<std::string, std::vector<double>> temps_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // The two are measured in turns, so that a busy moment of the machine weighs on both; flags given
  // on the command line come after these and win.
  std::vector<char*> arguments{argv[0]};
  char entrelace[] = "--benchmark_enable_random_interleaving=true";
  char repetitions[] = "--benchmark_repetitions=10";
  arguments.push_back(entrelace);
  arguments.push_back(repetitions);
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  int nombre = static_cast<int>(arguments.size());
  arguments.push_back(nullptr);
  benchmark::Initialize(&nombre, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(nombre, arguments.data())) return 1;
  if (!PrepareHache()) {
    std::fprintf(stderr, "L'empreinte de mesure n'a pas pu être préparée.\n");
    return 1;
  }
  RapportAvecRatio rapport;
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  return 0;
}
