/*
 * Implements the test doubles declared beside it. DialoguesTest logs every dialog call and takes
 * each answer from the front of its queue, falling back to a refusal or a cancel once the queue is
 * empty. ProgrammeTest lays out a program folder in a temporary folder and points the folder
 * globals at it. MediaTest writes each sound call as a text line. Octets and EcritOctets read and
 * write raw bytes.
 */
#include "tests/aide_tests/services_test.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "text_data/reglages.h"
#include "text_data/texte_balise.h"

void DialoguesTest::Message(const QString& titre, const QString& texte, Icone icone) {
  messages.append({titre, texte, icone});
}

bool DialoguesTest::Question(const QString& titre, const QString& texte) {
  // Every question is logged with the Information icon, whatever it asks, so tests can tell
  // questions from messages only by the list they land in.
  questions.append({titre, texte, Icone::Information});
  // An exhausted queue answers false, so a test that queues nothing sees every yes/no question
  // refused.
  if (reponses.empty()) return false;
  const bool r = reponses.front();
  reponses.pop_front();
  return r;
}

std::optional<QString> DialoguesTest::Saisie(const QString& titre, const QString& invite, bool) {
  questions.append({titre, invite, Icone::Information});
  if (saisies.empty()) return std::nullopt;
  const QString r = saisies.front();
  saisies.pop_front();
  // A null QString in the queue stands for a cancel and gives nullopt, while an empty but non-null
  // string is returned as a real, empty answer.
  if (r.isNull()) return std::nullopt;
  return r;
}

std::optional<bool> DialoguesTest::QuestionAnnulable(const QString& titre, const QString& texte) {
  questions.append({titre, texte, Icone::Information});
  if (reponsesAnnulables.empty()) return std::nullopt;
  const std::optional<bool> r = reponsesAnnulables.front();
  reponsesAnnulables.pop_front();
  return r;
}

QString DialoguesTest::ChoisitFichier(const QString& titre, const QString& dossier, const QString& filtre) {
  // The filter, not a prompt, is logged as the question's text. The folder and filter are also
  // kept in their own lists, so a test can check where the dialog opened.
  questions.append({titre, filtre, Icone::Information});
  dossiersOuverts.append(dossier);
  filtres.append(filtre);
  // No queued file means a cancelled dialog, which is reported as an empty string.
  if (fichiers.empty()) return {};
  const QString r = fichiers.front();
  fichiers.pop_front();
  return r;
}

ProgrammeTest::ProgrammeTest(const QString& parametres) {
  // Test mode makes QStandardPaths give test locations instead of the user's real ones.
  QStandardPaths::setTestModeEnabled(true);
  QDir(racine.path()).mkpath(QStringLiteral("Ressources"));
  // Only a null argument picks these defaults. An empty but non-null text writes an empty
  // param.txt.
  const QString texte = parametres.isNull()
                            ? QStringLiteral("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
                                             "[SORTIE]{App}\\sorties\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n")
                            : parametres;
  // The settings file is written before InitialiseDossiers runs on the root, so it is already
  // there when the folders are set.
  EcritFichier(racine.path() + QStringLiteral("/Ressources/param.txt"), texte);
  InitialiseDossiers(racine.path());
}

QByteArray Octets(const QString& chemin) {
  QFile f(chemin);
  // A file that cannot be opened gives an empty array, the same as an empty file.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcritOctets(const QString& chemin, const QByteArray& octets) {
  QFile f(chemin);
  // WriteOnly truncates an existing file. A failed open writes nothing and reports nothing.
  if (f.open(QIODevice::WriteOnly)) f.write(octets);
}

void MediaTest::JoueMedia(const QString& chemin) { appels << QStringLiteral("JoueMedia(%1)").arg(chemin); }
void MediaTest::ArreteMedias() { appels << QStringLiteral("ArreteMedias()"); }
void MediaTest::JoueSon(const QString& chemin) { appels << QStringLiteral("JoueSon(%1, false)").arg(chemin); }
void MediaTest::JoueSonPuis(const QString& chemin, std::function<void()> fin) {
  appels << QStringLiteral("JoueSon(%1, true)").arg(chemin);
  // The continuation runs at once, inside the call, so code waiting for the sound's end goes on
  // straight away. A null continuation is skipped.
  if (fin) fin();
}
