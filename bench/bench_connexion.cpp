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

#include "bench/rapport_median.h"
#include "navigation/comptes.h"
#include "text_data/reglages.h"

namespace {

// This is the plain password that both benchmarks hash.
const QString kClair = QStringLiteral("Soleil42");

// These parameters are read back from a stored hash, so the OpenSSL run uses the same salt, rounds
// and key length as the program.
struct Hache {
  QString stocke;
  QByteArray sel;
  int iterations = 0;
  int longueur = 0;
};
Hache g_hache;

bool PrepareHache() {
  g_hache.stocke = HacheMotDePasse(kClair);
  // The stored form must split on '$' into exactly five fields: the rounds at index 2, then the
  // base64 salt and the base64 key. Any other count fails preparation.
  const QStringList champs = g_hache.stocke.split(QLatin1Char('$'));
  if (champs.size() != 5) return false;
  g_hache.iterations = champs[2].toInt();
  g_hache.sel = QByteArray::fromBase64(champs[3].toLatin1());
  // Only the key's length is kept. The OpenSSL run derives a key of that size and never compares
  // it.
  g_hache.longueur = static_cast<int>(QByteArray::fromBase64(champs[4].toLatin1()).size());
  std::printf("Empreinte : PBKDF2-HMAC-SHA256, %d tours, sel de %d octets, clé de %d octets\n", g_hache.iterations,
              static_cast<int>(g_hache.sel.size()), g_hache.longueur);
  // Preparation fails unless the stored round count equals kIterationsMotDePasse, so both
  // benchmarks measure that count.
  return g_hache.iterations == kIterationsMotDePasse;
}

// Through the program's own function, as at sign-in: on another thread, beside an event loop.
void BM_VerifieMotDePasse(benchmark::State& state) {
  for (auto _ : state) {
    // Any answer but Accepte stops the run with an error, rather than timing a failing path.
    if (VerifieMotDePasse(kClair, g_hache.stocke, TitreAppli) != VerificationMotDePasse::Accepte) {
      state.SkipWithError("mot de passe refusé");
      break;
    }
  }
}
BENCHMARK(BM_VerifieMotDePasse)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Pkcs5OpenSsl(benchmark::State& state) {
  const QByteArray motDePasse = kClair.toUtf8();
  // The buffer is sized once to the stored key's length and overwritten on each round.
  QByteArray cle(g_hache.longueur, Qt::Uninitialized);
  for (auto _ : state) {
    if (PKCS5_PBKDF2_HMAC(motDePasse.constData(), static_cast<int>(motDePasse.size()),
                          reinterpret_cast<const unsigned char*>(g_hache.sel.constData()),
                          static_cast<int>(g_hache.sel.size()), g_hache.iterations, EVP_sha256(), g_hache.longueur,
                          reinterpret_cast<unsigned char*>(cle.data())) != 1) {
      state.SkipWithError("PKCS5_PBKDF2_HMAC a échoué");
      break;
    }
    // DoNotOptimize keeps the derivation from being optimised away as unused.
    benchmark::DoNotOptimize(cle.data());
  }
}
BENCHMARK(BM_Pkcs5OpenSsl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!InitialiseEnAlternance(argc, argv, 10)) return 1;
  if (!PrepareHache()) {
    std::fprintf(stderr, "L'empreinte de mesure n'a pas pu être préparée.\n");
    return 1;
  }
  RapportMedianes rapport("BM_VerifieMotDePasse", "BM_Pkcs5OpenSsl", "Rapport VerifieMotDePasse / PKCS5_PBKDF2_HMAC : %.2f (objectif : 1,2 au plus)\n");
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  return 0;
}
