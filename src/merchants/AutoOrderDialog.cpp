/*
 * Builds and runs the self-service order dialog. make uses the private constructor and only then
 * builds the views, because the button callbacks capture weak_from_this, which is empty until a
 * shared_ptr owns the dialog. The dim overlay holds a clear full-size button that closes the
 * dialog, and above it the white panel with the title, the description and the amount block.
 * setAutoOrderFrame stacks the block under the measured description and sizes the panel to it.
 * open puts the overlay on the host and freezes the table; closing and confirming report to the
 * weakly held delegate. The dialog owns its views and only watches the host, the table and the
 * delegate.
 */
#include "merchants/AutoOrderDialog.h"

#include <algorithm>

#include "core/NorviMessage.h"
#include "merchants/AutoOrderDialogDelegate.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kOrderPanelCorner = 5;
constexpr double kOrderTitleTop = 10;
constexpr double kOrderTextInset = 3;
constexpr double kOrderBlockGap = 10;
constexpr double kOrderPanelBottomGap = 5;
// The buttons: half the panel less 50 wide, the second from half the panel plus 20.
constexpr double kOrderButtonWidth = AutoOrderDialog::kPanelWidth / 2 - 50;
constexpr double kOrderButtonTop = 75;

// Compares against '0'..'9' directly, so non-ASCII bytes and negative char values are rejected.
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::shared_ptr<Button> makeOrderButton(const Rect& frame, const char* title, const char* background) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(std::string(title), ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(14));
    button->setBackgroundImage(Image::named(background), ControlState::Normal);
    return button;
}

}  // namespace

// Worked cases: "12.50" splits into "12" and "50" and passes; ".5" fails on the empty whole part;
// "5." fails on the empty cents; "1.234" fails on three decimals; "0.00" passes the shape checks
// but has no digit from 1 to 9.
bool AutoOrderDialog::isOrderAmount(const std::string& text) {
    const std::size_t point = text.find('.');
    // With no point, substr(0, npos) takes the whole text and the cents stay empty.
    const std::string whole = text.substr(0, point);
    const std::string cents = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isAsciiDigit)) return false;
    if (point != std::string::npos &&
        (cents.empty() || cents.size() > 2 || !std::all_of(cents.begin(), cents.end(), isAsciiDigit)))
        return false;
    // Positive: some digit is not a zero.
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

std::shared_ptr<AutoOrderDialog> AutoOrderDialog::make(const std::shared_ptr<View>& hostView,
                                                       std::weak_ptr<TableView> table, double fieldCornerRadius) {
    // The constructor is private, so make_shared cannot reach it; build runs afterwards because
    // weak_from_this needs the owning pointer.
    std::shared_ptr<AutoOrderDialog> dialog(new AutoOrderDialog(hostView, std::move(table)));
    // With no host view, the overlay takes the screen's height instead.
    dialog->build(hostView ? hostView->frame().height() : Screen::main().bounds().height(), fieldCornerRadius);
    return dialog;
}

AutoOrderDialog::AutoOrderDialog(const std::shared_ptr<View>& hostView, std::weak_ptr<TableView> table)
    : hostView_(hostView), table_(std::move(table)) {}

// The overlay is a subview of the host, so without this the host would keep showing it after the
// dialog is gone.
AutoOrderDialog::~AutoOrderDialog() {
    if (autoOrderBottomView_) autoOrderBottomView_->removeFromSuperview();
}

void AutoOrderDialog::build(double hostHeight, double fieldCornerRadius) {
    const Screen& screen = Screen::main();
    const double W = screen.bounds().width();
    // Weak captures keep the buttons, which the dialog's own views hold, from keeping the dialog
    // alive.
    std::weak_ptr<AutoOrderDialog> weakSelf = weak_from_this();

    // The overlay's height is fixed here; later changes to the host's size do not reach it.
    autoOrderBottomView_ = std::make_shared<View>(Rect(0, 0, W, hostHeight));
    autoOrderBottomView_->setBackgroundColor(Color(50 / 255.0, 50 / 255.0, 50 / 255.0, 0.5));

    // Added before the panel, so the panel lies above it and only taps outside the panel close the
    // dialog.
    autoOrderBottomBtn_ = std::make_shared<Button>(autoOrderBottomView_->bounds());
    autoOrderBottomBtn_->setBackgroundColor(Color::clear());
    autoOrderBottomBtn_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->removeAutoOrderBottomView();
        },
        ControlEvent::TouchUpInside);
    autoOrderBottomView_->addSubview(autoOrderBottomBtn_);

    // Centred once, in the application frame less the bars; later layouts keep this top.
    const Rect app = screen.applicationFrame();
    // Worked example: in a 320 by 460 application frame, x = 160 - 130 = 30 and y = (460 - 64) / 2
    // - 150 = 48.
    autoOrderTopView_ =
        std::make_shared<View>(Rect(app.width() / 2 - kPanelWidth / 2, (app.height() - 64) / 2 - kPanelFirstHeight / 2,
                                    kPanelWidth, kPanelFirstHeight));
    autoOrderTopView_->setBackgroundColor(Color::white());
    autoOrderTopView_->setCornerRadius(kOrderPanelCorner);
    autoOrderBottomView_->addSubview(autoOrderTopView_);

    autoOrderTitleLabel_ = homerow::makeLabel(Rect(kOrderTextInset, kOrderTitleTop, kDescribeWidth, 21), 15,
                                              Color::gray(0.24), TextAlignment::Center);
    autoOrderTopView_->addSubview(autoOrderTitleLabel_);

    // Starts at height 0; setAutoOrderFrame gives it its measured, capped height.
    autoOrderDescribeLabel_ =
        homerow::makeLabel(Rect(kOrderTextInset, kDescribeTop, kDescribeWidth, 0), 13, Color::gray(0.4));
    autoOrderDescribeLabel_->setNumberOfLines(0);
    autoOrderTopView_->addSubview(autoOrderDescribeLabel_);

    buildAmountBlock(fieldCornerRadius);
    // Lays the panel out once so a new dialog is already consistent; hosts call it again after
    // setDescribe.
    setAutoOrderFrame();
}

void AutoOrderDialog::buildAmountBlock(double fieldCornerRadius) {
    std::weak_ptr<AutoOrderDialog> weakSelf = weak_from_this();
    // Its y of 0 is only a start; setAutoOrderFrame moves the block under the description.
    autoOrderView_ = std::make_shared<View>(Rect(0, 0, kPanelWidth, kBlockHeight));
    autoOrderView_->setBackgroundColor(Color::clear());
    autoOrderTopView_->addSubview(autoOrderView_);

    autoOrderView_->addSubview(homerow::makeLine(Rect(0, 0, kPanelWidth, 0.5)));
    auto prompt = homerow::makeLabel(Rect(30, 20, 100, 21), 14, Color::gray(0.4));
    prompt->setText(kAmountPrompt);
    autoOrderView_->addSubview(prompt);

    // Nothing clears the field, so its text is kept from one opening to the next.
    autoOrderMoney_ = std::make_shared<TextField>(Rect(140, 18, 80, 25));
    autoOrderMoney_->setCornerRadius(fieldCornerRadius);
    autoOrderMoney_->setBorderWidth(0.5);
    autoOrderMoney_->setBorderColor(Color::gray(0.7));
    autoOrderMoney_->setFont(Font::systemFont(13));
    autoOrderMoney_->setKeyboardType(KeyboardType::NumbersAndPunctuation);
    autoOrderView_->addSubview(autoOrderMoney_);

    autoOrderView_->addSubview(homerow::makeLine(Rect(0, 60, kPanelWidth, 0.5)));

    // With the 260-point panel each button is 80 wide: "确定" spans 30 to 110 and "取消" 150 to 230,
    // leaving 40 between them and 30 on each side.
    autoOrderConfirm_ = makeOrderButton(Rect(30, kOrderButtonTop, kOrderButtonWidth, 30), "确定", "ico_confirm");
    autoOrderConfirm_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->placeOrderAction();
        },
        ControlEvent::TouchUpInside);
    autoOrderView_->addSubview(autoOrderConfirm_);

    autoOrderCancel_ =
        makeOrderButton(Rect(kPanelWidth / 2 + 20, kOrderButtonTop, kOrderButtonWidth, 30), "取消", "ico_cancel");
    autoOrderCancel_->addTarget(
        [weakSelf](Control&) {
            if (auto self = weakSelf.lock()) self->removeAutoOrderBottomView();
        },
        ControlEvent::TouchUpInside);
    autoOrderView_->addSubview(autoOrderCancel_);
}

void AutoOrderDialog::setTitle(const std::string& title) { autoOrderTitleLabel_->setText(title); }

void AutoOrderDialog::setDescribe(const std::string& describe) { autoOrderDescribeLabel_->setText(describe); }

// Worked example: a description measuring 200 is capped at 130, so the label spans 36 to 166, the
// block starts at 176 and ends at 296, and the panel is 301 high. Only the heights and the block's
// y change.
void AutoOrderDialog::setAutoOrderFrame() {
    const double measured =
        TextMetrics::sizeOf(autoOrderDescribeLabel_->text(), autoOrderDescribeLabel_->font(), kDescribeWidth).height;
    homerow::setHeight(*autoOrderDescribeLabel_, std::min(measured, kDescribeMaxHeight));

    Rect block = autoOrderView_->frame();
    block.origin.y = autoOrderDescribeLabel_->frame().maxY() + kOrderBlockGap;
    autoOrderView_->setFrame(block);

    homerow::setHeight(*autoOrderTopView_, block.maxY() + kOrderPanelBottomGap);
}

void AutoOrderDialog::open() {
    if (auto table = table_.lock()) {
        // Scrolls to row 0 of the first section that has rows; a table with only empty sections is
        // not scrolled but is still frozen.
        for (int section = 0; section < table->numberOfSections(); ++section) {
            if (table->numberOfRowsInSection(section) > 0) {
                table->scrollToRowAtIndexPath(IndexPath(section, 0), TableView::ScrollPosition::Top, true);
                break;
            }
        }
        table->setScrollEnabled(false);
    }
    // The overlay is attached only if the host view still exists.
    if (auto host = hostView_.lock()) host->addSubview(autoOrderBottomView_);
}

void AutoOrderDialog::removeAutoOrderBottomView() {
    // Holds the dialog for the whole call, since the delegate's callback may drop the host's last
    // reference to it.
    auto keep = shared_from_this();
    // The keyboard goes before the overlay is taken off.
    autoOrderMoney_->resignFirstResponder();
    autoOrderBottomView_->removeFromSuperview();
    if (auto table = table_.lock()) table->setScrollEnabled(true);
    if (auto d = delegate()) d->autoOrderClosed();
}

void AutoOrderDialog::placeOrderAction() {
    auto keep = shared_from_this();
    // The text is checked exactly as typed, with no trimming, so " 12" is refused.
    const std::string money = autoOrderMoney_->text();
    if (!isOrderAmount(money)) {
        // The dialog stays open after the toast, so the user can correct the amount.
        NorviMessage::alertMesssageNoBtn(kAmountPrompt, hostView_.lock());
        return;
    }
    // Confirming does not close the dialog; that is left to the delegate.
    if (auto d = delegate()) d->autoOrderConfirmed(money);
}

// The dialog counts as open exactly while the overlay has a superview.
bool AutoOrderDialog::isOpen() const { return autoOrderBottomView_->superview() != nullptr; }

}  // namespace norvi
