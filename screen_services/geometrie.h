#pragma once

#include <QSize>

// Sizes of the screens' windows. Every screen is laid out in logical units on a 16:9 area: the
// 1024 x 576 client area when windowed, the largest such area the screen holds in full screen.

inline constexpr int LargeurFenetre = 1024;
inline constexpr int HauteurFenetre = 576;
// Proportions: a screen below RapportLimite gives its width, otherwise its height.
inline constexpr double RapportLimite = 1.78;
inline constexpr double Rapport16_9 = 1.777;
// Logical units of the screens.
inline constexpr double UnitesLargeur = 1000.0;
inline constexpr double UnitesHauteur = 500.0;

// The 16:9 area of a screen's window: 1024 x 576 windowed; in full screen the full width of the
// screen (height width / 1.777) when its proportion is below 1.78, else its full height (width
// height x 1.777); never larger than the screen.
QSize TailleFenetre(const QSize& ecran, bool pleinEcran);

// Font scale of a window: its height over the windowed height.
double FacteurEchelle(const QSize& fenetre);

// The question box: 256 x 144 windowed, a quarter of the screen's 16:9 area in full screen.
inline constexpr int LargeurQuestion = 256;
inline constexpr int HauteurQuestion = 144;
QSize TailleQuestion(const QSize& ecran, bool pleinEcran);

// The comment window: the screen's width and 1/3.5 of its height.
inline constexpr double DiviseurCommentaire = 3.5;
QSize TailleCommentaire(const QSize& ecran, bool pleinEcran);
double HauteurCommentaireFenetre();

// Twips: 15 per pixel.
inline constexpr int TwipsParPixel = 15;
int PixelsDeTwips(int twips);
int TwipsDePixels(int pixels);
