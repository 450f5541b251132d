#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "home/SearchFormScreen.h"

namespace norvi {

// The keyword search form. The scope (index = button tag) decides the list it opens:
//   0 "团购"   GoodsListController type 0     1 "商家"  MerchantListController (keyWordStr)
//   2 "活动"   GoodsListController type 2     3 "优惠券" GoodsListController type 3
//   4 "商品"   GoodsListController type 1
class SearchController : public SearchFormScreen {
public:
    std::string className() const override { return "SearchController"; }

    // The scope selected when the form opens (set before it is shown).
    std::int32_t searchType() const { return searchType_; }
    void setSearchType(std::int32_t v) { searchType_ = v; }
    // The scope selected now.
    std::uint64_t catesTag() const { return catesTag_; }
    const std::vector<std::string>& catesArray() const { return catesArray_; }

    void viewDidLoad() override;
    // Opens the list of the selected scope with the keyword; an empty keyword shows a toast instead.
    void searchAction();

protected:
    void search() override { searchAction(); }
    void chose(std::int64_t tag) override;

private:
    std::string placeholderFor(std::uint64_t scope) const;

    std::int32_t searchType_ = 0;
    std::uint64_t catesTag_ = 0;
    std::vector<std::string> catesArray_;
};

}  // namespace norvi
