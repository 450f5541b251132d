#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownBar.h"

namespace norvi {

// What a DropDownListView3 asks its host.
class DropDownChooseDataSource3 {
public:
    virtual ~DropDownChooseDataSource3() = default;
    virtual std::int64_t numberOfRowsInTableView1_3() = 0;
    virtual std::string bigCateName_3(std::int64_t row) = 0;
};

// What a DropDownListView3 tells its host. Every operation is optional and returns whether it was answered; a
// pick that is not answered is not reported and leaves the panel open.
class DropDownChooseDelegate3 {
public:
    virtual ~DropDownChooseDelegate3() = default;
    virtual bool chooseAtTableView1_3(int /*row*/) { return false; }
    // Sent just before the panel opens (YES) or closes (NO): the bar's isShow before the change.
    virtual bool isShow_3(bool /*isShow*/) { return false; }
};

// What sets a DropDownListView3 apart from the other one-level bar: its name and its host's operations.
struct DropDownListView3Traits {
    using DataSource = DropDownChooseDataSource3;
    using Delegate = DropDownChooseDelegate3;
    static constexpr const char* className = "DropDownListView3";
    static constexpr DropDownListBar<DataSource, Delegate>::Calls calls{&DataSource::numberOfRowsInTableView1_3,
                                                                        &DataSource::bigCateName_3,
                                                                        nullptr,
                                                                        &Delegate::chooseAtTableView1_3,
                                                                        nullptr,
                                                                        &Delegate::isShow_3};
};

// A one-level drop-down filter bar.
class DropDownListView3 : public DropDownBar<DropDownListView3Traits> {
public:
    using DropDownBar::DropDownBar;
};

}  // namespace norvi
