/*
 * Tests ExoQCM in the form that reads its file from the global FichierCourant and reports through
 * the module-wide CompteursModule and a journal callback. Banc resets those globals, writes the
 * exercise with "¶" turned into CR LF, and sets FichierCourant to [NOMFIC] (and [PLEIN_ECRAN])
 * keys before it builds the screen. FichierCourant must be set before construction, and the screen
 * clears it. Tests then drive the screen by taps and keys and check palette inks, visibility, the
 * calls recorded by MediaTest, the counters and the journal lines.
 */
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "players/qcm/exo_qcm.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/etat_module.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// In the files below, "¶" stands for CR LF.
QString T(QString s) { return s.replace(QStringLiteral("¶"), CRLF); }

// Expected inks by state: Bleu for the question, Marine waiting, Teal chosen, Vert right, Rouge
// wrong, Violet possible and Bordeaux forgotten.
const QColor Bleu(0x00, 0x00, 0xFF);
const QColor Marine(0x00, 0x00, 0x80);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Violet(0x80, 0x00, 0x80);
const QColor Bordeaux(0x80, 0x00, 0x00);

QColor Encre(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// Compares the seven counters one by one; nothing else in Compteurs is checked.
bool MemesCompteurs(const Compteurs& a, const Compteurs& b) {
  return a.TER == b.TER && a.Abandon == b.Abandon && a.PAS == b.PAS && a.ATR == b.ATR && a.TRO == b.TRO &&
         a.ERR == b.ERR && a.HLP == b.HLP;
}

// Abandon keeps its default. For example, Attendus(1, 0, 2, 2, 1, 0) is one finished screen with
// two right answers expected, two found and one error.
Compteurs Attendus(int ter, int pas, int atr, int tro, int err, int hlp) {
  Compteurs c;
  c.TER = ter, c.PAS = pas, c.ATR = atr, c.TRO = tro, c.ERR = err, c.HLP = hlp;
  return c;
}

// Lists the visible buttons among indices 0 to 7, in increasing order.
QList<int> BoutonsVisibles(const ExoQCM& e) {
  QList<int> v;
  for (int i = 0; i < 8; ++i)
    if (e.Btn(i)->isVisible()) v << i;
  return v;
}

// A short rich text document with accents written as \'hh, then its keys.
const char* const DocumentRTF =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs24 Le ch\\'e2teau est au bord de la mer.\\par\r\n"
    "\\b Il a trois tours.\\b0\\par\r\n}\r\n\r\n[TITRE]Le ch\xe2teau\r\n[RENOMMER]\r\n";

// A program folder with the effect sounds, fakes for sound, questions and messages, and the
// screens opened on files of its "exo/" folder.
struct Banc {
  DialoguesTest dialogues;
  ProgrammeTest programme;
  MediaTest media;
  ConfirmationTest confirmation;
  // A fixed clock, so journal lines start with a known day.
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  QString exo;
  // Lines the screen hands to the journal callback, in order.
  QStringList journaux;

  // Clears the globals a previous test may have left, and writes the three effect sounds with
  // "RIFF" bytes so that the screen finds them.
  Banc() {
    FichierCourant.clear();
    CompteursModule = Compteurs{};
    PleinEcranDefaut = false;
    exo = programme.dossier() + QStringLiteral("exo/");
    QDir().mkpath(exo);
    for (const char* son : {"reussi01.wav", "echec01.wav", "possib01.wav"})
      EcritOctets(DossierRessources + QLatin1String(son), "RIFF");
  }
  // Calls RetireLecteurs and clears the same globals again after the screen is gone.
  ~Banc() {
    RetireLecteurs();
    FichierCourant.clear();
    CompteursModule = Compteurs{};
  }
  // Not copyable: the journal lambda in Ouvre captures this, so a copy would send lines to the old
  // bench.
  Banc(const Banc&) = delete;
  Banc& operator=(const Banc&) = delete;

  // An empty plein leaves out the [PLEIN_ECRAN] key; any other text becomes its value, as "1" in
  // disposition.
  std::unique_ptr<ExoQCM> Ouvre(const QString& contenu, const QString& plein = QString()) {
    const QString nom = QStringLiteral("QCM_essai.txt");
    EcritFichier(exo + nom, T(contenu));
    FichierCourant = QStringLiteral("[NOMFIC]") + exo + nom + CRLF;
    if (!plein.isEmpty()) FichierCourant += QStringLiteral("[PLEIN_ECRAN]") + plein + CRLF;
    // The bench must outlive the screen. Each test declares b before e, so e is destroyed first.
    auto e = std::make_unique<ExoQCM>(nullptr, [this](const QString& j) { journaux << j; });
    e->show();
    e->activateWindow();
    // Events need an active window; if it never becomes active, only a warning is printed and the
    // test goes on.
    if (!QTest::qWaitForWindowActive(e.get())) qWarning("fenêtre non active");
    return e;
  }
  // For example, Son("echec") gives "JoueSon(" + DossierRessources + "echec01.wav, true)".
  QString Son(const char* prefixe) const {
    return QStringLiteral("JoueSon(%1%2%3, true)").arg(DossierRessources, QLatin1String(prefixe), QStringLiteral("01.wav"));
  }
};

// F, J and P judge REP0 to REP2 as wrong, right and possible; slot 3 is absent and slot 4 is a
// second right answer.
const QString Animaux = QStringLiteral(
    "[TITRE]Animaux¶[QUEST]Quel animal|miaule ?¶"
    "[REP0]Fle chien¶[COM0]Non, il aboie.¶"
    "[REP1]Jle chat¶[COM1]Oui, le chat miaule.¶"
    "[REP2]Ple chaton¶[COM2]Un petit chat, oui.¶"
    "[REP4]Jla chatte¶[FS]5¶");

// A rectangle of the screen in units, compared within a unit and a half.
bool ProcheUnites(const ExoQCM& e, const QWidget* w, const QRectF& attendu) {
  // Compares each edge within 1.5 units and prints both rectangles on a mismatch.
  const QRectF r = e.RectUnites(w);
  const auto proche = [](double a, double b) { return qAbs(a - b) <= 1.5; };
  if (proche(r.x(), attendu.x()) && proche(r.y(), attendu.y()) && proche(r.width(), attendu.width()) &&
      proche(r.height(), attendu.height()))
    return true;
  qWarning() << w->objectName() << r << "attendu" << attendu;
  return false;
}

}  // namespace

class TstExoQCM : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Test mode moves QStandardPaths locations to test folders for the whole run.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A whole screen played by taps: select, unselect, check, the rest, then "Suite".
  void jeuAuClic() {
    Banc b;
    auto e = b.Ouvre(Animaux);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - QCM"));
    // The screen consumes FichierCourant when it is built.
    QVERIFY(FichierCourant.isEmpty());
    QCOMPARE(e->EtiqQuestion()->text(), QStringLiteral("Quel animal\nmiaule ?"));
    QCOMPARE(Encre(e->EtiqQuestion()), Bleu);
    QCOMPARE(e->SonReussi(), DossierRessources + QStringLiteral("reussi01.wav"));
    QCOMPARE(e->SonPossible(), DossierRessources + QStringLiteral("possib01.wav"));
    // No "Commencer", no "Recommencer"; no sound played at the start.
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4}));
    QVERIFY(b.media.appels.isEmpty());
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Cliquez sur la ou les réponses pour sélectionner."));
    QCOMPARE(e->EtiqRemarque()->objectName(), QStringLiteral("Etiq_remarque"));
    // Centred on the bottom row.
    const double milieu = e->RectUnites(e->EtiqRemarque()).center().x();
    QVERIFY(qAbs(milieu - 500) <= 1.5);

    BoutonTexte* chien = e->EtiqReponse(0);
    BoutonTexte* chat = e->EtiqReponse(1);
    BoutonTexte* chaton = e->EtiqReponse(2);
    QVERIFY(!e->EtiqReponse(3)->isVisible());
    QCOMPARE(chien->text(), QStringLiteral("le chien"));
    QCOMPARE(chien->accessibleName(), QStringLiteral("le chien"));
    QCOMPARE(chien->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(Encre(chien), Marine);
    QCOMPARE(chien->font(), e->PoliceQuestion());
    QVERIFY(e->EtiqCommentaireReponse(0)->font().italic());

    // A tap anywhere on the wide row selects; a second tap unselects.
    QTest::mouseClick(chien, Qt::LeftButton, {}, QPoint(5, chien->height() / 2));
    QCOMPARE(Encre(chien), Teal);
    QCOMPARE(chien->accessibleDescription(), QStringLiteral("sélectionnée"));
    QVERIFY(e->Btn(1)->isVisible());
    QCOMPARE(e->EtiqRemarque()->text(),
             QStringLiteral("Cliquez sur la ou les réponses en bleu clair pour désélectionner."));
    Clique(chien);
    QCOMPARE(Encre(chien), Marine);
    Clique(chien);
    Clique(chat);
    Clique(chaton);

    Clique(e->Btn(1));
    QCOMPARE(b.media.appels, (QStringList{b.Son("echec"), b.Son("reussi"), b.Son("possib")}));
    // Judged answers give their place to their comments, in their colours.
    QLabel* c0 = e->EtiqCommentaireReponse(0);
    QVERIFY(!chien->isVisible() && c0->isVisible());
    QCOMPARE(c0->text(), QStringLiteral("Non, il aboie."));
    QCOMPARE(Encre(c0), Rouge);
    QCOMPARE(Encre(chien), Rouge);
    QVERIFY(chien->font().strikeOut());
    QCOMPARE(Encre(e->EtiqCommentaireReponse(1)), Vert);
    QCOMPARE(Encre(e->EtiqCommentaireReponse(2)), Violet);
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4}));
    // The module counters stay untouched while the screen is still in play.
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));

    // A judged row takes no more taps.
    QCOMPARE(chien->cursor().shape(), Qt::ArrowCursor);
    b.media.appels.clear();
    Clique(e->EtiqReponse(4));
    Clique(e->Btn(1));
    QCOMPARE(b.media.appels, QStringList{b.Son("reussi")});
    QCOMPARE(Encre(e->EtiqReponse(4)), Vert);
    QVERIFY(e->EtiqReponse(4)->isVisible());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    QVERIFY(!e->EtiqRemarque()->isVisible());
    // Ending the screen adds TER 1 together with its own counts.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
    // The callback receives one line, and only once the screen ends.
    QCOMPARE(b.journaux,
             QStringList{QStringLiteral(
                 "2024/03/15 QCM : Animaux : Quel animal miaule ?  -> Faux : le chien / Possible : le chaton")});
    Clique(e->Btn(2));
    QVERIFY(!e->isVisible());
    QCOMPARE(e->result(), int(QDialog::Accepted));
    QVERIFY(b.media.appels.contains(QStringLiteral("ArreteMedias()")));
    // Closing with Btn(2) leaves the counters unchanged.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 2, 2, 1, 0)));
  }

  void autocorrectionAuClic() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[QUEST]Q¶[REP0]Fnon¶[REP1]Joui¶[AUTOCORRECTION]1¶"));
    Clique(e->EtiqReponse(0));
    // No comment: the struck answer stays in its place.
    QVERIFY(e->EtiqReponse(0)->isVisible());
    QCOMPARE(Encre(e->EtiqReponse(0)), Rouge);
    QVERIFY(e->EtiqReponse(0)->font().strikeOut());
    QCOMPARE(b.media.appels, QStringList{b.Son("echec")});
    QVERIFY(!e->Btn(1)->isVisible());
    QCOMPARE(e->EtiqRemarque()->text(), QStringLiteral("Il en reste 1 à trouver !"));
    Clique(e->EtiqReponse(1));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // Same counts as in click play, with one tap per answer and no judging button.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(1, 0, 1, 1, 1, 0)));
  }

  void passerAvecLaQuestion() {
    Banc b;
    auto e = b.Ouvre(QStringLiteral("[TITRE]P¶[QUEST]Q¶[REP0]Ja¶[REP1]Fb¶[REP2]Jc¶"));
    Clique(e->Btn(4));
    QCOMPARE(b.confirmation.questions, QStringList{QStringLiteral("On passe cet écran ?")});
    QVERIFY(e->Btn(4)->isVisible());
    b.confirmation.reponses = {true};
    Clique(e->Btn(4));
    // Both forgotten right answers turn Bordeaux, while the wrong one keeps Marine and is struck.
    QCOMPARE(Encre(e->EtiqReponse(0)), Bordeaux);
    QCOMPARE(Encre(e->EtiqReponse(2)), Bordeaux);
    QCOMPARE(Encre(e->EtiqReponse(1)), Marine);
    QVERIFY(e->EtiqReponse(1)->font().strikeOut());
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    // A skip counts PAS 1 and no TER, with two right answers expected and none found.
    QVERIFY(MemesCompteurs(CompteursModule, Attendus(0, 1, 2, 0, 0, 0)));
    QCOMPARE(b.journaux, QStringList{QStringLiteral("2024/03/15 QCM : P : Q  -> Oubli : a / Oubli : c")});
  }

  // Escape asks "On revient à l'accueil ?"; yes stops the module and adds nothing.
  void abandonner() {
    Banc b;
    auto e = b.Ouvre(Animaux);
    Clique(e->EtiqReponse(1));
    QTest::keyClick(e.get(), Qt::Key_Escape);
    QVERIFY(e->isVisible());
    b.confirmation.reponses = {true};
    Clique(e->Btn(3));
    QCOMPARE(b.confirmation.questions, QStringList(2, QStringLiteral("On revient à l'accueil ?")));
    QVERIFY(!e->isVisible());
    // The abandon is counted; it is set back to zero so that the next check proves nothing else
    // moved.
    QCOMPARE(CompteursModule.Abandon, 1);
    CompteursModule.Abandon = 0;
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));
    QVERIFY(b.journaux.isEmpty());
  }

  void exerciceVide_data() {
    QTest::addColumn<QString>("contenu");
    QTest::newRow("no question") << QStringLiteral("[TITRE]V¶[REP0]Ja¶");
    QTest::newRow("missing file") << QString();
  }
  void exerciceVide() {
    QFETCH(QString, contenu);
    Banc b;
    std::unique_ptr<ExoQCM> e;
    if (contenu.isEmpty()) {
      // The path has no CR LF and no file behind it, and the default constructor reads it.
      FichierCourant = QStringLiteral("[NOMFIC]") + b.exo + QStringLiteral("QCM_absent.txt");
      e = std::make_unique<ExoQCM>();
      e->show();
    } else {
      e = b.Ouvre(contenu);
    }
    QCOMPARE(b.dialogues.messages.size(), 1);
    QCOMPARE(b.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(b.dialogues.messages[0].titre, QStringLiteral("Veldomar - QCM"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    for (int i = 0; i < NombreReponsesQCM; ++i) QVERIFY(!e->EtiqReponse(i)->isVisible());
    Clique(e->Btn(2));
    // An empty exercise changes no counter and writes no journal line.
    QVERIFY(MemesCompteurs(CompteursModule, Compteurs{}));
    QVERIFY(b.journaux.isEmpty());
  }

  void repeterEtAide() {
    Banc b;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    EcritOctets(b.exo + QStringLiteral("miaou.wav"), "RIFF");
    EcritOctets(b.exo + QStringLiteral("TXT_aide.txt"), "[TITRE]Aide\r\n");
    auto e = b.Ouvre(Animaux + QStringLiteral("[SON]miaou.wav¶[LIEN]TXT_aide.txt¶"));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 6, 7}));
    QVERIFY(b.media.appels.isEmpty());
    Clique(e->Btn(6));
    QCOMPARE(b.media.appels, QStringList{QStringLiteral("JoueMedia(%1miaou.wav)").arg(b.exo)});
    Clique(e->Btn(7));
    Clique(e->Btn(7));
    // Each request holds key text; the first carries the help file's [NOMFIC].
    QCOMPARE(lecteur.recus.size(), 2);
    QVERIFY(lecteur.recus[0].contains(QStringLiteral("[NOMFIC]") + b.exo + QStringLiteral("TXT_aide.txt")));
    // Calling the reader leaves FichierCourant empty for the screen.
    QVERIFY(FichierCourant.isEmpty());
    b.confirmation.reponses = {true};
    Clique(e->Btn(4));
    // Off with the others once over.
    QVERIFY(!e->Btn(6)->isVisible() && !e->Btn(7)->isVisible());
    // The two help requests are added to the module's HLP count once the screen ends.
    QCOMPARE(CompteursModule.HLP, 2);
  }

  // The question first shown enlarged, in the text reader.
  void preConsigne() {
    Banc b;
    LecteurEspion lecteur(QStringLiteral("TXT"));
    auto e = b.Ouvre(QStringLiteral("[QUEST]Lis|bien¶[REP0]Ja¶[PRECONSIGNE]1¶"));
    QCOMPARE(lecteur.recus.size(), 1);
    // LitCle takes the [NOMFIC] value out of the request so that the file it names can be read.
    const QString document = LitFichier(LitCle(QStringLiteral("[NOMFIC]"), lecteur.recus[0]));
    QVERIFY2(document.contains(QStringLiteral("Lis")) && document.contains(QStringLiteral("bien")),
             qPrintable(document));
    QVERIFY(e->EtiqReponse(0)->isVisible());
  }

  // Layout in units, without and with a medium, windowed and full screen.
  void disposition_data() {
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("plein");
    QTest::newRow("no medium") << QString() << QString();
    QTest::newRow("no medium, full screen") << QString() << QStringLiteral("1");
    QTest::newRow("picture") << QStringLiteral("[IMG]large.png¶") << QString();
    QTest::newRow("document") << QStringLiteral("[RTF]RTF_doc.txt¶") << QString();
    QTest::newRow("document, full screen") << QStringLiteral("[RTF]RTF_doc.txt¶") << QStringLiteral("1");
    // A document that does not exist: the layout without a medium.
    QTest::newRow("missing medium") << QStringLiteral("[RTF]RTF_absent.txt¶") << QString();
  }
  void disposition() {
    QFETCH(QString, media);
    QFETCH(QString, plein);
    Banc b;
    // The picture is made here, 1000 by 100 pixels, so its 10:1 ratio fixes its height in the
    // frame.
    QImage image(1000, 100, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(b.exo + QStringLiteral("large.png")));
    EcritOctets(b.exo + QStringLiteral("RTF_doc.txt"), DocumentRTF);
    auto e = b.Ouvre(Animaux + media, plein);
    const double lc = e->UnitesY(e->LigneConsigne()->y());
    const double lb = e->UnitesY(e->LigneBasse()->y());
    const bool avecMedia = media.contains(QStringLiteral("large")) || media.contains(QStringLiteral("doc"));

    if (avecMedia) {
      QCOMPARE(e->Cadre(), QRectF(15, lc + 5, 970, 200));
      // Six equal rows below the frame: the question, then the five answer slots.
      const double g = (lb - (lc + 205)) / 6;
      QVERIFY(ProcheUnites(*e, e->EtiqQuestion(), QRectF(15, lc + 210, 970, g - 5)));
      for (int j = 0; j < NombreReponsesQCM; ++j) {
        const QRectF r(15, lc + 205 + g + 5 + g * j, 970, g - 5);
        QVERIFY(ProcheUnites(*e, e->EtiqReponse(j), r));
        QCOMPARE(e->EtiqCommentaireReponse(j)->geometry(), e->EtiqReponse(j)->geometry());
      }
    } else {
      QVERIFY(e->Cadre().isEmpty());
      // Without a frame, six rows fill the space from LigneConsigne to LigneBasse, and each answer
      // row is split between answer and comment.
      const double f = (lb - lc) / 6;
      QVERIFY(ProcheUnites(*e, e->EtiqQuestion(), QRectF(15, lc + 5, 970, f - 10)));
      for (int j = 0; j < NombreReponsesQCM; ++j) {
        const double haut = lc + f - 5 + 5 + f * j;
        QVERIFY(ProcheUnites(*e, e->EtiqReponse(j), QRectF(15, haut, 970, f / 2 - 5)));
        QVERIFY(ProcheUnites(*e, e->EtiqCommentaireReponse(j), QRectF(15, haut + f / 2 - 2, 970, f / 2 - 5)));
      }
    }
    // The last row stays above LigneBasse.
    QVERIFY(e->EtiqReponse(4)->geometry().bottom() <= e->LigneBasse()->y());
    QVERIFY(e->EtiqCommentaireReponse(4)->geometry().bottom() <= e->LigneBasse()->y());

    // Sizes follow the window: the question's font is [FS]5 (14 points) times the scale.
    QCOMPARE(e->PleinEcran(), plein == QLatin1String("1"));
    QCOMPARE(e->PoliceQuestion().pixelSize(), PixelsDePoints(14 * e->FacteurEchelle()));

    if (media.contains(QStringLiteral("large"))) {
      // A wide picture fills the frame's width at the frame's top.
      QVERIFY(e->Apercu()->isVisible());
      // The picture's height is 970 / 10 = 97 units.
      QVERIFY(ProcheUnites(*e, e->Apercu(), QRectF(15, lc + 5, 970, 97)));
      QVERIFY(!e->ZoneDocument());
    } else if (media.contains(QStringLiteral("RTF_doc"))) {
      QTextEdit* d = e->ZoneDocument();
      QVERIFY(d && d->isVisible() && d->isReadOnly());
      QVERIFY(ProcheUnites(*e, d, e->Cadre()));
      QCOMPARE(d->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
      const QString texte = d->toPlainText();
      QVERIFY2(texte.contains(QStringLiteral("Le château est au bord de la mer.")), qPrintable(texte));
      QVERIFY(!texte.contains(QStringLiteral("[TITRE]")));
      QVERIFY(!e->Apercu()->isVisible());
    } else {
      QVERIFY(!e->Apercu()->isVisible() && !e->ZoneDocument());
    }
  }

  // A medium that is neither a picture we can read nor a document: a clear word in its frame.
  void mediaIlisible() {
    Banc b;
    EcritOctets(b.exo + QStringLiteral("notes.doc"), "pas une image");
    auto e = b.Ouvre(Animaux + QStringLiteral("[IMG]notes.doc¶"));
    QVERIFY(!e->Cadre().isEmpty());
    QVERIFY(!e->Apercu()->isVisible());
    QVERIFY(e->AvisMedia()->isVisible());
    QVERIFY(e->AvisMedia()->text().contains(QStringLiteral("notes.doc")));
    // An unreadable medium is reported inside its frame, never in a message box.
    QVERIFY(b.dialogues.messages.isEmpty());
  }
};

// Builds the application and runs each private slot in order.
QTEST_MAIN(TstExoQCM)
#include "tst_exo_qcm.moc"
