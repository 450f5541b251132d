/*
 * Implements the filter row. The constructor keeps at most three buttons. build lays out the row
 * on a host and makes one menu for each distinct Menu a button names, with the bar as its data
 * source and delegate through weak pointers, so build needs the bar to be owned by a shared_ptr.
 * The menus read counts, titles and sub-lists from the entries the screen sets, and hand picks to
 * the screen through tell. Their open and close notices come back through shown, which records
 * open_ and restyles the buttons that showHide and closeFirstOpenMenu drive.
 */
#include "widgets/FilterBar.h"

#include <cstdio>

#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {
constexpr std::size_t kMaxButtons = 3;
constexpr double kArrowWidth = 10;
constexpr double kArrowHeight = 6;
}  // namespace

FilterBar::FilterBar(std::vector<Menu> buttonMenus, std::weak_ptr<FilterBarDelegate> delegate)
    : buttonMenus_(std::move(buttonMenus)), delegate_(std::move(delegate)) {
    // Buttons beyond the third are dropped along with their menus.
    if (buttonMenus_.size() > kMaxButtons) buttonMenus_.resize(kMaxButtons);
}

FilterBar::~FilterBar() = default;

std::string FilterBar::arrowPicture(int i, bool open) {
    char name[40];
    // Pictures are numbered from 1: button 0 closed gives "choosebar_down_1.png".
    std::snprintf(name, sizeof name, open ? "choosebar_up_%d.png" : "choosebar_down_%d.png", i + 1);
    return name;
}

std::shared_ptr<DropDownListBase> FilterBar::makeMenu(Menu m, float openHeight) {
    // Each menu starts just under the button row, as wide as the row and 0 high.
    const Rect frame(0, kHeight, view_->frame().width(), 0);
    // Throws unless the bar is owned by a shared_ptr.
    auto self = shared_from_this();
    switch (m) {
        case Menu::Cates:
            return std::make_shared<DropDownListView>(frame, openHeight, std::weak_ptr<DropDownChooseDataSource>(self),
                                                      std::weak_ptr<DropDownChooseDelegate>(self));
        case Menu::Areas:
            return std::make_shared<DropDownListView2>(frame, openHeight,
                                                       std::weak_ptr<DropDownChooseDataSource2>(self),
                                                       std::weak_ptr<DropDownChooseDelegate2>(self));
        case Menu::Sort:
            return std::make_shared<DropDownListView3>(frame, openHeight,
                                                       std::weak_ptr<DropDownChooseDataSource3>(self),
                                                       std::weak_ptr<DropDownChooseDelegate3>(self));
        case Menu::OneLevel:
            return std::make_shared<DropDownListView4>(frame, openHeight,
                                                       std::weak_ptr<DropDownChooseDataSource4>(self),
                                                       std::weak_ptr<DropDownChooseDelegate4>(self));
    }
    return nullptr;
}

void FilterBar::build(const std::shared_ptr<View>& host, float openHeight) {
    const double W = host->frame().width();
    view_ = std::make_shared<View>(Rect(0, 0, W, kHeight));
    view_->setBackgroundColor(Color::white());
    auto line = std::make_shared<View>(Rect(0, kHeight - 0.5, W, 0.5));
    line->setBackgroundColor(Theme::hairline());
    view_->addSubview(line);
    host->addSubview(view_);

    // Example: a width of 375 and 3 buttons gives 125 each.
    const double width = buttonMenus_.empty() ? W : W / static_cast<double>(buttonMenus_.size());
    // The buttons hold the bar only weakly; a tap after the bar is gone does nothing.
    std::weak_ptr<FilterBar> weak = weak_from_this();
    for (std::size_t i = 0; i < buttonMenus_.size(); ++i) {
        const int n = static_cast<int>(i);
        auto button = std::make_shared<Button>(Rect(width * n, 0, width, kHeight));
        button->titleLabel()->setFont(Theme::listFont());
        button->setTitleColor(Theme::detailGrey(), ControlState::Normal);
        button->addTarget(
            [weak, n](Control&) {
                if (auto bar = weak.lock()) bar->showHide(n);
            },
            ControlEvent::TouchUpInside);
        auto arrow = std::make_shared<ImageView>(
            Rect(width * (n + 1) - 12 - kArrowWidth, (kHeight - kArrowHeight) / 2, kArrowWidth, kArrowHeight));
        arrow->setImage(Image::named(arrowPicture(n, false)));
        view_->addSubview(button);
        view_->addSubview(arrow);
        buttons_.push_back(button);
        arrows_.push_back(arrow);

        auto& menu = menus_[index(buttonMenus_[i])];
        // Two buttons naming the same menu share it; only the first creates it.
        if (menu) continue;
        menu = makeMenu(buttonMenus_[i], openHeight);
        menu->setMSuperView(host);
        host->addSubview(menu);
    }
}

std::shared_ptr<Button> FilterBar::showHideBtn(int i) const {
    return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[i] : nullptr;
}

std::shared_ptr<ImageView> FilterBar::showHideImg(int i) const {
    return i >= 0 && i < static_cast<int>(arrows_.size()) ? arrows_[i] : nullptr;
}

void FilterBar::setButtonTitle(int i, const std::string& title) {
    if (auto button = showHideBtn(i)) button->setTitle(title, ControlState::Normal);
}

void FilterBar::setEntries(Menu m, std::vector<std::string> titles, std::vector<DropDownSmallCates> subLists) {
    entries_[index(m)] = {std::move(titles), std::move(subLists)};
}

void FilterBar::clearEntries() {
    for (auto& e : entries_) e = {};
}

std::string FilterBar::title(Menu m, std::int64_t row) const {
    const auto& titles = entries_[index(m)].titles;
    // A row out of range yields an empty title.
    return row >= 0 && row < static_cast<std::int64_t>(titles.size()) ? titles[row] : std::string();
}

DropDownSmallCateWrapper FilterBar::subList(Menu m, std::int64_t row) const {
    // The wrapper holds the row's sub-entries as its one element, or nothing when the row has none.
    std::vector<DropDownSmallCates> wrapper;
    const auto& subLists = entries_[index(m)].subLists;
    if (row >= 0 && row < static_cast<std::int64_t>(subLists.size()) && !subLists[row].empty())
        wrapper.push_back(subLists[row]);
    return wrapper;
}

void FilterBar::showHide(int i) {
    if (i < 0 || i >= buttonCount()) return;
    // Keeps the bar alive while the menus call back into it.
    auto keep = shared_from_this();
    const Menu own = buttonMenus_[i];
    // Other open menus close first, in the order 1 to 4; the button's own menu then toggles,
    // closing if it was open.
    for (Menu m : {Menu::Cates, Menu::Areas, Menu::Sort, Menu::OneLevel}) {
        if (m != own && isOpen(m) && menu(m)) menu(m)->sectionBtnTouch();
    }
    // Before build there is no menu, and nothing happens.
    if (auto target = menu(own)) target->sectionBtnTouch();
}

bool FilterBar::closeFirstOpenMenu() {
    for (Menu m : {Menu::Cates, Menu::Areas, Menu::Sort, Menu::OneLevel}) {
        if (!isOpen(m) || !menu(m)) continue;
        // Keeps the bar alive while the closing menu reports back.
        auto keep = shared_from_this();
        menu(m)->sectionBtnTouch();
        return true;
    }
    return false;
}

bool FilterBar::shown(Menu m, bool open) {
    open_[index(m)] = open;
    // Restyles every button over m; before build there are no buttons, so only the state is
    // recorded.
    for (std::size_t i = 0; i < buttonMenus_.size() && i < buttons_.size(); ++i) {
        if (buttonMenus_[i] != m) continue;
        const int n = static_cast<int>(i);
        arrows_[i]->setImage(Image::named(arrowPicture(n, open)));
        buttons_[i]->setTitleColor(open ? Theme::accent() : Theme::detailGrey(), ControlState::Normal);
    }
    // Always answers, so the menu goes on opening or closing.
    return true;
}

}  // namespace norvi
