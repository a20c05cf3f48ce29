#pragma once
// The print service's daily log and amount format, and the volume serial.
#include "db/decimal.h"

#include <QString>

namespace lumora::db {

// Appends line and a line end (CR LF) in the code page to log/<name><yyyymmdd>.txt of the program
// folder, the date being today's at the call; the folder log/ must exist, it is not created.
// name is "log" for the print service and "dcjlog" for the handheld hub. Answers a status text
// that callers may leave unread.
QString AppendLog(const QString &line, const QString &name = QStringLiteral("log"));

// A whole number without a decimal point (12, -3, 0); any other with at most two decimals, rounded
// half away from zero, trailing zeros left out (12.5, 3.46). A number that rounds to a whole
// number is written as one (2.999 gives 3).
QString FormatAmount(Money amount);

// A stable 32-bit serial of the volume that holds the program folder (the drive letter of the
// call names no drive on this system); 0 when it cannot be read.
qint32 DriveSerial(const QString &driveLetter);

} // namespace lumora::db
