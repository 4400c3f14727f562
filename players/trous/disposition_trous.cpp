/*
 * Lays out the gap-fill text and its label pool from widths measured by the screen, without any
 * widget.
 */
#include "players/trous/disposition_trous.h"

#include <cmath>

PlacementTexte DisposeTexte(const QList<ElementTexte>& elements, const QList<double>& largeurs, double droite,
                            double haut, double hauteur) {
  PlacementTexte p;
  // For example, with hauteur 24 each line lies 26 units below the previous one.
  const double pas = hauteur + hauteur / 12;
  double x = GaucheTexte;
  double y = haut;
  const auto nouvelleLigne = [&] {
    x = GaucheTexte;
    y += pas;
  };
  for (qsizetype i = 0; i < elements.size(); ++i) {
    if (elements[i].genre == ElementTexte::Genre::Retour) {
      nouvelleLigne();
      p.positions.append(QPointF(x, y));
      continue;
    }
    const double largeur = i < largeurs.size() ? largeurs[i] : 0;
    // With x at 900, droite 985 and a width of 100, the item starts a new line at 15; an item at
    // 15 stays on its line even if wider than the room.
    if (x + largeur > droite && x > GaucheTexte) nouvelleLigne();
    p.positions.append(QPointF(x, y));
    x = std::round(x + largeur);
  }
  p.bas = y + hauteur;
  return p;
}

PlacementEtiquettes DisposeEtiquettes(const QStringList& captions, const QList<double>& largeurs,
                                      double hauteur, double haut) {
  PlacementEtiquettes p;
  const double pas = std::round(hauteur + hauteur / 12);
  double x = GaucheTexte;
  double y = std::round(haut);
  for (qsizetype i = 0; i < captions.size(); ++i) {
    // indexOf finds the first label with the same caption, so each duplicate takes its position
    // and does not move x.
    const qsizetype jumelle = captions.indexOf(captions[i]);
    if (jumelle < i) {
      p.positions.append(p.positions[jumelle]);
      continue;
    }
    const double largeur = i < largeurs.size() ? largeurs[i] : 0;
    // The test uses >= where DisposeTexte uses >, so a label ending exactly at 985 starts a new
    // row.
    if (x + largeur >= DroiteTexte && x > GaucheTexte) {
      x = GaucheTexte;
      y += pas;
    }
    p.positions.append(QPointF(x, y));
    x = std::round(x + largeur + hauteur / 3);
  }
  p.ligneEtiquettes = y + hauteur + 5;
  return p;
}
