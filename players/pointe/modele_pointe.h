#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "screen_services/palette.h"
#include "screen_services/pointage.h"
#include "screen_services/reaction.h"

// The pointing screen ("PNT_" files) without its widgets: rectangular zones laid over a picture,
// targets and traps; the judging of each point and of a check; counters in its Pointage. Zones and
// points are in thousandths of the displayed picture, so that they follow the picture whatever
// its size on screen. The screen ExoPointe shows the picture and hands it every point.

// The keys of a pointing file.
struct FichierPointe : ClesCommunes {
  QString consigne;  // "|" shown as a blank
  QString points;    // the zones, "x/y/w/h/t" separated by "|"
  bool montrer = false;

  static FichierPointe Lit(const QString& contenu);
};

// A zone as the file gives it, in thousandths of the picture.
struct ZoneLue {
  QRectF rect;
  bool cible = false;
};

// More zones than a picture can show are left out.
inline constexpr int MaxZones = 200;

// The zones of "[POINTS]": empty entries and entries with fewer than five fields, a number that
// does not read, or no area inside the picture are left out; a zone partly outside is cut to the
// picture. At most MaxZones.
QList<ZoneLue> ZonesPointe(const QString& points);

// A point of a picture shown at taille pixels, in thousandths of it; -1, -1 for no picture.
QPointF VersMilliemes(const QPointF& pixel, const QSizeF& taille);
// The pixels of a picture shown at taille that a zone covers: those whose centre lies in it, so
// that what is drawn over a zone is what a click there reaches.
QRect PixelsZone(const QRectF& milliemes, const QSize& taille);

// The name of the kind in the window caption.
inline const QString NomGenrePointe = QStringLiteral("Pointe");

class ModelePointe {
 public:
  struct Zone {
    QRectF rect;  // thousandths of the picture
    bool cible = false;
    // Marked by the pupil, or judged: its marker shows.
    bool marquee = false;
    // Judged or over: takes no more clicks.
    bool figee = false;
    // Neutre; Choisi: marked, not judged; Montre: a target shown before play; Juste: a target
    // found; Faux: a trap chosen.
    Sens sens = Sens::Neutre;
  };

  void Charge(const QString& contenu, const QString& dossier);

  const FichierPointe& Fichier() const { return fichier_; }
  const Pointage& Points() const { return pointage_; }
  Pointage& Points() { return pointage_; }
  // Fewer than 3 characters in "[POINTS]".
  bool ExerciceVide() const { return fichier_.points.size() < 3; }
  QString ConsigneAffichee() const;
  bool Autocorrection() const { return fichier_.autocorrection; }

  // Back to the loaded state: no zone, counters at zero.
  void Initialise();
  // Makes the zones and counts the targets; with "[MONTRER]" the targets are shown and play
  // waits for "Commencer", otherwise it starts at once.
  void Prepare();
  // The picture cannot be shown: no zone, nothing counted, only "Suite".
  void SansImage();
  // "Commencer": every marker hidden, open to clicks.
  void Commence();

  // ---- State ----
  const QList<Zone>& Zones() const { return etat_.zones; }
  int NombreZones() const { return static_cast<int>(etat_.zones.size()); }
  // The zone under a point (thousandths of the picture): the later one where zones overlap; -1
  // outside every zone.
  int ZoneEn(const QPointF& point) const;
  bool Cliquable(int zone) const;
  QString Indication() const { return etat_.indication; }
  bool EnJeu() const { return etat_.enJeu; }
  bool Termine() const { return pointage_.EstTermine(); }

  // ---- The pupil's actions ----
  // A click at a point of the picture (thousandths): Clique on the zone under it.
  Reaction Pointe(const QPointF& point) { return Clique(ZoneEn(point)); }
  // Without autocorrection a click marks a zone or takes the mark off; with it, each click is
  // judged at once, and the last target found plays the success sound and ends the screen.
  Reaction Clique(int zone);
  // "Vérifier" (passer false) and "Passer" (true): every zone marked is judged once; true when the
  // screen is over. A skip does not show the targets left.
  bool VerifieZones(bool passer);

 private:
  void Icones(bool actif);
  void FinExercice(bool fini);

  FichierPointe fichier_;
  Pointage pointage_;

  // What a new start puts back.
  struct Etat {
    QList<Zone> zones;
    QString indication;
    bool enJeu = false;
  };
  Etat etat_;
};
