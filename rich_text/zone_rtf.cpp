/*
 * Creates and drives the editable rich text area: a QTextEdit that is emptied, loaded and saved as
 * RTF or as Windows-1252 plain text, and asked for the character properties its selection shares.
 * ChargeRTF leaves the caret at the start and the document unmodified, so loading never counts as
 * an edit. AjouteClesRTF appends keys to a file SauveRTF has already written. AdapteRTF reads a
 * document, rescales its font sizes and default tab with AdapteTexteRTF, and writes the result to
 * the single file FichierRTFAdapte names, replacing any earlier copy.
 */
#include "rich_text/zone_rtf.h"

#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <cmath>
#include <optional>

#include "rich_text/rtf.h"
#include "text_data/chemins.h"
#include "text_data/cp1252.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

QTextEdit* CreeZoneRTF(QWidget* parent, int gauche, int haut, int largeur, int hauteur) {
  auto* zone = new QTextEdit(parent);
  zone->setObjectName(QStringLiteral("RichEd2"));
  zone->setAccessibleName(QStringLiteral("Document"));
  zone->setAcceptRichText(true);
  zone->setReadOnly(false);
  zone->setLineWrapMode(QTextEdit::WidgetWidth);
  zone->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  zone->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  zone->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The selection stays shown when the area loses the focus.
  QPalette p = zone->palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  zone->setPalette(p);
  zone->setGeometry(gauche, haut, largeur, hauteur);
  zone->show();
  return zone;
}

void VideZoneRTF(QTextEdit* zone) {
  if (!zone) return;
  zone->clear();
  zone->document()->setModified(false);
}

qint64 ChargeRTF(const QString& chemin, int format, QTextEdit* zone) {
  if (!zone || chemin.isEmpty()) return 0;
  QFile f(ResoutChemin(chemin));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray octets = f.readAll();
  bool lu = false;
  if (format == FormatRTF) {
    lu = LitRTF(octets, zone->document());
  } else {
    QString texte = DecodeCp1252(octets);
    // Windows line ends become single breaks before display; SauveRTF turns every break back into
    // CR LF.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zone->setPlainText(texte);
    // A file that decodes to no text returns -1 instead of its size.
    lu = !texte.isEmpty();
  }
  zone->moveCursor(QTextCursor::Start);
  zone->document()->setModified(false);
  return lu ? octets.size() : -1;
}

qint64 SauveRTF(const QString& chemin, int format, QTextEdit* zone) {
  if (!zone || chemin.isEmpty()) return 0;
  QByteArray octets;
  if (format == FormatRTF) {
    octets = EcritRTF(*zone->document());
  } else {
    QString texte = zone->toPlainText();
    // Soft line breaks become plain breaks first, so that the next line writes every break as CR
    // LF.
    texte.replace(QChar::LineSeparator, QLatin1Char('\n'));
    texte.replace(QLatin1Char('\n'), CRLF);
    octets = EncodeCp1252(texte);
  }
  // A failed write returns 0 before the empty check, so 0 always means failure.
  if (!RemplaceFichier(chemin, octets)) return 0;
  return octets.isEmpty() ? -1 : octets.size();
}

QTextCharFormat FormatSelection(QTextEdit* zone) {
  if (!zone) return {};
  const QTextCursor curseur = zone->textCursor();
  if (!curseur.hasSelection()) return curseur.charFormat();
  const int debut = curseur.selectionStart();
  const int fin = curseur.selectionEnd();
  std::optional<QMap<int, QVariant>> communes;
  // Walks each block the selection touches and each fragment in it; fragments wholly outside debut
  // to fin are skipped.
  for (QTextBlock b = zone->document()->findBlock(debut); b.isValid() && b.position() < fin; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= debut || fragment.position() >= fin) continue;
      const QMap<int, QVariant> proprietes = fragment.charFormat().properties();
      // The first overlapping fragment seeds the shared set; each later one drops keys it lacks or
      // holds with another value. Example: {bold, size 12} then {size 12} leaves {size 12}.
      if (!communes) {
        communes = proprietes;
        continue;
      }
      for (auto p = communes->begin(); p != communes->end();) {
        if (proprietes.value(p.key()) != p.value())
          p = communes->erase(p);
        else
          ++p;
      }
    }
  }
  // No fragment overlapped the selection, so the caret's format stands in.
  if (!communes) return curseur.charFormat();
  QTextCharFormat format;
  for (auto p = communes->cbegin(); p != communes->cend(); ++p) format.setProperty(p.key(), p.value());
  return format;
}

bool AjouteClesRTF(const QString& chemin, const QString& titre, const QString& renommer, QString* erreur) {
  // LitFichier ends the RTF with CR LF; one more makes the empty line before the keys.
  const QString texte = LitFichier(chemin) + CRLF + QStringLiteral("[TITRE]") + titre + CRLF +
                        QStringLiteral("[RENOMMER]") + renommer + CRLF;
  return EcritFichier(chemin, texte, erreur);
}

QString AdapteTexteRTF(const QString& texte, double facteur, double kw) {
  QString copie;
  copie.reserve(texte.size() + 32);
  const qsizetype n = texte.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texte.at(i);
    if (c != QLatin1Char('\\')) {
      copie.append(c);
      continue;
    }
    // "\\" is a backslash of the text, never the start of a size.
    if (i + 1 < n && texte.at(i + 1) == QLatin1Char('\\')) {
      copie.append(QStringLiteral("\\\\"));
      ++i;
      continue;
    }
    // Only "\fs" followed by digits is a size: "\fswiss" and the like stay as they are.
    if (texte.mid(i + 1, 2) == QLatin1String("fs") && i + 3 < n && texte.at(i + 3).isDigit()) {
      qsizetype j = i + 3;
      qint64 taille = 0;
      while (j < n && texte.at(j).isDigit()) {
        // Digits past the cap are still consumed but no longer added, so a long run cannot
        // overflow. Example: "\fs24" with facteur 1.5 gives "\fs36".
        if (taille < 1000000) taille = taille * 10 + texte.at(j).digitValue();
        ++j;
      }
      copie.append(QStringLiteral("\\fs") +
                   QString::number(std::lround(static_cast<double>(taille) * facteur)));
      i = j - 1;
      continue;
    }
    copie.append(c);
  }
  // Example: kw 1.25 gives 900 twips, so "\viewkind4\" becomes "\viewkind4\deftab900\"; every
  // occurrence is replaced.
  const QString tab = QStringLiteral("\\viewkind4\\deftab") +
                      QString::number(static_cast<int>(std::floor(720 * kw))) + QLatin1Char('\\');
  copie.replace(QStringLiteral("\\viewkind4\\"), tab);
  return copie;
}

// One fixed name, so each AdapteRTF call overwrites the previous scaled copy.
QString FichierRTFAdapte() { return DossierTemporaire() + QStringLiteral("veldomarrtf.txt"); }

QString AdapteRTF(const QString& chemin, double facteur, double kw) {
  const QString copie = FichierRTFAdapte();
  EcritFichier(copie, AdapteTexteRTF(LitFichier(chemin), facteur, kw));
  return copie;
}
