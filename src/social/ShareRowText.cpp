#include "social/ShareRowText.h"

#include <algorithm>

namespace norvi {

double ShareRowText::fill(RichTextLabel& label, StyledText text, const MarkupParser& parser, bool measuring,
                          const std::weak_ptr<RichTextLabelDelegate>& row) {
    label.setText(std::move(text));
    if (!measuring) {
        label.setImages(parser.images());
        label.setDelegate(row);
    }
    const double height = std::min(label.sizeThatFits(Size(label.frame().width(), kCap)).height, kCap);
    Rect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
    return height;
}

}  // namespace norvi
