// The yardstick for start-up: an empty Qt Widgets window of 1024 x 576 with one label.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget fenetre;
  fenetre.resize(1024, 576);
  QLabel etiquette(QStringLiteral("Fenêtre vide"), &fenetre);
  etiquette.move(20, 20);
  fenetre.show();
  return app.exec();
}
