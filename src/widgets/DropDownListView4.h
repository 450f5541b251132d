#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownBar.h"

namespace norvi {

// What a DropDownListView4 asks its host.
class DropDownChooseDataSource4 {
public:
    virtual ~DropDownChooseDataSource4() = default;
    virtual std::int64_t numberOfRowsInTableView1_4() = 0;
    virtual std::string bigCateName_4(std::int64_t row) = 0;
};

// What a DropDownListView4 tells its host. Every operation is optional and returns whether it was answered; a
// pick that is not answered is not reported and leaves the panel open.
class DropDownChooseDelegate4 {
public:
    virtual ~DropDownChooseDelegate4() = default;
    virtual bool chooseAtTableView1_4(int /*row*/) { return false; }
    // Sent just before the panel opens (YES) or closes (NO): the bar's isShow before the change.
    virtual bool isShow_4(bool /*isShow*/) { return false; }
};

// What sets a DropDownListView4 apart from the other one-level bar: its name and its host's operations.
struct DropDownListView4Traits {
    using DataSource = DropDownChooseDataSource4;
    using Delegate = DropDownChooseDelegate4;
    static constexpr const char* className = "DropDownListView4";
    static constexpr DropDownListBar<DataSource, Delegate>::Calls calls{&DataSource::numberOfRowsInTableView1_4,
                                                                        &DataSource::bigCateName_4,
                                                                        nullptr,
                                                                        &Delegate::chooseAtTableView1_4,
                                                                        nullptr,
                                                                        &Delegate::isShow_4};
};

// A one-level drop-down filter bar.
class DropDownListView4 : public DropDownBar<DropDownListView4Traits> {
public:
    using DropDownBar::DropDownBar;
};

}  // namespace norvi
