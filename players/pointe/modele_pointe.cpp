/*
 * Reads a pointing file, turns its "[POINTS]" text into zones measured in thousandths of the
 * picture, converts between screen pixels and thousandths, and runs play in ModelePointe. Charge
 * reads the keys and resets the state. Prepare then builds the zones from ZonesPointe and either
 * shows the targets until Commence or starts play at once. After that, Pointe or Clique and
 * VerifieZones judge zones and move the shared Pointage counters, until FinExercice freezes every
 * zone and ends the Pointage. The zone flags marquee, figee and sens carry the state between these
 * calls.
 */
#include "players/pointe/modele_pointe.h"

#include <QtMath>
#include <cmath>

#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The picture is 1000 thousandths on each side, whatever its size in pixels.
constexpr double Mille = 1000.0;

// A number as an author or the editor writes it: "0125", "12.5", "12,5".
bool LitNombre(QString texte, double& n) {
  bool ok = false;
  n = texte.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  // Infinite and NaN values are refused, so no zone gets a non-finite edge.
  return ok && qIsFinite(n);
}

}  // namespace

FichierPointe FichierPointe::Lit(const QString& contenu) {
  FichierPointe f;
  // The common keys are read through an assignment to the base part, then the pointing keys are
  // read on top.
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.points = Cle("[POINTS]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  return f;
}

QList<ZoneLue> ZonesPointe(const QString& points) {
  QList<ZoneLue> zones;
  const QRectF image(0, 0, Mille, Mille);
  for (const QString& entree : points.split(QLatin1Char('|'))) {
    // The cap is tested before each entry, so at most MaxZones zones are kept even when more
    // entries are valid.
    if (zones.size() >= MaxZones) break;
    const QStringList champs = entree.split(QLatin1Char('/'));
    // Fields after the fifth are ignored; an entry with fewer than five fields is skipped.
    if (entree.trimmed().isEmpty() || champs.size() < 5) continue;
    double v[5];
    bool lu = true;
    // Reading stops at the first field that does not read.
    for (int i = 0; i < 5 && lu; ++i) lu = LitNombre(champs[i], v[i]);
    // Width and height must be positive. Only a fifth field of exactly 2 makes a target; any other
    // number makes a trap. For example, "900/100/200/50/2" is cut to x 900–1000, giving width 100,
    // and it is a target.
    if (!lu || v[2] <= 0 || v[3] <= 0) continue;
    // A zone the pupil could not reach in full is cut to the picture; outside it, it is none.
    const QRectF r = QRectF(v[0], v[1], v[2], v[3]).intersected(image);
    // A zone lying wholly outside 0–1000 leaves an empty intersection and is dropped.
    if (r.width() <= 0 || r.height() <= 0) continue;
    zones << ZoneLue{r, v[4] == 2};
  }
  return zones;
}

QPointF VersMilliemes(const QPointF& pixel, const QSizeF& taille) {
  // The point (-1, -1) lies in no zone, since every zone is cut to 0–1000.
  if (taille.width() <= 0 || taille.height() <= 0) return {-1, -1};
  // For example, pixel (200, 150) on a 400×300 picture gives (500, 500).
  return {pixel.x() * Mille / taille.width(), pixel.y() * Mille / taille.height()};
}

QRect PixelsZone(const QRectF& milliemes, const QSize& taille) {
  // Pixel i (centre i + 0.5) is in [a, b) when ceil(a - 0.5) <= i < ceil(b - 0.5).
  const auto premier = [](double milliemes, int cote) { return int(std::ceil(milliemes * cote / Mille - 0.5)); };
  // For example, with a width of 10 pixels, left 250 gives ceil(2.5 - 0.5) = 2 and right 750 gives
  // ceil(7.5 - 0.5) = 7, so pixels 2 to 6 are covered, a width of 5.
  const int g = premier(milliemes.left(), taille.width());
  const int h = premier(milliemes.top(), taille.height());
  const int d = premier(milliemes.right(), taille.width());
  const int b = premier(milliemes.bottom(), taille.height());
  return QRect(g, h, d - g, b - h);
}

void ModelePointe::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierPointe::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenrePointe);
  // This screen hands no answer log over: not even its heading.
  pointage_.RetireDuJournal(pointage_.Journal());
  // Initialise empties the zones, so Prepare must follow Charge before any zone exists.
  Initialise();
}

QString ModelePointe::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

void ModelePointe::Initialise() {
  etat_ = {};
  pointage_.Initialise();
}

void ModelePointe::Prepare() {
  int cibles = 0;
  for (const ZoneLue& lue : ZonesPointe(fichier_.points)) {
    Zone z;
    z.rect = lue.rect;
    z.cible = lue.cible;
    // Every zone is frozen until Commence, so no click counts before play starts.
    z.figee = true;
    if (z.cible) {
      ++cibles;
      // Shown before play: where the targets are.
      if (fichier_.montrer) {
        z.marquee = true;
        z.sens = Sens::Montre;
      }
    }
    etat_.zones << z;
  }
  // Only targets count toward the number to find; traps add nothing.
  pointage_.FixeATrouver(cibles);
  if (fichier_.montrer)
    pointage_.BoutonsJeu().commencer = true;
  else
    Commence();
}

void ModelePointe::SansImage() {
  // enJeu stays false and no zone exists, so Cliquable refuses every click.
  etat_ = {};
  pointage_.Initialise();
  pointage_.BoutonsJeu().suite = true;
}

void ModelePointe::Commence() {
  pointage_.BoutonsJeu().commencer = false;
  // Targets shown before play are hidden and unfrozen along with every other zone.
  for (Zone& z : etat_.zones) {
    z.marquee = false;
    z.figee = false;
    z.sens = Sens::Neutre;
  }
  etat_.indication = QStringLiteral("Cliquez sur l'image pour encadrer la zone.");
  Icones(true);
  etat_.enJeu = true;
}

void ModelePointe::Icones(bool actif) {
  pointage_.BoutonsJeu().icones = actif;
  // Vérifier shows only without autocorrection, where clicks are not judged one by one.
  pointage_.BoutonsJeu().verifier = actif && !fichier_.autocorrection;
}

int ModelePointe::ZoneEn(const QPointF& p) const {
  // The loop walks from the last zone to the first, so the later of two overlapping zones wins.
  for (int i = NombreZones() - 1; i >= 0; --i) {
    const QRectF& r = etat_.zones[i].rect;
    // Right and bottom edges belong to the neighbour: a point falls in one zone only.
    if (p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom()) return i;
  }
  return -1;
}

bool ModelePointe::Cliquable(int zone) const {
  // The range test also catches the -1 that ZoneEn returns outside every zone.
  return etat_.enJeu && zone >= 0 && zone < NombreZones() && !etat_.zones[zone].figee;
}

Reaction ModelePointe::Clique(int zone) {
  if (!Cliquable(zone)) return {};
  Zone& z = etat_.zones[zone];
  // Without autocorrection a click only toggles the mark; no counter moves until VerifieZones.
  if (!fichier_.autocorrection) {
    z.marquee = !z.marquee;
    z.sens = z.marquee ? Sens::Choisi : Sens::Neutre;
    if (z.marquee) etat_.indication = QStringLiteral("Cliquez sur une zone pour la supprimer.");
    return {};
  }
  // With autocorrection the zone freezes at once, so it is judged and counted a single time.
  z.marquee = true;
  z.figee = true;
  if (!z.cible) {
    z.sens = Sens::Faux;
    pointage_.AjouteErreur();
    return {};
  }
  z.sens = Sens::Juste;
  pointage_.AjouteTrouve();
  // Play goes on until the Pointage reports every target found.
  if (!pointage_.ToutTrouve()) return {};
  FinExercice(true);
  // The screen is over already: the sound plays on its own.
  return {SonEffet::Reussi, {}};
}

bool ModelePointe::VerifieZones(bool passer) {
  // Autocorrection judges each click: there is no "Vérifier" to press.
  if (!etat_.enJeu || Termine() || (!passer && fichier_.autocorrection)) return Termine();
  for (Zone& z : etat_.zones) {
    // Zones already frozen, whether judged by a click or by an earlier check, are never counted
    // twice.
    if (z.figee || !z.marquee) continue;
    z.figee = true;
    if (z.cible) {
      z.sens = Sens::Juste;
      pointage_.AjouteTrouve();
    } else {
      z.sens = Sens::Faux;
      pointage_.AjouteErreur();
    }
  }
  if (passer || pointage_.ToutTrouve()) {
    // A skip ends with fini false; an ordinary check ends only once every target is found.
    FinExercice(!passer);
    return true;
  }
  etat_.indication = pointage_.IlEnReste();
  Icones(true);
  return false;
}

void ModelePointe::FinExercice(bool fini) {
  // The guard means only the first end reaches Pointage::Termine, whether it comes from Clique or
  // from VerifieZones.
  if (Termine()) return;
  for (Zone& z : etat_.zones) z.figee = true;
  Icones(false);
  etat_.indication.clear();
  etat_.enJeu = false;
  pointage_.Termine(fini);
}
