/*
 * Constructs waterfall-grid cells, giving each a black background, with or without a frame.
 */
#include "widgets/YYWaterflowViewCell.h"

namespace norvi {

YYWaterflowViewCell::YYWaterflowViewCell() { setBackgroundColor(Color::black()); }

YYWaterflowViewCell::YYWaterflowViewCell(const Rect& frame) : View(frame) { setBackgroundColor(Color::black()); }

}  // namespace norvi
