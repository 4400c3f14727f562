#pragma once

#include <QString>
#include <QUrl>

// Opening a document or a link with the application the desktop associates with it.
class ServiceOuverture {
 public:
  virtual ~ServiceOuverture() = default;
  // True when the desktop accepted to open it.
  virtual bool Ouvre(const QUrl& url) = 0;
  // True when the desktop has an application for this file's type. Starting the desktop's opener
  // succeeds even when it then finds nothing to open the file with, so this is asked first.
  virtual bool AUneApplication(const QString& fichier) {
    static_cast<void>(fichier);
    return true;
  }
};

ServiceOuverture& Ouverture();
void InstalleOuverture(ServiceOuverture* service);

// Opens a file (or an http, https or mailto link, or a "www." address as a web address); a failure
// is told in a warning box titled TitreAppli + " - Problème".
void OuvreAvecApplication(const QString& chemin);
