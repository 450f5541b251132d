#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "social/FollowFansController.h"
#include "widgets/TextLengthLimit.h"

namespace norvi {

class Button;
class Label;
class TextField;

// The private-message composer ("发私信"): a message of at most 200 units with the count left, and the
// recipient, typed or picked from the member's fans. Opened empty by the mailbox, and by a conversation with
// its id (`lid`, sent as "mid") and the other party's name. "发送" sends "sendmsg" once at a time; a signed-out
// member gets the sign-in screen instead. The typed text stays after any failure; a success closes the screen.
class SendMsgController : public ViewController,
                          public HttpDelegate,
                          public TextViewDelegate,
                          public FollowFansDelegate {
public:
    static constexpr std::size_t kLimit = 200;

    SendMsgController();
    ~SendMsgController() override;
    std::string className() const override { return "SendMsgController"; }

    const std::optional<std::string>& lid() const { return lid_; }
    void setLid(std::optional<std::string> v) { lid_ = std::move(v); }
    const std::optional<std::string>& u_name() const { return u_name_; }
    void setU_name(std::optional<std::string> v) { u_name_ = std::move(v); }

    const std::shared_ptr<TextView>& comment() const { return comment_; }
    const std::shared_ptr<TextField>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& lbl_count() const { return lbl_count_; }
    const std::shared_ptr<Button>& fans_btn() const { return fans_btn_; }
    bool isUploading() const { return requests_.isActionInFlight(); }
    bool isOverlayShown() const { return overlay_.isShown(); }

    void loadView() override;
    void viewDidLoad() override;

    // The send button.
    void onActionListener();
    // The fans button: the member's fans as a picker.
    void selectFans();
    void select_fans(const std::string& user_name) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    bool shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) override;
    void textViewDidChange(TextView& view) override;

private:
    void applyReply(const nlohmann::json& reply);

    std::optional<std::string> lid_;
    std::optional<std::string> u_name_;
    std::shared_ptr<TextView> comment_;
    std::shared_ptr<TextField> user_name_;
    std::shared_ptr<Label> lbl_count_;
    std::shared_ptr<Button> fans_btn_;
    // Made with the count label, when the view loads.
    std::optional<TextLengthLimit> limit_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
};

}  // namespace norvi
