/*
 * Builds the goods detail's ten table sections on one SectionTable, each a small class over the
 * shared GdSection base, which reads the screen's state through a raw pointer to its goods. The
 * sections are added in the order of their numbers, and heads are made once in the constructor and
 * handed to the sections with the same number. Each section is the delegate of its own cells and
 * forwards what the buyer does: choices and buying to the buying piece, navigation to the host.
 * Both are held weakly, so a forwarded call does nothing once its target is gone. The comments'
 * foot view is owned here and moved into whichever cell shows it.
 */
#include "deals/GoodsDetailSections.h"

#include <string>
#include <utility>

#include "deals/DetailCommentRows.h"
#include "deals/Goods.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsDetailBuying.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/GoodsDetailCell1.h"
#include "deals/GoodsDetailCell2.h"
#include "deals/GoodsDetailCell2Delegate.h"
#include "deals/GoodsDetailCell3.h"
#include "deals/GoodsDetailCell3Delegate.h"
#include "deals/GoodsDetailCell4.h"
#include "deals/GoodsDetailCell4Delegate.h"
#include "deals/GoodsDetailCheckCell.h"
#include "deals/GoodsDetailCheckCellDelegate.h"
#include "deals/GoodsDetailHost.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/GoodsDetailRelateGoodsCellDelegate.h"
#include "deals/GoodsDetailState.h"
#include "deals/SuspensionBuyView.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/GoodsComment.h"
#include "widgets/FoldRowSection.h"
#include "widgets/MySectionFootView.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/SectionTable.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using GdBase = StateSection<GoodsDetailState, GoodsDetailHost>;
using State = std::shared_ptr<const GoodsDetailState>;
using Host = std::weak_ptr<GoodsDetailHost>;
using Buying = std::weak_ptr<GoodsDetailBuying>;

// Read at each call, so heights and heads follow the main screen's current bounds rather than a
// width fixed at start.
double detailWidth() { return Screen::main().bounds().width(); }

// A function-local static, built on first use, so every section shares one colour object.
const Color& detailRowGrey() {
    static const Color grey = Color::gray(0.93);
    return grey;
}

// A white head as wide as the screen and 40 points tall, matching the height GdSection reports
// while the head shows.
std::shared_ptr<MySectionHeadView> detailHead(const std::string& title, const std::string& icon, double side) {
    auto head = std::make_shared<MySectionHeadView>(Rect(0, 0, detailWidth(), 40), side, side);
    head->setBackgroundColor(Color::white());
    head->nameLabel()->setText(title);
    head->imgView()->setImage(Image::named(icon));
    return head;
}

// What every section of the detail shares: the goods it reads, its head (40 points while shown), and cells on
// the grey background unless a section says otherwise.
class GdSection : public GdBase {
public:
    // With no head given, hasHead is false, so headerView returns null and headerHeight returns 0.
    GdSection(State state, Host host, std::shared_ptr<MySectionHeadView> head = nullptr)
        : GdBase(std::move(state), std::move(host), std::move(head)) {}

    // Every section reports itself hidden until an accepted reply has put goods into the state.
    bool isShown() const override { return goods() != nullptr; }
    std::shared_ptr<View> headerView() override { return hasHead() ? head() : nullptr; }
    double headerHeight() override { return hasHead() ? kHeadHeight : 0; }
    // One reuse id per section whatever the row, for example "GoodsDetail6" for the stores. A cell
    // is then never dequeued into another section's rows. The notes section extends this id per
    // row.
    std::string reuseId(int) const override { return "GoodsDetail" + std::to_string(index()); }
    // The grey background is set after the base has made or reused the cell, on every cell this
    // returns.
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = GdBase::makeCell(row, reuseId);
        cell->setBackgroundColor(detailRowGrey());
        return cell;
    }

protected:
    // Null before the first accepted reply. The pointer is valid only while the state keeps that
    // goods record, so callers check it before use.
    const Goods* goods() const { return state().goods.get(); }
    // The head shows while the section has rows and its own rule holds.
    virtual bool hasHead() const { return head() && rowCount() > 0 && isShown(); }
};

// 0: the gallery with its price bar, filled each time it shows; its buy button goes to the buying piece.
class GdGallerySection : public GdSection, public GoodsDetailCell0Delegate {
public:
    // The buying piece is held weakly, like the host.
    GdGallerySection(State state, Host host, Buying buying)
        : GdSection(std::move(state), std::move(host)), buying_(std::move(buying)) {}
    // The gallery at the cell's width ratio, plus the floating buy bar's height below it.
    double rowHeight(int) override {
        return GoodsDetailCell0::kGalleryRatio * detailWidth() + SuspensionBuyView::kHeight;
    }
    // No takeFill here: the row refills every time it shows, so the price texts follow the buyer's
    // latest chosen options. The cast skips a cell of any other class.
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<GoodsDetailCell0*>(&cell);
        if (c && goods()) c->setCellContent(*goods(), state().currPriStr, state().oriPriStr);
    }
    // Does nothing once the buying piece is gone.
    void buyAction() override {
        if (auto b = buying_.lock()) b->buyAction();
    }

protected:
    // The gallery row asks for white, unlike the grey the base applies.
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = ownCell<GoodsDetailCell0>(reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }

private:
    Buying buying_;
};

// A section whose rows come with their own row classes; until then it holds its place with its heights.
class GdPlainSection : public GdSection {
public:
    // Every row of the section gets this one fixed height.
    GdPlainSection(State state, Host host, double height, std::shared_ptr<MySectionHeadView> head = nullptr)
        : GdSection(std::move(state), std::move(host), std::move(head)), height_(height) {}
    double rowHeight(int) override { return height_; }

private:
    double height_;
};

// 1: the title, filled once per reply and measured from the record's brief and tags.
class GdTitleSection : public GdSection {
public:
    using GdSection::GdSection;
    // The lambda is the measurement the base runs when it needs one; it gives 0 while there are no
    // goods.
    double rowHeight(int row) override {
        return measuredHeight(row, [this] {
            const Goods* g = goods();
            return g ? GoodsDetailCell1::rowHeight(*g) : 0.0;
        });
    }
    // Together with takeFill, this limits the title to one fill per accepted reply, so scrolling
    // out and back does not redo it.
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<GoodsDetailCell1*>(&cell);
        // takeFill is tested last, so a fill is only used up when a matching cell and goods are
        // both present. Put first, a wrong cell would consume the reply's only fill.
        if (const Goods* g = goods(); c && g && takeFill()) c->setCellContent(*g);
    }

protected:
    // Made directly with the default style, not through ownCell like the other rows.
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<GoodsDetailCell1>(TableViewCell::Style::Default, reuseId);
    }
};

// 2: one row per attribute to choose, each measured from its texts; the last row has 10 more below
// it. Rows show the option already chosen as selected, so what is highlighted is what will be bought; a choice
// goes to the buying piece.
class GdAttributesSection : public GdSection, public GoodsDetailCell2Delegate {
public:
    GdAttributesSection(State state, Host host, Buying buying, std::shared_ptr<MySectionHeadView> head)
        : GdSection(std::move(state), std::move(host), std::move(head)), buying_(std::move(buying)) {}
    // One row per attribute of the goods, none before a reply.
    int rowCount() const override {
        const Goods* g = goods();
        return g ? static_cast<int>(g->attrsArray().size()) : 0;
    }
    // Only the last row gets 10 extra points. For example, three attributes measured at 44 give
    // rows of 44, 44 and 54.
    double rowHeight(int row) override {
        const double height = measuredHeight(row, [this, row] {
            const GoodsAttr* a = attr(row);
            return a ? GoodsDetailCell2::rowHeight(*a) : 0.0;
        });
        return row + 1 == rowCount() ? height + 10 : height;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<GoodsDetailCell2*>(&cell);
        // The row goes as the attribute's index, with the option already chosen for it (0 when
        // none) so that option shows selected.
        if (const GoodsAttr* a = attr(row); c && a) c->setCellContent(*a, static_cast<std::uint64_t>(row), chosen(*a));
    }
    // The option id and row arrive as text and are passed on unchanged.
    void changeAtrr(const std::string& optionId, const std::string& row) override {
        if (auto b = buying_.lock()) b->changeAtrr(optionId, row);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<GoodsDetailCell2>(reuseId);
    }

private:
    // Null for a negative row or one past the list, so measuring gives 0 and filling is skipped
    // rather than indexing out of range.
    const GoodsAttr* attr(int row) const {
        const Goods* g = goods();
        if (!g || row < 0 || static_cast<std::size_t>(row) >= g->attrsArray().size()) return nullptr;
        return g->attrsArray()[static_cast<std::size_t>(row)].get();
    }
    // Looks the choice up in the state by the attribute's id.
    std::int32_t chosen(const GoodsAttr& a) const { return state().chosenOption(a.attr_id()); }

    Buying buying_;
};

// 3: the combination purchase, one row while there are accessories. The row is rebuilt from each accepted
// reply's accessories once; scrolled out and back it keeps what it shows (the buyer's ticks among it). Ticks
// and its buy button go to the buying piece.
class GdCombinationSection : public GdPlainSection, public GoodsDetailRelateGoodsCellDelegate {
public:
    // A third of the screen's width plus 133 for the lines and button below the strip. For
    // example, 375 points wide gives 125 + 133 = 258.
    GdCombinationSection(State state, Host host, Buying buying, std::shared_ptr<MySectionHeadView> head)
        : GdPlainSection(std::move(state), std::move(host), detailWidth() / 3 + 133, std::move(head)),
          buying_(std::move(buying)) {}
    // With no accessories there is no row, and hasHead then hides the head as well.
    int rowCount() const override { return state().relateGoodsArray.empty() ? 0 : 1; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        // Cast through shared_from_this because the buying piece is handed the row itself, not a
        // reference.
        auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cell.shared_from_this());
        // Skipped when the host is gone, when the cell is another class, or when this reply's fill
        // is already used. takeFill comes last so it is only consumed by a real rebuild.
        if (!host() || !row || !takeFill()) return;
        // Rebuilds the pages from the accessory records; their isSelected carries the buyer's
        // ticks into the new pages.
        row->setCellContent(state().relateGoodsArray);
        // The buying piece writes the count and totals there.
        if (auto b = buying_.lock()) b->combinationShown(row);
    }
    // The row has already flipped the record's tick; the buying piece recomputes from it.
    void relateGoodsSelected(std::int64_t index) override {
        if (auto b = buying_.lock()) b->relateGoodsSelected(index);
    }
    // Does nothing once the buying piece is gone.
    void buyRelateGoods() override {
        if (auto b = buying_.lock()) b->buyRelateGoods();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<GoodsDetailRelateGoodsCell>(reuseId);
    }

private:
    Buying buying_;
};

// 4: the purchase notes page (filled once per reply, as tall as it reports) and the details link.
class GdNotesSection : public GdSection, public HomeZtCellDelegate, public GoodsDetailCheckCellDelegate {
public:
    using GdSection::GdSection;
    // Two rows with notes (page, then link); one row, the link, without.
    int rowCount() const override { return hasNotes() ? 2 : 1; }
    // For example, a notes page that reported 600 points gives rows of 600 and 50. Without notes,
    // row 0 is the 50-point link.
    double rowHeight(int row) override { return hasNotes() && row == 0 ? state().notesHeight : 50; }
    // The head shows only with notes, even though the link row stays.
    bool hasHead() const override { return isShown() && hasNotes(); }
    // Separate ids ("…Page" and "…Link") keep a web-page cell from being reused as a link cell and
    // the reverse.
    std::string reuseId(int row) const override {
        return GdSection::reuseId(row) + (isNotesRow(row) ? "Page" : "Link");
    }
    bool fillsOncePerReply() const override { return true; }
    // goods() is not null-checked here: isNotesRow implies hasNotes, which requires goods. Filled
    // once per reply with the notes and whether the page has already loaded.
    void fillCell(TableViewCell& cell, int row) override {
        auto* page = dynamic_cast<HomeZtCell*>(&cell);
        if (page && isNotesRow(row) && takeFill()) page->setCellContent(goods()->notes(), state().notesLoaded);
    }
    // The page reports its height as text; the host stores it and reloads.
    void refreshTableView(const std::string& height) override {
        if (auto h = host()) h->refreshTableView(height);
    }
    void goMoreMessageAction() override {
        if (auto h = host()) h->goMoreMessageAction();
    }

protected:
    // Row 0 with notes is the page cell marked as goods notes; every other row is the details
    // link.
    std::shared_ptr<TableViewCell> newCell(int row, const std::string& reuseId) override {
        if (!isNotesRow(row)) return ownCell<GoodsDetailCheckCell>(reuseId);
        auto page = ownCell<HomeZtCell>(reuseId);
        page->setFromeType(HomeZtCell::kGoodsNotes);
        return page;
    }

private:
    bool hasNotes() const {
        const Goods* g = goods();
        return g && !g->notes().empty();
    }
    // Row 0 is the page only while there are notes; otherwise row 0 is the link.
    bool isNotesRow(int row) const { return row == 0 && hasNotes(); }
};

// 5: the rating, filled each time it shows; its button and a tap anywhere on the row open the comments.
class GdRatingSection : public GdPlainSection, public GoodsDetailCell3Delegate {
public:
    // One fixed row, 50 points tall.
    GdRatingSection(State state, Host host) : GdPlainSection(std::move(state), std::move(host), 50) {}
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<GoodsDetailCell3*>(&cell);
        if (const Goods* g = goods(); c && g) c->setCellContent(*g);
    }
    // A tap anywhere on the row does the same as the row's button.
    void didSelectRow(int) override { goCommentListAction(); }
    void goCommentListAction() override {
        if (auto h = host()) h->goCommentListAction();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<GoodsDetailCell3>(reuseId);
    }
};

// 6: the stores the fold shows, each row measured from its store's address.
class GdStoresSection : public GdSection, public GoodsDetailCell4Delegate {
public:
    using GdSection::GdSection;
    // As many rows as the stores' fold currently shows, so opening the fold adds rows here.
    int rowCount() const override { return static_cast<int>(state().stores.shownCount()); }
    // Each row is measured from its store and from the total number of stores, not from the number
    // shown.
    double rowHeight(int row) override {
        return measuredHeight(row, [this, row] {
            const Goods* g = goods();
            return g ? GoodsDetailCell4::rowHeight(*g, row, storeCount(*g)) : 0.0;
        });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<GoodsDetailCell4*>(&cell);
        // Filled on every show with the row and the total store count.
        if (const Goods* g = goods(); c && g) c->setCellContent(*g, row, storeCount(*g));
    }
    void goMerDetailsAction(const std::string& merchantIdText) override {
        if (auto h = host()) h->goMerDetailsAction(merchantIdText);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = ownCell<GoodsDetailCell4>(reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }

private:
    // The goods' full supplier list size, independent of the fold.
    static int storeCount(const Goods& g) { return static_cast<int>(g.other_supplier().size()); }
};

// 8: the comments; a photo tap opens the photo browser.
class GdCommentsSection : public DetailCommentRows<GdSection> {
public:
    using DetailCommentRows::DetailCommentRows;

protected:
    // Null before a reply; DetailCommentRows builds its rows from this list.
    const CommentRows::Comments* comments() const override {
        const Goods* g = goods();
        return g ? &g->commentArray() : nullptr;
    }
};

// 9: the comments' foot "查看全部评论" while there are comments; a tap on it opens the comments.
class GdCommentsFootSection : public GdSection, public MySectionFootViewDelegate {
public:
    GdCommentsFootSection(State state, Host host, std::shared_ptr<MySectionFootView> foot)
        : GdSection(std::move(state), std::move(host)), foot_(std::move(foot)) {}
    // One row while the goods has comments, none otherwise.
    int rowCount() const override {
        const Goods* g = goods();
        return g && !g->commentArray().empty() ? 1 : 0;
    }
    double rowHeight(int) override { return 40; }
    // One shared foot view moves between cells. If it already sits in this cell nothing changes;
    // otherwise it is detached from any earlier cell first, so it is never in two places.
    void fillCell(TableViewCell& cell, int) override {
        if (foot_->superview() == cell.contentView()) return;
        foot_->removeFromSuperview();
        cell.contentView()->addSubview(foot_);
    }
    // Reports the tap as handled only when a host was there to open the comments.
    bool selectSectionFootView(std::int64_t) override {
        auto h = host();
        if (h) h->goCommentListAction();
        return h != nullptr;
    }

private:
    std::shared_ptr<MySectionFootView> foot_;
};

}  // namespace

// Makes the heads and the foot first, then adds the sections in Number order, so each section's
// position on the table matches its number and head.
GoodsDetailSections::GoodsDetailSections(std::shared_ptr<const GoodsDetailState> state,
                                         std::weak_ptr<GoodsDetailHost> host, std::weak_ptr<GoodsDetailBuying> buying,
                                         ListFold& storesFold)
    : footCommentView_(std::make_shared<MySectionFootView>(Rect(0, 0, detailWidth(), 50))),
      table_(std::make_shared<SectionTable>()) {
    // Only sections 2, 3, 4, 6 and 8 get heads; the other slots stay empty, and headForSection
    // returns null for them.
    heads_[kAttributes] = detailHead("商品属性", "tuan_package.png", 15);
    heads_[kCombination] = detailHead("最佳组合", "tuan_package.png", 15);
    heads_[kNotes] = detailHead("购买须知", "ic_purchase_notes.png", 16);
    heads_[kStores] = detailHead("商家", "tuan_bu_info.png", 15);
    heads_[kComments] = detailHead("评论", "tuan_evaluation.png", 15);
    // The foot's button title; the section number is stored on the foot view.
    footCommentView_->moreBtn()->setTitle(std::string("查看全部评论"), ControlState::Normal);
    footCommentView_->setSection(kCommentsFoot);

    table_->add(std::make_shared<GdGallerySection>(state, host, buying));
    table_->add(std::make_shared<GdTitleSection>(state, host));
    table_->add(std::make_shared<GdAttributesSection>(state, host, buying, heads_[kAttributes]));
    table_->add(std::make_shared<GdCombinationSection>(state, host, buying, heads_[kCombination]));
    table_->add(std::make_shared<GdNotesSection>(state, host, heads_[kNotes]));
    table_->add(std::make_shared<GdRatingSection>(state, host));
    table_->add(std::make_shared<GdStoresSection>(state, host, heads_[kStores]));
    // Opening or closing the fold changes the stores section's row count, so the whole table is
    // reloaded through the host. Nothing happens once the host is gone.
    auto fold = std::make_shared<FoldRowSection>(storesFold, [host](bool) {
        if (auto h = host.lock()) h->reloadTable();
    });
    // The fold's own row is 50 points, with a 10-point spacer.
    fold->setRowHeight(50);
    fold->setSpacerHeight(10);
    table_->add(fold);
    table_->add(std::make_shared<GdCommentsSection>(state, host, heads_[kComments]));
    auto commentsFoot = std::make_shared<GdCommentsFootSection>(state, host, footCommentView_);
    // Taps on the foot reach the comments-foot section, which opens the comments through the host.
    footCommentView_->setDelegate(commentsFoot);
    table_->add(commentsFoot);
}

GoodsDetailSections::~GoodsDetailSections() = default;

// Null for any number outside 0 to 9, as well as for sections without a head.
std::shared_ptr<MySectionHeadView> GoodsDetailSections::headForSection(int section) const {
    return section >= 0 && section < kCount ? heads_[static_cast<std::size_t>(section)] : nullptr;
}

}  // namespace norvi
