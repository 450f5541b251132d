#include "widgets/DropDownListView4.h"

namespace norvi {

DropDownListView4::DropDownListView4(const Rect& frame, float openHeight,
                                     std::weak_ptr<DropDownChooseDataSource4> dataSource,
                                     std::weak_ptr<DropDownChooseDelegate4> delegate)
    : DropDownListBase(frame, openHeight, false),
      dataSource_(std::move(dataSource)),
      delegate_(std::move(delegate)) {}

std::int64_t DropDownListView4::firstLevelCount() {
    auto ds = dataSource_.lock();
    return ds ? ds->numberOfRowsInTableView1_4() : 0;
}

std::string DropDownListView4::firstLevelTitle(std::int64_t row) {
    auto ds = dataSource_.lock();
    return ds ? ds->bigCateName_4(row) : std::string();
}

bool DropDownListView4::reportFirstLevel(int row) {
    auto d = delegate_.lock();
    return d && d->chooseAtTableView1_4(row);
}

bool DropDownListView4::reportIsShow(bool isShow) {
    auto d = delegate_.lock();
    return d && d->isShow_4(isShow);
}

int DropDownListView4::rememberedRow() const {
    return rowBigTag_;
}

void DropDownListView4::setRememberedRow(int row) {
    rowBigTag_ = row;
}

}  // namespace norvi
