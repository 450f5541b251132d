#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CityPickerScreen.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace norvi {

class TableView;

// Told by the city picker after it changed the current city.
class MyCityListDelegate {
public:
    virtual ~MyCityListDelegate() = default;
    virtual void changeCity() {}
};

// The city picker: the configured cities in sections by the first letter of their pinyin with a letter
// index, a search field over names and pinyin, and a button offering the city the phone is in. Choosing
// a city makes it current, raises both tab-browser reload flags, tells the delegate and returns to the
// root screen.
class MyCityListController : public CityPickerScreen,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             public SearchBarDelegate {
public:
    MyCityListController() : CityPickerScreen(Reload::BothTabs) {}
    std::string className() const override { return "MyCityListController"; }

    std::shared_ptr<MyCityListDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyCityListDelegate> d) { delegate_ = std::move(d); }

    void viewDidLoad() override;
    void hideKeyboard();

    // List.
    int numberOfSectionsInTableView(TableView&) override;
    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<std::string> titleForHeaderInSection(TableView&, int section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override;
    // While searching the results have no letter sections: an index tap then goes nowhere (-1).
    int sectionForSectionIndexTitle(TableView&, const std::string& title, int index) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;
    void scrollViewDidScroll(ScrollView&) override;

    // Search field.
    void textDidChange(SearchBar&, const std::string& searchText) override;
    void searchBarTextDidBeginEditing(SearchBar&) override;
    void searchBarCancelButtonClicked(SearchBar&) override;

    const std::vector<std::string>& lettersArray() const { return lettersArray_; }
    const std::vector<std::vector<City>>& cityOrderArray() const { return cityOrderArray_; }
    const std::vector<City>& tempArray() const { return tempArray_; }
    bool isSearch() const { return isSearch_; }
    const std::shared_ptr<SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }

protected:
    void tellChangeCity() override;

private:
    void buildView();
    void loadData();
    // The city at a row of what the list shows now, or nothing.
    const City* cityAt(const IndexPath& ip) const;

    std::vector<std::string> lettersArray_;
    std::vector<std::vector<City>> cityOrderArray_;
    std::vector<City> tempArray_;
    bool isSearch_ = false;
    std::weak_ptr<MyCityListDelegate> delegate_;
    std::shared_ptr<SearchBar> searchBar_;
    std::shared_ptr<TableView> myTableView_;
};

}  // namespace norvi
