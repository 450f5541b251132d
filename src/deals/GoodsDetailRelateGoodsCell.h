#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView3.h"

namespace norvi {

class Button;
class Control;
class Goods;
class GoodsDetailRelateGoodsCellDelegate;
class Label;
class LoomImageButton;

// The goods detail's combination purchase: the accessories as tiles three to a page, each ticked or not,
// then three lines the screen writes (how many are ticked, the combined price, the reference price) and the
// button "合并购买". One page sits in the row itself; more turn in a carousel every 20 seconds. The ticked
// state lives in the accessory records, so it outlasts the row; the row computes no price.
class GoodsDetailRelateGoodsCell : public TableViewCell, public CarouflowView3Delegate {
public:
    static constexpr std::size_t kTilesPerPage = 3;
    static constexpr double kAutoScrollSeconds = 20;

    explicit GoodsDetailRelateGoodsCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "GoodsDetailRelateGoodsCell"; }

    // The row's height: the strip (a third of the screen's width) and the lines and button below it.
    static double cellHeight();

    // Replaces what an earlier fill showed with the accessories, each tile bordered by its isSelected.
    void setCellContent(const std::vector<std::shared_ptr<Goods>>& list);
    // The page of the accessories index, index + 1 and index + 2 (those that exist); keeps the list.
    std::shared_ptr<View> createMyView(const std::vector<std::shared_ptr<Goods>>& list, std::size_t index);
    // A tile's picture was tapped (its tag is the accessory's index): tick or untick it and tell the delegate.
    void goRelateGoodsDetailsAction(Control& button);
    // The submit button.
    void doneAction();
    // CarouflowView3Delegate: a page tap outside the pictures means nothing.
    void carouflowView(CarouflowView3&, std::int64_t) override {}

    std::shared_ptr<GoodsDetailRelateGoodsCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailRelateGoodsCellDelegate> d) { delegate_ = std::move(d); }

    const std::vector<std::shared_ptr<Goods>>& goodsArray() const { return goodsArray_; }
    const std::shared_ptr<Label>& numsLabel() const { return numsLabel_; }
    const std::shared_ptr<Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<Label>& referencePriceLabel() const { return referencePriceLabel_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    // The pages of the last fill, and what shows them: the one page itself, or the carousel of two or more.
    const std::vector<std::shared_ptr<View>>& pages() const { return pages_; }
    const std::shared_ptr<View>& singlePage() const { return singlePage_; }
    const std::shared_ptr<CarouflowView3>& carousel() const { return carousel_; }
    // The tiles' pictures in list order (button i shows accessory i).
    const std::vector<std::shared_ptr<LoomImageButton>>& imageButtons() const { return imageButtons_; }

private:
    // Takes down the pages, the carousel and the tiles of an earlier fill.
    void clearStrip();

    std::vector<std::shared_ptr<Goods>> goodsArray_;
    std::shared_ptr<Label> numsLabel_;
    std::shared_ptr<Label> priceLabel_;
    std::shared_ptr<Label> referencePriceLabel_;
    std::shared_ptr<Button> submitBtn_;
    std::vector<std::shared_ptr<View>> pages_;
    std::shared_ptr<View> singlePage_;
    std::shared_ptr<CarouflowView3> carousel_;
    std::vector<std::shared_ptr<LoomImageButton>> imageButtons_;
    std::weak_ptr<GoodsDetailRelateGoodsCellDelegate> delegate_;
};

}  // namespace norvi
