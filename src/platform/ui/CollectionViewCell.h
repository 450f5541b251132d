/*
 * Declares a collection view item: the reuse identifier that the reuse pool keys on, the content
 * and background views, and selected and highlighted flags stored as plain booleans. setSelected,
 * setHighlighted and prepareForReuse are virtual so subclasses can restyle on change or reset
 * before reuse.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

// An item of a collection view; its own views go into contentView.
class CollectionViewCell : public View {
public:
    CollectionViewCell();
    explicit CollectionViewCell(const Rect& frame);
    std::string className() const override { return "CollectionViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // dequeueReusableCell sets this; a cell whose identifier is empty is never pooled.
    void setReuseIdentifier(const std::string& id) { reuseIdentifier_ = id; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(const std::shared_ptr<View>& v);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool s) { selected_ = s; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h) { highlighted_ = h; }
    // The reuse queue calls this when it hands a pooled cell out again; the default does nothing.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;
    bool touchesBegan(Point p) override;
    bool touchesEnded(Point p) override;

private:
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

}  // namespace norvi
