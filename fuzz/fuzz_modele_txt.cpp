// The text document reader ("TXT_" files) as LecteurTXT shows one: the document's keys, its lines,
// font, colour and places, its media; and the summary of a result record.

#include <QFont>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz/outils_fuzz.h"
#include "players/txt/modele_txt.h"
#include "screen_services/outils_ecran.h"
#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

namespace {

// The folder the TXT_ file is written to; LLVMFuzzerInitialize also makes it the buffer folder, so
// media named by a module file resolve beside it.
QString Dossier() { return fuzz::Dossier() + QStringLiteral("exo/"); }

// Every layout rectangle derived from the document's keys must have finite coordinates; a NaN or
// infinity from a size or place key fails here.
void VerifieRect(const QRectF& r) {
  VERIFIE_FUZZ(std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Prepare(true);
  QDir().mkpath(Dossier());
  QDir().mkpath(fuzz::Dossier() + QStringLiteral("cours/img"));
  // DossierTampon and DossierCours are the two roots the image paths are checked against below;
  // both are set once, before any input.
  DossierTampon = Dossier();
  DossierCours = fuzz::Dossier() + QStringLiteral("cours/");
  // Real media files, so that image and sound keys naming them resolve to existing paths.
  fuzz::CreeMedias(Dossier(), {"son.wav", "image.png"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The draws restart for each input, so a failing input replays the same way.
  fuzz::Prepare(true).hasard.Recommence();
  const QString fichier = Dossier() + QStringLiteral("TXT_fuzz.txt");
  const QString contenu = fuzz::LitCommeFichier(fichier, data, size);

  const DocumentTexte d = DocumentTexte::Lit(contenu);
  const QString dossier = DossierDocument(fichier);
  VERIFIE_FUZZ(dossier == Dossier());
  // Both the module case (buffer folder) and the course case are tried: an image path may be
  // empty, but otherwise it starts with the root for its case.
  for (const bool dansModule : {true, false}) {
    const QString image = CheminImage(d.image, dansModule);
    VERIFIE_FUZZ(image.isEmpty() || image.startsWith(dansModule ? DossierTampon : DossierCours));
  }
  const QString son = CheminSon(dossier, d.son);
  VERIFIE_FUZZ(son.isEmpty() || son.startsWith(dossier));

  const QStringList lignes = d.Lignes();
  // Each "|" in the text starts a new line: "a|b|c" gives three lines, and an empty text gives
  // none.
  VERIFIE_FUZZ(d.texte.isEmpty() ? lignes.isEmpty() : lignes.size() == d.texte.count(QLatin1Char('|')) + 1);
  d.TexteAffiche();
  d.Police();
  VERIFIE_FUZZ(d.Points() > 0);
  d.Couleur();
  d.Alignement();
  // A fixed screen-sized frame; the rectangles computed in it are only checked for finite values.
  const QRectF cadre(5, 40, 990, 420);
  VerifieRect(d.RectTexte(cadre));
  VerifieRect(d.RectImage(cadre));
  const QFont police = PoliceEcran(d.fn, d.Points(), d.Gras(), 1.0);
  // A font built from the document's font name, point size and weight at scale 1.0 must end up
  // with a positive pixel size.
  VERIFIE_FUZZ(police.pixelSize() > 0);

  // The same bytes as a result record shown by the summary.
  TexteBilan(contenu);
  return 0;
}
