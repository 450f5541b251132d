#pragma once

#include <memory>
#include <optional>
#include <string>

#include "merchants/RouteText.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

class Label;

// A row of the route list: the route's number, what it rides or where it starts, and how long and how far.
// The three modes' rows differ only in their middle line and the width of the bar before the kilometres.
class MerchantMapRouteCell : public TableViewCell {
public:
    static constexpr double kRowHeight = 55;

    explicit MerchantMapRouteCell(std::string reuseIdentifier);
    std::string className() const override { return "MerchantMapRouteCell"; }

    void setCellContent(const RouteLine& route, int rowNum);

    const std::shared_ptr<Label>& serialNum() const { return serialNum_; }
    const std::shared_ptr<Label>& transitNum() const { return transitNum_; }
    const std::shared_ptr<Label>& transitMessage() const { return transitMessage_; }

protected:
    // The middle line for the route; nothing leaves it as it was.
    virtual std::optional<std::string> middleLine(const RouteLine& route) const = 0;
    virtual RouteText::Bar bar() const { return RouteText::Bar::Wide; }

private:
    std::shared_ptr<Label> serialNum_;
    std::shared_ptr<Label> transitNum_;
    std::shared_ptr<Label> transitMessage_;
};

}  // namespace norvi
