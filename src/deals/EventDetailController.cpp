/*
 * Shows one event and lets the user sign up for it, with the event's id set before the view loads.
 * The pull-down refresh and each accepted sign-up run loadNetData, and every reply comes back
 * through requestDone, which routes it by its call to applyDetail or applySignUp and then reloads
 * the table. applyDetail swaps in a new Event on the shared EventDetailState and sets the button
 * from the user's sign-up. The sections that read that state are built in viewDidLoad and call
 * back through EventDetailHost for navigation. signUpAction checks the form, then sends its
 * answers while an overlay covers the screen.
 */
#include "deals/EventDetailController.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/Event.h"
#include "deals/EventDetailSections.h"
#include "deals/EventField.h"
#include "deals/EventFieldCell.h"
#include "deals/EventFieldSheet.h"
#include "deals/EventSignUp.h"
#include "home/MyWebViewController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "social/CommentPhotoTap.h"
#include "widgets/PullDownRefresh.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// requestDone routes replies by each call's ctl and act pair, so these two calls must keep
// distinct pairs.
constexpr auto kEventDetail = ServerCall::read("event", "index");
constexpr auto kEventSignUp = ServerCall::action("event", "do_submit");

const char* const kSignUpTitle = "报 名";
const char* const kNoReply = "服务器访问失败";

// With no event or no field list this returns a static empty list, so callers can loop over it
// without null checks and the reference stays valid after return.
const EventSignUp::Fields& formOf(const Event* event) {
    static const EventSignUp::Fields none;
    return event && event->field_list() ? *event->field_list() : none;
}

}  // namespace

// The field sheet exists from construction, so scopeSheet() and scopeListAction work even before
// the view loads.
EventDetailController::EventDetailController() : fieldSheet_(std::make_shared<EventFieldSheet>()) {}
EventDetailController::~EventDetailController() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

void EventDetailController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    root->addSubview(myTableView_);
    setView(root);
}

// The order matters: signUpBtn_ must exist before sections_ is built, because the sign-up section
// holds it, and the table needs sections_ before it takes it as data source and delegate.
void EventDetailController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    navigationItem().setTitle(std::string("活动详情"));
    view()->setBackgroundColor(Color::gray(0.93));
    // Each callback holds the screen weakly, so the bar button and the button target do not keep a
    // closed screen alive.
    auto weak = weakSelf<EventDetailController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        auto s = weak.lock();
        auto nav = s ? s->navigationController() : nullptr;
        if (nav) nav->popViewControllerAnimated(true);
    }));

    const double w = Screen::main().bounds().width();
    signUpBtn_ = std::make_shared<Button>(Rect(10, 7, w - 20, 36));
    signUpBtn_->setTitle(std::string(kSignUpTitle), ControlState::Normal);
    signUpBtn_->setTitleColor(Color::white(), ControlState::Normal);
    signUpBtn_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    signUpBtn_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    signUpBtn_->titleLabel()->setFont(Font::systemFont(16));
    signUpBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->signUpAction();
        },
        ControlEvent::TouchUpInside);

    // The delegate is set before setupRefresh, which can start loading, so no reply arrives
    // without a receiver.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    sections_ = std::make_unique<EventDetailSections>(state_, weakSelf<EventDetailHost>(), signUpBtn_);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(Color::clear());
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());
    setupRefresh();
}

// A plain disappearance, such as another screen pushed on top, keeps a pending reload.
void EventDetailController::viewDidDisappear(bool) {
    // A reload that a sign-up asked for has nothing to show once the screen has left for good.
    if (isMovingFromParentViewController() || isBeingDismissed()) reload_.cancel();
}

// ---------------------------------------------------------------------------------------------------------
// Loading and replies

void EventDetailController::setupRefresh() {
    if (!myTableView_) return;
    auto weak = weakSelf<EventDetailController>();
    PullDownRefresh::start(*myTableView_, [weak] {
        if (auto s = weak.lock()) s->loadNetData();
    });
}

// The id goes as decimal text under "data_id"; if no opener set it, 0 is sent as "0".
void EventDetailController::loadNetData() { requests_.send(kEventDetail, {{"data_id", std::to_string(event_id_)}}); }

void EventDetailController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = EventDetailController;
    // The routes are built once on first use and shared by every instance; with no reply,
    // NoReply::alert shows kNoReply.
    static const ReplyRoutes<C> routes{
        {{kEventDetail.ctl, kEventDetail.act, &C::applyDetail},
         {kEventSignUp.ctl, kEventSignUp.act, &C::applySignUp, SignIn::RequiredTellingInfo}},
        NoReply::alert(kNoReply)};
    // The overlay stands for the sign-up: a detail reply that comes first leaves it up.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // The table reloads after every reply, including failed ones, so the rows always match state_.
    reloadTable();
    // The refresh ends with its load: a sign-up's reply that comes first leaves it running.
    auto header = myTableView_ ? myTableView_->refreshControl() : nullptr;
    if (header && !requests_.reads().isRequestInFlight()) header->endRefreshing();
}

void EventDetailController::applyDetail(const nlohmann::json& reply) {
    // A reply without its event is a failure: the event shown, its form and what the user entered stay.
    const auto info = reply.find("event_info");
    if (info == reply.end() || !info->is_object()) {
        const std::string message = toString(reply, "info");
        NorviMessage::alert(message.empty() ? kNoReply : message);
        return;
    }
    // setJson takes the whole reply, not just event_info.
    auto event = std::make_shared<Event>();
    event->setJson(reply);
    // Every field gets its control now, so each answer lives with its field whether or not its row has shown.
    auto weak = weakSelf<EventDetailController>();
    // Controls are built from the new event's form before it is stored. Each control's tag is its
    // field index i, which scopeListAction checks against whatever form is current when the tag
    // comes back.
    const auto& form = formOf(event.get());
    for (std::size_t i = 0; i < form.size(); ++i) {
        EventFieldCell::makeControl(*form[i], static_cast<int>(i), [weak](int tag) {
            if (auto s = weak.lock()) s->scopeListAction(tag);
        });
    }
    // The sections share state_ through a pointer, so the reloadTable that follows in requestDone
    // already sees this event.
    state_->event = std::move(event);
    showSignUpState(*info);
    // New comments are measured again.
    if (sections_) sections_->table()->replyAccepted();
}

// A missing, non-object or empty submitted_data means no sign-up. Otherwise is_verify 1 disables
// the button, while 0 and 2 leave it enabled under different titles. Any other value is stored,
// but the button keeps its last title and state.
void EventDetailController::showSignUpState(const nlohmann::json& info) {
    const auto submitted = info.find("submitted_data");
    if (submitted == info.end() || !submitted->is_object() || submitted->empty()) {
        // Not signed up (again): the button asks for a sign-up.
        state_->signUpStatus = kUnverified;
        setSignUpButton(kSignUpTitle, true);
        return;
    }
    state_->signUpStatus = toInt(*submitted, "is_verify");
    switch (state_->signUpStatus) {
        case kVerified:
            setSignUpButton("已报名", false);
            break;
        case kUnverified:
            setSignUpButton("修改报名", true);
            break;
        case kRejected:
            setSignUpButton("未通过", true);
            break;
        default:
            break;
    }
}

void EventDetailController::setSignUpButton(const std::string& title, bool enabled) {
    // The button only exists after viewDidLoad, so a reply that comes earlier sets nothing.
    if (!signUpBtn_) return;
    signUpBtn_->setTitle(title, ControlState::Normal);
    signUpBtn_->setEnabled(enabled);
}

void EventDetailController::applySignUp(const nlohmann::json& reply) {
    // Only status 1 schedules the reload, kReloadDelay (0.1) later; the server's info is alerted
    // whatever the status.
    if (toInt(reply, "status") == 1) {
        auto weak = weakSelf<EventDetailController>();
        reload_.start(kReloadDelay, [weak] {
            if (auto s = weak.lock()) s->loadNetData();
        });
    }
    NorviMessage::alert(toString(reply, "info"));
}

void EventDetailController::reloadTable() {
    if (myTableView_) myTableView_->reloadData();
}

// ---------------------------------------------------------------------------------------------------------
// The form

void EventDetailController::signUpAction() {
    // Without a loaded event there is no form to send, so the tap does nothing.
    if (!state_->event) return;
    const auto& form = formOf(state_->event.get());
    if (const EventField* missing = EventSignUp::firstUnanswered(form)) {
        NorviMessage::alert(EventSignUp::missingMessage(*missing));
        return;
    }
    // One sign-up at a time: a tap while one is out sends nothing, and the overlay is up until its answer.
    if (requests_.send(kEventSignUp, {{"event_id", std::to_string(event_id_)},
                                      {"field_id", EventSignUp::fieldIds(form)},
                                      {"result", EventSignUp::results(form)}}))
        overlay_.show(view());
}

// Tags outside the current form are ignored, such as one from a control whose event had more
// fields than the event now shown: a tag of 3 against a two-field form opens nothing.
void EventDetailController::scopeListAction(std::int64_t tag) {
    const auto& form = formOf(state_->event.get());
    if (tag < 0 || static_cast<std::size_t>(tag) >= form.size()) return;
    fieldSheet_->open(form[static_cast<std::size_t>(tag)], tag);
}

const std::shared_ptr<ActionSheet>& EventDetailController::scopeSheet() const { return fieldSheet_->sheet(); }

// ---------------------------------------------------------------------------------------------------------
// Where the rows lead

void EventDetailController::push(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller, none of the row links opens anything.
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void EventDetailController::goMoreMessageAction() {
    if (!state_->event) return;
    auto page = std::make_shared<MyWebViewController>();
    // A missing description opens the page with empty content.
    page->setContent(state_->event->content().value_or(""));
    page->setTitleStr(std::string("详情"));
    push(page);
}

void EventDetailController::goCommentListAction() {
    auto comments = std::make_shared<CommentListController>();
    // The comment list is keyed by the event's id as decimal text and the type "event".
    comments->setMyId(std::to_string(event_id_));
    comments->setMyTypeStr("event");
    push(comments);
}

void EventDetailController::clickImage(const std::string& rowText, const std::string& indexText) {
    const auto& event = state_->event;
    // Without a comment array on the current event, a photo tap opens nothing.
    if (event && event->commentArray()) CommentPhotoTap::open(*this, *event->commentArray(), rowText, indexText);
}

}  // namespace norvi
