#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeTilesCell.h"

namespace norvi {

class HomeYhNotice;

// Told of a tap on a tile's picture, with the item's position in the list as decimal text.
class HomeYhNoticeCellDelegate {
public:
    virtual ~HomeYhNoticeCellDelegate() = default;
    virtual void goYhNoticeDetails(const std::string& index) = 0;
};

// The home page's row of up to three coming deals, each a bordered picture over a name.
class HomeYhNoticeCell : public HomeTilesCell {
public:
    HomeYhNoticeCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeYhNoticeCell"; }

    // Shows the items 3r, 3r + 1 and 3r + 2 of the list.
    void setCellContent(const std::vector<std::shared_ptr<HomeYhNotice>>& list, std::uint64_t row);
    // The action of all three pictures.
    void goYhNoticeDetailsAction(Control& button);

    std::shared_ptr<View> goodsBottomView3() const { return goodsBottomView(3); }
    std::shared_ptr<LoomImageButton> goodsImageButton3() const { return goodsImageButton(3); }
    std::shared_ptr<Label> nameLabel3() const { return nameLabel(3); }
    std::shared_ptr<HomeYhNoticeCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeYhNoticeCellDelegate> d) { delegate_ = std::move(d); }

protected:
    void pictureTapped(Control& button) override { goYhNoticeDetailsAction(button); }

private:
    std::weak_ptr<HomeYhNoticeCellDelegate> delegate_;
};

}  // namespace norvi
