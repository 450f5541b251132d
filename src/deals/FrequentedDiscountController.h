#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/UserFrequented.h"
#include "deals/UserFrequentedItemDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class ImageView;
class TableView;

// "常去地点": the places the server keeps for the member ({act "userfrequentedlist"}, no ctl), each with a
// delete button. The list is the whole answer of one request; a delete is the same request naming the place
// in `del_id`, sent as an action, and its reply is the list that remains. The empty picture stands in the
// table's place.
class FrequentedDiscountController : public ViewController,
                                     public HttpDelegate,
                                     public TableViewDataSource,
                                     public TableViewDelegate,
                                     public UserFrequentedItemDelegate {
public:
    static constexpr double kRowHeight = 60;
    // The `del_id` that only lists.
    static constexpr const char* kListOnly = "0";

    FrequentedDiscountController();
    ~FrequentedDiscountController() override;
    std::string className() const override { return "FrequentedDiscountController"; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& empty_image() const { return empty_image_; }
    const std::vector<UserFrequented>& addrList() const { return addrList_; }

    void loadView() override;
    void viewDidLoad() override;
    // The list goes (it is the server's to give again); the table shows that.
    void didReceiveMemoryWarning() override;

    // kListOnly lists; any other id deletes that place and lists the rest.
    void loadNetData(const std::string& del_id);
    void del_user_frequented_item(const std::string& placeId) override;
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyPlaces(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return kRowHeight; }

private:
    void hideProgress();

    ScreenRequests requests_;
    std::vector<UserFrequented> addrList_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> empty_image_;
    ActionOverlay overlay_;
};

}  // namespace norvi
