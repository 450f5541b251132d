/*
 * Builds and runs a full-screen modal layer. The constructors make a clear view over the main
 * screen's bounds with a black backdrop; the form constructor stores title, icon, message,
 * delegate and button titles, then lays out a white card. Each title, icon or message setter
 * rebuilds the whole card, so colour and font tweaks must come after it. A button press walks up
 * to the panel, reports the button's index to the delegate and hides. show hangs the panel on the
 * key window's topmost view and fades the backdrop in; hide tells the delegate and removes the
 * panel.
 */
#include "widgets/FDAlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

const Color kSeparator = Color::rgb(218, 218, 222);
constexpr double kMessageLineSpacing = 5;

// The size of wrapped text, raised to whole points; lineSpacing is added between lines.
Size measure(const std::string& text, const Font& font, double width, double lineSpacing = 0) {
    // The wrapped size with no line spacing; the line count below is estimated from it.
    Size s = TextMetrics::sizeOf(text, font, width);
    if (lineSpacing > 0 && s.height > 0) {
        // Example: a height of 43 with a line height of 14.3 rounds to 3 lines, so 2 gaps of 5 add
        // 10, giving 53.
        double lines = std::round(s.height / font.lineHeight());
        s.height += (lines - 1) * lineSpacing;
    }
    // Caps the height at 2000 before rounding up, so a very long text yields at most a 2000-point
    // box.
    return Size(std::ceil(s.width), std::ceil(std::min(s.height, 2000.0)));
}

}  // namespace

// The backdrop starts fully opaque black; show sets its alpha to 0 before fading it to 0.6.
FDAlertView::FDAlertView() : View(Screen::main().bounds()) {
    setBackgroundColor(Color::clear());
    backgroundView_ = std::make_shared<View>(bounds());
    backgroundView_->setBackgroundColor(Color::black());
    addSubview(backgroundView_);
}

FDAlertView::FDAlertView(const std::optional<std::string>& title, std::shared_ptr<Image> icon,
                         const std::optional<std::string>& message, std::weak_ptr<FDAlertViewDelegate> delegate,
                         std::vector<std::string> buttonTitles)
    : FDAlertView() {
    // Every field is set before initContentView, which reads all of them.
    title_ = title;
    icon_ = std::move(icon);
    message_ = message;
    delegate_ = std::move(delegate);
    buttonTitleArray_ = std::move(buttonTitles);
    initContentView();
}

void FDAlertView::centreContent() {
    // Does nothing before there is content; the centre is half the panel's own width and height.
    if (!contentView_) return;
    contentView_->setCenter(Point(frame().width() / 2, frame().height() / 2));
}

void FDAlertView::setContentView(const std::shared_ptr<View>& view) {
    // The tap is installed at most once; setting isCloseTapGesture later does not remove a tap
    // that is already installed.
    if (!isCloseTapGesture_ && !tapInstalled_) {
        tapInstalled_ = true;
        View* self = this;
        // The tap closes the panel only when the gesture's view still sits directly on this panel.
        backgroundView_->addGestureRecognizer(
            std::make_shared<GestureRecognizer>(GestureRecognizer::Kind::Tap, [self](GestureRecognizer& g) {
                // The backdrop belongs to the panel, so the panel is alive while its gesture fires.
                if (g.view() && g.view()->superviewPointer() == self) static_cast<FDAlertView*>(self)->hide();
            }));
    }
    // The old content leaves only when it is a different view; setting null clears the content.
    if (contentView_ && contentView_ != view) contentView_->removeFromSuperview();
    contentView_ = view;
    if (!view) return;
    centreContent();
    addSubview(view);
}

void FDAlertView::initContentView() {
    if (contentView_) contentView_->removeFromSuperview();
    const double W = frame().width();
    // The card is 280/320 of the panel width: 375 gives about 328.1.
    const double CW = W * 280 / 320;
    // Starts with the 20-point margin above the title block.
    double height = 20;
    contentView_ = std::make_shared<View>();
    contentView_->setBackgroundColor(Color::white());
    contentView_->setCornerRadius(5);
    contentView_->setClipsToBounds(true);

    // Title block: icon and title side by side, centred.
    const double iconW = icon_ ? 20 : 0, iconH = icon_ ? 20 : 0;
    const Font titleFont = Font::systemFont(14);
    const std::string title = title_.value_or("");
    // Leaves room for the icon and 35 points of margin: with CW 280 and an icon, the title wraps
    // at 225.
    Size titleSize = measure(title, titleFont, CW - (iconW + 35));
    titleView_ = std::make_shared<View>();
    // Old views are dropped, so each rebuild makes fresh labels and discards earlier colour or
    // font changes.
    iconImageView_.reset();
    titleLabel_.reset();
    if (icon_) {
        iconImageView_ = std::make_shared<ImageView>(Rect(0, 0, 20, 20));
        iconImageView_->setImage(icon_);
        titleView_->addSubview(iconImageView_);
    }
    if (!title.empty()) {
        titleLabel_ = std::make_shared<Label>(Rect(iconW + 5, 1, titleSize.width, titleSize.height));
        titleLabel_->setText(title);
        titleLabel_->setTextColor(Color::gray(28.0 / 255.0));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        titleLabel_->setFont(titleFont);
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
        titleView_->addSubview(titleLabel_);
    }
    // The icon, a 5-point gap and the title form one block, centred across the card 20 points from
    // its top.
    const double blockW = titleSize.width + iconW + 5;
    const double blockH = std::max(iconH, titleSize.height);
    titleView_->setFrame(Rect((CW - blockW) / 2, 20, blockW, blockH));
    contentView_->addSubview(titleView_);
    height += blockH;
    // below tracks the bottom of the last block, so the next one is placed 20 points under it.
    double below = titleView_->frame().maxY();

    messageLabel_.reset();
    if (message_) {
        const Font messageFont = Font::systemFont(12);
        // 30 points of inset on each side of the message.
        Size m = measure(*message_, messageFont, CW - 60, kMessageLineSpacing);
        messageLabel_ = std::make_shared<Label>(Rect(30, below + 20, std::max(CW - 60, m.width), m.height));
        messageLabel_->setText(*message_);
        messageLabel_->setTextColor(Color::gray(120.0 / 255.0));
        messageLabel_->setFont(messageFont);
        messageLabel_->setTextAlignment(TextAlignment::Center);
        messageLabel_->setNumberOfLines(0);
        contentView_->addSubview(messageLabel_);
        // Adds the message height and the 20-point gap above it.
        height += m.height + 20;
        below = messageLabel_->frame().maxY();
    }

    buttonArray_.clear();
    if (!buttonTitleArray_.empty()) {
        // 65 is the 20-point gap, the 1-point line and the 44-point buttons.
        height += 65;
        auto line = std::make_shared<View>(Rect(0, below + 20, CW, 1));
        line->setBackgroundColor(kSeparator);
        contentView_->addSubview(line);
        const double count = static_cast<double>(buttonTitleArray_.size());
        // The buttons split the width equally: a 280 card with 2 buttons gives 140 each.
        const double bw = CW / count;
        const double by = line->frame().maxY();
        for (std::size_t i = 0; i < buttonTitleArray_.size(); ++i) {
            auto button = std::make_shared<Button>(Rect(bw * static_cast<double>(i), by, bw, 44));
            button->setTitle(buttonTitleArray_[i], ControlState::Normal);
            button->titleLabel()->setFont(Font::systemFont(16));
            button->setTitleColor(Color::rgb(70, 130, 180), ControlState::Normal);
            button->addTarget(
                [](Control& sender) {
                    // Finds the panel by walking up from the button, so the handler holds no
                    // pointer to it; a button no longer under a panel does nothing.
                    for (View* v = sender.superviewPointer(); v; v = v->superviewPointer()) {
                        if (auto* panel = dynamic_cast<FDAlertView*>(v)) {
                            panel->buttonWithPressed(static_cast<Button&>(sender));
                            return;
                        }
                    }
                },
                ControlEvent::TouchUpInside);
            contentView_->addSubview(button);
            buttonArray_.push_back(button);
            // Dividers go only between buttons, at each later button's left edge.
            if (i > 0) {
                auto divider = std::make_shared<View>(Rect(bw * static_cast<double>(i), by, 1, 44));
                divider->setBackgroundColor(kSeparator);
                contentView_->addSubview(divider);
            }
        }
    }
    // The frame is set at the origin first; centreContent then moves it to the middle.
    contentView_->setFrame(Rect(0, 0, CW, height));
    centreContent();
    addSubview(contentView_);
}

// Rebuilds the card, so any earlier setTitleColor, setMessageColor or setButtonTitleColor change
// is lost.
void FDAlertView::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    initContentView();
}

void FDAlertView::setIcon(std::shared_ptr<Image> icon) {
    icon_ = std::move(icon);
    initContentView();
}

void FDAlertView::setMessage(const std::optional<std::string>& message) {
    message_ = message;
    initContentView();
}

void FDAlertView::setTitleColor(const std::optional<Color>& color, double fontSize) {
    // With no title label (an empty or absent title), the call does nothing.
    if (!titleLabel_) return;
    if (color) titleLabel_->setTextColor(*color);
    if (fontSize > 0) titleLabel_->setFont(Font::systemFont(fontSize));
}

void FDAlertView::setMessageColor(const std::optional<Color>& color, double fontSize) {
    if (!messageLabel_) return;
    if (color) messageLabel_->setTextColor(*color);
    if (fontSize > 0) messageLabel_->setFont(Font::systemFont(fontSize));
}

void FDAlertView::setButtonTitleColor(const std::optional<Color>& color, double fontSize, std::size_t index) {
    // An index past the last button is ignored.
    if (index >= buttonArray_.size()) return;
    auto& button = buttonArray_[index];
    if (color) button->setTitleColor(*color, ControlState::Normal);
    if (fontSize > 0) button->titleLabel()->setFont(Font::systemFont(fontSize));
}

void FDAlertView::buttonWithPressed(Button& button) {
    // Holds the panel while the delegate and hide run, since hide takes the panel off its
    // superview.
    auto keep = weak_from_this().lock();
    // The pressed button's own position, also when two buttons share a title.
    for (std::size_t i = 0; i < buttonArray_.size(); ++i) {
        // Matches by identity, not by title.
        if (buttonArray_[i].get() == &button) {
            if (auto d = delegate()) d->alertViewClickedButtonAtIndex(*this, static_cast<std::int64_t>(i));
            break;
        }
    }
    // Hides whether or not a delegate exists or answered.
    hide();
}

void FDAlertView::show() {
    // hide hides the content, so it is shown again here for a later show.
    if (contentView_) contentView_->setHidden(false);
    auto window = Application::shared().keyWindow();
    // Without a key window or any view on it, nothing is shown and the backdrop is left untouched.
    if (!window || window->subviews().empty()) return;
    auto top = window->subviews().back();
    // Needs the panel to be owned by a shared_ptr.
    top->addSubview(shared_from_this());
    backgroundView_->setAlpha(0);
    auto backdrop = backgroundView_;
    View::animate(0.35, [&] { backdrop->setAlpha(0.6); });
}

void FDAlertView::hide() {
    auto keep = weak_from_this().lock();
    // The delegate hears of the close before the content is hidden and the panel is removed.
    if (auto d = delegate()) d->hideAlertView();
    if (contentView_) contentView_->setHidden(true);
    auto backdrop = backgroundView_;
    View::animate(0.35, [&] { backdrop->setAlpha(0); });
    // Removal is immediate and does not wait for the fade.
    removeFromSuperview();
}

}  // namespace norvi
