#pragma once

#include <memory>
#include <string>

#include "platform/storage/Database.h"

namespace norvi {

// The client's connection to "norvi.db" in the documents folder. One connection is kept for the process
// (statements stay prepared), in write-ahead-log mode with synchronous=NORMAL: a commit survives a killed
// process; only a power loss can drop the last commits, and the file is never damaged. Use it from the
// main thread only. The reply cache writes its rows through a connection of its own, which lets go of the
// file whenever this one is dropped, and before the file is built, moved aside or rebuilt.
class DB : public Database {
public:
    using Database::Database;

    // The process's connection, opened and made ready on first use: a missing file is built complete
    // (tables and seed rows) under a temporary name and moved into place, any log left beside it moved aside
    // first; an existing file gets whatever
    // tables and seed rows it lacks, in one transaction, keeping the rows it has. A file that is not a
    // database, is malformed, is empty or whose tables lack their columns is moved aside (kept) once per
    // run and a new one started. When opening fails the connection comes back unopened and is not kept
    // (queries then give no rows and updates fail; the next call tries again).
    static std::shared_ptr<DB> initNorviDb(bool trace);

    static std::string databasePath();
    // Drops the kept connection (the reply cache's queued stores are written first, unless its writer is
    // paused) and allows another recovery in this process.
    static void resetForTesting();
    // Closes the process's connection at its exit, after the reply cache's queued stores are written,
    // folding the write-ahead log into the file: norvi.db alone then holds everything, and a log never
    // outlives its file's session.
    static void closeForExit();

    // "<file>: <SQLite's message>" for the last failure, for console lines.
    std::string failureText() const;
};

}  // namespace norvi
