/*
 * Builds the cart's table from four section objects that all read one shared ShopCartState and
 * reach the screen through a weakly held ShopCartHost. Each section answers its row counts and
 * heights from the state alone, so after a reload the table shows whatever the last reply stored.
 * Taps and quantity edits in a cell go to its section, which is the cell's delegate, and the
 * section forwards them to the host. Each forward first checks host() and drops the call when it
 * yields nothing.
 */
#include "orders/ShopCartSections.h"

#include <string>
#include <utility>

#include "orders/RecommendGoodsCell.h"
#include "orders/RecommendGoodsCellDelegate.h"
#include "orders/ShopCart.h"
#include "orders/ShopCartCell.h"
#include "orders/ShopCartCellDelegate.h"
#include "orders/ShopCartHost.h"
#include "orders/ShopCartState.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

// What the cart's sections share: a clear gap closes each of them.
class CartSection : public StateSection<ShopCartState, ShopCartHost> {
public:
    using StateSection::StateSection;
    // Built anew on each call at the main screen's current width, and as high as footerHeight
    // reports.
    std::shared_ptr<View> footerView() override {
        const double W = Screen::main().bounds().width();
        auto gap = std::make_shared<View>(Rect(0, 0, W, ShopCartSections::kSectionGap));
        gap->setBackgroundColor(Color::clear());
        return gap;
    }
    double footerHeight() override { return ShopCartSections::kSectionGap; }
    // An empty section, such as the panel's before the first reply, still ends with its 10-point
    // gap.
    bool keepsFooterWithoutRows() const override { return true; }
    // The id depends only on the section number, for example "CellIdentifier2" for the settle row,
    // so each section's cells share one id apart from the other sections'.
    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(index()); }
};

// 0: one row per cart line; its edits go to the screen.
class CartLinesSection : public CartSection, public ShopCartCellDelegate {
public:
    using CartSection::CartSection;
    // One row per line, so a reply with no lines leaves this section with only its gap.
    int rowCount() const override { return static_cast<int>(state().shopCartArray.size()); }
    double rowHeight(int) override { return ShopCartCell::kHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<ShopCartCell*>(&cell);
        // A cell that is not a ShopCartCell, or a row outside the lines, leaves the cell
        // untouched.
        if (!c || row < 0 || row >= rowCount()) return;
        c->setCellContent(state().shopCartArray[static_cast<std::size_t>(row)], row, state().isScore);
    }
    void deleteGoods(const std::string& lineId) override {
        if (auto h = host()) h->deleteGoods(lineId);
    }
    // Adding and subtracting both report the quantity the row now shows, not the change, so one
    // host call serves both; a row going from 2 to 3 sends "3".
    void addNum(const std::string& lineId, const std::string& num) override {
        if (auto h = host()) h->setLineNumber(lineId, num);
    }
    void subNum(const std::string& lineId, const std::string& num) override {
        if (auto h = host()) h->setLineNumber(lineId, num);
    }

protected:
    // New cells are ShopCartCells made under this section's id.
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override { return ownCell<ShopCartCell>(id); }
};

// 1: the phone panel's row, there once the first reply was handled; as high as the panel while it shows.
class CartPanelSection : public CartSection {
public:
    using CartSection::CartSection;
    // The row exists from the first handled reply even while the panel is hidden; its height is
    // then 0.
    int rowCount() const override { return state().isFinish ? 1 : 0; }
    // For example, a guest (status 0) with no lines gets 0, while a member (status 1) without a
    // phone (hasMobile 0) gets 180 even with an empty cart.
    double rowHeight(int) override { return state().panelShows() ? ShopCartSections::kPanelHeight : 0; }
    void fillCell(TableViewCell& cell, int) override {
        cell.setAccessoryType(TableViewCell::AccessoryType::None);
        // Filling this row is where the host puts the panel into the cell, or takes it out, to
        // match the state.
        if (auto h = host()) h->placePanel(cell.contentView().get());
    }
};

// 2: the "去结算" row of a buyer who settles as they are.
class CartSettleSection : public CartSection {
public:
    CartSettleSection(std::shared_ptr<const ShopCartState> state, std::weak_ptr<ShopCartHost> host,
                      std::shared_ptr<View> button)
        : CartSection(std::move(state), std::move(host)), button_(std::move(button)) {}
    int rowCount() const override { return state().settleRowShows() ? 1 : 0; }
    double rowHeight(int) override { return ShopCartSections::kSettleRowHeight; }
    void fillCell(TableViewCell& cell, int) override {
        cell.setAccessoryType(TableViewCell::AccessoryType::None);
        // The button is added only when it is not already in this cell, so filling the same cell
        // again does not add it twice.
        if (button_ && button_->superview().get() != cell.contentView().get()) cell.contentView()->addSubview(button_);
    }

private:
    std::shared_ptr<View> button_;
};

// 3: the first three recommended goods in one row of tiles, under their head; a tile opens its goods.
class CartRecommendedSection : public CartSection, public RecommendGoodsCellDelegate {
public:
    using CartSection::CartSection;
    // All tiles sit in one row, and there is none when the reply gave no recommendations.
    int rowCount() const override { return state().reGoodsArray.empty() ? 0 : 1; }
    double rowHeight(int) override { return RecommendGoodsCell::rowHeight(); }
    void fillCell(TableViewCell& cell, int) override {
        if (auto* c = dynamic_cast<RecommendGoodsCell*>(&cell)) c->setCellContent(state().reGoodsArray, 0);
    }
    // The index arrives as decimal text and goes on to the host unchanged.
    void goReGoodsDetails(const std::string& index) override {
        if (auto h = host()) h->goReGoodsDetails(index);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return ownCell<RecommendGoodsCell>(id);
    }
};

}  // namespace

// Sections are added in the order of Number, so their positions match kLines to kRecommended.
// Adding or reordering sections here must follow the enum. The head view goes only to the
// recommended section.
ShopCartSections::ShopCartSections(std::shared_ptr<const ShopCartState> state, std::weak_ptr<ShopCartHost> host,
                                   std::shared_ptr<View> recommendedHead, std::shared_ptr<View> settleButton)
    : table_(std::make_shared<SectionTable>()) {
    table_->add(std::make_shared<CartLinesSection>(state, host));
    table_->add(std::make_shared<CartPanelSection>(state, host));
    table_->add(std::make_shared<CartSettleSection>(state, host, std::move(settleButton)));
    table_->add(std::make_shared<CartRecommendedSection>(state, host, std::move(recommendedHead)));
}

ShopCartSections::~ShopCartSections() = default;

}  // namespace norvi
