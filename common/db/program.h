#pragma once
// The running program: its name (which decides a few differences between the programs) and its
// program folder, where config.ini, the embedded database, log/ and temp/ sit.
#include <QString>

namespace lumora::db {

// Set once at start by each program's main ("masterdata", "frontcounter", ...).
void SetProgramName(const QString &name);
QString ProgramName();

// storekeeper, masterdata, cellarkeeper, memberdesk, accessdesk and passdesk remove the blanks
// around every text they store; the other programs keep them.
bool ProgramTrimsText();

// The executable's folder, or the folder named by the environment variable LUMORA_HOME.
QString ProgramFolder();

// ProgramFolder() + "/" + name, with "\" taken as a folder separator.
QString ProgramPath(const QString &name);

} // namespace lumora::db
