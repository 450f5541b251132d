/*
 * Drives the share feed. The constructor gives ThumbsWaterfall two callbacks: one sends the
 * sharelist request for a page, the other forwards a tapped thumbnail to the delegate. viewDidLoad
 * builds the grid, adds an AdvController banner above it when hasAdv_ is non-zero, and then
 * reloads. Each reply passes through requestDone to applySharelist, which lets the waterfall take
 * the page and, on page 1, shows or hides the banner according to its adverts. The two frame
 * helpers move and resize the grid whenever the banner appears or goes; dropBanner and closeAdv
 * remove the banner and stop its timer.
 */
#include "social/ShareWaterfallController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "social/AdvController.h"
#include "social/ShareWaterfallDelegate.h"
#include "social/ThumbsWaterfall.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {

namespace {

// The feed's pages; act only, cached.
constexpr auto kShareList = ServerCall::read("", "sharelist");

// Decimal text for request fields and tap indexes; 16 chars hold any 32-bit int with its sign and
// terminator, e.g. "-2147483648" is 11 chars plus the terminator.
std::string feedNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// H, the application frame's height, from which both the root view's height and the grid's height
// are derived.
double feedScreenHeight() { return Screen::main().applicationFrame().height(); }

}  // namespace

// Page loads and thumbnail taps come back from the waterfall through these two lambdas, which
// capture this.
ShareWaterfallController::ShareWaterfallController()
    : waterfall_(std::make_shared<ThumbsWaterfall>(
          [this](int page) { loadNetData(page); },
          [this](const std::vector<Thumbs>& list, int index) { thumbTapped(list, index); })) {}

// Stops the banner's timer only if a banner still exists; after dropBanner the pointer is null and
// nothing runs.
ShareWaterfallController::~ShareWaterfallController() {
    if (advController_) advController_->removeNSTimer();
}

const std::vector<Thumbs>& ShareWaterfallController::shareArray() const { return waterfall_->thumbs().rows(); }

int ShareWaterfallController::currentpage() const { return waterfall_->thumbs().currentPage(); }

int ShareWaterfallController::maxpage() const { return waterfall_->thumbs().totalPage(); }

std::shared_ptr<YYWaterflowView> ShareWaterfallController::waterflowView() const { return waterfall_->waterflowView(); }

void ShareWaterfallController::loadView() {
    auto root = std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), feedScreenHeight()));
    setView(root);
}

// The request delegate is set before the reload at the end, so the first page's reply reaches
// requestDone.
void ShareWaterfallController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    view()->setBackgroundColor(Color::white());
    waterfall_->build(*view(), view()->bounds());
    // Any non-zero hasAdv_ builds the banner here, but applySharelist fills it only when hasAdv_
    // is exactly 1.
    if (hasAdv_ != 0) {
        advController_ = std::make_shared<AdvController>();
        auto banner = advController_->view();
        banner->setTag(kBannerTag);
        banner->setFrame(Rect(0, 0, view()->bounds().width(), kBannerHeight));
        advController_->setDelegate(weakSelf<AdvViewDelegate>());
        advController_->setPageControlY(22.0);
        // Added after the grid, so the banner draws over it.
        view()->addSubview(banner);
        // Pushes the grid down by the banner's 50 points.
        setWaterfallTop(kBannerHeight);
    }
    // Runs last, once the grid and the banner are in place, so the first reply finds both.
    waterfall_->thumbs().reload();
}

void ShareWaterfallController::viewWillAppear(bool) {
    // With the flag set, only the height is reset (to H - 145, whether or not adverts arrived).
    // Without it, any leftover banner is removed and the grid returns to y 0 with H - 95.
    if (hasAdv_ != 0) {
        setWaterfallHeight(true);
    } else {
        dropBanner();
        setWaterfallTop(0);
        setWaterfallHeight(false);
    }
}

void ShareWaterfallController::viewWillDisappear(bool) {
    // Stops a pull-to-refresh that is still spinning when the screen leaves.
    if (const auto& header = waterfall_->thumbs().header()) header->endRefreshing();
}

void ShareWaterfallController::loadNetData(int page) {
    // Every field goes as text: the tag through GlobalVariables::toValue, the numbers through
    // feedNumber, e.g. cid 7 and page 3 give "cid":"7" and "page":"3".
    requests_.send(kShareList, {{"tag", GlobalVariables::toValue(tagName_)},
                                {"cid", feedNumber(cid_)},
                                {"is_hot", feedNumber(isHot_)},
                                {"is_new", feedNumber(isNew_)},
                                {"page", feedNumber(page)}});
}

void ShareWaterfallController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once and shared by every instance. Only the sharelist ctl/act pair routes to
    // applySharelist; other replies are left to NoReply::silent().
    static const ReplyRoutes<ShareWaterfallController> routes{
        {{kShareList.ctl, kShareList.act, &ShareWaterfallController::applySharelist}}, NoReply::silent()};
    routes.dispatch(*this, reply);
    // Runs whatever the reply was, so the waterfall's loading state ends on errors and null
    // replies too.
    waterfall_->thumbs().requestEnded();
}

void ShareWaterfallController::applySharelist(const nlohmann::json& reply) {
    const auto item = reply.find("item");
    // A missing or null "item" means the waterfall takes nothing and the banner and grid are left
    // as they were.
    if (item == reply.end() || item->is_null()) {
        NorviMessage::alert("服务器访问失败");
        return;
    }
    if (!waterfall_->thumbs().acceptPage(reply)) return;
    // Only page 1 decides the banner. After closeAdv resets advController_, later replies no
    // longer bring it back.
    if (hasAdv_ == 1 && currentpage() == 1 && advController_) {
        advsArray_ = readList<Advs>(reply, "advs");
        auto banner = advController_->view();
        if (!advsArray_.empty()) {
            banner->setHidden(false);
            setWaterfallTop(kBannerHeight);
            advController_->setAdvsList(advsArray_);
            advController_->showAdvs();
        } else {
            banner->setHidden(true);
            setWaterfallTop(0);
        }
    }
    // advsArray_ from the last page 1 is kept, so a page 2 reply with three adverts kept from page
    // 1 still sizes the grid to H - 145.
    setWaterfallHeight(hasAdv_ != 0 && !advsArray_.empty());
}

bool ShareWaterfallController::closeAdv() {
    // Order: remove the banner, clear the flag so viewWillAppear and later pages keep it gone,
    // tell the host "0", then give the grid the full height.
    dropBanner();
    hasAdv_ = 0;
    if (auto d = delegate()) d->cloceAdv("0");
    setWaterfallTop(0);
    setWaterfallHeight(false);
    return true;
}

bool ShareWaterfallController::didSelectAdvAtIndex(const std::string& index) {
    // The index is decimal text. A negative or out-of-range value is ignored, e.g. with three
    // adverts "2" selects the last one and "3" does nothing.
    const int i = intValue(index);
    if (i < 0 || static_cast<std::size_t>(i) >= advsArray_.size()) return true;
    if (auto d = delegate()) d->didSelectAdv(advsArray_[static_cast<std::size_t>(i)]);
    return true;
}

void ShareWaterfallController::thumbTapped(const std::vector<Thumbs>& list, int index) {
    // The index goes on as decimal text, e.g. 4 becomes "4".
    if (auto d = delegate()) d->didSelectThumbAtIndex(list, feedNumber(index));
}

void ShareWaterfallController::dropBanner() {
    // Before the view is loaded this returns at once, leaving the controller and its timer in
    // place.
    if (!isViewLoaded()) return;
    // A copy of the subview list, since removing views while iterating would change the list being
    // walked.
    const auto subviews = view()->subviews();
    for (const auto& subview : subviews) {
        if (subview->tag() == kBannerTag) subview->removeFromSuperview();
    }
    // No timer outlives the banner it turns.
    if (advController_) advController_->removeNSTimer();
    advController_.reset();
}

void ShareWaterfallController::setWaterfallTop(double y) {
    // Only the grid's y changes; nothing happens before the grid exists.
    auto grid = waterflowView();
    if (!grid) return;
    Rect frame = grid->frame();
    frame.origin.y = y;
    grid->setFrame(frame);
}

void ShareWaterfallController::setWaterfallHeight(bool underBanner) {
    auto grid = waterflowView();
    if (!grid) return;
    Rect frame = grid->frame();
    // For example, with H = 460 the grid is 315 tall under a banner and 365 otherwise.
    frame.size.height = feedScreenHeight() - (underBanner ? 145 : 95);
    grid->setFrame(frame);
}

}  // namespace norvi
