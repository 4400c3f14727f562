/*
 * Builds the settings table of the "DES_" sentence word-order editor, which the generic
 * FenetreEditeur window receives whole from the constructor. The table lists ten fields by key,
 * four check options, a display order given as positions in the field list, and a tailleMax of 10.
 */
#include "authoring/phrase/editeur_phrase.h"

ParametresEditeur ParametresDesordrePhrase() {
  ParametresEditeur p;
  p.prefixe = QStringLiteral("DES_");
  p.titreGenre = QStringLiteral(" - Editeur mots en désordre");
  // Nothing is trimmed and "|" stays as typed: blanks around the pieces belong to them.
  auto champ = [](const QString& cle, const QString& libelle, Selecteur selecteur = Selecteur::Aucun) {
    ChampEditeur c;
    c.cle = cle;
    c.libelle = libelle;
    c.selecteur = selecteur;
    return c;
  };
  ChampEditeur titre = champ(QStringLiteral("[TITRE]"), QStringLiteral("Titre :"));
  titre.requis = true;
  ChampEditeur reponse = champ(QStringLiteral("[REP0]"), QStringLiteral("Réponse attendue : Séparer avec /   "));
  reponse.requis = true;
  reponse.police = true;
  reponse.lignes = 4;
  ChampEditeur consigne = champ(QStringLiteral("[CONSIGNE]"), QStringLiteral("Consigne :"));
  consigne.lignes = 2;
  // Positions in this list are what ordreAffichage refers to: 0 "[SON]", 1 "[LIEN]", 2 title, 3
  // "[DESCR]", 6 the expected answer, 9 "[IMG]".
  p.champs = {champ(QStringLiteral("[SON]"), QStringLiteral("Fichier son :"), Selecteur::Son),
              champ(QStringLiteral("[LIEN]"), QStringLiteral("Fichier d'aide :"), Selecteur::Lien),
              titre,
              champ(QStringLiteral("[DESCR]"), QString()),
              consigne,
              champ(QStringLiteral("[DEPART]"), QStringLiteral("Départ (fac.) :")),
              reponse,
              champ(QStringLiteral("[COM]"), QStringLiteral("Commentaire :")),
              champ(QStringLiteral("[INTRUS]"), QStringLiteral("Intrus séparés par / :")),
              champ(QStringLiteral("[IMG]"), QStringLiteral("image :"), Selecteur::Image)};
  // Shows title, instruction, start, answer, comment and intruders first, then sound, help file
  // and image; position 3, "[DESCR]" with its empty label, is not listed.
  p.ordreAffichage = {2, 4, 5, 6, 7, 8, 0, 1, 9};
  p.options = {{QStringLiteral("Montrer avant de commencer"), QStringLiteral("[MONTRER]")},
               {QStringLiteral("Autocorrection"), QStringLiteral("[AUTOCORRECTION]")},
               {QStringLiteral("Laisser le corrigé affiché"), QStringLiteral("[MODELE]")},
               {QStringLiteral("Consigne grossie"), QStringLiteral("[PRECONSIGNE]")}};
  p.tailleMax = 10;
  return p;
}

EditeurDesordrePhrase::EditeurDesordrePhrase(QWidget* parent) : FenetreEditeur(ParametresDesordrePhrase(), parent) {}
