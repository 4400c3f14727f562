/*
 * Works out the program's folders from the program folder and the installation settings file,
 * expands and rebuilds the "{App}", "{Mes Documents}" and "{Temp}" folder macros, creates missing
 * folders, and reads or writes single keys of the shared user settings through the tagged-text
 * helpers. InitialiseDossiers must run first: both settings file paths are built from
 * DossierRessources and DossierBilans, which it sets, and LitReglages, QuestionPremierDemarrage
 * and AnnonceDossierBilans use those files afterwards. Failures are reported through Dialogues().
 * Every writability test goes through CheminModifiable, whose check tests may replace.
 */
#include "text_data/reglages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include "text_data/chemins.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

QString FichierParametresAppli() { return DossierRessources + QStringLiteral("param.txt"); }
QString FichierParametresUtilisateurs() { return DossierBilans + QStringLiteral("param.txt"); }

QString FichierParametresAppliReel() {
  const QString fichier = ResoutChemin(FichierParametresAppli());
  // canonicalFilePath is empty when the file does not exist, and the resolved path is then
  // returned as it is.
  const QString reel = QFileInfo(fichier).canonicalFilePath();
  return reel.isEmpty() ? fichier : reel;
}

QString DossierDonneesUtilisateur() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/orvalis/");
}

namespace {

// A function-local static, so the hook exists before its first use whatever the order in which
// global objects start; it stays empty until a test installs one.
std::function<bool(const QString&)>& TestEcriture() {
  static std::function<bool(const QString&)> test;
  return test;
}

}  // namespace

void InstalleTestEcriture(std::function<bool(const QString&)> test) { TestEcriture() = std::move(test); }

bool CheminModifiable(const QString& chemin) {
  if (TestEcriture()) return TestEcriture()(chemin);
  // Folder paths end with "/", so the path goes through SansSlash first; access() gives 0 only
  // when the real user of the process may write it.
  return ::access(QFile::encodeName(SansSlash(chemin)).constData(), W_OK) == 0;
}

bool ParametresAppliModifiables() {
  // The file is replaced through a new file beside it: its folder must be writable too.
  const QString fichier = FichierParametresAppliReel();
  // When the file does not exist yet, only its folder has to be writable.
  return CheminModifiable(QFileInfo(fichier).absolutePath()) &&
         (!QFileInfo::exists(fichier) || CheminModifiable(fichier));
}

QString DossierDocuments() {
  return SansSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

namespace {

// A folder we made for ourselves only: a real folder (not a link), ours, closed to others.
bool DossierPrive(const QString& chemin) {
  const QByteArray c = QFile::encodeName(chemin);
  // EEXIST is accepted so that a folder left by an earlier run is checked below rather than
  // refused.
  if (::mkdir(c.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow a link, so a link to a folder fails S_ISDIR; a folder owned by another
  // user id fails the owner test.
  if (::lstat(c.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  // Any group or other bit, as in mode 0755, is removed; a folder that cannot be closed is
  // refused.
  if ((st.st_mode & 077) != 0 && ::chmod(c.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace

QString DossierTemporaire() {
  // The user id keeps users apart: uid 1000 gets the temp path followed by "/orvalis-1000".
  const QString dansTmp = QDir::tempPath() + QStringLiteral("/orvalis-") + QString::number(::getuid());
  if (DossierPrive(dansTmp)) return dansTmp + QLatin1Char('/');
  // Someone else holds that name: fall back to the user's own cache.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // mkpath makes the cache folder and its parents so that the "tmp" folder can be made inside it.
  QDir().mkpath(cache);
  const QString dansCache = cache + QStringLiteral("/tmp");
  DossierPrive(dansCache);
  return dansCache + QLatin1Char('/');
}

QString RemplaceMacros(const QString& chemin) {
  QString c = chemin;
  // "{App}" here is the program folder, not DossierAppDonnees; the data folder values have their
  // "{App}" replaced before they reach this function.
  c.replace(QStringLiteral("{App}"), SansSlash(DossierApp));
  // The other two macros are expanded only when present, since DossierTemporaire makes its folder
  // at each call.
  if (c.contains(QStringLiteral("{Mes Documents}"))) c.replace(QStringLiteral("{Mes Documents}"), DossierDocuments());
  if (c.contains(QStringLiteral("{Temp}"))) c.replace(QStringLiteral("{Temp}"), DossierTemporaire());
  return c;
}

QString MacrosDepuisChemin(const QString& chemin) {
  // The final "/" lets a path equal to a macro folder match its prefix: with DossierApp "/opt/x/",
  // a local path "/opt/x/bilan" becomes "/opt/x/bilan/", then "{App}/bilan/", and "{App}\bilan\"
  // once the slashes are turned.
  QString c = AvecSlash(CheminLocal(chemin));
  // The first folder that matches wins, so a program kept in the documents folder stays "{App}".
  auto remplaceDebut = [&c](const QString& dossier, const QString& macro) {
    // The size test skips an empty folder: with no documents folder the prefix is just "/", which
    // every absolute path would match.
    if (dossier.size() > 1 && c.startsWith(dossier)) c = macro + c.mid(dossier.size());
  };
  remplaceDebut(AvecSlash(SansSlash(DossierApp)), QStringLiteral("{App}/"));
  remplaceDebut(DossierDocuments() + QLatin1Char('/'), QStringLiteral("{Mes Documents}/"));
  // DossierTemporaire already ends with "/", so this macro carries none, and RemplaceMacros gives
  // the same "/" back.
  remplaceDebut(DossierTemporaire(), QStringLiteral("{Temp}"));
  c.replace(QLatin1Char('/'), QLatin1Char('\\'));
  return c;
}

QString DossierDepuisReglage(const QString& valeur) {
  return AvecSlash(CheminLocal(RemplaceMacros(valeur)));
}

bool CreeDossier(const QString& chemin) {
  const QString c = CheminLocal(chemin);
  QString racine;
  // The root is kept aside and never made: "//srv/partage/a" keeps "//srv/", "/home/a" keeps "/",
  // "C:/a" keeps "C:/", and a relative path has none.
  if (c.startsWith(QStringLiteral("//"))) {
    const qsizetype fin = c.indexOf(QLatin1Char('/'), 2);
    racine = fin < 0 ? c : c.left(fin + 1);
  } else if (c.startsWith(QLatin1Char('/'))) {
    racine = QStringLiteral("/");
  } else if (c.size() >= 3 && c[1] == QLatin1Char(':') && c[2] == QLatin1Char('/')) {
    racine = c.left(3);
  }
  // SkipEmptyParts drops the empty parts left by doubled or final slashes.
  const QStringList parties = c.mid(racine.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString construit = racine;
  for (const QString& p : parties) {
    const QString dossier = construit + p;
    // Existing folders are passed over, and new ones get 0777 less the process umask. The first
    // failure stops the walk and is reported with errno's text; folders made before it stay in
    // place.
    if (!QFileInfo(dossier).isDir() && ::mkdir(QFile::encodeName(dossier).constData(), 0777) != 0) {
      const QString raison = qt_error_string(errno);
      Dialogues().Message(QStringLiteral("Problème !"),
                          QStringLiteral("Une erreur est survenue lors de la tentative de création de :\n") +
                              chemin + QStringLiteral("\n") + raison,
                          ServiceDialogues::Icone::Avertissement);
      return false;
    }
    construit = dossier + QLatin1Char('/');
  }
  return true;
}

QString NomUnique(const QString& dossier, const QString& motif) {
  static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
  // A motif without "?" is returned as it is, without looking in the folder.
  if (!motif.contains(QLatin1Char('?'))) return motif;
  const QString base = AvecSlash(CheminLocal(dossier));
  QString candidat;
  // A million draws cannot all collide unless the folder is full; stop rather than hang.
  for (int essai = 0; essai < 1000000; ++essai) {
    candidat = motif;
    for (QChar& c : candidat)
      if (c == QLatin1Char('?')) c = alphabet[static_cast<int>(std::lround(Hasard().Tirage() * 35.0))];
    const QString chemin = ResoutChemin(base + candidat);
    // The link test catches a dangling link, for which exists() is false.
    if (!QFileInfo(chemin).exists() && !QFileInfo(chemin).isSymLink()) break;
  }
  return candidat;
}

QString TamponDate(const QDateTime& quand) {
  // Only the origin's date is used: whole days come from the two dates and the fraction from the
  // time of day.
  const QDateTime origine(QDate(1899, 12, 30), QTime(0, 0), quand.timeSpec());
  const qint64 jours = origine.date().daysTo(quand.date());
  const double fraction = quand.time().msecsSinceStartOfDay() / 86400000.0;
  // 1 January 1900 at 18:00 gives 2 days plus 0.75, rounded to 3, "3"; 45000.5 rounds away from
  // zero to 45001, "AFC9".
  return QString::number(std::llround(jours + fraction), 16).toUpper();
}

QString ExtraitChamp(const QString& texte, int n) {
  // With "|", an n outside 1..field count gives an empty text: "ABC|x" with n 3 gives "".
  if (!texte.contains(QLatin1Char('|'))) return texte;
  const QStringList champs = texte.split(QLatin1Char('|'));
  return (n >= 1 && n <= champs.size()) ? champs[n - 1] : QString();
}

bool EcritParametre(const QString& cle, const QString& valeur) {
  const QString fichier = FichierParametresUtilisateurs();
  QString erreur;
  // The whole file is read, empty when missing. RemplaceCle replaces the key or appends it, and
  // the file is rewritten whole.
  if (EcritFichier(fichier, RemplaceCle(cle, LitFichier(fichier), valeur), &erreur)) return true;
  Dialogues().Message(TitreAppli,
                      QStringLiteral("Le réglage %1 n'a pas pu être enregistré dans :\n%2\n%3").arg(cle, fichier, erreur),
                      ServiceDialogues::Icone::Avertissement);
  return false;
}

void LitReglages() {
  const QString reglages = LitFichier(FichierParametresUtilisateurs());
  // Only exactly "1" turns an option on; a missing key, "0" or any other value leaves it off.
  PleinEcranDefaut = LitCle(QStringLiteral("[PLEIN_ECRAN]"), reglages) == QLatin1String("1");
  AvecClavier = LitCle(QStringLiteral("[AVEC_CLAVIER]"), reglages) == QLatin1String("1");
  CouleurNormale = AvecClavier ? 0x007060 : 0x0090A0;
  CouleurSurvol = AvecClavier ? 0x0000C0 : 0x006070;
}

QString ReglageRequis(const QString& cle, const QString& titre) {
  // Read from the installation file, not the user's. A key present with an empty value counts as
  // missing, since LitCle returns an empty text for both.
  const QString valeur = LitCleFichier(cle, FichierParametresAppli());
  if (valeur.isEmpty()) {
    Dialogues().Message(titre,
                        QStringLiteral("Le réglage %1 est absent du fichier des paramètres du logiciel :\n%2\n"
                                       "Réinstallez ce fichier ou demandez à l'administrateur de le compléter.")
                            .arg(cle, FichierParametresAppli()),
                        ServiceDialogues::Icone::Avertissement);
  }
  return valeur;
}

void InitialiseDossiers(const QString& dossierProgramme) {
  // DossierApp and DossierRessources are set first because FichierParametresAppli is built from
  // DossierRessources.
  DossierApp = AvecSlash(CheminLocal(dossierProgramme));
  DossierRessources = DossierApp + QStringLiteral("Ressources/");
  const QString parametres = LitFichier(FichierParametresAppli());
  CodeAppli = ExtraitChamp(LitCle(QStringLiteral("[APPLI]"), parametres), 1);
  TitreAppli = LitCle(QStringLiteral("[NOM_APPLI]"), parametres);
  // Installed under /usr the program folder is read-only: what the settings put beside the
  // program goes to the same place under the user's own data folder instead.
  const bool appModifiable = CheminModifiable(DossierApp);
  DossierAppDonnees = appModifiable ? DossierApp : DossierDonneesUtilisateur();
  const auto dossierDonnees = [&parametres](const QString& cle) {
    QString valeur = LitCle(cle, parametres);
    // Replaced here, before DossierDepuisReglage, so "{App}" means DossierAppDonnees;
    // RemplaceMacros would otherwise put the program folder there.
    valeur.replace(QStringLiteral("{App}"), SansSlash(DossierAppDonnees));
    return DossierDepuisReglage(valeur);
  };
  // DossierBilans must be set before FichierParametresUtilisateurs is used below.
  DossierBilans = dossierDonnees(QStringLiteral("[BILAN]"));
  DossierSorties = dossierDonnees(QStringLiteral("[SORTIE]"));
  DossierTampon = dossierDonnees(QStringLiteral("[DECOMPRESSION]"));
  QStringList dossiers{DossierTampon, DossierSorties, DossierBilans};
  // The updater's folder only where the updater can work; a package is updated by its manager.
  if (appModifiable) dossiers << DossierApp + QStringLiteral("MAJ/");
  for (const QString& d : std::as_const(dossiers))
    if (!d.isEmpty() && !QFileInfo(d).isDir()) CreeDossier(d);
  // The shared user settings shipped beside the program are each user's starting settings.
  const QString livres = ResoutChemin(DossierDepuisReglage(LitCle(QStringLiteral("[BILAN]"), parametres)) +
                                      QStringLiteral("param.txt"));
  // Copied only when the program folder is read-only, the two paths differ, the shipped file
  // exists, the user's does not yet, and its folder was made.
  if (!appModifiable && livres != ResoutChemin(FichierParametresUtilisateurs()) && FichierExiste(livres) &&
      !FichierExiste(ResoutChemin(FichierParametresUtilisateurs())) && QFileInfo(DossierBilans).isDir())
    EcritFichier(FichierParametresUtilisateurs(), LitFichier(livres));
}

void QuestionPremierDemarrage() {
  // Any stored answer, "0" or "1", makes the key non-empty, so the question is asked once.
  if (!LitCleFichier(QStringLiteral("[AVEC_CLAVIER]"), FichierParametresUtilisateurs()).isEmpty()) return;
  const bool sansClavier = Dialogues().Question(
      TitreAppli, QStringLiteral("Utilisez-vous un système sans clavier ?\nDans ce cas un clavier virtuel\n"
                                 "s'affichera si nécessaire."));
  // The console service answers false, so without a window "0" is stored.
  EcritParametre(QStringLiteral("[AVEC_CLAVIER]"), sansClavier ? QStringLiteral("1") : QStringLiteral("0"));
}

void AnnonceDossierBilans() {
  // Only results moved to the user's folders; a shared folder is the school's own choice.
  if (DossierAppDonnees.isEmpty() || DossierAppDonnees == DossierApp || !DossierBilans.startsWith(DossierAppDonnees))
    return;
  const QString cle = QStringLiteral("[BILANS_ANNONCES]");
  if (LitCleFichier(cle, FichierParametresUtilisateurs()) == QLatin1String("1")) return;
  Dialogues().Message(
      TitreAppli,
      QStringLiteral("Le dossier du logiciel est protégé en écriture : les comptes et les résultats sont "
                     "enregistrés dans le dossier personnel de cet utilisateur de l'ordinateur :\n%1\n\n"
                     "Pour réunir les résultats de toute l'école dans un dossier commun, le technicien "
                     "indique ce dossier à la clé [BILAN] du fichier :\n%2\n"
                     "qu'il modifie avec les droits d'administrateur.")
          .arg(DossierBilans, FichierParametresAppliReel()),
      ServiceDialogues::Icone::Information);
  // Recorded only after the message has been shown; if the write fails, the message comes again at
  // the next start.
  EcritParametre(cle, QStringLiteral("1"));
}
