#pragma once

// The pupil's actions written as words, so that a table of tests and the preview program say
// them the same way:
//   texte:CAPTION     taps the first visible button, answer or label that shows CAPTION (from the
//                     top of the screen, then from the left)
//   clic:NAME         taps the visible widget of that object name
//   saisie:NAME:TEXT  taps the visible widget of that object name and types TEXT
//   point:NAME:X:Y    taps the visible widget of that object name at X and Y thousandths of its
//                     width and height (a place on a picture)
//   touche:KEY        presses Tab, Return, Escape, Space, Left, Right, Up, Down, Home or End where the
//                     focus is
//   oui               the next question of the screen is answered "Oui"
//   pause:MS          lets the screen live MS milliseconds (for the preview only)

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class ConfirmationTest;
class EcranExercice;
class QWidget;

// Plays one action on the window ecran; what went wrong, or an empty text.
QString JoueAction(QWidget& ecran, const QString& action, ConfirmationTest& confirmation);

// Plays one list of actions per screen, in the order the screens show (a document opened from a
// screen is a screen too), while it lives. A screen that shows when no list is left, or that is
// still open once its list is played, is closed and told in Erreurs(): a test fails instead of
// hanging.
class JoueurEcrans : public QObject {
 public:
  JoueurEcrans(QList<QStringList> actions, ConfirmationTest& confirmation);
  ~JoueurEcrans() override;
  JoueurEcrans(const JoueurEcrans&) = delete;
  JoueurEcrans& operator=(const JoueurEcrans&) = delete;

  // The file name of each screen that showed, in order ("bilan" for the module's summary).
  const QStringList& Vus() const { return vus_; }
  const QStringList& Erreurs() const { return erreurs_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override;

 private:
  void Joue(EcranExercice* ecran, int numero);

  QList<QStringList> actions_;
  ConfirmationTest& confirmation_;
  QList<QPointer<EcranExercice>> montres_;
  QStringList vus_;
  QStringList erreurs_;
};
