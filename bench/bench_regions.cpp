// The region table's cost beside bare SQLite in the same run: importing 5,000 regions (drop, create and one
// insert per region in one transaction, on a connection of its own, as the import worker does) and looking
// up the children of 200 parents (through the process's kept connection), each beside the same statements
// prepared once and bound by hand on a raw sqlite3 connection to the same file.
// Run with --benchmark_repetitions to compare medians.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "core/DB.h"
#include "orders/Region.h"
#include "orders/RegionStore.h"
#include "support/TempEnvironment.h"

namespace {

using namespace norvi;

// Every iteration imports all kRegions rows, and ids 1..kParents double as the parents each lookup
// benchmark walks.
constexpr int kRegions = 5000;
constexpr int kParents = 200;

// Parents 1..200 at the top level, the other regions spread over them.
std::vector<Region> regionTree() {
    std::vector<Region> regions;
    regions.reserve(kRegions);
    for (int id = 1; id <= kRegions; ++id) {
        // Ids up to 200 sit at the top level (pid 0); every later id goes under (id % 200) + 1.
        // For example, 201 goes under 2 and 400 under 1, so the 4,800 later ids give each parent
        // exactly 24 children.
        const int pid = id <= kParents ? 0 : (id % kParents) + 1;
        regions.emplace_back(id, pid, "区域" + std::to_string(id));
    }
    return regions;
}

void storeImport(benchmark::State& state) {
    // The environment, the database setup and the region list are built once, before the timed
    // loop, so only the import itself is measured.
    TempEnvironment env;
    DB::initNorviDb(false);
    const auto regions = regionTree();
    float last = 0;
    for (auto _ : state) {
        // Opening and closing the Database inside the loop makes this variant pay for connection
        // setup on every iteration, as bareImport does with sqlite3_open and sqlite3_close.
        Database db(DB::databasePath());
        db.open();
        db.setShouldCacheStatements(true);
        // The progress callback only records the last share it was given, which is then passed to
        // DoNotOptimize after the loop.
        if (!RegionStore::insertRegion(db, regions, [&last](float share) { last = share; }))
            state.SkipWithError("import failed");
        db.close();
    }
    benchmark::DoNotOptimize(last);
}
BENCHMARK(storeImport)->Name("Import5000/RegionStore")->MinTime(0.5)->Unit(benchmark::kMillisecond);

void bareImport(benchmark::State& state) {
    TempEnvironment env;
    DB::initNorviDb(false);
    const auto regions = regionTree();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open(DB::databasePath().c_str(), &db);
        // Drop, create, all 5,000 inserts and the commit run in one immediate transaction, so the
        // rows are not committed one by one.
        sqlite3_exec(db, "begin immediate; drop table if exists region_conf;", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "create table region_conf(id nvarchar(50) NOT NULL PRIMARY KEY, name nvarchar(60) NULL,pid "
                     "nvarchar(6) NULL,postcode nvarchar(10) NULL,py nvarchar(50) NULL);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // The insert is prepared once per import and rebound for every region; postcode and py are
        // written as empty literals.
        sqlite3_prepare_v2(db, "insert into region_conf(id,pid,name,postcode,py) values(?,?,?,'','')", -1, &insert,
                           nullptr);
        for (const auto& r : regions) {
            const std::string id = std::to_string(r.region_id());
            const std::string pid = std::to_string(r.pid());
            // The id and pid strings are destroyed at the end of each pass, so SQLITE_TRANSIENT
            // makes SQLite copy them. The name is bound SQLITE_STATIC because regions outlives the
            // statement.
            sqlite3_bind_text(insert, 1, id.data(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, pid.data(), static_cast<int>(pid.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, r.name().data(), static_cast<int>(r.name().size()), SQLITE_STATIC);
            sqlite3_step(insert);
            // Reset rewinds the statement for the next row; all three parameters are rebound
            // before the next step.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(bareImport)->Name("Import5000/BareSqlite")->MinTime(0.5)->Unit(benchmark::kMillisecond);

void storeLookup(benchmark::State& state) {
    TempEnvironment env;
    // The table is filled once through the connection initNorviDb returns, so the timed loop
    // measures only the lookups.
    RegionStore::insertRegion(*DB::initNorviDb(false), regionTree());
    std::size_t found = 0;
    for (auto _ : state) {
        // Each iteration asks for all 200 parents, which adds 200 × 24 = 4,800 rows to found.
        for (int parent = 1; parent <= kParents; ++parent) found += RegionStore::getRegionList(parent).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(storeLookup)->Name("Lookup200/RegionStore")->MinTime(0.5)->Unit(benchmark::kMillisecond);

void bareLookup(benchmark::State& state) {
    TempEnvironment env;
    RegionStore::insertRegion(*DB::initNorviDb(false), regionTree());
    sqlite3* db = nullptr;
    sqlite3_open(DB::databasePath().c_str(), &db);
    sqlite3_stmt* select = nullptr;
    // The select is prepared once, outside the timed loop, and reused for every parent through
    // bind and reset.
    sqlite3_prepare_v2(db, "select id,pid, name from region_conf where pid = ?", -1, &select, nullptr);
    std::size_t found = 0;
    for (auto _ : state) {
        for (int parent = 1; parent <= kParents; ++parent) {
            std::vector<Region> regions;
            const std::string pid = std::to_string(parent);
            // The pid string lives until the reset below, which runs after the last step, so
            // SQLITE_STATIC is enough here.
            sqlite3_bind_text(select, 1, pid.data(), static_cast<int>(pid.size()), SQLITE_STATIC);
            while (sqlite3_step(select) == SQLITE_ROW) {
                // sqlite3_column_text returns null for a NULL name, which becomes an empty string.
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                regions.emplace_back(sqlite3_column_int(select, 0), sqlite3_column_int(select, 1),
                                     name ? std::string(name) : std::string());
            }
            // Reset before the next parent's bind, otherwise the statement would still be at its
            // end.
            sqlite3_reset(select);
            found += regions.size();
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    benchmark::DoNotOptimize(found);
}
BENCHMARK(bareLookup)->Name("Lookup200/BareSqlite")->MinTime(0.5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
