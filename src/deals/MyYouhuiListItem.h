#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class LoomImageButton;
class MyYouhuiList;
class MyYouhuiListItemDelegate;

// A row of the member's coupon list (interface file "MyYouhuiListItem"), 90 points high: the coupon's logo
// as a button at the left; title, text (at most 40 points of it), serial number and expiry time beside it;
// the serial-number button at the right.
class MyYouhuiListItem : public TableViewCell {
public:
    static constexpr double kRowHeight = 90;
    static constexpr double kContentMaxHeight = 40;

    MyYouhuiListItem();
    std::string className() const override { return "MyYouhuiListItem"; }

    void setCellContent(const MyYouhuiList& coupon, int index);

    std::shared_ptr<MyYouhuiListItemDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyYouhuiListItemDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageButton>& logoBtn() const { return logoBtn_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<Label>& yl_snLabel() const { return yl_snLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<Button>& btn() const { return btn_; }

private:
    std::weak_ptr<MyYouhuiListItemDelegate> delegate_;
    std::shared_ptr<LoomImageButton> logoBtn_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> contentLabel_;
    std::shared_ptr<Label> yl_snLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<Button> btn_;
};

}  // namespace norvi
