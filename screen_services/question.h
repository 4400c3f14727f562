#pragma once

#include <QDialog>
#include <QString>

class BoutonTexte;
class QKeyEvent;
class QLabel;
class SurvolBoutons;

// The yes/no questions of the screens, behind a small service so that tests can answer them.
class ServiceConfirmation {
 public:
  virtual ~ServiceConfirmation() = default;
  // True for "Oui".
  virtual bool Confirme(const QString& question, bool pleinEcran) = 0;
};

// The installed service (the question box Msagbox unless a test installs another).
ServiceConfirmation& Confirmation();
// Installs a service (not owned); nullptr puts the question box back.
void InstalleConfirmation(ServiceConfirmation* service);

// The questions: 1 "On recommence cet exercice ?", 2 "On passe cet écran ?", 3 "On revient à
// l'accueil ?"; an empty text for any other number.
QString QuestionConfirmation(int numero);

// Asks question numero; true for "Oui".
bool DemandeConfirmation(int numero, bool pleinEcran);

// The question box of the screens: its own look, a size that follows the screen's, "Oui" and
// "Non" as text buttons (or the keys O and N). Closing it by its close box (or Escape) means
// "Non". It has no minimise or maximise button.
class Msagbox : public QDialog {
  Q_OBJECT

 public:
  Msagbox(const QString& question, bool pleinEcran, QWidget* parent = nullptr);

  bool Reponse() const { return reponse_; }
  QLabel* Texte() const { return texte_; }
  BoutonTexte* Oui() const { return oui_; }
  BoutonTexte* Non() const { return non_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Repond(bool oui);

  QLabel* texte_;
  BoutonTexte* oui_;
  BoutonTexte* non_;
  SurvolBoutons* survol_;
  bool reponse_ = false;
};
