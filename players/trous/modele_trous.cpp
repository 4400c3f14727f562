#include "players/trous/modele_trous.h"

#include <QFileInfo>

#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The non-empty pieces of a "/" list, as written (blanks kept).
QStringList Morceaux(const QString& liste) {
  QStringList r;
  for (const QString& m : liste.split(QLatin1Char('/')))
    if (!m.isEmpty()) r << m;
  return r;
}

// A file named by the exercise, in its folder: a bare name only (a name that reaches elsewhere is
// treated as missing), found without regard to case.
QString CheminDans(const QString& dossier, const QString& nom) {
  if (nom.isEmpty() || dossier.isEmpty() || !EstNomSimple(nom)) return {};
  const QString chemin = ResoutChemin(dossier + nom);
  if (!EstDansDossier(chemin, dossier) || !QFileInfo(chemin).isFile()) return {};
  return chemin;
}

const QString CliquezEtiquette = QStringLiteral("Cliquez sur une étiquette puis sur sa destination");
const QString CliquezDestination = QStringLiteral("Cliquez sur la destination");
const QString CliquezAnnuler = QStringLiteral("Cliquez sur un élément placé pour l'annuler.");
const QString CompletezTrous = QStringLiteral("Complétez les trous");

}  // namespace

int NombreDebut(const QString& valeur) {
  const QString v = valeur.trimmed();
  qsizetype i = 0;
  bool negatif = false;
  if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+')))
    negatif = v[i++] == QLatin1Char('-');
  qint64 n = 0;
  for (; i < v.size() && v[i] >= QLatin1Char('0') && v[i] <= QLatin1Char('9'); ++i) {
    n = n * 10 + (v[i].unicode() - u'0');
    if (n > 1000000) break;  // an absurd value stays absurd, never overflows
  }
  return static_cast<int>(negatif ? -n : n);
}

bool OptionActive(const QString& valeur) { return NombreDebut(valeur) == 1; }

FichierTrous FichierTrous::Lit(const QString& contenu) {
  FichierTrous f;
  f.titre = Cle("[TITRE]", contenu);
  f.consigne = Cle("[CONSIGNE]", contenu);
  f.preConsigne = OptionActive(Cle("[PRECONSIGNE]", contenu));
  f.exercice = Cle("[EXERCICE]", contenu);
  f.montrer = OptionActive(Cle("[MONTRER]", contenu));
  f.autocorrection = OptionActive(Cle("[AUTOCORRECTION]", contenu));
  if (OptionActive(Cle("[DRAG]", contenu)))
    f.mode = ModeTrous::Etiquettes;
  else if (OptionActive(Cle("[SEQ]", contenu)))
    f.mode = ModeTrous::Sequentiel;
  // Typing mode has no use for the list.
  if (f.mode != ModeTrous::Saisie) f.intrus = Cle("[INTRUS]", contenu);
  f.tMaj = OptionActive(Cle("[TMAJ]", contenu));
  f.tAcc = OptionActive(Cle("[TACC]", contenu));
  f.son = Cle("[SON]", contenu);
  f.image = Cle("[IMG]", contenu);
  f.lien = Cle("[LIEN]", contenu);
  f.gras = NombreDebut(Cle("[FB]", contenu)) != 0;
  f.police = NombreDebut(Cle("[FN]", contenu));
  f.taille = NombreDebut(Cle("[FS]", contenu));
  return f;
}

TexteDecoupe DecoupeTexte(const QString& exercice) {
  TexteDecoupe t;
  t.source = exercice + QLatin1Char('|');
  const QString& s = t.source;
  QString mot;
  const auto placeMot = [&] {
    if (mot.isEmpty()) return;
    t.elements.append({ElementTexte::Genre::Mot, mot, -1});
    mot.clear();
  };
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == QLatin1Char(' ')) {
      mot += c;
      placeMot();
    } else if (c == QLatin1Char('|')) {
      placeMot();
      t.elements.append({ElementTexte::Genre::Retour, QString(), -1});
    } else if (c == QLatin1Char('{')) {
      qsizetype j = i + 1;
      while (j < s.size() && s[j] != QLatin1Char('}') && s[j] != QLatin1Char('|')) ++j;
      const QString reponse =
          j < s.size() && s[j] == QLatin1Char('}') ? s.mid(i + 1, j - i - 1).trimmed() : QString();
      if (reponse.isEmpty()) {
        // Not a gap: the brace is shown as written.
        mot += c;
        continue;
      }
      placeMot();
      const int numero = static_cast<int>(t.trous.size());
      t.trous.append({reponse, static_cast<int>(i), static_cast<int>(j)});
      t.elements.append({ElementTexte::Genre::Trou, QString(), numero});
      i = j;
    } else {
      mot += c;
    }
  }
  return t;
}

bool CompareReponse(const QString& donnee, const QString& attendue, bool tMaj, bool tAcc) {
  QString a = donnee;
  QString b = attendue;
  // Accents first, case second: capitals with accents are never folded.
  if (tAcc) {
    a = SansAccents(a);
    b = SansAccents(b);
  }
  if (tMaj) {
    a = a.toLower();
    b = b.toLower();
  }
  return a.trimmed() == b.trimmed();
}

QString ExtraitContexte(const TexteDecoupe& texte, int trou, const QString& essai) {
  if (trou < 0 || trou >= texte.trous.size()) return {};
  const QString& s = texte.source;
  const int ouvrante = texte.trous[trou].ouvrante;
  const int fermante = texte.trous[trou].fermante;
  constexpr int Portee = 18;
  int n = 0;
  while (n < Portee && ouvrante - n - 1 >= 0 && s[ouvrante - n - 1] != QLatin1Char('}') &&
         s[ouvrante - n - 1] != QLatin1Char('|'))
    ++n;
  int m = 0;
  while (m < Portee && fermante + 1 + m < s.size() && s[fermante + 1 + m] != QLatin1Char('{') &&
         s[fermante + 1 + m] != QLatin1Char('|'))
    ++m;
  return QStringLiteral("...") + s.mid(ouvrante - n, n) + QLatin1Char('{') + essai + QLatin1Char('}') +
         s.mid(fermante + 1, m) + QStringLiteral("...");
}

QList<int> OrdreEtiquettes(int n) {
  if (n <= 0) return {};
  const int chiffres = n <= 100 ? 2 : 3;
  QString blocs;
  if (chiffres == 2) {
    blocs = OrdreAuHasard(n - 1, 0);
  } else {
    for (int i = 0; i < n; ++i) blocs += QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    blocs = Melange(blocs, 3);
  }
  blocs = Melange(blocs, chiffres);
  QList<int> ordre;
  for (qsizetype i = 0; i + chiffres <= blocs.size(); i += chiffres) ordre << blocs.mid(i, chiffres).toInt();
  return ordre;
}

// ---- ModeleTrous ----

void ModeleTrous::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierTrous::Lit(contenu);
  dossier_ = dossier;
  texte_ = DecoupeTexte(fichier_.exercice);
  journal_ = Horloge().Maintenant().date().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
             NomGenreTrous + QStringLiteral(" : ") + fichier_.titre + QStringLiteral(" : ");
  Initialise();
}

QString ModeleTrous::ConsigneAffichee() const {
  QString c = fichier_.consigne;
  return c.replace(QLatin1Char('|'), QLatin1Char(' '));
}

QString ModeleTrous::CheminSon() const { return CheminDans(dossier_, fichier_.son); }
QString ModeleTrous::CheminImage() const { return CheminDans(dossier_, fichier_.image); }
QString ModeleTrous::CheminLien() const { return CheminDans(dossier_, fichier_.lien); }

void ModeleTrous::Initialise() {
  trous_.clear();
  liste_.clear();
  etiquettes_.clear();
  ordre_.clear();
  file_.clear();
  longueurMax_ = 0;
  courant_ = -1;
  selection_ = -1;
  commentaire_.clear();
  enJeu_ = false;
  termine_ = false;
  verifierVisible_ = false;
  commencerVisible_ = false;
  suiteVisible_ = false;
  iconesActives_ = false;
  clavier_ = false;
  trouves_ = 0;
  aTrouver_ = 0;
  aides_ = 0;
  erreurs_ = 0;
}

QStringList ModeleTrous::TextesDeLargeur() const {
  // In sequential mode a label of the order list may be longer than every answer and still be
  // placed in a gap.
  if (fichier_.mode == ModeTrous::Sequentiel) return liste_ + Morceaux(fichier_.intrus);
  return liste_;
}

bool ModeleTrous::Prepare() {
  // The gaps.
  for (const TrouTexte& t : std::as_const(texte_.trous)) {
    trous_.append(Trou{t.reponse, QString()});
    liste_ << t.reponse;
  }
  aTrouver_ = NombreTrous();
  if (trous_.isEmpty()) {
    suiteVisible_ = true;
    return false;
  }
  if (fichier_.mode == ModeTrous::Etiquettes) liste_ << Morceaux(fichier_.intrus);
  for (const QString& e : std::as_const(liste_))
    longueurMax_ = qMax(longueurMax_, static_cast<int>(e.size()));
  DisposeEtiquettes();

  if (!fichier_.montrer) {
    Commence();
    return true;
  }
  for (Trou& t : trous_) {
    t.texte = t.reponse;
    t.fond = Fond::Jaune;
  }
  enJeu_ = false;
  commencerVisible_ = true;
  return true;
}

void ModeleTrous::DisposeEtiquettes() {
  ordre_ = ::OrdreEtiquettes(static_cast<int>(liste_.size()));
  switch (fichier_.mode) {
    case ModeTrous::Etiquettes:
      for (const int i : std::as_const(ordre_)) etiquettes_.append({liste_[i], false});
      break;
    case ModeTrous::Sequentiel:
      if (!fichier_.intrus.isEmpty()) {
        file_ = Morceaux(fichier_.intrus);
      } else {
        for (const int i : std::as_const(ordre_)) file_ << liste_[i];
      }
      for (Trou& t : trous_) {
        if (!t.texte.isEmpty()) continue;
        t.fond = Fond::Magenta;
        t.tabulation = false;
      }
      etiquettes_.append({QString(), false});
      etiquettes_[0].texte = EtiquetteSuivante();
      break;
    case ModeTrous::Saisie:
      break;
  }
}

void ModeleTrous::Commence() {
  commencerVisible_ = false;
  const bool sequentiel = fichier_.mode == ModeTrous::Sequentiel;
  for (Trou& t : trous_) {
    t.texte.clear();
    t.fond = sequentiel ? Fond::Magenta : Fond::Cyan;
  }
  enJeu_ = true;
  iconesActives_ = true;
  switch (fichier_.mode) {
    case ModeTrous::Saisie:
      courant_ = 0;
      trous_[0].fond = Fond::Magenta;
      clavier_ = true;
      commentaire_ = CompletezTrous;
      break;
    case ModeTrous::Etiquettes:
      for (Etiquette& e : etiquettes_) e.visible = true;
      commentaire_ = CliquezEtiquette;
      break;
    case ModeTrous::Sequentiel:
      etiquettes_[0].visible = !etiquettes_[0].texte.isEmpty();
      commentaire_ = CliquezDestination;
      break;
  }
}

bool ModeleTrous::fn_Fini() const {
  for (const Trou& t : trous_)
    if (t.texte.trimmed().isEmpty()) return false;
  return enJeu_;
}

void ModeleTrous::MajVerifier() { verifierVisible_ = fn_Fini() && !fichier_.autocorrection; }

void ModeleTrous::FixeCourant(int trou, bool parFocus) {
  if (trou < 0 || trou >= NombreTrous()) return;
  courant_ = trou;
  if (!parFocus || !enJeu_ || trous_[trou].regle || fichier_.mode != ModeTrous::Saisie) return;
  for (Trou& t : trous_)
    if (!t.souligne) t.fond = Fond::Cyan;
  trous_[trou].fond = Fond::Magenta;
}

int ModeleTrous::TrouSuivant() {
  for (int i = courant_ + 1; i < NombreTrous(); ++i) {
    if (trous_[i].fond == Fond::Cyan) {
      FixeCourant(i, true);
      return courant_;
    }
  }
  return courant_;
}

int ModeleTrous::TrouPrecedent() {
  for (int i = courant_ - 1; i >= 0; --i) {
    if (trous_[i].fond == Fond::Cyan) {
      FixeCourant(i, true);
      return courant_;
    }
  }
  return courant_;
}

void ModeleTrous::MontreTrouve(int trou) {
  Trou& t = trous_[trou];
  t.texte = t.reponse;
  t.regle = true;
  t.fond = Fond::Blanc;
  t.souligne = true;
  t.tabulation = false;
}

void ModeleTrous::AjouteErreur(int trou, const QString& essai) {
  ++erreurs_;
  journal_ += ExtraitContexte(texte_, trou, essai) + QStringLiteral(" - ");
}

ModeleTrous::Issue ModeleTrous::ChangeTexte(int trou, const QString& texte) {
  if (trou < 0 || trou >= NombreTrous() || trous_[trou].regle) return Issue::Rien;
  Trou& t = trous_[trou];
  t.texte = texte;
  Issue issue = Issue::Change;
  if (enJeu_ && fichier_.autocorrection) {
    if (CompareReponse(texte, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      ++trouves_;
      MontreTrouve(trou);
      if (trouves_ == aTrouver_) {
        FinExercice(true);
        return Issue::Fini;
      }
      if (trou < NombreTrous() - 1) FixeCourant(trou + 1, true);
      issue = Issue::Trouve;
    } else if (texte.size() == t.reponse.size()) {
      // A wrong answer of full length: emptied with the failure sound, not counted.
      t.texte.clear();
      issue = Issue::Echec;
    }
  }
  MajVerifier();
  return issue;
}

void ModeleTrous::ChoisitEtiquette(int etiquette) {
  if (fichier_.mode != ModeTrous::Etiquettes || etiquette < 0 || etiquette >= etiquettes_.size() ||
      !etiquettes_[etiquette].visible)
    return;
  selection_ = etiquette;
  for (Trou& t : trous_)
    if (t.texte.isEmpty()) t.fond = Fond::Magenta;
}

ModeleTrous::Issue ModeleTrous::CliqueTrou(int trou) {
  if (trou < 0 || trou >= NombreTrous()) return Issue::Rien;
  if (!enJeu_ || fichier_.mode == ModeTrous::Saisie) {
    FixeCourant(trou, false);
    return Issue::Rien;
  }
  Trou& t = trous_[trou];
  const bool etiquettes = fichier_.mode == ModeTrous::Etiquettes;
  const int source = etiquettes ? selection_ : 0;
  const bool aPlacer = source >= 0 && source < etiquettes_.size() && etiquettes_[source].visible;
  const QString etiquette = aPlacer ? etiquettes_[source].texte : QString();

  if (fichier_.autocorrection) {
    if (!aPlacer || t.regle) return Issue::Rien;
    if (!CompareReponse(etiquette, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      AjouteErreur(trou, etiquette);
      return Issue::Echec;
    }
    ++trouves_;
    MontreTrouve(trou);
    MajVerifier();
    if (trouves_ == aTrouver_) {
      FinExercice(true);
      return Issue::Fini;
    }
    UtiliseEtiquette(source);
    return Issue::Trouve;
  }

  if (!t.texte.isEmpty()) {
    if (t.regle) return Issue::Rien;
    Annule_Trou(trou);
    return Issue::Change;
  }
  if (!aPlacer) return Issue::Rien;
  t.texte = etiquette;
  t.fond = Fond::Cyan;
  MajVerifier();
  UtiliseEtiquette(source);
  if (etiquettes) commentaire_ = CliquezAnnuler;
  return Issue::Change;
}

void ModeleTrous::UtiliseEtiquette(int etiquette) {
  if (fichier_.mode == ModeTrous::Sequentiel) {
    Etiquette& e = etiquettes_[0];
    e.texte = EtiquetteSuivante();
    e.visible = !e.texte.isEmpty();
    if (!e.visible) commentaire_.clear();
    return;
  }
  etiquettes_[etiquette].visible = false;
  selection_ = -1;
  if (!verifierVisible_) {
    // Equal labels lie on top of each other: the one uncovered is taken up at once.
    for (int j = 0; j < etiquettes_.size(); ++j) {
      if (j != etiquette && etiquettes_[j].visible && etiquettes_[j].texte == etiquettes_[etiquette].texte) {
        selection_ = j;
        return;
      }
    }
  }
  for (Trou& t : trous_)
    if (t.fond == Fond::Magenta) t.fond = Fond::Cyan;
}

QString ModeleTrous::EtiquetteSuivante() {
  while (!file_.isEmpty()) {
    const QString e = file_.takeFirst();
    if (!e.isEmpty()) return e;
  }
  return {};
}

void ModeleTrous::Annule_Trou(int trou) {
  if (trou < 0 || trou >= NombreTrous()) return;
  Trou& t = trous_[trou];
  if (fichier_.mode == ModeTrous::Etiquettes) {
    selection_ = -1;
    for (Etiquette& e : etiquettes_) {
      if (!e.visible && e.texte.trimmed() == t.texte.trimmed()) {
        e.visible = true;
        break;
      }
    }
    for (Trou& autre : trous_)
      if (autre.texte.isEmpty()) autre.fond = Fond::Cyan;
  } else if (fichier_.mode == ModeTrous::Sequentiel) {
    t.fond = Fond::Magenta;
    Etiquette& e = etiquettes_[0];
    if (!e.texte.isEmpty()) file_.prepend(e.texte);
    e.texte = t.texte;
    e.visible = !e.texte.isEmpty();
  }
  t.texte.clear();
  MajVerifier();
}

bool ModeleTrous::VerifieTrous(bool passer, const std::function<void(int)>& echec) {
  if (termine_ || trous_.isEmpty()) return termine_;
  verifierVisible_ = false;
  enJeu_ = false;
  iconesActives_ = false;
  for (int i = 0; i < NombreTrous(); ++i) {
    Trou& t = trous_[i];
    if (t.regle) continue;
    if (CompareReponse(t.texte, t.reponse, fichier_.tMaj, fichier_.tAcc)) {
      ++trouves_;
      MontreTrouve(i);
      continue;
    }
    AjouteErreur(i, t.texte.trimmed());
    t.fond = Fond::Rouge;
    if (passer) {
      t.texte = t.reponse;
      t.regle = true;
      t.tabulation = false;
      continue;
    }
    if (echec) echec(i);
    t.fond = Fond::Cyan;
    if (fichier_.mode == ModeTrous::Saisie) {
      t.texte.clear();
      t.tabulation = true;
    } else {
      Annule_Trou(i);
    }
  }

  if (passer) {
    FinExercice(false);
    return true;
  }
  if (trouves_ < aTrouver_) {
    if (fichier_.mode == ModeTrous::Saisie) {
      for (int i = 0; i < NombreTrous(); ++i) {
        if (trous_[i].fond == Fond::Cyan) {
          enJeu_ = true;
          FixeCourant(i, true);
          break;
        }
      }
    }
    commentaire_ = QStringLiteral("Il en reste %1 à trouver !").arg(aTrouver_ - trouves_);
    iconesActives_ = true;
    enJeu_ = true;
    return false;
  }
  FinExercice(true);
  return true;
}

void ModeleTrous::MasqueEtiquettes() {
  for (Etiquette& e : etiquettes_) e.visible = false;
  selection_ = -1;
}

void ModeleTrous::FinExercice(bool fini) {
  if (termine_) return;
  clavier_ = false;
  MasqueEtiquettes();
  iconesActives_ = false;
  commentaire_.clear();
  enJeu_ = false;
  verifierVisible_ = false;
  termine_ = true;
  suiteVisible_ = true;

  AjouteAuModule(fini, aTrouver_, trouves_, erreurs_, aides_);
  if (ecritJournal_) ecritJournal_(JournalSurUneLigne(journal_));
}
