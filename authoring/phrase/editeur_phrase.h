#pragma once

#include "authoring/fenetre_editeur.h"

// The sentence word-order editor ("DES_" screens): the frame's table alone.
ParametresEditeur ParametresDesordrePhrase();

class EditeurDesordrePhrase : public FenetreEditeur {
  Q_OBJECT

 public:
  explicit EditeurDesordrePhrase(QWidget* parent = nullptr);
};
