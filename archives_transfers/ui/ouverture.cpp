#include "archives_transfers/ui/ouverture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

class OuvertureBureau : public ServiceOuverture {
 public:
  bool Ouvre(const QUrl& url) override { return QDesktopServices::openUrl(url); }

  bool AUneApplication(const QString& fichier) override {
    // The desktop's own answer, type by type from the most precise ("text/x-csrc", then
    // "text/plain"). Without the tool to ask, the desktop is left to try.
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without xdg-mime, or when a query runs past five seconds, the answer is yes and opening is
    // left to the desktop.
    if (outil.isEmpty()) return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fichier);
    // The file's own type is asked first, then each ancestor; the first non-empty answer means an
    // application is set, and no answer at all gives false.
    for (const QString& nom : QStringList{type.name()} + type.allAncestors()) {
      QProcess requete;
      requete.start(outil, {QStringLiteral("query"), QStringLiteral("default"), nom});
      if (!requete.waitForFinished(5000)) return true;
      if (!requete.readAllStandardOutput().trimmed().isEmpty()) return true;
    }
    return false;
  }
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
  // A web address written without its scheme, as teachers often do.
  if (chemin.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    // Strict parsing refuses a malformed address before the desktop sees it.
    const QUrl web(QStringLiteral("http://") + chemin, QUrl::StrictMode);
    if (!web.isValid() || !Ouverture().Ouvre(web))
      Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  const QUrl lien(chemin, QUrl::StrictMode);
  const QString schema = lien.scheme().toLower();
  if (schema == QLatin1String("http") || schema == QLatin1String("https") || schema == QLatin1String("mailto")) {
    if (!Ouverture().Ouvre(lien)) Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  const QFileInfo fichier(ResoutChemin(chemin));
  if (!fichier.exists()) {
    // The message tells a missing file from a missing folder by whether the parent folder exists.
    Probleme(fichier.absoluteDir().exists() ? QStringLiteral("Fichier non trouvé") : QStringLiteral("Chemin non trouvé"));
    return;
  }
  // A folder skips the suffix and application checks; a file with no suffix is refused before the
  // desktop is asked.
  if (!fichier.isDir() && fichier.suffix().isEmpty()) {
    Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  if (!fichier.isReadable()) {
    Probleme(QStringLiteral("Accès refusé ou opération interrompue"));
    return;
  }
  if (!fichier.isDir() && !Ouverture().AUneApplication(fichier.absoluteFilePath())) {
    Probleme(QStringLiteral("Pas d'extension de fichier ou d'association"));
    return;
  }
  if (!Ouverture().Ouvre(QUrl::fromLocalFile(fichier.absoluteFilePath())))
    Probleme(QStringLiteral("Une erreur est survenue"));
}
