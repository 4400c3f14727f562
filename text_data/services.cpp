/*
 * Provides the default console, random and clock services, and the three pointers that the
 * accessors read. Each pointer starts at its default object. An Installe function points it at a
 * caller's object, which it does not own and which must outlive its use; nullptr points it back at
 * the default.
 */
#include "text_data/services.h"

#include <QRandomGenerator>
#include <cstdio>

namespace {

class DialoguesConsole : public ServiceDialogues {
 public:
  void Message(const QString& titre, const QString& texte, Icone) override {
    // qPrintable turns the texts into local 8-bit bytes for stderr.
    std::fprintf(stderr, "%s: %s\n", qPrintable(titre), qPrintable(texte));
  }
  bool Question(const QString& titre, const QString& texte) override {
    Message(titre, texte, Icone::Information);
    // Shown like a message, then answered false, the same as "Non". QuestionAnnulable is not
    // overridden, so through the base class it also gives false.
    return false;
  }
  // Always treated as cancelled, since no answer can be typed here.
  std::optional<QString> Saisie(const QString&, const QString&, bool) override { return std::nullopt; }
};

class HasardSysteme : public ServiceHasard {
 public:
  double Tirage() override { return QRandomGenerator::global()->generateDouble(); }
};

class HorlogeSysteme : public ServiceHorloge {
 public:
  QDateTime Maintenant() override { return QDateTime::currentDateTime(); }
};

DialoguesConsole g_dialoguesConsole;
HasardSysteme g_hasardSysteme;
HorlogeSysteme g_horlogeSysteme;
ServiceDialogues* g_dialogues = &g_dialoguesConsole;
ServiceHasard* g_hasard = &g_hasardSysteme;
ServiceHorloge* g_horloge = &g_horlogeSysteme;

}  // namespace

ServiceDialogues& Dialogues() { return *g_dialogues; }
void InstalleDialogues(ServiceDialogues* service) { g_dialogues = service ? service : &g_dialoguesConsole; }
ServiceHasard& Hasard() { return *g_hasard; }
void InstalleHasard(ServiceHasard* service) { g_hasard = service ? service : &g_hasardSysteme; }
ServiceHorloge& Horloge() { return *g_horloge; }
void InstalleHorloge(ServiceHorloge* service) { g_horloge = service ? service : &g_horlogeSysteme; }
