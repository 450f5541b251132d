#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace norvi {

class Advs;
class CarouflowView3;
class CarouflowView3Delegate;
class LoomImageView;
class LoomImageViewDelegate;
class TableViewCell;
class View;

// The advert area at the top of the home page: one picture for a single advert, a carousel for several,
// and its height, measured from the pictures as they come (every page takes the tallest one's height).
// The page answers the pictures' and the carousel's reports and hands them here.
class HomeAdvertArea {
public:
    HomeAdvertArea();
    ~HomeAdvertArea();
    HomeAdvertArea(const HomeAdvertArea&) = delete;
    HomeAdvertArea& operator=(const HomeAdvertArea&) = delete;

    // Builds the single-picture view when the page loads; the delegates hear of pictures and carousel taps.
    void load(double screenWidth, std::weak_ptr<LoomImageViewDelegate> pictures,
              std::weak_ptr<CarouflowView3Delegate> taps);
    // The adverts of a new index reply; `areaWidth` is the width of the page's view. Pictures already in the
    // cache report (and are measured) before this returns.
    void setAdverts(std::vector<std::shared_ptr<Advs>> adverts, double screenWidth, double areaWidth);
    // A picture has come. True when the area's height changed, so the table must lay out again.
    bool imageLoaded(LoomImageView& view, double screenWidth);
    // Puts the area's current view into the advert row's cell.
    void fillCell(TableViewCell& cell);

    // The advert at a carousel position, or nothing outside the list.
    const Advs* advertAt(std::int64_t index) const;

    const std::vector<std::shared_ptr<Advs>>& advsList() const { return advsList_; }
    const std::vector<std::shared_ptr<Advs>>& advImgUrlArray() const { return advImgUrlArray_; }
    std::vector<std::shared_ptr<LoomImageView>>& advImgArray() { return advImgArray_; }
    const std::shared_ptr<LoomImageView>& advImageView() const { return advImageView_; }
    const std::shared_ptr<CarouflowView3>& carouflowView() const { return carouflowView_; }
    float advMaxHeight() const { return advMaxHeight_; }
    void setAdvMaxHeight(float v) { advMaxHeight_ = v; }
    float maxHValue() const { return maxHValue_; }
    std::int32_t indexTag() const { return indexTag_; }

private:
    std::shared_ptr<LoomImageView> makeAdvertView(double width, double height) const;
    void buildAdvertViews(double screenWidth, double areaWidth);

    std::weak_ptr<LoomImageViewDelegate> pictures_;
    std::weak_ptr<CarouflowView3Delegate> taps_;
    std::vector<std::shared_ptr<Advs>> advsList_, advImgUrlArray_;
    std::vector<std::shared_ptr<LoomImageView>> advImgArray_;
    std::shared_ptr<LoomImageView> advImageView_;
    std::shared_ptr<CarouflowView3> carouflowView_;
    // What the advert row shows: the single image view or the carousel (kept by a reply without adverts).
    std::shared_ptr<View> advAreaView_;
    // The advert image views of the last reply that have reported their picture.
    std::vector<const LoomImageView*> measuredAdverts_;
    float advMaxHeight_ = 0;
    float maxHValue_ = 0;
    std::int32_t indexTag_ = 0;
};

}  // namespace norvi
