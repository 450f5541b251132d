/*
 * Maps a link record to a new screen that is not yet shown. didSelect switches on the record's
 * type and fills the screen's ids from the record, using shared helpers for goods lists, the
 * affiliate centre, store details and web pages. Screens that load an interface file get its name
 * through withInterfaceFile; the others are built directly. Nothing is presented or stored here,
 * so the caller decides what to do with the result.
 */
#include "core/AdJump.h"

#include <string>

#include "account/LoginController.h"
#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionWithdrawalsController.h"
#include "affiliate/MarketDistributionController.h"
#include "affiliate/MyDistributionController.h"
#include "affiliate/RecommendController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/Advs.h"
#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/GoodsListController.h"
#include "deals/YouhuiDetailController.h"
#include "home/ArticleDetailsController.h"
#include "home/MyWebViewController.h"
#include "home/NewsListController.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantListController.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "social/FriendController.h"
#include "widgets/MyZBarController.h"

namespace norvi {

namespace {

// Builds a screen of type T with `name` as its interface file name; every caller here passes the
// class's own name.
template <typename T>
std::shared_ptr<T> withInterfaceFile(const char* name) {
    auto screen = std::make_shared<T>();
    screen->setNibName(std::string(name));
    return screen;
}

// Shared by link types 11 to 15, which differ only in the list kind passed on: 11 gives 0, 12
// gives 1, 13 gives 4, 14 gives 2 and 15 gives 3. A tid or qid of 0 counts as absent, so the
// list's small category and coupon ids stay unset.
std::shared_ptr<ViewController> goodsList(const Advs& link, std::int32_t kind) {
    auto list = withInterfaceFile<GoodsListController>("GoodsListController");
    list->setType(kind);
    list->setBigCateId(link.cate_id());
    list->setBigCateName(link.cate_name());
    if (link.tid() != 0) list->setSmallCateId(link.tid());
    if (link.qid() != 0) list->setQuanId(link.qid());
    return list;
}

}  // namespace

std::shared_ptr<ViewController> AdJump::affiliateCentre() {
    std::vector<std::shared_ptr<ViewController>> stacks;
    // Each of the four affiliate screens is wrapped in its own navigation stack, and the deck
    // receives them in this order.
    for (std::shared_ptr<ViewController> root : std::vector<std::shared_ptr<ViewController>>{
             std::make_shared<MyDistributionController>(), std::make_shared<MarketDistributionController>(),
             std::make_shared<DistributionWithdrawalsController>(), std::make_shared<RecommendController>()}) {
        stacks.push_back(NavigationController::withRoot(root));
    }
    auto deck = std::make_shared<SwitchdeckController>();
    deck->setViewControllers(stacks);
    static const char* const names[] = {"first", "second", "third", "four"};
    Font font("Helvetica", 12);
    const auto& items = deck->tabBar()->items();
    // The bound of 4 keeps the index inside names even if the bar has more items; with fewer
    // items, only those are styled. For example, item 0 gets first_selected and first_normal, and
    // item 3 gets four_selected and four_normal.
    for (std::size_t i = 0; i < items.size() && i < 4; ++i) {
        SwitchdeckItem& item = *items[i];
        item.selectedTitleAttributes.font = font;
        item.selectedTitleAttributes.color = Theme::accent();
        item.unselectedTitleAttributes.font = font;
        item.unselectedTitleAttributes.color = Color(0.4, 0.4, 0.4, 1);
        item.selectedBackgroundImage = Image::named("tabbar_selected_background");
        item.unselectedBackgroundImage = Image::named("tabbar_normal_background");
        item.selectedImage = Image::named(std::string(names[i]) + "_selected");
        item.unselectedImage = Image::named(std::string(names[i]) + "_normal");
    }
    return deck;
}

std::shared_ptr<ViewController> AdJump::merchantDetail(std::int32_t merchantId) {
    auto detail = std::make_shared<MerchantDetailsController>();
    detail->setMerchantId(merchantId);
    return detail;
}

std::shared_ptr<ViewController> AdJump::webPage(const std::string& title, const std::string& text, bool isHtml) {
    auto web = withInterfaceFile<MyWebViewController>("MyWebViewController");
    // isHtml chooses between showing text as HTML content and loading it as an address; only one
    // of the two is set.
    if (isHtml)
        web->setContent(text);
    else
        web->setUrl(text);
    web->setTitleStr(title);
    return web;
}

std::shared_ptr<ViewController> AdJump::didSelect(const Advs& link) {
    switch (link.type()) {
        case 0: {
            // An address that is present but empty yields no screen.
            if (link.url() && link.url()->empty()) return nullptr;
            auto web = withInterfaceFile<MyWebViewController>("MyWebViewController");
            web->setUrl(link.url());
            web->setTitleStr(link.name());
            return web;
        }
        case 11:
            return goodsList(link, 0);
        case 12:
            return goodsList(link, 1);
        case 13:
            return goodsList(link, 4);
        case 14:
            return goodsList(link, 2);
        case 15:
            return goodsList(link, 3);
        case 16: {
            auto list = std::make_shared<MerchantListController>();
            list->setCateId(link.cate_id());
            list->setBigCateName(link.cate_name());
            if (link.tid() != 0) list->setCata_type_id(link.tid());
            if (link.qid() != 0) list->setQuanId(link.qid());
            return list;
        }
        case 17:
            return withInterfaceFile<NewsListController>("NewsListController");
        case 21: {
            auto detail = std::make_shared<GoodsDetailController>();
            // The goods and coupon detail screens take their id as decimal text, so 1234 becomes
            // "1234"; the event and store screens take the integer as it is.
            detail->setGoodId(std::to_string(link.data_id()));
            detail->setType(0);
            return detail;
        }
        case 24: {
            auto detail = std::make_shared<EventDetailController>();
            detail->setEvent_id(link.data_id());
            return detail;
        }
        case 25: {
            auto detail = std::make_shared<YouhuiDetailController>();
            detail->setYouhuiId(std::to_string(link.data_id()));
            return detail;
        }
        case 26:
            return merchantDetail(link.data_id());
        case 27: {
            auto article = withInterfaceFile<ArticleDetailsController>("ArticleDetailsController");
            article->setArticle_id(std::to_string(link.data_id()));
            return article;
        }
        case 31:
            return std::make_shared<MyZBarController>();
        case 32:
            return std::make_shared<FriendController>();
        case 41: {
            // Type 41 depends on the sign-in state at the moment of the call. A signed-in user
            // gets the affiliate centre; anyone else gets a login screen with a back button.
            if (GlobalVariables::sharedInstance().is_login()) return affiliateCentre();
            auto login = withInterfaceFile<LoginController>("LoginController");
            login->setIsShowBack(true);
            return login;
        }
        case 51:
            return std::make_shared<DistributionShopController>();
        // Any type not listed, for example 22 or 33, gives no screen.
        default:
            return nullptr;
    }
}

}  // namespace norvi
