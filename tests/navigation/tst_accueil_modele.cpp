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
const QString CodeSecurite = QStringLiteral("4096");

QString Parametres(bool avecCode = true) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n[CLE_COMPTES]") +
         CleComptes + CRLF + (avecCode ? QStringLiteral("[CODE_SECURITE]") + CodeSecurite + CRLF : QString());
}

const QString LigneResultat = QStringLiteral(
    "[DAT]2024-03-15|[BAS]Anglais|[MOD]Les couleurs|[DUM]05:23|[ATR]10|[TRO]9|[ERR]1|[HLP]0|[TER]3|[PAS]0");

// Paths to each state. A step is a line number to click, "=text" to type, "E" for Enter, "S<i>" to
// hover line i, "C<i>" / "L<i>" to click a course / lesson entry.
const QStringList VersEtat1{"1"};
const QStringList VersEtat2 = VersEtat1 + QStringList{"=Julien", "0"};
const QStringList VersEtat3 = VersEtat2 + QStringList{"0"};
const QStringList VersEtat4 = VersEtat3 + QStringList{"=abc", "0"};
const QStringList VersEtat7 = VersEtat4 + QStringList{"=abc", "0"};
const QStringList VersEtat7SansMotDePasse = VersEtat2 + QStringList{"1"};
const QStringList VersEtat8 = VersEtat7 + QStringList{"2"};
const QStringList VersEtat9 = VersEtat8 + QStringList{"=" + CodeSecurite, "0"};
const QStringList VersEtat5{"0"};
const QStringList VersEtat6 = VersEtat5 + QStringList{"=julie", "0"};
const QStringList VersEtat10 = VersEtat5 + QStringList{"=marti", "0", "=plume", "0"};
const QStringList VersEtat11{"2"};
const QStringList VersEtat12 = VersEtat10 + QStringList{"1"};
const QStringList VersEtat13 = VersEtat11 + QStringList{"0"};

// The passwords of the accounts below: none may ever stay in Utilisateur.
const QStringList MotsDePasse{"abc", "soleil", "plume", "lune", "Soleil42", "Plume7"};

struct FauxCatalogue {
  QList<EntreeListe> cours{{QStringLiteral("Allemand").leftJustified(80), QStringLiteral("/cours/BAS_A")},
                           {QStringLiteral("Anglais").leftJustified(80), QStringLiteral("/cours/BAS_B")}};
  QList<EntreeListe> lecons{
      {QStringLiteral("Les couleurs").leftJustified(80), QStringLiteral("MOD_ABC_B136K7.zip")},
      {QStringLiteral("Les nombres").leftJustified(80), QStringLiteral("MOD_ABC_B136K8.zip")}};
  QString nouveauCours = QStringLiteral("BAS_B");
  QStringList appels;

  ActionsAccueil Actions() {
    ActionsAccueil a;
    a.chargeCours = [this] { return cours; };
    a.chargeLecons = [this] {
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

QStringList Comptes() { return ListeFichiers(DossierBilans, QStringLiteral("USR_*.txt")); }

QString TexteCompte(const QString& nom) { return LitFichier(DossierBilans + nom + QStringLiteral(".txt")); }

QString NouveauCompte(const QStringList& avant) {
  for (const QString& f : Comptes())
    if (!avant.contains(f)) return f.chopped(4);
  return {};
}

}  // namespace

class TstAccueilModele : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;
  std::unique_ptr<DialoguesTest> dialogues_;
  std::unique_ptr<FauxCatalogue> catalogue_;
  std::unique_ptr<AccueilModele> modele_;
  QStringList comptesAvant_;

  void Prepare(const QString& reglages) {
    QVERIFY(EcritFichier(FichierParametresUtilisateurs(), QStringLiteral("[AVEC_CLAVIER]0\r\n") + reglages));
    LitReglages();
    modele_ = std::make_unique<AccueilModele>(catalogue_->Actions());
    modele_->Demarre();
    comptesAvant_ = Comptes();
  }

  static void EcritCompteEssai(const QString& nom, const QString& texte) {
    QVERIFY(EcritFichier(DossierBilans + nom + QStringLiteral(".txt"), texte));
  }

 private Q_SLOTS:
  void init() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres());
    dialogues_ = std::make_unique<DialoguesTest>();
    catalogue_ = std::make_unique<FauxCatalogue>();
    FixeIterationsPourTests(1000);
    DossierCours.clear();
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
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("etat");
    QTest::addColumn<QString>("aide");
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<int>("nouveauxComptes");
    const QString rien;
    const QStringList aucun;

    // State 0.
    QTest::newRow("0 inscrit") << rien << QStringList{"0"} << 5 << rien << aucun << 0;
    QTest::newRow("0 inscription") << rien << QStringList{"1"} << 1 << rien << aucun << 0;
    QTest::newRow("0 librement") << rien << QStringList{"2"} << 11 << rien << aucun << 0;
    QTest::newRow("0 Entrée") << rien << QStringList{"E"} << 5 << rien << aucun << 0;
    QTest::newRow("0 Entrée élève verrouillé") << "[ELEVE_VERROUILLE]1\r\n"
                                               << QStringList{"E"} << 5 << rien << aucun << 0;
    QTest::newRow("0 inscription verrouillée") << "[ELEVE_VERROUILLE]1\r\n"
                                               << QStringList{"1"} << 0 << rien << aucun << 0;
    QTest::newRow("0 librement retiré") << "[SANS_LIBREMENT]1\r\n"
                                        << QStringList{"2"} << 0 << rien << aucun << 0;
    QTest::newRow("0 survol puis Entrée") << rien << QStringList{"S1", "E"} << 1 << rien << aucun << 0;

    // State 1.
    QTest::newRow("1 trop court") << rien << VersEtat1 + QStringList{"=abcd", "0"} << 1
                                  << "Saisissez au moins 5 caractères" << aucun << 0;
    QTest::newRow("1 court sans les blancs") << rien << VersEtat1 + QStringList{"=  abcd   ", "0"} << 1
                                             << "Saisissez au moins 5 caractères" << aucun << 0;
    QTest::newRow("1 existe dans une autre casse")
        << rien << VersEtat1 + QStringList{"=Julie", "0"} << 1 << "Cet identifiant existe déjà" << aucun << 0;
    QTest::newRow("1 préfixe d'un existant")
        << rien << VersEtat1 + QStringList{"=marti", "0"} << 1 << "Cet identifiant existe déjà" << aucun << 0;
    QTest::newRow("1 nouveau") << rien << VersEtat1 + QStringList{"=Julien", "0"} << 2 << rien << aucun << 0;
    QTest::newRow("1 retour") << rien << VersEtat1 + QStringList{"2"} << 0 << rien << aucun << 0;
    QTest::newRow("1 Entrée à vide") << rien << VersEtat1 + QStringList{"E"} << 1 << rien << aucun << 0;
    QTest::newRow("1 Entrée après saisie")
        << rien << VersEtat1 + QStringList{"=Julien", "E"} << 2 << rien << aucun << 0;
    QTest::newRow("1 saisie effacée puis Entrée")
        << rien << VersEtat1 + QStringList{"=J", "=", "E"} << 1 << rien << aucun << 0;

    // State 2.
    QTest::newRow("2 mot de passe") << rien << VersEtat2 + QStringList{"0"} << 3 << rien << aucun << 0;
    QTest::newRow("2 Entrée") << rien << VersEtat2 + QStringList{"E"} << 3 << rien << aucun << 0;
    QTest::newRow("2 sans mot de passe") << rien << VersEtat2 + QStringList{"1"} << 7 << rien << aucun << 0;
    QTest::newRow("2 retour") << rien << VersEtat2 + QStringList{"2"} << 0 << rien << aucun << 0;

    // States 3 and 4.
    QTest::newRow("3 trop court") << rien << VersEtat3 + QStringList{"=ab", "0"} << 3
                                  << "Saisissez au moins 3 caractères" << aucun << 0;
    QTest::newRow("3 assez long") << rien << VersEtat3 + QStringList{"=abc", "0"} << 4 << rien << aucun << 0;
    QTest::newRow("3 retour") << rien << VersEtat3 + QStringList{"2"} << 0 << rien << aucun << 0;
    QTest::newRow("4 différent") << rien << VersEtat4 + QStringList{"=abd", "0"} << 3
                                 << "Les mots de passe sont différents : on recommence" << aucun << 0;
    QTest::newRow("4 autre casse") << rien << VersEtat4 + QStringList{"=ABC", "0"} << 3
                                   << "Les mots de passe sont différents : on recommence" << aucun << 0;
    QTest::newRow("4 confirmé") << rien << VersEtat4 + QStringList{"=abc", "0"} << 7 << rien << aucun << 0;
    QTest::newRow("4 retour") << rien << VersEtat4 + QStringList{"2"} << 0 << rien << aucun << 0;

    // State 5.
    QTest::newRow("5 inconnu") << rien << VersEtat5 + QStringList{"=personne", "0"} << 5
                               << "Identifiant non trouvé" << aucun << 0;
    QTest::newRow("5 début d'un identifiant")
        << rien << VersEtat5 + QStringList{"=mart", "0"} << 5 << "Identifiant non trouvé" << aucun << 0;
    QTest::newRow("5 avec mot de passe")
        << rien << VersEtat5 + QStringList{"=julie", "0"} << 6 << rien << aucun << 0;
    QTest::newRow("5 autre casse") << rien << VersEtat5 + QStringList{"= JULIE ", "0"} << 6 << rien << aucun
                                   << 0;
    QTest::newRow("5 élève sans mot de passe")
        << rien << VersEtat5 + QStringList{"=martin", "0"} << 11 << rien << aucun << 0;
    QTest::newRow("5 auteur sans mot de passe")
        << rien << VersEtat5 + QStringList{"=prof-sans", "0"} << 3
        << "Un administrateur/auteur doit avoir un mot de passe : créez-le maintenant." << aucun << 0;
    QTest::newRow("5 retour") << rien << VersEtat5 + QStringList{"2"} << 0 << rien << aucun << 0;

    // State 6.
    QTest::newRow("6 faux") << rien << VersEtat6 + QStringList{"=lune", "0"} << 6
                            << "Mot de passe non reconnu" << aucun << 0;
    QTest::newRow("6 autre casse") << rien << VersEtat6 + QStringList{"=Soleil", "0"} << 6
                                   << "Mot de passe non reconnu" << aucun << 0;
    QTest::newRow("6 élève") << rien << VersEtat6 + QStringList{"=soleil", "0"} << 11 << rien << aucun << 0;
    QTest::newRow("6 auteur") << rien << VersEtat10 << 10 << rien << aucun << 0;
    QTest::newRow("6 marti n'ouvre pas martin")
        << rien << VersEtat5 + QStringList{"=marti", "0", "=soleil", "0"} << 6 << "Mot de passe non reconnu"
        << aucun << 0;
    QTest::newRow("6 retour") << rien << VersEtat6 + QStringList{"2"} << 0 << rien << aucun << 0;

    // State 7.
    QTest::newRow("7 élève") << rien << VersEtat7 + QStringList{"0"} << 11 << rien << aucun << 1;
    QTest::newRow("7 Entrée") << rien << VersEtat7 + QStringList{"E"} << 11 << rien << aucun << 1;
    QTest::newRow("7 élève sans mot de passe")
        << rien << VersEtat7SansMotDePasse + QStringList{"0"} << 11 << rien << aucun << 1;
    QTest::newRow("7 auteur") << rien << VersEtat7 + QStringList{"2"} << 8 << rien << aucun << 0;
    QTest::newRow("7 auteur verrouillé") << "[ADMIN_VERROUILLE]1\r\n"
                                         << VersEtat7 + QStringList{"2"} << 7 << rien << aucun << 0;
    // Without a password the author line is not there: only the pupil role is offered.
    QTest::newRow("7 auteur sans mot de passe")
        << rien << VersEtat7SansMotDePasse + QStringList{"2"} << 7 << rien << aucun << 0;
    QTest::newRow("7 retour") << rien << VersEtat7 + QStringList{"3"} << 0 << rien << aucun << 0;

    // State 8.
    QTest::newRow("8 faux code") << rien << VersEtat8 + QStringList{"=1234", "0"} << 8
                                 << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun
                                 << 0;
    QTest::newRow("8 blanc final") << rien << VersEtat8 + QStringList{"=" + CodeSecurite + " ", "0"} << 8
                                   << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun
                                   << 0;
    QTest::newRow("8 blanc initial") << rien << VersEtat8 + QStringList{"= " + CodeSecurite, "0"} << 8
                                     << "Ce n'est pas le bon code. Demandez-le à un administrateur !" << aucun
                                     << 0;
    QTest::newRow("8 bon code") << rien << VersEtat9 << 9 << rien << aucun << 0;
    QTest::newRow("8 comme élève") << rien << VersEtat8 + QStringList{"2"} << 11 << rien << aucun << 1;
    QTest::newRow("8 retour") << rien << VersEtat8 + QStringList{"3"} << 0 << rien << aucun << 0;

    // State 9.
    QTest::newRow("9 deux caractères") << rien << VersEtat9 + QStringList{"=AB", "0"} << 9
                                       << "Le code doit comporter 3 caractères" << aucun << 0;
    QTest::newRow("9 quatre caractères") << rien << VersEtat9 + QStringList{"=ABCD", "0"} << 9
                                         << "Le code doit comporter 3 caractères" << aucun << 0;
    QTest::newRow("9 code pris") << rien << VersEtat9 + QStringList{"=MAR", "0"} << 9 << "Le code existe déjà"
                                 << aucun << 0;
    QTest::newRow("9 code pris en minuscules")
        << rien << VersEtat9 + QStringList{"=mär", "0"} << 9 << "Le code existe déjà" << aucun << 0;
    QTest::newRow("9 code pré-rempli") << rien << VersEtat9 + QStringList{"0"} << 10 << rien << aucun << 1;
    QTest::newRow("9 code libre") << rien << VersEtat9 + QStringList{"=zzz", "0"} << 10 << rien << aucun << 1;
    QTest::newRow("9 retour") << rien << VersEtat9 + QStringList{"2"} << 0 << rien << aucun << 0;

    // State 10.
    QTest::newRow("10 éditeur") << rien << VersEtat10 + QStringList{"C1", "0"} << 10 << rien
                                << QStringList{"editeur:/cours/BAS_B/"} << 0;
    QTest::newRow("10 nouveau cours") << rien << VersEtat10 + QStringList{"1"} << 12 << rien << aucun << 0;
    QTest::newRow("10 gestion") << rien << VersEtat10 + QStringList{"2"} << 10 << rien
                                << QStringList{"gestion"} << 0;
    QTest::newRow("10 déconnexion") << rien << VersEtat10 + QStringList{"3"} << 0 << rien << aucun << 0;

    // State 11.
    QTest::newRow("11 leçons") << rien << VersEtat11 + QStringList{"C1", "0"} << 13 << rien
                               << QStringList{"lecons:/cours/BAS_B/"} << 0;
    QTest::newRow("11 Entrée après choix") << rien << VersEtat11 + QStringList{"C0", "E"} << 13 << rien
                                           << QStringList{"lecons:/cours/BAS_A/"} << 0;
    QTest::newRow("11 déconnexion") << rien << VersEtat11 + QStringList{"2"} << 0 << rien << aucun << 0;

    // State 12.
    QTest::newRow("12 créé") << rien << VersEtat12 + QStringList{"=Espagnol", "0"} << 10 << rien
                             << QStringList{"creeCours:Espagnol"} << 0;
    QTest::newRow("12 nom vide") << rien << VersEtat12 + QStringList{"=   ", "0"} << 10 << rien << aucun << 0;
    QTest::newRow("12 retour") << rien << VersEtat12 + QStringList{"2"} << 10 << rien << aucun << 0;

    // State 13.
    QTest::newRow("13 leçon") << rien << VersEtat13 + QStringList{"L1", "0"} << 13 << rien
                              << QStringList{"lecons:/cours/BAS_A/", "lanceLecon:MOD_ABC_B136K8.zip"} << 0;
    QTest::newRow("13 deux fois") << rien << VersEtat13 + QStringList{"L0", "0", "0"} << 13 << rien
                                  << QStringList{"lecons:/cours/BAS_A/", "lanceLecon:MOD_ABC_B136K7.zip",
                                                 "lanceLecon:MOD_ABC_B136K7.zip"}
                                  << 0;
    QTest::newRow("13 sans leçon choisie")
        << rien << VersEtat13 + QStringList{"0"} << 13 << rien << QStringList{"lecons:/cours/BAS_A/"} << 0;
    QTest::newRow("13 autre cours") << rien << VersEtat13 + QStringList{"2"} << 11 << rien
                                    << QStringList{"lecons:/cours/BAS_A/"} << 0;
    QTest::newRow("13 déconnexion") << rien << VersEtat13 + QStringList{"3"} << 0 << rien
                                    << QStringList{"lecons:/cours/BAS_A/"} << 0;
  }
  void transitions() {
    QFETCH(QString, reglages);
    QFETCH(QStringList, script);
    QFETCH(int, etat);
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
    if (etat == 0) QCOMPARE(Utilisateur.ID, QString());
  }

  // What each state shows.
  void affichage_data() {
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("invite");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("survol");
    QTest::addColumn<QString>("saisie");
    const QString rien;
    const QString retour = QStringLiteral("Retour au départ");

    QTest::newRow("0") << rien << QStringList{} << rien
                       << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire",
                                      "Je veux tester librement", ""}
                       << "1000"
                       << "";
    QTest::newRow("0 élève verrouillé")
        << "[ELEVE_VERROUILLE]1\r\n"
        << QStringList{} << rien << QStringList{"Je m'identifie", "", "Je veux tester librement", ""}
        << "1000"
        << "";
    QTest::newRow("0 sans librement")
        << "[SANS_LIBREMENT]1\r\n"
        << QStringList{} << rien << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire", "", ""}
        << "1000"
        << "";
    QTest::newRow("0 réglage autre que 1")
        << "[ELEVE_VERROUILLE]0\r\n[SANS_LIBREMENT]oui\r\n"
        << QStringList{} << rien
        << QStringList{"Je suis déjà inscrit", "Je veux m'inscrire", "Je veux tester librement", ""} << "1000"
        << "";
    QTest::newRow("1") << rien << VersEtat1 << "Créez votre identifiant (au moins 5 caractères)"
                       << QStringList{"J'ai créé mon identifiant", "", retour, ""} << "0000"
                       << "texte";
    QTest::newRow("2") << rien << VersEtat2 << rien
                       << QStringList{"Je veux créer un mot de passe", "Je n'ai pas besoin de mot de passe",
                                      retour, ""}
                       << "1000"
                       << "";
    QTest::newRow("3") << rien << VersEtat3 << "Créez votre mot de passe (au moins 3 caractères)"
                       << QStringList{"J'ai créé mon mot de passe", "", retour, ""} << "0000"
                       << "masquée";
    QTest::newRow("4") << rien << VersEtat4 << "Confirmez votre mot de passe"
                       << QStringList{"Je confirme mon mot de passe", "", retour, ""} << "0000"
                       << "masquée";
    QTest::newRow("5") << rien << VersEtat5 << "Entrez votre identifiant"
                       << QStringList{"J'ai saisi mon identifiant", "", retour, ""} << "0000"
                       << "texte";
    QTest::newRow("6") << rien << VersEtat6 << "Entrez votre mot de passe"
                       << QStringList{"J'ai saisi mon mot de passe", "", retour, ""} << "0000"
                       << "masquée";
    QTest::newRow("7") << rien << VersEtat7 << rien
                       << QStringList{"Je suis un élève", "", "Je suis un administrateur/auteur", retour}
                       << "1000"
                       << "";
    QTest::newRow("7 auteur verrouillé")
        << "[ADMIN_VERROUILLE]1\r\n"
        << VersEtat7 << rien << QStringList{"Je suis un élève", "", "", retour} << "1000"
        << "";
    QTest::newRow("7 sans mot de passe") << rien << VersEtat7SansMotDePasse << rien
                                         << QStringList{"Je suis un élève", "", "", retour} << "1000"
                                         << "";
    QTest::newRow("8") << rien << VersEtat8 << "Entrez le code de sécurité que vous a donné un administrateur"
                       << QStringList{"Je valide le code de sécurité", "",
                                      "Je ne sais pas. Je m'inscris comme élève", retour}
                       << "0000"
                       << "masquée";
    // Pre-filled: Enter validates it at once.
    QTest::newRow("9") << rien << VersEtat9 << "Acceptez ou modifiez votre code auteur (3 caractères)"
                       << QStringList{"Je valide mon code", "", retour, ""} << "1000"
                       << "texte";
    QTest::newRow("10") << rien << VersEtat10 << "Choisissez un cours ci-dessus ou créez-en un"
                        << QStringList{"Je modifie ou complète ce cours", "Je crée un nouveau cours",
                                       "J'accède aux outils de gestion", "Déconnexion"}
                        << "0000"
                        << "cours";
    QTest::newRow("11") << rien << VersEtat11 << "Choisissez un cours ci-dessus"
                        << QStringList{"J'accède aux leçons du cours sélectionné", "", "Déconnexion", ""}
                        << "0000"
                        << "cours";
    QTest::newRow("12") << rien << VersEtat12 << "Entrez le nom du nouveau cours"
                        << QStringList{"J'ai créé le nom du nouveau cours", "", "Retour au menu Auteur", ""}
                        << "0000"
                        << "texte";
    QTest::newRow("13") << rien << VersEtat13 << "Choisissez une leçon ci-dessus"
                        << QStringList{"J'accède à la leçon sélectionnée", "", "Je choisis un autre cours",
                                       "Déconnexion"}
                        << "0000"
                        << "leçons";
  }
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
    if (modele_->ListeLeconsVisible())
      entree = "leçons";
    else if (modele_->ListeCoursVisible() && !modele_->SaisieVisible())
      entree = "cours";
    QCOMPARE(entree, saisie);
    // No prompt gives the security code away.
    QVERIFY(!modele_->Invite().contains(CodeSecurite));
  }

  // A wrong confirmation goes back to state 3 with its message; the next click clears it.
  void messageGardeJusquAuClicSuivant() {
    Prepare({});
    Joue(*modele_, VersEtat4 + QStringList{"=abd", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Les mots de passe sont différents : on recommence"));
    Joue(*modele_, {"=xy", "S2", "=xyz"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Les mots de passe sont différents : on recommence"));
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), 4);
    QVERIFY(modele_->Aide().isEmpty());
    // The first password was dropped: the confirmation compares with the new one.
    Joue(*modele_, {"=abc", "0"});
    QCOMPARE(modele_->Etat(), 3);
    Joue(*modele_, {"=xyz", "0", "=xyz", "0"});
    QCOMPARE(modele_->Etat(), 7);
  }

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
    Joue(*modele_, VersEtat1 + QStringList{"=" + identifiant, "0", "0", "=abc", "0", "=abc", "0", "2",
                                           "=" + CodeSecurite, "0"});
    QCOMPARE(modele_->Etat(), 9);
    QCOMPARE(modele_->Saisie(), code);
  }

  // The security code message, after which the author account is written with its code.
  void creationAuteur() {
    Prepare({});
    Joue(*modele_, VersEtat9);
    QCOMPARE(dialogues_->messages.size(), 1);
    QCOMPARE(dialogues_->messages[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues_->messages[0].texte,
             QStringLiteral("Un administrateur/auteur ne peut pas effectuer les exercices\n"
                            "(sauf depuis le module de gestion des cours).\n"
                            "Vous vous créerez au besoin un compte élève avec un pseudo différent\n"
                            "ou utiliserez la possibilité de tester librement."));
    QVERIFY(Comptes() == comptesAvant_);
    Joue(*modele_, {"=ab-", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Le code doit comporter 3 caractères"));
    Joue(*modele_, {"=jül", "0"});
    QCOMPARE(modele_->Etat(), 10);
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
    Joue(*modele_, VersEtat1 + QStringList{"=Camille", "0", "0", "=Soleil42", "0", "=Soleil42", "0", "0"});
    QCOMPARE(modele_->Etat(), 11);
    QVERIFY(Utilisateur.MOP.isEmpty());
    const QString nom = NouveauCompte(comptesAvant_);
    const auto verifieFichier = [&] {
      const QByteArray octets = Octets(DossierBilans + nom + QStringLiteral(".txt"));
      QVERIFY(!octets.contains("Soleil42"));
      QVERIFY(!octets.contains(QStringLiteral("Soleil42").toUtf8()));
      const QString texte = DecodeCp1252(octets);
      QVERIFY(EstMotDePasseHache(LitCle(QStringLiteral("[MOP]"), texte)));
      for (const QString& ligne : texte.split(CRLF, Qt::SkipEmptyParts)) {
        const QString valeur = ligne.mid(ligne.indexOf(QLatin1Char(']')) + 1);
        QVERIFY(!Debrouille(valeur, CleComptes).contains(QStringLiteral("Soleil42")));
      }
    };
    verifieFichier();
    Joue(*modele_, {"2", "0", "=camille", "0", "=Soleil42", "0"});
    QCOMPARE(modele_->Etat(), 11);
    QCOMPARE(Utilisateur.NOMFIC, nom);
    QVERIFY(Utilisateur.MOP.isEmpty());
    verifieFichier();
  }

  // An account of the old scrambled form signs in once and comes out hashed; its results stay.
  void ancienCompteRehache() {
    Prepare({});
    const QString avant = TexteCompte(QStringLiteral("USR_ANCIEN"));
    Joue(*modele_, VersEtat5 + QStringList{"=ancien", "0", "=lune", "0"});
    QCOMPARE(modele_->Etat(), 11);
    QVERIFY(Utilisateur.MOP.isEmpty());
    const QString apres = TexteCompte(QStringLiteral("USR_ANCIEN"));
    const QString mop = LitCle(QStringLiteral("[MOP]"), apres);
    QVERIFY(EstMotDePasseHache(mop));
    QVERIFY(!Debrouille(mop, CleComptes).contains(QStringLiteral("lune")));
    QCOMPARE(apres, QStringLiteral("[ID]ancien\r\n[MOP]") + mop + CRLF + LigneResultat + CRLF);
    QVERIFY(avant != apres);
    // Now a plain hashed account: the next sign-in leaves the file alone.
    Joue(*modele_, {"2", "0", "=ancien", "0", "=lune", "0"});
    QCOMPARE(modele_->Etat(), 11);
    QCOMPARE(TexteCompte(QStringLiteral("USR_ANCIEN")), apres);
    Joue(*modele_, {"2", "0", "=ancien", "0", "=lune2", "0"});
    QCOMPARE(modele_->Aide(), QStringLiteral("Mot de passe non reconnu"));
  }

  // An author account without a password creates one (states 3 and 4) before entering.
  void auteurSansMotDePasse() {
    Prepare({});
    const QString avant = TexteCompte(QStringLiteral("USR_PROF"));
    // Leaving on the way changes nothing.
    Joue(*modele_, VersEtat5 + QStringList{"=prof-sans", "0", "=Plume7", "0", "2"});
    QCOMPARE(modele_->Etat(), 0);
    QCOMPARE(TexteCompte(QStringLiteral("USR_PROF")), avant);
    Joue(*modele_, VersEtat5 + QStringList{"=PROF-SANS", "0", "=Plume7", "0", "=Plume7", "0"});
    QCOMPARE(modele_->Etat(), 10);
    QCOMPARE(Utilisateur.IDA, QStringLiteral("PRO"));
    QVERIFY(Utilisateur.MOP.isEmpty());
    QCOMPARE(Comptes(), comptesAvant_);
    const QString apres = TexteCompte(QStringLiteral("USR_PROF"));
    QVERIFY(apres.endsWith(LigneResultat + CRLF));
    QCOMPARE(VerifieMotDePasse(QStringLiteral("Plume7"), LitCle(QStringLiteral("[MOP]"), apres), TitreAppli),
             VerificationMotDePasse::Accepte);
    Joue(*modele_, {"3", "0", "=prof-sans", "0"});
    QCOMPARE(modele_->Etat(), 6);
    Joue(*modele_, {"=Plume7", "0"});
    QCOMPARE(modele_->Etat(), 10);
  }

  void quitterAvantEtat7NeCreeRien_data() {
    QTest::addColumn<QStringList>("script");
    QTest::newRow("état 1") << VersEtat1 + QStringList{"=Julien", "2"};
    QTest::newRow("état 2") << VersEtat2 + QStringList{"2"};
    QTest::newRow("état 3") << VersEtat3 + QStringList{"=abc", "2"};
    QTest::newRow("état 4") << VersEtat4 + QStringList{"=abc", "2"};
    QTest::newRow("état 7") << VersEtat7 + QStringList{"3"};
    QTest::newRow("état 8") << VersEtat8 + QStringList{"3"};
    QTest::newRow("état 9") << VersEtat9 + QStringList{"2"};
  }
  void quitterAvantEtat7NeCreeRien() {
    QFETCH(QStringList, script);
    Prepare({});
    Joue(*modele_, script);
    QCOMPARE(modele_->Etat(), 0);
    QCOMPARE(Comptes(), comptesAvant_);
    QVERIFY(Utilisateur.ID.isEmpty() && Utilisateur.MOP.isEmpty() && Utilisateur.ISA.isEmpty());
  }

  // Another station registered the same identifier meanwhile: nothing is written twice.
  void identifiantPrisEntreTemps() {
    Prepare({});
    Joue(*modele_, VersEtat7);
    EcritCompteEssai(QStringLiteral("USR_AUTRE"), QStringLiteral("[ID]JULIEN\r\n"));
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), 1);
    QCOMPARE(modele_->Aide(), QStringLiteral("Cet identifiant existe déjà"));
    QCOMPARE(Comptes().size(), comptesAvant_.size() + 1);
  }

  void codeSecuriteAbsent() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres(false));
    Prepare({});
    Joue(*modele_, VersEtat8 + QStringList{"=4096", "0"});
    QCOMPARE(modele_->Etat(), 8);
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("[CODE_SECURITE]")));
  }

  void surbrillance() {
    Prepare({});
    Joue(*modele_, VersEtat1);
    QVERIFY(!modele_->Ligne(0).survol);
    Joue(*modele_, {"=J"});
    QVERIFY(modele_->Ligne(0).survol);
    Joue(*modele_, {"S2"});
    QVERIFY(!modele_->Ligne(0).survol);
    QVERIFY(modele_->Ligne(2).survol);
    // Enter now chooses the line under the pointer.
    Joue(*modele_, {"E"});
    QCOMPARE(modele_->Etat(), 0);

    Joue(*modele_, VersEtat11 + QStringList{"S2"});
    QVERIFY(modele_->Ligne(2).survol);
    Joue(*modele_, {"C1"});
    QVERIFY(modele_->Ligne(0).survol);
    QVERIFY(!modele_->Ligne(2).survol);
  }

  void choixDesCours() {
    Prepare({});
    Joue(*modele_, VersEtat11);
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
    Joue(*modele_, VersEtat11);
    QCOMPARE(modele_->CoursChoisi(), -1);
    Joue(*modele_, {"0"});
    QCOMPARE(modele_->Etat(), 13);
    QVERIFY(!modele_->ListeCoursVisible());
    QVERIFY(!modele_->ListeLeconsVisible());
    QVERIFY(catalogue_->appels.isEmpty());
  }

  // The author menu selects the course created last in this run, else the first.
  void coursRetenu() {
    Prepare({});
    Joue(*modele_, VersEtat10);
    QCOMPARE(modele_->CoursChoisi(), 0);
    Joue(*modele_, {"1", "=Anglais", "0"});
    QCOMPARE(modele_->CoursRetenu(), QStringLiteral("BAS_B"));
    QCOMPARE(modele_->CoursChoisi(), 1);
    QCOMPARE(DossierCours, QStringLiteral("/cours/BAS_B/"));
    // Kept through a sign-out.
    Joue(*modele_, {"3"});
    Joue(*modele_, VersEtat10);
    QCOMPARE(modele_->CoursChoisi(), 1);
    // A failed creation keeps the remembered course.
    catalogue_->nouveauCours.clear();
    Joue(*modele_, {"1", "=Autre", "0"});
    QCOMPARE(modele_->CoursRetenu(), QStringLiteral("BAS_B"));
    // Only a fresh start forgets it.
    modele_->Demarre();
    Joue(*modele_, VersEtat10);
    QCOMPARE(modele_->CoursChoisi(), 0);
  }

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
    Joue(*modele_, VersEtat13);
    QCOMPARE(modele_->CocheActive(), cochee);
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
    QTest::newRow("saisie, clavier") << true << VersEtat1 << true;
    QTest::newRow("masquée, clavier") << true << VersEtat3 << true;
    QTest::newRow("saisie, sans clavier") << false << VersEtat1 << false;
    QTest::newRow("sans saisie") << true << VersEtat2 << false;
    QTest::newRow("liste") << true << VersEtat11 << false;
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
    QCOMPARE(rangees(true), azerty);
    QCOMPARE(rangees(false), abc);
    QCOMPARE(modele_->ToucheAbc().caption, QStringLiteral("abcd"));
    modele_->AppuieAbc();
    QCOMPARE(rangees(true), abc);
    QCOMPARE(modele_->ToucheAbc().caption, QStringLiteral("azer"));
    modele_->AppuieAbc();
    QCOMPARE(rangees(true), azerty);

    Joue(*modele_, VersEtat1);
    for (int i : {10, 38, 11, 0}) modele_->AppuieTouche(i);
    QCOMPARE(modele_->Saisie(), QStringLiteral("A Z1"));
    QVERIFY(modele_->Ligne(0).survol);
    modele_->AppuieEffacement();
    QCOMPARE(modele_->Saisie(), QStringLiteral("A Z"));
    for (int i = 0; i < 5; ++i) modele_->AppuieEffacement();
    QCOMPARE(modele_->Saisie(), QString());
    QVERIFY(!modele_->Ligne(0).survol);
    modele_->AppuieAbc();
    modele_->AppuieTouche(11);
    QCOMPARE(modele_->Saisie(), QStringLiteral("B"));
  }

  // Starting again leaves nothing of where the home screen was.
  void demarrageRepartDuDebut() {
    Prepare({});
    QCOMPARE(modele_->Etat(), 0);
    Joue(*modele_, VersEtat1 + QStringList{"=abcd", "0"});
    QVERIFY(modele_->Etat() != 0);
    QVERIFY(!modele_->Aide().isEmpty());
    modele_->Demarre();
    QCOMPARE(modele_->Etat(), 0);
    QVERIFY(modele_->Aide().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TstAccueilModele)
#include "tst_accueil_modele.moc"
