/*
 * Shows one event in the home catalogue row style: the icon and one-line title from the shared row
 * base, plus a remaining-time label and a sign-up count at the bottom. setCellContent fills them
 * from a HomeEvent. It shows the distance label only for a positive distance and widens the title
 * when that label is hidden.
 */
#include "deals/EventCell.h"

#include <cstdio>

#include "home/HomeEvent.h"
#include "platform/ui/Label.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

EventCell::EventCell(Style style, std::string reuseIdentifier)
    : CatalogueRowBase(style, std::move(reuseIdentifier), Parts{14, false}) {
    setBackgroundColor(Color::white());
    titleLabel()->setNumberOfLines(1);
    restTimeLabel_ = addBottomLabel(kTextX, screenWidth() - 180, 13);
    submitCountLabel_ = addBottomCount();
}

void EventCell::setCellContent(const HomeEvent& event) {
    const double W = screenWidth();
    showItem(event.eventIcon(), event.eventName(), "");
    // Events give their distance in metres as they are, unrounded.
    const bool hasDistance = event.distance() > 0;
    // Starts empty, so a row with no distance gets an empty, hidden label.
    char distance[64] = "";
    // "%f" prints six decimals, so 1234.5 becomes "1234.500000米".
    if (hasDistance) std::snprintf(distance, sizeof distance, "%f米", static_cast<double>(event.distance()));
    distanceLabel()->setText(distance);
    distanceLabel()->setHidden(!hasDistance);
    // The title is 50 points narrower when the distance shows: W - 180 instead of W - 130.
    homerow::setWidth(*titleLabel(), hasDistance ? W - 180 : W - 130);

    restTimeLabel_->setText(event.restTime());
    char count[48];
    // The count is cast to int to match "%d".
    std::snprintf(count, sizeof count, "报名量：%d", static_cast<int>(event.submit_count()));
    submitCountLabel_->setText(count);
}

}  // namespace norvi
