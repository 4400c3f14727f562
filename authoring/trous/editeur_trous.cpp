/*
 * Carries out the gap-fill editor's text commands and builds its setup. The free functions each
 * take a TexteChoisi and return a new one with braces added or removed. EditeurTrous registers
 * them as commands, and AppliqueAuTexte runs one on the "[EXERCICE]" box, then puts back the text
 * and the selection. ParametresTrous builds the field table, the option list and the rule that
 * unticks options that exclude each other. Each text function clamps its input with Borne first,
 * so a caller may pass any start and length.
 */
#include "authoring/trous/editeur_trous.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// Gaps open at position fin: braces before it, a "}" without its "{" counting for nothing.
int Profondeur(const QString& texte, int fin) {
  // Depth is counted by a scan from the start of the text. For "a}{b" with fin 4, the stray "}"
  // leaves d at 0 and the "{" brings it to 1.
  int d = 0;
  for (int i = 0; i < fin; ++i) {
    if (texte[i] == QLatin1Char('{')) ++d;
    if (texte[i] == QLatin1Char('}') && d > 0) --d;
  }
  return d;
}

QString SansAccolades(QString texte) {
  return texte.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

// The selection inside its text, whatever a caller passes.
void Borne(const TexteChoisi& t, int& debut, int& longueur) {
  const int n = static_cast<int>(t.texte.size());
  // The start is clamped to [0, n] and the length to what remains after it. A text of 5 characters
  // with debut 7 and longueur 3 gives debut 5 and longueur 0.
  debut = qBound(0, t.debut, n);
  longueur = qBound(0, t.longueur, n - debut);
}

}  // namespace

TexteChoisi EncadreSelection(const TexteChoisi& t) {
  int s = 0;
  int l = 0;
  Borne(t, s, l);
  // If a gap is open at either end, t comes back unchanged, so AppliqueAuTexte sees no change and
  // leaves the box alone.
  if (Profondeur(t.texte, s) > 0 || Profondeur(t.texte, s + l) > 0) return t;
  // An empty selection puts "{}" at the caret, which then sits between the braces (s + 1) with
  // nothing selected.
  if (l == 0) return {t.texte.left(s) + QStringLiteral("{}") + t.texte.mid(s), s + 1, 0};
  const QString choisi = SansAccolades(t.texte.mid(s, l));
  const int n = static_cast<int>(choisi.size());
  // At most one leading and one trailing blank stay outside the gap. For " chat " (n 6), debut is
  // 1 and fin is 5, which gives " {chat} ".
  const int debut = !choisi.isEmpty() && choisi.front().isSpace() ? 1 : 0;
  int fin = !choisi.isEmpty() && choisi.back().isSpace() ? n - 1 : n;
  // A selection of one blank gives debut 1 and fin 0. Raising fin to debut makes an empty gap
  // after that blank: " {}".
  if (fin < debut) fin = debut;
  const QString gap = choisi.left(debut) + QLatin1Char('{') + choisi.mid(debut, fin - debut) + QLatin1Char('}') +
                      choisi.mid(fin);
  // The new selection covers the gap and its braces. For " chat " at s 3, it starts at 4 and spans
  // 6 characters, "{chat}".
  return {t.texte.left(s) + gap + t.texte.mid(s + l), s + debut, fin - debut + 2};
}

TexteChoisi DesencadreSelection(const TexteChoisi& t) {
  int s = 0;
  int l = 0;
  Borne(t, s, l);
  // With nothing selected, nothing is removed, even when the caret sits inside a gap.
  if (l == 0) return t;
  const QString choisi = SansAccolades(t.texte.mid(s, l));
  // The selection shrinks to what is left once its braces are gone.
  return {t.texte.left(s) + choisi + t.texte.mid(s + l), s, static_cast<int>(choisi.size())};
}

TexteChoisi DesencadreTout(const TexteChoisi& t) {
  int s = 0;
  int l = 0;
  Borne(t, s, l);
  // The selection keeps its place among the letters that stay.
  const int avant = static_cast<int>(SansAccolades(t.texte.left(s)).size());
  const int dedans = static_cast<int>(SansAccolades(t.texte.mid(s, l)).size());
  // For "a{b}c" with "c" selected (start 4, length 1), the result is "abc" with start 2 and length
  // 1.
  return {SansAccolades(t.texte), avant, dedans};
}

ParametresEditeur ParametresTrous() {
  ParametresEditeur p;
  p.prefixe = QStringLiteral("TRO_");
  p.titreGenre = QStringLiteral(" - Editeur Trous");
  auto champ = [](const QString& cle, const QString& libelle, Selecteur selecteur = Selecteur::Aucun) {
    ChampEditeur c;
    c.cle = cle;
    c.libelle = libelle;
    // Every field made by champ has pipeEnLigne set, and its selector defaults to Aucun.
    c.pipeEnLigne = true;
    c.selecteur = selecteur;
    return c;
  };
  ChampEditeur titre = champ(QStringLiteral("[TITRE]"), QStringLiteral("Titre :"));
  titre.requis = true;
  ChampEditeur consigne = champ(QStringLiteral("[CONSIGNE]"), QStringLiteral("Consigne :"));
  consigne.lignes = 2;
  ChampEditeur exercice = champ(QStringLiteral("[EXERCICE]"), QStringLiteral("Texte à trous :"));
  exercice.lignes = 12;
  exercice.requis = true;
  exercice.police = true;
  p.champs = {titre,
              consigne,
              exercice,
              champ(QStringLiteral("[SON]"), QStringLiteral("Fichier son :"), Selecteur::Son),
              champ(QStringLiteral("[INTRUS]"), QStringLiteral("Non pris en compte :")),
              champ(QStringLiteral("[DESCR]"), QString()),
              champ(QStringLiteral("[LIEN]"), QStringLiteral("Fichier d'aide :"), Selecteur::Lien),
              champ(QStringLiteral("[IMG]"), QStringLiteral("image :"), Selecteur::Image)};
  // These are positions in champs. Index 5, the label-less [DESCR], is left out, and [INTRUS] (4)
  // comes before [SON] (3).
  p.ordreAffichage = {0, 1, 2, 4, 3, 6, 7};
  p.options = {{QStringLiteral("Montrer avant de commencer"), QStringLiteral("[MONTRER]")},
               {QStringLiteral("Etiquettes à glisser"), QStringLiteral("[DRAG]")},
               {QStringLiteral("Etiquettes séquentielles"), QStringLiteral("[SEQ]")},
               {QStringLiteral("Autocorrection"), QStringLiteral("[AUTOCORRECTION]")},
               {QStringLiteral("Tolérance majuscules"), QStringLiteral("[TMAJ]")},
               {QStringLiteral("Tolérance accents"), QStringLiteral("[TACC]")},
               {QStringLiteral("Consigne grossie"), QStringLiteral("[PRECONSIGNE]")}};
  p.tailleMax = 10;
  // The label modes exclude each other; autocorrection and the label modes exclude the tolerances.
  p.regleOptions = [](EditeurModele& m, int option) {
    const int intrus = m.IndexChamp(QStringLiteral("[INTRUS]"));
    auto decoche = [&m](std::initializer_list<int> options) {
      for (const int o : options) m.FixeOption(o, false);
    };
    // The option numbers are positions in p.options: 1 is drag labels, 2 sequential labels, 3
    // autocorrection, and 4 and 5 the two tolerances. Options 0 and 6 have no rule. Either label
    // mode also renames the [INTRUS] field to say how its entries are separated.
    switch (option) {
      case 1:
        decoche({2, 4, 5});
        m.FixeLibelle(intrus, QStringLiteral("Intrus séparés par / :"));
        break;
      case 2:
        decoche({1, 4, 5});
        m.FixeLibelle(intrus, QStringLiteral("Eléments dans l'ordre séparés par / :"));
        break;
      case 3:
        decoche({4, 5});
        break;
      case 4:
      case 5:
        decoche({1, 2, 3});
        break;
      default:
        break;
    }
  };
  return p;
}

EditeurTrous::EditeurTrous(QWidget* parent) : FenetreEditeur(ParametresTrous(), parent) {
  AjouteCommande(QStringLiteral("commentaire_sonore"), QStringLiteral("Commentaire sonore"), [] {}, false);
  AjouteCommande(QStringLiteral("encadrer"), QStringLiteral("Encadrer sélection"),
                 [this] { AppliqueAuTexte(&EncadreSelection); });
  AjouteCommande(QStringLiteral("desencadrer"), QStringLiteral("Désencadrer sélection"),
                 [this] { AppliqueAuTexte(&DesencadreSelection); });
  AjouteCommande(QStringLiteral("desencadrer_tout"), QStringLiteral("Désencadrer tout"),
                 [this] { AppliqueAuTexte(&DesencadreTout); });
}

void EditeurTrous::AppliqueAuTexte(TexteChoisi (*commande)(const TexteChoisi&)) {
  QPlainTextEdit* saisie = Saisie(QStringLiteral("[EXERCICE]"));
  QTextCursor curseur = saisie->textCursor();
  const TexteChoisi avant{saisie->toPlainText(), curseur.selectionStart(),
                          curseur.selectionEnd() - curseur.selectionStart()};
  const TexteChoisi apres = commande(avant);
  // An unchanged result, such as a selection inside a gap, leaves the box's text, undo history,
  // selection and focus untouched.
  if (apres == avant) return;
  // When only the selection differs, the text is not rewritten, so no undo step is added.
  if (apres.texte != avant.texte) {
    // One step of the text box's undo (Ctrl+Z), as a typed change would be.
    QTextCursor tout(saisie->document());
    tout.beginEditBlock();
    tout.select(QTextCursor::Document);
    tout.insertText(apres.texte);
    tout.endEditBlock();
  }
  // The cursor is read again after the replacement. The first setPosition places the anchor, and
  // KeepAnchor then extends the selection to its end.
  curseur = saisie->textCursor();
  curseur.setPosition(apres.debut);
  curseur.setPosition(apres.debut + apres.longueur, QTextCursor::KeepAnchor);
  saisie->setTextCursor(curseur);
  // Focus goes back to the box, so the new selection shows and typing goes on there.
  saisie->setFocus();
}
