#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/WithdrawalsLog.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class SectionTable;
class TableView;

// "我的提现日志": the member's withdrawal requests, page by page, pushed from the withdrawal tab. The
// affiliate centre's tab bar is out of sight while it is on top.
class WithdrawalsLogController : public ViewController, public HttpDelegate {
public:
    WithdrawalsLogController();
    std::string className() const override { return "WithdrawalsLogController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    const PagedRows<WithdrawalsLog>& logs() const { return logs_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }

private:
    void loadNetData(int page);
    void applyLog(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<WithdrawalsLog> logs_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
