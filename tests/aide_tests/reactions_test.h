#pragma once

// Plays a model's Reaction to its end as the frame does, each sound ending at once, so that the
// tests of the models need no screen. Header only.

#include <QList>
#include <QString>
#include <functional>

#include "screen_services/reaction.h"

// The sounds heard, in order. pendant, when given, is called while each sound plays: the model
// shows then what the pupil sees during that sound, before what follows changes it.
inline QList<SonEffet> Deroule(Reaction reaction, const std::function<void(SonEffet)>& pendant = {}) {
  QList<SonEffet> sons;
  for (;;) {
    if (reaction.son != SonEffet::Aucun) {
      sons << reaction.son;
      if (pendant) pendant(reaction.son);
    }
    if (!reaction.ensuite) return sons;
    reaction = reaction.ensuite();
  }
}

// The name of a sound as the resources name its files: "reussi", "echec", "possib".
inline QString NomSon(SonEffet son) {
  switch (son) {
    case SonEffet::Reussi:
      return QStringLiteral("reussi");
    case SonEffet::Echec:
      return QStringLiteral("echec");
    case SonEffet::Possible:
      return QStringLiteral("possib");
    case SonEffet::Annule:
      return QStringLiteral("annule");
    case SonEffet::Aucun:
      break;
  }
  return {};
}
