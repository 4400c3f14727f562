#include <QListWidget>
#include <QtTest>

#include "players/dictee/ecran_dictee.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "tests/aide_tests/banc_ecran.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

const QString Fichier = QStringLiteral("[TITRE]Animaux¶[MOT00]{ch}at¶[IMG00]chat.png¶[SON00]chat.wav¶"
                                       "[MOT01]été¶[STYLE01]Autovalidation¶");

QString Boites(const ExoDicteeMots& e) {
  QString b;
  for (int i = 0; i < e.NombreLettres(); ++i) b += e.EtiqLettre(i)->text();
  return b;
}

// Characters typed on the physical keyboard, accented ones included, as the window gets them.
void Tape(QWidget* w, const QString& texte) {
  for (QChar c : texte) {
    const int code = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
    QKeyEvent appui(QEvent::KeyPress, code, Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, code, Qt::NoModifier, QString(c));
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &relache);
  }
}

}  // namespace

class TstEcranDictee : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The boxes in a centred row under the picture, the cursor on the first letter to type, the
  // word heard at once; "Ecouter" plays it again.
  void disposition_data() {
    QTest::addColumn<bool>("plein");
    QTest::newRow("windowed") << false;
    QTest::newRow("full screen") << true;
  }
  void disposition() {
    QFETCH(bool, plein);
    BancEcran banc;
    QVERIFY(EcritImage(banc.exo + QStringLiteral("chat.png"), QSize(300, 200)));
    EcritOctets(banc.exo + QStringLiteral("chat.wav"), "RIFF");
    auto e = banc.Ouvre<ExoDicteeMots>(QStringLiteral("DIM_animaux.txt"), Fichier, plein);
    QCOMPARE(e->windowTitle(), QStringLiteral("Veldomar - Dictée de mots"));
    QCOMPARE(Boites(*e), QStringLiteral("ch\u2022\u2022"));
    QVERIFY(e->Cadre()->isVisible());
    QVERIFY(e->Cadre()->geometry().bottom() < e->EtiqLettre(0)->y());
    const int gauche = e->EtiqLettre(0)->x();
    const int droite = e->EtiqLettre(3)->geometry().right();
    QVERIFY(qAbs((gauche + droite) / 2 - e->Scene()->width() / 2) <= e->EtiqLettre(0)->width());
    QCOMPARE(e->EtiqLettre(2)->Fond(), ExoDicteeMots::FondCurseur());
    QVERIFY(e->EtiqLettre(2)->accessibleName().contains(QStringLiteral("curseur")));
    QCOMPARE(e->EtiqLettre(0)->Couleur(), QColor(0x00, 0x00, 0x80));
    QCOMPARE(e->Btn(EcranExercice::BtnRepeter)->text(), QStringLiteral("Ecouter"));
    QVERIFY(e->Btn(EcranExercice::BtnRepeter)->isVisible());
    QVERIFY(banc.media.appels.join(QLatin1Char('\n')).contains(QStringLiteral("chat.wav")));
    QCOMPARE(BoutonsVisibles(*e), (QList<int>{3, 4, 6}));
  }

  // From the keys alone: letters typed, a tap-free cursor with the arrows, Enter to check and
  // go on, the second word letter by letter with an accent.
  void auClavier() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDicteeMots>(QStringLiteral("DIM_animaux.txt"), Fichier);
    Tape(e.get(), QStringLiteral("ot"));
    QVERIFY(e->Btn(EcranExercice::BtnVerifier)->isVisible());
    QTest::keyClick(e.get(), Qt::Key_Return);
    QVERIFY(banc.media.appels.contains(BancEcran::Son(SonEffet::Echec, true)));
    QCOMPARE(e->Poubelle()->count(), 1);
    QVERIFY(e->Poubelle()->isVisible());
    QCOMPARE(e->Modele().Curseur(), 2);
    QTest::keyClick(e.get(), Qt::Key_Backspace);
    QCOMPARE(e->Modele().Curseur(), 2);
    Tape(e.get(), QStringLiteral("a"));
    QCOMPARE(Boites(*e), QStringLiteral("chat"));
    // Enter checks and goes on to the next word in one press.
    QTest::keyClick(e.get(), Qt::Key_Return);
    QCOMPARE(e->Modele().Numero(), 1);
    Tape(e.get(), QStringLiteral("et"));
    QCOMPARE(e->EtiqLettre(0)->Couleur(), QColor(0x80, 0x00, 0x00));
    QTest::keyClick(e.get(), Qt::Key_Left);
    QTest::keyClick(e.get(), Qt::Key_Left);
    Tape(e.get(), QStringLiteral("é"));
    QCOMPARE(e->EtiqLettre(0)->Couleur(), QColor(0x00, 0x80, 0x00));
    // The cursor skips the letters already right.
    QCOMPARE(e->Modele().Curseur(), 2);
    Tape(e.get(), QStringLiteral("é"));
    QVERIFY(e->Btn(EcranExercice::BtnSuite)->isVisible());
    QTest::keyClick(e.get(), Qt::Key_Return);
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Fini ATR 2 TRO 2 ERR 1 HLP 0"));
  }

  // The on-screen keyboard types accented letters, its arrows move the cursor and its erase
  // key starts the word again; a tap on a box puts the cursor there.
  void clavierEcranEtTouches() {
    BancEcran banc;
    AvecClavier = true;
    auto e = banc.Ouvre<ExoDicteeMots>(QStringLiteral("DIM_animaux.txt"),
                                       QStringLiteral("[MOT00]pâté¶[STYLE00]Autovalidation¶"));
    ClavierEcran* clavier = e->findChild<ClavierEcran*>();
    QVERIFY(clavier && clavier->isVisible());
    const auto touche = [clavier](const QString& texte) {
      for (int i = 0; i < 40; ++i)
        if (clavier->Touche(i)->text() == texte) return clavier->Touche(i);
      return static_cast<BoutonTexte*>(nullptr);
    };
    Clique(touche(QStringLiteral("p")));
    Clique(touche(QStringLiteral("â")));
    QCOMPARE(Boites(*e), QStringLiteral("pâ\u2022\u2022"));
    Clique(e->EtiqLettre(3));
    QCOMPARE(e->Modele().Curseur(), 3);
    Clique(touche(QStringLiteral("é")));
    Clique(clavier->FlecheGauche());
    QCOMPARE(e->Modele().Curseur(), 2);
    Clique(clavier->Effacer());
    QCOMPARE(Boites(*e), QString(4, Puce));
    QCOMPARE(e->Modele().Presentes(), 2);
    for (const char* t : {"p", "â", "t", "é"}) Clique(touche(QString::fromUtf8(t)));
    QVERIFY(e->Btn(EcranExercice::BtnSuite)->isVisible());
    QVERIFY(!clavier->isVisible());
  }

  // A file without words: the message, then "Suite" closes it and nothing is counted, as on
  // every screen (a missing file is no finished screen).
  void exerciceVide() {
    BancEcran banc;
    auto e = banc.Ouvre<ExoDicteeMots>(QStringLiteral("DIM_vide.txt"), QStringLiteral("[TITRE]Rien¶"));
    QCOMPARE(banc.dialogues.messages.size(), 1);
    QCOMPARE(banc.dialogues.messages[0].texte, QStringLiteral("Exercice vide !"));
    QCOMPARE(BoutonsVisibles(*e), QList<int>{2});
    Clique(e->Btn(EcranExercice::BtnSuite));
    QVERIFY(!e->isVisible());
    QCOMPARE(Decrit(e->Resultat()), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
  }

  // The instruction is first shown enlarged over the screen; the first word is heard after it.
  void consigneAgrandie() {
    BancEcran banc;
    QStringList vus;
    EnregistreLecteur(QStringLiteral("TXT"), [&vus, &banc](const DemandeEcran& d) {
      vus << LitFichier(d.fichier);
      vus << QString::number(banc.media.appels.size());
    });
    EcritOctets(banc.exo + QStringLiteral("chat.wav"), "RIFF");
    auto e = banc.Ouvre<ExoDicteeMots>(QStringLiteral("DIM_c.txt"),
                                       QStringLiteral("[CONSIGNE]Écoute bien.¶[MOT00]chat¶[SON00]chat.wav¶"));
    QCOMPARE(e->NombreLettres(), 4);
    QTRY_COMPARE(vus.size(), 2);
    QVERIFY(vus[0].contains(QStringLiteral("Écoute bien.")));
    QCOMPARE(vus[1], QStringLiteral("0"));
    QVERIFY(banc.media.appels.join(QLatin1Char('\n')).contains(QStringLiteral("chat.wav")));
  }
};

QTEST_MAIN(TstEcranDictee)
#include "tst_ecran_dictee.moc"
