#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "orders/Region.h"
#include "platform/foundation/Timer.h"

namespace norvi {

class Database;
class ProgressHUD;
class View;

// The local copy of the server's delivery-region tree (table `region_conf` of norvi.db), for the address
// editor's region picker: the children lookup, the freshness test, and the download with its import.
//
// The import runs on a worker under the overlay, on a connection of its own, in one transaction: the old
// table is replaced whole or not at all. Its last steps come back to the main thread: the version is stored,
// the owner's callback runs (it rebuilds the picker), and the overlay hides. The owner holds the store; when
// the store is gone its callback never runs, though a running import still finishes, stores the version and
// uncovers the view.
class RegionStore : public HttpDelegate, public std::enable_shared_from_this<RegionStore> {
public:
    static std::shared_ptr<RegionStore> create();
    ~RegionStore() override;

    // The children of the region, in stored (server) order; 0 gives the top level. Empty when there are
    // none or the database cannot be opened.
    static std::vector<Region> getRegionList(std::int32_t parentId);
    // The copy can be used as it is: it has rows, and the stored version is not below the server's.
    static bool isFresh();

    // Sends `delivery_region`/`index` under an overlay over cover (the navigation controller's view, so the
    // way back is covered too) and imports the reply's `region_list`. imported runs on the main thread once
    // the table is replaced and the version stored, before the overlay hides; a failed transfer shows
    // "服务器访问失败" and a reply without a list only hides the overlay (imported does not run then).
    // Ignored while a download or import is under way.
    void download(const std::shared_ptr<View>& cover, std::function<void()> imported);
    // A download or its import is under way.
    bool isBusy() const { return busy_; }
    const std::shared_ptr<ProgressHUD>& hud() const { return hud_; }

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // The regions of a reply's `region_list`, in order (items that are not dictionaries read as 0, 0 and
    // empty text); nothing when the key is missing, null or not a list.
    static std::optional<std::vector<Region>> regionList(const nlohmann::json& reply);
    // Replaces the table on the given connection with the regions, in one transaction, through one prepared
    // statement with bound values. A row the table refuses (a repeated id) is skipped; any other failure
    // rolls everything back, leaving the old table. progress gets the running share done before each row.
    // False when rolled back or the connection is not open.
    static bool insertRegion(Database& db, const std::vector<Region>& regions,
                             const std::function<void(float)>& progress = {});

private:
    RegionStore() = default;
    void startImport(std::vector<Region> regions);
    void finishDownload();

    ScreenRequests requests_;
    std::shared_ptr<ProgressHUD> hud_;
    std::function<void()> imported_;
    DelayedCall importDelay_;
    bool busy_ = false;
};

}  // namespace norvi
