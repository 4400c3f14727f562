#pragma once

#include <QList>
#include <QWidget>

class BoutonTexte;

// The on-screen keyboard of the screens where the pupil types: 40 character keys in four rows,
// backspace, the order key ("abcd"/"azer"), two arrows and two shift keys, and on the screens
// that edit within a text the key "Eff" (MontreSupprimer). It says what was pressed; the screen
// decides what it acts on.
class ClavierEcran : public QWidget {
  Q_OBJECT

 public:
  inline static const QString CaptionEffacer = QStringLiteral("←");
  inline static const QString CaptionGauche = QStringLiteral("◄");
  inline static const QString CaptionDroite = QStringLiteral("►");
  inline static const QString CaptionMaj = QStringLiteral("↑");
  inline static const QString CaptionSupprimer = QStringLiteral("Eff");

  // The panel of the given size in pixels; keys in 18 points x facteur.
  ClavierEcran(const QSize& taille, double facteur, QWidget* parent = nullptr);

  // The 40 captions of the character keys, in order.
  QString Disposition() const;
  // Back to the lower-case AZERTY layout.
  void Reinitialise();

  BoutonTexte* Touche(int i) const { return touches_.value(i); }
  BoutonTexte* Effacer() const { return effacer_; }
  BoutonTexte* Ordre() const { return abc_; }
  BoutonTexte* FlecheGauche() const { return gauche_; }
  BoutonTexte* FlecheDroite() const { return droite_; }
  BoutonTexte* Maj(int i) const { return maj_.value(i); }
  BoutonTexte* Supprimer() const { return supprimer_; }

  // "Eff", after backspace, deletes the character after the caret: only the screens that edit
  // within a text show it (hidden by default).
  void MontreSupprimer(bool oui);

  // The key actions, as a click on each key does them.
  void ChangeCasse();
  void ChangeOrdre();

 Q_SIGNALS:
  void caractere(const QString& texte);
  void effacement();
  // "Eff".
  void suppression();
  void versLaGauche();
  void versLaDroite();
  // After any key: the screen gives the focus back to its input.
  void toucheUtilisee();

 private:
  BoutonTexte* NouvelleTouche(const QString& nom, const QString& texte, const QString& nomAccessible);
  void Montre(const QString& disposition);

  QList<BoutonTexte*> touches_;
  BoutonTexte* effacer_;
  BoutonTexte* supprimer_;
  BoutonTexte* abc_;
  BoutonTexte* gauche_;
  BoutonTexte* droite_;
  QList<BoutonTexte*> maj_;
};
