/*
 * Begins the refresh on the table's header from RefreshControl::headerOn; if it is already
 * refreshing, a non-empty load is called directly instead.
 */
#include "widgets/PullDownRefresh.h"

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

void PullDownRefresh::start(ScrollView& table, const std::function<void()>& load) {
    auto header = RefreshControl::headerOn(table, load);
    if (!header->isRefreshing()) {
        header->beginRefreshing();
    } else if (load) {
        load();
    }
}

}  // namespace norvi
