// Renovar: the updater, started by the main program as it closes. No window, no arguments; what
// it did is in "MAJ/MAJ_Historique_<year>.txt" of its folder.
#include <QCoreApplication>

#include "text_data/chemins.h"
#include "updater/mise_a_jour.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  MiseAJour maj(AvecSlash(QCoreApplication::applicationDirPath()));
  maj.Execute();
  return 0;
}
