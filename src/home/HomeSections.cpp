#include "home/HomeSections.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "home/HomeAdvertArea.h"
#include "home/HomeCatesCell.h"
#include "home/HomeController.h"
#include "home/HomeEventCell.h"
#include "home/HomeMerchantCell.h"
#include "home/HomeMyTuanCell.h"
#include "home/HomeMyYouhuiCell.h"
#include "home/HomeSectionViews.h"
#include "home/HomeYhNoticeCell.h"
#include "home/HomeZtCell.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/Section.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

double screenWidth() { return Screen::main().bounds().width(); }

int halfRoundedUp(std::size_t count) { return static_cast<int>((count + 1) / 2); }

// What every home section shares: the page it reads, its header from the fixed views (40 points while
// it has rows), the optional 10-point spacer below it, and cells without a selection highlight whose
// delegate is the page.
class HomeSection : public Section {
public:
    HomeSection(std::weak_ptr<HomeController> page, std::shared_ptr<HomeSectionViews> views, bool spacedBelow = false)
        : page_(std::move(page)), views_(std::move(views)), spacedBelow_(spacedBelow) {}

    std::shared_ptr<View> headerView() override { return views_->headerForSection(index()); }
    double headerHeight() override { return headerView() ? 40 : 0; }
    std::shared_ptr<View> footerView() override {
        if (!spacedBelow_) return nullptr;
        auto spacer = std::make_shared<View>(Rect(0, 0, screenWidth(), 10));
        spacer->setBackgroundColor(Color::clear());
        return spacer;
    }
    double footerHeight() override { return spacedBelow_ ? 10 : 0; }

    std::string reuseId(int) const override { return "CellIdentifier" + std::to_string(index()); }
    std::shared_ptr<TableViewCell> makeCell(int, const std::string& reuseId) override {
        auto cell = newCell(reuseId, page());
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        return cell;
    }

protected:
    std::shared_ptr<HomeController> page() const { return page_.lock(); }
    const HomeSectionViews& views() const { return *views_; }
    // The section's cell, its delegate set to the page (when the page is still there).
    virtual std::shared_ptr<TableViewCell> newCell(const std::string& reuseId, const std::shared_ptr<HomeController>&) {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    }

private:
    std::weak_ptr<HomeController> page_;
    std::shared_ptr<HomeSectionViews> views_;
    bool spacedBelow_;
};

// A cell of type C whose delegate is the page.
template <typename C>
std::shared_ptr<TableViewCell> delegatedCell(const std::string& reuseId, const std::shared_ptr<HomeController>& page) {
    auto cell = std::make_shared<C>(TableViewCell::Style::Default, reuseId);
    if (page) cell->setDelegate(page);
    return cell;
}

// 0: the advert picture or carousel, as tall as the area measured.
class AdvertSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    bool isShown() const override {
        auto p = page();
        return p && p->advMaxHeight() != 0;
    }
    double rowHeight(int) override {
        auto p = page();
        return p ? p->advMaxHeight() : 0;
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto p = page();
        if (p && takeFill()) p->advertArea().fillCell(cell);
    }
    // A single advert opens on a tap on its row; a carousel reports its own taps.
    void didSelectRow(int) override {
        auto p = page();
        if (p && p->advsList().size() == 1) p->didSelect(*p->advsList().front());
    }
};

// 1: the category grid, one row of four tiles or two rows from five tiles on.
class CatesSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return page() && !page()->catesList().empty(); }
    double rowHeight(int) override {
        auto p = page();
        if (!p || p->catesList().empty()) return 0;
        return p->catesList().size() >= 5 ? 0.5 * screenWidth() : 0.25 * screenWidth();
    }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto p = page();
        if (auto* c = dynamic_cast<HomeCatesCell*>(&cell); p && c && takeFill()) c->setCellContent(p->catesList());
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeCatesCell>(id, p);
    }
};

// 2: the coming deals in one sideways row.
class YhNoticeSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return page() && !page()->yhNoticeArray().empty(); }
    double rowHeight(int) override { return isShown() ? screenWidth() / 3 * 0.85 : 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto p = page();
        if (auto* c = dynamic_cast<HomeYhNoticeCell*>(&cell); p && c && takeFill())
            c->setCellContent(p->yhNoticeArray(), 0);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeYhNoticeCell>(id, p);
    }
};

// 3: the topic block, a page as tall as it reports.
class ZtSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return page() && !page()->ztHtml().empty(); }
    double rowHeight(int) override { return isShown() ? page()->myZtHeight() : 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        cell.setBackgroundColor(Color::gray(0.93));
        auto p = page();
        if (auto* c = dynamic_cast<HomeZtCell*>(&cell); p && c && takeFill())
            c->setCellContent(p->ztHtml(), p->isWebViewDidFinishLoad());
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeZtCell>(id, p);
    }
};

// 4: the recommended merchants in one sideways row.
class MerchantSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    bool isShown() const override { return page() && !page()->supplierList().empty(); }
    double rowHeight(int) override { return isShown() ? (screenWidth() / 3 - 10) * 0.60714 + 40 : 0; }
    bool fillsOncePerReply() const override { return true; }
    void fillCell(TableViewCell& cell, int) override {
        auto p = page();
        if (auto* c = dynamic_cast<HomeMerchantCell*>(&cell); p && c && takeFill())
            c->setCellContent(p->supplierList(), 0);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeMerchantCell>(id, p);
    }
};

// 5: one row per event; the last one is taller. A tap opens the event.
class EventSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    int rowCount() const override { return page() ? static_cast<int>(page()->eventList().size()) : 0; }
    double rowHeight(int row) override {
        const int count = rowCount();
        if (count == 0) return 0;
        return row == count - 1 ? 205 : 195;
    }
    void fillCell(TableViewCell& cell, int row) override {
        auto p = page();
        if (!p || row < 0) return;
        const auto& events = p->eventList();
        if (auto* c = dynamic_cast<HomeEventCell*>(&cell); c && static_cast<std::size_t>(row) < events.size())
            c->setCellContent(events[static_cast<std::size_t>(row)], row, static_cast<std::int64_t>(events.size()));
    }
    void didSelectRow(int row) override {
        if (auto p = page()) p->goEventDetails(row);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>&) override {
        return std::make_shared<HomeEventCell>(TableViewCell::Style::Default, id);
    }
};

// 7 and 9: deals or goods, two to a row.
class TuanSection : public HomeSection {
public:
    TuanSection(std::weak_ptr<HomeController> page, std::shared_ptr<HomeSectionViews> views, bool deals)
        : HomeSection(std::move(page), std::move(views)), deals_(deals) {}
    int rowCount() const override { return page() ? halfRoundedUp(list(*page()).size()) : 0; }
    double rowHeight(int) override { return rowCount() > 0 ? (screenWidth() / 2 - 10) * 0.60714 + 80 : 0; }
    void fillCell(TableViewCell& cell, int row) override {
        auto p = page();
        if (auto* c = dynamic_cast<HomeMyTuanCell*>(&cell); p && c)
            c->setCellContent(list(*p), static_cast<std::uint64_t>(std::max(0, row)), deals_ ? "0" : "1");
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeMyTuanCell>(id, p);
    }

private:
    const std::vector<std::shared_ptr<TuanGoods>>& list(const HomeController& p) const {
        return deals_ ? p.goodsList() : p.shopGoodsList();
    }
    bool deals_;
};

// 11: coupons, two to a row.
class YouhuiSection : public HomeSection {
public:
    using HomeSection::HomeSection;
    int rowCount() const override { return page() ? halfRoundedUp(page()->youhuiList().size()) : 0; }
    double rowHeight(int) override { return rowCount() > 0 ? (screenWidth() / 2 - 10) * 0.60714 + 74 : 0; }
    void fillCell(TableViewCell& cell, int row) override {
        auto p = page();
        if (auto* c = dynamic_cast<HomeMyYouhuiCell*>(&cell); p && c)
            c->setCellContent(p->youhuiList(), static_cast<std::uint64_t>(std::max(0, row)));
    }

protected:
    std::shared_ptr<TableViewCell> newCell(const std::string& id, const std::shared_ptr<HomeController>& p) override {
        return delegatedCell<HomeMyYouhuiCell>(id, p);
    }
};

// 6, 8, 10 and 12: the "查看全部…" row under a list that has items; a tap opens the whole list.
class ViewAllSection : public HomeSection {
public:
    using HasItems = bool (*)(const HomeController&);
    ViewAllSection(std::weak_ptr<HomeController> page, std::shared_ptr<HomeSectionViews> views, HasItems hasItems)
        : HomeSection(std::move(page), std::move(views)), hasItems_(hasItems) {}
    bool isShown() const override { return page() && hasItems_(*page()); }
    double rowHeight(int) override { return 50; }
    void fillCell(TableViewCell& cell, int) override {
        auto viewAll = views().viewAllForSection(index());
        if (!viewAll) return;
        cell.setBackgroundColor(Color::clear());
        if (viewAll->superview() != cell.contentView()) {
            viewAll->removeFromSuperview();
            cell.contentView()->addSubview(viewAll);
        }
    }
    void didSelectRow(int) override {
        if (auto p = page()) p->viewAllAction(index());
    }

private:
    HasItems hasItems_;
};

}  // namespace

HomeSections::HomeSections(std::weak_ptr<HomeController> page, double width)
    : views_(std::make_shared<HomeSectionViews>(width)), table_(std::make_shared<SectionTable>()) {
    const auto& v = views_;
    table_->add(std::make_shared<AdvertSection>(page, v));
    table_->add(std::make_shared<CatesSection>(page, v, true));
    table_->add(std::make_shared<YhNoticeSection>(page, v, true));
    table_->add(std::make_shared<ZtSection>(page, v, true));
    table_->add(std::make_shared<MerchantSection>(page, v, true));
    table_->add(std::make_shared<EventSection>(page, v));
    table_->add(
        std::make_shared<ViewAllSection>(page, v, [](const HomeController& p) { return !p.eventList().empty(); }));
    table_->add(std::make_shared<TuanSection>(page, v, true));
    table_->add(
        std::make_shared<ViewAllSection>(page, v, [](const HomeController& p) { return !p.goodsList().empty(); }));
    table_->add(std::make_shared<TuanSection>(page, v, false));
    table_->add(
        std::make_shared<ViewAllSection>(page, v, [](const HomeController& p) { return !p.shopGoodsList().empty(); }));
    table_->add(std::make_shared<YouhuiSection>(page, v));
    table_->add(
        std::make_shared<ViewAllSection>(page, v, [](const HomeController& p) { return !p.youhuiList().empty(); }));
}

HomeSections::~HomeSections() = default;

}  // namespace norvi
