#pragma once

#include <QFont>
#include <QList>
#include <QRectF>

#include "players/qcm/modele_qcm.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QFrame;
class QLabel;
class QTextEdit;

// The multiple-choice screen ("QCM_" files) on the shared frame. It reads the file of its request,
// shows the question, up to five answers as wide rows to tap and, above them, a picture or a rich
// text document; it hands every tap to its ModeleQCM and plays what the model answers.
class ExoQCM : public EcranExercice {
  Q_OBJECT

 public:
  ExoQCM(QWidget* parent, const DemandeEcran& demande);

  const ModeleQCM& Modele() const { return modele_; }
  QLabel* EtiqQuestion() const { return question_; }
  // Etiq_Réponse(i) and Etiq_Commentaire(i), i from 0 to 4.
  BoutonTexte* EtiqReponse(int i) const { return reponses_.value(i); }
  QLabel* EtiqCommentaireReponse(int i) const { return commentaires_.value(i); }
  // The hint line at the bottom.
  QLabel* EtiqRemarque() const { return EtiqCommentaire(); }
  // The place of the picture or the document, in units; empty without a medium.
  QRectF Cadre() const { return cadre_; }
  QLabel* Apercu() const { return apercu_; }
  // The rich text document; nullptr unless the medium is one.
  QTextEdit* ZoneDocument() const { return document_; }
  // Shown in the frame when the medium cannot be drawn.
  QLabel* AvisMedia() const { return avisMedia_; }
  // The effect sounds drawn at opening (empty when the resources have none).
  QString SonReussi() const { return FichierSon(SonEffet::Reussi); }
  QString SonEchec() const { return FichierSon(SonEffet::Echec); }
  QString SonPossible() const { return FichierSon(SonEffet::Possible); }
  QFont PoliceQuestion() const { return police_; }

 protected:
  void Verifier() override;
  void PasserConfirme() override;
  void Rafraichit() override;

 private:
  void CreeControles();
  void DisposeEcran();
  void ChargeExercice();
  void EcranInitialiser();
  void PrepareExercice();
  void AfficheImage(const QString& chemin);
  void PrepareDocument(const QString& chemin);
  void ChoisitReponse(int i);
  void PeintReponse(int i);

  ModeleQCM modele_;
  QFont police_;
  QRectF cadre_;

  QLabel* question_ = nullptr;
  QLabel* apercu_ = nullptr;
  QLabel* avisMedia_ = nullptr;
  QTextEdit* document_ = nullptr;
  QList<BoutonTexte*> reponses_;
  QList<QLabel*> commentaires_;
};

// The rich text document above the question: its copy scaled to the window (facteur: the
// window's height over its windowed height, kw: the same for the width) loaded into the area.
// False when nothing could be read.
bool ChargeDocumentQCM(QTextEdit* zone, const QString& chemin, double facteur, double kw);
