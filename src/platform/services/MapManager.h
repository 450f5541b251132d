#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace norvi {

// What the map service reports to the listener named at start; both are optional.
class MapGeneralListener {
public:
    virtual ~MapGeneralListener() = default;
    virtual void onGetNetworkState(int /*error*/) {}
    virtual void onGetPermissionState(int /*error*/) {}
};

// The map service's manager. start() refuses an empty key and any key a test has marked bad; every call
// is recorded.
class MapManager {
public:
    static MapManager& shared();

    bool start(const std::string& key, std::weak_ptr<MapGeneralListener> listener);
    void stop();
    bool isStarted() const { return started_; }
    const std::string& key() const { return key_; }
    std::shared_ptr<MapGeneralListener> listener() const { return listener_.lock(); }
    // Every key passed to start(), in order.
    const std::vector<std::string>& startedKeys() const { return startedKeys_; }

    void markKeyBadForTesting(const std::string& key) { badKeys_.insert(key); }
    void resetForTesting();

private:
    MapManager() = default;
    bool started_ = false;
    std::string key_;
    std::weak_ptr<MapGeneralListener> listener_;
    std::vector<std::string> startedKeys_;
    std::set<std::string> badKeys_;
};

}  // namespace norvi
