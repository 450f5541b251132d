#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "widgets/DropDownListBase.h"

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
class DropDownListView2 : public DropDownListBase {
  public:
    DropDownListView2(const Rect& frame, float openHeight,
                      std::weak_ptr<DropDownChooseDataSource2> dataSource,
                      std::weak_ptr<DropDownChooseDelegate2> delegate, GlobalVariables* app = nullptr);
    explicit DropDownListView2(const Rect& frame) : DropDownListBase(frame, true) {}
    std::string className() const override { return "DropDownListView2"; }

    std::shared_ptr<DropDownChooseDataSource2> dropDownDataSource() const { return dataSource_.lock(); }
    void setDropDownDataSource(std::weak_ptr<DropDownChooseDataSource2> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<DropDownChooseDelegate2> dropDownDelegate() const { return delegate_.lock(); }
    void setDropDownDelegate(std::weak_ptr<DropDownChooseDelegate2> d) { delegate_ = std::move(d); }

  protected:
    std::int64_t firstLevelCount() override;
    std::string firstLevelTitle(std::int64_t row) override;
    DropDownSmallCateWrapper secondLevel(std::int64_t row) override;
    bool reportSecondLevel(int row, int subRow) override;
    bool reportFirstLevel(int row) override;
    bool reportIsShow(bool isShow) override;
    int rememberedRow() const override;
    void setRememberedRow(int row) override;

  private:
    std::weak_ptr<DropDownChooseDataSource2> dataSource_;
    std::weak_ptr<DropDownChooseDelegate2> delegate_;
    GlobalVariables* app_ = nullptr;
};

}  // namespace norvi
