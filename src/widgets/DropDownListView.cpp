/*
 * Builds DropDownListView bars, mapping the bar's hooks onto DropDownChooseDataSource and
 * DropDownChooseDelegate and keeping the highlighted row in application state.
 */
#include "widgets/DropDownListView.h"

#include "core/GlobalVariables.h"

namespace norvi {

namespace {

// Because the secondLevel entry (smallCateArray) is non-null, the bar gets two lists.
const DropDownListView::Calls kCalls{&DropDownChooseDataSource::numberOfRowsInTableView1,
                                     &DropDownChooseDataSource::bigCateName,
                                     &DropDownChooseDataSource::smallCateArray,
                                     &DropDownChooseDelegate::chooseAtTableView1,
                                     &DropDownChooseDelegate::chooseAtTableView1AtTableView2,
                                     &DropDownChooseDelegate::isShow};

}  // namespace

// When app is null, the process-wide state is used, so bars built this way share one remembered
// row.
DropDownListView::DropDownListView(const Rect& frame, float openHeight,
                                   std::weak_ptr<DropDownChooseDataSource> dataSource,
                                   std::weak_ptr<DropDownChooseDelegate> delegate, GlobalVariables* app)
    : DropDownListBar(frame, openHeight, std::move(dataSource), std::move(delegate), kCalls,
                      RowMemory::shared(app ? app : &GlobalVariables::sharedInstance())) {}

// A bar with no host and no application state: the row reads 0 and writes are dropped.
DropDownListView::DropDownListView(const Rect& frame)
    : DropDownListBar(frame, kCalls, RowMemory::shared(nullptr)) {}

}  // namespace norvi
