/*
 * Shows the mailbox in a MsgPages list, which keeps the rows, paging and refresh state. This
 * screen hands it four callbacks: a page loader, a page reader, a row kind per message and a tap
 * handler. loadNetData sends the message read with the page number. requestDone routes the reply
 * to applyMessages and then tells the list that the request ended. Taps go by message type to one
 * of three readers, and the bar's write button pushes the composer.
 */
#include "social/MyMsgController.h"

#include <nlohmann/json.hpp>

#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "home/NewsDetailController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/Msg.h"
#include "social/MsgCell.h"
#include "social/MsgNoticesCell.h"
#include "social/MsgSysCell.h"
#include "social/MsgSysViewController.h"
#include "social/MsgViewController.h"
#include "social/SendMsgController.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// The mailbox, page by page; act only.
constexpr auto kMessages = ServerCall::read("", "message");

// One page's entries in the order they are shown: system messages, notices, conversations.
MsgPages::Rows readMailboxPage(const nlohmann::json& reply) {
    MsgPages::Rows batch;
    // The three lists are appended in this fixed order, so within each page system messages come
    // first, then notices, then conversations.
    for (const char* list : {Msg::kSysMsgs, Msg::kSysNotices, Msg::kMsgList}) {
        auto entries = readMsgList(reply, list);
        batch.insert(batch.end(), entries.begin(), entries.end());
    }
    return batch;
}

template <typename Row>
const MsgPages::RowKind& mailboxRowKind() {
    static const MsgPages::RowKind kind{
        Row::kReuseId, []() -> std::shared_ptr<MsgRow> { return std::make_shared<Row>(); }, &Row::rowHeight};
    return kind;
}

const MsgPages::RowKind& mailboxRowOf(const Msg& msg) {
    if (msg.msg_type() == Msg::kSysMsgs) return mailboxRowKind<MsgSysCell>();
    if (msg.msg_type() == Msg::kSysNotices) return mailboxRowKind<MsgNoticesCell>();
    // Any type other than the two system kinds gets a conversation cell.
    return mailboxRowKind<MsgCell>();
}

}  // namespace

// The callbacks capture this, so msgs_ must not call them after the screen is destroyed.
MyMsgController::MyMsgController()
    : msgs_([this](int page) { loadNetData(page); }, readMailboxPage, mailboxRowOf,
            [this](const Msg& msg) { openMsg(msg); }) {}

MyMsgController::~MyMsgController() = default;

void MyMsgController::loadView() {
    tableView_ = MsgPages::makeTable();
    setView(tableView_);
}

void MyMsgController::viewDidLoad() {
    // The write button is laid out first, and the delegate is set before reload sends the first
    // page.
    layoutNavButton();
    requests_.setDelegate(weakSelf<HttpDelegate>());
    navigationItem().setTitle(std::string("我的信件"));
    msgs_.attach(tableView_);
    msgs_.reload();
}

void MyMsgController::layoutNavButton() {
    writeButton_ = std::make_shared<Button>(Rect(0, 0, 25, 20));
    writeButton_->setBackgroundImage(Image::named("ico_write.png"), ControlState::Normal);
    // Held weakly, so the button's target never keeps the screen alive.
    const std::weak_ptr<MyMsgController> weak = self<MyMsgController>();
    writeButton_->addTarget(
        [weak](Control&) {
            if (auto screen = weak.lock()) screen->onActionListener();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(writeButton_));
}

void MyMsgController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Leaves no header refresh running once the screen goes.
    msgs_.endHeaderRefresh();
}

void MyMsgController::didReceiveMemoryWarning() {
    ViewController::didReceiveMemoryWarning();
    // Drops the loaded rows; nothing here loads them again until the next reload or page request.
    msgs_.dropRows();
}

void MyMsgController::headerReresh() { msgs_.reload(); }

// The page goes out as decimal text, e.g. page 2 as "2".
void MyMsgController::loadNetData(int page) { requests_.send(kMessages, {{"page", homerow::decimal(page)}}); }

void MyMsgController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<MyMsgController> routes{{{kMessages.ctl, kMessages.act, &MyMsgController::applyMessages}},
                                                     NoReply::alert()};
    routes.dispatch(*this, reply);
    // Called after dispatch for every reply, a failed or unrouted one included.
    msgs_.requestEnded();
}

void MyMsgController::applyMessages(const nlohmann::json& reply) { msgs_.accept(reply); }

void MyMsgController::onActionListener() {
    auto nav = navigationController();
    if (!nav) return;
    auto composer = std::make_shared<SendMsgController>();
    composer->setNibName(std::string("SendMsgController"));
    nav->pushViewController(composer, true);
}

void MyMsgController::openMsg(const Msg& msg) {
    auto nav = navigationController();
    // Without a navigation stack, a tap opens nothing.
    if (!nav) return;
    // The same type constants that readMailboxPage read the lists by, so each entry opens as the
    // kind of list it came from; any other type opens nothing.
    if (msg.msg_type() == Msg::kMsgList) {
        auto conversation = std::make_shared<MsgViewController>();
        conversation->setNibName(std::string("MsgViewController"));
        // A conversation opens by the entry's id as lid; a system message opens by the same id as
        // mid, along with its title.
        conversation->setLid(msg.msg_id());
        nav->pushViewController(conversation, true);
    } else if (msg.msg_type() == Msg::kSysMsgs) {
        auto reader = std::make_shared<MsgSysViewController>();
        reader->setNibName(std::string("MsgSysViewController"));
        reader->setAtitle(msg.title());
        reader->setMid(msg.msg_id());
        nav->pushViewController(reader, true);
    } else if (msg.msg_type() == Msg::kSysNotices) {
        auto notice = std::make_shared<NewsDetailController>();
        notice->setNibName(std::string("NewsDetailController"));
        // A notice needs no further read: its title and content go straight to the detail screen.
        notice->setTitle(msg.title());
        notice->setContent(msg.content());
        nav->pushViewController(notice, true);
    }
}

}  // namespace norvi
