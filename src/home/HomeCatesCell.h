#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeCateView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView2.h"

namespace norvi {

class Advs;

// Told of a tap on a category tile, with the tile's position in the list as decimal text.
class HomeCatesCellDelegate {
public:
    virtual ~HomeCatesCellDelegate() = default;
    virtual void catesOnClickAtion(const std::string& index) = 0;
};

// The home page's row of category shortcuts: tiles four across and two rows to a page. Up to eight
// shortcuts make one page shown in the row itself; more are spread over pages of eight in a swiping
// carousel.
class HomeCatesCell : public TableViewCell, public HomeCateViewDelegate, public CarouflowView2Delegate {
public:
    static constexpr std::size_t kTilesPerPage = 8;
    static constexpr std::size_t kTilesPerRow = 4;

    HomeCatesCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeCatesCell"; }

    // Replaces everything an earlier fill showed with the tiles of the list.
    void setCellContent(const std::vector<std::shared_ptr<Advs>>& list);
    void createBtn(const std::vector<std::shared_ptr<Advs>>& list);

    // HomeCateViewDelegate: a tile was tapped.
    void cateBtn(std::int32_t index) override;
    // CarouflowView2Delegate: page taps are the tiles' business.
    void carouflowView(CarouflowView2&, std::int64_t) override {}

    // The page views of the last fill when it had more than one page.
    const std::vector<std::shared_ptr<View>>& cateArray() const { return cateArray_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    // What the last fill shows: its single page, or its carousel.
    const std::shared_ptr<View>& singlePage() const { return singlePage_; }
    const std::shared_ptr<CarouflowView2>& carousel() const { return carousel_; }
    std::shared_ptr<HomeCatesCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeCatesCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::vector<std::shared_ptr<View>> cateArray_;
    std::shared_ptr<View> lineView_;
    std::shared_ptr<View> singlePage_;
    std::shared_ptr<CarouflowView2> carousel_;
    std::weak_ptr<HomeCatesCellDelegate> delegate_;
};

}  // namespace norvi
