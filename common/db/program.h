#pragma once
// The running program: its name (which decides a few differences between the programs) and its
// program folder, where config.ini, the embedded database, log/ and temp/ sit.
#include <QString>

namespace lumora::db {

// Keeps the process's memory (the database password in clear above all) out of core dumps and
// away from other processes of the same user: the core file limit goes to 0 and the process is
// made not dumpable, which also refuses a debugger's attach. Called first thing at the start of
// every program (PrepareProgram) and of the setup tool. Answers "OK" or what could not be done.
QString KeepMemoryOutOfDumps();

// Set once at start by each program's main ("masterdata", "frontcounter", ...).
void SetProgramName(const QString &name);

// storekeeper, masterdata, cellarkeeper, memberdesk, accessdesk and passdesk remove the blanks
// around every text they store; the other programs keep them.
bool ProgramTrimsText();

// The executable's folder, or the folder named by the environment variable LUMORA_HOME.
QString ProgramFolder();

// ProgramFolder() + "/" + name, with "\" taken as a folder separator.
QString ProgramPath(const QString &name);

} // namespace lumora::db
