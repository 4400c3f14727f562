/*
 * Reads the keys of an "ASS_" file into FichierAssocie. ModeleAssocie holds the play state: a pool
 * of items, the item in hand, each series' list of entries, and the expected items of each series
 * as one '|'-joined string. Prepare fills the pool and the expected strings, and Commence draws
 * the first item. ChoisitSerie and Place move the item into a list, and Reprend takes an entry
 * back into hand. Verifie starts a check that PoursuitVerification resumes entry by entry; it
 * stops at each wrong entry and returns a Reaction whose continuation carries on once the sound
 * has played.
 */
#include "players/associe/modele_associe.h"

#include <cmath>

#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const QString& cle, const QString& contenu) { return LitCle(cle, contenu); }

const QChar Barre = QLatin1Char('|');
const QString EnColonnes = QStringLiteral("Cliquez sur une étiquette en tête de colonnes pour placer l'élément.");
const QString EnLignes = QStringLiteral("Cliquez sur une étiquette en tête de lignes pour placer l'élément.");
const QString PourEnlever = QStringLiteral("Cliquez sur un élément placé si vous voulez l'enlever.");

}  // namespace

// Reads the common keys, the instruction, the name and item list of each series index 0 to
// SeriesMax - 1, and the vertical and preview options.
FichierAssocie FichierAssocie::Lit(const QString& contenu) {
  FichierAssocie f;
  static_cast<ClesCommunes&>(f) = ClesCommunes::Lit(contenu);
  f.consigne = Cle(QStringLiteral("[CONSIGNE]"), contenu);
  for (int i = 0; i < SeriesMax; ++i) {
    f.noms[i] = Cle(QStringLiteral("[ETIQ%1]").arg(i), contenu);
    f.items[i] = Cle(QStringLiteral("[ITEMS%1]").arg(i), contenu);
  }
  f.vertical = OptionActive(Cle(QStringLiteral("[VERTIC]"), contenu));
  f.montrer = OptionActive(Cle(QStringLiteral("[MONTRER]"), contenu));
  return f;
}

// Blank items are dropped, but the items kept are not trimmed. For example, "a| b||  " gives "a"
// and " b".
QStringList ItemsAssocie(const QString& liste) {
  QStringList items;
  for (const QString& p : liste.split(Barre))
    if (!p.trimmed().isEmpty()) items << p;
  return items;
}

// The braces go but the words inside stay: "le {chat}" becomes "le chat". Expected items and entry
// texts both use this form, so hidden words count when entries are matched.
QString SansAccolades(QString item) {
  item.remove(QLatin1Char('{'));
  item.remove(QLatin1Char('}'));
  return item;
}

// '<' and '>' turn underlining on and off. A {…} part becomes a single "_" piece marked hidden,
// whatever it holds. Example: "un <bon> {chat}" gives "un ", then "bon" underlined, then " ", then
// a hidden "_". A trailing piece made only of blanks is dropped.
QList<MorceauElement> DecoupeElement(const QString& item) {
  QList<MorceauElement> morceaux;
  MorceauElement courant;
  bool souligne = false;
  bool cache = false;
  const auto termine = [&] {
    if (!courant.texte.isEmpty()) morceaux << courant;
    courant = MorceauElement{QString(), souligne, false};
  };
  for (const QChar c : item) {
    if (cache) {
      // The hidden words show as one blank to find, whatever it holds.
      if (c == QLatin1Char('}')) {
        cache = false;
        morceaux << MorceauElement{QStringLiteral("_"), souligne, true};
        courant = MorceauElement{QString(), souligne, false};
      }
      continue;
    }
    if (c == QLatin1Char('<')) {
      termine();
      souligne = true;
      courant.souligne = true;
    } else if (c == QLatin1Char('>')) {
      termine();
      souligne = false;
      courant.souligne = false;
    } else if (c == QLatin1Char('{')) {
      termine();
      cache = true;
    } else {
      courant.texte += c;
    }
  }
  // Hidden words whose brace never closes stay hidden.
  if (cache) morceaux << MorceauElement{QStringLiteral("_"), souligne, true};
  else if (!courant.texte.trimmed().isEmpty()) morceaux << courant;
  return morceaux;
}

void ModeleAssocie::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierAssocie::Lit(contenu);
  pointage_.Charge(contenu, dossier, NomGenreAssocie);
  // A series above the last named one that has items gets a button all the same.
  int dernier = 0;
  for (int i = 0; i < FichierAssocie::SeriesMax; ++i)
    if (!fichier_.noms[i].isEmpty() || !ItemsAssocie(fichier_.items[i]).isEmpty()) dernier = i;
  nombreSeries_ = dernier + 1;
  Initialise();
}

bool ModeleAssocie::ExerciceVide() const {
  // The exercise is empty when series 0 has no items, even if a later series has some.
  if (fichier_.items[0].trimmed().isEmpty()) return true;
  for (const QString& items : fichier_.items)
    if (!ItemsAssocie(items).isEmpty()) return false;
  return true;
}

QString ModeleAssocie::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  // A '|' shows as a space in the instruction, but as a line break in a series name.
  return c.replace(Barre, QLatin1Char(' '));
}

QString ModeleAssocie::NomSerie(int i) const {
  if (i < 0 || i >= FichierAssocie::SeriesMax) return {};
  QString nom = fichier_.noms[i];
  return nom.replace(Barre, QLatin1Char('\n'));
}

QString ModeleAssocie::NomParleSerie(int i) const {
  QString nom = NomSerie(i).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
  // The fallback spoken name counts from 1: series 0 is "Série 1".
  return nom.isEmpty() ? QStringLiteral("Série %1").arg(i + 1) : nom;
}

void ModeleAssocie::Initialise() {
  // This empties the pool and every list, so Prepare must follow before play.
  etat_ = {};
  pointage_.Initialise();
}

void ModeleAssocie::Prepare() {
  for (int i = 0; i < FichierAssocie::SeriesMax; ++i) {
    const QStringList items = ItemsAssocie(fichier_.items[i]);
    etat_.reserve += items;
    // The expected string of series i: its items without braces, joined by '|', for example
    // "a|b|a".
    etat_.attendus[i] = SansAccolades(items.join(Barre));
  }
  // The number of items to find is the size of the whole pool.
  pointage_.FixeATrouver(static_cast<int>(etat_.reserve.size()));
  // Without the preview option, play starts at once. With it, each series first shows its own
  // items and the Commencer button is offered.
  if (!fichier_.montrer) {
    Commence();
    return;
  }
  etat_.enJeu = false;
  etat_.apercu = true;
  for (int i = 0; i < nombreSeries_; ++i)
    for (const QString& item : ItemsAssocie(fichier_.items[i]))
      etat_.listes[i] << Entree{SansAccolades(item), item, Sens::Montre};
  pointage_.BoutonsJeu().commencer = true;
}

void ModeleAssocie::Commence() {
  if (Termine()) return;
  pointage_.BoutonsJeu().commencer = false;
  etat_.indication = fichier_.vertical ? EnColonnes : EnLignes;
  for (QList<Entree>& liste : etat_.listes) liste.clear();
  etat_.apercu = false;
  Icones(true);
  etat_.enJeu = true;
  TireElement();
}

void ModeleAssocie::Icones(bool actif) { pointage_.BoutonsJeu().icones = actif; }

void ModeleAssocie::TireElement() {
  if (etat_.reserve.isEmpty()) return;
  const auto n = etat_.reserve.size();
  // floor(Tirage × n) is held within 0 to n - 1, so a draw of 1.0 cannot index past the end.
  // Example: n = 5 and 0.999 give index 4.
  const auto k = qBound<qsizetype>(0, static_cast<qsizetype>(std::floor(Hasard().Tirage() * n)), n - 1);
  etat_.courant = etat_.reserve.takeAt(k);
}

bool ModeleAssocie::Reprenable(int i, int k) const {
  // An entry can be taken back only during play before the end, never under autocorrection, and
  // never when it is already marked right or is a correction line.
  if (!etat_.enJeu || Termine() || fichier_.autocorrection || i < 0 || i >= nombreSeries_) return false;
  const QList<Entree>& liste = etat_.listes[i];
  return k >= 0 && k < liste.size() && !liste[k].marquee && !liste[k].corrige;
}

Reaction ModeleAssocie::ChoisitSerie(int i) {
  if (!SeriesActives() || i < 0 || i >= nombreSeries_) return {};
  if (fichier_.autocorrection) {
    // The raw item, braces included, is compared with the series' raw '|' pieces. On a miss, the
    // error is counted and logged, and the item stays in hand.
    if (!fichier_.items[i].split(Barre).contains(etat_.courant)) {
      pointage_.AjouteErreur();
      pointage_.AjouteAuJournal(fichier_.noms[i] + QStringLiteral(" -> ") + etat_.courant + QStringLiteral(" - "));
      return {SonEffet::Echec, {}};
    }
    pointage_.AjouteTrouve();
  }
  Place(i);
  return {};
}

void ModeleAssocie::Place(int i) {
  const QString item = std::exchange(etat_.courant, QString());
  etat_.listes[i] << Entree{SansAccolades(item), item, fichier_.autocorrection ? Sens::Juste : Sens::Neutre};
  if (!fichier_.autocorrection) etat_.indication = PourEnlever;
  // Next comes either a new draw or, once the pool is empty, the end (under autocorrection) or the
  // Vérifier button.
  if (!etat_.reserve.isEmpty()) {
    TireElement();
  } else if (fichier_.autocorrection) {
    FinExercice(true);
    etat_.enlever = AvecChevrons();
  } else {
    pointage_.BoutonsJeu().verifier = true;
  }
}

Reaction ModeleAssocie::Reprend(int i, int k) {
  if (!Reprenable(i, k)) return {};
  const Entree entree = etat_.listes[i].takeAt(k);
  // An item already in hand goes back to the pool before the taken entry becomes the item in hand.
  if (!etat_.courant.isEmpty()) etat_.reserve << etat_.courant;
  // Back as it was written: its hidden words are hidden again.
  etat_.courant = entree.brut;
  pointage_.BoutonsJeu().verifier = false;
  return {SonEffet::Annule, {}};
}

Reaction ModeleAssocie::Verifie(bool passer) {
  // Only one check can run at a time, and a check that is still running ignores new calls.
  if (Termine() || etat_.verification.active) return {};
  if (!passer && !etat_.enJeu) return {};
  pointage_.BoutonsJeu().verifier = false;
  etat_.enJeu = false;
  Icones(false);
  const QString enMain = std::exchange(etat_.courant, QString());
  // Checked with an item in hand (not from "Vérifier", which waits for an empty pool): it is not
  // lost. Skipped, it is placed nowhere and shows in the correction.
  if (!passer && !enMain.isEmpty()) etat_.reserve << enMain;
  Verification& v = etat_.verification;
  // The check starts at series 0 and its last entry. reste is the expected string wrapped in bars:
  // "a|b|a" becomes "|a|b|a|".
  v = {true, passer, 0, etat_.listes[0].size() - 1, Barre + etat_.attendus[0] + Barre};
  return PoursuitVerification();
}

Reaction ModeleAssocie::PoursuitVerification() {
  Verification& v = etat_.verification;
  while (v.serie < nombreSeries_) {
    QList<Entree>& liste = etat_.listes[v.serie];
    // The walk goes from the last entry back. The continuation removes the wrong entry at
    // v.entree, and only the indices already visited shift.
    for (; v.entree >= 0; --v.entree) {
      Entree& e = liste[v.entree];
      if (e.marquee || e.corrige) continue;
      // One expected copy per entry: the same item twice in a series needs two entries.
      const QString cherche = Barre + e.texte + Barre;
      const qsizetype ou = v.reste.indexOf(cherche);
      if (ou >= 0) {
        // One matched copy becomes a single bar: finding "a" turns "|a|b|a|" into "|b|a|".
        v.reste.replace(ou, cherche.size(), Barre);
        e.marquee = true;
        e.sens = Sens::Juste;
        if (!fichier_.autocorrection) pointage_.AjouteTrouve();
        continue;
      }
      e.sens = Sens::Faux;
      pointage_.AjouteErreur();
      pointage_.AjouteAuJournal(e.texte + QStringLiteral(" - "));
      // Shown wrong while the sound plays, then back into the pool.
      return Reaction::Puis(SonEffet::Echec, [this] {
        Verification& w = etat_.verification;
        etat_.reserve << etat_.listes[w.serie].takeAt(w.entree).brut;
        --w.entree;
        return PoursuitVerification();
      });
    }
    // The outer bars are stripped: "|b|" gives "b", and "|" gives empty. What is left becomes the
    // new expected string, so a later check needs only the rest.
    const QString reste = v.reste.size() < 2 ? QString() : v.reste.mid(1, v.reste.size() - 2);
    etat_.attendus[v.serie] = reste;
    const QStringList oublies = ItemsAssocie(reste);
    // When skipping, the items never placed are listed under a heading as correction lines.
    if (v.passer && !oublies.isEmpty()) {
      liste << Entree{LigneCorrige, LigneCorrige, Sens::Oublie, false, true};
      for (const QString& item : oublies) liste << Entree{item, item, Sens::Oublie, false, true};
    }
    if (++v.serie < nombreSeries_) {
      v.entree = etat_.listes[v.serie].size() - 1;
      v.reste = Barre + etat_.attendus[v.serie] + Barre;
    }
  }
  v.active = false;
  ConclutVerification();
  return {};
}

void ModeleAssocie::ConclutVerification() {
  if (etat_.verification.passer) {
    FinExercice(false);
  } else if (pointage_.Trouves() < pointage_.ATrouver() && !etat_.reserve.isEmpty()) {
    etat_.indication = pointage_.IlEnReste();
    Icones(true);
    TireElement();
    etat_.enJeu = true;
  } else {
    etat_.reussi = true;
    FinExercice(true);
  }
  // Enlever is offered only after the end, and only when some entry still shows '<' or '>'.
  etat_.enlever = Termine() && AvecChevrons();
}

void ModeleAssocie::FinExercice(bool fini) {
  Icones(false);
  etat_.indication.clear();
  etat_.enJeu = false;
  etat_.courant.clear();
  pointage_.Termine(fini);
}

bool ModeleAssocie::AvecChevrons() const {
  for (const QList<Entree>& liste : etat_.listes)
    for (const Entree& e : liste)
      if (e.texte.contains(QLatin1Char('<')) || e.texte.contains(QLatin1Char('>'))) return true;
  return false;
}

// Only the shown text loses its chevrons; brut keeps them.
void ModeleAssocie::EnleveChevrons() {
  if (!etat_.enlever) return;
  for (QList<Entree>& liste : etat_.listes)
    for (Entree& e : liste) {
      e.texte.remove(QLatin1Char('<'));
      e.texte.remove(QLatin1Char('>'));
    }
  // Nothing left to take out.
  etat_.enlever = false;
}
