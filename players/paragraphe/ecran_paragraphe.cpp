/*
 * Shows the paragraph-order exercise as a column of equal boxes, one per place of the text, and
 * passes every tap or drop to ModeleDesordreParagraphe, then redraws from its state. The
 * constructor loads the file, lays out the instruction and builds the boxes through
 * PrepareExercice, which RecommencerConfirme calls again after resetting the model. CreeCases
 * rebuilds the boxes and shrinks one shared font until the longest paragraph fits. Rafraichit only
 * copies texts, colours and spoken names from the model. Commencer, Vérifier and Passer each call
 * one model step and hand any Reaction to Reagit.
 */
#include "players/paragraphe/ecran_paragraphe.h"

#include <QLabel>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/glisse.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

// Left and right edges of every box, in scene units.
constexpr double Gauche = 15;
constexpr double Droite = 985;
// Between two boxes, and between the lines and the first and last box, in units.
constexpr double Ecart = 3;
// The smallest size a long paragraph may be brought down to, in points.
constexpr double PointsMin = 8;

}  // namespace

ExoDesordreParagraphe::ExoDesordreParagraphe(QWidget* parent, const DemandeEcran& demande)
    : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoDesordreParagraphe"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreParagraphe);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  consigne_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  consigne_->setFont(Police(QStringLiteral("Arial"), 14));
  // A finished drag reaches Depose with the dragged box and the global point where it was
  // released.
  glisseur_ = new Glisseur([this](QWidget* piece, const QPoint& global) { Depose(piece, global); }, this);

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierParagraphe& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  DisposeBarre();
  DisposeConsigne();

  // An empty file shows the empty screen and never creates boxes or starts play.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoDesordreParagraphe::DisposeConsigne() {
  // Left of the top buttons, from their top; a longer instruction pushes the line down rather
  // than running under it. Both instructions of the screen are measured, so the boxes never move.
  const double droite = UnitesX(Btn(BtnRepeter)->x()) - 10;
  // Never narrower than 100 units; the height is set below, once both texts have been measured.
  Place(consigne_, Gauche, 5, qMax(100.0, droite - Gauche), 0);
  int hauteur = 0;
  for (const QString& t : {modele_.Fichier().consigne, ObservezPuisCommencez}) {
    consigne_->setText(t);
    hauteur = qMax(hauteur, consigne_->heightForWidth(consigne_->width()));
  }
  consigne_->resize(consigne_->width(), hauteur);
  // Example: a 40-unit tall text needs the line at 5 + 40 + 3 = 48 at least; the line only moves
  // down, never up.
  const double ligne = qMax(UnitesY(LigneConsigne()->y()), 5 + UnitesY(hauteur) + 3);
  LigneConsigne()->move(LigneConsigne()->x(), PixelsY(ligne));
}

void ExoDesordreParagraphe::PrepareExercice() {
  modele_.Prepare();
  CreeCases();
  // The boxes are still refreshed, so the single paragraph shows with the buttons Prepare left on.
  if (modele_.RienAOrdonner()) {
    Dialogues().Message(windowTitle(), QStringLiteral("Rien à remettre en ordre dans ce texte"),
                        ServiceDialogues::Icone::Avertissement);
    Rafraichit();
    return;
  }
  Rafraichit();
  // Only when Prepare started play at once (no "[MONTRER]"): the sound plays as "Commencer" would
  // play it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoDesordreParagraphe::CreeCases() {
  // Old boxes are hidden at once and deleted through the event loop.
  for (BoutonTexte* b : std::exchange(cases_, {})) {
    b->hide();
    b->deleteLater();
  }
  const int n = static_cast<int>(modele_.Cases().size());
  const double haut = UnitesY(LigneConsigne()->y()) + Ecart;
  const double bas = UnitesY(LigneBasse()->y()) - Ecart;
  // Equal heights share the space between the two lines. Example: haut 100, bas 500, n 4 gives
  // (400 - 9) / 4 = 97.75, box k starting at 100 + k × 100.75.
  const double hauteur = n > 0 ? (bas - haut - Ecart * (n - 1)) / n : 0;
  // A 6-pixel inner margin at scale 1, scaled with the screen.
  const int marge = static_cast<int>(std::lround(6 * FacteurEchelle()));
  for (int k = 0; k < n; ++k) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("SaisieParagraphe%1").arg(k));
    b->setWordWrap(true);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setStyleSheet(QStringLiteral("QLabel { border: 1px solid %1; }").arg(Couleurs::Ligne.name()));
    b->setContentsMargins(marge, 0, marge, 0);
    b->FixeFond(Couleurs::Scene);
    Place(b, Gauche, haut + k * (hauteur + Ecart), Droite - Gauche, hauteur);
    connect(b, &BoutonTexte::clique, this, [this, k] { Touche(k); });
    glisseur_->Ajoute(b);
    cases_ << b;
  }
  AjustePolice();
}

void ExoDesordreParagraphe::AjustePolice() {
  // The longest paragraph must fit whole in its box: the file's size, or smaller.
  policeCases_ = police_;
  if (cases_.isEmpty()) return;
  // Every box has the same size, so the first one's contents rect stands for all.
  const QRect cadre = cases_[0]->contentsRect();
  const auto tient = [this, &cadre](const QFont& police) {
    const QFontMetrics fm(police);
    for (const QString& p : modele_.Paragraphes()) {
      // The very tall rect leaves the height free, so the wrapped text's real height is measured.
      const QRect r = fm.boundingRect(QRect(0, 0, cadre.width(), 100000), Qt::TextWordWrap, p);
      if (r.height() > cadre.height()) return false;
    }
    return true;
  };
  const double minimum = PixelsDePoints(PointsMin * FacteurEchelle());
  // One pixel at a time; it stops at the minimum even when the text still overflows.
  while (!tient(policeCases_) && policeCases_.pixelSize() > minimum)
    policeCases_.setPixelSize(policeCases_.pixelSize() - 1);
  for (BoutonTexte* b : std::as_const(cases_)) b->setFont(policeCases_);
}

void ExoDesordreParagraphe::Rafraichit() {
  consigne_->setText(modele_.Consigne());
  consigne_->setAccessibleName(modele_.Consigne());
  const int n = static_cast<int>(modele_.Cases().size());
  for (int k = 0; k < cases_.size() && k < n; ++k) {
    BoutonTexte* b = cases_[k];
    const Sens sens = modele_.Cases()[k].sens;
    const QString texte = modele_.TexteCase(k);
    // The box keeps its size: its text wraps inside it.
    if (b->text() != texte) b->setText(texte);
    b->FixeCouleur(CouleurTexte(sens));
    // Colour is not the only cue: the place and its state are said too.
    QString nom = QStringLiteral("Place %1 : ").arg(k + 1) + texte;
    if (!NomParle(sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(sens);
    b->setAccessibleName(nom);
    b->show();
  }
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoDesordreParagraphe::Touche(int k) {
  const ModeleDesordreParagraphe::Issue issue = modele_.ToucheCase(k);
  Reagit({issue == ModeleDesordreParagraphe::Issue::Echec ? SonEffet::Echec : SonEffet::Aucun, {}});
}

void ExoDesordreParagraphe::Depose(QWidget* piece, const QPoint& global) {
  // Anything that is not a box, or a drop after the screen has closed, is ignored.
  const int k = static_cast<int>(cases_.indexOf(static_cast<BoutonTexte*>(piece)));
  if (k < 0 || Ferme()) return;
  int cible = -1;
  for (int j = 0; j < cases_.size(); ++j)
    if (cases_[j]->geometry().contains(Scene()->mapFromGlobal(global))) cible = j;
  // A drop outside every box, or back on its own box, changes nothing.
  if (cible < 0 || cible == k) return;
  // Dragged up to the first free place, or a placed one dragged down: as a tap.
  const Sens sens = modele_.Cases()[k].sens;
  // A placed box dropped further down still moves down just one place, as the tap does.
  if ((sens == Sens::Neutre && cible == modele_.PlaceLibre()) || (sens == Sens::Choisi && cible > k)) Touche(k);
}

void ExoDesordreParagraphe::Commencer() {
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoDesordreParagraphe::Verifier() { Reagit(modele_.Verifie(false)); }

void ExoDesordreParagraphe::PasserConfirme() { Reagit(modele_.Verifie(true)); }

void ExoDesordreParagraphe::RecommencerConfirme() {
  modele_.Initialise();
  PrepareExercice();
}
