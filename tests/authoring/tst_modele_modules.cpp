/*
 * Checks the module model and the course-wide module tools. It covers building an ordered list of
 * granules and saving it as a zip in the course's mod store with a script and an index line. It
 * then reads the module back, plays it through the runner, reorders granules, renames titles,
 * re-indexes, moves, imports on open and checks a course. RemplitCours seeds the course with three
 * gap-fill screens, a linked document, their media and a course key. Most cases call Nouveau, set
 * a title, add files with Ajoute and save with Enregistre before inspecting what was written.
 * DossierCours and DossierTampon are globals shared by the model, the helpers and the checks.
 */
#include <QtTest>

#include "archives_transfers/brouilleur.h"
#include "archives_transfers/zip/archive_zip.h"
#include "authoring/modules/modele_modules.h"
#include "tests/aide_tests/actions_ecran.h"
#include "tests/players/banc_module.h"

namespace {

void Ecrit(const QString& chemin, const QString& texte) {
  // Parent folders are made first because stores such as son/ and img/ may not exist yet.
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  EcritFichier(chemin, texte);
}

// A course with three gap-fill screens, a document and their media in its stores; the course key
// of the installation settings.
void RemplitCours() {
  // Appends the course key line to the settings file; the same key unscrambles [IDA] later.
  EcritFichier(FichierParametresAppli(),
               LitFichier(FichierParametresAppli()) + QStringLiteral("[CLE_COURS]k7m5p3s9\r\n"));
  const QString exo = DossierCours + QStringLiteral("exo/");
  // TRO_un names a sound and links TXT_aide.txt, whose own [IMG] is aide.png. TRO_deux names
  // "Chat.PNG" while the store holds "chat.png", so media lookups are checked across letter case.
  Ecrit(exo + QStringLiteral("TRO_un.txt"), QStringLiteral("[TITRE]Leçon 3 - Le chat\r\n[EXERCICE]Le {chat} dort.\r\n"
                                                           "[SON]miaou.wav\r\n[LIEN]TXT_aide.txt\r\n"));
  Ecrit(exo + QStringLiteral("TRO_deux.txt"), QStringLiteral("[TITRE]Sans tiret\r\n[EXERCICE]Un {b}.\r\n[IMG]Chat.PNG\r\n"));
  Ecrit(exo + QStringLiteral("TRO_trois.txt"), QStringLiteral("[TITRE]Trois - fin\r\n[EXERCICE]{c}\r\n"));
  Ecrit(exo + QStringLiteral("TXT_aide.txt"), QStringLiteral("[TITRE]Aide - lire\r\n[IMG]aide.png\r\n[TEXTE]Lis.\r\n"));
  Ecrit(DossierCours + QStringLiteral("son/miaou.wav"), QStringLiteral("son"));
  Ecrit(DossierCours + QStringLiteral("img/chat.png"), QStringLiteral("image"));
  Ecrit(DossierCours + QStringLiteral("img/aide.png"), QStringLiteral("image de l'aide"));
}

QStringList Items(const ModeleModules& m) {
  QStringList items;
  // Collects the Item() strings in list order so that two models can be compared.
  for (const Granule& g : m.granules) items.append(g.Item());
  return items;
}

}  // namespace

class TstModeleModules : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A module built, saved, opened again and played by the runner as a pupil would.
  void construitEnregistreJoue() {
    BancModule banc({});
    RemplitCours();
    ModeleModules m;
    // The date given to Nouveau becomes the script's [DATES] value, 2024/03/15.
    m.Nouveau(QDate(2024, 3, 15));
    m.titre = QStringLiteral("Les animaux");
    m.codeAuteur = QStringLiteral("ABC");
    m.Ajoute(QStringLiteral("TRO_un.txt"));
    m.Ajoute(QStringLiteral("TRO_deux.txt"));
    QVERIFY(m.Modifie());
    const QString nom = QStringLiteral("MOD_ABC_test.zip");
    const ResultatModule r = m.Enregistre(nom);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(r.avertissements.isEmpty());
    QVERIFY(!m.Modifie());
    QCOMPARE(m.Fichier(), nom);
    const QString mod = DossierCours + QStringLiteral("mod/");
    // Each module has one index line: the file name, "||", the title, then CRLF.
    QCOMPARE(LitFichier(mod + QStringLiteral("index.txt")), QStringLiteral("MOD_ABC_test.zip||Les animaux\r\n"));

    // The script: granules in their order, then the dates, the scrambled code, the title.
    QByteArray script;
    QVERIFY(LitMembreZip(mod + nom, QStringLiteral("script.dat"), script).ok());
    // script.dat is read as CP1252 text, and empty pieces are dropped when splitting on CRLF.
    const QStringList lignes = DecodeCp1252(script).split(CRLF, Qt::SkipEmptyParts);
    // Two granule lines plus [DATES], [IDA] and [TITRE] make five lines.
    QCOMPARE(lignes.size(), 5);
    // Granule lines are "[NN]" with a two-digit position, then the title, "|" and the file name.
    QCOMPARE(lignes[0], QStringLiteral("[00]Leçon 3 - Le chat|TRO_un.txt"));
    QCOMPARE(lignes[1], QStringLiteral("[01]Sans tiret|TRO_deux.txt"));
    QCOMPARE(lignes[2], QStringLiteral("[DATES]2024/03/15"));
    QVERIFY(lignes[3].startsWith(QStringLiteral("[IDA]")));
    // [IDA] holds the author code scrambled with the course key, so unscrambling with "k7m5p3s9"
    // gives back "ABC".
    QCOMPARE(Debrouille(lignes[3].mid(5), QStringLiteral("k7m5p3s9")), QStringLiteral("ABC"));
    QCOMPARE(lignes[4], QStringLiteral("[TITRE]Les animaux"));
    // The media the screens name, and the document's own picture, travel in the archive.
    ArchiveZip archive;
    QVERIFY(archive.Ouvre(mod + nom).ok());
    QStringList membres = archive.Membres();
    // The members are sorted because only the set matters. chat.png is stored under the store's
    // name although TRO_deux asks for "Chat.PNG", and aide.png comes in through the linked
    // TXT_aide.txt.
    membres.sort();
    QCOMPARE(membres, (QStringList{"TRO_deux.txt", "TRO_un.txt", "TXT_aide.txt", "aide.png", "chat.png",
                                   "miaou.wav", "script.dat"}));

    ModeleModules relu;
    // The module is opened by its bare name, from the course's mod store.
    QVERIFY(relu.Ouvre(nom).ok);
    QCOMPARE(relu.titre, m.titre);
    QCOMPARE(relu.codeAuteur, QStringLiteral("ABC"));
    QCOMPARE(relu.dates, QStringLiteral("2024/03/15"));
    QCOMPARE(Items(relu), Items(m));
    QVERIFY(!relu.Modifie());

    // There is one action list per screen, used in play order: the first answers "chat" and the
    // second "b".
    JoueurEcrans joueur({{QStringLiteral("saisie:SaisieTrou0:chat"), QStringLiteral("texte:Vérifier"),
                          QStringLiteral("texte:Suite")},
                         {QStringLiteral("saisie:SaisieTrou0:b"), QStringLiteral("texte:Vérifier"),
                          QStringLiteral("texte:Suite")}},
                        banc.confirmation);
    // ExecuteModule plays the module from the course; with two gap-fill screens, both TER and TRO
    // must come out at 2.
    const Compteurs c = ExecuteModule();
    QCOMPARE(joueur.Erreurs(), QStringList());
    QCOMPARE(joueur.Vus(), (QStringList{"TRO_un.txt", "TRO_deux.txt"}));
    QCOMPARE(c.TER, 2);
    QCOMPARE(c.TRO, 2);
    // The run's .txt record must name the module by its title in a [MOD] entry.
    QVERIFY(banc.Fichier(QStringLiteral(".txt")).contains(QStringLiteral("[MOD]Les animaux|")));
  }

  // A screen deleted from the course is marked absent and left out, and the screens after it
  // keep playing: the numbers of the script have no hole.
  void granuleAbsent() {
    BancModule banc({});
    RemplitCours();
    ModeleModules m;
    m.Nouveau(QDate(2024, 3, 15));
    m.titre = QStringLiteral("Trous");
    // The middle file does not exist in exo.
    for (const char* f : {"TRO_un.txt", "TRO_perdu.txt", "TRO_trois.txt"}) m.Ajoute(QString::fromLatin1(f));
    const ResultatModule r = m.Enregistre(QStringLiteral("MOD_x.zip"));
    QVERIFY(r.ok);
    // The missing screen is reported as a warning, yet the save succeeds because the others were
    // found.
    QCOMPARE(r.avertissements, QStringList{QStringLiteral("Absent - TRO_perdu.txt")});
    // Item() is the title, "|" and the file; an absent granule takes "Absent - " as its title.
    QCOMPARE(m.granules[1].Item(), QStringLiteral("Absent - |TRO_perdu.txt"));
    // Enregistre leaves its script.dat in DossierTampon, which is read here without opening the
    // zip.
    const QString script = LitFichier(DossierTampon + QStringLiteral("script.dat"));
    // The third granule is numbered [01], not [02], because the absent one takes no number.
    QCOMPARE(LitCle(QStringLiteral("[01]"), script), QStringLiteral("Trois - fin|TRO_trois.txt"));
    QVERIFY(LitCle(QStringLiteral("[02]"), script).isEmpty());

    // Nothing found at all: no archive.
    ModeleModules vide;
    vide.Nouveau(QDate(2024, 3, 15));
    vide.titre = QStringLiteral("Rien");
    vide.Ajoute(QStringLiteral("TRO_perdu.txt"));
    // When every granule is absent, saving fails, no archive is written and the model stays
    // modified.
    QVERIFY(!vide.Enregistre(QStringLiteral("MOD_rien.zip")).ok);
    QVERIFY(!QFile::exists(DossierCours + QStringLiteral("mod/MOD_rien.zip")));
    QVERIFY(vide.Modifie());
  }

  void ordreGranules_data() {
    QTest::addColumn<QStringList>("commandes");  // "+f" add, "<i:f" insert before i, "-i" remove, "^i" up, "vi" down
    QTest::addColumn<QString>("ordre");
    QTest::addColumn<int>("courant");
    QTest::newRow("add three") << QStringList{"+a", "+b", "+c"} << "a b c" << 2;
    QTest::newRow("insert before the first") << QStringList{"+a", "+b", "<0:c"} << "c a b" << 0;
    QTest::newRow("up the last") << QStringList{"+a", "+b", "+c", "^2"} << "a c b" << 1;
    // "^0" leaves the order as it is and still returns 0 as the current granule.
    QTest::newRow("up the first stays") << QStringList{"+a", "+b", "^0"} << "a b" << 0;
    QTest::newRow("down the last stays") << QStringList{"+a", "+b", "v1"} << "a b" << 1;
    QTest::newRow("down the first") << QStringList{"+a", "+b", "+c", "v0"} << "b a c" << 1;
    QTest::newRow("remove the middle") << QStringList{"+a", "+b", "+c", "-1"} << "a c" << 1;
    // Removing the last granule makes the new last one, index 1, current; removing the only one
    // returns -1.
    QTest::newRow("remove the last") << QStringList{"+a", "+b", "+c", "-2"} << "a b" << 1;
    QTest::newRow("remove the only one") << QStringList{"+a", "-0"} << "" << -1;
  }
  void ordreGranules() {
    QFETCH(QStringList, commandes);
    QFETCH(QString, ordre);
    QFETCH(int, courant);
    ProgrammeTest programme;
    // Only a course folder is needed here, because granules are added by name and these files are
    // not on disk.
    DossierCours = programme.dossier() + QStringLiteral("cours/");
    ModeleModules m;
    m.Nouveau(QDate(2024, 1, 1));
    // Holds the current index that each command returns; it stays -1 when no command runs.
    int c = -1;
    for (const QString& k : commandes) {
      const QString reste = k.mid(1);
      switch (k[0].toLatin1()) {
        case '+': c = m.Ajoute(reste); break;
        // "<0:c" is split at ':' into position 0 and file c.
        case '<': c = m.Insere(reste.section(QLatin1Char(':'), 0, 0).toInt(), reste.section(QLatin1Char(':'), 1)); break;
        case '-': c = m.Enleve(reste.toInt()); break;
        case '^': c = m.Monte(reste.toInt()); break;
        case 'v': c = m.Descend(reste.toInt()); break;
      }
    }
    QStringList fichiers;
    for (const Granule& g : m.granules) fichiers.append(g.fichier);
    QCOMPARE(fichiers.join(QLatin1Char(' ')), ordre);
    QCOMPARE(c, courant);
  }

  // The prefix goes before the first "-" of each title, in the file and in the list.
  void renomme() {
    BancModule banc({});
    RemplitCours();
    EcritFichier(DossierCours + QStringLiteral("exo/RTF_doc.rtf"), QStringLiteral("{\\rtf1 x}\r\n[TITRE]Doc - a\r\n"));
    ModeleModules m;
    m.Nouveau(QDate(2024, 1, 1));
    for (const char* f : {"TRO_un.txt", "TRO_deux.txt", "TXT_aide.txt", "RTF_doc.rtf", "TRO_perdu.txt"})
      m.Ajoute(QString::fromLatin1(f));
    // The file is rewritten after Ajoute, so the renaming must read [RENOMMER] from the file on
    // disk at that time.
    EcritFichier(DossierCours + QStringLiteral("exo/TXT_aide.txt"),
                 QStringLiteral("[TITRE]Aide - lire\r\n[RENOMMER]X\r\n"));
    // The prefix is trimmed, so " 2G " turns "Leçon 3 - Le chat" into "2G - Le chat".
    const QStringList notes = m.RenommeGranules(QStringLiteral(" 2G "));
    // The missing screen gives the only note; the other granules are still renamed.
    QCOMPARE(notes, QStringList{QStringLiteral("Pas trouvé : TRO_perdu.txt")});
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("exo/TRO_un.txt")),
             QStringLiteral("2G - Le chat"));
    QCOMPARE(m.granules[0].titre, QStringLiteral("2G - Le chat"));
    // "Sans tiret" has no "-", so its title is kept.
    QCOMPARE(m.granules[1].titre, QStringLiteral("Sans tiret"));
    QCOMPARE(m.granules[2].titre, QStringLiteral("2G - lire"));  // a document marked for renaming
    // The RTF document carries no [RENOMMER] and keeps "Doc - a".
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("exo/RTF_doc.rtf")),
             QStringLiteral("Doc - a"));
    // A blank prefix changes nothing and returns no notes.
    QVERIFY(m.RenommeGranules(QStringLiteral("  ")).isEmpty());
  }

  // Re-indexing reads every archive's script in place; a damaged one is told, the others indexed.
  void reindexe() {
    BancModule banc({});
    RemplitCours();
    const QString mod = DossierCours + QStringLiteral("mod/");
    // b is saved before a, so the rebuilt index must come out sorted by file name.
    for (const auto& [nom, titre] : QList<QPair<QString, QString>>{{"MOD_b.zip", "Deuxième"}, {"MOD_a.zip", "Premier"}}) {
      ModeleModules m;
      m.Nouveau(QDate(2024, 1, 1));
      m.titre = titre;
      m.Ajoute(QStringLiteral("TRO_trois.txt"));
      QVERIFY(m.Enregistre(nom).ok);
    }
    // This file is not a zip, so it counts as damaged.
    EcritOctets(mod + QStringLiteral("MOD_c.zip"), "pas une archive");
    EcritFichier(mod + QStringLiteral("index.txt"), QStringLiteral("ancien\r\n"));

    // Cancelled on the second archive: the old index stays.
    ResultatIndex annule = Reindexe([](int i, int) { return i < 1; });
    // The callback gets the archive index and the count; returning false at index 1 cancels the
    // run and leaves the old index untouched.
    QVERIFY(annule.annule);
    QCOMPARE(LitFichier(mod + QStringLiteral("index.txt")), QStringLiteral("ancien\r\n"));

    QList<QPair<int, int>> avances;
    const ResultatIndex r = Reindexe([&avances](int i, int n) {
      avances.append({i, n});
      return true;
    });
    QVERIFY(r.ok);
    QCOMPARE(r.indexes, 2);
    QCOMPARE(r.abimes.size(), 1);
    QVERIFY(r.abimes[0].startsWith(QStringLiteral("MOD_c.zip : ")));
    // With three archives, the callback runs from (0, 3) to a final (3, 3).
    QCOMPARE(avances.first(), qMakePair(0, 3));
    QCOMPARE(avances.last(), qMakePair(3, 3));
    // Only the two readable modules are indexed, in name order.
    QCOMPARE(LitFichier(mod + QStringLiteral("index.txt")),
             QStringLiteral("MOD_a.zip||Premier\r\nMOD_b.zip||Deuxième\r\n"));
  }

  // Moving: the copy is checked before the original goes; a failure half-way loses nothing.
  void deplace() {
    BancModule banc({});
    RemplitCours();
    ModeleModules m;
    m.Nouveau(QDate(2024, 1, 1));
    m.titre = QStringLiteral("A déplacer");
    m.Ajoute(QStringLiteral("TRO_un.txt"));
    QVERIFY(m.Enregistre(QStringLiteral("MOD_d.zip")).ok);
    const QString source = DossierCours + QStringLiteral("mod/MOD_d.zip");
    const QByteArray octets = Octets(source);

    // DossierModCible appends "mod/" unless the path already ends with it.
    QCOMPARE(DossierModCible(QStringLiteral("/x/Autre")), QStringLiteral("/x/Autre/mod/"));
    QCOMPARE(DossierModCible(QStringLiteral("/x/Autre/mod/")), QStringLiteral("/x/Autre/mod/"));

    // A file stands where the target's "mod" folder should be: nothing moves.
    const QString bloque = banc.programme.dossier() + QStringLiteral("Bases/Bloque/");
    // A file named "mod" in the target takes the folder's place, so the move fails and the source
    // keeps its bytes.
    Ecrit(bloque + QStringLiteral("mod"), QStringLiteral("un fichier"));
    const ResultatModule echec = DeplaceModule(QStringLiteral("MOD_d.zip"), bloque);
    QVERIFY(!echec.ok);
    QVERIFY(echec.message.contains(QStringLiteral("il reste dans ce cours")));
    QCOMPARE(Octets(source), octets);

    const QString autre = banc.programme.dossier() + QStringLiteral("Bases/Autre");
    // The target is given without a trailing slash. The archive lands in autre/mod/, the source is
    // removed, and no ".part" file is left behind.
    const ResultatModule r = DeplaceModule(QStringLiteral("MOD_d.zip"), autre);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(!QFile::exists(source));
    QCOMPARE(Octets(autre + QStringLiteral("/mod/MOD_d.zip")), octets);
    QVERIFY(!QFile::exists(autre + QStringLiteral("/mod/MOD_d.zip.part")));
  }

  // Opening a module brings into the course what it lacks and leaves what it has.
  void importeALOuverture() {
    BancModule banc({});
    RemplitCours();
    ModeleModules m;
    m.Nouveau(QDate(2024, 1, 1));
    m.titre = QStringLiteral("Import");
    m.Ajoute(QStringLiteral("TRO_deux.txt"));
    QVERIFY(m.Enregistre(QStringLiteral("MOD_i.zip")).ok);
    // Before the module is opened, the course loses chat.png and gets its own version of
    // TRO_deux.txt.
    QFile::remove(DossierCours + QStringLiteral("img/chat.png"));
    EcritFichier(DossierCours + QStringLiteral("exo/TRO_deux.txt"),
                 QStringLiteral("[TITRE]Changé ici\r\n[EXERCICE]Un {b}.\r\n[IMG]Chat.PNG\r\n"));
    ModeleModules relu;
    QVERIFY(relu.Ouvre(QStringLiteral("MOD_i.zip")).ok);
    // Under the store's own name (the screen names it without regard to case).
    QVERIFY(QFile::exists(DossierCours + QStringLiteral("img/chat.png")));
    // The course's own TRO_deux.txt is kept over the archive's copy, and the granule's title is
    // read from it.
    QCOMPARE(LitCleFichier(QStringLiteral("[TITRE]"), DossierCours + QStringLiteral("exo/TRO_deux.txt")),
             QStringLiteral("Changé ici"));
    QCOMPARE(relu.granules[0].titre, QStringLiteral("Changé ici"));
  }

  // The course check lists what is missing and changes nothing.
  void verifieCours() {
    BancModule banc({});
    RemplitCours();
    // This screen's prefix is not among those passed to the check.
    Ecrit(DossierCours + QStringLiteral("exo/ZZZ_inconnu.txt"), QStringLiteral("[TITRE]Inconnu\r\n"));
    ModeleModules m;
    m.Nouveau(QDate(2024, 1, 1));
    m.titre = QStringLiteral("Vérifié");
    for (const char* f : {"TRO_un.txt", "TRO_deux.txt", "ZZZ_inconnu.txt"}) m.Ajoute(QString::fromLatin1(f));
    QVERIFY(m.Enregistre(QStringLiteral("MOD_v.zip")).ok);
    ModeleModules sain;
    sain.Nouveau(QDate(2024, 1, 1));
    sain.titre = QStringLiteral("Sain");
    sain.Ajoute(QStringLiteral("TRO_trois.txt"));
    QVERIFY(sain.Enregistre(QStringLiteral("MOD_s.zip")).ok);
    // Removed after saving: one screen and one picture that the modules need.
    QFile::remove(DossierCours + QStringLiteral("exo/TRO_un.txt"));
    QFile::remove(DossierCours + QStringLiteral("img/chat.png"));
    // A damaged archive, which the report gives on one line.
    EcritOctets(DossierCours + QStringLiteral("mod/MOD_z.zip"), "abîmé");
    const QString index = LitFichier(DossierCours + QStringLiteral("mod/index.txt"));

    // Only TRO_ is passed, so ZZZ_inconnu.txt is reported as having no player. MOD_s.zip lacks
    // nothing and gets no line. The five lines are MOD_v's header with three indented problems,
    // then MOD_z.
    const QStringList rapport = VerifieCours({QStringLiteral("TRO_")});
    QCOMPARE(rapport.size(), 5);
    QCOMPARE(rapport[0], QStringLiteral("MOD_v.zip (Vérifié) :"));
    QCOMPARE(rapport[1], QStringLiteral("  écran absent : TRO_un.txt"));
    // The missing medium is named as the screen wrote it, together with its key and screen.
    QCOMPARE(rapport[2], QStringLiteral("  média absent : Chat.PNG ([IMG] de TRO_deux.txt)"));
    QCOMPARE(rapport[3], QStringLiteral("  aucun lecteur pour : ZZZ_inconnu.txt"));
    QVERIFY(rapport[4].startsWith(QStringLiteral("MOD_z.zip : ")));
    // The check must leave index.txt as it was.
    QCOMPARE(LitFichier(DossierCours + QStringLiteral("mod/index.txt")), index);
  }
};

QTEST_MAIN(TstModeleModules)
#include "tst_modele_modules.moc"
