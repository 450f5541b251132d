#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/ViewController.h"
#include "social/ShareWaterfallDelegate.h"
#include "widgets/ListTabs.h"

namespace norvi {

class PillbarControl;
class ShareWaterfallController;

// The share tab: "最新" and "最热" in the navigation bar, each showing a share feed of its own that is made on
// first choice and kept with its pages. A first page of the unfiltered feed, asked once at load, only probes
// whether adverts exist: the feeds shown after its answer carry the banner only when it named some, and
// once the user closes a banner no later feed shows one. The tab opens what the feeds report (a share's
// detail, an advert's screen), the share composer from the write button, and the member's social home, or
// sign-in, from "我的".
class ShareController : public ViewController, public HttpDelegate, public ShareWaterfallDelegate {
public:
    ShareController();
    ~ShareController() override;
    std::string className() const override { return "ShareController"; }

    const std::shared_ptr<PillbarControl>& segment() const { return tabs_.segment(); }
    // The feeds made, by segment index as "%d" text.
    const std::map<std::string, std::shared_ptr<ViewController>>& ctlCache() const { return tabs_.cache(); }
    // The feed on screen, null before the first appearance.
    std::shared_ptr<ShareWaterfallController> shownFeed() const;
    // The banner flag handed to every feed as it is shown.
    std::int32_t hasAdv() const { return hasAdv_; }
    const std::vector<Advs>& advsArray() const { return advsArray_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The navigation buttons: the composer, and the social home (signed in) or sign-in.
    void write();
    void more();

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyProbe(const nlohmann::json& reply);

    void didSelectThumbAtIndex(const std::vector<Thumbs>& list, const std::string& index) override;
    void didSelectThumbAtId(std::int32_t share_id) override;
    void didSelectAdv(const Advs& adv) override;
    void cloceAdv(const std::string& hasAdv) override;

    // Opens the advert's screen; `type` names where the record came from and is not read. Only the link types
    // the tab routes open anything.
    void didSelect(const Advs& adv, const std::string& type);
    static bool routesLinkType(std::int32_t type);

private:
    std::shared_ptr<ViewController> makeFeed(std::int32_t segmentIndex);
    void layoutNavButton();

    ListTabs tabs_;
    std::int32_t hasAdv_ = 1;
    std::vector<Advs> advsArray_;
    ScreenRequests requests_;
};

}  // namespace norvi
