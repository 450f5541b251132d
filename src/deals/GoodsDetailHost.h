#pragma once

#include <memory>
#include <string>

namespace norvi {

class GoodsDetailRelateGoodsCell;

// What a section of the goods detail may ask of its screen: open where a row leads, show the rows again, and
// take the news that only a row learns (the notes page's height, the combination row rebuilt).
class GoodsDetailHost {
public:
    virtual ~GoodsDetailHost() = default;

    // The goods' comments.
    virtual void goCommentListAction() = 0;
    // A store, by its id as decimal text.
    virtual void goMerDetailsAction(const std::string& merchantIdText) = 0;
    // The goods' full description.
    virtual void goMoreMessageAction() = 0;
    // The photo browser over a comment's photos (row and index as decimal texts).
    virtual void clickImage(const std::string& rowText, const std::string& indexText) = 0;
    // Shows the table again from the state (a fold opened or closed).
    virtual void reloadTable() = 0;
    // The notes page has loaded at this height (formatted "%f").
    virtual void refreshTableView(const std::string& height) = 0;
    // The combination row was rebuilt from the last accepted reply; the buying piece writes its totals there.
    virtual void combinationShown(std::weak_ptr<GoodsDetailRelateGoodsCell> row) = 0;
};

}  // namespace norvi
