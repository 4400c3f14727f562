/*
 * The reader builds three plain-text labels on the scene (picture, instruction, text) and hides
 * the exercise frame's instruction line, bottom line and comment. The constructor then takes one
 * of two paths. With a result record, it scales the summary's designed size to the screen and
 * shows the summary. Otherwise it lays out the buttons and the frame cadre_, clears the screen and
 * shows the request's document. The document's rectangles are measured from cadre_, so
 * DisposeEcran must run before AfficheDocument; "Suite" and Enter both lead to Suite().
 */
#include "players/txt/ecran_txt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
#include "screen_services/outils_ecran.h"
#include "screen_services/palette.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Indices passed to Btn() and received back by BoutonClique.
constexpr int BtnSuiteLecteur = 0;
constexpr int BtnEcouter = 1;

// The summary as it was designed, in twips: the window and the text's frame in it.
constexpr int LargeurBilanTwips = 14310;
constexpr int HauteurBilanTwips = 7680;
// Left, top, width and height of the text inside the summary window, scaled in AfficheBilan by the
// same factor as the window.
const QRect CadreBilanTwips(240, 480, 13815, 6735);

// Plain text, so that markup in a document shows literally; no margins, so that the text starts at
// the label's placed edge.
QLabel* NouvelleEtiquette(const QString& nom, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(nom);
  l->setTextFormat(Qt::PlainText);
  l->setContentsMargins(0, 0, 0, 0);
  return l;
}

// primaryScreen() can itself be null when there is no screen; FacteurBilanPour handles that.
QScreen* EcranDuParent(QWidget* parent) {
  if (parent && parent->screen()) return parent->screen();
  return QGuiApplication::primaryScreen();
}

// Each side is rounded to the nearest pixel: 1000 x 500 at 0.75 gives 750 x 375.
QSize TailleEchelle(const QSize& taille, double facteur) {
  return {static_cast<int>(std::lround(taille.width() * facteur)),
          static_cast<int>(std::lround(taille.height() * facteur))};
}

// With no screen, an empty size makes FacteurBilan answer 1.0, the designed size.
double FacteurBilanPour(QWidget* parent) {
  QScreen* ecran = EcranDuParent(parent);
  return LecteurTXT::FacteurBilan(ecran ? ecran->availableGeometry().size() : QSize());
}

}  // namespace

QSize LecteurTXT::TailleBilan() {
  return {PixelsDeTwips(LargeurBilanTwips), PixelsDeTwips(HauteurBilanTwips)};
}

// Worked case: a designed 950 x 510 on an 800 x 600 area gives min(780/950, 540/510) = min(0.82,
// 1.06) = 0.82. The window is never enlarged and never shrinks below 30%.
double LecteurTXT::FacteurBilan(const QSize& ecranDisponible) {
  if (!ecranDisponible.isValid() || ecranDisponible.isEmpty()) return 1.0;
  // Room for the window's frame and title around the designed size; smaller screens get it
  // scaled down, text included, rather than cut.
  const QSize taille = TailleBilan();
  const double facteur = qMin((ecranDisponible.width() - 20.0) / taille.width(),
                              (ecranDisponible.height() - 60.0) / taille.height());
  return qBound(0.3, facteur, 1.0);
}

// The factor must be known before the base is built, since the base takes the scaled size; 0 marks
// a request with no result record.
LecteurTXT::LecteurTXT(QWidget* parent, const DemandeEcran& demande)
    : LecteurTXT(parent, demande, demande.bilan.isEmpty() ? 0.0 : FacteurBilanPour(parent)) {}

// A positive factor selects the summary; otherwise the base gets an empty size.
LecteurTXT::LecteurTXT(QWidget* parent, const DemandeEcran& demande, double facteurBilan)
    : EcranExercice(parent, demande, facteurBilan > 0 ? TailleEchelle(TailleBilan(), facteurBilan) : QSize(),
                    facteurBilan),
      bilan_(facteurBilan > 0) {
  setObjectName(QStringLiteral("LecteurTXT"));
  FixeEchapAbandonne(false);

  apercu_ = NouvelleEtiquette(QStringLiteral("Apercu"), Scene());
  // Scaled contents stretch the picture to whatever rectangle the document gives it.
  apercu_->setScaledContents(true);
  apercu_->setAlignment(Qt::AlignCenter);
  apercu_->setWordWrap(true);
  consigne_ = NouvelleEtiquette(QStringLiteral("EtiqTexte0"), Scene());
  texte_ = NouvelleEtiquette(QStringLiteral("EtiqTexte1"), Scene());
  texte_->setWordWrap(true);

  LigneConsigne()->hide();
  LigneBasse()->hide();
  EtiqCommentaire()->hide();
  Btn(BtnSuiteLecteur)->FixeTexte(QStringLiteral("Suite"));
  Btn(BtnEcouter)->FixeTexte(QStringLiteral("Ecouter"));

  // The summary skips DisposeEcran and Prepare; AfficheBilan places "Suite" itself.
  if (bilan_) {
    AfficheBilan();
    return;
  }
  setWindowTitle(TitreAppli + QStringLiteral(" - Document"));
  DisposeEcran();
  Prepare();
  AfficheDocument(demande.fichier);
}

void LecteurTXT::DisposeEcran() {
  BoutonTexte* suite = Btn(BtnSuiteLecteur);
  BoutonTexte* ecouter = Btn(BtnEcouter);
  suite->adjustSize();
  ecouter->adjustSize();
  // "Suite" is right-aligned at 985 units with its bottom at 495; "Ecouter" sits 5 units to its
  // left, bottoms aligned. With Suite 80 wide and Ecouter 70 wide, Ecouter's left is 905 - 70 - 5
  // = 830.
  const double gaucheSuite = 985 - UnitesX(suite->width());
  const double hauteurSuite = UnitesY(suite->height());
  Deplace(suite, gaucheSuite, 495 - hauteurSuite);
  Deplace(ecouter, gaucheSuite - UnitesX(ecouter->width()) - 5, 495 - UnitesY(ecouter->height()));

  consigne_->setFont(Police(QStringLiteral("Arial"), 14));
  Colore(consigne_, QPalette::WindowText, Couleurs::Consigne);
  texte_->setFont(Police(QStringLiteral("Arial"), 14));
  // The frame is measured with the instruction's line still empty: one line of its font.
  const double hauteurConsigne = UnitesY(QFontMetrics(consigne_->font()).height());
  Place(consigne_, 5, 5, 990, hauteurConsigne);
  // The frame starts 5 units below the instruction and stops 5 above "Suite". With an instruction
  // 30 high and Suite 40 high, the frame's top is 40 and its height is 500 - 30 - 40 - 20 = 410.
  // It therefore ends at 450, while Suite's top is at 455.
  cadre_ = QRectF(5, 5 + hauteurConsigne + 5, 990, 500 - hauteurConsigne - hauteurSuite - 20);
}

// Everything optional starts hidden and empty; AfficheDocument shows only what the document names,
// and "Suite" alone is always shown.
void LecteurTXT::Prepare() {
  consigne_->clear();
  texte_->clear();
  texte_->hide();
  apercu_->clear();
  apercu_->hide();
  Btn(BtnEcouter)->FixeTag(QString());
  Btn(BtnEcouter)->hide();
  Btn(BtnSuiteLecteur)->show();
}

void LecteurTXT::AfficheDocument(const QString& chemin) {
  const QString dossier = DossierDocument(chemin);
  document_ = DocumentTexte::Lit(LitFichier(chemin));

  consigne_->setText(document_.consigne);
  consigne_->adjustSize();
  // The instruction does not wrap, so anything wider than the frame's 990 units is cut off.
  consigne_->resize(qMin(consigne_->width(), PixelsX(990)), consigne_->height());
  consigne_->setAccessibleName(document_.consigne);

  // The button's tag keeps the sound's path for later replays, and the sound plays once at once.
  // The tag is empty when the name is not a bare file name.
  if (!document_.son.isEmpty()) {
    BoutonTexte* ecouter = Btn(BtnEcouter);
    ecouter->FixeTag(CheminSon(dossier, document_.son));
    ecouter->show();
    Repeter(ecouter->Tag());
  }

  if (!document_.image.isEmpty()) AfficheImage(document_.image);

  // With no text, the screen shows only the instruction, picture and sound.
  if (document_.texte.isEmpty()) return;
  Place(texte_, document_.RectTexte(cadre_));
  // The document's own size is multiplied by the screen's scale factor.
  texte_->setFont(PoliceEcran(document_.fn, document_.Points(), document_.Gras(), FacteurEchelle()));
  Colore(texte_, QPalette::WindowText, document_.Couleur());
  texte_->setAlignment(document_.Alignement());
  texte_->setText(document_.TexteAffiche());
  texte_->setAccessibleName(document_.TexteAffiche());
  texte_->show();
  // In front of the picture, which shows through the text's transparent background.
  texte_->raise();
}

void LecteurTXT::AfficheImage(const QString& nom) {
  Place(apercu_, document_.RectImage(cadre_));
  const QString chemin = CheminImage(nom, Demande().dansModule);
  // A name that cannot be resolved gives an empty path and is handled like a picture that fails to
  // load.
  const QPixmap image = chemin.isEmpty() ? QPixmap() : QPixmap(chemin);
  if (!image.isNull()) {
    // With a picture, the background is not filled, so the transparent parts of the picture stay
    // transparent.
    apercu_->setAutoFillBackground(false);
    apercu_->setPixmap(image);
  } else {
    // A neutral place with a hint, so that the author sees which picture is missing.
    apercu_->setAutoFillBackground(true);
    Colore(apercu_, QPalette::Window, Couleurs::FondAvis);
    Colore(apercu_, QPalette::WindowText, Couleurs::Avis);
    apercu_->setFont(Police(QStringLiteral("Arial"), 10));
    apercu_->setText(QStringLiteral("Image non disponible :\n") + nom);
  }
  apercu_->setAccessibleName(QStringLiteral("Image ") + nom);
  apercu_->show();
}

void LecteurTXT::AfficheBilan() {
  setWindowTitle(TitreAppli + QStringLiteral(" - Bilan"));
  const double facteur = FacteurEchelle();
  // Each edge is converted from twips to pixels and then scaled by the window's factor, so the
  // text keeps its place as the window shrinks.
  const QRect cadre(static_cast<int>(std::lround(PixelsDeTwips(CadreBilanTwips.x()) * facteur)),
                    static_cast<int>(std::lround(PixelsDeTwips(CadreBilanTwips.y()) * facteur)),
                    static_cast<int>(std::lround(PixelsDeTwips(CadreBilanTwips.width()) * facteur)),
                    static_cast<int>(std::lround(PixelsDeTwips(CadreBilanTwips.height()) * facteur)));
  // The frame is kept in units as well, so that Cadre() answers for the summary too.
  cadre_ = UnitesDe(cadre);
  texte_->setGeometry(cadre);
  texte_->setFont(PoliceEcran(QStringLiteral("Courier New"), 16, true, facteur));
  texte_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A monospaced font without wrapping keeps the 22-character labels of TexteBilan lined up in a
  // column.
  texte_->setWordWrap(false);
  texte_->setText(TexteBilan(Demande().bilan));
  // The window carries the name; the counts stay the label's own text for a screen reader.
  setAccessibleName(QStringLiteral("Bilan"));
  texte_->show();

  BoutonTexte* suite = Btn(BtnSuiteLecteur);
  suite->adjustSize();
  Deplace(suite, 985 - UnitesX(suite->width()), 495 - UnitesY(suite->height()));
  suite->show();
  // A summary has no sound.
  Btn(BtnEcouter)->hide();
}

// "Ecouter" replays the path stored in its tag by AfficheDocument.
void LecteurTXT::BoutonClique(int i) {
  if (i == BtnSuiteLecteur)
    Suite();
  else if (i == BtnEcouter)
    Repeter(Btn(BtnEcouter)->Tag());
}

// Enter acts as "Suite" and reports the key as handled.
bool LecteurTXT::ToucheEntree() {
  Suite();
  return true;
}
