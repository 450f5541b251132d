#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "account/AccountCenterHost.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class AccountCenter;
class AccountCenterSections;
class Label;
class LoginOutDelegate;
class ProgressHUD;
class TableView;

// The account centre ("我"), root of the shell's account tab. Each time it comes into view it asks for the
// signed-in user's summary, or pushes the sign-in screen when nobody is signed in. The head row shows the
// summary and leads to the avatar change, the vouchers, the discount coupons and the account settings; the
// rows below open the order lists, collections, events, lucky draws, comments, the affiliate centre (where
// the server runs one) and the cart; "更多" opens the More screen.
//
// The avatar: a choice between camera and photo library, the picked photo shrunk to a small square JPEG
// (AvatarReduction), written to the upload file and posted a moment later on the screen's action request
// object, so that the summary reloads that come and go meanwhile never cancel it.
class AccountCenterController : public ViewController,
                                public HttpDelegate,
                                public ScrollViewDelegate,
                                public AccountCenterHost,
                                public ActionSheetDelegate,
                                public ImagePickerControllerDelegate {
public:
    // The pause between the overlay coming up and the upload being sent.
    static constexpr double kUploadDelay = 0.8;
    // From this vertical offset on, the table's bottom inset is pulled in.
    static constexpr double kInsetOffset = 10;
    static constexpr const char* kUploadFile = "image_head.jpg";

    AccountCenterController();
    ~AccountCenterController() override;
    std::string className() const override { return "AccountCenterController"; }

    std::shared_ptr<LoginOutDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LoginOutDelegate> d) { delegate_ = std::move(d); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void loadNetData();
    void uploadAvatar();
    void nextBtnAction();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // AccountCenterHost: the head row.
    void goMyCoupon() override;
    void goMyYouhui() override;
    void goUserCenter() override;
    void changeHeadImg() override;
    // Rows 1 to 8 by their section number; any other text does nothing.
    void goItemDetail(const std::string& rowStr) override;
    // The affiliate centre, pushed.
    void setupViewControllers();

    void clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) override;
    void didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) override;
    void imagePickerControllerDidCancel(ImagePickerController& picker) override;
    void scrollViewDidScroll(ScrollView& scrollView) override;

    const AccountCenter& accountCenter() const { return *accountCenter_; }
    const std::shared_ptr<Label>& commentCountLabel() const { return commentCountLabel_; }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    // The side of the last avatar drawn, and its JPEG.
    double headImgWH() const { return headImgWH_; }
    const std::vector<std::uint8_t>& headImgData() const { return headImgData_; }
    const std::shared_ptr<ProgressHUD>& HUD() const { return HUD_; }
    bool isUploadPending() const { return uploadCall_.isPending(); }
    ScreenRequests& requests() { return requests_; }

private:
    void applySummary(const nlohmann::json& reply);
    void applyUpload(const nlohmann::json& reply);
    void signOutHere(const nlohmann::json& reply);
    void hideUploadOverlay();
    void push(const std::shared_ptr<ViewController>& screen);

    std::weak_ptr<LoginOutDelegate> delegate_;
    std::shared_ptr<TableView> tableView_;
    std::unique_ptr<AccountCenterSections> sections_;
    std::shared_ptr<AccountCenter> accountCenter_;
    std::shared_ptr<Label> commentCountLabel_;
    ScreenRequests requests_;
    std::shared_ptr<ProgressHUD> HUD_;
    std::shared_ptr<ActionSheet> sheet_;
    double headImgWH_ = 0;
    std::vector<std::uint8_t> headImgData_;
    DelayedCall uploadCall_;
};

}  // namespace norvi
