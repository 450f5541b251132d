/*
 * A collection view item is a view holding a content view and an optional background view, both
 * sized to the cell's bounds at layout. A touch highlights the cell; on release the cell passes
 * the tap to the nearest enclosing collection view, which decides selection and tells the
 * delegate.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CollectionView.h"

namespace norvi {

CollectionViewCell::CollectionViewCell() : CollectionViewCell(Rect()) {}

CollectionViewCell::CollectionViewCell(const Rect& frame) : View(frame) {
    // The content view starts at the cell's origin with the cell's size.
    contentView_ = std::make_shared<View>(Rect(Point(), frame.size));
    contentView_->setDescribedByParent(true);
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(const std::shared_ptr<View>& v) {
    // The old background leaves the tree first, so only one is ever a subview; index 0 puts the
    // new one behind the content view.
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = v;
    if (v) insertSubview(v, 0);
    setNeedsLayout();
}

void CollectionViewCell::layoutSubviews() {
    Rect b(Point(), frame().size);
    contentView_->setFrame(b);
    if (backgroundView_) backgroundView_->setFrame(b);
}

bool CollectionViewCell::touchesBegan(Point) {
    setHighlighted(true);
    return true;
}

bool CollectionViewCell::touchesEnded(Point) {
    setHighlighted(false);
    auto keep = weak_from_this().lock();
    // Walks up the superviews so the cell still finds the collection view through intermediate
    // views; the first match handles the tap, and keep holds the cell alive while that runs.
    for (View* v = superviewPointer(); v; v = v->superviewPointer()) {
        if (auto* cv = dynamic_cast<CollectionView*>(v)) {
            cv->userTappedCell(*this);
            break;
        }
    }
    return true;
}

}  // namespace norvi
