#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"

namespace norvi {

class NetworkManager;

// Asks the server to end the session ({user, loginout}) on a request object of its own, which lives until
// the reply or the failure arrives. The request is sealed with the session as it stands when sent, so the
// caller may clear the session and leave at once; what comes back changes nothing.
class SignOutRequest : public HttpDelegate, public std::enable_shared_from_this<SignOutRequest> {
public:
    static void send();

    ~SignOutRequest() override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

private:
    SignOutRequest();

    std::unique_ptr<NetworkManager> manager_;
    // Itself, while the request is out.
    std::shared_ptr<SignOutRequest> self_;
};

}  // namespace norvi
