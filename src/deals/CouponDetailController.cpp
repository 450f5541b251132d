/*
 * Shows one voucher as a table of three one-row sections: the deal, then the date, password and QR
 * picture, then the shop. Each section is a CouponRowSection that takes its height from the cell
 * type's kHeight. It makes that cell type under its own reuse id and fills it from the
 * controller's coupon_ on every display. loadView builds the grey root and the table. viewDidLoad
 * uses that table and sets the section table as both its data source and its delegate.
 */
#include "deals/CouponDetailController.h"

#include "deals/CouponDetailCell1.h"
#include "deals/CouponDetailCell2.h"
#include "deals/CouponDetailCell3.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One row of the detail, filled with the screen's voucher at every display, then a 10-point gap.
template <class Cell>
class CouponRowSection final : public Section {
public:
    CouponRowSection(const Coupon& coupon, std::string reuseId) : coupon_(coupon), reuseId_(std::move(reuseId)) {}

    double rowHeight(int) override { return Cell::kHeight; }
    double footerHeight() override { return 10; }
    std::string reuseId(int) const override { return reuseId_; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& reuseId) override {
        return std::make_shared<Cell>(TableViewCell::Style::Default, reuseId);
    }
    // The cast holds because this section's cells come only from makeCell under its own reuse id.
    // Each section in viewDidLoad gets a different id, so no cell is reused across cell types.
    void fillCell(TableViewCell& cell, int) override { static_cast<Cell&>(cell).setCellContent(coupon_); }

private:
    // A reference to the controller's coupon_, so a setCoupon made before the rows draw is seen by
    // later fills. The section must not outlive the controller.
    const Coupon& coupon_;
    std::string reuseId_;
};

}  // namespace

CouponDetailController::CouponDetailController() = default;
CouponDetailController::~CouponDetailController() = default;

void CouponDetailController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::gray(0.93));
    // The table is as wide as the screen and 64 points shorter than it.
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    myTableView_->setBackgroundColor(Color::gray(0.93));
    root->addSubview(myTableView_);
    setView(root);
}

void CouponDetailController::viewDidLoad() {
    setTitle(std::string("团购券详情"));
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    sections_ = std::make_shared<SectionTable>();
    // The order of adding sets the order on screen.
    sections_->add(std::make_shared<CouponRowSection<CouponDetailCell1>>(coupon_, "CellIdentifier0"));
    sections_->add(std::make_shared<CouponRowSection<CouponDetailCell2>>(coupon_, "CellIdentifier1"));
    sections_->add(std::make_shared<CouponRowSection<CouponDetailCell3>>(coupon_, "CellIdentifier2"));
    // The same SectionTable answers both roles and is owned through sections_.
    myTableView_->setDataSource(sections_);
    myTableView_->setDelegate(sections_);
}

}  // namespace norvi
