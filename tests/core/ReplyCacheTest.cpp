#include "core/ReplyCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "platform/storage/Database.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

class ReplyCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        ReplyCache::pauseWriterForTesting(false);
        ReplyCache::setMaxBytesForTesting(0);
    }

    static std::shared_ptr<DB> db() { return DB::initNorviDb(false); }

    // (key, stored bytes) of every row, oldest first.
    static std::vector<std::pair<std::string, std::int64_t>> rowsByAge() {
        std::vector<std::pair<std::string, std::int64_t>> rows;
        auto rs = db()->executeQuery("select urlmd5, length(data_json) as bytes from data_cached order by id");
        while (rs && rs->next())
            rows.emplace_back(rs->stringForColumn("urlmd5").value_or(""), rs->intForColumn("bytes"));
        return rows;
    }

    static std::int64_t idOf(const std::string& cacheText) {
        return db()
            ->intForQuery("select id from data_cached where urlmd5 = ?", {*ReplyCache::keyFor(cacheText)})
            .value_or(-1);
    }
    static std::int64_t newestId() { return db()->intForQuery("select max(id) from data_cached").value_or(-1); }

    // Another process's connection to the same file.
    static bool writeElsewhere(const std::string& sql) {
        Database other(DB::databasePath());
        return other.open() && other.executeUpdate(sql);
    }

    TempEnvironment env;
};

// The stored length of a sealed reply of n bytes: the prefix and Base64 of nonce, ciphertext and tag.
std::int64_t sealedLength(std::size_t n) { return 10 + 4 * static_cast<std::int64_t>((12 + n + 16 + 2) / 3); }

// Random stores (written now or queued for the writer), repeats and writes from outside the cache (through
// the kept connection and through another one) against a model of the bounds: the rows, their order and
// their bytes always match it.
TEST_F(ReplyCacheTest, RandomStoresMatchAModelOfTheBounds) {
    const std::int64_t maxBytes = 6000;
    ReplyCache::setMaxBytesForTesting(maxBytes);
    std::vector<std::pair<std::string, std::int64_t>> model;
    auto enforce = [&] {
        std::int64_t total = 0;
        for (const auto& row : model) total += row.second;
        while (model.size() > 1 && (std::int64_t(model.size()) > ReplyCache::kMaxRows || total > maxBytes)) {
            total -= model.front().second;
            model.erase(model.begin());
        }
    };
    std::mt19937 random(7);
    std::string lastText, lastReply;
    auto store = [&] {
        std::string key = *ReplyCache::keyFor(lastText);
        if (random() % 2)
            ReplyCache::insert(lastText, lastReply);
        else
            ReplyCache::insertQueued(lastText, lastReply);
        std::erase_if(model, [&](const auto& row) { return row.first == key; });
        model.emplace_back(key, sealedLength(lastReply.size()));
        enforce();
    };
    int foreign = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        int kind = static_cast<int>(random() % 10);
        if (kind == 0 && !lastText.empty()) {
            store();  // the last reply again, unchanged
        } else if (kind == 1) {
            std::string key = "foreign" + std::to_string(foreign++);
            ASSERT_TRUE(
                writeElsewhere("insert into data_cached (urlmd5, data_json) values ('" + key + "', zeroblob(700))"));
            model.emplace_back(key, 700);
        } else if (kind == 2 && !model.empty()) {
            ASSERT_TRUE(writeElsewhere("delete from data_cached where id = (select min(id) from data_cached)"));
            model.erase(model.begin());
        } else if (kind == 3 && !model.empty()) {
            ASSERT_TRUE(db()->executeUpdate("delete from data_cached where id = (select max(id) from data_cached)"));
            model.pop_back();
        } else {
            lastText = "request" + std::to_string(random() % 12);
            lastReply = "{\"n\":\"" + std::string(random() % 1500, 'r') + "\"}";
            store();
        }
        ReplyCache::waitUntilStored();
        ASSERT_EQ(rowsByAge(), model);
    }
    EXPECT_EQ(ReplyCache::get(lastText), lastReply);
}

// A queued store answers a read before the writer has run, a newer reply of its key replaces it and
// goes behind the stores queued since, and what lands in the file is what was read.
TEST_F(ReplyCacheTest, QueuedStoresAreReadFirstAndFoldedPerKey) {
    ReplyCache::insert("a", R"({"v":0})");
    ReplyCache::pauseWriterForTesting(true);
    ReplyCache::insertQueued("a", R"({"v":1})");
    ReplyCache::insertQueued("b", R"({"v":1})");
    ReplyCache::insertQueued("a", R"({"v":2})");
    EXPECT_EQ(ReplyCache::get("a"), R"({"v":2})");
    EXPECT_EQ(ReplyCache::get("b"), R"({"v":1})");
    EXPECT_EQ(rowsByAge().size(), 1u);  // only the first "a", written before the pause
    ReplyCache::pauseWriterForTesting(false);
    ReplyCache::waitUntilStored();
    const std::vector<std::string> byAge = {*ReplyCache::keyFor("b"), *ReplyCache::keyFor("a")};
    std::vector<std::string> keys;
    for (const auto& row : rowsByAge()) keys.push_back(row.first);
    EXPECT_EQ(keys, byAge);
    EXPECT_EQ(ReplyCache::get("a"), R"({"v":2})");

    // With the writer running beside the reads, and more keys than the queue holds: every read gives the
    // last store of its key.
    const int pages = static_cast<int>(ReplyCache::kMaxQueued) * 2 + 8;
    for (int i = 0; i < 300; ++i) {
        const std::string text = "page" + std::to_string(i % pages);
        const std::string reply = "{\"n\":" + std::to_string(i) + "}";
        ReplyCache::insertQueued(text, reply);
        ASSERT_EQ(ReplyCache::get(text), reply) << i;
    }
    ReplyCache::waitUntilStored();
    for (int k = 0; k < pages; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(db()->intForQuery("select count(*) from data_cached where urlmd5 = ?",
                                    {*ReplyCache::keyFor("page" + std::to_string(k))}),
                  1);
        EXPECT_EQ(ReplyCache::get("page" + std::to_string(k)),
                  "{\"n\":" + std::to_string(299 - (299 - k) % pages) + "}");
    }
}

// A store still queued when the file is found damaged and rebuilt is written into the new file, which is
// complete; the damaged file is moved aside untouched.
TEST_F(ReplyCacheTest, AStoreQueuedAcrossARebuiltFileLandsInTheNewFile) {
    ReplyCache::insert("old", "{}");
    ReplyCache::pauseWriterForTesting(true);
    ReplyCache::insertQueued("page", R"({"n":1})");
    // The state DB puts the writer in before it rebuilds: no file, the queue kept.
    ReplyCache::releaseFile(false);
    DB::resetForTesting();
    const std::string garbage(8192, 'g');
    std::ofstream(DB::databasePath(), std::ios::binary | std::ios::trunc) << garbage;
    ReplyCache::pauseWriterForTesting(false);
    EXPECT_EQ(ReplyCache::get("page"), R"({"n":1})");

    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(db()->isOpen());
    ReplyCache::waitUntilStored();
    setLogSinkForTesting(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is not a database"), std::string::npos) << lines[0];

    EXPECT_EQ(rowsByAge().size(), 1u);
    EXPECT_EQ(ReplyCache::get("page"), R"({"n":1})");
    EXPECT_FALSE(ReplyCache::get("old"));
    EXPECT_EQ(db()->intForQuery("select count(*) from sys_conf"), 19);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(env.documents())) {
        if (entry.path().filename().string().find("norvi.db.damaged-") != 0 ||
            entry.path().filename().string().find("-wal") != std::string::npos)
            continue;
        ++aside;
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
    EXPECT_EQ(aside, 1);
}

// Storing the newest page again, changed or not, must not push the other pages out.
TEST_F(ReplyCacheTest, ReloadsOfOnePageKeepTheOtherRows) {
    for (int i = 0; i < ReplyCache::kMaxRows; ++i) ReplyCache::insert("page" + std::to_string(i), "{}");
    const std::string newest = "page" + std::to_string(ReplyCache::kMaxRows - 1);
    for (int i = 0; i < 5; ++i) {
        ReplyCache::insert(newest, "{\"reload\":" + std::to_string(i) + "}");
        ReplyCache::insert(newest, "{\"reload\":" + std::to_string(i) + "}");
    }
    EXPECT_EQ(db()->intForQuery("select count(*) from data_cached"), ReplyCache::kMaxRows);
    EXPECT_EQ(ReplyCache::get("page0"), "{}");
    EXPECT_EQ(ReplyCache::get(newest), "{\"reload\":4}");
    // A new page takes the oldest one's place.
    ReplyCache::insert("another", "{}");
    EXPECT_EQ(db()->intForQuery("select count(*) from data_cached"), ReplyCache::kMaxRows);
    EXPECT_FALSE(ReplyCache::get("page0"));
    EXPECT_EQ(ReplyCache::get("page1"), "{}");
}

// An unchanged reply is left as stored only while its row is the newest and nothing else has touched the
// file; otherwise it is stored again and becomes the newest row.
TEST_F(ReplyCacheTest, AnUnchangedReplyIsRewrittenUnlessItsRowIsTheNewestAndUntouched) {
    const std::string reply = R"({"status":1,"list":[1,2]})";
    struct Case {
        const char* name;
        std::function<void()> between;
        std::string again;
        bool rewritten;
    } cases[] = {
        {"nothing between", [] {}, reply, false},
        {"a changed reply", [] {}, R"({"status":1,"list":[3]})", true},
        {"another page stored", [] { ReplyCache::insert("other", "{}"); }, reply, true},
        {"its row deleted here", [this] { db()->executeUpdate("delete from data_cached where id = ?", {newestId()}); },
         reply, true},
        {"its row deleted elsewhere",
         [] { writeElsewhere("delete from data_cached where id = (select max(id) from data_cached)"); }, reply, true},
        {"its row changed elsewhere",
         [] { writeElsewhere("update data_cached set data_json = 'x' where id = (select max(id) from data_cached)"); },
         reply, true},
        {"another row changed here",
         [] {
             db()->executeUpdate("update data_cached set data_json = 'y' where id = (select min(id) from data_cached)");
         },
         reply, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyCache::insert("page", reply);
        std::int64_t before = idOf("page");
        ASSERT_EQ(before, newestId());
        c.between();
        ReplyCache::insert("page", c.again);
        EXPECT_EQ(ReplyCache::get("page"), c.again);
        EXPECT_EQ(idOf("page"), newestId());
        EXPECT_EQ(idOf("page") != before, c.rewritten);
        EXPECT_EQ(db()->intForQuery("select count(*) from data_cached where urlmd5 = ?", {*ReplyCache::keyFor("page")}),
                  1);
    }
}

// A store that fails (here a full disk) keeps the old row and names its cause, not the rollback's complaint,
// and keeps out no store written beside it.
TEST_F(ReplyCacheTest, AFailedStoreKeepsTheOldRowAndLogsItsCause) {
    ReplyCache::insert("page", "{}");
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    // The page limit is the connection's own: it is set on the one the cache writes through.
    ReplyCache::onWriterConnectionForTesting([](Database& writer) {
        auto pages = writer.intForQuery("pragma page_count");
        ASSERT_TRUE(pages);
        ASSERT_TRUE(writer.executeUpdate("pragma max_page_count = " + std::to_string(*pages)));
    });
    ReplyCache::insert("page", "{\"big\":\"" + std::string(200000, 'x') + "\"}");
    setLogSinkForTesting(nullptr);
    EXPECT_EQ(ReplyCache::get("page"), "{}");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("database or disk is full"), std::string::npos) << lines[0];

    // Written by the writer together with small ones, it keeps none of them out.
    lines.clear();
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    ReplyCache::pauseWriterForTesting(true);
    ReplyCache::insertQueued("before", "{\"n\":1}");
    ReplyCache::insertQueued("page", "{\"big\":\"" + std::string(200000, 'y') + "\"}");
    ReplyCache::insertQueued("after", "{\"n\":2}");
    ReplyCache::pauseWriterForTesting(false);
    ReplyCache::waitUntilStored();
    setLogSinkForTesting(nullptr);
    EXPECT_EQ(ReplyCache::get("page"), "{}");
    EXPECT_EQ(ReplyCache::get("before"), "{\"n\":1}");
    EXPECT_EQ(ReplyCache::get("after"), "{\"n\":2}");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("database or disk is full"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace norvi
