#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QLineEdit;

// The three data folders of the installation (results, user documents, unpack buffer), as stored
// in the installation settings file with their macros. Applying them ends the program: the
// folders are only read at start-up.
class DossiersInstall : public QDialog {
  Q_OBJECT

 public:
  explicit DossiersInstall(QWidget* parent = nullptr);

  static const QStringList& Cles();
  // The defaults, in key order, for the application code A.
  static QStringList ValeursParDefaut(const QString& codeAppli);

 private:
  void MetValeurs(const QStringList& valeurs);
  void Parcourt(int i);
  void Applique();

  std::array<QLineEdit*, 3> saisies_{};
};

// Ends the program at once after the new folders are saved; tests install their own. An empty
// function puts the real end back.
void InstalleFinProgramme(std::function<void()> fin);
