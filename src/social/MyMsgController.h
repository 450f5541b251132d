#pragma once

#include <memory>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/MsgPages.h"

namespace norvi {

class Button;
class Msg;
class TableView;

// The signed-in member's mailbox ("message", cached), page by page: each page's system messages, then its
// notices, then its conversations, each kind in a row of its own. A tap opens the conversation, the system
// message or the notice; the write button in the bar opens an empty private-message composer. The list is
// loaded when the view loads, not again when the screen comes back into view. No sign-in status is read.
class MyMsgController : public ViewController, public HttpDelegate {
public:
    MyMsgController();
    ~MyMsgController() override;
    std::string className() const override { return "MyMsgController"; }

    const MsgPages::Rows& msgList() const { return msgs_.rows(); }
    const MsgPages& msgs() const { return msgs_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Button>& writeButton() const { return writeButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    // The pull-down's load: page 1.
    void headerReresh();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    // The write button.
    void onActionListener();
    // A row's tap: the reader of its kind.
    void openMsg(const Msg& msg);

private:
    void layoutNavButton();
    void loadNetData(int page);
    void applyMessages(const nlohmann::json& reply);

    ScreenRequests requests_;
    MsgPages msgs_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<Button> writeButton_;
};

}  // namespace norvi
