#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Brand;
class Control;
class Label;
class LoomImageView;
class Switch;

// Told when the user turns a brand's subscription switch; answers whether it handles the call (a
// delegate that does not leaves the row as it was).
class BrandItemDelegate {
public:
    virtual ~BrandItemDelegate() = default;
    virtual bool set_dy_brand(const std::string& /*brandId*/) { return false; }
};

// A row of one brand to subscribe to: logo, name, subscriber count and the subscription switch. The count
// lives in the count label's tag; the label shows it as "%d 订阅".
class BrandItem : public TableViewCell {
public:
    BrandItem(Style style, std::string reuseIdentifier);
    std::string className() const override { return "BrandItem"; }

    void setCellContent(const Brand& brand);
    // The row's own height.
    double getCellHeight() const;
    // The switch's action: tells the delegate, then counts the user in or out.
    void onActionListener(Control& sender);

    std::int32_t brand_id() const { return brand_id_; }
    std::shared_ptr<BrandItemDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BrandItemDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageView>& brand_image() const { return brand_image_; }
    const std::shared_ptr<Label>& brand_name() const { return brand_name_; }
    const std::shared_ptr<Switch>& brand_switch() const { return brand_switch_; }
    const std::shared_ptr<Label>& lbl_count() const { return lbl_count_; }

private:
    void showCount(std::int64_t count);

    std::int32_t brand_id_ = 0;
    std::weak_ptr<BrandItemDelegate> delegate_;
    std::shared_ptr<LoomImageView> brand_image_;
    std::shared_ptr<Label> brand_name_;
    std::shared_ptr<Switch> brand_switch_;
    std::shared_ptr<Label> lbl_count_;
};

}  // namespace norvi
