#include "merchants/MerchantDetailsSections.h"

#include <functional>
#include <string>
#include <utility>

#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchat.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsCell2.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantDetailsHeadCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/GoodsComment.h"
#include "widgets/CommBottomCell.h"
#include "widgets/FoldRowSection.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using StoreScreen = MerchantDetailsController;
using WeakStoreScreen = std::weak_ptr<MerchantDetailsController>;

double storeScreenWidth() { return Screen::main().bounds().width(); }

// The tags of the address row's address button and of the order row's button inside their cells.
constexpr int kStoreAddressTag = 7501;
constexpr int kStoreOrderTag = 7502;
constexpr double kStoreHeadHeight = 40;
constexpr double kCommentLinkFooter = 20;

// A white 40-point head with its icon and title, for a list section.
std::shared_ptr<View> storeListHead(const char* title, const char* icon) {
    auto head = std::make_shared<MySectionHeadView>(Rect(0, 0, storeScreenWidth(), kStoreHeadHeight), 17, 17);
    head->imgView()->setImage(Image::named(icon));
    head->nameLabel()->setText(title);
    return head;
}

// What the store's sections share: the screen they read, an optional head, and cells without a selection
// highlight.
class StoreDetailSection : public Section {
public:
    StoreDetailSection(WeakStoreScreen screen, std::shared_ptr<View> head = nullptr)
        : screen_(std::move(screen)), head_(std::move(head)) {}

    std::shared_ptr<View> headerView() override { return head_; }
    double headerHeight() override { return head_ ? kStoreHeadHeight : 0; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = newCell(row, reuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }

protected:
    std::shared_ptr<StoreScreen> screen() const { return screen_.lock(); }
    // The loaded store, or nothing before the first reply (or once the screen has gone).
    std::shared_ptr<Merchant> store() const {
        auto s = screen();
        return s ? s->merchant() : nullptr;
    }
    virtual std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    }

private:
    WeakStoreScreen screen_;
    std::shared_ptr<View> head_;
};

// A cell of type C whose delegate is the screen.
template <typename C>
std::shared_ptr<TableViewCell> storeDelegatedCell(const std::string& reuseId,
                                                  const std::shared_ptr<StoreScreen>& screen) {
    auto cell = std::make_shared<C>(TableViewCell::Style::Default, reuseId);
    if (screen) cell->setDelegate(screen);
    return cell;
}

// 0: the head row, a spacer, the address and telephone, and for a store that takes self-service orders a
// second spacer and the order button.
class StoreSection : public StoreDetailSection {
public:
    enum Row { Head, FirstSpacer, Address, SecondSpacer, Order };

    using StoreDetailSection::StoreDetailSection;
    bool isShown() const override { return store() != nullptr; }
    int rowCount() const override {
        auto s = screen();
        return s && s->autoOrder() == 1 ? 5 : 3;
    }
    double rowHeight(int row) override {
        switch (row) {
            case Head:
                return MerchantDetailsHeadCell::rowHeight(storeScreenWidth());
            case Address:
                return MerchantDetailsSections::kAddressRowHeight;
            case Order:
                return MerchantDetailsSections::kOrderRowHeight;
            default:
                return MerchantDetailsSections::kSpacerHeight;
        }
    }
    // The gap before the outlets.
    double footerHeight() override {
        auto s = screen();
        return s && s->otherArray().totalCount() > 0 ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    std::string reuseId(int row) const override {
        if (row == FirstSpacer || row == SecondSpacer) return "StoreSpacer";
        return "StoreRow" + std::to_string(row);
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto merchant = store();
        if (!merchant) return;
        if (auto* head = dynamic_cast<MerchantDetailsHeadCell*>(&cell)) {
            head->setCellContent(*merchant);
        } else if (row == Address) {
            auto* button = dynamic_cast<Button*>(cell.contentView()->viewWithTag(kStoreAddressTag).get());
            if (button) button->setTitle(merchant->address().value_or(""), ControlState::Normal);
        }
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int row, const std::string& reuseId) override {
        if (row == Head) return std::make_shared<MerchantDetailsHeadCell>(TableViewCell::Style::Default, reuseId);
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        if (row == Address) {
            buildAddressRow(*cell);
        } else if (row == Order) {
            buildOrderRow(*cell);
        } else {
            cell->setBackgroundColor(Color::gray(0.93));
        }
        return cell;
    }

private:
    // A button whose tap runs the screen's action while the screen is there.
    void onTap(Button& button, void (StoreScreen::*action)()) {
        button.addTarget(
            [weak = WeakStoreScreen(screen()), action](Control&) {
                if (auto s = weak.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
    }

    void buildAddressRow(TableViewCell& cell) {
        const double W = storeScreenWidth();
        cell.setBackgroundColor(Color::white());
        auto pin = std::make_shared<ImageView>(Rect(12, 20, 16, 20));
        pin->setImage(Image::named("location.png"));
        cell.contentView()->addSubview(pin);

        auto address = std::make_shared<Button>(Rect(40, 0, W - 100, MerchantDetailsSections::kAddressRowHeight));
        address->setTag(kStoreAddressTag);
        address->titleLabel()->setFont(Font::systemFont(14));
        address->titleLabel()->setNumberOfLines(2);
        address->setTitleColor(Color::gray(0.4), ControlState::Normal);
        address->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
        onTap(*address, &StoreScreen::goMerchantMap);
        cell.contentView()->addSubview(address);

        cell.contentView()->addSubview(homerow::makeLine(Rect(W - 58, 4, 0.5, 52)));

        auto phone = std::make_shared<Button>(Rect(W - 50, 10, 40, 40));
        phone->setImage(Image::named("tuan_bu_phone.png"), ControlState::Normal);
        phone->setImageEdgeInsets(EdgeInsets(0, 10, 0, 0));
        onTap(*phone, &StoreScreen::callMerchant);
        cell.contentView()->addSubview(phone);
    }

    void buildOrderRow(TableViewCell& cell) {
        const double W = storeScreenWidth();
        cell.setBackgroundColor(Color::gray(0.93));
        auto order = std::make_shared<Button>(Rect(10, 0, W - 20, MerchantDetailsSections::kOrderRowHeight));
        order->setTag(kStoreOrderTag);
        order->setTitle(std::string("自主下单"), ControlState::Normal);
        order->setTitleColor(Color::white(), ControlState::Normal);
        order->titleLabel()->setFont(Font::systemFont(14));
        order->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
        order->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
        onTap(*order, &StoreScreen::takeOrderAction);
        cell.contentView()->addSubview(order);
    }
};

// 1: the shown outlets, each as high as its address makes it.
class OutletSection : public StoreDetailSection {
public:
    explicit OutletSection(WeakStoreScreen screen)
        : StoreDetailSection(std::move(screen), storeListHead("其他门店", "ic_recommend_shop")) {}
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->otherArray().shownCount()) : 0;
    }
    double rowHeight(int row) override {
        auto outlet = outletAt(row);
        if (!outlet) return 0;
        return measuredHeight(row, [&outlet] { return OtherMerchantCell().setCellContent(*outlet); });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto outlet = outletAt(row);
        if (auto* c = dynamic_cast<OtherMerchantCell*>(&cell); c && outlet) c->setCellContent(*outlet);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return storeDelegatedCell<OtherMerchantCell>(reuseId, screen());
    }

private:
    std::shared_ptr<OtherMerchat> outletAt(int row) const {
        auto s = screen();
        const auto* entry = s ? s->otherArray().entry(row) : nullptr;
        return entry ? *entry : nullptr;
    }
};

// A fold row whose footer is the gap before the next block: there while that block has entries, also when
// the fold row itself is not.
class GapFoldSection : public FoldRowSection {
public:
    GapFoldSection(ListFold& fold, WeakStoreScreen screen, std::function<bool(const StoreScreen&)> nextHasEntries = {})
        : FoldRowSection(fold,
                         [screen](bool) {
                             if (auto s = screen.lock()) s->reloadTable();
                         }),
          screen_(std::move(screen)),
          nextHasEntries_(std::move(nextHasEntries)) {}
    double footerHeight() override {
        auto s = screen_.lock();
        return s && nextHasEntries_ && nextHasEntries_(*s) ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    bool keepsFooterWithoutRows() const override { return static_cast<bool>(nextHasEntries_); }

private:
    WeakStoreScreen screen_;
    std::function<bool(const StoreScreen&)> nextHasEntries_;
};

// 3: the description, when the store has one; the gap below it comes before the deals.
class DescriptionSection : public StoreDetailSection {
public:
    using StoreDetailSection::StoreDetailSection;
    int rowCount() const override {
        auto merchant = store();
        return merchant && !merchant->brief().value_or("").empty() ? 1 : 0;
    }
    double rowHeight(int) override { return MerchantDetailsCell2::kRowHeight; }
    double footerHeight() override {
        auto s = screen();
        return s && s->tuanArray().totalCount() > 0 ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    bool keepsFooterWithoutRows() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto merchant = store();
        if (auto* c = dynamic_cast<MerchantDetailsCell2*>(&cell); c && merchant) c->setCellContent(*merchant, false);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return storeDelegatedCell<MerchantDetailsCell2>(reuseId, screen());
    }
};

// 4, 6 and 8: the shown deals, goods or coupons in catalogue rows without a distance; a tap opens the entry.
template <typename Cell, typename Entry>
class CatalogueSection : public StoreDetailSection {
public:
    using List = const FoldedList<std::shared_ptr<Entry>>& (*)(const StoreScreen&);
    using Open = void (*)(StoreScreen&, int row);

    CatalogueSection(WeakStoreScreen screen, std::shared_ptr<View> head, List list, Open open)
        : StoreDetailSection(std::move(screen), std::move(head)), list_(list), open_(open) {}
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(list_(*s).shownCount()) : 0;
    }
    double rowHeight(int) override { return MerchantDetailsSections::kListRowHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen();
        const auto* item = s ? list_(*s).entry(row) : nullptr;
        if (auto* c = dynamic_cast<Cell*>(&cell); c && item && *item) c->setCellContent(**item, 0);
    }
    void didSelectRow(int row) override {
        if (auto s = screen()) open_(*s, row);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<Cell>(TableViewCell::Style::Default, reuseId);
    }

private:
    List list_;
    Open open_;
};

using TuanSection = CatalogueSection<HomeTuanCell, TuanGoods>;
using YouhuiSection = CatalogueSection<HomeYouhuiCell, HomeYouhui>;

// 10: the shown comments, each as high as its text and photos make it; heights are measured again after
// every accepted store reply, since a reload may bring other comments in the same rows.
class CommentSection : public StoreDetailSection {
public:
    explicit CommentSection(WeakStoreScreen screen)
        : StoreDetailSection(std::move(screen), storeListHead("评论", "ic_comment.png")) {}
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->commentArray().size()) : 0;
    }
    double rowHeight(int row) override {
        auto comment = commentAt(row);
        if (!comment) return 0;
        return measuredHeight(row, [&comment, row] {
            return CommentListCell().setCellContent(*comment, static_cast<std::uint64_t>(row));
        });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto comment = commentAt(row);
        if (auto* c = dynamic_cast<CommentListCell*>(&cell); c && comment)
            c->setCellContent(*comment, static_cast<std::uint64_t>(row));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return storeDelegatedCell<CommentListCell>(reuseId, screen());
    }

private:
    std::shared_ptr<GoodsComment> commentAt(int row) const {
        auto s = screen();
        if (!s || row < 0 || static_cast<std::size_t>(row) >= s->commentArray().size()) return nullptr;
        return s->commentArray()[static_cast<std::size_t>(row)];
    }
};

// 11: "查看评论" under the comments, "我要点评" when there are none.
class CommentLinkSection : public StoreDetailSection {
public:
    using StoreDetailSection::StoreDetailSection;
    bool isShown() const override { return store() != nullptr; }
    double rowHeight(int) override {
        auto s = screen();
        return s && s->commentCount() > 0 ? 40 : 50;
    }
    double footerHeight() override { return kCommentLinkFooter; }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        if (auto* c = dynamic_cast<CommBottomCell*>(&cell); c && s)
            c->setContentCell(static_cast<std::int64_t>(s->commentArray().size()));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return storeDelegatedCell<CommBottomCell>(reuseId, screen());
    }
};

}  // namespace

MerchantDetailsSections::MerchantDetailsSections(MerchantDetailsController& screen)
    : table_(std::make_shared<SectionTable>()) {
    const WeakStoreScreen weak = screen.weakSelf<MerchantDetailsController>();
    table_->add(std::make_shared<StoreSection>(weak));
    table_->add(std::make_shared<OutletSection>(weak));
    table_->add(std::make_shared<GapFoldSection>(screen.otherArray(), weak));
    table_->add(std::make_shared<DescriptionSection>(weak));
    table_->add(std::make_shared<TuanSection>(
        weak, storeListHead("该商家的团购", "ic_recommend_deals.png"),
        [](const StoreScreen& s) -> const auto& { return s.tuanArray(); },
        [](StoreScreen& s, int row) { s.goGoodsDetail(row, false); }));
    table_->add(std::make_shared<GapFoldSection>(screen.tuanArray(), weak,
                                                 [](const StoreScreen& s) { return s.goodArray().totalCount() > 0; }));
    table_->add(std::make_shared<TuanSection>(
        weak, storeListHead("该商家的商品", "ic_recommend_goods"),
        [](const StoreScreen& s) -> const auto& { return s.goodArray(); },
        [](StoreScreen& s, int row) { s.goGoodsDetail(row, true); }));
    table_->add(std::make_shared<GapFoldSection>(
        screen.goodArray(), weak, [](const StoreScreen& s) { return s.youhuiArray().totalCount() > 0; }));
    table_->add(std::make_shared<YouhuiSection>(
        weak, storeListHead("该商家的优惠券", "ic_recommend_event.png"),
        [](const StoreScreen& s) -> const auto& { return s.youhuiArray(); },
        [](StoreScreen& s, int row) { s.goYouhuiDetail(row); }));
    table_->add(std::make_shared<GapFoldSection>(screen.youhuiArray(), weak,
                                                 [](const StoreScreen& s) { return s.commentCount() > 0; }));
    table_->add(std::make_shared<CommentSection>(weak));
    table_->add(std::make_shared<CommentLinkSection>(weak));
}

MerchantDetailsSections::~MerchantDetailsSections() = default;

}  // namespace norvi
