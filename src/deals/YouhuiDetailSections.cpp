/*
 * Builds the seven sections of the coupon detail and adds them to one SectionTable, so the order
 * of the add calls in the constructor fixes the section numbers that the header's Number values
 * name. Each section is a StateSection over the shared YouhuiDetailState: it reads the coupon,
 * stores and comments from that state and hands taps to the screen through a weak host pointer.
 * When the screen is gone, a tap does nothing. The two heads are built once, in the constructor,
 * and given to the sections that show them.
 */
#include "deals/YouhuiDetailSections.h"

#include <string>
#include <utility>

#include "core/Theme.h"
#include "deals/DetailCommentRows.h"
#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchantCellDelete.h"
#include "deals/OtherMerchat.h"
#include "deals/Youhui.h"
#include "deals/YouhuiDetailCell0.h"
#include "deals/YouhuiDetailCell0Delegate.h"
#include "deals/YouhuiDetailCell2.h"
#include "deals/YouhuiDetailCell3.h"
#include "deals/YouhuiDetailHost.h"
#include "deals/YouhuiDetailState.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/GoodsComment.h"
#include "widgets/FoldRowSection.h"
#include "widgets/SectionTable.h"
#include "widgets/SectionTitleRow.h"
#include "widgets/StateSection.h"

namespace norvi {

namespace {

using YdS = YouhuiDetailSections;
using State = std::shared_ptr<const YouhuiDetailState>;
using Host = std::weak_ptr<YouhuiDetailHost>;

// Read at each call, so a head or label takes the screen width at the moment it is built, not at a
// later layout.
double couponDetailWidth() { return Screen::main().bounds().width(); }

// A white 40-point head with its icon, title and a hairline at its foot.
std::shared_ptr<View> couponSectionHead(const std::string& title, const std::string& icon) {
    const double W = couponDetailWidth();
    auto head = std::make_shared<View>(Rect(0, 0, W, YdS::kHeaderHeight));
    // The icon is a 17-point square at 10,10. The title starts at x 32 and is W - 42 wide, so it
    // ends 10 points short of the right edge.
    const auto parts = SectionTitleRow::addHead(*head, Rect(10, 10, 17, 17), Rect(32, 8, W - 42, 24));
    parts.icon->setImage(Image::named(icon));
    parts.title->setText(title);
    // The hairline lies in the head's last half point: with kHeaderHeight 40 it spans y 39.5 to
    // 40.
    head->addSubview(SectionTitleRow::hairline(Rect(0, YdS::kHeaderHeight - 0.5, W, 0.5)));
    return head;
}

// What every section of the coupon detail shares: it shows only once there is a coupon.
class YdSection : public StateSection<YouhuiDetailState, YouhuiDetailHost> {
public:
    using StateSection::StateSection;
    // Until the first accepted reply sets the coupon, every section hides; that is why the
    // sections are empty with no coupon.
    bool isShown() const override { return youhui() != nullptr; }
    // The row is ignored, so each section has one reuse id of its own (section 3 gives
    // "YouhuiDetail3") and never receives another section's cells.
    std::string reuseId(int) const override { return "YouhuiDetail" + std::to_string(index()); }

protected:
    const Youhui* youhui() const { return state().youhui.get(); }
};

// 0: the head row, filled each time it shows; a spacer under it. Its claim button claims the coupon.
class YdHeadSection : public YdSection, public YouhuiDetailCell0Delegate {
public:
    using YdSection::YdSection;
    double rowHeight(int) override { return YouhuiDetailCell0::kHeight; }
    double footerHeight() override { return YdS::kSpacer; }
    void fillCell(TableViewCell& cell, int) override {
        // The cast and the coupon check leave a cell of another kind, or a cell seen before any
        // coupon, untouched.
        auto* c = dynamic_cast<YouhuiDetailCell0*>(&cell);
        if (const Youhui* y = youhui(); c && y) c->setCellContent(*y);
    }
    // The head cell's claim button calls this as the cell's delegate; it reaches the screen only
    // while the host can still be locked.
    void receiveAction() override {
        if (auto h = host()) h->receiveAction();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return ownCell<YouhuiDetailCell0>(reuseId);
    }
};

// 1: the stores the fold shows, each row measured by filling a scratch row with its store; a row opens its
// store.
class YdBranchesSection : public YdSection, public OtherMerchantCellDelete {
public:
    using YdSection::YdSection;
    // The fold decides how many stores are shown; opening or closing it changes this count only
    // after the host reloads the table.
    int rowCount() const override { return static_cast<int>(state().branches.shownCount()); }
    double rowHeight(int row) override {
        // Cached per row by measuredHeight. A throwaway row is filled with the store, and the
        // height its setCellContent answers becomes the row height. A row past the stores measures
        // 0.
        return measuredHeight(row, [this, row] {
            const OtherMerchat* outlet = branch(row);
            if (!outlet) return 0.0;
            OtherMerchantCell scratch(TableViewCell::Style::Default, "YouhuiDetailBranchScratch");
            return scratch.setCellContent(*outlet);
        });
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<OtherMerchantCell*>(&cell);
        if (const OtherMerchat* outlet = branch(row); c && outlet) c->setCellContent(*outlet);
    }
    void gotoDetailMerchant(std::int32_t merchantId) override {
        if (auto h = host()) h->gotoDetailMerchant(merchantId);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = ownCell<OtherMerchantCell>(reuseId);
        cell->setBackgroundColor(Color(240 / 255.0, 239 / 255.0, 237 / 255.0));
        return cell;
    }

private:
    const OtherMerchat* branch(int row) const {
        // Past the end of the list the entry is null, so both the height and the fill skip that
        // row.
        const auto* entry = state().branches.entry(row);
        return entry ? entry->get() : nullptr;
    }
};

// 3 and 4: one HTML text of the coupon, shown while the text is not empty, filled once per reply.
template <typename Cell>
class YdHtmlSection : public YdSection {
public:
    using Text = const std::optional<std::string>& (Youhui::*)() const;
    using Height = double YouhuiDetailState::*;
    // The member pointers pick, for each instantiation, which text of the coupon it shows and
    // which height of the state it reads.
    YdHtmlSection(State state, Host host, Text text, Height height, double footer)
        : YdSection(std::move(state), std::move(host)), text_(text), height_(height), footer_(footer) {}

    int rowCount() const override {
        const Youhui* y = youhui();
        // A missing text and an empty text both give zero rows; otherwise the section has exactly
        // one row.
        return y && !(y->*text_)().value_or("").empty() ? 1 : 0;
    }
    // The measured page height plus the 50-point heading: a text measured at 120 gives a 170-point
    // row. Before its measuring ends the height is 0, so the row shows as bare heading.
    double rowHeight(int) override { return state().*height_ + YouhuiHtmlCellBase::kRowHeight; }
    double footerHeight() override { return footer_; }
    // Only the use notice passes a footer (kSpacer), so its 10-point gap stays even when its text
    // is empty; the description's footer is 0 and vanishes with its row.
    bool keepsFooterWithoutRows() const override { return footer_ > 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<Cell*>(&cell);
        // takeFill gates the load, so the web page is loaded once per accepted reply rather than
        // each time the row is filled again.
        if (const Youhui* y = youhui(); c && y && takeFill()) c->setContent(*y, index(), row);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<Cell>(TableViewCell::Style::Default, reuseId);
    }

private:
    Text text_;
    Height height_;
    double footer_;
};

// 5: the comments shown; with no comments a spacer stands in their place. A photo tap opens the photo
// browser.
class YdCommentsSection : public DetailCommentRows<YdSection> {
public:
    using DetailCommentRows::DetailCommentRows;
    // With no comments the rows vanish and a 10-point spacer holds their place; with any comment
    // there is no footer.
    double footerHeight() override { return state().commentCount == 0 ? YdS::kSpacer : 0; }
    bool keepsFooterWithoutRows() const override { return true; }

protected:
    // Points into the state, so the rows read whatever the last accepted reply left there.
    const CommentRows::Comments* comments() const override { return &state().comments; }
};

// 6: "查看评论列表", which opens the coupon's whole comment list.
class YdCommentListSection : public YdSection {
public:
    using YdSection::YdSection;
    double rowHeight(int) override { return SectionTitleRow::kHeight; }
    // A tap on any row of this section opens the whole list through the host.
    void didSelectRow(int) override {
        if (auto h = host()) h->goCommentList();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // The label spans the full width, and its centred text sits in the middle of the row.
        auto label = std::make_shared<Label>(Rect(0, 0, couponDetailWidth(), SectionTitleRow::kHeight));
        label->setText("查看评论列表");
        label->setFont(Theme::listFont());
        label->setTextColor(Theme::accent());
        label->setTextAlignment(TextAlignment::Center);
        cell->contentView()->addSubview(label);
        return cell;
    }
};

}  // namespace

YouhuiDetailSections::YouhuiDetailSections(std::shared_ptr<const YouhuiDetailState> state,
                                           std::weak_ptr<YouhuiDetailHost> host, ListFold& branchFold)
    : branchesHead_(couponSectionHead("其他门店", "ic_recommend_shop")),
      commentsHead_(couponSectionHead("评论", "ic_comment.png")),
      table_(std::make_shared<SectionTable>()) {
    using St = YouhuiDetailState;
    table_->add(std::make_shared<YdHeadSection>(state, host));
    table_->add(std::make_shared<YdBranchesSection>(state, host, branchesHead_));
    // The fold's open or closed flag is ignored. The captured weak host makes the table reload
    // from the state, or does nothing once the screen is gone.
    table_->add(std::make_shared<FoldRowSection>(branchFold, [host](bool) {
        if (auto h = host.lock()) h->reloadTable();
    }));
    // The description gets no footer; the notice below gets kSpacer.
    table_->add(
        std::make_shared<YdHtmlSection<YouhuiDetailCell2>>(state, host, &Youhui::descri, &St::descriptionHeight, 0));
    table_->add(std::make_shared<YdHtmlSection<YouhuiDetailCell3>>(state, host, &Youhui::use_notice, &St::noticeHeight,
                                                                   kSpacer));
    table_->add(std::make_shared<YdCommentsSection>(state, host, commentsHead_));
    table_->add(std::make_shared<YdCommentListSection>(state, host));
}

YouhuiDetailSections::~YouhuiDetailSections() = default;

}  // namespace norvi
