/*
 * Turns action words into clicks and key presses on live widgets, and plays one list of actions on
 * each exercise window the first time it shows. JoueAction splits an action on colons, looks for
 * its target among the visible widgets of the same window, acts on it, then processes pending
 * events. JoueurEcrans watches Show events across the whole application, records each new
 * top-level EcranExercice, and schedules Joue for it on a zero timer. Joue plays the list whose
 * index is the screen's rank of appearance, logs each problem in erreurs_, and closes with
 * reject() any screen left without a list or still open at the end.
 */
#include "tests/aide_tests/actions_ecran.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "tests/screen_services/faux_ecrans.h"

namespace {

// BoutonTexte is checked before QAbstractButton; any other widget has an empty text here.
QString TexteDe(const QWidget* w) {
  if (const auto* b = qobject_cast<const BoutonTexte*>(w)) return b->text();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

// The first visible button showing caption, in reading order; equal places keep the order of
// creation.
QWidget* ParTexte(QWidget& ecran, const QString& caption) {
  QList<QWidget*> trouves;
  for (QWidget* w : ecran.findChildren<QWidget*>())
    if (w->isVisible() && w->window() == ecran.window() && TexteDe(w) == caption) trouves << w;
  std::stable_sort(trouves.begin(), trouves.end(), [&ecran](const QWidget* a, const QWidget* b) {
    const QPoint pa = a->mapTo(&ecran, QPoint());
    const QPoint pb = b->mapTo(&ecran, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  // value(0) gives nullptr when nothing matched.
  return trouves.value(0);
}

QWidget* ParNom(QWidget& ecran, const QString& nom) {
  QWidget* w = ecran.findChild<QWidget*>(nom);
  // A hidden widget gives nullptr too, so the caller reports it as not visible.
  return w && w->isVisible() ? w : nullptr;
}

int Touche(const QString& nom) {
  if (nom == QLatin1String("Tab")) return Qt::Key_Tab;
  if (nom == QLatin1String("Return")) return Qt::Key_Return;
  if (nom == QLatin1String("Escape")) return Qt::Key_Escape;
  if (nom == QLatin1String("Space")) return Qt::Key_Space;
  if (nom == QLatin1String("Left")) return Qt::Key_Left;
  if (nom == QLatin1String("Right")) return Qt::Key_Right;
  if (nom == QLatin1String("Home")) return Qt::Key_Home;
  if (nom == QLatin1String("End")) return Qt::Key_End;
  if (nom == QLatin1String("Up")) return Qt::Key_Up;
  if (nom == QLatin1String("Down")) return Qt::Key_Down;
  // Any other name gives 0, which JoueAction reports as an unknown key.
  return 0;
}

}  // namespace

QString JoueAction(QWidget& ecran, const QString& action, ConfirmationTest& confirmation) {
  // The verb is the text before the first colon; reste keeps every later colon, so saisie can
  // split again and its TEXT may itself contain colons.
  const QString verbe = action.section(QLatin1Char(':'), 0, 0);
  const QString reste = action.section(QLatin1Char(':'), 1);
  if (verbe == QLatin1String("texte")) {
    QWidget* w = ParTexte(ecran, reste);
    if (!w) return QStringLiteral("rien de visible ne montre « %1 »").arg(reste);
    Clique(w);
  } else if (verbe == QLatin1String("clic") || verbe == QLatin1String("saisie")) {
    const QString nom = reste.section(QLatin1Char(':'), 0, 0);
    QWidget* w = ParNom(ecran, nom);
    if (!w) return QStringLiteral("pas de « %1 » visible").arg(nom);
    Clique(w);
    // The click comes first so that the field has focus before the typing starts.
    if (verbe == QLatin1String("saisie")) QTest::keyClicks(w, reste.section(QLatin1Char(':'), 1));
  } else if (verbe == QLatin1String("point")) {
    const QString nom = reste.section(QLatin1Char(':'), 0, 0);
    bool okX = false;
    bool okY = false;
    const double x = reste.section(QLatin1Char(':'), 1, 1).toDouble(&okX);
    const double y = reste.section(QLatin1Char(':'), 2, 2).toDouble(&okY);
    if (!okX || !okY) return QStringLiteral("point illisible « %1 »").arg(reste);
    QWidget* w = ParNom(ecran, nom);
    if (!w) return QStringLiteral("pas de « %1 » visible").arg(nom);
    // Thousandths are scaled to pixels and clamped to the last pixel: X = 1000 on a widget 400
    // pixels wide gives 400, clamped to 399.
    const QPoint ici(qMin(int(x * w->width() / 1000), w->width() - 1), qMin(int(y * w->height() / 1000), w->height() - 1));
    QTest::mouseClick(w, Qt::LeftButton, {}, ici);
  } else if (verbe == QLatin1String("touche")) {
    const int touche = Touche(reste);
    if (!touche) return QStringLiteral("touche inconnue « %1 »").arg(reste);
    QWidget* cible = QApplication::focusWidget();
    // Falls back to ecran when no widget has focus or the focus is in another window.
    if (!cible || cible->window() != ecran.window()) cible = &ecran;
    QTest::keyClick(cible, static_cast<Qt::Key>(touche));
  } else if (verbe == QLatin1String("oui")) {
    // Only queues the answer; the question it answers is asked later.
    confirmation.reponses.push_back(true);
  } else if (verbe == QLatin1String("pause")) {
    // An unreadable MS gives 0.
    QTest::qWait(reste.toInt());
  } else {
    return QStringLiteral("action inconnue");
  }
  // Each action's events are delivered before the next action looks for its widgets.
  QApplication::processEvents();
  return {};
}

JoueurEcrans::JoueurEcrans(QList<QStringList> actions, ConfirmationTest& confirmation)
    : actions_(std::move(actions)), confirmation_(confirmation) {
  // Installed on the application, so the Show events of every object pass through eventFilter.
  qApp->installEventFilter(this);
}

JoueurEcrans::~JoueurEcrans() { qApp->removeEventFilter(this); }

bool JoueurEcrans::eventFilter(QObject* objet, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* ecran = qobject_cast<EcranExercice*>(objet);
  // montres_ makes only a screen's first show count; a screen hidden and shown again is not played
  // a second time.
  if (!ecran || !ecran->isWindow() || montres_.contains(ecran)) return false;
  montres_ << ecran;
  const QString fichier = QFileInfo(ecran->Demande().fichier).fileName();
  // A screen whose request names no file is logged as "bilan".
  vus_ << (fichier.isEmpty() ? QStringLiteral("bilan") : fichier);
  // Played from the screen's own event loop, once it is up.
  const int numero = static_cast<int>(vus_.size()) - 1;
  QTimer::singleShot(0, ecran, [this, ecran, numero] { Joue(ecran, numero); });
  return false;
}

void JoueurEcrans::Joue(EcranExercice* ecran, int numero) {
  // The screen may close and be deleted during an action; garde then becomes null, and it is
  // checked before each step.
  const QPointer<EcranExercice> garde(ecran);
  const QString nom = QStringLiteral("écran %1 (%2)").arg(numero + 1).arg(vus_[numero]);
  if (numero >= actions_.size()) {
    erreurs_ << nom + QStringLiteral(" : aucune action prévue");
    // Closing the screen keeps the test from waiting on a screen that has no actions.
    ecran->reject();
    return;
  }
  for (const QString& action : std::as_const(actions_[numero])) {
    if (!garde || !garde->isVisible()) {
      erreurs_ << nom + QStringLiteral(" : fermé avant « %1 »").arg(action);
      return;
    }
    const QString erreur = JoueAction(*garde, action, confirmation_);
    // A failed action is logged, and the actions after it are still played.
    if (!erreur.isEmpty()) erreurs_ << nom + QStringLiteral(" : %1 : %2").arg(action, erreur);
  }
  if (garde && garde->isVisible()) {
    erreurs_ << nom + QStringLiteral(" : encore ouvert après ses actions");
    // A screen still open after its last action is closed so that the test ends instead of
    // hanging.
    garde->reject();
  }
}
