#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponentsInPickerView(PickerView&) = 0;
    virtual int numberOfRowsInComponent(PickerView&, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<std::string> titleForRow(PickerView&, int /*row*/, int /*component*/) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForRow(PickerView&, int /*row*/, int /*component*/) { return nullptr; }
    virtual void didSelectRow(PickerView&, int /*row*/, int /*component*/) {}
    virtual std::optional<double> widthForComponent(PickerView&, int) { return std::nullopt; }
    virtual std::optional<double> rowHeightForComponent(PickerView&, int) { return std::nullopt; }
};

// Spinning wheels of rows. spin() acts as a person: it selects the row and tells the delegate.
class PickerView : public View {
public:
    PickerView() : View(Rect(0, 0, 320, 216)) {}
    explicit PickerView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "PickerView"; }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> ds) {
        dataSource_ = std::move(ds);
        reloadAllComponents();
    }
    std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d); }
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool v) { showsSelectionIndicator_ = v; }

    int numberOfComponents() const { return static_cast<int>(rows_.size()); }
    int numberOfRowsInComponent(int component) const;
    // The selected row of the component, -1 when it has no rows.
    int selectedRowInComponent(int component) const;
    // From code: no delegate call. Out-of-range rows are ignored.
    void selectRow(int row, int component, bool animated = false);
    void reloadAllComponents();
    void reloadComponent(int component);
    // The title the delegate gives the row (nothing when it gives none).
    std::optional<std::string> titleForRow(int row, int component);
    void spin(int row, int component);

    void describeState(std::vector<std::string>& parts) const override;

private:
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = false;
    std::vector<int> rows_;
    std::vector<int> selected_;
};

}  // namespace norvi
