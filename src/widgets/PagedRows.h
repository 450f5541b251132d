#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "widgets/PagedList.h"

namespace norvi {

// The paged list with its rows: records of type T, in the server's order, page after page. The screen gives
// how to ask for page n and how to read the records of a reply, usually readList<T>(reply, "item"):
//
//     GoodsListController::GoodsListController()
//         : goods_([this](int page) { loadNetData(page); },
//                  [](const nlohmann::json& reply) { return readList<TuanGoods>(reply, "item"); }) {}
template <typename T>
class PagedRows final : public PagedList {
public:
    using ReadRows = std::function<std::vector<T>(const nlohmann::json& reply)>;

    PagedRows(RequestPage requestPage, ReadRows readRows)
        : PagedList(std::move(requestPage)), readRows_(std::move(readRows)) {}

    const std::vector<T>& rows() const { return rows_; }
    std::size_t rowCount() const override { return rows_.size(); }
    // The record of a table row, null when the row is not in the list (a table may ask for a row that a
    // reply has just taken away).
    const T* row(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return nullptr;
        return &rows_[static_cast<std::size_t>(index)];
    }
    // The same, for a screen that writes what an action changed into its record (a row drawn again shows it).
    T* row(int index) { return const_cast<T*>(static_cast<const PagedRows&>(*this).row(index)); }

private:
    void takeRows(const nlohmann::json& reply, bool replace) override {
        std::vector<T> page = readRows_ ? readRows_(reply) : std::vector<T>{};
        if (replace) {
            rows_ = std::move(page);
        } else {
            rows_.insert(rows_.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
        }
    }

    void clearRows() override { rows_.clear(); }

    ReadRows readRows_;
    std::vector<T> rows_;
};

}  // namespace norvi
