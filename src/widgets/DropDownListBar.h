#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "widgets/DropDownListBase.h"

namespace norvi {

// The host side of a drop-down bar, written once for every pair of host interfaces. The bars differ only in
// the names their hosts answer to (`bigCateName`, `bigCateName_2`, …), so each bar hands this class a table
// of its interfaces' operations and the talking (weak host, missing host, unanswered call) lives here.
template <typename DataSource, typename Delegate>
class DropDownListBar : public DropDownListBase {
public:
    // Which operation of the host interfaces answers which question. The second-level entries are null for
    // one-level bars.
    struct Calls {
        std::int64_t (DataSource::*count)();
        std::string (DataSource::*title)(std::int64_t);
        DropDownSmallCateWrapper (DataSource::*secondLevel)(std::int64_t);
        bool (Delegate::*chooseFirst)(int);
        bool (Delegate::*chooseSecond)(int, int);
        bool (Delegate::*isShow)(bool);
    };

    std::shared_ptr<DataSource> dropDownDataSource() const { return dataSource_.lock(); }
    void setDropDownDataSource(std::weak_ptr<DataSource> ds) { dataSource_ = std::move(ds); }
    std::shared_ptr<Delegate> dropDownDelegate() const { return delegate_.lock(); }
    void setDropDownDelegate(std::weak_ptr<Delegate> d) { delegate_ = std::move(d); }

protected:
    DropDownListBar(const Rect& frame, float openHeight, std::weak_ptr<DataSource> dataSource,
                    std::weak_ptr<Delegate> delegate, const Calls& calls, RowMemory memory)
        : DropDownListBase(frame, openHeight, calls.secondLevel != nullptr, memory),
          calls_(calls),
          dataSource_(std::move(dataSource)),
          delegate_(std::move(delegate)) {}
    DropDownListBar(const Rect& frame, const Calls& calls, RowMemory memory)
        : DropDownListBase(frame, calls.secondLevel != nullptr, memory), calls_(calls) {}

    std::int64_t firstLevelCount() override {
        auto ds = dataSource_.lock();
        return ds ? ((*ds).*calls_.count)() : 0;
    }
    std::string firstLevelTitle(std::int64_t row) override {
        auto ds = dataSource_.lock();
        return ds ? ((*ds).*calls_.title)(row) : std::string();
    }
    DropDownSmallCateWrapper secondLevel(std::int64_t row) override {
        auto ds = dataSource_.lock();
        return ds && calls_.secondLevel ? ((*ds).*calls_.secondLevel)(row) : std::nullopt;
    }
    bool reportFirstLevel(int row) override {
        auto d = delegate_.lock();
        return d && ((*d).*calls_.chooseFirst)(row);
    }
    bool reportSecondLevel(int row, int subRow) override {
        auto d = delegate_.lock();
        return d && calls_.chooseSecond && ((*d).*calls_.chooseSecond)(row, subRow);
    }
    bool reportIsShow(bool isShow) override {
        auto d = delegate_.lock();
        return d && ((*d).*calls_.isShow)(isShow);
    }

private:
    Calls calls_;
    std::weak_ptr<DataSource> dataSource_;
    std::weak_ptr<Delegate> delegate_;
};

}  // namespace norvi
