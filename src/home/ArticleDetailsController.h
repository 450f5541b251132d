#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "home/News.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace norvi {

class Button;

// A single notice or article fetched by its id ({ctl "notice", act "detail", id}) and shown as the
// server's HTML. Its bar has a back button and "刷新", which fetches the article again; a new page
// replaces the shown one only when its content is not empty.
class ArticleDetailsController : public ViewController, public HttpDelegate, public WebViewDelegate {
public:
    ArticleDetailsController();
    ~ArticleDetailsController() override;
    std::string className() const override { return "ArticleDetailsController"; }

    // The id as text (how the link router and the More screen give it); it is sent as text.
    const std::optional<std::string>& article_id() const { return article_id_; }
    void setArticle_id(std::optional<std::string> v);
    // The id as the notice list got it: a text stays a text, a number goes back as a number.
    const NoticeId& articleId() const { return articleId_; }
    void setArticleId(NoticeId id);

    // The navigation title; "公告" when absent or empty.
    const std::optional<std::string>& titleStr() const { return titleStr_; }
    void setTitleStr(std::optional<std::string> v) { titleStr_ = std::move(v); }

    const std::shared_ptr<WebView>& myWebView() const { return myWebView_; }
    const std::shared_ptr<Button>& backButton() const { return backButton_; }
    const std::shared_ptr<Button>& rightButton() const { return rightButton_; }

    // The interface file "ArticleDetailsController": a web view filling the screen.
    void loadView() override;
    void viewDidLoad() override;
    void layoutNavButton();
    void btnAction(Button& btn);
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

private:
    void applyDetail(const nlohmann::json& reply);

    std::optional<std::string> article_id_;
    NoticeId articleId_;
    std::optional<std::string> titleStr_;
    std::shared_ptr<WebView> myWebView_;
    std::shared_ptr<Button> backButton_, rightButton_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
};

}  // namespace norvi
