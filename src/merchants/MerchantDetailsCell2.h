#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class Merchant;
class MerchantDetailsCell2Delegate;
class View;
class WebView;

// The store description row, 210 points high: a white panel under a 10-point gap with the title "门店简介",
// a 120-point window onto the description (the server's HTML, cut off at the window's edge) and the button
// "查看更多门店简介", which the delegate hears. A store without a description gets a 10-point row with no
// panel; hosts leave that row out.
class MerchantDetailsCell2 : public TableViewCell {
public:
    static constexpr double kRowHeight = 210;
    static constexpr double kEmptyHeight = 10;
    static constexpr double kPreviewHeight = 120;

    explicit MerchantDetailsCell2(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "MerchantDetailsCell2"; }

    // Loads the store's brief into the preview as HTML without a base address. The flag is kept only.
    void setCellContent(const Merchant& merchant, bool isWebViewDidFinishLoad);
    // The button's action: the delegate, when one is set, hears checkMerchantDiscrible.
    void checkMerchantDiscribleAction();

    std::shared_ptr<MerchantDetailsCell2Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MerchantDetailsCell2Delegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<ImageView>& icoImg() const { return icoImg_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<WebView>& myWebView() const { return myWebView_; }
    const std::shared_ptr<Button>& moreButton() const { return moreButton_; }
    bool isWebViewDidFinishLoad() const { return isWebViewDidFinishLoad_; }

private:
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<ImageView> icoImg_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<WebView> myWebView_;
    std::shared_ptr<Button> moreButton_;
    bool isWebViewDidFinishLoad_ = false;
    std::weak_ptr<MerchantDetailsCell2Delegate> delegate_;
};

}  // namespace norvi
