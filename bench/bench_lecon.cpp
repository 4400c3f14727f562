// Starting a lesson: from the call a click on a lesson makes (LanceLecon) to its first screen
// exposed on an X server (Xvfb), against Info-ZIP's `unzip -o` of the same archive plus the time
// an empty window of 1024 x 576 takes to be exposed, in the same process. The three run in turns,
// round after round, in an order that changes each round; medians are compared per lesson.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/mediane.h"
#include "navigation/catalogue.h"
#include "navigation/enregistre_ecrans.h"
#include "navigation/utilisateur.h"
#include "screen_services/media_qt.h"
#include "screen_services/question.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Every question is answered "Oui" (leaving the screen ends the lesson); messages are printed,
// since one would mean the lesson did not start.
class Reponses : public ServiceDialogues, public ServiceConfirmation {
 public:
  void Message(const QString&, const QString& texte, Icone) override {
    std::fprintf(stderr, "message : %s\n", qPrintable(texte));
  }
  bool Question(const QString&, const QString&) override { return true; }
  std::optional<QString> Saisie(const QString&, const QString&, bool) override { return std::nullopt; }
  bool Confirme(const QString&, bool) override { return true; }
};

// Times from now to the first window exposed; while armed, closes every window that shows, so
// that a lesson whose first screens are documents (closing one opens the next) comes to its end.
class Chrono : public QObject {
 public:
  void Arme() {
    ms_ = -1;
    horloge_.start();
    qApp->installEventFilter(this);
  }
  void Desarme() { qApp->removeEventFilter(this); }
  double Ms() const { return ms_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* e) override {
    auto* fenetre = qobject_cast<QWindow*>(objet);
    if (e->type() == QEvent::Expose && fenetre && fenetre->isExposed() && !fermees_.contains(fenetre)) {
      if (ms_ < 0) ms_ = horloge_.nsecsElapsed() / 1e6;
      fermees_.insert(fenetre);
      // A window gone before its turn must not hide a new one made at the same address.
      connect(fenetre, &QObject::destroyed, this, [this, fenetre] { fermees_.remove(fenetre); });
      // The screen's own close box: a question is answered "Oui", the lesson stops.
      QTimer::singleShot(0, fenetre, [this, fenetre] {
        fermees_.remove(fenetre);
        fenetre->close();
      });
    }
    return false;
  }

 private:
  QElapsedTimer horloge_;
  QSet<QWindow*> fermees_;
  double ms_ = -1;
};

double Unzip(const QString& archive, const QString& dossier) {
  QDir(dossier).removeRecursively();
  QElapsedTimer h;
  h.start();
  QProcess p;
  p.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), dossier});
  p.waitForFinished(-1);
  return h.nsecsElapsed() / 1e6;
}

double FenetreVide(Chrono& chrono) {
  QWidget fenetre;
  fenetre.resize(1024, 576);
  QLabel etiquette(QStringLiteral("Fenêtre vide"), &fenetre);
  chrono.Arme();
  fenetre.show();
  while (chrono.Ms() < 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  chrono.Desarme();
  return chrono.Ms();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage : bench_lecon DOSSIER_PROGRAMME [tours=9] [partie du nom des leçons à mesurer]\n");
    return 2;
  }
  const int tours = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 9;
  QStandardPaths::setTestModeEnabled(true);

  // A copy of the program folder, so that the pupil's results land in a throw-away place.
  QTemporaryDir copie;
  const QString programme = copie.path() + QStringLiteral("/orvalis/");
  if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), QString::fromLocal8Bit(argv[1]), programme}) != 0)
    return 2;
  Reponses reponses;
  InstalleDialogues(&reponses);
  InstalleConfirmation(&reponses);
  InitialiseDossiers(programme);
  LitReglages();
  MediaQt media(programme + QStringLiteral("liborvalis_son.so"));
  media.Precharge();
  InstalleMedia(&media);
  EnregistreTousLesEcrans();
  Utilisateur.ID = QStringLiteral("mesure");
  Utilisateur.NOMFIC = QStringLiteral("USR_mesure");
  EcritFichier(DossierBilans + QStringLiteral("USR_mesure.txt"), QStringLiteral("[ID]mesure\r\n"));

  const QList<EntreeListe> cours = ChargeCours();
  if (cours.isEmpty()) return 2;
  ChoisitCours(cours.first());
  const QList<EntreeListe> lecons = ChargeLecons();
  const QString dossierUnzip = copie.path() + QStringLiteral("/unzip");
  Chrono chrono;

  double pire = 0;
  // A part of an archive name keeps only those lessons (to profile one).
  const QString filtre = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
  for (const EntreeListe& lecon : lecons) {
    if (!lecon.donnee.contains(filtre)) continue;
    const QString archive = DossierCours + QStringLiteral("mod/") + lecon.donnee;
    const auto lance = [&] {
      chrono.Arme();
      LanceLecon(lecon.donnee);
      chrono.Desarme();
      return chrono.Ms();
    };
    lance();  // the disk cache
    std::vector<double> tL, tU, tF;
    for (int i = 0; i < tours; ++i) {
      // Each round, the three in another order.
      const int ordre = i % 3;
      for (int k = 0; k < 3; ++k) {
        switch ((ordre + k) % 3) {
          case 0: tL.push_back(lance()); break;
          case 1: tU.push_back(Unzip(archive, dossierUnzip)); break;
          default: tF.push_back(FenetreVide(chrono)); break;
        }
      }
      if (tL.back() < 0) {
        std::fprintf(stderr, "%s : aucun écran ne s'est ouvert\n", qPrintable(lecon.donnee));
        return 1;
      }
    }
    const double l = Mediane(tL), u = Mediane(tU), f = Mediane(tF);
    const double ratio = l / (u + f);
    pire = std::max(pire, ratio);
    std::printf("%-22s leçon %6.1f ms | unzip %6.1f ms + fenêtre vide %6.1f ms | ratio %.2f\n",
                qPrintable(lecon.donnee), l, u, f, ratio);
  }
  InstalleMedia(nullptr);
  InstalleConfirmation(nullptr);
  InstalleDialogues(nullptr);
  std::printf("ratio début de leçon (la pire leçon) : %.2f (but <= 1.0)\n", pire);
  return 0;
}
