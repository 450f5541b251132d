/*
 * A list of the member's own comments. comments_ asks for uc_review pages and reads each reply's
 * item array into GoodsComment rows. MyCommentRows answers the table from those rows through a
 * weak pointer to the screen. viewDidLoad attaches the list; each viewWillAppear then asks for
 * page 1. requestDone records a missing reply, sends uc_review replies to applyComments and always
 * ends the request. A row tap opens a detail screen chosen by the comment's type; a photo tap goes
 * to CommentPhotoTap.
 */
#include "social/MyCommentListController.h"

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentPhotoTap.h"
#include "social/GoodsComment.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The member's own comments, page by page; no act.
constexpr auto kMyComments = ServerCall::read("uc_review");

// One row per comment, measured by filling a scratch row; a tap opens the item.
class MyCommentRows : public Section {
public:
    // Holds the screen weakly, so the section does not keep it alive; once the screen is gone,
    // rowCount is 0 and every lookup is null.
    explicit MyCommentRows(std::weak_ptr<MyCommentListController> screen) : screen_(std::move(screen)) {}

    int rowCount() const override {
        auto s = screen_.lock();
        return s ? static_cast<int>(s->comments().size()) : 0;
    }
    double rowHeight(int row) override {
        // The height is what setCellContent answers on a throwaway cell filled with the same
        // comment and row.
        return measuredHeight(row, [this, row] {
            const GoodsComment* c = comment(row);
            if (!c) return 0.0;
            // The trailing blank belongs to the id.
            MyCommentCell scratch(TableViewCell::Style::Default, "CommentListCellIdentifier ");
            return scratch.setCellContent(*c, row);
        });
    }
    // All rows share one reuse id, whatever the row.
    std::string reuseId(int) const override { return "MyCommentCell"; }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& reuseId) override {
        auto cell = std::make_shared<MyCommentCell>(TableViewCell::Style::Subtitle, reuseId);
        // The new cell reports photo taps to the screen, held weakly.
        cell->setDelegate(std::weak_ptr<MyCommentCellDelegate>(screen_.lock()));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto* shown = dynamic_cast<MyCommentCell*>(&cell);
        const GoodsComment* c = comment(row);
        if (shown && c) shown->setCellContent(*c, row);
    }
    void didSelectRow(int row) override {
        // openItem checks the row itself, so a row that is out of range opens nothing.
        if (auto s = screen_.lock()) s->openItem(row);
    }

private:
    // Null when the screen is gone or the row is out of range.
    const GoodsComment* comment(int row) const {
        auto s = screen_.lock();
        if (!s || row < 0 || static_cast<std::size_t>(row) >= s->comments().size()) return nullptr;
        return s->comments()[static_cast<std::size_t>(row)].get();
    }

    std::weak_ptr<MyCommentListController> screen_;
};

}  // namespace

MyCommentListController::MyCommentListController()
    : comments_([this](int page) { loadNetData(page); },
                [](const nlohmann::json& reply) { return readSharedList<GoodsComment>(reply, "item"); }) {}

MyCommentListController::~MyCommentListController() = default;

void MyCommentListController::loadView() {
    const double W = Screen::main().bounds().width();
    // The height is the application frame less 44 points.
    tableView_ = std::make_shared<TableView>(Rect(0, 0, W, Screen::main().applicationFrame().height() - 44));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    setView(tableView_);
}

void MyCommentListController::viewDidLoad() {
    navigationItem().setTitle(std::string("评价列表"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<MyCommentRows>(weakSelf<MyCommentListController>()));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    // FooterEnd::Hide is used here, where MsgPages uses LastPageNote.
    comments_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::Hide);
}

void MyCommentListController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Back from an item the member may have commented again; page 1 replaces the rows.
    comments_.askPage(1);
}

void MyCommentListController::loadNetData(int page) { requests_.send(kMyComments, {{"page", homerow::decimal(page)}}); }

void MyCommentListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MyCommentListController> routes{
        {{kMyComments.ctl, kMyComments.act, &MyCommentListController::applyComments}}, NoReply::alert()};
    // Nothing came and nothing was stored: a reload still leaves the list empty.
    if (!reply) comments_.acceptNoReply();
    routes.dispatch(*this, reply);
    // Runs after every reply, missing or not, so the next page can be asked.
    comments_.requestEnded();
}

void MyCommentListController::applyComments(const nlohmann::json& reply) {
    // The table is told before acceptPage changes the rows.
    table_->replyAccepted();
    comments_.acceptPage(reply);
}

void MyCommentListController::clickImage(const std::string& rowText, const std::string& indexText) {
    // The row and photo index come from the cell as decimal texts and are read together with the
    // current rows.
    CommentPhotoTap::open(*this, comments_.rows(), rowText, indexText);
}

void MyCommentListController::openItem(int row) {
    const auto* found = comments_.row(row);
    auto nav = navigationController();
    if (!found || !nav) return;
    const GoodsComment& comment = **found;
    std::shared_ptr<ViewController> detail;
    // Only the four types "deal", "store", "youhui" and "event" open a screen; any other type
    // leaves detail empty and nothing is pushed.
    if (comment.type() == "deal") {
        auto goods = std::make_shared<GoodsDetailController>();
        // Goods and coupon screens take the id as text; merchant and event screens take the
        // number.
        goods->setGoodId(std::to_string(comment.goods_id()));
        goods->setType(0);
        detail = goods;
    } else if (comment.type() == "store") {
        auto store = std::make_shared<MerchantDetailsController>();
        store->setMerchantId(comment.goods_id());
        detail = store;
    } else if (comment.type() == "youhui") {
        auto coupon = std::make_shared<YouhuiDetailController>();
        coupon->setYouhuiId(std::to_string(comment.goods_id()));
        detail = coupon;
    } else if (comment.type() == "event") {
        auto event = std::make_shared<EventDetailController>();
        event->setEvent_id(comment.goods_id());
        detail = event;
    }
    if (detail) nav->pushViewController(detail, true);
}

}  // namespace norvi
