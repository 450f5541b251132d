#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

namespace norvi {

class Button;
class FDAlertView;
class Image;
class ImageView;
class Label;

// Told when the panel closes, and (optional, returns whether answered) which button was pressed.
class FDAlertViewDelegate {
public:
    virtual ~FDAlertViewDelegate() = default;
    virtual void hideAlertView() = 0;
    virtual bool alertViewClickedButtonAtIndex(FDAlertView&, std::int64_t /*buttonIndex*/) { return false; }
};

// The client's own modal panel: a full-screen layer with a dimmed backdrop and, centred on it, either a
// caller's content view or a small form of title, icon, message and a row of buttons.
class FDAlertView : public View {
public:
    // An empty panel (backdrop only), for a caller's content view.
    FDAlertView();
    // A panel with the form built at once.
    FDAlertView(const std::optional<std::string>& title, std::shared_ptr<Image> icon,
                const std::optional<std::string>& message, std::weak_ptr<FDAlertViewDelegate> delegate,
                std::vector<std::string> buttonTitles);
    std::string className() const override { return "FDAlertView"; }

    // Centres the view on the panel; unless isCloseTapGesture, a backdrop tap now closes the panel.
    void setContentView(const std::shared_ptr<View>& view);
    void setTitle(const std::optional<std::string>& title);
    void setIcon(std::shared_ptr<Image> icon);
    void setMessage(const std::optional<std::string>& message);
    // A given colour replaces the label's colour; a size above 0 replaces its font by the system font.
    void setTitleColor(const std::optional<Color>& color, double fontSize);
    void setMessageColor(const std::optional<Color>& color, double fontSize);
    void setButtonTitleColor(const std::optional<Color>& color, double fontSize, std::size_t index);

    // Puts the panel on the key window's topmost view (nothing when the window has none) and fades the
    // backdrop in; hide tells the delegate, fades the backdrop out and takes the panel away at once.
    void show();
    void hide();
    void buttonWithPressed(Button& button);

    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    bool isCloseTapGesture() const { return isCloseTapGesture_; }
    void setIsCloseTapGesture(bool v) { isCloseTapGesture_ = v; }
    std::shared_ptr<FDAlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FDAlertViewDelegate> d) { delegate_ = std::move(d); }
    const std::optional<std::string>& title() const { return title_; }
    const std::shared_ptr<Image>& icon() const { return icon_; }
    const std::optional<std::string>& message() const { return message_; }
    const std::vector<std::string>& buttonTitleArray() const { return buttonTitleArray_; }
    const std::vector<std::shared_ptr<Button>>& buttonArray() const { return buttonArray_; }
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    const std::shared_ptr<ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& messageLabel() const { return messageLabel_; }

private:
    void initContentView();
    void centreContent();

    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> contentView_;
    bool isCloseTapGesture_ = false;
    bool tapInstalled_ = false;
    std::weak_ptr<FDAlertViewDelegate> delegate_;
    std::optional<std::string> title_;
    std::shared_ptr<Image> icon_;
    std::optional<std::string> message_;
    std::vector<std::string> buttonTitleArray_;
    std::vector<std::shared_ptr<Button>> buttonArray_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<ImageView> iconImageView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> messageLabel_;
};

}  // namespace norvi
