/*
 * Builds the store detail's twelve table sections, in order, on one SectionTable. Each section
 * reads the shared MerchantDetailsState and reaches the screen only through a weak
 * MerchantDetailsHost, so a tap after the screen is gone does nothing. The store, outlet,
 * description, catalogue and comment sections size and fill their rows from the state. The four
 * GapFoldSections wrap the screen's folds, ask the host to redraw on a toggle, and give the gap
 * before the next block. Gaps follow the next block's total count, not its shown rows, so a folded
 * list keeps its spacing.
 */
#include "merchants/MerchantDetailsSections.h"

#include <string>
#include <utility>

#include "deals/HomeTuanCell.h"
#include "deals/HomeYouhuiCell.h"
#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchantCellDelete.h"
#include "deals/OtherMerchat.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsCell2.h"
#include "merchants/MerchantDetailsCell2Delegate.h"
#include "merchants/MerchantDetailsHeadCell.h"
#include "merchants/MerchantDetailsHost.h"
#include "merchants/MerchantDetailsState.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentListCellDelegate.h"
#include "social/GoodsComment.h"
#include "widgets/CommBottomCell.h"
#include "widgets/FoldRowSection.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using State = std::shared_ptr<const MerchantDetailsState>;
using Host = std::weak_ptr<MerchantDetailsHost>;

double storeScreenWidth() { return Screen::main().bounds().width(); }

// The tags of the address row's address button and of the order row's button inside their cells.
constexpr int kStoreAddressTag = 7501;
constexpr int kStoreOrderTag = 7502;
constexpr double kStoreHeadHeight = 40;
// Fixed gap under the comment link, the table's last section.
constexpr double kCommentLinkFooter = 20;

// A white 40-point head with its icon and title, for a list section.
std::shared_ptr<View> storeListHead(const char* title, const char* icon) {
    auto head = std::make_shared<MySectionHeadView>(Rect(0, 0, storeScreenWidth(), kStoreHeadHeight), 17, 17);
    head->imgView()->setImage(Image::named(icon));
    head->nameLabel()->setText(title);
    return head;
}

// What the store's sections share: the state they read, an optional head (40 points), and cells without a
// selection highlight.
class StoreDetailSection : public StateSection<MerchantDetailsState, MerchantDetailsHost> {
public:
    using StateSection::StateSection;

protected:
    // The loaded store, or nothing before the first reply.
    const Merchant* store() const { return state().merchant.get(); }
};

// 0: the head row, a spacer, the address and telephone, and for a store that takes self-service orders a
// second spacer and the order button.
class StoreSection : public StoreDetailSection {
public:
    enum Row { Head, FirstSpacer, Address, SecondSpacer, Order };

    using StoreDetailSection::StoreDetailSection;
    // Hidden until the first store reply, so no row of this section reads a null store.
    bool isShown() const override { return store() != nullptr; }
    // Rows follow the Row enum's order: Head, FirstSpacer and Address always, plus SecondSpacer
    // and Order only when autoOrder is exactly 1. Any other value hides the order button.
    int rowCount() const override { return state().autoOrder == 1 ? 5 : 3; }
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
        // Uses the outlets' total, not the shown count, so the gap is kept while the list is
        // folded. With no outlets there is no footer.
        return state().otherArray.totalCount() > 0 ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    std::string reuseId(int row) const override {
        // Both spacers share one reuse id since they are built alike. The other rows get
        // "StoreRow0", "StoreRow2" or "StoreRow4".
        if (row == FirstSpacer || row == SecondSpacer) return "StoreSpacer";
        return "StoreRow" + std::to_string(row);
    }
    void fillCell(TableViewCell& cell, int row) override {
        const Merchant* merchant = store();
        if (!merchant) return;
        // The head row is recognised by its cell type. The address row's button is found by its
        // tag, because a plain TableViewCell keeps no field for it.
        if (auto* head = dynamic_cast<MerchantDetailsHeadCell*>(&cell)) {
            head->setCellContent(*merchant);
        } else if (row == Address) {
            auto* button = dynamic_cast<Button*>(cell.contentView()->viewWithTag(kStoreAddressTag).get());
            // A store without an address shows an empty title.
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
            // Both spacers are plain light-gray cells with no content.
            cell->setBackgroundColor(Color::gray(0.93));
        }
        return cell;
    }

private:
    // A button whose tap asks the host for the action while the screen is there.
    void onTap(Button& button, void (MerchantDetailsHost::*action)()) {
        // The lambda holds the host only weakly, together with a member pointer. The button
        // therefore never keeps the screen alive, and a tap after it is gone is dropped.
        button.addTarget(
            [weak = Host(host()), action](Control&) {
                if (auto h = weak.lock()) ((*h).*action)();
            },
            ControlEvent::TouchUpInside);
    }

    void buildAddressRow(TableViewCell& cell) {
        const double W = storeScreenWidth();
        cell.setBackgroundColor(Color::white());
        auto pin = std::make_shared<ImageView>(Rect(12, 20, 16, 20));
        pin->setImage(Image::named("location.png"));
        cell.contentView()->addSubview(pin);

        // The address button leaves 100 points on the right for the divider at W − 58 and the
        // 40-point phone button at W − 50. With W 320 it is 220 wide and ends at 260, before the
        // divider at 262.
        auto address = std::make_shared<Button>(Rect(40, 0, W - 100, MerchantDetailsSections::kAddressRowHeight));
        address->setTag(kStoreAddressTag);
        address->titleLabel()->setFont(Font::systemFont(14));
        address->titleLabel()->setNumberOfLines(2);
        address->setTitleColor(Color::gray(0.4), ControlState::Normal);
        address->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
        onTap(*address, &MerchantDetailsHost::goMerchantMap);
        cell.contentView()->addSubview(address);

        cell.contentView()->addSubview(homerow::makeLine(Rect(W - 58, 4, 0.5, 52)));

        auto phone = std::make_shared<Button>(Rect(W - 50, 10, 40, 40));
        phone->setImage(Image::named("tuan_bu_phone.png"), ControlState::Normal);
        phone->setImageEdgeInsets(EdgeInsets(0, 10, 0, 0));
        onTap(*phone, &MerchantDetailsHost::callMerchant);
        cell.contentView()->addSubview(phone);
    }

    void buildOrderRow(TableViewCell& cell) {
        const double W = storeScreenWidth();
        cell.setBackgroundColor(Color::gray(0.93));
        // The order button spans the row less 10 points on each side, with separate pictures for
        // normal and pressed.
        auto order = std::make_shared<Button>(Rect(10, 0, W - 20, MerchantDetailsSections::kOrderRowHeight));
        order->setTag(kStoreOrderTag);
        order->setTitle(std::string("自主下单"), ControlState::Normal);
        order->setTitleColor(Color::white(), ControlState::Normal);
        order->titleLabel()->setFont(Font::systemFont(14));
        order->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
        order->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
        onTap(*order, &MerchantDetailsHost::takeOrderAction);
        cell.contentView()->addSubview(order);
    }
};

// 1: the shown outlets, each as high as its address makes it; a row opens its outlet.
class OutletSection : public StoreDetailSection, public OtherMerchantCellDelete {
public:
    using StoreDetailSection::StoreDetailSection;
    // Only the shown entries become rows; the fold section that follows unfolds the rest.
    int rowCount() const override { return static_cast<int>(state().otherArray.shownCount()); }
    double rowHeight(int row) override {
        auto outlet = outletAt(row);
        if (!outlet) return 0;
        // A throwaway OtherMerchantCell is filled with the outlet only to measure it. What
        // setCellContent returns becomes the row's height, kept per row by measuredHeight.
        return measuredHeight(row, [&outlet] { return OtherMerchantCell().setCellContent(*outlet); });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto outlet = outletAt(row);
        if (auto* c = dynamic_cast<OtherMerchantCell*>(&cell); c && outlet) c->setCellContent(*outlet);
    }
    // Reached through the OtherMerchantCellDelete interface this section implements, and passed on
    // to the host when it is still there.
    void gotoDetailMerchant(std::int32_t merchantId) override {
        if (auto h = host()) h->gotoDetailMerchant(merchantId);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<OtherMerchantCell>(reuseId);
    }

private:
    std::shared_ptr<OtherMerchat> outletAt(int row) const {
        const auto* entry = state().otherArray.entry(row);
        // A row with no entry gives null, so the row is zero high and its cell is left as it is.
        return entry ? *entry : nullptr;
    }
};

// A fold row whose footer is the gap before the next block: there while that block has entries, also when
// the fold row itself is not.
class GapFoldSection : public FoldRowSection {
public:
    using NextHasEntries = bool (*)(const MerchantDetailsState&);
    GapFoldSection(ListFold& fold, State state, const Host& host, NextHasEntries nextHasEntries = nullptr)
        : FoldRowSection(fold,
                         [host](bool) {
                             // The new fold state is ignored: the host redraws every section from
                             // the state, and the fold's counts decide the rows.
                             if (auto h = host.lock()) h->reloadTable();
                         }),
          state_(std::move(state)),
          nextHasEntries_(nextHasEntries) {}
    double footerHeight() override {
        // Without a test, as for the outlets' fold, the section has no footer. With one, the gap
        // shows only while the next block has entries.
        return nextHasEntries_ && nextHasEntries_(*state_) ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    // With a test, the footer stays even when the fold row is hidden. A list short enough to need
    // no fold still gets its gap before the next block.
    bool keepsFooterWithoutRows() const override { return nextHasEntries_ != nullptr; }

private:
    State state_;
    NextHasEntries nextHasEntries_;
};

// 3: the description, when the store has one; its link opens the whole description. The gap below it
// comes before the deals.
class DescriptionSection : public StoreDetailSection, public MerchantDetailsCell2Delegate {
public:
    using StoreDetailSection::StoreDetailSection;
    int rowCount() const override {
        const Merchant* merchant = store();
        // A missing or empty brief hides the row, while the section stays for its footer.
        return merchant && !merchant->brief().value_or("").empty() ? 1 : 0;
    }
    double rowHeight(int) override { return MerchantDetailsCell2::kRowHeight; }
    double footerHeight() override {
        // The gap before the deals follows their total count. keepsFooterWithoutRows keeps it even
        // when the description row is hidden.
        return state().tuanArray.totalCount() > 0 ? MerchantDetailsSections::kSpacerHeight : 0;
    }
    bool keepsFooterWithoutRows() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        const Merchant* merchant = store();
        if (auto* c = dynamic_cast<MerchantDetailsCell2*>(&cell); c && merchant) c->setCellContent(*merchant, false);
    }
    void checkMerchantDiscrible() override {
        if (auto h = host()) h->checkMerchantDiscrible();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<MerchantDetailsCell2>(reuseId);
    }
};

// 4, 6 and 8: the shown deals, goods or coupons in catalogue rows without a distance; a tap opens the entry.
template <typename Cell, typename Entry>
class CatalogueSection : public StoreDetailSection {
public:
    using List = FoldedList<std::shared_ptr<Entry>> MerchantDetailsState::*;
    using Open = void (*)(MerchantDetailsHost&, int row);

    CatalogueSection(State state, Host host, std::shared_ptr<View> head, List list, Open open)
        : StoreDetailSection(std::move(state), std::move(host), std::move(head)), list_(list), open_(open) {}
    // list_ is a member pointer into the state, so one template serves deals, goods and coupons.
    // open_ decides what a tap opens.
    int rowCount() const override { return static_cast<int>((state().*list_).shownCount()); }
    double rowHeight(int) override { return MerchantDetailsSections::kListRowHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        const auto* item = (state().*list_).entry(row);
        // A row past the list, or a null entry, leaves the cell unchanged.
        if (auto* c = dynamic_cast<Cell*>(&cell); c && item && *item) c->setCellContent(**item, 0);
    }
    void didSelectRow(int row) override {
        // The shown row index goes to the host unchanged; the host turns it into an entry.
        if (auto h = host()) open_(*h, row);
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
// every accepted store reply, since a reload may bring other comments in the same rows. A photo tap opens
// the photo browser.
class CommentSection : public StoreDetailSection, public CommentListCellDelegate {
public:
    using StoreDetailSection::StoreDetailSection;
    // No fold here: every comment the state keeps becomes a row, and the state keeps at most
    // three.
    int rowCount() const override { return static_cast<int>(state().commentArray.size()); }
    double rowHeight(int row) override {
        auto comment = commentAt(row);
        if (!comment) return 0;
        // The row number goes into the measuring cell just as into the shown one, so both lay out
        // alike.
        return measuredHeight(row, [&comment, row] {
            return CommentListCell().setCellContent(*comment, static_cast<std::uint64_t>(row));
        });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto comment = commentAt(row);
        if (auto* c = dynamic_cast<CommentListCell*>(&cell); c && comment)
            c->setCellContent(*comment, static_cast<std::uint64_t>(row));
    }
    void clickImage(const std::string& rowText, const std::string& indexText) override {
        // The cell reports the row and the photo index as texts, and they are forwarded unchanged.
        if (auto h = host()) h->clickImage(rowText, indexText);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<CommentListCell>(reuseId);
    }

private:
    std::shared_ptr<GoodsComment> commentAt(int row) const {
        const auto& comments = state().commentArray;
        // Negative or out-of-range rows give null, which makes the row zero high.
        if (row < 0 || static_cast<std::size_t>(row) >= comments.size()) return nullptr;
        return comments[static_cast<std::size_t>(row)];
    }
};

// 11: "查看评论" under the comments, "我要点评" when there are none; either opens the store's comments.
class CommentLinkSection : public StoreDetailSection, public CommBottomCellDelegate {
public:
    using StoreDetailSection::StoreDetailSection;
    // Shown once a store is loaded even without comments, so the "我要点评" link still appears.
    bool isShown() const override { return store() != nullptr; }
    // The height follows the store's total comment count, while the cell below is told how many
    // comments are shown.
    double rowHeight(int) override { return state().commentCount > 0 ? 40 : 50; }
    double footerHeight() override { return kCommentLinkFooter; }
    void fillCell(TableViewCell& cell, int) override {
        if (auto* c = dynamic_cast<CommBottomCell*>(&cell))
            c->setContentCell(static_cast<std::int64_t>(state().commentArray.size()));
    }
    void goCommentListAction() override {
        if (auto h = host()) h->goCommentListAction();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<CommBottomCell>(reuseId);
    }
};

}  // namespace

// The order of the adds is the section index: 0 store, 1 outlets, 2 outlet fold, 3 description, 4
// deals, 5 deal fold, 6 goods, 7 goods fold, 8 coupons, 9 coupon fold, 10 comments, 11 comment
// link.
MerchantDetailsSections::MerchantDetailsSections(std::shared_ptr<const MerchantDetailsState> state,
                                                 std::weak_ptr<MerchantDetailsHost> host, const Folds& folds)
    : table_(std::make_shared<SectionTable>()) {
    using St = MerchantDetailsState;
    using H = MerchantDetailsHost;
    table_->add(std::make_shared<StoreSection>(state, host));
    table_->add(std::make_shared<OutletSection>(state, host, storeListHead("其他门店", "ic_recommend_shop")));
    // The outlets' fold gets no test, so it has no footer; the description follows directly.
    table_->add(std::make_shared<GapFoldSection>(folds.outlets, state, host));
    table_->add(std::make_shared<DescriptionSection>(state, host));
    table_->add(std::make_shared<TuanSection>(state, host, storeListHead("该商家的团购", "ic_recommend_deals.png"),
                                              &St::tuanArray, [](H& h, int row) { h.goGoodsDetail(row, false); }));
    // Each later fold tests the list after it: the deals' fold tests the goods, the goods' fold
    // the coupons, and the coupons' fold the comment count.
    table_->add(std::make_shared<GapFoldSection>(folds.deals, state, host,
                                                 [](const St& s) { return s.goodArray.totalCount() > 0; }));
    table_->add(std::make_shared<TuanSection>(state, host, storeListHead("该商家的商品", "ic_recommend_goods"),
                                              &St::goodArray, [](H& h, int row) { h.goGoodsDetail(row, true); }));
    table_->add(std::make_shared<GapFoldSection>(folds.goods, state, host,
                                                 [](const St& s) { return s.youhuiArray.totalCount() > 0; }));
    table_->add(std::make_shared<YouhuiSection>(state, host, storeListHead("该商家的优惠券", "ic_recommend_event.png"),
                                                &St::youhuiArray, [](H& h, int row) { h.goYouhuiDetail(row); }));
    table_->add(
        std::make_shared<GapFoldSection>(folds.coupons, state, host, [](const St& s) { return s.commentCount > 0; }));
    table_->add(std::make_shared<CommentSection>(state, host, storeListHead("评论", "ic_comment.png")));
    table_->add(std::make_shared<CommentLinkSection>(state, host));
}

MerchantDetailsSections::~MerchantDetailsSections() = default;

}  // namespace norvi
