#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace norvi {

class Section;

// The data source and delegate of a multi-section table: it holds the screen's sections in order and
// forwards every question about section n to the n-th of them, so a screen lists its sections instead of
// switching on section numbers. It also keeps what outlives one display of a row: the fill-once flags and
// the measured row heights, both renewed by replyAccepted().
//
//     table_ = std::make_shared<SectionTable>();
//     table_->add(std::make_shared<GallerySection>(...));
//     table_->add(std::make_shared<TitleSection>(...));
//     table_->setScrollDelegate(weakSelf<ScrollViewDelegate>());   // optional
//     tableView->setDataSource(table_);
//     tableView->setDelegate(table_);
//     ...
//     void applyDetail(const nlohmann::json& reply) { ...; table_->replyAccepted(); tableView->reloadData(); }
//
// The table view holds it weakly: the screen keeps it.
class SectionTable : public TableViewDataSource, public TableViewDelegate {
public:
    SectionTable();
    ~SectionTable() override;
    SectionTable(const SectionTable&) = delete;
    SectionTable& operator=(const SectionTable&) = delete;

    // Appends a section; it takes the next section number. A section belongs to one table.
    void add(std::shared_ptr<Section> section);
    int sectionCount() const { return static_cast<int>(sections_.size()); }
    // The section at the number, or nothing outside the table.
    Section* section(int number) const;
    // The rows of the section as the table view sees them (0 for a section not shown or not there).
    int rows(int number) const;

    // A new reply was accepted: every fill-once section fills its cell again at its next display, and
    // measured heights are measured again.
    void replyAccepted();
    // Only the fill-once flags: every fill-once section fills its cell again at its next display.
    void armFills();
    // The sections whose fill-once flag is still up.
    const std::set<int>& pendingFills() const { return pendingFills_; }
    // Empties the measured heights only.
    void forgetHeights() { heights_.clear(); }

    // Scroll reports go to this delegate (the table view's delegate is also its scroll delegate).
    void setScrollDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { scrollDelegate_ = std::move(delegate); }

    // Data source.
    int numberOfSectionsInTableView(TableView&) override { return sectionCount(); }
    int numberOfRowsInSection(TableView&, int section) override { return rows(section); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override;

    // Delegate.
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override;
    std::optional<double> heightForHeaderInSection(TableView&, int section) override;
    std::optional<double> heightForFooterInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForHeaderInSection(TableView&, int section) override;
    std::shared_ptr<View> viewForFooterInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override;

    // Scrolling, passed on.
    void scrollViewDidScroll(ScrollView& v) override;
    void scrollViewWillBeginDragging(ScrollView& v) override;
    void scrollViewWillEndDragging(ScrollView& v, Point velocity, Point& targetOffset) override;
    void scrollViewDidEndDragging(ScrollView& v, bool willDecelerate) override;
    void scrollViewWillBeginDecelerating(ScrollView& v) override;
    void scrollViewDidEndDecelerating(ScrollView& v) override;
    void scrollViewDidEndScrollingAnimation(ScrollView& v) override;
    bool scrollViewShouldScrollToTop(ScrollView& v) override;
    void scrollViewDidScrollToTop(ScrollView& v) override;

private:
    friend class Section;
    bool takeFill(int section);
    double measuredHeight(int section, int row, const std::function<double()>& measure);

    std::vector<std::shared_ptr<Section>> sections_;
    std::set<int> pendingFills_;
    std::map<std::pair<int, int>, double> heights_;
    std::weak_ptr<ScrollViewDelegate> scrollDelegate_;
};

}  // namespace norvi
