#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "navigation/catalogue.h"

// What the start screen does outside itself; the program gives the catalogue and the windows,
// tests give fakes. An empty function does nothing (lists then stay empty).
struct ActionsAccueil {
  std::function<QList<EntreeListe>()> chargeCours;
  std::function<QList<EntreeListe>()> chargeLecons;
  // The new course's folder name, or empty.
  std::function<QString(const QString& titre)> creeCours;
  std::function<void(const QString& archive)> lanceLecon;
  std::function<void()> ouvreEditeurModules;
  std::function<void()> ouvreGestion;
};

// The steps of the sign-in dialogue, in its order (the window tags each line with the number of
// the step it leads to).
enum class EtatAccueil {
  Accueil,                 // sign in, register or test freely
  CreationIdentifiant,     // registering: the new identifier
  ChoixMotDePasse,         // registering: with or without a password
  CreationMotDePasse,      // the new password (also an author account that has none yet)
  ConfirmationMotDePasse,  // the new password once more
  SaisieIdentifiant,       // signing in: the identifier
  SaisieMotDePasse,        // signing in: the password
  ChoixProfil,             // registering: pupil, or administrator/author
  CodeSecurite,            // the code an administrator gives to authors
  CodeAuteur,              // the author's three-letter code
  MenuAuteur,              // an author's courses and tools
  ChoixCours,              // a pupil chooses a course
  NouveauCours,            // an author names a new course
  ChoixLecon,              // a pupil chooses a lesson of the course
};

// One clickable sentence of the start screen: its caption (hidden when empty), the state a click
// leads to (none for a hidden line), and whether it shows the hover colour (the one Enter
// chooses).
struct LigneAccueil {
  QString texte;
  std::optional<EtatAccueil> cible;
  bool survol = false;
  bool Visible() const { return !texte.isEmpty(); }
};

// A key of the start screen's own keyboard: the character it types and the other layout's.
struct ToucheAccueil {
  QString caption;
  QString tag;
};

// The sign-in dialogue of the start screen, without widgets: its states (EtatAccueil), their
// prompts, lines, input, lists and messages, the accounts it reads and writes, and the keyboard's
// keys. The window shows it and hands it the user's clicks and keys.
class AccueilModele : public QObject {
  Q_OBJECT

 public:
  static constexpr int kLignes = 4;
  static constexpr int kTouches = 39;

  explicit AccueilModele(ActionsAccueil actions, QObject* parent = nullptr);

  // The welcome state of a fresh start: FichierCourant and the remembered course emptied.
  void Demarre();
  // Shows the current state again (reads the settings the state depends on).
  void AfficheEtat();

  EtatAccueil Etat() const { return etat_; }
  const LigneAccueil& Ligne(int i) const { return lignes_.at(static_cast<size_t>(i)); }
  QString Invite() const { return invite_; }
  // The red line: the last message, kept until the next click on a line.
  QString Aide() const { return aide_; }
  bool SaisieVisible() const { return saisieVisible_; }
  bool SaisieMasquee() const { return saisieMasquee_; }
  QString Saisie() const { return saisie_; }
  bool ClavierVisible() const { return clavierVisible_; }

  bool ListeCoursVisible() const { return listeCoursVisible_; }
  const QList<EntreeListe>& Cours() const { return cours_; }
  int CoursChoisi() const { return coursChoisi_; }
  bool ListeLeconsVisible() const { return listeLeconsVisible_; }
  const QList<EntreeListe>& Lecons() const { return lecons_; }
  int LeconChoisie() const { return leconChoisie_; }
  bool CocheVisible() const { return cocheVisible_; }
  bool CocheActive() const { return cocheActive_; }
  QString CoursRetenu() const { return coursRetenu_; }

  // What the user does.
  void CliqueLigne(int i);
  // Enter: clicks the first line in the hover colour; false when there is none.
  bool AppuieEntree();
  void SurvoleLigne(int i);
  void ModifieSaisie(const QString& texte);
  void ChoisitCours(int i);
  void ChoisitLecon(int i);
  void CliqueCoche();

  // The keyboard: keys 0 to 38 as they show now, the backspace and the layout key.
  const ToucheAccueil& Touche(int i) const { return montrees_.at(static_cast<size_t>(i)); }
  const ToucheAccueil& ToucheAbc() const { return abc_; }
  void AppuieTouche(int i);
  void AppuieEffacement();
  void AppuieAbc();
  // The case key: the letters in capitals or in small letters; it shows the letters again.
  bool Minuscules() const { return minuscules_; }
  void AppuieMaj();
  // The accents key ("éÉ", then "AZ" to go back): the accented letters of French, each small
  // one beside its capital, so that a name made on a real keyboard can be typed here too.
  const ToucheAccueil& ToucheAccents() const { return accents_; }
  bool Accentuees() const { return accentuees_; }
  void AppuieAccents();

 Q_SIGNALS:
  // Something shown has changed.
  void change();

 private:
  void DisposeClavierAccueil();
  // montrees_ and the accents key from the letters, the case and the layer.
  void MontreTouches();
  void MetLigne(int i, const QString& texte, EtatAccueil cible, bool survol = false);
  void MontreSaisie(bool masquee);
  // A prompt with its input, the line that validates it and the way back to the start.
  void DemandeSaisie(const QString& invite, bool masquee, const QString& validation, EtatAccueil cible);
  void MetSaisie(const QString& texte);
  void Signale();
  void RempliCours(bool garderCoursRetenu);
  void SelectionneCours(int i);

  // What each state shows, once AfficheEtat has hidden everything.
  void AfficheAccueil();
  void AfficheCreationIdentifiant();
  void AfficheChoixMotDePasse();
  void AfficheCreationMotDePasse();
  void AfficheConfirmationMotDePasse();
  void AfficheSaisieIdentifiant();
  void AfficheSaisieMotDePasse();
  void AfficheChoixProfil();
  void AfficheCodeSecurite();
  void AfficheCodeAuteur();
  void AfficheMenuAuteur();
  void AfficheChoixCours();
  void AfficheNouveauCours();
  void AfficheChoixLecon();

  // What a click on line i of state avant does; etat_ is already the line's target, which a
  // refused input turns back.
  void TraiteClic(EtatAccueil avant, int i);
  // The input is refused: the dialogue stays in (or goes back to) etat and says why.
  void Refuse(EtatAccueil etat, const QString& aide);
  void ValideIdentifiantCree(const QString& identifiant);
  void ValideMotDePasseCree(const QString& motDePasse);
  void ConfirmeMotDePasse();
  void ValideIdentifiantConnexion(const QString& identifiant);
  void ValideMotDePasseConnexion(const QString& motDePasse);
  void ValideCodeSecurite();
  void ValideCodeAuteur(const QString& code);
  void OuvreLecons();
  void CreeNouveauCours(const QString& titre);
  void LanceLeconChoisie();
  // After a successful sign-in or account creation: no clear password stays.
  void TermineConnexion();
  // Writes the account being registered. An identifier taken meanwhile goes back to its
  // creation; a failed write stays in siEchec.
  void CreeCompte(EtatAccueil siEchec);
  void InscritEleve(EtatAccueil siEchec);
  QString ReglageUtilisateur(const QString& cle) const;

  ActionsAccueil actions_;
  EtatAccueil etat_ = EtatAccueil::Accueil;
  std::array<LigneAccueil, kLignes> lignes_{};
  QString invite_;
  QString aide_;
  bool saisieVisible_ = false;
  bool saisieMasquee_ = false;
  QString saisie_;
  bool clavierVisible_ = false;
  bool listeCoursVisible_ = false;
  bool listeLeconsVisible_ = false;
  bool cocheVisible_ = false;
  bool cocheActive_ = false;
  QList<EntreeListe> cours_;
  int coursChoisi_ = -1;
  QList<EntreeListe> lecons_;
  int leconChoisie_ = -1;
  QString coursRetenu_;
  // The new password, kept only until its confirmation.
  QString motDePasseProvisoire_;
  // An author account without a password is creating one before entering.
  bool motDePasseImpose_ = false;
  std::array<ToucheAccueil, kTouches> touches_{};
  ToucheAccueil abc_;
  std::array<ToucheAccueil, kTouches> montrees_{};
  ToucheAccueil accents_;
  bool minuscules_ = false;
  bool accentuees_ = false;
};
