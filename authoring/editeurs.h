#pragma once

#include <QList>
#include <QString>
#include <functional>

class FenetreEditeur;
class QWidget;

// The editors that exist, by the prefix of the screens they write.
struct GenreEditeur {
  QString prefixe;  // "TRO_"
  QString nom;      // "Exercice à trous", as authors call the kind
  std::function<FenetreEditeur*(QWidget* parent)> cree;
};

const QList<GenreEditeur>& GenresEditeurs();

// Opens the editor of a kind, modal, on a screen file of the course's "exo/" (empty: a new
// screen). False when the kind has no editor yet.
bool OuvreEditeur(const QString& prefixe, const QString& nom, QWidget* parent);
