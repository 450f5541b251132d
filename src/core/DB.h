#pragma once

#include <memory>
#include <string>

#include "platform/storage/Database.h"

namespace norvi {

// The client's connection to "norvi.db" in the documents folder. Every user opens one, runs its
// statements and closes it again.
class DB : public Database {
public:
    using Database::Database;

    // Opens the database, creating and seeding the tables on the first run. The connection comes back
    // unopened when opening failed (queries then give no rows and updates fail).
    static std::unique_ptr<DB> initNorviDb(bool trace);

    static std::string databasePath();
    // Allows another "not a database" recovery in this process.
    static void resetForTesting();
};

}  // namespace norvi
