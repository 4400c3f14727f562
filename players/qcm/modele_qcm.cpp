#include "players/qcm/modele_qcm.h"

#include <QFileInfo>

#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

QString Cle(const QString& cle, const QString& contenu) { return LitCle(cle, contenu); }
QString Cle(const char* cle, const QString& contenu) { return LitCle(QLatin1String(cle), contenu); }

// The leading whole number of a value (" 12abc" gives 12), 0 when there is none.
int NombreLu(const QString& valeur) {
  const QString v = valeur.trimmed();
  qsizetype i = 0;
  bool negatif = false;
  if (i < v.size() && (v[i] == QLatin1Char('-') || v[i] == QLatin1Char('+'))) negatif = v[i++] == QLatin1Char('-');
  qint64 n = 0;
  for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
    n = n * 10 + (v[i].unicode() - u'0');
    if (n > 1000000) break;  // an absurd value stays absurd, never overflows
  }
  return static_cast<int>(negatif ? -n : n);
}

// A file named by the exercise, in its folder: a bare name only (a name that reaches elsewhere is
// treated as missing), found without regard to case.
QString CheminDans(const QString& dossier, const QString& nom) {
  if (nom.isEmpty() || dossier.isEmpty() || !EstNomSimple(nom)) return {};
  const QString chemin = ResoutChemin(dossier + nom);
  if (!EstDansDossier(chemin, dossier) || !QFileInfo(chemin).isFile()) return {};
  return chemin;
}

const QString CliquezPourChoisir = QStringLiteral("Cliquez sur la ou les réponses pour sélectionner.");
const QString CliquezPourDeselectionner =
    QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner.");
const QString Separateur = QStringLiteral(" / ");

}  // namespace

bool OptionQCM(const QString& valeur) { return NombreLu(valeur) == 1; }

FichierQCM FichierQCM::Lit(const QString& contenu) {
  FichierQCM f;
  f.titre = Cle("[TITRE]", contenu);
  f.question = Cle("[QUEST]", contenu);
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    f.reponses << Cle(QStringLiteral("[REP%1]").arg(i), contenu);
    f.commentaires << Cle(QStringLiteral("[COM%1]").arg(i), contenu);
  }
  f.autocorrection = OptionQCM(Cle("[AUTOCORRECTION]", contenu));
  f.preConsigne = OptionQCM(Cle("[PRECONSIGNE]", contenu));
  f.rtf = Cle("[RTF]", contenu);
  f.image = Cle("[IMG]", contenu);
  f.son = Cle("[SON]", contenu);
  f.lien = Cle("[LIEN]", contenu);
  f.gras = NombreLu(Cle("[FB]", contenu)) != 0;
  f.police = NombreLu(Cle("[FN]", contenu));
  f.taille = NombreLu(Cle("[FS]", contenu));
  return f;
}

// ---- ModeleQCM ----

void ModeleQCM::Charge(const QString& contenu, const QString& dossier) {
  fichier_ = FichierQCM::Lit(contenu);
  dossier_ = dossier;
  journal_ = Horloge().Maintenant().date().toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
             NomGenreQCM + QStringLiteral(" : ") + fichier_.titre + QStringLiteral(" : ");
  Initialise();
}

QString ModeleQCM::QuestionAffichee() const {
  QString q = fichier_.question;
  return q.replace(QLatin1Char('|'), CRLF) + CRLF;
}

QString ModeleQCM::CheminSon() const { return CheminDans(dossier_, fichier_.son); }
QString ModeleQCM::CheminLien() const { return CheminDans(dossier_, fichier_.lien); }

QString ModeleQCM::CheminMedia() const {
  const QString rtf = CheminDans(dossier_, fichier_.rtf);
  return rtf.isEmpty() ? CheminDans(dossier_, fichier_.image) : rtf;
}

ModeleQCM::GenreMedia ModeleQCM::Media() const {
  const QString chemin = CheminMedia();
  if (chemin.isEmpty()) return GenreMedia::Aucun;
  if (chemin.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ||
      chemin.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
    return GenreMedia::Document;
  return GenreMedia::Image;
}

void ModeleQCM::Initialise() {
  reponses_ = QList<Reponse>(NombreReponsesQCM);
  remarque_.clear();
  verifierVisible_ = false;
  suiteVisible_ = false;
  iconesActives_ = false;
  termine_ = false;
  enJugement_ = false;
  interrompu_ = false;
  aTrouver_ = 0;
  trouvees_ = 0;
  erreurs_ = 0;
  aides_ = 0;
}

bool ModeleQCM::Prepare() {
  if (ExerciceVide()) return false;
  aTrouver_ = 0;
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    Reponse& r = reponses_[i];
    r.valeur = fichier_.reponses.value(i);
    r.commentaire = fichier_.commentaires.value(i);
    if (r.valeur.isEmpty()) continue;
    r.texte = r.valeur.mid(1);
    if (r.Marque() == QLatin1Char('J')) ++aTrouver_;
  }
  iconesActives_ = true;
  remarque_ = CliquezPourChoisir;
  return true;
}

void ModeleQCM::Revele(int i, Couleur couleur) {
  Reponse& r = reponses_[i];
  r.commentaireRevele = true;
  r.couleurCommentaire = couleur;
}

bool ModeleQCM::Montre(int i, Son son, const Effet& effet) {
  if (!effet || effet(i, son)) return true;
  interrompu_ = true;
  return false;
}

bool ModeleQCM::Juge(int i, const Effet& effet, QString* articles) {
  Reponse& r = reponses_[i];
  // Judged before its sound plays: a click during the sound cannot judge it twice.
  if (r.Marque() == QLatin1Char('J')) {
    ++trouvees_;
    r.couleur = Couleur::Vert;
    Revele(i, Couleur::Vert);
    r.jugee = true;
    return Montre(i, Son::Reussi, effet);
  }
  if (r.Marque() == QLatin1Char('F')) {
    ++erreurs_;
    *articles += QStringLiteral("Faux : ") + r.texte + Separateur;
    r.couleur = Couleur::Rouge;
    r.barree = true;
    Revele(i, Couleur::Rouge);
    r.jugee = true;
    return Montre(i, Son::Echec, effet);
  }
  if (r.Marque() == QLatin1Char('P')) {
    *articles += QStringLiteral("Possible : ") + r.texte + Separateur;
    r.couleur = Couleur::Violet;
    Revele(i, Couleur::Violet);
    r.jugee = true;
    return Montre(i, Son::Possible, effet);
  }
  // Any other mark is neither right nor wrong.
  return true;
}

void ModeleQCM::AjouteEntree(const QString& articles) {
  if (articles.isEmpty()) return;
  journal_ += QuestionAffichee() + QStringLiteral(" -> ") + articles.chopped(Separateur.size());
}

void ModeleQCM::IlEnReste() {
  remarque_ = QStringLiteral("Il en reste %1 à trouver !").arg(aTrouver_ - trouvees_);
  iconesActives_ = true;
}

bool ModeleQCM::ChoisitReponse(int i, const Effet& effet) {
  if (i < 0 || i >= reponses_.size() || enJugement_ || interrompu_ || suiteVisible_) return termine_;
  Reponse& r = reponses_[i];
  if (!r.Cliquable()) return termine_;

  if (!fichier_.autocorrection) {
    r.couleur = r.Choisie() ? Couleur::Marine : Couleur::BleuClair;
    verifierVisible_ = true;
    remarque_ = CliquezPourDeselectionner;
    return false;
  }

  if (r.couleur != Couleur::Marine) return false;
  QString articles;
  enJugement_ = true;
  const bool suite = Juge(i, effet, &articles);
  enJugement_ = false;
  if (!suite) return false;
  AjouteEntree(articles);
  if (trouvees_ < aTrouver_) {
    IlEnReste();
    return false;
  }
  FinExercice(true);
  return true;
}

bool ModeleQCM::VerifieReponses(bool passer, const Effet& effet) {
  if (enJugement_ || interrompu_ || termine_) return termine_;
  verifierVisible_ = false;
  iconesActives_ = false;
  QString articles;
  enJugement_ = true;
  for (int i = 0; i < reponses_.size(); ++i) {
    Reponse& r = reponses_[i];
    if (!r.Cliquable()) continue;
    if (r.Choisie()) {
      if (!Juge(i, effet, &articles)) return false;
      continue;
    }
    if (!passer) continue;
    if (r.Marque() == QLatin1Char('J')) {
      // A right answer the pupil left: shown in maroon, without its comment.
      articles += QStringLiteral("Oubli : ") + r.texte + Separateur;
      r.couleur = Couleur::Bordeaux;
      r.jugee = true;
      if (!Montre(i, Son::Echec, effet)) return false;
    } else if (r.Marque() == QLatin1Char('F')) {
      r.barree = true;
    }
  }
  enJugement_ = false;
  AjouteEntree(articles);

  if (passer) {
    FinExercice(false);
    return true;
  }
  if (trouvees_ < aTrouver_) {
    IlEnReste();
    return false;
  }
  FinExercice(true);
  return true;
}

void ModeleQCM::FinExercice(bool fini) {
  if (termine_) return;
  remarque_.clear();
  iconesActives_ = false;
  verifierVisible_ = false;
  suiteVisible_ = true;
  termine_ = true;

  AjouteAuModule(fini, aTrouver_, trouvees_, erreurs_, aides_);
  if (ecritJournal_) ecritJournal_(JournalSurUneLigne(journal_));
}
