#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class OptionMenu;

// What the menu lists: its columns, each column's rows and their titles (an empty title shows an empty row).
class OptionMenuDataSource {
public:
    virtual ~OptionMenuDataSource() = default;
    virtual int numberOfColumnsInMenu(OptionMenu& menu) = 0;
    virtual int numberOfRowsInColumn(OptionMenu& menu, int column) = 0;
    virtual std::string titleForRow(OptionMenu& menu, int column, int row) = 0;
};

// Told which row of which column the user picked.
class OptionMenuDelegate {
public:
    virtual ~OptionMenuDelegate() = default;
    virtual void menuDidSelectRow(OptionMenu& menu, int column, int row) = 0;
};

// A drop-down menu of several columns side by side: a bar with one button per column, titled with the
// column's chosen row; a tap on a column's button lists its rows under the bar (another tap closes the list),
// and a tap on a row chooses it, closes the list and tells the delegate. The menu grows downwards while a
// list is open, so the rows lie inside it. The data source and delegate are not owned.
class OptionMenu : public View {
public:
    static constexpr double kBarHeight = 50;
    static constexpr double kRowHeight = 40;

    explicit OptionMenu(const Rect& frame);
    std::string className() const override { return "OptionMenu"; }

    std::shared_ptr<OptionMenuDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<OptionMenuDataSource> d) { dataSource_ = std::move(d); }
    std::shared_ptr<OptionMenuDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<OptionMenuDelegate> d) { delegate_ = std::move(d); }

    // Asks the data source again: one button per column, every column on its first row, no list open.
    void reloadData();
    // Chooses a row from code (the column's title follows; the delegate is not told). Out of range: nothing.
    void selectRow(int column, int row);
    // The chosen row of each column.
    const std::vector<int>& selectedRows() const { return selectedRows_; }

    // Opens the column's list, or closes it when it is the one open.
    void toggleColumn(int column);
    void closeList();
    // The open column, or -1.
    int openColumn() const { return openColumn_; }

    const std::vector<std::shared_ptr<Button>>& columnButtons() const { return columnButtons_; }
    // The rows of the open list, top first.
    const std::vector<std::shared_ptr<Button>>& rowButtons() const { return rowButtons_; }

private:
    std::string title(int column, int row);
    void pick(int row);
    void setHeight(double height);

    std::weak_ptr<OptionMenuDataSource> dataSource_;
    std::weak_ptr<OptionMenuDelegate> delegate_;
    std::vector<int> selectedRows_;
    int openColumn_ = -1;
    std::vector<std::shared_ptr<Button>> columnButtons_;
    std::vector<std::shared_ptr<Button>> rowButtons_;
    std::shared_ptr<View> list_;
};

}  // namespace norvi
