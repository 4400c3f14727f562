#include "archives_transfers/ui/ouverture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

class OuvertureBureau : public ServiceOuverture {
 public:
  bool Ouvre(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

OuvertureBureau g_bureau;
ServiceOuverture* g_ouverture = &g_bureau;

void Probleme(const QString& texte) {
  Dialogues().Message(TitreAppli + QStringLiteral(" - Problème"), texte, ServiceDialogues::Icone::Avertissement);
}

}  // namespace

ServiceOuverture& Ouverture() { return *g_ouverture; }
void InstalleOuverture(ServiceOuverture* service) { g_ouverture = service ? service : &g_bureau; }

void OuvreAvecApplication(const QString& chemin) {
  const QUrl lien(chemin, QUrl::StrictMode);
  const QString schema = lien.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
    if (!Ouverture().Ouvre(lien)) Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  const QFileInfo fichier(ResoutChemin(chemin));
  if (!fichier.exists()) {
    Probleme(fichier.absoluteDir().exists() ? QStringLiteral("Fichier non trouvé") : QStringLiteral("Chemin non trouvé"));
    return;
  }
  if (!fichier.isDir() && fichier.suffix().isEmpty()) {
    Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  if (!fichier.isReadable()) {
    Probleme(QStringLiteral("Accès refusé ou opération interrompue"));
    return;
  }
  if (!Ouverture().Ouvre(QUrl::fromLocalFile(fichier.absoluteFilePath())))
    Probleme(QStringLiteral("Une erreur est survenue"));
}
