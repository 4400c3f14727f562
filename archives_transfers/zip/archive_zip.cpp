#include "archives_transfers/zip/archive_zip.h"

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "archives_transfers/zip/cp850.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// Unix file type bits, as zip tools store them in the high half of the external attributes.
constexpr quint32 kMasqueType = 0170000;
constexpr quint32 kTypeLien = 0120000;
constexpr quint32 kBitsExecution = 0111;
constexpr qint64 kTailleBloc = 256 * 1024;
// Archive bombs: what all members may unpack to, unless the installation settings say otherwise,
// and how much one member may be compressed. Small texts compress far beyond the ratio (a page of
// repeated tags easily does): only members above kTailleRatio are held to it, where a bomb's size
// starts to matter.
constexpr qint64 kTailleMaxDefaut = qint64(1) << 30;
constexpr qint64 kRatioMax = 200;
constexpr qint64 kTailleRatio = 1024 * 1024;

QByteArray Chemin8(const QString& chemin) { return QFile::encodeName(chemin); }
QString Natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

// French text of a libzip error, with the system's reason when there is one.
QString TexteErreur(int code, int systeme, int typeSysteme) {
  QString texte;
  switch (code) {
    case ZIP_ER_NOENT: texte = QStringLiteral("fichier introuvable"); break;
    case ZIP_ER_OPEN: texte = QStringLiteral("ouverture impossible"); break;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: texte = QStringLiteral("erreur de lecture"); break;
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE: texte = QStringLiteral("erreur d'écriture"); break;
    case ZIP_ER_TMPOPEN: texte = QStringLiteral("fichier temporaire impossible à créer"); break;
    case ZIP_ER_RENAME: texte = QStringLiteral("fichier temporaire impossible à renommer"); break;
    case ZIP_ER_REMOVE: texte = QStringLiteral("suppression impossible"); break;
    case ZIP_ER_CRC: texte = QStringLiteral("somme de contrôle fausse"); break;
    case ZIP_ER_NOZIP: texte = QStringLiteral("ce n'est pas une archive zip"); break;
    case ZIP_ER_INCONS: texte = QStringLiteral("archive incohérente"); break;
    case ZIP_ER_EOF: texte = QStringLiteral("archive tronquée"); break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: texte = QStringLiteral("données compressées invalides"); break;
    case ZIP_ER_MULTIDISK: texte = QStringLiteral("archive en plusieurs volumes"); break;
    case ZIP_ER_MEMORY: texte = QStringLiteral("mémoire insuffisante"); break;
    case ZIP_ER_COMPNOTSUPP: texte = QStringLiteral("méthode de compression non prise en charge"); break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: texte = QStringLiteral("fichier protégé par un mot de passe"); break;
    default: texte = QStringLiteral("erreur %1").arg(code); break;
  }
  if (typeSysteme == ZIP_ET_SYS && systeme != 0)
    texte += QStringLiteral(" (%1)").arg(qt_error_string(systeme));
  return texte;
}

QString TexteErreur(zip_error_t* erreur) {
  return TexteErreur(zip_error_code_zip(erreur), zip_error_code_system(erreur),
                     zip_error_system_type(erreur));
}

// An open archive, discarded (never rewritten) when it goes out of scope.
struct Archive {
  zip_t* z = nullptr;
  Archive() = default;
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  ~Archive() {
    if (z) zip_discard(z);
  }
};

// Opens an existing archive for reading; on failure fills r and returns false.
bool OuvreLecture(const QString& nom, Archive& archive, ResultatZip& r) {
  const QString chemin = ResoutChemin(nom);
  const QFileInfo info(chemin);
  if (!info.exists()) {
    r.etat = EtatZip::Introuvable;
    r.message = QStringLiteral("L'archive « %1 » est introuvable.").arg(Natif(nom));
    return false;
  }
  if (!info.isFile()) {
    r.etat = EtatZip::Illisible;
    r.message = QStringLiteral("« %1 » n'est pas un fichier.").arg(Natif(nom));
    return false;
  }
  int code = ZIP_ER_OK;
  archive.z = zip_open(Chemin8(chemin).constData(), ZIP_RDONLY, &code);
  if (archive.z) return true;
  zip_error_t erreur;
  zip_error_init_with_code(&erreur, code);
  switch (code) {
    case ZIP_ER_NOENT: r.etat = EtatZip::Introuvable; break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_MEMORY: r.etat = EtatZip::Illisible; break;
    default: r.etat = EtatZip::Endommage; break;
  }
  r.message =
      r.etat == EtatZip::Endommage
          ? QStringLiteral("L'archive « %1 » est endommagée : %2.").arg(Natif(nom), TexteErreur(&erreur))
          : QStringLiteral("L'archive « %1 » ne peut pas être lue : %2.")
                .arg(Natif(nom), TexteErreur(&erreur));
  zip_error_fini(&erreur);
  return false;
}

bool EstUtf8(const QByteArray& octets) {
  QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString texte = decodeur(octets);
  return !decodeur.hasError();
}

// A member's name. UTF-8 when the archive marks it so (the flag, or the Unicode path field that
// libzip applies); libzip then hands the same bytes back in strict mode. Otherwise code page 850,
// the code page of zip tools on Windows; only archives made on Unix, whose tools store the
// system's own UTF-8 names unmarked, are read as UTF-8 when the bytes are valid UTF-8.
QString NomMembre(zip_t* z, zip_uint64_t index) {
  const char* brut = zip_get_name(z, index, ZIP_FL_ENC_RAW);
  if (!brut) return {};
  const QByteArray octets(brut);
  const char* strict = zip_get_name(z, index, ZIP_FL_ENC_STRICT);
  if (strict && octets == QByteArray(strict)) return QString::fromUtf8(octets);
  zip_uint8_t systeme = ZIP_OPSYS_DOS;
  zip_uint32_t attributs = 0;
  zip_file_get_external_attributes(z, index, 0, &systeme, &attributs);
  if ((systeme == ZIP_OPSYS_UNIX || systeme == ZIP_OPSYS_OS_X) && EstUtf8(octets))
    return QString::fromUtf8(octets);
  return DepuisCp850(octets);
}

QString LitCommentaire(zip_t* z) {
  int longueur = 0;
  const char* brut = zip_get_archive_comment(z, &longueur, ZIP_FL_ENC_RAW);
  if (!brut || longueur <= 0) return {};
  const QByteArray octets(brut, longueur);
  return EstUtf8(octets) ? QString::fromUtf8(octets) : DepuisCp850(octets);
}

// Why a member must not be extracted; empty when it may.
QString RaisonRefus(const QString& nom, quint32 attributs) {
  if (nom.isEmpty()) return QStringLiteral("nom vide");
  if (((attributs >> 16) & kMasqueType) == kTypeLien) return QStringLiteral("lien symbolique");
  for (const QChar c : nom)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return QStringLiteral("caractère de contrôle dans le nom");
  const QString n = CheminLocal(nom);
  if (n.startsWith(QLatin1String("//"))) return QStringLiteral("nom de réseau");
  if (n.startsWith(QLatin1Char('/'))) return QStringLiteral("chemin absolu");
  const bool lettre = n.size() >= 2 && n[0].unicode() < 0x80 && n[0].isLetter() && n[1] == QLatin1Char(':');
  if (lettre) return QStringLiteral("lecteur dans le nom");
  if (n.contains(QLatin1Char(':'))) return QStringLiteral("« : » dans le nom");
  const QStringList parties = n.split(QLatin1Char('/'));
  for (const QString& p : parties)
    if (p == QLatin1String("..")) return QStringLiteral("« .. » dans le nom");
  return {};
}

// A file being extracted: written under a temporary name, renamed once the whole archive is read.
// The file it replaces waits under the name ecarte until every member is in place.
struct Depot {
  QString temporaire;
  QString destination;
  QString nom;
  QString ecarte;
};

void SupprimeDepots(const std::vector<Depot>& depots) {
  for (const Depot& d : depots) QFile::remove(d.temporaire);
}

// Opens a new hidden file in dossier, never over an existing one.
bool OuvreTemporaire(const QString& dossier, QFile& fichier) {
  for (int essai = 0; essai < 20; ++essai) {
    const QString nom = QStringLiteral(".orvalis-%1.tmp")
                            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    fichier.setFileName(AvecSlash(dossier) + nom);
    if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    if (QFileInfo::exists(fichier.fileName())) continue;
    return false;
  }
  return false;
}

// Replaces destination by source in one step (a link there is replaced, not followed). 0 or errno.
int Remplace(const QString& source, const QString& destination) {
  return std::rename(Chemin8(source).constData(), Chemin8(destination).constData()) == 0 ? 0 : errno;
}

// A file, a folder or a link, even a broken one.
bool Existe(const QString& chemin) {
  const QFileInfo info(chemin);
  return info.exists() || info.isSymLink();
}

// "[TAILLE_MAX_DECOMPRESSION]" of the installation settings, in bytes; the default when it is
// missing or not a positive number.
qint64 TailleMaxDecompression() {
  if (DossierRessources.isEmpty()) return kTailleMaxDefaut;
  bool ok = false;
  const QString valeur = LitCleFichier(QStringLiteral("[TAILLE_MAX_DECOMPRESSION]"), FichierParametresAppli());
  const qint64 taille = valeur.trimmed().toLongLong(&ok);
  return ok && taille > 0 ? taille : kTailleMaxDefaut;
}

QString TexteOctets(qint64 n) { return QLocale(QLocale::French).toString(n) + QStringLiteral(" octets"); }

struct Source {
  QString chemin;
  QString nom;
};

// Files of dossier matching filtre, then those of its subfolders, in name order. Hidden files
// (our temporary files among them) and links to folders are left out.
void Collecte(const QString& dossier, const QString& prefixe, bool recurse, const QRegularExpression& filtre,
              QList<Source>& sources) {
  const QDir d(dossier);
  const QFileInfoList fichiers = d.entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& f : fichiers)
    if (f.isFile() && filtre.match(f.fileName()).hasMatch())
      sources.append({f.absoluteFilePath(), prefixe + f.fileName()});
  if (!recurse) return;
  const QFileInfoList dossiers =
      d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& s : dossiers)
    Collecte(s.absoluteFilePath(), prefixe + s.fileName() + QLatin1Char('/'), recurse, filtre, sources);
}

// Adds the file s as member nom; on failure fills r and returns false.
bool AjouteMembre(zip_t* z, const Source& s, const QString& nom, qint32 niveau, const QString& archive,
                  ResultatZip& r) {
  // libzip reads the files only when the archive is written: check now, to name the culprit.
  QFile lecture(s.chemin);
  if (!lecture.open(QIODevice::ReadOnly)) {
    r.etat = EtatZip::Illisible;
    r.message =
        QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2. L'archive « %3 » n'a pas été modifiée.")
            .arg(Natif(s.chemin), lecture.errorString(), Natif(archive));
    return false;
  }
  lecture.close();
  zip_source_t* source = zip_source_file(z, Chemin8(s.chemin).constData(), 0, 0);
  const QByteArray nom8 = nom.toUtf8();
  const zip_int64_t index =
      source ? zip_file_add(z, nom8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
  if (index < 0) {
    if (source) zip_source_free(source);
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral("Le fichier « %1 » ne peut pas être ajouté à l'archive « %2 » : %3.")
                    .arg(Natif(s.chemin), Natif(archive), TexteErreur(zip_get_error(z)));
    return false;
  }
  const auto idx = static_cast<zip_uint64_t>(index);
  if (niveau <= 0)
    zip_set_file_compression(z, idx, ZIP_CM_STORE, 0);
  else
    zip_set_file_compression(z, idx, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(qMin(niveau, 9)));
  return true;
}

// A zip comment holds at most 65535 bytes: a longer one is cut, never in the middle of a character.
void EcritCommentaire(zip_t* z, QString texte) {
  QByteArray octets = texte.toUtf8();
  while (octets.size() > 0xFFFF) {
    texte.chop(1);
    octets = texte.toUtf8();
  }
  zip_set_archive_comment(z, octets.constData(), static_cast<zip_uint16_t>(octets.size()));
}

void MarqueVide(ResultatZip& r, const QString& archive) {
  r.etat = EtatZip::Vide;
  r.message = QStringLiteral("L'archive « %1 » ne contient aucun fichier.").arg(Natif(archive));
}

// Where a member goes: its base name in the target folder. A member left out has no destination,
// and a reason when it is refused rather than just passed over (folder entries).
struct Place {
  QString destination;
  QString base;
  QString raison;
};

Place PlaceMembre(const QString& nom, quint32 attributs, const QString& cible) {
  if (const QString raison = RaisonRefus(nom, attributs); !raison.isEmpty()) return {{}, {}, raison};
  const QString local = CheminLocal(nom);
  if (local.endsWith(QLatin1Char('/'))) return {};  // a folder entry: modules are flat
  const QString base = local.mid(local.lastIndexOf(QLatin1Char('/')) + 1);
  if (base.isEmpty() || base == QLatin1String(".")) return {};
  const QString destination = AvecSlash(cible) + base;
  if (!EstDansDossier(destination, cible)) return {{}, {}, QStringLiteral("hors du dossier de destination")};
  const QFileInfo infoDestination(destination);
  if (infoDestination.isDir() && !infoDestination.isSymLink())
    return {{}, {}, QStringLiteral("un dossier porte ce nom")};
  return {destination, base, {}};
}

// A member to extract: where it goes and what the archive says of it.
struct Choisi {
  zip_uint64_t index = 0;
  QString nom;
  Place place;
  zip_uint8_t systeme = ZIP_OPSYS_DOS;
  zip_uint32_t attributs = 0;
  zip_stat_t stat{};
};

// One extraction: each member is written under a temporary name in the target folder, and all are
// renamed into place only once the whole archive has been read. A damaged member or a failed write
// stops everything and removes what was written.
class Extraction {
 public:
  Extraction(zip_t* z, const QString& archive, const QString& cible, ResultatZip& r, QString& journal)
      : z_(z), archive_(archive), cible_(cible), r_(r), journal_(journal), bloc_(kTailleBloc) {}

  // The members named in noms (all when empty), under their temporary names; false when it stopped.
  bool DeposeMembres(const QStringList& noms);
  // The written members over their destinations, all or none: false, the folder as it was, when
  // one cannot be put in place.
  bool MetEnPlace();
  bool RienDepose() const { return depots_.empty(); }

 private:
  // Refuses, before anything is written, members that say they unpack beyond the limit in all,
  // or one compressed beyond kRatioMax.
  bool VerifieTailles(const std::vector<Choisi>& choisis);
  bool DeposeMembre(const Choisi& choisi);
  // A member libzip cannot open: refused when it is protected or compressed in an unknown way,
  // otherwise the archive is damaged.
  bool MembreIlisible(const QString& nom);
  bool CopieMembre(zip_file_t* membre, QFile& sortie, const Choisi& choisi);
  // Undoes MetEnPlace: removes the first places members moved in, returns the files set aside.
  void Retablit(std::size_t places);
  void Refuse(const QString& nom, const QString& raison);
  bool Abandonne(EtatZip etat, const QString& message);

  zip_t* z_;
  const QString& archive_;
  const QString& cible_;
  ResultatZip& r_;
  QString& journal_;
  std::vector<char> bloc_;
  std::vector<Depot> depots_;
};

bool Extraction::DeposeMembres(const QStringList& noms) {
  std::vector<Choisi> choisis;
  const zip_int64_t n = zip_get_num_entries(z_, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    Choisi c;
    c.index = static_cast<zip_uint64_t>(i);
    c.nom = NomMembre(z_, c.index);
    if (!noms.isEmpty() && !noms.contains(c.nom)) continue;
    zip_file_get_external_attributes(z_, c.index, 0, &c.systeme, &c.attributs);
    c.place = PlaceMembre(c.nom, c.attributs, cible_);
    if (!c.place.raison.isEmpty()) Refuse(c.nom, c.place.raison);
    if (c.place.destination.isEmpty()) continue;
    zip_stat_init(&c.stat);
    // The central directory always gives the sizes: without them the archive is not sound.
    if (zip_stat_index(z_, c.index, 0, &c.stat) != 0 ||
        (c.stat.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) != (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE))
      return Abandonne(EtatZip::Endommage, QStringLiteral("L'archive « %1 » est endommagée (%2 : %3).")
                                               .arg(Natif(archive_), c.nom, TexteErreur(zip_get_error(z_))));
    choisis.push_back(c);
  }
  if (!VerifieTailles(choisis)) return false;
  for (const Choisi& c : choisis)
    if (!DeposeMembre(c)) return false;
  return true;
}

bool Extraction::VerifieTailles(const std::vector<Choisi>& choisis) {
  const qint64 limite = TailleMaxDecompression();
  zip_uint64_t total = 0;
  for (const Choisi& c : choisis) {
    const zip_uint64_t taille = c.stat.size;
    if (taille > static_cast<zip_uint64_t>(limite) - total)
      return Abandonne(EtatZip::TropVolumineux,
                       QStringLiteral("L'archive « %1 » occuperait plus de %2 une fois décompressée : c'est la "
                                      "limite fixée par le réglage [TAILLE_MAX_DECOMPRESSION] des paramètres "
                                      "du logiciel.")
                           .arg(Natif(archive_), TexteOctets(limite)));
    total += taille;
    if (taille > static_cast<zip_uint64_t>(kTailleRatio) &&
        static_cast<double>(taille) > static_cast<double>(kRatioMax) * static_cast<double>(c.stat.comp_size))
      return Abandonne(EtatZip::TropVolumineux,
                       QStringLiteral("Le fichier « %1 » de l'archive « %2 » grossirait plus de %3 fois en "
                                      "étant décompressé (%4) : par prudence, l'archive est refusée.")
                           .arg(c.nom, Natif(archive_), QString::number(kRatioMax),
                                TexteOctets(static_cast<qint64>(taille))));
  }
  return true;
}

bool Extraction::DeposeMembre(const Choisi& c) {
  zip_file_t* membre = zip_fopen_index(z_, c.index, 0);
  if (!membre) return MembreIlisible(c.nom);
  QFile sortie;
  if (!OuvreTemporaire(cible_, sortie)) {
    zip_fclose(membre);
    return Abandonne(EtatZip::EchecEcriture,
                     QStringLiteral("Impossible d'écrire dans le dossier « %1 » : %2.")
                         .arg(Natif(cible_), sortie.errorString()));
  }
  depots_.push_back({sortie.fileName(), c.place.destination, c.place.base, {}});
  if (!CopieMembre(membre, sortie, c)) return false;
  if (c.stat.valid & ZIP_STAT_MTIME)
    sortie.setFileTime(QDateTime::fromSecsSinceEpoch(c.stat.mtime), QFileDevice::FileModificationTime);
  sortie.close();
  // Programs an update brings keep their executable bit.
  if (c.systeme == ZIP_OPSYS_UNIX && ((c.attributs >> 16) & kBitsExecution))
    sortie.setPermissions(sortie.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                          QFileDevice::ExeOther);
  return true;
}

bool Extraction::MembreIlisible(const QString& nom) {
  zip_error_t* erreur = zip_get_error(z_);
  const int code = zip_error_code_zip(erreur);
  if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP ||
      code == ZIP_ER_COMPNOTSUPP) {
    Refuse(nom, TexteErreur(erreur));
    zip_error_clear(z_);
    return true;
  }
  return Abandonne(EtatZip::Endommage, QStringLiteral("L'archive « %1 » est endommagée (%2 : %3).")
                                           .arg(Natif(archive_), nom, TexteErreur(erreur)));
}

// Copies membre into sortie and closes membre; false (everything stopped, sortie closed) when
// writing fails or the member turns out damaged.
bool Extraction::CopieMembre(zip_file_t* membre, QFile& sortie, const Choisi& c) {
  const QString& nom = c.nom;
  const QString& destination = c.place.destination;
  bool ecritOk = true;
  bool tropLong = false;
  zip_uint64_t ecrits = 0;
  zip_int64_t lus = 0;
  while ((lus = zip_fread(membre, bloc_.data(), bloc_.size())) > 0) {
    // The limits were checked on the declared sizes: a member giving more would pass them.
    if (static_cast<zip_uint64_t>(lus) > c.stat.size - ecrits) {
      tropLong = true;
      break;
    }
    ecrits += static_cast<zip_uint64_t>(lus);
    if (sortie.write(bloc_.data(), lus) != lus) {
      ecritOk = false;
      break;
    }
  }
  // A wrong checksum shows at the end of the member, in the last read or in the close.
  QString erreurLecture;
  if (tropLong)
    erreurLecture = QStringLiteral("plus long que la taille annoncée de %1")
                        .arg(TexteOctets(static_cast<qint64>(c.stat.size)));
  if (ecritOk && erreurLecture.isEmpty() && lus < 0) erreurLecture = TexteErreur(zip_file_get_error(membre));
  const int fin = zip_fclose(membre);
  if (ecritOk && erreurLecture.isEmpty() && fin != 0) erreurLecture = TexteErreur(fin, 0, ZIP_ET_NONE);
  if (!ecritOk || !sortie.flush()) {
    const QString raisonEcriture = sortie.errorString();
    sortie.close();
    return Abandonne(EtatZip::EchecEcriture, QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2.")
                                                 .arg(Natif(destination), raisonEcriture));
  }
  if (!erreurLecture.isEmpty()) {
    sortie.close();
    return Abandonne(EtatZip::Endommage, QStringLiteral("L'archive « %1 » est endommagée (%2 : %3).")
                                             .arg(Natif(archive_), nom, erreurLecture));
  }
  return true;
}

bool Extraction::MetEnPlace() {
  // First the files to be replaced go aside, under names reserved in the folder, then the members
  // come in: until the end every old file can still go back.
  std::size_t places = 0;
  const auto renonce = [&](const Depot& d, const QString& raison) {
    Retablit(places);
    return Abandonne(EtatZip::EchecEcriture, QStringLiteral("Le fichier « %1 » ne peut pas être remplacé : %2. "
                                                            "Le dossier est resté tel qu'il était.")
                                                 .arg(Natif(d.destination), raison));
  };
  for (Depot& d : depots_) {
    if (!Existe(d.destination)) continue;  // a second member of the same name finds it gone
    QFile reserve;
    if (!OuvreTemporaire(cible_, reserve)) return renonce(d, reserve.errorString());
    reserve.close();
    if (const int echec = Remplace(d.destination, reserve.fileName()); echec != 0) {
      QFile::remove(reserve.fileName());
      return renonce(d, qt_error_string(echec));
    }
    d.ecarte = reserve.fileName();
  }
  for (; places < depots_.size(); ++places)
    if (const int echec = Remplace(depots_[places].temporaire, depots_[places].destination); echec != 0)
      return renonce(depots_[places], qt_error_string(echec));
  for (const Depot& d : depots_) {
    if (!d.ecarte.isEmpty()) QFile::remove(d.ecarte);
    if (!r_.fichiers.contains(d.nom)) r_.fichiers.append(d.nom);
    journal_ += QStringLiteral("extrait : %1\n").arg(d.nom);
  }
  return true;
}

void Extraction::Retablit(std::size_t places) {
  for (std::size_t i = 0; i < places; ++i) QFile::remove(depots_[i].destination);
  for (const Depot& d : depots_)
    if (!d.ecarte.isEmpty()) Remplace(d.ecarte, d.destination);
}

void Extraction::Refuse(const QString& nom, const QString& raison) {
  r_.refuses.append({nom, raison});
  journal_ += QStringLiteral("refusé : %1 (%2)\n").arg(nom, raison);
}

bool Extraction::Abandonne(EtatZip etat, const QString& message) {
  SupprimeDepots(depots_);
  r_.etat = etat;
  r_.message = message;
  r_.fichiers.clear();
  journal_ += message + QLatin1Char('\n');
  return false;
}

}  // namespace

ResultatZip ArchiveZip::Ouvre(const QString& nom) {
  membres_.clear();
  journal_.clear();
  commentaire_.clear();
  nom_ = nom;
  niveau_ = 5;
  ResultatZip r;
  Archive archive;
  if (OuvreLecture(nom, archive, r)) {
    const zip_int64_t n = zip_get_num_entries(archive.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
      const QString membre = NomMembre(archive.z, static_cast<zip_uint64_t>(i));
      membres_.append(membre);
      journal_ += membre + QLatin1Char('\n');
    }
    commentaire_ = LitCommentaire(archive.z);
  } else if (r.etat != EtatZip::Introuvable) {
    journal_ += r.message + QLatin1Char('\n');
  }
  return r;
}

ResultatZip ArchiveZip::AjouteFichiers(const QString& motif, bool recursif, bool sansDossiers) {
  journal_.clear();
  ResultatZip r;
  const QString local = CheminLocal(motif);
  const qsizetype coupure = local.lastIndexOf(QLatin1Char('/'));
  QString dossier = local.left(coupure + 1);
  QString filtre = local.mid(coupure + 1);
  if (filtre.isEmpty() || filtre == QLatin1String("*.*")) filtre = QStringLiteral("*");
  dossier = ResoutChemin(dossier.isEmpty() ? QStringLiteral(".") : dossier);
  if (!QFileInfo(dossier).isDir()) {
    r.etat = EtatZip::Introuvable;
    r.message = QStringLiteral("Le dossier « %1 » est introuvable.").arg(Natif(dossier));
    return r;
  }

  const QString existante = ResoutChemin(nom_);
  const QString cheminArchive = QFileInfo::exists(existante) ? existante : CheminLocal(nom_);
  const QString archiveAbsolue = QFileInfo(cheminArchive).absoluteFilePath();
  QList<Source> sources;
  Collecte(dossier, QString(), recursif,
           QRegularExpression(QRegularExpression::wildcardToRegularExpression(filtre),
                              QRegularExpression::CaseInsensitiveOption),
           sources);

  int code = ZIP_ER_OK;
  Archive archive;
  archive.z = zip_open(Chemin8(cheminArchive).constData(), ZIP_CREATE, &code);
  if (!archive.z) {
    zip_error_t erreur;
    zip_error_init_with_code(&erreur, code);
    r.etat = code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS ? EtatZip::Endommage : EtatZip::EchecEcriture;
    r.message = QStringLiteral("L'archive « %1 » ne peut pas être ouverte : %2.")
                    .arg(Natif(nom_), TexteErreur(&erreur));
    zip_error_fini(&erreur);
    return r;
  }

  QSet<QString> ajoutes;
  for (const Source& s : sources) {
    if (QFileInfo(s.chemin).absoluteFilePath() == archiveAbsolue) continue;
    const QString nom = sansDossiers ? QFileInfo(s.chemin).fileName() : s.nom;
    if (ajoutes.contains(nom)) {
      // A zip tool cannot hold one name twice; flat extraction would keep only one anyway.
      r.ecartes.append(s.chemin);
      journal_ += QStringLiteral("écarté (nom déjà présent) : %1\n").arg(Natif(s.chemin));
      continue;
    }
    if (!AjouteMembre(archive.z, s, nom, niveau_, nom_, r)) return r;
    ajoutes.insert(nom);
    r.fichiers.append(nom);
    journal_ += QStringLiteral("ajouté : %1\n").arg(nom);
  }
  if (!commentaire_.isEmpty()) EcritCommentaire(archive.z, commentaire_);

  // libzip writes a temporary file beside the archive and renames it over the old one.
  if (zip_close(archive.z) < 0) {
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral("L'archive « %1 » n'a pas pu être écrite : %2.")
                    .arg(Natif(nom_), TexteErreur(zip_get_error(archive.z)));
    return r;
  }
  archive.z = nullptr;
  for (const QString& nom : std::as_const(r.fichiers))
    if (!membres_.contains(nom)) membres_.append(nom);
  return r;
}

ResultatZip ArchiveZip::Extrait(const QString& dossierCible, const QStringList& noms) {
  journal_.clear();
  ResultatZip r;
  if (dossierCible.isEmpty()) {
    r.etat = EtatZip::CibleVide;
    r.message = QStringLiteral("Aucun dossier de destination n'est indiqué.");
    return r;
  }
  Archive archive;
  if (!OuvreLecture(nom_, archive, r)) {
    journal_ += r.message + QLatin1Char('\n');
    return r;
  }
  if (zip_get_num_entries(archive.z, 0) <= 0) {
    MarqueVide(r, nom_);
    return r;
  }
  const QString cible = QFileInfo(ResoutChemin(SansSlash(CheminLocal(dossierCible)))).absoluteFilePath();
  if (!QDir().mkpath(cible) || !QFileInfo(cible).isDir()) {
    r.etat = EtatZip::EchecEcriture;
    r.message = QStringLiteral("Le dossier « %1 » ne peut pas être créé.").arg(Natif(cible));
    return r;
  }

  Extraction extraction(archive.z, nom_, cible, r, journal_);
  if (!extraction.DeposeMembres(noms) || !extraction.MetEnPlace()) return r;
  if (extraction.RienDepose() && r.refuses.isEmpty() && noms.isEmpty()) MarqueVide(r, nom_);
  return r;
}

QString ArchiveZip::Membre(qint32 index) const {
  if (index < 1 || index > NombreMembres()) return {};
  return membres_.at(index - 1);
}

ResultatZip LitMembreZip(const QString& archive, const QString& nom, QByteArray& octets, qint64 tailleMax) {
  octets.clear();
  ResultatZip r;
  Archive a;
  if (!OuvreLecture(archive, a, r)) return r;
  const zip_int64_t n = zip_get_num_entries(a.z, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const QString membre = NomMembre(a.z, index);
    const QString base =
        membre.mid(qMax(membre.lastIndexOf(QLatin1Char('/')), membre.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (base.compare(nom, Qt::CaseInsensitive) != 0) continue;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(a.z, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > static_cast<zip_uint64_t>(tailleMax)) {
      r.etat = EtatZip::TropVolumineux;
      r.message = QStringLiteral("« %1 » de l'archive « %2 » est trop volumineux.").arg(nom, Natif(archive));
      return r;
    }
    zip_file_t* f = zip_fopen_index(a.z, index, 0);
    QByteArray lu(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // A damaged member fails its check when read to the end.
    const zip_int64_t total = f ? zip_fread(f, lu.data(), stat.size) : -1;
    char reste = 0;
    const bool fini = f && total == static_cast<zip_int64_t>(stat.size) && zip_fread(f, &reste, 1) == 0;
    if (f) zip_fclose(f);
    if (!fini) {
      r.etat = EtatZip::Endommage;
      r.message = QStringLiteral("L'archive « %1 » est endommagée (%2).").arg(Natif(archive), nom);
      return r;
    }
    octets = lu;
    return r;
  }
  r.etat = EtatZip::Vide;
  r.message = QStringLiteral("L'archive « %1 » ne contient pas « %2 ».").arg(Natif(archive), nom);
  return r;
}
