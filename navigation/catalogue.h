#pragma once

#include <QList>
#include <QString>

// The course store (DossierApp + "Bases/"), the lessons of a course and running one of them.

// One entry of a course or lesson list: the title padded or cut to 80 characters, as shown, and
// what the entry stands for (course folder path, or archive file name), kept apart from the
// text so that a title holding "|" cannot select the wrong one.
struct EntreeListe {
  QString texte;
  QString donnee;
};

// The courses whose "descr.txt" is not empty, sorted by title without regard to case or accents
// (then by folder); donnee is the course folder's full path without a final "/".
QList<EntreeListe> ChargeCours();
// Makes the course of a course entry the current one: DossierCours = its folder + "/".
void ChoisitCours(const EntreeListe& cours);
// The lessons of DossierCours + "mod/index.txt", sorted; an index line without a title is told
// ("Problème sur le fichier " + file name) and listed all the same; a line whose file name is not a
// bare name is told and left out. donnee is the archive's file name.
QList<EntreeListe> ChargeLecons();
// Makes a new course for the signed-in author; its folder name, or empty on failure.
QString CreeCours(const QString& titre);
// Unpacks the lesson archive (a file name of DossierCours + "mod/") into DossierTampon and runs it.
// An archive that is missing, damaged, empty, not fully unpacked or without its "script.dat" is
// told and not run, so that no empty result is recorded. True when the module ran.
bool LanceLecon(const QString& archive);
