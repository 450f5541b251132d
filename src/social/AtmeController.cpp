#include "social/AtmeController.h"

#include <string>

#include "social/AtmeDelegate.h"
#include "social/Share.h"

namespace norvi {

namespace {

// The shares that mention the member; act only, cached.
constexpr auto kMentions = ServerCall::read("", "atmelist");

}  // namespace

AtmeController::AtmeController()
    : SignedInTimeline(kMentions, {60, 190, 176},
                       // "cell<section><row>": a row is reused only at its own position.
                       {[](int row) { return "cell0" + std::to_string(row); }, [this](int row) { rowTapped(row); }}) {}

AtmeController::~AtmeController() = default;

void AtmeController::viewDidLoad() {
    setTitle(std::string("@我"));
    SignedInTimeline::viewDidLoad();
}

void AtmeController::rowTapped(int row) {
    auto share = timeline().shareAt(row);
    auto d = delegate();
    if (share && d) d->allShareItemClick(share->share_id());
}

void AtmeController::iconClick(std::int32_t uid) {
    if (auto d = delegate()) d->allShareIconClick(uid);
}

void AtmeController::retClick(std::int32_t share_id) {
    if (auto d = delegate()) d->allShareRetClick(share_id);
}

}  // namespace norvi
