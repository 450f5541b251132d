#include "deals/YouhuiDetailSections.h"

#include <string>
#include <utility>

#include "core/Theme.h"
#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchat.h"
#include "deals/Youhui.h"
#include "deals/YouhuiDetailCell0.h"
#include "deals/YouhuiDetailCell2.h"
#include "deals/YouhuiDetailCell3.h"
#include "deals/YouhuiDetailController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "social/CommentListCell.h"
#include "social/CommentRows.h"
#include "social/GoodsComment.h"
#include "widgets/FoldRowSection.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

using YdScreen = YouhuiDetailController;
using YdS = YouhuiDetailSections;

double couponDetailWidth() { return Screen::main().bounds().width(); }

// A white 40-point head with its icon, title and a hairline at its foot.
std::shared_ptr<View> couponSectionHead(const std::string& title, const std::string& icon) {
    const double W = couponDetailWidth();
    auto head = std::make_shared<View>(Rect(0, 0, W, YdS::kHeaderHeight));
    const auto parts = SectionTitleRow::addHead(*head, Rect(10, 10, 17, 17), Rect(32, 8, W - 42, 24));
    parts.icon->setImage(Image::named(icon));
    parts.title->setText(title);
    head->addSubview(SectionTitleRow::hairline(Rect(0, YdS::kHeaderHeight - 0.5, W, 0.5)));
    return head;
}

// What every section of the coupon detail shares: it shows only once there is a coupon.
class YdSection : public ScreenSection<YdScreen> {
public:
    using ScreenSection::ScreenSection;
    bool isShown() const override { return youhui() != nullptr; }
    std::string reuseId(int) const override { return "YouhuiDetail" + std::to_string(index()); }

protected:
    const Youhui* youhui() const {
        auto s = screen();
        return s ? s->youhui().get() : nullptr;
    }
};

// 0: the head row, filled each time it shows; a spacer under it.
class YdHeadSection : public YdSection {
public:
    using YdSection::YdSection;
    double rowHeight(int) override { return YouhuiDetailCell0::kHeight; }
    double footerHeight() override { return YdS::kSpacer; }
    void fillCell(TableViewCell& cell, int) override {
        auto* c = dynamic_cast<YouhuiDetailCell0*>(&cell);
        if (const Youhui* y = youhui(); c && y) c->setCellContent(*y);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return delegatedCell<YouhuiDetailCell0>(reuseId);
    }
};

// 1: the stores the fold shows, each row measured by filling a scratch row with its store.
class YdBranchesSection : public YdSection {
public:
    using YdSection::YdSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->otherArray().shownCount()) : 0;
    }
    double rowHeight(int row) override {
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

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = delegatedCell<OtherMerchantCell>(reuseId);
        cell->setBackgroundColor(Color(240 / 255.0, 239 / 255.0, 237 / 255.0));
        return cell;
    }

private:
    const OtherMerchat* branch(int row) const {
        auto s = screen();
        const auto* entry = s ? s->otherArray().entry(row) : nullptr;
        return entry ? entry->get() : nullptr;
    }
};

// 3 and 4: one HTML text of the coupon, shown while the text is not empty, filled once per reply.
template <typename Cell>
class YdHtmlSection : public YdSection {
public:
    using Text = const std::optional<std::string>& (Youhui::*)() const;
    using Height = double (YdScreen::*)() const;
    YdHtmlSection(std::weak_ptr<YdScreen> screen, Text text, Height height, double footer)
        : YdSection(std::move(screen)), text_(text), height_(height), footer_(footer) {}

    int rowCount() const override {
        const Youhui* y = youhui();
        return y && !(y->*text_)().value_or("").empty() ? 1 : 0;
    }
    double rowHeight(int) override {
        auto s = screen();
        return (s ? ((*s).*height_)() : 0) + YouhuiHtmlCellBase::kRowHeight;
    }
    double footerHeight() override { return footer_; }
    bool keepsFooterWithoutRows() const override { return footer_ > 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int row) override {
        auto* c = dynamic_cast<Cell*>(&cell);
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

// 5: the comments shown, each row measured by filling a scratch row with its comment; with no comments a
// spacer stands in their place.
class YdCommentsSection : public YdSection {
public:
    using YdSection::YdSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->commentLists().size()) : 0;
    }
    double rowHeight(int row) override {
        return measuredHeight(row, [this, row] { return CommentRows::measure(comment(row), row); });
    }
    double footerHeight() override {
        auto s = screen();
        return s && s->commentCount() == 0 ? YdS::kSpacer : 0;
    }
    bool keepsFooterWithoutRows() const override { return true; }
    void fillCell(TableViewCell& cell, int row) override { CommentRows::fill(cell, comment(row), row); }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return CommentRows::make(reuseId, screen());
    }

private:
    const GoodsComment* comment(int row) const {
        auto s = screen();
        return s ? CommentRows::at(s->commentLists(), row) : nullptr;
    }
};

// 6: "查看评论列表", which opens the coupon's whole comment list.
class YdCommentListSection : public YdSection {
public:
    using YdSection::YdSection;
    double rowHeight(int) override { return SectionTitleRow::kHeight; }
    void didSelectRow(int) override {
        if (auto s = screen()) s->goCommentList();
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        cell->setBackgroundColor(Color::white());
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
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

YouhuiDetailSections::YouhuiDetailSections(std::weak_ptr<YouhuiDetailController> screen, ListFold& branchFold)
    : branchesHead_(couponSectionHead("其他门店", "ic_recommend_shop")),
      commentsHead_(couponSectionHead("评论", "ic_comment.png")),
      table_(std::make_shared<SectionTable>()) {
    table_->add(std::make_shared<YdHeadSection>(screen));
    table_->add(std::make_shared<YdBranchesSection>(screen, branchesHead_));
    table_->add(std::make_shared<FoldRowSection>(branchFold, [screen](bool) {
        if (auto s = screen.lock()) s->reloadTable();
    }));
    table_->add(std::make_shared<YdHtmlSection<YouhuiDetailCell2>>(screen, &Youhui::descri, &YdScreen::webheight1, 0));
    table_->add(std::make_shared<YdHtmlSection<YouhuiDetailCell3>>(screen, &Youhui::use_notice, &YdScreen::webheight2,
                                                                   kSpacer));
    table_->add(std::make_shared<YdCommentsSection>(screen, commentsHead_));
    table_->add(std::make_shared<YdCommentListSection>(screen));
}

YouhuiDetailSections::~YouhuiDetailSections() = default;

}  // namespace norvi
