#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

class QLineEdit;

// The FTP parameters of the update server, for the updater: "rw_ftp.dat" of the "FTP" folder of
// DossierRessources, a tagged text scrambled with the FTP key of the installation settings.
class CreationLogFTP : public QDialog {
  Q_OBJECT

 public:
  explicit CreationLogFTP(QWidget* parent = nullptr);

  static constexpr int kChamps = 7;
  static const QStringList& Cles();
  static const QStringList& Libelles();

  QLineEdit* Champ(int i) const { return saisies_.at(static_cast<size_t>(i)); }

  // "&Ok": writes the file from the non-blank fields, then closes; false (window kept) when it
  // could not be written.
  bool Enregistre();

 private:
  void Charge();

  std::array<QLineEdit*, kChamps> saisies_{};
};

// DossierRessources + "FTP/rw_ftp.dat".
QString FichierParametresFtp();
