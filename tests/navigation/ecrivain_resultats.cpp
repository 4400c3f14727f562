// Test writer: appends result lines to a pupil's account exactly as the module runner does, so
// that the tests can kill it at any moment, run two at once, or run it on a full disk.
//
//   ecrivain_resultats BILANS SORTIES COMPTE ID NOMBRE [--limite-taille OCTETS]
//   ecrivain_resultats BILANS SORTIES --attente-seulement
//
// After each append that succeeded: "ecrit ID N" on stdout, flushed at once, so that what a
// killed writer reported is known. After a refused one: "refuse ID N". Messages go to stderr.
// --limite-taille: no file larger than OCTETS can be written (RLIMIT_FSIZE), as on a full disk.
// --attente-seulement: only what a new start of the program does with the pending results.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <optional>

#include "navigation/resultats.h"
#include "tests/navigation/lignes_ecrivain.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"

namespace {

// No one answers: messages are printed, questions get "Non".
class DialoguesSansReponse : public ServiceDialogues {
 public:
  void Message(const QString& titre, const QString& texte, Icone) override {
    std::fprintf(stderr, "%s\n%s\n", titre.toUtf8().constData(), texte.toUtf8().constData());
    std::fflush(stderr);
  }
  bool Question(const QString& titre, const QString& texte) override {
    Message(titre, texte, Icone::Information);
    return false;
  }
  std::optional<QString> Saisie(const QString& titre, const QString& invite, bool) override {
    Message(titre, invite, Icone::Information);
    return std::nullopt;
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage : ecrivain_resultats BILANS SORTIES COMPTE ID NOMBRE [--limite-taille OCTETS]\n"
               "        ecrivain_resultats BILANS SORTIES --attente-seulement\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 4) return Usage();
  DialoguesSansReponse dialogues;
  InstalleDialogues(&dialogues);
  TitreAppli = QStringLiteral("Orvalis");
  DossierBilans = AvecSlash(args[1]);
  DossierSorties = AvecSlash(args[2]);

  if (args[3] == QLatin1String("--attente-seulement")) {
    EcritResultatsEnAttente();
    InstalleDialogues(nullptr);
    return 0;
  }
  if (args.size() != 6 && !(args.size() == 8 && args[6] == QLatin1String("--limite-taille"))) return Usage();
  const QString compte = args[3], id = args[4];
  bool ok = false;
  const int nombre = args[5].toInt(&ok);
  if (!ok || nombre < 0) return Usage();
  if (args.size() == 8) {
    const rlim_t limite = args[7].toULongLong(&ok);
    if (!ok) return Usage();
    // The write then fails with EFBIG instead of killing the process, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit r{limite, limite};
    if (::setrlimit(RLIMIT_FSIZE, &r) != 0) {
      std::perror("setrlimit");
      return 3;
    }
  }

  for (int n = 0; n < nombre; ++n) {
    const bool ecrit = AjouteLigneCompte(compte, QStringLiteral(".txt"), LigneEcrivain(id, n));
    std::printf("%s %s %d\n", ecrit ? "ecrit" : "refuse", id.toUtf8().constData(), n);
    std::fflush(stdout);
  }
  InstalleDialogues(nullptr);
  return 0;
}
