#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Button;

// Told when the footer's button is tapped. Optional: returns whether it was answered.
class MySectionFootViewDelegate {
public:
    virtual ~MySectionFootViewDelegate() = default;
    virtual bool selectSectionFootView(std::int64_t /*section*/) { return false; }
};

// A section footer of a detail page: one wide white button with an orange title and a line under it.
class MySectionFootView : public View {
public:
    explicit MySectionFootView(const Rect& frame);
    std::string className() const override { return "MySectionFootView"; }

    const std::shared_ptr<Button>& moreBtn() const { return moreBtn_; }
    std::int64_t section() const { return section_; }
    void setSection(std::int64_t s) { section_ = s; }
    std::shared_ptr<MySectionFootViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MySectionFootViewDelegate> d) { delegate_ = std::move(d); }

    void checkMore();

private:
    std::shared_ptr<Button> moreBtn_;
    std::int64_t section_ = 0;
    std::weak_ptr<MySectionFootViewDelegate> delegate_;
};

}  // namespace norvi
