/*
 * Keeps the sound service that Media() returns: a silent one until another is installed.
 */
#include "screen_services/media.h"

namespace {

class MediaMuet : public ServiceMedia {
 public:
  void JoueMedia(const QString&) override {}
  void ArreteMedias() override {}
  void JoueSon(const QString&) override {}
  // Calls fin at once, so a waiting screen still goes on.
  void JoueSonPuis(const QString&, std::function<void()> fin) override {
    if (fin) fin();
  }
};

MediaMuet g_muet;
ServiceMedia* g_media = &g_muet;

}  // namespace

ServiceMedia& Media() { return *g_media; }
// A null service brings back the silent one.
void InstalleMedia(ServiceMedia* service) { g_media = service ? service : &g_muet; }
