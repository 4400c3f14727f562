/*
 * Small text and font helpers for the screens. SansAccents and Melange rewrite strings character
 * by character or block by block, and OrdreAuHasard feeds two-digit numbers to Melange.
 * PoliceEcran chains NomPolice, FamillePolice and PixelsDePoints, and ClavierSuivant picks one of
 * the four keyboard layouts.
 */
#include "screen_services/outils_ecran.h"

#include <QList>
#include <cmath>

#include "text_data/services.h"

QString SansAccents(const QString& texte) {
  static const struct {
    const char16_t* de;
    char16_t vers;
  } remplacements[] = {{u"àâä", u'a'}, {u"éèêë", u'e'}, {u"îï", u'i'}, {u"ôö", u'o'},
                       {u"ûü", u'u'},  {u"ç", u'c'},    {u"-'", u' '}};
  QString r = texte;
  // Each character takes the replacement of the first group that contains it; characters in no
  // group stay as they are.
  for (QChar& c : r) {
    for (const auto& rem : remplacements) {
      if (QStringView(rem.de).contains(c)) {
        c = QChar(rem.vers);
        break;
      }
    }
  }
  return r;
}

namespace {

// One shuffle: as many times as the text has characters, a random block goes to the front.
void UnMelange(QList<int>& ordre, qsizetype tours) {
  const qsizetype blocs = ordre.size();
  for (qsizetype t = 0; t < tours; ++t) {
    // qBound keeps k inside the list should the draw times blocs reach blocs.
    qsizetype k = static_cast<qsizetype>(std::floor(blocs * Hasard().Tirage()));
    k = qBound<qsizetype>(0, k, blocs - 1);
    // Moving block k to the front keeps every index in the list exactly once.
    ordre.move(k, 0);
  }
}

bool UnBlocASaPlace(const QList<int>& ordre) {
  for (qsizetype i = 0; i < ordre.size(); ++i)
    if (ordre[i] == i) return true;
  return false;
}

}  // namespace

QString Melange(const QString& texte, int n) {
  if (n <= 0) return texte;
  const qsizetype blocs = texte.size() / n;
  // Fewer than two whole blocks leave nothing to swap: "abc" with n = 2 comes back as is.
  if (blocs < 2) return texte;

  QList<int> ordre(blocs);
  for (qsizetype i = 0; i < blocs; ++i) ordre[i] = static_cast<int>(i);

  constexpr int MelangesAuPlus = 51;
  UnMelange(ordre, texte.size());
  // Two blocks get a single shuffle, because the check needs blocs > 2, so "abcd" with n = 2 may
  // come back unchanged.
  for (int fait = 1; blocs > 2 && fait < MelangesAuPlus && UnBlocASaPlace(ordre); ++fait)
    UnMelange(ordre, texte.size());

  QString r;
  r.reserve(texte.size());
  for (const int i : std::as_const(ordre)) r += texte.mid(i * n, n);
  // The tail is shorter than n: "abcdefg" with n = 2 gives three blocks, and "g" is appended last.
  r += texte.mid(blocs * n);
  return r;
}

QString OrdreAuHasard(int dernier, int premier) {
  premier = qBound(0, premier, 99);
  dernier = qBound(0, dernier, 99);
  QString nombres;
  // premier 3 and dernier 5 give "030405", shuffled by 2-character blocks; a premier above dernier
  // gives an empty text.
  for (int i = premier; i <= dernier; ++i) nombres += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  return Melange(nombres, 2);
}

QString NomPolice(int index) {
  switch (index) {
    case 1:
      return QStringLiteral("Times New Roman");
    case 2:
      return QStringLiteral("Courier New");
    default:
      return QStringLiteral("Arial");
  }
}

int TaillePolice(int index) {
  static constexpr int tailles[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 48, 72, 90};
  // An index out of range falls back to 14, which is also the size at index 5.
  if (index < 0 || index >= static_cast<int>(std::size(tailles))) return 14;
  return tailles[index];
}

QString FamillePolice(const QString& nom) {
  const QString n = nom.trimmed();
  if (n.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0) return QStringLiteral("Liberation Sans");
  if (n.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Serif");
  if (n.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("Liberation Mono");
  return n;
}

// 12 points give 16 pixels; the result is never below 1.
int PixelsDePoints(double points) { return qMax(1, static_cast<int>(std::lround(points * 96.0 / 72.0))); }

QFont PoliceEcran(const QString& nom, double points, bool gras, double facteur) {
  QFont police(FamillePolice(nom));
  police.setPixelSize(PixelsDePoints(points * facteur));
  police.setBold(gras);
  return police;
}

QFont PoliceEcran(int indexPolice, double points, bool gras, double facteur) {
  return PoliceEcran(NomPolice(indexPolice), points, gras, facteur);
}

QString ClavierSuivant(const QString& touche0, const QString& abc) {
  const bool minuscules = touche0 == QStringLiteral("à");
  if (abc == QLatin1String("abcd")) return minuscules ? ClavierAzertyMajuscules : ClavierAzertyMinuscules;
  return minuscules ? ClavierAbcMajuscules : ClavierAbcMinuscules;
}
