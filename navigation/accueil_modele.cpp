#include "navigation/accueil_modele.h"

#include <QFileInfo>

#include "navigation/comptes.h"
#include "navigation/utilisateur.h"
#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

const QString kRetour = QStringLiteral("Retour au départ");
const QString kDeconnexion = QStringLiteral("Déconnexion");

// The keys of the start screen's keyboard: what each types, in AZERTY order, and the character
// of the alphabetical layout at the same place.
const QString kCaptions = QStringLiteral("1234567890AZERTYUIOPQSDFGHJKLMWXCVBN_- ");
const QString kTags = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ_- ");

void Efface(QString& secret) {
  secret.fill(QLatin1Char(' '));
  secret.clear();
}

}  // namespace

AccueilModele::AccueilModele(ActionsAccueil actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)) {
  DisposeClavierAccueil();
}

void AccueilModele::DisposeClavierAccueil() {
  for (int i = 0; i < kTouches; ++i)
    touches_[static_cast<size_t>(i)] = {QString(kCaptions[i]), QString(kTags[i])};
  abc_ = {QStringLiteral("abcd"), QStringLiteral("azer")};
}

void AccueilModele::Demarre() {
  coursRetenu_.clear();
  aide_.clear();
  etat_ = 0;
  AfficheEtat();
}

QString AccueilModele::ReglageUtilisateur(const QString& cle) const {
  return LitCleFichier(cle, FichierParametresUtilisateurs());
}

void AccueilModele::MetLigne(int i, const QString& texte, int cible, bool survol) {
  lignes_[static_cast<size_t>(i)] = {texte, cible, survol};
}

void AccueilModele::MetSaisie(const QString& texte) {
  saisie_ = texte;
  // Whatever changes the input, typed or set, shows that Enter now validates it.
  lignes_[0].survol = !texte.isEmpty();
}

void AccueilModele::Signale() { Q_EMIT change(); }

void AccueilModele::SelectionneCours(int i) {
  coursChoisi_ = i;
  if (i >= 0 && i < cours_.size()) ::ChoisitCours(cours_[i]);
}

void AccueilModele::RempliCours(bool garderCoursRetenu) {
  cours_ = actions_.chargeCours ? actions_.chargeCours() : QList<EntreeListe>{};
  int choisi = cours_.isEmpty() ? -1 : 0;
  if (garderCoursRetenu && !coursRetenu_.isEmpty()) {
    for (int i = 0; i < cours_.size(); ++i) {
      if (QFileInfo(SansSlash(cours_[i].donnee)).fileName() == coursRetenu_) {
        choisi = i;
        break;
      }
    }
  }
  SelectionneCours(choisi);
  listeCoursVisible_ = true;
}

void AccueilModele::AfficheEtat() {
  for (int i = 0; i < kLignes; ++i) MetLigne(i, QString(), -1);
  clavierVisible_ = false;
  saisieVisible_ = false;
  saisieMasquee_ = false;
  MetSaisie(QString());
  invite_.clear();

  const auto montreSaisie = [this](bool masquee) {
    saisieVisible_ = true;
    saisieMasquee_ = masquee;
  };

  switch (etat_) {
    case 0: {
      Utilisateur = Compte{};
      Efface(motDePasseProvisoire_);
      motDePasseImpose_ = false;
      listeCoursVisible_ = false;
      listeLeconsVisible_ = false;
      cocheVisible_ = false;
      const bool eleveVerrouille =
          ReglageUtilisateur(QStringLiteral("[ELEVE_VERROUILLE]")) == QLatin1String("1");
      MetLigne(0, eleveVerrouille ? QStringLiteral("Je m'identifie") : QStringLiteral("Je suis déjà inscrit"),
               5, true);
      if (!eleveVerrouille) MetLigne(1, QStringLiteral("Je veux m'inscrire"), 1);
      if (ReglageUtilisateur(QStringLiteral("[SANS_LIBREMENT]")) != QLatin1String("1"))
        MetLigne(2, QStringLiteral("Je veux tester librement"), 11);
      break;
    }
    case 1:
      invite_ = QStringLiteral("Créez votre identifiant (au moins 5 caractères)");
      montreSaisie(false);
      MetLigne(0, QStringLiteral("J'ai créé mon identifiant"), 2);
      MetLigne(2, kRetour, 0);
      break;
    case 2:
      MetLigne(0, QStringLiteral("Je veux créer un mot de passe"), 3, true);
      MetLigne(1, QStringLiteral("Je n'ai pas besoin de mot de passe"), 7);
      MetLigne(2, kRetour, 0);
      break;
    case 3:
      invite_ = QStringLiteral("Créez votre mot de passe (au moins 3 caractères)");
      montreSaisie(true);
      MetLigne(0, QStringLiteral("J'ai créé mon mot de passe"), 4);
      MetLigne(2, kRetour, 0);
      break;
    case 4:
      invite_ = QStringLiteral("Confirmez votre mot de passe");
      montreSaisie(true);
      MetLigne(0, QStringLiteral("Je confirme mon mot de passe"), 7);
      MetLigne(2, kRetour, 0);
      break;
    case 5:
      invite_ = QStringLiteral("Entrez votre identifiant");
      montreSaisie(false);
      MetLigne(0, QStringLiteral("J'ai saisi mon identifiant"), 5);
      MetLigne(2, kRetour, 0);
      break;
    case 6:
      invite_ = QStringLiteral("Entrez votre mot de passe");
      montreSaisie(true);
      MetLigne(0, QStringLiteral("J'ai saisi mon mot de passe"), 6);
      MetLigne(2, kRetour, 0);
      break;
    case 7:
      MetLigne(0, QStringLiteral("Je suis un élève"), 11, true);
      // An administrator or author must have a password.
      if (ReglageUtilisateur(QStringLiteral("[ADMIN_VERROUILLE]")) != QLatin1String("1") &&
          !Utilisateur.MOP.isEmpty())
        MetLigne(2, QStringLiteral("Je suis un administrateur/auteur"), 8);
      MetLigne(3, kRetour, 0);
      break;
    case 8:
      invite_ = QStringLiteral("Entrez le code de sécurité que vous a donné un administrateur");
      // A code typed on a classroom screen stays hidden from the neighbours.
      montreSaisie(true);
      MetLigne(0, QStringLiteral("Je valide le code de sécurité"), 9);
      MetLigne(2, QStringLiteral("Je ne sais pas. Je m'inscris comme élève"), 11);
      MetLigne(3, kRetour, 0);
      break;
    case 9:
      invite_ = QStringLiteral("Acceptez ou modifiez votre code auteur (3 caractères)");
      montreSaisie(false);
      MetLigne(0, QStringLiteral("Je valide mon code"), 10);
      MetLigne(2, kRetour, 0);
      MetSaisie(SansAccents(Utilisateur.ID).left(3).toUpper());
      break;
    case 10:
      invite_ = QStringLiteral("Choisissez un cours ci-dessus ou créez-en un");
      MetLigne(0, QStringLiteral("Je modifie ou complète ce cours"), 10);
      MetLigne(1, QStringLiteral("Je crée un nouveau cours"), 12);
      MetLigne(2, QStringLiteral("J'accède aux outils de gestion"), 10);
      MetLigne(3, kDeconnexion, 0);
      listeLeconsVisible_ = false;
      cocheVisible_ = false;
      RempliCours(true);
      break;
    case 11:
      invite_ = QStringLiteral("Choisissez un cours ci-dessus");
      MetLigne(0, QStringLiteral("J'accède aux leçons du cours sélectionné"), 13);
      MetLigne(2, kDeconnexion, 0);
      RempliCours(false);
      listeLeconsVisible_ = false;
      cocheVisible_ = false;
      break;
    case 12:
      invite_ = QStringLiteral("Entrez le nom du nouveau cours");
      montreSaisie(false);
      MetLigne(0, QStringLiteral("J'ai créé le nom du nouveau cours"), 10);
      MetLigne(2, QStringLiteral("Retour au menu Auteur"), 10);
      break;
    case 13:
      invite_ = QStringLiteral("Choisissez une leçon ci-dessus");
      MetLigne(0, QStringLiteral("J'accède à la leçon sélectionnée"), 13);
      MetLigne(2, QStringLiteral("Je choisis un autre cours"), 11);
      MetLigne(3, kDeconnexion, 0);
      break;
    default:
      break;
  }
  clavierVisible_ = saisieVisible_ && AvecClavier;
  Signale();
}

void AccueilModele::TermineConnexion() {
  Efface(motDePasseProvisoire_);
  Efface(Utilisateur.MOP);
  motDePasseImpose_ = false;
}

bool AccueilModele::CreeCompte() {
  // Another station may have taken the identifier since it was checked.
  if (TrouveEntree(IndexeComptes(), Utilisateur.ID) >= 0) {
    aide_ = QStringLiteral("Cet identifiant existe déjà");
    etat_ = 1;
    return false;
  }
  if (!EcritCompte()) return false;
  TermineConnexion();
  return true;
}

void AccueilModele::ValideMotDePasse() {
  if (saisie_.trimmed() != motDePasseProvisoire_) {
    Efface(motDePasseProvisoire_);
    aide_ = QStringLiteral("Les mots de passe sont différents : on recommence");
    etat_ = 3;
    return;
  }
  Utilisateur.MOP = HacheMotDePasse(motDePasseProvisoire_);
  Efface(motDePasseProvisoire_);
  if (!motDePasseImpose_) {
    etat_ = 7;
    return;
  }
  // An existing author account gets its password, then enters.
  if (!EcritCompte()) return;
  TermineConnexion();
  etat_ = 10;
}

void AccueilModele::ValideIdentifiantConnexion() {
  const QString t = saisie_.trimmed();
  const QList<EntreeCompte> index = IndexeComptes();
  const int trouve = TrouveEntree(index, t);
  if (trouve < 0) {
    aide_ = QStringLiteral("Identifiant non trouvé");
    return;
  }
  LitCompte(index[trouve].fichier);
  if (!Utilisateur.MOP.isEmpty()) {
    etat_ = 6;
  } else if (Utilisateur.ISA == QLatin1String("1")) {
    motDePasseImpose_ = true;
    aide_ = QStringLiteral("Un administrateur/auteur doit avoir un mot de passe : créez-le maintenant.");
    etat_ = 3;
  } else {
    TermineConnexion();
    etat_ = 11;
  }
}

void AccueilModele::CliqueLigne(int i) {
  if (i < 0 || i >= kLignes || !Ligne(i).Visible()) return;
  aide_.clear();
  const int s = etat_;
  const QString t = saisie_.trimmed();
  etat_ = Ligne(i).cible;

  if (s == 1 && i == 0) {
    if (t.size() < 5) {
      aide_ = QStringLiteral("Saisissez au moins 5 caractères");
      etat_ = s;
    } else if (TrouveEntree(IndexeComptes(), t) >= 0) {
      aide_ = QStringLiteral("Cet identifiant existe déjà");
      etat_ = s;
    } else {
      Utilisateur.ID = t;
    }
  } else if (s == 3 && i == 0) {
    if (t.size() < 3) {
      aide_ = QStringLiteral("Saisissez au moins 3 caractères");
      etat_ = s;
    } else {
      motDePasseProvisoire_ = t;
    }
  } else if (s == 4 && i == 0) {
    etat_ = s;
    ValideMotDePasse();
  } else if (s == 5 && i == 0) {
    etat_ = s;
    ValideIdentifiantConnexion();
  } else if (s == 6 && i == 0) {
    etat_ = s;
    const VerificationMotDePasse v = VerifieMotDePasse(t, Utilisateur.MOP, TitreAppli);
    if (v == VerificationMotDePasse::Refuse) {
      aide_ = QStringLiteral("Mot de passe non reconnu");
    } else {
      // An old scrambled password (or a weaker hash) is replaced by a hash now that it is known.
      if (v == VerificationMotDePasse::AccepteARehacher)
        RemplaceMotDePasseCompte(Utilisateur.NOMFIC, HacheMotDePasse(t));
      TermineConnexion();
      etat_ = Utilisateur.ISA == QLatin1String("1") ? 10 : 11;
    }
  } else if (s == 7 && i == 0) {
    Utilisateur.ISA.clear();
    if (!CreeCompte() && etat_ != 1) etat_ = s;
  } else if (s == 8 && i == 0) {
    const QString code = ReglageRequis(QStringLiteral("[CODE_SECURITE]"), TitreAppli);
    // Compared as typed: a trailing blank makes it wrong.
    if (code.isEmpty() || Utilisateur.MOP.isEmpty() || !EgaliteConstante(saisie_, code)) {
      if (!code.isEmpty())
        aide_ = QStringLiteral("Ce n'est pas le bon code. Demandez-le à un administrateur !");
      etat_ = s;
    } else {
      Utilisateur.ISA = QStringLiteral("1");
      Dialogues().Message(
          TitreAppli,
          QStringLiteral("Un administrateur/auteur ne peut pas effectuer les exercices\n"
                         "(sauf depuis le module de gestion des cours).\n"
                         "Vous vous créerez au besoin un compte élève avec un pseudo différent\n"
                         "ou utiliserez la possibilité de tester librement."),
          ServiceDialogues::Icone::Information);
    }
  } else if (s == 8 && i == 2) {
    Utilisateur.ISA.clear();
    if (!CreeCompte() && etat_ != 1) etat_ = s;
  } else if (s == 9 && i == 0) {
    if (t.size() != 3) {
      aide_ = QStringLiteral("Le code doit comporter 3 caractères");
      etat_ = s;
    } else {
      const QString code = SansAccents(saisie_).toUpper().trimmed();
      MetSaisie(code);
      if (code.size() != 3) {
        aide_ = QStringLiteral("Le code doit comporter 3 caractères");
        etat_ = s;
      } else if (CodeAuteurExiste(code)) {
        aide_ = QStringLiteral("Le code existe déjà");
        etat_ = s;
      } else {
        Utilisateur.IDA = code;
        if (!CreeCompte() && etat_ != 1) etat_ = s;
      }
    }
  } else if (s == 10 && i == 0) {
    if (actions_.ouvreEditeurModules) actions_.ouvreEditeurModules();
  } else if (s == 10 && i == 2) {
    if (actions_.ouvreGestion) actions_.ouvreGestion();
  } else if (s == 11 && i == 0) {
    listeCoursVisible_ = false;
    if (coursChoisi_ >= 0 && coursChoisi_ < cours_.size()) {
      listeLeconsVisible_ = true;
      cocheVisible_ = true;
      cocheActive_ = ReglageUtilisateur(QStringLiteral("[PLEIN_ECRAN]")) == QLatin1String("1");
      lecons_ = actions_.chargeLecons ? actions_.chargeLecons() : QList<EntreeListe>{};
      leconChoisie_ = -1;
    }
  } else if (s == 12 && i == 0) {
    if (!t.isEmpty() && actions_.creeCours) {
      const QString nom = actions_.creeCours(t);
      if (!nom.isEmpty()) coursRetenu_ = nom;
    }
  } else if (s == 13 && i == 0) {
    if (listeLeconsVisible_ && leconChoisie_ >= 0 && leconChoisie_ < lecons_.size() && actions_.lanceLecon)
      actions_.lanceLecon(lecons_[leconChoisie_].donnee);
  }
  AfficheEtat();
}

bool AccueilModele::AppuieEntree() {
  for (int i = 0; i < kLignes; ++i) {
    if (Ligne(i).Visible() && Ligne(i).survol) {
      CliqueLigne(i);
      return true;
    }
  }
  return false;
}

void AccueilModele::SurvoleLigne(int i) {
  if (i < 0 || i >= kLignes) return;
  bool change = false;
  for (int k = 0; k < kLignes; ++k) {
    const bool survol = k == i;
    change = change || lignes_[static_cast<size_t>(k)].survol != survol;
    lignes_[static_cast<size_t>(k)].survol = survol;
  }
  if (change) Signale();
}

void AccueilModele::ModifieSaisie(const QString& texte) {
  if (texte == saisie_) return;
  MetSaisie(texte);
  Signale();
}

void AccueilModele::ChoisitCours(int i) {
  if (i < 0 || i >= cours_.size()) return;
  for (auto& l : lignes_) l.survol = false;
  lignes_[0].survol = true;
  SelectionneCours(i);
  Signale();
}

void AccueilModele::ChoisitLecon(int i) {
  if (i < 0 || i >= lecons_.size()) return;
  for (auto& l : lignes_) l.survol = false;
  lignes_[0].survol = true;
  leconChoisie_ = i;
  Signale();
}

void AccueilModele::CliqueCoche() {
  cocheActive_ = !cocheActive_;
  EcritParametre(QStringLiteral("[PLEIN_ECRAN]"), cocheActive_ ? QStringLiteral("1") : QStringLiteral("0"));
  Signale();
}

void AccueilModele::AppuieTouche(int i) {
  if (i < 0 || i >= kTouches || !saisieVisible_) return;
  MetSaisie(saisie_ + Touche(i).caption);
  Signale();
}

void AccueilModele::AppuieEffacement() {
  if (!saisieVisible_ || saisie_.isEmpty()) return;
  MetSaisie(saisie_.chopped(1));
  Signale();
}

void AccueilModele::AppuieAbc() {
  std::swap(abc_.caption, abc_.tag);
  // Up to the space key: the keys switch between the AZERTY and the alphabetical order.
  for (auto& t : touches_) {
    const bool espace = t.caption == QLatin1String(" ");
    std::swap(t.caption, t.tag);
    if (espace) break;
  }
  Signale();
}
