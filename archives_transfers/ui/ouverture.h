#pragma once

#include <QString>
#include <QUrl>

// Opening a document or a link with the application the desktop associates with it.
class ServiceOuverture {
 public:
  virtual ~ServiceOuverture() = default;
  // True when the desktop accepted to open it.
  virtual bool Ouvre(const QUrl& url) = 0;
};

ServiceOuverture& Ouverture();
void InstalleOuverture(ServiceOuverture* service);

// Opens a file (or an http, https or mailto link); a failure is told in a warning box titled
// TitreAppli + " - Problème".
void OuvreAvecApplication(const QString& chemin);
