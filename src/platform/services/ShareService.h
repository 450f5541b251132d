#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvi {

class Image;
class ViewController;

// The result of a share, as the share sheet reports it.
struct ShareResponse {
    static constexpr int kSuccess = 200;
    static constexpr int kFailed = 510;
    static constexpr int kCancelled = 5010;
    int responseCode = kSuccess;
    // Target name -> detail, in the order the service gives them (one entry: the target shared to).
    std::vector<std::pair<std::string, std::string>> data;
    std::string message;
};

// An external account as the social service keeps it after a sign-in on that platform.
struct SocialAccount {
    std::string usid;  // the account's id on the platform
    std::string accessToken;
    std::string userName;
};

class ShareSheetDelegate {
public:
    virtual ~ShareSheetDelegate() = default;
    // Whether a tap on a target shares at once (no edit page).
    virtual bool shareSheetSharesAtOnce() { return false; }
    virtual void shareDidFinish(const ShareResponse&) {}
};

// The social share service: its registrations and every share sheet the client opened are recorded;
// a test or the console ends the open sheet with finishShare(). As the service's own sheet does, a share
// that went out or failed leaves a short notice ("分享成功", "分享失败") on the window of the sheet's screen
// for kFinishNoticeSeconds; a cancelled one shows nothing.
//
// Its sign-in part: signIn() opens the platform's sign-in over the presenting screen and records it; a test or
// the console ends it with finishSignIn(), which on the code 200 keeps the account under the platform's name
// (account()) before the completion runs.
//
// handleOpenURL answers YES for the addresses the registered channels return with: the scheme is the
// WeChat app id, or "tencent" followed by the QQ app id (compared case-insensitively); every address is
// recorded.
class ShareService {
public:
    struct Channel {
        std::string appId;
        std::string secret;  // WeChat app secret / QQ app key
        std::string url;
    };
    struct Sheet {
        std::weak_ptr<ViewController> owner;
        std::string appKey;
        std::string text;
        std::shared_ptr<Image> image;
        std::vector<std::string> platforms;
        std::weak_ptr<ShareSheetDelegate> delegate;
        bool sharesAtOnce = false;  // the delegate's answer when the sheet opened
        // The item's address that goes out with the share: the one the WeChat registration carried when the
        // sheet opened, else the QQ registration's ("" when neither has one).
        std::string link;
    };

    // The service's fixed single-sign-on redirect address for Sina Weibo.
    static const char* const kSinaSsoRedirectURL;
    // The notices after a share, and how long they stay.
    static const char* const kSharedNotice;
    static const char* const kShareFailedNotice;
    static constexpr double kFinishNoticeSeconds = 1.5;

    static ShareService& shared();

    void setAppKey(const std::string& key) { appKey_ = key; }
    void setWeChat(const std::string& appId, const std::string& appSecret, const std::string& url) {
        weChat_ = Channel{appId, appSecret, url};
    }
    void setQQ(const std::string& appId, const std::string& appKey, const std::string& url) {
        qq_ = Channel{appId, appKey, url};
    }
    void setQQSupportWebView(bool v) { qqSupportWebView_ = v; }
    void setSinaSsoRedirect(const std::string& url) { sinaRedirect_ = url; }
    bool handleOpenURL(const std::string& url);

    void presentShareSheet(const std::shared_ptr<ViewController>& owner, const std::string& appKey,
                           const std::string& text, std::shared_ptr<Image> image, std::vector<std::string> platforms,
                           std::weak_ptr<ShareSheetDelegate> delegate);

    const std::string& appKey() const { return appKey_; }
    const std::optional<Channel>& weChat() const { return weChat_; }
    const std::optional<Channel>& qq() const { return qq_; }
    bool qqSupportsWebView() const { return qqSupportWebView_; }
    const std::optional<std::string>& sinaSsoRedirect() const { return sinaRedirect_; }
    const std::vector<std::string>& handledURLs() const { return handled_; }
    // Every sheet opened, in order; the last one is the open sheet until finishShare.
    const std::vector<Sheet>& sheets() const { return sheets_; }
    bool isSheetOpen() const { return sheetOpen_; }

    // Ends the open sheet: the notice shows (success, failure), then the delegate (if still there) gets the
    // response, at once. For success the response data names the target. Answers whether a sheet was open.
    enum class Outcome { Success, Failure, Cancel };
    bool finishShare(Outcome outcome, const std::string& platform = "");

    // The platforms that sign in: "qq" and "sina".
    static bool isSignInPlatform(const std::string& platform);
    using SignInCompletion = std::function<void(const ShareResponse&)>;
    struct SignIn {
        std::string platform;
        std::weak_ptr<ViewController> presenter;
    };
    // Opens the platform's sign-in within the presenting screen (an open one is ended as cancelled first).
    // False, and nothing opens, for a platform that does not sign in.
    bool signIn(const std::string& platform, const std::shared_ptr<ViewController>& presenter,
                SignInCompletion completion);
    // Every sign-in opened, in order; the last one is open until finishSignIn.
    const std::vector<SignIn>& signIns() const { return signIns_; }
    bool isSignInOpen() const { return static_cast<bool>(signInCompletion_); }
    // Ends the open sign-in with the response code; with 200 the account (when given) is kept for the platform
    // first. The completion runs at once. Answers whether a sign-in was open.
    bool finishSignIn(int responseCode, const std::optional<SocialAccount>& account = std::nullopt);
    // The account kept for the platform by its last successful sign-in.
    std::optional<SocialAccount> account(const std::string& platform) const;

    void resetForTesting();

private:
    ShareService() = default;

    std::string appKey_;
    std::optional<Channel> weChat_;
    std::optional<Channel> qq_;
    bool qqSupportWebView_ = false;
    std::optional<std::string> sinaRedirect_;
    std::vector<std::string> handled_;
    std::vector<Sheet> sheets_;
    bool sheetOpen_ = false;
    std::vector<SignIn> signIns_;
    SignInCompletion signInCompletion_;
    std::map<std::string, SocialAccount> accounts_;
};

}  // namespace norvi
