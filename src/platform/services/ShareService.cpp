/*
 * Records social sharing as one shared object: registrations, opened addresses, share sheets and
 * sign-ins. presentShareSheet appends a sheet and marks it open; finishShare ends only that last
 * sheet, showing a notice and informing its delegate. signIn stores a completion whose presence
 * marks the sign-in as open; finishSignIn clears it, keeps any successful account in a map and
 * then runs it. Each finish call does nothing unless the matching open call came first.
 */
#include "platform/services/ShareService.h"

#include <cctype>

#include "platform/services/UrlParts.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {

const char* const ShareService::kSinaSsoRedirectURL = "http://sns.share-service.local/sina2/callback";
const char* const ShareService::kSharedNotice = "分享成功";
const char* const ShareService::kShareFailedNotice = "分享失败";

namespace {

// The char goes through unsigned char because tolower is undefined for negative values other than
// EOF.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The service's short notice over the window that holds the sheet's screen (over the screen itself when it is
// in no window); nothing when the screen has gone.
void showFinishNotice(const std::weak_ptr<ViewController>& owner, const char* text) {
    auto screen = owner.lock();
    // Nothing shows for a screen that is gone or whose view never loaded.
    if (!screen || !screen->isViewLoaded()) return;
    std::shared_ptr<View> host = screen->view();
    if (Window* window = host->window()) host = window->shared_from_this();
    auto hud = ProgressHUD::showHUDAddedTo(host, true);
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(text);
    hud->setMargin(12);
    hud->setRemoveFromSuperViewOnHide(true);
    // The notice hides itself after the delay and is removed on hide, so nothing keeps it.
    hud->hide(true, ShareService::kFinishNoticeSeconds);
}

}  // namespace

ShareService& ShareService::shared() {
    static ShareService service;
    return service;
}

bool ShareService::handleOpenURL(const std::string& url) {
    // Recorded before any check, so unmatched or unparseable addresses appear too.
    handled_.push_back(url);
    const std::string scheme = UrlParts::scheme(url);
    if (scheme.empty()) return false;
    // An empty app id never matches. The id is lowercased, and the scheme is compared as UrlParts
    // gives it. For example, QQ id "123" matches the scheme "tencent123".
    if (weChat_ && !weChat_->appId.empty() && scheme == lower(weChat_->appId)) return true;
    if (qq_ && !qq_->appId.empty() && scheme == lower("tencent" + qq_->appId)) return true;
    return false;
}

void ShareService::presentShareSheet(const std::shared_ptr<ViewController>& owner, const std::string& appKey,
                                     const std::string& text, std::shared_ptr<Image> image,
                                     std::vector<std::string> platforms, std::weak_ptr<ShareSheetDelegate> delegate) {
    // The link is the WeChat address when it is not empty, else the QQ address, which may itself
    // be empty. With neither channel set it stays "".
    Sheet sheet{owner, appKey, text, std::move(image), std::move(platforms), delegate, false, ""};
    if (weChat_ && !weChat_->url.empty())
        sheet.link = weChat_->url;
    else if (qq_)
        sheet.link = qq_->url;
    // The delegate is asked once, at opening. A delegate that is already gone leaves false.
    if (auto d = delegate.lock()) sheet.sharesAtOnce = d->shareSheetSharesAtOnce();
    sheets_.push_back(std::move(sheet));
    // A new sheet replaces an open one without finishing it; the old one stays in sheets_.
    sheetOpen_ = true;
}

bool ShareService::finishShare(Outcome outcome, const std::string& platform) {
    if (!sheetOpen_ || sheets_.empty()) return false;
    // Cleared before the notice and the delegate run, so a delegate that opens a new sheet in
    // shareDidFinish leaves that sheet open.
    sheetOpen_ = false;
    ShareResponse response;
    switch (outcome) {
        case Outcome::Success:
            response.responseCode = ShareResponse::kSuccess;
            response.data.emplace_back(platform, "");
            response.message = "share succeeded";
            break;
        case Outcome::Failure:
            response.responseCode = ShareResponse::kFailed;
            response.message = "share failed";
            break;
        case Outcome::Cancel:
            response.responseCode = ShareResponse::kCancelled;
            response.message = "share cancelled";
            break;
    }
    if (outcome != Outcome::Cancel)
        showFinishNotice(sheets_.back().owner, outcome == Outcome::Success ? kSharedNotice : kShareFailedNotice);
    if (auto d = sheets_.back().delegate.lock()) d->shareDidFinish(response);
    return true;
}

bool ShareService::isSignInPlatform(const std::string& platform) { return platform == "qq" || platform == "sina"; }

bool ShareService::signIn(const std::string& platform, const std::shared_ptr<ViewController>& presenter,
                          SignInCompletion completion) {
    if (!isSignInPlatform(platform)) return false;
    // The earlier completion runs with 5010 before the new sign-in is recorded.
    if (isSignInOpen()) finishSignIn(ShareResponse::kCancelled);
    signIns_.push_back(SignIn{platform, presenter});
    // A null completion becomes a no-op, so isSignInOpen stays true until finishSignIn.
    signInCompletion_ = completion ? std::move(completion) : [](const ShareResponse&) {};
    return true;
}

bool ShareService::finishSignIn(int responseCode, const std::optional<SocialAccount>& account) {
    if (!signInCompletion_ || signIns_.empty()) return false;
    const std::string platform = signIns_.back().platform;
    // A success without an account keeps nothing; a success with one replaces the platform's
    // earlier account.
    if (responseCode == ShareResponse::kSuccess && account) accounts_[platform] = *account;
    ShareResponse response;
    response.responseCode = responseCode;
    if (responseCode == ShareResponse::kSuccess) response.data.emplace_back(platform, "");
    // Taken out first: the completion may open the next sign-in.
    auto completion = std::move(signInCompletion_);
    signInCompletion_ = nullptr;
    completion(response);
    return true;
}

std::optional<SocialAccount> ShareService::account(const std::string& platform) const {
    auto it = accounts_.find(platform);
    if (it == accounts_.end()) return std::nullopt;
    return it->second;
}

// Replaces every field with a fresh instance; the private constructor is reachable from inside the
// class.
void ShareService::resetForTesting() { *this = ShareService(); }

}  // namespace norvi
