#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "widgets/TextLengthLimit.h"

namespace norvi {

class AddCommentDelegate;
class BECheckBox;
class Label;
class ProgressHUD;

// The reply composer: a text of at most 140 units with the count left, a repost check box and the publish
// button. It replies to a share (`share_id`), answers a reply (`comment_id`, sent as "parent_id") or comments
// on a coupon (`yh_id`) or an event (`event_id`), which choose the act. A delegate that takes the text gets it
// in place of the request. After a sent reply the screen closes 0.9 seconds later and tells the delegate.
//
// The reply counts any sign-in status but 0 as signed in, then reads "status"; a status of 0 pushes the
// sign-in screen and keeps the stored user and the typed text.
class AddCommentController : public ViewController, public HttpDelegate, public TextViewDelegate {
public:
    static constexpr std::size_t kLimit = 140;
    static constexpr double kCloseDelay = 0.9;

    AddCommentController();
    ~AddCommentController() override;
    std::string className() const override { return "AddCommentController"; }

    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    std::int32_t comment_id() const { return comment_id_; }
    void setComment_id(std::int32_t v) { comment_id_ = v; }
    std::int32_t yh_id() const { return yh_id_; }
    void setYh_id(std::int32_t v) { yh_id_ = v; }
    std::int32_t event_id() const { return event_id_; }
    void setEvent_id(std::int32_t v) { event_id_ = v; }
    std::int32_t merchant_id() const { return merchant_id_; }
    void setMerchant_id(std::int32_t v) { merchant_id_ = v; }
    const std::optional<std::string>& re_comment() const { return re_comment_; }
    void setRe_comment(std::optional<std::string> v) { re_comment_ = std::move(v); }
    std::shared_ptr<AddCommentDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AddCommentDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<TextView>& comment() const { return comment_; }
    const std::shared_ptr<Label>& lbl_count() const { return lbl_count_; }
    const std::shared_ptr<View>& tab_view() const { return tab_view_; }
    const std::shared_ptr<BECheckBox>& is_sync() const { return is_sync_; }
    bool isInFlight() const { return requests_.isActionInFlight(); }
    bool isClosePending() const { return closing_.isPending(); }

    void loadView() override;
    void viewDidLoad() override;

    void onActionListener();
    void editDone();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyReply(const nlohmann::json& reply);
    void add_done();

    bool shouldChangeTextInRange(TextView& view, TextRange range, const std::string& replacement) override;
    void textViewDidChange(TextView& view) override;

private:
    // Any of the targets that make the button read "发布".
    bool hasTarget() const;
    // The bar and the keyboard again, after a failure.
    void backToEditing();

    std::int32_t share_id_ = 0;
    std::int32_t comment_id_ = 0;
    std::int32_t yh_id_ = 0;
    std::int32_t event_id_ = 0;
    std::int32_t merchant_id_ = 0;
    std::optional<std::string> re_comment_;
    std::weak_ptr<AddCommentDelegate> delegate_;

    std::shared_ptr<TextView> comment_;
    std::shared_ptr<Label> lbl_count_;
    std::shared_ptr<View> tab_view_;
    std::shared_ptr<BECheckBox> is_sync_;
    // Made with the count label, when the view loads.
    std::optional<TextLengthLimit> limit_;
    ScreenRequests requests_;
    std::weak_ptr<ProgressHUD> overlay_;
    DelayedCall closing_;
};

}  // namespace norvi
