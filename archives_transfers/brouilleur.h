#pragma once

#include <QString>

// Keeps a few stored values unreadable at a glance: a random prefix and the text, XORed with a
// key and written as upper-case hexadecimal pairs. Not encryption: passwords are hashed instead.
QString Brouille(const QString& texte, const QString& cle);
QString Debrouille(const QString& brouille, const QString& cle);
