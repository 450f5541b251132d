#include "orders/ShopCartSections.h"

#include <string>
#include <utility>

#include "orders/RecommendGoodsCell.h"
#include "orders/ShopCartCell.h"
#include "orders/ShopCartController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using CartScreen = ShopCartController;

// What the cart's sections share: a clear gap closes each of them.
class CartSection : public ScreenSection<CartScreen> {
public:
    using ScreenSection::ScreenSection;
    std::shared_ptr<View> footerView() override {
        const double W = Screen::main().bounds().width();
        auto gap = std::make_shared<View>(Rect(0, 0, W, CartScreen::kSectionGap));
        gap->setBackgroundColor(Color::clear());
        return gap;
    }
    double footerHeight() override { return CartScreen::kSectionGap; }
    bool keepsFooterWithoutRows() const override { return true; }
    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(index()); }
};

// 0: one row per cart line.
class CartLinesSection : public CartSection {
public:
    using CartSection::CartSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->shopCartArray().size()) : 0;
    }
    double rowHeight(int) override { return ShopCartCell::kHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<ShopCartCell*>(&cell);
        auto s = screen();
        if (!c || !s || row < 0 || row >= static_cast<int>(s->shopCartArray().size())) return;
        c->setCellContent(s->shopCartArray()[static_cast<std::size_t>(row)], row, s->isScore());
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return delegatedCell<ShopCartCell>(id);
    }
};

// 1: the phone panel's row, there once the first reply was handled; as high as the panel while it shows.
class CartPanelSection : public CartSection {
public:
    using CartSection::CartSection;
    int rowCount() const override {
        auto s = screen();
        return s && s->isFinish() ? 1 : 0;
    }
    double rowHeight(int) override {
        auto s = screen();
        return s && s->panelShows() ? CartScreen::kPanelHeight : 0;
    }
    void fillCell(TableViewCell& cell, int) override {
        cell.setAccessoryType(TableViewCell::AccessoryType::None);
        if (auto s = screen()) s->placePanel(cell.contentView().get());
    }
};

// 2: the "去结算" row of a buyer who settles as they are.
class CartSettleSection : public CartSection {
public:
    CartSettleSection(std::weak_ptr<CartScreen> screen, std::shared_ptr<View> button)
        : CartSection(std::move(screen)), button_(std::move(button)) {}
    int rowCount() const override {
        auto s = screen();
        return s && s->settleRowShows() ? 1 : 0;
    }
    double rowHeight(int) override { return CartScreen::kSettleRowHeight; }
    void fillCell(TableViewCell& cell, int) override {
        cell.setAccessoryType(TableViewCell::AccessoryType::None);
        if (button_ && button_->superview().get() != cell.contentView().get()) cell.contentView()->addSubview(button_);
    }

private:
    std::shared_ptr<View> button_;
};

// 3: the first three recommended goods in one row of tiles, under their head.
class CartRecommendedSection : public CartSection {
public:
    using CartSection::CartSection;
    int rowCount() const override {
        auto s = screen();
        return s && !s->reGoodsArray().empty() ? 1 : 0;
    }
    double rowHeight(int) override { return RecommendGoodsCell::rowHeight(); }
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<RecommendGoodsCell*>(&cell);
        if (auto s = screen(); c && s) c->setCellContent(s->reGoodsArray(), 0);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& id) override {
        return delegatedCell<RecommendGoodsCell>(id);
    }
};

}  // namespace

ShopCartSections::ShopCartSections(std::weak_ptr<ShopCartController> screen, std::shared_ptr<View> recommendedHead,
                                   std::shared_ptr<View> settleButton)
    : table_(std::make_shared<SectionTable>()) {
    table_->add(std::make_shared<CartLinesSection>(screen));
    table_->add(std::make_shared<CartPanelSection>(screen));
    table_->add(std::make_shared<CartSettleSection>(screen, std::move(settleButton)));
    table_->add(std::make_shared<CartRecommendedSection>(screen, std::move(recommendedHead)));
}

ShopCartSections::~ShopCartSections() = default;

}  // namespace norvi
