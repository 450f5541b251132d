/*
 * Shows a list for choosing a city. loadData groups cityArray_ into lettered sections for the
 * table. Typing in the search bar switches the same table to one flat section of cities whose name
 * or py contains the text, ignoring case. isSearch_ picks which arrays every data-source method
 * reads, so each change of it is followed by reloadData. Picks go to cityChosen, and
 * tellChangeCity tells the delegate.
 */
#include "core/MyCityListController.h"

#include "core/CityText.h"
#include "core/GlobalVariables.h"
#include "core/HandleCityData.h"
#include "core/Theme.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

namespace {
const Color kAccent = Theme::accent();
// One identifier serves both dequeuing and new cells, so created cells get reused.
const char* const kCellIdentifier = "CellIdentifier";
}  // namespace

void MyCityListController::viewDidLoad() {
    // The table must exist before loadData reloads it.
    buildView();
    loadData();
}

void MyCityListController::buildView() {
    auto& app = GlobalVariables::sharedInstance();
    const double W = Screen::main().bounds().width();
    view()->setBackgroundColor(Color::white());
    navigationItem().setTitle("当前城市 - " + app.getCurCityName());
    // Every new view starts in the grouped list.
    isSearch_ = false;

    auto me = self<MyCityListController>();

    searchBar_ = std::make_shared<SearchBar>(Rect(0, 0, view()->frame().width(), 44));
    searchBar_->setPlaceholder("输入城市名或拼音");
    searchBar_->setKeyboardType(KeyboardType::Default);
    searchBar_->setShowsCancelButton(false);
    searchBar_->setDelegate(std::weak_ptr<SearchBarDelegate>(me));
    view()->addSubview(searchBar_);

    setUpLocating(view(), Rect(10, 55, W - 20, 35), Rect(W - 35, 65, 7, 13));

    // The table begins at y 100, below the search bar and the locating row.
    myTableView_ = std::make_shared<TableView>(Rect(0, 100, W, Screen::main().applicationFrame().height() - 144));
    myTableView_->setSectionIndexColor(kAccent);
    myTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(me));
    myTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(me));
    view()->addSubview(myTableView_);
}

void MyCityListController::loadData() {
    HandleCityData handler;
    // The two results run in parallel: lettersArray_[i] titles section i, whose rows are
    // cityOrderArray_[i]. The list shows cityArray_ as it stands at this call.
    auto [letters, groups] = handler.cityDataDidHandled(cityArray_);
    lettersArray_ = std::move(letters);
    cityOrderArray_ = std::move(groups);
    myTableView_->reloadData();
}

void MyCityListController::hideKeyboard() {
    if (searchBar_) searchBar_->resignFirstResponder();
}

void MyCityListController::tellChangeCity() {
    if (auto d = delegate()) d->changeCity();
}

int MyCityListController::numberOfSectionsInTableView(TableView&) {
    // Search results form a single section.
    return isSearch_ ? 1 : static_cast<int>(lettersArray_.size());
}

int MyCityListController::numberOfRowsInSection(TableView&, int section) {
    if (isSearch_) return static_cast<int>(tempArray_.size());
    if (section < 0 || section >= static_cast<int>(cityOrderArray_.size())) return 0;
    return static_cast<int>(cityOrderArray_[static_cast<std::size_t>(section)].size());
}

// The pointer goes into tempArray_ or cityOrderArray_ and stays good only until the next search or
// load. It is nullptr for a negative row or a position outside the data.
const City* MyCityListController::cityAt(const IndexPath& ip) const {
    if (ip.row < 0) return nullptr;
    const auto row = static_cast<std::size_t>(ip.row);
    if (isSearch_) return row < tempArray_.size() ? &tempArray_[row] : nullptr;
    if (ip.section < 0 || ip.section >= static_cast<int>(cityOrderArray_.size())) return nullptr;
    const auto& group = cityOrderArray_[static_cast<std::size_t>(ip.section)];
    return row < group.size() ? &group[row] : nullptr;
}

std::shared_ptr<TableViewCell> MyCityListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, kCellIdentifier);
        // Styling is set only when a cell is created; a reused cell keeps it and only gets new
        // text.
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        cell->setBackgroundColor(Color::clear());
        cell->textLabel()->setFont(Font::systemFont(15));
        cell->textLabel()->setTextColor(Color::gray(0.4));
    }
    const City* city = cityAt(ip);
    // A row with no city, or a city without a name, shows "".
    cell->textLabel()->setText(city ? city->name().value_or("") : "");
    return cell;
}

std::optional<std::string> MyCityListController::titleForHeaderInSection(TableView&, int section) {
    if (isSearch_ || section < 0 || section >= static_cast<int>(lettersArray_.size())) return std::nullopt;
    return lettersArray_[static_cast<std::size_t>(section)];
}

std::vector<std::string> MyCityListController::sectionIndexTitlesForTableView(TableView&) { return lettersArray_; }

int MyCityListController::sectionForSectionIndexTitle(TableView&, const std::string&, int index) {
    // The results are one section without letters: an index tap while searching goes nowhere.
    if (isSearch_) return -1;
    // Outside search, the sections and the index titles share one order, so an index maps straight
    // to its section.
    return index;
}

// cityAt may pass a null pointer for a row outside the data.
void MyCityListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) { cityChosen(cityAt(ip)); }

void MyCityListController::scrollViewDidScroll(ScrollView&) {
    // Acts only while the search bar is editing; a bar that still holds text keeps its cancel
    // button.
    if (!searchBar_ || !searchBar_->isFirstResponder()) return;
    hideKeyboard();
    if (searchBar_->text().empty()) searchBar_->setShowsCancelButton(false, true);
}

void MyCityListController::textDidChange(SearchBar& bar, const std::string& searchText) {
    tempArray_.clear();
    // "bei" keeps each city whose name or py holds "bei" in any case; a missing name or py is
    // matched as "". The results are copies, rebuilt on each change.
    if (!searchText.empty()) {
        isSearch_ = true;
        for (const auto& city : cityArray_) {
            if (containsIgnoringCase(city.name().value_or(""), searchText) ||
                containsIgnoringCase(city.py().value_or(""), searchText))
                tempArray_.push_back(city);
        }
    } else {
        // Clearing the text returns to the grouped list.
        isSearch_ = false;
        bar.setShowsCancelButton(false, true);
    }
    myTableView_->reloadData();
}

void MyCityListController::searchBarTextDidBeginEditing(SearchBar& bar) { bar.setShowsCancelButton(true, true); }

void MyCityListController::searchBarCancelButtonClicked(SearchBar& bar) {
    // Returns to the grouped list and empties the bar.
    isSearch_ = false;
    bar.setShowsCancelButton(false, true);
    bar.setText("");
    hideKeyboard();
    myTableView_->reloadData();
}

}  // namespace norvi
