#pragma once

#include <functional>

namespace norvi {

class TableView;

// The pull-down refresh of a screen's table, started from code: the first start gives the table its header,
// whose pull (by a person or by the start itself) runs `load`; later starts begin it again. A refresh already
// under way still runs `load` at once, so a change the user made meanwhile is never lost.
class PullDownRefresh {
public:
    static void start(TableView& table, const std::function<void()>& load);
};

}  // namespace norvi
