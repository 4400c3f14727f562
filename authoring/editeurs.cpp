#include "authoring/editeurs.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "authoring/fenetre_editeur.h"
#include "authoring/phrase/editeur_phrase.h"
#include "authoring/trous/editeur_trous.h"
#include "text_data/reglages.h"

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
    std::unique_ptr<FenetreEditeur> editeur(g.cree(parent));
    editeur->Ouvre(nom);
    editeur->exec();
    return true;
  }
  return false;
}

void ChoisitEditeur(QWidget* parent) {
  QDialog choix(parent);
  choix.setWindowTitle(TitreAppli + QStringLiteral(" - Écrire un écran"));
  auto* mise = new QVBoxLayout(&choix);
  auto* invite = new QLabel(QStringLiteral("Quel genre d'écran voulez-vous écrire ?"), &choix);
  auto* liste = new QListWidget(&choix);
  liste->setObjectName(QStringLiteral("Liste_genres"));
  liste->setAccessibleName(invite->text());
  invite->setBuddy(liste);
  for (const GenreEditeur& g : GenresEditeurs()) {
    auto* item = new QListWidgetItem(g.nom, liste);
    item->setSizeHint(QSize(0, 44));
  }
  liste->setCurrentRow(0);
  auto* ouvrir = new QPushButton(QStringLiteral("Ouvrir l'éditeur"), &choix);
  ouvrir->setDefault(true);
  ouvrir->setMinimumHeight(44);
  auto* fermer = new QPushButton(QStringLiteral("Fermer"), &choix);
  fermer->setMinimumHeight(44);
  mise->addWidget(invite);
  mise->addWidget(liste);
  mise->addWidget(ouvrir);
  mise->addWidget(fermer);
  auto lance = [&] {
    const int i = liste->currentRow();
    if (i < 0 || i >= GenresEditeurs().size()) return;
    OuvreEditeur(GenresEditeurs()[i].prefixe, QString(), &choix);
  };
  QObject::connect(ouvrir, &QPushButton::clicked, &choix, lance);
  QObject::connect(liste, &QListWidget::itemActivated, &choix, lance);
  QObject::connect(fermer, &QPushButton::clicked, &choix, &QDialog::reject);
  choix.exec();
}
