// Build tool: a UTF-8 text with LF line ends becomes a Windows-1252 text with CR LF line ends.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "cp1252.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: orvalis_convertit source.txt destination.txt\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(source.errorString()));
    return 1;
  }
  QString texte = QString::fromUtf8(source.readAll());
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texte.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  for (QChar c : std::as_const(texte)) {
    if (CodeCp1252(c) < 0) {
      std::fprintf(stderr, "%s: U+%04X n'existe pas en Windows-1252\n", argv[1], c.unicode());
      return 1;
    }
  }
  QSaveFile dest(QString::fromLocal8Bit(argv[2]));
  if (!dest.open(QIODevice::WriteOnly) || dest.write(EncodeCp1252(texte)) < 0 || !dest.commit()) {
    std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(dest.errorString()));
    return 1;
  }
  return 0;
}
