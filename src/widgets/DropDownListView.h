#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownBar.h"

namespace norvi {

// What a DropDownListView asks its host (the second-level titles are the entries' `smallcates_name`).
class DropDownChooseDataSource {
public:
    virtual ~DropDownChooseDataSource() = default;
    virtual std::int64_t numberOfRowsInTableView1() = 0;
    virtual std::string bigCateName(std::int64_t row) = 0;
    virtual DropDownSmallCateWrapper smallCateArray(std::int64_t row) = 0;
};

// What a DropDownListView tells its host. Every operation is optional and returns whether it was answered; a
// pick that is not answered is not reported and leaves the panel open.
class DropDownChooseDelegate {
public:
    virtual ~DropDownChooseDelegate() = default;
    virtual bool chooseAtTableView1(int /*row*/) { return false; }
    // The first argument is the remembered first-level row.
    virtual bool chooseAtTableView1AtTableView2(int /*row*/, int /*subRow*/) { return false; }
    // Sent just before the panel opens (YES) or closes (NO): the bar's isShow before the change.
    virtual bool isShow(bool /*isShow*/) { return false; }
};

// What sets a DropDownListView apart from the other two-level bar: its name and its host's operations.
struct DropDownListViewTraits {
    using DataSource = DropDownChooseDataSource;
    using Delegate = DropDownChooseDelegate;
    static constexpr const char* className = "DropDownListView";
    static constexpr DropDownListBar<DataSource, Delegate>::Calls calls{&DataSource::numberOfRowsInTableView1,
                                                                        &DataSource::bigCateName,
                                                                        &DataSource::smallCateArray,
                                                                        &Delegate::chooseAtTableView1,
                                                                        &Delegate::chooseAtTableView1AtTableView2,
                                                                        &Delegate::isShow};
};

// A two-level drop-down filter bar.
class DropDownListView : public DropDownBar<DropDownListViewTraits> {
public:
    using DropDownBar::DropDownBar;
};

}  // namespace norvi
