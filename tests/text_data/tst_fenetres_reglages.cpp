#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "brouilleur.h"
#include "chemins.h"
#include "choix_dossier.h"
#include "dossiers_install.h"
#include "fenetre_info.h"
#include "param_cours.h"
#include "reglages.h"
#include "services_test.h"
#include "texte_balise.h"

namespace {

// The key of these tests: any value of "[CLE_COURS]" must work, not only the installed one.
const QString CleEssai = QStringLiteral("cle-essai");

QString Parametres(bool avecCleCours = true) {
  return QStringLiteral("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\bilan\\\r\n"
                        "[SORTIE]{Mes Documents}\\VELDOMAR\\VELD\\\r\n[DECOMPRESSION]{App}\\tampon\\\r\n") +
         (avecCleCours ? QStringLiteral("[CLE_COURS]") + CleEssai + CRLF : QString()) +
         QStringLiteral("[CODE_SECURITE]1234\r\n");
}

template <typename T>
T* Trouve(QWidget& fenetre, const QString& nom) {
  T* w = fenetre.findChild<T*>(nom);
  if (!w) qFatal("missing widget %s", qPrintable(nom));
  return w;
}

void Clique(QWidget& fenetre, const QString& nom) { Trouve<QPushButton>(fenetre, nom)->click(); }

QStringList Saisies(QWidget& fenetre) {
  QStringList s;
  for (int i = 0; i < 3; ++i) s << Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i))->text();
  return s;
}

}  // namespace

class TstFenetresReglages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    InstalleChoixDossier({});
    InstalleFinProgramme({});
    DossierCours.clear();
  }

  // ---- Start-up notice ----

  void infoMontreLeTexteEtSEfface_data() {
    QTest::addColumn<QString>("nom");
    QTest::newRow("info.txt") << "info.txt";
    QTest::newRow("name in another case") << "Info.TXT";
  }
  void infoMontreLeTexteEtSEfface() {
    QFETCH(QString, nom);
    ProgrammeTest prog;
    DialoguesTest dialogues;
    const QString fichier = DossierRessources + nom;
    EcritOctets(fichier, QByteArray("Bienvenue|Deuxi\xE8me ligne\r\nTroisi\xE8me\r\n"));

    FenetreInfo fenetre(FichierInfo());
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar"));
    auto* texte = Trouve<QPlainTextEdit>(fenetre, QStringLiteral("Texte_Info"));
    QCOMPARE(texte->toPlainText(), QStringLiteral("Bienvenue\nDeuxième ligne\nTroisième"));
    QVERIFY(texte->isReadOnly());
    auto* coche = Trouve<QCheckBox>(fenetre, QStringLiteral("Coche_Effacer"));
    QCOMPARE(coche->text(), QStringLiteral("Ne plus afficher (cette info sera effacée du disque)"));
    auto* ok = Trouve<QPushButton>(fenetre, QStringLiteral("Btn_Ok"));
    QCOMPARE(ok->text(), QStringLiteral("&ok"));
    QVERIFY(ok->isDefault());

    fenetre.show();
    QVERIFY(QFileInfo::exists(fichier));
    coche->click();
    QVERIFY(!QFileInfo::exists(fichier));
    QVERIFY(coche->isHidden());
    QCOMPARE(texte->toPlainText(), QStringLiteral("Bienvenue\nDeuxième ligne\nTroisième"));
    QVERIFY(fenetre.isVisible());
    ok->click();
    QVERIFY(!fenetre.isVisible());
    QVERIFY(dialogues.messages.isEmpty());

    // The next start shows nothing.
    bool fenetreVue = false;
    QTimer::singleShot(0, this, [&fenetreVue] {
      if (auto* w = QApplication::activeModalWidget()) {
        fenetreVue = true;
        w->close();
      }
    });
    QVERIFY(!AfficheInfo());
    QCoreApplication::processEvents();
    QVERIFY(!fenetreVue);
  }

  void infoModaleAuDemarrageSansCocherGardeLeFichier() {
    ProgrammeTest prog;
    EcritOctets(FichierInfo(), QByteArray("Nouveaut\xE9s"));
    QString titre, texte;
    QTimer::singleShot(0, this, [&] {
      auto* w = qobject_cast<FenetreInfo*>(QApplication::activeModalWidget());
      if (!w) return;
      titre = w->windowTitle();
      texte = Trouve<QPlainTextEdit>(*w, QStringLiteral("Texte_Info"))->toPlainText();
      Clique(*w, QStringLiteral("Btn_Ok"));
    });
    QVERIFY(AfficheInfo());
    QCOMPARE(titre, QStringLiteral("Veldomar"));
    QCOMPARE(texte, QStringLiteral("Nouveautés"));
    QVERIFY(QFileInfo::exists(FichierInfo()));
  }

  void infoQuiNePeutEtreEffaceeLeDit() {
    ProgrammeTest prog;
    DialoguesTest dialogues;
    EcritOctets(FichierInfo(), QByteArray("Texte"));
    FenetreInfo fenetre(FichierInfo());
    // A folder in its place cannot be removed as a file.
    QVERIFY(QFile::remove(FichierInfo()));
    QVERIFY(QDir().mkpath(FichierInfo() + QStringLiteral("/dedans")));
    auto* coche = Trouve<QCheckBox>(fenetre, QStringLiteral("Coche_Effacer"));
    coche->click();
    QCOMPARE(dialogues.messages.size(), 1);
    QVERIFY(dialogues.messages[0].texte.startsWith(QStringLiteral("Le fichier d'information n'a pas pu être effacé")));
    QVERIFY(!coche->isHidden());
    QVERIFY(!coche->isChecked());
  }

  // ---- Installation folders ----

  void installMontreLesValeursBrutes() {
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    const QByteArray avant = Octets(FichierParametresAppli());
    DossiersInstall fenetre;
    QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar - Paramètres d'installation du logiciel"));
    QCOMPARE(Saisies(fenetre), (QStringList{QStringLiteral("{App}\\bilan\\"),
                                            QStringLiteral("{Mes Documents}\\VELDOMAR\\VELD\\"),
                                            QStringLiteral("{App}\\tampon\\")}));
    const QStringList libelles{QStringLiteral("*Bilans, groupes, élèves, suivis :"),
                               QStringLiteral("Documents utilisateur, impressions :"),
                               QStringLiteral("**Tampon de décompression des questionnaires :")};
    for (int i = 0; i < 3; ++i) {
      auto* etiquette = Trouve<QLabel>(fenetre, QStringLiteral("Etiq%1").arg(i));
      QCOMPARE(etiquette->text(), libelles[i]);
      QCOMPARE(etiquette->buddy(), Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i)));
    }

    bool fin = false;
    InstalleFinProgramme([&fin] { fin = true; });
    fenetre.show();
    Clique(fenetre, QStringLiteral("Btn_Annuler"));
    QCOMPARE(fenetre.result(), int(QDialog::Rejected));
    QVERIFY(!fin);
    QCOMPARE(Octets(FichierParametresAppli()), avant);
    QVERIFY(dialogues.messages.isEmpty());
  }

  void installBoutonsDeRemplissage_data() {
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QStringList>("attendu");
    QTest::newRow("row 0 default") << "Btn_ParDefaut0" << QStringList{"{App}\\bilan\\", "x1", "x2"};
    QTest::newRow("row 1 default") << "Btn_ParDefaut1" << QStringList{"x0", "{Mes Documents}\\VELDOMAR\\VELD\\", "x2"};
    QTest::newRow("row 2 default") << "Btn_ParDefaut2"
                                   << QStringList{"x0", "x1", "{Mes Documents}\\VELDOMAR\\VELD\\tampon\\"};
    QTest::newRow("all defaults") << "Btn_Defaut"
                                  << QStringList{"{App}\\bilan\\", "{Mes Documents}\\VELDOMAR\\VELD\\",
                                                 "{Mes Documents}\\VELDOMAR\\VELD\\tampon\\"};
    QTest::newRow("USB stick") << "Btn_CleUSB"
                               << QStringList{"{App}\\Bilans\\", "{App}\\Sorties\\", "{App}\\Tampon\\"};
    QTest::newRow("network") << "Btn_Reseau"
                             << QStringList{"{App}\\Bilans\\", "{Temp}VELD_Sorties\\", "{Temp}VELD_Tampon\\"};
  }
  void installBoutonsDeRemplissage() {
    QFETCH(QString, bouton);
    QFETCH(QStringList, attendu);
    ProgrammeTest prog(Parametres());
    DossiersInstall fenetre;
    for (int i = 0; i < 3; ++i) Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(i))->setText(QStringLiteral("x%1").arg(i));
    Clique(fenetre, bouton);
    QCOMPARE(Saisies(fenetre), attendu);
  }

  void installBoutonsLibelles() {
    ProgrammeTest prog(Parametres());
    DossiersInstall fenetre;
    const QList<QPair<QString, QString>> boutons{
        {"Btn_Defaut", "Par &défaut"},
        {"Btn_CleUSB", "Sur &clé USB (rien en dehors du dossier)"},
        {"Btn_Reseau", "En réseau (chemin temporaire de chaque &poste sous Windows)"},
        {"Btn_Ok", "&Appliquer"},
        {"Btn_Annuler", "A&nnuler"},
        {"Btn_Parcourir1", "Parcourir"},
        {"Btn_ParDefaut2", "Par défaut"}};
    for (const auto& [nom, texte] : boutons) QCOMPARE(Trouve<QPushButton>(fenetre, nom)->text(), texte);
  }

  void installParcourir_data() {
    QTest::addColumn<QString>("choisi");  // "@App/" and "@Docs/" begin the chosen path
    QTest::addColumn<QString>("attendu");
    QTest::newRow("under the program folder") << "@App/Tampon" << "{App}\\Tampon\\";
    QTest::newRow("under the documents") << "@Docs/VELDOMAR/Cours" << "{Mes Documents}\\VELDOMAR\\Cours\\";
    QTest::newRow("elsewhere") << "/media/cle/Bilans" << "\\media\\cle\\Bilans\\";
    QTest::newRow("cancelled") << "" << "{App}\\tampon\\";
  }
  void installParcourir() {
    QFETCH(QString, choisi);
    QFETCH(QString, attendu);
    ProgrammeTest prog(Parametres());
    choisi.replace(QStringLiteral("@App/"), DossierApp);
    choisi.replace(QStringLiteral("@Docs/"), DossierDocuments() + QLatin1Char('/'));
    QVERIFY(QDir().mkpath(DossierApp + QStringLiteral("Tampon")));
    QString titre, depart;
    InstalleChoixDossier([&](const QString& t, QWidget*, const QString& d) {
      titre = t;
      depart = d;
      return choisi;
    });
    DossiersInstall fenetre;
    Clique(fenetre, QStringLiteral("Btn_Parcourir2"));
    QCOMPARE(titre, QStringLiteral("Choisissez un dossier"));
    // It opens on the box's folder with its macros expanded.
    QCOMPARE(depart, DossierApp + QStringLiteral("tampon"));
    QCOMPARE(Saisies(fenetre)[2], attendu);
    QCOMPARE(Saisies(fenetre)[0], QStringLiteral("{App}\\bilan\\"));
  }

  void installAppliquerEcritEtArrete() {
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    int fins = 0;
    InstalleFinProgramme([&fins] { ++fins; });
    DossiersInstall fenetre;
    fenetre.show();
    Clique(fenetre, QStringLiteral("Btn_CleUSB"));
    // A folder typed without its final separator still gets one: names are appended to it.
    Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie1"))->setText(QStringLiteral("  /media/cle/Sorties "));
    Clique(fenetre, QStringLiteral("Btn_Ok"));

    QCOMPARE(Octets(FichierParametresAppli()),
             QByteArray("[APPLI]VELD|X\r\n[NOM_APPLI]Veldomar\r\n[BILAN]{App}\\Bilans\\\r\n"
                        "[SORTIE]/media/cle/Sorties\\\r\n[DECOMPRESSION]{App}\\Tampon\\\r\n"
                        "[CLE_COURS]cle-essai\r\n[CODE_SECURITE]1234\r\n"));
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres d'installation du logiciel"));
    QCOMPARE(dialogues.messages[0].texte,
             QStringLiteral("Les modifications seront prises en compte au prochain lancement du logiciel.\n"
                            "Vous pouvez au besoin migrer le dossier des bilans maintenant.\n"
                            "Le programme va s'arrêter."));
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Information);
    QCOMPARE(fins, 1);
    QVERIFY(!fenetre.isVisible());

    // The next start finds the new folders.
    InitialiseDossiers(prog.dossier());
    QCOMPARE(DossierBilans, DossierApp + QStringLiteral("Bilans/"));
    QCOMPARE(DossierSorties, QStringLiteral("/media/cle/Sorties/"));
  }

  void installAppliquerRefuse_data() {
    QTest::addColumn<bool>("fichierBloque");
    QTest::addColumn<int>("boiteVide");  // -1: none
    QTest::addColumn<QString>("debutMessage");
    QTest::newRow("settings file cannot be written") << true << -1 << "Les chemins n'ont pas pu être enregistrés dans :";
    QTest::newRow("empty results folder") << false << 0 << "Le chemin « *Bilans, groupes, élèves, suivis : » est vide.";
    QTest::newRow("blank buffer folder") << false << 2
                                         << "Le chemin « **Tampon de décompression des questionnaires : » est vide.";
  }
  void installAppliquerRefuse() {
    QFETCH(bool, fichierBloque);
    QFETCH(int, boiteVide);
    QFETCH(QString, debutMessage);
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    int fins = 0;
    InstalleFinProgramme([&fins] { ++fins; });
    DossiersInstall fenetre;
    fenetre.show();
    if (boiteVide >= 0) Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie%1").arg(boiteVide))->setText(QStringLiteral("  "));
    const QString ressources = SansSlash(DossierRessources);
    if (fichierBloque) {
      // The resources folder replaced by a plain file: no write can succeed, even for root.
      QVERIFY(QDir().rename(ressources, ressources + QStringLiteral(".vrai")));
      EcritOctets(ressources, QByteArray("x"));
    }
    const QByteArray avant = Octets(FichierParametresAppli());
    Clique(fenetre, QStringLiteral("Btn_Ok"));

    QCOMPARE(fins, 0);
    QVERIFY(fenetre.isVisible());
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].icone, ServiceDialogues::Icone::Avertissement);
    QVERIFY2(dialogues.messages[0].texte.startsWith(debutMessage), qPrintable(dialogues.messages[0].texte));
    QCOMPARE(Octets(FichierParametresAppli()), avant);
    if (fichierBloque) QCOMPARE(Octets(ressources + QStringLiteral(".vrai/param.txt")), Parametres().toLatin1());
  }

  // ---- Course description ----

  void paramCoursAllerRetour() {
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    DossierCours = DossierApp + QStringLiteral("Bases/BAS_ABC_B136K7/");
    QVERIFY(QDir().mkpath(DossierCours));
    const QString descr = DossierCours + QStringLiteral("descr.txt");
    EcritFichier(descr, QStringLiteral("[TITRE]Anglais|CM1\r\n[AUTEUR]jdupont\r\n[IDA]") + Brouille(QStringLiteral("ABC"), CleEssai) +
                            QStringLiteral("\r\n[CONTACT]Jean Dupont|12 rue des Écoles\r\n[SITE]http://exemple.fr\r\n"
                                           "[MAIL]jean@exemple.fr\r\n"));
    {
      ParamCours fenetre(QStringLiteral("ZZZ"));
      QCOMPARE(fenetre.windowTitle(), QStringLiteral("Veldomar - Paramètres auteur"));
      QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie0"))->text(), QStringLiteral("Anglais|CM1"));
      auto* contact = Trouve<QPlainTextEdit>(fenetre, QStringLiteral("Saisie2"));
      QCOMPARE(contact->toPlainText(), QStringLiteral("Jean Dupont\n12 rue des Écoles"));
      auto* ida = Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"));
      QCOMPARE(ida->text(), QStringLiteral("ABC"));
      QVERIFY(ida->isReadOnly());
      QCOMPARE(Trouve<QLabel>(fenetre, QStringLiteral("Etiq3"))->buddy(), ida);
      QCOMPARE(Trouve<QPushButton>(fenetre, QStringLiteral("btn_ok"))->text(), QStringLiteral("Enregistrer et &quitter"));

      contact->setPlainText(QStringLiteral("Jean Dupont\n12 rue des Écoles\n75005 Paris"));
      Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie4"))->clear();
      fenetre.show();
      Clique(fenetre, QStringLiteral("btn_ok"));
      QCOMPARE(fenetre.result(), int(QDialog::Accepted));
    }
    QVERIFY(dialogues.messages.isEmpty());

    const QString texte = LitFichier(descr);
    QStringList lignes = texte.split(CRLF);
    QCOMPARE(lignes.takeLast(), QString());
    QCOMPARE(lignes.size(), 4);  // no "[SITE]", no "[AUTEUR]"
    QCOMPARE(lignes[0], QStringLiteral("[CONTACT]Jean Dupont|12 rue des Écoles|75005 Paris"));
    QVERIFY(lignes[1].startsWith(QStringLiteral("[IDA]")));
    QCOMPARE(lignes[2], QStringLiteral("[MAIL]jean@exemple.fr"));
    QCOMPARE(lignes[3], QStringLiteral("[TITRE]Anglais|CM1"));
    const QString idaBrouille = LitCle(QStringLiteral("[IDA]"), texte);
    QVERIFY(!idaBrouille.contains(QStringLiteral("ABC")));
    QCOMPARE(Debrouille(idaBrouille, CleEssai), QStringLiteral("ABC"));

    ParamCours relue(QStringLiteral("ZZZ"));
    QCOMPARE(Trouve<QLineEdit>(relue, QStringLiteral("Saisie3"))->text(), QStringLiteral("ABC"));
    QCOMPARE(Trouve<QPlainTextEdit>(relue, QStringLiteral("Saisie2"))->toPlainText(),
             QStringLiteral("Jean Dupont\n12 rue des Écoles\n75005 Paris"));
    QCOMPARE(Trouve<QLineEdit>(relue, QStringLiteral("Saisie4"))->text(), QString());
  }

  void paramCoursSansIdaMontreLeCodeDeLUtilisateur_data() {
    QTest::addColumn<QString>("descr");
    QTest::newRow("no [IDA] line") << "[TITRE]Allemand\r\n";
    QTest::newRow("empty [IDA]") << "[TITRE]Allemand\r\n[IDA]\r\n";
    QTest::newRow("blank [IDA]") << "[TITRE]Allemand\r\n[IDA]   \r\n";
    QTest::newRow("no descr.txt") << "";
  }
  void paramCoursSansIdaMontreLeCodeDeLUtilisateur() {
    QFETCH(QString, descr);
    ProgrammeTest prog(Parametres());
    DialoguesTest dialogues;
    DossierCours = DossierApp + QStringLiteral("Bases/BAS_X/");
    QVERIFY(QDir().mkpath(DossierCours));
    if (!descr.isEmpty()) EcritFichier(DossierCours + QStringLiteral("descr.txt"), descr);
    ParamCours fenetre(QStringLiteral("JDU"));
    QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"))->text(), QStringLiteral("JDU"));
    Clique(fenetre, QStringLiteral("btn_ok"));
    QVERIFY(dialogues.messages.isEmpty());
    const QString ecrit = LitFichier(DossierCours + QStringLiteral("descr.txt"));
    QCOMPARE(Debrouille(LitCle(QStringLiteral("[IDA]"), ecrit), CleEssai), QStringLiteral("JDU"));
  }

  void paramCoursRefuse_data() {
    QTest::addColumn<bool>("avecCle");
    QTest::addColumn<QString>("cours");  // "" : no course selected
    QTest::addColumn<bool>("dossierPresent");
    QTest::addColumn<QString>("debutMessage");
    QTest::newRow("no course key") << false << "Bases/BAS_X/" << true << "Le réglage [CLE_COURS] est absent";
    QTest::newRow("course folder gone") << true << "Bases/BAS_X/" << false
                                        << "La description du cours n'a pas pu être enregistrée dans :";
    QTest::newRow("no course selected") << true << "" << false << "Aucun cours n'est sélectionné";
  }
  void paramCoursRefuse() {
    QFETCH(bool, avecCle);
    QFETCH(QString, cours);
    QFETCH(bool, dossierPresent);
    QFETCH(QString, debutMessage);
    ProgrammeTest prog(Parametres(avecCle));
    DialoguesTest dialogues;
    if (!cours.isEmpty()) DossierCours = DossierApp + cours;
    const QString descr = DossierCours + QStringLiteral("descr.txt");
    const QString contenu = QStringLiteral("[IDA]") + Brouille(QStringLiteral("ABC"), CleEssai) +
                            QStringLiteral("\r\n[TITRE]Latin\r\n");
    if (dossierPresent) {
      QVERIFY(QDir().mkpath(DossierCours));
      EcritFichier(descr, contenu);
    }
    ParamCours fenetre(QStringLiteral("ZZZ"));
    // Without the key, the stored code cannot be shown, and another one must not stand for it.
    if (!avecCle) {
      QCOMPARE(Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie3"))->text(), QString());
      QCOMPARE(dialogues.messages.size(), 1);
      QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres auteur"));
      dialogues.messages.clear();
    }
    QVERIFY(dialogues.messages.isEmpty());
    const QByteArray avant = Octets(descr);
    fenetre.show();
    Trouve<QLineEdit>(fenetre, QStringLiteral("Saisie0"))->setText(QStringLiteral("Grec"));
    Clique(fenetre, QStringLiteral("btn_ok"));

    QVERIFY(fenetre.isVisible());
    QCOMPARE(dialogues.messages.size(), 1);
    QCOMPARE(dialogues.messages[0].titre, QStringLiteral("Veldomar - Paramètres auteur"));
    QVERIFY2(dialogues.messages[0].texte.startsWith(debutMessage), qPrintable(dialogues.messages[0].texte));
    QCOMPARE(Octets(descr), avant);
    QVERIFY(!QFileInfo::exists(QStringLiteral("descr.txt")));
  }
};

QTEST_MAIN(TstFenetresReglages)
#include "tst_fenetres_reglages.moc"
