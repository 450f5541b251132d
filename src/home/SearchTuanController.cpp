/*
 * Runs the deal search form: on load it styles the bar, adds the separator, title and back button,
 * then asks the server for the deal categories behind an overlay. The reply is routed by its act
 * to applyCategories, which turns each category into a choice button tagged with its
 * small-category id. A pressed button records that category's small and big ids, and the search
 * action passes them with the keyword to a deal list of type 0.
 */
#include "home/SearchTuanController.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/MyNaController.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/GoodsListController.h"
#include "platform/graphics/Font.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextAttributes.h"

namespace norvi {

namespace {
// The deal categories the form offers (the request names no ctl).
constexpr auto kDealCategories = ServerCall::read("", "sea_redCatetype");
}  // namespace

SearchTuanController::SearchTuanController() = default;
SearchTuanController::~SearchTuanController() = default;

void SearchTuanController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    initCommponent();
    loadNetData();
}

void SearchTuanController::initCommponent() {
    addSeparator();
    navigationItem().setTitle(std::string("搜索团购"));
    auto weak = weakSelf<SearchTuanController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
}

void SearchTuanController::loadNetData() {
    overlay_.show(view());
    // The delegate is set before sending so the reply reaches requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    requests_.send(kDealCategories);
}

void SearchTuanController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once; a reply matching no route goes to NoReply::alert().
    static const ReplyRoutes<SearchTuanController> routes{
        {{"", "sea_redCatetype", &SearchTuanController::applyCategories}}, NoReply::alert()};
    // The overlay comes off before dispatch, whatever the reply.
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void SearchTuanController::applyCategories(const nlohmann::json& reply) {
    // Categories are appended to the list, not replaced.
    for (auto& cate : readList<TuanSearchCates>(reply, "cate_type_list")) catesList_.push_back(std::move(cate));
    std::vector<Choice> choices;
    // Each button's tag is the small-category id, and none starts selected.
    for (const auto& cate : catesList_) choices.push_back({cate.smallcate_name(), cate.smallcate_id(), false});
    setMyBtnY(static_cast<float>(createBtn(choices, 20, 65)));
}

void SearchTuanController::chose(std::int64_t tag) {
    for (const auto& cate : catesList_) {
        // The first category with a matching small id wins; an unmatched tag leaves the earlier
        // choice as it was.
        if (cate.smallcate_id() != tag) continue;
        chosenSmall_ = cate.smallcate_id();
        chosenBig_ = cate.bigcate_id();
        char text[32];
        // 32 characters hold any long written in decimal.
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(tag));
        smallCateId_ = text;
        std::snprintf(text, sizeof text, "%d", static_cast<int>(cate.bigcate_id()));
        bidCateId_ = text;
        return;
    }
}

void SearchTuanController::searchTuanAction() {
    std::string keyword;
    if (!keywordOrToast(keyword)) return;
    auto list = std::make_shared<GoodsListController>();
    list->setNibName(std::string("GoodsListController"));
    list->setType(0);
    list->setKeyword(keyword);
    // A category element that is itself a top category has no parent: its own id is the big category.
    if (chosenBig_ != 0) {
        list->setBigCateId(chosenBig_);
        list->setSmallCateId(chosenSmall_);
    } else {
        // Example: a top category with small id 7 and big id 0 sends big category 7 and no small
        // one. Before any choice both ids are 0, so big category 0 is sent.
        list->setBigCateId(chosenSmall_);
    }
    pushScreen(list);
}

void SearchTuanController::back() {
    // Pops to the root, not one screen back.
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

}  // namespace norvi
