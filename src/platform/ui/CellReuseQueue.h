#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

namespace norvi {

// The cells of a scrolling list (table rows, collection items): the ones shown, by index path, and the pool
// of cells that scrolled away, waiting to be reused by identifier. The list says which index paths the
// band shows and how a cell is made and framed; the bookkeeping lives here once.
template <typename Cell>
class CellReuseQueue {
public:
    using Shown = std::map<IndexPath, std::shared_ptr<Cell>>;

    // `resetCell` clears what a shown cell carried (selection, highlight) when it goes to the pool.
    explicit CellReuseQueue(std::function<void(Cell&)> resetCell) : resetCell_(std::move(resetCell)) {}

    const Shown& shown() const { return shown_; }
    std::size_t poolSize() const { return pool_.size(); }

    std::shared_ptr<Cell> cellAt(const IndexPath& ip) const {
        auto it = shown_.find(ip);
        return it == shown_.end() ? nullptr : it->second;
    }
    std::optional<IndexPath> indexPathOf(const Cell& cell) const {
        for (auto& [ip, c] : shown_)
            if (c.get() == &cell) return ip;
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Cell>> shownCells() const {
        std::vector<std::shared_ptr<Cell>> out;
        for (auto& [ip, c] : shown_) out.push_back(c);
        return out;
    }

    // A pooled cell with the identifier, prepared for reuse, or nothing.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        for (auto it = pool_.begin(); it != pool_.end(); ++it) {
            if ((*it)->reuseIdentifier() == identifier) {
                auto cell = *it;
                pool_.erase(it);
                cell->prepareForReuse();
                return cell;
            }
        }
        return nullptr;
    }

    // A reload: every shown cell goes to the pool.
    void recycleAll() {
        auto shown = std::move(shown_);
        shown_.clear();
        for (auto& [ip, cell] : shown) recycle(cell);
    }

    // Shows exactly the wanted index paths. Cells that left go to the pool first, so the new ones can reuse
    // them; a cell still shown gets its new frame; a missing one comes from `make` (an empty cell when it
    // makes nothing), is framed, selected when it is the selection, put in the list by `attach`, recorded,
    // then announced by `willDisplay`.
    void showOnly(const std::vector<IndexPath>& wanted, const std::optional<IndexPath>& selected,
                  const std::function<Rect(const IndexPath&)>& frameOf,
                  const std::function<std::shared_ptr<Cell>(const IndexPath&)>& make,
                  const std::function<void(const std::shared_ptr<Cell>&)>& attach,
                  const std::function<void(Cell&, const IndexPath&)>& willDisplay) {
        for (auto it = shown_.begin(); it != shown_.end();) {
            if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end()) {
                auto cell = it->second;
                it = shown_.erase(it);
                recycle(cell);
            } else {
                ++it;
            }
        }
        for (auto& ip : wanted) {
            auto it = shown_.find(ip);
            if (it != shown_.end()) {
                it->second->setFrame(frameOf(ip));
                continue;
            }
            std::shared_ptr<Cell> cell = make(ip);
            if (!cell) cell = std::make_shared<Cell>();
            cell->setFrame(frameOf(ip));
            if (selected && *selected == ip) cell->setSelected(true);
            attach(cell);
            shown_[ip] = cell;
            willDisplay(*cell, ip);
            cell->layoutIfNeeded();
        }
    }

    // The list's subviews in drawing order: `back` (when it is one of them), then the shown cells in index
    // order, then the rest (headers and footers), so the tree reads top to bottom.
    std::vector<std::shared_ptr<View>> drawingOrder(const std::vector<std::shared_ptr<View>>& subviews,
                                                    const std::shared_ptr<View>& back) const {
        auto isShownCell = [this](const std::shared_ptr<View>& v) {
            for (auto& [ip, c] : shown_)
                if (c == v) return true;
            return false;
        };
        std::vector<std::shared_ptr<View>> order;
        for (auto& sv : subviews)
            if (back && sv == back) order.push_back(sv);
        for (auto& [ip, cell] : shown_) order.push_back(cell);
        for (auto& sv : subviews)
            if (sv != back && !isShownCell(sv)) order.push_back(sv);
        return order;
    }

private:
    void recycle(const std::shared_ptr<Cell>& cell) {
        cell->removeFromSuperview();
        resetCell_(*cell);
        if (!cell->reuseIdentifier().empty()) pool_.push_back(cell);
    }

    std::function<void(Cell&)> resetCell_;
    Shown shown_;
    std::vector<std::shared_ptr<Cell>> pool_;
};

}  // namespace norvi
