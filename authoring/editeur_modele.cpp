/*
 * Holds one template editor's state: a value and label per field, a flag per option, a font choice
 * and the file name. Charge and Texte convert that state to and from a key-tagged text. Charge
 * ticks options through ChoisitOption, so the kind's regleOptions callback applies as if the
 * author clicked. Sauve writes the text sorted and, except for a test copy, records the file and
 * clears modifie_. Signale runs after loading, clearing and each option choice.
 */
#include "authoring/editeur_modele.h"

#include <QFileInfo>

#include "screen_services/outils_ecran.h"
#include "screen_services/pointage.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

const QString CleGras = QStringLiteral("[FB]");
const QString CleNom = QStringLiteral("[FN]");
const QString CleTaille = QStringLiteral("[FS]");

// A line break typed in a field, whatever the platform put there.
QString AvecCRLF(QString texte) {
  // CRLF goes first so it is not doubled; e.g. "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc".
  texte.replace(CRLF, QStringLiteral("\n"));
  texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  texte.replace(QChar(0x2029), QLatin1Char('\n'));  // paragraph separator of Qt's text boxes
  return texte.replace(QLatin1Char('\n'), CRLF);
}

}  // namespace

EditeurModele::EditeurModele(ParametresEditeur parametres) : p_(std::move(parametres)) {
  // valeurs_, libelles_ and options_ get one entry per field or option, so indexes match p_.champs
  // and p_.options.
  for (const ChampEditeur& c : p_.champs) {
    valeurs_.append(QString());
    libelles_.append(c.libelle);
  }
  for (qsizetype i = 0; i < p_.options.size(); ++i) options_.append(false);
}

int EditeurModele::IndexChamp(const QString& cle) const {
  for (int i = 0; i < p_.champs.size(); ++i)
    if (p_.champs[i].cle == cle) return i;
  return -1;
}

void EditeurModele::FixeValeur(int champ, const QString& texte) {
  // Setting the same text again leaves modifie_ untouched.
  if (champ < 0 || champ >= valeurs_.size() || valeurs_[champ] == texte) return;
  valeurs_[champ] = texte;
  modifie_ = true;
}

void EditeurModele::FixeLibelle(int champ, const QString& libelle) {
  if (champ < 0 || champ >= libelles_.size()) return;
  libelles_[champ] = libelle;
}

void EditeurModele::ChoisitOption(int i, bool coche) {
  if (i < 0 || i >= options_.size() || options_[i] == coche) return;
  options_[i] = coche;
  modifie_ = true;
  // dansRegle_ stops re-entry: options the rule ticks through ChoisitOption change and signal but
  // do not run the rule again.
  if (p_.regleOptions && !dansRegle_) {
    dansRegle_ = true;
    p_.regleOptions(*this, i);
    dansRegle_ = false;
  }
  Signale();
}

// Sets an option without running the rule or signalling.
void EditeurModele::FixeOption(int i, bool coche) {
  if (i < 0 || i >= options_.size() || options_[i] == coche) return;
  options_[i] = coche;
  modifie_ = true;
}

void EditeurModele::ChangePolice() {
  // Cycles through fonts 0, 1, 2.
  police_.nom = (police_.nom + 1) % 3;
  modifie_ = true;
}

void EditeurModele::Augmente() {
  // Steps alternate weight then size: size 2 regular, then 2 bold, then 3 regular; it stops at
  // tailleMax bold.
  if (police_.gras) {
    if (police_.taille >= p_.tailleMax) return;
    ++police_.taille;
    police_.gras = false;
  } else {
    police_.gras = true;
  }
  modifie_ = true;
}

void EditeurModele::Reduit() {
  // The reverse of Augmente: 3 regular, then 2 bold, then 2 regular; it stops at size 0 regular.
  if (police_.gras) {
    police_.gras = false;
  } else {
    if (police_.taille <= 0) return;
    --police_.taille;
    police_.gras = true;
  }
  modifie_ = true;
}

QString EditeurModele::LegendePolice() const {
  QString l = NomPolice(police_.nom) + QLatin1Char(' ') + QString::number(TaillePolice(police_.taille));
  if (police_.gras) l += QStringLiteral(" Gras");
  return l;
}

void EditeurModele::Efface() {
  police_ = {};
  for (QString& v : valeurs_) v.clear();
  for (bool& o : options_) o = false;
  for (int i = 0; i < libelles_.size(); ++i) libelles_[i] = p_.champs[i].libelle;
  fichier_.clear();
  nouveau_ = true;
  modifie_ = false;
  Signale();
}

bool EditeurModele::Charge(const QString& chemin) {
  const QString texte = LitFichier(chemin);
  // Fails only for a missing file; an existing empty file loads as blank fields.
  if (texte.isEmpty() && !FichierExiste(chemin)) return false;
  for (int i = 0; i < p_.champs.size(); ++i) {
    QString v = LitCle(p_.champs[i].cle, texte);
    // Line breaks are stored as '|' for these fields and restored as CRLF.
    if (p_.champs[i].pipeEnLigne) v.replace(QLatin1Char('|'), CRLF);
    valeurs_[i] = v;
  }
  police_.gras = NombreDebut(LitCle(CleGras, texte)) != 0;
  police_.nom = NombreDebut(LitCle(CleNom, texte));
  // A font number outside 0 to 2 falls back to 0; the size is clamped to 0 to tailleMax.
  if (police_.nom < 0 || police_.nom > 2) police_.nom = 0;
  police_.taille = qBound(0, NombreDebut(LitCle(CleTaille, texte)), p_.tailleMax);
  // Options are ticked one by one, as the author would, so the kind's rules hold in what is shown.
  for (bool& o : options_) o = false;
  for (int i = 0; i < libelles_.size(); ++i) libelles_[i] = p_.champs[i].libelle;
  for (int i = 0; i < options_.size(); ++i)
    ChoisitOption(i, LitCle(p_.options[i].cle, texte) == QLatin1String("1"));
  fichier_ = QFileInfo(chemin).fileName();
  nouveau_ = false;
  modifie_ = false;
  Signale();
  return true;
}

QString EditeurModele::Texte() const {
  QString texte;
  for (int i = 0; i < p_.champs.size(); ++i) {
    QString v = AvecCRLF(valeurs_[i]);
    if (p_.champs[i].rogne) v = v.trimmed();
    // Builds the text key by key from empty, storing each line break as '|'.
    texte = RemplaceCle(p_.champs[i].cle, texte, v.replace(CRLF, QStringLiteral("|")));
  }
  texte = RemplaceCle(CleGras, texte, police_.gras ? QStringLiteral("1") : QStringLiteral("0"));
  texte = RemplaceCle(CleNom, texte, QString::number(police_.nom));
  texte = RemplaceCle(CleTaille, texte, QString::number(police_.taille));
  for (int i = 0; i < options_.size(); ++i)
    if (options_[i]) texte = RemplaceCle(p_.options[i].cle, texte, QStringLiteral("1"));
  return texte;
}

bool EditeurModele::Sauve(const QString& chemin, QString* erreur) {
  if (!EcritFichierTrie(chemin, Texte(), erreur)) return false;
  const QString nom = QFileInfo(chemin).fileName();
  // A test copy (name containing NomCopieTest) leaves the file name and the modified flag as they
  // were.
  if (!nom.contains(NomCopieTest, Qt::CaseInsensitive)) {
    fichier_ = nom;
    nouveau_ = false;
    modifie_ = false;
  }
  return true;
}

bool EditeurModele::PeutEnregistrer() const {
  for (int i = 0; i < p_.champs.size(); ++i)
    if (p_.champs[i].requis && valeurs_[i].trimmed().isEmpty()) return false;
  return true;
}

QString EditeurModele::NomNouveau(const QString& dossier, const QString& codeAuteur, const QDateTime& quand) const {
  return NomUnique(dossier, p_.prefixe + codeAuteur + QLatin1Char('_') + TamponDate(quand) + QStringLiteral("??.txt"));
}

QString EditeurModele::Legende(const QString& titreAppli) const {
  const QString titre = titreAppli + p_.titreGenre;
  if (!fichier_.isEmpty()) return titre + QStringLiteral(" - ") + fichier_;
  // With no file name, "Non enregistré" appears only for a new template.
  if (nouveau_) return titre + QStringLiteral(" - Non enregistré");
  return titre;
}
