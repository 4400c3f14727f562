#pragma once

#include <functional>

// What a model's answer asks of its screen beyond showing the new state: an effect sound, and
// what follows once that sound has ended. The frame plays it and carries on without a nested
// event loop; a screen closed in the meantime drops what follows.

enum class SonEffet { Aucun, Reussi, Echec, Possible, Annule };

struct Reaction {
  SonEffet son = SonEffet::Aucun;
  // Empty: the sound plays on its own and play goes on at once. Otherwise called when the sound
  // has ended (at once when there is none): it changes the model and says what comes next.
  std::function<Reaction()> ensuite;

  // Carries on with suite after son has ended.
  static Reaction Puis(SonEffet son, std::function<Reaction()> suite) { return {son, std::move(suite)}; }
};
