/*
 * Keeps a table of document readers by genre, filled by EnregistreLecteur and emptied by
 * RetireLecteurs, and opens documents through it. OuvreDocumentLie takes the genre from the file
 * name, and AfficheConsigne first writes a temporary text document. Both call OuvreLecteurDe and
 * show a warning dialog when no reader answers. AfficheAide bypasses the table and hands its
 * written file to the desktop application.
 */
#include "screen_services/lecteurs.h"

#include <QHash>

#include "archives_transfers/ui/ouverture.h"
#include "text_data/chemins.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// A function-local static, built at the first call.
QHash<QString, OuvreLecteur>& Lecteurs() {
  static QHash<QString, OuvreLecteur> lecteurs;
  return lecteurs;
}

}  // namespace

void EnregistreLecteur(const QString& genre, OuvreLecteur ouvre) {
  // QHash::insert replaces any reader already stored for the same genre.
  Lecteurs().insert(genre, std::move(ouvre));
}
void RetireLecteurs() { Lecteurs().clear(); }

bool OuvreLecteurDe(const QString& genre, const DemandeEcran& demande) {
  // A copy: the reader may register readers while it is open.
  const OuvreLecteur ouvre = Lecteurs().value(genre);
  // For an unknown genre, value() gives an empty std::function, hence false.
  if (!ouvre) return false;
  ouvre(demande);
  return true;
}

QString GenreDocument(const QString& chemin) {
  const QString local = CheminLocal(chemin);
  // Keeps the part after the last '/' of the local path, or the whole path when it has none; e.g.
  // "docs/RTFfiche.rtf" gives "RTFfiche.rtf", so the genre is "RTF".
  const QString nom = local.mid(local.lastIndexOf(QLatin1Char('/')) + 1);
  // The match is case-sensitive, so "txtfiche" gives an empty genre.
  if (nom.startsWith(QLatin1String("TXT"))) return QStringLiteral("TXT");
  if (nom.startsWith(QLatin1String("RTF"))) return QStringLiteral("RTF");
  return {};
}

void OuvreDocumentLie(const QString& chemin, bool dansModule) {
  const QString genre = GenreDocument(chemin);
  if (genre.isEmpty()) return;
  DemandeEcran demande;
  demande.fichier = CheminLocal(chemin);
  demande.pleinEcran = PleinEcranDefaut;
  demande.dansModule = dansModule;
  if (!OuvreLecteurDe(genre, demande))
    Dialogues().Message(TitreAppli, QStringLiteral("Ce document ne peut pas être affiché ici :\n") + chemin,
                        ServiceDialogues::Icone::Avertissement);
}

QString DocumentConsigne(const QString& texte) {
  return QStringLiteral("[AL] 2\r\n[FB] 0\r\n[FC] 0\r\n[FN] 0\r\n[FS] 10\r\n[TEXTE]Consigne||") +
         VersValeur(texte) + QStringLiteral("\r\n[TH] 820\r\n[TW] 600\r\n[TX] 200\r\n[TY] 100\r\n");
}

void AfficheConsigne(const QString& texte, bool pleinEcran) {
  const QString chemin = DossierTampon + QStringLiteral("plr_temp.txt");
  QString erreur;
  // When the write fails, the reader is not opened on whatever plr_temp.txt already holds.
  if (!EcritFichier(chemin, DocumentConsigne(texte), &erreur)) {
    Dialogues().Message(
        TitreAppli, QStringLiteral("La consigne n'a pas pu être préparée dans :\n%1\n%2").arg(chemin, erreur),
        ServiceDialogues::Icone::Avertissement);
    return;
  }
  DemandeEcran demande;
  demande.fichier = chemin;
  demande.pleinEcran = pleinEcran;
  if (!OuvreLecteurDe(QStringLiteral("TXT"), demande))
    Dialogues().Message(TitreAppli, QStringLiteral("La consigne ne peut pas être affichée en grand."),
                        ServiceDialogues::Icone::Avertissement);
}

void AfficheAide(const QString& genre) {
  QString texte = LitCleFichier(QStringLiteral("[") + genre + QStringLiteral("]"),
                                DossierRessources + QStringLiteral("aides.txt"));
  // Each '|' in the key's value becomes a CRLF line break.
  texte.replace(QLatin1Char('|'), CRLF);
  const QString chemin = DossierSorties + QStringLiteral("aide.txt");
  QString erreur;
  if (!EcritFichier(chemin, texte, &erreur)) {
    Dialogues().Message(TitreAppli,
                        QStringLiteral("L'aide n'a pas pu être écrite dans :\n%1\n%2").arg(chemin, erreur),
                        ServiceDialogues::Icone::Avertissement);
    return;
  }
  OuvreAvecApplication(chemin);
}
