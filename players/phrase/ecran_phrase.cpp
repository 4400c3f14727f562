/*
 * Shows the sentence-order exercise: a pool of word pieces above a line and the answer row below
 * it, with the start text above and the model sentence, picture and comment stacked beneath. It
 * keeps no game state: each tap or drop goes to ModeleDesordrePhrase, and Rafraichit repaints and
 * lays out every piece again from it. The constructor loads the file and lays out the fixed parts
 * once; PrepareExercice builds the pieces, picture and model line, and RecommencerConfirme runs it
 * again after Initialise. PlacePieces works from the top down, so each block starts below the one
 * above it, however many rows the pieces take.
 */
#include "players/phrase/ecran_phrase.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/glisse.h"
#include "screen_services/images.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

using Lieu = ModeleDesordrePhrase::Lieu;

// Where the pool and the answer row start, in units.
constexpr double LigneDuHaut = 125;
// Top of the pool, 5 units below the top line.
constexpr double HautReserve = 130;
// The highest the line above the answer row may sit, even when the pool is short.
constexpr double TraitMin = 166;
constexpr double Gauche = 15;
constexpr double Droite = 985;
// The picture frame: a third of the scene, centred, from 250 down.
constexpr double LargeurCadre = 1000.0 / 3;
// Example: the frame is 333.33 × 166.67 units, its left edge at (1000 - 333.33) / 2.
constexpr double HauteurCadre = 500.0 / 3;
constexpr double HautCadre = 250;
const QColor Violet(0x80, 0x00, 0x80);

// A piece's caption: a line break of the sentence shows as a blank inside the row.
QString Legende(QString texte) { return texte.replace(CRLF, QStringLiteral(" ")); }

}  // namespace

ExoDesordrePhrase::ExoDesordrePhrase(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoDesordrePhrase"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenrePhrase);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  depart_ = EtiquetteScene(QStringLiteral("Etiq_Depart"));
  // The start text stays on one line; DisposeEcran sizes the label to it.
  depart_->setWordWrap(false);
  modeleLigne_ = EtiquetteScene(QStringLiteral("EtiqModele"));
  commenter_ = EtiquetteScene(QStringLiteral("Etiq_Commenter"));
  commenter_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Colore(commenter_, QPalette::WindowText, Violet);
  apercu_ = new QLabel(Scene());
  apercu_->setObjectName(QStringLiteral("Apercu"));
  // The picture is stretched to whatever size the label is given.
  apercu_->setScaledContents(true);
  apercu_->hide();
  trait_ = NouvelleLigne(QStringLiteral("Trait"));
  trait2_ = NouvelleLigne(QStringLiteral("Trait2"));
  // A finished drag reaches Depose with the dragged piece and the global release point.
  glisseur_ = new Glisseur([this](QWidget* piece, const QPoint& global) { Depose(piece, global); }, this);

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierPhrase& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  // When the file sets preConsigne, the instruction is shown through AfficheConsigne before the
  // layout.
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  DisposeEcran();

  // An empty file shows the empty screen and never builds pieces.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoDesordrePhrase::DisposeEcran() {
  DisposeBarre();
  const int epaisseur = LigneConsigne()->height();
  // The top line moves to 125 and spans Gauche to Droite, keeping its thickness; the two answer
  // lines copy its size.
  LigneConsigne()->setGeometry(PixelsX(Gauche), PixelsY(LigneDuHaut), PixelsX(Droite) - PixelsX(Gauche), epaisseur);
  trait_->resize(LigneConsigne()->size());
  trait2_->resize(LigneConsigne()->size());

  QFont italique = Police(QStringLiteral("Arial"), 14);
  italique.setItalic(true);
  consigne_->setFont(italique);
  consigne_->setText(modele_.ConsigneAffichee());
  consigne_->setAccessibleName(modele_.ConsigneAffichee());
  depart_->setFont(police_);
  depart_->setText(modele_.Fichier().depart);
  depart_->setAccessibleName(modele_.Fichier().depart);
  depart_->adjustSize();
  // Without a start text it is hidden, and the instruction then reaches down to the top line.
  depart_->setVisible(!modele_.Fichier().depart.isEmpty());
  // Example: a start text 30 units tall has its top at 125 - 30 - 10 = 85.
  const double hautDepart = LigneDuHaut - UnitesY(depart_->height()) - 10;
  Deplace(depart_, Gauche, hautDepart);
  const double hautConsigne = UnitesY(Btn(BtnAbandonner)->geometry().bottom() + 1) + 10;
  const double basConsigne = !depart_->isHidden() ? hautDepart - 2 : LigneDuHaut - 2;
  // From 10 units below "Abandonner" to 2 above the start text or top line, never less than 10
  // tall.
  Place(consigne_, Gauche, hautConsigne, Droite - Gauche, qMax(10.0, basConsigne - hautConsigne));
  modeleLigne_->setFont(police_);
  commenter_->setFont(police_);
}

void ExoDesordrePhrase::PrepareExercice() {
  modele_.Prepare();
  CreePieces();
  modeleLigne_->setText(Legende(modele_.PhraseAttendue()));
  modeleLigne_->setAccessibleName(QStringLiteral("Modèle : ") + modeleLigne_->text());
  // Hidden unless the file asks for the model; PlacePieces tests that to stack the blocks.
  modeleLigne_->setVisible(modele_.Fichier().modele);
  // The picture is set before Rafraichit, so PlacePieces knows whether it takes room.
  AfficheImage();
  Rafraichit();
  // Started at once: the sound plays as "Commencer" plays it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoDesordrePhrase::CreePieces() {
  // Old pieces are hidden at once and deleted through the event loop.
  for (BoutonTexte* b : std::exchange(pieces_, {})) {
    b->hide();
    b->deleteLater();
  }
  const int marge = static_cast<int>(std::lround(4 * FacteurEchelle()));
  for (int i = 0; i < modele_.Pieces().size(); ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("EtiqMot%1").arg(i));
    b->setFont(police_);
    b->setContentsMargins(marge, marge / 2, marge, marge / 2);
    b->FixeTexte(Legende(modele_.Pieces()[i].texte));
    // Hidden until PeintPiece sets its visibility from the model.
    b->hide();
    connect(b, &BoutonTexte::clique, this, [this, i] { Touche(i); });
    glisseur_->Ajoute(b);
    pieces_ << b;
  }
}

void ExoDesordrePhrase::PeintPiece(int i) {
  BoutonTexte* b = pieces_[i];
  const ModeleDesordrePhrase::Piece& p = modele_.Pieces()[i];
  const Teinte teinte = TeinteMot(p.sens);
  b->FixeCouleur(teinte.texte);
  b->FixeFond(teinte.fond);
  QFont f = b->font();
  // The font is only set again when the strike-out state changes: crossed out when judged wrong.
  if (f.strikeOut() != (p.sens == Sens::Faux)) {
    f.setStrikeOut(p.sens == Sens::Faux);
    b->setFont(f);
  }
  // Colour is not the only cue: a screen reader hears where the piece is and how it was judged.
  QString nom = b->text();
  if (p.lieu == Lieu::Reponse) nom += QStringLiteral(", dans la phrase");
  if (!NomParle(p.sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(p.sens);
  b->setAccessibleName(nom);
  // The pointing hand only where the model says a tap does something.
  b->setCursor(p.Cliquable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  b->setVisible(p.lieu != Lieu::Cachee);
}

void ExoDesordrePhrase::PlacePieces() {
  // Row height: the tallest of one font line and any piece, so all rows share it.
  double hauteur = UnitesY(QFontMetrics(police_).height());
  for (BoutonTexte* b : std::as_const(pieces_)) hauteur = qMax(hauteur, UnitesY(b->height()));
  // One row while it fits, more rows when it does not: a long sentence never runs off the screen.
  const auto rangee = [this, hauteur](const QList<int>& indices, double haut, double ecart, bool seulsPresents) {
    double x = Gauche;
    double y = haut;
    for (int i : indices) {
      BoutonTexte* b = pieces_[i];
      const double largeur = UnitesX(b->width());
      // A piece that would pass the right edge starts a new row. Example: x 900, width 100 gives
      // 1000 > 985, so x goes back to 15 and y down by a row plus 5. The first piece of a row
      // never wraps.
      if (x > Gauche && x + largeur > Droite) {
        x = Gauche;
        y += hauteur + 5;
      }
      // In the pool only pieces still there are moved, but x still advances for each index, so a
      // piece taken away leaves its gap.
      if (!seulsPresents || modele_.Pieces()[i].lieu == Lieu::Reserve) Deplace(b, x, y);
      // Rounded to a whole unit after each piece and its gap.
      x = std::round(x + largeur + ecart);
    }
    return y + hauteur;
  };
  // The pool keeps each piece's place from the deal: a piece taken back returns to it.
  const double basReserve = rangee(modele_.Reserve(), HautReserve, 5, true);
  // Example: a pool ending at 180 puts the line at 185; a pool ending at 140 keeps it at 166.
  const double yTrait = qMax(TraitMin, basReserve + 5);
  Deplace(trait_, Gauche, yTrait);
  // The answer row starts 5 below the line, its pieces 1 unit apart.
  const double basReponse = rangee(modele_.RangeeReponse(), yTrait + 5, 1, false);
  const double yTrait2 = basReponse + 5;
  Deplace(trait2_, Gauche, yTrait2);
  // Both lines are hidden when there are no pieces.
  trait_->setVisible(!modele_.Pieces().isEmpty());
  trait2_->setVisible(!modele_.Pieces().isEmpty());

  double bas = yTrait2;
  if (!modeleLigne_->isHidden()) {
    Place(modeleLigne_, Gauche, yTrait2 + 15, Droite - Gauche, 0);
    // The height for its width lets a long model sentence wrap.
    modeleLigne_->resize(modeleLigne_->width(), modeleLigne_->heightForWidth(modeleLigne_->width()));
    bas = UnitesY(modeleLigne_->geometry().bottom() + 1);
  }
  if (!apercu_->isHidden()) {
    // The picture keeps the x set by AfficheImage and starts at 250, lower when the blocks above
    // need it.
    const double haut = qMax(HautCadre, bas + 10);
    Deplace(apercu_, UnitesX(apercu_->x()), haut);
    bas = UnitesY(apercu_->geometry().bottom() + 1);
  }
  // The author's comment: above the bottom line with a picture, at 333 without one.
  commenter_->setText(modele_.Commentaire());
  commenter_->setAccessibleName(modele_.Commentaire());
  // Placed first at the top to fix its width, so its wrapped height can be measured.
  Place(commenter_, Gauche, 0, Droite - Gauche, 0);
  commenter_->resize(commenter_->width(), commenter_->heightForWidth(commenter_->width()));
  const double hauteurCommenter = UnitesY(commenter_->height());
  const double basLigne = UnitesY(LigneBasse()->y());
  const double haut = apercu_->isHidden() ? qMax(333.0, bas + 5) : basLigne - hauteurCommenter - 10;
  Deplace(commenter_, Gauche, qMin(haut, basLigne - hauteurCommenter - 5));
  commenter_->setVisible(!modele_.Commentaire().isEmpty());
}

void ExoDesordrePhrase::AfficheImage() {
  const QString chemin = modele_.Points().CheminImage();
  if (chemin.isEmpty()) {
    apercu_->hide();
    return;
  }
  // Example: x = round(333.33) = 333, y 250, width 333, height round(166.67) = 167.
  const QRect cadre(static_cast<int>(std::lround((1000 - LargeurCadre) / 2)), static_cast<int>(HautCadre),
                    static_cast<int>(std::lround(LargeurCadre)), static_cast<int>(std::lround(HauteurCadre)));
  AjusteImageHaut(cadre, apercu_, TailleImage(chemin),
                  [this](const QRect& r) { return RectPixels(r.x(), r.y(), r.width(), r.height()); });
  apercu_->setAccessibleName(QStringLiteral("Image ") + modele_.Fichier().image);
}

void ExoDesordrePhrase::Rafraichit() {
  // PeintPiece may change a piece's font, so every piece is painted before PlacePieces reads its
  // size.
  for (int i = 0; i < pieces_.size() && i < modele_.Pieces().size(); ++i) PeintPiece(i);
  PlacePieces();
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoDesordrePhrase::Touche(int i) {
  const ModeleDesordrePhrase::Issue issue = modele_.TouchePiece(i);
  // A wrong piece in autocorrection: the failure sound, and play goes on at once.
  Reagit({issue == ModeleDesordrePhrase::Issue::Echec ? SonEffet::Echec : SonEffet::Aucun, {}});
}

void ExoDesordrePhrase::Depose(QWidget* piece, const QPoint& global) {
  const int i = static_cast<int>(pieces_.indexOf(static_cast<BoutonTexte*>(piece)));
  if (i < 0 || Ferme()) return;
  // Dropped below the answer line it goes into the sentence; above it, back to the pool.
  const bool versLaPhrase = Scene()->mapFromGlobal(global).y() >= trait_->y();
  const bool dansLaPhrase = modele_.Pieces()[i].lieu == Lieu::Reponse;
  // Only a drop that crosses the line acts, as a tap would; on the same side nothing changes.
  if (versLaPhrase != dansLaPhrase) Touche(i);
}

void ExoDesordrePhrase::Commencer() {
  modele_.Commence();
  // The sound is played as soon as play starts.
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoDesordrePhrase::Verifier() { Reagit(modele_.Verifie(false)); }

void ExoDesordrePhrase::PasserConfirme() { Reagit(modele_.Verifie(true)); }

void ExoDesordrePhrase::RecommencerConfirme() {
  modele_.Initialise();
  // PrepareExercice builds every piece again from the fresh state.
  PrepareExercice();
}
