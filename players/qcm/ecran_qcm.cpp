/*
 * Builds the multiple-choice widgets, loads the request's file into a ModeleQCM, lays out a
 * question row and five answer rows in units, and shows a picture or rich-text document in a frame
 * above them. The constructor's order matters: the controls must exist before the load sets their
 * texts and fonts and before the layout places them. Taps on an answer go to
 * ModeleQCM::ChoisitReponse, and Vérifier and Passer go to VerifieReponses; each returned Reaction
 * is passed to Reagit. All answer state lives in the model, and PeintReponse only mirrors it onto
 * the button and comment of each row.
 */
#include "players/qcm/ecran_qcm.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <cmath>

#include "rich_text/zone_rtf.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/geometrie.h"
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

// Height of the frame of the picture or the document, in units.
constexpr double HauteurCadre = 200;

// What a screen reader says of an answer beside its text.
QString Etat(const ModeleQCM::Reponse& r) {
  // When the answer's sense has no spoken name but the answer is struck out, it is announced as
  // false.
  const QString nom = NomParle(r.sens);
  if (nom.isEmpty() && r.barree) return NomParle(Sens::Faux);
  return nom;
}

// The question's text as a label shows it: its line breaks, without the final one.
QString TexteAffiche(QString texte) {
  // QuestionAffichee turns "|" into CRLF and appends one, so "A|B" arrives as "A\r\nB\r\n" and
  // leaves here as "A\nB".
  texte.replace(CRLF, QStringLiteral("\n"));
  if (texte.endsWith(QLatin1Char('\n'))) texte.chop(1);
  return texte;
}

}  // namespace

bool ChargeDocumentQCM(QTextEdit* zone, const QString& chemin, double facteur, double kw) {
  // The area is emptied first, so a failed load leaves it blank rather than showing the previous
  // text.
  VideZoneRTF(zone);
  // True only when ChargeRTF returns more than zero.
  return ChargeRTF(AdapteRTF(chemin, facteur, kw), FormatRTF, zone) > 0;
}

ExoQCM::ExoQCM(QWidget* parent, const DemandeEcran& demande) : EcranExercice(parent, demande) {
  setObjectName(QStringLiteral("ExoQCM"));
  setWindowTitle(TitreAppli + QStringLiteral(" - ") + NomGenreQCM);
  // The frame works on the model's own Pointage, so its buttons and counts follow the model.
  FixePointage(&modele_.Points());
  TireSons({SonEffet::Reussi, SonEffet::Echec, SonEffet::Possible});

  CreeControles();
  EcranInitialiser();
  ChargeExercice();
  DisposeEcran();

  // An empty exercise stops here, so no medium is shown and no answer is prepared.
  if (modele_.ExerciceVide()) {
    MontreExerciceVide();
    return;
  }
  PrepareExercice();
}

// ---- Opening ----

void ExoQCM::CreeControles() {
  EtiqRemarque()->setObjectName(QStringLiteral("Etiq_remarque"));

  apercu_ = new QLabel(Scene());
  apercu_->setObjectName(QStringLiteral("Apercu"));
  // The picture is stretched to whatever geometry AjusteImageHaut gives the label.
  apercu_->setScaledContents(true);
  apercu_->hide();
  avisMedia_ = new QLabel(Scene());
  avisMedia_->setObjectName(QStringLiteral("AvisMedia"));
  avisMedia_->setTextFormat(Qt::PlainText);
  avisMedia_->setAlignment(Qt::AlignCenter);
  avisMedia_->setWordWrap(true);
  avisMedia_->setFrameShape(QFrame::Box);
  Colore(avisMedia_, QPalette::WindowText, Couleurs::Avis);
  avisMedia_->hide();

  question_ = new QLabel(Scene());
  question_->setObjectName(QStringLiteral("etiq_question"));
  question_->setTextFormat(Qt::PlainText);
  question_->setWordWrap(true);
  question_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Colore(question_, QPalette::WindowText, Couleurs::Question);

  // Comments first: each lies behind its answer.
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    auto* c = new QLabel(Scene());
    c->setObjectName(QStringLiteral("Etiq_Commentaire%1").arg(i));
    c->setTextFormat(Qt::PlainText);
    c->setWordWrap(true);
    c->setAlignment(Qt::AlignCenter);
    c->hide();
    commentaires_.append(c);
  }
  for (int i = 0; i < NombreReponsesQCM; ++i) {
    auto* b = new BoutonTexte(QString(), Scene());
    b->setObjectName(QStringLiteral("Etiq_Reponse%1").arg(i));
    b->setWordWrap(true);
    b->setAlignment(Qt::AlignCenter);
    b->hide();
    // i is captured by value, so each button reports its own index.
    connect(b, &BoutonTexte::clique, this, [this, i] { ChoisitReponse(i); });
    reponses_.append(b);
  }
}

void ExoQCM::ChargeExercice() {
  QString dossier;
  modele_.Charge(LitFichierDemande(&dossier), dossier);
  const FichierQCM& f = modele_.Fichier();

  // The question is shown first as an instruction only when the file asks for it and the question
  // is not empty.
  if (f.preConsigne && !f.question.isEmpty()) AfficheConsigne(f.question, PleinEcran());
  question_->setText(TexteAffiche(modele_.QuestionAffichee()));
  question_->setAccessibleName(question_->text());

  Btn(BtnRepeter)->FixeTag(modele_.CheminSon());
  Btn(BtnAide)->FixeTag(modele_.CheminLien());

  police_ = PoliceEcran(f.police, TaillePolice(f.taille), f.gras, FacteurEchelle());
  QFont italique = police_;
  italique.setItalic(true);
  question_->setFont(police_);
  for (BoutonTexte* b : std::as_const(reponses_)) b->setFont(police_);
  // Comments use an italic copy of the answers' font.
  for (QLabel* c : std::as_const(commentaires_)) c->setFont(italique);
}

void ExoQCM::DisposeEcran() {
  DisposeBarre();
  const double ligneConsigne = UnitesY(LigneConsigne()->y());
  const double ligneBasse = UnitesY(LigneBasse()->y());
  // Whether a medium exists is decided from the model's path before Prepare, so the layout can
  // reserve the frame.
  const bool avecMedia = modele_.Media() != ModeleQCM::GenreMedia::Aucun;

  if (avecMedia) {
    // The frame stops at 985 like the lines and the answers, so that nothing touches the edge.
    cadre_ = QRectF(15, ligneConsigne + 5, 970, HauteurCadre);
    // Below the frame, the height down to the bottom line is cut into six rows: the question and
    // five answers. For example, with the frame bottom at 300 and the bottom line at 700, g ≈
    // 66.7, the question sits at 305 with height ≈ 61.7, and answer 0 starts at ≈ 371.7. Each
    // comment takes its answer's exact geometry.
    const double g = (ligneBasse - cadre_.bottom()) / 6;
    Place(question_, 15, cadre_.bottom() + 5, 970, g - 5);
    const double basQuestion = cadre_.bottom() + g;
    for (int j = 0; j < NombreReponsesQCM; ++j) {
      Place(reponses_[j], 15, basQuestion + 5 + g * j, 970, g - 5);
      commentaires_[j]->setGeometry(reponses_[j]->geometry());
    }
  } else {
    cadre_ = QRectF();
    // Without a medium, each row of height f holds its answer in the top half and its comment just
    // below. For example, with lines at 100 and 700, f = 100, answer 0 sits at 200 with height 45,
    // and its comment sits at 248.
    const double f = (ligneBasse - ligneConsigne) / 6;
    Place(question_, 15, ligneConsigne + 5, 970, f - 10);
    const double basQuestion = ligneConsigne + 5 + f - 10;
    for (int j = 0; j < NombreReponsesQCM; ++j) {
      const double haut = basQuestion + 5 + f * j;
      Place(reponses_[j], 15, haut, 970, f / 2 - 5);
      Place(commentaires_[j], 15, haut + f / 2 - 5 + 3, 970, f / 2 - 5);
    }
  }
}

void ExoQCM::EcranInitialiser() {
  modele_.Initialise();
  apercu_->hide();
  avisMedia_->hide();
  // document_ exists only once a document medium has been prepared.
  if (document_) document_->hide();
  question_->clear();
  Rafraichit();
}

void ExoQCM::PrepareExercice() {
  // Prepare returns false for an empty exercise, and then nothing is shown.
  if (!modele_.Prepare()) return;
  switch (modele_.Media()) {
    case ModeleQCM::GenreMedia::Document:
      PrepareDocument(modele_.CheminMedia());
      break;
    case ModeleQCM::GenreMedia::Image:
      AfficheImage(modele_.CheminMedia());
      break;
    case ModeleQCM::GenreMedia::Aucun:
      break;
  }
  Rafraichit();
}

void ExoQCM::AfficheImage(const QString& chemin) {
  // The frame is rounded to whole units for AjusteImageHaut; the lambda converts a unit rectangle
  // into pixels.
  const QRect cadre(qRound(cadre_.x()), qRound(cadre_.y()), qRound(cadre_.width()), qRound(cadre_.height()));
  const QRect place = AjusteImageHaut(cadre, apercu_, TailleImage(chemin), [this](const QRect& r) {
    return RectPixels(r.x(), r.y(), r.width(), r.height());
  });
  const QString nom = QFileInfo(chemin).fileName();
  if (!place.isEmpty()) {
    // The accessible name is set only the first time.
    if (apercu_->accessibleName().isEmpty()) apercu_->setAccessibleName(QStringLiteral("Image ") + nom);
    return;
  }
  // Not a picture we can draw: the frame says so instead of staying blank.
  avisMedia_->setFont(Police(QStringLiteral("Arial"), 12));
  avisMedia_->setText(QStringLiteral("Impossible d'afficher le fichier « %1 ».").arg(nom));
  avisMedia_->setAccessibleName(avisMedia_->text());
  Place(avisMedia_, cadre_);
  avisMedia_->show();
}

void ExoQCM::PrepareDocument(const QString& chemin) {
  const QRect r = RectPixels(cadre_.x(), cadre_.y(), cadre_.width(), cadre_.height());
  // The document area is created on first use and reused afterwards; its geometry is reset on
  // every call.
  if (!document_) {
    document_ = CreeZoneRTF(Scene(), r.x(), r.y(), r.width(), r.height());
    document_->setObjectName(QStringLiteral("Document"));
    document_->setReadOnly(true);
    document_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    document_->setAccessibleName(QStringLiteral("Document ") + QFileInfo(chemin).fileName());
  }
  document_->setGeometry(r);
  // kw is the scene width over LargeurFenetre, the horizontal counterpart of FacteurEchelle.
  const double kw = TailleScene().width() / static_cast<double>(LargeurFenetre);
  ChargeDocumentQCM(document_, chemin, FacteurEchelle(), kw);
  document_->show();
}

// ---- Showing the model ----

void ExoQCM::PeintReponse(int i) {
  const ModeleQCM::Reponse& r = modele_.ReponseNo(i);
  BoutonTexte* b = reponses_[i];
  QLabel* c = commentaires_[i];

  // The text is set only when it changes.
  if (b->text() != r.texte) b->setText(r.texte);
  b->setAccessibleName(r.texte);
  b->setAccessibleDescription(Etat(r));
  b->FixeCouleur(CouleurTexte(r.sens));
  // Only the strike-out flag is changed; the rest of the font stays as it was.
  if (b->font().strikeOut() != r.barree) {
    QFont f = b->font();
    f.setStrikeOut(r.barree);
    b->setFont(f);
  }
  // The model also refuses choices once Suite shows, so the pointer stays an arrow then.
  const bool cliquable = r.Cliquable() && !modele_.SuiteVisible();
  b->setCursor(cliquable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  b->setVisible(r.TexteVisible());

  const QString commentaire = r.CommentaireAffiche();
  if (c->text() != commentaire) c->setText(commentaire);
  c->setAccessibleName(commentaire);
  // The comment's colour follows sensCommentaire, which Revele sets separately from the answer's
  // own sense.
  Colore(c, QPalette::WindowText, CouleurTexte(r.sensCommentaire));
  // An empty comment is hidden, so it never covers its answer.
  c->setVisible(!commentaire.isEmpty());
}

void ExoQCM::Rafraichit() {
  // Every row is repainted before the buttons and the hint, so all of them reflect the same model
  // state.
  for (int i = 0; i < reponses_.size(); ++i) PeintReponse(i);
  MontreBoutonsJeu();
  MontreIndication(modele_.Remarque());
}

// ---- The pupil's actions ----

void ExoQCM::ChoisitReponse(int i) { Reagit(modele_.ChoisitReponse(i)); }

void ExoQCM::Verifier() {
  // While a chain of sounds is judging the answers, Vérifier and Passer are ignored.
  if (!modele_.EnJugement()) Reagit(modele_.VerifieReponses(false));
}

void ExoQCM::PasserConfirme() {
  if (!modele_.EnJugement()) Reagit(modele_.VerifieReponses(true));
}
