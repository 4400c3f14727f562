/*
 * Keeps the table of screen kinds that have an editor, each with a prefix, the name authors use
 * and a factory. OuvreEditeur runs the matching editor modally.
 */
#include "authoring/editeurs.h"

#include <memory>

#include "authoring/fenetre_editeur.h"
#include "authoring/phrase/editeur_phrase.h"
#include "authoring/trous/editeur_trous.h"

const QList<GenreEditeur>& GenresEditeurs() {
  static const QList<GenreEditeur> genres = {
      {QStringLiteral("TRO_"), QStringLiteral("Exercice à trous"),
       [](QWidget* parent) -> FenetreEditeur* { return new EditeurTrous(parent); }},
      {QStringLiteral("DES_"), QStringLiteral("Mots en désordre"),
       [](QWidget* parent) -> FenetreEditeur* { return new EditeurDesordrePhrase(parent); }},
  };
  return genres;
}

bool OuvreEditeur(const QString& prefixe, const QString& nom, QWidget* parent) {
  for (const GenreEditeur& g : GenresEditeurs()) {
    if (g.prefixe != prefixe) continue;
    // The window is owned here and deleted when exec returns, so each call builds a fresh editor.
    // Only the first kind with the prefix is used.
    std::unique_ptr<FenetreEditeur> editeur(g.cree(parent));
    editeur->Ouvre(nom);
    editeur->exec();
    return true;
  }
  return false;
}
