#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "navigation/catalogue.h"
#include "navigation/depart.h"
#include "navigation/enregistre_ecrans.h"
#include "navigation/utilisateur.h"
#include "players/qcm/ecran_qcm.h"
#include "players/trous/ecran_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/question.h"
#include "tests/aide_tests/remise_a_zero.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// A pupil without a mouse: signs up on the start screen, chooses the demonstration course and
// plays each of its lessons to the summary with the keys alone (Tab, Space, Enter, the arrows,
// letters, O for "Oui"), each key sent where the focus is.

namespace {

// ---- Keys, where the focus is ----

// The start screen, in front when no screen is open.
QPointer<QWidget>& Accueil() {
  static QPointer<QWidget> accueil;
  return accueil;
}

// The focused widget of the window in front (the window itself when nothing in it has the focus).
QWidget* Cible() {
  QWidget* devant = QApplication::activeModalWidget();
  if (!devant) devant = Accueil();
  // Offscreen, no window manager gives a window its turn back once the one over it has closed.
  if (devant && QApplication::activeWindow() != devant) {
    devant->activateWindow();
    if (!QTest::qWaitForWindowActive(devant)) qWarning("fenêtre non active");
  }
  QWidget* focus = QApplication::focusWidget();
  return focus && focus->window() == devant ? focus : devant;
}

void Touche(Qt::Key touche) { QTest::keyClick(Cible(), touche); }

// One key a character, accented letters too (a French keyboard has é; Shift or the dead keys
// give the others): the focus may move on as a gap is found.
void Tape(const QString& texte) {
  for (const QChar c : texte)
    QTest::sendKeyEvent(QTest::Click, Cible(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                        c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
}

// Tab until the focus is on what ok accepts; false after two rounds of the window.
bool TabJusqua(const std::function<bool(QWidget*)>& ok) {
  for (int i = 0; i < 80; ++i) {
    if (QWidget* f = QApplication::focusWidget(); f && ok(f)) return true;
    Touche(Qt::Key_Tab);
  }
  return false;
}

bool TabJusquaTexte(const QString& texte) {
  return TabJusqua([&texte](QWidget* w) {
    auto* b = qobject_cast<BoutonTexte*>(w);
    return b && b->text() == texte;
  });
}

bool TabJusquaWidget(QWidget* cible) {
  return TabJusqua([cible](QWidget* w) { return w == cible; });
}

// Tab to the button, then Space.
bool Appuie(const QString& texte) {
  if (!TabJusquaTexte(texte)) return false;
  Touche(Qt::Key_Space);
  return true;
}

// ---- The screens of the course ----

QStringList& Anomalies() {
  static QStringList anomalies;
  return anomalies;
}

void Verifie(bool ok, const QString& quoi) {
  if (!ok) Anomalies() << quoi;
}

QLineEdit* Trou(ExoTrous* e, const QString& reponse) {
  for (int j = 0; j < e->Modele().NombreTrous(); ++j)
    if (e->Modele().Trous()[j].reponse == reponse) return e->SaisieTrou(j);
  return nullptr;
}

// Space on the label, Enter on its gap.
void Pose(ExoTrous* e, const QString& mot) {
  Verifie(TabJusqua([&mot](QWidget* w) {
            auto* b = qobject_cast<BoutonTexte*>(w);
            return b && b->text() == mot && b->objectName().startsWith(QLatin1String("EtiqAPlacer"));
          }),
          QStringLiteral("étiquette « %1 » hors d'atteinte").arg(mot));
  Touche(Qt::Key_Space);
  Verifie(TabJusquaWidget(Trou(e, mot)), QStringLiteral("trou « %1 » hors d'atteinte").arg(mot));
  Touche(Qt::Key_Return);
}

using Script = std::function<void(EcranExercice*)>;

template <typename E>
Script Sur(std::function<void(E*)> script) {
  return [script](EcranExercice* e) {
    if (auto* x = qobject_cast<E*>(e)) script(x);
  };
}

void Suite(EcranExercice*) { Verifie(Appuie(QStringLiteral("Suite")), QStringLiteral("« Suite » hors d'atteinte")); }
void Entree(EcranExercice*) { Touche(Qt::Key_Return); }

// What the pupil does on each screen, by its file ("bilan" for the summary).
QHash<QString, Script> Scripts() {
  return {
      {QStringLiteral("TXT_ORV_B521A1.txt"), Suite},
      {QStringLiteral("TXT_ORV_B521A2.txt"), Entree},
      {QStringLiteral("bilan"), Suite},
      {QStringLiteral("TRO_ORV_B521B1.txt"), Sur<ExoTrous>([](ExoTrous* e) {
         // One wrong word, found again after "Vérifier".
         for (const char* mot : {"chien", "arbre", "soleil", "fleurs", "oiseau"}) {
           Tape(QString::fromUtf8(mot));
           Touche(Qt::Key_Tab);
         }
         Verifie(Appuie(QStringLiteral("Vérifier")), QStringLiteral("« Vérifier » hors d'atteinte"));
         Verifie(TabJusquaWidget(Trou(e, QStringLiteral("chat"))), QStringLiteral("trou « chat » hors d'atteinte"));
         Tape(QStringLiteral("chat"));
         Verifie(Appuie(QStringLiteral("Vérifier")), QStringLiteral("« Vérifier » hors d'atteinte"));
         Suite(e);
       })},
      {QStringLiteral("TRO_ORV_B521B2.txt"), Sur<ExoTrous>([](ExoTrous* e) {
         for (const char* mot : {"vache", "lait", "poule", "cochon", "chien", "chat"}) Pose(e, QString::fromUtf8(mot));
         Verifie(Appuie(QStringLiteral("Vérifier")), QStringLiteral("« Vérifier » hors d'atteinte"));
         Suite(e);
       })},
      {QStringLiteral("TRO_ORV_B521B3.txt"), Sur<ExoTrous>([](ExoTrous* e) {
         // The label at the top goes to its gap: Tab there, Enter.
         for (int tour = 0; tour < 10 && e->EtiqAPlacer(0)->isVisible(); ++tour) {
           const QString mot = e->EtiqAPlacer(0)->text();
           Verifie(TabJusquaWidget(Trou(e, mot)), QStringLiteral("trou « %1 » hors d'atteinte").arg(mot));
           Touche(Qt::Key_Return);
         }
         Suite(e);
       })},
      {QStringLiteral("TRO_ORV_B521B4.txt"), Sur<ExoTrous>([](ExoTrous* e) {
         Verifie(Appuie(QStringLiteral("Commencer")), QStringLiteral("« Commencer » hors d'atteinte"));
         Tape(QStringLiteral("bleu"));
         Tape(QStringLiteral("verte"));
         // Skipped, the question answered with O.
         SurProchaine<Msagbox>([](Msagbox*) { Touche(Qt::Key_O); });
         Verifie(Appuie(QStringLiteral("Passer")), QStringLiteral("« Passer » hors d'atteinte"));
         Suite(e);
       })},
      {QStringLiteral("RTF_ORV_B521C1.txt"), Entree},
      {QStringLiteral("QCM_ORV_B521D1.txt"), Sur<ExoQCM>([](ExoQCM* e) {
         Verifie(Appuie(QStringLiteral("le bateau")), QStringLiteral("« le bateau » hors d'atteinte"));
         Verifie(Appuie(QStringLiteral("Vérifier")), QStringLiteral("« Vérifier » hors d'atteinte"));
         Suite(e);
       })},
      {QStringLiteral("QCM_ORV_B521D2.txt"), Sur<ExoQCM>([](ExoQCM* e) {
         Verifie(Appuie(QStringLiteral("un crabe")), QStringLiteral("« un crabe » hors d'atteinte"));
         Verifie(Appuie(QStringLiteral("une mouette")), QStringLiteral("« une mouette » hors d'atteinte"));
         Verifie(Appuie(QStringLiteral("Vérifier")), QStringLiteral("« Vérifier » hors d'atteinte"));
         Suite(e);
       })},
      {QStringLiteral("QCM_ORV_B521D3.txt"), Sur<ExoQCM>([](ExoQCM* e) {
         Verifie(Appuie(QStringLiteral("nager")), QStringLiteral("« nager » hors d'atteinte"));
         Suite(e);
       })},
  };
}

// Plays the screen in front once it has the keys, unless it was played already (joue), and notes
// its file in vus. A screen without a script, or one still open once played, is closed and told.
void JoueEcranDevant(QPointer<EcranExercice>& joue, QStringList& vus) {
  auto* e = qobject_cast<EcranExercice*>(QApplication::activeModalWidget());
  if (!e || e == joue || QApplication::activeWindow() != e) return;
  joue = e;
  const QString fichier = QFileInfo(e->Demande().fichier).fileName();
  const QString nom = fichier.isEmpty() ? QStringLiteral("bilan") : fichier;
  vus << nom;
  if (const Script script = Scripts().value(nom)) script(e);
  if (joue && joue->isVisible()) {
    Anomalies() << nom + QStringLiteral(" est resté ouvert");
    FermeFenetre(joue);
  }
}

// ---- The program folder ----

const QString Parametres = QStringLiteral(
    "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n[SORTIE]{App}\\sorties\\\r\n"
    "[DECOMPRESSION]{App}\\tampon\\\r\n[CLE_COMPTES]cle-comptes\r\n");

// The demonstration course as the build lays it out, copied into the program folder.
void CopieCoursDemo(const QString& dossierProgramme) {
  const QString source = QString::fromUtf8(COURS_DEMO);
  const QString cible = dossierProgramme + QStringLiteral("Bases/Decouverte/");
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString chemin = it.next();
    const QString copie = cible + QDir(source).relativeFilePath(chemin);
    QDir().mkpath(QFileInfo(copie).path());
    QFile::copy(chemin, copie);
  }
}

ActionsAccueil Catalogue() {
  ActionsAccueil a;
  a.chargeCours = [] { return ChargeCours(); };
  a.chargeLecons = [] { return ChargeLecons(); };
  a.lanceLecon = [](const QString& archive) { LanceLecon(archive); };
  return a;
}

}  // namespace

class TstClavierSeul : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void coursDemoSansSouris() {
    RemetModuleAZero();
    Anomalies().clear();
    DialoguesTest dialogues;
    ProgrammeTest programme(Parametres);
    MediaTest media;
    HorlogeTest horloge{QDateTime(QDate(2025, 11, 18), QTime(8, 30))};
    HasardTest hasard{{0.42, 0.17, 0.86, 0.63, 0.05, 0.91, 0.28}};
    QTemporaryDir instance;
    CopieCoursDemo(programme.dossier());
    QVERIFY(EcritFichier(FichierParametresUtilisateurs(), QStringLiteral("[AVEC_CLAVIER]0\r\n[AVEC_BILAN]1\r\n")));
    EnregistreTousLesEcrans();

    Depart depart(Catalogue(), instance.path());
    QVERIFY(depart.Demarre(programme.dossier()));
    depart.show();
    QVERIFY(QTest::qWaitForWindowActive(&depart));
    Accueil() = &depart;

    // Signing up: Tab to the sentence, Space; the name typed; Enter validates.
    QVERIFY(Appuie(QStringLiteral("Je veux m'inscrire")));
    QCOMPARE(depart.Modele().Etat(), EtatAccueil::CreationIdentifiant);
    QVERIFY(depart.Saisie()->hasFocus());
    Tape(QStringLiteral("Éloïse"));
    Touche(Qt::Key_Return);
    QCOMPARE(depart.Modele().Etat(), EtatAccueil::ChoixMotDePasse);
    QVERIFY(Appuie(QStringLiteral("Je n'ai pas besoin de mot de passe")));
    QCOMPARE(depart.Modele().Etat(), EtatAccueil::ChoixProfil);
    Touche(Qt::Key_Return);
    QCOMPARE(depart.Modele().Etat(), EtatAccueil::ChoixCours);
    QCOMPARE(Utilisateur.ID, QStringLiteral("Éloïse"));

    // The lists take the keys as they appear; Enter opens the entry under the cursor.
    QVERIFY(depart.ListeCours()->hasFocus());
    Touche(Qt::Key_Return);
    QCOMPARE(depart.Modele().Etat(), EtatAccueil::ChoixLecon);
    QListWidget* lecons = depart.ListeLecons();
    QVERIFY(lecons->hasFocus());
    QCOMPARE(depart.Modele().LeconChoisie(), -1);

    const QList<QPair<QString, QStringList>> parcours = {
        {QStringLiteral("Lire un document"), {"TXT_ORV_B521A1.txt", "TXT_ORV_B521A2.txt", "bilan"}},
        {QStringLiteral("Compléter des phrases"),
         {"TRO_ORV_B521B1.txt", "TRO_ORV_B521B2.txt", "TRO_ORV_B521B3.txt", "TRO_ORV_B521B4.txt", "bilan"}},
        {QStringLiteral("Lire un document mis en forme"), {"RTF_ORV_B521C1.txt", "bilan"}},
        {QStringLiteral("Choisir la bonne réponse"),
         {"QCM_ORV_B521D1.txt", "QCM_ORV_B521D2.txt", "QCM_ORV_B521D3.txt", "bilan"}},
    };
    for (const auto& [titre, ecrans] : parcours) {
      // The arrows down (or up) to the lesson.
      int ligne = -1;
      for (int i = 0; i < lecons->count(); ++i)
        if (lecons->item(i)->text().trimmed() == titre) ligne = i;
      QVERIFY2(ligne >= 0, qPrintable(titre));
      QCOMPARE(Cible(), lecons);
      while (lecons->currentRow() != ligne) Touche(lecons->currentRow() < ligne ? Qt::Key_Down : Qt::Key_Up);
      QCOMPARE(depart.Modele().LeconChoisie(), ligne);
      // The screens come one after the other while Enter runs the lesson.
      QStringList vus;
      QPointer<EcranExercice> joue;
      QTimer pilote;
      QObject::connect(&pilote, &QTimer::timeout, [&vus, &joue] { JoueEcranDevant(joue, vus); });
      pilote.start(10);
      Touche(Qt::Key_Return);
      QCOMPARE(vus, ecrans);
    }
    QVERIFY2(Anomalies().isEmpty(), qPrintable(Anomalies().join(QLatin1Char('\n'))));
    QVERIFY(dialogues.messages.isEmpty());

    // One result line a lesson in the pupil's account: three gap-fills finished and one skipped,
    // the three multiple-choice screens finished.
    const QString compte = DecodeCp1252(Octets(DossierBilans + Utilisateur.NOMFIC + QStringLiteral(".txt")));
    for (const auto& [titre, fin] : QList<QPair<QString, QString>>{
             {QStringLiteral("Lire un document"), QStringLiteral("[TER]0|[PAS]0|")},
             {QStringLiteral("Compléter des phrases"), QStringLiteral("[TER]3|[PAS]1|")},
             {QStringLiteral("Lire un document mis en forme"), QStringLiteral("[TER]0|[PAS]0|")},
             {QStringLiteral("Choisir la bonne réponse"), QStringLiteral("[TER]3|[PAS]0|")}}) {
      const QRegularExpression ligne(QStringLiteral("\\[DAT\\]2025-11-18\\|[^\r\n]*\\[MOD\\]") +
                                     QRegularExpression::escape(titre) + QStringLiteral("\\|[^\r\n]*") +
                                     QRegularExpression::escape(fin) + QStringLiteral("\r\n"));
      QVERIFY2(ligne.match(compte).hasMatch(), qPrintable(titre + QStringLiteral(" :\n") + compte));
    }
    depart.hide();
    RemetModuleAZero();
  }
};

QTEST_MAIN(TstClavierSeul)
#include "tst_clavier_seul.moc"
