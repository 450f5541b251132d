#include "widgets/DropDownListView.h"

#include "core/GlobalVariables.h"

namespace norvi {

DropDownListView::DropDownListView(const Rect& frame, float openHeight,
                                   std::weak_ptr<DropDownChooseDataSource> dataSource,
                                   std::weak_ptr<DropDownChooseDelegate> delegate, GlobalVariables* app)
    : DropDownListBase(frame, openHeight, true),
      dataSource_(std::move(dataSource)),
      delegate_(std::move(delegate)),
      app_(app ? app : &GlobalVariables::sharedInstance()) {}

std::int64_t DropDownListView::firstLevelCount() {
    auto ds = dataSource_.lock();
    return ds ? ds->numberOfRowsInTableView1() : 0;
}

std::string DropDownListView::firstLevelTitle(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->bigCateName(row) : std::string();
}

bool DropDownListView::reportFirstLevel(int row) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1(row);
}

bool DropDownListView::reportIsShow(bool isShow) {
    auto d = delegate_.lock();
    return d && d->isShow(isShow);
}

DropDownSmallCateWrapper DropDownListView::secondLevel(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->smallCateArray(row) : std::nullopt;
}

bool DropDownListView::reportSecondLevel(int row, int subRow) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1AtTableView2(row, subRow);
}

int DropDownListView::rememberedRow() const {
    return app_ ? app_->rowBigTag() : 0;
}

void DropDownListView::setRememberedRow(int row) {
    if (app_) app_->setRowBigTag(row);
}

}  // namespace norvi
