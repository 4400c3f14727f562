#pragma once

// What the tests of the screens share: a program folder with fakes for sounds, questions,
// messages and the clock, the effect sounds in its resources, and screens opened on files of a
// course's "exo/" folder. Header only: for tests that link the screens.

#include <QDir>
#include <QImage>
#include <QTest>
#include <memory>

#include "screen_services/ecran_exercice.h"
#include "screen_services/lecteurs.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"
#include "tests/screen_services/faux_ecrans.h"
#include "text_data/reglages.h"

struct BancEcran {
  DialoguesTest dialogues;
  ProgrammeTest programme;
  MediaTest media;
  ConfirmationTest confirmation;
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  QString exo;

  BancEcran() {
    PleinEcranDefaut = false;
    AvecClavier = false;
    DossierCours = programme.dossier() + QStringLiteral("Bases/cours/");
    exo = DossierCours + QStringLiteral("exo/");
    for (const char* dossier : {"exo", "img", "son"}) QDir().mkpath(DossierCours + QLatin1String(dossier));
    for (SonEffet son : {SonEffet::Reussi, SonEffet::Echec, SonEffet::Possible, SonEffet::Annule})
      EcritOctets(FichierSon(son), "RIFF");
  }
  ~BancEcran() {
    RetireLecteurs();
    PleinEcranDefaut = false;
    AvecClavier = false;
    DossierCours.clear();
  }
  BancEcran(const BancEcran&) = delete;
  BancEcran& operator=(const BancEcran&) = delete;

  // Writes a file of exo ("¶" for CR LF); its path.
  QString Ecrit(const QString& nom, const QString& contenu) const {
    EcritFichier(exo + nom, Lignes(contenu));
    return exo + nom;
  }

  // A screen of kind E on a file of exo written with contenu, shown and in front.
  template <typename E>
  std::unique_ptr<E> Ouvre(const QString& nom, const QString& contenu, bool plein = false) const {
    auto e = std::make_unique<E>(nullptr, Demande(Ecrit(nom, contenu), plein));
    e->show();
    e->activateWindow();
    if (!QTest::qWaitForWindowActive(e.get())) qWarning("fenêtre non active");
    return e;
  }

  // The one effect sound of each kind in the resources.
  static QString FichierSon(SonEffet son) { return DossierRessources + NomSon(son) + QStringLiteral("01.wav"); }
  // What MediaTest records for it: played on its own, or waited for.
  static QString Son(SonEffet son, bool attendu) {
    return QStringLiteral("JoueSon(%1, %2)")
        .arg(FichierSon(son), attendu ? QStringLiteral("true") : QStringLiteral("false"));
  }
};

// The standard buttons a screen shows, by index.
inline QList<int> BoutonsVisibles(const EcranExercice& e) {
  QList<int> v;
  for (int i = 0; i < EcranExercice::NombreBoutons; ++i)
    if (!e.Btn(i)->isHidden()) v << i;
  return v;
}

// A reader asks nothing on Escape and stays open, then closes with touche, its sounds stopped.
// A helper that checks: its caller stops when QTest::currentTestFailed().
inline void VerifieTouchesLecteur(EcranExercice& lecteur, const BancEcran& banc, Qt::Key touche) {
  QTest::keyClick(&lecteur, Qt::Key_Escape);
  QVERIFY(lecteur.isVisible());
  QVERIFY(banc.confirmation.questions.isEmpty());
  QTest::keyClick(&lecteur, touche);
  QVERIFY(!lecteur.isVisible());
  QCOMPARE(banc.media.appels, QStringList{QStringLiteral("ArreteMedias()")});
}

// A picture of one colour.
inline bool EcritImage(const QString& chemin, const QSize& taille = QSize(40, 30),
                       const QColor& couleur = QColor(0x33, 0x99, 0x33)) {
  QImage image(taille, QImage::Format_RGB32);
  image.fill(couleur);
  return image.save(chemin);
}
