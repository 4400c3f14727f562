#pragma once

#include <QString>

#include "authoring/fenetre_editeur.h"

// The gap-fill editor ("TRO_" screens): the frame's table, the commands that make gaps of the
// selected text, and the rules between the label modes and the tolerances.

// A text and its selection, as a text box holds them (start and length in characters).
struct TexteChoisi {
  QString texte;
  int debut = 0;
  int longueur = 0;
  bool operator==(const TexteChoisi&) const = default;
};

// "Encadrer sélection": the selection becomes a gap, one blank at each end left outside; an empty
// selection makes an empty gap at the caret. Braces inside the selection are taken out first, and
// a selection that starts or ends inside a gap changes nothing, so gaps never nest.
TexteChoisi EncadreSelection(const TexteChoisi& t);
// "Désencadrer sélection": every brace inside the selection goes.
TexteChoisi DesencadreSelection(const TexteChoisi& t);
// "Désencadrer tout".
TexteChoisi DesencadreTout(const TexteChoisi& t);

ParametresEditeur ParametresTrous();

class EditeurTrous : public FenetreEditeur {
  Q_OBJECT

 public:
  enum { BtnCommentaireSonore = 7, BtnEncadrer, BtnDesencadrer, BtnDesencadrerTout };

  explicit EditeurTrous(QWidget* parent = nullptr);

 private:
  void AppliqueAuTexte(TexteChoisi (*commande)(const TexteChoisi&));
};
