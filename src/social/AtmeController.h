#pragma once

#include <cstdint>
#include <memory>

#include "social/SignedInTimeline.h"

namespace norvi {

class AtmeDelegate;

// "@我": the shares that mention the signed-in member (act "atmelist"). A row is reused only at its own
// position. Its taps go to the delegate, which no screen sets: they open nothing.
class AtmeController : public SignedInTimeline {
public:
    AtmeController();
    ~AtmeController() override;
    std::string className() const override { return "AtmeController"; }

    std::shared_ptr<AtmeDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AtmeDelegate> d) { delegate_ = std::move(d); }

    void viewDidLoad() override;
    void iconClick(std::int32_t uid) override;
    void retClick(std::int32_t share_id) override;
    void rowTapped(int row);

private:
    std::weak_ptr<AtmeDelegate> delegate_;
};

}  // namespace norvi
