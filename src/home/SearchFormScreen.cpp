/*
 * Builds the shared search-form view and the choice-button grid both search screens use.
 * addSeparator and createBtn add to the view loadView sets, and subclasses call them from
 * viewDidLoad. Taps reach the screen through weak pointers, so a tap after the screen is gone does
 * nothing. A choice tap goes through onActionClick, which leaves only the pressed button selected
 * and hands its tag to the subclass's chose().
 */
#include "home/SearchFormScreen.h"

#include "core/NorviMessage.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {

constexpr double kButtonHeight = 35;
constexpr double kColumnGap = 15;
constexpr double kRowGap = 16;

}  // namespace

void SearchFormScreen::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());

    // The field runs from x 20 to width minus 80, leaving room for the 50-wide button at width
    // minus 70; on a 320 screen the field ends at 240 and the button spans 250 to 300.
    searchTF_ = std::make_shared<TextField>(Rect(20, 10, bounds.width() - 100, 30));
    searchTF_->setBorderStyle(TextField::BorderStyle::RoundedRect);
    searchTF_->setReturnKeyType(ReturnKeyType::Search);
    root->addSubview(searchTF_);

    auto go = std::make_shared<Button>(Rect(bounds.width() - 70, 10, 50, 30));
    go->setTitle(std::string("搜索"), ControlState::Normal);
    auto weak = weakSelf<SearchFormScreen>();
    go->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->search();
        },
        ControlEvent::TouchUpInside);
    root->addSubview(go);
    setView(root);
}

void SearchFormScreen::addSeparator() {
    auto line = std::make_shared<View>(Rect(0, 50, Screen::main().bounds().width(), 0.5));
    line->setBackgroundColor(Color::gray(0.24, 0.2));
    view()->addSubview(line);
}

double SearchFormScreen::createBtn(const std::vector<Choice>& list, double btn_x, double btn_y) {
    const double screenWidth = Screen::main().bounds().width();
    // Three columns with a 20 margin each side and two 15 gaps: on a 320 screen w is 83.33, and 20
    // + 3 × 83.33 + 30 ends at 300.
    const double w = (screenWidth - 70) / 3;
    double x = btn_x;
    double y = btn_y;
    auto weak = weakSelf<SearchFormScreen>();
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto btn = std::make_shared<Button>(Rect(x, y, w, kButtonHeight));
        btn->titleLabel()->setFont(Font::systemFont(13));
        btn->setTitleColor(Color::gray(20.0 / 255), ControlState::Normal);
        btn->setTitleColor(Color::white(), ControlState::Selected);
        btn->setContentHorizontalAlignment(Control::HorizontalAlignment::Center);
        btn->setBackgroundImage(Image::named("block_whole_bt08.png"), ControlState::Normal);
        btn->setBackgroundImage(Image::named("block_whole_bt09.png"), ControlState::Selected);
        btn->setTitle(list[i].title, ControlState::Normal);
        btn->setTag(list[i].tag);
        btn->setSelected(list[i].selected);
        btn->addTarget(
            [weak](Control& sender) {
                auto self = weak.lock();
                auto* pressed = dynamic_cast<Button*>(&sender);
                if (self && pressed) self->onActionClick(*pressed);
            },
            ControlEvent::TouchUpInside);
        view()->addSubview(btn);
        // Every button is kept so onActionClick can deselect the others; btnIn_ ends as the last
        // one made.
        btnInArray_.push_back(btn);
        btnIn_ = btn;
        // No step after the last button, so the returned edge belongs to the last row.
        if (i + 1 < list.size()) {
            // On a 320 screen the third button sits at x 216.67; the test gives 398 > 320, so the
            // fourth wraps to a new row.
            if (x + w + kColumnGap + w > screenWidth) {
                x = btn_x;
                y += kButtonHeight + kRowGap;
            } else {
                x += w + kColumnGap;
            }
        }
    }
    // Example: five buttons from y 65 fill rows at 65 and 116, returning 151.
    return y + kButtonHeight;
}

void SearchFormScreen::onActionClick(Button& btn) {
    // Compared by address, so only the pressed button stays selected.
    for (auto& b : btnInArray_) b->setSelected(b.get() == &btn);
    chose(btn.tag());
}

bool SearchFormScreen::keywordOrToast(std::string& keyword) {
    // Not trimmed: a keyword of spaces counts as typed.
    keyword = searchTF_ ? searchTF_->text() : std::string();
    if (!keyword.empty()) return true;
    NorviMessage::alertMesssageNoBtn("请输入搜索关键字", view());
    return false;
}

void SearchFormScreen::pushScreen(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller nothing is pushed.
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

}  // namespace norvi
