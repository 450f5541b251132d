#include "widgets/PullDownRefresh.h"

#include <memory>

#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"

namespace norvi {

void PullDownRefresh::start(TableView& table, const std::function<void()>& load) {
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
    if (header->isRefreshing()) {
        if (load) load();
    } else {
        header->beginRefreshing();
    }
}

}  // namespace norvi
