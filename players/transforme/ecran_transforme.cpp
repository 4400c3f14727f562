/*
 * Builds the sentence transformation screen on the shared frame: a wrapped instruction, the brown
 * start sentence, the one-line box SaisiePhrase, the "Couper", "Copier" and "Coller" buttons and
 * an italic correction line, all laid out in the screen's units. The file is loaded into the
 * ModeleTransforme member before layout, and every change of the box, whether typed, pasted, cut
 * or sent by the on-screen keyboard, reaches the model through textChanged and TexteChange.
 * Rafraichit copies the model's text, lock, colour, correction and hint back into the widgets.
 * While it does, the enMiseAJour_ flag stops its own setText from being judged again as a pupil's
 * edit. The system clipboard is cleared at each initialisation and decides whether "Coller" is
 * enabled.
 */
#include "players/transforme/ecran_transforme.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include "screen_services/bouton_texte.h"
#include "screen_services/clavier_ecran.h"
#include "screen_services/lecteurs.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "screen_services/survol.h"
#include "text_data/reglages.h"

namespace {

// Every piece spans x 15 to 985 in the screen's logical units (15 + 970).
constexpr double Gauche = 15;
constexpr double Largeur = 970;

// Brun colours the start sentence; Noir colours the correction line while the sentence is not
// judged.
const QColor Brun(0x80, 0x40, 0x00);
const QColor Noir(0x00, 0x00, 0x00);

// Line breaks of a pasted text become blanks: the sentence stays on one line.
QString SurUneLigne(QString texte) {
  // "\r\n" goes first so a Windows break gives one blank: "a\r\nb" becomes "a b", where the two
  // single replacements alone would give "a  b".
  texte.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  texte.replace(QLatin1Char('\r'), QLatin1Char(' '));
  texte.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return texte;
}

// What a screen reader says of a piece: its name, its text, and its state when judged.
QString NomAvecEtat(const QString& nom, const QString& texte, Sens sens) {
  QString r = nom;
  // For example, with nom "Correction" and an empty texte, the " : " part is left out; with a
  // neutral state the ", state" part is left out too.
  if (!texte.isEmpty()) r += QStringLiteral(" : ") + texte;
  if (!NomParle(sens).isEmpty()) r += QStringLiteral(", ") + NomParle(sens);
  return r;
}

}  // namespace

// ---- The text box ----

SaisiePhrase::SaisiePhrase(QWidget* parent) : QLineEdit(parent) {
  // The menu of the box would speak English; the buttons above do what it does.
  setContextMenuPolicy(Qt::NoContextMenu);
}

void SaisiePhrase::focusInEvent(QFocusEvent* event) {
  // Tab and Shift+Tab are passed on as OtherFocusReason: QLineEdit selects its whole text only
  // when it gets the focus from the keyboard, so with this reason the caret and text stay as they
  // were.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    QFocusEvent autre(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&autre);
    return;
  }
  QLineEdit::focusInEvent(event);
}

void SaisiePhrase::focusOutEvent(QFocusEvent* event) {
  // As when the window loses the focus: the selection stays for "Couper" and "Copier".
  if (event->reason() != Qt::PopupFocusReason) {
    // QLineEdit keeps its selection on focus out only for ActiveWindowFocusReason or
    // PopupFocusReason, so every other reason is replaced by the first; a popup reason already
    // keeps it and is passed unchanged.
    QFocusEvent garde(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&garde);
    return;
  }
  QLineEdit::focusOutEvent(event);
}

// ---- The screen ----

QColor ExoTransforme::CouleurPhrase(Sens sens) {
  // Juste takes the right colour and Oublie (the answer shown by "Passer") the wrong one; Neutre
  // and the Montre preview take the neutral colour.
  switch (sens) {
    case Sens::Juste:
      return CouleurTexte(Sens::Juste);
    case Sens::Oublie:
      return CouleurTexte(Sens::Faux);
    default:
      return CouleurTexte(Sens::Neutre);
  }
}

// The order matters: the Pointage is handed to the frame first, the file is loaded before
// DisposeEcran because layout reads police_ and the instruction, and the empty check comes after
// EcranInitialiser so that an empty exercise still starts from a reset model and a cleared
// clipboard.
ExoTransforme::ExoTransforme(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoTransforme"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreTransforme);
  FixePointage(&modele_.Points());
  FixeRecommencerEnJeu(true);
  TireSons({SonEffet::Reussi});

  consigne_ = EtiquetteScene(QStringLiteral("etiqConsigne"));
  depart_ = EtiquetteScene(QStringLiteral("Etiq_PhraseDepart"));
  depart_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Colore(depart_, QPalette::WindowText, Brun);
  // All of these stay hidden until PrepareExercice shows them, so an empty exercise shows none of
  // them.
  depart_->hide();
  corrige_ = EtiquetteScene(QStringLiteral("Etiq_Corrige"));
  corrige_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  corrige_->hide();
  saisie_ = new SaisiePhrase(Scene());
  saisie_->setObjectName(QStringLiteral("Saisie_Phrase"));
  saisie_->setAutoFillBackground(true);
  saisie_->hide();
  // textChanged fires for setText, insert, del and keys alike, so the editing buttons and the
  // on-screen keyboard reach the model by the same path as typing; Rafraichit's own setText is
  // filtered out by enMiseAJour_.
  connect(saisie_, &QLineEdit::textChanged, this, &ExoTransforme::TexteChange);
  // The selection decides whether "Couper" and "Copier" are enabled.
  connect(saisie_, &QLineEdit::selectionChanged, this, &ExoTransforme::MajEdition);
  // The filter sees mouse releases in the box; see eventFilter.
  saisie_->installEventFilter(this);

  // Hover colours as the frame's buttons.
  auto* survol = new SurvolBoutons(this);
  // Each button is hidden and takes the font of "Abandonner" (NouveauBouton).
  couper_ = NouveauBouton(QStringLiteral("Btn_Couper"), QStringLiteral("Couper"));
  copier_ = NouveauBouton(QStringLiteral("Btn_Copier"), QStringLiteral("Copier"));
  coller_ = NouveauBouton(QStringLiteral("Btn_Coller"), QStringLiteral("Coller"));
  for (BoutonTexte* b : {couper_, copier_, coller_}) survol->Ajoute(b);
  connect(couper_, &BoutonTexte::clique, this, &ExoTransforme::ActionCouper);
  connect(copier_, &BoutonTexte::clique, this, &ExoTransforme::ActionCopier);
  connect(coller_, &BoutonTexte::clique, this, &ExoTransforme::ActionColler);
  // "Coller" follows the clipboard, including the clearing done in EcranInitialiser.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ExoTransforme::MajEdition);

  QString dossier;
  // LitFichierDemande fills dossier, which the model passes on to its Pointage.
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierTransforme& f = modele_.Fichier();
  // The tags hold the sound path and the link path; Repeter plays the first one later.
  Btn(BtnRepeter)->FixeTag(modele_.Points().CheminSon());
  Btn(BtnAide)->FixeTag(modele_.Points().CheminLien());
  // police_ must be set before DisposeEcran, which applies it to the start sentence, the box and
  // the correction line.
  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  if (f.preConsigne) AfficheConsigne(f.consigne, PleinEcran());
  DisposeEcran();

  EcranInitialiser();
  // A start sentence of fewer than 3 characters, blanks at its ends aside, stops here: nothing is
  // shown and the box gets no focus.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
  saisie_->setFocus(Qt::OtherFocusReason);
}

// The buttons start with no caption, then FixeTexte sets it; they are hidden until
// PrepareExercice.
BoutonTexte* ExoTransforme::NouveauBouton(const QString& nom, const QString& texte) {
  auto* b = new BoutonTexte(QString(), Scene());
  b->setObjectName(nom);
  b->setFont(Btn(BtnAbandonner)->font());
  b->FixeTexte(texte);
  b->hide();
  return b;
}

// h is a tenth of the room between LigneConsigne and LigneBasse. With those lines at 100 and 600
// and no instruction: h = 50, the start sentence spans 105 to 155, the box spans 235 to 310 (105 +
// 125 + 5, height 75), the buttons' bottoms sit at 230 and the correction line spans 315 to 365.
void ExoTransforme::DisposeEcran() {
  DisposeBarre();
  const double ligneConsigne = UnitesY(LigneConsigne()->y());
  const double h = (UnitesY(LigneBasse()->y()) - ligneConsigne) / 10;

  consigne_->setFont(Police(QStringLiteral("Arial"), 10));
  consigne_->setText(modele_.ConsigneAffichee());
  consigne_->setAccessibleName(QStringLiteral("Consigne : ") + modele_.ConsigneAffichee());
  // It is placed with height 0, then sized to the height its wrapped text needs at that width.
  Place(consigne_, Gauche, ligneConsigne + 5, Largeur, 0);
  consigne_->resize(consigne_->width(), consigne_->heightForWidth(consigne_->width()));
  consigne_->setVisible(!modele_.ConsigneAffichee().isEmpty());
  // geometry().bottom() is the last pixel row, hence the + 1 to get the first row under the label.
  const double basConsigne = consigne_->isHidden() ? ligneConsigne : UnitesY(consigne_->geometry().bottom() + 1);

  const double hautDepart = basConsigne + 5;
  depart_->setFont(police_);
  Place(depart_, Gauche, hautDepart, Largeur, h);

  const double hautSaisie = hautDepart + 2.5 * h + 5;
  saisie_->setFont(police_);
  Place(saisie_, Gauche, hautSaisie, Largeur, 1.5 * h);

  double x = Gauche;
  for (BoutonTexte* b : {couper_, copier_, coller_}) {
    // The buttons run left to right, 5 units apart, with their bottoms 5 units above the box.
    Deplace(b, x, hautSaisie - 5 - UnitesY(b->height()));
    x += UnitesX(b->width()) + 5;
  }

  QFont italique = police_;
  italique.setItalic(true);
  corrige_->setFont(italique);
  Place(corrige_, Gauche, hautSaisie + 1.5 * h + 5, Largeur, h);
}

void ExoTransforme::EcranInitialiser() {
  // The model is reset before the clipboard is cleared; the clearing fires dataChanged and
  // MajEdition, which reads the model's state.
  modele_.Initialise();
  // What another program or an earlier screen left there is no help to give.
  QGuiApplication::clipboard()->clear();
  Rafraichit();
}

// Shows the pieces and hands the model's Prepare result to Reagit. With "[MONTRER]" the box holds
// the first accepted sentence in the Montre state until "Commencer".
void ExoTransforme::PrepareExercice() {
  depart_->setText(modele_.Fichier().exercice);
  depart_->setAccessibleName(QStringLiteral("Phrase de départ : ") + modele_.Fichier().exercice);
  depart_->show();
  saisie_->show();
  corrige_->show();
  for (BoutonTexte* b : {couper_, copier_, coller_}) b->show();
  // Started at once: the sound plays as "Commencer" plays it.
  if (!modele_.Fichier().montrer) Repeter(Btn(BtnRepeter)->Tag());
  Reagit(modele_.Prepare());
}

void ExoTransforme::Rafraichit() {
  // The previous value is put back at the end rather than false, so a Rafraichit nested inside
  // another does not end the outer one's guard early.
  const bool ancienneMaj = enMiseAJour_;
  enMiseAJour_ = true;
  // setText moves the caret to the end and drops the selection, so it is only called when the
  // model holds another text, such as after a match or a reset; after an ordinary key the texts
  // are equal and the caret stays.
  if (saisie_->text() != modele_.Texte()) saisie_->setText(modele_.Texte());
  saisie_->setReadOnly(modele_.Verrouille());
  const Sens sens = modele_.SensPhrase();
  const QColor couleur = CouleurPhrase(sens);
  Colore(saisie_, QPalette::Text, couleur);
  saisie_->setAccessibleName(NomAvecEtat(QStringLiteral("Phrase à transformer"), QString(), sens));

  // Only a found or shown sentence colours the correction line; the preview and play leave it
  // black and unnamed.
  const bool juge = sens == Sens::Juste || sens == Sens::Oublie;
  corrige_->setText(modele_.Corrige());
  corrige_->setAccessibleName(NomAvecEtat(QStringLiteral("Correction"), modele_.Corrige(), juge ? sens : Sens::Neutre));
  Colore(corrige_, QPalette::WindowText, juge ? couleur : Noir);

  MontreBoutonsJeu();
  MontreIndication(modele_.Indication());
  PlaceClavier();
  MajEdition();
  enMiseAJour_ = ancienneMaj;
}

void ExoTransforme::PlaceClavier() {
  // The keyboard is connected once, the first time play is on: Rafraichit runs after every change,
  // and connecting again would repeat each key.
  if (modele_.EnJeu() && AvecClavier && !clavierConnecte_) {
    clavierConnecte_ = true;
    ClavierEcran* clavier = Clavier();
    clavier->MontreSupprimer(true);
    connect(clavier, &ClavierEcran::caractere, this, &ExoTransforme::ToucheClavier);
    // Erasing is checked against play again because the keyboard stays connected after the end;
    // the arrows only move the caret and change no text.
    connect(clavier, &ClavierEcran::effacement, this, [this] {
      if (modele_.EnJeu()) saisie_->backspace();
    });
    connect(clavier, &ClavierEcran::suppression, this, [this] {
      if (modele_.EnJeu()) saisie_->del();
    });
    connect(clavier, &ClavierEcran::versLaGauche, this, [this] { saisie_->cursorBackward(false); });
    connect(clavier, &ClavierEcran::versLaDroite, this, [this] { saisie_->cursorForward(false); });
    // After each key the focus goes back to the box.
    connect(clavier, &ClavierEcran::toucheUtilisee, this, &ExoTransforme::RendFocus);
  }
  MontreClavier(modele_.EnJeu());
}

void ExoTransforme::MajEdition() {
  // Once the sentence is found or shown the box is read-only and all three buttons are disabled;
  // "Coller" also needs text in the clipboard.
  const bool actif = modele_.EnJeu() && !saisie_->isReadOnly();
  const bool selection = actif && saisie_->hasSelectedText();
  couper_->setEnabled(selection);
  copier_->setEnabled(selection);
  coller_->setEnabled(actif && !QGuiApplication::clipboard()->text().isEmpty());
}

void ExoTransforme::TexteChange(const QString& texte) {
  // Rafraichit's own setText and a closing screen are not judged.
  if (enMiseAJour_ || Ferme()) return;
  const QString ligne = SurUneLigne(texte);
  // setText below fires textChanged again with the one-line text, which then reaches the model on
  // that nested call; this call stops there.
  if (ligne != texte) {
    // Pasted with its line breaks: put back on one line, judged then.
    const int curseur = saisie_->cursorPosition();
    saisie_->setText(ligne);
    saisie_->setCursorPosition(curseur);
    return;
  }
  Reagit(modele_.ChangeTexte(texte));
}

void ExoTransforme::ActionCouper() {
  if (!modele_.EnJeu() || !saisie_->hasSelectedText()) return;
  // The cut text is copied first, then del removes the selection, and that change reaches the
  // model through textChanged.
  QGuiApplication::clipboard()->setText(saisie_->selectedText());
  // Deletes the selection; the change is judged as a key's.
  saisie_->del();
  // Focus returns to the box, where the selection was kept by SaisiePhrase's focusOutEvent.
  RendFocus();
}

void ExoTransforme::ActionCopier() {
  if (!modele_.EnJeu() || !saisie_->hasSelectedText()) return;
  QGuiApplication::clipboard()->setText(saisie_->selectedText());
  RendFocus();
}

void ExoTransforme::ActionColler() {
  // The clipboard text is put on one line before it is inserted; insert replaces any selection,
  // and the change is judged through textChanged.
  const QString texte = SurUneLigne(QGuiApplication::clipboard()->text());
  if (!modele_.EnJeu() || texte.isEmpty()) return;
  saisie_->insert(texte);
  RendFocus();
}

void ExoTransforme::ToucheClavier(const QString& caractere) {
  // As a key typed: over the selection, else at the caret.
  if (modele_.EnJeu()) saisie_->insert(caractere);
}

void ExoTransforme::RendFocus() {
  // Nothing is focused while the box is hidden (empty exercise) or the screen is closing.
  if (saisie_->isVisible() && !Ferme()) saisie_->setFocus(Qt::OtherFocusReason);
}

void ExoTransforme::Commencer() {
  // The sound plays first, then the model puts the start sentence in the box and judges it; a
  // start sentence that is already an accepted one ends the screen here.
  Repeter(Btn(BtnRepeter)->Tag());
  Reagit(modele_.Commence());
  RendFocus();
}

void ExoTransforme::PasserConfirme() {
  // The model shows the first accepted sentence as Oublie and ends the screen; Rafraichit shows
  // it.
  modele_.MontreCorrige();
  Rafraichit();
}

void ExoTransforme::RecommencerConfirme() {
  // The instruction stays: the pupil starts again with it in view.
  EcranInitialiser();
  PrepareExercice();
  RendFocus();
}

bool ExoTransforme::eventFilter(QObject* objet, QEvent* event) {
  // A selection made with the mouse is refreshed on release; the event then goes on to the frame.
  if (objet == saisie_ && event->type() == QEvent::MouseButtonRelease) MajEdition();
  return EcranExercice::eventFilter(objet, event);
}
