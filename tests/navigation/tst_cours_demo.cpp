#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "navigation/enregistre_ecrans.h"
#include "navigation/execution_module.h"
#include "navigation/utilisateur.h"
#include "players/qcm/ecran_qcm.h"
#include "players/rtf/ecran_rtf.h"
#include "players/trous/ecran_trous.h"
#include "players/txt/ecran_txt.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/lecteurs.h"
#include "tests/aide_tests/remise_a_zero.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

// A pupil plays the demonstration course shipped with the program, lesson after lesson, and the
// account and detail log must come out byte for byte as recorded in donnees/cours_demo/.
// ORVALIS_REECRIT_ATTENDUS=1 rewrites the recorded files from this run instead of comparing.

namespace {

const QString TitreBilan = QStringLiteral("Bilan");
// What the pupil spends on each screen, the results summary included: the summary's time must
// not reach the lesson's duration.
constexpr int SecondesParEcran = 75;
// Ticks of 10 ms a screen may take to offer its buttons, or to close once played.
constexpr int Patience = 1000;

// What went wrong while the screens were open, told at the end of the test.
QStringList& Anomalies() {
  static QStringList anomalies;
  return anomalies;
}

// ---- Reading a screen ----

// The title the pupil sees: the screen file's, the document's first line, or "Bilan".
QString TitreEcran(EcranExercice* e) {
  if (auto* t = qobject_cast<ExoTrous*>(e)) return t->Modele().Fichier().titre;
  if (auto* q = qobject_cast<ExoQCM*>(e)) return q->Modele().Fichier().titre;
  if (auto* l = qobject_cast<LecteurTXT*>(e)) return l->EstUnBilan() ? TitreBilan : l->Document().titre;
  if (auto* r = qobject_cast<LecteurRTF*>(e))
    return r->Zone()->toPlainText().section(QLatin1Char('\n'), 0, 0).trimmed();
  return QString::fromLatin1(e->metaObject()->className());
}

// The button of the bar that shows this caption, when the screen offers it.
BoutonTexte* BoutonOffert(EcranExercice* e, const QString& legende) {
  for (int i = 0; i < EcranExercice::NombreBoutons; ++i) {
    BoutonTexte* b = e->Btn(i);
    if (b && b->isVisible() && b->text() == legende) return b;
  }
  return nullptr;
}

// A screen is played once it offers a button (the rich text reader waits before "Suite").
bool OffreUnBouton(EcranExercice* e) {
  for (int i = 0; i < EcranExercice::NombreBoutons; ++i)
    if (e->Btn(i) && e->Btn(i)->isVisible()) return true;
  return false;
}

// ---- What the pupil does ----

void Appuie(EcranExercice* e, const QString& legende) {
  if (BoutonTexte* b = BoutonOffert(e, legende))
    Clique(b);
  else
    Anomalies() << QStringLiteral("« %1 » n'offre pas « %2 »").arg(TitreEcran(e), legende);
}

void Lit(EcranExercice* e) { Appuie(e, QStringLiteral("Suite")); }

// "Passer" or Escape, answered "Oui".
void Passe(EcranExercice* e, ConfirmationTest& confirmation) {
  confirmation.reponses.push_back(true);
  Appuie(e, QStringLiteral("Passer"));
}
void Abandonne(EcranExercice* e, ConfirmationTest& confirmation) {
  confirmation.reponses.push_back(true);
  QTest::keyClick(e, Qt::Key_Escape);
}

// The gap whose answer is reponse.
QLineEdit* Trou(ExoTrous* e, const QString& reponse) {
  for (int j = 0; j < e->Modele().NombreTrous(); ++j)
    if (e->Modele().Trous()[j].reponse == reponse) return e->SaisieTrou(j);
  Anomalies() << QStringLiteral("« %1 » n'a pas de trou « %2 »").arg(e->Modele().Fichier().titre, reponse);
  return nullptr;
}

// Clicks into the gap of that answer and types texte there.
void Tape(ExoTrous* e, const QString& reponse, const QString& texte) {
  QLineEdit* s = Trou(e, reponse);
  if (!s) return;
  Clique(s);
  QTest::keyClicks(s, texte);
}

// Takes the label of that caption and puts it into the gap of that answer.
void Pose(ExoTrous* e, const QString& etiquette, const QString& reponse) {
  for (int p = 0; p < e->NombreEtiquettes(); ++p) {
    BoutonTexte* b = e->EtiqAPlacer(p);
    if (!b->isVisible() || b->text() != etiquette) continue;
    Clique(b);
    if (QLineEdit* s = Trou(e, reponse)) Clique(s);
    return;
  }
  Anomalies()
      << QStringLiteral("« %1 » n'offre pas l'étiquette « %2 »").arg(e->Modele().Fichier().titre, etiquette);
}

// One label at a time: each goes into its own gap, but the first one offered is tried first in
// the first gap that is not its own.
void PoseChaqueEtiquette(ExoTrous* e) {
  bool essaiFaux = false;
  for (int tour = 0; tour < 2 * e->Modele().NombreTrous() && e->EtiqAPlacer(0)->isVisible(); ++tour) {
    const QString etiquette = e->EtiqAPlacer(0)->text();
    if (!essaiFaux) {
      essaiFaux = true;
      for (const ModeleTrous::Trou& t : e->Modele().Trous()) {
        if (t.reponse == etiquette) continue;
        Clique(Trou(e, t.reponse));
        break;
      }
    }
    if (QLineEdit* s = Trou(e, etiquette)) Clique(s);
  }
}

void Coche(ExoQCM* e, const QString& reponse) {
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    if (e->EtiqReponse(i)->isVisible() && e->EtiqReponse(i)->text() == reponse) {
      Clique(e->EtiqReponse(i));
      return;
    }
  }
  Anomalies()
      << QStringLiteral("« %1 » n'offre pas la réponse « %2 »").arg(e->Modele().Fichier().titre, reponse);
}

// ---- The course as the pupil plays it ----

using Geste = std::function<void(EcranExercice*)>;

template <typename E>
Geste Sur(std::function<void(E*)> geste) {
  return [geste](EcranExercice* e) {
    if (auto* x = qobject_cast<E*>(e))
      geste(x);
    else
      Anomalies() << QStringLiteral("« %1 » n'est pas un %2")
                         .arg(TitreEcran(e), QString::fromLatin1(E::staticMetaObject.className()));
  };
}

struct Ecran {
  QString titre;
  Geste geste;
};

struct Lecon {
  QString module;       // folder of demo/cours/Decouverte/modules/
  QList<Ecran> ecrans;  // in the order they must open
};

// Every lesson of the course in turn, then the multiple-choice lesson again, left on its second
// screen. Each row: the title on the screen, then what the pupil does there.
QList<Lecon> Parcours(ConfirmationTest& confirmation) {
  const auto passe = [&confirmation](EcranExercice* e) { Passe(e, confirmation); };
  const auto abandonne = [&confirmation](EcranExercice* e) { Abandonne(e, confirmation); };
  return {
      {QStringLiteral("MOD_ORV_B521A1"),
       {{QStringLiteral("La maison de Léa"), Lit},
        {QStringLiteral("Les jours de la semaine"), Lit},
        {TitreBilan, Lit}}},

      {QStringLiteral("MOD_ORV_B521B1"),
       {{QStringLiteral("Au jardin"), Sur<ExoTrous>([](ExoTrous* e) {
           // Two wrong words, case ignored for the others, then the two right ones.
           Tape(e, QStringLiteral("chat"), QStringLiteral("chien"));
           Tape(e, QStringLiteral("arbre"), QStringLiteral("Arbre"));
           Tape(e, QStringLiteral("soleil"), QStringLiteral("soleil"));
           Tape(e, QStringLiteral("fleurs"), QStringLiteral("fleur"));
           Tape(e, QStringLiteral("oiseau"), QStringLiteral("OISEAU"));
           Appuie(e, QStringLiteral("Vérifier"));
           Tape(e, QStringLiteral("chat"), QStringLiteral("chat"));
           Tape(e, QStringLiteral("fleurs"), QStringLiteral("fleurs"));
           Appuie(e, QStringLiteral("Vérifier"));
           Lit(e);
         })},
        {QStringLiteral("Les animaux de la ferme"), Sur<ExoTrous>([](ExoTrous* e) {
           // An intruder where the milk goes; it comes back after the check.
           Pose(e, QStringLiteral("lion"), QStringLiteral("lait"));
           for (const char* mot : {"vache", "poule", "cochon", "chien", "chat"})
             Pose(e, QString::fromUtf8(mot), QString::fromUtf8(mot));
           Appuie(e, QStringLiteral("Vérifier"));
           Pose(e, QStringLiteral("lait"), QStringLiteral("lait"));
           Appuie(e, QStringLiteral("Vérifier"));
           Lit(e);
         })},
        {QStringLiteral("Ma journée"), Sur<ExoTrous>([](ExoTrous* e) {
           PoseChaqueEtiquette(e);
           Lit(e);
         })},
        {QStringLiteral("Les couleurs"), Sur<ExoTrous>([passe](ExoTrous* e) {
           // One colour found, one wrong word of full length (emptied, not counted), then skipped.
           Appuie(e, QStringLiteral("Commencer"));
           Tape(e, QStringLiteral("bleu"), QStringLiteral("Bleu"));
           Tape(e, QStringLiteral("verte"), QStringLiteral("rouge"));
           passe(e);
           Lit(e);
         })},
        {TitreBilan, Lit}}},

      {QStringLiteral("MOD_ORV_B521C1"), {{QStringLiteral("Le cycle de l'eau"), Lit}, {TitreBilan, Lit}}},

      {QStringLiteral("MOD_ORV_B521D1"),
       {{QStringLiteral("Au bord de la mer"), Sur<ExoQCM>([](ExoQCM* e) {
           Coche(e, QStringLiteral("la maison"));
           Coche(e, QStringLiteral("la mouette"));
           Appuie(e, QStringLiteral("Vérifier"));
           Coche(e, QStringLiteral("le bateau"));
           Appuie(e, QStringLiteral("Vérifier"));
           Lit(e);
         })},
        {QStringLiteral("Une journée à la plage"), Sur<ExoQCM>([passe](ExoQCM* e) {
           // One of the two animals, then skipped: the other is shown as forgotten.
           Coche(e, QStringLiteral("un crabe"));
           passe(e);
           Lit(e);
         })},
        {QStringLiteral("Les mots de la plage"), Sur<ExoQCM>([](ExoQCM* e) {
           // Judged at each click.
           Coche(e, QStringLiteral("bleu"));
           Coche(e, QStringLiteral("nager"));
           Lit(e);
         })},
        {TitreBilan, Lit}}},

      {QStringLiteral("MOD_ORV_B521D1"),
       {{QStringLiteral("Au bord de la mer"), Sur<ExoQCM>([](ExoQCM* e) {
           Coche(e, QStringLiteral("le soleil"));
           Coche(e, QStringLiteral("le bateau"));
           Appuie(e, QStringLiteral("Vérifier"));
           Lit(e);
         })},
        {QStringLiteral("Une journée à la plage"), Sur<ExoQCM>([abandonne](ExoQCM* e) {
           Coche(e, QStringLiteral("un chien"));
           abandonne(e);
         })}}},
  };
}

// Plays the screens of one module run as they come to the front, each once, and notes their
// titles. A screen without a row, or one that stays open, is closed and told as an anomaly.
class Pilote {
 public:
  Pilote(const QList<Ecran>& ecrans, HorlogeTest& horloge) : ecrans_(ecrans), horloge_(horloge) {
    minuterie_.setInterval(10);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { Regarde(); });
    minuterie_.start();
  }

  QStringList vus;

 private:
  void Regarde() {
    auto* e = qobject_cast<EcranExercice*>(QApplication::activeModalWidget());
    if (!e || !e->isVisible()) return;
    if (e == joue_ || !OffreUnBouton(e)) {
      if (++attente_ > Patience) {
        Anomalies() << QStringLiteral("« %1 » est resté ouvert").arg(TitreEcran(e));
        FermeFenetre(e);
      }
      return;
    }
    attente_ = 0;
    joue_ = e;
    const QString titre = TitreEcran(e);
    vus << titre;
    horloge_.maintenant = horloge_.maintenant.addSecs(SecondesParEcran);
    for (const Ecran& ecran : ecrans_) {
      if (ecran.titre == titre) {
        ecran.geste(e);
        return;
      }
    }
    Anomalies() << QStringLiteral("« %1 » n'était pas attendu").arg(titre);
    FermeFenetre(e);
  }

  QList<Ecran> ecrans_;
  HorlogeTest& horloge_;
  QTimer minuterie_;
  QPointer<EcranExercice> joue_;
  int attente_ = 0;
};

// ---- The program folder ----

// The demonstration's sources and the recorded files, where CMake says they are.
QString DossierDemo() { return QString::fromUtf8(DOSSIER_DEMO); }
QString DossierAttendus() { return QString::fromUtf8(ATTENDUS_COURS_DEMO); }

// A source file of the demonstration as the program stores it: texts in Windows-1252 with CR LF,
// the rest as it is (what the build does to the shipped course).
QByteArray OctetsLivres(const QString& source) {
  const QByteArray octets = Octets(source);
  const QString suffixe = QFileInfo(source).suffix().toLower();
  if (suffixe != QLatin1String("txt") && suffixe != QLatin1String("dat")) return octets;
  QString erreur;
  const QByteArray texte = TexteWindows(octets, &erreur);
  if (!erreur.isEmpty()) Anomalies() << source + QStringLiteral(" : ") + erreur;
  return texte;
}

void CopieLivre(const QString& source, const QString& destination) {
  if (!RemplaceFichier(destination, OctetsLivres(source)))
    Anomalies() << QStringLiteral("Copie impossible : ") + destination;
}

// A program folder with the demonstration course and its shared settings, a pupil signed in
// (account "USR_eleve"), a fixed clock and fixed random draws, every kind of screen at work.
struct Classe {
  DialoguesTest dialogues;
  ProgrammeTest programme;
  MediaTest media;
  ConfirmationTest confirmation;
  HorlogeTest horloge{QDateTime(QDate(2025, 11, 18), QTime(8, 30))};
  HasardTest hasard{{0.42, 0.17, 0.86, 0.63, 0.05, 0.91, 0.28}};

  Classe() {
    RemetAZero();
    Anomalies().clear();
    DossierCours = programme.dossier() + QStringLiteral("Bases/Decouverte/");
    QDir().mkpath(DossierCours);
    CopieLivre(DossierDemo() + QStringLiteral("cours/Decouverte/descr.txt"),
               DossierCours + QStringLiteral("descr.txt"));
    // The demonstration's own shared settings: the results summary after each lesson.
    CopieLivre(DossierDemo() + QStringLiteral("bilan/param.txt"), FichierParametresUtilisateurs());
    Utilisateur.ID = QStringLiteral("eleve");
    Utilisateur.NOMFIC = QStringLiteral("USR_eleve");
    EcritOctets(DossierBilans + QStringLiteral("USR_eleve.txt"), "[ID]eleve\r\n");
    EnregistreTousLesEcrans();
  }
  ~Classe() { RemetAZero(); }
  Classe(const Classe&) = delete;
  Classe& operator=(const Classe&) = delete;

  static void RemetAZero() {
    RemetModuleAZero();
    RetireLecteurs();
  }

  // The module's files in DossierTampon, alone, as the catalogue unpacks a lesson.
  static void Deballe(const QString& module) {
    QDir tampon(DossierTampon);
    for (const QString& nom : tampon.entryList(QDir::Files)) tampon.remove(nom);
    const QDir source(DossierDemo() + QStringLiteral("cours/Decouverte/modules/") + module);
    const QStringList noms = source.entryList(QDir::Files, QDir::Name);
    if (noms.isEmpty()) Anomalies() << QStringLiteral("Module absent : ") + source.path();
    for (const QString& nom : noms) CopieLivre(source.filePath(nom), DossierTampon + nom);
  }
};

// Where bytes first differ, line by line, for the failure message.
QString PremiereDifference(const QByteArray& attendu, const QByteArray& obtenu) {
  const QStringList a = DecodeCp1252(attendu).split(CRLF);
  const QStringList o = DecodeCp1252(obtenu).split(CRLF);
  for (qsizetype i = 0; i < qMax(a.size(), o.size()); ++i) {
    if (a.value(i) != o.value(i) || i >= a.size() || i >= o.size())
      return QStringLiteral("ligne %1\n  attendu : %2\n  obtenu  : %3")
          .arg(i + 1)
          .arg(a.value(i), o.value(i));
  }
  return QStringLiteral("mêmes lignes, octets différents (fins de ligne ?)");
}

}  // namespace

class TstCoursDemo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void coursEntierDonneLesMemesFichiers() {
    Classe classe;
    const QList<Lecon> parcours = Parcours(classe.confirmation);
    for (const Lecon& lecon : parcours) {
      Classe::Deballe(lecon.module);
      QStringList attendus;
      for (const Ecran& e : lecon.ecrans) attendus << e.titre;
      Pilote pilote(lecon.ecrans, classe.horloge);
      ExecuteModule();
      QCOMPARE(pilote.vus, attendus);
    }
    QVERIFY2(Anomalies().isEmpty(), qPrintable(Anomalies().join(QLatin1Char('\n'))));

    QCOMPARE(classe.confirmation.questions,
             QStringList({QStringLiteral("On passe cet écran ?"), QStringLiteral("On passe cet écran ?"),
                          QStringLiteral("On revient à l'accueil ?")}));
    QVERIFY(classe.dialogues.messages.isEmpty());

    const bool reecrit = qEnvironmentVariableIntValue("ORVALIS_REECRIT_ATTENDUS") == 1;
    QStringList differences;
    for (const QString& extension : {QStringLiteral(".txt"), QStringLiteral(".dat")}) {
      const QString nom = QStringLiteral("USR_eleve") + extension;
      const QString chemin = DossierAttendus() + nom;
      const QByteArray obtenu = Octets(DossierBilans + nom);
      if (reecrit) {
        QDir().mkpath(DossierAttendus());
        QVERIFY2(RemplaceFichier(chemin, obtenu), qPrintable(chemin));
        continue;
      }
      const QByteArray attendu = Octets(chemin);
      if (attendu.isEmpty()) differences << chemin + QStringLiteral(" : absent ou vide");
      if (obtenu != attendu) differences << nom + QStringLiteral(", ") + PremiereDifference(attendu, obtenu);
    }
    if (reecrit) QSKIP("Fichiers attendus réécrits, rien de comparé");
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TstCoursDemo)
#include "tst_cours_demo.moc"
