#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "deals/SuspensionBuyView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView2.h"

namespace norvi {

class Goods;

// Told when the buy button of the gallery row's price bar is tapped.
class GoodsDetailCell0Delegate {
public:
    virtual ~GoodsDetailCell0Delegate() = default;
    virtual void buyAction() = 0;
};

// The goods detail's first row: the gallery, 0.607 of the screen width tall, with the price bar below it.
// Two or more gallery addresses page in a carousel that moves only when swiped, one shows alone, none shows
// the goods' main picture. Score goods show their points as the price and no regular price.
class GoodsDetailCell0 : public TableViewCell, public SuspensionBuyViewDelegate, public CarouflowView2Delegate {
public:
    // The gallery's height over the screen width.
    static constexpr double kGalleryRatio = 0.607;

    GoodsDetailCell0(Style style, std::string reuseIdentifier);
    std::string className() const override { return "GoodsDetailCell0"; }

    // Shows the goods with its price texts, which come as numbers already formatted ("99", "128.50").
    void setCellContent(const Goods& goods, const std::string& currPri, const std::string& oriPri);
    // Puts the text into the bar's current price as it stands.
    void setPriceFormat(const std::string& text);

    void buyGoods() override;
    // Page taps lead nowhere.
    void carouflowView(CarouflowView2&, std::int64_t) override {}

    const std::shared_ptr<SuspensionBuyView>& buyBottomView() const { return buyBottomView_; }
    // The gallery of the last fill: a carousel or one picture.
    const std::shared_ptr<View>& galleryView() const { return galleryView_; }
    std::shared_ptr<GoodsDetailCell0Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailCell0Delegate> d) { delegate_ = std::move(d); }

private:
    void showGallery(const Goods& goods);

    std::shared_ptr<SuspensionBuyView> buyBottomView_;
    std::shared_ptr<View> galleryView_;
    std::weak_ptr<GoodsDetailCell0Delegate> delegate_;
};

}  // namespace norvi
