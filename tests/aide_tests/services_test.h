#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

#include "screen_services/media.h"
#include "text_data/services.h"

// Records every message and answers questions from a queue (then "Non").
class DialoguesTest : public ServiceDialogues {
 public:
  struct Message {
    QString titre, texte;
    Icone icone;
  };
  DialoguesTest() { InstalleDialogues(this); }
  ~DialoguesTest() override { InstalleDialogues(nullptr); }

  void Message(const QString& titre, const QString& texte, Icone icone) override;
  bool Question(const QString& titre, const QString& texte) override;
  std::optional<QString> Saisie(const QString& titre, const QString& invite, bool masque) override;
  std::optional<bool> QuestionAnnulable(const QString& titre, const QString& texte) override;
  QString ChoisitFichier(const QString& titre, const QString& dossier, const QString& filtre) override;

  QList<struct Message> messages;
  QList<struct Message> questions;
  std::deque<bool> reponses;
  // Answers of input boxes; a null QString cancels.
  std::deque<QString> saisies;
  // Answers of three-way questions (nothing for "Annuler"; "Annuler" when empty).
  std::deque<std::optional<bool>> reponsesAnnulables;
  // Files chosen in file dialogs (an empty text cancels; cancelled when empty), and the folders
  // and filters they were opened with.
  std::deque<QString> fichiers;
  QStringList dossiersOuverts;
  QStringList filtres;
};

// Draws from a fixed list, round and round.
class HasardTest : public ServiceHasard {
 public:
  explicit HasardTest(QList<double> tirages) : tirages_(std::move(tirages)) { InstalleHasard(this); }
  ~HasardTest() override { InstalleHasard(nullptr); }
  double Tirage() override { return tirages_[index_++ % tirages_.size()]; }

 private:
  QList<double> tirages_;
  qsizetype index_ = 0;
};

// A clock that shows what the test sets.
class HorlogeTest : public ServiceHorloge {
 public:
  explicit HorlogeTest(QDateTime maintenant) : maintenant(std::move(maintenant)) { InstalleHorloge(this); }
  ~HorlogeTest() override { InstalleHorloge(nullptr); }
  QDateTime Maintenant() override { return maintenant; }
  QDateTime maintenant;
};

// A program folder in a temporary folder: "Ressources/param.txt" with the given text, folder
// globals set by InitialiseDossiers.
class ProgrammeTest {
 public:
  explicit ProgrammeTest(const QString& parametres = QString());
  QString dossier() const { return racine.path() + QLatin1Char('/'); }
  QTemporaryDir racine;
};

// Raw bytes of a file, for byte-exact checks.
QByteArray Octets(const QString& chemin);
void EcritOctets(const QString& chemin, const QByteArray& octets);

// Records the sound calls instead of playing: "JoueMedia(<path>)", "ArreteMedias()",
// "JoueSon(<path>, false)", and "JoueSon(<path>, true)" for a sound waited for (which ends at once).
class MediaTest : public ServiceMedia {
 public:
  MediaTest() { InstalleMedia(this); }
  ~MediaTest() override { InstalleMedia(nullptr); }
  void JoueMedia(const QString& chemin) override;
  void ArreteMedias() override;
  void JoueSon(const QString& chemin) override;
  void JoueSonPuis(const QString& chemin, std::function<void()> fin) override;
  QStringList appels;
};
