#include "account/AccountCenterSections.h"

#include <string>

#include "account/AccountCenterCell.h"
#include "account/AccountCenterController.h"
#include "account/AccountCenterHeadCell.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using AcScreen = AccountCenterController;

// One icon-and-title row: its title, icon and where its bottom line starts.
struct AcRowLook {
    const char* title;
    const char* icon;
    double lineX;
    double iconW = 20;
    double iconH = 20;
};

class AcHeadSection : public ScreenSection<AcScreen> {
public:
    using ScreenSection::ScreenSection;
    double rowHeight(int) override { return AccountCenterHeadCell::kHeight; }
    std::string reuseId(int) const override { return "CellIdentifier0"; }
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return delegatedCell<AccountCenterHeadCell>(id);
    }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        if (s) static_cast<AccountCenterHeadCell&>(cell).setCellContent(s->accountCenter());
    }
};

class AcRowSection : public ScreenSection<AcScreen> {
public:
    AcRowSection(std::weak_ptr<AcScreen> screen, int number, AcRowLook look, bool gapAfter)
        : ScreenSection(std::move(screen)), number_(number), look_(look), gapAfter_(gapAfter) {}

    double rowHeight(int) override { return AccountCenterCell::kHeight; }
    // Each section keeps its own reuse id (the numbering has gaps).
    std::string reuseId(int) const override {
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
        auto cell = delegatedCell<AccountCenterCell>(id);
        cell->setBackgroundColor(Color::white());
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // A row's content is set once, when the cell is made.
        cell->setCellContent(look_.title, look_.lineX, look_.icon, 15, look_.iconW, look_.iconH,
                             std::to_string(number_));
        if (number_ == AccountCenterSections::kPaymented) {
            if (auto s = screen()) cell->contentView()->addSubview(s->commentCountLabel());
        }
        return cell;
    }
    double footerHeight() override { return gapAfter_ ? AccountCenterSections::kGroupGap : 0; }
    std::shared_ptr<View> footerView() override {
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
};

// The affiliate centre's row shows only where the server runs the affiliate shop.
class AcAffiliateSection : public AcRowSection {
public:
    using AcRowSection::AcRowSection;
    bool isShown() const override { return GlobalVariables::sharedInstance().sysCfg().is_fx() == 1; }
};

class AcSpacerSection : public ScreenSection<AcScreen> {
public:
    using ScreenSection::ScreenSection;
    double rowHeight(int) override { return 20; }
    std::string reuseId(int) const override { return "CellIdentifier11"; }
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setBackgroundColor(Color::clear());
        return cell;
    }
};

}  // namespace

AccountCenterSections::AccountCenterSections(std::weak_ptr<AccountCenterController> screen)
    : table_(std::make_shared<SectionTable>()) {
    table_->add(std::make_shared<AcHeadSection>(screen));
    table_->add(std::make_shared<AcRowSection>(screen, kPendingPayment,
                                               AcRowLook{"待付款订单", "mc_pending_payment_order.png", 15}, false));
    table_->add(std::make_shared<AcRowSection>(screen, kPaymented, AcRowLook{"已付款订单", "mc_collect.png", 0}, true));
    table_->add(std::make_shared<AcRowSection>(screen, kCollection, AcRowLook{"我的收藏", "mc_paymented_order.png", 15},
                                               false));
    table_->add(std::make_shared<AcRowSection>(screen, kEvents, AcRowLook{"我的活动", "mc_subscribe.png", 15}, false));
    table_->add(
        std::make_shared<AcRowSection>(screen, kLuckDraws, AcRowLook{"我的抽奖", "ic_recommend_event.png", 15}, false));
    table_->add(std::make_shared<AcRowSection>(screen, kComments, AcRowLook{"我的点评", "ic_comment.png", 0}, true));
    table_->add(std::make_shared<AcAffiliateSection>(screen, kAffiliate,
                                                     AcRowLook{"分销管理", "mc_fx_manager", 15, 19, 22}, false));
    table_->add(std::make_shared<AcRowSection>(screen, kShopCart, AcRowLook{"购物车", "mc_shopcart.png", 0}, false));
    table_->add(std::make_shared<AcSpacerSection>(screen));
}

AccountCenterSections::~AccountCenterSections() = default;

}  // namespace norvi
