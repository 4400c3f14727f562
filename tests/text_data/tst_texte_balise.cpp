#include <QtTest>
#include "texte_balise.h"
class TstTexteBalise : public QObject { Q_OBJECT
 private Q_SLOTS:
  void lit() { QCOMPARE(LitCle("[B]", "[A]1\r\n[B]2"), QString("2")); }
};
QTEST_GUILESS_MAIN(TstTexteBalise)
#include "tst_texte_balise.moc"
