/*
 * Dialog in which the author edits the current course's description file "descr.txt". The
 * constructor builds one label and one input per entry of a fixed table, remembers each input with
 * its key in champs_, then calls ChargeParam to fill them. The button calls SauveParam and closes
 * only when it succeeded. A key written with a leading "$" is stored scrambled with the course
 * key, which is requested only when such a value is read or written.
 */
#include "authoring/param_cours.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "archives_transfers/brouilleur.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Settings key under which the course key is looked up.
const QString CleCours = QStringLiteral("[CLE_COURS]");

bool EstBrouille(const QString& etiquette) { return etiquette.startsWith(QLatin1Char('$')); }
// E.g. "$[IDA]" gives "[IDA]", the key actually read and written in the file.
QString CleDe(const QString& etiquette) { return EstBrouille(etiquette) ? etiquette.mid(1) : etiquette; }

}  // namespace

ParamCours::ParamCours(const QString& codeAuteur, QWidget* parent) : QDialog(parent), codeAuteur_(codeAuteur) {
  setWindowTitle(TitreAppli + QStringLiteral(" - Paramètres auteur"));
  setModal(true);

  // numero only names the widgets, e.g. "Etiq3" and "Saisie3" for the author code.
  struct Ligne {
    int numero;
    QString etiquette, libelle;
    bool plusieursLignes, lectureSeule;
  };
  const QList<Ligne> lignes{
      {0, QStringLiteral("[TITRE]"), QStringLiteral("Titre de votre cours :"), false, false},
      {2, QStringLiteral("[CONTACT]"),
       QStringLiteral("Renseignements permettant aux personnes intéressées par votre cours de pouvoir vous "
                      "contacter. Par exemple : adresse postale, adresse mél, site. Ainsi que votre tarif si vous "
                      "le vendez. Dans tous les cas, ne laissez pas ce champ vide et indiquez au moins votre nom ou "
                      "un pseudo :"),
       true, false},
      {3, QStringLiteral("$[IDA]"), QStringLiteral("Votre identifiant auteur :"), false, true},
      {4, QStringLiteral("[SITE]"), QStringLiteral("Votre site :"), false, false},
      {5, QStringLiteral("[MAIL]"), QStringLiteral("Votre adresse mél :"), false, false},
  };

  auto* mise = new QVBoxLayout(this);
  for (const Ligne& l : lignes) {
    auto* etiquette = new QLabel(l.libelle, this);
    etiquette->setObjectName(QStringLiteral("Etiq%1").arg(l.numero));
    etiquette->setWordWrap(true);
    QWidget* saisie = nullptr;
    if (l.plusieursLignes) {
      auto* zone = new QPlainTextEdit(this);
      zone->setTabChangesFocus(true);
      zone->setMinimumHeight(110);
      saisie = zone;
    } else {
      auto* ligne = new QLineEdit(this);
      ligne->setReadOnly(l.lectureSeule);
      saisie = ligne;
    }
    saisie->setObjectName(QStringLiteral("Saisie%1").arg(l.numero));
    etiquette->setBuddy(saisie);
    mise->addWidget(etiquette);
    mise->addWidget(saisie);
    champs_.append({l.etiquette, saisie});
  }

  auto* ok = new QPushButton(QStringLiteral("Enregistrer et &quitter"), this);
  ok->setObjectName(QStringLiteral("btn_ok"));
  ok->setAutoDefault(false);
  // accept is reached only when saving succeeded, so a failed save keeps the dialog and its input
  // open.
  connect(ok, &QPushButton::clicked, this, [this] {
    if (SauveParam()) accept();
  });
  auto* bas = new QHBoxLayout;
  bas->addStretch();
  bas->addWidget(ok);
  mise->addLayout(bas);
  resize(620, 480);

  ChargeParam();
}

QString ParamCours::FichierDescription() const { return DossierCours + QStringLiteral("descr.txt"); }

QString ParamCours::TexteDe(const Champ& champ) const {
  if (auto* zone = qobject_cast<QPlainTextEdit*>(champ.saisie)) return zone->toPlainText();
  // Every input that is not a QPlainTextEdit is a QLineEdit, the only two kinds the constructor
  // creates.
  return static_cast<QLineEdit*>(champ.saisie)->text();
}

void ParamCours::MetTexte(const Champ& champ, const QString& texte) {
  if (auto* zone = qobject_cast<QPlainTextEdit*>(champ.saisie)) {
    QString t = DepuisValeur(texte);
    // The stored value uses CRLF line ends; the multi-line box shows plain "\n".
    t.replace(CRLF, QStringLiteral("\n"));
    zone->setPlainText(t);
  } else {
    // A one-line box keeps "|" as typed, so such a value comes back unchanged.
    static_cast<QLineEdit*>(champ.saisie)->setText(texte);
  }
}

void ParamCours::ChargeParam() {
  const QString description = LitFichier(FichierDescription());
  bool cleDemandee = false;
  QString cle;
  for (const Champ& champ : std::as_const(champs_)) {
    const QString valeur = LitCle(CleDe(champ.etiquette), description);
    if (!EstBrouille(champ.etiquette)) {
      MetTexte(champ, valeur);
      continue;
    }
    if (valeur.trimmed().isEmpty()) {
      MetTexte(champ, codeAuteur_);
      continue;
    }
    // The course key is requested at most once per load, and only when a scrambled field holds a
    // value.
    if (!cleDemandee) {
      cle = ReglageRequis(CleCours, windowTitle());
      cleDemandee = true;
    }
    // Without the key the stored code cannot be read; better an empty box than another author's.
    const QString clair = cle.isEmpty() ? QString() : Debrouille(valeur, cle);
    // A key whose unscrambling gives nothing shows the signed-in author's code; no key at all
    // gives an empty box.
    MetTexte(champ, clair.isEmpty() && !cle.isEmpty() ? codeAuteur_ : clair);
  }
}

bool ParamCours::SauveParam() {
  // Nothing is checked or written without a course folder.
  if (DossierCours.isEmpty()) {
    Dialogues().Message(windowTitle(), QStringLiteral("Aucun cours n'est sélectionné : rien n'a été enregistré."),
                        ServiceDialogues::Icone::Avertissement);
    return false;
  }
  for (const Champ& champ : std::as_const(champs_)) {
    // Only the title is checked for characters outside CP1252; focus goes to it when refused.
    if (champ.etiquette != QLatin1String("[TITRE]")) continue;
    if (const QString refus = RefusHorsCp1252(TexteDe(champ)); !refus.isEmpty()) {
      Dialogues().Message(windowTitle(), refus, ServiceDialogues::Icone::Avertissement);
      champ.saisie->setFocus();
      return false;
    }
  }
  const QString cle = ReglageRequis(CleCours, windowTitle());
  // Without the course key nothing is written, not even the unscrambled fields.
  if (cle.isEmpty()) return false;

  QString texte;
  for (const Champ& champ : std::as_const(champs_)) {
    const QString saisi = TexteDe(champ);
    // Every field is written on each save, the scrambled ones through Brouille, the others through
    // VersValeur.
    const QString valeur = EstBrouille(champ.etiquette) ? Brouille(saisi, cle) : VersValeur(saisi);
    texte += CleDe(champ.etiquette) + valeur + CRLF;
  }
  QString erreur;
  if (!EcritFichierTrie(FichierDescription(), texte, &erreur)) {
    Dialogues().Message(windowTitle(),
                        QStringLiteral("La description du cours n'a pas pu être enregistrée dans :\n%1\n%2")
                            .arg(FichierDescription(), erreur),
                        ServiceDialogues::Icone::Avertissement);
    return false;
  }
  return true;
}
