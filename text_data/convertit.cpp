// Build tool: a UTF-8 text with LF line ends becomes a Windows-1252 text with CR LF line ends.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "text_data/cp1252.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Exits with 2 for wrong usage and 1 for any read, conversion or write failure.
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvalis_convertit source.txt destination.txt\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(source.errorString()));
    return 1;
  }
  const QByteArray brut = source.readAll();
  QString erreur;
  const QByteArray windows = TexteWindows(brut, &erreur);
  // TexteWindows reports failure through a non-empty error text, not through its result.
  if (!erreur.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(erreur));
    return 1;
  }
  QSaveFile dest(QString::fromLocal8Bit(argv[2]));
  // QSaveFile replaces the destination only on commit, so a failed write leaves any earlier
  // destination untouched.
  if (!dest.open(QIODevice::WriteOnly) || dest.write(windows) < 0 || !dest.commit()) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(dest.errorString()));
    return 1;
  }
  return 0;
}
