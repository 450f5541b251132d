#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class HomeEvent;
class ImageView;
class Label;

// A row of the member's event list on white: the event's picture, its name on up to two lines and the
// serial number of the member's sign-up.
class MyEventCell : public TableViewCell {
public:
    MyEventCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "MyEventCell"; }

    void setCellContent(const HomeEvent& event);

    const std::shared_ptr<ImageView>& eventImg() const { return eventImg_; }
    const std::shared_ptr<Label>& nameLbl() const { return nameLbl_; }
    const std::shared_ptr<Label>& snLbl() const { return snLbl_; }

private:
    std::shared_ptr<ImageView> eventImg_;
    std::shared_ptr<Label> nameLbl_;
    std::shared_ptr<Label> snLbl_;
};

}  // namespace norvi
