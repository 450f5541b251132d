#pragma once

#include <memory>
#include <string>

namespace norvi {

class ImageView;
class TableView;
class View;

// The views of a list screen's interface file: a white root of the screen's size, a table that fills it
// under the bars from `top` down, and the empty-list picture across the middle, hidden until a reply says
// the list is empty.
struct ListScreenViews {
    static constexpr double kPictureSide = 120;

    std::shared_ptr<View> root;
    std::shared_ptr<TableView> table;
    std::shared_ptr<ImageView> emptyPicture;

    static ListScreenViews make(double top, double pictureTop, const std::string& picture = "youhui_empty.png");
    // A detail screen's views: a root of the screen's size under the bars, and a table that ends above the
    // bottom bar; no empty-list picture.
    static ListScreenViews detail();
};

}  // namespace norvi
