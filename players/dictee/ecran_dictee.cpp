/*
 * Builds the word dictation screen on the shared EcranExercice frame and keeps it in step with its
 * ModeleDictee. The constructor makes the instruction label, the picture frame and the
 * wrong-attempts list, loads the file and, unless the exercise is empty, starts the first word.
 * PresenteMot recreates one box per letter of the current word, updates the picture and plays the
 * word's sound. Keys, the on-screen keyboard and taps on boxes call the model, then Rafraichit
 * copies its letters, cursor and wrong attempts into the widgets; results that carry a sound or a
 * follow-up go through Reagit.
 */
#include "players/dictee/ecran_dictee.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/images.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"

namespace {

// The top of the letter boxes in screen units: 45 % of 500, that is 225.
constexpr double HautLettres = 500 * 0.45;
const QColor Noir(0x00, 0x00, 0x00);
const QColor Marine(0x00, 0x00, 0x80);
const QColor Vert(0x00, 0x80, 0x00);
const QColor Bordeaux(0x80, 0x00, 0x00);
const QColor Blanc(0xFF, 0xFF, 0xFF);
const QColor Rouge(0xFF, 0x00, 0x00);

// What the keys type: one character Windows-1252 holds, from the blank on.
bool EstCaractere(const QString& texte) {
  // For example "é" passes, while a control character such as Enter (code 13), DEL (127) or a text
  // of two characters does not.
  if (texte.size() != 1) return false;
  const int code = CodeCp1252(texte[0]);
  return code >= 32 && code != 127;
}

}  // namespace

QColor ExoDicteeMots::CouleurLettre(const ModeleDictee::Lettre& l) {
  // A given letter stays navy whatever its sens, so only the letters typed show green or dark red.
  if (l.donnee) return Marine;
  switch (l.sens) {
    case Sens::Juste:
      return Vert;
    case Sens::Faux:
      return Bordeaux;
    default:
      return Noir;
  }
}

ExoDicteeMots::ExoDicteeMots(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoDicteeMots"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreDictee);
  // The counters shown by the frame are the model's own, which live as long as this screen.
  FixePointage(&modele_.Points());
  TireSons({SonEffet::Reussi, SonEffet::Echec});

  consigne_ = EtiquetteScene(QStringLiteral("EtiqConsigne"));
  cadre_ = new QLabel(Scene());
  cadre_->setObjectName(QStringLiteral("Cadre"));
  cadre_->setScaledContents(true);
  cadre_->hide();
  poubelle_ = new QListWidget(Scene());
  poubelle_->setObjectName(QStringLiteral("Liste_Poubelle"));
  poubelle_->setAccessibleName(QStringLiteral("Essais faux"));
  poubelle_->setSelectionMode(QAbstractItemView::NoSelection);
  poubelle_->setFocusPolicy(Qt::NoFocus);
  poubelle_->hide();
  Btn(BtnRepeter)->FixeTexte(QStringLiteral("Ecouter"));

  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  police_ = PoliceEcran(QStringLiteral("Courier New"), 28, true, FacteurEchelle());
  // The keyboard first: making it lays the button bar out again.
  if (AvecClavier) {
    ClavierEcran* clavier = Clavier();
    connect(clavier, &ClavierEcran::caractere, this, &ExoDicteeMots::Tape);
    // Its erase key starts the word again: boxes back to bullets, the word heard again.
    clavier->Effacer()->setAccessibleName(QStringLiteral("Recommencer le mot"));
    connect(clavier, &ClavierEcran::effacement, this, &ExoDicteeMots::Raz);
    // The arrows of the on-screen keyboard move the cursor but are ignored while the screen is
    // closed or a sequence plays.
    connect(clavier, &ClavierEcran::versLaGauche, this, [this] {
      if (Ferme() || EnSequence()) return;
      modele_.CurseurPrecedent();
      Rafraichit();
    });
    connect(clavier, &ClavierEcran::versLaDroite, this, [this] {
      if (Ferme() || EnSequence()) return;
      modele_.CurseurSuivant();
      Rafraichit();
    });
  }

  DisposeEcran();

  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  modele_.Commence();
  // Without an instruction the first word is heard at once; otherwise its sound waits for the
  // instruction below.
  if (modele_.Fichier().consigne.isEmpty()) {
    PresenteMot();
    return;
  }
  PresenteMot(false);
  // The enlarged instruction comes over the screen once it shows; the first word is heard after.
  QTimer::singleShot(0, this, [this] {
    if (Ferme()) return;
    AfficheConsigne(modele_.Fichier().consigne, PleinEcran());
    // Checked again after the instruction: the screen may have closed, and the word is heard only
    // if the first word is still open.
    if (!Ferme() && modele_.Numero() == 0 && !modele_.MotTermine()) Repeter(modele_.CheminSon());
  });
}

void ExoDicteeMots::DisposeEcran() {
  DisposeBarre();
  // No "Recommencer" here: "Ecouter" comes next to "Passer".
  BoutonTexte* ecouter = Btn(BtnRepeter);
  // "Ecouter" goes 10 units left of "Passer", its right edge at Passer's x minus 10.
  Deplace(ecouter, UnitesX(Btn(BtnPasser)->x()) - 10 - UnitesX(ecouter->width()), UnitesY(ecouter->y()));
  const double basLigne = UnitesY(LigneConsigne()->y());
  consigne_->setText(modele_.Fichier().consigne);
  consigne_->setAccessibleName(QStringLiteral("Consigne : ") + modele_.Fichier().consigne);
  const double droite = UnitesX(ecouter->x()) - 10;
  // The label runs from x 15 to 10 units before "Ecouter", and is never narrower than 100.
  Place(consigne_, 15, 0, qMax(100.0, droite - 15), 0);
  // A long instruction takes a smaller font rather than running off the top of the screen.
  QFont police = Btn(BtnAbandonner)->font();
  const int place = PixelsY(basLigne) - 2;
  consigne_->setFont(police);
  // The font shrinks one pixel at a time while the wrapped text is taller than the band above the
  // line, stopping at the pixel size of 10 units.
  while (consigne_->heightForWidth(consigne_->width()) > place && police.pixelSize() > PixelsY(10)) {
    police.setPixelSize(police.pixelSize() - 1);
    consigne_->setFont(police);
  }
  // Text still too tall at the smallest size is cut to the band, and the label is centred
  // vertically in it.
  const int hauteur = qMin(place, consigne_->heightForWidth(consigne_->width()));
  consigne_->resize(consigne_->width(), hauteur);
  consigne_->move(consigne_->x(), qMax(0, (PixelsY(basLigne) - hauteur) / 2));

  QFont barre = Btn(BtnAbandonner)->font();
  barre.setStrikeOut(true);
  poubelle_->setFont(barre);
  QPalette p = poubelle_->palette();
  p.setColor(QPalette::Text, Rouge);
  poubelle_->setPalette(p);
  // The list sits at the right, 1000/3.5 (about 286) units wide, its right edge at 985, 15 units
  // below the line.
  Place(poubelle_, 985 - 1000 / 3.5, basLigne + 15, 1000 / 3.5, 500.0 / 3);
}

void ExoDicteeMots::PresenteMot(bool entendu) {
  CreeLettres();
  AfficheImage();
  Btn(BtnRepeter)->FixeTag(modele_.CheminSon());
  Rafraichit();
  if (entendu) Repeter(modele_.CheminSon());
}

void ExoDicteeMots::CreeLettres() {
  // The old boxes are taken out of lettres_ at once and deleted later, so nothing can reach them
  // once the new word begins.
  for (BoutonTexte* b : std::exchange(lettres_, {})) {
    // Its name goes with it: the next word's box of the same number is the one found by name.
    b->setObjectName(QString());
    b->hide();
    b->deleteLater();
  }
  const QFontMetrics mesure(police_);
  // Every box is as wide as "W" plus at least 4 pixels, so any letter fits, whatever the font.
  const int largeurPx = mesure.horizontalAdvance(QLatin1Char('W')) + qMax(4, PixelsX(4));
  const int hauteurPx = mesure.height() + qMax(4, PixelsY(4));
  const double largeur = UnitesX(largeurPx);
  const int n = static_cast<int>(modele_.Lettres().size());
  // The row is centred with 1 unit between boxes: 5 boxes 40 units wide start at (1000 - 205) / 2
  // = 397.5.
  const double gauche = (1000 - (largeur + 1) * n) / 2;
  for (int i = 0; i < n; ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("EtiqLettre%1").arg(i));
    b->setFont(police_);
    b->setAlignment(Qt::AlignCenter);
    b->setContentsMargins(0, 0, 0, 0);
    b->setFrameShape(QFrame::Box);
    // The boxes take taps; the keys move the cursor with the arrows.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(largeurPx, hauteurPx);
    Deplace(b, gauche + i * (largeur + 1), HautLettres);
    // The index is captured by value, so each box moves the cursor to its own letter.
    connect(b, &BoutonTexte::clique, this, [this, i] {
      if (Ferme() || EnSequence()) return;
      modele_.PlaceCurseur(i);
      Rafraichit();
    });
    b->show();
    lettres_ << b;
  }
}

void ExoDicteeMots::AfficheImage() {
  const QString chemin = modele_.CheminImage();
  // The same path is not loaded again, and an empty path hides the frame, so a word without a
  // picture shows none.
  if (chemin == imageAffichee_) return;
  imageAffichee_ = chemin;
  if (chemin.isEmpty()) {
    cadre_->hide();
    return;
  }
  // A frame 1000/3 by 500/3 units, centred across the screen, 5 units below the instruction line.
  const QRect cadre(static_cast<int>(std::lround((1000 - 1000.0 / 3) / 2)),
                    static_cast<int>(std::lround(UnitesY(LigneConsigne()->y()) + 5)),
                    static_cast<int>(std::lround(1000.0 / 3)), static_cast<int>(std::lround(500.0 / 3)));
  AjusteImage(cadre, cadre_, TailleImage(chemin),
              [this](const QRect& r) { return RectPixels(r.x(), r.y(), r.width(), r.height()); });
  cadre_->setAccessibleName(QStringLiteral("Image du mot"));
}

void ExoDicteeMots::Rafraichit() {
  const QList<ModeleDictee::Lettre>& lettres = modele_.Lettres();
  const int n = static_cast<int>(lettres.size());
  // Only as many boxes as both lists hold are updated, in case the two lists differ in size.
  for (int i = 0; i < lettres_.size() && i < n; ++i) {
    BoutonTexte* b = lettres_[i];
    const ModeleDictee::Lettre& l = lettres[i];
    // The cursor is shown only while the word is open.
    const bool curseur = i == modele_.Curseur() && !modele_.MotTermine();
    b->setText(l.affichee);
    b->FixeCouleur(CouleurLettre(l));
    b->FixeFond(curseur ? FondCurseur() : Blanc);
    // Colour is not the only cue: a screen reader hears the letter, its state and the cursor.
    QString nom = QStringLiteral("Lettre %1 sur %2 : ").arg(i + 1).arg(n);
    nom += l.affichee == Puce ? QStringLiteral("à écrire") : l.affichee;
    if (l.donnee) nom += QStringLiteral(", donnée");
    if (!NomParle(l.sens).isEmpty()) nom += QStringLiteral(", ") + NomParle(l.sens);
    if (curseur) nom += QStringLiteral(", curseur");
    b->setAccessibleName(nom);
    // The pointing hand shows only on boxes that can take the cursor, while the word is open.
    b->setCursor(l.PrendLeCurseur() && !modele_.MotTermine() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  // The list is rebuilt only when the model holds a different number of wrong attempts, then
  // scrolled to the latest.
  if (poubelle_->count() != modele_.Poubelle().size()) {
    poubelle_->clear();
    poubelle_->addItems(modele_.Poubelle());
    poubelle_->scrollToBottom();
  }
  poubelle_->setVisible(!modele_.Poubelle().isEmpty());
  MontreBoutonsJeu();
  // The on-screen keyboard follows the model's icons flag, which is off once a word is finished.
  MontreClavier(modele_.Points().BoutonsJeu().icones);
}

void ExoDicteeMots::Tape(const QString& caractere) {
  if (Ferme() || EnSequence()) return;
  Reagit(modele_.Tape(caractere));
}

void ExoDicteeMots::Raz() {
  // Starting again is refused once the word is judged; otherwise the boxes are rebuilt and the
  // word is heard again.
  if (Ferme() || EnSequence() || modele_.MotTermine()) return;
  modele_.Raz();
  PresenteMot();
}

void ExoDicteeMots::Verifier() { Reagit(modele_.Verifie()); }

void ExoDicteeMots::PasserConfirme() { Reagit(modele_.Passe()); }

void ExoDicteeMots::Suite() {
  // When the model has no next word it ends the exercise and returns false, and the frame's own
  // Suite takes over.
  if (!modele_.ExerciceVide() && modele_.Suivant()) {
    PresenteMot();
    return;
  }
  EcranExercice::Suite();
}

bool ExoDicteeMots::ToucheEntree() {
  // "Vérifier", then "Suite" as soon as it shows: a right word confirmed with Enter goes on.
  const auto suite = [this] {
    if (!Ferme() && Btn(BtnSuite)->isVisibleTo(this)) Suite();
  };
  if (Btn(BtnVerifier)->isVisibleTo(this)) {
    Reagit(modele_.Verifie(), suite);
    return true;
  }
  // With "Vérifier" hidden, Enter goes straight to "Suite" when that button shows and does nothing
  // otherwise.
  suite();
  return true;
}

bool ExoDicteeMots::ToucheFenetre(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return EcranExercice::ToucheFenetre(event);
    case Qt::Key_Left:
    // Backspace erases nothing: it only moves the cursor back, like the left arrow.
    case Qt::Key_Backspace:
      modele_.CurseurPrecedent();
      Rafraichit();
      return true;
    case Qt::Key_Right:
      modele_.CurseurSuivant();
      Rafraichit();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Tab is not taken here, so it is left to the normal handling of keys.
      return false;
    default:
      break;
  }
  // Space presses the button that has the focus from the keys; elsewhere it is a letter.
  if (event->key() == Qt::Key_Space && qobject_cast<BoutonTexte*>(focusWidget())) return false;
  // Combinations with Ctrl or Alt are left to the window and type no letter.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (!EstCaractere(event->text())) return false;
  Tape(event->text());
  return true;
}
