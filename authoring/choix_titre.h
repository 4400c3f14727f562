#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// The author's "open" window: the screens, documents or modules of the current course listed by
// their titles, the file name kept apart from the text shown.

struct TitreFichier {
  QString texte;    // the title as shown, padded and cut to the list's width
  QString fichier;  // the bare file name
};

// What the window lists for a pattern: "MOD_…" the course's module index; "RTF_…" the rich text
// then the plain text documents of "exo/"; any other pattern the files of "exo/" it matches
// ("*.*" shows the file name after the title). Sorted by text without regard to case.
QList<TitreFichier> ListeTitres(const QString& motif);

// Writes the texts, one per line, to "veldomar_titres.txt" of DossierSorties; its path, or an
// empty text when it could not be written (told in a message).
QString EcritTitres(const QList<TitreFichier>& titres);

class OuvreTitre : public QDialog {
  Q_OBJECT

 public:
  explicit OuvreTitre(const QString& motif, QWidget* parent = nullptr);

  // The file name chosen with "Ok"; empty when the author cancelled.
  QString Choix() const { return choix_; }

  QListWidget* ListeTitres() const { return liste_; }
  QPushButton* BtnOk() const { return ok_; }
  QPushButton* BtnSupprimer() const { return supprimer_; }
  QPushButton* BtnImprimer() const { return imprimer_; }
  QLabel* EtiqCommentaire() const { return commentaire_; }

  void Supprimer();
  void Imprimer();

 private:
  void Remplit();
  void Actualise();

  QString motif_;
  QString choix_;
  QList<TitreFichier> titres_;
  QListWidget* liste_;
  QPushButton* ok_;
  QPushButton* annuler_;
  QPushButton* supprimer_;
  QPushButton* imprimer_;
  QLabel* commentaire_;
};

// Opens the window modal on a pattern; the chosen file name, or an empty text.
QString ChoisitTitre(const QString& motif, QWidget* parent);
