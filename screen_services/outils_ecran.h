#pragma once

#include <QFont>
#include <QString>

// Small operations shared by the screens and the editors: accent folding, shuffling, the font
// tables and the layouts of the on-screen keyboard.

// French accents, hyphens and apostrophes folded ("é" -> "e", "-" and "'" -> blank). Capitals
// with accents and "ù" are left as they are: the tolerant comparisons were always made so.
QString SansAccents(const QString& texte);

// The blocks of n characters of texte in random order (Hasard()); characters beyond the last
// whole block stay at the end. With more than two blocks, shuffles again while a block stands in
// its own place, 51 shuffles at most. Places are compared by block index, not by text, so equal
// blocks cannot keep it shuffling.
QString Melange(const QString& texte, int n);

// The numbers premier..dernier (0 to 99), two digits each, in random order (Melange by 2).
QString OrdreAuHasard(int dernier, int premier);

// Font tables of the screen files: "[FN]" index -> name, "[FS]" index -> points.
QString NomPolice(int index);
int TaillePolice(int index);

// The font installed here for a name of the Windows tables ("Arial" -> "Liberation Sans", ...),
// metric-compatible so that texts keep their size. Other names pass through.
QString FamillePolice(const QString& nom);

// Pixels of a size in points on the screens the contents were made for (96 dots per inch).
int PixelsDePoints(double points);

// A screen font: family mapped, size points x facteur in pixels (so that a layout made in
// pixels keeps its proportions whatever the dots per inch of the screen).
QFont PoliceEcran(const QString& nom, double points, bool gras, double facteur);
// The same from a "[FN]" index and a size in points (TaillePolice of a "[FS]" index).
QFont PoliceEcran(int indexPolice, double points, bool gras, double facteur);

// The four 40-character layouts of the on-screen keyboard.
inline const QString ClavierAzertyMinuscules = QStringLiteral("àâéêèîôûùüazertyuiopqsdfghjklmwxcvbn ç'-");
inline const QString ClavierAzertyMajuscules = QStringLiteral("1,;.:!?€()AZERTYUIOPQSDFGHJKLMWXCVBN =+-");
inline const QString ClavierAbcMinuscules = QStringLiteral("àâéêèîôûùüabcdefghijklmnopqrstuvwxyz ç'-");
inline const QString ClavierAbcMajuscules = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ =+-");

// The layout to show next: from the caption of key 0 (the current case) and the caption of the
// order key ("abcd" means AZERTY order, anything else alphabetical).
QString ClavierSuivant(const QString& touche0, const QString& abc);
