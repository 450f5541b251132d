#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "affiliate/DistributionRecommend.h"
#include "affiliate/EarningsSummary.h"
#include "affiliate/RecommendCard.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class SectionTable;
class TableView;

// Told that the member asked for the referrals of one referred member, with that member's id as text.
class DistributionRecommendControllerDelegate {
public:
    virtual ~DistributionRecommendControllerDelegate() = default;
    virtual void checkOhterRecommend(const std::string& userId) = 0;
};

// "分销推荐", the first page of the referrals tab: the member's earnings and referrer over the members this
// member referred, paged. Only its view is shown, inside the tab's.
class DistributionRecommendController : public ViewController,
                                        public HttpDelegate,
                                        public DistributionRecommendCellDelegate {
public:
    DistributionRecommendController();
    std::string className() const override { return "DistributionRecommendController"; }

    void loadView() override;
    void viewDidLoad() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void checkRem(const std::string& rowStr) override;

    void setDelegate(std::weak_ptr<DistributionRecommendControllerDelegate> d) { delegate_ = std::move(d); }

    const PagedRows<DistributionRecommend>& referrals() const { return referrals_; }
    const EarningsSummary& summary() const { return summary_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

private:
    void loadNetData(int page);
    void applyReferrals(const nlohmann::json& reply);
    void ignore(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<DistributionRecommend> referrals_;
    EarningsSummary summary_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::weak_ptr<DistributionRecommendControllerDelegate> delegate_;
};

// The referrals of one referred member; a row's button walks one level further down in place.
class OtherRecommendController : public ViewController, public HttpDelegate, public OtherRecommendCellDelegate {
public:
    OtherRecommendController();
    std::string className() const override { return "OtherRecommendController"; }

    void loadView() override;
    void viewDidLoad() override;

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void checkRem(const std::string& rowStr) override;

    const std::string& user_id() const { return userId_; }
    void setUser_id(std::string userId) { userId_ = std::move(userId); }

    const PagedRows<DistributionRecommend>& referrals() const { return referrals_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }

private:
    void loadNetData(int page);
    void applyReferrals(const nlohmann::json& reply);
    void ignore(const nlohmann::json& reply);

    ScreenRequests requests_;
    PagedRows<DistributionRecommend> referrals_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<SectionTable> table_;
    std::string userId_;
};

}  // namespace norvi
