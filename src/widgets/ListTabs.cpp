/*
 * Shows one list screen per tab under a PillbarControl in the navigation bar. build makes the
 * control and sends its value changes back through a weak handle to alive_. willAppear puts the
 * control on the bar and chooses tab 0 when nothing is chosen. valueChanged makes a tab's list on
 * first choice, keeps it in cache_, and swaps it into the screen's view. makeListTable and
 * startList set up the table and paged list a tab's list screen uses.
 */
#include "widgets/ListTabs.h"

#include <cstdio>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "widgets/PillbarControl.h"

namespace norvi {

namespace {

// 24 bytes hold any long in decimal with its sign, e.g. 3 gives "3".
std::string tabKey(std::int64_t index) {
    char key[24];
    std::snprintf(key, sizeof key, "%ld", static_cast<long>(index));
    return key;
}

}  // namespace

// alive_ is owned only here, so the weak copies in the control's action expire when this object
// goes.
ListTabs::ListTabs(std::vector<Tab> tabs, MakeList makeList)
    : tabs_(std::move(tabs)), makeList_(std::move(makeList)), alive_(std::make_shared<ListTabs*>(this)) {}

ListTabs::~ListTabs() {
    // Keeps the control from staying on the bar once its tabs are gone.
    if (segment_) segment_->removeFromSuperview();
}

void ListTabs::build(ViewController& screen, const Rect& frame, double shiftX) {
    screen_ = screen.weak_from_this();
    std::vector<PillbarControl::Segment> titles;
    for (const Tab& tab : tabs_) titles.emplace_back(tab.title);
    segment_ = std::make_shared<PillbarControl>(std::move(titles));
    segment_->setFrame(frame);
    segment_->setAutoresizingMask(View::Autoresizing::FlexibleWidth);
    // With no navigation controller, the bar is taken as the screen's width by 44. A 320 by 44 bar
    // with shiftX 20 centres the control at (180, 22).
    Rect bar(0, 0, Screen::main().bounds().width(), 44);
    if (auto nav = screen.navigationController()) bar = nav->navigationBar()->bounds();
    segment_->setCenter(Point(bar.width() * 0.5 + shiftX, bar.height() * 0.5));
    const std::weak_ptr<ListTabs*> alive = alive_;
    segment_->addTarget(
        [alive](Control&) {
            if (auto tabs = alive.lock()) (*tabs)->valueChanged();
        },
        ControlEvent::ValueChanged);
}

void ListTabs::willAppear() {
    auto screen = screen_.lock();
    if (!screen || !segment_) return;
    if (auto nav = screen->navigationController()) nav->navigationBar()->addSubview(segment_);
    // Only an empty choice is reset, so a screen that reappears keeps the tab it had.
    if (segment_->selectedSegmentIndex() < 0) segment_->setSelectedSegmentIndex(0);
}

void ListTabs::willDisappear() {
    if (segment_) segment_->removeFromSuperview();
}

void ListTabs::dropCache() { cache_.clear(); }

void ListTabs::valueChanged() {
    const std::int64_t index = segment_->selectedSegmentIndex();
    auto screen = screen_.lock();
    // The control also reports a cleared choice (-1).
    if (!screen || index < 0 || static_cast<std::size_t>(index) >= tabs_.size()) return;
    const Tab& tab = tabs_[static_cast<std::size_t>(index)];
    // operator[] adds an empty slot on a first choice; a failed make erases it so the tab is tried
    // again next time.
    auto& list = cache_[tabKey(index)];
    if (!list) {
        list = makeList_ ? makeList_(tab.code) : nullptr;
        if (!list) {
            cache_.erase(tabKey(index));
            return;
        }
        const Rect own = list->view()->frame();
        // Only a newly made list is moved to y 0 and sized: on a 568-high screen with heightLess
        // 120 it is 448 high. A kept list keeps its frame.
        list->view()->setFrame(Rect(own.x(), 0, own.width(), Screen::main().bounds().height() - tab.heightLess));
    }
    shown_ = list;
    if (willShow_) willShow_(*shown_);
    const auto view = screen->view();
    // The subviews are copied first because removing each one changes the view's own list.
    const auto subviews = view->subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
    view->addSubview(shown_->view());
}

std::shared_ptr<TableView> ListTabs::makeListTable(std::shared_ptr<ImageView>& emptyPicture) {
    const Rect bounds = Screen::main().bounds();
    auto table = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    auto empty = Image::named("youhui_empty.png");
    // Without the image, the picture falls back to 120 by 120, centred in the table's height.
    emptyPicture = std::make_shared<ImageView>(Rect(Point(), empty ? empty->size() : Size(120, 120)));
    emptyPicture->setImage(empty);
    emptyPicture->setCenter(Point(bounds.width() / 2, (bounds.height() - 64) / 2));
    emptyPicture->setHidden(true);
    table->addSubview(emptyPicture);
    return table;
}

void ListTabs::startList(PagedList& list, const std::shared_ptr<TableView>& table,
                         const std::shared_ptr<ImageView>& emptyPicture, PagedList::FooterEnd footerEnd) {
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    list.setPageNumber(PagedList::PageNumber::FromReply);
    // Separators and page numbering are set before the list is attached, and reload comes after
    // it.
    list.attach(table, emptyPicture, PagedList::Paging::Pages, footerEnd);
    list.reload();
}

}  // namespace norvi
