/*
 * Records every start of the map service's manager, refused or not. A refused start leaves the
 * earlier key, listener and started state as they were.
 */
#include "platform/services/MapManager.h"

namespace norvi {

MapManager& MapManager::shared() {
    static MapManager manager;
    return manager;
}

bool MapManager::start(const std::string& key, std::weak_ptr<MapGeneralListener> listener) {
    startedKeys_.push_back(key);
    if (key.empty() || badKeys_.count(key) != 0) return false;
    started_ = true;
    key_ = key;
    listener_ = std::move(listener);
    return true;
}

void MapManager::stop() {
    started_ = false;
    listener_.reset();
}

// Assigning a fresh instance also clears the bad keys and the key history.
void MapManager::resetForTesting() { *this = MapManager(); }

}  // namespace norvi
