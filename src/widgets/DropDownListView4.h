#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownListBar.h"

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

// A one-level drop-down filter bar; the highlighted first-level row is remembered in
// its own `rowBigTag`.
class DropDownListView4 : public DropDownListBar<DropDownChooseDataSource4, DropDownChooseDelegate4> {
  public:
    DropDownListView4(const Rect& frame, float openHeight,
                      std::weak_ptr<DropDownChooseDataSource4> dataSource,
                      std::weak_ptr<DropDownChooseDelegate4> delegate);
    explicit DropDownListView4(const Rect& frame);
    std::string className() const override { return "DropDownListView4"; }

    using DropDownListBase::rowBigTag;
    using DropDownListBase::setRowBigTag;
};

}  // namespace norvi
