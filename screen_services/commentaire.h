#pragma once

#include <QDialog>

class BoutonTexte;
class QPlainTextEdit;
class SurvolBoutons;

// The comment window of the screens: the author's comment in a read-only box, and "Suite" to close it. A strip as wide as the screen; the caller places it.
class Commentaire : public QDialog {
  Q_OBJECT

 public:
  // commentaire: the text, "|" for line breaks.
  Commentaire(const QString& commentaire, bool pleinEcran, QWidget* parent = nullptr);

  bool PleinEcran() const { return pleinEcran_; }
  QPlainTextEdit* Texte() const { return texte_; }
  BoutonTexte* Suite() const { return suite_; }

 protected:
  void done(int resultat) override;

 private:
  bool pleinEcran_;
  QPlainTextEdit* texte_;
  BoutonTexte* suite_;
  SurvolBoutons* survol_;
};
