#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/DropDownListView.h"
#include "widgets/DropDownListView2.h"
#include "widgets/DropDownListView3.h"
#include "widgets/DropDownListView4.h"

namespace norvi {

class Button;
class ImageView;
class View;

// What a list screen does with a choice made in one of its filter menus. Every operation is optional and
// returns whether it was answered; a choice that is not answered leaves the menu open. Two-level choices
// carry the first-level row and the sub-row.
class FilterBarDelegate {
public:
    virtual ~FilterBarDelegate() = default;
    virtual bool chooseAtTableView1(int /*row*/) { return false; }
    virtual bool chooseAtTableView1AtTableView2(int /*row*/, int /*subRow*/) { return false; }
    virtual bool chooseAtTableView1_2(int /*row*/) { return false; }
    virtual bool chooseAtTableView1_2AtTableView2_2(int /*row*/, int /*subRow*/) { return false; }
    virtual bool chooseAtTableView1_3(int /*row*/) { return false; }
    virtual bool chooseAtTableView1_4(int /*row*/) { return false; }
};

// The filter row of the list screens: up to three buttons, each over one of the four drop-down menus
// (1 and 2 two-level, 3 and 4 one-level). The screen says which menu each button opens, fills the menus'
// entries from its replies and decides what a choice does; the bar does the rest: a button closes every
// other open menu and then opens or closes its own, an opening or closing menu turns its button's arrow
// and title colour, back closes the first open menu, and the two-level menus get their sub-lists.
class FilterBar : public DropDownChooseDataSource,
                  public DropDownChooseDelegate,
                  public DropDownChooseDataSource2,
                  public DropDownChooseDelegate2,
                  public DropDownChooseDataSource3,
                  public DropDownChooseDelegate3,
                  public DropDownChooseDataSource4,
                  public DropDownChooseDelegate4,
                  public std::enable_shared_from_this<FilterBar> {
public:
    // The menus, numbered as the screens number them.
    enum class Menu { Cates = 1, Areas = 2, Sort = 3, OneLevel = 4 };
    static constexpr double kHeight = 45;

    // buttonMenus: the menu each button opens, left to right (one to three; extra ones are ignored).
    FilterBar(std::vector<Menu> buttonMenus, std::weak_ptr<FilterBarDelegate> delegate);
    ~FilterBar() override;
    FilterBar(const FilterBar&) = delete;
    FilterBar& operator=(const FilterBar&) = delete;

    // Puts the button row at the top of host, full width and kHeight high, and the buttons' menus under
    // it; an open menu's panel opens openHeight high in host.
    void build(const std::shared_ptr<View>& host, float openHeight);

    const std::shared_ptr<View>& view() const { return view_; }
    int buttonCount() const { return static_cast<int>(buttonMenus_.size()); }
    // Button i (0 is the first) and its arrow; null before build() or outside the row.
    std::shared_ptr<Button> showHideBtn(int i) const;
    std::shared_ptr<ImageView> showHideImg(int i) const;
    // The menu, when a button opens it and the bar is built.
    std::shared_ptr<DropDownListBase> menu(Menu m) const { return menus_[index(m)]; }

    void setButtonTitle(int i, const std::string& title);
    // The entries a menu lists: first-level titles and, for the two-level menus, each row's sub-entries
    // (an empty or missing one: the row is chosen at once).
    void setEntries(Menu m, std::vector<std::string> titles, std::vector<DropDownSmallCates> subLists = {});
    // Empties every menu (each reply brings them anew).
    void clearEntries();

    bool isOpen(Menu m) const { return open_[index(m)]; }
    // A button's action: closes each other open menu, then toggles the button's own.
    void showHide(int i);
    // Back: closes the first open menu in the order 1, 2, 3, 4; false when none was open.
    bool closeFirstOpenMenu();

    // The arrow picture of button i (0 is the first) when its menu is open or closed.
    static std::string arrowPicture(int i, bool open);

    // The menus' questions and reports.
    std::int64_t numberOfRowsInTableView1() override { return count(Menu::Cates); }
    std::string bigCateName(std::int64_t row) override { return title(Menu::Cates, row); }
    DropDownSmallCateWrapper smallCateArray(std::int64_t row) override { return subList(Menu::Cates, row); }
    std::int64_t numberOfRowsInTableView1_2() override { return count(Menu::Areas); }
    std::string bigCateName_2(std::int64_t row) override { return title(Menu::Areas, row); }
    DropDownSmallCateWrapper smallCateArray_2(std::int64_t row) override { return subList(Menu::Areas, row); }
    std::int64_t numberOfRowsInTableView1_3() override { return count(Menu::Sort); }
    std::string bigCateName_3(std::int64_t row) override { return title(Menu::Sort, row); }
    std::int64_t numberOfRowsInTableView1_4() override { return count(Menu::OneLevel); }
    std::string bigCateName_4(std::int64_t row) override { return title(Menu::OneLevel, row); }

    // Choices go to the screen.
    bool chooseAtTableView1(int row) override { return tell(&FilterBarDelegate::chooseAtTableView1, row); }
    bool chooseAtTableView1AtTableView2(int row, int subRow) override {
        return tell(&FilterBarDelegate::chooseAtTableView1AtTableView2, row, subRow);
    }
    bool chooseAtTableView1_2(int row) override { return tell(&FilterBarDelegate::chooseAtTableView1_2, row); }
    bool chooseAtTableView1_2AtTableView2_2(int row, int subRow) override {
        return tell(&FilterBarDelegate::chooseAtTableView1_2AtTableView2_2, row, subRow);
    }
    bool chooseAtTableView1_3(int row) override { return tell(&FilterBarDelegate::chooseAtTableView1_3, row); }
    bool chooseAtTableView1_4(int row) override { return tell(&FilterBarDelegate::chooseAtTableView1_4, row); }
    bool isShow(bool open) override { return shown(Menu::Cates, open); }
    bool isShow_2(bool open) override { return shown(Menu::Areas, open); }
    bool isShow_3(bool open) override { return shown(Menu::Sort, open); }
    bool isShow_4(bool open) override { return shown(Menu::OneLevel, open); }

private:
    struct Entries {
        std::vector<std::string> titles;
        std::vector<DropDownSmallCates> subLists;
    };
    static std::size_t index(Menu m) { return static_cast<std::size_t>(m) - 1; }
    std::int64_t count(Menu m) const { return static_cast<std::int64_t>(entries_[index(m)].titles.size()); }
    std::string title(Menu m, std::int64_t row) const;
    DropDownSmallCateWrapper subList(Menu m, std::int64_t row) const;
    std::shared_ptr<DropDownListBase> makeMenu(Menu m, float openHeight);
    template <typename... Args>
    bool tell(bool (FilterBarDelegate::*choice)(Args...), Args... args) {
        auto d = delegate_.lock();
        return d && ((*d).*choice)(args...);
    }
    // Turns the arrow and title of the button over menu m and remembers the menu's state.
    bool shown(Menu m, bool open);

    std::vector<Menu> buttonMenus_;
    std::weak_ptr<FilterBarDelegate> delegate_;
    std::shared_ptr<View> view_;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<ImageView>> arrows_;
    std::array<std::shared_ptr<DropDownListBase>, 4> menus_;
    std::array<Entries, 4> entries_;
    std::array<bool, 4> open_{};
};

}  // namespace norvi
