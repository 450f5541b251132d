#pragma once

#include <functional>

namespace norvi {

class ScrollView;

// The pull-down refresh of a screen that loads one thing (a detail, a page): attached to the table on first
// use, where each pull runs `load`, and started from code. Starting it while a refresh is already under way
// loads again, so a change the user made since the last load is never lost.
class PullDownRefresh {
public:
    static void start(ScrollView& table, const std::function<void()>& load);
};

}  // namespace norvi
