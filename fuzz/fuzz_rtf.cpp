// The RTF reader, then the writer on what it read, then the reader on what was written.

#include <QTextDocument>
#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "rich_text/rtf.h"

namespace {

QString SansControles(QString t) {
  t.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != QLatin1Char('\t') && c != QLatin1Char('\n'); });
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Prepare(true).hasard.Recommence();
  const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  QTextDocument document;
  LitRTF(rtf, &document);
  // What was read never holds more characters than the input.
  VERIFIE_FUZZ(document.toPlainText().size() <= rtf.size());

  const QByteArray ecrit = EcritRTF(document);
  // ASCII only, so that any code page reads it.
  for (const char c : ecrit) VERIFIE_FUZZ(static_cast<unsigned char>(c) < 0x80);
  QTextDocument relu;
  VERIFIE_FUZZ(LitRTF(ecrit, &relu) || document.isEmpty());
  // Saved and opened again, a document keeps its text (control characters are no text).
  const QString avant = SansControles(document.toPlainText());
  const QString apres = SansControles(relu.toPlainText());
  if (avant != apres) std::fprintf(stderr, "Avant : [%s]\nAprès : [%s]\n", qPrintable(avant), qPrintable(apres));
  VERIFIE_FUZZ(avant == apres);
  EcritRTF(relu);
  return 0;
}
