/*
 * Runs the gap-fill screen: for each loaded exercise it creates one QLineEdit per gap, one QLabel
 * per word and one BoutonTexte per label, and places them with DisposeTexte and DisposeEtiquettes.
 * ModeleTrous holds the answers, the mode, the current gap and the selection. The screen hands
 * typing, clicks, Enter and Tab, the on-screen keyboard and label drags to the model, then calls
 * Rafraichit. Rafraichit repaints each gap and label and re-flows the text through Condense,
 * because found answers change widths. EcranInitialiser empties the widget lists and deletes their
 * widgets, PrepareExercice rebuilds them, and enMiseAJour_ keeps focus moves caused by repainting
 * from changing the current gap.
 */
#include "players/trous/ecran_trous.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cmath>

#include "players/trous/disposition_trous.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/images.h"
#include "screen_services/lecteurs.h"
#include "screen_services/media.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// The on-screen keyboard: 0.66 x 1000 by 0.35 x 500 units.
constexpr double LargeurClavier = 660;
// Used to centre the keyboard and to set it 5 units above LigneBasse.
constexpr double HauteurClavier = 175;

// Left edge of the picture frame and its width.
constexpr double GaucheCadre = 705;
// The picture frame runs from 705 to 985, the same right edge as the text without a picture.
constexpr double LargeurCadre = 280;

// Rounds half away from zero: 2.5 gives 3.
int Arrondi(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// DisposeEcran needs the frame's buttons placed by DisposeBarre, and the model is loaded after it;
// both branches reset through EcranInitialiser, but only a non-empty exercise gets
// PrepareExercice.
ExoTrous::ExoTrous(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoTrous"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreTrous);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec});

  consigne_ = new QLabel(Scene());
  consigne_->setObjectName(QStringLiteral("etiqConsigne"));
  consigne_->setTextFormat(Qt::PlainText);
  consigne_->setWordWrap(true);
  consigne_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  apercu_ = new QLabel(Scene());
  apercu_->setObjectName(QStringLiteral("Apercu"));
  apercu_->setScaledContents(true);
  apercu_->hide();
  ligneEtiquettes_ = new QFrame(Scene());
  ligneEtiquettes_->setObjectName(QStringLiteral("LigneEtiquettes"));
  ligneEtiquettes_->setPalette(LigneConsigne()->palette());
  // The line under the pool takes LigneConsigne's palette, so both lines are drawn alike.
  ligneEtiquettes_->setAutoFillBackground(true);
  ligneEtiquettes_->hide();

  DisposeEcran();
  ChargeExercice();

  if (modele_.ExerciceVide()) {
    EcranInitialiser();
    MontreExerciceVide();
    return;
  }
  EcranInitialiser();
  PrepareExercice();
}

// ---- Opening ----

void ExoTrous::DisposeEcran() {
  DisposeBarre();
  consigne_->setFont(Police(QStringLiteral("Arial"), 10));
  // The instruction lies left of the top buttons, centred between the top and LigneConsigne.
  const double basConsigne = UnitesY(LigneConsigne()->y());
  const double droite = UnitesX(Btn(BtnRepeter)->x()) - 10;
  // At most two lines of the font, and at most the room above LigneConsigne less 2 pixels: with
  // LigneConsigne at 60 pixels and a font 16 pixels high, hauteur = min(58, 32) = 32, placed at y
  // (60 - 32) / 2 = 14.
  const int hauteur = qMin(PixelsY(basConsigne) - 2, QFontMetrics(consigne_->font()).height() * 2);
  // The width is at least 100 units, whatever room the top buttons leave.
  Place(consigne_, 15, 0, qMax(100.0, droite - 15), 0);
  consigne_->resize(consigne_->width(), hauteur);
  consigne_->move(consigne_->x(), qMax(0, (PixelsY(basConsigne) - hauteur) / 2));
}

void ExoTrous::ChargeExercice() {
  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierTrous& f = modele_.Fichier();

  // The tags hold the sound path and the link path; Repeter plays the first one.
  Btn(BtnRepeter)->FixeTag(modele_.CheminSon());
  Btn(BtnAide)->FixeTag(modele_.CheminLien());

  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  consigne_->setText(modele_.ConsigneAffichee());
  consigne_->setAccessibleName(modele_.ConsigneAffichee());

  // police_ is used by CreeControles for every box, word and label.
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
}

void ExoTrous::EcranInitialiser() {
  modele_.Initialise();
  // Taken out of the lists first: a focus moving while they go must not reach the model.
  const QList<QLineEdit*> saisies = std::exchange(saisies_, {});
  const QList<BoutonTexte*> etiquettes = std::exchange(etiquettes_, {});
  const QList<QLabel*> mots = std::exchange(mots_, {});
  motsParElement_.clear();
  placesEtiquettes_.clear();
  // Any drag in progress is forgotten, as its label is being deleted.
  glissee_ = -1;
  glisse_ = false;
  // Widgets are hidden at once and deleted later, when control is back in the event loop.
  for (QWidget* w : saisies) w->hide(), w->deleteLater();
  for (QWidget* w : etiquettes) w->hide(), w->deleteLater();
  for (QWidget* w : mots) w->hide(), w->deleteLater();
  apercu_->hide();
  ligneEtiquettes_->hide();
  Btn(BtnVerifier)->hide();
  Btn(BtnCommencer)->hide();
  Btn(BtnSuite)->hide();
  Icones_Actives(false);
  MontreClavier(false);
  EtiqCommentaire()->clear();
}

void ExoTrous::PrepareExercice() {
  // A model that finds nothing to play shows the empty screen with no widgets made.
  if (!modele_.Prepare()) {
    MontreExerciceVide();
    return;
  }
  // The order matters: DisposeEtiqAPlacer sets yEtiquettes_, AfficheImage places the picture under
  // it, and Rafraichit then flows the text under the pool line and left of the picture, if there
  // is one.
  CreeControles();
  DisposeEtiqAPlacer();
  AfficheImage();
  Rafraichit();
  // In play right after Prepare means the answers are not shown first.
  if (modele_.EnJeu()) {
    // Started at once (no answers shown first): the sound plays as "Commencer" does.
    Repeter(Btn(BtnRepeter)->Tag());
    DonneFocus(true);
  }
}

void ExoTrous::CreeControles() {
  const ModeleTrous& m = modele_;
  const QFontMetrics fm(police_);
  // The margin added to every gap's width is 10 pixels, scaled.
  margeTrou_ = Arrondi(10 * FacteurEchelle());

  QLineEdit* precedente = nullptr;
  for (int i = 0; i < m.NombreTrous(); ++i) {
    auto* s = new QLineEdit(Scene());
    s->setObjectName(QStringLiteral("SaisieTrou%1").arg(i));
    s->setFont(police_);
    s->setMaxLength(m.LongueurMax());
    s->setAlignment(Qt::AlignCenter);
    s->setAccessibleName(QStringLiteral("Trou %1").arg(i + 1));
    s->setAccessibleDescription(ExtraitContexte(m.Texte(), i, QStringLiteral("…")));
    s->setAutoFillBackground(true);
    // textEdited fires only for the pupil's own edits, not for setText; the gap's index is looked
    // up when the signal fires, and a box already taken out of saisies_ by EcranInitialiser gives
    // -1 and is ignored.
    connect(s, &QLineEdit::textEdited, this, [this, s](const QString& texte) {
      const int j = static_cast<int>(saisies_.indexOf(s));
      if (j >= 0) TexteSaisi(j, texte);
    });
    // Tab runs through the gaps in their order.
    if (precedente) QWidget::setTabOrder(precedente, s);
    precedente = s;
    saisies_.append(s);
  }
  // One height for boxes and words alike: the larger of the font height plus 4 and a box's
  // preferred height, or the font height when there is no gap.
  hauteurTrou_ = saisies_.isEmpty() ? fm.height() : qMax(fm.height() + 4, saisies_[0]->sizeHint().height());

  // The uniform width leaves room for a letter more than the widest answer: a wrong attempt of
  // the same length may be wider.
  double plusLarge = 0;
  for (const QString& t : m.TextesDeLargeur()) plusLarge = qMax(plusLarge, LargeurTexte(t));
  // The uniform width is the widest text TextesDeLargeur gives, plus the gap margin and one
  // average character.
  largeurUniforme_ = plusLarge + UnitesX(margeTrou_ + fm.averageCharWidth());

  // One word label per word; the word right before a gap names it for screen readers.
  for (const ElementTexte& e : m.Texte().elements) {
    // motsParElement_ gets one entry per element, nullptr for gaps and line breaks, so its indexes
    // match the elements for Condense.
    if (e.genre != ElementTexte::Genre::Mot) {
      // In "le [chat]" the label "le" becomes the buddy of gap 0; a gap right after another gap or
      // a line break gets none.
      if (e.genre == ElementTexte::Genre::Trou && !motsParElement_.isEmpty() && motsParElement_.last())
        motsParElement_.last()->setBuddy(saisies_.value(e.trou));
      motsParElement_.append(nullptr);
      continue;
    }
    auto* l = new QLabel(Scene());
    l->setObjectName(QStringLiteral("EtiqMot%1").arg(mots_.size()));
    l->setTextFormat(Qt::PlainText);
    l->setFont(police_);
    l->setContentsMargins(0, 0, 0, 0);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Colore(l, QPalette::WindowText, Couleurs::Texte);
    l->setText(e.texte);
    // The label is exactly as wide as its text, at least 1 pixel, and as high as a gap.
    l->resize(qMax(1, fm.horizontalAdvance(e.texte)), hauteurTrou_);
    l->show();
    mots_.append(l);
    motsParElement_.append(l);
  }

  // Labels are made hidden; PeintEtiquette shows the ones the model marks visible.
  for (int p = 0; p < m.Etiquettes().size(); ++p) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("EtiqAPlacer%1").arg(p));
    b->setFont(police_);
    b->setFrameShape(QFrame::Box);
    const int marge = Arrondi(5 * FacteurEchelle());
    b->setContentsMargins(marge, marge / 2, marge, marge / 2);
    b->FixeTexte(m.Etiquettes()[p].texte);
    b->hide();
    // A click selects the label only in Etiquettes mode; the selected label is raised above any
    // twin stacked on it.
    connect(b, &BoutonTexte::clique, this, [this, b] {
      const int e = static_cast<int>(etiquettes_.indexOf(b));
      if (e < 0 || modele_.Mode() != ModeTrous::Etiquettes) return;
      modele_.ChoisitEtiquette(e);
      Rafraichit();
      b->raise();
    });
    etiquettes_.append(b);
  }
}

void ExoTrous::DisposeEtiqAPlacer() {
  // The pool starts 5 units under LigneConsigne, and without labels the text's reference line
  // stays on LigneConsigne.
  const double haut = UnitesY(LigneConsigne()->y()) + 5;
  double ligne = UnitesY(LigneConsigne()->y());
  switch (modele_.Mode()) {
    case ModeTrous::Saisie:
      ligneEtiquettes_->hide();
      break;
    case ModeTrous::Etiquettes: {
      QStringList captions;
      QList<double> largeurs;
      double hauteur = 0;
      for (BoutonTexte* b : std::as_const(etiquettes_)) {
        captions << b->text();
        largeurs << UnitesX(b->width());
        hauteur = qMax(hauteur, UnitesY(b->height()));
      }
      // Twin captions get the same position, so duplicates lie on top of each other.
      const PlacementEtiquettes p = DisposeEtiquettes(captions, largeurs, hauteur, haut);
      placesEtiquettes_ = p.positions;
      for (int i = 0; i < etiquettes_.size(); ++i)
        Deplace(etiquettes_[i], p.positions[i].x(), p.positions[i].y());
      ligne = p.ligneEtiquettes;
      ligneEtiquettes_->show();
      break;
    }
    case ModeTrous::Sequentiel: {
      // Sequentiel mode places only the first label, at x 15; without labels nothing is placed and
      // the line stays on LigneConsigne.
      BoutonTexte* b = etiquettes_.value(0);
      if (!b) break;
      // Room for the tallest label of the queue, whatever its caption now.
      const double hauteur = UnitesY(qMax(b->height(), QFontMetrics(police_).height() + 2));
      Deplace(b, 15, std::round(haut));
      placesEtiquettes_ = {QPointF(15, std::round(haut))};
      ligne = std::round(haut) + hauteur + 5;
      ligneEtiquettes_->show();
      break;
    }
  }
  // yEtiquettes_ is the reference from which Condense places the text and AfficheImage the
  // picture.
  yEtiquettes_ = ligne;
  ligneEtiquettes_->setGeometry(LigneConsigne()->x(), PixelsY(ligne), LigneConsigne()->width(),
                                LigneConsigne()->height());
}

void ExoTrous::AfficheImage() {
  const QString chemin = modele_.CheminImage();
  if (chemin.isEmpty()) {
    apercu_->hide();
    return;
  }
  // The picture fits in the frame from 15 units under the pool line to 15 above LigneBasse, x 705
  // to 985.
  const double haut = yEtiquettes_ + 15;
  const double bas = UnitesY(LigneBasse()->y()) - 15;
  const QRect cadre(Arrondi(GaucheCadre), Arrondi(haut), Arrondi(LargeurCadre), Arrondi(bas - haut));
  AjusteImageHaut(cadre, apercu_, TailleImage(chemin),
                  [this](const QRect& r) { return RectPixels(r.x(), r.y(), r.width(), r.height()); });
  apercu_->setAccessibleName(QStringLiteral("Image ") + modele_.Fichier().image);
}

// ---- Showing the model ----

double ExoTrous::LargeurTexte(const QString& texte) const {
  return UnitesX(QFontMetrics(police_).horizontalAdvance(texte));
}

double ExoTrous::HauteurTrou() const { return UnitesY(hauteurTrou_); }

double ExoTrous::LargeurTrou(int i) const {
  const ModeleTrous::Trou& t = modele_.Trous()[i];
  // Found, skipped or shown answers take their own width and the text closes up around them.
  if (t.regle || t.sens == Sens::Montre) return LargeurTexte(t.texte) + UnitesX(margeTrou_);
  // Open gaps all take the same width.
  return largeurUniforme_;
}

// Gathers one width per element (word label width, gap width, 0 for a line break), lays them out
// with DisposeTexte from 5 units under the pool line, then moves words and boxes; the right limit
// is 690 when the picture is shown, else 985.
void ExoTrous::Condense() {
  const QList<ElementTexte>& elements = modele_.Texte().elements;
  QList<double> largeurs;
  largeurs.reserve(elements.size());
  for (qsizetype k = 0; k < elements.size(); ++k) {
    const ElementTexte& e = elements[k];
    if (e.genre == ElementTexte::Genre::Mot)
      largeurs << UnitesX(motsParElement_[k]->width());
    else if (e.genre == ElementTexte::Genre::Trou)
      largeurs << LargeurTrou(e.trou);
    else
      largeurs << 0;
  }
  const double droite = apercu_->isHidden() ? DroiteTexte : DroiteTexteImage;
  const PlacementTexte p = DisposeTexte(elements, largeurs, droite, yEtiquettes_ + 5, HauteurTrou());
  for (qsizetype k = 0; k < elements.size(); ++k) {
    const ElementTexte& e = elements[k];
    const QPointF& pos = p.positions[k];
    if (e.genre == ElementTexte::Genre::Mot) {
      Deplace(motsParElement_[k], pos.x(), pos.y());
    } else if (e.genre == ElementTexte::Genre::Trou) {
      QLineEdit* s = saisies_.value(e.trou);
      if (!s) continue;
      // The height in whole pixels, so that every box of a line has the same.
      const QRect r = RectPixels(pos.x(), pos.y(), largeurs[k], 0);
      s->setGeometry(r.x(), r.y(), r.width(), hauteurTrou_);
      s->show();
    }
  }
}

void ExoTrous::PeintTrou(int i) {
  QLineEdit* s = saisies_[i];
  const ModeleTrous::Trou& t = modele_.Trous()[i];
  // setText puts the caret at the end, so it is only called when the model's text differs, with
  // the box's signals blocked.
  if (s->text() != t.texte) {
    const QSignalBlocker bloque(s);
    s->setText(t.texte);
  }
  const Teinte teinte = TeinteSaisie(t.sens);
  QPalette p = s->palette();
  p.setColor(QPalette::Base, teinte.fond);
  p.setColor(QPalette::Window, teinte.fond);
  p.setColor(QPalette::Text, teinte.texte);
  s->setPalette(p);
  const QString etat = NomParle(t.sens);
  s->setAccessibleName(QStringLiteral("Trou %1").arg(i + 1) + (etat.isEmpty() ? QString() : QStringLiteral(", ") + etat));
  if (s->font().underline() != t.souligne) {
    QFont f = s->font();
    f.setUnderline(t.souligne);
    s->setFont(f);
  }
  // Only open gaps in Saisie mode during play can be typed in; found, settled or shown answers and
  // the label modes are read-only.
  const bool lectureSeule = modele_.Mode() != ModeTrous::Saisie || !modele_.EnJeu() || t.regle ||
                            t.sens == Sens::Montre;
  if (s->isReadOnly() != lectureSeule) s->setReadOnly(lectureSeule);
  // Read-only boxes take the arrow; those of the label modes are pointed at.
  if (modele_.Mode() != ModeTrous::Saisie) s->setCursor(Qt::PointingHandCursor);
  // A gap still waiting for its label is reached by Tab too: Enter there places the label.
  const bool attendEtiquette = modele_.Mode() != ModeTrous::Saisie && modele_.EnJeu() && !t.regle;
  // Gaps marked tabulation, and gaps still waiting for a label during play, take the focus by Tab;
  // the others only by click.
  s->setFocusPolicy(t.tabulation || attendEtiquette ? Qt::StrongFocus : Qt::ClickFocus);
}

void ExoTrous::PeintEtiquette(int i) {
  BoutonTexte* b = etiquettes_[i];
  const ModeleTrous::Etiquette& e = modele_.Etiquettes()[i];
  if (b->text() != e.texte) b->FixeTexte(e.texte);
  // In Sequentiel mode the label shown is always drawn as chosen; in Etiquettes mode only the
  // model's selection is.
  const bool choisie = modele_.Mode() == ModeTrous::Sequentiel ||
                       (modele_.Mode() == ModeTrous::Etiquettes && modele_.Selection() == i);
  const Teinte teinte = TeintePiece(choisie ? Sens::Choisi : Sens::Neutre);
  b->FixeCouleur(teinte.texte);
  b->FixeFond(teinte.fond);
  b->setAccessibleName(e.texte + (choisie ? QStringLiteral(", ") + NomParle(Sens::Choisi) : QString()));
  // The box is drawn in the text's colour: a white box inside the magenta would look like marks.
  b->setFrameShape(choisie ? QFrame::NoFrame : QFrame::Box);
  // The model decides which labels are visible, such as those already placed.
  b->setVisible(e.visible);
}

void ExoTrous::Rafraichit() {
  const bool ancienneMaj = enMiseAJour_;
  // The previous value is restored at the end so a nested call does not end the outer guard early;
  // focus changes from painting are then not taken as the pupil's.
  enMiseAJour_ = true;
  // Both counts bound the loops, so widgets and model that briefly differ in size are never
  // indexed past either end.
  for (int i = 0; i < saisies_.size() && i < modele_.NombreTrous(); ++i) PeintTrou(i);
  for (int i = 0; i < etiquettes_.size() && i < modele_.Etiquettes().size(); ++i) PeintEtiquette(i);
  // The selected label is raised above any twin stacked on the same place.
  if (modele_.Mode() == ModeTrous::Etiquettes && modele_.Selection() >= 0)
    etiquettes_.value(modele_.Selection())->raise();

  MontreBoutonsJeu();
  PlaceClavier();
  MontreIndication(modele_.Commentaire());
  // Condense runs last, after each gap's state has set its width.
  if (!saisies_.isEmpty()) Condense();
  enMiseAJour_ = ancienneMaj;
}

void ExoTrous::PlaceClavier() {
  // The keyboard is only for typing gaps, never in the label modes.
  const bool demande = modele_.ClavierDemande() && modele_.Mode() == ModeTrous::Saisie;
  if (demande && AvecClavier) {
    const bool nouveau = !clavierConnecte_;
    ClavierEcran* clavier = Clavier();
    // Connected once: Rafraichit runs after each change, and connecting again would repeat each
    // key.
    if (nouveau) {
      clavierConnecte_ = true;
      connect(clavier, &ClavierEcran::caractere, this, &ExoTrous::ToucheClavier);
      connect(clavier, &ClavierEcran::effacement, this, &ExoTrous::EffaceClavier);
      connect(clavier, &ClavierEcran::versLaDroite, this, [this] {
        modele_.TrouSuivant();
        Rafraichit();
      });
      connect(clavier, &ClavierEcran::versLaGauche, this, [this] {
        modele_.TrouPrecedent();
        Rafraichit();
      });
      connect(clavier, &ClavierEcran::toucheUtilisee, this, [this] { DonneFocus(true); });
    }
    // Centred in the window, or in the text area when a picture stands at the right.
    const double largeurZone = apercu_->isHidden() ? UnitesLargeur : DroiteTexteImage;
    // With the picture the keyboard is centred on the 690 units of text: (690 - 660) / 2 = 15; its
    // top lies 180 units above LigneBasse.
    Deplace(clavier, (largeurZone - LargeurClavier) / 2, UnitesY(LigneBasse()->y()) - 5 - HauteurClavier);
  }
  MontreClavier(demande);
}

void ExoTrous::DonneFocus(bool curseurAuBout) {
  // In the label modes no gap is given the focus.
  if (modele_.Mode() != ModeTrous::Saisie) return;
  QLineEdit* s = saisies_.value(modele_.Courant());
  if (!s) return;
  // The focus is only set when it is elsewhere, so repeated calls do not send FocusIn again.
  if (QApplication::focusWidget() != s || !s->hasFocus()) s->setFocus(Qt::OtherFocusReason);
  if (curseurAuBout) {
    // With curseurAuBout the selection is dropped and the caret goes after the last character.
    s->deselect();
    s->setCursorPosition(static_cast<int>(s->text().size()));
  }
}

void ExoTrous::Suit(ModeleTrous::Issue issue) {
  // A wrong answer empties its gap with the failure sound, and play goes on at once.
  Reagit({issue == ModeleTrous::Issue::Echec ? SonEffet::Echec : SonEffet::Aucun, {}});
  DonneFocus(false);
}

// ---- The pupil's actions ----

void ExoTrous::TexteSaisi(int i, const QString& texte) { Suit(modele_.ChangeTexte(i, texte)); }

void ExoTrous::ClicTrou(int i) { Suit(modele_.CliqueTrou(i)); }

// The keyboard keeps the same length limit as setMaxLength gives typed keys: a character that
// would pass LongueurMax is dropped.
void ExoTrous::ToucheClavier(const QString& caractere) {
  ModifieTrouCourant([this, &caractere](QString& texte) {
    if (texte.size() + caractere.size() > modele_.LongueurMax()) return false;
    texte += caractere;
    return true;
  });
}

void ExoTrous::EffaceClavier() {
  ModifieTrouCourant([](QString& texte) {
    if (texte.isEmpty()) return false;
    texte.chop(1);
    return true;
  });
}

// Keyboard changes apply only to the current gap, in Saisie mode, during play and while that gap
// is not settled.
void ExoTrous::ModifieTrouCourant(const std::function<bool(QString&)>& modifie) {
  const int i = modele_.Courant();
  if (modele_.Mode() != ModeTrous::Saisie || !modele_.EnJeu() || i < 0 || i >= saisies_.size() ||
      modele_.Trous()[i].regle)
    return;
  QLineEdit* s = saisies_[i];
  QString texte = s->text();
  if (!modifie(texte)) return;
  {
    // setText fires no textEdited, so the change is handed to the model directly by TexteSaisi
    // below.
    const QSignalBlocker bloque(s);
    s->setText(texte);
  }
  TexteSaisi(i, texte);
}

void ExoTrous::Commencer() {
  // The model starts first, then the sound plays and the screen repaints.
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
  DonneFocus(true);
}

void ExoTrous::Verifier() {
  // Once everything is found the focus stays on "Suite".
  Reagit(modele_.VerifieTrous(false), [this] {
    if (modele_.EnJeu()) DonneFocus(true);
  });
}

// "Passer" checks with true, settling every gap.
void ExoTrous::PasserConfirme() { Reagit(modele_.VerifieTrous(true)); }

void ExoTrous::RecommencerConfirme() {
  // Restart rebuilds every widget from the reset model, as at opening.
  EcranInitialiser();
  PrepareExercice();
}

bool ExoTrous::ToucheFenetre(QKeyEvent* event) {
  const int touche = event->key();
  // Escape always goes to the frame.
  if (touche == Qt::Key_Escape) return EcranExercice::ToucheFenetre(event);
  const bool entree = touche == Qt::Key_Return || touche == Qt::Key_Enter;

  if (modele_.Mode() == ModeTrous::Saisie) {
    if (saisies_.isEmpty()) return EcranExercice::ToucheFenetre(event);
    // Keys typed on a button (Space, Tab) are the button's and the window's.
    const bool surTrou = saisies_.contains(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    const bool tab = touche == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // Tab on a gap or Enter anywhere moves to the next gap; if the current gap stays the same, Tab
    // is left to move to the buttons, but Enter is still taken.
    if ((tab && surTrou) || entree) {
      const int avant = modele_.Courant();
      modele_.TrouSuivant();
      // No gap left to fill further on: Tab goes on to the buttons.
      if (tab && modele_.Courant() == avant) return false;
      Rafraichit();
      DonneFocus(false);
      return true;
    }
    // A settled gap takes no more keys (Shift+Tab still leads back).
    const int i = modele_.Courant();
    // The keys of a settled gap are swallowed, except Shift+Tab.
    if (surTrou && touche != Qt::Key_Backtab && i >= 0 && i < modele_.NombreTrous() && modele_.Trous()[i].regle)
      return true;
    return false;
  }

  // Label modes: Enter on a gap box does what a click does.
  if (entree) {
    // Enter on a gap box in the label modes acts as a click on it.
    const int i = static_cast<int>(saisies_.indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget())));
    if (i >= 0) {
      ClicTrou(i);
      return true;
    }
  }
  return EcranExercice::ToucheFenetre(event);
}

// A left press records the label and the start point; a move of at least startDragDistance
// (Manhattan length, so 6 across and 5 down gives 11) starts the drag and selects the label in
// Etiquettes mode; the label then follows the mouse from its origin.
bool ExoTrous::GlisseEtiquette(int i, QEvent* event) {
  BoutonTexte* b = etiquettes_[i];
  auto* souris = static_cast<QMouseEvent*>(event);
  const QPoint global = souris->globalPosition().toPoint();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (souris->button() != Qt::LeftButton) return false;
      glissee_ = i;
      glisse_ = false;
      departGlisse_ = global;
      origineGlisse_ = b->pos();
      return false;
    case QEvent::MouseMove:
      if (glissee_ != i || !(souris->buttons() & Qt::LeftButton)) return false;
      if (!glisse_ && (global - departGlisse_).manhattanLength() >= QApplication::startDragDistance()) {
        glisse_ = true;
        if (modele_.Mode() == ModeTrous::Etiquettes) modele_.ChoisitEtiquette(i);
        Rafraichit();
        b->raise();
      }
      if (glisse_) b->move(origineGlisse_ + (global - departGlisse_));
      // Once dragging, the filter takes the moves and the release, so the label itself never sees
      // them.
      return glisse_;
    case QEvent::MouseButtonRelease: {
      if (glissee_ != i || !glisse_) {
        glissee_ = -1;
        return false;
      }
      glissee_ = -1;
      glisse_ = false;
      // The label goes back to its place first; a drop on a gap acts as a click there, and the
      // model's repaint then shows where the label goes.
      b->move(origineGlisse_);
      // Dropped on a gap: as a click on it.
      for (int j = 0; j < saisies_.size(); ++j) {
        QLineEdit* s = saisies_[j];
        // Each visible box is tested in its own coordinates, and the first one under the mouse
        // takes the drop.
        if (s->isVisible() && s->rect().contains(s->mapFromGlobal(global))) {
          ClicTrou(j);
          break;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

bool ExoTrous::eventFilter(QObject* objet, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn || type == QEvent::MouseMove ||
      type == QEvent::MouseButtonRelease) {
    if (auto* s = qobject_cast<QLineEdit*>(objet)) {
      const int i = static_cast<int>(saisies_.indexOf(s));
      if (i >= 0 && !Ferme()) {
        // In Saisie mode a box getting the focus becomes the current gap, except during
        // Rafraichit, whose focus changes must not move it.
        if (type == QEvent::FocusIn && !enMiseAJour_ && modele_.Mode() == ModeTrous::Saisie) {
          modele_.FixeCourant(i, true);
          Rafraichit();
        } else if (type == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          // A left press on a gap acts as a click on it.
          ClicTrou(i);
        }
      }
    } else if (auto* b = qobject_cast<BoutonTexte*>(objet)) {
      const int i = static_cast<int>(etiquettes_.indexOf(b));
      // Labels ignore FocusIn; their mouse events go to the drag handling, and the ones it takes
      // stop there.
      if (i >= 0 && type != QEvent::FocusIn && !Ferme() && GlisseEtiquette(i, event)) return true;
    }
  }
  return EcranExercice::eventFilter(objet, event);
}
