#include "deals/GoodsDetailSections.h"

#include <string>
#include <utility>

#include "deals/Goods.h"
#include "deals/GoodsAttr.h"
#include "deals/GoodsComment.h"
#include "deals/GoodsDetailBuying.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/GoodsDetailCell1.h"
#include "deals/GoodsDetailCell2.h"
#include "deals/GoodsDetailCell3.h"
#include "deals/GoodsDetailCell4.h"
#include "deals/GoodsDetailCheckCell.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/SuspensionBuyView.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentRows.h"
#include "widgets/FoldRowSection.h"
#include "widgets/MySectionFootView.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

using Screen_ = GoodsDetailController;

double detailWidth() { return Screen::main().bounds().width(); }

const Color& detailRowGrey() {
    static const Color grey = Color::gray(0.93);
    return grey;
}

std::shared_ptr<MySectionHeadView> detailHead(const std::string& title, const std::string& icon, double side) {
    auto head = std::make_shared<MySectionHeadView>(Rect(0, 0, detailWidth(), 40), side, side);
    head->setBackgroundColor(Color::white());
    head->nameLabel()->setText(title);
    head->imgView()->setImage(Image::named(icon));
    return head;
}

// What every section of the detail shares: the goods it reads, its head (40 points while shown), and cells on
// the grey background unless a section says otherwise.
class GdSection : public ScreenSection<Screen_> {
public:
    GdSection(std::weak_ptr<Screen_> screen, std::shared_ptr<MySectionHeadView> head = nullptr)
        : ScreenSection(std::move(screen), std::move(head)) {}

    bool isShown() const override { return goods() != nullptr; }
    std::shared_ptr<View> headerView() override { return hasHead() ? head() : nullptr; }
    double headerHeight() override { return hasHead() ? kHeadHeight : 0; }
    std::string reuseId(int) const override { return "GoodsDetail" + std::to_string(index()); }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = ScreenSection::makeCell(row, reuseId);
        cell->setBackgroundColor(detailRowGrey());
        return cell;
    }

protected:
    const Goods* goods() const {
        auto s = screen();
        return s ? s->goods().get() : nullptr;
    }
    // The head shows while the section has rows and its own rule holds.
    virtual bool hasHead() const { return head() && rowCount() > 0 && isShown(); }
};

// 0: the gallery with its price bar, filled each time it shows.
class GdGallerySection : public GdSection {
public:
    using GdSection::GdSection;
    double rowHeight(int) override {
        return GoodsDetailCell0::kGalleryRatio * detailWidth() + SuspensionBuyView::kHeight;
    }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        auto* c = dynamic_cast<GoodsDetailCell0*>(&cell);
        if (s && c && s->goods()) c->setCellContent(*s->goods(), s->currPriStr(), s->oriPriStr());
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = delegatedCell<GoodsDetailCell0>(reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }
};

// A section whose rows come with their own row classes; until then it holds its place with its heights.
class GdPlainSection : public GdSection {
public:
    GdPlainSection(std::weak_ptr<Screen_> screen, double height, std::shared_ptr<MySectionHeadView> head = nullptr)
        : GdSection(std::move(screen), std::move(head)), height_(height) {}
    double rowHeight(int) override { return height_; }

private:
    double height_;
};

// 1: the title, filled once per reply and measured by a scratch row filled with the same record.
class GdTitleSection : public GdSection {
public:
    using GdSection::GdSection;
    double rowHeight(int row) override {
        return measuredHeight(row, [this] {
            const Goods* g = goods();
            if (!g) return 0.0;
            GoodsDetailCell1 scratch(TableViewCell::Style::Default, "GoodsDetailTitleScratch");
            return scratch.setCellContent(*g);
        });
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<GoodsDetailCell1*>(&cell);
        if (const Goods* g = goods(); c && g && takeFill()) c->setCellContent(*g);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<GoodsDetailCell1>(TableViewCell::Style::Default, reuseId);
    }
};

// 2: one row per attribute to choose, each measured by filling a scratch row; the last row has 10 more below
// it. Rows show the option already chosen as selected, so what is highlighted is what will be bought.
class GdAttributesSection : public GdSection {
public:
    using GdSection::GdSection;
    int rowCount() const override {
        const Goods* g = goods();
        return g ? static_cast<int>(g->attrsArray().size()) : 0;
    }
    double rowHeight(int row) override {
        const double height = measuredHeight(row, [this, row] {
            const GoodsAttr* a = attr(row);
            if (!a) return 0.0;
            GoodsDetailCell2 scratch(TableViewCell::Style::Default, "GoodsDetailAttrScratch");
            return scratch.setCellContent(*a, static_cast<std::uint64_t>(row), chosen(*a));
        });
        return row + 1 == rowCount() ? height + 10 : height;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<GoodsDetailCell2*>(&cell);
        if (const GoodsAttr* a = attr(row); c && a) c->setCellContent(*a, static_cast<std::uint64_t>(row), chosen(*a));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return delegatedCell<GoodsDetailCell2>(reuseId);
    }

private:
    const GoodsAttr* attr(int row) const {
        const Goods* g = goods();
        if (!g || row < 0 || static_cast<std::size_t>(row) >= g->attrsArray().size()) return nullptr;
        return g->attrsArray()[static_cast<std::size_t>(row)].get();
    }
    std::int32_t chosen(const GoodsAttr& a) const {
        auto s = screen();
        return s && s->buying() ? s->buying()->chosenOption(a.attr_id()) : 0;
    }
};

// 3: the combination purchase, one row while there are accessories. The row is rebuilt from each accepted
// reply's accessories once; scrolled out and back it keeps what it shows (the buyer's ticks among it).
class GdCombinationSection : public GdPlainSection {
public:
    GdCombinationSection(std::weak_ptr<Screen_> screen, std::shared_ptr<MySectionHeadView> head)
        : GdPlainSection(std::move(screen), detailWidth() / 3 + 133, std::move(head)) {}
    int rowCount() const override {
        auto s = screen();
        return s && !s->relateGoodsArray().empty() ? 1 : 0;
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto s = screen();
        auto row = std::dynamic_pointer_cast<GoodsDetailRelateGoodsCell>(cell.shared_from_this());
        if (!s || !row || !takeFill()) return;
        row->setCellContent(s->relateGoodsArray());
        s->setRelateGoodsCell(row);
        // The count and totals follow the new reply's accessories and prices, ticks kept.
        if (auto* buying = s->buying()) buying->setRelateGoodsPrice();
        s->setIsRefresh(false);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = delegatedCell<GoodsDetailRelateGoodsCell>(reuseId);
        return cell;
    }
};

// 4: the purchase notes page (filled once per reply, as tall as it reports) and the details link.
class GdNotesSection : public GdSection {
public:
    using GdSection::GdSection;
    int rowCount() const override { return hasNotes() ? 2 : 1; }
    double rowHeight(int row) override {
        auto s = screen();
        return s && hasNotes() && row == 0 ? s->myHeight() : 50;
    }
    bool hasHead() const override { return isShown() && hasNotes(); }
    std::string reuseId(int row) const override {
        return GdSection::reuseId(row) + (isNotesRow(row) ? "Page" : "Link");
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen();
        auto* page = dynamic_cast<HomeZtCell*>(&cell);
        if (s && page && isNotesRow(row) && takeFill())
            page->setCellContent(s->goods()->notes(), s->isWebViewDidFinishLoad());
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int row, const std::string& reuseId) override {
        if (!isNotesRow(row)) {
            auto link = delegatedCell<GoodsDetailCheckCell>(reuseId);
            return link;
        }
        auto page = delegatedCell<HomeZtCell>(reuseId);
        page->setFromeType(HomeZtCell::kGoodsNotes);
        return page;
    }

private:
    bool hasNotes() const {
        const Goods* g = goods();
        return g && !g->notes().empty();
    }
    bool isNotesRow(int row) const { return row == 0 && hasNotes(); }
};

// 5: the rating, filled each time it shows; its button and a tap anywhere on the row open the comments.
class GdRatingSection : public GdPlainSection {
public:
    explicit GdRatingSection(std::weak_ptr<Screen_> screen) : GdPlainSection(std::move(screen), 50) {}
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<GoodsDetailCell3*>(&cell);
        if (const Goods* g = goods(); c && g) c->setCellContent(*g);
    }
    void didSelectRow(int) override {
        if (auto s = screen()) s->goCommentListAction();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = delegatedCell<GoodsDetailCell3>(reuseId);
        return cell;
    }
};

// 6: the stores the fold shows, each row measured by filling a scratch row with its store.
class GdStoresSection : public GdSection {
public:
    GdStoresSection(std::weak_ptr<Screen_> screen, std::shared_ptr<MySectionHeadView> head)
        : GdSection(std::move(screen), std::move(head)) {}
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->otherMrchant().shownCount()) : 0;
    }
    double rowHeight(int row) override {
        return measuredHeight(row, [this, row] {
            const Goods* g = goods();
            if (!g) return 0.0;
            GoodsDetailCell4 scratch(TableViewCell::Style::Default, "GoodsDetailStoreScratch");
            return scratch.setCellContent(*g, row, storeCount(*g));
        });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<GoodsDetailCell4*>(&cell);
        if (const Goods* g = goods(); c && g) c->setCellContent(*g, row, storeCount(*g));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = delegatedCell<GoodsDetailCell4>(reuseId);
        cell->setBackgroundColor(Color::white());
        return cell;
    }

private:
    static int storeCount(const Goods& g) { return static_cast<int>(g.other_supplier().size()); }
};

// 8: the comments, each row measured by filling a scratch row with its comment.
class GdCommentsSection : public GdSection {
public:
    GdCommentsSection(std::weak_ptr<Screen_> screen, std::shared_ptr<MySectionHeadView> head)
        : GdSection(std::move(screen), std::move(head)) {}
    int rowCount() const override {
        const Goods* g = goods();
        return g ? static_cast<int>(g->commentArray().size()) : 0;
    }
    double rowHeight(int row) override {
        return measuredHeight(row, [this, row] { return CommentRows::measure(comment(row), row); });
    }
    void fillCell(TableViewCell& cell, int row) override { CommentRows::fill(cell, comment(row), row); }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return CommentRows::make(reuseId, screen());
    }

private:
    const GoodsComment* comment(int row) const {
        const Goods* g = goods();
        return g ? CommentRows::at(g->commentArray(), row) : nullptr;
    }
};

// 9: the comments' foot "查看全部评论" while there are comments.
class GdCommentsFootSection : public GdSection {
public:
    GdCommentsFootSection(std::weak_ptr<Screen_> screen, std::shared_ptr<MySectionFootView> foot)
        : GdSection(std::move(screen)), foot_(std::move(foot)) {}
    int rowCount() const override {
        const Goods* g = goods();
        return g && !g->commentArray().empty() ? 1 : 0;
    }
    double rowHeight(int) override { return 40; }
    void fillCell(TableViewCell& cell, int) override {
        if (foot_->superview() == cell.contentView()) return;
        foot_->removeFromSuperview();
        cell.contentView()->addSubview(foot_);
    }

private:
    std::shared_ptr<MySectionFootView> foot_;
};

}  // namespace

GoodsDetailSections::GoodsDetailSections(std::weak_ptr<GoodsDetailController> screen, ListFold& storesFold)
    : headAttributeView_(detailHead("商品属性", "tuan_package.png", 15)),
      headRelateGoodsView_(detailHead("最佳组合", "tuan_package.png", 15)),
      headNoticeView_(detailHead("购买须知", "ic_purchase_notes.png", 16)),
      headMerchantView_(detailHead("商家", "tuan_bu_info.png", 15)),
      headCommentView_(detailHead("评论", "tuan_evaluation.png", 15)),
      footCommentView_(std::make_shared<MySectionFootView>(Rect(0, 0, detailWidth(), 50))),
      table_(std::make_shared<SectionTable>()) {
    footCommentView_->moreBtn()->setTitle(std::string("查看全部评论"), ControlState::Normal);
    footCommentView_->setSection(kCommentsFoot);
    footCommentView_->setDelegate(screen);

    table_->add(std::make_shared<GdGallerySection>(screen));
    table_->add(std::make_shared<GdTitleSection>(screen));
    table_->add(std::make_shared<GdAttributesSection>(screen, headAttributeView_));
    table_->add(std::make_shared<GdCombinationSection>(screen, headRelateGoodsView_));
    table_->add(std::make_shared<GdNotesSection>(screen, headNoticeView_));
    table_->add(std::make_shared<GdRatingSection>(screen));
    table_->add(std::make_shared<GdStoresSection>(screen, headMerchantView_));
    auto fold = std::make_shared<FoldRowSection>(storesFold, [screen](bool) {
        if (auto s = screen.lock()) s->reloadTable();
    });
    fold->setRowHeight(50);
    fold->setSpacerHeight(10);
    table_->add(fold);
    table_->add(std::make_shared<GdCommentsSection>(screen, headCommentView_));
    table_->add(std::make_shared<GdCommentsFootSection>(screen, footCommentView_));
}

GoodsDetailSections::~GoodsDetailSections() = default;

std::shared_ptr<MySectionHeadView> GoodsDetailSections::headForSection(int section) const {
    switch (section) {
        case kAttributes:
            return headAttributeView_;
        case kCombination:
            return headRelateGoodsView_;
        case kNotes:
            return headNoticeView_;
        case kStores:
            return headMerchantView_;
        case kComments:
            return headCommentView_;
        default:
            return nullptr;
    }
}

}  // namespace norvi
