/*
 * Keeps a paged list's orders. Each reply's `item` rows replace or extend the vector, as the
 * paging base decides, and each change, clears included, calls the owner's callback.
 */
#include "orders/OrderPages.h"

#include <iterator>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"

namespace norvi {

OrderPages::OrderPages(RequestPage requestPage, Changed changed)
    : PagedList(std::move(requestPage)), changed_(std::move(changed)) {
    // The reply's own page number, not the one asked for, decides which page it is and whether its
    // rows replace the list.
    setPageNumber(PageNumber::FromReply);
    setReplace(Replace::ReplyPageOne);
}

void OrderPages::takeRows(const nlohmann::json& reply, bool replace) {
    std::vector<Order> page = readList<Order>(reply, "item");
    if (replace) {
        orders_ = std::move(page);
    } else {
        orders_.insert(orders_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    }
    // The callback is optional; an empty one is skipped.
    if (changed_) changed_();
}

void OrderPages::clearRows() {
    orders_.clear();
    if (changed_) changed_();
}

}  // namespace norvi
