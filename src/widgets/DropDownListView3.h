#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownListBar.h"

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

// A one-level drop-down filter bar; the highlighted first-level row is remembered in
// its own `rowBigTag`.
class DropDownListView3 : public DropDownListBar<DropDownChooseDataSource3, DropDownChooseDelegate3> {
  public:
    DropDownListView3(const Rect& frame, float openHeight,
                      std::weak_ptr<DropDownChooseDataSource3> dataSource,
                      std::weak_ptr<DropDownChooseDelegate3> delegate);
    explicit DropDownListView3(const Rect& frame);
    std::string className() const override { return "DropDownListView3"; }

    using DropDownListBase::rowBigTag;
    using DropDownListBase::setRowBigTag;
};

}  // namespace norvi
