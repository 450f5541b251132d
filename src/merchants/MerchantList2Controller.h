#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/PlaceLocator.h"
#include "core/ScreenRequests.h"
#include "merchants/AutoOrderDialogDelegate.h"
#include "merchants/Merchant.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/MyZBarDelegate.h"
#include "widgets/PagedRows.h"

namespace norvi {

class AutoOrderDialog;
class Button;
class ImageView;
class TableView;
class TextField;

// "商家": the current city's stores that take self-service orders ({act "merchantlist"}, no ctl, cached),
// page by page, with a keyword search. A row opens the store; the bar button opens the scanner on its store
// road, and a scanned payment code opens the self-service order dialog for that store. The order goes out as
// an action of its own.
class MerchantList2Controller : public ViewController,
                                public HttpDelegate,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public MyZBarDelegate,
                                public AutoOrderDialogDelegate,
                                public PlaceLocatorDelegate {
public:
    // How long locating runs after the screen appears, and after a reply.
    static constexpr double kLocateSeconds = 15;
    static constexpr double kLocateAfterReplySeconds = 10;
    // The search field's prompt: a field that holds it (or nothing) searches for nothing.
    static constexpr const char* kKeywordPrompt = "请输入商家名称";

    MerchantList2Controller();
    ~MerchantList2Controller() override;
    std::string className() const override { return "MerchantList2Controller"; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    const std::shared_ptr<TextField>& searchFiele() const { return searchFiele_; }
    const std::shared_ptr<Button>& searchButton() const { return searchButton_; }
    const PagedRows<Merchant>& merchantArray() const { return merchantArray_; }
    const std::shared_ptr<PlaceLocator>& locator() const { return locator_; }
    const std::shared_ptr<AutoOrderDialog>& autoOrderDialog() const { return autoOrderDialog_; }
    const std::string& autoOrderLocationId() const { return autoOrderLocationId_; }
    // The order the server made last, until the order screen takes it (see openOrder).
    const std::string& placedOrderId() const { return placedOrderId_; }

    // The interface file: the search field and button over the list, and the empty picture.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The search button: page 1 again, with the keyword as the field holds it.
    void searchAction();
    // The bar button: the scanner on its store road.
    void scanAction();
    void loadNetData(int page);

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyStores(const nlohmann::json& reply);
    void applyAutoOrder(const nlohmann::json& reply);

    // The scanner found a store's payment code: the dialog opens for that store, signed in or not (the
    // server decides).
    void autoOrder(const nlohmann::json& reply) override;
    void autoOrderConfirmed(const std::string& money) override;

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    // The keyword to send: none for an empty field or one that holds the prompt.
    std::optional<std::string> keyword() const;
    void openOrder(const std::string& orderId);
    void hideProgress();

    ScreenRequests requests_;
    PagedRows<Merchant> merchantArray_;
    std::string autoOrderLocationId_;
    std::string placedOrderId_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<TextField> searchFiele_;
    std::shared_ptr<Button> searchButton_;
    std::shared_ptr<PlaceLocator> locator_;
    std::shared_ptr<AutoOrderDialog> autoOrderDialog_;
    ActionOverlay overlay_;
};

}  // namespace norvi
