#pragma once

// Fakes and helpers for the tests of screens: questions answered from a queue, documents
// "opened" into a list, readers that record what they were handed, and a way to act on the
// next modal window.

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

#include "archives_transfers/ui/ouverture.h"
#include "screen_services/lecteurs.h"
#include "screen_services/question.h"

// Answers the screens' questions from a queue (then "Non") and records them.
class ConfirmationTest : public ServiceConfirmation {
 public:
  ConfirmationTest() { InstalleConfirmation(this); }
  ~ConfirmationTest() override { InstalleConfirmation(nullptr); }
  bool Confirme(const QString& question, bool pleinEcran) override {
    questions << question;
    pleinEcrans << pleinEcran;
    if (reponses.empty()) return false;
    const bool r = reponses.front();
    reponses.pop_front();
    return r;
  }
  QStringList questions;
  QList<bool> pleinEcrans;
  std::deque<bool> reponses;
};

// Records the documents handed to the desktop.
class OuvertureTest : public ServiceOuverture {
 public:
  OuvertureTest() { InstalleOuverture(this); }
  ~OuvertureTest() override { InstalleOuverture(nullptr); }
  bool Ouvre(const QUrl& url) override {
    urls << url;
    return true;
  }
  QList<QUrl> urls;
};

// A reader registered for a genre that records the request each time it opens.
class LecteurEspion {
 public:
  explicit LecteurEspion(const QString& genre) {
    EnregistreLecteur(genre, [this](const DemandeEcran& d) { recues << d; });
  }
  ~LecteurEspion() { RetireLecteurs(); }
  QList<DemandeEcran> recues;
};

// The request of a screen opened on fichier, windowed unless plein.
inline DemandeEcran Demande(const QString& fichier, bool plein = false) {
  DemandeEcran d;
  d.fichier = fichier;
  d.pleinEcran = plein;
  return d;
}

// Closes a window a test gave up on; a dialog is rejected, since an exercise screen's close box
// asks before it closes.
inline void FermeFenetre(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

// Runs action on the next modal window of class T (a window already open is left alone), within
// about five seconds; then gives up so that a test fails instead of hanging.
template <typename T>
void SurProchaine(std::function<void(T*)> action, QWidget* sauf = nullptr) {
  auto* minuterie = new QTimer;
  auto essais = std::make_shared<int>(0);
  minuterie->setInterval(10);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, action, sauf, essais] {
    T* w = qobject_cast<T*>(QApplication::activeModalWidget());
    if ((w && w != sauf && w->isVisible()) || ++*essais > 500) {
      minuterie->stop();
      minuterie->deleteLater();
      if (w && w != sauf)
        action(w);
      else if (QWidget* autre = QApplication::activeModalWidget(); autre && autre != sauf)
        FermeFenetre(autre);
    }
  });
  minuterie->start();
}

// Clicks the centre of a widget, as a tap would.
inline void Clique(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Runs action on the modal screen of class E once it is in front and pret holds for it (the
// screens of a module open one after the other); gives up after about five seconds, closing
// whatever is open, so that a test fails instead of hanging.
template <typename E>
void QuandEcran(std::function<bool(E*)> pret, std::function<void(E*)> action) {
  auto* minuterie = new QTimer;
  auto essais = std::make_shared<int>(0);
  minuterie->setInterval(10);
  QObject::connect(minuterie, &QTimer::timeout, [minuterie, pret, action, essais] {
    auto* e = qobject_cast<E*>(QApplication::activeModalWidget());
    const bool enFace = e && e->isVisible() && pret(e);
    if (!enFace && ++*essais <= 500) return;
    minuterie->stop();
    minuterie->deleteLater();
    if (enFace)
      action(e);
    else if (QWidget* autre = QApplication::activeModalWidget())
      FermeFenetre(autre);
  });
  minuterie->start();
}
