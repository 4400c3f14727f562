#include <QtTest>

#include "players/qcm/modele_qcm.h"
#include "screen_services/etat_module.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/texte_balise.h"

namespace {

// In the files below, "¶" stands for CR LF.
QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

using Couleur = ModeleQCM::Couleur;
using Son = ModeleQCM::Son;

// A model loaded from a file text, its answer log and its effects captured, counters at zero.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModeleQCM m;
  QStringList journaux;
  // "index:son" for each judged answer, in the order the screen is told.
  QStringList effets;
  ModeleQCM::Effet effet = [this](int i, Son s) {
    effets << QStringLiteral("%1:%2").arg(i).arg(s == Son::Reussi ? "reussi" : s == Son::Echec ? "echec" : "possib");
    return true;
  };

  explicit Banc(const QString& contenu, const QString& dossier = QString()) {
    CompteursModule = Compteurs{};
    m.FixeJournal([this](const QString& j) { journaux << j; });
    m.Charge(T(contenu), dossier);
    m.Prepare();
  }
  ~Banc() { CompteursModule = Compteurs{}; }

  bool Clique(int i) { return m.ChoisitReponse(i, effet); }
  bool Verifie() { return m.VerifieReponses(false, effet); }
  bool Passe() { return m.VerifieReponses(true, effet); }
  QList<Couleur> Couleurs() const {
    QList<Couleur> r;
    for (const ModeleQCM::Reponse& x : m.Reponses()) r << x.couleur;
    return r;
  }
};

bool MemesCompteurs(const Compteurs& a, const Compteurs& b) {
  return a.TER == b.TER && a.Abandon == b.Abandon && a.PAS == b.PAS && a.ATR == b.ATR && a.TRO == b.TRO &&
         a.ERR == b.ERR && a.HLP == b.HLP;
}

Compteurs Attendus(int ter, int pas, int atr, int tro, int err, int hlp) {
  Compteurs c;
  c.TER = ter, c.PAS = pas, c.ATR = atr, c.TRO = tro, c.ERR = err, c.HLP = hlp;
  return c;
}

const QString Debut = QStringLiteral("2024/03/15 QCM : ");

// Three answers: a right one, a wrong one, a possible one, each with its comment.
const QString TroisReponses = QStringLiteral(
    "[TITRE]Animaux¶[QUEST]Quel animal miaule ?¶"
    "[REP0]Fle chien¶[COM0]Non, il aboie.¶"
    "[REP1]Jle chat¶[COM1]Oui !¶"
    "[REP2]Ple chaton¶[COM2]Un petit chat, oui.¶");

}  // namespace

class TstModeleQCM : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void litLesCles() {
    const FichierQCM f = FichierQCM::Lit(T(QStringLiteral(
        "[TITRE]Titre¶[QUEST]Une|question¶[REP0]Jun¶[REP1]Fdeux¶[REP3]Ptrois¶[COM1]pas ça¶[COM4]seul¶"
        "[RTF]RTF_doc.txt¶[IMG]image.png¶[SON]son.wav¶[LIEN]TXT_aide.txt¶[FB]1¶[FN]2¶[FS]6¶")));
    QCOMPARE(f.titre, QStringLiteral("Titre"));
    QCOMPARE(f.question, QStringLiteral("Une|question"));
    QCOMPARE(f.reponses, (QList<QString>{QStringLiteral("Jun"), QStringLiteral("Fdeux"), QString(),
                                         QStringLiteral("Ptrois"), QString()}));
    QCOMPARE(f.commentaires,
             (QList<QString>{QString(), QStringLiteral("pas ça"), QString(), QString(), QStringLiteral("seul")}));
    QCOMPARE(f.rtf, QStringLiteral("RTF_doc.txt"));
    QCOMPARE(f.image, QStringLiteral("image.png"));
    QCOMPARE(f.son, QStringLiteral("son.wav"));
    QCOMPARE(f.lien, QStringLiteral("TXT_aide.txt"));
    QVERIFY(f.gras);
    QCOMPARE(f.police, 2);
    QCOMPARE(f.taille, 6);
    QVERIFY(!f.autocorrection && !f.preConsigne);
  }

  void options_data() {
    QTest::addColumn<QString>("valeur");
    QTest::addColumn<bool>("active");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("blank 1") << QStringLiteral(" 1") << true;
    QTest::newRow("1 then letters") << QStringLiteral("1abc") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("2") << QStringLiteral("2") << false;
    QTest::newRow("-1 (old true)") << QStringLiteral("-1") << false;
    QTest::newRow("11") << QStringLiteral("11") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("word") << QStringLiteral("oui") << false;
  }
  void options() {
    QFETCH(QString, valeur);
    QFETCH(bool, active);
    QCOMPARE(OptionQCM(valeur), active);
    const FichierQCM f = FichierQCM::Lit(QStringLiteral("[AUTOCORRECTION]") + valeur + CRLF +
                                         QStringLiteral("[PRECONSIGNE]") + valeur + CRLF);
    QCOMPARE(f.autocorrection, active);
    QCOMPARE(f.preConsigne, active);
  }

  void prepare() {
    // "[REP2]" empty and "[REP3]" filled: slot 2 stays empty, the answer shows in slot 3.
    Banc b(QStringLiteral("[QUEST]Question|sur deux lignes¶[REP0]Ja|b¶[REP1]Fc¶[REP3]Jd¶[REP4]X¶"));
    QCOMPARE(b.m.QuestionAffichee(), QStringLiteral("Question\r\nsur deux lignes\r\n"));
    QCOMPARE(b.m.ATrouver(), 2);
    // An answer keeps its "|".
    QCOMPARE(b.m.ReponseNo(0).texte, QStringLiteral("a|b"));
    QVERIFY(!b.m.ReponseNo(2).Cliquable() && !b.m.ReponseNo(2).TexteVisible());
    QVERIFY(b.m.ReponseNo(3).Cliquable() && b.m.ReponseNo(3).TexteVisible());
    QCOMPARE(b.m.ReponseNo(4).texte, QString());
    QCOMPARE(b.Couleurs(), QList<Couleur>(5, Couleur::Marine));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Cliquez sur la ou les réponses pour sélectionner."));
    QVERIFY(b.m.IconesActives() && !b.m.VerifierVisible() && !b.m.SuiteVisible());

    // A click on an empty slot does nothing.
    b.Clique(2);
    QVERIFY(!b.m.VerifierVisible());
  }

  void questionVideEstVide() {
    Banc b(QStringLiteral("[TITRE]Vide¶[REP0]Jun¶"));
    QVERIFY(b.m.ExerciceVide());
    QVERIFY(!b.m.Prepare());
    QVERIFY(!b.m.IconesActives());
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));
    QVERIFY(b.journaux.isEmpty());
  }

  // One right answer: the selection toggles, then "Vérifier" ends the screen.
  void uneBonneReponse() {
    Banc b(TroisReponses);
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).couleur, Couleur::BleuClair);
    QVERIFY(b.m.VerifierVisible());
    QCOMPARE(b.m.Remarque(), QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner."));
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).couleur, Couleur::Marine);
    QVERIFY(b.m.VerifierVisible());
    b.Clique(1);
    QVERIFY(b.effets.isEmpty());

    QVERIFY(b.Verifie());
    QCOMPARE(b.effets, QStringList{QStringLiteral("1:reussi")});
    const ModeleQCM::Reponse& r = b.m.ReponseNo(1);
    QCOMPARE(r.couleur, Couleur::Vert);
    QCOMPARE(r.CommentaireAffiche(), QStringLiteral("Oui !"));
    QCOMPARE(r.couleurCommentaire, Couleur::Vert);
    // The comment takes the answer's place.
    QVERIFY(!r.TexteVisible());
    QVERIFY(!r.Cliquable());
    // The others stay as they were.
    QCOMPARE(b.m.ReponseNo(0).couleur, Couleur::Marine);
    QVERIFY(!b.m.ReponseNo(0).barree && b.m.ReponseNo(0).CommentaireAffiche().isEmpty());
    QVERIFY(b.m.SuiteVisible() && !b.m.VerifierVisible() && !b.m.IconesActives());
    QVERIFY(b.m.Remarque().isEmpty());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 0, 0)));
    // Nothing wrong: the log ends with " : " (the runner's writer drops it).
    QCOMPARE(b.journaux, QStringList{Debut + QStringLiteral("Animaux : ")});

    // Over: clicks do nothing.
    b.Clique(0);
    QCOMPARE(b.m.ReponseNo(0).couleur, Couleur::Marine);
    QVERIFY(b.Verifie());
    QCOMPARE(CompteursModule.TER, 1);
    QCOMPARE(b.journaux.size(), 1);
  }

  // Two right answers: one found at a time, with the count of those left.
  void deuxBonnesReponses() {
    Banc b(QStringLiteral("[TITRE]D¶[QUEST]Q¶[REP0]Ja¶[COM0]bien¶[REP1]Fx¶[REP2]Jb¶"));
    b.Clique(0);
    QVERIFY(!b.Verifie());
    QCOMPARE(b.m.ReponseNo(0).couleur, Couleur::Vert);
    QCOMPARE(b.m.ReponseNo(0).CommentaireAffiche(), QStringLiteral("bien"));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.IconesActives() && !b.m.VerifierVisible() && !b.m.SuiteVisible());
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));

    // A judged answer takes no more clicks; the others do.
    b.Clique(0);
    QVERIFY(!b.m.VerifierVisible());
    b.Clique(2);
    QVERIFY(b.m.VerifierVisible());
    QVERIFY(b.Verifie());
    // A right answer without comment keeps its place, in green.
    QVERIFY(b.m.ReponseNo(2).TexteVisible());
    QCOMPARE(b.m.ReponseNo(2).couleur, Couleur::Vert);
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:reussi"), QStringLiteral("2:reussi")}));
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 0, 0)));
    QCOMPARE(b.journaux, QStringList{Debut + QStringLiteral("D : ")});
  }

  // A wrong and a right answer in the same check: one error, one found, one log entry.
  void fauxEtJusteEnUneFois() {
    Banc b(TroisReponses);
    b.Clique(0);
    b.Clique(1);
    QVERIFY(b.Verifie());
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:echec"), QStringLiteral("1:reussi")}));
    const ModeleQCM::Reponse& faux = b.m.ReponseNo(0);
    QCOMPARE(faux.couleur, Couleur::Rouge);
    QVERIFY(faux.barree);
    QCOMPARE(faux.CommentaireAffiche(), QStringLiteral("Non, il aboie."));
    QCOMPARE(faux.couleurCommentaire, Couleur::Rouge);
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 1, 0)));
    QCOMPARE(b.journaux,
             QStringList{Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> Faux : le chien")});
  }

  // A possible answer: purple, logged, neither found nor an error.
  void reponsePossible() {
    Banc b(TroisReponses);
    b.Clique(2);
    QVERIFY(!b.Verifie());
    QCOMPARE(b.effets, QStringList{QStringLiteral("2:possib")});
    QCOMPARE(b.m.ReponseNo(2).couleur, Couleur::Violet);
    QCOMPARE(b.m.ReponseNo(2).couleurCommentaire, Couleur::Violet);
    QCOMPARE(b.m.ReponseNo(2).CommentaireAffiche(), QStringLiteral("Un petit chat, oui."));
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(b.m.Erreurs(), 0);
    QCOMPARE(b.m.Trouvees(), 0);
    b.Clique(1);
    QVERIFY(b.Verifie());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 0, 0)));
    QCOMPARE(b.journaux,
             QStringList{Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> Possible : le chaton")});
  }

  // Each check adds its own entry, straight after the previous one.
  void plusieursEntrees() {
    Banc b(QStringLiteral("[TITRE]E¶[QUEST]Q|R¶[REP0]Fa¶[REP1]Fb¶[REP2]Pc¶[REP3]Jd¶"));
    b.Clique(0);
    b.Clique(2);
    b.Verifie();
    b.Clique(1);
    b.Verifie();
    b.Clique(3);
    QVERIFY(b.Verifie());
    QCOMPARE(b.m.Journal(), Debut + QStringLiteral("E : Q\r\nR\r\n -> Faux : a / Possible : cQ\r\nR\r\n -> Faux : b"));
    QCOMPARE(b.journaux,
             QStringList{Debut + QStringLiteral("E : Q R  -> Faux : a / Possible : cQ R  -> Faux : b")});
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 2, 0)));
  }

  // Autocorrection: each click is judged at once by its mark.
  void autocorrection_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<bool>("barree");
    QTest::addColumn<QString>("effet");
    QTest::addColumn<int>("erreurs");
    QTest::addColumn<QString>("entree");
    QTest::newRow("wrong") << 0 << int(Couleur::Rouge) << true << "0:echec" << 1 << "Faux : le chien";
    QTest::newRow("possible") << 2 << int(Couleur::Violet) << false << "2:possib" << 0 << "Possible : le chaton";
  }
  void autocorrection() {
    QFETCH(int, reponse);
    QFETCH(int, couleur);
    QFETCH(bool, barree);
    QFETCH(QString, effet);
    QFETCH(int, erreurs);
    QFETCH(QString, entree);
    Banc b(TroisReponses + QStringLiteral("[AUTOCORRECTION]1¶"));
    QVERIFY(!b.Clique(reponse));
    QCOMPARE(b.effets, QStringList{effet});
    QCOMPARE(int(b.m.ReponseNo(reponse).couleur), couleur);
    QCOMPARE(b.m.ReponseNo(reponse).barree, barree);
    QCOMPARE(int(b.m.ReponseNo(reponse).couleurCommentaire), couleur);
    QVERIFY(!b.m.ReponseNo(reponse).Cliquable());
    // Never a selection, never "Vérifier".
    QVERIFY(!b.m.VerifierVisible());
    QCOMPARE(b.m.Remarque(), QStringLiteral("Il en reste 1 à trouver !"));
    QVERIFY(b.m.IconesActives());

    // A second click on the judged answer does nothing.
    b.Clique(reponse);
    QCOMPARE(b.effets.size(), 1);

    QVERIFY(b.Clique(1));
    QCOMPARE(b.m.ReponseNo(1).couleur, Couleur::Vert);
    QVERIFY(b.m.SuiteVisible() && b.m.Remarque().isEmpty() && !b.m.IconesActives());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, erreurs, 0)));
    QCOMPARE(b.journaux, QStringList{Debut + QStringLiteral("Animaux : Quel animal miaule ?  -> ") + entree});
    // Over: the last answer takes no click.
    b.Clique(3 - reponse);
    QCOMPARE(b.effets.size(), 2);
  }

  // No right answer at all: over at the first check, or the first click with autocorrection.
  void sansBonneReponse_data() {
    QTest::addColumn<bool>("auto_");
    QTest::newRow("check") << false;
    QTest::newRow("autocorrection") << true;
  }
  void sansBonneReponse() {
    QFETCH(bool, auto_);
    Banc b(QStringLiteral("[TITRE]S¶[QUEST]Q¶[REP0]Fa¶[REP1]Pb¶") +
           (auto_ ? QStringLiteral("[AUTOCORRECTION]1¶") : QString()));
    QCOMPARE(b.m.ATrouver(), 0);
    if (auto_) {
      QVERIFY(b.Clique(1));
    } else {
      b.Clique(1);
      QVERIFY(b.Verifie());
    }
    QVERIFY(b.m.SuiteVisible());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 0, 0, 0, 0)));
  }

  // "Passer" with nothing selected: the right answers are shown as forgotten, the wrong ones struck.
  void passerSansRien() {
    Banc b(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP0]Ja¶[COM0]c0¶[REP1]Fx¶[COM1]c1¶[REP2]Jb¶[REP3]Pp¶"));
    b.m.AjouteAide();
    QVERIFY(b.Passe());
    QCOMPARE(b.effets, (QStringList{QStringLiteral("0:echec"), QStringLiteral("2:echec")}));
    QCOMPARE(b.Couleurs(), (QList<Couleur>{Couleur::Bordeaux, Couleur::Marine, Couleur::Bordeaux,
                                           Couleur::Marine, Couleur::Marine}));
    // Forgotten answers show without their comment; the wrong one is struck, colour unchanged.
    QVERIFY(b.m.ReponseNo(0).CommentaireAffiche().isEmpty() && b.m.ReponseNo(0).TexteVisible());
    QVERIFY(b.m.ReponseNo(1).barree && b.m.ReponseNo(1).CommentaireAffiche().isEmpty());
    QVERIFY(!b.m.ReponseNo(3).barree);
    QVERIFY(b.m.SuiteVisible() && !b.m.IconesActives() && b.m.Remarque().isEmpty());
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(0, 1, 2, 0, 0, 1)));
    QCOMPARE(b.journaux, QStringList{Debut + QStringLiteral("P : Q  -> Oubli : a / Oubli : b")});
  }

  // "Passer" judges the selection too, with the colours of the table.
  void passerAvecSelection_data() {
    QTest::addColumn<QString>("marque");
    QTest::addColumn<bool>("choisie");
    QTest::addColumn<int>("couleur");
    QTest::addColumn<bool>("barree");
    QTest::addColumn<bool>("commentaire");
    QTest::addColumn<QString>("entree");
    QTest::newRow("right chosen") << "J" << true << int(Couleur::Vert) << false << true << QString();
    QTest::newRow("right left") << "J" << false << int(Couleur::Bordeaux) << false << false << "Oubli : mot";
    QTest::newRow("wrong chosen") << "F" << true << int(Couleur::Rouge) << true << true << "Faux : mot";
    QTest::newRow("wrong left") << "F" << false << int(Couleur::Marine) << true << false << QString();
    QTest::newRow("possible chosen") << "P" << true << int(Couleur::Violet) << false << true << "Possible : mot";
    QTest::newRow("possible left") << "P" << false << int(Couleur::Marine) << false << false << QString();
    QTest::newRow("other mark chosen") << "j" << true << int(Couleur::BleuClair) << false << false << QString();
  }
  void passerAvecSelection() {
    QFETCH(QString, marque);
    QFETCH(bool, choisie);
    QFETCH(int, couleur);
    QFETCH(bool, barree);
    QFETCH(bool, commentaire);
    QFETCH(QString, entree);
    Banc b(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP1]") + marque + QStringLiteral("mot¶[COM1]note¶"));
    if (choisie) b.Clique(1);
    QVERIFY(b.Passe());
    const ModeleQCM::Reponse& r = b.m.ReponseNo(1);
    QCOMPARE(int(r.couleur), couleur);
    QCOMPARE(r.barree, barree);
    QCOMPARE(r.CommentaireAffiche(), commentaire ? QStringLiteral("note") : QString());
    if (commentaire) QCOMPARE(int(r.couleurCommentaire), couleur);
    QCOMPARE(b.journaux.size(), 1);
    QCOMPARE(b.journaux[0], Debut + QStringLiteral("P : ") +
                                (entree.isEmpty() ? QString() : QStringLiteral("Q  -> ") + entree));
    QCOMPARE(CompteursModule.PAS, 1);
    QCOMPARE(CompteursModule.TER, 0);
  }

  // The screen closed during a sound: the judging stops, nothing is counted or logged.
  void fermeePendantUnSon() {
    Banc b(TroisReponses);
    b.Clique(0);
    b.Clique(1);
    int appels = 0;
    QVERIFY(!b.m.VerifieReponses(false, [&](int, Son) {
      ++appels;
      return false;
    }));
    QCOMPARE(appels, 1);
    QCOMPARE(b.m.ReponseNo(1).couleur, Couleur::BleuClair);
    b.Clique(2);
    QVERIFY(!b.m.VerifieReponses(true, b.effet));
    QVERIFY(b.effets.isEmpty());
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));
    QVERIFY(b.journaux.isEmpty());
  }

  // A click while an answer is being judged (its sound playing) is ignored.
  void clicPendantUnJugement() {
    Banc b(TroisReponses + QStringLiteral("[AUTOCORRECTION]1¶"));
    bool dedans = false;
    b.m.ChoisitReponse(0, [&](int, Son) {
      dedans = true;
      b.m.ChoisitReponse(1, b.effet);
      b.m.VerifieReponses(true, b.effet);
      return true;
    });
    QVERIFY(dedans);
    QVERIFY(b.effets.isEmpty());
    QCOMPARE(b.m.ReponseNo(1).couleur, Couleur::Marine);
    QVERIFY(!b.m.Termine());
    QVERIFY(b.Clique(1));
  }

  void aidesEtCompteursCumules() {
    CompteursModule = Compteurs{};
    Compteurs avant;
    avant.TER = 2, avant.ATR = 5, avant.TRO = 4, avant.ERR = 1, avant.HLP = 3;
    Banc b(TroisReponses);
    CompteursModule = avant;
    b.m.AjouteAide();
    b.m.AjouteAide();
    b.Clique(0);
    b.Verifie();
    b.Clique(1);
    b.Verifie();
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(3, 0, 6, 5, 2, 5)));
  }

  // The medium: the document when it exists, else the picture; bare names only.
  void media_data() {
    QTest::addColumn<QString>("cles");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<int>("genre");
    QTest::newRow("document first") << "[RTF]RTF_doc.txt¶[IMG]image.png¶" << "RTF_doc.txt"
                                    << int(ModeleQCM::GenreMedia::Document);
    QTest::newRow("missing document") << "[RTF]RTF_non.txt¶[IMG]image.png¶" << "image.png"
                                      << int(ModeleQCM::GenreMedia::Image);
    QTest::newRow("case of the name") << "[IMG]IMAGE.PNG¶" << "image.png" << int(ModeleQCM::GenreMedia::Image);
    QTest::newRow(".rtf ending") << "[RTF]doc.RTF¶" << "doc.RTF" << int(ModeleQCM::GenreMedia::Document);
    QTest::newRow("document named as a picture") << "[RTF]image.png¶" << "image.png"
                                                 << int(ModeleQCM::GenreMedia::Image);
    QTest::newRow("nothing") << "[IMG]absente.png¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
    QTest::newRow("outside the folder") << "[IMG]../dehors.png¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
    QTest::newRow("with a folder") << "[RTF]sous/RTF_doc.txt¶" << "" << int(ModeleQCM::GenreMedia::Aucun);
  }
  void media() {
    QFETCH(QString, cles);
    QFETCH(QString, attendu);
    QFETCH(int, genre);
    QTemporaryDir dir;
    const QString dossier = dir.path() + QStringLiteral("/exo/");
    QDir().mkpath(dossier + QStringLiteral("sous"));
    for (const char* nom : {"RTF_doc.txt", "image.png", "doc.RTF", "sous/RTF_doc.txt", "son.wav", "TXT_aide.txt"})
      EcritOctets(dossier + QLatin1String(nom), "x");
    EcritOctets(dir.path() + QStringLiteral("/dehors.png"), "x");
    Banc b(QStringLiteral("[QUEST]Q¶[SON]SON.WAV¶[LIEN]TXT_aide.txt¶") + cles, dossier);
    QCOMPARE(b.m.CheminMedia(), attendu.isEmpty() ? QString() : dossier + attendu);
    QCOMPARE(int(b.m.Media()), genre);
    QCOMPARE(b.m.CheminSon(), dossier + QStringLiteral("son.wav"));
    QCOMPARE(b.m.CheminLien(), dossier + QStringLiteral("TXT_aide.txt"));
  }
};

QTEST_MAIN(TstModeleQCM)
#include "tst_modele_qcm.moc"
