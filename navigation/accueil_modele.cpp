/*
 * The start screen's model is a state machine over EtatAccueil. Each state fills clickable lines
 * with a label, a target state and a hover flag, plus an input field, an on-screen keyboard, and
 * lists of courses and lessons. A click first moves etat_ to the line's target; TraiteClic then
 * validates what was typed against the state just left and may override etat_; AfficheEtat
 * rebuilds the lines for the resulting state and emits change(). Account steps read and write the
 * global Utilisateur and the accounts index. Loading courses and lessons, creating a course,
 * launching a lesson and opening editors go through caller-supplied actions.
 */
#include "navigation/accueil_modele.h"

#include <QFileInfo>

#include "navigation/comptes.h"
#include "navigation/utilisateur.h"
#include "screen_services/outils_ecran.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Labels shared by several states; both lead back to Accueil, which resets Utilisateur.
const QString kRetour = QStringLiteral("Retour au départ");
const QString kDeconnexion = QStringLiteral("Déconnexion");

// The keys of the start screen's keyboard: what each types, in AZERTY order, and the character
// of the alphabetical layout at the same place.
const QString kCaptions = QStringLiteral("1234567890AZERTYUIOPQSDFGHJKLMWXCVBN_- ");
// Same length as kCaptions: key i types kCaptions[i] and holds kTags[i] for AppuieAbc to swap in,
// so "A" at index 10 pairs with "A", and "Z" at index 11 with "B".
const QString kTags = QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ_- ");
// The other layer: every accented letter of French beside its capital, then the same last keys.
const QString kAccents = QStringLiteral("àÀâÂäÄéÉèÈêÊëËîÎïÏôÔöÖùÙûÛüÜÿŸçÇœŒæÆ_- ");

// Every character is set to a blank before the string is emptied; this is used on passwords once
// they are no longer needed.
void Efface(QString& secret) {
  secret.fill(QLatin1Char(' '));
  secret.clear();
}

}  // namespace

AccueilModele::AccueilModele(ActionsAccueil actions, QObject* parent)
    : QObject(parent), actions_(std::move(actions)) {
  // Lays the keys out in AZERTY order with their alphabetical partners, so a keyboard exists
  // before the first Demarre.
  DisposeClavierAccueil();
}

// Each key gets its AZERTY character as caption and the alphabetical one as tag; abc_ shows
// "abcd", the layout its button switches to.
void AccueilModele::DisposeClavierAccueil() {
  for (int i = 0; i < kTouches; ++i)
    touches_[static_cast<size_t>(i)] = {QString(kCaptions[i]), QString(kTags[i])};
  abc_ = {QStringLiteral("abcd"), QStringLiteral("azer")};
  MontreTouches();
}

// montrees_ is what the view shows. With accents on, key i shows kAccents[i]; otherwise lower case
// applies to caption and tag alike. The accents button shows the layer it leads to: "éÉ" when off,
// "az" or "AZ" when on.
void AccueilModele::MontreTouches() {
  for (size_t i = 0; i < touches_.size(); ++i) {
    const ToucheAccueil& t = touches_[i];
    const QString accent(kAccents[static_cast<qsizetype>(i)]);
    montrees_[i] = accentuees_ ? ToucheAccueil{accent, accent}
                   : minuscules_ ? ToucheAccueil{t.caption.toLower(), t.tag.toLower()}
                                 : t;
  }
  const QString lettres = minuscules_ ? QStringLiteral("az") : QStringLiteral("AZ");
  accents_ = accentuees_ ? ToucheAccueil{lettres, QStringLiteral("éÉ")} : ToucheAccueil{QStringLiteral("éÉ"), lettres};
}

// Starting over drops any remembered course and help text, then shows the welcome state, which
// also resets the user.
void AccueilModele::Demarre() {
  coursRetenu_.clear();
  aide_.clear();
  etat_ = EtatAccueil::Accueil;
  AfficheEtat();
}

// Settings that apply to all users are looked up by key in FichierParametresUtilisateurs() on
// every call.
QString AccueilModele::ReglageUtilisateur(const QString& cle) const {
  return LitCleFichier(cle, FichierParametresUtilisateurs());
}

void AccueilModele::MetLigne(int i, const QString& texte, EtatAccueil cible, bool survol) {
  lignes_[static_cast<size_t>(i)] = {texte, cible, survol};
}

void AccueilModele::MontreSaisie(bool masquee) {
  saisieVisible_ = true;
  saisieMasquee_ = masquee;
}

void AccueilModele::DemandeSaisie(const QString& invite, bool masquee, const QString& validation,
                                  EtatAccueil cible) {
  invite_ = invite;
  MontreSaisie(masquee);
  MetLigne(0, validation, cible);
  MetLigne(2, kRetour, EtatAccueil::Accueil);
}

// AfficheEtat calls this with an empty text before the state's lines are set, so a line that
// MetLigne later marks as hovered keeps that mark.
void AccueilModele::MetSaisie(const QString& texte) {
  saisie_ = texte;
  // Whatever changes the input, typed or set, shows that Enter now validates it.
  lignes_[0].survol = !texte.isEmpty();
}

void AccueilModele::Signale() { Q_EMIT change(); }

// Any index is stored, -1 included; only a valid one is passed on to the global ChoisitCours.
void AccueilModele::SelectionneCours(int i) {
  coursChoisi_ = i;
  if (i >= 0 && i < cours_.size()) ::ChoisitCours(cours_[i]);
}

// Selects the first course, or -1 when there are none. When asked, it prefers the entry whose
// data, after SansSlash, has coursRetenu_ as its file name.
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

// Every state starts from a blank screen: no lines, no input, no keyboard; the state's own method
// then adds what it needs. The course and lesson lists and the checkbox are not reset here, so
// they stay as they were unless that method changes them. The keyboard appears only with a visible
// input and with AvecClavier set.
void AccueilModele::AfficheEtat() {
  lignes_.fill(LigneAccueil{});
  clavierVisible_ = false;
  saisieVisible_ = false;
  saisieMasquee_ = false;
  MetSaisie(QString());
  invite_.clear();

  switch (etat_) {
    case EtatAccueil::Accueil: AfficheAccueil(); break;
    case EtatAccueil::CreationIdentifiant: AfficheCreationIdentifiant(); break;
    case EtatAccueil::ChoixMotDePasse: AfficheChoixMotDePasse(); break;
    case EtatAccueil::CreationMotDePasse: AfficheCreationMotDePasse(); break;
    case EtatAccueil::ConfirmationMotDePasse: AfficheConfirmationMotDePasse(); break;
    case EtatAccueil::SaisieIdentifiant: AfficheSaisieIdentifiant(); break;
    case EtatAccueil::SaisieMotDePasse: AfficheSaisieMotDePasse(); break;
    case EtatAccueil::ChoixProfil: AfficheChoixProfil(); break;
    case EtatAccueil::CodeSecurite: AfficheCodeSecurite(); break;
    case EtatAccueil::CodeAuteur: AfficheCodeAuteur(); break;
    case EtatAccueil::MenuAuteur: AfficheMenuAuteur(); break;
    case EtatAccueil::ChoixCours: AfficheChoixCours(); break;
    case EtatAccueil::NouveauCours: AfficheNouveauCours(); break;
    case EtatAccueil::ChoixLecon: AfficheChoixLecon(); break;
  }
  clavierVisible_ = saisieVisible_ && AvecClavier;
  Signale();
}

// Coming back here logs out: the global user is reset and any pending password is blanked. With
// [ELEVE_VERROUILLE] at 1 no one may sign up, and [SANS_LIBREMENT] at 1 hides free testing.
void AccueilModele::AfficheAccueil() {
  Utilisateur = Compte{};
  Efface(motDePasseProvisoire_);
  motDePasseImpose_ = false;
  listeCoursVisible_ = false;
  listeLeconsVisible_ = false;
  cocheVisible_ = false;
  const bool eleveVerrouille = ReglageUtilisateur(QStringLiteral("[ELEVE_VERROUILLE]")) == QLatin1String("1");
  MetLigne(0, eleveVerrouille ? QStringLiteral("Je m'identifie") : QStringLiteral("Je suis déjà inscrit"),
           EtatAccueil::SaisieIdentifiant, true);
  if (!eleveVerrouille) MetLigne(1, QStringLiteral("Je veux m'inscrire"), EtatAccueil::CreationIdentifiant);
  if (ReglageUtilisateur(QStringLiteral("[SANS_LIBREMENT]")) != QLatin1String("1"))
    MetLigne(2, QStringLiteral("Je veux tester librement"), EtatAccueil::ChoixCours);
}

void AccueilModele::AfficheCreationIdentifiant() {
  DemandeSaisie(QStringLiteral("Créez votre identifiant (au moins 5 caractères)"), false,
                QStringLiteral("J'ai créé mon identifiant"), EtatAccueil::ChoixMotDePasse);
}

// No input here, only a choice between creating a password and going on without one.
void AccueilModele::AfficheChoixMotDePasse() {
  MetLigne(0, QStringLiteral("Je veux créer un mot de passe"), EtatAccueil::CreationMotDePasse, true);
  MetLigne(1, QStringLiteral("Je n'ai pas besoin de mot de passe"), EtatAccueil::ChoixProfil);
  MetLigne(2, kRetour, EtatAccueil::Accueil);
}

void AccueilModele::AfficheCreationMotDePasse() {
  DemandeSaisie(QStringLiteral("Créez votre mot de passe (au moins 3 caractères)"), true,
                QStringLiteral("J'ai créé mon mot de passe"), EtatAccueil::ConfirmationMotDePasse);
}

void AccueilModele::AfficheConfirmationMotDePasse() {
  DemandeSaisie(QStringLiteral("Confirmez votre mot de passe"), true,
                QStringLiteral("Je confirme mon mot de passe"), EtatAccueil::ChoixProfil);
}

void AccueilModele::AfficheSaisieIdentifiant() {
  DemandeSaisie(QStringLiteral("Entrez votre identifiant"), false,
                QStringLiteral("J'ai saisi mon identifiant"), EtatAccueil::SaisieIdentifiant);
}

void AccueilModele::AfficheSaisieMotDePasse() {
  DemandeSaisie(QStringLiteral("Entrez votre mot de passe"), true,
                QStringLiteral("J'ai saisi mon mot de passe"), EtatAccueil::SaisieMotDePasse);
}

void AccueilModele::AfficheChoixProfil() {
  MetLigne(0, QStringLiteral("Je suis un élève"), EtatAccueil::ChoixCours, true);
  // An administrator or author must have a password.
  if (ReglageUtilisateur(QStringLiteral("[ADMIN_VERROUILLE]")) != QLatin1String("1") &&
      !Utilisateur.MOP.isEmpty())
    MetLigne(2, QStringLiteral("Je suis un administrateur/auteur"), EtatAccueil::CodeSecurite);
  MetLigne(3, kRetour, EtatAccueil::Accueil);
}

void AccueilModele::AfficheCodeSecurite() {
  invite_ = QStringLiteral("Entrez le code de sécurité que vous a donné un administrateur");
  // A code typed on a classroom screen stays hidden from the neighbours.
  MontreSaisie(true);
  MetLigne(0, QStringLiteral("Je valide le code de sécurité"), EtatAccueil::CodeAuteur);
  MetLigne(2, QStringLiteral("Je ne sais pas. Je m'inscris comme élève"), EtatAccueil::ChoixCours);
  MetLigne(3, kRetour, EtatAccueil::Accueil);
}

void AccueilModele::AfficheCodeAuteur() {
  DemandeSaisie(QStringLiteral("Acceptez ou modifiez votre code auteur (3 caractères)"), false,
                QStringLiteral("Je valide mon code"), EtatAccueil::MenuAuteur);
  MetSaisie(SansAccents(Utilisateur.ID).left(3).toUpper());
}

void AccueilModele::AfficheMenuAuteur() {
  invite_ = QStringLiteral("Choisissez un cours ci-dessus ou créez-en un");
  MetLigne(0, QStringLiteral("Je modifie ou complète ce cours"), EtatAccueil::MenuAuteur);
  MetLigne(1, QStringLiteral("Je crée un nouveau cours"), EtatAccueil::NouveauCours);
  MetLigne(2, QStringLiteral("J'accède aux outils de gestion"), EtatAccueil::MenuAuteur);
  MetLigne(3, kDeconnexion, EtatAccueil::Accueil);
  listeLeconsVisible_ = false;
  cocheVisible_ = false;
  RempliCours(true);
}

void AccueilModele::AfficheChoixCours() {
  invite_ = QStringLiteral("Choisissez un cours ci-dessus");
  MetLigne(0, QStringLiteral("J'accède aux leçons du cours sélectionné"), EtatAccueil::ChoixLecon);
  MetLigne(2, kDeconnexion, EtatAccueil::Accueil);
  RempliCours(false);
  listeLeconsVisible_ = false;
  cocheVisible_ = false;
}

void AccueilModele::AfficheNouveauCours() {
  invite_ = QStringLiteral("Entrez le nom du nouveau cours");
  MontreSaisie(false);
  MetLigne(0, QStringLiteral("J'ai créé le nom du nouveau cours"), EtatAccueil::MenuAuteur);
  MetLigne(2, QStringLiteral("Retour au menu Auteur"), EtatAccueil::MenuAuteur);
}

void AccueilModele::AfficheChoixLecon() {
  invite_ = QStringLiteral("Choisissez une leçon ci-dessus");
  MetLigne(0, QStringLiteral("J'accède à la leçon sélectionnée"), EtatAccueil::ChoixLecon);
  MetLigne(2, QStringLiteral("Je choisis un autre cours"), EtatAccueil::ChoixCours);
  MetLigne(3, kDeconnexion, EtatAccueil::Accueil);
}

// Once an account is open or written, neither the typed password nor its hash stays in memory.
void AccueilModele::TermineConnexion() {
  Efface(motDePasseProvisoire_);
  Efface(Utilisateur.MOP);
  motDePasseImpose_ = false;
}

// Overrides the target of the clicked line: the screen returns to etat with aide as its message.
void AccueilModele::Refuse(EtatAccueil etat, const QString& aide) {
  aide_ = aide;
  etat_ = etat;
}

// siEchec is the state shown when EcritCompte fails; on success the password is forgotten and the
// line's target state stands.
void AccueilModele::CreeCompte(EtatAccueil siEchec) {
  // Another station may have taken the identifier since it was checked.
  if (TrouveEntree(IndexeComptes(), Utilisateur.ID) >= 0) {
    Refuse(EtatAccueil::CreationIdentifiant, QStringLiteral("Cet identifiant existe déjà"));
    return;
  }
  if (!EcritCompte()) {
    etat_ = siEchec;
    return;
  }
  TermineConnexion();
}

// A pupil account never keeps the ISA flag that a security code entered earlier may have set.
void AccueilModele::InscritEleve(EtatAccueil siEchec) {
  Utilisateur.ISA.clear();
  CreeCompte(siEchec);
}

// Checks run in order (length, characters outside Windows-1252, existing account), and only the
// first failure is reported: "abcd" is refused for its length. Only an identifier that passes all
// three reaches Utilisateur.ID.
void AccueilModele::ValideIdentifiantCree(const QString& identifiant) {
  const QString horsCp1252 = RefusHorsCp1252(identifiant);
  if (identifiant.size() < 5)
    Refuse(EtatAccueil::CreationIdentifiant, QStringLiteral("Saisissez au moins 5 caractères"));
  else if (!horsCp1252.isEmpty())
    Refuse(EtatAccueil::CreationIdentifiant, horsCp1252);
  else if (TrouveEntree(IndexeComptes(), identifiant) >= 0)
    Refuse(EtatAccueil::CreationIdentifiant, QStringLiteral("Cet identifiant existe déjà"));
  else
    Utilisateur.ID = identifiant;
}

// Only the length is checked here; the text is kept until ConfirmeMotDePasse compares it.
void AccueilModele::ValideMotDePasseCree(const QString& motDePasse) {
  if (motDePasse.size() < 3)
    Refuse(EtatAccueil::CreationMotDePasse, QStringLiteral("Saisissez au moins 3 caractères"));
  else
    motDePasseProvisoire_ = motDePasse;
}

// etat_ is set first so that an early return after a failed EcritCompte leaves the user on the
// confirmation screen. A mismatch blanks the first entry and starts again at creation. Without
// motDePasseImpose_, the hash waits in Utilisateur.MOP for the profile choice, which offers the
// author role only when it is set.
void AccueilModele::ConfirmeMotDePasse() {
  etat_ = EtatAccueil::ConfirmationMotDePasse;
  if (saisie_.trimmed() != motDePasseProvisoire_) {
    Efface(motDePasseProvisoire_);
    Refuse(EtatAccueil::CreationMotDePasse,
           QStringLiteral("Les mots de passe sont différents : on recommence"));
    return;
  }
  Utilisateur.MOP = HacheMotDePasse(motDePasseProvisoire_);
  Efface(motDePasseProvisoire_);
  if (!motDePasseImpose_) {
    etat_ = EtatAccueil::ChoixProfil;
    return;
  }
  // An existing author account gets its password, then enters.
  if (!EcritCompte()) return;
  TermineConnexion();
  etat_ = EtatAccueil::MenuAuteur;
}

// Reads the found account into Utilisateur, then chooses the next step: a stored password is asked
// for, an author without one must create it, and a pupil without one goes straight to the courses.
void AccueilModele::ValideIdentifiantConnexion(const QString& identifiant) {
  etat_ = EtatAccueil::SaisieIdentifiant;
  // No stored identifier holds such a character: say why rather than "not found".
  aide_ = RefusHorsCp1252(identifiant);
  if (!aide_.isEmpty()) return;
  const QList<EntreeCompte> index = IndexeComptes();
  const int trouve = TrouveEntree(index, identifiant);
  if (trouve < 0) {
    aide_ = QStringLiteral("Identifiant non trouvé");
    return;
  }
  LitCompte(index[trouve].fichier);
  if (!Utilisateur.MOP.isEmpty()) {
    etat_ = EtatAccueil::SaisieMotDePasse;
  } else if (Utilisateur.ISA == QLatin1String("1")) {
    motDePasseImpose_ = true;
    aide_ = QStringLiteral("Un administrateur/auteur doit avoir un mot de passe : créez-le maintenant.");
    etat_ = EtatAccueil::CreationMotDePasse;
  } else {
    TermineConnexion();
    etat_ = EtatAccueil::ChoixCours;
  }
}

// TermineConnexion runs only on success; after a refusal Utilisateur.MOP stays, so another attempt
// can still be checked.
void AccueilModele::ValideMotDePasseConnexion(const QString& motDePasse) {
  etat_ = EtatAccueil::SaisieMotDePasse;
  const VerificationMotDePasse v = VerifieMotDePasse(motDePasse, Utilisateur.MOP, TitreAppli);
  if (v == VerificationMotDePasse::Refuse) {
    aide_ = QStringLiteral("Mot de passe non reconnu");
    return;
  }
  // An old scrambled password (or a weaker hash) is replaced by a hash now that it is known.
  if (v == VerificationMotDePasse::AccepteARehacher)
    RemplaceMotDePasseCompte(Utilisateur.NOMFIC, HacheMotDePasse(motDePasse));
  TermineConnexion();
  etat_ = Utilisateur.ISA == QLatin1String("1") ? EtatAccueil::MenuAuteur : EtatAccueil::ChoixCours;
}

// With no code configured, or for a user without a password, the click stays on this screen; the
// message appears only when a code exists. On success ISA is set, a notice is shown, and the
// line's target CodeAuteur stands.
void AccueilModele::ValideCodeSecurite() {
  const QString code = ReglageRequis(QStringLiteral("[CODE_SECURITE]"), TitreAppli);
  // Compared as typed: a trailing blank makes it wrong.
  if (code.isEmpty() || Utilisateur.MOP.isEmpty() || !VerifieCode(saisie_, code)) {
    if (!code.isEmpty())
      aide_ = QStringLiteral("Ce n'est pas le bon code. Demandez-le à un administrateur !");
    etat_ = EtatAccueil::CodeSecurite;
    return;
  }
  Utilisateur.ISA = QStringLiteral("1");
  Dialogues().Message(TitreAppli,
                      QStringLiteral("Un administrateur/auteur ne peut pas effectuer les exercices\n"
                                     "(sauf depuis le module de gestion des cours).\n"
                                     "Vous vous créerez au besoin un compte élève avec un pseudo différent\n"
                                     "ou utiliserez la possibilité de tester librement."),
                      ServiceDialogues::Icone::Information);
}

// The trimmed input must have 3 characters, and so must its SansAccents, upper-cased, trimmed
// form, which replaces the input on screen. On success the author code is stored and the account
// written; a failed write stays on CodeAuteur.
void AccueilModele::ValideCodeAuteur(const QString& code) {
  const QString troisCaracteres = QStringLiteral("Le code doit comporter 3 caractères");
  if (code.size() != 3) {
    Refuse(EtatAccueil::CodeAuteur, troisCaracteres);
    return;
  }
  const QString majuscules = SansAccents(saisie_).toUpper().trimmed();
  MetSaisie(majuscules);
  if (majuscules.size() != 3) {
    Refuse(EtatAccueil::CodeAuteur, troisCaracteres);
  } else if (CodeAuteurExiste(majuscules)) {
    Refuse(EtatAccueil::CodeAuteur, QStringLiteral("Le code existe déjà"));
  } else {
    Utilisateur.IDA = majuscules;
    CreeCompte(EtatAccueil::CodeAuteur);
  }
}

// The course list is hidden even when no course is selected, in which case nothing else happens.
// The full-screen box starts from the stored [PLEIN_ECRAN] setting, and no lesson is selected
// until ChoisitLecon.
void AccueilModele::OuvreLecons() {
  listeCoursVisible_ = false;
  if (coursChoisi_ < 0 || coursChoisi_ >= cours_.size()) return;
  listeLeconsVisible_ = true;
  cocheVisible_ = true;
  cocheActive_ = ReglageUtilisateur(QStringLiteral("[PLEIN_ECRAN]")) == QLatin1String("1");
  lecons_ = actions_.chargeLecons ? actions_.chargeLecons() : QList<EntreeListe>{};
  leconChoisie_ = -1;
}

// An empty title or a missing creation action does nothing, and the line's target, the author
// menu, stands. A returned name is remembered so that AfficheMenuAuteur selects the new course.
void AccueilModele::CreeNouveauCours(const QString& titre) {
  if (titre.isEmpty() || !actions_.creeCours) return;
  if (const QString refus = RefusHorsCp1252(titre); !refus.isEmpty()) {
    Refuse(EtatAccueil::NouveauCours, refus);
    return;
  }
  const QString nom = actions_.creeCours(titre);
  if (!nom.isEmpty()) coursRetenu_ = nom;
}

// Runs only while the lesson list is shown and a valid lesson is selected.
void AccueilModele::LanceLeconChoisie() {
  if (listeLeconsVisible_ && leconChoisie_ >= 0 && leconChoisie_ < lecons_.size() && actions_.lanceLecon)
    actions_.lanceLecon(lecons_[leconChoisie_].donnee);
}

// The switch is on the state before the click, because etat_ already holds the line's target.
// Passwords and codes use the trimmed text as typed.
void AccueilModele::TraiteClic(EtatAccueil avant, int i) {
  const QString t = saisie_.trimmed();
  // Names and titles in their composed form: "e" followed by a combining accent is the "é" that
  // Windows-1252 stores and that a keyboard types.
  const QString nom = t.normalized(QString::NormalizationForm_C);
  switch (avant) {
    case EtatAccueil::CreationIdentifiant:
      if (i == 0) ValideIdentifiantCree(nom);
      break;
    case EtatAccueil::CreationMotDePasse:
      if (i == 0) ValideMotDePasseCree(t);
      break;
    case EtatAccueil::ConfirmationMotDePasse:
      if (i == 0) ConfirmeMotDePasse();
      break;
    case EtatAccueil::SaisieIdentifiant:
      if (i == 0) ValideIdentifiantConnexion(nom);
      break;
    case EtatAccueil::SaisieMotDePasse:
      if (i == 0) ValideMotDePasseConnexion(t);
      break;
    case EtatAccueil::ChoixProfil:
      if (i == 0) InscritEleve(EtatAccueil::ChoixProfil);
      break;
    case EtatAccueil::CodeSecurite:
      if (i == 0) ValideCodeSecurite();
      if (i == 2) InscritEleve(EtatAccueil::CodeSecurite);
      break;
    case EtatAccueil::CodeAuteur:
      if (i == 0) ValideCodeAuteur(t);
      break;
    case EtatAccueil::MenuAuteur:
      if (i == 0 && actions_.ouvreEditeurModules) actions_.ouvreEditeurModules();
      if (i == 2 && actions_.ouvreGestion) actions_.ouvreGestion();
      break;
    case EtatAccueil::ChoixCours:
      if (i == 0) OuvreLecons();
      break;
    case EtatAccueil::NouveauCours:
      if (i == 0) CreeNouveauCours(nom);
      break;
    case EtatAccueil::ChoixLecon:
      if (i == 0) LanceLeconChoisie();
      break;
    case EtatAccueil::Accueil:
    case EtatAccueil::ChoixMotDePasse: break;
  }
}

// Order matters: the target is set first, so TraiteClic can override it through Refuse or its own
// next state, and AfficheEtat then shows whatever state results. Lines that are not visible ignore
// clicks.
void AccueilModele::CliqueLigne(int i) {
  if (i < 0 || i >= kLignes || !Ligne(i).Visible()) return;
  aide_.clear();
  const EtatAccueil avant = etat_;
  etat_ = *Ligne(i).cible;
  TraiteClic(avant, i);
  AfficheEtat();
}

// Enter clicks the first visible hovered line; false tells the caller that nothing was done.
bool AccueilModele::AppuieEntree() {
  for (int i = 0; i < kLignes; ++i) {
    if (Ligne(i).Visible() && Ligne(i).survol) {
      CliqueLigne(i);
      return true;
    }
  }
  return false;
}

// Hover moves to line i alone; change() is emitted only if some flag changed, so repeated moves
// over the same line stay quiet.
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

// Setting the same text again emits nothing.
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

// The toggle is written at once with EcritParametre under [PLEIN_ECRAN], the key OuvreLecons
// reads.
void AccueilModele::CliqueCoche() {
  cocheActive_ = !cocheActive_;
  EcritParametre(QStringLiteral("[PLEIN_ECRAN]"), cocheActive_ ? QStringLiteral("1") : QStringLiteral("0"));
  Signale();
}

// Keys type only while an input is shown; the character appended is the key's caption.
void AccueilModele::AppuieTouche(int i) {
  if (i < 0 || i >= kTouches || !saisieVisible_) return;
  MetSaisie(saisie_ + Touche(i).caption);
  Signale();
}

// Removes the last character; does nothing when the input is empty.
void AccueilModele::AppuieEffacement() {
  if (!saisieVisible_ || saisie_.isEmpty()) return;
  MetSaisie(saisie_.chopped(1));
  Signale();
}

// Swapping caption and tag turns each key into its partner: the AZERTY "Z" at index 11 becomes
// "B", and a second press gives "Z" back. "_" and "-" have themselves as partners.
void AccueilModele::AppuieAbc() {
  std::swap(abc_.caption, abc_.tag);
  // Up to the space key: the keys switch between the AZERTY and the alphabetical order.
  for (auto& t : touches_) {
    const bool espace = t.caption == QLatin1String(" ");
    std::swap(t.caption, t.tag);
    if (espace) break;
  }
  // The letters in their new order come back to the front.
  accentuees_ = false;
  MontreTouches();
  Signale();
}

// Switching case also leaves the accent layer, which would otherwise hide the change.
void AccueilModele::AppuieMaj() {
  minuscules_ = !minuscules_;
  accentuees_ = false;
  MontreTouches();
  Signale();
}

// Only the displayed layer changes; touches_ keep their order.
void AccueilModele::AppuieAccents() {
  accentuees_ = !accentuees_;
  MontreTouches();
  Signale();
}
