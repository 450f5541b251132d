/*
 * Builds the view trees of list screens from the main screen's bounds. make gives a white root the
 * screen's size, a table from top down, and a hidden square empty-list picture. detail gives a
 * shorter root and a table with no picture.
 */
#include "widgets/ListScreenViews.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace norvi {

ListScreenViews ListScreenViews::make(double top, double pictureTop, const std::string& picture) {
    const Rect bounds = Screen::main().bounds();
    ListScreenViews views;
    views.root = std::make_shared<View>(bounds);
    views.root->setBackgroundColor(Color::white());
    // The table ends 64 points above the screen's bottom: with a 568-high screen and top 64, it is
    // 568 - 64 - 64 = 440 high.
    views.table = std::make_shared<TableView>(Rect(0, top, bounds.width(), bounds.height() - 64 - top));
    views.root->addSubview(views.table);
    views.emptyPicture =
        std::make_shared<ImageView>(Rect((bounds.width() - kPictureSide) / 2, pictureTop, kPictureSide, kPictureSide));
    views.emptyPicture->setImage(Image::named(picture));
    views.emptyPicture->setHidden(true);
    views.root->addSubview(views.emptyPicture);
    return views;
}

ListScreenViews ListScreenViews::detail() {
    const Rect bounds = Screen::main().bounds();
    ListScreenViews views;
    views.root = std::make_shared<View>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    const Rect app = Screen::main().applicationFrame();
    // The table's height comes from the application frame, not the bounds, so it need not match
    // the root's height.
    views.table = std::make_shared<TableView>(Rect(0, 0, bounds.width(), app.height() - 44));
    views.root->addSubview(views.table);
    return views;
}

}  // namespace norvi
