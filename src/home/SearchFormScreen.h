#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class GlobalVariables;
class TextField;

// What the two keyword search forms share: a text field with a search button above a thin line, and a
// grid of choice buttons (three to a row) of which at most one is selected.
class SearchFormScreen : public ViewController {
public:
    // One choice button: its title, its tag and whether it starts selected.
    struct Choice {
        std::string title;
        std::int64_t tag = 0;
        bool selected = false;
    };

    const std::shared_ptr<TextField>& searchTF() const { return searchTF_; }
    void setSearchTF(std::shared_ptr<TextField> v) { searchTF_ = std::move(v); }
    const std::vector<std::shared_ptr<Button>>& btnInArray() const { return btnInArray_; }
    const std::shared_ptr<Button>& btnIn() const { return btnIn_; }
    float myBtnY() const { return myBtnY_; }

    // The form's interface: the keyword field and the search button (which calls search()).
    void loadView() override;

    // Lays out one button per entry from (x, y), three to a row, and returns the bottom edge of the last
    // row (y + 35 when there are none).
    double createBtn(const std::vector<Choice>& list, double btn_x, double btn_y);
    // The pressed button becomes the only selected one, then chose() hears its tag.
    void onActionClick(Button& btn);

protected:
    // The search button's action.
    virtual void search() = 0;
    virtual void chose(std::int64_t tag) = 0;
    // The line under the keyword field.
    void addSeparator();
    void setMyBtnY(float v) { myBtnY_ = v; }
    // The typed keyword as it stands (not trimmed); nothing and a toast when it is empty.
    bool keywordOrToast(std::string& keyword);
    void pushScreen(const std::shared_ptr<ViewController>& screen);

private:
    std::shared_ptr<TextField> searchTF_;
    std::vector<std::shared_ptr<Button>> btnInArray_;
    std::shared_ptr<Button> btnIn_;
    float myBtnY_ = 0;
};

}  // namespace norvi
