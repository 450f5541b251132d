#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"

namespace norvi {

class NetworkManager;
struct ServerCall;

// A screen's two request objects: one for its reads, where a new read ends the one in flight (a reload
// replaces a reload), and one for its actions, so that what the user asked for is never cancelled by a
// reload and its outcome always reaches the screen. Both report to the same delegate, the screen; its reply
// routes tell the replies apart by their echoed ctl and act. The objects are made on first use.
class ScreenRequests {
public:
    ScreenRequests();
    ~ScreenRequests();
    ScreenRequests(const ScreenRequests&) = delete;
    ScreenRequests& operator=(const ScreenRequests&) = delete;

    void setDelegate(std::weak_ptr<HttpDelegate> delegate);

    // Sends the declared call with its arguments (an object; the common keys are added by the request
    // layer). Reads use the reply cache as declared; actions never do.
    void send(const ServerCall& call);
    void send(const ServerCall& call, const nlohmann::json& args);

    // The objects themselves, for uploads (actions) and for tests.
    NetworkManager& reads();
    NetworkManager& actions();

    bool isRequestInFlight() const;
    // Ends both requests in flight; neither reports.
    void cancel();

private:
    NetworkManager& object(std::unique_ptr<NetworkManager>& slot);

    std::weak_ptr<HttpDelegate> delegate_;
    std::unique_ptr<NetworkManager> reads_;
    std::unique_ptr<NetworkManager> actions_;
};

}  // namespace norvi
