/*
 * Shows the city picker, passing Reload::GroupBuyTab to CityPickerScreen. The view is a scroll
 * view holding the locating row, a heading and a grid of city buttons built from cityArray_. Each
 * button carries its city's index as its tag; a tap maps the tag back to the city and hands it to
 * cityChosen. tellChangeCity forwards to the delegate when one is set.
 */
#include "core/CityListController.h"

#include "core/GlobalVariables.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

namespace {
constexpr double kButtonHeight = 40;
constexpr double kGap = 3;
}  // namespace

CityListController::CityListController(std::optional<std::string> nibName) : CityPickerScreen(Reload::GroupBuyTab) {
    setNibName(std::move(nibName));
}

void CityListController::viewDidLoad() {
    const double V = view()->frame().width();
    view()->setBackgroundColor(Color::white());
    navigationItem().setTitle("当前城市 - " + GlobalVariables::sharedInstance().getCurCityName());

    myScrollView_ = std::make_shared<ScrollView>(Rect(0, 0, V, Screen::main().applicationFrame().height() - 40));
    view()->addSubview(myScrollView_);
    setUpLocating(myScrollView_, Rect(15, 20, V - 30, 40), Rect(V - 40, 33, 7, 13));

    auto label = std::make_shared<Label>(Rect(15, 80, V - 30, 21));
    label->setText("选择城市");
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::gray(0.24));
    myScrollView_->addSubview(label);

    cityViewY_ = 110;
    // The grid's bottom edge sets the scroll content height, leaving 20 points below the last row.
    cityViewY_ = createBtn(cityArray_, 15, 110);
    myScrollView_->setContentSize(Size(V, cityViewY_ + 20));
}

double CityListController::createBtn(const std::vector<City>& cities, double btn_x, double btn_y) {
    const double V = view()->frame().width();
    // Three columns: 36 covers the two 15-point margins and the two 3-point gaps. For V = 320, w
    // is about 94.67, so buttons start at x 15, 112.67 and 210.33. A fourth would end at 402.67,
    // which is beyond 320, so it wraps to the next row 43 points lower.
    const double w = (V - 36) / 3;
    std::weak_ptr<ViewController> weak = weak_from_this();
    double x = btn_x, y = btn_y;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        auto button = std::make_shared<Button>(Rect(x, y, w, kButtonHeight));
        button->titleLabel()->setFont(Font::systemFont(13));
        button->setTitle(cities[i].name(), ControlState::Normal);
        button->setTitle(cities[i].name(), ControlState::Selected);
        button->setTitleColor(Color::gray(0.24), ControlState::Normal);
        button->setTitleColor(Color::white(), ControlState::Highlighted);
        button->setBorderWidth(0.6);
        button->setBorderColor(Color::gray(0.5, 0.4));
        button->setCornerRadius(2);
        button->setBackgroundImage(Image::named("bg_item.png"), ControlState::Highlighted);
        button->setTag(static_cast<std::int64_t>(i));
        button->addTarget(
            [weak](Control& sender) {
                if (auto self = weak.lock()) std::static_pointer_cast<CityListController>(self)->onActionClick(sender);
            },
            ControlEvent::TouchUpInside);
        myScrollView_->addSubview(button);
        // Stopping after the last button keeps y on the last row, so the returned value is that
        // row's bottom. An empty list returns btn_y + 40.
        if (i + 1 == cities.size()) break;
        if (x + w + kGap + w > V) {
            x = btn_x;
            y += kButtonHeight + kGap;
        } else {
            x += w + kGap;
        }
    }
    return y + kButtonHeight;
}

void CityListController::onActionClick(Control& sender) {
    sender.setSelected(!sender.isSelected());
    const auto tag = sender.tag();
    // A tag outside the list passes nullptr to cityChosen instead of indexing past the end.
    const bool inList = tag >= 0 && static_cast<std::size_t>(tag) < cityArray_.size();
    cityChosen(inList ? &cityArray_[static_cast<std::size_t>(tag)] : nullptr);
}

void CityListController::tellChangeCity() {
    if (auto d = delegate()) d->changeCity();
}

}  // namespace norvi
