/*
 * Looks through /proc for a process, other than this one, whose executable base name matches a
 * given name. NomCompare reduces both sides to a trimmed, lower-case base name without ".exe".
 * ExecutableDe gets a pid's name from its exe link or, failing that, from its command line.
 * ProgrammeActif compares each numeric /proc entry in turn.
 */
#include "updater/processus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <unistd.h>

#include "text_data/chemins.h"

namespace {

QString NomCompare(const QString& nom) {
  QString n = QFileInfo(CheminLocal(nom.trimmed())).fileName().trimmed().toLower();
  if (n.endsWith(QLatin1String(".exe"))) n.chop(4);
  return n;
}

QString ExecutableDe(const QString& pid) {
  char cible[PATH_MAX];
  const QByteArray lien = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
  // readlink writes no closing zero; the count n bounds the copy, and one byte of the buffer is
  // kept spare.
  const ssize_t n = ::readlink(lien.constData(), cible, sizeof cible - 1);
  if (n > 0) {
    QString nom = QFileInfo(QFile::decodeName(QByteArray(cible, n))).fileName();
    // A program replaced while it runs still runs.
    if (nom.endsWith(QLatin1String(" (deleted)"))) nom.chop(10);
    return nom;
  }
  // Another user's process hides its executable; its command line stays readable.
  QFile ligne(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!ligne.open(QIODevice::ReadOnly)) return {};
  // The arguments in cmdline are separated by zero bytes, and the first is the program path.
  const QByteArray premier = ligne.read(4096).split('\0').value(0);
  return QFileInfo(QFile::decodeName(premier)).fileName();
}

}  // namespace

bool ProgrammeActif(const QString& nom) {
  const QString cherche = NomCompare(nom);
  if (cherche.isEmpty()) return false;
  const QString moi = QString::number(QCoreApplication::applicationPid());
  const QStringList entrees = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : entrees) {
    bool nombre = false;
    pid.toLongLong(&nombre);
    // Non-numeric entries of /proc are not processes; the updater's own pid is skipped as well.
    if (!nombre || pid == moi) continue;
    const QString exe = ExecutableDe(pid);
    if (!exe.isEmpty() && NomCompare(exe) == cherche) return true;
  }
  return false;
}
