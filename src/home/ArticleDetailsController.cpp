/*
 * Shows one notice, fetched by its id, as server HTML in a web view that fills the screen.
 * viewDidLoad wires the web view and request delegates, sets the title, builds the bar buttons and
 * starts the first fetch; the refresh button runs the same loadNetData path. Each fetch shows the
 * overlay and sends the id under the key "id"; requestDone hides the overlay and routes the reply
 * to applyDetail, which loads result.content into the web view. The id is held twice, as text and
 * as a NoticeId variant, and each setter keeps both in step.
 */
#include "home/ArticleDetailsController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace norvi {

namespace {

constexpr auto kNoticeDetail = ServerCall::freshRead("notice", "detail");

// Turns the id variant into the JSON value that is sent: an empty id becomes null, text stays a
// string and each number keeps its own numeric kind, so an id of 42 from the notice list goes out
// as 42, not "42".
nlohmann::json idValue(const NoticeId& id) {
    struct Value {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(std::int64_t n) const { return n; }
        nlohmann::json operator()(std::uint64_t n) const { return n; }
        nlohmann::json operator()(double n) const { return n; }
    };
    return std::visit(Value{}, id);
}

}  // namespace

ArticleDetailsController::ArticleDetailsController() = default;
ArticleDetailsController::~ArticleDetailsController() = default;

void ArticleDetailsController::setArticle_id(std::optional<std::string> v) {
    // Text given here is wrapped as a text NoticeId, so it is sent as a string even when it looks
    // like a number. A missing text leaves the id empty, which stops loadNetData.
    articleId_ = v ? NoticeId(*v) : NoticeId();
    article_id_ = std::move(v);
}

void ArticleDetailsController::setArticleId(NoticeId id) {
    // A number id is also kept in its text form from noticeIdText, so article_id() reads the same
    // either way; only an empty id clears the text.
    article_id_ =
        std::holds_alternative<std::monostate>(id) ? std::nullopt : std::optional<std::string>(noticeIdText(id));
    articleId_ = std::move(id);
}

void ArticleDetailsController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    myWebView_ = std::make_shared<WebView>(Rect(0, 0, bounds.width(), bounds.height()));
    root->addSubview(myWebView_);
    setView(root);
}

void ArticleDetailsController::viewDidLoad() {
    // Set here because loadView must already have created myWebView_.
    myWebView_->setDelegate(weakSelf<WebViewDelegate>());
    requests_.setDelegate(weakSelf<HttpDelegate>());
    navigationItem().setTitle(titleStr_ && !titleStr_->empty() ? *titleStr_ : std::string("公告"));
    layoutNavButton();
    // Runs after the buttons exist; with no id it does nothing and the page stays blank.
    loadNetData();
}

void ArticleDetailsController::layoutNavButton() {
    auto weak = weakSelf<ArticleDetailsController>();
    // One handler serves both buttons. It holds the controller weakly, so a tap after the
    // controller is gone does nothing, and btnAction tells the buttons apart by identity.
    auto action = [weak](Control& sender) {
        auto self = weak.lock();
        auto* btn = dynamic_cast<Button*>(&sender);
        if (self && btn) self->btnAction(*btn);
    };

    backButton_ = std::make_shared<Button>(Rect(0, 0, 50, 30));
    backButton_->titleLabel()->setFont(Font::boldSystemFont(12));
    backButton_->setImage(Image::named("ico_back.png"), ControlState::Normal);
    backButton_->addTarget(action, ControlEvent::TouchUpInside);
    navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(backButton_));

    rightButton_ = std::make_shared<Button>(Rect(0, 0, 46, 26));
    rightButton_->setTitle(std::string("刷新"), ControlState::Normal);
    rightButton_->titleLabel()->setFont(Font::systemFont(16));
    rightButton_->setBackgroundImage(Image::named("btn_confirmation_transfer_right.png"), ControlState::Normal);
    rightButton_->addTarget(action, ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(rightButton_));
}

void ArticleDetailsController::btnAction(Button& btn) {
    if (&btn == backButton_.get()) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    } else if (&btn == rightButton_.get()) {
        // The page already shown stays until a reply with non-empty content arrives.
        loadNetData();
    }
}

void ArticleDetailsController::loadNetData() {
    // Without an id there is no article to ask for.
    if (std::holds_alternative<std::monostate>(articleId_)) return;
    overlay_.show(view());
    requests_.send(kNoticeDetail, {{"id", idValue(articleId_)}});
}

// The error argument is not read. The routes table is built on the first call and shared by every
// controller, and the overlay is hidden before dispatch whatever the reply.
void ArticleDetailsController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<ArticleDetailsController> routes{{{"", "", &ArticleDetailsController::applyDetail}},
                                                              NoReply::alert()};
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void ArticleDetailsController::applyDetail(const nlohmann::json& reply) {
    const auto result = reply.find("result");
    // A reply without result, or with a null one, leaves the current page as it is.
    if (result == reply.end() || result->is_null()) return;
    const std::string content = toString(*result, "content");
    // Empty content is not loaded, so a refresh cannot blank a page that is already shown.
    if (!content.empty()) myWebView_->loadHTMLString(content);
}

}  // namespace norvi
