#pragma once

#include <memory>
#include <string>

#include "deals/CatalogueRowBase.h"

namespace norvi {

class HomeEvent;
class Label;

// A catalogue row of one event on white: picture, title, the distance in metres, the time left and the
// number signed up.
class EventCell : public CatalogueRowBase {
public:
    EventCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "EventCell"; }

    void setCellContent(const HomeEvent& event);

    // The labels are the row's own; tests and the console read them here.
    const std::shared_ptr<Label>& restTimeLabelForTesting() const { return restTimeLabel_; }
    const std::shared_ptr<Label>& submitCountLabelForTesting() const { return submitCountLabel_; }

private:
    std::shared_ptr<Label> restTimeLabel_;
    std::shared_ptr<Label> submitCountLabel_;
};

}  // namespace norvi
