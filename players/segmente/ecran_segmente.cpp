#include "players/segmente/ecran_segmente.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include "screen_services/bouton_texte.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "screen_services/zone_tactile.h"
#include "text_data/reglages.h"

namespace {

constexpr double Gauche = 15;
constexpr double Largeur = 970;
constexpr double Ecart = 5;

// Black on white in play, black on yellow before play, the meaning's colour on white once judged.
Teinte TeinteLigne(Sens sens) {
  switch (sens) {
    case Sens::Neutre:
      return {Couleurs::Scene, Couleurs::Texte};
    case Sens::Montre:
      return TeinteMot(Sens::Montre);
    default:
      return {Couleurs::Scene, CouleurTexte(sens)};
  }
}

// Where the caret goes once a click at c changed avant into apres: after what was put in, at
// the place of what was taken out.
int CurseurApres(const QString& avant, const QString& apres, int c) {
  const int d = static_cast<int>(apres.size() - avant.size());
  if (d == 0) return c;
  int p = 0;
  while (p < avant.size() && p < apres.size() && avant[p] == apres[p]) ++p;
  if (d > 0) return p <= c ? c + d : c;
  return p < c ? qMax(p, c + d) : c;
}

}  // namespace

// ---- LigneSegments ----

LigneSegments::LigneSegments(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setWordWrap(false);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleDescription(
      QStringLiteral("Flèches : aller d'une lettre à l'autre. Espace : placer ou enlever une coupure."));
}

void LigneSegments::Montre(const QString& texte, const QColor& fond, const QColor& couleur, bool cliquable,
                           const QString& etat) {
  const bool change = texte != text() || fond != fond_ || couleur != couleur_ || cliquable != cliquable_;
  setText(texte);
  setAccessibleName(etat.isEmpty() ? texte : texte + QStringLiteral(", ") + etat);
  fond_ = fond;
  couleur_ = couleur;
  cliquable_ = cliquable;
  setCursor(cliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A locked line keeps the focus it has, but Tab goes past it.
  setFocusPolicy(cliquable ? Qt::StrongFocus : Qt::ClickFocus);
  FixeCurseur(curseur_);
  if (change) update();
}

void LigneSegments::FixeAGauche(bool gauche) {
  gauche_ = gauche;
  update();
}

void LigneSegments::FixeCurseur(int c) {
  // Between two characters: no cut lies at either end of a line.
  const int n = static_cast<int>(text().size());
  const int borne = n >= 2 ? qBound(1, c, n - 1) : 0;
  if (borne == curseur_) return;
  curseur_ = borne;
  update();
}

void LigneSegments::Dispose(QTextLayout& mise, QPointF& origine) const {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  mise.setText(text());
  mise.setFont(font());
  mise.setTextOption(option);
  mise.beginLayout();
  QTextLine ligne = mise.createLine();
  if (ligne.isValid()) ligne.setLineWidth(1e6);
  mise.endLayout();
  const QRectF zone = contentsRect();
  const double largeur = ligne.isValid() ? ligne.naturalTextWidth() : 0;
  const double hauteur = ligne.isValid() ? ligne.height() : QFontMetricsF(font()).height();
  // A line wider than the screen is not wrapped: it runs off both sides when centred.
  const double x = gauche_ ? zone.left() : zone.left() + (zone.width() - largeur) / 2;
  origine = QPointF(x, zone.top() + (zone.height() - hauteur) / 2);
}

int LigneSegments::Frontiere(const QPoint& ici) const {
  QTextLayout mise;
  QPointF origine;
  Dispose(mise, origine);
  const QTextLine ligne = mise.lineAt(0);
  if (!ligne.isValid()) return 0;
  return ligne.xToCursor(ici.x() - origine.x(), QTextLine::CursorBetweenCharacters);
}

QPoint LigneSegments::PointFrontiere(int c) const {
  QTextLayout mise;
  QPointF origine;
  Dispose(mise, origine);
  const QTextLine ligne = mise.lineAt(0);
  const double x = ligne.isValid() ? ligne.cursorToX(c) : 0;
  return QPointF(origine.x() + x, contentsRect().center().y()).toPoint();
}

void LigneSegments::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Only the text's band is coloured; the rest of the widget is its tap area.
  p.fillRect(contentsRect(), fond_);
  QTextLayout mise;
  QPointF origine;
  Dispose(mise, origine);
  p.setPen(couleur_);
  mise.draw(&p, origine);
  if (!hasFocus()) return;
  const QTextLine ligne = mise.lineAt(0);
  if (cliquable_ && ligne.isValid()) {
    const double x = origine.x() + ligne.cursorToX(curseur_);
    p.fillRect(QRectF(x - 1, origine.y(), 2, ligne.height()), couleur_);
  }
  if (clavier_) {
    // Around the text, not around the taller tap area.
    const double largeur = ligne.isValid() ? ligne.naturalTextWidth() : 0;
    const QRectF bande(origine.x() - 4, contentsRect().top() - 3, largeur + 8, contentsRect().height() + 6);
    p.setPen(QPen(couleur_, 2, Qt::DotLine));
    p.drawRect(bande.intersected(QRectF(rect()).adjusted(1, 1, -1, -1)));
  }
}

void LigneSegments::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLabel::mousePressEvent(event);
    return;
  }
  event->accept();
  clavier_ = false;
  // The press is enough: a tap acts as a click.
  const int c = Frontiere(event->position().toPoint());
  FixeCurseur(c);
  update();
  if (cliquable_) Q_EMIT clique(c);
}

void LigneSegments::keyPressEvent(QKeyEvent* event) {
  clavier_ = true;
  const int n = static_cast<int>(text().size());
  switch (event->modifiers() == Qt::NoModifier ? event->key() : 0) {
    case Qt::Key_Left:
      FixeCurseur(curseur_ - 1);
      break;
    case Qt::Key_Right:
      FixeCurseur(curseur_ + 1);
      break;
    case Qt::Key_Home:
      FixeCurseur(1);
      break;
    case Qt::Key_End:
      FixeCurseur(n - 1);
      break;
    case Qt::Key_Space:
      // Held down, the key would cut and uncut again and again.
      if (cliquable_ && !event->isAutoRepeat()) Q_EMIT clique(curseur_);
      break;
    default:
      update();
      QLabel::keyPressEvent(event);
      return;
  }
  event->accept();
  update();
}

void LigneSegments::QuitteClavier() {
  if (!clavier_) return;
  clavier_ = false;
  update();
}

void LigneSegments::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  const Qt::FocusReason r = event->reason();
  clavier_ = r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason;
  update();
}

void LigneSegments::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

// ---- ExoSegmente ----

ExoSegmente::ExoSegmente(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoSegmente"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreSegmente);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierSegmente& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  DisposeEcran();

  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoSegmente::DisposeEcran() {
  DisposeBarre();
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, consigne, 10);
}

void ExoSegmente::PrepareExercice() {
  modele_.Prepare();
  CreeLignes();
  PlaceLignes();
  Rafraichit();
  // Started at once: the sound plays as "Commencer" plays it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoSegmente::CreeLignes() {
  // "Recommencer" keeps the same lines: the widgets stay, with their focus.
  if (saisies_.size() == modele_.NombreLignes()) return;
  for (LigneSegments* s : std::exchange(saisies_, {})) {
    s->hide();
    s->deleteLater();
  }
  for (int i = 0; i < modele_.NombreLignes(); ++i) {
    auto* s = new LigneSegments(Scene());
    s->setObjectName(QStringLiteral("Saisie%1").arg(i));
    s->setFont(police_);
    s->FixeAGauche(modele_.Fichier().gauche);
    connect(s, &LigneSegments::clique, this, [this, i](int c) { CliqueLigne(i, c); });
    s->show();
    saisies_ << s;
  }
}

void ExoSegmente::PlaceLignes() {
  const int hauteur = QFontMetrics(police_).height();
  const double h = UnitesY(hauteur);
  const double yConsigne = UnitesY(LigneConsigne()->y());
  const double yBasse = UnitesY(LigneBasse()->y());
  const int n = NombreLignes();
  // Centred between the two rules; too many lines start under the upper rule all the same.
  const double premier = qMax(yConsigne + 1, yConsigne + (yBasse - yConsigne - (h + Ecart) * n) / 2);
  QList<QRect> textes;
  for (int i = 0; i < n; ++i) {
    const int haut = PixelsY(premier + i * (h + Ecart));
    textes << QRect(PixelsX(Gauche), haut, PixelsX(Gauche + Largeur) - PixelsX(Gauche), hauteur);
  }
  // A finger needs CoteTactile pixels: each line takes taps above and below its text, up to the
  // rules and half-way to its neighbours; what one side lacks, the other side gives if it can.
  const int manque = qMax(0, CoteTactile - hauteur);
  for (int i = 0; i < n; ++i) {
    const QRect& t = textes[i];
    const int limiteHaut = i == 0 ? LigneConsigne()->geometry().bottom() + 1 : (textes[i - 1].bottom() + t.top()) / 2 + 1;
    const int limiteBas = i == n - 1 ? LigneBasse()->y() - 1 : (t.bottom() + textes[i + 1].top()) / 2;
    const int placeHaut = qMax(0, t.top() - limiteHaut);
    const int placeBas = qMax(0, limiteBas - t.bottom());
    int dessus = qMin(placeHaut, manque / 2);
    const int dessous = qMin(placeBas, manque - dessus);
    dessus = qMin(placeHaut, manque - dessous);
    saisies_[i]->setGeometry(t.adjusted(0, -dessus, 0, dessous));
    saisies_[i]->setContentsMargins(0, dessus, 0, dessous);
  }
}

void ExoSegmente::PeintLigne(int i) {
  const ModeleSegmente::Ligne& l = modele_.Lignes()[i];
  const Teinte teinte = TeinteLigne(l.sens);
  // Colour is not the only cue: a screen reader hears the state too.
  saisies_[i]->Montre(l.texte, teinte.fond, teinte.texte, modele_.Cliquable(i), NomParle(l.sens));
}

void ExoSegmente::Rafraichit() {
  for (int i = 0; i < saisies_.size() && i < modele_.NombreLignes(); ++i) PeintLigne(i);
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoSegmente::CliqueLigne(int i, int c) {
  if (Ferme() || EnSequence() || i >= modele_.NombreLignes()) return;
  const QString avant = modele_.Lignes()[i].texte;
  Reaction reaction = modele_.Clique(i, c);
  const int curseur = CurseurApres(avant, modele_.Lignes()[i].texte, c);
  Reagit(std::move(reaction));
  saisies_[i]->FixeCurseur(curseur);
}

bool ExoSegmente::eventFilter(QObject* objet, QEvent* event) {
  // A click or a tap anywhere, on a button too, ends the use of the keys.
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin)
    for (LigneSegments* s : std::as_const(saisies_)) s->QuitteClavier();
  return EcranExercice::eventFilter(objet, event);
}

void ExoSegmente::Commencer() {
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
}

void ExoSegmente::Verifier() { Reagit(modele_.VerifieSegments(false)); }

void ExoSegmente::PasserConfirme() { Reagit(modele_.VerifieSegments(true)); }

void ExoSegmente::RecommencerConfirme() {
  modele_.Initialise();
  PrepareExercice();
}
