#pragma once

#include <QByteArray>
#include <QString>

// Code page 850, the DOS code page of Western Europe: zip tools on Windows stored member names in
// it when they did not mark them as UTF-8. Bytes below 0x80 are ASCII.
QString DepuisCp850(const QByteArray& octets);
