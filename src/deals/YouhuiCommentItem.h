#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class View;
class YouhuiComment;

// The row of one coupon comment: the writer and the time on the first line, the text wrapped below it (at
// most kContentMaxHeight points of it), and a rule under the text. The row is as high as its text makes it;
// setCellContent answers that height.
class YouhuiCommentItem : public TableViewCell {
public:
    static constexpr double kContentMaxHeight = 460;

    explicit YouhuiCommentItem(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "YouhuiCommentItem"; }

    // Fills the row, sizes the text label to the measured text (its origin kept), puts the rule under it and
    // answers the row's height: the rule's bottom plus 10.
    double setCellContent(const YouhuiComment& comment);
    double getCellHeight() const { return cellHeight_; }

    const std::shared_ptr<Label>& content() const { return content_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& create_time_format() const { return create_time_format_; }
    const std::shared_ptr<View>& last_view() const { return last_view_; }
    const std::shared_ptr<ImageView>& line() const { return line_; }

private:
    std::shared_ptr<Label> content_;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<Label> create_time_format_;
    std::shared_ptr<View> last_view_;
    std::shared_ptr<ImageView> line_;
    double contentWidth_ = 0;
    double cellHeight_ = 0;
};

}  // namespace norvi
