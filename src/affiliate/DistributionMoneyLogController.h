#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/DistributionMoneyLog.h"
#include "affiliate/EarningsSummary.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class SectionTable;
class TableView;

// "分销资金日志", the second page of the referrals tab: the member's earnings and referrer over the earnings
// log, paged, each entry as tall as its description. Only its view is shown, inside the tab's.
class DistributionMoneyLogController : public ViewController, public HttpDelegate {
public:
    DistributionMoneyLogController();
    std::string className() const override { return "DistributionMoneyLogController"; }

    void loadView() override;
    void viewDidLoad() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    const PagedRows<DistributionMoneyLog>& entries() const { return entries_; }
    const EarningsSummary& summary() const { return summary_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

private:
    void loadNetData(int page);
    void applyLog(const nlohmann::json& reply);
    void ignore(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<DistributionMoneyLog> entries_;
    EarningsSummary summary_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
};

}  // namespace norvi
