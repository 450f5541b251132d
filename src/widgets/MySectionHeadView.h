#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class ImageView;
class Label;

// Told when the header's "more" button is tapped. Optional: returns whether it was answered.
class MySectionHeadViewDelegate {
public:
    virtual ~MySectionHeadViewDelegate() = default;
    virtual bool selectSectionHeadMore(std::int64_t /*section*/) { return false; }
};

// A section header of a detail page: icon, name, a hidden "more" button and thin lines above and below.
class MySectionHeadView : public View {
public:
    MySectionHeadView(const Rect& frame, double imgViewWidth, double imgViewHeight);
    std::string className() const override { return "MySectionHeadView"; }

    const std::shared_ptr<ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Button>& moreBtn() const { return moreBtn_; }
    const std::shared_ptr<View>& topLineView() const { return topLineView_; }
    const std::shared_ptr<View>& bottomLineView() const { return bottomLineView_; }
    std::int64_t section() const { return section_; }
    void setSection(std::int64_t s) { section_ = s; }
    std::shared_ptr<MySectionHeadViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MySectionHeadViewDelegate> d) { delegate_ = std::move(d); }

    void btnAction();

private:
    std::shared_ptr<ImageView> imgView_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Button> moreBtn_;
    std::shared_ptr<View> topLineView_;
    std::shared_ptr<View> bottomLineView_;
    std::int64_t section_ = 0;
    std::weak_ptr<MySectionHeadViewDelegate> delegate_;
};

}  // namespace norvi
