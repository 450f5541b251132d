#include "account/SignOutRequest.h"

#include <nlohmann/json.hpp>

#include "core/NetworkManager.h"
#include "core/ServerCall.h"
#include "platform/foundation/RunLoop.h"

namespace norvi {

namespace {
constexpr auto kSignOutCall = ServerCall::action("user", "loginout");
}

SignOutRequest::SignOutRequest() : manager_(std::make_unique<NetworkManager>()) {}
SignOutRequest::~SignOutRequest() = default;

void SignOutRequest::send() {
    std::shared_ptr<SignOutRequest> request(new SignOutRequest());
    request->self_ = request;
    request->manager_->setDelegate(request);
    nlohmann::json dict = kSignOutCall.request();
    request->manager_->startAsynchronous(dict, false, kSignOutCall.usesCache());
}

void SignOutRequest::requestDone(const nlohmann::json*, const NetworkError*) {
    // The request object is still on the stack that reports: let it go once that has returned.
    RunLoop::main().post([done = std::move(self_)] {});
}

}  // namespace norvi
