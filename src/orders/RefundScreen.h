#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class ProgressHUD;
class OrderGoods;
class Section;
class SectionTable;
class TableView;
class TextViewPlaceholder;

// A request about one goods line of an order, made with a written reason: the refund and the not-received
// complaint. The screen loads the goods line (a read), shows it above the reason box, asks before it sends
// (an action: never cached, on its own request object) and leaves when the server accepts. The screens
// differ only in their wording, their two calls and what lies between the goods row and the reason box.
//
// Table: the goods row (none while the line is unknown), the screen's own sections, a spacer, the reason box.
class RefundScreen : public ViewController, public HttpDelegate, public TextViewDelegate, public AlertViewDelegate {
public:
    struct Wording {
        const char* title;    // navigation title
        const char* reason;   // the reason box's placeholder, also the note when no reason is given
        const char* confirm;  // title of the question before sending
    };

    ~RefundScreen() override;

    // The goods line's order_goods_id as decimal text.
    const std::string& item_id() const { return item_id_; }
    void setItem_id(std::string v) { item_id_ = std::move(v); }

    const Wording& wording() const { return wording_; }
    // The goods line of the load reply: none or one.
    const std::vector<std::shared_ptr<OrderGoods>>& goodsArray() const { return goodsArray_; }
    const std::shared_ptr<TextView>& messageView() const { return messageView_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Asks the server for the goods line.
    void loadNetData();
    // "提交": with a reason given, asks whether to send.
    void refund();
    // The keyboard has gone: an empty reason box shows its placeholder again.
    void keyboardWillHide();

    void clickedButtonAtIndex(AlertView& alert, int buttonIndex) override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    bool textViewShouldBeginEditing(TextView& view) override;

protected:
    explicit RefundScreen(Wording wording);

    virtual ServerCall loadCall() const = 0;
    virtual ServerCall submitCall() const = 0;
    // Sections between the goods row and the spacer above the reason box.
    virtual void addOwnSections(SectionTable&) {}
    // What else the screen reads from an accepted load reply (the goods line is read already).
    virtual void readLoadReply(const nlohmann::json&) {}
    // The `item_id` the submit sends, or nothing when the screen has told the user why it cannot send.
    virtual std::optional<nlohmann::json> submittedItem();

    // An empty grey row 10 high; shown while `shown` says so (always without it).
    static std::shared_ptr<Section> spacerSection(std::function<bool()> shown = nullptr);
    // Redraws the table after the screen's state changed.
    void reloadTable();

private:
    void buildReasonBox();
    void buildTable();
    void submitConfirmed();
    void showHud();
    void hideHud();
    void applyLoad(const nlohmann::json& reply);
    void applySubmit(const nlohmann::json& reply);
    void applyOther(const nlohmann::json&) {}

    Wording wording_;
    std::string item_id_;
    std::vector<std::shared_ptr<OrderGoods>> goodsArray_;
    ScreenRequests requests_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<TextView> messageView_;
    std::unique_ptr<TextViewPlaceholder> placeholder_;
    std::weak_ptr<AlertView> question_;
    ActionOverlay overlay_;
    bool observing_ = false;
};

}  // namespace norvi
