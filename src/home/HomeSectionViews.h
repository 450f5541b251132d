#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace norvi {

class Button;
class Label;
class View;

// The fixed pieces of the home page's table: the six section headers (coming deals with its countdown
// and "更多", merchants with "更多", events, deals, goods, coupons) and the four "查看全部…" rows, built
// once with the page and kept for its life.
class HomeSectionViews {
public:
    explicit HomeSectionViews(double screenWidth);

    // The section headers.
    const std::shared_ptr<View>& yhNoticeHeader() const { return yhNoticeHeader_; }
    const std::shared_ptr<View>& merchantHeader() const { return merchantHeader_; }
    const std::shared_ptr<View>& eventHeader() const { return eventHeader_; }
    const std::shared_ptr<View>& tuanHeader() const { return tuanHeader_; }
    const std::shared_ptr<View>& goodsHeader() const { return goodsHeader_; }
    const std::shared_ptr<View>& youhuiHeader() const { return youhuiHeader_; }
    // The views of the view-all rows.
    const std::shared_ptr<View>& allEvents() const { return allEvents_; }
    const std::shared_ptr<View>& allTuan() const { return allTuan_; }
    const std::shared_ptr<View>& allGoods() const { return allGoods_; }
    const std::shared_ptr<View>& allYouhui() const { return allYouhui_; }

    const std::shared_ptr<Label>& countdownLabel() const { return countdownLabel_; }
    const std::shared_ptr<Button>& moreYhNoticeButton() const { return moreYhNotice_; }
    const std::shared_ptr<Button>& moreMerchantButton() const { return moreMerchant_; }

    // The countdown text of the coming deals for s seconds left.
    static std::string countdownText(std::int32_t seconds);

private:
    std::shared_ptr<View> makeHeader(const std::string& icon, const std::string& title, double titleWidth,
                                     double lineHeight) const;
    std::shared_ptr<Button> makeMoreButton() const;
    std::shared_ptr<View> makeViewAll(const std::string& title) const;

    double w_;
    std::shared_ptr<View> yhNoticeHeader_, merchantHeader_, eventHeader_, tuanHeader_, goodsHeader_, youhuiHeader_;
    std::shared_ptr<View> allEvents_, allTuan_, allGoods_, allYouhui_;
    std::shared_ptr<Label> countdownLabel_;
    std::shared_ptr<Button> moreYhNotice_, moreMerchant_;
};

}  // namespace norvi
