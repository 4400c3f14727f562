/*
 * Drives the authoring editor windows as an author would, with key presses, clicks and scripted
 * dialog answers, and checks the files they write. Editeur finds an editor kind by its file prefix
 * in GenresEditeurs and shows a new window of it. TapeOption and Tape act as a finger and a
 * keyboard, and Fichiers lists a folder's file names. Each case builds a BancModule whose dialogs
 * field holds queued answers and records questions and messages. The cases rely on the global
 * author code Utilisateur.IDA and the course folder DossierCours. The main case writes, saves,
 * tests in the player and reopens, in that order, each step using the file the one before left.
 */
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "authoring/choix_titre.h"
#include "authoring/editeurs.h"
#include "authoring/fenetre_editeur.h"
#include "authoring/trous/editeur_trous.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/players/banc_module.h"

namespace {

using Saisies = QList<QPair<QString, QString>>;

// The editor of a kind, shown as an author opens it for a new screen.
std::unique_ptr<FenetreEditeur> Editeur(const QString& prefixe) {
  for (const GenreEditeur& g : GenresEditeurs())
    if (g.prefixe == prefixe) {
      // The window is created without a parent and is owned by the returned unique_ptr.
      std::unique_ptr<FenetreEditeur> e(g.cree(nullptr));
      e->show();
      e->activateWindow();
      // The result of the wait is discarded, so the window is returned whether or not it became
      // active.
      static_cast<void>(QTest::qWaitForWindowActive(e.get()));
      return e;
    }
  // Reached when no kind has the prefix; the main case checks for this with QVERIFY.
  return nullptr;
}

// Taps an option of the list on its text, as a finger would.
void TapeOption(FenetreEditeur& e, const QString& libelle) {
  QListWidget* liste = e.ListeParametres();
  const QList<QListWidgetItem*> items = liste->findItems(libelle, Qt::MatchExactly);
  // Exactly one item must carry the text; otherwise the failure names the label and the helper
  // returns without clicking.
  QVERIFY2(items.size() == 1, qPrintable(libelle));
  // visualItemRect is in viewport coordinates, so the click goes to the viewport at the item's
  // centre.
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(items[0]).center());
}

// Types a text as keys: accented letters come as the key text a French keyboard sends.
void Tape(QWidget* w, const QString& texte) {
  for (const QChar c : texte) {
    // ASCII characters go as key clicks of that Latin-1 char. Any other character goes as an
    // unknown key carrying its text, so an "è" reaches the widget as typed text.
    if (c.unicode() < 128)
      QTest::keyClick(w, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

// Only files are listed, sorted by name, so a single expected name can be compared as a one-item
// list.
QStringList Fichiers(const QString& dossier) { return QDir(dossier).entryList(QDir::Files, QDir::Name); }

}  // namespace

class TstEditeurs : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // An author writes a screen from nothing with the keys and taps, saves it, tests it in its
  // player (which plays it to the end), and opens it again unchanged.
  void ecritTesteRouvre_data() {
    QTest::addColumn<QString>("prefixe");
    QTest::addColumn<Saisies>("saisies");  // typed into the fields, in order
    QTest::addColumn<QString>("encadre");  // a word of the text made a gap with the command
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("joueur");  // the pupil's actions in the tested screen
    QTest::addColumn<QString>("fichier");
    // The expected file has its keys in alphabetical order, each line ending in CRLF. It also
    // holds keys that are not typed in this row, such as [FB], [FN] and [FS].
    QTest::newRow("gap-fill")
        << QStringLiteral("TRO_")
        << Saisies{{QStringLiteral("[TITRE]"), QStringLiteral("Le chat")},
                   {QStringLiteral("[CONSIGNE]"), QStringLiteral("Complète.")},
                   {QStringLiteral("[EXERCICE]"), QStringLiteral("Le chat dort.")}}
        << QStringLiteral("chat") << QStringList{QStringLiteral("Montrer avant de commencer")}
        << QStringList{QStringLiteral("texte:Commencer"), QStringLiteral("saisie:SaisieTrou0:chat"),
                       QStringLiteral("texte:Vérifier"), QStringLiteral("texte:Suite")}
        << QStringLiteral("[CONSIGNE]Complète.\r\n[EXERCICE]Le {chat} dort.\r\n[FB]1\r\n[FN]0\r\n[FS]4\r\n"
                          "[IMG]chat.png\r\n[MONTRER]1\r\n[TITRE]Le chat\r\n");
    // This row has no word to frame, so encadre is empty and the framing step is skipped.
    QTest::newRow("sentence order")
        << QStringLiteral("DES_")
        << Saisies{{QStringLiteral("[TITRE]"), QStringLiteral("Phrase")},
                   {QStringLiteral("[REP0]"), QStringLiteral("Le chat/dort.")}}
        << QString() << QStringList{QStringLiteral("Autocorrection")}
        << QStringList{QStringLiteral("texte:Le chat"), QStringLiteral("texte:dort."), QStringLiteral("texte:Suite")}
        << QStringLiteral("[AUTOCORRECTION]1\r\n[FB]1\r\n[FN]0\r\n[FS]4\r\n[IMG]chat.png\r\n[REP0]Le chat/dort.\r\n"
                          "[TITRE]Phrase\r\n");
  }
  void ecritTesteRouvre() {
    QFETCH(QString, prefixe);
    QFETCH(Saisies, saisies);
    QFETCH(QString, encadre);
    QFETCH(QStringList, options);
    QFETCH(QStringList, joueur);
    QFETCH(QString, fichier);
    BancModule banc({});
    // Random draws are fixed so the saved name is known in advance; with 0.0 it ends in "AA".
    HasardTest hasard({0.0});
    Utilisateur.IDA = QStringLiteral("ABC");
    const QString exo = DossierCours + QStringLiteral("exo/");
    // A real 40×30 PNG is placed in the course's img store for the image picker to return.
    QDir().mkpath(DossierCours + QStringLiteral("img"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(DossierCours + QStringLiteral("img/chat.png")));

    std::unique_ptr<FenetreEditeur> e = Editeur(prefixe);
    QVERIFY(e);
    QCOMPARE(e->windowTitle(), TitreAppli + e->Modele().Parametres().titreGenre + QStringLiteral(" - Non enregistré"));
    // Each field gets focus before typing so that the key events land in it.
    for (const auto& [cle, texte] : saisies) {
      e->Saisie(cle)->setFocus();
      Tape(e->Saisie(cle), texte);
    }
    if (!encadre.isEmpty()) {
      // The word selected with the keys, then the command tapped.
      QPlainTextEdit* texte = e->Saisie(QStringLiteral("[EXERCICE]"));
      // Ctrl+Home puts the caret at the start, Right moves it to the word, then Shift+Right
      // selects its letters one at a time before the frame command. For "Le chat dort." that is 3
      // moves and 4 selected letters, which gives "Le {chat} dort." in the file.
      QTest::keyClick(texte, Qt::Key_Home, Qt::ControlModifier);
      const int debut = static_cast<int>(texte->toPlainText().indexOf(encadre));
      for (int i = 0; i < debut; ++i) QTest::keyClick(texte, Qt::Key_Right);
      for (int i = 0; i < encadre.size(); ++i) QTest::keyClick(texte, Qt::Key_Right, Qt::ShiftModifier);
      Clique(e->Btn(EditeurTrous::BtnEncadrer));
    }
    for (const QString& o : options) TapeOption(*e, o);
    Clique(e->Btn(FenetreEditeur::BtnAugmenter));
    // The next file dialog answers with this path.
    banc.dialogues.fichiers = {DossierCours + QStringLiteral("img/chat.png")};
    Clique(e->findChild<QToolButton*>(QStringLiteral("btn_OuvrirImage")));
    // [IMG] keeps only the file name, not its folder.
    QCOMPARE(e->Saisie(QStringLiteral("[IMG]"))->toPlainText(), QStringLiteral("chat.png"));
    QVERIFY(e->Apercu()->isVisible());
    QCOMPARE(banc.dialogues.dossiersOuverts.last(), DossierCours + QStringLiteral("img/"));
    QVERIFY(e->Modele().Modifie());

    // Saved under a new name made of the prefix, the author code and the day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // For TRO_ the name is "TRO_ABC_", then the date stamp of the bench clock, then "AA.txt". The
    // exo folder must hold only this one file.
    const QString nom = prefixe + QStringLiteral("ABC_") + TamponDate(banc.horloge.maintenant) + QStringLiteral("AA.txt");
    QCOMPARE(Fichiers(exo), QStringList{nom});
    QCOMPARE(LitFichier(exo + nom), fichier);
    QCOMPARE(e->windowTitle(), TitreAppli + e->Modele().Parametres().titreGenre + QStringLiteral(" - ") + nom);
    QVERIFY(!e->Modele().Modifie());

    // Tested in its player on a copy: neither the caption nor the flag change.
    JoueurEcrans joueurEcrans({joueur}, banc.confirmation);
    // The player is scripted with one list of pupil actions for the single screen, and it reports
    // errors and the screens it saw.
    Clique(e->Btn(FenetreEditeur::BtnTester));
    QCOMPARE(joueurEcrans.Erreurs(), QStringList());
    QCOMPARE(joueurEcrans.Vus(), QStringList{NomCopieTest});
    // The player gets a copy named NomCopieTest in the scratch folder, identical to the saved
    // file, with the picture beside it.
    QCOMPARE(LitFichier(DossierTampon + NomCopieTest), fichier);
    QVERIFY(QFile::exists(DossierTampon + QStringLiteral("chat.png")));
    QCOMPARE(e->windowTitle(), TitreAppli + e->Modele().Parametres().titreGenre + QStringLiteral(" - ") + nom);
    QVERIFY(!e->Modele().Modifie());

    // "Nouveau", then the screen opened again through the chooser: every field as it was.
    QList<QString> avant;
    // Every field is recorded so the reopened screen can be compared value by value.
    for (int i = 0; i < e->Modele().NombreChamps(); ++i) avant.append(e->Modele().Valeur(i));
    Clique(e->Btn(FenetreEditeur::BtnNouveau));
    QVERIFY(e->Saisie(QStringLiteral("[TITRE]"))->toPlainText().isEmpty());
    // This handles the next OuvreTitre chooser: one Down then Return picks a title, which
    // BtnOuvrir then loads.
    SurProchaine<OuvreTitre>([](OuvreTitre* choix) {
      choix->ListeTitres()->setFocus();
      QTest::keyClick(choix->ListeTitres(), Qt::Key_Down);
      QTest::keyClick(choix->ListeTitres(), Qt::Key_Return);
    });
    Clique(e->Btn(FenetreEditeur::BtnOuvrir));
    for (int i = 0; i < e->Modele().NombreChamps(); ++i) QCOMPARE(e->Modele().Valeur(i), avant[i]);
    QCOMPARE(e->windowTitle(), TitreAppli + e->Modele().Parametres().titreGenre + QStringLiteral(" - ") + nom);
    // After reopening, the font label is expected to read "Arial 12 Gras".
    QCOMPARE(e->EtiqPolice()->text(), QStringLiteral("Arial 12 Gras"));
    for (const QString& o : options)
      QCOMPARE(e->ListeParametres()->findItems(o, Qt::MatchExactly).value(0)->checkState(), Qt::Checked);
    QVERIFY(!e->Modele().Modifie());
  }

  // A second save asks: "Oui" replaces the file, "Non" makes a second one, "Annuler" nothing.
  void secondEnregistrement() {
    BancModule banc({});
    // There are four draws, two per name. The first save uses 0.0 and 0.0 and the derived file
    // uses 1/35 and 1/35, so the second name differs from the first.
    HasardTest hasard({0.0, 0.0, 1.0 / 35, 1.0 / 35});
    Utilisateur.IDA = QStringLiteral("ABC");
    const QString exo = DossierCours + QStringLiteral("exo/");
    std::unique_ptr<FenetreEditeur> e = Editeur(QStringLiteral("TRO_"));
    // Values are set on the model directly, with no typing.
    e->Modele().FixeValeur(QStringLiteral("[TITRE]"), QStringLiteral("Un"));
    e->Modele().FixeValeur(QStringLiteral("[EXERCICE]"), QStringLiteral("{a}"));
    // The first save of a new screen asks nothing and writes one file.
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    QCOMPARE(Fichiers(exo).size(), 1);
    const QString premier = Fichiers(exo).first();

    e->Saisie(QStringLiteral("[TITRE]"))->setPlainText(QStringLiteral("Deux"));
    // No answer (std::nullopt) acts as "Annuler": the first file keeps "Un" and the model stays
    // modified.
    banc.dialogues.reponsesAnnulables = {std::nullopt};
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    QCOMPARE(banc.dialogues.questions.last().texte,
             QStringLiteral("Enregistrement : \r\nOUI - On remplace le fichier existant ?\r\nNON - Un dérivé sera créé "
                            "avec un nom de fichier différent."));
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), exo + premier), QStringLiteral("Un"));
    QVERIFY(e->Modele().Modifie());

    // "Non" (false) writes a second file, and the model then points at that file.
    banc.dialogues.reponsesAnnulables = {false};
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    QCOMPARE(Fichiers(exo).size(), 2);
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), exo + premier), QStringLiteral("Un"));
    const QString second = e->Modele().Fichier();
    QVERIFY(second != premier);
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), exo + second), QStringLiteral("Deux"));

    e->Saisie(QStringLiteral("[TITRE]"))->setPlainText(QStringLiteral("Trois"));
    // "Oui" (true) overwrites the model's current file, which is now the second one, so there are
    // still two files.
    banc.dialogues.reponsesAnnulables = {true};
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    QCOMPARE(Fichiers(exo).size(), 2);
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), exo + second), QStringLiteral("Trois"));

    // Without its title nothing is written and nothing is asked.
    const qsizetype questions = banc.dialogues.questions.size();
    // A title of blanks counts as none, so no question is asked and the file keeps "Trois".
    e->Saisie(QStringLiteral("[TITRE]"))->setPlainText(QStringLiteral("  "));
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    QCOMPARE(banc.dialogues.questions.size(), questions);
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), exo + second), QStringLiteral("Trois"));
  }

  // A screen that cannot be written is told with its name; the editor keeps its changes.
  void ecritureImpossible() {
    BancModule banc({});
    Utilisateur.IDA = QStringLiteral("ABC");
    // A plain file named "exo" stands where the folder should go, so the write has to fail.
    EcritFichier(DossierCours + QStringLiteral("exo"), QStringLiteral("un fichier à la place du dossier"));
    std::unique_ptr<FenetreEditeur> e = Editeur(QStringLiteral("DES_"));
    e->Saisie(QStringLiteral("[TITRE]"))->setPlainText(QStringLiteral("Titre"));
    e->Saisie(QStringLiteral("[REP0]"))->setPlainText(QStringLiteral("Le chat/dort"));
    const QString legende = e->windowTitle();
    Clique(e->Btn(FenetreEditeur::BtnEnregistrer));
    // Exactly one message is expected; it starts with "Le fichier « ", names the DES_ABC_ file and
    // gives the reason.
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QVERIFY(banc.dialogues.messages[0].texte.startsWith(QStringLiteral("Le fichier « ")));
    QVERIFY(banc.dialogues.messages[0].texte.contains(QStringLiteral("DES_ABC_")));
    QVERIFY(banc.dialogues.messages[0].texte.contains(QStringLiteral("n'a pas pu être enregistré : ")));
    // The caption, the modified flag and the typed text all stay as they were before the save.
    QCOMPARE(e->windowTitle(), legende);
    QVERIFY(e->Modele().Modifie());
    QCOMPARE(e->Saisie(QStringLiteral("[REP0]"))->toPlainText(), QStringLiteral("Le chat/dort"));
  }

  // Changes are not lost without a question: "Non" keeps the window and the text.
  void questionAvantPerte() {
    BancModule banc({});
    std::unique_ptr<FenetreEditeur> e = Editeur(QStringLiteral("TRO_"));
    QTest::keyClicks(e->Saisie(QStringLiteral("[TITRE]")), QStringLiteral("Titre"));
    // Escape with pending changes asks first; with no answer queued the window stays, as the next
    // check shows.
    QTest::keyClick(e.get(), Qt::Key_Escape);
    QVERIFY(e->isVisible());
    // "Nouveau" asks as well; refused, it keeps the title, and two questions are now recorded.
    Clique(e->Btn(FenetreEditeur::BtnNouveau));
    QCOMPARE(e->Saisie(QStringLiteral("[TITRE]"))->toPlainText(), QStringLiteral("Titre"));
    QCOMPARE(banc.dialogues.questions.size(), 2);
    QCOMPARE(banc.dialogues.questions[0].texte,
             QStringLiteral("Voulez-vous abandonner cet exercice sans sauver les modifications ?"));
    // A queued "yes" lets close() succeed and hide the window.
    banc.dialogues.reponses = {true};
    QVERIFY(e->close());
    QVERIFY(!e->isVisible());
  }

  // The sound picker: a cancelled dialog empties the field; a sound chosen elsewhere is copied
  // into the course's store, where the screen finds it.
  void sonChoisi() {
    BancModule banc({});
    std::unique_ptr<FenetreEditeur> e = Editeur(QStringLiteral("TRO_"));
    // The sound sits outside the course, in a Bureau folder under the program's test folder.
    const QString ailleurs = banc.programme.dossier() + QStringLiteral("Bureau/miaou.wav");
    QDir().mkpath(QFileInfo(ailleurs).absolutePath());
    EcritOctets(ailleurs, "RIFF");
    banc.dialogues.fichiers = {ailleurs};
    Clique(e->findChild<QToolButton*>(QStringLiteral("Btn_OuvrirSon")));
    // The field holds the bare name, and the bytes are copied into the course's son store.
    QCOMPARE(e->Saisie(QStringLiteral("[SON]"))->toPlainText(), QStringLiteral("miaou.wav"));
    QCOMPARE(Octets(DossierCours + QStringLiteral("son/miaou.wav")), QByteArray("RIFF"));
    Clique(e->findChild<QToolButton*>(QStringLiteral("Btn_JoueSon")));
    // The play button asks banc.media to play the copy in the course's son store, not the file
    // chosen in Bureau.
    QCOMPARE(banc.media.appels.last(), QStringLiteral("JoueMedia(") + DossierCours + QStringLiteral("son/miaou.wav)"));
    // No file is queued this time, so the dialog returns nothing and the field is emptied.
    Clique(e->findChild<QToolButton*>(QStringLiteral("Btn_OuvrirSon")));
    QVERIFY(e->Saisie(QStringLiteral("[SON]"))->toPlainText().isEmpty());
  }
};

QTEST_MAIN(TstEditeurs)
#include "tst_editeurs.moc"
