#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <functional>

#include "players/qcm/modele_qcm.h"
#include "screen_services/ecran_exercice.h"

class BoutonTexte;
class QFrame;
class QLabel;
class QTextEdit;

// The multiple-choice screen ("QCM_" files) on the shared frame. Handed "[NOMFIC]" (and maybe
// "[PLEIN_ECRAN]") in FichierCourant, it reads the file, shows the question, up to five answers as
// wide rows to tap and, above them, a picture or a rich text document; it hands every tap to its
// ModeleQCM. When the exercise ends, its counts go to CompteursModule and its answer log to the
// given writer.
class ExoQCM : public EcranExercice {
  Q_OBJECT

 public:
  using EcritureJournal = std::function<void(const QString&)>;

  explicit ExoQCM(QWidget* parent = nullptr, EcritureJournal journal = {});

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
  QString SonReussi() const { return sonReussi_; }
  QString SonEchec() const { return sonEchec_; }
  QString SonPossible() const { return sonPossible_; }
  QFont PoliceQuestion() const { return police_; }

  void Aide(const QString& document) override;

 protected:
  void Verifier() override;
  void PasserConfirme() override;
  void FinEcran() override;

 private:
  void CreeControles();
  void DisposeEcran();
  void ChargeExercice(const QString& chemin);
  void EcranInitialiser();
  void PrepareExercice();
  void AfficheImage(const QString& chemin);
  void PrepareDocument(const QString& chemin);
  void ChoisitReponse(int i);
  // Shows a judged answer and plays its sound, waiting; false once the screen has closed.
  bool Effet(int i, ModeleQCM::Son son);
  void Rafraichit();
  void PeintReponse(int i);
  void CentreRemarque();

  ModeleQCM modele_;
  QString sonReussi_;
  QString sonEchec_;
  QString sonPossible_;
  QFont police_;
  QRectF cadre_;

  QLabel* question_ = nullptr;
  QLabel* apercu_ = nullptr;
  QLabel* avisMedia_ = nullptr;
  QTextEdit* document_ = nullptr;
  QList<BoutonTexte*> reponses_;
  QList<QLabel*> commentaires_;
  bool ferme_ = false;
};

// The rich text document above the question: its copy scaled to the window (facteur: the
// window's height over its windowed height, kw: the same for the width) loaded into the area.
// False when nothing could be read.
bool ChargeDocumentQCM(QTextEdit* zone, const QString& chemin, double facteur, double kw);

// Opens the screen, modal, on FichierCourant; what the module runner and the editor's test call.
void OuvreExoQCM(const ExoQCM::EcritureJournal& journal = {});
