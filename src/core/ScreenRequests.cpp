#include "core/ScreenRequests.h"

#include <nlohmann/json.hpp>

#include "core/NetworkManager.h"
#include "core/ServerCall.h"

namespace norvi {

ScreenRequests::ScreenRequests() = default;
ScreenRequests::~ScreenRequests() = default;

void ScreenRequests::setDelegate(std::weak_ptr<HttpDelegate> delegate) {
    delegate_ = std::move(delegate);
    if (reads_) reads_->setDelegate(delegate_);
    if (actions_) actions_->setDelegate(delegate_);
}

NetworkManager& ScreenRequests::object(std::unique_ptr<NetworkManager>& slot) {
    if (!slot) {
        slot = std::make_unique<NetworkManager>();
        slot->setDelegate(delegate_);
    }
    return *slot;
}

NetworkManager& ScreenRequests::reads() { return object(reads_); }
NetworkManager& ScreenRequests::actions() { return object(actions_); }

void ScreenRequests::send(const ServerCall& call) { send(call, nlohmann::json::object()); }

void ScreenRequests::send(const ServerCall& call, const nlohmann::json& args) {
    nlohmann::json dict = call.request(args);
    NetworkManager& manager = call.isAction() ? actions() : reads();
    manager.startAsynchronous(dict, true, call.usesCache());
}

bool ScreenRequests::isRequestInFlight() const {
    return (reads_ && reads_->isRequestInFlight()) || (actions_ && actions_->isRequestInFlight());
}

void ScreenRequests::cancel() {
    // A manager ends its request when it goes; new ones are made on the next send.
    reads_.reset();
    actions_.reset();
}

}  // namespace norvi
