#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageView;
struct Color;
struct Font;
struct EdgeInsets;

// What the goods detail's link rows share: the whole row is one white 40-point button with a hairline border,
// a grey background and a white title while pressed, and the "more" arrow 25 points from the right edge.
// Each row gives its title's font, colour and placement, and what a tap does.
class GoodsDetailLinkRow : public TableViewCell {
public:
    static constexpr double kHeight = 40;

    const std::shared_ptr<Button>& linkButton() const { return linkButton_; }
    const std::shared_ptr<ImageView>& arrowView() const { return arrowView_; }

protected:
    GoodsDetailLinkRow(Style style, std::string reuseIdentifier, const Font& titleFont, const Color& titleColor,
                       bool titleAtRight, const EdgeInsets& titleInsets);

private:
    std::shared_ptr<Button> linkButton_;
    std::shared_ptr<ImageView> arrowView_;
};

}  // namespace norvi
