/*
 * Tests a connection's single deferred write: a callback handed to deferWrite that runs exactly
 * once before whatever next goes through the connection, or when the connection closes. The
 * fixture opens a database file in a temporary folder and creates table t. deferInsert counts
 * every run of its callback, so each case can tell whether the write ran and how often.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/storage/Database.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

class DatabaseDeferredWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate("create table t(v text)"));
    }
    // A deferred insert of v that counts its runs.
    void deferInsert(const std::string& v) {
        // v is captured by value because the callback runs later. It writes through the connection
        // it is handed, not through the fixture's member.
        db.deferWrite([this, v](Database& on) {
            ++runs;
            on.executeUpdate("insert into t(v) values (?)", {v});
        });
    }
    std::vector<std::string> rows(Database& on) {
        std::vector<std::string> out;
        auto rs = on.executeQuery("select v from t order by rowid");
        while (rs && rs->next()) out.push_back(rs->stringForColumn("v").value_or(""));
        return out;
    }

    TempFolder folder;
    Database db{folder.file("deferred.db")};
    int runs = 0;
};

// Whatever comes next through the connection, the deferred write is in place before it, once.
TEST_F(DatabaseDeferredWriteTest, RunsOnceBeforeTheNextStatement) {
    struct Case {
        const char* name;
        std::function<void(Database&)> next;
    };
    const std::vector<Case> cases = {
        {"a query", [](Database& on) { on.executeQuery("select 1")->next(); }},
        {"a single-value query", [](Database& on) { on.intForQuery("select count(*) from t"); }},
        {"a text query", [](Database& on) { on.stringForQuery("select v from t"); }},
        {"an update", [](Database& on) { on.executeUpdate("insert into t(v) values ('later')"); }},
        {"a transaction", [](Database& on) { on.beginTransaction() && on.commit(); }},
        {"an explicit run", [](Database& on) { on.runDeferredWrite(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table is emptied and the count zeroed on each pass, so no case sees rows or runs
        // left by the one before.
        ASSERT_TRUE(db.executeUpdate("delete from t"));
        runs = 0;
        deferInsert("deferred");
        EXPECT_TRUE(db.hasDeferredWrite());
        EXPECT_EQ(runs, 0);
        c.next(db);
        EXPECT_FALSE(db.hasDeferredWrite());
        EXPECT_EQ(runs, 1);
        // Checking front() also holds for the update case: the deferred row went in first, so it
        // has the lower rowid.
        EXPECT_EQ(rows(db).front(), "deferred");
        // A second explicit run finds nothing pending, so the count stays at 1.
        db.runDeferredWrite();
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(DatabaseDeferredWriteTest, KeepsAtMostOneAndRunsItBeforeClosing) {
    deferInsert("first");
    deferInsert("second");
    // The first ran when the second was deferred: only the second is left to lose.
    EXPECT_EQ(runs, 1);
    // Closing runs the one pending write ("second"), taking runs from 1 to 2.
    db.close();
    EXPECT_EQ(runs, 2);
    Database reopened(folder.file("deferred.db"));
    ASSERT_TRUE(reopened.open());
    EXPECT_EQ(rows(reopened), (std::vector<std::string>{"first", "second"}));
    EXPECT_NE(reopened.openSerial(), 0u);
    ASSERT_TRUE(db.open());
    // Reopening db yields a serial different from the other connection's, so the two opens can be
    // told apart.
    EXPECT_NE(db.openSerial(), reopened.openSerial());
}

}  // namespace
}  // namespace norvi
