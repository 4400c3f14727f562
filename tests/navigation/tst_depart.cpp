/*
 * Tests the program's start screen through its window: the single-instance lock, first-start
 * setup, the home state machine driven by clickable lines, the on-screen keyboard, the course and
 * lesson lists, touch targets, accessibility, the F8 and F6 keys, and closing. Before each test,
 * init builds fresh program settings, a dialog recorder and a temporary run folder, and cleanup
 * destroys them with the global account cleared. Ouvre writes the user settings, builds the start
 * screen with the Catalogue actions, starts it and shows it. Dialog replies are queued in
 * dialogues_ before the action that asks for them, since the screen uses them during that call.
 */
#include <QtTest>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <memory>

#include "navigation/comptes.h"
#include "navigation/depart.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "screen_services/bouton_texte.h"
#include "tests/aide_tests/cibles_tactiles.h"
#include "tests/aide_tests/services_test.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Stored under [CODE_ACCES_FTP] by Parametres; codeAccesFtp expects only this exact string to open
// the settings window, so a trailing blank, an empty reply or a cancel does not.
const QString CodeAcces = QStringLiteral("31415926");

// Program settings as CR LF lines; the [NOM_APPLI] value is what window and dialog titles are
// compared to. With avecCodeAcces false the access code key is left out, which codeAccesAbsent
// relies on.
QString Parametres(bool avecCodeAcces = true) {
  return QStringLiteral(
             "[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n"
             "[CLE_COMPTES]cle-comptes\r\n[CLE_FTP]cle-ftp\r\n[CODE_SECURITE]4096\r\n") +
         (avecCodeAcces ? QStringLiteral("[CODE_ACCES_FTP]") + CodeAcces + CRLF : QString());
}

// Exact text the refused second instance must show in its warning message.
const QString Avertissement = QStringLiteral(
    "Une instance du programme est déjà en cours sur cet ordinateur. Appuyez sur Alt-Tab pour la faire "
    "passer au "
    "premier plan. Cette instance va se terminer.");

// The lessons launched, in order.
QStringList& Lancees() {
  // Static, so it outlives a single test: listesSansSouris clears it before counting launches.
  static QStringList lancees;
  return lancees;
}

// Actions the start screen calls to fill its lists and launch a lesson. Both courses have the same
// title padded to 80 characters and differ only by path, so the list tests can tell them apart
// only by the data each row keeps; the bar inside "/cours/A|B" must come through unchanged into
// DossierCours.
ActionsAccueil Catalogue() {
  ActionsAccueil a;
  // Records the archive name instead of running the lesson.
  a.lanceLecon = [](const QString& archive) { Lancees() << archive; };
  a.chargeCours = [] {
    return QList<EntreeListe>{{QStringLiteral("Anglais").leftJustified(80), QStringLiteral("/cours/A|B")},
                              {QStringLiteral("Anglais").leftJustified(80), QStringLiteral("/cours/C")}};
  };
  a.chargeLecons = [] {
    return QList<EntreeListe>{
        {QStringLiteral("Les couleurs").leftJustified(80), QStringLiteral("MOD_A.zip")}};
  };
  return a;
}

// Builds a colour from a packed RGB value so BoutonTexte::Couleur can be compared with
// CouleurSurvol and CouleurNormale.
QColor Couleur(quint32 rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// Runs quand as soon as a modal window is open, then closes it; its caption comes back.
QString FermeFenetreModale(std::function<void()> ouvre) {
  QString titre;
  // A polling timer, because ouvre may block in a nested modal event loop; the timer still fires
  // from that loop, records the title and closes the window, which lets ouvre return. If no modal
  // window ever opens, the title stays empty.
  QTimer minuteur;
  minuteur.setInterval(20);
  QObject::connect(&minuteur, &QTimer::timeout, [&] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      titre = w->windowTitle();
      w->close();
    }
  });
  minuteur.start();
  // Called only after the timer has started, so the timer is already running once the nested loop
  // begins.
  ouvre();
  return titre;
}

}  // namespace

class TstDepart : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgrammeTest> programme_;
  std::unique_ptr<DialoguesTest> dialogues_;
  // A new temporary folder per test keeps the lock file of one test from refusing the next start.
  std::unique_ptr<QTemporaryDir> execution_;
  // Reset before programme_ in cleanup, so the start screen goes before the settings it was
  // started with.
  std::unique_ptr<Depart> depart_;

  // The default settings already answer the keyboard question, so no question is asked; an empty
  // string makes the first start ask it. A failing QVERIFY here returns only from this helper,
  // with the test marked failed.
  void Ouvre(const QString& reglages = QStringLiteral("[AVEC_CLAVIER]1\r\n")) {
    QVERIFY(EcritFichier(FichierParametresUtilisateurs(), reglages));
    depart_ = std::make_unique<Depart>(Catalogue(), execution_->path());
    QVERIFY(depart_->Demarre(programme_->dossier()));
    depart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(depart_.get()));
  }

  void Clique(int ligne) {
    // Clicks the line only when it is shown; a hidden line fails the test.
    BoutonTexte* b = depart_->EtiqSensible(ligne);
    QVERIFY(b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
  }

 private Q_SLOTS:
  void init() {
    programme_ = std::make_unique<ProgrammeTest>(Parametres());
    dialogues_ = std::make_unique<DialoguesTest>();
    execution_ = std::make_unique<QTemporaryDir>();
    // Set for every test and put back to 0 in cleanup.
    FixeIterationsPourTests(1000);
  }

  void cleanup() {
    if (depart_) depart_->hide();
    depart_.reset();
    dialogues_.reset();
    programme_.reset();
    FixeIterationsPourTests(0);
    // The signed-in account is global; clearing it keeps one test's sign-in out of the next.
    Utilisateur = Compte{};
  }

  // ---- Start-up ----

  void secondeInstanceRefusee() {
    // The first start screen holds the lock in execution_; the second, on the same folder, must
    // fail Demarre and show exactly one warning.
    Ouvre();
    Depart seconde(Catalogue(), execution_->path());
    QVERIFY(!seconde.Demarre(programme_->dossier()));
    QCOMPARE(dialogues_->messages.size(), 1);
    QCOMPARE(dialogues_->messages[0].titre, QStringLiteral("Attention !"));
    QCOMPARE(dialogues_->messages[0].texte, Avertissement);
    QCOMPARE(dialogues_->messages[0].icone, ServiceDialogues::Icone::Avertissement);
    // Refused before anything else: the caption is not even set.
    QVERIFY(seconde.windowTitle().isEmpty());
    // Once the first has ended, the next one starts.
    depart_.reset();
    // depart_.reset() above released the lock, so this start succeeds.
    Depart suivante(Catalogue(), execution_->path());
    QVERIFY(suivante.Demarre(programme_->dossier()));
  }

  // A program that crashed left its lock: the next start takes it over.
  void verrouAbandonne() {
    // Runs a process to its end to get the id of a process that no longer exists.
    QProcess fini;
    fini.start(QStringLiteral("/bin/true"));
    QVERIFY(fini.waitForStarted());
    const qint64 mort = fini.processId();
    QVERIFY(fini.waitForFinished());
    InstanceUnique instance(execution_->path());
    QByteArray contenu;
    {
      // A lock as the program writes it, then given to the ended process.
      QLockFile modele(instance.Fichier());
      // A real lock is taken so its file has the layout the program writes; it is read while held
      // and released when modele leaves the block.
      QVERIFY(modele.tryLock(0));
      contenu = Octets(instance.Fichier());
    }
    // Replaces the text before the first newline with the ended process's id and keeps the rest,
    // so the lock looks left behind by a crash.
    contenu = QByteArray::number(mort) + contenu.mid(contenu.indexOf('\n'));
    EcritOctets(instance.Fichier(), contenu);
    QVERIFY(instance.Prend());
    QVERIFY(dialogues_->messages.isEmpty());
  }

  void demarrage_data() {
    QTest::addColumn<bool>("avecIcone");
    QTest::newRow("avec icone") << true;
    QTest::newRow("sans icone") << false;
  }
  void demarrage() {
    QFETCH(bool, avecIcone);
    // The icon file must exist before start; the window icon is expected non-null only in that
    // row.
    if (avecIcone) {
      QImage image(32, 32, QImage::Format_ARGB32);
      image.fill(Qt::red);
      QVERIFY(image.save(DossierRessources + QStringLiteral("icone.ico"), "ICO"));
    }
    Ouvre();
    QCOMPARE(depart_->windowTitle(), QStringLiteral("Veldomar"));
    QCOMPARE(!depart_->windowIcon().isNull(), avecIcone);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::Accueil);
    QVERIFY(dialogues_->questions.isEmpty());
    // The folders of the settings exist.
    QVERIFY(QFileInfo(DossierTampon).isDir());
    QVERIFY(QFileInfo(DossierApp + QStringLiteral("MAJ")).isDir());
  }

  // A result an earlier run could not write reaches its account when the program starts.
  void resultatEnAttenteLivreAuDemarrage() {
    // One pending line: account file name, a tab, then the text to deliver. After start the text
    // must be in that account file and the pending file gone.
    QVERIFY(EcritFichier(FichierResultatsEnAttente(), QStringLiteral("USR_dupont.txt\t[DAT]2024-03-15|\r\n")));
    Ouvre();
    QCOMPARE(LitFichier(DossierBilans + QStringLiteral("USR_dupont.txt")), QStringLiteral("[DAT]2024-03-15|\r\n"));
    QVERIFY(!QFileInfo::exists(FichierResultatsEnAttente()));
    QVERIFY(dialogues_->messages.isEmpty());
  }

  void questionPremierDemarrage_data() {
    QTest::addColumn<bool>("reponse");
    QTest::newRow("sans clavier") << true;
    QTest::newRow("avec clavier") << false;
  }
  void questionPremierDemarrage() {
    QFETCH(bool, reponse);
    // Queued before Ouvre, because the question is asked during Demarre; empty settings below lack
    // [AVEC_CLAVIER], which makes it ask.
    dialogues_->reponses.push_back(reponse);
    Ouvre(QString());
    QCOMPARE(dialogues_->questions.size(), 1);
    QCOMPARE(dialogues_->questions[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues_->questions[0].texte,
             QStringLiteral("Utilisez-vous un système sans clavier ?\nDans ce cas un clavier virtuel\n"
                            "s'affichera si nécessaire."));
    QCOMPARE(LitCleFichier(QStringLiteral("[AVEC_CLAVIER]"), FichierParametresUtilisateurs()),
             reponse ? QStringLiteral("1") : QStringLiteral("0"));
    Clique(1);
    QCOMPARE(depart_->SupportClavier()->isVisible(), reponse);
    // Asked once only.
    depart_.reset();
    // Reopens with the settings the first start saved; the question count staying at 1 shows it is
    // not asked again.
    Ouvre(LitFichier(FichierParametresUtilisateurs()));
    QCOMPARE(dialogues_->questions.size(), 1);
  }

  // ---- Lines, Enter and hover ----

  void entreeEtSurvol() {
    Ouvre();
    // At start the first line is highlighted, so Enter acts on it.
    QCOMPARE(depart_->EtiqSensible(0)->Couleur(), Couleur(CouleurSurvol));
    QTest::keyClick(depart_.get(), Qt::Key_Return);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::SaisieIdentifiant);
    QVERIFY(depart_->Saisie()->isVisible());
    QVERIFY(depart_->Saisie()->hasFocus());
    QCOMPARE(depart_->EtiqCommentaire()->text(), QStringLiteral("Entrez votre identifiant"));
    // Enter with nothing typed does nothing.
    QTest::keyClick(depart_->Saisie(), Qt::Key_Return);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::SaisieIdentifiant);
    QTest::keyClicks(depart_->Saisie(), QStringLiteral("inconnu"));
    QCOMPARE(depart_->Modele().Saisie(), QStringLiteral("inconnu"));
    QCOMPARE(depart_->EtiqSensible(0)->Couleur(), Couleur(CouleurSurvol));
    // The keypad Enter is taken like Return; an unknown identifier gives a message, empties the
    // input and returns the first line to its normal colour.
    QTest::keyClick(depart_->Saisie(), Qt::Key_Enter);
    QCOMPARE(depart_->EtiqAide()->text(), QStringLiteral("Identifiant non trouvé"));
    QVERIFY(depart_->Saisie()->text().isEmpty());
    QCOMPARE(depart_->EtiqSensible(0)->Couleur(), Couleur(CouleurNormale));

    QTest::mouseMove(depart_->EtiqSensible(2));
    QCOMPARE(depart_->EtiqSensible(2)->Couleur(), Couleur(CouleurSurvol));
    QTest::keyClick(depart_->Saisie(), Qt::Key_Return);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::Accueil);
    QVERIFY(!depart_->Saisie()->isVisible());
    // The message stays until the next click on a line.
    QVERIFY(depart_->EtiqAide()->text().isEmpty());
  }

  // A held key does not run through the states.
  void entreeRepeteeIgnoree() {
    Ouvre();
    // The last argument marks the press as auto-repeated; such a Return must leave the state
    // unchanged.
    QKeyEvent repete(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(depart_.get(), &repete);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::Accueil);
  }

  void masquage_data() {
    QTest::addColumn<QStringList>("clics");
    QTest::addColumn<bool>("masque");
    // In clics a number clicks that line and a leading "=" types the rest into the input. Only the
    // second sequence, which ends after a name has been entered, leaves the input masked as a
    // password.
    QTest::newRow("identifiant") << QStringList{"1"} << false;
    QTest::newRow("mot de passe") << QStringList{"1", "=Camille", "0", "0"} << true;
  }
  void masquage() {
    QFETCH(QStringList, clics);
    QFETCH(bool, masque);
    Ouvre();
    for (const QString& c : clics) {
      if (c.startsWith(QLatin1Char('='))) {
        QTest::keyClicks(depart_->Saisie(), c.mid(1));
      } else {
        Clique(c.toInt());
      }
    }
    QCOMPARE(depart_->Saisie()->echoMode(), masque ? QLineEdit::Password : QLineEdit::Normal);
    QTest::keyClicks(depart_->Saisie(), QStringLiteral("abc"));
    // Masked or not, the model receives the text as typed.
    QCOMPARE(depart_->Modele().Saisie(), QStringLiteral("abc"));
  }

  // A pupil registers without a password through the window, signs out and in again.
  void inscriptionEtConnexion() {
    // Registers by typing a name, signs out, then signs in with the same name in capitals:
    // reaching the course choice with the ID as first typed shows identifiers are matched without
    // regard to case.
    Ouvre();
    Clique(1);
    QTest::keyClicks(depart_->Saisie(), QStringLiteral("Camille"));
    QTest::keyClick(depart_->Saisie(), Qt::Key_Return);
    Clique(1);
    Clique(0);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::ChoixCours);
    QVERIFY(depart_->ListeCours()->isVisible());
    Clique(2);
    Clique(0);
    QTest::keyClicks(depart_->Saisie(), QStringLiteral("CAMILLE"));
    QTest::keyClick(depart_->Saisie(), Qt::Key_Return);
    QCOMPARE(depart_->Modele().Etat(), EtatAccueil::ChoixCours);
    QCOMPARE(Utilisateur.ID, QStringLiteral("Camille"));
  }

  // ---- The keyboard of the start screen ----

  void clavier() {
    Ouvre();
    QVERIFY(!depart_->SupportClavier()->isVisible());
    Clique(1);
    QVERIFY(depart_->SupportClavier()->isVisible());
    // In the default layout key 10 is "A", key 38 a space and key 0 the "1", so the three clicks
    // give "A 1" with the caret at 3.
    QPushButton* a = depart_->Touche(10);
    QCOMPARE(a->text(), QStringLiteral("A"));
    QTest::mouseClick(a, Qt::LeftButton);
    QTest::mouseClick(depart_->Touche(38), Qt::LeftButton);
    QTest::mouseClick(depart_->Touche(0), Qt::LeftButton);
    QCOMPARE(depart_->Saisie()->text(), QStringLiteral("A 1"));
    QVERIFY(depart_->Saisie()->hasFocus());
    QCOMPARE(depart_->Saisie()->cursorPosition(), 3);
    // Backspace removes the character before the caret: "A 1" becomes "A ".
    QTest::mouseClick(depart_->BtnBackspace(), Qt::LeftButton);
    QCOMPARE(depart_->Saisie()->text(), QStringLiteral("A "));
    QCOMPARE(depart_->BtnBackspace()->toolTip(), QStringLiteral("Efface le caractère précédent"));
    QCOMPARE(depart_->BtnAbc()->toolTip(), QStringLiteral("Clavier abcd/azer"));
    QCOMPARE(depart_->BtnAbc()->text(), QStringLiteral("abcd"));
    // Switching layout relabels the keys: key 11 becomes "B" and key 20 "K".
    QTest::mouseClick(depart_->BtnAbc(), Qt::LeftButton);
    QCOMPARE(depart_->BtnAbc()->text(), QStringLiteral("azer"));
    QCOMPARE(depart_->Touche(11)->text(), QStringLiteral("B"));
    QCOMPARE(depart_->Touche(20)->text(), QStringLiteral("K"));
    QCOMPARE(depart_->Touche(38)->accessibleName(), QStringLiteral("Espace"));
    // Out of the focus order: a key never takes the caret from the input.
    for (int i = 0; i < AccueilModele::kTouches; ++i)
      QCOMPARE(depart_->Touche(i)->focusPolicy(), Qt::NoFocus);
    QCOMPARE(depart_->BtnBackspace()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(depart_->BtnAbc()->focusPolicy(), Qt::NoFocus);
  }

  // Rows shifted by half a key; backspace right of key 9, the layout key right of key 19; the
  // widest row centred in the window.
  void dispositionDuClavier() {
    Ouvre();
    Clique(1);
    const auto x = [this](QWidget* w) { return w->geometry().x(); };
    // kw is the key pitch, the distance from key 0 to key 1; each row of ten starts half a key
    // further right, checked to 1 pixel for rounding. With kw = 40, key 30 sits 60 pixels right of
    // key 0.
    const int kw = x(depart_->Touche(1)) - x(depart_->Touche(0));
    QVERIFY(kw > 20);
    QVERIFY(qAbs(x(depart_->Touche(10)) - x(depart_->Touche(0)) - kw / 2) <= 1);
    QVERIFY(qAbs(x(depart_->Touche(20)) - x(depart_->Touche(0)) - kw) <= 1);
    QVERIFY(qAbs(x(depart_->Touche(30)) - x(depart_->Touche(0)) - 3 * kw / 2) <= 1);
    QVERIFY(qAbs(x(depart_->BtnBackspace()) - x(depart_->Touche(9)) - kw) <= 1);
    QVERIFY(qAbs(x(depart_->BtnAbc()) - x(depart_->Touche(19)) - kw) <= 1);
    QVERIFY(depart_->Touche(10)->geometry().y() > depart_->Touche(0)->geometry().y());
    const QWidget* panneau = depart_->SupportClavier();
    // Both ends are mapped from the keyboard panel into window coordinates, so the keyboard's
    // midpoint can be checked against the window's centre within half a key.
    const int gauche = panneau->mapTo(depart_.get(), depart_->Touche(0)->geometry().topLeft()).x();
    const int droite = panneau->mapTo(depart_.get(), depart_->BtnAbc()->geometry().topRight()).x();
    QVERIFY(qAbs((gauche + droite) / 2 - depart_->width() / 2) <= kw / 2);
  }

  // ---- Lists and the full-screen tick box ----

  void listesEtCoche() {
    Ouvre();
    Clique(2);
    QListWidget* cours = depart_->ListeCours();
    QVERIFY(cours->isVisible());
    QCOMPARE(cours->count(), 2);
    // Fixed pitch, because titles are padded to 80 characters to line up.
    QVERIFY(QFontInfo(cours->font()).fixedPitch());
    // Equal titles, told apart by the path each entry keeps.
    QCOMPARE(cours->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/cours/A|B"));
    QCOMPARE(cours->currentRow(), 0);
    QCOMPARE(DossierCours, QStringLiteral("/cours/A|B/"));
    QTest::mouseClick(cours->viewport(), Qt::LeftButton, {}, cours->visualItemRect(cours->item(1)).center());
    QCOMPARE(DossierCours, QStringLiteral("/cours/C/"));
    QCOMPARE(depart_->EtiqSensible(0)->Couleur(), Couleur(CouleurSurvol));
    Clique(0);
    QVERIFY(!cours->isVisible());
    QVERIFY(depart_->ListeLecons()->isVisible());
    QCOMPARE(depart_->ListeLecons()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("MOD_A.zip"));
    QCheckBox* coche = depart_->Coche();
    QVERIFY(coche->isVisible());
    QCOMPARE(coche->text(), QStringLiteral("Les exercices s'affichent en plein écran"));
    QVERIFY(!coche->isChecked());
    // Clicks near the left edge at mid-height; each click writes [PLEIN_ECRAN] to the user
    // settings, 1 when ticked and 0 when not.
    QTest::mouseClick(coche, Qt::LeftButton, {}, QPoint(10, coche->height() / 2));
    QVERIFY(coche->isChecked());
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()),
             QStringLiteral("1"));
    QTest::mouseClick(coche, Qt::LeftButton, {}, QPoint(10, coche->height() / 2));
    QCOMPARE(LitCleFichier(QStringLiteral("[PLEIN_ECRAN]"), FichierParametresUtilisateurs()),
             QStringLiteral("0"));
  }

  // A list takes the keys as it appears, without choosing for the pupil; the arrows move in it at
  // once, and Enter or a double click opens the entry (a click only chooses it).
  void listesSansSouris_data() {
    QTest::addColumn<bool>("doubleClic");
    QTest::newRow("Entrée") << false;
    QTest::newRow("double clic") << true;
  }
  void listesSansSouris() {
    QFETCH(bool, doubleClic);
    Lancees().clear();
    Ouvre();
    const auto ouvre = [this, doubleClic](QListWidget* liste, int ligne) {
      // A double click as the system sends it: press, release, second press, release.
      const QPoint centre = liste->visualItemRect(liste->item(ligne)).center();
      if (doubleClic) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, centre);
      } else
        QTest::keyClick(liste, Qt::Key_Return);
    };
    Clique(2);
    QListWidget* cours = depart_->ListeCours();
    QVERIFY(cours->hasFocus());
    // Down moves to row 1 at once and sets DossierCours from that row, before anything is opened.
    QTest::keyClick(cours, Qt::Key_Down);
    QCOMPARE(DossierCours, QStringLiteral("/cours/C/"));
    ouvre(cours, 1);
    // Waits, since opening may be handled after the event returns.
    QTRY_COMPARE(depart_->Modele().Etat(), EtatAccueil::ChoixLecon);
    QListWidget* lecons = depart_->ListeLecons();
    QVERIFY(lecons->hasFocus());
    // No lesson is chosen on arrival; the first Down chooses row 0.
    QCOMPARE(depart_->Modele().LeconChoisie(), -1);
    QCOMPARE(lecons->currentRow(), -1);
    QTest::keyClick(lecons, Qt::Key_Down);
    QCOMPARE(depart_->Modele().LeconChoisie(), 0);
    ouvre(lecons, 0);
    QTRY_COMPARE(Lancees(), QStringList{QStringLiteral("MOD_A.zip")});
  }

  // The case key and the accents key of the start screen's keyboard, at the ends of the last row.
  void touchesMajEtAccents() {
    Ouvre();
    Clique(1);
    QPushButton* maj = depart_->BtnMaj();
    QPushButton* accents = depart_->BtnAccents();
    const int kw = depart_->Touche(1)->x() - depart_->Touche(0)->x();
    // The case key sits one key left of key 30, the start of the last row, and the accents key one
    // key right of key 38.
    QVERIFY(qAbs(depart_->Touche(30)->x() - maj->x() - kw) <= 1);
    QVERIFY(qAbs(accents->x() - depart_->Touche(38)->x() - kw) <= 1);
    QCOMPARE(accents->text(), QStringLiteral("éÉ"));
    QTest::mouseClick(maj, Qt::LeftButton);
    QCOMPARE(depart_->Touche(10)->text(), QStringLiteral("a"));
    QTest::mouseClick(accents, Qt::LeftButton);
    // The accents key swaps the key faces to accented letters and shows "az" to switch back.
    QCOMPARE(accents->text(), QStringLiteral("az"));
    QCOMPARE(depart_->Touche(0)->text(), QStringLiteral("à"));
    QCOMPARE(depart_->Touche(7)->text(), QStringLiteral("É"));
    QTest::mouseClick(depart_->Touche(7), Qt::LeftButton);
    QTest::mouseClick(accents, Qt::LeftButton);
    QTest::mouseClick(depart_->Touche(10), Qt::LeftButton);
    // The lowercase chosen before the accents page is kept after returning to letters, so key 10
    // types "a" after "É".
    QCOMPARE(depart_->Saisie()->text(), QStringLiteral("Éa"));
    QCOMPARE(maj->focusPolicy(), Qt::NoFocus);
    QCOMPARE(accents->focusPolicy(), Qt::NoFocus);
  }

  // Each sentence takes the taps of 44 x 44 pixels where there is room, none meets another target,
  // the ring goes round each sentence Tab reaches, and no text moves.
  void ciblesTactiles_data() {
    QTest::addColumn<QStringList>("clics");
    QTest::newRow("accueil") << QStringList{};
    QTest::newRow("inscription, clavier à l'écran") << QStringList{"1"};
    QTest::newRow("choix du cours") << QStringList{"2"};
    QTest::newRow("choix de la leçon") << QStringList{"2", "0"};
  }
  void ciblesTactiles() {
    QFETCH(QStringList, clics);
    Ouvre();
    // The window opens at this fixed size, which the target checks are judged in.
    QCOMPARE(depart_->size(), QSize(1024, 576));
    for (const QString& c : clics) Clique(c.toInt());
    const auto textes = [this] {
      QList<QRect> r;
      for (int i = 0; i < AccueilModele::kLignes; ++i) r << depart_->EtiqSensible(i)->geometry();
      return r;
    };
    // Line positions before Tab is pressed, compared at the end to show the focus ring moves no
    // text.
    const QList<QRect> avant = textes();
    const QStringList defauts = DefautsCibles(depart_.get());
    QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join(QLatin1Char('\n'))));
    for (int i = 0; i < 12; ++i) {
      // Tab is sent to whatever has focus, or to the window when nothing has; only presses that
      // land on a line check the ring around it.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : depart_.get(), Qt::Key_Tab);
      auto* b = qobject_cast<BoutonTexte*>(QApplication::focusWidget());
      if (!b) continue;
      QWidget* anneau = AnneauVisible(depart_.get());
      QVERIFY(anneau);
      QVERIFY(anneau->geometry().contains(b->geometry()));
    }
    QCOMPARE(textes(), avant);
  }

  // Every input and list has a name a screen reader can say; every line is a pointing hand.
  void accessibilite() {
    Ouvre();
    Clique(1);
    // Each input counts as named when it has an accessible name or a label has it as buddy.
    for (QLineEdit* e : depart_->findChildren<QLineEdit*>()) {
      bool nomme = !e->accessibleName().isEmpty();
      for (QLabel* l : depart_->findChildren<QLabel*>()) nomme = nomme || l->buddy() == e;
      QVERIFY2(nomme, qPrintable(e->objectName()));
    }
    // On the registration screen the input's name also states the length rule.
    QCOMPARE(depart_->Saisie()->accessibleName(),
             QStringLiteral("Créez votre identifiant (au moins 5 caractères)"));
    QVERIFY(!depart_->ListeCours()->accessibleName().isEmpty());
    QVERIFY(!depart_->ListeLecons()->accessibleName().isEmpty());
    for (int i = 0; i < AccueilModele::kLignes; ++i) {
      QCOMPARE(depart_->EtiqSensible(i)->cursor().shape(), Qt::PointingHandCursor);
      QCOMPARE(depart_->EtiqSensible(i)->accessibleName(), depart_->Modele().Ligne(i).texte);
    }
    for (int i = 0; i < AccueilModele::kTouches; ++i)
      QVERIFY(!depart_->Touche(i)->accessibleName().isEmpty());
  }

  // ---- F8 and F6 ----

  void dossierDeDecompression() {
    Ouvre();
    // F8 only reports the unpack folder in a message titled with the program's name.
    QTest::keyClick(depart_.get(), Qt::Key_F8);
    QCOMPARE(dialogues_->messages.size(), 1);
    QCOMPARE(dialogues_->messages[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues_->messages[0].texte,
             QStringLiteral("Le dossier de décompression est : ") + DossierTampon);
  }

  void codeAccesFtp_data() {
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<bool>("ouvre");
    QTest::newRow("bon code") << CodeAcces << true;
    QTest::newRow("faux code") << "57480926" << false;
    QTest::newRow("blanc final") << CodeAcces + " " << false;
    QTest::newRow("vide") << "" << false;
    QTest::newRow("annulé") << QString() << false;
  }
  void codeAccesFtp() {
    QFETCH(QString, reponse);
    QFETCH(bool, ouvre);
    Ouvre();
    // The typed reply to the F6 question; the null QString row stands for a cancelled input,
    // unlike the empty "" row.
    dialogues_->saisies.push_back(reponse);
    const QString titre = FermeFenetreModale([this] { QTest::keyClick(depart_.get(), Qt::Key_F6); });
    QCOMPARE(dialogues_->questions.size(), 1);
    QCOMPARE(dialogues_->questions[0].titre, QStringLiteral("Veldomar"));
    QCOMPARE(dialogues_->questions[0].texte, QStringLiteral("DN8"));
    // Only the exact code opens the modal settings window, whose title FermeFenetreModale returns;
    // any other reply leaves it empty.
    QCOMPARE(titre, ouvre ? QStringLiteral("Veldomar - Paramètres FTP") : QString());
    // Nothing ever tells or hints the code.
    QVERIFY(dialogues_->messages.isEmpty());
  }

  void codeAccesAbsent() {
    // Settings without [CODE_ACCES_FTP]: even the right reply opens nothing, and one message
    // naming the missing key is shown.
    programme_ = std::make_unique<ProgrammeTest>(Parametres(false));
    Ouvre();
    dialogues_->saisies.push_back(CodeAcces);
    const QString titre = FermeFenetreModale([this] { depart_->AppuieF6(); });
    QVERIFY(titre.isEmpty());
    QCOMPARE(dialogues_->messages.size(), 1);
    QVERIFY(dialogues_->messages[0].texte.contains(QStringLiteral("[CODE_ACCES_FTP]")));
  }

  // ---- Closing ----

  void fermeture() {
    MediaTest media;
    Ouvre();
    // An executable script at the updater's path that writes lance.txt in its working folder; the
    // wait below expects it in DossierApp.
    EcritOctets(DossierApp + QStringLiteral("Renovar"), "#!/bin/sh\necho lance > lance.txt\n");
    QFile::setPermissions(DossierApp + QStringLiteral("Renovar"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    depart_->close();
    // Closing stops media exactly once.
    QCOMPARE(media.appels, QStringList{QStringLiteral("ArreteMedias()")});
    // The updater runs detached after closing, so its output is awaited for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(DossierApp + QStringLiteral("lance.txt")).size() > 0, 10000);
    // Closed once: a second close does not start the updater again.
    depart_->close();
    QCOMPARE(media.appels.size(), 1);
  }
};

QTEST_MAIN(TstDepart)
#include "tst_depart.moc"
