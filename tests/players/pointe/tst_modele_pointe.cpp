#include <QtTest>

#include "players/pointe/modele_pointe.h"
#include "screen_services/images.h"
#include "tests/aide_tests/reactions_test.h"
#include "tests/aide_tests/resultat_test.h"
#include "tests/aide_tests/services_test.h"

namespace {

// A target and a trap side by side, as the editor writes them.
const QString Deux = QStringLiteral("[TITRE]Deux¶[POINTS]0100/0100/0200/0200/2|0500/0100/0200/0200/0|¶");
// Two targets, a trap, and a trap over the middle of the first target.
const QString Carte = QStringLiteral(
    "[TITRE]Carte¶[POINTS]0100/0100/0200/0200/2|0600/0600/0200/0200/2|0500/0100/0200/0200/0|0150/0150/0050/0050/0|¶");
const QString Auto = QStringLiteral("[AUTOCORRECTION]1¶");

// A pointing model loaded from a file written on one line ("¶" for CR LF), prepared.
struct Banc {
  HorlogeTest horloge{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
  ModelePointe m;

  explicit Banc(const QString& fichier) {
    m.Charge(Lignes(fichier), QStringLiteral("/cours/exo/"));
    m.Prepare();
  }

  // Each zone as one letter: "." nothing shown, "c" marked, "j" target found, "f" trap chosen,
  // "m" target shown before play; upper case when frozen.
  QString Etats() const {
    QString e;
    for (const auto& z : m.Zones()) {
      QChar c = u'?';
      switch (z.sens) {
        case Sens::Neutre:
          c = z.marquee ? u'?' : u'.';
          break;
        case Sens::Choisi:
          c = u'c';
          break;
        case Sens::Juste:
          c = u'j';
          break;
        case Sens::Faux:
          c = u'f';
          break;
        case Sens::Montre:
          c = u'm';
          break;
        default:
          break;
      }
      const bool montree = z.sens != Sens::Neutre;
      if (montree != z.marquee) c = u'?';
      e += z.figee ? c.toUpper() : c;
    }
    return e;
  }

  // Plays "x,y" (a click at thousandths of the picture), "v" ("Vérifier"), "p" ("Passer"); the
  // sounds heard, "(seul)" when played without waiting.
  QStringList Joue(const QStringList& actions) {
    QStringList sons;
    for (const QString& a : actions) {
      if (a == QLatin1String("v") || a == QLatin1String("p")) {
        m.VerifieZones(a == QLatin1String("p"));
        continue;
      }
      const Reaction r = m.Pointe(QPointF(a.section(u',', 0, 0).toDouble(), a.section(u',', 1, 1).toDouble()));
      if (r.son != SonEffet::Aucun) sons << NomSon(r.son) + (r.ensuite ? QString() : QStringLiteral("(seul)"));
    }
    return sons;
  }
  QString Resultat() const { return Decrit(m.Points().Resultat()); }
};

QString Decrit(const QList<ZoneLue>& zones) {
  QStringList d;
  for (const ZoneLue& z : zones)
    d << QStringLiteral("%1/%2/%3/%4/%5")
             .arg(z.rect.x())
             .arg(z.rect.y())
             .arg(z.rect.width())
             .arg(z.rect.height())
             .arg(z.cible ? QStringLiteral("cible") : QStringLiteral("piège"));
  return d.join(QLatin1Char('|'));
}

}  // namespace

class TstModelePointe : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // What "[POINTS]" makes: a damaged entry is left out, never a crash nor a zone nobody can reach.
  void lectureZones_data() {
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("zones");
    QTest::newRow("editor, ending '|'") << "0125/0040/0200/0150/2|0500/0100/0200/0200/0|"
                                        << "125/40/200/150/cible|500/100/200/200/piège";
    QTest::newRow("any decimal number, point or comma")
        << "12.5/40/100,5/ 150 /2" << "12.5/40/100.5/150/cible";
    QTest::newRow("any other type is a trap") << "0/0/10/10/1|0/0/10/10/3|0/0/10/10/-2|0/0/10/10/2.0"
                                              << "0/0/10/10/piège|0/0/10/10/piège|0/0/10/10/piège|0/0/10/10/cible";
    QTest::newRow("empty entries left out") << "||0/0/10/10/2||" << "0/0/10/10/cible";
    QTest::newRow("fewer than five fields") << "0100/0100/0200/0200|0100/0100/0200|0/0/10/10/2"
                                            << "0/0/10/10/cible";
    QTest::newRow("a number that does not read")
        << "abc/0100/0200/0200/2|0100/0100/0200/0200/|0100/0100/0200/0200/x|0100/nan/0200/0200/2|0/0/10/10/0"
        << "0/0/10/10/piège";
    QTest::newRow("more than five fields: the first five") << "0/0/10/10/2/9" << "0/0/10/10/cible";
    QTest::newRow("no area: left out") << "0/0/0/10/2|0/0/10/-5/2|0/0/10/10/0" << "0/0/10/10/piège";
    QTest::newRow("partly outside: cut to the picture") << "-100/950/300/100/2" << "0/950/200/50/cible";
    QTest::newRow("wholly outside: left out") << "1000/0/100/100/2|0/-300/100/200/2" << "";
    QTest::newRow("no zone at all") << "|||" << "";
  }
  void lectureZones() {
    QFETCH(QString, points);
    QFETCH(QString, zones);
    QCOMPARE(Decrit(ZonesPointe(points)), zones);
  }

  void auPlus200Zones() {
    QString points;
    for (int i = 0; i < 250; ++i) points += QStringLiteral("%1/0/4/10/%2|").arg(i * 4).arg(i == 249 ? 2 : 0);
    const QList<ZoneLue> zones = ZonesPointe(points);
    QCOMPARE(zones.size(), MaxZones);
    QCOMPARE(zones.back().rect.x(), 199.0 * 4);
    Banc b(QStringLiteral("[POINTS]") + points + QStringLiteral("¶"));
    QCOMPARE(b.m.NombreZones(), MaxZones);
    QCOMPARE(b.m.Points().ATrouver(), 0);
  }

  // Fewer than 3 characters: empty. "|||" is not empty but has nothing to find.
  void exerciceVide_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("vide");
    QTest::newRow("no key") << QString("[TITRE]Rien¶") << true;
    QTest::newRow("two '|'") << QString("[POINTS]||¶") << true;
    QTest::newRow("three '|'") << QString("[POINTS]|||¶") << false;
  }
  void exerciceVide() {
    QFETCH(QString, fichier);
    QFETCH(bool, vide);
    ModelePointe m;
    m.Charge(Lignes(fichier), QStringLiteral("/e/"));
    QCOMPARE(m.ExerciceVide(), vide);
  }

  // What is drawn is what is clicked: at every size of window and every shape of picture, a
  // pixel whose centre is inside a zone's pixels reaches that zone, and its neighbour outside
  // does not.
  void pointsEnPixels_data() {
    QTest::addColumn<QSize>("cadre");   // the frame the picture is fitted into, in pixels
    QTest::addColumn<QSize>("image");   // the picture's own size
    QTest::newRow("window, wide picture") << QSize(993, 378) << QSize(800, 240);
    QTest::newRow("window, tall picture") << QSize(993, 378) << QSize(420, 480);
    QTest::newRow("full screen, wide picture") << QSize(1862, 709) << QSize(800, 240);
    QTest::newRow("full screen, tall picture") << QSize(1862, 709) << QSize(300, 900);
    QTest::newRow("small window, square picture") << QSize(311, 117) << QSize(640, 640);
  }
  void pointsEnPixels() {
    QFETCH(QSize, cadre);
    QFETCH(QSize, image);
    MesureImage mesure;
    mesure.largeur = image.width() * 15;
    mesure.hauteur = image.height() * 15;
    mesure.ratio = double(image.width()) / image.height();
    const QSize taille = RectangleImage(QRect(QPoint(), cadre), mesure).size();
    QVERIFY(!taille.isEmpty());
    // The picture keeps its proportions.
    QVERIFY(qAbs(double(taille.width()) / taille.height() - mesure.ratio) < 0.02 * mesure.ratio + 0.02);
    Banc b(Carte);
    const auto zoneDuPixel = [&](int x, int y) {
      return b.m.ZoneEn(VersMilliemes(QPointF(x + 0.5, y + 0.5), QSizeF(taille)));
    };
    // Zone 1 stands alone: every pixel around its edges.
    const QRect p = PixelsZone(b.m.Zones()[1].rect, taille);
    QVERIFY(!p.isEmpty());
    for (int x = p.left(); x <= p.right(); ++x) {
      QCOMPARE(zoneDuPixel(x, p.top()), 1);
      QCOMPARE(zoneDuPixel(x, p.bottom()), 1);
      QCOMPARE(zoneDuPixel(x, p.top() - 1), -1);
      QCOMPARE(zoneDuPixel(x, p.bottom() + 1), -1);
    }
    for (int y = p.top(); y <= p.bottom(); ++y) {
      QCOMPARE(zoneDuPixel(p.left(), y), 1);
      QCOMPARE(zoneDuPixel(p.right(), y), 1);
      QCOMPARE(zoneDuPixel(p.left() - 1, y), -1);
      QCOMPARE(zoneDuPixel(p.right() + 1, y), -1);
    }
    // The middle of the first target is the trap laid over it.
    const QRect piege = PixelsZone(b.m.Zones()[3].rect, taille);
    QCOMPARE(zoneDuPixel(piege.center().x(), piege.center().y()), 3);
    const QRect cible = PixelsZone(b.m.Zones()[0].rect, taille);
    QCOMPARE(zoneDuPixel(cible.left(), cible.top()), 0);
    // The corner pixels of the picture.
    QCOMPARE(zoneDuPixel(0, 0), -1);
    QCOMPARE(zoneDuPixel(taille.width() - 1, taille.height() - 1), -1);
  }

  // A point at thousandths of the picture: the later zone of the list where zones overlap.
  void zoneEn_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("zone");
    QTest::newRow("centre of the left half: none") << QPointF(250, 500) << -1;
    QTest::newRow("inside the target") << QPointF(120, 280) << 0;
    QTest::newRow("top left corner is in") << QPointF(100, 100) << 0;
    QTest::newRow("right edge is out") << QPointF(300, 200) << -1;
    QTest::newRow("overlap: the later zone") << QPointF(175, 175) << 3;
    QTest::newRow("the trap") << QPointF(699.9, 299.9) << 2;
    QTest::newRow("outside the picture") << QPointF(-5, 150) << -1;
  }
  void zoneEn() {
    QFETCH(QPointF, point);
    QFETCH(int, zone);
    Banc b(Carte);
    QCOMPARE(b.m.ZoneEn(point), zone);
  }

  // Whole plays: the zones as they end, the sounds, the result and the hint line.
  void parties_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("etats");
    QTest::addColumn<QStringList>("sons");
    QTest::addColumn<QString>("resultat");
    QTest::addColumn<QString>("indication");
    const QString enCours = QStringLiteral("Ferme ATR 1 TRO 0 ERR 0 HLP 0");
    QTest::newRow("a click outside every zone does nothing")
        << Deux << QStringList{"250,500"} << ".." << QStringList() << enCours
        << "Cliquez sur l'image pour encadrer la zone.";
    QTest::newRow("normal: marks, unmarks, nothing counted")
        << Deux << QStringList{"200,200", "600,200", "600,200"} << "c." << QStringList() << enCours
        << "Cliquez sur une zone pour la supprimer.";
    QTest::newRow("normal: trap and target, then a check ends the screen")
        << Deux << QStringList{"600,200", "200,200", "v"} << "JF" << QStringList()
        << "Fini ATR 1 TRO 1 ERR 1 HLP 0" << "";
    QTest::newRow("normal: a check with nothing marked counts nothing")
        << Deux << QStringList{"v"} << ".." << QStringList() << enCours << "Il en reste 1 à trouver !";
    // The trap judged stays frozen, the target can still be marked.
    QTest::newRow("normal: a wrong check, then the target")
        << Deux << QStringList{"600,200", "v", "600,200", "200,200", "v"} << "JF" << QStringList()
        << "Fini ATR 1 TRO 1 ERR 1 HLP 0" << "";
    QTest::newRow("normal: a check judges each mark once")
        << Carte << QStringList{"200,110", "v", "v", "700,700", "v"} << "JJ.." << QStringList()
        << "Fini ATR 2 TRO 2 ERR 0 HLP 0" << "";
    QTest::newRow("auto: the same trap twice is one error, the found target stays")
        << Carte + Auto << QStringList{"600,200", "600,200", "200,110", "200,110"} << "J.F." << QStringList{}
        << "Ferme ATR 2 TRO 1 ERR 1 HLP 0" << "Cliquez sur l'image pour encadrer la zone.";
    QTest::newRow("auto: the last target ends with the success sound, on its own")
        << Carte + Auto << QStringList{"175,175", "200,110", "700,700", "600,200"} << "JJ.F"
        << QStringList{"reussi(seul)"} << "Fini ATR 2 TRO 2 ERR 1 HLP 0" << "";
    QTest::newRow("auto then 'Passer': nothing counted again, targets left not shown")
        << Carte + Auto << QStringList{"200,110", "600,200", "p"} << "J.F." << QStringList()
        << "Passe ATR 2 TRO 1 ERR 1 HLP 0" << "";
    QTest::newRow("normal 'Passer' judges the marks") << Carte << QStringList{"600,200", "700,700", "p"}
                                                      << ".JF." << QStringList() << "Passe ATR 2 TRO 1 ERR 1 HLP 0"
                                                      << "";
    QTest::newRow("no zone, normal: the first check ends it")
        << QStringLiteral("[POINTS]|||¶") << QStringList{"500,500", "v"} << "" << QStringList()
        << "Fini ATR 0 TRO 0 ERR 0 HLP 0" << "";
    // With autocorrection there is no "Vérifier".
    QTest::newRow("no zone, auto: only a skip ends it")
        << QStringLiteral("[POINTS]|||¶") + Auto << QStringList{"500,500", "v"} << "" << QStringList()
        << "Ferme ATR 0 TRO 0 ERR 0 HLP 0" << "Cliquez sur l'image pour encadrer la zone.";
    QTest::newRow("no zone, auto: skipped") << QStringLiteral("[POINTS]|||¶") + Auto << QStringList{"v", "p"} << ""
                                            << QStringList() << "Passe ATR 0 TRO 0 ERR 0 HLP 0" << "";
    QTest::newRow("once over, clicks and checks change nothing")
        << Deux + Auto << QStringList{"200,200", "600,200", "v", "p"} << "J." << QStringList{"reussi(seul)"}
        << "Fini ATR 1 TRO 1 ERR 0 HLP 0" << "";
  }
  void parties() {
    QFETCH(QString, fichier);
    QFETCH(QStringList, actions);
    QFETCH(QString, etats);
    QFETCH(QStringList, sons);
    QFETCH(QString, resultat);
    QFETCH(QString, indication);
    Banc b(fichier);
    QCOMPARE(b.Joue(actions), sons);
    // Once over every zone is frozen: the letters of etats are then compared as frozen.
    QCOMPARE(b.Etats(), b.m.Termine() ? etats.toUpper() : etats);
    QCOMPARE(b.Resultat(), resultat);
    QCOMPARE(b.m.Indication(), indication);
    // No answer log for this kind, not even its heading.
    QVERIFY(b.m.Points().Resultat().journal.isEmpty());
    const auto& boutons = b.m.Points().BoutonsJeu();
    QCOMPARE(boutons.suite, b.m.Termine());
    QCOMPARE(boutons.icones, !b.m.Termine());
    QCOMPARE(boutons.verifier, !b.m.Termine() && !b.m.Autocorrection());
  }

  // "[MONTRER]": the targets are shown and nothing takes a click until "Commencer".
  void montrerPuisCommencer() {
    Banc b(Carte + QStringLiteral("[MONTRER]1¶"));
    QCOMPARE(b.Etats(), QStringLiteral("MM.."));
    QVERIFY(b.m.Points().BoutonsJeu().commencer && !b.m.Points().BoutonsJeu().icones);
    QVERIFY(b.Joue({"200,110", "v"}).isEmpty());
    QCOMPARE(b.Etats(), QStringLiteral("MM.."));
    b.m.Commence();
    QCOMPARE(b.Etats(), QStringLiteral("...."));
    QVERIFY(!b.m.Points().BoutonsJeu().commencer && b.m.Points().BoutonsJeu().verifier);
    b.Joue({"200,110"});
    QCOMPARE(b.Etats(), QStringLiteral("c..."));
  }

  // "Recommencer": the zones as at the start, counters at zero.
  void recommencer() {
    Banc b(Carte + Auto);
    b.Joue({"600,200", "200,110"});
    b.m.Initialise();
    b.m.Prepare();
    QCOMPARE(b.Etats(), QStringLiteral("...."));
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 2 TRO 0 ERR 0 HLP 0"));
    b.Joue({"600,200"});
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 2 TRO 0 ERR 1 HLP 0"));
  }

  // Without its picture: no zone, nothing counted, only "Suite".
  void sansImage() {
    Banc b(Carte);
    b.Joue({"200,110"});
    b.m.SansImage();
    QCOMPARE(b.m.NombreZones(), 0);
    QVERIFY(!b.m.EnJeu());
    QCOMPARE(b.Resultat(), QStringLiteral("Ferme ATR 0 TRO 0 ERR 0 HLP 0"));
    const auto& boutons = b.m.Points().BoutonsJeu();
    QVERIFY(boutons.suite && !boutons.icones && !boutons.verifier && !boutons.commencer);
  }
};

QTEST_MAIN(TstModelePointe)
#include "tst_modele_pointe.moc"
