#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/AdvViewDelegate.h"
#include "social/Thumbs.h"

namespace norvi {

class AdvController;
class ShareWaterfallDelegate;
class ThumbsWaterfall;
class YYWaterflowView;

// The share feed: members' shares as a three-column waterfall of thumbnails, page by page (act "sharelist",
// cached), with a paging advert banner above it when `hasAdv` is set. The banner takes its adverts from page 1
// replies and shows only while it has some; once closed it stays gone. Taps on thumbnails and adverts and the
// banner's closing go to the delegate.
class ShareWaterfallController : public ViewController, public HttpDelegate, public AdvViewDelegate {
public:
    // The banner's view in the feed's view.
    static constexpr std::int64_t kBannerTag = -99;
    static constexpr double kBannerHeight = 50;

    ShareWaterfallController();
    ~ShareWaterfallController() override;
    std::string className() const override { return "ShareWaterfallController"; }

    std::int32_t cid() const { return cid_; }
    void setCid(std::int32_t v) { cid_ = v; }
    const std::optional<std::string>& tagName() const { return tagName_; }
    void setTagName(std::optional<std::string> v) { tagName_ = std::move(v); }
    std::int32_t isHot() const { return isHot_; }
    void setIsHot(std::int32_t v) { isHot_ = v; }
    std::int32_t isNew() const { return isNew_; }
    void setIsNew(std::int32_t v) { isNew_ = v; }
    std::int32_t hasAdv() const { return hasAdv_; }
    void setHasAdv(std::int32_t v) { hasAdv_ = v; }
    std::shared_ptr<ShareWaterfallDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShareWaterfallDelegate> d) { delegate_ = std::move(d); }

    // The thumbnails in load order (the list a tap hands on).
    const std::vector<Thumbs>& shareArray() const;
    const std::vector<Advs>& advsArray() const { return advsArray_; }
    const std::shared_ptr<AdvController>& advController() const { return advController_; }
    int currentpage() const;
    int maxpage() const;
    std::shared_ptr<YYWaterflowView> waterflowView() const;
    const std::shared_ptr<ThumbsWaterfall>& waterfall() const { return waterfall_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applySharelist(const nlohmann::json& reply);

    bool closeAdv() override;
    bool didSelectAdvAtIndex(const std::string& index) override;

private:
    void thumbTapped(const std::vector<Thumbs>& list, int index);
    void dropBanner();
    void setWaterfallTop(double y);
    // H - 145 under a shown banner, else H - 95 (H: the application frame's height).
    void setWaterfallHeight(bool underBanner);

    std::int32_t cid_ = 0;
    std::optional<std::string> tagName_;
    std::int32_t isHot_ = 0;
    std::int32_t isNew_ = 0;
    std::int32_t hasAdv_ = 0;
    std::weak_ptr<ShareWaterfallDelegate> delegate_;
    ScreenRequests requests_;
    std::shared_ptr<ThumbsWaterfall> waterfall_;
    std::vector<Advs> advsArray_;
    std::shared_ptr<AdvController> advController_;
};

}  // namespace norvi
