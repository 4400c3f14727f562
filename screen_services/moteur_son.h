#pragma once

#include <QString>
#include <functional>

// What plays sounds through Qt Multimedia, built apart (liborvalis_son.so) and loaded at the first
// need: Qt Multimedia and its sound back end cost more at start-up than all the rest of the start
// screen. Files reach it as absolute paths of readable files.
class MoteurSon {
 public:
  virtual ~MoteurSon() = default;
  // The screen channel (volume 0.9): a new sound stops the old one.
  virtual void JoueEcran(const QString& fichier) = 0;
  // The effect channel (volume 1.0).
  virtual void JoueEffet(const QString& fichier) = 0;
  // An effect; termine is called when it has ended, failed, been stopped or outlived its length,
  // maybe more than once and maybe before returning (the caller keeps the first).
  virtual void JoueEffetPuis(const QString& fichier, const std::function<void()>& termine) = 0;
  virtual void Arrete() = 0;

  // Longest wait for a sound whose length is not known yet, and the margin added to a known length.
  static constexpr int kAttenteInconnue = 4000;
  static constexpr int kMargeAttente = 1500;
};

// The one symbol of the module: a new engine, owned by the caller.
extern "C" MoteurSon* orvalis_cree_moteur_son();
inline constexpr char kSymboleMoteurSon[] = "orvalis_cree_moteur_son";
