#pragma once

// A comparable description of a QTextDocument: per paragraph its alignment, list style and
// level, and its runs of text with the formatting a reader sees (neighbouring runs of the same
// formatting joined, so that equal documents compare equal however their runs were cut).

#include <QColor>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

struct Morceau {
  QString texte;
  QString famille;
  double points = 0;
  bool gras = false;
  bool italique = false;
  bool souligne = false;
  bool barre = false;
  QString couleur;  // "#rrggbb", or empty for the reader's own colour
  QString fond;
  bool MemeFormat(const Morceau& m) const {
    return famille == m.famille && points == m.points && gras == m.gras && italique == m.italique &&
           souligne == m.souligne && barre == m.barre && couleur == m.couleur && fond == m.fond;
  }
  bool operator==(const Morceau& m) const { return texte == m.texte && MemeFormat(m); }
};

struct Paragraphe {
  Qt::Alignment alignement;
  int liste = 0;   // QTextListFormat::Style, 0 outside a list
  int niveau = 0;  // indent of the list
  QList<Morceau> morceaux;
  QString Texte() const {
    QString t;
    for (const Morceau& m : morceaux) t += m.texte;
    return t;
  }
  bool operator==(const Paragraphe& p) const {
    return alignement == p.alignement && liste == p.liste && niveau == p.niveau && morceaux == p.morceaux;
  }
};

inline QString NomCouleur(const QBrush& b) { return b.style() == Qt::NoBrush ? QString() : b.color().name(); }

inline Morceau DecritMorceau(const QTextFragment& f) {
  const QTextCharFormat c = f.charFormat();
  Morceau m;
  m.texte = f.text();
  m.famille = c.fontFamilies().toStringList().value(0);
  m.points = c.fontPointSize();
  m.gras = c.fontWeight() > QFont::Medium;
  m.italique = c.fontItalic();
  m.souligne = c.fontUnderline();
  m.barre = c.fontStrikeOut();
  m.couleur = NomCouleur(c.foreground());
  m.fond = NomCouleur(c.background());
  return m;
}

inline QList<Paragraphe> Decrit(const QTextDocument& d) {
  QList<Paragraphe> paragraphes;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    Paragraphe p;
    p.alignement = b.blockFormat().alignment();
    if (QTextList* l = b.textList()) {
      p.liste = l->format().style();
      p.niveau = l->format().indent();
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const Morceau m = DecritMorceau(it.fragment());
      if (!p.morceaux.isEmpty() && p.morceaux.last().MemeFormat(m))
        p.morceaux.last().texte += m.texte;
      else
        p.morceaux << m;
    }
    paragraphes << p;
  }
  return paragraphes;
}

// Readable, for failure messages.
inline QString EnTexte(const QList<Paragraphe>& ps) {
  QStringList lignes;
  for (const Paragraphe& p : ps) {
    lignes << QStringLiteral("P al=%1 liste=%2/%3").arg(int(p.alignement)).arg(p.liste).arg(p.niveau);
    for (const Morceau& m : p.morceaux)
      lignes << QStringLiteral("  [%1] %2 %3 b%4 i%5 u%6 s%7 %8 %9")
                    .arg(m.texte, m.famille)
                    .arg(m.points)
                    .arg(m.gras)
                    .arg(m.italique)
                    .arg(m.souligne)
                    .arg(m.barre)
                    .arg(m.couleur, m.fond);
  }
  return lignes.join(QLatin1Char('\n'));
}

inline QByteArray Donnees(const QString& nom) {
  QFile f(QStringLiteral(DONNEES_RTF) + nom);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
