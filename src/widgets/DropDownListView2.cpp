#include "widgets/DropDownListView2.h"

#include "core/GlobalVariables.h"

namespace norvi {

DropDownListView2::DropDownListView2(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource2> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate2> delegate, GlobalVariables* app)
    : DropDownListBase(frame, openHeight, true),
      dataSource_(std::move(dataSource)),
      delegate_(std::move(delegate)),
      app_(app ? app : &GlobalVariables::sharedInstance()) {}

std::int64_t DropDownListView2::firstLevelCount() {
    auto ds = dataSource_.lock();
    return ds ? ds->numberOfRowsInTableView1_2() : 0;
}

std::string DropDownListView2::firstLevelTitle(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->bigCateName_2(row) : std::string();
}

bool DropDownListView2::reportFirstLevel(int row) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1_2(row);
}

bool DropDownListView2::reportIsShow(bool isShow) {
    auto d = delegate_.lock();
    return d && d->isShow_2(isShow);
}

DropDownSmallCateWrapper DropDownListView2::secondLevel(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->smallCateArray_2(row) : std::nullopt;
}

bool DropDownListView2::reportSecondLevel(int row, int subRow) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1_2AtTableView2_2(row, subRow);
}

int DropDownListView2::rememberedRow() const {
    return app_ ? app_->rowBigTag() : 0;
}

void DropDownListView2::setRememberedRow(int row) {
    if (app_) app_->setRowBigTag(row);
}

}  // namespace norvi
