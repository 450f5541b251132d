#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "widgets/YYWaterflowViewCell.h"

namespace norvi {

class YYWaterflowView;

// What the grid asks for its content. Optional operations answer nothing by default.
class YYWaterflowViewDataSource {
public:
    virtual ~YYWaterflowViewDataSource() = default;
    virtual std::uint64_t numberOfCellsInWaterflowView(YYWaterflowView& waterflowView) = 0;
    virtual std::shared_ptr<YYWaterflowViewCell> waterflowViewCellAtIndex(YYWaterflowView& waterflowView,
                                                                          std::uint64_t index) = 0;
    // Optional: 3 columns when not answered.
    virtual std::optional<std::uint64_t> numberOfColumnsInWaterflowView(YYWaterflowView&) { return std::nullopt; }
};

// What the grid asks and tells its delegate (which is also its scroll view delegate). Optional operations:
// value operations answer nothing, and the others return whether they were answered, by default.
class YYWaterflowViewDelegate : public virtual ScrollViewDelegate {
public:
    // Height of the cell at the index; 100 when not answered.
    virtual std::optional<double> waterflowViewHeightAtIndex(YYWaterflowView&, std::uint64_t) { return std::nullopt; }
    // A tap on a shown cell.
    virtual bool waterflowViewDidSelectAtIndex(YYWaterflowView&, std::uint64_t) { return false; }
    // Declared for hosts; the grid keeps every margin at 5 points.
    virtual std::optional<double> waterflowViewMarginForType(YYWaterflowView&, std::int32_t) { return std::nullopt; }
};

// A vertically scrolling grid of equal-width columns: each cell goes under the currently shortest column
// (the leftmost of equal ones). Frames are computed once per reload; only the cells that intersect the
// visible band exist, and cells that leave it wait in a pool keyed by identifier. A cell never starts
// above the one before it, so layout looks only at the cells near the band.
class YYWaterflowView : public ScrollView {
public:
    enum MarginType : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3, Column = 4, Row = 5 };
    static constexpr double kMargin = 5;
    static constexpr std::uint64_t kDefaultColumns = 3;
    static constexpr double kDefaultHeight = 100;

    YYWaterflowView() = default;
    explicit YYWaterflowView(const Rect& frame) : ScrollView(frame) {}
    std::string className() const override { return "YYWaterflowView"; }

    std::shared_ptr<YYWaterflowViewDataSource> dadaSource() const { return dadaSource_.lock(); }
    void setDadaSource(std::weak_ptr<YYWaterflowViewDataSource> ds) { dadaSource_ = std::move(ds); }
    std::shared_ptr<YYWaterflowViewDelegate> waterflowDelegate() const { return delegate_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(const std::weak_ptr<YYWaterflowViewDelegate>& d);

    void reloadData();
    double cellWidth() const;
    std::shared_ptr<YYWaterflowViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    std::uint64_t numberOfColumns() const;
    double heightAtIndex(std::uint64_t index);
    double marginForType(std::int32_t type) const;
    bool isInScreen(const Rect& frame) const;

    const std::vector<Rect>& cellFrames() const { return cellFrames_; }
    const std::map<std::uint64_t, std::shared_ptr<YYWaterflowViewCell>>& displayingCells() const {
        return displayingCells_;
    }
    const std::vector<std::shared_ptr<YYWaterflowViewCell>>& reusableCells() const { return reusableCells_; }

    void willMoveToSuperview(View* newSuperview) override;
    void layoutSubviews() override;
    bool touchesEnded(Point p) override;

    // The frames of n cells of the given heights in a grid of that width and column count (the reload's
    // arithmetic, without views); the content height goes to contentHeight when given.
    static std::vector<Rect> computeFrames(double gridWidth, std::uint64_t columns, const std::vector<double>& heights,
                                           double* contentHeight = nullptr);

private:
    std::weak_ptr<YYWaterflowViewDataSource> dadaSource_;
    std::weak_ptr<YYWaterflowViewDelegate> delegate_;
    // The cells [first, end) that may intersect the band [top, bottom) of content coordinates.
    std::pair<std::size_t, std::size_t> candidateCells(double top, double bottom) const;
    void showCell(YYWaterflowViewDataSource* ds, std::uint64_t index);
    void hideCell(std::map<std::uint64_t, std::shared_ptr<YYWaterflowViewCell>>::iterator shown);

    std::vector<Rect> cellFrames_;
    // For a band search: the tallest cell's height. Nothing when some height is negative or not a number,
    // as the cells' tops then need not grow with the index, and every frame is visited.
    std::optional<double> tallestCell_;
    std::uint64_t reloads_ = 0;
    std::map<std::uint64_t, std::shared_ptr<YYWaterflowViewCell>> displayingCells_;
    std::vector<std::shared_ptr<YYWaterflowViewCell>> reusableCells_;
};

}  // namespace norvi
