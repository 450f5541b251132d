/*
 * Builds the account centre's table by adding ten one-row sections to one SectionTable, in the
 * order of their numbers. Every section is a StateSection holding the shared summary and a weak
 * pointer to the screen. The head and icon-and-title sections also take their cells' taps and pass
 * them to the screen only while it still exists. The head row is filled from the summary on every
 * display, while an icon row's text and icon are set once, when its cell is made.
 */
#include "account/AccountCenterSections.h"

#include <string>

#include "account/AccountCenter.h"
#include "account/AccountCenterCell.h"
#include "account/AccountCenterCellDelegate.h"
#include "account/AccountCenterHeadCell.h"
#include "account/AccountCenterHeadCellDelegate.h"
#include "account/AccountCenterHost.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using AcSection = StateSection<AccountCenter, AccountCenterHost>;

// One icon-and-title row: its title, icon and where its bottom line starts.
struct AcRowLook {
    const char* title;
    const char* icon;
    double lineX;
    // Icons default to 20 x 20; only the affiliate row passes its own size, 19 x 22.
    double iconW = 20;
    double iconH = 20;
};

// Section 0: the 160-point head row under "CellIdentifier0". Its four delegate methods forward the
// head cell's taps to the host.
class AcHeadSection : public AcSection, public AccountCenterHeadCellDelegate {
public:
    using AcSection::AcSection;
    double rowHeight(int) override { return AccountCenterHeadCell::kHeight; }
    std::string reuseId(int) const override { return "CellIdentifier0"; }
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return ownCell<AccountCenterHeadCell>(id);
    }
    void fillCell(TableViewCell& cell, int) override {
        // The cast holds because cells under "CellIdentifier0" are only made by newCell above, as
        // AccountCenterHeadCell.
        static_cast<AccountCenterHeadCell&>(cell).setCellContent(state());
    }
    void goMyCoupon() override {
        // host() is locked on each tap; once the screen is gone the tap does nothing.
        if (auto h = host()) h->goMyCoupon();
    }
    void goMyYouhui() override {
        if (auto h = host()) h->goMyYouhui();
    }
    void goUserCenter() override {
        if (auto h = host()) h->goUserCenter();
    }
    void changeHeadImg() override {
        if (auto h = host()) h->changeHeadImg();
    }
};

// An icon-and-title section of one 50-point row. number_ picks its reuse id and is handed to the
// cell as text, and the string a tap brings back through goItemDetail goes to the host unchanged.
class AcRowSection : public AcSection, public AccountCenterCellDelegate {
public:
    AcRowSection(std::shared_ptr<const AccountCenter> summary, std::weak_ptr<AccountCenterHost> host, int number,
                 AcRowLook look, bool gapAfter, std::shared_ptr<Label> badge = nullptr)
        : AcSection(std::move(summary), std::move(host)),
          number_(number),
          look_(look),
          gapAfter_(gapAfter),
          badge_(std::move(badge)) {}

    double rowHeight(int) override { return AccountCenterCell::kHeight; }
    // Each section keeps its own reuse id (the numbering has gaps).
    std::string reuseId(int) const override {
        // Indexed by number_, which is 1 to 8 for every row built here. For example, kCollection
        // (3) gives "CellIdentifier5". Entry 0 is not reached by these rows.
        static const char* const ids[] = {"",
                                          "CellIdentifier2",
                                          "CellIdentifier3",
                                          "CellIdentifier5",
                                          "CellIdentifier6",
                                          "CellIdentifier7",
                                          "CellIdentifier8",
                                          "CellIdentifier9",
                                          "CellIdentifier10"};
        return ids[number_];
    }
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = ownCell<AccountCenterCell>(id);
        cell->setBackgroundColor(Color::white());
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // A row's content is set once, when the cell is made.
        cell->setCellContent(look_.title, look_.lineX, look_.icon, 15, look_.iconW, look_.iconH,
                             std::to_string(number_));
        // The badge label is added to the one cell this section makes. Only the paid-orders row is
        // given a badge.
        if (badge_) cell->contentView()->addSubview(badge_);
        return cell;
    }
    void goItemDetail(const std::string& rowStr) override {
        if (auto h = host()) h->goItemDetail(rowStr);
    }
    // gapAfter is true only for sections 2 and 6, which makes their footers 10 points high.
    double footerHeight() override { return gapAfter_ ? AccountCenterSections::kGroupGap : 0; }
    std::shared_ptr<View> footerView() override {
        // A clear view the width of the screen is made anew on each call.
        if (!gapAfter_) return nullptr;
        auto gap =
            std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), AccountCenterSections::kGroupGap));
        gap->setBackgroundColor(Color::clear());
        return gap;
    }

protected:
    int number_;
    AcRowLook look_;
    bool gapAfter_;
    std::shared_ptr<Label> badge_;
};

// The affiliate centre's row shows only where the server runs the affiliate shop.
class AcAffiliateSection : public AcRowSection {
public:
    using AcRowSection::AcRowSection;
    // Any value other than 1 hides the row.
    bool isShown() const override { return GlobalVariables::sharedInstance().sysCfg().is_fx() == 1; }
};

// Section 9: a 20-point clear cell under "CellIdentifier11". It is a plain cell with no content
// and no delegate.
class AcSpacerSection : public AcSection {
public:
    using AcSection::AcSection;
    double rowHeight(int) override { return 20; }
    std::string reuseId(int) const override { return "CellIdentifier11"; }
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setBackgroundColor(Color::clear());
        return cell;
    }
};

}  // namespace

AccountCenterSections::AccountCenterSections(std::shared_ptr<const AccountCenter> summary,
                                             std::weak_ptr<AccountCenterHost> host, std::shared_ptr<Label> commentCount)
    : table_(std::make_shared<SectionTable>()) {
    // Each section gets its own copy of the summary and host pointers.
    const auto& s = summary;
    const auto& h = host;
    table_->add(std::make_shared<AcHeadSection>(s, h));
    // Rows just before a gap and the last row start their bottom line at 0; all the others start
    // it at 15.
    table_->add(std::make_shared<AcRowSection>(s, h, kPendingPayment,
                                               AcRowLook{"待付款订单", "mc_pending_payment_order.png", 15}, false));
    // The comment-count badge moves into this row's section.
    table_->add(std::make_shared<AcRowSection>(s, h, kPaymented, AcRowLook{"已付款订单", "mc_collect.png", 0}, true,
                                               std::move(commentCount)));
    table_->add(
        std::make_shared<AcRowSection>(s, h, kCollection, AcRowLook{"我的收藏", "mc_paymented_order.png", 15}, false));
    table_->add(std::make_shared<AcRowSection>(s, h, kEvents, AcRowLook{"我的活动", "mc_subscribe.png", 15}, false));
    table_->add(
        std::make_shared<AcRowSection>(s, h, kLuckDraws, AcRowLook{"我的抽奖", "ic_recommend_event.png", 15}, false));
    table_->add(std::make_shared<AcRowSection>(s, h, kComments, AcRowLook{"我的点评", "ic_comment.png", 0}, true));
    table_->add(std::make_shared<AcAffiliateSection>(s, h, kAffiliate,
                                                     AcRowLook{"分销管理", "mc_fx_manager", 15, 19, 22}, false));
    table_->add(std::make_shared<AcRowSection>(s, h, kShopCart, AcRowLook{"购物车", "mc_shopcart.png", 0}, false));
    table_->add(std::make_shared<AcSpacerSection>(s, h));
}

AccountCenterSections::~AccountCenterSections() = default;

}  // namespace norvi
