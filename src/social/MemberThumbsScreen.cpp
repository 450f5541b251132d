/*
 * Drives a paged thumbnail read for one member: the waterfall asks for pages through loadNetData,
 * and each reply comes back through requestDone and routes_ to applyThumbs, which hands it to the
 * waterfall's thumb list. Setup supplies the read, the titles and the failure behaviour. The
 * waterfall owns the list, its paging state and the refresh header, which this screen only reads.
 */
#include "social/MemberThumbsScreen.h"

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "social/ShareDetailController.h"
#include "social/ThumbsWaterfall.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {

// Replies to setup.call's ctl and act go to applyThumbs; the waterfall calls back here for each
// page it needs and for each tap, with the whole loaded list and the tapped index.
MemberThumbsScreen::MemberThumbsScreen(const Setup& setup)
    : setup_(setup),
      routes_({{setup.call.ctl, setup.call.act, &MemberThumbsScreen::applyThumbs}}, setup.noReply),
      waterfall_(std::make_shared<ThumbsWaterfall>(
          [this](int page) { loadNetData(page); },
          [this](const std::vector<Thumbs>& list, int index) { openDetail(list, index); })) {}

MemberThumbsScreen::~MemberThumbsScreen() = default;

const std::vector<Thumbs>& MemberThumbsScreen::thumbs() const { return waterfall_->thumbs().rows(); }

int MemberThumbsScreen::currentpage() const { return waterfall_->thumbs().currentPage(); }

int MemberThumbsScreen::maxpage() const { return waterfall_->thumbs().totalPage(); }

std::shared_ptr<YYWaterflowView> MemberThumbsScreen::waterflowView() const { return waterfall_->waterflowView(); }

void MemberThumbsScreen::loadView() {
    const Rect bounds = Screen::main().bounds();
    setView(std::make_shared<View>(Rect(0, 0, bounds.width(), Screen::main().applicationFrame().height())));
}

void MemberThumbsScreen::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    view()->setBackgroundColor(Color::white());
    waterfall_->build(*view(), view()->bounds());
    waterflowView()->setContentInset(EdgeInsets(0, 0, 70, 0));
    const auto& me = GlobalVariables::sharedInstance().user_id();
    // The title depends on whether uid_ equals the signed-in member's id read as a number, so
    // setUid must come before the view loads.
    const bool own = uid_ == textIntValue(me.value_or(""));
    navigationItem().setTitle(std::string(own ? setup_.ownTitle : setup_.otherTitle));
    // The first load starts only after the request delegate, the waterfall and its inset are in
    // place.
    waterfall_->thumbs().reload();
}

void MemberThumbsScreen::viewWillDisappear(bool) {
    if (const auto& header = waterfall_->thumbs().header()) header->endRefreshing();
}

void MemberThumbsScreen::loadNetData(int page) {
    char uid[16], number[16];
    std::snprintf(uid, sizeof uid, "%d", uid_);
    std::snprintf(number, sizeof number, "%d", page);
    // Both parameters are sent as decimal text: uid 42 and page 2 become "42" and "2".
    requests_.send(setup_.call, {{"uid", uid}, {"page", number}});
}

void MemberThumbsScreen::requestDone(const nlohmann::json* reply, const NetworkError*) {
    routes_.dispatch(*this, reply);
    // requestEnded runs after every reply, failed or not, so the waterfall leaves its loading
    // state even when nothing reaches applyThumbs.
    waterfall_->thumbs().requestEnded();
}

void MemberThumbsScreen::applyThumbs(const nlohmann::json& reply) {
    const auto item = reply.find("item");
    // A missing or null "item" leaves the loaded list untouched.
    if (item == reply.end() || item->is_null()) {
        if (setup_.tellsMissingList) NorviMessage::alert("服务器访问失败");
        return;
    }
    waterfall_->thumbs().acceptPage(reply);
}

void MemberThumbsScreen::openDetail(const std::vector<Thumbs>& list, int index) {
    auto detail = std::make_shared<ShareDetailController>();
    detail->setNibName(std::string("ShareDetailController"));
    detail->setHidesBottomBarWhenPushed(true);
    // index must lie inside list; the detail gets the whole loaded list and starts at the tapped
    // share.
    detail->setShare_id(list[static_cast<std::size_t>(index)].share_id());
    detail->setShareList(list);
    detail->setStartWithIndex(static_cast<std::uint64_t>(index));
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

}  // namespace norvi
