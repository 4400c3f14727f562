#pragma once

// What every fuzz target shares: an application object made once, quiet message boxes, a fixed
// clock and fixed draws (a finding must replay the same way), a private folder, and the checks
// that stop the run on a broken promise.

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>

#include "screen_services/reaction.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace fuzz {

// A broken promise: told on stderr, then abort() so that libFuzzer keeps the input.
#define VERIFIE_FUZZ(condition)                                                            \
  do {                                                                                     \
    if (!(condition)) {                                                                    \
      std::fprintf(stderr, "Promesse non tenue : %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                        \
    }                                                                                      \
  } while (0)

class DialoguesMuets : public ServiceDialogues {
 public:
  void Message(const QString&, const QString&, Icone) override { ++messages; }
  bool Question(const QString&, const QString&) override { return false; }
  std::optional<QString> Saisie(const QString&, const QString&, bool) override { return std::nullopt; }
  int messages = 0;
};

// The same draws for the same input: restarted before each input.
class HasardFixe : public ServiceHasard {
 public:
  double Tirage() override {
    etat_ = etat_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(etat_ >> 11) / 9007199254740992.0;
  }
  void Recommence() { etat_ = 0x2545F4914F6CDD1DULL; }

 private:
  unsigned long long etat_ = 0x2545F4914F6CDD1DULL;
};

class HorlogeFixe : public ServiceHorloge {
 public:
  QDateTime Maintenant() override { return QDateTime(QDate(2024, 3, 15), QTime(10, 0)); }
};

struct Services {
  DialoguesMuets dialogues;
  HasardFixe hasard;
  HorlogeFixe horloge;
};

// Offscreen Qt, test folders, our services; graphique: a QGuiApplication (fonts, text layout).
inline Services& Prepare(bool graphique) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  static int argc = 1;
  static char nom[] = "orvalis_fuzz";
  static char* argv[] = {nom, nullptr};
  // Never destroyed: at exit Qt's own globals may already be gone.
  static QCoreApplication* appli = nullptr;
  if (!appli) appli = graphique ? new QGuiApplication(argc, argv) : new QCoreApplication(argc, argv);
  // Qt's warnings on odd names ("Broken filename") would drown the fuzzer's own report.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static Services services;
  InstalleDialogues(&services.dialogues);
  InstalleHasard(&services.hasard);
  InstalleHorloge(&services.horloge);
  return services;
}

// A private folder for the whole run, removed at exit; its path ends with "/".
inline QString Dossier() {
  static QTemporaryDir dossier(QDir::tempPath() + QStringLiteral("/orvalis-fuzz-XXXXXX"));
  return dossier.path() + QLatin1Char('/');
}

inline void EcritOctets(const QString& chemin, const uint8_t* data, size_t size) {
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (size > 0 && f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
    std::abort();
}

// The input as a screen file the program reads: written to chemin, read back as Windows-1252 text.
inline QString LitCommeFichier(const QString& chemin, const uint8_t* data, size_t size) {
  EcritOctets(chemin, data, size);
  return LitFichier(chemin);
}

// One-byte media files in dossier, so that the media keys of a screen file can name real files.
inline void CreeMedias(const QString& dossier, std::initializer_list<const char*> noms) {
  for (const char* nom : noms) EcritOctets(dossier + QLatin1String(nom), reinterpret_cast<const uint8_t*>("x"), 1);
}

// A program folder in dossier (ending with "/") whose settings put results, outputs and the buffer
// inside it, plus the setting lines enPlus; the program's folders are then set from it.
inline void InstalleProgramme(const QString& dossier, const QString& enPlus = QString()) {
  QDir().mkpath(dossier + QStringLiteral("Ressources"));
  EcritFichier(dossier + QStringLiteral("Ressources/param.txt"),
               QStringLiteral("[APPLI]ORVALIS\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
                              "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
                   enPlus);
  InitialiseDossiers(dossier);
}

// A model's effects followed to their end, as the frame does once each sound has ended; a chain
// that never ends is a hang of the screen.
inline void SuitReaction(Reaction r) {
  for (int pas = 0; r.ensuite; ++pas) {
    VERIFIE_FUZZ(pas < 100000);
    r = r.ensuite();
  }
}

// Choices taken from the input itself, so that a mutation of the file also changes the play.
class Choix {
 public:
  Choix(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  unsigned Suivant() {
    if (size_ == 0) return 0;
    const unsigned c = data_[size_ - 1 - (pos_ % size_)];
    ++pos_;
    return c;
  }
  int Dans(int n) { return n <= 0 ? 0 : static_cast<int>(Suivant() % static_cast<unsigned>(n)); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
