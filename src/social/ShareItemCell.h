#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class LoomImageButton;
class ShareItem;
class ShareItemCellDelegate;

// One picture of a share, at most 234 high and 320 wide, centred; a linked picture adds the item's name
// below it and, over the picture's foot, its price (goods, deals, outside shops) or a see button (events,
// coupons). setCellContent answers the row's height. The name label and the two buttons are built the first
// time the row shows a linked picture (a row of plain photos never has them: lbl_name, taoke_url and
// btn_go_see are null until then) and hidden while it shows a plain one.
class ShareItemCell : public TableViewCell {
public:
    static constexpr double kMaxPictureHeight = 234;
    static constexpr double kMaxPictureWidth = 320;
    static constexpr double kPictureTop = 5;
    static constexpr double kNameCap = 206;

    explicit ShareItemCell(std::string reuseIdentifier = "ShareItemCell");
    std::string className() const override { return "ShareItemCell"; }

    // Nothing happens without a record: the current height is answered.
    double setCellContent(const ShareItem* item, int anIndex);
    double getCellHeight() const { return frame().height(); }

    std::shared_ptr<ShareItemCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShareItemCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageButton>& img() const { return img_; }
    const std::shared_ptr<Label>& lbl_name() const { return lbl_name_; }
    const std::shared_ptr<Button>& taoke_url() const { return taoke_url_; }
    const std::shared_ptr<Button>& btn_go_see() const { return btn_go_see_; }
    const std::string& type() const { return type_; }
    const std::string& linkAddress() const { return linkAddress_; }
    std::int32_t data_id() const { return data_id_; }

    // The picture's size in the row for a picture of w x h pixels: first at most 234 high, then at most 320
    // wide, each side truncated toward zero.
    static Size pictureSize(std::int32_t w, std::int32_t h);
    // The height of the row filled with the picture, from its size and linked name, without building a row.
    static double rowHeight(const ShareItem& item);

    void didSelectThumbAtIndex();
    void onGoBuyAction();

private:
    // The linked picture's name label and buttons, once.
    void buildLinkViews();

    std::shared_ptr<LoomImageButton> img_;
    std::shared_ptr<Label> lbl_name_;
    std::shared_ptr<Button> taoke_url_;
    std::shared_ptr<Button> btn_go_see_;
    std::string type_;
    std::string linkAddress_;
    std::int32_t data_id_ = 0;
    std::weak_ptr<ShareItemCellDelegate> delegate_;
};

}  // namespace norvi
