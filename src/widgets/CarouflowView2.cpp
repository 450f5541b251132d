/*
 * The swipe-only carousel is built through the shared factories and passes taps to its own
 * delegate type, leaving everything else to the base.
 */
#include "widgets/CarouflowView2.h"

namespace norvi {

std::shared_ptr<CarouflowView2> CarouflowView2::carouflowViewWithFrame(
    const Rect& frame, const std::vector<std::shared_ptr<View>>& imagesGroup) {
    return makeWithPages<CarouflowView2>(frame, imagesGroup);
}

std::shared_ptr<CarouflowView2> CarouflowView2::carouflowViewWithFrame(const Rect& frame,
                                                                       const std::vector<std::string>& imageURLsGroup) {
    return makeWithURLs<CarouflowView2>(frame, imageURLsGroup);
}

// A delegate that is gone or was never set hears nothing.
void CarouflowView2::didSelectPage(std::int64_t page) { tellDelegate(*this, delegate(), page); }

}  // namespace norvi
