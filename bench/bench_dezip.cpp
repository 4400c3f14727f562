// Unpacking a module of 20 screens with pictures and sounds: DezippeDans against Info-ZIP's unzip.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "archives_transfers/zip/encapsulation_zip.h"
#include "bench/rapport_median.h"
#include "text_data/texte_balise.h"

namespace {

constexpr int kEcrans = 20;

// The temporary directory owns the source files, the archive and the unpack folders, and deleting
// it removes them all.
struct Module {
  std::unique_ptr<QTemporaryDir> racine;
  QString archive;
  qint64 taille = 0;
};
Module g_module;

// A picture that compresses like a photograph: gradients under noise.
QImage Image(int largeur, int hauteur, quint32 graine) {
  // Each pixel is a gradient with the same noise value added to all three channels, so the picture
  // neither compresses to nothing nor looks like pure noise.
  QImage image(largeur, hauteur, QImage::Format_RGB32);
  QRandomGenerator hasard(graine);
  for (int y = 0; y < hauteur; ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < largeur; ++x) {
      const int bruit = static_cast<int>(hasard.bounded(64));
      // The & 0xFF mask wraps instead of clamping. A gradient value of 240 with noise 30 gives 14.
      ligne[x] = qRgb((x * 255 / largeur + bruit) & 0xFF, (y * 255 / hauteur + bruit) & 0xFF,
                      ((x + y) * 128 / (largeur + hauteur) + bruit) & 0xFF);
    }
  }
  return image;
}

// A mono 16-bit 22,050 Hz WAV file: a tone with a little noise.
QByteArray Son(double secondes, double frequence, quint32 graine) {
  const quint32 taux = 22050;
  const auto echantillons = static_cast<quint32>(secondes * taux);
  QByteArray o;
  const auto ajoute32 = [&](quint32 v) {
    for (int i = 0; i < 4; ++i) o.append(static_cast<char>(v >> (8 * i)));
  };
  const auto ajoute16 = [&](quint16 v) {
    o.append(static_cast<char>(v));
    o.append(static_cast<char>(v >> 8));
  };
  o.append("RIFF");
  // The RIFF size is 36 plus the data bytes: the 44-byte header minus the 8 taken by "RIFF" and
  // this size field.
  ajoute32(36 + echantillons * 2);
  o.append("WAVEfmt ");
  ajoute32(16);
  ajoute16(1);
  ajoute16(1);
  ajoute32(taux);
  // The byte rate is 44,100 a second and the block is 2 bytes, since there is one 16-bit channel.
  ajoute32(taux * 2);
  ajoute16(2);
  ajoute16(16);
  o.append("data");
  ajoute32(echantillons * 2);
  QRandomGenerator hasard(graine);
  for (quint32 i = 0; i < echantillons; ++i) {
    // An amplitude of 12000 plus noise in [-1000, 999] stays within ±13000, inside the qint16
    // range, so the cast never overflows.
    const double v = 12000 * std::sin(2 * M_PI * frequence * i / taux) + hasard.bounded(2000) - 1000;
    ajoute16(static_cast<quint16>(static_cast<qint16>(v)));
  }
  return o;
}

bool PrepareModule() {
  g_module.racine = std::make_unique<QTemporaryDir>();
  if (!g_module.racine->isValid()) return false;
  const QString source = g_module.racine->filePath(QStringLiteral("source"));
  QDir().mkpath(source);
  QString script = QStringLiteral("[TITRE]Module de mesure\r\n");
  for (int i = 0; i < kEcrans; ++i) {
    // The screen number is padded to two digits, so screen 3 is "03" in its file name and its
    // script line.
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    const QString ecran = QStringLiteral("TRO_ABC_B136K7%1.txt").arg(n);
    script += QStringLiteral("[%1]%2\r\n").arg(n, ecran);
    // Each screen names its own picture, sound and photo, and 40 lines of text follow.
    QString texte = QStringLiteral("[IMG]image%1.png\r\n[SON]son%1.wav\r\n[PHOTO]photo%1.jpg\r\n").arg(n);
    for (int l = 0; l < 40; ++l)
      texte += QStringLiteral("[T%1]Le chat de la voisine mange une souris grise.\r\n").arg(l);
    if (!EcritFichier(source + QLatin1Char('/') + ecran, texte)) return false;
    if (!Image(400, 300, 2 * i + 1).save(source + QStringLiteral("/image%1.png").arg(n))) return false;
    // The photo is twice the picture's size and saved as JPEG at quality 90. This needs the image
    // plug-ins that the QCoreApplication in main loads.
    if (!Image(800, 600, 2 * i + 2).save(source + QStringLiteral("/photo%1.jpg").arg(n), "JPEG", 90))
      return false;
    QFile son(source + QStringLiteral("/son%1.wav").arg(n));
    // The sound lasts three seconds at 220 + 20i Hz: 66,150 samples, or 132,300 data bytes per
    // file.
    if (!son.open(QIODevice::WriteOnly) || son.write(Son(3.0, 220.0 + 20 * i, i)) < 0) return false;
  }
  if (!EcritFichier(source + QStringLiteral("/script.dat"), script)) return false;
  g_module.archive = g_module.racine->filePath(QStringLiteral("MOD_ABC_B136K7AB.zip"));
  const ResultatZip r = ZippeDossier(source, g_module.archive);
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n", qPrintable(r.message));
    return false;
  }
  // The archive's size is the byte count behind the throughput of both benchmarks.
  g_module.taille = QFileInfo(g_module.archive).size();
  std::printf("Module : %d écrans, %d fichiers, archive de %.1f Mo\n", kEcrans,
              static_cast<int>(r.fichiers.size()), g_module.taille / 1e6);
  return true;
}

void BM_DezippeDans(benchmark::State& state) {
  const QString tampon = g_module.racine->filePath(QStringLiteral("tampon_orvalis"));
  for (auto _ : state) {
    const ResultatZip r = DezippeDans(tampon, g_module.archive);
    if (!r.ok()) {
      state.SkipWithError(qPrintable(r.message));
      break;
    }
  }
  // Throughput is counted on the compressed archive, not on the unpacked bytes.
  state.SetBytesProcessed(state.iterations() * g_module.taille);
}
BENCHMARK(BM_DezippeDans)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole unzip process, started without a shell.
void BM_UnzipInfoZip(benchmark::State& state) {
  // unzip is looked up on PATH. If it is missing, the benchmark is skipped with an error instead
  // of failing the whole program.
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) {
    state.SkipWithError("unzip (Info-ZIP) absent");
    return;
  }
  const QString tampon = g_module.racine->filePath(QStringLiteral("tampon_unzip"));
  // -o overwrites without prompting, so repeated runs into the same folder never stop at a
  // question. -q keeps the output quiet.
  const QStringList arguments{QStringLiteral("-o"), QStringLiteral("-q"), g_module.archive,
                              QStringLiteral("-d"), tampon};
  for (auto _ : state) {
    // QProcess::execute returns unzip's exit code, or a negative value if it crashed or could not
    // start. Anything but 0 stops the run.
    if (QProcess::execute(unzip, arguments) != 0) {
      state.SkipWithError("unzip a échoué");
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * g_module.taille);
}
BENCHMARK(BM_UnzipInfoZip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);  // image plug-ins (JPEG)
  if (!InitialiseEnAlternance(argc, argv, 9)) return 1;
  if (!PrepareModule()) {
    std::fprintf(stderr, "Le module de mesure n'a pas pu être préparé.\n");
    return 1;
  }
  RapportMedianes rapport("BM_DezippeDans", "BM_UnzipInfoZip", "Rapport DezippeDans / unzip -o -q : %.2f (en dessous de 1, DezippeDans est plus rapide)\n");
  benchmark::RunSpecifiedBenchmarks(&rapport);
  benchmark::Shutdown();
  // The temporary directory and all the generated files are removed before exit.
  g_module.racine.reset();
  return 0;
}
