/*
 * Builds and lays out a table row: the constructor puts an image view, a text label and, for every
 * style but Default, a detail label into a content view, and layoutSubviews places them around an
 * optional accessory and background view. A touch highlights the cell, and on release the cell is
 * handed to the enclosing TableView, found by walking up the superviews. describeState reports the
 * standard parts and the accessory for the cell as a whole.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace norvi {

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::white());
    contentView_ = std::make_shared<View>(Rect(0, 0, 320, 44));
    // Each part is flagged setDescribedByParent, and describeState below reports their text and
    // image itself.
    contentView_->setDescribedByParent(true);
    addSubview(contentView_);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setDescribedByParent(true);
    contentView_->addSubview(imageView_);
    textLabel_ = std::make_shared<Label>();
    textLabel_->setDescribedByParent(true);
    contentView_->addSubview(textLabel_);
    // Only non-Default styles get a detail label: 12-point for Subtitle and 17 otherwise, gray for
    // Value1 and black for Value2 and Subtitle.
    if (style != Style::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setDescribedByParent(true);
        detailTextLabel_->setFont(Font::systemFont(style == Style::Subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(style == Style::Value1 ? Color::gray(0.56) : Color::black());
        contentView_->addSubview(detailTextLabel_);
    }
}

void TableViewCell::setAccessoryView(const std::shared_ptr<View>& v) {
    // The old accessory view leaves the tree before the new one joins, so at most one is a
    // subview.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = v;
    if (v) addSubview(v);
    setNeedsLayout();
}

void TableViewCell::setBackgroundView(const std::shared_ptr<View>& v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = v;
    // Index 0 puts the background first among the subviews, below the content view.
    if (v) insertSubview(v, 0);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) { selected_ = selected; }

void TableViewCell::setHighlighted(bool highlighted, bool) { highlighted_ = highlighted; }

TableView* TableViewCell::tableView() const {
    // Returns the nearest TableView ancestor, or null when the cell sits in no table.
    for (View* v = superviewPointer(); v; v = v->superviewPointer())
        if (auto* t = dynamic_cast<TableView*>(v)) return t;
    return nullptr;
}

void TableViewCell::layoutSubviews() {
    Rect b(0, 0, frame().width(), frame().height());
    double accessoryWidth = 0;
    // An explicit accessory view takes precedence over accessoryType: it is right-aligned 15 from
    // the edge, centred vertically, and reserves its width plus 15. A 20 by 20 view in a 320 by 44
    // cell lands at (285, 12) and leaves 285 for the content view.
    if (accessoryView_) {
        Size s = accessoryView_->frame().size;
        accessoryWidth = s.width + 15;
        accessoryView_->setFrame(Rect(b.maxX() - 15 - s.width, (b.height() - s.height) / 2, s.width, s.height));
    } else if (accessoryType_ != AccessoryType::None) {
        // With only an accessory type set, 33 points are reserved.
        accessoryWidth = 33;
    }
    if (backgroundView_) backgroundView_->setFrame(b);
    contentView_->setFrame(Rect(0, 0, b.width() - accessoryWidth, b.height()));
    double x = 15;
    // An image sits 15 from the left, centred vertically, and the text starts another 15 past it,
    // so a 30-wide image starts the text at 60.
    if (auto img = imageView_->image()) {
        Size s = img->size();
        imageView_->setFrame(Rect(15, (b.height() - s.height) / 2, s.width, s.height));
        x = 15 + s.width + 15;
    } else {
        imageView_->setFrame(Rect());
    }
    double right = contentView_->frame().width() - 15;
    double lh = textLabel_->font().lineHeight();
    // Subtitle stacks the two lines and centres the pair vertically.
    if (style_ == Style::Subtitle && detailTextLabel_) {
        double dh = detailTextLabel_->font().lineHeight();
        double top = (b.height() - lh - dh) / 2;
        textLabel_->setFrame(Rect(x, top, right - x, lh));
        detailTextLabel_->setFrame(Rect(x, top + lh, right - x, dh));
    } else if (detailTextLabel_) {
        double dw = TextMetrics::widthOf(detailTextLabel_->text(), detailTextLabel_->font());
        double dh = detailTextLabel_->font().lineHeight();
        detailTextLabel_->setFrame(Rect(right - dw, (b.height() - dh) / 2, dw, dh));
        textLabel_->setFrame(Rect(x, (b.height() - lh) / 2, right - dw - x, lh));
    } else {
        textLabel_->setFrame(Rect(x, (b.height() - lh) / 2, right - x, lh));
    }
}

bool TableViewCell::touchesBegan(Point) {
    // The touch is claimed in every case; SelectionStyle None only skips the highlight.
    if (selectionStyle_ != SelectionStyle::None) setHighlighted(true);
    return true;
}

bool TableViewCell::touchesEnded(Point) {
    setHighlighted(false);
    // The lock keeps the cell alive until this call returns, even if the table drops its other
    // references meanwhile.
    auto keep = weak_from_this().lock();
    if (auto* table = tableView()) table->userTappedCell(*this);
    return true;
}

void TableViewCell::describeState(std::vector<std::string>& parts) const {
    // Parts come in a fixed order: text, detail, image, accessory, selected, then the View's own;
    // highlighting is not reported.
    if (!textLabel_->text().empty()) parts.push_back("text=" + quotedText(textLabel_->text()));
    if (detailTextLabel_ && !detailTextLabel_->text().empty())
        parts.push_back("detail=" + quotedText(detailTextLabel_->text()));
    if (imageView_->image()) parts.push_back("image=" + describeImage(imageView_->image().get()));
    switch (accessoryType_) {
        case AccessoryType::DisclosureIndicator:
            parts.push_back("accessory=disclosure");
            break;
        case AccessoryType::DetailDisclosureButton:
            parts.push_back("accessory=detail-disclosure");
            break;
        case AccessoryType::Checkmark:
            parts.push_back("accessory=checkmark");
            break;
        case AccessoryType::DetailButton:
            parts.push_back("accessory=detail");
            break;
        case AccessoryType::None:
            break;
    }
    if (selected_) parts.push_back("selected");
    View::describeState(parts);
}

}  // namespace norvi
