/*
 * Builds the on-screen keyboard panel: BoutonTexte children laid out in four shifted rows scaled
 * to the panel's pixel size. Each key click becomes a signal followed by toucheUtilisee, while the
 * order and shift keys relabel the character keys through Montre and ClavierSuivant. The character
 * keys start blank and get their captions only when the constructor ends with Reinitialise; the
 * order key's tag keeps the other order's caption for ChangeOrdre to swap in.
 */
#include "screen_services/clavier_ecran.h"

#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"

namespace {

constexpr int NombreTouches = 40;

int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

void PlaceTouche(QWidget* w, double gauche, double haut, double largeur, double hauteur) {
  w->setGeometry(Arrondi(gauche), Arrondi(haut), Arrondi(gauche + largeur) - Arrondi(gauche),
                 Arrondi(haut + hauteur) - Arrondi(haut));
}

// A key whose caption is a single space is announced as "Espace" rather than as blank.
QString NomAccessible(const QString& caption) {
  return caption == QLatin1String(" ") ? QStringLiteral("Espace") : caption;
}

}  // namespace

ClavierEcran::ClavierEcran(const QSize& taille, double facteur, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Support_Clavier"));
  resize(taille);
  const QFont police = PoliceEcran(QStringLiteral("Arial"), 18, false, facteur);
  setFont(police);

  for (int i = 0; i < NombreTouches; ++i) {
    BoutonTexte* t = NouvelleTouche(QStringLiteral("touche%1").arg(i), QString(), QString());
    // The caption is read at click time, so the same key sends whatever character the current
    // layout put on it.
    connect(t, &BoutonTexte::clique, this, [this, t] {
      Q_EMIT caractere(t->text());
      Q_EMIT toucheUtilisee();
    });
    touches_.append(t);
  }
  effacer_ = NouvelleTouche(QStringLiteral("Btn_Backspace"), CaptionEffacer, QStringLiteral("Effacer"));
  connect(effacer_, &BoutonTexte::clique, this, [this] {
    Q_EMIT effacement();
    Q_EMIT toucheUtilisee();
  });
  supprimer_ = NouvelleTouche(QStringLiteral("Btn_Suppr"), CaptionSupprimer,
                              QStringLiteral("Effacer le caractère suivant"));
  supprimer_->hide();
  connect(supprimer_, &BoutonTexte::clique, this, [this] {
    Q_EMIT suppression();
    Q_EMIT toucheUtilisee();
  });
  abc_ = NouvelleTouche(QStringLiteral("Btn_ABC"), QStringLiteral("abcd"), QStringLiteral("abcd"));
  connect(abc_, &BoutonTexte::clique, this, [this] {
    ChangeOrdre();
    Q_EMIT toucheUtilisee();
  });
  droite_ =
      NouvelleTouche(QStringLiteral("Btn_FlecheDroite"), CaptionDroite, QStringLiteral("Flèche droite"));
  connect(droite_, &BoutonTexte::clique, this, [this] {
    Q_EMIT versLaDroite();
    Q_EMIT toucheUtilisee();
  });
  gauche_ =
      NouvelleTouche(QStringLiteral("Btn_FlecheGauche"), CaptionGauche, QStringLiteral("Flèche gauche"));
  connect(gauche_, &BoutonTexte::clique, this, [this] {
    Q_EMIT versLaGauche();
    Q_EMIT toucheUtilisee();
  });
  for (int i = 0; i < 2; ++i) {
    BoutonTexte* m =
        NouvelleTouche(QStringLiteral("Btn_Maj%1").arg(i), CaptionMaj, QStringLiteral("Majuscules"));
    connect(m, &BoutonTexte::clique, this, [this] {
      ChangeCasse();
      Q_EMIT toucheUtilisee();
    });
    maj_.append(m);
  }

  // Keys in the panel's pixels: four rows, each shifted right by 1/2.5 key.
  const double largeur = taille.width() / 14.5;
  // At 580 px wide a key is 40 px; twelve keys' room is centred in 14.5, so gauche0 = 50 px and
  // each row starts 16 px further right; four rows fill 88% of the height, leaving 6% above and
  // below.
  const double hauteur = taille.height() * 0.22;
  const double haut0 = (taille.height() - 4 * hauteur) / 2;
  const double gauche0 = (taille.width() - 12 * largeur) / 2;
  const auto gaucheRang = [&](int rang) { return gauche0 + largeur / 2.5 * rang; };
  for (int i = 0; i < NombreTouches; ++i) {
    const int rang = i / 10;
    PlaceTouche(touches_[i], gaucheRang(rang) + (i % 10) * largeur, haut0 + rang * hauteur, largeur, hauteur);
  }
  // Backspace and "Eff", 1.5 keys each, end the first row at gauche0 + 13 keys, 0.25 key inside
  // the panel.
  PlaceTouche(effacer_, gaucheRang(0) + 10 * largeur, haut0, 1.5 * largeur, hauteur);
  PlaceTouche(supprimer_, gaucheRang(0) + 11.5 * largeur, haut0, 1.5 * largeur, hauteur);
  PlaceTouche(abc_, gaucheRang(1) + 10 * largeur, haut0 + hauteur, 1.5 * largeur, hauteur);
  PlaceTouche(droite_, gaucheRang(2) + 10 * largeur, haut0 + 2 * hauteur, largeur, hauteur);
  // The left arrow fills the room before the shifted third row.
  PlaceTouche(gauche_, gauche0, haut0 + 2 * hauteur, gaucheRang(2) - gauche0, hauteur);
  PlaceTouche(maj_[0], gaucheRang(3) + 10 * largeur, haut0 + 3 * hauteur, largeur, hauteur);
  // The second shift key sits one key left of the shifted fourth row, 0.2 key right of gauche0.
  PlaceTouche(maj_[1], gaucheRang(3) - largeur, haut0 + 3 * hauteur, largeur, hauteur);

  Reinitialise();
}

BoutonTexte* ClavierEcran::NouvelleTouche(const QString& nom, const QString& texte,
                                          const QString& nomAccessible) {
  auto* t = new BoutonTexte(texte, this);
  t->setObjectName(nom);
  // Margins first: the frame's line is drawn around them.
  t->setContentsMargins(0, 0, 0, 0);
  // Out of the Tab order: a pupil with a real keyboard types on it.
  t->setFocusPolicy(Qt::NoFocus);
  t->setFrameShape(QFrame::Box);
  t->FixeCouleur(Qt::black);
  t->FixeFond(Couleurs::Touche);
  if (!nomAccessible.isEmpty()) t->setAccessibleName(nomAccessible);
  connect(t, &BoutonTexte::appuye, t, [t] { t->FixeFond(Couleurs::ToucheAppuyee); });
  connect(t, &BoutonTexte::relache, t, [t] { t->FixeFond(Couleurs::Touche); });
  return t;
}

void ClavierEcran::MontreSupprimer(bool oui) { supprimer_->setVisible(oui); }

QString ClavierEcran::Disposition() const {
  QString d;
  for (const BoutonTexte* t : touches_) d += t->text();
  return d;
}

void ClavierEcran::Montre(const QString& disposition) {
  // A string shorter than 40 relabels only the first keys and leaves the rest as they were;
  // characters past the 40th are ignored.
  for (int i = 0; i < NombreTouches && i < disposition.size(); ++i) {
    const QString c(disposition[i]);
    touches_[i]->setText(c);
    touches_[i]->setAccessibleName(NomAccessible(c));
  }
}

void ClavierEcran::Reinitialise() {
  // The order key shows "abcd" while AZERTY is on the keys, and its tag holds "azer", the caption
  // it will show after one ChangeOrdre.
  abc_->setText(QStringLiteral("abcd"));
  abc_->setAccessibleName(QStringLiteral("abcd"));
  abc_->FixeTag(QStringLiteral("azer"));
  Montre(ClavierAzertyMinuscules);
}

void ClavierEcran::ChangeCasse() { Montre(ClavierSuivant(touches_[0]->text(), abc_->text())); }

// Swaps caption and tag: "abcd" with tag "azer" becomes "azer" with tag "abcd", and a second press
// swaps them back; the new caption then picks the layout through ClavierSuivant.
void ClavierEcran::ChangeOrdre() {
  const QString caption = abc_->Tag();
  abc_->FixeTag(abc_->text());
  abc_->setText(caption);
  abc_->setAccessibleName(caption);
  Montre(ClavierSuivant(touches_[0]->text(), caption));
}
