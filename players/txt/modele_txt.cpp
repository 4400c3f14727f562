/*
 * Reads the tagged keys of a document file and turns the number and colour strings into bounded
 * values. It places rectangles in thousandths of a frame and resolves a sound or picture only as a
 * bare name that stays inside its folder. It also formats a result record as the summary text. Lit
 * fills the fields, and the derived accessors give the reader screen its lines, font, colour,
 * alignment and rectangles.
 */
#include "players/txt/modele_txt.h"

#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// A frame's worth of thousandths many times over is already far out of sight; beyond it,
// sizes would only overflow.
constexpr int MilliemesAuPlus = 10000;

}  // namespace

// Only ASCII digits count, and the value is clamped at 1e9 at each step so it can neither overflow
// nor leave int's range. For example, " -12ab" gives -12, "x5" gives 0 and an empty string gives
// 0.
int NombreDocument(const QString& valeur) {
  qsizetype i = 0;
  while (i < valeur.size() && (valeur[i] == QLatin1Char(' ') || valeur[i] == QLatin1Char('\t'))) ++i;
  bool negatif = false;
  if (i < valeur.size() && (valeur[i] == QLatin1Char('-') || valeur[i] == QLatin1Char('+'))) {
    negatif = valeur[i] == QLatin1Char('-');
    ++i;
  }
  qint64 n = 0;
  for (; i < valeur.size() && valeur[i].isDigit() && valeur[i].unicode() < 128; ++i)
    n = qMin<qint64>(n * 10 + (valeur[i].unicode() - '0'), 1000000000);
  return static_cast<int>(negatif ? -n : n);
}

// Reading stops at the first character that is not a hexadecimal digit. Masking to 32 bits keeps
// the last eight digits of a longer string. For example, "0000FF" gives 0xFF and "12G4" gives
// 0x12.
quint32 CouleurDocument(const QString& valeur) {
  const QString v = valeur.trimmed();
  quint64 n = 0;
  for (const QChar c : v) {
    const int chiffre = c.unicode() < 128 ? QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper()) : -1;
    if (chiffre < 0) break;
    n = (n << 4 | static_cast<quint64>(chiffre)) & 0xFFFFFFFFull;
  }
  return static_cast<quint32>(n);
}

// The lowest byte is red, the next green and the third blue; the top byte is ignored. So 0xFF is
// red and 0xFF0000 is blue.
QColor CouleurBGR(quint32 valeur) {
  return QColor(static_cast<int>(valeur & 0xFF), static_cast<int>(valeur >> 8 & 0xFF),
                static_cast<int>(valeur >> 16 & 0xFF));
}

// Each value is clamped to ±10000 thousandths before scaling. With a frame at (5, 40) that is 990
// wide, x = 500 gives a left edge of 5 + 495 = 500, and a width of 250 gives 247.5.
QRectF RectMilliemes(const QRectF& cadre, int x, int y, int largeur, int hauteur) {
  const auto borne = [](int v) { return qBound(-MilliemesAuPlus, v, MilliemesAuPlus) / 1000.0; };
  return {cadre.left() + cadre.width() * borne(x), cadre.top() + cadre.height() * borne(y),
          cadre.width() * borne(largeur), cadre.height() * borne(hauteur)};
}

// A key that reads as an empty string yields 0 for every number and for the colour.
DocumentTexte DocumentTexte::Lit(const QString& contenu) {
  const auto cle = [&contenu](const char* nom) { return LitCle(QLatin1String(nom), contenu); };
  const auto nombre = [&cle](const char* nom) { return NombreDocument(cle(nom)); };
  DocumentTexte d;
  d.titre = cle("[TITRE]");
  d.consigne = cle("[CONSIGNE]");
  d.texte = cle("[TEXTE]");
  d.son = cle("[SON]");
  d.image = cle("[IMG]");
  d.tx = nombre("[TX]");
  d.ty = nombre("[TY]");
  d.tw = nombre("[TW]");
  d.th = nombre("[TH]");
  d.ix = nombre("[IX]");
  d.iy = nombre("[IY]");
  d.iw = nombre("[IW]");
  d.ih = nombre("[IH]");
  d.al = nombre("[AL]");
  d.fb = nombre("[FB]");
  d.fn = nombre("[FN]");
  d.fs = nombre("[FS]");
  d.fc = CouleurDocument(cle("[FC]"));
  return d;
}

QStringList DocumentTexte::Lignes() const {
  // This guard matters because splitting an empty string would give one empty line instead of
  // none.
  if (texte.isEmpty()) return {};
  return texte.split(QLatin1Char('|'));
}

QString DocumentTexte::TexteAffiche() const { return Lignes().join(QLatin1Char('\n')); }
QString DocumentTexte::Police() const { return NomPolice(fn); }
int DocumentTexte::Points() const { return TaillePolice(fs); }
QColor DocumentTexte::Couleur() const { return CouleurBGR(fc); }

// Any value other than 1 or 2, negatives included, aligns left.
Qt::Alignment DocumentTexte::Alignement() const {
  switch (al) {
    case 1:
      return Qt::AlignRight | Qt::AlignTop;
    case 2:
      return Qt::AlignHCenter | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

QRectF DocumentTexte::RectTexte(const QRectF& cadre) const { return RectMilliemes(cadre, tx, ty, tw, th); }
QRectF DocumentTexte::RectImage(const QRectF& cadre) const { return RectMilliemes(cadre, ix, iy, iw, ih); }

// With no "/" in the local path, lastIndexOf gives -1 and the folder is empty.
QString DossierDocument(const QString& chemin) {
  const QString local = CheminLocal(chemin);
  return local.left(local.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {

// The name must be a bare file name, the folder must not be empty, and the resolved path must
// still lie inside the folder; otherwise the result is empty.
QString CheminDans(const QString& dossier, const QString& nom) {
  if (!EstNomSimple(nom) || dossier.isEmpty()) return {};
  const QString chemin = ResoutChemin(dossier + nom);
  return EstDansDossier(chemin, dossier) ? chemin : QString();
}

}  // namespace

QString CheminSon(const QString& dossierDocument, const QString& nom) {
  return CheminDans(dossierDocument, nom);
}

// Pictures of a running module come straight from the unpacked folder; others come from the
// course's "img/" subfolder.
QString CheminImage(const QString& nom, bool dansModule) {
  const QString base = dansModule ? DossierTampon : DossierCours;
  if (base.isEmpty()) return {};
  return CheminDans(dansModule ? base : ResoutChemin(base + QStringLiteral("img/")), nom);
}

// Every label is padded on the left to 22 characters, so the colons line up in the monospaced
// summary.
QString TexteBilan(const QString& enregistrement) {
  const auto valeur = [&enregistrement](const char* cle) {
    return LitCle(QLatin1String(cle), enregistrement);
  };
  return QStringLiteral("\n\n") + QStringLiteral("              Cours : ") + valeur("[BAS]") +
         QLatin1Char('\n') + QStringLiteral("              Leçon : ") + valeur("[MOD]") + QLatin1Char('\n') +
         QStringLiteral("              Durée : ") + valeur("[DUM]") + QStringLiteral("\n\n") +
         QStringLiteral("          A trouver : ") + valeur("[ATR]") + QLatin1Char('\n') +
         QStringLiteral("            Trouvés : ") + valeur("[TRO]") + QLatin1Char('\n') +
         QStringLiteral("            Erreurs : ") + valeur("[ERR]") + QLatin1Char('\n') +
         QStringLiteral("              Aides : ") + valeur("[HLP]") + QStringLiteral("\n\n") +
         QStringLiteral(" Exercices terminés : ") + valeur("[TER]") + QLatin1Char('\n') +
         QStringLiteral("   Exercices passés : ") + valeur("[PAS]");
}
