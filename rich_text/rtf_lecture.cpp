#include <QColor>
#include <QHash>
#include <QMap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QVector>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "rich_text/pages_code.h"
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
constexpr int TabulationDefaut = 720;
// Qt visits every item of a list each time one joins it: a longer list goes on in a new QTextList
// that numbers on from where the last one stopped, so that reading stays linear.
constexpr int ArticlesParListe = 256;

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
  int debut = 1;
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
  // \intbl: only a table's paragraphs have cells to end.
  bool tableau = false;
};

struct Etat {
  Destination destination = Destination::Texte;
  Caracteres car;
  Paragraphe par;
  int uc = 1;
};

struct NiveauListe {
  int nfc = 0;
  int debut = 1;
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

// The first item's number, kept sane.
int Debut(int valeur) { return qBound(0, valeur, 32767); }

// A bullet from the private area of the Symbol and Wingdings fonts, as the character it shows.
QChar PuceVisible(QChar c) {
  switch (c.unicode()) {
    case 0xF0B7: return QChar(0x2022);
    case 0xF06C: return QChar(0x25CF);
    case 0xF06E: return QChar(0x25A0);
    case 0xF06F: return QChar(0x25A1);
    case 0xF071: return QChar(0x2751);
    case 0xF076: return QChar(0x2756);
    case 0xF0A7: return QChar(0x25AA);
    case 0xF0D8: return QChar(0x27A2);
    case 0xF0FC: return QChar(0x2713);
    default: return c;
  }
}

// The bullet each of Qt's shapes stands for.
QChar PuceDuStyle(QTextListFormat::Style style) {
  if (style == QTextListFormat::ListCircle) return QChar(0x25E6);
  if (style == QTextListFormat::ListSquare) return QChar(0x25AA);
  return QChar(0x2022);
}

// The bullet of a list table level: the first visible character of its text, after its length.
QChar PuceNiveau(const NiveauListe& n) {
  for (qsizetype i = 1; i < n.texte.size(); ++i)
    if (n.texte.at(i).unicode() >= 0x20) return PuceVisible(n.texte.at(i));
  return QChar(0x2022);
}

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

// The number after a control word (0 when there is none). A toggle without one, or with any other
// number than 0, switches its property on.
struct Parametre {
  bool present = false;
  int valeur = 0;
  bool Actif() const { return !present || valeur != 0; }
};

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
  // One byte of text, read in the current code page; a lead byte waits for the byte after it.
  void Octet(unsigned char o);
  void LacheMeneur() { meneur_ = -1; }
  const PageCode& PageCourante();
  const PageCode& Page(int numero);
  void OubliePage() { policeMemo_ = std::numeric_limits<int>::min(); }
  // \sect, \page, \column: the break the paragraph after them carries.
  void Saut(bool section);
  void AjouteTexte(QChar c);
  void VideTampon();
  void NouveauBlocSiAttendu();
  void FinParagraphe();
  void FormateBloc();
  void Termine();
  QTextCharFormat FormatCaracteres(const Caracteres& car) const;
  QColor Couleur(int index) const;
  void SauteBinaire(Parametre p);
  void PoseTabulation(int twips);

  // What a control word does, by word. Each destination reads its own words; the destination
  // words and those of Unicode and binary data are read in all of them.
  using Traitement = void (*)(AnalyseRTF& a, Etat& e, Parametre p);
  using TableMots = QHash<QByteArray, Traitement>;
  struct Regle {
    std::initializer_list<const char*> mots;
    Traitement traitement;
  };
  static TableMots Indexe(std::initializer_list<Regle> regles);
  static const TableMots& MotsDestinations();
  static const TableMots& MotsCommuns();
  static const TableMots& MotsDe(Destination destination);
  static const TableMots& MotsTablePolices();
  static const TableMots& MotsTableCouleurs();
  static const TableMots& MotsTableListes();
  static const TableMots& MotsListe();
  static const TableMots& MotsNiveauListe();
  static const TableMots& MotsRemplacements();
  static const TableMots& MotsRemplacement();
  static const TableMots& MotsPn();
  // Text: special characters, paragraph ends, character and paragraph format, document settings.
  static const TableMots& MotsTexte();
  template <char16_t C>
  static void InsereCaractere(AnalyseRTF& a, Etat&, Parametre) {
    a.Caractere(QChar(C));
  }
  template <int N>
  static void PageDocument(AnalyseRTF& a, Etat&, Parametre) {
    a.pageDocument_ = N;
    a.OubliePage();
  }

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

  // Code pages: the document's, and the character set or code page of each font.
  int pageDocument_ = 1252;
  QHash<int, int> jeuxPolices_;
  QHash<int, int> pagesPolices_;
  std::map<int, std::unique_ptr<PageCode>> pages_;
  int policeMemo_ = std::numeric_limits<int>::min();
  const PageCode* pageMemo_ = nullptr;
  int meneur_ = -1;
  const PageCode* pageMeneur_ = nullptr;

  // Output.
  QString tampon_;
  Caracteres carTampon_;
  bool blocAttendu_ = false;
  // Something was written since the last paragraph end.
  bool contenu_ = false;
  // The break the current paragraph carries, and whether it is the document's first: breaks end
  // paragraphs where LibreOffice ends them.
  enum class TypeSaut { Aucun, Page, Section, PageApresSection };
  TypeSaut saut_ = TypeSaut::Aucun;
  bool premierParagraphe_ = true;
  int notes_ = 0;
  QMap<QString, QTextList*> listesOuvertes_;
};

void AnalyseRTF::Lit() {
  pile_.append(Etat{});
  pile_.reserve(32);
  // Without \deftab, the width every reader takes.
  PoseTabulation(TabulationDefaut);
  // One edit block: the document lays itself out once, not after every run.
  curseur_.beginEditBlock();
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
        LacheMeneur();
        Caractere(QLatin1Char('\t'));
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        Octet(static_cast<unsigned char>(c));
      }
    }
  }
  Termine();
  curseur_.endEditBlock();
}

void AnalyseRTF::OuvreGroupe() {
  etoile_ = false;
  LacheMeneur();
  if (pile_.size() >= ProfondeurMax) {
    ++profondeurEnTrop_;
    return;
  }
  pile_.append(pile_.last());
}

void AnalyseRTF::FermeGroupe() {
  etoile_ = false;
  LacheMeneur();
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
        OubliePage();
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
  // A page break in a section's first paragraph leaves it empty once text follows.
  if (saut_ == TypeSaut::PageApresSection) {
    FinParagraphe();
    saut_ = TypeSaut::Page;
  }
  NouveauBlocSiAttendu();
  contenu_ = true;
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
        OubliePage();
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
  contenu_ = false;
  saut_ = TypeSaut::Aucun;
  premierParagraphe_ = false;
}

void AnalyseRTF::Saut(bool section) {
  if (E().destination != Destination::Texte) return;
  // A page break in the empty first paragraph of a section waits for the paragraph's text.
  if (!section && !contenu_ && (saut_ == TypeSaut::Section || saut_ == TypeSaut::PageApresSection)) {
    saut_ = TypeSaut::PageApresSection;
    return;
  }
  // A break after a \par does not end the empty paragraph; the \par Word writes after a break
  // ends another, empty one, as LibreOffice shows it.
  if (contenu_ || saut_ != TypeSaut::Aucun || premierParagraphe_) FinParagraphe();
  saut_ = section ? TypeSaut::Section : TypeSaut::Page;
}

const PageCode& AnalyseRTF::Page(int numero) {
  std::unique_ptr<PageCode>& page = pages_[numero];
  if (!page) page = std::make_unique<PageCode>(numero);
  return *page;
}

const PageCode& AnalyseRTF::PageCourante() {
  // The font table's names are in the character set of their own entry.
  const int police = E().destination == Destination::TablePolices ? policeCourante_
                     : E().car.police >= 0                         ? E().car.police
                                                                   : policeDefaut_;
  if (police == policeMemo_ && pageMemo_) return *pageMemo_;
  int numero = pageDocument_;
  if (EstPoliceSymbole(polices_.value(police)))
    numero = PageSymbole;
  else if (const int cpg = pagesPolices_.value(police); cpg > 0)
    numero = cpg;
  else if (const int page = PageDuJeu(jeuxPolices_.value(police, 0)); page > 0)
    numero = page;
  pageMemo_ = &Page(numero);
  policeMemo_ = police;
  return *pageMemo_;
}

void AnalyseRTF::Octet(unsigned char o) {
  const PageCode& page = PageCourante();
  if (meneur_ >= 0 && pageMeneur_ == &page) {
    const QString paire = page.Paire(static_cast<unsigned char>(meneur_), o);
    meneur_ = -1;
    for (const QChar c : paire) Caractere(c);
    return;
  }
  meneur_ = -1;
  if (page.Meneur(o)) {
    meneur_ = o;
    pageMeneur_ = &page;
    return;
  }
  Caractere(page.Octet(o));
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
  int debut = 1;
  QChar puce;
  if (p.ls > 0) {
    niveau = qBound(0, p.niveau, 8);
    style = QTextListFormat::ListDisc;
    bool trouvee = false;
    for (const Remplacement& r : std::as_const(remplacements_)) {
      if (r.ls != p.ls) continue;
      for (const DefinitionListe& d : std::as_const(listes_)) {
        if (d.id != r.listid || d.niveaux.isEmpty()) continue;
        const NiveauListe& n = d.niveaux.at(qMin<qsizetype>(niveau, d.niveaux.size() - 1));
        style = StyleNiveau(n);
        debut = n.debut;
        if (n.nfc == 23) puce = PuceNiveau(n);
        trouvee = true;
        break;
      }
      break;
    }
    if (!trouvee && p.pn.genre != GenrePn::Aucun) {
      style = p.pn.genre == GenrePn::Puce ? QTextListFormat::ListDisc : p.pn.style;
      debut = p.pn.debut;
    }
    cle = QStringLiteral("ls%1/%2").arg(p.ls).arg(niveau);
  } else if (p.pn.genre != GenrePn::Aucun) {
    niveau = qBound(0, p.pn.niveau, 8);
    style = p.pn.genre == GenrePn::Puce ? QTextListFormat::ListDisc : p.pn.style;
    debut = p.pn.debut;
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
  if (liste && liste->count() < ArticlesParListe) {
    liste->add(curseur_.block());
  } else if (liste) {
    QTextListFormat format = liste->format();
    if (format.style() != QTextListFormat::ListDisc && format.style() != QTextListFormat::ListCircle &&
        format.style() != QTextListFormat::ListSquare) {
      const int avant = format.hasProperty(ProprieteDebutListe) ? format.intProperty(ProprieteDebutListe) : 1;
      format.setProperty(ProprieteDebutListe, avant + liste->count());
    }
    liste = curseur_.createList(format);
  } else {
    QTextListFormat format;
    format.setStyle(*style);
    format.setIndent(niveau + 1);
    const bool puces = *style == QTextListFormat::ListDisc || *style == QTextListFormat::ListCircle ||
                       *style == QTextListFormat::ListSquare;
    if (!puces && debut != 1) format.setProperty(ProprieteDebutListe, debut);
    if (puces && !puce.isNull() && puce != PuceDuStyle(*style))
      format.setProperty(ProprietePuceListe, QString(puce));
    liste = curseur_.createList(format);
  }
}

void AnalyseRTF::Termine() {
  // A page break at the very end leaves an empty paragraph after it.
  if (saut_ == TypeSaut::Page || saut_ == TypeSaut::PageApresSection) NouveauBlocSiAttendu();
  VideTampon();
  // The last paragraph without its \par (or a document cut short) keeps its format.
  if (!blocAttendu_) FormateBloc();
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
    if (code >= 0) Octet(static_cast<unsigned char>(code));
    return;
  }
  LacheMeneur();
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
      Octet(static_cast<unsigned char>(c));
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
  LacheMeneur();
  Etat& e = E();
  const bool etoile = etoile_;
  etoile_ = false;
  const Parametre p{avecParametre, parametre};

  if (e.destination == Destination::Ignore) {
    if (mot == "bin") SauteBinaire(p);
    return;
  }
  const auto applique = [&](const TableMots& table) {
    const Traitement traitement = table.value(mot);
    if (traitement) traitement(*this, e, p);
    return traitement != nullptr;
  };
  if (applique(MotsDestinations())) return;
  if (etoile) {
    // An optional destination this reader does not know: skipped whole.
    e.destination = Destination::Ignore;
    return;
  }
  if (applique(MotsCommuns())) return;
  applique(MotsDe(e.destination));
}

void AnalyseRTF::PoseTabulation(int twips) {
  QTextOption option = document_->defaultTextOption();
  option.setTabStopDistance(qMin(twips, 20000) / TwipsParPixel);
  document_->setDefaultTextOption(option);
  // Lists step in by one tab stop, so that they follow the tab width a window scales.
  document_->setIndentWidth(option.tabStopDistance());
}

void AnalyseRTF::SauteBinaire(Parametre p) {
  if (p.present && p.valeur > 0) pos_ += qMin<qsizetype>(p.valeur, rtf_.size() - pos_);
}

AnalyseRTF::TableMots AnalyseRTF::Indexe(std::initializer_list<Regle> regles) {
  TableMots table;
  for (const Regle& r : regles)
    for (const char* mot : r.mots) table.insert(QByteArray(mot), r.traitement);
  return table;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsDestinations() {
  static const TableMots mots = Indexe({
      {{"fonttbl"}, [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::TablePolices; }},
      {{"colortbl"}, [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::TableCouleurs; }},
      {{"listtable"}, [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::TableListes; }},
      {{"listoverridetable"},
       [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::Remplacements; }},
      {{"pn"},
       [](AnalyseRTF& a, Etat& e, Parametre) {
         e.destination = Destination::Pn;
         a.pnLu_ = Pn{};
       }},
      {{"upr"}, [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::Upr; }},
      {{"ud"}, [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::Texte; }},
      {{"pntxtb"},
       [](AnalyseRTF&, Etat& e, Parametre) {
         e.destination = e.destination == Destination::Pn ? Destination::TextePn : Destination::Ignore;
       }},
      {{"leveltext"},
       [](AnalyseRTF&, Etat& e, Parametre) {
         e.destination =
             e.destination == Destination::NiveauListe ? Destination::TexteNiveau : Destination::Ignore;
       }},
      {{"stylesheet", "info",       "pict",         "header",    "headerl",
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
        "sv",         "falt",       "panose",       "fontemb",   "fontfile",
        // Text for readers that know no nested tables, which the nested cells already hold.
        "nonesttables"},
       [](AnalyseRTF&, Etat& e, Parametre) { e.destination = Destination::Ignore; }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsCommuns() {
  static const TableMots mots = Indexe({
      // A Unicode character, followed by a stand-in for readers without Unicode, skipped here.
      {{"u"},
       [](AnalyseRTF& a, Etat& e, Parametre p) {
         const int code = p.valeur < 0 ? p.valeur + 65536 : p.valeur;
         if (code > 0 && code < 65536) a.Caractere(QChar(static_cast<char16_t>(code)));
         a.aSauter_ = e.uc;
       }},
      {{"uc"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.uc = qBound(0, p.valeur, 16); }},
      {{"bin"}, [](AnalyseRTF& a, Etat&, Parametre p) { a.SauteBinaire(p); }},
  });
  return mots;
}

// The words of each destination; the tables read only their own, the \upr group none.
const AnalyseRTF::TableMots& AnalyseRTF::MotsDe(Destination destination) {
  static const TableMots aucun;
  switch (destination) {
    case Destination::Texte: return MotsTexte();
    case Destination::TablePolices: return MotsTablePolices();
    case Destination::TableCouleurs: return MotsTableCouleurs();
    case Destination::TableListes: return MotsTableListes();
    case Destination::Liste: return MotsListe();
    case Destination::NiveauListe: return MotsNiveauListe();
    case Destination::Remplacements: return MotsRemplacements();
    case Destination::Remplacement: return MotsRemplacement();
    case Destination::Pn:
    case Destination::TextePn: return MotsPn();
    case Destination::TexteNiveau:
    case Destination::Upr:
    case Destination::Ignore: break;
  }
  return aucun;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsTablePolices() {
  static const TableMots mots = Indexe({
      {{"f"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.policeCourante_ = p.valeur;
         a.OubliePage();
       }},
      {{"fcharset"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.jeuxPolices_.insert(a.policeCourante_, p.valeur);
         a.OubliePage();
       }},
      {{"cpg"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.pagesPolices_.insert(a.policeCourante_, p.valeur);
         a.OubliePage();
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsTableCouleurs() {
  static const TableMots mots = Indexe({
      {{"red"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.rouge_ = qBound(0, p.valeur, 255);
         a.composante_ = true;
       }},
      {{"green"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.vert_ = qBound(0, p.valeur, 255);
         a.composante_ = true;
       }},
      {{"blue"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.bleu_ = qBound(0, p.valeur, 255);
         a.composante_ = true;
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsTableListes() {
  static const TableMots mots = Indexe({
      {{"list"},
       [](AnalyseRTF& a, Etat& e, Parametre) {
         a.listes_.append(DefinitionListe{});
         e.destination = Destination::Liste;
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsListe() {
  static const TableMots mots = Indexe({
      {{"listlevel"},
       [](AnalyseRTF& a, Etat& e, Parametre) {
         if (a.listes_.isEmpty()) return;
         a.listes_.last().niveaux.append(NiveauListe{});
         e.destination = Destination::NiveauListe;
       }},
      {{"listid"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (!a.listes_.isEmpty()) a.listes_.last().id = p.valeur;
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsNiveauListe() {
  static const TableMots mots = Indexe({
      {{"levelnfc", "levelnfcn"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (!a.listes_.isEmpty() && !a.listes_.last().niveaux.isEmpty())
           a.listes_.last().niveaux.last().nfc = p.valeur;
       }},
      {{"levelstartat"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (!a.listes_.isEmpty() && !a.listes_.last().niveaux.isEmpty())
           a.listes_.last().niveaux.last().debut = Debut(p.valeur);
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsRemplacements() {
  static const TableMots mots = Indexe({
      {{"listoverride"},
       [](AnalyseRTF& a, Etat& e, Parametre) {
         a.remplacements_.append(Remplacement{});
         e.destination = Destination::Remplacement;
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsRemplacement() {
  static const TableMots mots = Indexe({
      {{"listid"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (!a.remplacements_.isEmpty()) a.remplacements_.last().listid = p.valeur;
       }},
      {{"ls"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (!a.remplacements_.isEmpty()) a.remplacements_.last().ls = p.valeur;
       }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsPn() {
  static const TableMots mots = Indexe({
      {{"pnlvlblt"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.genre = GenrePn::Puce; }},
      {{"pnlvlbody"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.genre = GenrePn::Nombre; }},
      {{"pnlvl"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.pnLu_.genre = GenrePn::Nombre;
         a.pnLu_.niveau = qBound(0, p.valeur - 1, 8);
       }},
      {{"pnlvlcont"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.genre = GenrePn::Aucun; }},
      {{"pnstart"}, [](AnalyseRTF& a, Etat&, Parametre p) { a.pnLu_.debut = Debut(p.valeur); }},
      {{"pndec"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.style = QTextListFormat::ListDecimal; }},
      {{"pnucltr"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.style = QTextListFormat::ListUpperAlpha; }},
      {{"pnlcltr"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.style = QTextListFormat::ListLowerAlpha; }},
      {{"pnucrm"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.style = QTextListFormat::ListUpperRoman; }},
      {{"pnlcrm"}, [](AnalyseRTF& a, Etat&, Parametre) { a.pnLu_.style = QTextListFormat::ListLowerRoman; }},
  });
  return mots;
}

const AnalyseRTF::TableMots& AnalyseRTF::MotsTexte() {
  static const TableMots mots = Indexe({
      // Special characters and paragraph ends.
      {{"par", "row"}, [](AnalyseRTF& a, Etat&, Parametre) { a.FinParagraphe(); }},
      {{"sect"}, [](AnalyseRTF& a, Etat&, Parametre) { a.Saut(true); }},
      {{"page", "column"}, [](AnalyseRTF& a, Etat&, Parametre) { a.Saut(false); }},
      // The footnote's number, as its mark in the text shows it; the page number of the text,
      // which has no pages here, is the first.
      {{"chftn"},
       [](AnalyseRTF& a, Etat&, Parametre) {
         ++a.notes_;
         for (const QChar c : QString::number(a.notes_)) a.Caractere(c);
       }},
      {{"chpgn"}, &InsereCaractere<u'1'>},
      {{"line"}, &InsereCaractere<QChar::LineSeparator>},
      {{"tab"}, &InsereCaractere<u'\t'>},
      // A cell's end outside a table is dropped, as LibreOffice drops it.
      {{"cell", "nestcell"},
       [](AnalyseRTF& a, Etat& e, Parametre) {
         if (e.par.tableau) a.Caractere(QLatin1Char('\t'));
       }},
      {{"intbl"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par.tableau = true; }},
      {{"emdash"}, &InsereCaractere<0x2014>},
      {{"endash"}, &InsereCaractere<0x2013>},
      {{"emspace"}, &InsereCaractere<0x2003>},
      {{"enspace"}, &InsereCaractere<0x2002>},
      {{"qmspace"}, &InsereCaractere<0x2005>},
      {{"bullet"}, &InsereCaractere<0x2022>},
      {{"lquote"}, &InsereCaractere<0x2018>},
      {{"rquote"}, &InsereCaractere<0x2019>},
      {{"ldblquote"}, &InsereCaractere<0x201C>},
      {{"rdblquote"}, &InsereCaractere<0x201D>},

      // Character format.
      {{"plain"}, [](AnalyseRTF&, Etat& e, Parametre) { e.car = Caracteres{}; }},
      {{"f"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.police = p.valeur; }},
      {{"fs"},
       [](AnalyseRTF&, Etat& e, Parametre p) {
         e.car.demiPoints = p.valeur > 0 ? qMin(p.valeur, DemiPointsMax) : DemiPointsDefaut;
       }},
      {{"b"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.gras = p.Actif(); }},
      {{"i"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.italique = p.Actif(); }},
      {{"ul", "ulw", "uld", "uldb", "ulth", "ulwave", "uldash", "uldashd", "uldashdd", "ulhwave", "ulldash",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave"},
       [](AnalyseRTF&, Etat& e, Parametre p) { e.car.souligne = p.Actif(); }},
      {{"ulnone"}, [](AnalyseRTF&, Etat& e, Parametre) { e.car.souligne = false; }},
      {{"strike", "striked"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.barre = p.Actif(); }},
      {{"cf"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.couleur = p.valeur; }},
      {{"cb", "highlight", "chcbpat"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.car.fond = p.valeur; }},

      // Paragraph format.
      {{"pard"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par = Paragraphe{}; }},
      {{"ql"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par.alignement = Qt::AlignLeft; }},
      {{"qr"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par.alignement = Qt::AlignRight; }},
      {{"qc"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par.alignement = Qt::AlignHCenter; }},
      {{"qj", "qd"}, [](AnalyseRTF&, Etat& e, Parametre) { e.par.alignement = Qt::AlignJustify; }},
      {{"li", "lin"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.gauche = p.valeur; }},
      {{"ri", "rin"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.droite = p.valeur; }},
      {{"fi"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.premiere = p.valeur; }},
      {{"sb"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.avant = p.valeur; }},
      {{"sa"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.apres = p.valeur; }},
      {{"ls"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.ls = p.valeur; }},
      {{"ilvl"}, [](AnalyseRTF&, Etat& e, Parametre p) { e.par.niveau = p.valeur; }},

      // Document settings.
      {{"deff"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         a.policeDefaut_ = p.valeur;
         a.OubliePage();
       }},
      {{"ansicpg"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (p.valeur <= 0) return;
         a.pageDocument_ = p.valeur;
         a.OubliePage();
       }},
      // The character set of the document, until an \ansicpg says its code page.
      {{"ansi"}, &PageDocument<1252>},
      {{"mac"}, &PageDocument<10000>},
      {{"pc"}, &PageDocument<437>},
      {{"pca"}, &PageDocument<850>},
      {{"deftab"},
       [](AnalyseRTF& a, Etat&, Parametre p) {
         if (p.valeur > 0) a.PoseTabulation(p.valeur);
       }},
  });
  return mots;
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
  // A UTF-8 byte-order mark that an editor put before the RTF.
  if (rtf.startsWith("\xEF\xBB\xBF")) debut = 3;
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
