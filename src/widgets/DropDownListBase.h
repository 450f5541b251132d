#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace norvi {

class Button;
class GlobalVariables;

// The titles of one first-level row's second-level entries.
using DropDownSmallCates = std::vector<std::string>;
// What a host answers for a row's second level: nothing, or a wrapper whose first element is the list
// (further elements are ignored; an empty wrapper means no second level).
using DropDownSmallCateWrapper = std::optional<std::vector<DropDownSmallCates>>;

// The common body of the drop-down filter bars: a zero-high view under a host's filter row that, when
// toggled open, puts a dimmed backdrop and a panel with one list (or two, first and second level) into
// the host's view, and reports picks to the host. The four bar classes differ only in the names of their
// host interfaces (DropDownListBar maps them onto the hooks below), in the number of lists and in where
// the highlighted first-level row is remembered.
class DropDownListBase : public View, public TableViewDataSource, public TableViewDelegate {
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kStripHeight = 19;

    std::string className() const override { return "DropDownListView"; }

    // The host view that receives the backdrop and the panel. Held weakly: the host view usually holds
    // the bar, and a strong reference back would keep both alive for ever.
    std::shared_ptr<View> mSuperView() const { return mSuperView_.lock(); }
    void setMSuperView(const std::shared_ptr<View>& v) { mSuperView_ = v; }
    float openHeight() const { return openHeight_; }
    void setOpenHeight(float h) { openHeight_ = h; }
    // YES while closed (the next toggle opens), NO while open.
    bool isShow() const { return isShow_; }
    void setIsShow(bool v) { isShow_ = v; }
    const std::shared_ptr<View>& mTableBaseView() const { return mTableBaseView_; }
    const std::shared_ptr<View>& mBaseView() const { return mBaseView_; }
    const std::shared_ptr<TableView>& mTableView() const { return mTableView_; }
    const std::shared_ptr<TableView>& mTableView2() const { return mTableView2_; }
    const std::shared_ptr<Button>& bottomStrip() const { return bottomStrip_; }
    const DropDownSmallCates& tmpArray() const { return tmpArray_; }

    // Opens when closed, closes when open; answers the new isShow (YES: now closed).
    bool sectionBtnTouch();
    void showChooseListViewInSection();
    void hideExtendedChooseView();
    void bgTappedAction();

    // Lists.
    int numberOfRowsInSection(TableView& table, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(TableView& table, const IndexPath& ip) override;

protected:
    // Where the highlighted first-level row is remembered: in the bar's own `rowBigTag`, or in the
    // application state's `rowBigTag`, one value shared by every bar that uses it (with no application
    // state, nothing is remembered and the row reads 0).
    struct RowMemory {
        static RowMemory own() { return {true, nullptr}; }
        static RowMemory shared(GlobalVariables* app) { return {false, app}; }
        // The given application state, or the process's one when none is given.
        static RowMemory sharedOrGlobal(GlobalVariables* app);
        bool ownRow;
        GlobalVariables* app;
    };

    DropDownListBase(const Rect& frame, float openHeight, bool twoLevel, RowMemory memory);
    DropDownListBase(const Rect& frame, bool twoLevel, RowMemory memory);

    int rowBigTag() const { return rowBigTag_; }
    void setRowBigTag(int row) { rowBigTag_ = row; }

    // The host, through the class's own interface names.
    virtual std::int64_t firstLevelCount() = 0;
    virtual std::string firstLevelTitle(std::int64_t row) = 0;
    virtual DropDownSmallCateWrapper secondLevel(std::int64_t /*row*/) { return std::nullopt; }
    // Each returns whether the delegate answered.
    virtual bool reportFirstLevel(int row) = 0;
    virtual bool reportSecondLevel(int /*row*/, int /*subRow*/) { return false; }
    virtual bool reportIsShow(bool isShow) = 0;

private:
    int rememberedRow() const;
    void setRememberedRow(int row);
    void buildViews();
    DropDownSmallCates firstOf(std::int64_t row);

    bool twoLevel_;
    RowMemory memory_;
    int rowBigTag_ = 0;
    std::weak_ptr<View> mSuperView_;
    float openHeight_ = 0;
    bool isShow_ = true;
    std::shared_ptr<View> mTableBaseView_;
    std::shared_ptr<View> mBaseView_;
    std::shared_ptr<TableView> mTableView_;
    std::shared_ptr<TableView> mTableView2_;
    std::shared_ptr<Button> bottomStrip_;
    DropDownSmallCates tmpArray_;
};

}  // namespace norvi
