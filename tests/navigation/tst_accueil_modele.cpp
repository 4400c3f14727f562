/*
 * Drives AccueilModele, the home-screen state machine, with no window at all. Each test writes a
 * user settings file and builds the model on a FauxCatalogue whose actions record their calls. It
 * calls Demarre, then plays a script of clicks, typing, hovers and course or lesson choices
 * through Joue. Outcomes are read from the model's state, help text, lines and on-screen keys,
 * from the USR_*.txt accounts in DossierBilans and from the global Utilisateur. init writes five
 * accounts of different shapes. cleanup resets every global the model writes, in an order that
 * keeps the catalogue alive until the model is gone.
 */
#include <QtTest>

#include <memory>

#include "archives_transfers/brouilleur.h"
#include "navigation/accueil_modele.h"
#include "navigation/comptes.h"
#include "navigation/utilisateur.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Codes of these tests, not the installed ones: any configured value must work.
const QString CleComptes = QStringLiteral("cle-é-comptes");
// The code the model asks for before an author may choose an author code. It must never appear in
// any prompt.
const QString CodeSecurite = QStringLiteral("4096");

// Settings text given to ProgrammeTest, each line ending in CR LF. With avecCode false,
// [CODE_SECURITE] is left out, which codeSecuriteAbsent relies on.
QString Parametres(bool avecCode = true) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n[CLE_COMPTES]") +
         CleComptes + CRLF + (avecCode ? QStringLiteral("[CODE_SECURITE]") + CodeSecurite + CRLF : QString());
}

// A result line stored in some accounts, so tests can check that rewriting an account keeps its
// results.
const QString LigneResultat = QStringLiteral(
    "[DAT]2024-03-15|[BAS]Anglais|[MOD]Les couleurs|[DUM]05:23|[ATR]10|[TRO]9|[ERR]1|[HLP]0|[TER]3|[PAS]0");

// Paths to each state. A step is a line number to click, "=text" to type, "E" for Enter, "S<i>" to
// hover line i, "C<i>" / "L<i>" to click a course / lesson entry.
const QStringList VersCreationIdentifiant{"1"};
const QStringList VersChoixMotDePasse = VersCreationIdentifiant + QStringList{"=Julien", "0"};
const QStringList VersCreationMotDePasse = VersChoixMotDePasse + QStringList{"0"};
const QStringList VersConfirmationMotDePasse = VersCreationMotDePasse + QStringList{"=abc", "0"};
const QStringList VersChoixProfil = VersConfirmationMotDePasse + QStringList{"=abc", "0"};
const QStringList VersChoixProfilSansMotDePasse = VersChoixMotDePasse + QStringList{"1"};
const QStringList VersCodeSecurite = VersChoixProfil + QStringList{"2"};
const QStringList VersCodeAuteur = VersCodeSecurite + QStringList{"=" + CodeSecurite, "0"};
const QStringList VersSaisieIdentifiant{"0"};
const QStringList VersSaisieMotDePasse = VersSaisieIdentifiant + QStringList{"=julie", "0"};
// marti is an author account whose password is plume, so this path ends signed in on MenuAuteur.
const QStringList VersMenuAuteur = VersSaisieIdentifiant + QStringList{"=marti", "0", "=plume", "0"};
const QStringList VersChoixCours{"2"};
const QStringList VersNouveauCours = VersMenuAuteur + QStringList{"1"};
const QStringList VersChoixLecon = VersChoixCours + QStringList{"0"};

// The passwords of the accounts below: none may ever stay in Utilisateur.
const QStringList MotsDePasse{"abc", "soleil", "plume", "lune", "Soleil42", "Plume7"};

// Supplies the ActionsAccueil the model needs from fixed lists. Each action that reaches outside
// the model appends a tag to appels, with DossierCours or its argument where useful, so tests
// compare the exact sequence of calls.
struct FauxCatalogue {
  // Titles are padded to 80 characters. Folders have no trailing slash, yet DossierCours ends with
  // one once a course is chosen, as in /cours/BAS_B/.
  QList<EntreeListe> cours{{QStringLiteral("Allemand").leftJustified(80), QStringLiteral("/cours/BAS_A")},
                           {QStringLiteral("Anglais").leftJustified(80), QStringLiteral("/cours/BAS_B")}};
  QList<EntreeListe> lecons{
      {QStringLiteral("Les couleurs").leftJustified(80), QStringLiteral("MOD_ABC_B136K7.zip")},
      {QStringLiteral("Les nombres").leftJustified(80), QStringLiteral("MOD_ABC_B136K8.zip")}};
  // Returned by creeCours as the new course's folder. Clearing it makes a creation fail, as
  // coursRetenu does.
  QString nouveauCours = QStringLiteral("BAS_B");
  QStringList appels;

  // The lambdas capture this, so the catalogue must outlive the model; cleanup resets modele_
  // before catalogue_ for that reason.
  ActionsAccueil Actions() {
    ActionsAccueil a;
    a.chargeCours = [this] { return cours; };
    a.chargeLecons = [this] {
      // DossierCours is recorded at the moment of the call, which shows which course the model had
      // selected when it loaded the lessons.
      appels << QStringLiteral("lecons:") + DossierCours;
      return lecons;
    };
    a.creeCours = [this](const QString& titre) {
      appels << QStringLiteral("creeCours:") + titre;
      return nouveauCours;
    };
    a.lanceLecon = [this](const QString& archive) { appels << QStringLiteral("lanceLecon:") + archive; };
    a.ouvreEditeurModules = [this] { appels << QStringLiteral("editeur:") + DossierCours; };
    a.ouvreGestion = [this] { appels << QStringLiteral("gestion"); };
    return a;
  }
};

// Plays the steps in order. E presses Enter, and =text replaces the typed text, so a bare =
// empties it. S, C or L followed by an index hovers a line or picks a course or lesson. Any other
// step is a line number to click, since no line step starts with a letter.
void Joue(AccueilModele& m, const QStringList& script) {
  for (const QString& pas : script) {
    if (pas == QLatin1String("E"))
      m.AppuieEntree();
    else if (pas.startsWith(QLatin1Char('=')))
      m.ModifieSaisie(pas.mid(1));
    else if (pas.startsWith(QLatin1Char('S')))
      m.SurvoleLigne(pas.mid(1).toInt());
    else if (pas.startsWith(QLatin1Char('C')))
      m.ChoisitCours(pas.mid(1).toInt());
    else if (pas.startsWith(QLatin1Char('L')))
      m.ChoisitLecon(pas.mid(1).toInt());
    else
      m.CliqueLigne(pas.toInt());
  }
}

// Account files in the results folder. Comparing the list before and after a script shows which
// accounts it created.
QStringList Comptes() { return ListeFichiers(DossierBilans, QStringLiteral("USR_*.txt")); }

QString TexteCompte(const QString& nom) { return LitFichier(DossierBilans + nom + QStringLiteral(".txt")); }

// Returns the name without .txt of the first account missing from avant, or an empty string if
// none was added.
QString NouveauCompte(const QStringList& avant) {
  for (const QString& f : Comptes())
    if (!avant.contains(f)) return f.chopped(4);
  return {};
}

}  // namespace

class TstAccueilModele : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;
  // Each helper is held by pointer, so init builds fresh ones for every test and cleanup can
  // destroy them in a chosen order.
  std::unique_ptr<DialoguesTest> dialogues_;
  std::unique_ptr<FauxCatalogue> catalogue_;
  std::unique_ptr<AccueilModele> modele_;
  // The accounts present just after Demarre, so each test counts only the ones its script creates.
  QStringList comptesAvant_;

  // [AVEC_CLAVIER]0 is always written first, and cochePleinEcran checks it survives later
  // rewrites. Settings are read before the model is built. Demarre then puts the model in the
  // Accueil state.
  void Prepare(const QString& reglages) {
    QVERIFY(EcritFichier(FichierParametresUtilisateurs(), QStringLiteral("[AVEC_CLAVIER]0\r\n") + reglages));
    LitReglages();
    modele_ = std::make_unique<AccueilModele>(catalogue_->Actions());
    modele_->Demarre();
    comptesAvant_ = Comptes();
  }

  // QVERIFY inside this helper returns only from the helper on failure; the failure is still
  // recorded for the calling test.
  static void EcritCompteEssai(const QString& nom, const QString& texte) {
    QVERIFY(EcritFichier(DossierBilans + nom + QStringLiteral(".txt"), texte));
  }

 private Q_SLOTS:
  // Runs before each test with a new program folder, dialog service and catalogue. The iteration
  // setting is fixed before HacheMotDePasse is used below, and cleanup sets it back to 0.
  void init() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres());
    dialogues_ = std::make_unique<DialoguesTest>();
    catalogue_ = std::make_unique<FauxCatalogue>();
    FixeIterationsPourTests(1000);
    DossierCours.clear();
    // Five accounts. julie has a hashed password. martin has none. marti is an author (IDA MAR,
    // ISA 1) with a hashed password. prof-sans is an author without a password and with one result
    // line. ancien has its password in the old scrambled form under CleComptes, plus a result
    // line.
    EcritCompteEssai(QStringLiteral("USR_JULIE"),
                     QStringLiteral("[ID]julie\r\n[MOP]") + HacheMotDePasse(QStringLiteral("soleil")) + CRLF);
    EcritCompteEssai(QStringLiteral("USR_MARTIN"), QStringLiteral("[ID]martin\r\n"));
    EcritCompteEssai(QStringLiteral("USR_MARTI"), QStringLiteral("[ID]marti\r\n[IDA]MAR\r\n[ISA]1\r\n[MOP]") +
                                                      HacheMotDePasse(QStringLiteral("plume")) + CRLF);
    EcritCompteEssai(QStringLiteral("USR_PROF"),
                     QStringLiteral("[ID]prof-sans\r\n[IDA]PRO\r\n[ISA]1\r\n") + LigneResultat + CRLF);
    EcritCompteEssai(QStringLiteral("USR_ANCIEN"), QStringLiteral("[ID]ancien\r\n[MOP]") +
                                                       Brouille(QStringLiteral("lune"), CleComptes) + CRLF +
                                                       LigneResultat + CRLF);
  }

  // The model goes first because its actions point into the catalogue. Utilisateur, DossierCours
  // and AvecClavier are reset because the model writes them and they outlive each test.
  void cleanup() {
    modele_.reset();
    catalogue_.reset();
    dialogues_.reset();
    programme_.reset();
    FixeIterationsPourTests(0);
    Utilisateur = Compte{};
    DossierCours.clear();
    AvecClavier = false;
  }

  // Every transition of the dialogue, with its message and what it does outside.
  void transitions_data() {
    // Columns: extra settings, the script, the expected state, the expected help text, the
    // catalogue calls expected in order, and how many accounts the run must create.
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<EtatAccueil>("etat");
    QTest::addColumn<QString>("aide");
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<int>("nouveauxComptes");
    const QString rien;
    const QStringList aucun;

    // Accueil.
    QTest::newRow("Accueil inscrit") << rien << QStringList{"0"} << EtatAccueil::SaisieIdentifiant << rien
                                     << aucun << 0;
    QTest::newRow("Accueil inscription")
        << rien << QStringList{"1"} << EtatAccueil::CreationIdentifiant << rien << aucun << 0;
    QTest::newRow("Accueil librement")
        << rien << QStringList{"2"} << EtatAccueil::ChoixCours << rien << aucun << 0;
    QTest::newRow("Accueil Entrée") << rien << QStringList{"E"} << EtatAccueil::SaisieIdentifiant << rien
                                    << aucun << 0;
    // Locking pupils does not change what Enter does on Accueil: it still goes to the identifier
    // entry.
    QTest::newRow("Accueil Entrée élève verrouillé")
        << "[ELEVE_VERROUILLE]1\r\n"
        << QStringList{"E"} << EtatAccueil::SaisieIdentifiant << rien << aucun << 0;
    // With [ELEVE_VERROUILLE]1, the registration line does nothing and the state stays Accueil.
    // [SANS_LIBREMENT]1 does the same to the free trial line.
    QTest::newRow("Accueil inscription verrouillée")
        << "[ELEVE_VERROUILLE]1\r\n"
        << QStringList{"1"} << EtatAccueil::Accueil << rien << aucun << 0;
    QTest::newRow("Accueil librement retiré")
        << "[SANS_LIBREMENT]1\r\n"
        << QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;
    QTest::newRow("Accueil survol puis Entrée")
        << rien << QStringList{"S1", "E"} << EtatAccueil::CreationIdentifiant << rien << aucun << 0;

    // CreationIdentifiant.
    QTest::newRow("CreationIdentifiant trop court")
        << rien << VersCreationIdentifiant + QStringList{"=abcd", "0"} << EtatAccueil::CreationIdentifiant
        << "Saisissez au moins 5 caractères" << aucun << 0;
    QTest::newRow("CreationIdentifiant court sans les blancs")
        << rien << VersCreationIdentifiant + QStringList{"=  abcd   ", "0"}
        << EtatAccueil::CreationIdentifiant << "Saisissez au moins 5 caractères" << aucun << 0;
    // Identifiers compare without case, so Julie clashes with julie.
    QTest::newRow("CreationIdentifiant existe dans une autre casse")
        << rien << VersCreationIdentifiant + QStringList{"=Julie", "0"} << EtatAccueil::CreationIdentifiant
        << "Cet identifiant existe déjà" << aucun << 0;
    // marti is refused because its own account exists, even though it is also the start of martin.
    QTest::newRow("CreationIdentifiant préfixe d'un existant")
        << rien << VersCreationIdentifiant + QStringList{"=marti", "0"} << EtatAccueil::CreationIdentifiant
        << "Cet identifiant existe déjà" << aucun << 0;
    // What Windows-1252 cannot hold would be stored as "?": the pupil could not sign in again.
    QTest::newRow("CreationIdentifiant lettre polonaise")
        << rien << VersCreationIdentifiant + QStringList{"=Paweł", "0"} << EtatAccueil::CreationIdentifiant
        << "Le caractère « ł » ne peut pas être enregistré : remplacez-le par un autre." << aucun << 0;
    QTest::newRow("CreationIdentifiant émoji")
        << rien << VersCreationIdentifiant + QStringList{"=Julie😀", "0"} << EtatAccueil::CreationIdentifiant
        << "Le caractère « 😀 » ne peut pas être enregistré : remplacez-le par un autre." << aucun << 0;
    // An accent typed as a letter and a combining mark is the letter Windows-1252 stores.
    QTest::newRow("CreationIdentifiant accent en deux signes")
        << rien << VersCreationIdentifiant + QStringList{"=Le\u0301onie", "0"} << EtatAccueil::ChoixMotDePasse
        << rien << aucun << 0;
    QTest::newRow("CreationIdentifiant nouveau")
        << rien << VersCreationIdentifiant + QStringList{"=Julien", "0"} << EtatAccueil::ChoixMotDePasse
        << rien << aucun << 0;
    QTest::newRow("CreationIdentifiant retour")
        << rien << VersCreationIdentifiant + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;
    QTest::newRow("CreationIdentifiant Entrée à vide")
        << rien << VersCreationIdentifiant + QStringList{"E"} << EtatAccueil::CreationIdentifiant << rien
        << aucun << 0;
    QTest::newRow("CreationIdentifiant Entrée après saisie")
        << rien << VersCreationIdentifiant + QStringList{"=Julien", "E"} << EtatAccueil::ChoixMotDePasse
        << rien << aucun << 0;
    QTest::newRow("CreationIdentifiant saisie effacée puis Entrée")
        << rien << VersCreationIdentifiant + QStringList{"=J", "=", "E"} << EtatAccueil::CreationIdentifiant
        << rien << aucun << 0;

    // ChoixMotDePasse.
    QTest::newRow("ChoixMotDePasse mot de passe") << rien << VersChoixMotDePasse + QStringList{"0"}
                                                  << EtatAccueil::CreationMotDePasse << rien << aucun << 0;
    QTest::newRow("ChoixMotDePasse Entrée") << rien << VersChoixMotDePasse + QStringList{"E"}
                                            << EtatAccueil::CreationMotDePasse << rien << aucun << 0;
    QTest::newRow("ChoixMotDePasse sans mot de passe")
        << rien << VersChoixMotDePasse + QStringList{"1"} << EtatAccueil::ChoixProfil << rien << aucun << 0;
    QTest::newRow("ChoixMotDePasse retour")
        << rien << VersChoixMotDePasse + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;

    // CreationMotDePasse and ConfirmationMotDePasse.
    QTest::newRow("CreationMotDePasse trop court")
        << rien << VersCreationMotDePasse + QStringList{"=ab", "0"} << EtatAccueil::CreationMotDePasse
        << "Saisissez au moins 3 caractères" << aucun << 0;
    // abc reaches the three-character minimum, while ab stays on the same state with the help
    // text.
    QTest::newRow("CreationMotDePasse assez long")
        << rien << VersCreationMotDePasse + QStringList{"=abc", "0"} << EtatAccueil::ConfirmationMotDePasse
        << rien << aucun << 0;
    QTest::newRow("CreationMotDePasse retour")
        << rien << VersCreationMotDePasse + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;
    // A wrong confirmation goes back to creation, not to confirmation, so both entries must be
    // typed again. The comparison keeps case, so ABC does not confirm abc.
    QTest::newRow("ConfirmationMotDePasse différent")
        << rien << VersConfirmationMotDePasse + QStringList{"=abd", "0"} << EtatAccueil::CreationMotDePasse
        << "Les mots de passe sont différents : on recommence" << aucun << 0;
    QTest::newRow("ConfirmationMotDePasse autre casse")
        << rien << VersConfirmationMotDePasse + QStringList{"=ABC", "0"} << EtatAccueil::CreationMotDePasse
        << "Les mots de passe sont différents : on recommence" << aucun << 0;
    QTest::newRow("ConfirmationMotDePasse confirmé")
        << rien << VersConfirmationMotDePasse + QStringList{"=abc", "0"} << EtatAccueil::ChoixProfil << rien
        << aucun << 0;
    QTest::newRow("ConfirmationMotDePasse retour") << rien << VersConfirmationMotDePasse + QStringList{"2"}
                                                   << EtatAccueil::Accueil << rien << aucun << 0;

    // SaisieIdentifiant.
    QTest::newRow("SaisieIdentifiant inconnu")
        << rien << VersSaisieIdentifiant + QStringList{"=personne", "0"} << EtatAccueil::SaisieIdentifiant
        << "Identifiant non trouvé" << aucun << 0;
    // Sign-in matches whole identifiers only: mart opens neither marti nor martin.
    QTest::newRow("SaisieIdentifiant début d'un identifiant")
        << rien << VersSaisieIdentifiant + QStringList{"=mart", "0"} << EtatAccueil::SaisieIdentifiant
        << "Identifiant non trouvé" << aucun << 0;
    QTest::newRow("SaisieIdentifiant avec mot de passe")
        << rien << VersSaisieIdentifiant + QStringList{"=julie", "0"} << EtatAccueil::SaisieMotDePasse << rien
        << aucun << 0;
    // Sign-in trims blanks and ignores case, so " JULIE " finds julie.
    QTest::newRow("SaisieIdentifiant autre casse")
        << rien << VersSaisieIdentifiant + QStringList{"= JULIE ", "0"} << EtatAccueil::SaisieMotDePasse
        << rien << aucun << 0;
    // A pupil account without a password goes straight to the course list.
    QTest::newRow("SaisieIdentifiant élève sans mot de passe")
        << rien << VersSaisieIdentifiant + QStringList{"=martin", "0"} << EtatAccueil::ChoixCours << rien
        << aucun << 0;
    // An author account without a password is sent to password creation with this help.
    // auteurSansMotDePasse follows the rest of that path.
    QTest::newRow("SaisieIdentifiant auteur sans mot de passe")
        << rien << VersSaisieIdentifiant + QStringList{"=prof-sans", "0"} << EtatAccueil::CreationMotDePasse
        << "Un administrateur/auteur doit avoir un mot de passe : créez-le maintenant." << aucun << 0;
    // Characters outside Windows-1252 are refused at sign-in as well, with the same message as at
    // registration.
    QTest::newRow("SaisieIdentifiant hors Windows-1252")
        << rien << VersSaisieIdentifiant + QStringList{"=Erdős", "0"} << EtatAccueil::SaisieIdentifiant
        << "Le caractère « ő » ne peut pas être enregistré : remplacez-le par un autre." << aucun << 0;
    QTest::newRow("SaisieIdentifiant retour")
        << rien << VersSaisieIdentifiant + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;

    // SaisieMotDePasse.
    QTest::newRow("SaisieMotDePasse faux")
        << rien << VersSaisieMotDePasse + QStringList{"=lune", "0"} << EtatAccueil::SaisieMotDePasse
        << "Mot de passe non reconnu" << aucun << 0;
    // Passwords compare with their case, so Soleil does not match soleil.
    QTest::newRow("SaisieMotDePasse autre casse")
        << rien << VersSaisieMotDePasse + QStringList{"=Soleil", "0"} << EtatAccueil::SaisieMotDePasse
        << "Mot de passe non reconnu" << aucun << 0;
    QTest::newRow("SaisieMotDePasse élève") << rien << VersSaisieMotDePasse + QStringList{"=soleil", "0"}
                                            << EtatAccueil::ChoixCours << rien << aucun << 0;
    QTest::newRow("SaisieMotDePasse auteur")
        << rien << VersMenuAuteur << EtatAccueil::MenuAuteur << rien << aucun << 0;
    // marti signs into its own account, not into martin's. soleil is therefore checked against
    // plume and refused.
    QTest::newRow("SaisieMotDePasse marti n'ouvre pas martin")
        << rien << VersSaisieIdentifiant + QStringList{"=marti", "0", "=soleil", "0"}
        << EtatAccueil::SaisieMotDePasse << "Mot de passe non reconnu" << aucun << 0;
    QTest::newRow("SaisieMotDePasse retour")
        << rien << VersSaisieMotDePasse + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;

    // ChoixProfil.
    QTest::newRow("ChoixProfil élève")
        << rien << VersChoixProfil + QStringList{"0"} << EtatAccueil::ChoixCours << rien << aucun << 1;
    // Choosing the pupil role, by click or by Enter, is the step that writes the account file,
    // hence one new account.
    QTest::newRow("ChoixProfil Entrée")
        << rien << VersChoixProfil + QStringList{"E"} << EtatAccueil::ChoixCours << rien << aucun << 1;
    QTest::newRow("ChoixProfil élève sans mot de passe")
        << rien << VersChoixProfilSansMotDePasse + QStringList{"0"} << EtatAccueil::ChoixCours << rien
        << aucun << 1;
    // Choosing the author role writes nothing yet. The account is created only once the author
    // code is accepted.
    QTest::newRow("ChoixProfil auteur")
        << rien << VersChoixProfil + QStringList{"2"} << EtatAccueil::CodeSecurite << rien << aucun << 0;
    QTest::newRow("ChoixProfil auteur verrouillé")
        << "[ADMIN_VERROUILLE]1\r\n"
        << VersChoixProfil + QStringList{"2"} << EtatAccueil::ChoixProfil << rien << aucun << 0;
    // Without a password the author line is not there: only the pupil role is offered.
    QTest::newRow("ChoixProfil auteur sans mot de passe")
        << rien << VersChoixProfilSansMotDePasse + QStringList{"2"} << EtatAccueil::ChoixProfil << rien
        << aucun << 0;
    QTest::newRow("ChoixProfil retour")
        << rien << VersChoixProfil + QStringList{"3"} << EtatAccueil::Accueil << rien << aucun << 0;

    // CodeSecurite.
    QTest::newRow("CodeSecurite faux code")
        << rien << VersCodeSecurite + QStringList{"=1234", "0"} << EtatAccueil::CodeSecurite
        << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun << 0;
    // The code is compared exactly as typed, without trimming, so a blank before or after it makes
    // it wrong.
    QTest::newRow("CodeSecurite blanc final")
        << rien << VersCodeSecurite + QStringList{"=" + CodeSecurite + " ", "0"} << EtatAccueil::CodeSecurite
        << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun << 0;
    QTest::newRow("CodeSecurite blanc initial")
        << rien << VersCodeSecurite + QStringList{"= " + CodeSecurite, "0"} << EtatAccueil::CodeSecurite
        << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun << 0;
    QTest::newRow("CodeSecurite bon code")
        << rien << VersCodeAuteur << EtatAccueil::CodeAuteur << rien << aucun << 0;
    QTest::newRow("CodeSecurite comme élève")
        << rien << VersCodeSecurite + QStringList{"2"} << EtatAccueil::ChoixCours << rien << aucun << 1;
    QTest::newRow("CodeSecurite retour")
        << rien << VersCodeSecurite + QStringList{"3"} << EtatAccueil::Accueil << rien << aucun << 0;

    // CodeAuteur.
    QTest::newRow("CodeAuteur deux caractères")
        << rien << VersCodeAuteur + QStringList{"=AB", "0"} << EtatAccueil::CodeAuteur
        << "Le code doit comporter 3 caractères" << aucun << 0;
    // The author code needs exactly 3 characters, neither 2 nor 4.
    QTest::newRow("CodeAuteur quatre caractères")
        << rien << VersCodeAuteur + QStringList{"=ABCD", "0"} << EtatAccueil::CodeAuteur
        << "Le code doit comporter 3 caractères" << aucun << 0;
    QTest::newRow("CodeAuteur code pris") << rien << VersCodeAuteur + QStringList{"=MAR", "0"}
                                          << EtatAccueil::CodeAuteur << "Le code existe déjà" << aucun << 0;
    // mär is taken because MAR is: the check ignores case and the umlaut.
    QTest::newRow("CodeAuteur code pris en minuscules")
        << rien << VersCodeAuteur + QStringList{"=mär", "0"} << EtatAccueil::CodeAuteur
        << "Le code existe déjà" << aucun << 0;
    QTest::newRow("CodeAuteur code pré-rempli")
        << rien << VersCodeAuteur + QStringList{"0"} << EtatAccueil::MenuAuteur << rien << aucun << 1;
    QTest::newRow("CodeAuteur code libre")
        << rien << VersCodeAuteur + QStringList{"=zzz", "0"} << EtatAccueil::MenuAuteur << rien << aucun << 1;
    QTest::newRow("CodeAuteur retour")
        << rien << VersCodeAuteur + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;

    // MenuAuteur.
    QTest::newRow("MenuAuteur éditeur")
        << rien << VersMenuAuteur + QStringList{"C1", "0"} << EtatAccueil::MenuAuteur << rien
        << QStringList{"editeur:/cours/BAS_B/"} << 0;
    QTest::newRow("MenuAuteur nouveau cours")
        << rien << VersMenuAuteur + QStringList{"1"} << EtatAccueil::NouveauCours << rien << aucun << 0;
    // The editor and gestion actions run through the catalogue and leave the model on MenuAuteur.
    // The editor sees the course picked with C1 through DossierCours.
    QTest::newRow("MenuAuteur gestion") << rien << VersMenuAuteur + QStringList{"2"}
                                        << EtatAccueil::MenuAuteur << rien << QStringList{"gestion"} << 0;
    // Signing out returns to Accueil, and transitions then checks that Utilisateur.ID is empty.
    QTest::newRow("MenuAuteur déconnexion")
        << rien << VersMenuAuteur + QStringList{"3"} << EtatAccueil::Accueil << rien << aucun << 0;

    // ChoixCours.
    QTest::newRow("ChoixCours leçons")
        << rien << VersChoixCours + QStringList{"C1", "0"} << EtatAccueil::ChoixLecon << rien
        << QStringList{"lecons:/cours/BAS_B/"} << 0;
    QTest::newRow("ChoixCours Entrée après choix")
        << rien << VersChoixCours + QStringList{"C0", "E"} << EtatAccueil::ChoixLecon << rien
        << QStringList{"lecons:/cours/BAS_A/"} << 0;
    QTest::newRow("ChoixCours déconnexion")
        << rien << VersChoixCours + QStringList{"2"} << EtatAccueil::Accueil << rien << aucun << 0;

    // NouveauCours.
    QTest::newRow("NouveauCours créé")
        << rien << VersNouveauCours + QStringList{"=Espagnol", "0"} << EtatAccueil::MenuAuteur << rien
        << QStringList{"creeCours:Espagnol"} << 0;
    // Course names are refused outside Windows-1252. A blank name goes back to the menu without
    // any call to creeCours.
    QTest::newRow("NouveauCours hors Windows-1252")
        << rien << VersNouveauCours + QStringList{"=Język polski", "0"} << EtatAccueil::NouveauCours
        << "Le caractère « ę » ne peut pas être enregistré : remplacez-le par un autre." << aucun << 0;
    QTest::newRow("NouveauCours nom vide") << rien << VersNouveauCours + QStringList{"=   ", "0"}
                                           << EtatAccueil::MenuAuteur << rien << aucun << 0;
    QTest::newRow("NouveauCours retour")
        << rien << VersNouveauCours + QStringList{"2"} << EtatAccueil::MenuAuteur << rien << aucun << 0;

    // ChoixLecon.
    QTest::newRow("ChoixLecon leçon")
        << rien << VersChoixLecon + QStringList{"L1", "0"} << EtatAccueil::ChoixLecon << rien
        << QStringList{"lecons:/cours/BAS_A/", "lanceLecon:MOD_ABC_B136K8.zip"} << 0;
    QTest::newRow("ChoixLecon deux fois")
        << rien << VersChoixLecon + QStringList{"L0", "0", "0"} << EtatAccueil::ChoixLecon << rien
        << QStringList{"lecons:/cours/BAS_A/", "lanceLecon:MOD_ABC_B136K7.zip",
                       "lanceLecon:MOD_ABC_B136K7.zip"}
        << 0;
    QTest::newRow("ChoixLecon sans leçon choisie")
        << rien << VersChoixLecon + QStringList{"0"} << EtatAccueil::ChoixLecon << rien
        << QStringList{"lecons:/cours/BAS_A/"} << 0;
    // The lessons are loaded once, on entering ChoixLecon. Leaving for the courses or signing out
    // does not load them again.
    QTest::newRow("ChoixLecon autre cours")
        << rien << VersChoixLecon + QStringList{"2"} << EtatAccueil::ChoixCours << rien
        << QStringList{"lecons:/cours/BAS_A/"} << 0;
    QTest::newRow("ChoixLecon déconnexion")
        << rien << VersChoixLecon + QStringList{"3"} << EtatAccueil::Accueil << rien
        << QStringList{"lecons:/cours/BAS_A/"} << 0;
  }
  // Plays one row from a fresh start, then checks the state, the help text, the recorded calls and
  // the number of new accounts. After every row no listed password may remain in Utilisateur.MOP,
  // and a row ending on Accueil must leave Utilisateur.ID empty.
  void transitions() {
    QFETCH(QString, reglages);
    QFETCH(QStringList, script);
    QFETCH(EtatAccueil, etat);
    QFETCH(QString, aide);
    QFETCH(QStringList, appels);
    QFETCH(int, nouveauxComptes);
    Prepare(reglages);
    Joue(*modele_, script);
    QCOMPARE(modele_->Etat(), etat);
    QCOMPARE(modele_->Aide(), aide);
    QCOMPARE(catalogue_->appels, appels);
    QCOMPARE(Comptes().size() - comptesAvant_.size(), nouveauxComptes);
    QVERIFY(!MotsDePasse.contains(Utilisateur.MOP));
    if (etat == EtatAccueil::Accueil) QCOMPARE(Utilisateur.ID, QString());
  }

  // What each state shows.
  void affichage_data() {
    // Columns: extra settings, the script, the prompt, the texts of the kLignes lines, a string of
    // 0 and 1 marking the highlighted lines, and which input is shown.
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("invite");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("survol");
    QTest::addColumn<QString>("saisie");
    const QString rien;
    const QString retour = QStringLiteral("Retour au départ");

    QTest::newRow("Accueil") << rien << QStringList{} << rien
                             << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire",
                                            "Je veux tester librement", ""}
                             << "1000"
                             << "";
    QTest::newRow("Accueil élève verrouillé")
        << "[ELEVE_VERROUILLE]1\r\n"
        << QStringList{} << rien << QStringList{"Je m'identifie", "", "Je veux tester librement", ""}
        << "1000"
        << "";
    QTest::newRow("Accueil sans librement")
        << "[SANS_LIBREMENT]1\r\n"
        << QStringList{} << rien << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire", "", ""}
        << "1000"
        << "";
    // Only the value 1 switches a setting on: 0 and oui leave every line in place.
    QTest::newRow("Accueil réglage autre que 1")
        << "[ELEVE_VERROUILLE]0\r\n[SANS_LIBREMENT]oui\r\n"
        << QStringList{} << rien
        << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire", "Je veux tester librement", ""} << "1000"
        << "";
    QTest::newRow("CreationIdentifiant")
        << rien << VersCreationIdentifiant << "Créez votre identifiant (au moins 5 caractères)"
        << QStringList{"J'ai créé mon identifiant", "", retour, ""} << "0000"
        << "texte";
    QTest::newRow("ChoixMotDePasse") << rien << VersChoixMotDePasse << rien
                                     << QStringList{"Je veux créer un mot de passe",
                                                    "Je n'ai pas besoin de mot de passe", retour, ""}
                                     << "1000"
                                     << "";
    QTest::newRow("CreationMotDePasse")
        << rien << VersCreationMotDePasse << "Créez votre mot de passe (au moins 3 caractères)"
        << QStringList{"J'ai créé mon mot de passe", "", retour, ""} << "0000"
        << "masquée";
    QTest::newRow("ConfirmationMotDePasse")
        << rien << VersConfirmationMotDePasse << "Confirmez votre mot de passe"
        << QStringList{"Je confirme mon mot de passe", "", retour, ""} << "0000"
        << "masquée";
    QTest::newRow("SaisieIdentifiant") << rien << VersSaisieIdentifiant << "Entrez votre identifiant"
                                       << QStringList{"J'ai saisi mon identifiant", "", retour, ""} << "0000"
                                       << "texte";
    QTest::newRow("SaisieMotDePasse") << rien << VersSaisieMotDePasse << "Entrez votre mot de passe"
                                      << QStringList{"J'ai saisi mon mot de passe", "", retour, ""} << "0000"
                                      << "masquée";
    QTest::newRow("ChoixProfil") << rien << VersChoixProfil << rien
                                 << QStringList{"Je suis un élève", "", "Je suis un administrateur/auteur",
                                                retour}
                                 << "1000"
                                 << "";
    QTest::newRow("ChoixProfil auteur verrouillé")
        << "[ADMIN_VERROUILLE]1\r\n"
        << VersChoixProfil << rien << QStringList{"Je suis un élève", "", "", retour} << "1000"
        << "";
    QTest::newRow("ChoixProfil sans mot de passe")
        << rien << VersChoixProfilSansMotDePasse << rien << QStringList{"Je suis un élève", "", "", retour}
        << "1000"
        << "";
    QTest::newRow("CodeSecurite") << rien << VersCodeSecurite
                                  << "Entrez le code de sécurité que vous a donné un administrateur"
                                  << QStringList{"Je valide le code de sécurité", "",
                                                 "Je ne sais pas. Je m'inscris comme élève", retour}
                                  << "0000"
                                  << "masquée";
    // Pre-filled: Enter validates it at once.
    QTest::newRow("CodeAuteur") << rien << VersCodeAuteur
                                << "Acceptez ou modifiez votre code auteur (3 caractères)"
                                << QStringList{"Je valide mon code", "", retour, ""} << "1000"
                                << "texte";
    // MenuAuteur shows the course list without an input field, which affichage reports as cours.
    QTest::newRow("MenuAuteur") << rien << VersMenuAuteur << "Choisissez un cours ci-dessus ou créez-en un"
                                << QStringList{"Je modifie ou complète ce cours", "Je crée un nouveau cours",
                                               "J'accède aux outils de gestion", "Déconnexion"}
                                << "0000"
                                << "cours";
    QTest::newRow("ChoixCours") << rien << VersChoixCours << "Choisissez un cours ci-dessus"
                                << QStringList{"J'accède aux leçons du cours sélectionné", "", "Déconnexion",
                                               ""}
                                << "0000"
                                << "cours";
    QTest::newRow("NouveauCours") << rien << VersNouveauCours << "Entrez le nom du nouveau cours"
                                  << QStringList{"J'ai créé le nom du nouveau cours", "",
                                                 "Retour au menu Auteur", ""}
                                  << "0000"
                                  << "texte";
    QTest::newRow("ChoixLecon") << rien << VersChoixLecon << "Choisissez une leçon ci-dessus"
                                << QStringList{"J'accède à la leçon sélectionnée", "",
                                               "Je choisis un autre cours", "Déconnexion"}
                                << "0000"
                                << "leçons";
  }
  // Reads the prompt and each line's text and highlight, then names the visible input: a text or
  // masked field, the lesson list, or the course list.
  void affichage() {
    QFETCH(QString, reglages);
    QFETCH(QStringList, script);
    QFETCH(QString, invite);
    QFETCH(QStringList, lignes);
    QFETCH(QString, survol);
    QFETCH(QString, saisie);
    Prepare(reglages);
    Joue(*modele_, script);
    QStringList vues;
    QString survols;
    for (int i = 0; i < AccueilModele::kLignes; ++i) {
      vues << modele_->Ligne(i).texte;
      survols += modele_->Ligne(i).survol ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(modele_->Invite(), invite);
    QCOMPARE(vues, lignes);
    QCOMPARE(survols, survol);
    QString entree;
    if (modele_->SaisieVisible()) entree = modele_->SaisieMasquee() ? "masquée" : "texte";
    // The lesson list takes precedence. The course list is reported only when no field is visible,
    // so a state that shows a field is reported by its field.
    if (modele_->ListeLeconsVisible())
      entree = "leçons";
    else if (modele_->ListeCoursVisible() && !modele_->SaisieVisible())
      entree = "cours";
    QCOMPARE(entree, saisie);
    // No prompt gives the security code away.
    QVERIFY(!modele_->Invite().contains(CodeSecurite));
  }

  // A wrong confirmation goes back to the password creation with its message; the next click clears it.
  void messageGardeJusquAuClicSuivant() {
    // The help text survives typing and hovering, and only the next line click clears it.
    Prepare({});
    Joue(*modele_, VersConfirmationMotDePasse + QStringList{"=abd", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Les mots de passe sont différents : on recommence"));
    Joue(*modele_, {"=xy", "S2", "=xyz"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Les mots de passe sont différents : on recommence"));
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ConfirmationMotDePasse);
    QVERIFY(modele_->Aide().isEmpty());
    // The first password was dropped: the confirmation compares with the new one.
    Joue(*modele_, {"=abc", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::CreationMotDePasse);
    Joue(*modele_, {"=xyz", "0", "=xyz", "0"});
    // xyz typed at creation and again at confirmation now matches, which reaches ChoixProfil.
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixProfil);
  }

  // Pre-filled author codes are the first three letters of the identifier, upper-cased with
  // accents dropped. élodie gives ELO, jean-luc gives JEA and Zoé Martin gives ZOE.
  void codeAuteurPrerempli_data() {
    QTest::addColumn<QString>("identifiant");
    QTest::addColumn<QString>("code");
    QTest::newRow("élodie") << "élodie"
                            << "ELO";
    QTest::newRow("jean-luc") << "jean-luc"
                              << "JEA";
    QTest::newRow("Zoé Martin") << "Zoé Martin"
                                << "ZOE";
  }
  void codeAuteurPrerempli() {
    QFETCH(QString, identifiant);
    QFETCH(QString, code);
    Prepare({});
    // Registers the identifier with password abc, picks the author role and gives the security
    // code, stopping on CodeAuteur.
    Joue(*modele_, VersCreationIdentifiant + QStringList{"=" + identifiant, "0", "0", "=abc", "0", "=abc",
                                                         "0", "2", "=" + CodeSecurite, "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::CodeAuteur);
    QCOMPARE(modele_->Saisie(), code);
  }

  // The security code message, after which the author account is written with its code.
  void creationAuteur() {
    Prepare({});
    Joue(*modele_, VersCodeAuteur);
    // The one message appears on reaching CodeAuteur, titled with the [NOM_APPLI] value. No
    // account file exists yet at that point.
    QCOMPARE(dialogues_->messages.size(), 1);
    QCOMPARE(dialogues_->messages[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues_->messages[0].texte,
             QStringLiteral("Un administrateur/auteur ne peut pas effectuer les exercices\n"
                            "(sauf depuis le module de gestion des cours).\n"
                            "Vous vous créerez au besoin un compte élève avec un pseudo différent\n"
                            "ou utiliserez la possibilité de tester librement."));
    QVERIFY(Comptes() == comptesAvant_);
    // ab- is refused with the length help even though it has three characters. jül is then
    // accepted and stored as JUL.
    Joue(*modele_, {"=ab-", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Le code doit comporter 3 caractères"));
    Joue(*modele_, {"=jül", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::MenuAuteur);
    // The new file is the one Utilisateur.NOMFIC names. It stores the identifier, ISA 1, the code
    // JUL and a hashed password that VerifieMotDePasse accepts for abc.
    const QString nom = NouveauCompte(comptesAvant_);
    QCOMPARE(Utilisateur.NOMFIC, nom);
    const QString texte = TexteCompte(nom);
    QCOMPARE(LitCle(QStringLiteral("[ID]"), texte), QStringLiteral("Julien"));
    QCOMPARE(LitCle(QStringLiteral("[ISA]"), texte), QStringLiteral("1"));
    QCOMPARE(LitCle(QStringLiteral("[IDA]"), texte), QStringLiteral("JUL"));
    QCOMPARE(VerifieMotDePasse(QStringLiteral("abc"), LitCle(QStringLiteral("[MOP]"), texte), TitreAppli),
             VerificationMotDePasse::Accepte);
    QVERIFY(CodeAuteurExiste(QStringLiteral("JUL")));
  }

  // A pupil registers with a password, signs out and in again. No file ever holds the password
  // in clear or in a reversible form, and Utilisateur forgets it.
  void motDePasseJamaisEnClair() {
    Prepare({});
    Joue(*modele_, VersCreationIdentifiant +
                       QStringList{"=Camille", "0", "0", "=Soleil42", "0", "=Soleil42", "0", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixCours);
    QVERIFY(Utilisateur.MOP.isEmpty());
    const QString nom = NouveauCompte(comptesAvant_);
    // Checks the raw bytes for the password in both Windows-1252 and UTF-8, checks that [MOP] is a
    // hash, and checks that no value unscrambled with CleComptes reveals it.
    const auto verifieFichier = [&] {
      const QByteArray octets = Octets(DossierBilans + nom + QStringLiteral(".txt"));
      QVERIFY(!octets.contains("Soleil42"));
      QVERIFY(!octets.contains(QStringLiteral("Soleil42").toUtf8()));
      const QString texte = DecodeCp1252(octets);
      QVERIFY(EstMotDePasseHache(LitCle(QStringLiteral("[MOP]"), texte)));
      for (const QString& ligne : texte.split(CRLF, Qt::SkipEmptyParts)) {
        // Takes the value after the first ']' of each line. A line without ']' gives indexOf -1,
        // so the whole line is tested.
        const QString valeur = ligne.mid(ligne.indexOf(QLatin1Char(']')) + 1);
        QVERIFY(!Debrouille(valeur, CleComptes).contains(QStringLiteral("Soleil42")));
      }
    };
    verifieFichier();
    Joue(*modele_, {"2", "0", "=camille", "0", "=Soleil42", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixCours);
    QCOMPARE(Utilisateur.NOMFIC, nom);
    QVERIFY(Utilisateur.MOP.isEmpty());
    verifieFichier();
  }

  // An account of the old scrambled form signs in once and comes out hashed; its results stay.
  void ancienCompteRehache() {
    Prepare({});
    const QString avant = TexteCompte(QStringLiteral("USR_ANCIEN"));
    // Signing in with the old password lune converts the stored form once the password is
    // accepted.
    Joue(*modele_, VersSaisieIdentifiant + QStringList{"=ancien", "0", "=lune", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixCours);
    QVERIFY(Utilisateur.MOP.isEmpty());
    const QString apres = TexteCompte(QStringLiteral("USR_ANCIEN"));
    const QString mop = LitCle(QStringLiteral("[MOP]"), apres);
    QVERIFY(EstMotDePasseHache(mop));
    QVERIFY(!Debrouille(mop, CleComptes).contains(QStringLiteral("lune")));
    // Only the [MOP] value changed: the identifier line, the result line and the CR LF ends are
    // written back as they were.
    QCOMPARE(apres, QStringLiteral("[ID]ancien\r\n[MOP]") + mop + CRLF + LigneResultat + CRLF);
    QVERIFY(avant != apres);
    // Now a plain hashed account: the next sign-in leaves the file alone.
    Joue(*modele_, {"2", "0", "=ancien", "0", "=lune", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixCours);
    QCOMPARE(TexteCompte(QStringLiteral("USR_ANCIEN")), apres);
    // A wrong password still fails against the new hash.
    Joue(*modele_, {"2", "0", "=ancien", "0", "=lune2", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Mot de passe non reconnu"));
  }

  // An author account without a password creates and confirms one before entering.
  void auteurSansMotDePasse() {
    Prepare({});
    const QString avant = TexteCompte(QStringLiteral("USR_PROF"));
    // Leaving on the way changes nothing.
    Joue(*modele_, VersSaisieIdentifiant + QStringList{"=prof-sans", "0", "=Plume7", "0", "2"});
    QCOMPARE(modele_->Etat(), EtatAccueil::Accueil);
    QCOMPARE(TexteCompte(QStringLiteral("USR_PROF")), avant);
    // The upper-case identifier still finds the account. Creating and confirming Plume7 leads to
    // MenuAuteur with the stored code PRO. The password goes into USR_PROF itself, with no new
    // file, and the result line stays last.
    Joue(*modele_, VersSaisieIdentifiant + QStringList{"=PROF-SANS", "0", "=Plume7", "0", "=Plume7", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::MenuAuteur);
    QCOMPARE(Utilisateur.IDA, QStringLiteral("PRO"));
    QVERIFY(Utilisateur.MOP.isEmpty());
    QCOMPARE(Comptes(), comptesAvant_);
    const QString apres = TexteCompte(QStringLiteral("USR_PROF"));
    QVERIFY(apres.endsWith(LigneResultat + CRLF));
    QCOMPARE(VerifieMotDePasse(QStringLiteral("Plume7"), LitCle(QStringLiteral("[MOP]"), apres), TitreAppli),
             VerificationMotDePasse::Accepte);
    // After signing out, the account asks for its password instead of creating one.
    Joue(*modele_, {"3", "0", "=prof-sans", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::SaisieMotDePasse);
    Joue(*modele_, {"=Plume7", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::MenuAuteur);
  }

  // Each row leaves from a state reached before any account is written. The test checks that no
  // file appears and that Utilisateur keeps no identifier, password or role.
  void quitterAvantCreationCompteNeCreeRien_data() {
    QTest::addColumn<QStringList>("script");
    QTest::newRow("CreationIdentifiant") << VersCreationIdentifiant + QStringList{"=Julien", "2"};
    QTest::newRow("ChoixMotDePasse") << VersChoixMotDePasse + QStringList{"2"};
    QTest::newRow("CreationMotDePasse") << VersCreationMotDePasse + QStringList{"=abc", "2"};
    QTest::newRow("ConfirmationMotDePasse") << VersConfirmationMotDePasse + QStringList{"=abc", "2"};
    QTest::newRow("ChoixProfil") << VersChoixProfil + QStringList{"3"};
    QTest::newRow("CodeSecurite") << VersCodeSecurite + QStringList{"3"};
    QTest::newRow("CodeAuteur") << VersCodeAuteur + QStringList{"2"};
  }
  void quitterAvantCreationCompteNeCreeRien() {
    QFETCH(QStringList, script);
    Prepare({});
    Joue(*modele_, script);
    QCOMPARE(modele_->Etat(), EtatAccueil::Accueil);
    QCOMPARE(Comptes(), comptesAvant_);
    QVERIFY(Utilisateur.ID.isEmpty() && Utilisateur.MOP.isEmpty() && Utilisateur.ISA.isEmpty());
  }

  // Another station registered the same identifier meanwhile: nothing is written twice.
  void identifiantPrisEntreTemps() {
    // The identifier was free when CreationIdentifiant checked it. The pupil click at ChoixProfil
    // checks again, finds the account written in between and sends the user back with the help.
    // Only that one account is new.
    Prepare({});
    Joue(*modele_, VersChoixProfil);
    EcritCompteEssai(QStringLiteral("USR_AUTRE"), QStringLiteral("[ID]JULIEN\r\n"));
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::CreationIdentifiant);
    QCOMPARE(modele_->Aide(), QStringLiteral("Cet identifiant existe déjà"));
    QCOMPARE(Comptes().size(), comptesAvant_.size() + 1);
  }

  void codeSecuriteAbsent() {
    // Settings without [CODE_SECURITE]. Typing 4096 leads nowhere, and one message names the
    // missing setting.
    programme_ = std::make_unique<ProgrammeTest>(Parametres(false));
    Prepare({});
    Joue(*modele_, VersCodeSecurite + QStringList{"=4096", "0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::CodeSecurite);
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("[CODE_SECURITE]")));
  }

  void surbrillance() {
    Prepare({});
    Joue(*modele_, VersCreationIdentifiant);
    QVERIFY(!modele_->Ligne(0).survol);
    Joue(*modele_, {"=J"});
    QVERIFY(modele_->Ligne(0).survol);
    Joue(*modele_, {"S2"});
    QVERIFY(!modele_->Ligne(0).survol);
    QVERIFY(modele_->Ligne(2).survol);
    // Enter now chooses the line under the pointer.
    Joue(*modele_, {"E"});
    QCOMPARE(modele_->Etat(), EtatAccueil::Accueil);

    Joue(*modele_, VersChoixCours + QStringList{"S2"});
    QVERIFY(modele_->Ligne(2).survol);
    Joue(*modele_, {"C1"});
    QVERIFY(modele_->Ligne(0).survol);
    QVERIFY(!modele_->Ligne(2).survol);
  }

  void choixDesCours() {
    Prepare({});
    Joue(*modele_, VersChoixCours);
    QVERIFY(modele_->ListeCoursVisible());
    QCOMPARE(modele_->CoursChoisi(), 0);
    QCOMPARE(DossierCours, QStringLiteral("/cours/BAS_A/"));
    Joue(*modele_, {"C1"});
    QCOMPARE(DossierCours, QStringLiteral("/cours/BAS_B/"));
    Joue(*modele_, {"0"});
    QVERIFY(!modele_->ListeCoursVisible());
    QVERIFY(modele_->ListeLeconsVisible());
    QVERIFY(modele_->CocheVisible());
    QCOMPARE(modele_->Lecons().size(), 2);
    QCOMPARE(modele_->LeconChoisie(), -1);
    Joue(*modele_, {"2"});
    QVERIFY(modele_->ListeCoursVisible());
    QVERIFY(!modele_->ListeLeconsVisible());
    QVERIFY(!modele_->CocheVisible());
    Joue(*modele_, {"2"});
    QVERIFY(!modele_->ListeCoursVisible());
  }

  void sansCoursAucuneListe() {
    catalogue_->cours.clear();
    Prepare({});
    Joue(*modele_, VersChoixCours);
    QCOMPARE(modele_->CoursChoisi(), -1);
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixLecon);
    QVERIFY(!modele_->ListeCoursVisible());
    QVERIFY(!modele_->ListeLeconsVisible());
    QVERIFY(catalogue_->appels.isEmpty());
  }

  // The author menu selects the course created last in this run, else the first.
  void coursRetenu() {
    Prepare({});
    Joue(*modele_, VersMenuAuteur);
    QCOMPARE(modele_->CoursChoisi(), 0);
    // Creating Anglais returns BAS_B, the second course, which becomes both selected and
    // remembered.
    Joue(*modele_, {"1", "=Anglais", "0"});
    QCOMPARE(modele_->CoursRetenu(), QStringLiteral("BAS_B"));
    QCOMPARE(modele_->CoursChoisi(), 1);
    QCOMPARE(DossierCours, QStringLiteral("/cours/BAS_B/"));
    // Kept through a sign-out.
    Joue(*modele_, {"3"});
    Joue(*modele_, VersMenuAuteur);
    QCOMPARE(modele_->CoursChoisi(), 1);
    // A failed creation keeps the remembered course.
    catalogue_->nouveauCours.clear();
    Joue(*modele_, {"1", "=Autre", "0"});
    QCOMPARE(modele_->CoursRetenu(), QStringLiteral("BAS_B"));
    // Only a fresh start forgets it.
    modele_->Demarre();
    Joue(*modele_, VersMenuAuteur);
    QCOMPARE(modele_->CoursChoisi(), 0);
  }

  // [PLEIN_ECRAN] sets the initial state of the check box, and a missing value counts as off.
  void cochePleinEcran_data() {
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<bool>("cochee");
    QTest::newRow("coché") << "[PLEIN_ECRAN]1\r\n" << true;
    QTest::newRow("décoché") << "[PLEIN_ECRAN]0\r\n" << false;
    QTest::newRow("absent") << "" << false;
  }
  void cochePleinEcran() {
    QFETCH(QString, reglages);
    QFETCH(bool, cochee);
    Prepare(reglages);
    Joue(*modele_, VersChoixLecon);
    QCOMPARE(modele_->CocheActive(), cochee);
    // Each click flips the box and at once writes the new value, 0 or 1, to the user settings
    // file.
    modele_->CliqueCoche();
    QCOMPARE(modele_->CocheActive(), !cochee);
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()),
             cochee ? QStringLiteral("0") : QStringLiteral("1"));
    modele_->CliqueCoche();
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()),
             cochee ? QStringLiteral("1") : QStringLiteral("0"));
    // The other settings stay.
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_CLAVIER]"), FichierParametresUtilisateurs()),
             QStringLiteral("0"));
  }

  void clavierAvecLaSaisie_data() {
    QTest::addColumn<bool>("avecClavier");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<bool>("visible");
    QTest::newRow("saisie, clavier") << true << VersCreationIdentifiant << true;
    QTest::newRow("masquée, clavier") << true << VersCreationMotDePasse << true;
    QTest::newRow("saisie, sans clavier") << false << VersCreationIdentifiant << false;
    QTest::newRow("sans saisie") << true << VersChoixMotDePasse << false;
    QTest::newRow("liste") << true << VersChoixCours << false;
  }
  void clavierAvecLaSaisie() {
    QFETCH(bool, avecClavier);
    QFETCH(QStringList, script);
    QFETCH(bool, visible);
    Prepare({});
    AvecClavier = avecClavier;
    Joue(*modele_, script);
    QCOMPARE(modele_->ClavierVisible(), visible);
  }

  void touchesDuClavier() {
    Prepare({});
    // Joins the captions or tags of the kTouches keys, with a slash before keys 10, 20 and 30 to
    // show rows of ten. The last row ends with _, - and space.
    const auto rangees = [this](bool captions) {
      QString r;
      for (int i = 0; i < AccueilModele::kTouches; ++i) {
        if (i == 10 || i == 20 || i == 30) r += QLatin1Char('/');
        r += captions ? modele_->Touche(i).caption : modele_->Touche(i).tag;
      }
      return r;
    };
    const QString azerty = QStringLiteral("1234567890/AZERTYUIOP/QSDFGHJKLM/WXCVBN_- ");
    const QString abc = QStringLiteral("1234567890/ABCDEFGHIJ/KLMNOPQRST/UVWXYZ_- ");
    // Captions follow AZERTY while tags stay in alphabetical order. AppuieAbc switches the
    // captions to alphabetical and shows the other layout's name on its own key.
    QCOMPARE(rangees(true), azerty);
    QCOMPARE(rangees(false), abc);
    QCOMPARE(modele_->ToucheAbc().caption, QStringLiteral("abcd"));
    modele_->AppuieAbc();
    QCOMPARE(rangees(true), abc);
    QCOMPARE(modele_->ToucheAbc().caption, QStringLiteral("azer"));
    modele_->AppuieAbc();
    QCOMPARE(rangees(true), azerty);

    Joue(*modele_, VersCreationIdentifiant);
    for (int i : {10, 38, 11, 0}) modele_->AppuieTouche(i);
    QCOMPARE(modele_->Saisie(), QStringLiteral("A Z1"));
    QVERIFY(modele_->Ligne(0).survol);
    modele_->AppuieEffacement();
    QCOMPARE(modele_->Saisie(), QStringLiteral("A Z"));
    for (int i = 0; i < 5; ++i) modele_->AppuieEffacement();
    QCOMPARE(modele_->Saisie(), QString());
    QVERIFY(!modele_->Ligne(0).survol);
    modele_->AppuieAbc();
    // In alphabetical captions, key 11 types B.
    modele_->AppuieTouche(11);
    QCOMPARE(modele_->Saisie(), QStringLiteral("B"));
  }

  // An account made on a real keyboard is typed back with the keys of the start screen alone: the
  // accents key, the case key and the layout key, as a pupil looks for each letter.
  void nomAccentueAuClavier_data() {
    // Each name holds letters that need the accents layer or the other case. For Noël_Ÿves the
    // alphabetical layout is switched on first.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("alphabetique");
    QTest::newRow("Éloïse") << QStringLiteral("Éloïse") << false;
    QTest::newRow("Noël, ordre abcd") << QStringLiteral("Noël_Ÿves") << true;
    QTest::newRow("Œ, Æ, ç, ù") << QStringLiteral("Œdipe-Lætitia François Où") << false;
  }
  void nomAccentueAuClavier() {
    QFETCH(QString, nom);
    QFETCH(bool, alphabetique);
    Prepare({});
    EcritCompteEssai(QStringLiteral("USR_ACCENTS"), QStringLiteral("[ID]") + nom + CRLF);
    Joue(*modele_, VersSaisieIdentifiant);
    if (alphabetique) modele_->AppuieAbc();
    for (const QChar c : nom) {
      // The layers in turn: letters, accents, letters in the other case, accents again.
      bool tape = false;
      // Tries up to four layers. After each miss, the accents layer is switched on, or the case
      // key is pressed if accents are already on.
      for (int essai = 0; essai < 4 && !tape; ++essai) {
        for (int i = 0; i < AccueilModele::kTouches && !tape; ++i) {
          if (modele_->Touche(i).caption != QString(c)) continue;
          modele_->AppuieTouche(i);
          tape = true;
        }
        if (tape) break;
        if (modele_->Accentuees()) modele_->AppuieMaj();
        else modele_->AppuieAccents();
      }
      QVERIFY2(tape, qPrintable(QStringLiteral("pas de touche « %1 »").arg(c)));
    }
    // The typed name equals the stored one and signs in to that account, which has no password, so
    // it lands on the course list.
    QCOMPARE(modele_->Saisie(), nom);
    modele_->CliqueLigne(0);
    QCOMPARE(modele_->Etat(), EtatAccueil::ChoixCours);
    QCOMPARE(Utilisateur.ID, nom);
  }

  // Starting again leaves nothing of where the home screen was.
  void demarrageRepartDuDebut() {
    // Demarre brings a model left on CreationIdentifiant with a help text back to Accueil with no
    // help.
    Prepare({});
    QCOMPARE(modele_->Etat(), EtatAccueil::Accueil);
    Joue(*modele_, VersCreationIdentifiant + QStringList{"=abcd", "0"});
    QVERIFY(modele_->Etat() != EtatAccueil::Accueil);
    QVERIFY(!modele_->Aide().isEmpty());
    modele_->Demarre();
    QCOMPARE(modele_->Etat(), EtatAccueil::Accueil);
    QVERIFY(modele_->Aide().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstAccueilModele)
#include "tst_accueil_modele.moc"
