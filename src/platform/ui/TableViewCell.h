/*
 * Declares the table row view: standard parts that depend on the style inside a content view, an
 * accessory given either as a type or as a view, optional background views, and selected and
 * highlighted flags that subclasses may extend through the virtual setters.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class ImageView;
class Label;
class TableView;

// A row of a table view. Its own views go into contentView; textLabel, detailTextLabel and imageView are
// the standard parts, laid out by style.
class TableViewCell : public View {
public:
    // Default has no detail label, Subtitle stacks it under the text, and Value1 and Value2
    // right-align it.
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark, DetailButton };
    // Only None suppresses the highlight on touch; the other values behave alike here.
    enum class SelectionStyle { None, Blue, Gray, Default };

    explicit TableViewCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "TableViewCell"; }

    Style style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // Nothing for the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    AccessoryType accessoryType() const { return accessoryType_; }
    // Layout reserves 33 points for a type when no accessory view is set.
    void setAccessoryType(AccessoryType t) {
        accessoryType_ = t;
        setNeedsLayout();
    }
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(const std::shared_ptr<View>& v);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle s) { selectionStyle_ = s; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& v);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(const std::shared_ptr<View>& v) { selectedBackgroundView_ = v; }

    bool isSelected() const { return selected_; }
    // These are virtual so subclasses can react; the base versions only store the flag and ignore
    // animated.
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Called before the table hands the cell out again from its reuse pool.
    virtual void prepareForReuse() {}

    // The table the cell is in, if any.
    TableView* tableView() const;

    void layoutSubviews() override;
    bool touchesBegan(Point p) override;
    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    Style style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    // When set, this view decides the accessory width instead of accessoryType_.
    std::shared_ptr<View> accessoryView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    AccessoryType accessoryType_ = AccessoryType::None;
    // Blue by default, so a touch highlights a new cell.
    SelectionStyle selectionStyle_ = SelectionStyle::Blue;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace norvi
