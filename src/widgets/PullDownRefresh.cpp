#include "widgets/PullDownRefresh.h"

#include <memory>

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

void PullDownRefresh::start(ScrollView& table, const std::function<void()>& load) {
    auto header = table.refreshControl();
    if (!header) {
        header = std::make_shared<RefreshControl>();
        header->addTarget(
            [load](Control&) {
                if (load) load();
            },
            ControlEvent::ValueChanged);
        table.setRefreshControl(header);
    }
    if (!header->isRefreshing()) {
        header->beginRefreshing();
    } else if (load) {
        load();
    }
}

}  // namespace norvi
