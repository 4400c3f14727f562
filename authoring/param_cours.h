#pragma once

#include <QDialog>
#include <QList>

class QWidget;

// The author's description of the current course, DossierCours + "descr.txt": title, contact,
// author code (read-only, stored scrambled with the course key), site and mail.
class ParamCours : public QDialog {
  Q_OBJECT

 public:
  // codeAuteur: the author code of the signed-in user, shown when the course has none.
  explicit ParamCours(const QString& codeAuteur, QWidget* parent = nullptr);

 private:
  struct Champ {
    QString etiquette;  // the key; a leading "$" marks a value stored scrambled
    QWidget* saisie;
  };

  void ChargeParam();
  bool SauveParam();
  QString TexteDe(const Champ& champ) const;
  void MetTexte(const Champ& champ, const QString& texte);
  QString FichierDescription() const;

  QString codeAuteur_;
  QList<Champ> champs_;
};
