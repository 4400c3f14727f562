#pragma once

#include <QString>

// Sound services of the screens. The screen channel plays one sound at a time (a new one stops
// the old); effect sounds play on their own channel. Sounds are handed over by path only.
class ServiceMedia {
 public:
  virtual ~ServiceMedia() = default;
  // Plays a screen sound at full volume (0.9) and returns at once; nothing when unreadable.
  virtual void JoueMedia(const QString& chemin) = 0;
  // Stops every sound.
  virtual void ArreteMedias() = 0;
  // Plays an effect sound; with attendre, returns when it has ended or failed (never hangs).
  virtual void JoueSon(const QString& chemin, bool attendre) = 0;
};

// The installed service (silent until the program installs the real one).
ServiceMedia& Media();
void InstalleMedia(ServiceMedia* service);

inline void JoueMedia(const QString& chemin) { Media().JoueMedia(chemin); }
inline void ArreteMedias() { Media().ArreteMedias(); }
inline void JoueSon(const QString& chemin, bool attendre) { Media().JoueSon(chemin, attendre); }
