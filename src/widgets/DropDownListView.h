#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownListBar.h"

namespace norvi {

class GlobalVariables;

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

// A two-level drop-down filter bar; the highlighted first-level row is remembered in
// the application state's `rowBigTag`, one value shared by every two-level bar.
class DropDownListView : public DropDownListBar<DropDownChooseDataSource, DropDownChooseDelegate> {
  public:
    DropDownListView(const Rect& frame, float openHeight, std::weak_ptr<DropDownChooseDataSource> dataSource,
                     std::weak_ptr<DropDownChooseDelegate> delegate, GlobalVariables* app = nullptr);
    explicit DropDownListView(const Rect& frame);
    std::string className() const override { return "DropDownListView"; }
};

}  // namespace norvi
