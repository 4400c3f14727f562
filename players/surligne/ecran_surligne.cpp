/*
 * Runs the highlighting screen. The constructor loads the file into modele_, builds the fonts and
 * the frame, then either shows the empty exercise or prepares the four colour buttons and one
 * BoutonTexte per word of the model. Words flow from the left under the instruction's rule. Every
 * click goes to the model (ChoisitCouleur, ToucheMot, Verifie), and Rafraichit then repaints every
 * word, button and comment from the model's state, which is the only source the widgets are
 * painted from.
 */
#include "players/surligne/ecran_surligne.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/commentaire.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"

namespace {

// Horizontal bounds, in screen units, of the text area and of the row of colour buttons; PlaceMots
// wraps a word that would pass Droite.
constexpr double Gauche = 15;
constexpr double Droite = 985;

const QColor Noir(0x00, 0x00, 0x00);
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Violet(0x80, 0x00, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Bordeaux(0x80, 0x00, 0x00);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Gris(0xC0, 0xC0, 0xC0);
const QColor JauneTrouve(0xB0, 0xB0, 0x30);

}  // namespace

// Categories 0 to 3 have their own background; any other index, such as -1 for an uncoloured word,
// gives white.
QColor ExoSurligne::CouleurCategorie(int k) {
  static const QColor couleurs[] = {QColor(0xC0, 0xC0, 0x30), QColor(0xFF, 0x80, 0x80), QColor(0x80, 0x80, 0xFF),
                                    QColor(0x80, 0xAA, 0x80)};
  return k >= 0 && k < 4 ? couleurs[k] : Blanc;
}

// The index is clamped rather than checked: k = 5 gives the frame colour of 3, and k = -1 gives
// that of 0.
QColor ExoSurligne::CouleurCadre(int k) {
  static const QColor couleurs[] = {QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF),
                                    QColor(0x00, 0xFF, 0x00)};
  return couleurs[qBound(0, k, 3)];
}

ExoSurligne::ExoSurligne(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoSurligne"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreSurligne);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Reussi, SonEffet::Echec, SonEffet::Annule, SonEffet::Possible});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  commentaireAuto_ = EtiquetteScene(QStringLiteral("EtiqCommentaireAutocorrection"));
  commentaireAuto_->hide();
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));
  for (int k = 0; k < 4; ++k) {
    // The frame lies under its button: a thick border around the one chosen.
    cadres_[k] = new QFrame(Scene());
    cadres_[k]->setObjectName(QStringLiteral("Rcoul%1").arg(k));
    ColoreFond(cadres_[k], CouleurCadre(k));
    cadres_[k]->hide();
    options_[k] = new BoutonTexte(QString(), Scene());
    options_[k]->setObjectName(QStringLiteral("OptionCouleur%1").arg(k));
    options_[k]->setAlignment(Qt::AlignCenter);
    options_[k]->FixeFond(CouleurCategorie(k));
    options_[k]->FixeCouleur(Noir);
    options_[k]->hide();
    // Clicks are ignored while the screen is closed or a sequence (a sound, then its follow-up) is
    // under way.
    connect(options_[k], &BoutonTexte::clique, this, [this, k] {
      if (Ferme() || EnSequence()) return;
      modele_.ChoisitCouleur(k);
      Rafraichit();
    });
  }

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierSurligne& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  // A fixed 14-point face of the file's font: it gives the width of a blank between words and the
  // autocorrection comment's font.
  policeEcran_ = PoliceEcran(NomPolice(f.police), 14, f.gras, FacteurEchelle());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  DisposeEcran();

  // With an empty exercise nothing is prepared, so no buttons or words are made.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoSurligne::DisposeEcran() {
  DisposeBarre();
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, QStringLiteral("Consigne : ") + consigne, 10);
  // Without an instruction the words still start under a rule of their own.
  if (consigne_->isHidden())
    LigneConsigne()->move(LigneConsigne()->x(), PixelsY(UnitesY(ligneHaute_->y()) + 5));
  commentaireAuto_->setFont(policeEcran_);
}

void ExoSurligne::PlaceBoutonsCouleur() {
  const FichierSurligne& f = modele_.Fichier();
  qsizetype plusLong = 0;
  for (const QString& nom : f.categories) plusLong = qMax(plusLong, nom.size());
  // Longer category names get a smaller face: a longest name of 7 characters gives 12 points, and
  // one of 11 or more gives 8.
  const double points = plusLong <= 4 ? 14 : plusLong <= 10 ? 12 : 8;
  const QFont police = Police(QStringLiteral("Arial"), points, true);
  // Four buttons with 5-unit gaps fit between the left margin and the Repeter button, leaving 5
  // units before it: Repeter at 835 gives (835 - 35) / 4 = 200, and 15 + 4 × 200 + 3 × 5 = 830.
  const double largeur = std::floor((UnitesX(Btn(BtnRepeter)->x()) - 35) / 4);
  const double hauteur = UnitesY(QFontMetrics(police).boundingRect(QStringLiteral("Lp")).height()) + 10;
  // The buttons are centred vertically in the band above the top rule.
  const double haut = (UnitesY(ligneHaute_->y()) - hauteur) / 2;
  // The buttons shown side by side from the left, in the order of the categories.
  int place = 0;
  for (int k = 0; k < 4; ++k) {
    BoutonTexte* b = options_[k];
    b->setFont(police);
    b->FixeTexte(f.categories[k]);
    // Only visible buttons advance the place, so a hidden button sits where the next visible one
    // will go. It is still placed, so its frame follows it.
    const double gauche = Gauche + place * (largeur + 5);
    if (modele_.BoutonCouleurVisible(k)) ++place;
    Place(b, gauche, haut, largeur, hauteur);
    const QRect r = b->geometry();
    const int bord = qMax(3, PixelsX(3));
    // The frame overhangs its button by at least 3 pixels on each side.
    cadres_[k]->setGeometry(r.adjusted(-bord, -bord, bord, bord));
    cadres_[k]->stackUnder(b);
  }
}

// The model is prepared first because the buttons and words read its categories and words.
// Rafraichit runs before PlaceMots, which reads each word's width as it then stands.
void ExoSurligne::PrepareExercice() {
  modele_.Prepare();
  PlaceBoutonsCouleur();
  CreeMots();
  Rafraichit();
  PlaceMots();
  Repeter(Btn(BtnRepeter)->Tag());
}

void ExoSurligne::CreeMots() {
  // Old words are taken out of mots_ at once and deleted from the event loop, so a restart does
  // not destroy widgets while their events are still being handled.
  for (BoutonTexte* b : std::exchange(mots_, {})) {
    b->hide();
    b->deleteLater();
  }
  for (int i = 0; i < modele_.Mots().size(); ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("EtiqMot%1").arg(i));
    b->setFont(police_);
    // The text alone: a word written right after an item touches it, as in the author's text.
    b->setContentsMargins(0, 1, 0, 1);
    b->FixeTexte(modele_.Mots()[i].texte);
    connect(b, &BoutonTexte::clique, this, [this, i] { Touche(i); });
    mots_ << b;
  }
}

void ExoSurligne::PlaceMots() {
  // The width of a blank comes from the 14-point screen font, not from the words' font.
  const double blanc = UnitesX(QFontMetrics(policeEcran_).horizontalAdvance(QLatin1Char(' ')));
  double hauteur = UnitesY(QFontMetrics(police_).height());
  for (const BoutonTexte* b : std::as_const(mots_)) hauteur = qMax(hauteur, UnitesY(b->height()));
  // The line step is the tallest word plus a twelfth, rounded: a height of 24 gives 26.
  const double pas = std::round(hauteur + hauteur / 12);
  double x = Gauche;
  double y = UnitesY(LigneConsigne()->y()) + 5;
  for (int i = 0; i < mots_.size(); ++i) {
    const ModeleSurligne::Mot& m = modele_.Mots()[i];
    // Each forced break moves down 1.2 steps: a step of 26 and 2 breaks add 62.4.
    if (m.sautsAvant > 0) {
      x = Gauche;
      y += 1.2 * pas * m.sautsAvant;
    }
    x += blanc * m.blancsAvant;
    BoutonTexte* b = mots_[i];
    const double largeur = UnitesX(b->width());
    // A word at the start of a line is placed even if it passes Droite, so a word wider than the
    // line does not wrap again and again.
    if (x > Gauche && x + largeur > Droite) {
      x = Gauche;
      y += pas;
    }
    Deplace(b, x, y);
    b->show();
    x += largeur;
  }
}

void ExoSurligne::PeintMot(int i) {
  BoutonTexte* b = mots_[i];
  const ModeleSurligne::Mot& m = modele_.Mots()[i];
  const bool couleur = modele_.Mode() == ModeSurligne::Couleur;
  QColor texte = Noir;
  switch (m.sens) {
    case Sens::Montre:
      texte = Violet;
      break;
    case Sens::Juste:
      // In colour mode a right word is written in white over its category colour.
      texte = couleur ? Blanc : Vert;
      break;
    case Sens::Faux:
      texte = couleur && !modele_.Autocorrection() ? Rouge : Bordeaux;
      break;
    case Sens::Oublie:
      texte = couleur ? Rouge : Bordeaux;
      break;
    case Sens::Possible:
      texte = Violet;
      break;
    default:
      break;
  }
  QColor fond = Blanc;
  // A word found by autocorrection gets its own yellow, and a possible word turns grey over any
  // colour.
  if (m.couleur >= 0) fond = m.trouveAuto ? JauneTrouve : CouleurCategorie(m.couleur);
  if (m.possible) fond = Gris;
  b->FixeCouleur(texte);
  b->FixeFond(fond);
  const bool souligne = m.trait && modele_.Mode() == ModeSurligne::Souligne;
  const bool barre = m.trait && modele_.Mode() == ModeSurligne::Barre;
  QFont f = police_;
  f.setUnderline(souligne);
  f.setStrikeOut(barre);
  // The font is set only when it changes, to avoid needless relayout.
  if (b->font() != f) b->setFont(f);

  // Colour is not the only cue: a screen reader hears the category, the mark and the verdict.
  QString nom = m.texte;
  if (m.couleur >= 0) {
    const QString categorie = modele_.NomCouleur(m.couleur);
    // Without a category name, the default names follow the order of CouleurCategorie.
    nom += QStringLiteral(", en ") + (categorie.isEmpty() ? QStringList{"jaune", "rouge", "bleu", "vert"}[m.couleur]
                                                         : categorie);
  }
  if (souligne) nom += QStringLiteral(", souligné");
  if (barre) nom += QStringLiteral(", barré");
  if (!NomParle(m.sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(m.sens);
  b->setAccessibleName(nom);
  // The cursor shows whether the model would take a click on this word.
  const bool cliquable = modele_.EnJeu() && !m.fige;
  b->setCursor(cliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ExoSurligne::PeintBoutonsCouleur() {
  for (int k = 0; k < 4; ++k) {
    const bool visible = modele_.BoutonCouleurVisible(k);
    const bool choisi = visible && modele_.CouleurChoisie() == k;
    options_[k]->setVisible(visible);
    cadres_[k]->setVisible(choisi);
    options_[k]->setAccessibleName(modele_.Fichier().categories[k] +
                                   (choisi ? QStringLiteral(", couleur choisie") : QString()));
  }
}

void ExoSurligne::Rafraichit() {
  // The loop stops at the shorter of the widget list and the model's word list.
  for (int i = 0; i < mots_.size() && i < modele_.Mots().size(); ++i) PeintMot(i);
  PeintBoutonsCouleur();
  const QString commentaire = modele_.CommentaireAuto();
  commentaireAuto_->setText(commentaire);
  commentaireAuto_->setAccessibleName(commentaire);
  QColor couleur = Vert;
  if (modele_.SensCommentaireAuto() == Sens::Faux) couleur = Bordeaux;
  if (modele_.SensCommentaireAuto() == Sens::Possible) couleur = Violet;
  Colore(commentaireAuto_, QPalette::WindowText, couleur);
  if (!commentaire.isEmpty()) {
    // The comment is given the full 980-unit width and a matching height, then moved so its bottom
    // lies 3 units above the low rule.
    Place(commentaireAuto_, 10, 0, 980, 0);
    commentaireAuto_->resize(commentaireAuto_->width(), commentaireAuto_->heightForWidth(commentaireAuto_->width()));
    Deplace(commentaireAuto_, 10, UnitesY(LigneBasse()->y()) - 3 - UnitesY(commentaireAuto_->height()));
  }
  commentaireAuto_->setVisible(!commentaire.isEmpty());
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoSurligne::Touche(int i) {
  if (Ferme() || EnSequence()) return;
  Reagit(modele_.ToucheMot(i));
}

void ExoSurligne::Commencer() {
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoSurligne::Verifier() {
  // The correction window is handed to Reagit together with the model's reaction to the check.
  Reagit(modele_.Verifie(false), [this] { AfficheCorrection(modele_.Correction()); });
}

void ExoSurligne::PasserConfirme() {
  Reagit(modele_.Verifie(true), [this] { AfficheCorrection(modele_.Correction()); });
}

void ExoSurligne::RecommencerConfirme() {
  modele_.Initialise();
  PrepareExercice();
}

// The author's comments on the words judged, across the bottom of the screen. It is modal to
// this window without holding the event loop, as every wait of the screens.
void ExoSurligne::AfficheCorrection(const QString& texte) {
  if (texte.isEmpty() || Ferme()) return;
  // Only one correction window is open at a time: a new one closes the previous one.
  if (correction_) correction_->close();
  auto* fenetre = new Commentaire(texte, PleinEcran(), this);
  fenetre->setAttribute(Qt::WA_DeleteOnClose);
  correction_ = fenetre;
  fenetre->open();
  // Placed once shown, when the window manager has given it its frame.
  const QRect cadre = frameGeometry();
  // The window's bottom edge is aligned with the bottom of this window's frame, across the
  // screen's bottom.
  fenetre->move(cadre.left(), cadre.bottom() + 1 - fenetre->frameGeometry().height());
}

// Leaving the screen also closes any correction window still open.
void ExoSurligne::FinEcran() {
  if (correction_) correction_->close();
}
