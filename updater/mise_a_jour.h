#pragma once

#include <QString>
#include <QStringList>

// Renovar's work in its program folder (DossierProg): once per period, while the main program is
// closed, download the new update archives from the FTP server of "Ressources/FTP/rw_ftp.dat",
// check their signatures, run the installation script of each and keep a yearly history in "MAJ/".

// Waits and time limits of a run; tests shorten them.
struct DelaisMaj {
  int attenteProgrammeMs = 30000;  // how long the main program may take to end
  int connexionMs = 15000;         // FTP connection, TLS included
  int silenceMaxS = 30;            // a server silent this long ends the transfer
};

// The names of a remote listing to download, in listing order: not downloaded yet (no line of
// telechargees begins with the name, without regard to case) and beginning with the prefix "E-"
// (without regard to case). A signature "X.sig" comes with its file, never on its own. Names
// that are not bare file names go to refuses.
QStringList ChoisitCandidats(const QStringList& listing, const QStringList& telechargees, QStringList* refuses);

class MiseAJour {
 public:
  enum class Fin { Faite, AutreInstance, PeriodeEnCours, ProgrammeEnCours };

  explicit MiseAJour(const QString& dossierProg, DelaisMaj delais = {});

  // The whole run: one instance, the period of "bilan/Coordonnees.dat", the main program closed,
  // then Telecharge, Installe and the date of the next run.
  Fin Execute();

  // New archives (and their signatures) from the server into "MAJ/"; "MAJ_Telechargees.dat".
  void Telecharge();
  // The archives of dossier not installed yet, in name order; "MAJ_Installees.dat".
  void Installe(const QString& dossier);

  void EcritHistorique(const QString& texte);
  QString FichierHistorique() const;
  QString DossierMaj() const { return dossierMaj_; }

 private:
  enum class Verification { Verifiee, NonVerifiee, Refusee };

  QString Reglage(const QString& cle) const;
  bool PeriodeEcoulee() const;
  bool AttendProgrammePrincipal() const;
  void EcritProchaineDate();

  bool RecupereAvecSignature(class SessionFtp& session, const QString& nom, const QString& signature,
                             QString* erreur);
  void OublieTelechargement(const QString& nom);

  Verification VerifieArchive(const QString& dossier, const QString& nom);
  bool InstalleArchive(const QString& dossier, const QString& nom);
  bool SupprimeSelonScript(const QString& ligne);
  bool InstalleSelonScript(const QString& ligne);
  void NoteRenovarB(const QString& destination);
  void RefuseChemin(const QString& valeur);

  bool EffaceFichier(const QString& chemin);
  bool CopieFichier(const QString& source, const QString& destination);
  bool CreeDossierMaj(const QString& chemin);

  QString dossierProg_;
  QString dossierMaj_;
  QString dossierTampon_;
  QString dossierBilan_;
  QString parametres_;
  DelaisMaj delais_;
  bool verifiee_ = false;
};
