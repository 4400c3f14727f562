#pragma once

// What the tests of the small settings windows share: a program's settings, finding a window's
// widgets by name.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "text_data/texte_balise.h"

// The key of these tests: any value of "[CLE_COURS]" must work, not only the installed one.
inline const QString CleEssai = QStringLiteral("cle-essai");

inline QString Parametres(bool avecCleCours = true) {
  return QStringLiteral("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
                        "[SORTIE]{Mes Documents}\\VELDOMAR\\VELD\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
         (avecCleCours ? QStringLiteral("[CLE_COURS]") + CleEssai + CRLF : QString()) +
         QStringLiteral("[CODE_SECURITE]1234\r\n");
}

template <typename T>
T* Trouve(QWidget& fenetre, const QString& nom) {
  T* w = fenetre.findChild<T*>(nom);
  if (!w) qFatal("missing widget %s", qPrintable(nom));
  return w;
}

inline void Clique(QWidget& fenetre, const QString& nom) { Trouve<QPushButton>(fenetre, nom)->click(); }

inline QStringList Saisies(QWidget& fenetre) {
  QStringList s;
  for (int i = 0; i < 3; ++i) s << Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i))->text();
  return s;
}
