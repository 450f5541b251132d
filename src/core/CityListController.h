#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CityPickerScreen.h"

namespace norvi {

class Control;
class ScrollView;

// Told by the grid city picker after it changed the current city.
class CityListDelegate {
public:
    virtual ~CityListDelegate() = default;
    virtual void changeCity() {}
};

// The grid city picker: the located-city button, then the configured cities as buttons three to a row
// in server order. Choosing a city makes it current and raises the group-buy tab's reload flag
// (`isCityChanged2`) only, tells the delegate and returns to the root screen.
class CityListController : public CityPickerScreen {
public:
    // The plain initialiser; the view is built in code whatever the interface file's name.
    explicit CityListController(std::optional<std::string> nibName = std::nullopt);
    std::string className() const override { return "CityListController"; }

    std::shared_ptr<CityListDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CityListDelegate> d) { delegate_ = std::move(d); }

    void viewDidLoad() override;
    // A city button: its tag is the city's position in cityArray.
    void onActionClick(Control& sender);
    // Lays out one button per city from (btn_x, btn_y); answers the bottom of the last row.
    double createBtn(const std::vector<City>& cities, double btn_x, double btn_y);

    const std::shared_ptr<ScrollView>& myScrollView() const { return myScrollView_; }
    double cityViewY() const { return cityViewY_; }

protected:
    void tellChangeCity() override;

private:
    std::shared_ptr<ScrollView> myScrollView_;
    double cityViewY_ = 0;
    std::weak_ptr<CityListDelegate> delegate_;
};

}  // namespace norvi
