#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/Section.h"

namespace norvi {

class DeliveryAddr;

// The one section of the address lists: a DeliveryAddrListCell per address, each row as high as its
// address line needs (measured once per accepted list reply), a tap handing the row's address on.
class DeliveryAddrRows : public Section {
public:
    using Rows = std::function<const std::vector<DeliveryAddr>&()>;
    using Tapped = std::function<void(const DeliveryAddr&)>;

    DeliveryAddrRows(Rows rows, Tapped tapped);

    int rowCount() const override;
    double rowHeight(int row) override;
    std::string reuseId(int row) const override;
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override;
    void fillCell(TableViewCell& cell, int row) override;
    void didSelectRow(int row) override;

private:
    const DeliveryAddr* addr(int row) const;

    Rows rows_;
    Tapped tapped_;
};

}  // namespace norvi
