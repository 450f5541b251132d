#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/EventDetailHost.h"
#include "deals/EventDetailState.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class ActionSheet;
class Button;
class Event;
class EventDetailSections;
class EventFieldSheet;
class TableView;

// The screen of one event; openers set event_id before showing it. One read loads the event; each accepted
// reply replaces the record and sets the sign-up button from the user's own sign-up. The screen shows the
// event as nine sections on a SectionTable (EventDetailSections): the head, the description link, the
// sign-up form with its button, the comments and the link to all of them. What the replies set is one
// EventDetailState, which the sections read; they ask the screen where a row leads through EventDetailHost.
// A choice field's options are a sheet of its own (EventFieldSheet). Signing up checks the form, sends its
// answers as an action and, when the server takes them, loads the event again shortly after.
class EventDetailController : public ViewController, public HttpDelegate, public EventDetailHost {
public:
    // The user's sign-up as the server reports it ("is_verify").
    static constexpr std::int32_t kUnverified = EventDetailState::kUnverified;
    static constexpr std::int32_t kVerified = EventDetailState::kVerified;
    static constexpr std::int32_t kRejected = EventDetailState::kRejected;
    // The wait between a taken sign-up and the reload that shows it.
    static constexpr double kReloadDelay = 0.1;

    EventDetailController();
    ~EventDetailController() override;
    std::string className() const override { return "EventDetailController"; }

    std::int32_t event_id() const { return event_id_; }
    void setEvent_id(std::int32_t v) { event_id_ = v; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // The pull-down refresh, started from code: it runs loadNetData.
    void setupRefresh();
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // The sign-up button.
    void signUpAction();
    // A choice field's button; the tag is the field's position in the form. Its option sheet sets the field's
    // answer; the cancel button changes nothing.
    void scopeListAction(std::int64_t tag);

    // Where the rows lead (EventDetailHost).
    void goMoreMessageAction() override;
    void goCommentListAction() override;
    void clickImage(const std::string& rowText, const std::string& indexText) override;

    // What the last accepted reply gave; the event is nothing before the first.
    const EventDetailState& state() const { return *state_; }
    const std::shared_ptr<Event>& event() const { return state_->event; }
    std::int32_t signUpStatus() const { return state_->signUpStatus; }
    const std::shared_ptr<Button>& signUpBtn() const { return signUpBtn_; }
    // The option sheet last opened.
    const std::shared_ptr<ActionSheet>& scopeSheet() const;
    // The reload after a taken sign-up, while it waits.
    bool isReloadPending() const { return reload_.isPending(); }

    // Views and parts; the table goes when the screen leaves its stack for good.
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    // The sections; nothing before the view has loaded.
    const EventDetailSections* sections() const { return sections_.get(); }

private:
    void applyDetail(const nlohmann::json& reply);
    void applySignUp(const nlohmann::json& reply);
    void showSignUpState(const nlohmann::json& reply);
    void setSignUpButton(const std::string& title, bool enabled);
    void reloadTable();
    void push(const std::shared_ptr<ViewController>& screen);

    std::int32_t event_id_ = 0;

    ScreenRequests requests_;
    // Shared with the sections, which read it.
    std::shared_ptr<EventDetailState> state_ = std::make_shared<EventDetailState>();
    std::shared_ptr<Button> signUpBtn_;
    std::shared_ptr<EventFieldSheet> fieldSheet_;
    DelayedCall reload_;

    std::shared_ptr<TableView> myTableView_;
    std::unique_ptr<EventDetailSections> sections_;
    // The overlay while a sign-up is under way.
    ActionOverlay overlay_;
};

}  // namespace norvi
