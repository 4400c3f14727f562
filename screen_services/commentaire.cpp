/*
 * Builds a modal comment dialog sized from the screen by TailleCommentaire, with its layout
 * written in units (UnitesLargeur across, 150 down) and converted to pixels. The read-only text
 * box fills the room above a "Suite" button that accepts the dialog, and closing clears the text.
 */
#include "screen_services/commentaire.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "screen_services/survol.h"
#include "text_data/texte_balise.h"

namespace {

constexpr double UnitesHauteurCommentaire = 150.0;

}  // namespace

Commentaire::Commentaire(const QString& commentaire, bool pleinEcran, QWidget* parent)
    : QDialog(parent), pleinEcran_(pleinEcran) {
  setObjectName(QStringLiteral("Commentaire"));
  setWindowTitle(QStringLiteral("Commentaires"));
  setModal(true);
  QString texte = commentaire;
  // A '|' in the comment text marks a line break.
  texte.replace(QLatin1Char('|'), QLatin1Char('\n'));

  QScreen* ecran = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // With no parent and no primary screen, an empty size goes to TailleCommentaire.
  const QSize taille = TailleCommentaire(ecran ? ecran->geometry().size() : QSize(), pleinEcran_);
  setFixedSize(taille);
  const double facteur = taille.height() / HauteurCommentaireFenetre();
  const auto pxX = [&taille](double u) {
    return static_cast<int>(std::lround(u * taille.width() / UnitesLargeur));
  };
  const auto pxY = [&taille](double u) {
    return static_cast<int>(std::lround(u * taille.height() / UnitesHauteurCommentaire));
  };
  const auto uY = [&taille](int px) { return px * UnitesHauteurCommentaire / taille.height(); };

  survol_ = new SurvolBoutons(this);
  QFont italique = PoliceEcran(QStringLiteral("Arial"), 14, false, facteur);
  italique.setItalic(true);
  suite_ = new BoutonTexte(QString(), this);
  suite_->setObjectName(QStringLiteral("Btn_Suite"));
  suite_->setFont(italique);
  // The italic font is set before the caption so that the button is sized to the italic text.
  suite_->FixeTexte(QStringLiteral("Suite"));
  survol_->Ajoute(suite_);
  // Right edge at 985 units and bottom at 145, worked out from the button's own pixel size.
  suite_->move(pxX(985) - suite_->width(), pxY(145) - suite_->height());
  connect(suite_, &BoutonTexte::clique, this, &QDialog::accept);

  texte_ = new QPlainTextEdit(this);
  texte_->setObjectName(QStringLiteral("Affiche_Texte"));
  texte_->setReadOnly(true);
  texte_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  texte_->setFont(PoliceEcran(QStringLiteral("Arial"), 14, false, facteur));
  texte_->setAccessibleName(QStringLiteral("Commentaires"));
  QPalette p = texte_->palette();
  p.setColor(QPalette::Text, Couleurs::Commentaire);
  p.setColor(QPalette::Base, Couleurs::Scene);
  texte_->setPalette(p);
  texte_->setPlainText(texte);
  // Text top at 5 units and bottom 5 units above the button: with a 20-unit button the box is 115
  // units tall, from 5 to 120, and the button spans 125 to 145.
  const double hauteurTexte = UnitesHauteurCommentaire - uY(suite_->height()) - 15;
  texte_->setGeometry(pxX(10), pxY(5), pxX(990) - pxX(10), pxY(5 + hauteurTexte) - pxY(5));
}

void Commentaire::done(int resultat) {
  texte_->clear();
  QDialog::done(resultat);
}
