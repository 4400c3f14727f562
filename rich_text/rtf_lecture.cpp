#include <QColor>
#include <QHash>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVector>
#include <optional>

#include "rich_text/rtf.h"
#include "text_data/cp1252.h"

namespace {

// Limits that keep damaged input harmless: groups nested deeper than this share the state of the
// deepest one; longer control words and numbers are cut (the rest is read as text).
constexpr int ProfondeurMax = 200;
constexpr int LongueurMotMax = 32;
constexpr int ChiffresMax = 10;
constexpr int DemiPointsDefaut = 24;
constexpr int DemiPointsMax = 3200;
constexpr double TwipsParPixel = 15.0;

enum class Destination {
  Texte,
  Ignore,
  TablePolices,
  TableCouleurs,
  TableListes,
  Liste,
  NiveauListe,
  TexteNiveau,
  Remplacements,
  Remplacement,
  Pn,
  TextePn,
  Upr,
};

// Old style numbering (\pn): the kind of number of the paragraph.
enum class GenrePn { Aucun, Puce, Nombre };

struct Caracteres {
  int police = -1;
  int demiPoints = DemiPointsDefaut;
  bool gras = false;
  bool italique = false;
  bool souligne = false;
  bool barre = false;
  int couleur = 0;
  int fond = 0;
  bool operator==(const Caracteres&) const = default;
};

struct Pn {
  GenrePn genre = GenrePn::Aucun;
  QTextListFormat::Style style = QTextListFormat::ListDecimal;
  int niveau = 0;
  QString texte;
};

struct Paragraphe {
  Qt::Alignment alignement = Qt::AlignLeft;
  int gauche = 0;
  int droite = 0;
  int premiere = 0;
  int avant = 0;
  int apres = 0;
  int ls = 0;
  int niveau = 0;
  Pn pn;
};

struct Etat {
  Destination destination = Destination::Texte;
  Caracteres car;
  Paragraphe par;
  int uc = 1;
};

struct NiveauListe {
  int nfc = 0;
  QString texte;
};

struct DefinitionListe {
  int id = 0;
  QVector<NiveauListe> niveaux;
};

struct Remplacement {
  int listid = 0;
  int ls = 0;
};

bool EstLettre(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool EstChiffre(char c) { return c >= '0' && c <= '9'; }

int ValeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

QChar CaractereCp1252(int code) { return DecodeCp1252(QByteArray(1, static_cast<char>(code))).at(0); }

// The list style of a list table level: its number format, or for bullets the bullet's shape.
std::optional<QTextListFormat::Style> StyleNiveau(const NiveauListe& n) {
  switch (n.nfc) {
    case 0:
      return QTextListFormat::ListDecimal;
    case 1:
      return QTextListFormat::ListUpperRoman;
    case 2:
      return QTextListFormat::ListLowerRoman;
    case 3:
      return QTextListFormat::ListUpperAlpha;
    case 4:
      return QTextListFormat::ListLowerAlpha;
    case 255:
      return std::nullopt;
    case 23:
      break;
    default:
      return QTextListFormat::ListDecimal;
  }
  // The level text starts with its length; the bullet is its first visible character.
  for (qsizetype i = 1; i < n.texte.size(); ++i) {
    const char16_t c = n.texte.at(i).unicode();
    if (c < 0x20) continue;
    if (c == u'o' || c == 0x25E6 || c == 0x25CB || c == 0xF06F) return QTextListFormat::ListCircle;
    if (c == 0x25AA || c == 0x25A0 || c == 0xA7 || c == 0xF0A7 || c == 0xF06E)
      return QTextListFormat::ListSquare;
    break;
  }
  return QTextListFormat::ListDisc;
}

class AnalyseRTF {
 public:
  AnalyseRTF(const QByteArray& rtf, QTextDocument* document)
      : rtf_(rtf), document_(document), curseur_(document) {}

  void Lit();

 private:
  Etat& E() { return pile_.last(); }
  void OuvreGroupe();
  void FermeGroupe();
  void MotDeControle(const QByteArray& mot, bool avecParametre, int parametre);
  void Symbole(char c);
  // One character of the current destination.
  void Caractere(QChar c);
  void AjouteTexte(QChar c);
  void VideTampon();
  void NouveauBlocSiAttendu();
  void FinParagraphe();
  void FormateBloc();
  void Termine();
  QTextCharFormat FormatCaracteres(const Caracteres& car) const;
  QColor Couleur(int index) const;
  bool ChangeDestination(const QByteArray& mot);

  const QByteArray& rtf_;
  QTextDocument* document_;
  QTextCursor curseur_;
  qsizetype pos_ = 0;
  QVector<Etat> pile_;
  int profondeurEnTrop_ = 0;
  bool etoile_ = false;
  int aSauter_ = 0;
  bool fini_ = false;

  // Tables.
  int policeDefaut_ = -1;
  QHash<int, QString> polices_;
  int policeCourante_ = -1;
  QString nomPolice_;
  QVector<QColor> couleurs_;
  int rouge_ = 0, vert_ = 0, bleu_ = 0;
  bool composante_ = false;
  QVector<DefinitionListe> listes_;
  QVector<Remplacement> remplacements_;
  Pn pnLu_;

  // Output.
  QString tampon_;
  Caracteres carTampon_;
  bool blocAttendu_ = false;
  QMap<QString, QTextList*> listesOuvertes_;
};

void AnalyseRTF::Lit() {
  pile_.append(Etat{});
  pile_.reserve(32);
  const qsizetype n = rtf_.size();
  while (pos_ < n && !fini_) {
    const char c = rtf_.at(pos_);
    if (c == '{') {
      ++pos_;
      aSauter_ = 0;
      OuvreGroupe();
    } else if (c == '}') {
      ++pos_;
      aSauter_ = 0;
      FermeGroupe();
    } else if (c == '\\') {
      ++pos_;
      if (pos_ >= n) break;
      const char d = rtf_.at(pos_);
      if (EstLettre(d)) {
        const qsizetype debut = pos_;
        while (pos_ < n && EstLettre(rtf_.at(pos_)) && pos_ - debut < LongueurMotMax) ++pos_;
        const QByteArray mot = rtf_.mid(debut, pos_ - debut);
        bool avecParametre = false;
        bool negatif = false;
        qint64 valeur = 0;
        if (pos_ < n && rtf_.at(pos_) == '-' && pos_ + 1 < n && EstChiffre(rtf_.at(pos_ + 1))) {
          negatif = true;
          ++pos_;
        }
        int chiffres = 0;
        while (pos_ < n && EstChiffre(rtf_.at(pos_)) && chiffres < ChiffresMax) {
          valeur = valeur * 10 + (rtf_.at(pos_) - '0');
          ++pos_;
          ++chiffres;
          avecParametre = true;
        }
        if (pos_ < n && rtf_.at(pos_) == ' ') ++pos_;
        valeur = qBound(qint64(-2147483647), negatif ? -valeur : valeur, qint64(2147483647));
        if (aSauter_ > 0 && mot != "bin") {
          --aSauter_;
          continue;
        }
        MotDeControle(mot, avecParametre, static_cast<int>(valeur));
      } else {
        ++pos_;
        Symbole(d);
      }
    } else {
      ++pos_;
      if (c == '\r' || c == '\n') continue;
      if (aSauter_ > 0) {
        --aSauter_;
        continue;
      }
      if (c == '\t') {
        Caractere(QLatin1Char('\t'));
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        Caractere(CaractereCp1252(static_cast<unsigned char>(c)));
      }
    }
  }
  Termine();
}

void AnalyseRTF::OuvreGroupe() {
  etoile_ = false;
  if (pile_.size() >= ProfondeurMax) {
    ++profondeurEnTrop_;
    return;
  }
  pile_.append(pile_.last());
}

void AnalyseRTF::FermeGroupe() {
  etoile_ = false;
  if (profondeurEnTrop_ > 0) {
    --profondeurEnTrop_;
    return;
  }
  if (pile_.size() <= 1) {
    // The closing brace of the document: what follows belongs to the file, not to the RTF.
    fini_ = true;
    return;
  }
  const Etat ferme = pile_.takeLast();
  switch (ferme.destination) {
    case Destination::TablePolices:
      // An entry may end with its group instead of ";".
      if (!nomPolice_.trimmed().isEmpty() && policeCourante_ >= 0) {
        polices_.insert(policeCourante_, nomPolice_.trimmed());
        nomPolice_.clear();
      }
      break;
    case Destination::Pn:
      if (E().destination != Destination::Pn) E().par.pn = pnLu_;
      break;
    default:
      break;
  }
}

QColor AnalyseRTF::Couleur(int index) const {
  if (index <= 0 || index >= couleurs_.size()) return {};
  return couleurs_.at(index);
}

QTextCharFormat AnalyseRTF::FormatCaracteres(const Caracteres& car) const {
  QTextCharFormat f;
  const QString nom = polices_.value(car.police >= 0 ? car.police : policeDefaut_);
  if (!nom.isEmpty()) f.setFontFamilies({nom});
  f.setFontPointSize(car.demiPoints / 2.0);
  f.setFontWeight(car.gras ? QFont::Bold : QFont::Normal);
  f.setFontItalic(car.italique);
  f.setFontUnderline(car.souligne);
  f.setFontStrikeOut(car.barre);
  if (const QColor c = Couleur(car.couleur); c.isValid()) f.setForeground(c);
  if (const QColor c = Couleur(car.fond); c.isValid()) f.setBackground(c);
  return f;
}

void AnalyseRTF::NouveauBlocSiAttendu() {
  if (!blocAttendu_) return;
  VideTampon();
  // An explicit empty format: the new paragraph must not inherit the previous one's list.
  curseur_.insertBlock(QTextBlockFormat(), FormatCaracteres(E().car));
  blocAttendu_ = false;
}

void AnalyseRTF::AjouteTexte(QChar c) {
  NouveauBlocSiAttendu();
  if (!(E().car == carTampon_)) {
    VideTampon();
    carTampon_ = E().car;
  }
  tampon_.append(c);
}

void AnalyseRTF::VideTampon() {
  if (tampon_.isEmpty()) return;
  curseur_.insertText(tampon_, FormatCaracteres(carTampon_));
  tampon_.clear();
}

void AnalyseRTF::Caractere(QChar c) {
  switch (E().destination) {
    case Destination::Texte:
      AjouteTexte(c);
      break;
    case Destination::TablePolices:
      if (c == QLatin1Char(';')) {
        if (policeCourante_ >= 0) polices_.insert(policeCourante_, nomPolice_.trimmed());
        nomPolice_.clear();
      } else {
        nomPolice_.append(c);
      }
      break;
    case Destination::TableCouleurs:
      if (c == QLatin1Char(';')) {
        couleurs_.append(composante_ ? QColor(rouge_, vert_, bleu_) : QColor());
        rouge_ = vert_ = bleu_ = 0;
        composante_ = false;
      }
      break;
    case Destination::TexteNiveau:
      if (!listes_.isEmpty() && !listes_.last().niveaux.isEmpty())
        listes_.last().niveaux.last().texte.append(c);
      break;
    case Destination::TextePn:
      pnLu_.texte.append(c);
      break;
    default:
      break;
  }
}

void AnalyseRTF::FinParagraphe() {
  if (E().destination != Destination::Texte) return;
  NouveauBlocSiAttendu();
  VideTampon();
  // The paragraph mark's format gives an empty paragraph its height.
  curseur_.setBlockCharFormat(FormatCaracteres(E().car));
  FormateBloc();
  blocAttendu_ = true;
}

void AnalyseRTF::FormateBloc() {
  const Paragraphe& p = E().par;
  QTextBlockFormat bloc;
  bloc.setAlignment(p.alignement);
  if (p.avant > 0) bloc.setTopMargin(p.avant / TwipsParPixel);
  if (p.apres > 0) bloc.setBottomMargin(p.apres / TwipsParPixel);

  // The list of the paragraph: the list table form first, then the old \pn form.
  std::optional<QTextListFormat::Style> style;
  QString cle;
  int niveau = 0;
  if (p.ls > 0) {
    niveau = qBound(0, p.niveau, 8);
    style = QTextListFormat::ListDisc;
    bool trouvee = false;
    for (const Remplacement& r : std::as_const(remplacements_)) {
      if (r.ls != p.ls) continue;
      for (const DefinitionListe& d : std::as_const(listes_)) {
        if (d.id != r.listid || d.niveaux.isEmpty()) continue;
        style = StyleNiveau(d.niveaux.at(qMin<qsizetype>(niveau, d.niveaux.size() - 1)));
        trouvee = true;
        break;
      }
      break;
    }
    if (!trouvee && p.pn.genre != GenrePn::Aucun)
      style = p.pn.genre == GenrePn::Puce ? QTextListFormat::ListDisc : p.pn.style;
    cle = QStringLiteral("ls%1/%2").arg(p.ls).arg(niveau);
  } else if (p.pn.genre != GenrePn::Aucun) {
    niveau = qBound(0, p.pn.niveau, 8);
    style = p.pn.genre == GenrePn::Puce ? QTextListFormat::ListDisc : p.pn.style;
    cle = QStringLiteral("pn%1/%2/%3")
              .arg(static_cast<int>(p.pn.genre))
              .arg(static_cast<int>(*style))
              .arg(niveau);
  }
  if (p.ls <= 0) {
    // An old style list goes on only while its paragraphs follow each other.
    for (auto it = listesOuvertes_.begin(); it != listesOuvertes_.end();) {
      if (it.key().startsWith(QLatin1String("pn")) && it.key() != cle)
        it = listesOuvertes_.erase(it);
      else
        ++it;
    }
  }

  if (!style) {
    bloc.setLeftMargin(qMax(0, p.gauche) / TwipsParPixel);
    bloc.setRightMargin(qMax(0, p.droite) / TwipsParPixel);
    bloc.setTextIndent(p.premiere / TwipsParPixel);
    curseur_.setBlockFormat(bloc);
    return;
  }
  curseur_.setBlockFormat(bloc);
  QTextList*& liste = listesOuvertes_[cle];
  if (liste) {
    liste->add(curseur_.block());
  } else {
    QTextListFormat format;
    format.setStyle(*style);
    format.setIndent(niveau + 1);
    liste = curseur_.createList(format);
  }
}

void AnalyseRTF::Termine() {
  VideTampon();
  // The last paragraph without its \par (or a document cut short) keeps its format.
  if (!blocAttendu_) FormateBloc();
}

bool AnalyseRTF::ChangeDestination(const QByteArray& mot) {
  static const QList<QByteArray> ignorees = {
      "stylesheet", "info",       "pict",         "header",    "headerl",
      "headerr",    "headerf",    "footer",       "footerl",   "footerr",
      "footerf",    "footnote",   "annotation",   "object",    "shp",
      "shpinst",    "nonshppict", "xe",           "tc",        "txe",
      "fldinst",    "pntext",     "listtext",     "revtbl",    "rsidtbl",
      "filetbl",    "themedata",  "generator",    "author",    "operator",
      "title",      "subject",    "keywords",     "comment",   "doccomm",
      "company",    "creatim",    "revtim",       "printim",   "buptim",
      "userprops",  "ftnsep",     "ftnsepc",      "ftncn",     "aftnsep",
      "aftnsepc",   "aftncn",     "template",     "docvar",    "pgdsctbl",
      "bkmkstart",  "bkmkend",    "latentstyles", "datastore", "colorschememapping",
      "xmlnstbl",   "mmathPr",    "listpicture",  "fchars",    "lchars",
      "background", "objdata",    "pnseclvl",     "formfield", "atnid",
      "atnauthor",  "atnref",     "protusertbl",  "listname",  "levelnumbers",
      "lfolevel",   "pntxta",     "shppict",      "sp",        "sn",
      "sv",         "falt",       "panose",       "fontemb",   "fontfile"};
  Etat& e = E();
  if (mot == "fonttbl") {
    e.destination = Destination::TablePolices;
  } else if (mot == "colortbl") {
    e.destination = Destination::TableCouleurs;
  } else if (mot == "listtable") {
    e.destination = Destination::TableListes;
  } else if (mot == "listoverridetable") {
    e.destination = Destination::Remplacements;
  } else if (mot == "pn") {
    e.destination = Destination::Pn;
    pnLu_ = Pn{};
  } else if (mot == "upr") {
    e.destination = Destination::Upr;
  } else if (mot == "ud") {
    e.destination = Destination::Texte;
  } else if (mot == "pntxtb") {
    e.destination = e.destination == Destination::Pn ? Destination::TextePn : Destination::Ignore;
  } else if (mot == "leveltext") {
    e.destination =
        e.destination == Destination::NiveauListe ? Destination::TexteNiveau : Destination::Ignore;
  } else if (ignorees.contains(mot)) {
    e.destination = Destination::Ignore;
  } else {
    return false;
  }
  return true;
}

void AnalyseRTF::Symbole(char c) {
  if (c == '\'') {
    // \'hh: one Windows-1252 byte.
    int code = -1;
    if (pos_ + 1 < rtf_.size()) {
      const int h = ValeurHexa(rtf_.at(pos_));
      const int l = ValeurHexa(rtf_.at(pos_ + 1));
      if (h >= 0 && l >= 0) {
        code = h * 16 + l;
        pos_ += 2;
      }
    }
    if (aSauter_ > 0) {
      --aSauter_;
      return;
    }
    if (code >= 0) Caractere(CaractereCp1252(code));
    return;
  }
  if (c == '*') {
    etoile_ = true;
    return;
  }
  if (aSauter_ > 0) {
    --aSauter_;
    return;
  }
  switch (c) {
    case '\\':
    case '{':
    case '}':
      Caractere(QLatin1Char(c));
      break;
    case '~':
      Caractere(QChar(0x00A0));
      break;
    case '-':
      Caractere(QChar(0x00AD));
      break;
    case '_':
      Caractere(QChar(0x2011));
      break;
    case '\r':
    case '\n':
      FinParagraphe();
      break;
    case '\t':
      Caractere(QLatin1Char('\t'));
      break;
    default:
      break;
  }
}

void AnalyseRTF::MotDeControle(const QByteArray& mot, bool avecParametre, int parametre) {
  Etat& e = E();
  const bool etoile = etoile_;
  etoile_ = false;
  const bool actif = !avecParametre || parametre != 0;

  if (e.destination == Destination::Ignore) {
    if (mot == "bin" && avecParametre && parametre > 0)
      pos_ += qMin<qsizetype>(parametre, rtf_.size() - pos_);
    return;
  }
  if (ChangeDestination(mot)) return;
  if (etoile) {
    // An optional destination this reader does not know: skipped whole.
    e.destination = Destination::Ignore;
    return;
  }

  if (mot == "u") {
    // A Unicode character, followed by a stand-in for readers without Unicode, skipped here.
    const int code = parametre < 0 ? parametre + 65536 : parametre;
    if (code > 0 && code < 65536) Caractere(QChar(static_cast<char16_t>(code)));
    aSauter_ = e.uc;
    return;
  }
  if (mot == "uc") {
    e.uc = qBound(0, parametre, 16);
    return;
  }
  if (mot == "bin") {
    if (avecParametre && parametre > 0) pos_ += qMin<qsizetype>(parametre, rtf_.size() - pos_);
    return;
  }

  // Tables.
  switch (e.destination) {
    case Destination::TablePolices:
      if (mot == "f") policeCourante_ = parametre;
      return;
    case Destination::TableCouleurs:
      if (mot == "red") {
        rouge_ = qBound(0, parametre, 255);
        composante_ = true;
      } else if (mot == "green") {
        vert_ = qBound(0, parametre, 255);
        composante_ = true;
      } else if (mot == "blue") {
        bleu_ = qBound(0, parametre, 255);
        composante_ = true;
      }
      return;
    case Destination::TableListes:
    case Destination::Liste:
    case Destination::NiveauListe:
    case Destination::TexteNiveau:
      if (mot == "list" && e.destination == Destination::TableListes) {
        listes_.append(DefinitionListe{});
        e.destination = Destination::Liste;
      } else if (mot == "listlevel" && e.destination == Destination::Liste && !listes_.isEmpty()) {
        listes_.last().niveaux.append(NiveauListe{});
        e.destination = Destination::NiveauListe;
      } else if (mot == "listid" && e.destination == Destination::Liste && !listes_.isEmpty()) {
        listes_.last().id = parametre;
      } else if ((mot == "levelnfc" || mot == "levelnfcn") && e.destination == Destination::NiveauListe &&
                 !listes_.isEmpty() && !listes_.last().niveaux.isEmpty()) {
        listes_.last().niveaux.last().nfc = parametre;
      }
      return;
    case Destination::Remplacements:
    case Destination::Remplacement:
      if (mot == "listoverride" && e.destination == Destination::Remplacements) {
        remplacements_.append(Remplacement{});
        e.destination = Destination::Remplacement;
      } else if (mot == "listid" && e.destination == Destination::Remplacement && !remplacements_.isEmpty()) {
        remplacements_.last().listid = parametre;
      } else if (mot == "ls" && e.destination == Destination::Remplacement && !remplacements_.isEmpty()) {
        remplacements_.last().ls = parametre;
      }
      return;
    case Destination::Pn:
    case Destination::TextePn:
      if (mot == "pnlvlblt") {
        pnLu_.genre = GenrePn::Puce;
      } else if (mot == "pnlvlbody") {
        pnLu_.genre = GenrePn::Nombre;
      } else if (mot == "pnlvl") {
        pnLu_.genre = GenrePn::Nombre;
        pnLu_.niveau = qBound(0, parametre - 1, 8);
      } else if (mot == "pnlvlcont") {
        pnLu_.genre = GenrePn::Aucun;
      } else if (mot == "pndec") {
        pnLu_.style = QTextListFormat::ListDecimal;
      } else if (mot == "pnucltr") {
        pnLu_.style = QTextListFormat::ListUpperAlpha;
      } else if (mot == "pnlcltr") {
        pnLu_.style = QTextListFormat::ListLowerAlpha;
      } else if (mot == "pnucrm") {
        pnLu_.style = QTextListFormat::ListUpperRoman;
      } else if (mot == "pnlcrm") {
        pnLu_.style = QTextListFormat::ListLowerRoman;
      }
      return;
    default:
      break;
  }

  // Document, character and paragraph properties, and special characters.
  if (e.destination == Destination::Upr) {
    return;
  } else if (mot == "par" || mot == "row") {
    FinParagraphe();
  } else if (mot == "line") {
    Caractere(QChar::LineSeparator);
  } else if (mot == "tab" || mot == "cell" || mot == "nestcell") {
    Caractere(QLatin1Char('\t'));
  } else if (mot == "emdash") {
    Caractere(QChar(0x2014));
  } else if (mot == "endash") {
    Caractere(QChar(0x2013));
  } else if (mot == "emspace") {
    Caractere(QChar(0x2003));
  } else if (mot == "enspace") {
    Caractere(QChar(0x2002));
  } else if (mot == "qmspace") {
    Caractere(QChar(0x2005));
  } else if (mot == "bullet") {
    Caractere(QChar(0x2022));
  } else if (mot == "lquote") {
    Caractere(QChar(0x2018));
  } else if (mot == "rquote") {
    Caractere(QChar(0x2019));
  } else if (mot == "ldblquote") {
    Caractere(QChar(0x201C));
  } else if (mot == "rdblquote") {
    Caractere(QChar(0x201D));
  } else if (mot == "plain") {
    e.car = Caracteres{};
  } else if (mot == "f") {
    e.car.police = parametre;
  } else if (mot == "fs") {
    e.car.demiPoints = parametre > 0 ? qMin(parametre, DemiPointsMax) : DemiPointsDefaut;
  } else if (mot == "b") {
    e.car.gras = actif;
  } else if (mot == "i") {
    e.car.italique = actif;
  } else if (mot == "ul" || mot == "ulw" || mot == "uld" || mot == "uldb" || mot == "ulth" ||
             mot == "ulwave" || mot == "uldash" || mot == "uldashd" || mot == "uldashdd" ||
             mot == "ulhwave" || mot == "ulldash" || mot == "ulthd" || mot == "ulthdash" ||
             mot == "ulthdashd" || mot == "ulthdashdd" || mot == "ulthldash" || mot == "ululdbwave") {
    e.car.souligne = actif;
  } else if (mot == "ulnone") {
    e.car.souligne = false;
  } else if (mot == "strike" || mot == "striked") {
    e.car.barre = actif;
  } else if (mot == "cf") {
    e.car.couleur = parametre;
  } else if (mot == "cb" || mot == "highlight" || mot == "chcbpat") {
    e.car.fond = parametre;
  } else if (mot == "pard") {
    e.par = Paragraphe{};
  } else if (mot == "ql") {
    e.par.alignement = Qt::AlignLeft;
  } else if (mot == "qr") {
    e.par.alignement = Qt::AlignRight;
  } else if (mot == "qc") {
    e.par.alignement = Qt::AlignHCenter;
  } else if (mot == "qj" || mot == "qd") {
    e.par.alignement = Qt::AlignJustify;
  } else if (mot == "li" || mot == "lin") {
    e.par.gauche = parametre;
  } else if (mot == "ri" || mot == "rin") {
    e.par.droite = parametre;
  } else if (mot == "fi") {
    e.par.premiere = parametre;
  } else if (mot == "sb") {
    e.par.avant = parametre;
  } else if (mot == "sa") {
    e.par.apres = parametre;
  } else if (mot == "ls") {
    e.par.ls = parametre;
  } else if (mot == "ilvl") {
    e.par.niveau = parametre;
  } else if (mot == "deff") {
    policeDefaut_ = parametre;
  } else if (mot == "deftab") {
    if (parametre > 0) {
      QTextOption option = document_->defaultTextOption();
      option.setTabStopDistance(qMin(parametre, 20000) / TwipsParPixel);
      document_->setDefaultTextOption(option);
      // Lists step in by one tab stop, so that they follow the tab width a window scales.
      document_->setIndentWidth(option.tabStopDistance());
    }
  }
}

// A text that is not RTF: one paragraph per line.
void LitTexteSimple(const QByteArray& octets, QTextDocument* document) {
  QString texte = DecodeCp1252(octets);
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  if (texte.endsWith(QLatin1Char('\n'))) texte.chop(1);
  document->setPlainText(texte);
}

}  // namespace

bool LitRTF(const QByteArray& rtf, QTextDocument* document) {
  document->clear();
  qsizetype debut = 0;
  while (debut < rtf.size() && QChar::isSpace(static_cast<unsigned char>(rtf.at(debut)))) ++debut;
  if (debut >= rtf.size()) return false;
  if (rtf.mid(debut, 5) != "{\\rtf") {
    LitTexteSimple(rtf, document);
    return true;
  }
  // The opening brace of the document is read as its outer state, not as a group of its own.
  const QByteArray corps = rtf.mid(debut + 1);
  AnalyseRTF analyse(corps, document);
  analyse.Lit();
  return true;
}
