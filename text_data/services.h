#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Services behind small interfaces, so that tests can answer questions, fix the clock and the
// random draws. The program installs its real implementations at start-up.

// Message and question boxes. The core answers through stderr; the widget layer installs boxes.
class ServiceDialogues {
 public:
  enum class Icone { Information, Avertissement, Critique };
  virtual ~ServiceDialogues() = default;
  virtual void Message(const QString& titre, const QString& texte, Icone icone) = 0;
  // A yes/no question; true for "Oui". Closing the box means "Non".
  virtual bool Question(const QString& titre, const QString& texte) = 0;
  // A one-line input box; nothing when cancelled.
  virtual std::optional<QString> Saisie(const QString& titre, const QString& invite, bool masque) = 0;
  // A question with "Oui", "Non" and "Annuler": nothing for "Annuler" (and the close box).
  virtual std::optional<bool> QuestionAnnulable(const QString& titre, const QString& texte) {
    return Question(titre, texte);
  }
  // The platform's dialog to choose an existing file, opened in dossier with filtre ("Fichiers
  // sons (*.wav *.mp3)"); the full path, or an empty text when cancelled.
  virtual QString ChoisitFichier(const QString& titre, const QString& dossier, const QString& filtre) {
    static_cast<void>(titre);
    static_cast<void>(dossier);
    static_cast<void>(filtre);
    return {};
  }
};

ServiceDialogues& Dialogues();
// Installs a service (not owned); nullptr puts the default back.
void InstalleDialogues(ServiceDialogues* service);

class ServiceHasard {
 public:
  virtual ~ServiceHasard() = default;
  // A number in [0, 1).
  virtual double Tirage() = 0;
};

ServiceHasard& Hasard();
void InstalleHasard(ServiceHasard* service);

class ServiceHorloge {
 public:
  virtual ~ServiceHorloge() = default;
  virtual QDateTime Maintenant() = 0;
};

ServiceHorloge& Horloge();
void InstalleHorloge(ServiceHorloge* service);
