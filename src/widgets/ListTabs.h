#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/PagedList.h"

namespace norvi {

class ImageView;
class PillbarControl;
class TableView;
class ViewController;
struct Rect;

// The tabs of a screen of the member's lists: a PillbarControl in the navigation bar and, filling the
// screen's view, the list of the chosen tab. A tab's list is made the first time the tab is chosen and kept
// under the tab index as "%ld" text, so a tab chosen again shows its list with its rows and paging as they
// were, without asking the server; the first tab is chosen when the screen first appears.
//
// The screen holds the piece as a member. It says what each tab is (its title, the code its list sends,
// how much shorter than the screen its list is) and how a list is made (the screen's own list class, with
// its delegate and code set), and passes on its view-did-load, appear, disappear and memory-warning calls:
//
//     MyEventController::MyEventController()
//         : tabs_({{"全部", 0, 120}, {"未使用", 1, 58}, ...}, [this](std::int32_t code) { return makeList(code); }) {}
//     void MyEventController::viewDidLoad() { tabs_.build(*this, Rect(10, 10, 250, 40), 20); }
//     void MyEventController::viewWillAppear(bool) { tabs_.willAppear(); }
class ListTabs {
public:
    struct Tab {
        std::string title;
        std::int32_t code;  // what the tab's list sends to the server
        double heightLess;  // the list is the screen's height less this
    };
    using MakeList = std::function<std::shared_ptr<ViewController>(std::int32_t code)>;
    // Told each time a tab's list goes on screen (made or kept), before its view is shown.
    using WillShow = std::function<void(ViewController& list)>;

    ListTabs(std::vector<Tab> tabs, MakeList makeList);
    ~ListTabs();
    ListTabs(const ListTabs&) = delete;
    ListTabs& operator=(const ListTabs&) = delete;

    // When the screen's view has loaded: the control with the titles in tab order and nothing chosen, in
    // the frame given (the control keeps its own height), stretching with the bar's width, its centre
    // shiftX right of the bar's middle. The lists are shown in the screen's view.
    void build(ViewController& screen, const Rect& frame, double shiftX);
    // Each time the screen is about to appear: the control goes onto the navigation bar, and the first tab
    // is chosen when none is yet.
    void willAppear();
    // Each time the screen is about to disappear: the control leaves the bar.
    void willDisappear();
    // Memory is short: the kept lists go, each is made (and loads) again when its tab is next chosen. The
    // list on screen stays alive and working until another tab is chosen.
    void dropCache();
    // A screen whose lists take something of the screen's each time they are shown (not only when made).
    void setWillShow(WillShow willShow) { willShow_ = std::move(willShow); }

    const std::shared_ptr<PillbarControl>& segment() const { return segment_; }
    // The lists made, by tab index as "%ld" text.
    const std::map<std::string, std::shared_ptr<ViewController>>& cache() const { return cache_; }
    // The list on screen, null before a tab is chosen.
    const std::shared_ptr<ViewController>& shownList() const { return shown_; }
    const std::vector<Tab>& tabs() const { return tabs_; }

    // A tab's list screen is a table (the screen's width, its height less the bars) with the empty-list
    // picture "youhui_empty.png" lying on it, centred and hidden. The table is the list screen's view.
    static std::shared_ptr<TableView> makeListTable(std::shared_ptr<ImageView>& emptyPicture);
    // Puts a tab's paged list on its table, pages numbered by the server's replies, and loads page 1.
    static void startList(PagedList& list, const std::shared_ptr<TableView>& table,
                          const std::shared_ptr<ImageView>& emptyPicture, PagedList::FooterEnd footerEnd);

private:
    void valueChanged();

    std::vector<Tab> tabs_;
    MakeList makeList_;
    WillShow willShow_;
    std::weak_ptr<ViewController> screen_;
    std::shared_ptr<PillbarControl> segment_;
    std::map<std::string, std::shared_ptr<ViewController>> cache_;
    std::shared_ptr<ViewController> shown_;
    // The control's action reaches the piece through this, so a control left on a bar calls nothing.
    std::shared_ptr<ListTabs*> alive_;
};

}  // namespace norvi
