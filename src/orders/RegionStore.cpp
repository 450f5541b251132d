#include "orders/RegionStore.h"

#include <nlohmann/json.hpp>

#include "core/DB.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ServerCall.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ProgressHUDJob.h"

namespace norvi {

namespace {

constexpr auto kRegionDownload = ServerCall::freshRead("delivery_region", "index");

constexpr const char* kCreateRegionTable =
    "create table region_conf(id nvarchar(50) NOT NULL PRIMARY KEY, name nvarchar(60) NULL,pid nvarchar(6) "
    "NULL,postcode nvarchar(10) NULL,py nvarchar(50) NULL);";
constexpr const char* kInsertRegion = "insert into region_conf(id,pid,name,postcode,py) values(?,?,?,'','')";
constexpr int kSqliteConstraint = 19;

}  // namespace

std::shared_ptr<RegionStore> RegionStore::create() {
    std::shared_ptr<RegionStore> store(new RegionStore());
    store->requests_.setDelegate(store);
    return store;
}

RegionStore::~RegionStore() {
    // A download or a pending import ends with the store; its overlay must not stay over the view. A running
    // import hides its overlay itself when it ends.
    requests_.cancel();
    if (hud_ && !hud_->isExecuting()) {
        hud_->setRemoveFromSuperViewOnHide(true);
        hud_->hide(false);
    }
}

std::vector<Region> RegionStore::getRegionList(std::int32_t parentId) {
    std::vector<Region> regions;
    auto db = DB::initNorviDb(false);
    auto rows = db->executeQuery("select id,pid, name from region_conf where pid = ?", {std::to_string(parentId)});
    while (rows && rows->next()) {
        regions.emplace_back(static_cast<std::int32_t>(rows->intForColumn("id")),
                             static_cast<std::int32_t>(rows->intForColumn("pid")),
                             rows->stringForColumn("name").value_or(""));
    }
    return regions;
}

bool RegionStore::isFresh() {
    const auto count = DB::initNorviDb(false)->intForQuery("select count(*) from region_conf").value_or(0);
    const auto& app = GlobalVariables::sharedInstance();
    const std::int32_t stored = toInt(app.config(), "region_version");
    return count != 0 && stored >= app.sysCfg().region_version();
}

void RegionStore::download(const std::shared_ptr<View>& cover, std::function<void()> imported) {
    if (busy_ || !cover) return;
    busy_ = true;
    imported_ = std::move(imported);
    // A new overlay takes the place of one still shown.
    if (hud_) {
        hud_->setRemoveFromSuperViewOnHide(true);
        hud_->hide(false);
    }
    hud_ = ProgressHUD::showHUDAddedTo(cover, true);
    hud_->setRemoveFromSuperViewOnHide(true);
    hud_->setLabelText("正在下载...");
    requests_.send(kRegionDownload);
}

void RegionStore::requestDone(const nlohmann::json* reply, const NetworkError*) {
    if (!reply) {
        NorviMessage::alert("服务器访问失败");
        finishDownload();
        return;
    }
    // The store sends nothing else: a reply echoing another request is treated as one without a list, so
    // the overlay never stays over the view.
    std::optional<std::vector<Region>> regions;
    if (toString(*reply, "ctl") == kRegionDownload.ctl && toString(*reply, "act") == kRegionDownload.act)
        regions = regionList(*reply);
    if (!regions) {
        finishDownload();
        return;
    }
    // The overlay's switch to the import shows before the work starts.
    std::weak_ptr<RegionStore> weak = weak_from_this();
    importDelay_.start(0.1, [weak, regions = std::move(*regions)]() mutable {
        if (auto self = weak.lock()) self->startImport(std::move(regions));
    });
}

void RegionStore::finishDownload() {
    busy_ = false;
    imported_ = nullptr;
    if (hud_) hud_->hide(true);
    hud_.reset();
}

void RegionStore::startImport(std::vector<Region> regions) {
    // The file is made ready here, so the worker's connection opens a complete database.
    const std::string path = DB::initNorviDb(false)->path();
    std::weak_ptr<RegionStore> weak = weak_from_this();
    auto hud = hud_;
    hud->showWhileExecuting(
        [path, regions = std::move(regions)](ProgressHUDJob& job) {
            job.setMode(ProgressHUD::Mode::Determinate);
            job.setLabelText("正在初始化");
            Database db(path);
            if (!db.open()) {
                log("Failed to open database.");
                return;
            }
            db.setShouldCacheStatements(true);
            if (!insertRegion(db, regions, [&job](float share) { job.setProgress(share); })) log("executeUpdate error");
            db.close();
        },
        [weak] {
            // Stored even when the import failed: the next download is then asked for only when the
            // server announces a newer version, or when the table is empty.
            char version[16];
            std::snprintf(version, sizeof version, "%d", GlobalVariables::sharedInstance().sysCfg().region_version());
            GlobalVariables::sharedInstance().setSysConf("region_version", std::string(version));
            auto self = weak.lock();
            if (!self) return;
            auto imported = std::move(self->imported_);
            self->busy_ = false;
            self->imported_ = nullptr;
            self->hud_.reset();
            if (imported) imported();
        },
        true);
}

std::optional<std::vector<Region>> RegionStore::regionList(const nlohmann::json& reply) {
    if (!reply.is_object()) return std::nullopt;
    const auto it = reply.find("region_list");
    // A value that is no list is treated as no list: the copy the client has is kept.
    if (it == reply.end() || !it->is_array()) return std::nullopt;
    std::vector<Region> regions;
    regions.reserve(it->size());
    for (const auto& item : *it) {
        Region region;
        region.setJson(item);
        regions.push_back(std::move(region));
    }
    return regions;
}

bool RegionStore::insertRegion(Database& db, const std::vector<Region>& regions,
                               const std::function<void(float)>& progress) {
    if (!db.isOpen()) return false;
    // The drop, the new table and its rows commit together, so a failure never leaves the copy half made.
    if (!db.beginTransaction()) return false;
    bool ok = db.executeUpdate("drop table if exists region_conf;") && db.executeUpdate(kCreateRegionTable);
    const float step = regions.empty() ? 0.0f : 1.0f / static_cast<float>(regions.size());
    float done = 0;
    for (std::size_t i = 0; ok && i < regions.size(); ++i) {
        done += step;
        if (progress) progress(done);
        const Region& r = regions[i];
        if (db.executeUpdate(kInsertRegion,
                             {std::to_string(r.region_id()), std::to_string(r.pid()), SqlText{r.name()}}))
            continue;
        // A refused row (a repeated id) is skipped; anything else ends the import.
        ok = (db.lastErrorCode() & 0xff) == kSqliteConstraint;
    }
    if (ok && db.commit()) return true;
    db.rollback();
    return false;
}

}  // namespace norvi
