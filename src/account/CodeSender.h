#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSenderSetup.h"

namespace norvi {

class Button;
class ProgressHUD;
class ScreenRequests;
class Timer;
class View;

// A screen's verification-code sender: checks the typed number, asks the server to send a code by SMS and
// then holds the code button back, counting down once a second on its title. The screen owns it as a member
// and routes the code reply to replied(); the countdown's timer ends with the sender, so no tick outlives the
// screen. Main thread only.
//
//     codeSender_.attach(getCodeBtn_, view());                            // viewDidLoad
//     codeSender_.request(requests_, phoneTextfiled_->text());           // the code button
//     {setup.replyCtl, setup.replyAct, &Screen::applyCode}               // a reply route: replied(reply)
//     codeSender_.requestEnded(requests_);                               // after every reply
//     codeSender_.screenDisappeared();                                   // viewDidDisappear
//
// States: idle (the button takes taps), waiting for the reply (an overlay over the view; the button still
// takes taps, but a tap sends nothing), counting down (the button held back). A success reply starts the
// countdown; any other reply, or none, leaves the sender idle.
class CodeSender {
public:
    explicit CodeSender(CodeSenderSetup setup);
    ~CodeSender();
    CodeSender(const CodeSender&) = delete;
    CodeSender& operator=(const CodeSender&) = delete;

    const CodeSenderSetup& setup() const { return setup_; }

    // The code button and the view that shows the overlay and the toasts (both held weakly).
    void attach(const std::shared_ptr<Button>& button, const std::shared_ptr<View>& view);

    // The number checks in order; the first failure is told and the answer is false.
    bool check(const std::string& mobile) const;
    // Sends the code request as an action of the screen's and shows the overlay; false, with nothing shown,
    // while a code request of the screen is still out (ScreenRequests refuses a second one).
    bool send(ScreenRequests& requests, const std::string& mobile);
    // check() then send(); answers whether the request went out.
    bool request(ScreenRequests& requests, const std::string& mobile);

    // The code reply: on success the countdown starts; "info" is shown as the setup says.
    void replied(const nlohmann::json& reply);
    // Whether a reply is the code reply of this setup.
    bool takesReply(const nlohmann::json& reply) const;
    // A reply, or none, came to the screen: the overlay goes unless the code request is still out (the
    // reply was another action's).
    void requestEnded(const ScreenRequests& requests);
    // The screen left its window: the reset, when the setup has one.
    void screenDisappeared();
    // Stops a countdown (or the timer of the last one) and puts the resting title back; nothing when no
    // countdown ever ran.
    void reset();

    // One countdown step; the timer calls it once a second.
    void tick();

    // The seconds the countdown holds (the Resent tick: the next count it shows).
    std::int32_t timeSum() const { return timeSum_; }
    bool isCountingDown() const;
    // The timer of the running or last countdown; none before the first and after a reset.
    const std::shared_ptr<Timer>& timer() const { return timer_; }

private:
    void startCountdown(std::int32_t from);
    void resendTick(const std::shared_ptr<Button>& button);
    void resentTick(const std::shared_ptr<Button>& button);
    void stopTimer();

    CodeSenderSetup setup_;
    std::weak_ptr<Button> button_;
    std::weak_ptr<View> view_;
    std::weak_ptr<ProgressHUD> hud_;
    std::shared_ptr<Timer> timer_;
    std::int32_t timeSum_ = 0;
};

}  // namespace norvi
