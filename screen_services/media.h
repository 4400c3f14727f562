#pragma once

#include <QString>
#include <functional>

// Sound services of the screens. The screen channel plays one sound at a time (a new one stops
// the old); effect sounds play on their own channel. Sounds are handed over by path only.
class ServiceMedia {
 public:
  virtual ~ServiceMedia() = default;
  // Plays a screen sound at full volume (0.9) and returns at once; nothing when unreadable.
  virtual void JoueMedia(const QString& chemin) = 0;
  // Stops every sound.
  virtual void ArreteMedias() = 0;
  // Plays an effect sound and returns at once.
  virtual void JoueSon(const QString& chemin) = 0;
  // Plays an effect sound and returns at once; fin is called once when it has ended, failed, been
  // stopped, or outlived its length (never held by a missing device), maybe before returning.
  virtual void JoueSonPuis(const QString& chemin, std::function<void()> fin) = 0;
};

// The installed service (silent until the program installs the real one).
ServiceMedia& Media();
void InstalleMedia(ServiceMedia* service);

inline void JoueMedia(const QString& chemin) { Media().JoueMedia(chemin); }
inline void ArreteMedias() { Media().ArreteMedias(); }
inline void JoueSon(const QString& chemin) { Media().JoueSon(chemin); }
