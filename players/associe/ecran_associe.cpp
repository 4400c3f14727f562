/*
 * Runs the sorting screen. The constructor builds every widget once: the draggable item label, and
 * for each possible series a button and a scroll area whose support widget holds the entry
 * buttons. It then loads the file into modele_, sets fonts and names in DisposeEcran, and sizes
 * and lays out the series in PrepareExercice. Every move (a tap, a drop reported by the Glisseur
 * to Depose, or a key) goes to modele_, and Rafraichit then repaints the item, the lists and the
 * buttons. PeintListe rebuilds a list only when its fingerprint changes, and PlaceEntrees flows
 * its entries. SuitFocus and focusNextPrevChild keep keyboard play going as buttons appear and
 * vanish.
 */
#include "players/associe/ecran_associe.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/glisse.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"

namespace {

// The left edge and width of the play area, in the screen's units; PixelsX and PixelsY turn them
// into pixels. The item row and the second line span from Gauche to Gauche + Largeur.
constexpr double Gauche = 15;
constexpr double Largeur = 970;
// Rows: the buttons' width, then the lists at their right.
constexpr double LargeurBouton = 241;
// Beyond this many characters an item is cut on screen (its whole text stays in its spoken name):
// a damaged file's endless item must not take the screen or the time.
constexpr qsizetype LongueurMax = 300;
// The item to place keeps at most this many lines; a longer one is cut short.
constexpr int LignesElementMax = 3;

const QColor Violet(0x80, 0x00, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Noir(0x00, 0x00, 0x00);
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Jaune(0xFF, 0xFF, 0x00);
const QColor BleuElement(0x00, 0x00, 0xC0);
const QColor FondSerie(0xDD, 0xE6, 0xF4);
const QColor TexteSerie(0x00, 0x00, 0x80);
const QColor CadreListe(0xA0, 0xA0, 0xA0);

// The cut works on the raw item, markers included. For example, a 301-character item keeps its
// first 300 characters plus "…". A cut that falls inside braces leaves them unclosed, and
// DecoupeElement then keeps that part hidden.
QString Abrege(const QString& texte) {
  return texte.size() > LongueurMax ? texte.left(LongueurMax) + QStringLiteral("…") : texte;
}

// The item as a screen reader says it: the hidden words are "blanc".
QString ElementParle(const QString& item) {
  QString parle;
  // Each hidden piece becomes " blanc ", and simplified() collapses the doubled spaces. For
  // example, "le {chat} dort" is spoken as "le blanc dort".
  for (const MorceauElement& m : DecoupeElement(item)) parle += m.cache ? QStringLiteral(" blanc ") : m.texte;
  return parle.simplified();
}

// The visible text: markers are dropped and each hidden part shows as "_". It is used to measure
// widths with QFontMetrics.
QString ElementTexte(const QString& item) {
  QString texte;
  for (const MorceauElement& m : DecoupeElement(item)) texte += m.texte;
  return texte;
}

// pre-wrap keeps runs of spaces as they were written. Each piece is escaped before it goes into
// <u>, so characters such as '&' or '<' in the text are shown rather than read as markup.
QString ElementHtml(const QString& item) {
  QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
  for (const MorceauElement& m : DecoupeElement(item)) {
    const QString t = m.texte.toHtmlEscaped();
    html += m.souligne ? QStringLiteral("<u>") + t + QStringLiteral("</u>") : t;
  }
  return html + QStringLiteral("</span>");
}

}  // namespace

// The order matters. The widgets must exist before DisposeEcran gives them fonts and names, and
// the file must be loaded before police_ can be built from its font keys.
ExoAssocie::ExoAssocie(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoAssocie"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreAssocie);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Echec, SonEffet::Annule});
  Btn(BtnEnlever)->FixeTexte(QStringLiteral("Enlever les <>"));

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  ligneHaute_ = NouvelleLigne(QStringLiteral("LigneHaute"));
  ligne2_ = NouvelleLigne(QStringLiteral("Ligne2"));
  element_ = new QLabel(Scene());
  element_->setObjectName(QStringLiteral("EtiqGroupeMots"));
  element_->setWordWrap(true);
  element_->setTextInteractionFlags(Qt::NoTextInteraction);
  element_->setCursor(Qt::OpenHandCursor);
  Colore(element_, QPalette::WindowText, BleuElement);
  element_->hide();
  // The Glisseur reports the dragged widget and the global drop point. The item label is
  // registered here; each entry button is registered when PeintListe creates it.
  glisseur_ = new Glisseur([this](QWidget* piece, const QPoint& global) { Depose(piece, global); }, this);
  glisseur_->Ajoute(element_);

  // All SeriesMax series are built once and left hidden; DisposeSeries shows only the first
  // NombreSeries.
  for (int i = 0; i < FichierAssocie::SeriesMax; ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("Btn_Ajout%1").arg(i));
    b->setWordWrap(true);
    b->FixeFond(FondSerie);
    b->FixeCouleur(TexteSerie);
    b->hide();
    // i is captured by value, so each button chooses its own series.
    connect(b, &BoutonTexte::clique, this, [this, i] { ChoisitSerie(i); });
    series_[i] = b;

    auto* z = new QScrollArea(Scene());
    z->setObjectName(QStringLiteral("Liste_items%1").arg(i));
    z->setFocusPolicy(Qt::NoFocus);
    z->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    z->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    z->setFrameShape(QFrame::Box);
    z->setFrameShadow(QFrame::Plain);
    Colore(z, QPalette::WindowText, CadreListe);
    // The support has no parent until setWidget, which gives it to the scroll area. The support
    // receives the entry buttons of that series.
    auto* s = new QWidget;
    s->setObjectName(QStringLiteral("SupportListe%1").arg(i));
    z->setWidget(s);
    z->hide();
    zones_[i] = z;
    supports_[i] = s;
  }

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierAssocie& f = modele_.Fichier();
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  DisposeEcran();

  // The layout is already done, but PrepareExercice is skipped, so no series and no item are
  // shown.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

void ExoAssocie::DisposeEcran() {
  DisposeBarre();
  BoutonTexte* suite = Btn(BtnSuite);
  BoutonTexte* enlever = Btn(BtnEnlever);
  // The Enlever button sits 15 units to the left of Suite, on the same row.
  Deplace(enlever, UnitesX(suite->x()) - 15 - UnitesX(enlever->width()), UnitesY(suite->y()));
  const QString consigne = modele_.ConsigneAffichee();
  PlaceConsigne(consigne_, ligneHaute_, consigne, QStringLiteral("Consigne : ") + consigne, 10);
  // The top line shows only when the instruction is shown.
  ligneHaute_->setVisible(!consigne_->isHidden());
  element_->setFont(police_);
  for (int i = 0; i < FichierAssocie::SeriesMax; ++i) {
    series_[i]->setFont(police_);
    series_[i]->FixeTexte(modele_.NomSerie(i));
    series_[i]->setAccessibleName(modele_.NomParleSerie(i));
  }
}

void ExoAssocie::PrepareExercice() {
  modele_.Prepare();
  // The room of the item to place: its longest item, so that the series do not move as items come.
  const QFontMetrics fm(police_);
  // The width is taken as the difference of the two converted edges, so it matches the geometry
  // set later from the same values.
  const double largeur = PixelsX(Gauche + Largeur) - PixelsX(Gauche);
  double plusLarge = 0;
  for (const QString& item : modele_.Reserve())
    plusLarge = qMax(plusLarge, static_cast<double>(fm.horizontalAdvance(ElementTexte(Abrege(item)))));
  // Words wrapped leave room at the end of each line.
  const int lignes = qBound(1, static_cast<int>(std::ceil(plusLarge / (0.85 * largeur))), LignesElementMax);
  const QFontMetrics barre(Btn(BtnAbandonner)->font());
  // The room is at least as tall as a bar button, and it keeps 4 pixels of slack above the text
  // lines.
  hauteurElement_ = UnitesY(qMax(lignes * fm.lineSpacing() + 4, barre.height()));
  DisposeSeries();
  Rafraichit();
  // Started at once: the sound plays as "Commencer" plays it.
  if (modele_.EnJeu()) Repeter(Btn(BtnRepeter)->Tag());
}

void ExoAssocie::DisposeSeries() {
  // The item room starts 5 units below the instruction line. l2 is the second line below that
  // room, and the series go between l2 and the bottom line l3.
  const double hautElement = UnitesY(LigneConsigne()->y()) + 5;
  const int epaisseur = LigneConsigne()->height();
  const double l2 = hautElement + hauteurElement_ + 5;
  ligne2_->setGeometry(PixelsX(Gauche), PixelsY(l2), PixelsX(Gauche + Largeur) - PixelsX(Gauche), epaisseur);
  ligne2_->show();
  const double l3 = UnitesY(LigneBasse()->y());
  const int n = modele_.NombreSeries();
  if (!modele_.Vertical()) {
    // One row each; a single series has the whole room.
    const double h = std::floor((l3 - l2 - 5 * (n + 1)) / n);
    for (int i = 0; i < n; ++i) {
      const double haut = l2 + 5 + (h + 5) * i;
      Place(series_[i], Gauche, haut, LargeurBouton, h);
      // The lists are 3 × 241 = 723 units wide and start at 15 + 241 + 5 = 261, so they end at
      // 984, inside the 985 edge.
      Place(zones_[i], Gauche + LargeurBouton + 5, haut, 3 * LargeurBouton, h);
    }
  } else {
    // The width of a column for 1 to 4 series, with 5-unit gaps between them: 2×482+5 = 969,
    // 3×320+10 = 970, 4×238+15 = 967, all within 970.
    static constexpr double largeurs[] = {970, 482, 320, 238};
    const double w = largeurs[qBound(1, n, 4) - 1];
    // The heading button takes a fifth of the room below l2, less the gaps. The list fills what is
    // left, down to 10 units above the bottom line.
    const double hBouton = std::floor((l3 - l2 - 15) / 5);
    const double hautListe = l2 + 5 + hBouton + 5;
    for (int i = 0; i < n; ++i) {
      const double gauche = Gauche + (w + 5) * i;
      Place(series_[i], gauche, l2 + 5, w, hBouton);
      Place(zones_[i], gauche, hautListe, w, l3 - 10 - hautListe);
    }
  }
  for (int i = 0; i < FichierAssocie::SeriesMax; ++i) {
    series_[i]->setVisible(i < n);
    zones_[i]->setVisible(i < n);
  }
}

void ExoAssocie::AfficheElement() {
  // An empty current item hides the label. This happens during the preview, between checks and at
  // the end.
  const QString item = modele_.ElementCourant();
  element_->setVisible(!item.isEmpty());
  if (item.isEmpty()) return;
  const QString abrege = Abrege(item);
  // The spoken name is built from the whole item, not from the cut text.
  element_->setAccessibleName(QStringLiteral("Élément à placer : ") + ElementParle(item));
  const int largeurMax = PixelsX(Gauche + Largeur) - PixelsX(Gauche);
  const int hauteurMax = PixelsY(hauteurElement_);
  const QFontMetrics fm(police_);
  element_->setTextFormat(Qt::RichText);
  element_->setText(ElementHtml(abrege));
  // The label gets 8 pixels of slack beyond the text, but never more than the full width; the
  // wrapped height is then read for that width.
  int largeur = qMin(largeurMax, fm.horizontalAdvance(ElementTexte(abrege)) + 8);
  int hauteur = element_->heightForWidth(largeur);
  if (hauteur > hauteurMax) {
    // Too long for its room: cut, its whole text in its spoken name.
    largeur = largeurMax;
    const QString coupe =
        fm.elidedText(ElementTexte(abrege), Qt::ElideRight, static_cast<int>(0.8 * largeurMax * LignesElementMax));
    element_->setTextFormat(Qt::PlainText);
    element_->setText(coupe);
    hauteur = qMin(hauteurMax, element_->heightForWidth(largeur));
  }
  const double haut = UnitesY(LigneConsigne()->y()) + 5;
  // The label is centred vertically in its room, (hauteurMax - hauteur) / 2 below the top.
  element_->setGeometry(PixelsX(Gauche), PixelsY(haut) + (hauteurMax - hauteur) / 2, largeur, hauteur);
}

void ExoAssocie::PeintListe(int i) {
  const QList<ModeleAssocie::Entree>& liste = modele_.Liste(i);
  // The fingerprint holds everything that decides the look: the preview, success and in-play
  // flags, the zone width, and each entry's text and verdict. If it is unchanged, the list is left
  // as it is on this refresh.
  QString empreinte = QStringLiteral("%1 %2 %3 %4|")
                          .arg(modele_.Apercu())
                          .arg(modele_.Reussi())
                          .arg(modele_.EnJeu())
                          .arg(zones_[i]->width());
  for (const ModeleAssocie::Entree& e : liste)
    empreinte += e.Affiche() + QLatin1Char('\t') + QString::number(static_cast<int>(e.sens)) + QLatin1Char('\n');
  if (empreinte == empreintes_[i]) return;
  empreintes_[i] = empreinte;
  QList<BoutonTexte*>& entrees = entrees_[i];
  QWidget* support = supports_[i];
  // Extra buttons are removed from the end. deleteLater defers the deletion, so a button whose own
  // click led here is not destroyed while its signal is still running.
  while (entrees.size() > liste.size()) {
    BoutonTexte* b = entrees.takeLast();
    b->hide();
    b->deleteLater();
  }
  // The count before growth, used at the end to scroll to what is new.
  const qsizetype avant = entrees.size();
  const int marge = qMax(2, PixelsX(3));
  while (entrees.size() < liste.size()) {
    // k is fixed when the button is made. Buttons are reused by position, so a click calls
    // Reprend(i, k) for whatever entry stands at k at that time.
    const int k = static_cast<int>(entrees.size());
    auto* b = new BoutonTexte(QString(), support);
    b->setObjectName(QStringLiteral("Entree%1_%2").arg(i).arg(k));
    b->setFont(police_);
    b->setWordWrap(true);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setContentsMargins(marge, 1, marge, 1);
    connect(b, &BoutonTexte::clique, this, [this, i, k] { Reprend(i, k); });
    glisseur_->Ajoute(b);
    entrees << b;
  }
  const QColor fond = modele_.Apercu() ? Jaune : Blanc;
  ColoreFond(zones_[i]->viewport(), fond);
  ColoreFond(support, fond);
  // The list colour is black in the preview, green after success or under autocorrection, and
  // violet otherwise. Wrong entries and correction lines take the colour of their own verdict.
  const QColor couleurListe = modele_.Apercu()                                    ? Noir
                              : modele_.Reussi() || modele_.Autocorrection() ? Vert
                                                                                  : Violet;
  const QString serie = modele_.NomParleSerie(i);
  for (int k = 0; k < liste.size(); ++k) {
    const ModeleAssocie::Entree& e = liste[k];
    BoutonTexte* b = entrees[k];
    b->setText(Abrege(e.Affiche()));
    QString nom = e.Affiche();
    // The correction heading is spoken as "Corrigé de <series>", and a forgotten item as its text
    // followed by the spoken name of Sens::Oublie. Other entries add ", dans <series>" and then
    // their verdict, if it has a spoken name.
    if (e.corrige)
      nom = e.texte == LigneCorrige ? QStringLiteral("Corrigé de ") + serie
                                    : e.texte + QStringLiteral(", ") + NomParle(Sens::Oublie);
    else
      nom += QStringLiteral(", dans ") + serie;
    if (!e.corrige && !NomParle(e.sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(e.sens);
    b->setAccessibleName(nom);
    const QColor couleur = e.sens == Sens::Faux || e.corrige ? CouleurTexte(e.sens) : couleurListe;
    // The colour and font are changed only when they differ, so buttons that did not change are
    // not touched.
    if (b->Couleur() != couleur) b->FixeCouleur(couleur);
    QFont f = police_;
    f.setStrikeOut(e.sens == Sens::Faux);
    if (b->font() != f) b->setFont(f);
    b->setCursor(modele_.Reprenable(i, k) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  PlaceEntrees(i);
  // What has just come into the list is brought into view: the item placed, or the correction.
  if (liste.size() > avant) {
    // The scroll target is the first correction line among the new entries, or else the last
    // entry. Example: 3 entries before, 7 now, and a heading at index 4 give k = 4.
    qsizetype k = liste.size() - 1;
    for (qsizetype j = avant; j < liste.size(); ++j)
      if (liste[j].corrige) {
        k = j;
        break;
      }
    zones_[i]->ensureWidgetVisible(entrees[k], 0, 0);
  }
}

void ExoAssocie::PlaceEntrees(int i) {
  QScrollArea* zone = zones_[i];
  QWidget* support = supports_[i];
  const QList<BoutonTexte*>& entrees = entrees_[i];
  const QList<ModeleAssocie::Entree>& liste = modele_.Liste(i);
  const int marge = qMax(2, PixelsX(4));
  const int ecartX = PixelsX(12);
  const int ecartY = qMax(2, PixelsY(3));
  const bool uneParLigne = modele_.Vertical();
  // Lays the entries out in that width; the height they take.
  const auto dispose = [&](int largeur, bool placer) {
    int x = marge;
    int y = marge;
    int hauteurLigne = 0;
    bool coupeApres = false;
    for (int k = 0; k < entrees.size(); ++k) {
      BoutonTexte* b = entrees[k];
      const QFontMetrics fm(b->font());
      const QMargins m = b->contentsMargins();
      const int place = qMax(1, largeur - 2 * marge);
      // A button is as wide as its text plus its margins and 4 pixels, capped at the inner width,
      // so a long entry wraps instead of overflowing.
      const int w = qMin(place, fm.horizontalAdvance(b->text()) + m.left() + m.right() + 4);
      const int h = b->heightForWidth(w);
      // Rows flow from left to right; columns, and the correction's heading, take a line each.
      const bool titre = liste[k].corrige && liste[k].texte == LigneCorrige;
      // x > marge means the line already holds something, so the first entry never starts a blank
      // line. A new line starts for columns, for the heading, for the entry after the heading, or
      // for an entry that would pass the right margin.
      if (x > marge && (uneParLigne || titre || coupeApres || x + w > largeur - marge)) {
        x = marge;
        y += hauteurLigne + ecartY;
        hauteurLigne = 0;
      }
      coupeApres = titre;
      if (placer) b->setGeometry(x, y, w, h);
      x += w + ecartX;
      hauteurLigne = qMax(hauteurLigne, h);
    }
    // The total height used, with the bottom margin included.
    return y + hauteurLigne + marge;
  };
  const int cadre = zone->frameWidth();
  const int largeurPleine = zone->width() - 2 * cadre;
  const int hauteurVue = zone->height() - 2 * cadre;
  int largeur = largeurPleine;
  // The vertical scroll bar appears only as needed. If the entries at full width are taller than
  // the view, the bar will take its width, so they are laid out again in the narrower space.
  if (dispose(largeur, false) > hauteurVue)
    largeur -= zone->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, zone);
  const int hauteur = dispose(largeur, true);
  // The support is at least as tall as the view, so the background colour fills the whole area.
  support->resize(largeur, qMax(hauteur, hauteurVue));
  for (BoutonTexte* b : entrees) b->show();
  zone->verticalScrollBar()->setSingleStep(qMax(1, QFontMetrics(police_).lineSpacing()));
}

void ExoAssocie::Rafraichit() {
  AfficheElement();
  const bool actives = modele_.SeriesActives();
  for (int i = 0; i < modele_.NombreSeries(); ++i) {
    series_[i]->setEnabled(actives);
    series_[i]->setCursor(actives ? Qt::PointingHandCursor : Qt::ArrowCursor);
    PeintListe(i);
  }
  Btn(BtnEnlever)->setVisible(modele_.EnleverVisible());
  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
}

void ExoAssocie::SuitFocus(QWidget* avant) {
  // The play widgets are the series buttons, the entries of any list, and Vérifier, Commencer and
  // Enlever.
  const auto duJeu = [this](const QWidget* w) {
    if (!w) return false;
    for (int i = 0; i < FichierAssocie::SeriesMax; ++i)
      if (w == series_[i] || w->parentWidget() == supports_[i]) return true;
    return w == Btn(BtnVerifier) || w == Btn(BtnCommencer) || w == Btn(BtnEnlever);
  };
  QWidget* maintenant = QApplication::focusWidget();
  // The focus counts as lost when no widget has it, when its widget is hidden or disabled, when
  // the screen itself holds it, or when it moved away from a play widget.
  const bool perdu = !maintenant || !maintenant->isVisible() || !maintenant->isEnabled() || maintenant == this ||
                     (maintenant != avant && duJeu(avant));
  if (!perdu) return;
  // The focus goes first to Suite, then to Vérifier, then to the first active series.
  for (int b : {BtnSuite, BtnVerifier}) {
    if (Btn(b)->isVisibleTo(Scene())) {
      Btn(b)->setFocus(Qt::TabFocusReason);
      return;
    }
  }
  for (BoutonTexte* s : series_) {
    if (s->isVisibleTo(Scene()) && s->isEnabled()) {
      s->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void ExoAssocie::ChoisitSerie(int i) {
  if (Ferme() || EnSequence()) return;
  const QPointer<QWidget> avant = QApplication::focusWidget();
  // Only a move from the keys carries the focus on.
  const bool clavier = avant && avant == series_[i];
  Reagit(modele_.ChoisitSerie(i), [this, avant, clavier] {
    if (clavier) SuitFocus(avant);
  });
}

void ExoAssocie::Reprend(int i, int k) {
  if (Ferme() || EnSequence()) return;
  const QPointer<QWidget> avant = QApplication::focusWidget();
  // This is read before the model changes the list. value(k) gives null when there is no entry k.
  const bool clavier = avant && avant == entrees_[i].value(k);
  if (!modele_.Reprenable(i, k)) return;
  Reagit(modele_.Reprend(i, k), [this, clavier] {
    // The entry taken back is the item to place: the keys go on from the first series.
    if (!clavier) return;
    for (BoutonTexte* s : series_) {
      if (s->isVisibleTo(Scene()) && s->isEnabled()) {
        s->setFocus(Qt::TabFocusReason);
        return;
      }
    }
  });
}

// The point is mapped into Scene coordinates, where the buttons and zones have their geometry; the
// first series that matches wins.
int ExoAssocie::SerieSous(const QPoint& global) const {
  const QPoint ici = Scene()->mapFromGlobal(global);
  for (int i = 0; i < modele_.NombreSeries(); ++i)
    if (series_[i]->geometry().contains(ici) || zones_[i]->geometry().contains(ici)) return i;
  return -1;
}

void ExoAssocie::Depose(QWidget* piece, const QPoint& global) {
  if (Ferme() || EnSequence()) return;
  // Dropping the item on a series places it just as a tap would; a drop anywhere else does
  // nothing.
  if (piece == element_) {
    const int i = SerieSous(global);
    if (i >= 0) ChoisitSerie(i);
    return;
  }
  for (int i = 0; i < modele_.NombreSeries(); ++i) {
    const qsizetype k = entrees_[i].indexOf(static_cast<BoutonTexte*>(piece));
    if (k < 0) continue;
    // Dropped out of its list, the entry comes back to be placed again.
    if (SerieSous(global) != i) Reprend(i, static_cast<int>(k));
    return;
  }
}

void ExoAssocie::Commencer() {
  const QPointer<QWidget> avant = QApplication::focusWidget();
  modele_.Commence();
  Repeter(Btn(BtnRepeter)->Tag());
  Rafraichit();
  if (avant == Btn(BtnCommencer)) SuitFocus(avant);
}

void ExoAssocie::Verifier() {
  const QPointer<QWidget> avant = QApplication::focusWidget();
  const bool clavier = avant && avant == Btn(BtnVerifier);
  Reagit(modele_.Verifie(false), [this, avant, clavier] {
    if (clavier) SuitFocus(avant);
  });
}

void ExoAssocie::PasserConfirme() { Reagit(modele_.Verifie(true)); }

void ExoAssocie::RecommencerConfirme() {
  // Once ended, the screen's result stands.
  if (modele_.Termine()) return;
  // Initialise clears the state and the scoring, then PrepareExercice refills the pool and may
  // start play again.
  modele_.Initialise();
  PrepareExercice();
}

void ExoAssocie::BoutonClique(int i) {
  if (i != BtnEnlever) {
    EcranExercice::BoutonClique(i);
    return;
  }
  if (Ferme() || EnSequence()) return;
  const QPointer<QWidget> avant = QApplication::focusWidget();
  modele_.EnleveChevrons();
  Rafraichit();
  if (avant == Btn(BtnEnlever)) SuitFocus(avant);
}

bool ExoAssocie::eventFilter(QObject* objet, QEvent* event) {
  // An entry reached with Tab comes into view in its list.
  if (event->type() == QEvent::FocusIn && objet->isWidgetType()) {
    auto* w = static_cast<QWidget*>(objet);
    for (int i = 0; i < FichierAssocie::SeriesMax; ++i)
      if (w->parentWidget() == supports_[i]) zones_[i]->ensureWidgetVisible(w, 0, 0);
  }
  return EcranExercice::eventFilter(objet, event);
}

bool ExoAssocie::focusNextPrevChild(bool suivant) {
  QList<QWidget*> ordre;
  for (int i = 0; i < modele_.NombreSeries(); ++i) {
    ordre << series_[i];
    for (BoutonTexte* b : std::as_const(entrees_[i])) ordre << b;
  }
  QList<QWidget*> bas;
  QList<QWidget*> haut;
  for (int j = 0; j < NombreBoutons; ++j)
    (Btn(j)->geometry().center().y() < Scene()->height() / 2 ? haut : bas) << Btn(j);
  const auto gaucheDroite = [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); };
  std::stable_sort(bas.begin(), bas.end(), gaucheDroite);
  std::stable_sort(haut.begin(), haut.end(), gaucheDroite);
  ordre += bas + haut;
  const qsizetype n = ordre.size();
  const qsizetype ici = ordre.indexOf(QApplication::focusWidget());
  for (qsizetype pas = 1; pas <= n; ++pas) {
    // The index wraps in both directions. Example: n = 10, ici = 0, going backward with pas = 1
    // gives ((0 - 1) % 10 + 10) % 10 = 9. When no listed widget has the focus, forward starts at
    // index 0 and backward at n - 1.
    const qsizetype k = ici < 0 ? (suivant ? pas - 1 : n - pas) : ((ici + (suivant ? pas : -pas)) % n + n) % n;
    QWidget* w = ordre[k];
    // Widgets that do not take Tab, are hidden or are disabled are skipped. If nothing qualifies
    // after n steps, the function returns false.
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
    w->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return false;
}
