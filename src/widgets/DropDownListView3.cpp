/*
 * Makes a DropDownListView3 a one-level DropDownListBar by giving it a table of its host's
 * operations: the row count, the row title, the pick and the open-or-close notice. The two null
 * slots leave those operations unasked. Both constructors pass this same table and
 * RowMemory::own().
 */
#include "widgets/DropDownListView3.h"

namespace norvi {

namespace {

// Built once here and shared by every DropDownListView3 these constructors make.
const DropDownListView3::Calls kBar3Calls{&DropDownChooseDataSource3::numberOfRowsInTableView1_3,
                                      &DropDownChooseDataSource3::bigCateName_3,
                                      nullptr,
                                      &DropDownChooseDelegate3::chooseAtTableView1_3,
                                      nullptr,
                                      &DropDownChooseDelegate3::isShow_3};

}  // namespace

DropDownListView3::DropDownListView3(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource3> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate3> delegate)
    : DropDownListBar(frame, openHeight, std::move(dataSource), std::move(delegate), kBar3Calls,
                      RowMemory::own()) {}

DropDownListView3::DropDownListView3(const Rect& frame) : DropDownListBar(frame, kBar3Calls, RowMemory::own()) {}

}  // namespace norvi
