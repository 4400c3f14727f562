#pragma once

#include <QString>
#include <functional>

class QWidget;

// The folder picker: the full path of the chosen folder, or an empty string when the user cancels.
// It opens on dossierDepart, or on its nearest existing parent when that folder is missing.
QString ChoisitDossier(const QString& titre, QWidget* parent, const QString& dossierDepart);

// What answers the picker instead of the real dialog (tests); an empty function puts it back.
using RepondeurChoixDossier =
    std::function<QString(const QString& titre, QWidget* parent, const QString& dossierDepart)>;
void InstalleChoixDossier(RepondeurChoixDossier repondeur);

// The folder the picker opens on: dossier itself or its nearest existing parent, empty when
// nothing along the path exists.
QString DossierDepartExistant(const QString& dossier);
