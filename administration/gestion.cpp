/*
 * A modal management dialog lists the user accounts on the left with check boxes and edits the
 * current account on the right, beside the switches and the entry points to installation folders
 * and access codes. ChargeComptes fills the list from the account loader, storing each row's file
 * path under kRoleFichier. Selecting a row loads its record through ChargeCompte, and typing sets
 * modifie_ until EnregistreCompte saves the change. Checked rows drive deletion, the two exports
 * and the progress chart. ActualiseCommandes shows or hides buttons according to the checks, the
 * loaded file and the typed fields. OuvreGestion shows the dialog and first asks for new codes
 * while a shipped code is still in clear.
 */
#include "administration/gestion.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "administration/dossiers_install.h"
#include "archives_transfers/ui/ouverture.h"
#include "text_data/reglages.h"
#include "text_data/services.h"
#include "text_data/texte_balise.h"

namespace {

// Item data role holding the account file path. Every selection identifies an account by this
// path, not by the row's shown text.
constexpr int kRoleFichier = Qt::UserRole;
constexpr int kSeriesMax = 12;  // beyond, the chart shows the selection's mean

QString Titre() { return TitreAppli + QStringLiteral(" - Gestion"); }

}  // namespace

// The order matters: Construit creates liste_, saisies_, the check boxes and boutons_, which
// ChargeComptes and ActualiseCommandes then use.
Gestion::Gestion(QWidget* parent) : QDialog(parent) {
  setModal(true);
  setWindowTitle(Titre());
  Construit();
  ChargeComptes();
  ActualiseCommandes();
}

void Gestion::Construit() {
  auto* mise = new QHBoxLayout(this);

  // The accounts.
  auto* utilisateurs = new QGroupBox(QStringLiteral("Utilisateurs"), this);
  auto* miseUtilisateurs = new QVBoxLayout(utilisateurs);
  liste_ = new QListWidget(utilisateurs);
  liste_->setObjectName(QStringLiteral("Liste_Utilisateurs"));
  liste_->setAccessibleName(QStringLiteral("Comptes ; cochez pour sélectionner"));
  liste_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // charge_ mutes this while ChargeComptes clears and refills the list, since that changes the
  // current row along the way.
  connect(liste_, &QListWidget::currentRowChanged, this, [this] {
    if (!charge_) ChargeCompte();
  });
  // itemChanged also fires when a check box changes, so checking a row makes the selection buttons
  // appear.
  connect(liste_, &QListWidget::itemChanged, this, [this] { ActualiseCommandes(); });
  miseUtilisateurs->addWidget(liste_, 1);
  mise->addWidget(utilisateurs, 2);

  // Creates a button and stores it in boutons_ at index i. The list is padded with nulls, so
  // indexes can be filled in any order. Btn(i) later reads from that list.
  auto bouton = [this](int i, const QString& texte, const QString& info) {
    auto* b = new QPushButton(texte, this);
    b->setObjectName(QStringLiteral("Btn%1").arg(i));
    b->setToolTip(info);
    b->setMinimumHeight(44);
    b->setAutoDefault(false);
    while (boutons_.size() <= i) boutons_.append(nullptr);
    boutons_[i] = b;
    return b;
  };
  auto* selections = new QHBoxLayout;
  selections->addWidget(bouton(BtnDeselectionner, QStringLiteral("☐ Tout décocher"), QStringLiteral("Enlever les sélections")));
  selections->addWidget(bouton(BtnSelectionnerGroupe, QStringLiteral("☑ Cocher le groupe"),
                               QStringLiteral("Sélectionner les membres ayant les caractéristiques de ce groupe")));
  miseUtilisateurs->addLayout(selections);
  auto* exports = new QGridLayout;
  exports->addWidget(bouton(BtnSupprimer, QStringLiteral("Supprimer sélectionné(s)"),
                            QStringLiteral("On supprime tous mes membres précédés d'une coche")), 0, 0);
  exports->addWidget(bouton(BtnBilans, QStringLiteral("Bilan(s)"),
                            QStringLiteral("On affiche dans le tableur le bilan de tous les membres cochés")), 0, 1);
  exports->addWidget(bouton(BtnCollecteurs, QStringLiteral("Collecteur(s) d'erreurs"),
                            QStringLiteral("On affiche dans l'éditeur de texte le collecteur d'erreurs de tous les "
                                           "membres sélectionnés.")), 1, 0);
  exports->addWidget(bouton(BtnProgres, QStringLiteral("Progrès"),
                            QStringLiteral("Courbes des réussites et des aides des membres cochés")), 1, 1);
  miseUtilisateurs->addLayout(exports);

  // The current account.
  auto* droite = new QVBoxLayout;
  auto* fiche = new QGroupBox(QStringLiteral("Fiche"), this);
  auto* champs = new QFormLayout(fiche);
  const QList<QPair<QString, QString>> libelles{{QStringLiteral("[ID]"), QStringLiteral("Identifiant* :")},
                                                {QStringLiteral("[MOP]"), QStringLiteral("Mot de passe :")},
                                                {QStringLiteral("[ISA]"), QStringLiteral("Est administrateur/auteur :")},
                                                {QStringLiteral("[GRP]"), QStringLiteral("Groupe :")},
                                                {QStringLiteral("[RSG]"), QStringLiteral("Complément :")}};
  for (int i = 0; i < libelles.size(); ++i) {
    auto* s = new QLineEdit(fiche);
    s->setObjectName(QStringLiteral("Saisie%1").arg(i));
    s->setMinimumHeight(36);
    saisies_.append(s);
    connect(s, &QLineEdit::textEdited, this, [this] {
      modifie_ = true;
      ActualiseCommandes();
    });
    champs->addRow(libelles[i].second, s);
    // The confirmation box and the remove-password check go right after the password row but are
    // not added to saisies_. saisies_ therefore stays indexed by the five tags.
    if (i == ChampMotDePasse) {
      s->setEchoMode(QLineEdit::Password);
      s->setPlaceholderText(QStringLiteral("inchangé"));
      confirmation_ = new QLineEdit(fiche);
      confirmation_->setObjectName(QStringLiteral("Saisie_Confirmation_MotPasse"));
      confirmation_->setEchoMode(QLineEdit::Password);
      confirmation_->setMinimumHeight(36);
      connect(confirmation_, &QLineEdit::textEdited, this, [this] {
        modifie_ = true;
        ActualiseCommandes();
      });
      champs->addRow(QStringLiteral("Confirmation :"), confirmation_);
      sansMotDePasse_ = new QCheckBox(QStringLiteral("Supprimer le mot de passe"), fiche);
      sansMotDePasse_->setObjectName(QStringLiteral("Coche_SansMotDePasse"));
      sansMotDePasse_->setMinimumHeight(36);
      connect(sansMotDePasse_, &QCheckBox::toggled, this, [this] {
        modifie_ = true;
        ActualiseCommandes();
      });
      champs->addRow(QString(), sansMotDePasse_);
    }
  }
  // [ISA] is shown but cannot be edited, and EnregistreCompte never sends it.
  saisies_[ChampISA]->setReadOnly(true);
  nomFichier_ = new QLabel(fiche);
  nomFichier_->setObjectName(QStringLiteral("Etiq_Nomfic"));
  champs->addRow(QStringLiteral("* seul champ obligatoire"), nomFichier_);
  champs->addRow(QString(), bouton(BtnEnregistrer, QStringLiteral("Enregistrer"),
                                   QStringLiteral("Mettre à jour la fiche de cet utilisateur")));
  droite->addWidget(fiche);

  // The switches.
  const QList<QPair<QString, QList<int>>> sections{{QStringLiteral("Inscriptions"), {0, 1}},
                                                   {QStringLiteral("Exercices"), {2, 3, 4}},
                                                   {QStringLiteral("Logiciel"), {5}}};
  // Each section lists indexes into Interrupteurs(). coches_ is padded like boutons_ so that the
  // check for switch i sits at index i.
  for (const auto& [titre, indices] : sections) {
    auto* groupe = new QGroupBox(titre, this);
    auto* miseGroupe = new QVBoxLayout(groupe);
    for (const int i : indices) {
      while (coches_.size() <= i) coches_.append(nullptr);
      const Interrupteur& it = Interrupteurs()[i];
      auto* c = new QCheckBox(it.libelle, groupe);
      c->setObjectName(QStringLiteral("Coche%1").arg(i));
      c->setMinimumHeight(36);
      c->setChecked(InterrupteurActif(it.cle));
      // Each toggle writes its setting at once through FixeInterrupteur, without needing
      // Enregistrer. A failed write only shows a message, and the check stays in its new state.
      connect(c, &QCheckBox::toggled, this, [this, cle = it.cle](bool actif) {
        if (!FixeInterrupteur(cle, actif)) Informe(QStringLiteral("Le réglage n'a pas pu être enregistré."));
      });
      coches_[i] = c;
      miseGroupe->addWidget(c);
    }
    // The installation and codes buttons are added only to the section whose title is "Logiciel".
    if (titre == QLatin1String("Logiciel")) {
      miseGroupe->addWidget(bouton(BtnInstallation, QStringLiteral("Modifier l'installation (réseau, USB...)"),
                                   QStringLiteral("En cas de problème de fonctionnement ou de désir d'optimisation")));
      miseGroupe->addWidget(bouton(BtnCodes, QStringLiteral("Codes d'accès"),
                                   QStringLiteral("Le code de sécurité des administrateurs et le code d'accès FTP")));
    }
    droite->addWidget(groupe);
  }
  droite->addStretch(1);
  // On a small screen the fields and switches scroll; "Quitter" stays in view below them.
  auto* colonne = new QVBoxLayout;
  auto* defilement = new QScrollArea(this);
  defilement->setWidgetResizable(true);
  defilement->setFrameShape(QFrame::NoFrame);
  auto* contenu = new QWidget(defilement);
  contenu->setLayout(droite);
  defilement->setWidget(contenu);
  colonne->addWidget(defilement, 1);
  colonne->addWidget(bouton(BtnQuitter, QStringLiteral("Quitter"), QString()));
  mise->addLayout(colonne, 2);

  connect(Btn(BtnEnregistrer), &QPushButton::clicked, this, [this] { EnregistreCompte(); });
  connect(Btn(BtnSupprimer), &QPushButton::clicked, this, [this] { SupprimeComptes(); });
  connect(Btn(BtnBilans), &QPushButton::clicked, this, [this] { ExporteBilans(); });
  connect(Btn(BtnCollecteurs), &QPushButton::clicked, this, [this] { ExporteCollecteurs(); });
  connect(Btn(BtnProgres), &QPushButton::clicked, this, [this] { MontreProgres(); });
  connect(Btn(BtnSelectionnerGroupe), &QPushButton::clicked, this, [this] { SelectionneGroupe(); });
  connect(Btn(BtnDeselectionner), &QPushButton::clicked, this, [this] {
    for (int i = 0; i < liste_->count(); ++i) liste_->item(i)->setCheckState(Qt::Unchecked);
  });
  // A successful apply in DossiersInstall ends the whole program, so nothing after exec() can be
  // relied on in that case.
  connect(Btn(BtnInstallation), &QPushButton::clicked, this, [this] {
    DossiersInstall dossiers(this);
    dossiers.exec();
  });
  connect(Btn(BtnCodes), &QPushButton::clicked, this, [this] { DemandeCodes(false); });
  connect(Btn(BtnQuitter), &QPushButton::clicked, this, &QDialog::accept);
  // The size is capped at 1100 by 720 and never exceeds the available screen. The scroll area
  // absorbs whatever no longer fits.
  const QRect ecran = screen()->availableGeometry();
  resize(qMin(1100, ecran.width()), qMin(720, ecran.height()));
}

// Replaces comptes_ and the list. The current row is reset to none while charge_ is set, so the
// record fields keep their old content until a row is chosen or the caller clears them.
void Gestion::ChargeComptes() {
  charge_ = true;
  comptes_ = ::ChargeComptes();
  liste_->clear();
  for (const ElementCompte& c : std::as_const(comptes_)) {
    auto* item = new QListWidgetItem(c.texte, liste_);
    item->setData(kRoleFichier, c.fichier);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setSizeHint(QSize(0, 36));
  }
  liste_->setCurrentRow(-1);
  charge_ = false;
}

// Loads the selected row's file into the record, and does nothing when no row is current. fichier_
// remembers which file Enregistrer writes to.
void Gestion::ChargeCompte() {
  QListWidgetItem* item = liste_->currentItem();
  if (!item) return;
  fichier_ = item->data(kRoleFichier).toString();
  nomFichier_->setText(fichier_);
  const FicheCompte f = LitFiche(fichier_);
  // The stored password is never shown: the box starts empty and empty means "unchanged".
  const QStringList valeurs{f.ID, QString(), f.ISA, f.GRP, f.RSG};
  for (int i = 0; i < saisies_.size(); ++i) saisies_[i]->setText(valeurs[i]);
  confirmation_->clear();
  // Signals are blocked so that unchecking here does not set modifie_ through the toggled handler.
  sansMotDePasse_->blockSignals(true);
  sansMotDePasse_->setChecked(false);
  sansMotDePasse_->blockSignals(false);
  // Removing a password is offered only for an account that has one and whose ISA is not "1".
  sansMotDePasse_->setEnabled(f.avecMotDePasse && f.ISA != QLatin1String("1"));
  modifie_ = false;
  ActualiseCommandes();
}

void Gestion::EnregistreCompte() {
  if (fichier_.isEmpty()) return;
  // The change request always carries ID, GRP and RSG. The password part stays at its default
  // unless one of the branches below sets it.
  ModificationCompte m;
  m.ID = saisies_[ChampID]->text();
  m.GRP = saisies_[ChampGRP]->text();
  m.RSG = saisies_[ChampRSG]->text();
  // The remove check overrides anything typed. Otherwise, a non-empty password or confirmation
  // means a new password. Both values are passed on, and no comparison of the two is made here.
  if (sansMotDePasse_->isChecked()) {
    m.motDePasse = ChoixMotDePasse::Supprime;
  } else if (!saisies_[ChampMotDePasse]->text().isEmpty() || !confirmation_->text().isEmpty()) {
    m.motDePasse = ChoixMotDePasse::Nouveau;
    m.nouveau = saisies_[ChampMotDePasse]->text();
    m.confirmation = confirmation_->text();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ResultatGestion r = EnregistreFiche(fichier_, m);
  QApplication::restoreOverrideCursor();
  if (!r.ok) {
    Dialogues().Message(Titre(), r.message, ServiceDialogues::Icone::Avertissement);
    return;
  }
  // The row text is updated without reloading the list, so the checks survive. The ID is trimmed,
  // NFC-normalised, then padded or cut to 20 characters: "Ana" becomes "Ana" followed by 17
  // spaces.
  if (QListWidgetItem* item = liste_->currentItem())
    item->setText(m.ID.trimmed().normalized(QString::NormalizationForm_C).leftJustified(20, QLatin1Char(' '), true));
  Informe(QStringLiteral("Fiche utilisateur enregistrée"));
  // Reloading the record resets modifie_ and the password boxes, which hides Enregistrer again.
  ChargeCompte();
}

// File paths of the checked rows, in list order.
QStringList Gestion::Coches() const {
  QStringList fichiers;
  for (int i = 0; i < liste_->count(); ++i)
    if (liste_->item(i)->checkState() == Qt::Checked) fichiers.append(liste_->item(i)->data(kRoleFichier).toString());
  return fichiers;
}

// The same selection, with each row's shown text kept for naming files and chart curves.
QList<ElementCompte> Gestion::ElementsCoches() const {
  QList<ElementCompte> elements;
  for (int i = 0; i < liste_->count(); ++i)
    if (liste_->item(i)->checkState() == Qt::Checked)
      elements.append({liste_->item(i)->text(), liste_->item(i)->data(kRoleFichier).toString()});
  return elements;
}

void Gestion::SupprimeComptes() {
  const QStringList coches = Coches();
  if (coches.isEmpty()) return;
  const QString question = coches.size() < 2
                               ? QStringLiteral("On efface définitivement l'utilisateur sélectionné ainsi que ses bilans")
                               : QStringLiteral("On efface définitivement tous les utilisateurs sélectionnés ainsi que "
                                                "leurs bilans");
  if (!Dialogues().Question(Titre(), question)) return;
  // The global function returns how many of the checked accounts it kept. The messages below
  // describe those as administrators/authors.
  const int gardes = ::SupprimeComptes(coches);
  // The list is rebuilt and the record cleared, because the current account may be among those
  // deleted.
  ChargeComptes();
  for (QLineEdit* s : std::as_const(saisies_)) s->clear();
  confirmation_->clear();
  nomFichier_->clear();
  fichier_.clear();
  modifie_ = false;
  if (gardes == 1) Informe(QStringLiteral("Un administrateur/auteur ne peut pas être supprimé."));
  if (gardes > 1) Informe(QString::number(gardes) + QStringLiteral(" administrateurs/auteurs ne peuvent pas être supprimés."));
  ActualiseCommandes();
}

// Checks every account the group helper returns for the group typed in the record. It only adds
// checks and never removes existing ones.
void Gestion::SelectionneGroupe() {
  const QStringList membres = ComptesDuGroupe(comptes_, saisies_[ChampGRP]->text());
  for (int i = 0; i < liste_->count(); ++i)
    if (membres.contains(liste_->item(i)->data(kRoleFichier).toString())) liste_->item(i)->setCheckState(Qt::Checked);
}

void Gestion::ExporteBilans() {
  const QStringList coches = Coches();
  if (coches.isEmpty()) return;
  QDir().mkpath(DossierSorties);
  const QString chemin = DossierSorties + QStringLiteral("Export_Bilans.csv");
  // Empty cancel text means no cancel button. The dialog appears only if the export lasts longer
  // than 400 ms.
  QProgressDialog progres(QStringLiteral("Export des bilans…"), QString(), 0, static_cast<int>(coches.size()), this);
  progres.setWindowModality(Qt::WindowModal);
  progres.setMinimumDuration(400);
  QString erreur;
  // The callback moves the bar and handles pending events, but not user input. The window repaints
  // without taking clicks during the export.
  const bool ok = ::ExporteBilans(coches, chemin, &erreur, [&progres](int i, int) {
    progres.setValue(i);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  progres.close();
  if (!ok) {
    Dialogues().Message(Titre(), QStringLiteral("Les bilans n'ont pas pu être exportés : ") + erreur,
                        ServiceDialogues::Icone::Avertissement);
    return;
  }
  // The header, its byte-order mark and the empty lines: nothing more means no result.
  const qint64 entete = 3 + QStringLiteral("Nom\tDate\tCours\tModule\tDurée\tA trouver\tTrouvés\tErreurs\tAides\tTerminés\tPassés\r\n").toUtf8().size();
  // Worked example: with 3 checked accounts, the file must exceed the header size plus 6 plus 10
  // bytes to be opened. Otherwise it counts as holding no result.
  if (QFileInfo(chemin).size() > entete + 2 * coches.size() + 10)
    OuvreAvecApplication(chemin);
  else
    Informe(QStringLiteral("Pas de bilan pour l'instant"));
}

void Gestion::ExporteCollecteurs() {
  const QList<ElementCompte> coches = ElementsCoches();
  if (coches.isEmpty()) return;
  QDir().mkpath(DossierSorties);
  const QString chemin = DossierSorties + QStringLiteral("Export_Collecteurs.txt");
  QString erreur;
  if (!::ExporteCollecteurs(coches, chemin, &erreur)) {
    Dialogues().Message(Titre(), QStringLiteral("Les collecteurs n'ont pas pu être exportés : ") + erreur,
                        ServiceDialogues::Icone::Avertissement);
    return;
  }
  // The threshold is 10 bytes plus 2 per checked account, for example 16 bytes for 3 accounts. At
  // or below it, the export counts as empty.
  if (QFileInfo(chemin).size() <= 10 + 2 * coches.size())
    Informe(QStringLiteral("Pas de collecteur d'erreurs pour l'instant"));
  else
    OuvreAvecApplication(chemin);
}

void Gestion::MontreProgres() {
  const QList<ElementCompte> coches = ElementsCoches();
  if (coches.isEmpty()) return;
  auto* graphique = new QChart;
  graphique->setTitle(QStringLiteral("Part des éléments trouvés par leçon, et demandes d'aide"));
  auto* axeX = new QDateTimeAxis;
  axeX->setFormat(QStringLiteral("dd/MM/yyyy"));
  axeX->setTitleText(QStringLiteral("Date"));
  auto* axeY = new QValueAxis;
  axeY->setRange(0, 100);
  axeY->setLabelFormat(QStringLiteral("%d %%"));
  axeY->setTitleText(QStringLiteral("Trouvés"));
  auto* axeAides = new QValueAxis;
  axeAides->setLabelFormat(QStringLiteral("%d"));
  axeAides->setTitleText(QStringLiteral("Aides demandées"));
  graphique->addAxis(axeX, Qt::AlignBottom);
  graphique->addAxis(axeY, Qt::AlignLeft);
  graphique->addAxis(axeAides, Qt::AlignRight);

  // One curve per account while they can be told apart; beyond, the selection's mean per day.
  const bool moyenne = coches.size() > kSeriesMax;
  QMap<QDate, QPair<int, int>> parJour;  // found, to find
  QMap<QDate, int> aidesParJour;
  QDateTime premier, dernier;
  // Starts at 1 so the help axis keeps a non-zero range even when no help was asked.
  int aidesMax = 1;
  auto etend = [&](const QDateTime& t) {
    if (!premier.isValid() || t < premier) premier = t;
    if (!dernier.isValid() || t > dernier) dernier = t;
  };
  for (const ElementCompte& c : coches) {
    const QList<PointProgres> points = ProgresCompte(c.fichier);
    auto* serie = new QLineSeries;
    serie->setName(c.texte.trimmed());
    serie->setPointsVisible(true);
    for (const PointProgres& p : points) {
      // Help counts are added for every point, including those with nothing to find. The
      // percentage curves skip those points to avoid dividing by zero.
      aidesParJour[p.date] += p.aides;
      if (p.aTrouver <= 0) continue;
      // Every point sits at noon of its day, so points from different accounts line up on the date
      // axis.
      const QDateTime t(p.date, QTime(12, 0));
      etend(t);
      // Percentage found: for example, 7 found out of 10 to find gives 70.
      serie->append(t.toMSecsSinceEpoch(), 100.0 * p.trouves / p.aTrouver);
      parJour[p.date].first += p.trouves;
      parJour[p.date].second += p.aTrouver;
    }
    // In mean mode the series only served to collect day totals, and an empty series would add a
    // useless legend entry. In either case it is deleted before the chart takes ownership of it.
    if (moyenne || serie->count() == 0) {
      delete serie;
      continue;
    }
    graphique->addSeries(serie);
    serie->attachAxis(axeX);
    serie->attachAxis(axeY);
  }
  // The mean pools the day's totals rather than averaging accounts. Example: 3 of 4 and 1 of 6 on
  // one day give 4/10 = 40, while averaging 75 and about 16.7 would give about 45.8.
  if (moyenne) {
    auto* serie = new QLineSeries;
    serie->setName(QStringLiteral("Moyenne des %1 comptes").arg(coches.size()));
    serie->setPointsVisible(true);
    for (auto it = parJour.cbegin(); it != parJour.cend(); ++it)
      if (it.value().second > 0)
        serie->append(QDateTime(it.key(), QTime(12, 0)).toMSecsSinceEpoch(), 100.0 * it.value().first / it.value().second);
    graphique->addSeries(serie);
    serie->attachAxis(axeX);
    serie->attachAxis(axeY);
  }
  // A single dashed curve on the right axis shows the help requests of all checked accounts,
  // summed per day.
  auto* aides = new QLineSeries;
  aides->setName(QStringLiteral("Aides demandées (toutes)"));
  QPen trait(QColor(0x80, 0x00, 0x00));
  trait.setStyle(Qt::DashLine);
  trait.setWidth(2);
  aides->setPen(trait);
  for (auto it = aidesParJour.cbegin(); it != aidesParJour.cend(); ++it) {
    const QDateTime t(it.key(), QTime(12, 0));
    etend(t);
    aides->append(t.toMSecsSinceEpoch(), it.value());
    aidesMax = qMax(aidesMax, it.value());
  }
  graphique->addSeries(aides);
  aides->attachAxis(axeX);
  aides->attachAxis(axeAides);
  axeAides->setRange(0, aidesMax);
  // With no valid date the axis keeps its default range. Otherwise it gets one day of margin on
  // each side.
  if (premier.isValid()) axeX->setRange(premier.addDays(-1), dernier.addDays(1));

  QDialog fenetre(this);
  fenetre.setWindowTitle(TitreAppli + QStringLiteral(" - Progrès"));
  auto* mise = new QVBoxLayout(&fenetre);
  // The view takes ownership of the chart, so both are destroyed with the dialog on the stack when
  // this function returns.
  auto* vue = new QChartView(graphique, &fenetre);
  vue->setObjectName(QStringLiteral("Graphique"));
  vue->setRenderHint(QPainter::Antialiasing);
  vue->setAccessibleName(graphique->title());
  mise->addWidget(vue, 1);
  auto* boutons = new QHBoxLayout;
  auto* image = new QPushButton(QStringLiteral("Enregistrer l'image"), &fenetre);
  image->setObjectName(QStringLiteral("Btn_Image"));
  image->setMinimumHeight(44);
  auto* fermer = new QPushButton(QStringLiteral("Fermer"), &fenetre);
  fermer->setMinimumHeight(44);
  boutons->addStretch(1);
  boutons->addWidget(image);
  boutons->addWidget(fermer);
  mise->addLayout(boutons);
  connect(fermer, &QPushButton::clicked, &fenetre, &QDialog::accept);
  // Grabs the view as an image and saves it as Progres.png in DossierSorties, replacing any
  // earlier file of that name.
  connect(image, &QPushButton::clicked, &fenetre, [this, vue] {
    QDir().mkpath(DossierSorties);
    const QString chemin = DossierSorties + QStringLiteral("Progres.png");
    if (vue->grab().save(chemin))
      Informe(QStringLiteral("Le graphique est enregistré dans ") + QDir::toNativeSeparators(chemin));
    else
      Dialogues().Message(Titre(), QStringLiteral("Le graphique n'a pas pu être enregistré."),
                          ServiceDialogues::Icone::Avertissement);
  });
  fenetre.resize(900, 560);
  fenetre.exec();
}

// premiere is true only when called from OuvreGestion while a code is still in clear. The Codes
// button passes false.
void Gestion::DemandeCodes(bool premiere) {
  const QList<QPair<QString, QString>> codes{
      {QStringLiteral("[CODE_SECURITE]"), QStringLiteral("le code de sécurité que les administrateurs/auteurs donnent "
                                                         "pour s'inscrire")},
      {QStringLiteral("[CODE_ACCES_FTP]"), QStringLiteral("le code d'accès aux paramètres FTP")}};
  // An installed program's settings belong to the technician: asking at every visit would only
  // nag, so the first visit says once who changes them, and where.
  if (!ParametresAppliModifiables()) {
    // A "1" under this key in the user settings records that the first-visit notice was already
    // shown, so it appears once per user. The Codes button still shows it every time.
    const QString dejaDit = QStringLiteral("[CODES_SIGNALES]");
    if (premiere && LitCleFichier(dejaDit, FichierParametresUtilisateurs()) == QLatin1String("1")) return;
    Dialogues().Message(
        Titre(),
        (premiere ? QStringLiteral("Cette installation garde encore les codes livrés avec le logiciel.\n") : QString()) +
            QStringLiteral("Le fichier des paramètres du logiciel ne peut pas être modifié depuis cette session :\n%1\n"
                           "Le technicien y change les codes [CODE_SECURITE] et [CODE_ACCES_FTP] avec les droits "
                           "d'administrateur.")
                .arg(FichierParametresAppliReel()),
        ServiceDialogues::Icone::Avertissement);
    if (premiere) EcritParametre(dejaDit, QStringLiteral("1"));
    return;
  }
  for (const auto& [cle, nom] : codes) {
    // On the first visit, only the codes still in clear are asked for. From the button, both codes
    // are offered in turn.
    if (premiere && !CodeEnClair(cle)) continue;
    const QString invite = (premiere ? QStringLiteral("Cette installation garde encore le code livré avec le logiciel. ")
                                     : QString()) +
                           QStringLiteral("Choisissez ") + nom + QStringLiteral(" (au moins 4 caractères) :");
    const std::optional<QString> nouveau = Dialogues().Saisie(Titre(), invite, true);
    // Cancel or an empty entry skips this code and moves on to the next one.
    if (!nouveau || nouveau->isEmpty()) continue;
    const std::optional<QString> confirme = Dialogues().Saisie(Titre(), QStringLiteral("Confirmez ce code :"), true);
    if (!confirme) continue;
    if (*confirme != *nouveau) {
      Dialogues().Message(Titre(), QStringLiteral("Le code et sa confirmation sont différents : rien n'a changé."),
                          ServiceDialogues::Icone::Avertissement);
      continue;
    }
    QString erreur;
    if (ChangeCode(cle, *nouveau, &erreur))
      Informe(QStringLiteral("Le nouveau code est enregistré."));
    else
      Dialogues().Message(Titre(), erreur, ServiceDialogues::Icone::Avertissement);
  }
}

// Enregistrer needs a loaded file, a non-blank ID and an edit since the last load. The selection
// buttons need at least one check. Group selection needs a group typed in the record.
void Gestion::ActualiseCommandes() {
  const bool coche = !Coches().isEmpty();
  Btn(BtnEnregistrer)->setVisible(!fichier_.isEmpty() && !saisies_[ChampID]->text().trimmed().isEmpty() && modifie_);
  for (const int i : {BtnSupprimer, BtnBilans, BtnCollecteurs, BtnDeselectionner, BtnProgres}) Btn(i)->setVisible(coche);
  Btn(BtnSelectionnerGroupe)->setVisible(!saisies_[ChampGRP]->text().trimmed().isEmpty());
}

void Gestion::Informe(const QString& texte) { Dialogues().Message(Titre(), texte, ServiceDialogues::Icone::Information); }

void OuvreGestion(QWidget* parent) {
  // The dialog lives on the stack, and exec() below blocks until it closes.
  Gestion gestion(parent);
  // Shown before exec() so that any code prompts open with the dialog already on screen behind
  // them.
  gestion.show();
  // A new installation still holds the codes it shipped with: they are changed before anything else.
  if (CodeEnClair(QStringLiteral("[CODE_SECURITE]")) || CodeEnClair(QStringLiteral("[CODE_ACCES_FTP]")))
    gestion.DemandeCodes(true);
  gestion.exec();
}
