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

    // The header of a section (2, 4, 5, 7, 9 or 11); nothing for the others.
    std::shared_ptr<View> headerForSection(int section) const;
    // The view of a view-all row (sections 6, 8, 10, 12); nothing for the others.
    std::shared_ptr<View> viewAllForSection(int section) const;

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
