#include "widgets/DropDownListView3.h"

namespace norvi {

DropDownListView3::DropDownListView3(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource3> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate3> delegate)
    : DropDownListBase(frame, openHeight, false),
      dataSource_(std::move(dataSource)),
      delegate_(std::move(delegate)) {}

std::int64_t DropDownListView3::firstLevelCount() {
    auto ds = dataSource_.lock();
    return ds ? ds->numberOfRowsInTableView1_3() : 0;
}

std::string DropDownListView3::firstLevelTitle(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->bigCateName_3(row) : std::string();
}

bool DropDownListView3::reportFirstLevel(int row) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1_3(row);
}

bool DropDownListView3::reportIsShow(bool isShow) {
    auto d = delegate_.lock();
    return d && d->isShow_3(isShow);
}

int DropDownListView3::rememberedRow() const {
    return rowBigTag_;
}

void DropDownListView3::setRememberedRow(int row) {
    rowBigTag_ = row;
}

}  // namespace norvi
