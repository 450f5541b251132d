#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;

// Told when the load-more row's button is tapped, with the button's tag.
class SectionBottomTitleCellDelegate {
public:
    virtual ~SectionBottomTitleCellDelegate() = default;
    virtual void loadMoreData(std::int64_t tag) = 0;
};

// A load-more row: "加载更多", and "点击收起" once opened; each tap flips it when a delegate listens.
class SectionBottomTitleCell : public TableViewCell {
public:
    SectionBottomTitleCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "SectionBottomTitleCell"; }

    void setSectionTag(std::int64_t tag);
    void lodadMoreMethod();

    const std::shared_ptr<Button>& morButton() const { return morButton_; }
    std::shared_ptr<SectionBottomTitleCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SectionBottomTitleCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Button> morButton_;
    std::weak_ptr<SectionBottomTitleCellDelegate> delegate_;
};

}  // namespace norvi
