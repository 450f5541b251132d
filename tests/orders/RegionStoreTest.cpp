/*
 * Exercises the region store against a scripted test server: the freshness check, which needs
 * stored rows and a stored version not below the server's, the lookup of one parent's children,
 * and the download that imports a reply under a progress overlay on a cover view. Each test seeds
 * the table with fill(), sets both versions with setVersions() and scripts the reply before
 * calling download(). It then steps the main run loop until the store is idle and the overlay is
 * gone. Other tests hold the write lock from a second connection, or drop the store, to see what a
 * failed or abandoned import leaves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/DB.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "orders/RegionStore.h"
#include "orders/StoredRegions.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using nlohmann::json;

// Formats each region as "id:name" so that a whole level compares as one vector with both ids and
// names checked; an empty input gives an empty vector.
std::vector<std::string> regionNames(const std::vector<Region>& regions) {
    std::vector<std::string> names;
    for (const auto& r : regions) names.push_back(std::to_string(r.region_id()) + ":" + r.name());
    return names;
}

// Builds one reply entry in the server's shape, with the id as a string and the parent id as a
// number.
json item(int id, int pid, const std::string& name) {
    return {{"id", std::to_string(id)}, {"pid", pid}, {"name", name}};
}

// Each test gets its own store and a 320 by 568 cover view for the overlay, and the server's
// domain is set before any download.
class RegionStoreTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer(server.domain());
        cover = std::make_shared<View>(Rect{0, 0, 320, 568});
    }
    void TearDown() override {
        // The store is released first, then the cover, and only then does the app fixture tear
        // down.
        store.reset();
        cover.reset();
        AppFixture::TearDown();
    }

    static void fill(const std::vector<Region>& regions) {
        // Writes the rows through the store's own insert on the app's database.
        ASSERT_TRUE(RegionStore::insertRegion(*DB::initNorviDb(false), regions));
    }
    static std::int32_t storedVersion() { return toInt(GlobalVariables::sharedInstance().config(), "region_version"); }
    // The stored version is kept as a string in the system config, so a non-number such as "x" can
    // be set; the server's version is an integer on the server config.
    static void setVersions(const std::string& stored, std::int32_t server) {
        GlobalVariables::sharedInstance().setSysConf("region_version", stored);
        GlobalVariables::sharedInstance().sysCfg().setRegion_version(server);
    }

    // Starts a download and waits until its overlay is gone; answers whether the owner was told.
    bool downloadAndWait() {
        // Set only when the store calls its owner back after an import.
        bool imported = false;
        store->download(cover, [&imported] { imported = true; });
        // Steps the clock by 0.1 s per turn; the loop waits for both an idle store and a removed
        // overlay, so either one alone does not end it.
        EXPECT_TRUE(runUntil([&] {
            advance(0.1);
            return !store->isBusy() && !ProgressHUD::HUDForView(cover);
        }));
        return imported;
    }

    // Starts a download while another connection holds the file's write lock, and waits until the import's
    // worker runs, held at its first step.
    void startHeldImport(Database& other, bool& imported) {
        ASSERT_TRUE(other.open());
        // The open transaction on the second connection holds the lock; the caller must roll it
        // back and close it.
        ASSERT_TRUE(other.beginTransaction());
        store->download(cover, [&imported] { imported = true; });
        // The overlay must already be up when download() returns, before the run loop has turned.
        auto hud = ProgressHUD::HUDForView(cover);
        ASSERT_TRUE(hud);
        ASSERT_TRUE(runUntil([&] {
            advance(0.1);
            // Both of the job's first changes have reached the overlay, so the next post is the worker's.
            return hud->isExecuting() && hud->mode() == ProgressHUD::Mode::Determinate &&
                   hud->labelText() == "正在初始化";
        }));
    }
    // The table holds one old region at version 1; the server announces 2 and sends one new region.
    void oldTableNewReply() {
        // Old row 7 and stored version 1 let each test tell whether the import replaced the table
        // and whether version 2 was stored.
        fill({{7, 0, "旧"}});
        setVersions("1", 2);
        server.reply("delivery_region", "index", {{"region_list", json::array({item(1, 0, "新")})}});
    }

    TestServer server;
    std::shared_ptr<View> cover;
    // Tests reset this pointer to stand for the owner going away mid-download.
    std::shared_ptr<RegionStore> store = RegionStore::create();
};

TEST_F(RegionStoreTest, FreshOnlyWithRowsAndAStoredVersionNotBelowTheServers) {
    struct Case {
        const char* name;
        bool rows;
        const char* stored;
        std::int32_t server;
        bool fresh;
    };
    // Both conditions count: an empty table is stale even with equal versions, and a stored
    // version above the server's still counts as fresh. A stored value that is not a number is
    // stale against server version 1.
    const Case cases[] = {
        {"empty table", false, "0", 0, false},
        {"empty table, versions equal", false, "4", 4, false},
        {"stored below", true, "3", 4, false},
        {"stored equal", true, "4", 4, true},
        {"stored above (server went back)", true, "5", 4, true},
        {"server without a version", true, "0", 0, true},
        {"stored not a number", true, "x", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(c.rows ? std::vector<Region>{{1, 0, "A"}} : std::vector<Region>{});
        setVersions(c.stored, c.server);
        EXPECT_EQ(RegionStore::isFresh(), c.fresh);
    }
}

TEST_F(RegionStoreTest, LookupGivesTheChildrenOfOneParentInStoredOrder) {
    fill({{1, 0, "中国"},
          {9, 0, "海外"},
          {30, 1, "福建"},
          {20, 1, "北京"},
          {300, 30, "福州"},
          {3000, 300, "鼓楼区"},
          {3001, 300, "台江区"},
          {3002, 300, "仓山区"},
          {200, 20, "北京"}});
    // Children come in stored order, not by id, so 30 comes before 20. A leaf and an unknown
    // parent both give an empty list, and two regions may share a name under different parents.
    const std::pair<std::int32_t, std::vector<std::string>> cases[] = {
        {0, {"1:中国", "9:海外"}},
        {1, {"30:福建", "20:北京"}},
        {30, {"300:福州"}},
        {300, {"3000:鼓楼区", "3001:台江区", "3002:仓山区"}},
        {3000, {}},
        {-1, {}},
    };
    for (const auto& [parent, expected] : cases) {
        SCOPED_TRACE(parent);
        const auto found = RegionStore::getRegionList(parent);
        EXPECT_EQ(regionNames(found), expected);
        // Every returned region carries the parent id it was looked up by.
        for (const auto& r : found) EXPECT_EQ(r.pid(), parent);
    }
}

TEST_F(RegionStoreTest, DownloadImportsUnderTheOverlayAndStoresTheServerVersion) {
    fill({{7, 0, "旧"}});
    setVersions("1", 3);
    // The reply mixes quotes, a name shaped like SQL, a repeated id 1, a bare string in place of
    // an entry, and a chain 1 to 3 to 4.
    server.reply("delivery_region", "index",
                 {{"region_list", json::array({item(1, 0, "Land"), item(2, 0, "O'Brien's \"Bay\""),
                                               item(1, 0, "repeated id"), item(3, 1, "'); drop table region_conf; --"),
                                               "not a dictionary", item(4, 3, "end")})}});
    bool imported = false;
    std::shared_ptr<ProgressHUD> hudAtImport;
    std::int32_t versionAtImport = -1;
    // The callback records what holds at the moment it is called: the stored version and the
    // overlay then showing.
    store->download(cover, [&] {
        imported = true;
        versionAtImport = storedVersion();  // stored before the owner rebuilds its picker
        hudAtImport = ProgressHUD::HUDForView(cover);
    });
    // Right after download() returns, the overlay shows the download label and the store reports
    // busy.
    auto hud = ProgressHUD::HUDForView(cover);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "正在下载...");
    EXPECT_TRUE(store->isBusy());
    ASSERT_TRUE(runUntil([&] {
        advance(0.1);
        return imported && !ProgressHUD::HUDForView(cover);
    }));
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.ctl, "delivery_region");
    EXPECT_EQ(sent.act, "index");
    EXPECT_EQ(versionAtImport, 3);
    EXPECT_EQ(hudAtImport, hud);  // the overlay was still up when the owner was told
    // The same overlay ended in determinate mode with the import's label at full progress.
    EXPECT_EQ(hud->mode(), ProgressHUD::Mode::Determinate);
    EXPECT_EQ(hud->labelText(), "正在初始化");
    EXPECT_FLOAT_EQ(static_cast<float>(hud->progress()), 1.0f);

    // The repeated id is skipped, the rest stored as sent; the old table is gone.
    EXPECT_EQ(regionNames(RegionStore::getRegionList(0)),
              (std::vector<std::string>{"1:Land", "2:O'Brien's \"Bay\"", "0:"}));
    EXPECT_EQ(regionNames(RegionStore::getRegionList(1)),
              (std::vector<std::string>{"3:'); drop table region_conf; --"}));
    EXPECT_EQ(regionNames(RegionStore::getRegionList(3)), (std::vector<std::string>{"4:end"}));
    // Five rows remain. The entry that is not a dictionary is still stored, as id 0 with an empty
    // name under parent 0, and only the second id 1 is left out. Every row gets an empty postcode
    // and py.
    EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from region_conf"), 5);
    EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from region_conf where postcode = '' and py = ''"),
              5);
    EXPECT_EQ(storedVersion(), 3);
    // The version is written both to the in-memory config and to the sys_conf row.
    EXPECT_EQ(DB::initNorviDb(false)->stringForQuery("select val from sys_conf where name = 'region_version'"), "3");
    EXPECT_TRUE(RegionStore::isFresh());
}

// The editor's default source: a stale copy is downloaded under the overlay before the picker reads it; a fresh
// one is read at once, without a request.
TEST_F(RegionStoreTest, TheEditorsStoredSourceDownloadsAStaleTreeAndReadsAFreshOneAtOnce) {
    // A stale table, so the source has to download before it reports ready.
    oldTableNewReply();
    StoredRegions source;
    std::vector<bool> readies;
    // The flag passed to the callback tells whether the tree was fetched anew.
    source.prepare(cover, [&readies](bool refreshed) { readies.push_back(refreshed); });
    ASSERT_TRUE(ProgressHUD::HUDForView(cover));
    ASSERT_TRUE(runUntil([&] {
        advance(0.1);
        return !readies.empty() && !ProgressHUD::HUDForView(cover);
    }));
    // One ready call, flagged as refreshed; the source then reads the downloaded region, not the
    // old row.
    EXPECT_EQ(readies, std::vector<bool>{true});
    const auto top = source.children(0);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].id, 1);
    EXPECT_EQ(top[0].name, "新");

    // On a now-fresh table a second prepare answers at once with false. It sends no request and
    // shows no overlay.
    const std::size_t sent = server.requestCount();
    source.prepare(cover, [&readies](bool refreshed) { readies.push_back(refreshed); });
    EXPECT_EQ(readies, (std::vector<bool>{true, false}));
    EXPECT_EQ(server.requestCount(), sent);
    EXPECT_FALSE(ProgressHUD::HUDForView(cover));
}

TEST_F(RegionStoreTest, AnEmptyListEmptiesTheTableAndTheNextCheckDownloadsAgain) {
    fill({{7, 0, "旧"}});
    setVersions("1", 2);
    // An empty list still replaces the table and stores version 2. With no rows the check stays
    // stale, so the next check downloads again.
    server.reply("delivery_region", "index", {{"region_list", json::array()}});
    EXPECT_TRUE(downloadAndWait());
    EXPECT_TRUE(RegionStore::getRegionList(0).empty());
    EXPECT_EQ(storedVersion(), 2);
    EXPECT_FALSE(RegionStore::isFresh());
}

TEST_F(RegionStoreTest, AReplyWithoutAListOrNoReplyKeepsTableAndVersion) {
    struct Case {
        const char* name;
        json reply;  // null: no reply at all
        bool alert;
    };
    // A reply the store does not take as a region list leaves everything unchanged and raises no
    // alert; so does an echo of another request's ctl. Only a failed request, here an HTML 500,
    // shows the server access alert.
    const Case cases[] = {
        {"no list", json::object(), false},
        {"null list", {{"region_list", nullptr}}, false},
        {"list not an array", {{"region_list", "1,0,x"}}, false},
        {"echo of another request", {{"ctl", "uc_address"}, {"region_list", json::array({item(1, 0, "x")})}}, false},
        {"no reply", nullptr, true},
    };
    // Seeded once; every case must leave this row in place for the next.
    fill({{7, 0, "旧"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setVersions("1", 2);
        if (c.reply.is_null())
            server.hostile("delivery_region", "index", HostileReply::Kind::Html500);
        else
            server.reply("delivery_region", "index", c.reply);
        EXPECT_FALSE(downloadAndWait());
        EXPECT_EQ(regionNames(RegionStore::getRegionList(0)), (std::vector<std::string>{"7:旧"}));
        EXPECT_EQ(storedVersion(), 1);
        const auto alert = AlertView::topAlert();
        EXPECT_EQ(alert ? alert->message().value_or("") : "", c.alert ? "服务器访问失败" : "");
        // Alerts are closed so that each case reads only its own.
        closeAll();
    }
}

TEST_F(RegionStoreTest, AFailedImportKeepsTheOldTableAndStillStoresTheVersion) {
    oldTableNewReply();
    // Another writer holds the file's write lock past the import's wait for it.
    Database other(DB::databasePath());
    bool imported = false;
    ASSERT_NO_FATAL_FAILURE(startHeldImport(other, imported));
    // The worker gives up on the lock and hands back; the lock goes before the main thread stores the version.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits, for up to ten seconds, until the worker has posted back to the main thread after
    // giving up on the lock. Only then is the lock released, so the release cannot let the import
    // go through.
    while (RunLoop::main().pendingPostedCount() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    other.rollback();
    other.close();
    ASSERT_TRUE(runUntil([&] { return !store->isBusy() && !ProgressHUD::HUDForView(cover); }));
    EXPECT_TRUE(imported);
    EXPECT_EQ(regionNames(RegionStore::getRegionList(0)), (std::vector<std::string>{"7:旧"}));
    // Version 2 is stored even though the old row was kept.
    EXPECT_EQ(storedVersion(), 2);
    EXPECT_EQ(DB::initNorviDb(false)->stringForQuery("select val from sys_conf where name = 'region_version'"), "2");
}

TEST_F(RegionStoreTest, AStoreGoneBeforeTheImportUncoversTheViewAndImportsNothing) {
    oldTableNewReply();
    bool imported = false;
    store->download(cover, [&imported] { imported = true; });
    ASSERT_TRUE(ProgressHUD::HUDForView(cover));
    // Dropping the store while the request is pending removes the overlay at once. A reply
    // arriving later imports nothing and stores no version.
    store.reset();
    EXPECT_FALSE(ProgressHUD::HUDForView(cover));
    advance(1);
    RunLoop::main().drainPosted();
    EXPECT_FALSE(imported);
    EXPECT_EQ(regionNames(RegionStore::getRegionList(0)), (std::vector<std::string>{"7:旧"}));
    EXPECT_EQ(storedVersion(), 1);
}

TEST_F(RegionStoreTest, AStoreGoneDuringTheImportIsNotCalledButTheImportEnds) {
    oldTableNewReply();
    Database other(DB::databasePath());
    bool imported = false;
    ASSERT_NO_FATAL_FAILURE(startHeldImport(other, imported));
    // Once the worker runs, dropping the store does not stop it: after the lock goes, the import
    // completes and stores version 2, but the owner is not called.
    store.reset();
    other.rollback();
    other.close();
    ASSERT_TRUE(runUntil([&] { return !ProgressHUD::HUDForView(cover); }));
    EXPECT_FALSE(imported);
    EXPECT_EQ(regionNames(RegionStore::getRegionList(0)), (std::vector<std::string>{"1:新"}));
    EXPECT_EQ(storedVersion(), 2);
}

TEST_F(RegionStoreTest, TheSampleServersTreeImportsWithFourLevelsAtItsAnnouncedVersion) {
    auto readJson = [](const std::string& name) {
        std::ifstream in(std::string(NORVI_SAMPLE_DATA_DIR) + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        // Parses without exceptions, so a missing or broken file yields a discarded value that
        // fails the is_object check.
        return json::parse(text.str(), nullptr, false);
    };
    const json init = readJson("init.json");
    const json regions = readJson("delivery_region_index.json");
    ASSERT_TRUE(init.is_object() && regions.is_object());
    // The region reply's version must equal the one init.json announces, or the import would leave
    // the table stale.
    EXPECT_EQ(toInt(regions, "region_version"), toInt(init, "region_version"));
    server.setDataDir(NORVI_SAMPLE_DATA_DIR);
    setVersions("0", toInt(init, "region_version"));
    EXPECT_FALSE(RegionStore::isFresh());
    EXPECT_TRUE(downloadAndWait());
    EXPECT_TRUE(RegionStore::isFresh());
    // Four levels along the first entries, as the picker opens; the second and the fourth offer a choice.
    std::vector<std::size_t> sizes;
    std::vector<Region> level = RegionStore::getRegionList(0);
    // Follows the first child down each level, as the picker opens. The cap of five keeps a cycle
    // from looping forever, and exactly four levels are required.
    while (!level.empty() && sizes.size() < 5) {
        sizes.push_back(level.size());
        level = RegionStore::getRegionList(level.front().region_id());
    }
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_GE(sizes[1], 2u);
    EXPECT_GE(sizes[3], 2u);
    EXPECT_TRUE(level.empty());
}

}  // namespace
}  // namespace norvi
