#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "home/SearchFormScreen.h"
#include "home/TuanSearchCates.h"

namespace norvi {

// The deal search form: the server's deal categories as buttons ({act "sea_redCatetype"}, cached) and a
// keyword. A chosen category narrows the deal list it opens.
class SearchTuanController : public SearchFormScreen, public HttpDelegate {
public:
    SearchTuanController();
    ~SearchTuanController() override;
    std::string className() const override { return "SearchTuanController"; }

    const std::vector<TuanSearchCates>& catesList() const { return catesList_; }
    // The chosen category's ids as text ("%ld" and "%d"); nothing until a button is pressed.
    const std::optional<std::string>& smallCateId() const { return smallCateId_; }
    const std::optional<std::string>& bidCateId() const { return bidCateId_; }

    void viewDidLoad() override;
    void initCommponent();
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyCategories(const nlohmann::json& reply);
    // Opens the deal list with the keyword (and the chosen category); an empty keyword shows a toast.
    void searchTuanAction();
    // Back to the root of the navigation stack.
    void back();

protected:
    void search() override { searchTuanAction(); }
    void chose(std::int64_t tag) override;

private:
    std::vector<TuanSearchCates> catesList_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
    std::optional<std::string> smallCateId_, bidCateId_;
    std::int32_t chosenSmall_ = 0, chosenBig_ = 0;
};

}  // namespace norvi
