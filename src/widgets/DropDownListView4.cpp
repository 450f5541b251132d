/*
 * Makes a DropDownListView4 a one-level DropDownListBar by giving it a table of its host's
 * operations: the row count, the row title, the pick and the open-or-close notice. The two null
 * slots leave those operations unasked. Both constructors pass this same table and
 * RowMemory::own().
 */
#include "widgets/DropDownListView4.h"

namespace norvi {

namespace {

// Built once here and shared by every DropDownListView4 these constructors make.
const DropDownListView4::Calls kBar4Calls{&DropDownChooseDataSource4::numberOfRowsInTableView1_4,
                                      &DropDownChooseDataSource4::bigCateName_4,
                                      nullptr,
                                      &DropDownChooseDelegate4::chooseAtTableView1_4,
                                      nullptr,
                                      &DropDownChooseDelegate4::isShow_4};

}  // namespace

DropDownListView4::DropDownListView4(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource4> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate4> delegate)
    : DropDownListBar(frame, openHeight, std::move(dataSource), std::move(delegate), kBar4Calls,
                      RowMemory::own()) {}

DropDownListView4::DropDownListView4(const Rect& frame) : DropDownListBar(frame, kBar4Calls, RowMemory::own()) {}

}  // namespace norvi
