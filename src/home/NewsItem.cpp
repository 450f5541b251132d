/*
 * Builds a notice row 44 points high: a 14-point label inset 15 points on each side, above a
 * half-point grey line at the bottom.
 */
#include "home/NewsItem.h"

#include "home/News.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace norvi {

NewsItem::NewsItem() : TableViewCell(Style::Default, "NewsItemIdentifier") {
    const double width = Screen::main().bounds().width();
    setFrame(Rect(0, 0, width, 44));
    title_name_ = std::make_shared<Label>(Rect(15, 0, width - 30, 43));
    title_name_->setFont(Font::systemFont(14));
    contentView()->addSubview(title_name_);
    auto line = std::make_shared<View>(Rect(0, 43.4, width, 0.5));
    line->setBackgroundColor(Color::gray(0.24, 0.2));
    addSubview(line);
}

// A notice with no title shows an empty label, clearing any title left in a reused row.
void NewsItem::setCellContent(const News& news) { title_name_->setText(news.title().value_or("")); }

}  // namespace norvi
