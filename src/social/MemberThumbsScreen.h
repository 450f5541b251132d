#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/ui/ViewController.h"
#include "social/Thumbs.h"

namespace norvi {

class ThumbsWaterfall;
class YYWaterflowView;

// A member's shares as the feed's waterfall without its banner: the album and the liked shares. Each twin says
// its read, its titles and which failure it tells; the base loads page 1 when the view loads, pages on demand
// and opens the share detail with the whole loaded list on a tap. `uid` is the member (0 when not set).
class MemberThumbsScreen : public ViewController, public HttpDelegate {
public:
    struct Setup {
        ServerCall call;                // a cached read, answered by a list of thumbnails in "item"
        std::string_view ownTitle;      // for the signed-in member's own `uid`
        std::string_view otherTitle;    // for anyone else's
        NoReply noReply;                // what a read without a reply shows
        bool tellsMissingList = false;  // a reply without "item" (or with null) says "服务器访问失败"
    };

    explicit MemberThumbsScreen(const Setup& setup);
    ~MemberThumbsScreen() override;

    std::int32_t uid() const { return uid_; }
    void setUid(std::int32_t v) { uid_ = v; }
    const std::vector<Thumbs>& thumbs() const;
    int currentpage() const;
    int maxpage() const;
    std::shared_ptr<YYWaterflowView> waterflowView() const;
    const std::shared_ptr<ThumbsWaterfall>& waterfall() const { return waterfall_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyThumbs(const nlohmann::json& reply);

private:
    void openDetail(const std::vector<Thumbs>& list, int index);

    Setup setup_;
    ReplyRoutes<MemberThumbsScreen> routes_;
    std::int32_t uid_ = 0;
    ScreenRequests requests_;
    std::shared_ptr<ThumbsWaterfall> waterfall_;
};

}  // namespace norvi
