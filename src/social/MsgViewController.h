#pragma once

#include <memory>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/MsgPages.h"

namespace norvi {

class Button;
class TableView;

// One private conversation ("msgview" with the conversation id, cached), page by page, with the reply
// button "留言" that opens the composer to the other party. The reply names the conversation (the screen's
// title) and the other party. Loaded when the view loads, not again when the member comes back from the
// composer. A row's tap does nothing.
class MsgViewController : public ViewController, public HttpDelegate {
public:
    MsgViewController();
    ~MsgViewController() override;
    std::string className() const override { return "MsgViewController"; }

    const std::string& lid() const { return lid_; }
    void setLid(std::string v) { lid_ = std::move(v); }
    const std::string& t_name() const { return t_name_; }

    const MsgPages::Rows& msgList() const { return msgs_.rows(); }
    const MsgPages& msgs() const { return msgs_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<Button>& replyButton() const { return replyButton_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    // The reply button: the composer to the other party of this conversation.
    void onActionListener();

private:
    void loadNetData(int page);
    void applyMessages(const nlohmann::json& reply);

    std::string lid_;
    std::string t_name_;
    ScreenRequests requests_;
    MsgPages msgs_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<Button> replyButton_;
};

}  // namespace norvi
