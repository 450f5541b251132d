/*
 * Builds the affiliate browser's web view at screen width and view height, loads its address or
 * HTML text through the browser base, and turns a page link's type and id into the matching detail
 * screen.
 */
#include "home/MyWebController.h"

#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/PageBridge.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace norvi {

void MyWebController::viewDidLoad() {
    view()->setBackgroundColor(Color::white());
    auto web = std::make_shared<WebView>(Rect(0, 0, Screen::main().bounds().width(), view()->frame().height()));
    view()->addSubview(web);
    setMyWebView(web);
    loadAddressOrContent(urlStr_, contentStr_);
    navigationItem().setTitle(titleStr_);
}

void MyWebController::goDetail(const std::string& type, const std::string& detailId) {
    std::shared_ptr<ViewController> screen;
    // Example: type "1" with id "57" opens goods detail with goodId "57" and type 1, while "01" or
    // " 1" matches no branch.
    if (type == "0" || type == "1") {
        auto goods = std::make_shared<GoodsDetailController>();
        goods->setGoodId(detailId);
        goods->setType(type == "0" ? 0 : 1);
        screen = goods;
    } else if (type == "2") {
        auto merchant = std::make_shared<MerchantDetailsController>();
        // Merchant and event ids become numbers through PageBridge::intValue; goods and coupon ids
        // stay text.
        merchant->setMerchantId(PageBridge::intValue(detailId));
        screen = merchant;
    } else if (type == "3") {
        auto event = std::make_shared<EventDetailController>();
        event->setEvent_id(PageBridge::intValue(detailId));
        screen = event;
    } else if (type == "4") {
        auto youhui = std::make_shared<YouhuiDetailController>();
        youhui->setYouhuiId(detailId);
        screen = youhui;
    }
    // An unmatched type leaves screen empty, and that empty pointer is what pushScreen receives.
    pushScreen(screen);
}

}  // namespace norvi
