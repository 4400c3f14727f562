/*
 * Builds damaged versions of a valid demonstration file for fifteen screen kinds. The damages are
 * truncations, foreign bytes, overflowing numbers, huge or numerous values, missing or doubled
 * keys, and kind-specific oddities. Each row runs in a two-screen module through BancModule and
 * ExecuteModule. A Fermeur, installed as an application event filter, catches each exercise screen
 * as it shows, checks its pieces when the row asks, and closes it with its own buttons; a 100 ms
 * timer closes stray modal windows and screens open past 30 s. A Chien thread aborts the process
 * past 180 s, and the row then checks screens seen, messages, the account line and the answer log.
 */
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "navigation/enregistre_ecrans.h"
#include "screen_services/bouton_texte.h"
#include "screen_services/ecran_exercice.h"
#include "tests/players/banc_module.h"

// Damaged screen files of every kind, opened the way a module opens them: the screen must open
// and close, or say in French what is wrong, or show itself empty; never crash, never hang, and
// the module goes on and records the pupil's result as usual.

namespace {

// ---- The valid files the damages start from ----

// A file of the demonstration course as the program stores it: Windows-1252 with CR LF.
QByteArray Base(const char* chemin) {
  // An empty result is taken as failure and stops the whole run with qFatal, since every row of
  // that kind is built from this base.
  QString erreur;
  const QByteArray o = TexteWindows(Octets(QString::fromUtf8(MODULES_DEMO) + QLatin1String(chemin)), &erreur);
  if (o.isEmpty()) qFatal("fichier de démonstration illisible : %s %s", chemin, qPrintable(erreur));
  return o;
}

// ---- Surgery on tagged text, in bytes so that any byte can go in ----

qsizetype DebutValeur(const QByteArray& o, const QByteArray& cle) {
  // Index just past the first occurrence of the key, wherever it stands; for "[TITRE]Abc" and
  // "[TITRE]" it gives 7, and -1 when the key is absent.
  const qsizetype p = o.indexOf(cle);
  return p < 0 ? -1 : p + cle.size();
}

qsizetype FinValeur(const QByteArray& o, qsizetype debut) {
  // A value runs to its CR LF, or to the end of the data when none follows.
  const qsizetype f = o.indexOf("\r\n", debut);
  return f < 0 ? o.size() : f;
}

// The value of cle replaced, or the key added at the end when it is missing.
QByteArray AvecValeur(QByteArray o, const QByteArray& cle, const QByteArray& valeur) {
  const qsizetype d = DebutValeur(o, cle);
  // A missing key is appended on a line of its own, so for instance AvecValeur(o, "[DRAG]", "1")
  // adds "[DRAG]1\r\n" when o has no [DRAG].
  if (d < 0) return o + cle + valeur + "\r\n";
  // Only the value is replaced; the key and its CR LF stay, and only the first occurrence of the
  // key is touched.
  return o.replace(d, FinValeur(o, d) - d, valeur);
}

// ajout put in the middle of the value of cle.
QByteArray DansValeur(QByteArray o, const QByteArray& cle, const QByteArray& ajout) {
  const qsizetype d = DebutValeur(o, cle);
  // For a value of 10 bytes starting at d, the bytes go in at d + 5.
  return o.insert(d + (FinValeur(o, d) - d) / 2, ajout);
}

QByteArray SansLigne(QByteArray o, const QByteArray& cle) {
  const qsizetype d = o.indexOf(cle);
  if (d < 0) return o;
  const qsizetype f = o.indexOf("\r\n", d);
  // The first line holding the key is removed with its CR LF, or up to the end when it is the last
  // line without one.
  return o.remove(d, (f < 0 ? o.size() : f + 2) - d);
}

// The keys written at the start of a line, in file order.
QList<QByteArray> ClesDe(const QByteArray& o) {
  QList<QByteArray> cles;
  // Splitting on LF leaves a CR at each line end, which does not matter since the key stops at its
  // ']'; a key that appears twice is listed twice.
  for (const QByteArray& ligne : o.split('\n')) {
    const qsizetype fin = ligne.indexOf(']');
    if (ligne.startsWith('[') && fin > 0) cles << ligne.left(fin + 1);
  }
  return cles;
}

// The keys whose value is a number (decimal, or the hexadecimal colour of a text document).
QList<QByteArray> ClesNumeriques(const QByteArray& o) {
  // An optional sign or space, then hex digits only, so a word made only of hex letters also
  // passes, which is why [TITRE] is left out explicitly.
  static const QRegularExpression nombre(QStringLiteral("^[-+ ]?[0-9A-Fa-f]+$"));
  QList<QByteArray> r;
  for (const QByteArray& cle : ClesDe(o)) {
    const qsizetype d = DebutValeur(o, cle);
    // Latin-1 maps every byte to a character, and only the value after the first occurrence of the
    // key is judged.
    const QString v = QString::fromLatin1(o.mid(d, FinValeur(o, d) - d));
    if (nombre.match(v).hasMatch() && cle != "[TITRE]") r << cle;
  }
  return r;
}

QByteArray Repete(const QByteArray& motif, int fois) {
  QByteArray r;
  // The reserve avoids regrowth for large repeats such as 256 * 1024 copies; zero repeats give an
  // empty array.
  r.reserve(motif.size() * fois);
  for (int i = 0; i < fois; ++i) r += motif;
  return r;
}

// motif with %1 replaced by 0..fois-1, one after the other: every item distinct.
QByteArray Numerote(const char* motif, int fois) {
  QByteArray r;
  // Numerote("m%1 /", 3) gives "m0 /m1 /m2 /".
  for (int i = 0; i < fois; ++i) r += QByteArray(motif).replace("%1", QByteArray::number(i));
  return r;
}

QStringList Numerotes(const char* motif, int fois) {
  QStringList r;
  // Numerotes("m%1", 3) gives m0, m1, m2, matching the piece texts that Numerote writes into a
  // file.
  for (int i = 0; i < fois; ++i) r << QString::fromLatin1(motif).arg(i);
  return r;
}

QByteArray Aleatoires(int n, quint32 graine) {
  // Seeded, so each row gets the same bytes on every run; each row passes its own seed.
  QRandomGenerator hasard(graine);
  QByteArray r(n, '\0');
  // bounded(256) yields 0 to 255, NUL, CR and LF included, so random data can also cut lines.
  for (char& c : r) c = static_cast<char>(hasard.bounded(256));
  return r;
}

QByteArray Controles() {
  QByteArray r;
  // All 32 bytes from 0x00 to 0x1F, NUL, TAB, LF and CR among them.
  for (int c = 0; c < 0x20; ++c) r += static_cast<char>(c);
  return r;
}

// Every number after a control word of an RTF document ("\fs24") replaced.
QByteArray NombresRTF(const QByteArray& o, const QByteArray& nombre) {
  QString t = QString::fromLatin1(o);
  // A backslash and lowercase letters are kept and the optional minus and digits after them
  // replaced, so "\fs24" with "-1" becomes "\fs-1"; "\'" escapes have no letters and stay as they
  // are.
  t.replace(QRegularExpression(QStringLiteral("(\\\\[a-z]+)-?[0-9]+")), QStringLiteral("\\1") + QString::fromLatin1(nombre));
  return t.toLatin1();
}

// ---- What a row expects ----

// "Exercice vide !" must be said; nothing may be said; or either, as long as it is French.
const QString ExerciceVide = QStringLiteral("Exercice vide !");
// Silence and Libre are markers compared by value in ouvre and never shown; Libre checks no
// message at all.
const QString Silence = QStringLiteral("(aucun message)");
const QString Libre = QStringLiteral("(libre)");

// Words that give away a message in English.
bool SembleAnglais(const QString& texte) {
  static const QRegularExpression anglais(
      QStringLiteral("\\b(the|error|file|cannot|can't|invalid|failed|warning|not found|unable|empty)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  // Word boundaries and case-insensitive matching, so "Error" is caught but "errorless" is not.
  return anglais.match(texte).hasMatch();
}

// ---- Closing each screen as it shows ----

// A watchdog thread: a row that keeps the program busy past its delay (no event loop runs, so
// no timer can end it) stops the suite with the row's name instead of blocking it.
class Chien {
 public:
  Chien(const QString& nom, std::chrono::seconds delai)
      : fil_([this, nom = nom.toStdString(), delai] {
          std::unique_lock<std::mutex> verrou(mutex_);
          // The predicate copes with spurious wakeups and with a destructor that set fini_ before
          // the wait began, returning at once.
          if (attente_.wait_for(verrou, delai, [this] { return fini_; })) return;
          std::fprintf(stderr, "FAIL!  : %s : bloqué plus de %lld s\n", nom.c_str(),
                       static_cast<long long>(delai.count()));
          // The message is flushed first, since abort runs no destructors and flushes no buffers.
          std::fflush(stderr);
          std::abort();
        }) {}
  // fini_ is set under the lock, then the thread is woken and joined, so the destructor returns
  // only once the thread has ended.
  ~Chien() {
    {
      const std::lock_guard<std::mutex> verrou(mutex_);
      fini_ = true;
    }
    attente_.notify_all();
    fil_.join();
  }
  // Copying is barred because the thread holds this.
  Chien(const Chien&) = delete;
  Chien& operator=(const Chien&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable attente_;
  bool fini_ = false;
  // Declared last so that the mutex, condition and flag exist before the thread, started in the
  // initializer, first reads them.
  std::thread fil_;
};

BoutonTexte* BoutonVisible(QWidget* ecran, const QString& caption) {
  for (BoutonTexte* b : ecran->findChildren<BoutonTexte*>())
    if (b->isVisible() && b->window() == ecran && b->text() == caption) return b;
  return nullptr;
}

// Every screen that shows is looked at, then closed as a pupil would: "Commencer" when it waits
// for it, then "Suite"; else "Passer" (answered yes) and "Suite"; a reader with Enter. A screen
// still open, a pupil left with "Abandonner" alone, or any other window is told in Erreurs() and
// closed, so that a row fails instead of hanging.
class Fermeur : public QObject {
 public:
  Fermeur(ConfirmationTest& confirmation, QString nomPieces, QStringList pieces)
      : confirmation_(confirmation), nomPieces_(std::move(nomPieces)), pieces_(std::move(pieces)) {
    // Sorted once so VerifiePieces can compare against a sorted list of what it finds.
    pieces_.sort();
    // A filter on the application sees the Show event of every object; the timer checks every 100
    // ms.
    qApp->installEventFilter(this);
    surveillance_.setInterval(100);
    connect(&surveillance_, &QTimer::timeout, this, [this] { Surveille(); });
    surveillance_.start();
  }
  ~Fermeur() override { qApp->removeEventFilter(this); }

  const QStringList& Vus() const { return vus_; }
  const QStringList& Erreurs() const { return erreurs_; }

 protected:
  bool eventFilter(QObject* objet, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* ecran = qobject_cast<EcranExercice*>(objet);
    // Only top-level exercise screens, each once: montres_ keeps those already handled, so a
    // screen shown again is not closed twice.
    if (!ecran || !ecran->isWindow() || montres_.contains(ecran)) return false;
    montres_ << ecran;
    // The request's file name is what ouvre compares with the damaged file and the final document.
    vus_ << QFileInfo(ecran->Demande().fichier).fileName();
    // Restarts the 30 s clock Surveille uses for the screen now showing.
    depuis_.start();
    // Closing waits for the event loop so the screen has finished showing; the name is captured
    // now because vus_ keeps growing, and premier is true only for the first screen seen.
    QTimer::singleShot(0, ecran, [this, ecran, nom = vus_.constLast(), premier = vus_.size() == 1] {
      Ferme(ecran, nom, premier);
    });
    return false;
  }

 private:
  void Ferme(EcranExercice* ecran, const QString& nom, bool premier) {
    // Any click may destroy the screen, so every step after one checks this guard.
    const QPointer<EcranExercice> garde(ecran);
    const bool lecteur = !ecran->EchapAbandonne();
    // Pieces are counted before any click can change them, and only on the first screen seen.
    if (!pieces_.isEmpty() && premier) VerifiePieces(ecran, nom);
    if (BoutonTexte* b = BoutonVisible(ecran, QStringLiteral("Commencer"))) Clique(b);
    if (!garde) return;
    if (BoutonTexte* b = BoutonVisible(ecran, QStringLiteral("Suite"))) {
      Clique(b);
    } else if (BoutonTexte* b = BoutonVisible(ecran, QStringLiteral("Passer"))) {
      // The yes is queued before the click, so it is there when the click asks for a confirmation.
      confirmation_.reponses.push_back(true);
      Clique(b);
      // A screen of several parts (a dictation's words) skips them one after the other.
      for (int partie = 0; garde && partie < 1000; ++partie) {
        BoutonTexte* s = BoutonVisible(ecran, QStringLiteral("Suite"));
        if (!s) {
          erreurs_ << nom + QStringLiteral(" : pas de « Suite » après « Passer »");
          break;
        }
        Clique(s);
        // Stops once the screen is closed or destroyed.
        if (!garde || !garde->isVisible()) break;
        BoutonTexte* p = BoutonVisible(ecran, QStringLiteral("Passer"));
        if (!p) break;
        confirmation_.reponses.push_back(true);
        Clique(p);
      }
    } else if (lecteur) {
      QTest::keyClick(ecran, Qt::Key_Return);
    } else {
      erreurs_ << nom + QStringLiteral(" : l'élève n'a que « Abandonner »");
    }
    if (garde && garde->isVisible()) {
      erreurs_ << nom + QStringLiteral(" : encore ouvert");
      // Rejecting lets the module go on to its next screen, while the error makes the row fail.
      garde->reject();
    }
  }

  // The pieces the pupil moves are those of the file, each once: none lost, none twice.
  void VerifiePieces(EcranExercice* ecran, const QString& nom) {
    QStringList vues;
    for (BoutonTexte* b : ecran->findChildren<BoutonTexte*>())
      if (b->objectName().startsWith(nomPieces_)) vues << b->text();
    vues.sort();
    if (vues != pieces_)
      erreurs_ << nom + QStringLiteral(" : %1 pièces montrées au lieu de %2, ou pas les bonnes")
                            .arg(vues.size())
                            .arg(pieces_.size());
  }

  // A window that is not a screen, or a screen that outlives its closing, is closed here.
  void Surveille() {
    // Only the active modal widget is looked at; with none, nothing is done.
    QWidget* modale = QApplication::activeModalWidget();
    if (!modale) return;
    auto* ecran = qobject_cast<EcranExercice*>(modale);
    if (!ecran) {
      erreurs_ << QStringLiteral("fenêtre inattendue : ") + modale->metaObject()->className() +
                      QStringLiteral(" « ") + modale->windowTitle() + QStringLiteral(" »");
      // Any modal window that is not an exercise screen is reported and closed, so the run cannot
      // wait on it.
      FermeFenetre(modale);
      return;
    }
    // The clock is restarted after each reject, so a stuck screen is reported at most once every
    // 30 s rather than on every tick.
    if (depuis_.isValid() && depuis_.elapsed() > 30000) {
      erreurs_ << QFileInfo(ecran->Demande().fichier).fileName() + QStringLiteral(" : bloqué");
      depuis_.start();
      ecran->reject();
    }
  }

  // A reference into the BancModule, which ouvre declares before the Fermeur so it outlives it.
  ConfirmationTest& confirmation_;
  QString nomPieces_;
  QStringList pieces_;
  QList<QPointer<EcranExercice>> montres_;
  QStringList vus_;
  QStringList erreurs_;
  QTimer surveillance_;
  QElapsedTimer depuis_;
};

// One kind of screen and the valid file its damages start from.
struct Genre {
  // Names the damaged file and picks the kind-specific rows.
  QString prefixe;
  QByteArray base;
  QByteArray cle;  // the key that holds the exercise; empty for a rich text document
  // Reader screens expect silence, not "Exercice vide !", when they have nothing to show.
  bool lecteur = false;
};

}  // namespace

class TstFichiersAbimes : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A module whose first screen is a damaged file of one kind and whose second is a plain text
  // document. Every row: the damaged screen shows and closes without crash or hang, says nothing,
  // or says in French what is wrong ("Exercice vide !"), leaves the pupil a way on, and the module
  // goes on to the document and records one result line.
  void ouvre_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("message");  // ExerciceVide, Silence or Libre
    // The texts of the pieces the pupil moves (by object name); none: not looked at.
    QTest::addColumn<QString>("nomPieces");
    QTest::addColumn<QStringList>("pieces");

    // Only RTF_ has an empty key, which sends it into the rich text rows.
    const QList<Genre> genres = {
        {QStringLiteral("TXT_"), Base("MOD_ORV_B521A1/TXT_ORV_B521A1.txt"), "[TEXTE]", true},
        {QStringLiteral("TRO_"), Base("MOD_ORV_B521B1/TRO_ORV_B521B1.txt"), "[EXERCICE]", false},
        {QStringLiteral("QCM_"), Base("MOD_ORV_B521D1/QCM_ORV_B521D1.txt"), "[QUEST]", false},
        {QStringLiteral("RTF_"), Base("MOD_ORV_B521C1/RTF_ORV_B521C1.txt"), QByteArray(), true},
        {QStringLiteral("DES_"), Base("MOD_ORV_B521E1/DES_ORV_B521E1.txt"), "[REP0]", false},
        {QStringLiteral("DPA_"), Base("MOD_ORV_B521F1/DPA_ORV_B521F1.txt"), "[EXERCICE]", false},
        {QStringLiteral("SUR_"), Base("MOD_ORV_B521G1/SUR_ORV_B521G1.txt"), "[EXERCICE]", false},
        {QStringLiteral("SEG_"), Base("MOD_ORV_B521H1/SEG_ORV_B521H2.txt"), "[EXERCICE]", false},
        {QStringLiteral("DIM_"), Base("MOD_ORV_B521J1/DIM_ORV_B521J1.txt"), "[MOT00]", false},
        {QStringLiteral("TRA_"), Base("MOD_ORV_B521K1/TRA_ORV_B521K1.txt"), "[EXERCICE]", false},
        {QStringLiteral("PNT_"), Base("MOD_ORV_B521L1/PNT_ORV_B521L1.txt"), "[POINTS]", false},
        {QStringLiteral("REC_"), Base("MOD_ORV_B521I1/REC_ORV_B521I1.txt"), "[EXERCICE]", false},
        {QStringLiteral("ASS_"), Base("MOD_ORV_B521M1/ASS_ORV_B521M1.txt"), "[ITEMS0]", false},
        {QStringLiteral("DEP_"), Base("MOD_ORV_B521O1/DEP_ORV_B521O1.txt"), "[DEPART]", false},
        {QStringLiteral("RET_"), Base("MOD_ORV_B521N1/RET_ORV_B521N1.txt"), "[EXERCICE]", false},
    };
    // Four bytes times 262144 is 1048576 bytes, one MiB of "mot ".
    const QByteArray unMo = Repete("mot ", 256 * 1024);

    for (const Genre& g : genres) {
      // What a row expects when the screen has nothing to show.
      const QString vide = g.lecteur ? Silence : ExerciceVide;
      const auto ligne = [&g](const QString& degat, const QByteArray& octets, const QString& message,
                              bool absent = false, const QString& nomPieces = QString(),
                              const QStringList& pieces = QStringList()) {
        // Rows are named by prefix and damage, such as "QCM_ empty file".
        QTest::addRow("%s %s", qPrintable(g.prefixe), qPrintable(degat))
            << g.prefixe << octets << absent << message << nomPieces << pieces;
      };
      const QByteArray& o = g.base;

      ligne(QStringLiteral("valid"), o, Silence);
      ligne(QStringLiteral("empty file"), QByteArray(), vide);
      // With absent true no file is written, and the row expects the same as an empty one.
      ligne(QStringLiteral("missing file"), QByteArray(), vide, true);
      ligne(QStringLiteral("truncated at half"), o.left(o.size() / 2), Libre);
      ligne(QStringLiteral("truncated one byte short"), o.chopped(1), Libre);
      ligne(QStringLiteral("CR LF turned to LF"), QByteArray(o).replace("\r\n", "\n"), Libre);
      // A NUL goes before every CR LF, so each line ends in one.
      ligne(QStringLiteral("NUL bytes all through"), QByteArray(o).replace("\r\n", QByteArray("\0\r\n", 3)), Libre);

      if (g.cle.isEmpty()) {
        // ---- Rich text: its own syntax ----
        const qsizetype texte = o.indexOf("L'eau de la Terre");
        // Insertions go six bytes into the known phrase, inside the document's text.
        const auto dansTexte = [&o, texte](const QByteArray& ajout) { return QByteArray(o).insert(texte + 6, ajout); };
        // The cut falls after "\fon", inside the font table's control word.
        ligne(QStringLiteral("truncated inside a control word"), o.left(o.indexOf("\\fonttbl") + 4), Libre);
        ligne(QStringLiteral("truncated inside the text"), o.left(texte + 8), Libre);
        ligne(QStringLiteral("truncated after an opening brace"), o.left(o.indexOf("{\\colortbl") + 1), Libre);
        ligne(QStringLiteral("truncated after a backslash"), o.left(o.indexOf("\\par") + 1), Libre);
        // Plus three keeps the backslash, the quote and one hex digit of the escape.
        ligne(QStringLiteral("truncated inside a hex escape"), o.left(o.indexOf("\\'") + 3), Libre);
        ligne(QStringLiteral("NUL bytes in the text"), dansTexte(QByteArray(64, '\0')), Libre);
        ligne(QStringLiteral("control bytes in the text"), dansTexte(Controles()), Libre);
        ligne(QStringLiteral("0xFF run in the text"), dansTexte(QByteArray(4096, '\xFF')), Libre);
        ligne(QStringLiteral("random bytes in the text"), dansTexte(Aleatoires(4096, 1)), Libre);
        ligne(QStringLiteral("random bytes in the font table"),
              QByteArray(o).insert(o.indexOf("Arial;") + 2, Aleatoires(512, 2)), Libre);
        // 99999999999 overflows 32 bits, 2147483648 is one above the largest int and -2147483649
        // one below the smallest.
        for (const char* n : {"99999999999", "-1", "2147483648", "-2147483649", "0"})
          ligne(QStringLiteral("every number %1").arg(QLatin1String(n)), NombresRTF(o, n), Libre);
        ligne(QStringLiteral("1 MB of text"), dansTexte(unMo), Libre);
        ligne(QStringLiteral("5000 paragraphs"), dansTexte(Numerote("\\par ligne %1", 5000)), Libre);
        // The 5000 extra font entries go just before the first existing one.
        ligne(QStringLiteral("5000 fonts"), QByteArray(o).insert(o.indexOf("{\\f0"), Numerote("{\\f%1 Arial;}", 5000)),
              Libre);
        ligne(QStringLiteral("20000 nested groups"), dansTexte(Repete("{\\b ", 20000) + Repete("}", 20000)), Libre);
        ligne(QStringLiteral("without its rtf1 header"), QByteArray(o).replace("{\\rtf1", "{"), Libre);
        // The "x" makes an unknown control word, so the table is no longer recognised by name.
        ligne(QStringLiteral("without its font table"), QByteArray(o).replace("\\fonttbl", "\\xfonttbl"), Libre);
        ligne(QStringLiteral("without its colour table"), QByteArray(o).replace("\\colortbl", "\\xcolortbl"), Libre);
        // A rich text file may hold no line starting with '[', and then this loop adds no row.
        for (const QByteArray& cle : ClesDe(o))
          ligne(QStringLiteral("without %1").arg(QLatin1String(cle)), SansLigne(o, cle), Libre);
        ligne(QStringLiteral("document twice"), o + o, Libre);
        ligne(QStringLiteral("font table twice"),
              QByteArray(o).insert(o.indexOf("{\\fonttbl"), o.mid(o.indexOf("{\\fonttbl"), 60) + "}"), Libre);
        // Drops the last closing brace and keeps whatever followed it.
        ligne(QStringLiteral("last brace missing"), o.left(o.lastIndexOf('}')) + o.mid(o.lastIndexOf('}') + 1), Libre);
        ligne(QStringLiteral("closing braces first"), QByteArray(o).insert(o.indexOf("\\viewkind4"), Repete("}", 50)),
              Libre);
        ligne(QStringLiteral("opening braces never closed"), dansTexte(Repete("{", 5000)), Libre);
        ligne(QStringLiteral("huge unicode escape"), dansTexte("\\u99999999999?\\u-99999999999?\\uc99999999999 x"), Libre);
        ligne(QStringLiteral("binary run longer than the file"), dansTexte("\\bin99999999 abc"), Libre);
        ligne(QStringLiteral("bad hex escapes"), dansTexte("\\'zz\\'\\'4"), Libre);
        // The last brace is replaced by a lone backslash.
        ligne(QStringLiteral("backslash at the end"), o.left(o.lastIndexOf('}')) + "\\", Libre);
        ligne(QStringLiteral("not RTF at all"), Aleatoires(2048, 3), Libre);
        continue;
      }

      // ---- Tagged text ----
      const QByteArray& cle = g.cle;
      const qsizetype debut = DebutValeur(o, cle);
      const qsizetype fin = FinValeur(o, debut);
      // Plus four cuts inside the key's name, so "[EXERCICE]" becomes "[EXE".
      ligne(QStringLiteral("truncated inside the key name %1").arg(QLatin1String(cle)), o.left(o.indexOf(cle) + 4),
            vide);
      // Cut right after the key, which is left with no value.
      ligne(QStringLiteral("truncated just after %1").arg(QLatin1String(cle)), o.left(debut), vide);
      ligne(QStringLiteral("truncated inside the value of %1").arg(QLatin1String(cle)), o.left((debut + fin) / 2),
            Libre);
      ligne(QStringLiteral("truncated just after [TITRE]"), o.left(DebutValeur(o, "[TITRE]")), vide);
      ligne(QStringLiteral("NUL bytes in the value"), DansValeur(o, cle, QByteArray(64, '\0')), Libre);
      ligne(QStringLiteral("control bytes in the value"), DansValeur(o, cle, Controles()), Libre);
      ligne(QStringLiteral("0xFF run in the value"), DansValeur(o, cle, QByteArray(4096, '\xFF')), Libre);
      ligne(QStringLiteral("random bytes in the value"), DansValeur(o, cle, Aleatoires(4096, 4)), Libre);
      ligne(QStringLiteral("random bytes in the title"), DansValeur(o, "[TITRE]", Aleatoires(256, 5)), Libre);
      for (const char* n : {"99999999999", "-1", "2147483648", "-2147483649"}) {
        QByteArray grand = o;
        // Every numeric key gets the same value; [TITRE] is never changed.
        for (const QByteArray& c : ClesNumeriques(o)) grand = AvecValeur(grand, c, n);
        ligne(QStringLiteral("every number %1").arg(QLatin1String(n)), grand, Libre);
      }
      ligne(QStringLiteral("1 MB value"), AvecValeur(o, cle, unMo), Libre);
      ligne(QStringLiteral("1 MB title"), AvecValeur(o, "[TITRE]", unMo), Libre);
      for (const QByteArray& c : ClesDe(o))
        ligne(QStringLiteral("without %1").arg(QLatin1String(c)), SansLigne(o, c), c == cle ? vide : Libre);
      ligne(QStringLiteral("every key twice"), o + o, Libre);
      // An empty exercise key comes before the whole file, and the row expects that first empty
      // value to decide.
      ligne(QStringLiteral("%1 empty, then given again").arg(QLatin1String(cle)), cle + "\r\n" + o, vide);
      ligne(QStringLiteral("%1 without its brackets").arg(QLatin1String(cle)),
            QByteArray(o).replace(cle, cle.mid(1).chopped(1)), vide);
      // A lone bar: readers must say nothing, other screens may do either.
      ligne(QStringLiteral("only the bar"), AvecValeur(o, cle, "|"), g.lecteur ? Silence : Libre);
      ligne(QStringLiteral("bars only"), AvecValeur(o, cle, Repete("|", 5000)), Libre);

      if (g.prefixe == QLatin1String("TXT_")) {
        ligne(QStringLiteral("5000 lines"), AvecValeur(o, cle, Numerote("ligne %1|", 5000)), Libre);
        ligne(QStringLiteral("picture with a path outside"), AvecValeur(o, "[IMG]", "../../../etc/passwd"), Libre);
        ligne(QStringLiteral("picture that is not a picture"), AvecValeur(o, "[IMG]", "TXT_abime.txt"), Libre);
      } else if (g.prefixe == QLatin1String("TRO_")) {
        const QByteArray glisser = AvecValeur(o, "[DRAG]", "1");
        ligne(QStringLiteral("3000 gaps"), AvecValeur(o, cle, Numerote("le {m%1} ", 3000)), Libre);
        // Expects EtiqAPlacer buttons for m0 to m2999 plus the two intruders, each once.
        ligne(QStringLiteral("3000 gaps, labels"), AvecValeur(AvecValeur(glisser, "[INTRUS]", "lion/requin"), cle, Numerote("le {m%1} ", 3000)),
              Libre, false, QStringLiteral("EtiqAPlacer"), (Numerotes("m%1", 3000) << QStringLiteral("lion") << QStringLiteral("requin")));
        ligne(QStringLiteral("3000 gaps, one label at a time"),
              AvecValeur(AvecValeur(o, "[SEQ]", "1"), cle, Numerote("le {m%1} ", 3000)), Libre);
        ligne(QStringLiteral("2000 intruders"), AvecValeur(glisser, "[INTRUS]", Numerote("i%1/", 2000)), Libre);
        ligne(QStringLiteral("1 MB answer"), AvecValeur(o, cle, "le {" + unMo + "} chat"), Libre);
        ligne(QStringLiteral("1 MB answer, labels"), AvecValeur(glisser, cle, "le {" + unMo + "} chat"), Libre);
        // Braces that never pair leave no gap, so the screen must report itself empty.
        ligne(QStringLiteral("opening braces only"), AvecValeur(o, cle, "le { chat { dort {"), ExerciceVide);
        ligne(QStringLiteral("closing braces only"), AvecValeur(o, cle, "le } chat } dort }"), ExerciceVide);
        ligne(QStringLiteral("5000 opening braces"), AvecValeur(o, cle, Repete("{", 5000)), ExerciceVide);
        ligne(QStringLiteral("brace in a gap"), AvecValeur(o, cle, "x {a{b}c} y {{d}} z"), Libre);
        ligne(QStringLiteral("empty gaps"), AvecValeur(o, cle, "a {} b {  } c"), ExerciceVide);
        ligne(QStringLiteral("gap across a line break"), AvecValeur(o, cle, "le {chat|dort} ici"), ExerciceVide);
        ligne(QStringLiteral("slashes only, labels"), AvecValeur(glisser, "[INTRUS]", Repete("/", 5000)), Libre);
      } else if (g.prefixe == QLatin1String("QCM_")) {
        QByteArray beaucoup = o;
        // Adds [REP5] to [REP2999], each a "J" mark followed by "r".
        for (int i = 5; i < 3000; ++i) beaucoup += "[REP" + QByteArray::number(i) + "]Jr\r\n";
        ligne(QStringLiteral("3000 answers"), beaucoup, Libre);
        ligne(QStringLiteral("5000 lines in an answer"), AvecValeur(o, "[REP1]", "J" + Numerote("r%1|", 5000)), Libre);
        ligne(QStringLiteral("marks alone"), AvecValeur(AvecValeur(o, "[REP0]", "F"), "[REP1]", "J"), Libre);
        ligne(QStringLiteral("no right answer"), AvecValeur(o, "[REP1]", "Fle bateau"), Libre);
        ligne(QStringLiteral("marks in small letters"), AvecValeur(AvecValeur(o, "[REP0]", "jla maison"), "[REP1]", "fle bateau"),
              Libre);
        ligne(QStringLiteral("answers empty"),
              AvecValeur(AvecValeur(AvecValeur(AvecValeur(o, "[REP0]", ""), "[REP1]", ""), "[REP2]", ""), "[REP3]", ""),
              Libre);
        // A linked document path climbing out of the module folder.
        ligne(QStringLiteral("document with a path outside"), AvecValeur(o, "[RTF]", "../RTF_x.txt"), Libre);
        ligne(QStringLiteral("document that is damaged"), AvecValeur(o, "[RTF]", "QCM_abime.txt"), Libre);
      } else if (g.prefixe == QLatin1String("RET_")) {
        ligne(QStringLiteral("5000 lines"), AvecValeur(o, cle, Numerote("g%1/d%1|", 5000)), Libre);
        // Expects Texte_ buttons for g0 to g19 and d0 to d19, each once, and no message.
        ligne(QStringLiteral("20 lines"), AvecValeur(o, cle, Numerote("g%1/d%1|", 20)), Silence, false,
              QStringLiteral("Texte_"), Numerotes("g%1", 20) + Numerotes("d%1", 20));
        ligne(QStringLiteral("slashes only"), AvecValeur(o, cle, Repete("/", 5000)), Libre);
        ligne(QStringLiteral("no slash at all"), AvecValeur(o, cle, "chat|chien|vache"), Libre);
        ligne(QStringLiteral("one line without slash"), AvecValeur(o, cle, "a/b|c|d/e"), Libre);
        ligne(QStringLiteral("one line"), AvecValeur(o, cle, "chat/cat"), Silence);
        ligne(QStringLiteral("equal lines"), AvecValeur(o, cle, "a/b|a/b|a/b|a/b"), Silence);
        ligne(QStringLiteral("blank parts"), AvecValeur(o, cle, " / |/x|y/| /"), Libre);
        ligne(QStringLiteral("1 MB part"), AvecValeur(o, cle, "a/" + unMo + "|b/c"), Libre);
        ligne(QStringLiteral("1 MB word"), AvecValeur(o, cle, "a/" + QByteArray(1024 * 1024, 'x') + "|b/c"), Libre);
      } else if (g.prefixe == QLatin1String("DES_")) {
        ligne(QStringLiteral("5000 pieces"), AvecValeur(o, cle, Numerote("m%1 /", 5000)), Libre);
        ligne(QStringLiteral("5000 intruders"), AvecValeur(o, "[INTRUS]", Numerote("i%1 /", 5000)), Libre);
        ligne(QStringLiteral("slashes only"), AvecValeur(o, cle, Repete("/", 5000)), Libre);
        ligne(QStringLiteral("blank pieces"), AvecValeur(o, cle, " / / / /  /"), Libre);
        ligne(QStringLiteral("one piece"), AvecValeur(o, cle, "Le chat dort."), Libre);
        ligne(QStringLiteral("1 MB piece among others"), AvecValeur(o, cle, "Le /" + unMo + "/dort."), Libre);
        ligne(QStringLiteral("line breaks only"), AvecValeur(o, cle, "a /|||/|b"), Libre);
      } else if (g.prefixe == QLatin1String("ASS_")) {
        ligne(QStringLiteral("5000 items"), AvecValeur(o, cle, Numerote("m%1|", 5000)), Libre);
        ligne(QStringLiteral("1 MB item among others"), AvecValeur(o, cle, "chat|" + unMo + "|chien"), Libre);
        ligne(QStringLiteral("no item in any series"),
              AvecValeur(AvecValeur(AvecValeur(o, cle, " | |"), "[ITEMS1]", ""), "[ITEMS2]", "|"), ExerciceVide);
        ligne(QStringLiteral("no series named"),
              AvecValeur(AvecValeur(AvecValeur(o, "[ETIQ0]", ""), "[ETIQ1]", ""), "[ETIQ2]", ""), Libre);
        ligne(QStringLiteral("a fifth series"), o + "[ETIQ4]cinq\r\n[ITEMS4]x|y\r\n", Libre);
        ligne(QStringLiteral("items of a fourth series without a name"), AvecValeur(o, "[ITEMS3]", "x|y"), Libre);
        ligne(QStringLiteral("marks and braces never closed"), AvecValeur(o, cle, "<le {chat|{|}|<>|>>|{a<b}c>"), Libre);
        // With [MONTRER] the eleven item texts of the demonstration file must each show once on
        // Entree buttons.
        ligne(QStringLiteral("shown first, every item once"), AvecValeur(o, "[MONTRER]", "1"), Silence, false,
              QStringLiteral("Entree"),
              QStringList{QStringLiteral("la maison"), QStringLiteral("un oiseau"), QStringLiteral("le jardin"),
                          QStringLiteral("une fleur"), QStringLiteral("chanter"), QStringLiteral("courir"),
                          QStringLiteral("il mange"), QStringLiteral("nous jouons"), QStringLiteral("petit"),
                          QStringLiteral("rouge"), QStringLiteral("joyeuse")});
        // Series 1 and 2 are emptied and an empty [ITEMS2] line is appended after the rest.
        ligne(QStringLiteral("columns, one series"),
              AvecValeur(AvecValeur(AvecValeur(AvecValeur(o, "[VERTIC]", "1"), "[ETIQ1]", ""), "[ITEMS1]", ""),
                         "[ETIQ2]", "") + "[ITEMS2]\r\n",
              Libre);
      } else if (g.prefixe == QLatin1String("DEP_")) {
        ligne(QStringLiteral("5000 groups"), AvecValeur(o, cle, Numerote("m%1 /", 5000)), Libre);
        ligne(QStringLiteral("5000 groups to move"), AvecValeur(o, cle, Numerote("$m%1 /", 5000)), Libre);
        ligne(QStringLiteral("slashes only"), AvecValeur(o, cle, Repete("/", 5000)), ExerciceVide);
        ligne(QStringLiteral("blank groups"), AvecValeur(o, cle, " / / / /  /"), ExerciceVide);
        ligne(QStringLiteral("marks only"), AvecValeur(o, cle, "$/$$/ $ /$"), ExerciceVide);
        ligne(QStringLiteral("one group"), AvecValeur(o, cle, "$Le chat dort."), Libre);
        ligne(QStringLiteral("punctuation groups"), AvecValeur(o, cle, "!/$?/.../Le chat"), Libre);
        ligne(QStringLiteral("1 MB group among others"), AvecValeur(o, cle, "Le /" + unMo + "/$dort."), Libre);
        ligne(QStringLiteral("no answer"), AvecValeur(o, "[REP]", ""), Libre);
        ligne(QStringLiteral("bars only in the answers"), AvecValeur(o, "[REP]", Repete("|", 5000)), Libre);
        ligne(QStringLiteral("3000 answers"), AvecValeur(o, "[REP]", Numerote("r%1|", 3000)), Libre);
        ligne(QStringLiteral("1 MB answer"), AvecValeur(o, "[REP]", unMo), Libre);
        ligne(QStringLiteral("answers to find beyond the answers"), AvecValeur(o, "[NREP]", "50"), Libre);
      } else if (g.prefixe == QLatin1String("REC_")) {
        ligne(QStringLiteral("5000 words"), AvecValeur(o, cle, Numerote("m%1 ", 5000)), Libre);
        ligne(QStringLiteral("5000 lines"), AvecValeur(o, cle, Numerote("ligne %1|", 5000)), Libre);
        ligne(QStringLiteral("1 MB word"), AvecValeur(o, cle, "le " + QByteArray(1024 * 1024, 'x') + " chat"), Libre);
        ligne(QStringLiteral("given words only"), AvecValeur(o, cle, "{Le chat} {dort} !"), ExerciceVide);
        ligne(QStringLiteral("braces only"), AvecValeur(o, cle, Repete("{}", 5000)), ExerciceVide);
        ligne(QStringLiteral("separators only"), AvecValeur(o, cle, Repete(".,;:!?()<>[] \"", 500)), ExerciceVide);
        ligne(QStringLiteral("braces never closed"), AvecValeur(o, cle, "{le chat dort"), ExerciceVide);
      } else if (g.prefixe == QLatin1String("DPA_")) {
        // chopped(1) drops the trailing bar, so there are exactly 3000 paragraphs, expected as
        // SaisieParagraphe pieces p0 to p2999.
        ligne(QStringLiteral("3000 paragraphs"), AvecValeur(o, cle, Numerote("p%1|", 3000).chopped(1)), Libre, false,
              QStringLiteral("SaisieParagraphe"), Numerotes("p%1", 3000));
        ligne(QStringLiteral("one paragraph"), AvecValeur(o, cle, "Un seul paragraphe."), Libre);
        ligne(QStringLiteral("equal paragraphs"), AvecValeur(o, cle, "a|a|a|a"), Libre);
        ligne(QStringLiteral("empty paragraphs"), AvecValeur(o, cle, "||||||"), Libre);
        ligne(QStringLiteral("1 MB paragraph"), AvecValeur(o, cle, "Un.|" + unMo + "|Trois."), Libre);
      }
    }
  }

  void ouvre() {
    QFETCH(QString, genre);
    QFETCH(QByteArray, octets);
    QFETCH(bool, absent);
    QFETCH(QString, message);
    QFETCH(QString, nomPieces);
    QFETCH(QStringList, pieces);
    // Declared first so it is destroyed last and covers everything the row does, 180 s in all.
    const Chien chien(QString::fromLatin1(QTest::currentDataTag()), std::chrono::seconds(180));

    // For example "QCM_abime.txt", the name the module script gives its first screen.
    const QString nom = genre + QStringLiteral("abime.txt");
    // The module script has two screens: the damaged file, then the plain TXT_fin.txt document.
    BancModule b({{QStringLiteral("script.dat"),
                   QStringLiteral("[TITRE]Fichiers abîmés¶[00]Abîmé|") + nom + QStringLiteral("¶[01]Fin|TXT_fin.txt¶")},
                  {QStringLiteral("TXT_fin.txt"), QStringLiteral("[TITRE]Fin¶[TEXTE]C'est fini.¶")}});
    if (!absent) EcritOctets(DossierTampon + nom, octets);
    // The pointing screen plays on its picture, which lies beside it in the module.
    if (genre == QLatin1String("PNT_"))
      QFile::copy(QString::fromUtf8(MODULES_DEMO) + QStringLiteral("MOD_ORV_B521L1/france.png"),
                  DossierTampon + QStringLiteral("france.png"));
    // Fixed values make every random choice the screens draw the same on each run.
    HasardTest hasard({0.13, 0.71, 0.42, 0.97, 0.05, 0.58, 0.33, 0.86, 0.21});
    // Built after b because it keeps a reference to b.confirmation.
    Fermeur fermeur(b.confirmation, nomPieces, pieces);

    // Runs until the module ends; all closing is done by the Fermeur's event filter and timer.
    const Compteurs c = ExecuteModule();

    QVERIFY2(fermeur.Erreurs().isEmpty(), qPrintable(fermeur.Erreurs().join(QLatin1Char('\n'))));
    // The damaged screen first, the document last: the module went on (a linked document or an
    // enlarged instruction may show between them).
    QVERIFY2(fermeur.Vus().size() >= 2 && fermeur.Vus().first() == nom &&
                 fermeur.Vus().last() == QLatin1String("TXT_fin.txt"),
             qPrintable(fermeur.Vus().join(QLatin1Char(' '))));
    // The pupil never abandoned, whatever the damage.
    QCOMPARE(c.Abandon, 0);

    // What was said, said in French, titled with the screen's caption.
    QStringList dits;
    for (const auto& m : std::as_const(b.dialogues.messages)) {
      dits << m.texte;
      // Every message title starts with TitreAppli, its text is not blank and it holds none of the
      // English words.
      QVERIFY2(m.titre.startsWith(TitreAppli) && !m.texte.trimmed().isEmpty() && !SembleAnglais(m.texte),
               qPrintable(m.titre + QStringLiteral(" : ") + m.texte));
    }
    // Libre rows check neither count nor content here.
    if (message == ExerciceVide) QCOMPARE(dits, QStringList{ExerciceVide});
    if (message == Silence) QCOMPARE(dits, QStringList());

    // One result line in the account, whole, and counts that make sense.
    const QStringList compte = b.Fichier(QStringLiteral(".txt")).split(CRLF);
    QCOMPARE(compte.size(), 3);
    QCOMPARE(compte[0], QStringLiteral("[ID]eleve"));
    // The result line's fixed prefix with the module's name; the counters follow [DUM].
    QVERIFY2(compte[1].startsWith(QStringLiteral("[DAT]2024-03-15|[BAS]Cours démo|[MOD]Fichiers abîmés|[DUM]")),
             qPrintable(compte[1]));
    QVERIFY(compte[2].isEmpty());
    // One screen ends once; a dictation may also skip each of its words (PAS at most ATR).
    const bool parMots = genre == QLatin1String("DIM_");
    // Other screens end or are skipped at most once; a dictation may skip each word, for instance
    // PAS up to 1 when ATR is 0, and help is never used.
    QVERIFY2((parMots ? c.TER <= 1 && c.PAS <= qMax(1, c.ATR) : c.TER + c.PAS <= 1) && c.TRO >= 0 &&
                 c.TRO <= c.ATR && c.ERR >= 0 && c.HLP == 0,
             qPrintable(compte[1]));
    // Nothing counted for a screen that had nothing to play.
    if (message == ExerciceVide) QCOMPARE(c.TER + c.PAS + c.ATR + c.ERR, 0);
    // Each answer log a line of its own, whatever bytes its title holds.
    for (const QString& l : b.Fichier(QStringLiteral(".dat")).split(CRLF, Qt::SkipEmptyParts))
      QVERIFY2(l.startsWith(QStringLiteral("2024/03/15 ")), qPrintable(l.left(200)));
  }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// file.
QTEST_MAIN(TstFichiersAbimes)
#include "tst_fichiers_abimes.moc"
