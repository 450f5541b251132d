#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownBar.h"

namespace norvi {

// What a DropDownListView2 asks its host (the second-level titles are the entries' `name`).
class DropDownChooseDataSource2 {
public:
    virtual ~DropDownChooseDataSource2() = default;
    virtual std::int64_t numberOfRowsInTableView1_2() = 0;
    virtual std::string bigCateName_2(std::int64_t row) = 0;
    virtual DropDownSmallCateWrapper smallCateArray_2(std::int64_t row) = 0;
};

// What a DropDownListView2 tells its host. Every operation is optional and returns whether it was answered; a
// pick that is not answered is not reported and leaves the panel open.
class DropDownChooseDelegate2 {
public:
    virtual ~DropDownChooseDelegate2() = default;
    virtual bool chooseAtTableView1_2(int /*row*/) { return false; }
    // The first argument is the remembered first-level row.
    virtual bool chooseAtTableView1_2AtTableView2_2(int /*row*/, int /*subRow*/) { return false; }
    // Sent just before the panel opens (YES) or closes (NO): the bar's isShow before the change.
    virtual bool isShow_2(bool /*isShow*/) { return false; }
};

// What sets a DropDownListView2 apart from the other two-level bar: its name and its host's operations.
struct DropDownListView2Traits {
    using DataSource = DropDownChooseDataSource2;
    using Delegate = DropDownChooseDelegate2;
    static constexpr const char* className = "DropDownListView2";
    static constexpr DropDownListBar<DataSource, Delegate>::Calls calls{&DataSource::numberOfRowsInTableView1_2,
                                                                        &DataSource::bigCateName_2,
                                                                        &DataSource::smallCateArray_2,
                                                                        &Delegate::chooseAtTableView1_2,
                                                                        &Delegate::chooseAtTableView1_2AtTableView2_2,
                                                                        &Delegate::isShow_2};
};

// A two-level drop-down filter bar.
class DropDownListView2 : public DropDownBar<DropDownListView2Traits> {
public:
    using DropDownBar::DropDownBar;
};

}  // namespace norvi
