#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The store detail's replies of the sample data set ({ctl "store", act "index"}), picked by the request's
// `data_id`: "store/<id>.json" of the data folder, or "store/default.json" with the asked id put into its
// "store_info" when the folder has no file for it, so every store of the lists and outlets opens. An id that
// is no plain number gets {"status":0,"info":"门店不存在"}. Addresses are pointed at `origin()` as the other
// sample replies are.
void installStoreRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin);

}  // namespace norvi
