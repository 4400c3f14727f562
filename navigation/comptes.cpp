/*
 * Keeps the user accounts as CRLF text files of DossierBilans and hashes and checks their
 * passwords. Reads go through Lignes and ValeurLigne, which look only at the start of each line.
 * Each change to an existing file goes through ModifieCompte, which holds the account's QLockFile
 * across the read, the edit and the write, so that two stations cannot interleave. EcritCompte
 * either edits an existing file that way or draws a new "USR_" name under a lock. Hashes use the
 * "PBKDF2$sha256" form that LitHache parses, and VerifieMotDePasse also accepts the old scrambled
 * form, marking it for rehashing.
 */
#include "navigation/comptes.h"

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>

#include "archives_transfers/brouilleur.h"
#include "navigation/resultats.h"
#include "navigation/utilisateur.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

constexpr int kAttenteVerrou = 10000;  // ms: another station may be writing the same account
constexpr int kVerrouPerime = 30000;   // ms: a lock older than this was left by a crash
// Hashes written by this program get 16 bytes of salt and 32 bytes of hash, which is the full
// SHA-256 output size. LitHache accepts other stored lengths.
constexpr int kOctetsSel = 16;
constexpr int kOctetsHache = 32;
// A stored count beyond this would freeze the sign-in for minutes: such a value is not ours.
constexpr qint64 kIterationsMax = 10000000;

// LitHache requires this exact prefix, while VerifieMotDePasse and VerifieCode branch on the
// shorter "PBKDF2$". A stored form with another digest name therefore takes the hashed branch and
// is refused there, rather than being read as the old form.
const QString kPrefixeHache = QStringLiteral("PBKDF2$sha256$");
// Result lines appended by the runner begin with this key; account keys stay above them.
const QString kDebutResultat = QStringLiteral("[DAT]");

// Test overrides. IterationsCourantes and AttenteVerrou fall back to the program's values for 0 or
// any negative value.
int g_iterationsTests = 0;
int g_attenteTests = 0;

int IterationsCourantes() { return g_iterationsTests > 0 ? g_iterationsTests : kIterationsMotDePasse; }
int AttenteVerrou() { return g_attenteTests > 0 ? g_attenteTests : kAttenteVerrou; }

// Normalises the stored flag after trimming: " 1 " gives "1", while empty, "2" or "yes" all give
// "0".
QString Isa(const QString& valeur) {
  return valeur.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
}

void Probleme(const QString& texte) {
  Dialogues().Message(TitreAppli, texte, ServiceDialogues::Icone::Avertissement);
}

// The three parts of a stored hash once LitHache has accepted them.
struct Hache {
  qint64 iterations = 0;
  QByteArray sel;
  QByteArray valeur;
};

// Splits "PBKDF2$sha256$600000$<salt>$<hash>" on "$" into exactly five fields. Field 2 is the
// count, from 1 to kIterationsMax. Fields 3 and 4 must be strict base64, and a bad character
// aborts the decode. The salt must not be empty and the hash must be 16 to 64 bytes. On false, h
// may already hold the parsed count.
bool LitHache(const QString& stocke, Hache* h) {
  if (!stocke.startsWith(kPrefixeHache)) return false;
  const QStringList champs = stocke.split(QLatin1Char('$'));
  if (champs.size() != 5) return false;
  bool ok = false;
  h->iterations = champs[2].toLongLong(&ok);
  if (!ok || h->iterations < 1 || h->iterations > kIterationsMax) return false;
  const auto sel =
      QByteArray::fromBase64Encoding(champs[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  const auto valeur =
      QByteArray::fromBase64Encoding(champs[4].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!sel || !valeur || sel.decoded.isEmpty() || valeur.decoded.size() < 16 || valeur.decoded.size() > 64)
    return false;
  h->sel = sel.decoded;
  h->valeur = valeur.decoded;
  return true;
}

// When the sizes differ it returns at once, which reveals only the length. Otherwise every byte
// pair is XORed into one accumulator, so the loop runs the whole length wherever the first
// difference lies.
bool OctetsEgaux(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return difference == 0;
}

// On a thread other than the application's, or with no QCoreApplication at all, the derivation
// runs in place. An OpenSSL failure gives an empty key, which never equals a stored hash of 16
// bytes or more, so the check is refused.
QByteArray Derive(const QString& clair, const QByteArray& sel, qint64 iterations, int longueur) {
  QByteArray motDePasse = clair.toUtf8();
  QByteArray cle;
  const auto calcule = [&] {
    cle = DeriveCleMotDePasse(motDePasse, sel, static_cast<int>(iterations), longueur);
  };
  const QCoreApplication* application = QCoreApplication::instance();
  if (!application || QThread::currentThread() != application->thread()) {
    calcule();
  } else {
    // The window keeps painting; a click or a key waits, so that no second check starts meanwhile.
    QEventLoop boucle;
    const std::unique_ptr<QThread> fil(QThread::create(calcule));
    QObject::connect(fil.get(), &QThread::finished, &boucle, &QEventLoop::quit);
    fil->start();
    // If start() could not create the thread, it is neither running nor finished, and the key is
    // computed here instead. A thread that finishes before exec still ends the loop, because
    // finished reaches boucle, which lives on this thread, as a queued call. wait() makes sure the
    // thread has stopped before the unique_ptr deletes it.
    if (fil->isRunning() || fil->isFinished()) {
      boucle.exec(QEventLoop::ExcludeUserInputEvents);
      fil->wait();
    } else {
      calcule();  // no thread to be had
    }
  }
  // Overwrites the UTF-8 copy of the password once the key is derived; the caller's QString is
  // left untouched.
  motDePasse.fill('\0');
  return cle;
}

// Reads an account file whole; an absent file is empty. False when it exists but cannot be read,
// so that its results are never replaced by a few key lines.
bool LitTexteCompte(const QString& chemin, QString* texte) {
  texte->clear();
  const QFileInfo info(chemin);
  if (!info.exists()) return true;
  QFile f(chemin);
  // A folder, or a file that will not open for reading, counts as unreadable. The open is only a
  // test, and LitFichier does the actual reading.
  if (info.isDir() || !f.open(QIODevice::ReadOnly)) return false;
  f.close();
  *texte = LitFichier(chemin);
  return true;
}

// Changes an account file under its lock: modifie receives the lines read under the lock.
bool ModifieCompte(const QString& nomCompte, const std::function<void(QStringList&)>& modifie) {
  // The lock covers the read, the edit and the write, and it is released when verrou goes out of
  // scope at any return. Under QLockFile's rule, a lock older than kVerrouPerime counts as stale.
  // Each line is written back followed by CRLF.
  const QString chemin = ResoutChemin(DossierBilans + nomCompte + QStringLiteral(".txt"));
  QLockFile verrou(FichierVerrouCompte(nomCompte));
  verrou.setStaleLockTime(kVerrouPerime);
  if (!PrendVerrou(&verrou, FichierVerrouCompte(nomCompte), AttenteVerrou())) {
    Probleme(
        QStringLiteral("Le compte n'a pas pu être enregistré :\n%1\nIl est occupé par un autre poste ou le "
                       "dossier des bilans n'est pas accessible en écriture.")
            .arg(chemin));
    return false;
  }
  QString texte;
  if (!LitTexteCompte(chemin, &texte)) {
    Probleme(
        QStringLiteral("Le compte n'a pas pu être enregistré :\n%1\nLe fichier existe mais ne peut pas être "
                       "lu.")
            .arg(chemin));
    return false;
  }
  QStringList lignes = Lignes(texte);
  modifie(lignes);
  QString sortie;
  for (const QString& l : std::as_const(lignes)) sortie += l + CRLF;
  QString erreur;
  if (!EcritFichier(chemin, sortie, &erreur)) {
    Probleme(QStringLiteral("Le compte n'a pas pu être enregistré :\n%1\n%2").arg(chemin, erreur));
    return false;
  }
  return true;
}

}  // namespace

// Example: "a\r\nb\r\n" splits into "a", "b" and "", and the empty piece left by the final CRLF is
// dropped. An empty text gives no lines at all.
QStringList Lignes(const QString& texte) {
  QStringList lignes = texte.split(CRLF);
  if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  return lignes;
}

// A missing key and a key with an empty value both give an empty string.
QString ValeurLigne(const QStringList& lignes, const QString& cle) {
  for (const QString& l : lignes)
    if (l.startsWith(cle)) return l.mid(cle.size());
  return {};
}

// Only the first matching line changes. A new key goes just above the first "[DAT]" line, or at
// the end when there is none: adding "[MOP]h" to "[ID]x", "[DAT]r" gives "[ID]x", "[MOP]h",
// "[DAT]r". An empty value for a missing key adds nothing.
void RemplaceLigne(QStringList& lignes, const QString& cle, const QString& valeur) {
  for (qsizetype i = 0; i < lignes.size(); ++i) {
    if (!lignes[i].startsWith(cle)) continue;
    if (valeur.isEmpty())
      lignes.removeAt(i);
    else
      lignes[i] = cle + valeur;
    return;
  }
  if (valeur.isEmpty()) return;
  qsizetype ou = 0;
  while (ou < lignes.size() && !lignes[ou].startsWith(kDebutResultat)) ++ou;
  lignes.insert(ou, cle + valeur);
}


QByteArray DeriveCleMotDePasse(const QByteArray& motDePasse, const QByteArray& sel, int iterations,
                               int longueur) {
  // Leaving the array uninitialized is enough: on success PBKDF2 fills all longueur bytes, and on
  // failure an empty array is returned instead.
  QByteArray cle(longueur, Qt::Uninitialized);
  const auto* octetsSel = reinterpret_cast<const unsigned char*>(sel.constData());
  if (PKCS5_PBKDF2_HMAC(motDePasse.constData(), static_cast<int>(motDePasse.size()), octetsSel,
                        static_cast<int>(sel.size()), iterations, EVP_sha256(), longueur,
                        reinterpret_cast<unsigned char*>(cle.data())) != 1)
    return {};
  return cle;
}

// Fields are kept raw, so ISA is not normalised as LitCompte does. Sorting by ID without regard to
// case, then by file name, gives identifiers that differ only in case a fixed order. TrouveEntree
// therefore picks the same one each time. An unset DossierBilans gives an empty index.
QList<EntreeCompte> IndexeComptes() {
  QList<EntreeCompte> index;
  if (DossierBilans.isEmpty()) return index;
  for (const QString& f : ListeFichiers(DossierBilans, QStringLiteral("USR_*.txt"))) {
    const QStringList lignes = Lignes(LitFichier(DossierBilans + f));
    index.append({ValeurLigne(lignes, QStringLiteral("[ID]")), ValeurLigne(lignes, QStringLiteral("[MOP]")),
                  ValeurLigne(lignes, QStringLiteral("[ISA]")), ValeurLigne(lignes, QStringLiteral("[IDA]")),
                  f});
  }
  std::stable_sort(index.begin(), index.end(), [](const EntreeCompte& a, const EntreeCompte& b) {
    if (const int c = a.ID.compare(b.ID, Qt::CaseInsensitive); c != 0) return c < 0;
    return a.fichier.compare(b.fichier, Qt::CaseInsensitive) < 0;
  });
  return index;
}

// A linear search. Among identifiers equal without regard to case, the one whose file name sorts
// first wins.
int TrouveEntree(const QList<EntreeCompte>& index, const QString& identifiant) {
  for (qsizetype i = 0; i < index.size(); ++i)
    if (index[i].ID.compare(identifiant, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

void LitCompte(const QString& fichier) {
  // The account is cleared first, so a rejected file name or an unset folder leaves an empty
  // account rather than the previous user's.
  Utilisateur = Compte{};
  if (!EstNomSimple(fichier) || DossierBilans.isEmpty()) return;
  const QStringList lignes = Lignes(LitFichier(DossierBilans + fichier));
  Utilisateur.ID = ValeurLigne(lignes, QStringLiteral("[ID]"));
  Utilisateur.MOP = ValeurLigne(lignes, QStringLiteral("[MOP]"));
  Utilisateur.ISA = Isa(ValeurLigne(lignes, QStringLiteral("[ISA]")));
  Utilisateur.IDA = ValeurLigne(lignes, QStringLiteral("[IDA]"));
  // Drops the last four characters, the ".txt": "USR_x.txt" gives "USR_x".
  Utilisateur.NOMFIC = fichier.left(fichier.size() - 4);
}

bool EcritCompte() {
  if (DossierBilans.isEmpty()) {
    Probleme(
        QStringLiteral("Le compte n'a pas pu être enregistré : le dossier des bilans n'est pas défini."));
    return false;
  }
  // A clear MOP is hashed here. An already stored hash, or an empty MOP, passes unchanged, and an
  // empty one then removes the "[MOP]" line.
  const QString mop = Utilisateur.MOP.isEmpty() || EstMotDePasseHache(Utilisateur.MOP)
                          ? Utilisateur.MOP
                          : HacheMotDePasse(Utilisateur.MOP);
  // Only "1" is written. Any other ISA becomes empty, so the "[ISA]" line is removed and the
  // account reads back as "0".
  const QString isa = Utilisateur.ISA == QLatin1String("1") ? Utilisateur.ISA : QString();
  const auto metCles = [&](QStringList& lignes) {
    RemplaceLigne(lignes, QStringLiteral("[ID]"), Utilisateur.ID);
    RemplaceLigne(lignes, QStringLiteral("[MOP]"), mop);
    RemplaceLigne(lignes, QStringLiteral("[ISA]"), isa);
    RemplaceLigne(lignes, QStringLiteral("[IDA]"), Utilisateur.IDA);
  };

  if (!Utilisateur.NOMFIC.isEmpty()) {
    if (!EstNomSimple(Utilisateur.NOMFIC)) {
      Probleme(
          QStringLiteral("Le compte n'a pas pu être enregistré : son nom de fichier n'est pas valable."));
      return false;
    }
    if (!ModifieCompte(Utilisateur.NOMFIC, metCles)) return false;
    // Utilisateur.MOP takes the stored form only after a successful write; on failure it keeps its
    // earlier value.
    Utilisateur.MOP = mop;
    return true;
  }

  const QString motif =
      QStringLiteral("USR_") + TamponDate(Horloge().Maintenant()) + QStringLiteral("??.txt");
  // Up to ten names are tried. Each name is locked without waiting and then checked on disk, since
  // another station may have created the file between NomUnique and the lock. The lock of a
  // rejected name is released at the end of its iteration.
  for (int essai = 0; essai < 10; ++essai) {
    QString nom = NomUnique(DossierBilans, motif);
    nom.chop(4);
    QLockFile verrou(FichierVerrouCompte(nom));
    verrou.setStaleLockTime(kVerrouPerime);
    const QString chemin = DossierBilans + nom + QStringLiteral(".txt");
    if (!verrou.tryLock(0)) {
      // Another station may have taken the same name a moment ago: draw again.
      if (verrou.error() == QLockFile::LockFailedError) continue;
      Probleme(
          QStringLiteral("Le compte n'a pas pu être enregistré : le dossier des bilans n'est pas accessible "
                         "en écriture :\n%1")
              .arg(DossierBilans));
      return false;
    }
    // A file already there belongs to another account and is never overwritten; another name is
    // drawn.
    if (QFileInfo::exists(ResoutChemin(chemin))) continue;
    QStringList lignes;
    metCles(lignes);
    QString erreur;
    // A new file holds only the key lines, each followed by CRLF.
    if (!EcritFichierTrie(chemin, lignes.join(CRLF) + CRLF, &erreur)) {
      Probleme(QStringLiteral("Le compte n'a pas pu être enregistré :\n%1\n%2").arg(chemin, erreur));
      return false;
    }
    Utilisateur.MOP = mop;
    Utilisateur.NOMFIC = nom;
    return true;
  }
  Probleme(QStringLiteral("Le compte n'a pas pu être enregistré : aucun nom de fichier libre dans\n%1")
               .arg(DossierBilans));
  return false;
}

// motDePasseStocke is written as given, not hashed, and an empty one removes the "[MOP]" line. The
// call is refused without a folder or for a name that EstNomSimple rejects.
bool RemplaceMotDePasseCompte(const QString& nomCompte, const QString& motDePasseStocke) {
  if (DossierBilans.isEmpty() || !EstNomSimple(nomCompte)) return false;
  return ModifieCompte(nomCompte, [&](QStringList& lignes) {
    RemplaceLigne(lignes, QStringLiteral("[MOP]"), motDePasseStocke);
  });
}

// Reads every account file at each call. Codes compare case-sensitively, and an empty code never
// matches, not even accounts without "[IDA]".
bool CodeAuteurExiste(const QString& code) {
  if (code.isEmpty()) return false;
  const QList<EntreeCompte> index = IndexeComptes();
  return std::any_of(index.cbegin(), index.cend(), [&](const EntreeCompte& e) { return e.IDA == code; });
}

// The salt comes from the system random generator and the count from IterationsCourantes. The
// count is written into the result, so later checks read it back from there.
QString HacheMotDePasse(const QString& clair) {
  QByteArray sel(kOctetsSel, Qt::Uninitialized);
  QRandomGenerator::system()->generate(sel.begin(), sel.end());
  const int iterations = IterationsCourantes();
  const QByteArray valeur = Derive(clair, sel, iterations, kOctetsHache);
  return kPrefixeHache + QString::number(iterations) + QLatin1Char('$') +
         QString::fromLatin1(sel.toBase64()) + QLatin1Char('$') + QString::fromLatin1(valeur.toBase64());
}

// A text counts as hashed only when the whole form parses as LitHache requires. A "PBKDF2$" text
// with a bad field counts as not hashed, so EcritCompte treats it as clear text.
bool EstMotDePasseHache(const QString& stocke) {
  Hache h;
  return LitHache(stocke, &h);
}

// Empty typed or stored text is refused before any derivation. The hash is recomputed with the
// stored salt, count and length. A match whose count is below the current one, for example 100000
// against 600000, returns AccepteARehacher. Any other stored text is the old form: it is decoded
// with the settings key, compared in constant time and, when right, always marked for rehashing.
VerificationMotDePasse VerifieMotDePasse(const QString& clair, const QString& stocke, const QString& titre) {
  if (clair.isEmpty() || stocke.isEmpty()) return VerificationMotDePasse::Refuse;
  if (stocke.startsWith(QStringLiteral("PBKDF2$"))) {
    Hache h;
    if (!LitHache(stocke, &h)) return VerificationMotDePasse::Refuse;
    if (!OctetsEgaux(Derive(clair, h.sel, h.iterations, static_cast<int>(h.valeur.size())), h.valeur))
      return VerificationMotDePasse::Refuse;
    return h.iterations < IterationsCourantes() ? VerificationMotDePasse::AccepteARehacher
                                                : VerificationMotDePasse::Accepte;
  }
  // The old scrambled form, kept readable until this sign-in rewrites it.
  const QString cle = ReglageRequis(QStringLiteral("[CLE_COMPTES]"), titre);
  if (cle.isEmpty()) return VerificationMotDePasse::Refuse;
  const QString ancien = Debrouille(stocke, cle);
  if (ancien.isEmpty() || !EgaliteConstante(clair, ancien)) return VerificationMotDePasse::Refuse;
  return VerificationMotDePasse::AccepteARehacher;
}

bool EgaliteConstante(const QString& a, const QString& b) {
  // Digests of equal length: the comparison time says nothing of the texts.
  return OctetsEgaux(QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256),
                     QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256));
}

// These take effect at the next hash or lock wait and stay set until put back with 0.
void FixeIterationsPourTests(int iterations) { g_iterationsTests = iterations; }
void FixeAttenteVerrouPourTests(int millisecondes) { g_attenteTests = millisecondes; }

// The same wait that ModifieCompte uses, test override included.
int AttenteVerrouCompte() { return AttenteVerrou(); }

// Without a "PBKDF2$" prefix, the stored code is the clear value, compared through SHA-256
// digests. A "PBKDF2$" form that does not parse is refused.
bool VerifieCode(const QString& saisi, const QString& stocke) {
  if (saisi.isEmpty() || stocke.isEmpty()) return false;
  if (stocke.startsWith(QStringLiteral("PBKDF2$"))) {
    Hache h;
    return LitHache(stocke, &h) &&
           OctetsEgaux(Derive(saisi, h.sel, h.iterations, static_cast<int>(h.valeur.size())), h.valeur);
  }
  return EgaliteConstante(saisi, stocke);
}
