/*
 * Builds and drives the moving-groups screen on the shared exercise frame. The constructor loads
 * the file into the ModeleDeplace and lays out the fixed lines and labels, then PrepareExercice
 * makes one button per group. Every tap, drop, check, pass, restart or "Impossible" goes to the
 * model, and Rafraichit repaints each group from the model's state and reflows the whole scene
 * through PlaceGroupes. Positions are worked out in scene units, from Gauche to Droite across and
 * in rows stacked down from the instruction line, then handed to Deplace and Place. Tab, the
 * arrows and the focus after a check all follow one order: the model's answer row, then its pool.
 */
#include "players/deplace/ecran_deplace.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/glisse.h"
#include "screen_services/images.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"

namespace {

using Lieu = ModeleDeplace::Lieu;
using Traits = ModeleDeplace::Traits;

// The row edges in scene units: a row wraps as soon as a group would pass Droite.
constexpr double Gauche = 15;
constexpr double Droite = 985;
// The picture frame: a third of the scene, centred, from 250 down.
constexpr double LargeurCadre = 1000.0 / 3;
constexpr double HauteurCadre = 500.0 / 3;
constexpr double HautCadre = 250;
// Below this height the picture would be a stamp: it is left out.
constexpr double HauteurImageMin = 30;

// Pool groups are yellow when they must move and cyan otherwise. The two answer lines are light
// blue at rest, blue when active and red on a refusal. Answers found are green, and those shown
// after "Passer" are navy.
const QColor BleuClair(0x80, 0x80, 0xFF);
const QColor Bleu(0x00, 0x00, 0xFF);
const QColor Rouge(0xFF, 0x00, 0x00);
const QColor Jaune(0xFF, 0xFF, 0x00);
const QColor Cyan(0x00, 0xFF, 0xFF);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Marine(0x00, 0x00, 0x80);

// Repos, and any value the switch does not return for, gives the resting light blue.
QColor CouleurTraits(Traits t) {
  switch (t) {
    case Traits::Actif:
      return Bleu;
    case Traits::Refus:
      return Rouge;
    case Traits::Repos:
      break;
  }
  return BleuClair;
}

// Whether a comes before b as the lines of the scene are read.
bool AvantALaLecture(const QWidget* a, const QWidget* b) {
  // Sorts by row first (the smaller y comes first), then left to right within a row.
  return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
}

}  // namespace

// The model is loaded before the buttons take their sound and link tags and before the font is
// built from the file. An empty exercise stops after the layout, so no group button is ever made
// for it.
ExoDeplace::ExoDeplace(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoDeplace"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreDeplace);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec});
  Btn(BtnImpossible)->FixeTexte(QStringLiteral("Impossible"));

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));
  ligneEtiquettes_ = NouvelleLigne(QStringLiteral("LigneEtiquettes"));
  trait_ = NouvelleLigne(QStringLiteral("Trait"));
  trait2_ = NouvelleLigne(QStringLiteral("Trait2"));
  listeRep_ = EtiquetteScene(QStringLiteral("etiq_ListeRep"));
  commenter_ = EtiquetteScene(QStringLiteral("Etiq_commenter"));
  commenter_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  apercu_ = new QLabel(Scene());
  apercu_->setObjectName(QStringLiteral("Apercu"));
  apercu_->setScaledContents(true);
  for (QWidget* w : {static_cast<QWidget*>(ligneHaute_), static_cast<QWidget*>(ligneEtiquettes_),
                     static_cast<QWidget*>(trait_), static_cast<QWidget*>(trait2_),
                     static_cast<QWidget*>(listeRep_), static_cast<QWidget*>(commenter_),
                     static_cast<QWidget*>(apercu_)})
    w->hide();
  // A drag released anywhere reaches Depose with the dragged widget and the global release point.
  glisseur_ = new Glisseur([this](QWidget* piece, const QPoint& global) { Depose(piece, global); }, this);

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierDeplace& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  // The instruction is shown before play only when the file's preConsigne key asks for it.
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  DisposeEcran();

  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoDeplace::DisposeEcran() {
  DisposeBarre();
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, consigne, 14);
  // The instruction stands right under the buttons: no line above it.
  ligneHaute_->hide();
  for (QFrame* ligne : {LigneConsigne(), LigneBasse(), ligneEtiquettes_}) ColoreFond(ligne, BleuClair);
  // The answer lines are at least 2 pixels thick. For example, scale 1 gives 2, scale 1.4 gives
  // 2.8, which rounds to 3, and scale 0.5 still gives 2.
  const int epaisseur = qMax(2, static_cast<int>(std::lround(2 * FacteurEchelle())));
  ligneEtiquettes_->resize(LigneConsigne()->width(), LigneConsigne()->height());
  trait_->resize(LigneConsigne()->width(), epaisseur);
  trait2_->resize(LigneConsigne()->width(), epaisseur);

  listeRep_->setFont(police_);
  QFont italique = Police(QStringLiteral("Arial"), 14);
  italique.setItalic(true);
  commenter_->setFont(italique);
}

// Prepare resets the model's groups before CreeGroupes reads them, so the buttons match the new
// state.
void ExoDeplace::PrepareExercice() {
  modele_.Prepare();
  CreeGroupes();
  Rafraichit();
  Repeter(Btn(BtnRepeter)->Tag());
}

void ExoDeplace::CreeGroupes() {
  // The old buttons are hidden at once and left to the event loop to delete, and groups_ is
  // emptied in the same step.
  for (BoutonTexte* b : std::exchange(groupes_, {})) {
    b->hide();
    b->deleteLater();
  }
  largeursDepart_.clear();
  // The margin scales with the screen. At scale 1.5 it is 6 on the sides and 3 above and below.
  const int marge = static_cast<int>(std::lround(4 * FacteurEchelle()));
  for (int i = 0; i < modele_.Groupes().size(); ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("EtiqMot%1").arg(i));
    b->setFont(police_);
    b->setContentsMargins(marge, marge / 2, marge, marge / 2);
    b->FixeTexte(modele_.Groupes()[i].texte);
    b->FixeCouleur(Couleurs::Texte);
    b->FixeFond(modele_.Groupes()[i].aDeplacer ? Jaune : Cyan);
    b->hide();
    // Each button keeps its index: button i stands for model group i until the next CreeGroupes.
    connect(b, &BoutonTexte::clique, this, [this, i] { Touche(i); });
    glisseur_->Ajoute(b);
    groupes_ << b;
    // Recorded right after the starting text is set, before any later change, so the pool slots
    // PlaceGroupes computes stay fixed.
    largeursDepart_ << b->width();
  }
}

void ExoDeplace::PeintGroupe(int i) {
  BoutonTexte* b = groupes_[i];
  const ModeleDeplace::Groupe& g = modele_.Groupes()[i];
  const QString texte = modele_.TexteAffiche(i);
  // A group whose text has not changed is not given it again.
  if (b->text() != texte) b->FixeTexte(texte);
  // Colour is not the only cue: a screen reader hears which group is to move and where it is.
  QString nom = texte.trimmed();
  if (g.aDeplacer) nom += QStringLiteral(", groupe à déplacer");
  if (g.lieu == Lieu::Reponse) nom += QStringLiteral(", dans la phrase");
  b->setAccessibleName(nom);
  // Groups take taps and Tab only while the model is in play. Otherwise they show an arrow cursor
  // and drop out of the Tab chain, and so out of OrdreGroupes.
  const bool cliquable = modele_.EnJeu();
  b->setCursor(cliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  b->setFocusPolicy(cliquable ? Qt::TabFocus : Qt::NoFocus);
  b->setVisible(g.lieu != Lieu::Cachee);
}

void ExoDeplace::PlaceGroupes() {
  const int n = static_cast<int>(groupes_.size());
  // Row height is the font's line height or the tallest button, whichever is larger.
  double h = UnitesY(QFontMetrics(police_).height());
  for (BoutonTexte* b : std::as_const(groupes_)) h = qMax(h, UnitesY(b->height()));

  // The pool: every group has its home there, in the order of the sentence; a row that would
  // pass the right edge goes on under it.
  const double hautReserve = UnitesY(LigneConsigne()->y()) + 5;
  double x = Gauche;
  double y = hautReserve;
  for (int i = 0; i < n; ++i) {
    const double largeur = UnitesX(largeursDepart_.value(i));
    // The x > Gauche test stops a group wider than a whole row from wrapping again and again.
    // Example: at x = 800, a group 200 wide would end at 1000 > 985, so it starts the next row at
    // 15, h + 5 lower.
    if (x > Gauche && x + largeur > Droite) {
      x = Gauche;
      y += h + 5;
    }
    // Every group moves x on by its starting width, even when it is not in the pool. So each group
    // keeps its own slot wherever the others are.
    if (modele_.Groupes()[i].lieu == Lieu::Reserve) Deplace(groupes_[i], x, y);
    x = std::round(x + largeur + 5);
  }
  // Example: two pool rows with h = 30 end 35 + 30 below hautReserve, so the pool is 65 high.
  const double hauteurReserve = y + h - hautReserve;
  const double yEtiquettes = hautReserve + hauteurReserve + 5;
  Deplace(ligneEtiquettes_, Gauche, yEtiquettes);

  // "Impossible" keeps its room under the pool even once pressed: the rows do not jump.
  BoutonTexte* impossible = Btn(BtnImpossible);
  // Without "Impossible", the first answer line is 15 under the labels line. With it, the line is
  // 15 under the button's bottom edge.
  double yTrait = yEtiquettes + 15;
  if (modele_.Fichier().impossible) {
    Deplace(impossible, Droite - UnitesX(impossible->width()), yEtiquettes + 10);
    yTrait = UnitesY(impossible->geometry().bottom() + 1) + 15;
  }
  // Placed whenever the file allows it, but shown only when the model says so.
  impossible->setVisible(modele_.ImpossibleVisible());
  Deplace(trait_, Gauche, yTrait);

  // The answer row, packed from the left, wrapped like the pool; it keeps at least the pool's
  // height so that the lines under it stay where they are while the sentence grows.
  x = Gauche;
  y = yTrait + 5;
  // The answer row follows the model's Rangee order, uses the current widths and leaves a gap of 1
  // instead of the pool's 5.
  for (int i : modele_.Rangee()) {
    const double largeur = UnitesX(groupes_[i]->width());
    if (x > Gauche && x + largeur > Droite) {
      x = Gauche;
      y += h + 5;
    }
    Deplace(groupes_[i], x, y);
    x = std::round(x + largeur + 1);
  }
  // Example: with the pool 65 high and one answer row of h = 30, basReponse stays at yTrait + 5 +
  // 65. Trait2 moves down only once the answer grows past the pool's height.
  const double basReponse = qMax(y + h, yTrait + 5 + hauteurReserve);
  const double yTrait2 = basReponse + 5;
  Deplace(trait2_, Gauche, yTrait2);

  const bool avecGroupes = n > 0;
  // With no group at all, the three lines are hidden.
  for (QFrame* l : {ligneEtiquettes_, trait_, trait2_}) l->setVisible(avecGroupes);
  const QColor traits = CouleurTraits(modele_.EtatTraits());
  ColoreFond(trait_, traits);
  ColoreFond(trait2_, traits);

  // The answers found, green; after "Passer" every possible answer, navy.
  const QStringList& liste = modele_.ListeReponses();
  listeRep_->setText(liste.join(QLatin1Char('\n')));
  listeRep_->setAccessibleName((modele_.ReponsesMontrees() ? QStringLiteral("Réponses possibles : ")
                                                           : QStringLiteral("Réponses trouvées : ")) +
                               liste.join(QStringLiteral(" ; ")));
  Colore(listeRep_, QPalette::WindowText, modele_.ReponsesMontrees() ? Marine : Vert);
  Place(listeRep_, Gauche, yTrait2 + 10, Droite - Gauche, 0);
  // The height comes from heightForWidth, so a wrapped list of answers gets its full height.
  listeRep_->resize(listeRep_->width(), listeRep_->heightForWidth(listeRep_->width()));
  listeRep_->setVisible(!liste.isEmpty());
  // bas is the bottom of what already stands above the comment and the picture.
  double bas = listeRep_->isHidden() ? yTrait2 : UnitesY(listeRep_->geometry().bottom() + 1);

  // The comment, centred above the bottom line.
  const double ligne3 = UnitesY(LigneBasse()->y());
  commenter_->setText(modele_.Commentaire());
  commenter_->setAccessibleName(modele_.Commentaire());
  Colore(commenter_, QPalette::WindowText, CouleurTexte(modele_.SensCommentaire()));
  Place(commenter_, Gauche, 0, Droite - Gauche, 0);
  commenter_->resize(commenter_->width(), commenter_->heightForWidth(commenter_->width()));
  // The comment sits 10 above the bottom line, but never less than 5 under the list of answers.
  const double hautCommenter = qMax(bas + 5, ligne3 - UnitesY(commenter_->height()) - 10);
  Deplace(commenter_, Gauche, hautCommenter);
  commenter_->setVisible(!modele_.Commentaire().isEmpty());

  // The picture under whatever the list of answers takes, above the comment.
  const double hautImage = qMax(HautCadre, bas + 5);
  const double basImage = (commenter_->isHidden() ? ligne3 : hautCommenter) - 5;
  AfficheImage(hautImage, qMin(hautImage + HauteurCadre, basImage));
}

void ExoDeplace::AfficheImage(double haut, double bas) {
  const QString chemin = modele_.Points().CheminImage();
  // Example: with the comment at 420 and the list ending at 380, the room is 420 - 5 - 385 = 30,
  // just enough. One unit less and the picture is hidden.
  if (chemin.isEmpty() || modele_.Groupes().isEmpty() || bas - haut < HauteurImageMin) {
    apercu_->hide();
    cadreImage_ = {};
    return;
  }
  // Fitted in pixels: a unit is not as wide as it is tall, and the picture keeps its shape.
  const QRect cadre = RectPixels((1000 - LargeurCadre) / 2, haut, LargeurCadre, bas - haut);
  // The same frame with the picture already showing is not fitted again.
  if (cadre == cadreImage_ && !apercu_->isHidden()) return;
  cadreImage_ = cadre;
  AjusteImage(cadre, apercu_, TailleImage(chemin));
  apercu_->setAccessibleName(QStringLiteral("Image ") + modele_.Fichier().image);
}

void ExoDeplace::Rafraichit() {
  // The loop stops at the shorter of the two lists.
  for (int i = 0; i < groupes_.size() && i < modele_.Groupes().size(); ++i) PeintGroupe(i);
  PlaceGroupes();
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
  if (modele_.Termine()) {
    // Over: the keys go on with "Suite", not with a group that left or takes no more taps.
    QWidget* focus = QApplication::focusWidget();
    // Focus moves to "Suite" only when nothing useful holds it: no widget, the screen itself, a
    // hidden widget or a group button.
    if (!focus || focus == this || !focus->isVisible() || groupes_.contains(qobject_cast<BoutonTexte*>(focus)))
      Btn(BtnSuite)->setFocus(Qt::OtherFocusReason);
  }
}

void ExoDeplace::Touche(int i) {
  if (Ferme()) return;
  Reagit(modele_.ToucheGroupe(i));
}

void ExoDeplace::Depose(QWidget* piece, const QPoint& global) {
  // A drop of anything that is not one of the groups is ignored.
  const int i = static_cast<int>(groupes_.indexOf(static_cast<BoutonTexte*>(piece)));
  if (i < 0 || Ferme()) return;
  // Dropped below the answer line it goes into the sentence; above it, back to the pool.
  const bool versLaPhrase = Scene()->mapFromGlobal(global).y() >= trait_->y();
  const bool dansLaPhrase = modele_.Groupes()[i].lieu == Lieu::Reponse;
  if (versLaPhrase != dansLaPhrase) Touche(i);
}

void ExoDeplace::Verifier() {
  // Read before the model acts, so the keyboard path is known whatever happens to the focus
  // afterwards.
  const bool clavier = Btn(BtnVerifier)->hasFocus();
  Reagit(modele_.Verifie(false));
  SuiteClavier(clavier);
}

void ExoDeplace::PasserConfirme() { Reagit(modele_.Verifie(true)); }

void ExoDeplace::RecommencerConfirme() {
  modele_.Initialise();
  PrepareExercice();
}

void ExoDeplace::BoutonClique(int i) {
  if (i != BtnImpossible) {
    EcranExercice::BoutonClique(i);
    return;
  }
  // "Impossible" is ignored while a sequence runs or once the screen is closed.
  if (EnSequence() || Ferme()) return;
  const bool clavier = Btn(BtnImpossible)->hasFocus();
  modele_.Impossible();
  Rafraichit();
  SuiteClavier(clavier);
}

void ExoDeplace::SuiteClavier(bool auClavier) {
  if (!auClavier || Ferme()) return;
  if (modele_.Termine()) {
    Btn(BtnSuite)->setFocus(Qt::TabFocusReason);
    return;
  }
  const QList<BoutonTexte*> ordre = OrdreGroupes();
  // Focus goes to the first group only when it is not already on one of them.
  if (!ordre.isEmpty() && !ordre.contains(qobject_cast<BoutonTexte*>(QApplication::focusWidget())))
    ordre.first()->setFocus(Qt::TabFocusReason);
}

QList<BoutonTexte*> ExoDeplace::OrdreGroupes() const {
  QList<BoutonTexte*> ordre;
  // Indices without a button, hidden groups and groups outside the Tab chain are left out.
  const auto ajoute = [this, &ordre](int i) {
    BoutonTexte* b = groupes_.value(i);
    if (b && b->isVisible() && (b->focusPolicy() & Qt::TabFocus)) ordre << b;
  };
  for (int i : modele_.Rangee()) ajoute(i);
  for (int i = 0; i < modele_.Groupes().size(); ++i)
    if (modele_.Groupes()[i].lieu == Lieu::Reserve) ajoute(i);
  return ordre;
}

bool ExoDeplace::focusNextPrevChild(bool suivant) {
  const QList<BoutonTexte*> ordre = OrdreGroupes();
  const auto donne = [suivant](QWidget* w) {
    w->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  };
  // ici is -1 when the focus is on anything other than a reachable group.
  const qsizetype ici = ordre.indexOf(qobject_cast<BoutonTexte*>(QApplication::focusWidget()));
  if (ici >= 0) {
    const qsizetype k = ici + (suivant ? 1 : -1);
    if (k >= 0 && k < ordre.size()) return donne(ordre[k]);
    // Past the groups: the frame goes on to its buttons from the group that ends its own order
    // of reading (the pool above the answer row).
    QList<BoutonTexte*> lecture = ordre;
    std::stable_sort(lecture.begin(), lecture.end(), AvantALaLecture);
    (suivant ? lecture.constLast() : lecture.constFirst())->setFocus(Qt::OtherFocusReason);
  }
  const bool bouge = EcranExercice::focusNextPrevChild(suivant);
  // Coming to the groups from the buttons: the answer row first.
  if (bouge && !ordre.isEmpty() && ordre.contains(qobject_cast<BoutonTexte*>(QApplication::focusWidget())))
    return donne(suivant ? ordre.constFirst() : ordre.constLast());
  return bouge;
}

bool ExoDeplace::ToucheFenetre(QKeyEvent* event) {
  auto* focus = qobject_cast<BoutonTexte*>(QApplication::focusWidget());
  const QList<BoutonTexte*> ordre = OrdreGroupes();
  const qsizetype ici = ordre.indexOf(focus);
  // The arrows, Home and End act only while a group has the focus and no modifier is held.
  if (ici < 0 || event->modifiers() != Qt::NoModifier) return EcranExercice::ToucheFenetre(event);
  qsizetype k = ici;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      // The moves stop at the ends and never wrap: Left on the first group stays there.
      k = qMax<qsizetype>(0, ici - 1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      k = qMin(ordre.size() - 1, ici + 1);
      break;
    case Qt::Key_Home:
      k = 0;
      break;
    case Qt::Key_End:
      k = ordre.size() - 1;
      break;
    default:
      return EcranExercice::ToucheFenetre(event);
  }
  ordre[k]->setFocus(Qt::TabFocusReason);
  return true;
}
