/*
 * Builds the five-scope search form on the shared form base and opens the list for the chosen
 * scope. viewDidLoad fills the scope titles, takes the starting scope from searchType, draws the
 * buttons and sets the placeholder; chose keeps catesTag and the placeholder in step with the
 * pressed button; searchAction reads the keyword and pushes the merchant list or a goods list
 * typed by listTypeOf.
 */
#include "home/SearchController.h"

#include "deals/GoodsListController.h"
#include "merchants/MerchantListController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

// Only this scope opens the merchant list; every other goes to a goods list.
constexpr std::uint64_t kMerchantScope = 1;

// The goods list type of each scope but the merchants'.
std::int32_t listTypeOf(std::uint64_t scope) {
    switch (scope) {
        case 2:
            return 2;
        case 3:
            return 3;
        case 4:
            return 1;
        default:
            // Scope 0 and any unknown scope give type 0.
            return 0;
    }
}

}  // namespace

void SearchController::viewDidLoad() {
    navigationItem().setTitle(std::string("搜索"));
    // The position of each title is its button tag and scope number.
    catesArray_ = {"团购", "商家", "活动", "优惠券", "商品"};
    // A scope outside the list opens the form on the deals.
    catesTag_ = searchType_ >= 0 && static_cast<std::size_t>(searchType_) < catesArray_.size()
                    ? static_cast<std::uint64_t>(searchType_)
                    : 0;
    addSeparator();
    std::vector<Choice> choices;
    for (std::size_t i = 0; i < catesArray_.size(); ++i)
        choices.push_back({catesArray_[i], static_cast<std::int64_t>(i), i == catesTag_});
    // Buttons start at y 65, below the separator line at y 50.
    setMyBtnY(static_cast<float>(createBtn(choices, 20, 65)));
    searchTF()->setPlaceholder(placeholderFor(catesTag_));
}

std::string SearchController::placeholderFor(std::uint64_t scope) const {
    // Example: scope 3 gives "请输入优惠券名称"; a scope past the list gives "请输入名称".
    return "请输入" + (scope < catesArray_.size() ? catesArray_[scope] : std::string()) + "名称";
}

void SearchController::chose(std::int64_t tag) {
    // A tag outside the list is ignored and the current scope stays.
    if (tag < 0 || static_cast<std::size_t>(tag) >= catesArray_.size()) return;
    catesTag_ = static_cast<std::uint64_t>(tag);
    searchTF()->setPlaceholder(placeholderFor(catesTag_));
}

void SearchController::searchAction() {
    std::string keyword;
    if (!keywordOrToast(keyword)) return;
    if (catesTag_ == kMerchantScope) {
        auto merchants = std::make_shared<MerchantListController>();
        merchants->setKeyWordStr(keyword);
        pushScreen(merchants);
        return;
    }
    auto list = std::make_shared<GoodsListController>();
    list->setNibName(std::string("GoodsListController"));
    list->setType(listTypeOf(catesTag_));
    list->setKeyword(keyword);
    pushScreen(list);
}

}  // namespace norvi
