/*
 * Drives one screen's code button through the number checks, the request, the overlay and the
 * countdown, all shaped by the CodeSenderSetup it keeps. request() runs the checks, and if they
 * pass, send() builds the arguments, hands them to the screen's ScreenRequests and raises an
 * overlay. The screen then routes the code reply to replied(), which may start a one-second
 * repeating timer, and calls requestEnded() after each reply to drop the overlay. The countdown
 * state is timer_ plus timeSum_, shared by startCountdown, both tick variants and reset(); the
 * destructor stops the timer because its callback captures this.
 */
#include "account/CodeSender.h"

#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"

namespace norvi {

namespace {

constexpr const char* kCodeRestingTitle = "获取验证码";
constexpr const char* kCodeResendTitle = "重新获取验证码";
constexpr const char* kCodeResentTitle = "重发验证码";
// The count a finished or reset countdown goes back to.
constexpr std::int32_t kCodeFullCount = 60;

// Formats the count into a 48-byte buffer: the format must take exactly one int, and a longer
// title is cut short by snprintf instead of overflowing.
std::string codeSenderCountTitle(const char* format, std::int32_t count) {
    char title[48];
    std::snprintf(title, sizeof title, format, static_cast<int>(count));
    return title;
}

}  // namespace

// timeSum_ starts at the setup's initialCount, which is what a HeldCount countdown counts from the
// first time.
CodeSender::CodeSender(CodeSenderSetup setup) : setup_(std::move(setup)), timeSum_(setup_.initialCount) {}

CodeSender::~CodeSender() { stopTimer(); }

void CodeSender::attach(const std::shared_ptr<Button>& button, const std::shared_ptr<View>& view) {
    button_ = button;
    view_ = view;
}

bool CodeSender::check(const std::string& mobile) const {
    std::vector<FormChecks::Entry> entries;
    entries.reserve(setup_.checks.size());
    // Every check is paired with the same number, so FormChecks sees them in the setup's order.
    for (const FormCheck& check : setup_.checks) entries.push_back({mobile, check});
    return FormChecks::pass(setup_.checksTell, view_.lock(), entries);
}

bool CodeSender::send(ScreenRequests& requests, const std::string& mobile) {
    nlohmann::json args = nlohmann::json::object();
    // Fixed arguments go in first, so "mobile" and any "unique" chosen below overwrite a fixed
    // entry of the same name.
    for (const auto& [key, value] : setup_.fixedArgs) args[key] = value;
    args["mobile"] = mobile;
    switch (setup_.unique) {
        case CodeSenderSetup::Unique::None:
            break;
        case CodeSenderSetup::Unique::No:
            args["unique"] = "0";
            break;
        case CodeSenderSetup::Unique::Yes:
            args["unique"] = "1";
            break;
        case CodeSenderSetup::Unique::YesWithoutStoredMobile: {
            const auto& stored = GlobalVariables::sharedInstance().user_mobile();
            args["unique"] = stored.value_or("").empty() ? "1" : "0";
            break;
        }
    }
    if (!requests.send(setup_.call, args)) return false;
    if (auto view = view_.lock()) {
        // A new overlay takes the place of one still shown.
        if (auto shown = hud_.lock()) shown->hide(false);
        auto hud = ProgressHUD::showHUDAddedTo(view, true);
        // Dropped once it has hidden.
        hud->setRemoveFromSuperViewOnHide(true);
        hud_ = hud;
    }
    return true;
}

bool CodeSender::request(ScreenRequests& requests, const std::string& mobile) {
    return check(mobile) && send(requests, mobile);
}

bool CodeSender::takesReply(const nlohmann::json& reply) const {
    return routes_detail::matches(reply, setup_.replyCtl, setup_.replyAct);
}

void CodeSender::replied(const nlohmann::json& reply) {
    bool success = toInt(reply, "status") == 1;
    // With ReturnAndStatus both "status" and "return" must be 1; with Status only "status" is
    // read.
    if (setup_.success == CodeSenderSetup::Success::ReturnAndStatus) success = success && toInt(reply, "return") == 1;
    if (success)
        startCountdown(setup_.countFrom == CodeSenderSetup::CountFrom::Lesstime ? toInt(reply, "lesstime") : timeSum_);

    const std::string info = toString(reply, "info");
    switch (setup_.info) {
        case CodeSenderSetup::Info::ToastAlways:
            // A toast needs the attached view; once that view is gone, the info is not shown at
            // all.
            if (auto view = view_.lock()) NorviMessage::alertMesssageNoBtn(info, view);
            break;
        case CodeSenderSetup::Info::AlertAlways:
            NorviMessage::alert(info);
            break;
        case CodeSenderSetup::Info::AlertOnFailure:
            if (!success) NorviMessage::alert(info);
            break;
    }
}

void CodeSender::requestEnded(const ScreenRequests& requests) {
    if (requests.isActionInFlight(setup_.call)) return;
    if (auto hud = hud_.lock()) hud->hide(true);
    hud_.reset();
}

void CodeSender::screenDisappeared() {
    if (setup_.resetsOnDisappear) reset();
}

void CodeSender::reset() {
    // Without a timer nothing ever changed the button, so its title and the count are left alone.
    if (!timer_) return;
    stopTimer();
    timeSum_ = kCodeFullCount;
    auto button = button_.lock();
    if (!button) return;
    button->setEnabled(true);
    button->setTitle(std::string(kCodeRestingTitle), ControlState::Normal);
}

bool CodeSender::isCountingDown() const { return timer_ && timer_->isValid(); }

void CodeSender::startCountdown(std::int32_t from) {
    // A countdown replaces the one before: two timers would count twice a second.
    stopTimer();
    timeSum_ = from;
    // The repeating timer calls tick() every second; the immediate tick() below shows the first
    // count at once instead of a second later.
    timer_ = Timer::scheduled(1.0, true, [this](Timer&) { tick(); });
    tick();
}

void CodeSender::tick() {
    auto button = button_.lock();
    if (setup_.tick == CodeSenderSetup::Tick::Resent)
        resentTick(button);
    else
        resendTick(button);
}

void CodeSender::resendTick(const std::shared_ptr<Button>& button) {
    // Worked from 60: the first tick shows 59s and each later one a second less. The tick after 1s
    // finds timeSum_ at 1, sets it back to 60 and frees the button, 59 seconds after the reply.
    if (timeSum_ >= 2) {
        --timeSum_;
        if (!button) return;
        button->setEnabled(false);
        button->setTitle(codeSenderCountTitle("重新获取(%ds)", timeSum_), ControlState::Disabled);
        if (setup_.tick == CodeSenderSetup::Tick::Resend) button->setTitleColor(Color::black(), ControlState::Disabled);
    } else if (timeSum_ == 1) {
        timeSum_ = kCodeFullCount;
        if (timer_) timer_->invalidate();
        if (!button) return;
        button->setEnabled(true);
        button->setTitle(std::string(kCodeResendTitle), ControlState::Normal);
    } else if (timer_) {
        // Nothing left to count: the button stays as it is and the timer stops at once.
        timer_->invalidate();
    }
}

void CodeSender::resentTick(const std::shared_ptr<Button>& button) {
    // The count shown is the value before the decrement. From 30 the titles run (30) down to (0);
    // the next tick, with count -1, stops the timer and lets the button take touches again.
    const std::int32_t count = timeSum_--;
    if (count < 0 && timer_) timer_->invalidate();
    if (!button) return;
    button->setTitleColor(Color::white(), ControlState::Normal);
    if (count >= 0) {
        button->setUserInteractionEnabled(false);
        button->setTitle(codeSenderCountTitle("(%d)重发验证码", count % 60), ControlState::Normal);
    } else {
        button->setUserInteractionEnabled(true);
        button->setTitle(std::string(kCodeResentTitle), ControlState::Normal);
    }
}

void CodeSender::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace norvi
