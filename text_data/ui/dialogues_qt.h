#pragma once

#include "text_data/services.h"

// Message and question boxes on screen, titled and worded by the caller, with French buttons.
class DialoguesQt : public ServiceDialogues {
 public:
  void Message(const QString& titre, const QString& texte, Icone icone) override;
  bool Question(const QString& titre, const QString& texte) override;
  std::optional<QString> Saisie(const QString& titre, const QString& invite, bool masque) override;
  std::optional<bool> QuestionAnnulable(const QString& titre, const QString& texte) override;
  QString ChoisitFichier(const QString& titre, const QString& dossier, const QString& filtre) override;
};
