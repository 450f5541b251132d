/*
 * Builds DropDownListView2 bars, mapping the bar's hooks onto the "_2" operations of
 * DropDownChooseDataSource2 and DropDownChooseDelegate2.
 */
#include "widgets/DropDownListView2.h"

#include "core/GlobalVariables.h"

namespace norvi {

namespace {

// Because the smallCateArray_2 entry is non-null, the bar shows a second-level list.
const DropDownListView2::Calls kBar2Calls{&DropDownChooseDataSource2::numberOfRowsInTableView1_2,
                                      &DropDownChooseDataSource2::bigCateName_2,
                                      &DropDownChooseDataSource2::smallCateArray_2,
                                      &DropDownChooseDelegate2::chooseAtTableView1_2,
                                      &DropDownChooseDelegate2::chooseAtTableView1_2AtTableView2_2,
                                      &DropDownChooseDelegate2::isShow_2};

}  // namespace

// When app is null, the process-wide state is used, so this bar shares its remembered row with
// every other bar using it.
DropDownListView2::DropDownListView2(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource2> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate2> delegate, GlobalVariables* app)
    : DropDownListBar(frame, openHeight, std::move(dataSource), std::move(delegate), kBar2Calls,
                      RowMemory::shared(app ? app : &GlobalVariables::sharedInstance())) {}

// A bar with no host and no application state: the remembered row reads 0 and writes are dropped.
DropDownListView2::DropDownListView2(const Rect& frame)
    : DropDownListBar(frame, kBar2Calls, RowMemory::shared(nullptr)) {}

}  // namespace norvi
