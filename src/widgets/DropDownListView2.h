#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownListBar.h"

namespace norvi {

class GlobalVariables;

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

// A two-level drop-down filter bar; the highlighted first-level row is remembered in
// the application state's `rowBigTag`, one value shared by every two-level bar.
class DropDownListView2 : public DropDownListBar<DropDownChooseDataSource2, DropDownChooseDelegate2> {
  public:
    DropDownListView2(const Rect& frame, float openHeight,
                      std::weak_ptr<DropDownChooseDataSource2> dataSource,
                      std::weak_ptr<DropDownChooseDelegate2> delegate, GlobalVariables* app = nullptr);
    explicit DropDownListView2(const Rect& frame);
    std::string className() const override { return "DropDownListView2"; }
};

}  // namespace norvi
