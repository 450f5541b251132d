#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"

namespace norvi {

class NetworkManager;
struct ServerCall;

// A screen's requests, and the rule of which request may end which:
// - Reads go on one request object, where a new read ends the read in flight (a reload replaces a reload).
// - Each kind of action (its ctl, act and variant, ServerCall) goes on a request object of its own. Nothing
//   the screen sends ends an action: not a read, not an action of another kind (a code request and the
//   withdrawal it confirms; a like and a follow). Only the ScreenRequests going, or cancel(), ends one, so the
//   user always learns the outcome of what they asked for.
// - A second send of an action whose kind is still out is refused (send answers false and nothing goes), so
//   a second tap can neither ask the server twice nor end the first.
// Every object reports to the same delegate, the screen; its reply routes tell the replies apart by their
// echoed ctl and act, and isReporting() names the call whose reply (or failure) is being reported. The
// objects are made on first use.
class ScreenRequests {
public:
    ScreenRequests();
    ~ScreenRequests();
    ScreenRequests(const ScreenRequests&) = delete;
    ScreenRequests& operator=(const ScreenRequests&) = delete;

    void setDelegate(std::weak_ptr<HttpDelegate> delegate);

    // Sends the declared call with its arguments (an object; the common keys are added by the request
    // layer). Reads use the reply cache as declared; actions never do. False, with nothing sent, when the
    // call is an action whose kind is still out; a read always goes.
    bool send(const ServerCall& call);
    bool send(const ServerCall& call, const nlohmann::json& args);
    // The object the call travels on, for uploads, which the caller starts itself (with call.request(args));
    // null while the call is an action whose kind is still out. The call's report is named as for send.
    NetworkManager* objectFor(const ServerCall& call);

    // The reads object, for asking whether a read is out and for tests.
    NetworkManager& reads();

    // Whether an action of the call's kind is out; without a call, whether any action is.
    bool isActionInFlight(const ServerCall& call) const;
    bool isActionInFlight() const;
    // Whether anything is out.
    bool isRequestInFlight() const;
    // Inside the delegate's requestDone: whether the report is that of the call (a read: the read last sent;
    // an action: one of its kind). False outside a report.
    bool isReporting(const ServerCall& call) const;

    // Ends every request in flight; none reports.
    void cancel();

private:
    class Lane;
    struct Shared;
    Lane& lane(std::shared_ptr<Lane>& slot, const ServerCall& call);
    Lane* actionLane(const ServerCall& call) const;

    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Lane> reads_;
    std::vector<std::shared_ptr<Lane>> actions_;
};

}  // namespace norvi
