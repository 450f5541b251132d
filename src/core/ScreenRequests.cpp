#include "core/ScreenRequests.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/NetworkManager.h"
#include "core/ServerCall.h"

namespace norvi {

// What the lanes share with their ScreenRequests: the screen, and the call being reported.
struct ScreenRequests::Shared {
    std::weak_ptr<HttpDelegate> delegate;
    std::optional<ServerCall> reporting;
};

// One request object and the call it carries (for the reads object, the read last sent). It is the object's
// delegate, so that the screen can ask which call a report belongs to.
class ScreenRequests::Lane : public HttpDelegate {
public:
    Lane(std::shared_ptr<Shared> shared, const ServerCall& call) : call(call), shared_(std::move(shared)) {}

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override {
        // The screen may let go of its requests (and this lane) while it handles the report.
        const std::shared_ptr<Shared> shared = shared_;
        const auto delegate = shared->delegate.lock();
        if (!delegate) return;
        const std::optional<ServerCall> outer = shared->reporting;
        shared->reporting = call;
        delegate->requestDone(reply, error);
        shared->reporting = outer;
    }

    ServerCall call;
    NetworkManager manager;

private:
    std::shared_ptr<Shared> shared_;
};

ScreenRequests::ScreenRequests() : shared_(std::make_shared<Shared>()) {}
ScreenRequests::~ScreenRequests() = default;

void ScreenRequests::setDelegate(std::weak_ptr<HttpDelegate> delegate) { shared_->delegate = std::move(delegate); }

ScreenRequests::Lane& ScreenRequests::lane(std::shared_ptr<Lane>& slot, const ServerCall& call) {
    if (!slot) {
        slot = std::make_shared<Lane>(shared_, call);
        slot->manager.setDelegate(slot);
    }
    slot->call = call;
    return *slot;
}

ScreenRequests::Lane* ScreenRequests::actionLane(const ServerCall& call) const {
    const auto it = std::find_if(actions_.begin(), actions_.end(),
                                 [&call](const std::shared_ptr<Lane>& lane) { return lane->call.sameKind(call); });
    return it == actions_.end() ? nullptr : it->get();
}

NetworkManager* ScreenRequests::objectFor(const ServerCall& call) {
    if (!call.isAction()) return &lane(reads_, call).manager;
    if (Lane* existing = actionLane(call)) {
        if (existing->manager.isRequestInFlight()) return nullptr;
        existing->call = call;
        return &existing->manager;
    }
    actions_.emplace_back();
    return &lane(actions_.back(), call).manager;
}

NetworkManager& ScreenRequests::reads() {
    if (!reads_) return lane(reads_, ServerCall::read({})).manager;
    return reads_->manager;
}

bool ScreenRequests::send(const ServerCall& call) { return send(call, nlohmann::json::object()); }

bool ScreenRequests::send(const ServerCall& call, const nlohmann::json& args) {
    NetworkManager* object = objectFor(call);
    if (!object) return false;
    nlohmann::json dict = call.request(args);
    object->startAsynchronous(dict, true, call.usesCache());
    return true;
}

bool ScreenRequests::isActionInFlight(const ServerCall& call) const {
    const Lane* found = actionLane(call);
    return found && found->manager.isRequestInFlight();
}

bool ScreenRequests::isActionInFlight() const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [](const std::shared_ptr<Lane>& lane) { return lane->manager.isRequestInFlight(); });
}

bool ScreenRequests::isRequestInFlight() const {
    return (reads_ && reads_->manager.isRequestInFlight()) || isActionInFlight();
}

bool ScreenRequests::isReporting(const ServerCall& call) const {
    return shared_->reporting && shared_->reporting->sameKind(call);
}

void ScreenRequests::cancel() {
    // A request object ends its request when it goes; new ones are made on the next send. A lane whose report
    // is under way stays until that report returns, and reports nothing more.
    reads_.reset();
    actions_.clear();
}

}  // namespace norvi
