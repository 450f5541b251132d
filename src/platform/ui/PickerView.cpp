/*
 * Caches each component's row count from the data source in rows_ and its selection in selected_,
 * both sized by reloadAllComponents. Every read and every selection is range-checked against
 * rows_, and only spin tells the delegate.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>

namespace norvi {

int PickerView::numberOfRowsInComponent(int c) const { return c >= 0 && c < numberOfComponents() ? rows_[c] : 0; }

int PickerView::selectedRowInComponent(int c) const {
    if (c < 0 || c >= numberOfComponents() || rows_[c] == 0) return -1;
    return selected_[c];
}

void PickerView::selectRow(int row, int c, bool) {
    if (c < 0 || c >= numberOfComponents() || row < 0 || row >= rows_[c]) return;
    selected_[c] = row;
}

void PickerView::reloadAllComponents() {
    auto ds = dataSource();
    int n = ds ? std::max(0, ds->numberOfComponentsInPickerView(*this)) : 0;
    rows_.assign(n, 0);
    // resize rather than assign keeps the selections of components that still exist;
    // reloadComponent then clamps each one into its new row count.
    selected_.resize(n, 0);
    for (int c = 0; c < n; ++c) reloadComponent(c);
}

void PickerView::reloadComponent(int c) {
    auto ds = dataSource();
    if (!ds || c < 0 || c >= numberOfComponents()) return;
    rows_[c] = std::max(0, ds->numberOfRowsInComponent(*this, c));
    // A component with 0 rows keeps selection 0, but selectedRowInComponent reports it as -1.
    selected_[c] = std::clamp(selected_[c], 0, std::max(0, rows_[c] - 1));
}

std::optional<std::string> PickerView::titleForRow(int row, int c) {
    auto d = delegate();
    if (!d || c < 0 || c >= numberOfComponents() || row < 0 || row >= rows_[c]) return std::nullopt;
    return d->titleForRow(*this, row, c);
}

void PickerView::spin(int row, int c) {
    if (c < 0 || c >= numberOfComponents() || row < 0 || row >= rows_[c]) return;
    // Keeps the picker alive while the delegate runs.
    auto keep = weak_from_this().lock();
    selected_[c] = row;
    if (auto d = delegate()) d->didSelectRow(*this, row, c);
}

void PickerView::describeState(std::vector<std::string>& parts) const {
    std::string s = "selected=[";
    // Components without rows show as -1: "selected=[2, -1]".
    for (int c = 0; c < numberOfComponents(); ++c) s += (c ? ", " : "") + std::to_string(selectedRowInComponent(c));
    parts.push_back(s + "]");
    View::describeState(parts);
}

}  // namespace norvi
