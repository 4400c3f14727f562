#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;

// The start-up notice: the text of "info.txt" of the resources folder, and a tick box that
// deletes that file so that the notice does not come back.
class FenetreInfo : public QDialog {
  Q_OBJECT

 public:
  explicit FenetreInfo(const QString& fichier, QWidget* parent = nullptr);

 private:
  void EffaceFichier();

  QString fichier_;
  QPlainTextEdit* texte_;
  QCheckBox* coche_;
};

// DossierRessources + "info.txt".
QString FichierInfo();
// Shows the notice, modal, when its file exists; true when it was shown.
bool AfficheInfo(QWidget* parent = nullptr);
