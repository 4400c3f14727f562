#include "authoring/rassemble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "archives_transfers/vide_dossier.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

struct Cle {
  QString cle;
  QString magasin;  // "son", "img" or "exo"
};

QList<Cle> ClesMedias() {
  QList<Cle> cles{{QStringLiteral("[SON]"), QStringLiteral("son")}};
  for (int i = 0; i < 10; ++i)
    cles.append({QStringLiteral("[SON%1]").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("son")});
  cles.append({QStringLiteral("[IMG]"), QStringLiteral("img")});
  for (int i = 0; i < 10; ++i)
    cles.append({QStringLiteral("[IMG%1]").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("img")});
  cles.append({QStringLiteral("[RTF]"), QStringLiteral("exo")});
  cles.append({QStringLiteral("[LIEN]"), QStringLiteral("exo")});
  return cles;
}

// The existing file named nom in dossier (without regard to case), or an empty string. Only bare
// names that stay inside the folder are looked up.
QString Trouve(const QString& dossier, const QString& nom) {
  if (!EstNomSimple(nom)) return {};
  const QString chemin = dossier + nom;
  if (!EstDansDossier(chemin, dossier)) return {};
  const QString reel = ResoutChemin(chemin);
  if (!QFileInfo(reel).isFile() || !EstDansDossier(reel, dossier)) return {};
  return reel;
}

bool Copie(const QString& source, const QString& dossier, const QString& nom) {
  const QString cible = dossier + nom;
  if (!EstDansDossier(cible, dossier)) return false;
  QDir().mkpath(dossier);
  return QFile::copy(source, cible);
}

void Signale(const QString& texte) {
  Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"), texte,
                      ServiceDialogues::Icone::Avertissement);
}

}  // namespace

bool RassembleMedias(const QString& chemin) {
  const QString fichier = ResoutChemin(chemin);
  if (!QFileInfo(fichier).isFile()) {
    Signale(QStringLiteral("Le fichier « %1 » est introuvable : ses médias n'ont pas été rassemblés.")
                .arg(QDir::toNativeSeparators(CheminLocal(chemin))));
    return false;
  }
  if (DossierCours.isEmpty()) {
    Signale(
        QStringLiteral("Aucun cours n'est choisi : les médias de l'écran n'ont pas été "
                       "rassemblés."));
    return false;
  }
  const QString dossier = AvecSlash(QFileInfo(fichier).absolutePath());
  const QString cours = AvecSlash(ResoutChemin(AvecSlash(CheminLocal(DossierCours))));
  auto magasin = [&cours](const QString& nom) {
    return AvecSlash(ResoutChemin(cours + nom + QLatin1Char('/')));
  };

  // Emptying a store of the course, or the course itself, would lose its files.
  const QString reelDossier = QFileInfo(dossier).canonicalFilePath();
  for (const QString& d : {cours, magasin(QStringLiteral("son")), magasin(QStringLiteral("img")),
                           magasin(QStringLiteral("exo"))}) {
    if (!reelDossier.isEmpty() && QFileInfo(d).canonicalFilePath() == reelDossier) {
      Signale(QStringLiteral("Le fichier « %1 » est rangé dans le cours lui-même : ses médias n'ont pas "
                             "été rassemblés, pour ne pas vider le cours.")
                  .arg(QDir::toNativeSeparators(fichier)));
      return false;
    }
  }

  if (EstDossierProtege(dossier)) {
    Signale(QStringLiteral("Le dossier « %1 » est un dossier protégé : il ne peut pas être vidé, les "
                           "médias de l'écran n'ont pas été rassemblés.")
                .arg(QDir::toNativeSeparators(SansSlash(dossier))));
    return false;
  }

  QFile lu(fichier);
  if (!lu.open(QIODevice::ReadOnly)) {
    Signale(QStringLiteral("Le fichier « %1 » ne peut pas être lu : ses médias n'ont pas été "
                           "rassemblés.")
                .arg(QDir::toNativeSeparators(fichier)));
    return false;
  }
  lu.close();
  const QString texte = LitFichier(fichier);
  const QList<Cle> cles = ClesMedias();

  // 1. New media beside the screen go into the stores; the folder is emptied only once they are safe.
  for (const Cle& c : cles) {
    const QString nom = LitCle(c.cle, texte);
    const QString source = Trouve(dossier, nom);
    if (source.isEmpty()) continue;
    const QString m = magasin(c.magasin);
    if (!Trouve(m, nom).isEmpty()) continue;
    if (!Copie(source, m, nom)) {
      Signale(QStringLiteral("Le fichier « %1 » n'a pas pu être copié dans « %2 » : rien n'a été "
                             "supprimé.")
                  .arg(nom, QDir::toNativeSeparators(m)));
      return false;
    }
  }

  // 2. The folder is emptied, the screen file included; a file that resists stays.
  VideDossier(dossier);

  // 3. What the screen names comes back from the stores; a name found nowhere is skipped.
  for (const Cle& c : cles) {
    const QString nom = LitCle(c.cle, texte);
    if (!EstNomSimple(nom) || !Trouve(dossier, nom).isEmpty()) continue;
    const QString source = Trouve(magasin(c.magasin), nom);
    if (!source.isEmpty()) Copie(source, dossier, nom);
  }

  // 4. The screen file is written again.
  QString erreur;
  if (!EcritFichier(fichier, texte, &erreur)) {
    Signale(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit : %2")
                .arg(QDir::toNativeSeparators(fichier), erreur));
    return false;
  }
  return true;
}
