/*
 * Puts yes/no questions to the user through a replaceable service. DemandeConfirmation turns a
 * question number into its text and, when that text is not empty, asks the installed
 * ServiceConfirmation. The default service opens a modal Msagbox over the active window and
 * returns the box's answer. Msagbox sizes itself from the screen and places its label and two text
 * buttons on a grid of layout units scaled to pixels. It records the answer in reponse_ before
 * closing, so the caller of exec() can read it.
 */
#include "screen_services/question.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "screen_services/survol.h"
#include "text_data/reglages.h"

namespace {

// The modal dialog comes first, so a question raised from inside another dialog opens over that
// dialog; otherwise the active window is used, which may be null.
QWidget* FenetreActive() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

class ConfirmationMsagbox : public ServiceConfirmation {
 public:
  bool Confirme(const QString& question, bool pleinEcran) override {
    Msagbox boite(question, pleinEcran, FenetreActive());
    boite.exec();
    return boite.Reponse();
  }
};

// A static default that InstalleConfirmation can always return to, so g_confirmation is never null
// and Confirmation() can dereference it without a check.
ConfirmationMsagbox g_msagbox;
ServiceConfirmation* g_confirmation = &g_msagbox;

}  // namespace

ServiceConfirmation& Confirmation() { return *g_confirmation; }
void InstalleConfirmation(ServiceConfirmation* service) { g_confirmation = service ? service : &g_msagbox; }

QString QuestionConfirmation(int numero) {
  switch (numero) {
    case 1:
      return QStringLiteral("On recommence cet exercice ?");
    case 2:
      return QStringLiteral("On passe cet écran ?");
    case 3:
      return QStringLiteral("On revient à l'accueil ?");
    default:
      return {};
  }
}

bool DemandeConfirmation(int numero, bool pleinEcran) {
  const QString question = QuestionConfirmation(numero);
  bool oui = false;
  // A number with no question shows nothing and counts as "Non".
  if (!question.isEmpty()) oui = Confirmation().Confirme(question, pleinEcran);
  return oui;
}

Msagbox::Msagbox(const QString& question, bool pleinEcran, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Msagbox"));
  setWindowTitle(TitreAppli);
  setModal(true);
  // A question to answer: nothing to shrink or enlarge.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  ColoreFond(this, Couleurs::FondQuestion);

  // Without a parent the primary screen is used; with no screen at all, an empty size goes to
  // TailleQuestion.
  QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
  const QSize taille = TailleQuestion(ecran ? ecran->geometry().size() : QSize(), pleinEcran);
  setFixedSize(taille);
  // The 14-point font grows or shrinks with the box's height measured against HauteurQuestion.
  const double facteur = taille.height() / static_cast<double>(HauteurQuestion);
  const QFont police = PoliceEcran(QStringLiteral("Arial"), 14, false, facteur);
  // pxX and pxY map layout units onto this box's pixels, rounded; uX and uY map pixel sizes back
  // to units.
  const auto pxX = [&taille](double u) {
    return static_cast<int>(std::lround(u * taille.width() / UnitesLargeur));
  };
  const auto pxY = [&taille](double u) {
    return static_cast<int>(std::lround(u * taille.height() / UnitesHauteur));
  };
  const auto uX = [&taille](int px) { return px * UnitesLargeur / taille.width(); };
  const auto uY = [&taille](int px) { return px * UnitesHauteur / taille.height(); };

  survol_ = new SurvolBoutons(this);
  oui_ = new BoutonTexte(QString(), this);
  oui_->setObjectName(QStringLiteral("Btn_Oui"));
  non_ = new BoutonTexte(QString(), this);
  non_->setObjectName(QStringLiteral("Btn_Non"));
  for (BoutonTexte* b : {oui_, non_}) {
    b->setFont(police);
    survol_->Ajoute(b);
  }
  oui_->FixeTexte(QStringLiteral("Oui"));
  non_->FixeTexte(QStringLiteral("Non"));
  connect(oui_, &BoutonTexte::clique, this, [this] { Repond(true); });
  connect(non_, &BoutonTexte::clique, this, [this] { Repond(false); });

  // The widths are read only after FixeTexte has set each button's words.
  const double largeurOui = uX(oui_->width());
  const double largeurNon = uX(non_->width());
  const double hauteurOui = uY(oui_->height());
  const double hautBoutons = UnitesHauteur - hauteurOui - 45;
  // The left edge centres both buttons plus 200 units, and "Non" starts 150 units after "Oui"
  // ends. For example, two 100-unit buttons give a left edge of (UnitesLargeur - 400) / 2.
  const double gaucheOui = (UnitesLargeur - largeurOui - largeurNon - 200) / 2;
  oui_->move(pxX(gaucheOui), pxY(hautBoutons));
  non_->move(pxX(gaucheOui + largeurOui + 150), pxY(hautBoutons));

  texte_ = new QLabel(question, this);
  texte_->setObjectName(QStringLiteral("Etiq_texte"));
  texte_->setTextFormat(Qt::PlainText);
  texte_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  texte_->setWordWrap(true);
  texte_->setFont(police);
  // Each edge is rounded on its own and the size is taken as a difference of edges, so the label
  // ends exactly on the pixel its end unit maps to.
  texte_->setGeometry(pxX(15), pxY(35), pxX(985) - pxX(15), pxY(35 + 455 - hauteurOui) - pxY(35));
  // The text's box reaches below the top of the buttons: they stay above it to get the clicks.
  oui_->raise();
  non_->raise();
  setAccessibleName(question);
  // Neither answer is chosen before Tab: a stray Space answers nothing.
  setFocus(Qt::OtherFocusReason);
}

void Msagbox::keyPressEvent(QKeyEvent* event) {
  // Shift is allowed so that both o and O answer, and auto-repeat is ignored so a held key answers
  // only once. Any other key, Escape included, goes to QDialog, where a rejection leaves reponse_
  // false.
  const bool lettre = (event->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier && !event->isAutoRepeat();
  if (lettre && (event->key() == Qt::Key_O || event->key() == Qt::Key_N)) {
    Repond(event->key() == Qt::Key_O);
    return;
  }
  QDialog::keyPressEvent(event);
}

void Msagbox::Repond(bool oui) {
  // Set before accept or reject: exec() returns as soon as either is called, and the caller then
  // reads Reponse().
  reponse_ = oui;
  if (oui)
    accept();
  else
    reject();
}
