#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CellReuseQueue.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

class CollectionView;
class CollectionViewCell;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int numberOfItemsInSection(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&, const IndexPath&) = 0;
};

// Also the flow layout's delegate: sizes and spacing per item or section (nothing = the layout's value).
class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual std::optional<Size> sizeForItemAtIndexPath(CollectionView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<EdgeInsets> insetForSectionAtIndex(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, int) { return std::nullopt; }
    virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) {
        return std::nullopt;
    }
};

// A scrolling grid of items laid out by a flow layout; only the items in view exist as cells, and cells
// are reused by identifier. Cell kinds are registered with a factory; dequeueReusableCell always answers.
class CollectionView : public ScrollView {
public:
    enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

    explicit CollectionView(const Rect& frame = Rect(), CollectionViewFlowLayout layout = {});
    std::string className() const override { return "CollectionView"; }

    // Changes made through the reference take effect at invalidateLayout (or the next reload).
    CollectionViewFlowLayout& collectionViewLayout() { return layout_; }
    // Recomputes the item frames from the layout and lays the items out again.
    void invalidateLayout();
    const CollectionViewFlowLayout& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(const CollectionViewFlowLayout& layout);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return collectionDelegate_.lock(); }
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& d);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool v) { allowsSelection_ = v; }

    void registerCellFactory(const std::string& identifier, CellFactory factory);
    template <typename T>
    void registerCellClass(const std::string& identifier) {
        registerCellFactory(identifier, [] { return std::make_shared<T>(); });
    }
    // A pooled cell with the identifier (prepareForReuse called), else a new one from the registered
    // factory, else a plain cell.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier, const IndexPath& ip);
    std::size_t reusePoolSizeForTesting() const { return cells_.poolSize(); }

    void reloadData();
    int numberOfSections() const { return static_cast<int>(frames_.size()); }
    int numberOfItemsInSection(int section) const;
    Rect frameForItemAtIndexPath(const IndexPath& ip) const;
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& ip) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point p) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    void scrollToItemAtIndexPath(const IndexPath& ip, ScrollPosition position, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void selectItemAtIndexPath(const std::optional<IndexPath>& ip, bool animated, ScrollPosition position);
    void deselectItemAtIndexPath(const IndexPath& ip, bool animated);

    // A person's tap on the item (scrolled into view first).
    void tapItem(const IndexPath& ip);
    void userTappedCell(CollectionViewCell& cell);

    void setFrame(const Rect& frame) override;
    void layoutSubviews() override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    void computeLayout();

    CollectionViewFlowLayout layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> collectionDelegate_;
    bool allowsSelection_ = true;
    bool loaded_ = false;
    bool inLayout_ = false;
    std::vector<std::vector<Rect>> frames_;
    CellReuseQueue<CollectionViewCell> cells_;
    std::map<std::string, CellFactory> factories_;
    std::optional<IndexPath> selected_;
};

}  // namespace norvi
