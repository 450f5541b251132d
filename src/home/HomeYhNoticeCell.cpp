/*
 * Lays out the coming-deals row as three tiles, each a small bordered picture with a one-line gray
 * name, plus two vertical separators and a bottom line. setCellContent shows the given row of the
 * list through showPicturesAndNames. A picture tap goes to the delegate as the tile's item
 * position in decimal text.
 */
#include "home/HomeYhNoticeCell.h"

#include "home/HomeYhNotice.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

HomeYhNoticeCell::HomeYhNoticeCell(Style style, std::string reuseIdentifier)
    : HomeTilesCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    const double c = W / 3;
    const double w = (W - 18) / 3;
    // On a 375-point screen, w is 119 and the columns start at 5, 129 and 253, leaving 5 points
    // between them; the pictures are 109 by 81.75.
    const double x[3] = {5, w + 10, 2 * w + 15};
    for (double columnX : x) {
        const Rect picture(5, 10, w - 10, (w - 10) * 0.75);
        Tile& tile = addTile(Rect(columnX, 0, w, w), picture, Rect(5, picture.maxY(), w - 10, 21));
        tile.button->setBorderWidth(0.4);
        tile.button->setBorderColor(Color::gray(0.5, 0.2));
        tile.name->setFont(Font::systemFont(12));
        tile.name->setTextColor(Color::gray(0.4));
        tile.name->setNumberOfLines(1);
    }
    // The separators sit in the middle of the 5-point gaps: x 126.5 and 250.5 on a 375-point
    // screen.
    contentView()->addSubview(homerow::makeLine(Rect(w + 7.5, 10, 0.5, c - 15)));
    contentView()->addSubview(homerow::makeLine(Rect(2 * w + 12.5, 10, 0.5, c - 15)));
    contentView()->addSubview(homerow::makeLine(Rect(0, c - 0.5, W, 0.5)));
}

void HomeYhNoticeCell::setCellContent(const std::vector<std::shared_ptr<HomeYhNotice>>& list, std::uint64_t row) {
    showPicturesAndNames(
        list, row, [](const HomeYhNotice& item) { return homerow::text(item.icon()); },
        [](const HomeYhNotice& item) { return homerow::text(item.name()); });
}

void HomeYhNoticeCell::goYhNoticeDetailsAction(Control& button) {
    // The tag holds the item position that showRow set; without a delegate the tap is dropped.
    if (auto d = delegate()) d->goYhNoticeDetails(homerow::decimal(button.tag()));
}

}  // namespace norvi
