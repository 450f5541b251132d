/*
 * Shows one item's rated comments page by page, under a summary header with a button to write a
 * comment when the server allows it. The paged list comments_ calls loadNetData for each page, and
 * the rows come from each reply's "item" array. requestDone routes replies to applyComments, which
 * updates the summary, the allow flag and the title, lays out the header and then hands the page
 * to the list. The header container is added as a subview of the table. A clear section header
 * sized by headerHeight keeps room for it, so it scrolls with the rows. viewDidLoad builds every
 * view and link that the later calls use.
 */
#include "social/CommentListController.h"

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentController.h"
#include "social/CommentPhotoTap.h"
#include "social/CommentRowsSection.h"
#include "social/GoodsComment.h"
#include "social/HeadView.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/ScreenButton.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// One item's rated comments with the summary, page by page.
constexpr auto kComments = ServerCall::read("dp", "index");

// The comment rows; their section header keeps the header area free at the top of the table.
class CommentListRows : public CommentRowsSection {
public:
    // The screen is held weakly, so the section, which lives in the controller's table, holds no
    // reference back to the controller.
    CommentListRows(CommentsOf comments, DelegateOf delegate, std::weak_ptr<CommentListController> screen)
        : CommentRowsSection(std::move(comments), std::move(delegate), "CommentListCellIdentifier "),
          screen_(std::move(screen)) {}

    // The space follows the header's current layout, and is 0 once the screen is gone.
    double headerHeight() override {
        auto s = screen_.lock();
        return s ? s->headerHeight() : 0;
    }
    // Empty and clear: what shows is the header area, which scrolls with the rows.
    std::shared_ptr<View> headerView() override {
        // Being clear, the spacer lets the header container drawn behind it show through.
        auto spacer = std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), HeadView::kHeight));
        spacer->setBackgroundColor(Color::clear());
        return spacer;
    }

private:
    std::weak_ptr<CommentListController> screen_;
};

}  // namespace

CommentListController::CommentListController()
    : comments_([this](int page) { loadNetData(page); },
                [](const nlohmann::json& reply) { return readSharedList<GoodsComment>(reply, "item"); }) {}

CommentListController::~CommentListController() = default;

void CommentListController::loadView() {
    const double W = Screen::main().bounds().width();
    tableView_ = std::make_shared<TableView>(Rect(0, 0, W, Screen::main().applicationFrame().height() - 44));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    setView(tableView_);
}

void CommentListController::viewDidLoad() {
    navigationItem().setTitle(std::string("评价列表"));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    const double W = Screen::main().bounds().width();

    // The height of 100 only holds until layoutHeader sizes the container from the summary.
    headerContainer_ = std::make_shared<View>(Rect(0, 0, W, 100));
    headView_ = HeadView::loadView();
    Rect head = headView_->frame();
    // The summary view is pinned to the container's top-left and stretched to the screen width,
    // keeping its loaded height, which headerHeight and layoutHeader read.
    head.origin = Point(0, 0);
    head.size.width = W;
    headView_->setFrame(head);
    headView_->setBackgroundColor(Color::white());
    headerContainer_->addSubview(headView_);
    lineView_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    headerContainer_->addSubview(lineView_);
    commentButton_ = ScreenButton::titled(Rect(20, 0, W - 40, 35), "我要点评", 16);
    commentButton_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    commentButton_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    ScreenButton::onTap(*commentButton_, weakSelf<CommentListController>(), &CommentListController::commentAction);
    layoutHeader();

    table_ = std::make_shared<SectionTable>();
    auto weak = weakSelf<CommentListController>();
    table_->add(std::make_shared<CommentListRows>(
        [weak]() -> const CommentRowsSection::Comments* {
            auto s = weak.lock();
            return s ? &s->comments() : nullptr;
        },
        [weak]() -> std::shared_ptr<CommentListCellDelegate> { return weak.lock(); }, weak));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    comments_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::Hide);
}

void CommentListController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Back from the composer or the sign-in screen the list may have changed; page 1 replaces the rows.
    comments_.askPage(1);
}

void CommentListController::loadNetData(int page) {
    // The page goes as decimal text, e.g. page 2 as "2", with the item's id and type.
    requests_.send(kComments, {{"data_id", myId_}, {"type", myTypeStr_}, {"page", homerow::decimal(page)}});
}

void CommentListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The routes are built once and match replies on the read call's ctl and act; NoReply::alert()
    // is given as the fallback.
    static const ReplyRoutes<CommentListController> routes{
        {{kComments.ctl, kComments.act, &CommentListController::applyComments}}, NoReply::alert()};
    // Nothing came and nothing was stored: a reload still leaves the list empty.
    if (!reply) comments_.acceptNoReply();
    routes.dispatch(*this, reply);
    // The list is told the request ended after any routing, whether or not a reply came.
    comments_.requestEnded();
}

void CommentListController::applyComments(const nlohmann::json& reply) {
    // A reply without comments leaves the summary of the last one that had some.
    const auto items = reply.find("item");
    if (items != reply.end() && items->is_array() && !items->empty()) {
        summary_.setJson(reply);
        headView_->setCountList(summary_);
    }
    // These are read from every reply, and only 1 shows the comment button.
    allowComment_ = toInt(reply, "allow_dp");
    titleStr_ = toString(reply, "name");
    layoutHeader();
    // The superview check adds the header to the table only once across pages.
    if (headerContainer_->superviewPointer() != tableView_.get()) tableView_->addSubview(headerContainer_);
    table_->replyAccepted();
    comments_.acceptPage(reply);
}

double CommentListController::headerHeight() {
    layoutHeader();
    const double summaryHeight = headView_->frame().height();
    // With the button, the header adds 5 above it, 35 for it and 5 below; without, it adds 10. A
    // 120-point summary gives 165 or 130.
    return allowComment_ == 1 ? summaryHeight + 45 : summaryHeight + 10;
}

void CommentListController::layoutHeader() {
    const double W = Screen::main().bounds().width();
    const double summaryHeight = headView_->frame().height();
    // Without the button the container is only as tall as the summary, and the line falls in the
    // 10 spare points that headerHeight adds.
    if (allowComment_ == 1) {
        headerContainer_->setFrame(Rect(0, 0, W, summaryHeight + 45));
        Rect button = commentButton_->frame();
        button.origin.y = summaryHeight + 5;
        commentButton_->setFrame(button);
        // Later layouts do not add the button again; the other branch removes it when comments are
        // not allowed.
        if (commentButton_->superviewPointer() != headerContainer_.get()) headerContainer_->addSubview(commentButton_);
        lineView_->setFrame(Rect(0, summaryHeight + 45 - 0.5, W, 0.5));
    } else {
        commentButton_->removeFromSuperview();
        headerContainer_->setFrame(Rect(0, 0, W, summaryHeight));
        lineView_->setFrame(Rect(0, summaryHeight + 9.5, W, 0.5));
    }
}

void CommentListController::commentAction() {
    // Without a navigation controller a tap does nothing.
    auto nav = navigationController();
    if (!nav) return;
    // Signed in, the composer gets the id, the type and the name from the last reply. Signed out,
    // the sign-in screen is pushed instead. On return, viewWillAppear reloads page 1 either way.
    if (GlobalVariables::sharedInstance().is_login()) {
        auto composer = std::make_shared<CommentController>();
        composer->setMyId(myId_);
        composer->setMyTypeStr(myTypeStr_);
        composer->setTitleStr(titleStr_);
        nav->pushViewController(composer, true);
        return;
    }
    auto login = std::make_shared<LoginController>();
    login->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(login, false);
}

void CommentListController::clickImage(const std::string& rowText, const std::string& indexText) {
    // The tapped row and photo texts, with the current rows, go to CommentPhotoTap to open.
    CommentPhotoTap::open(*this, comments_.rows(), rowText, indexText);
}

}  // namespace norvi
