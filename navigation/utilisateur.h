#pragma once

#include <QString>

// The signed-in user; all empty when nobody is signed in (free testing).
struct Compte {
  QString ID;
  QString MOP;
  QString ISA;     // "1" for an administrator or author
  QString IDA;     // author code
  QString NOMFIC;  // account file name without ".txt"
};

inline Compte Utilisateur;

inline bool EstAuteurConnecte() { return Utilisateur.ISA == QLatin1String("1"); }
