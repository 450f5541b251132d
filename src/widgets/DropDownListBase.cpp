/*
 * Builds and runs the drop-down panel shared by every filter bar. The first open creates, on
 * demand, a dimmed backdrop and a panel that holds the first-level list and, for two-level bars, a
 * grey second-level list on the right half. Each later open adds both views to the host view again
 * and animates the panel's height up, and each close animates it to zero and then detaches them.
 * The bar acts as data source and delegate of both lists and tells them apart by comparing the
 * table with mTableView2_. Host questions and pick reports go through the virtual hooks, and the
 * highlighted first-level row is kept through RowMemory.
 */
#include "widgets/DropDownListBase.h"

#include "core/GlobalVariables.h"
#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

namespace {

const Color kRowGrey = Theme::rowGrey();
const Color kTextGrey = Theme::detailGrey();

std::shared_ptr<View> solidView(const Color& c) {
    auto v = std::make_shared<View>();
    v->setBackgroundColor(c);
    return v;
}

}  // namespace

// A null app falls back to the process-wide instance, so every two-level bar built this way reads
// and writes the same row.
DropDownListBase::RowMemory DropDownListBase::RowMemory::sharedOrGlobal(GlobalVariables* app) {
    return shared(app ? app : &GlobalVariables::sharedInstance());
}

DropDownListBase::DropDownListBase(const Rect& frame, float openHeight, bool twoLevel, RowMemory memory)
    : View(frame), twoLevel_(twoLevel), memory_(memory), openHeight_(openHeight) {
    setBackgroundColor(Color::white());
}

DropDownListBase::DropDownListBase(const Rect& frame, bool twoLevel, RowMemory memory)
    : View(frame), twoLevel_(twoLevel), memory_(memory) {}

// With shared memory but no application state, reads give 0 and writes (below) are dropped.
int DropDownListBase::rememberedRow() const {
    if (memory_.ownRow) return rowBigTag_;
    return memory_.app ? memory_.app->rowBigTag() : 0;
}

void DropDownListBase::setRememberedRow(int row) {
    if (memory_.ownRow) {
        rowBigTag_ = row;
    } else if (memory_.app) {
        memory_.app->setRowBigTag(row);
    }
}

// isShow_ is true while the panel is closed, so true opens it. The return value is the flipped
// flag: false right after opening.
bool DropDownListBase::sectionBtnTouch() {
    if (isShow_) {
        showChooseListViewInSection();
    } else {
        hideExtendedChooseView();
    }
    return isShow_;
}

void DropDownListBase::bgTappedAction() { hideExtendedChooseView(); }

// Only the wrapper's first element is used. A null or empty wrapper yields an empty list, which
// the callers treat as "no second level".
DropDownSmallCates DropDownListBase::firstOf(std::int64_t row) {
    auto wrapper = secondLevel(row);
    if (!wrapper || wrapper->empty()) return {};
    return wrapper->front();
}

void DropDownListBase::buildViews() {
    const double W = frame().width();
    const double x = frame().x(), y = frame().y();
    // With no host view the backdrop gets a negative height, since superHeight falls back to 0.
    auto host = mSuperView();
    const double superHeight = host ? host->frame().height() : 0;
    // shared_from_this requires the bar to be owned by a shared_ptr. The lists get the bar as data
    // source and delegate, and the backdrop's tap handler holds it only weakly.
    auto self = std::static_pointer_cast<DropDownListBase>(shared_from_this());
    std::weak_ptr<DropDownListBase> weak = self;

    // The backdrop covers the host from the bar's y down to the bottom, less the bar's height. For
    // example, a host 600 high with y = 100 and a bar 40 high gives 460.
    mTableBaseView_ = std::make_shared<View>(Rect(x, y, W, superHeight - y - frame().height()));
    mTableBaseView_->setBackgroundColor(Color::black().withAlpha(0.5));
    mTableBaseView_->addGestureRecognizer(
        std::make_shared<GestureRecognizer>(GestureRecognizer::Kind::Tap, [weak](GestureRecognizer&) {
            if (auto bar = weak.lock()) bar->bgTappedAction();
        }));

    mBaseView_ = std::make_shared<View>(Rect(0, y, W, openHeight_ + kStripHeight));

    double listHeight = openHeight_;
    if (!twoLevel_) {
        const double n = static_cast<double>(firstLevelCount());
        // One-level lists shrink to their rows. With 3 rows and openHeight 300, listHeight is
        // min(120, 300) = 120, and the strip sits at y = 120.
        listHeight = n * kRowHeight < openHeight_ ? n * kRowHeight : openHeight_;
    }
    // The strip only keeps taps under the lists from reaching the backdrop; it lies below the lists.
    bottomStrip_ = std::make_shared<Button>(Rect(0, listHeight, W, kStripHeight));
    auto strip = Image::named("menu_bottom_bg.png");
    bottomStrip_->setBackgroundImage(strip, ControlState::Normal);
    bottomStrip_->setBackgroundImage(strip, ControlState::Highlighted);
    mBaseView_->addSubview(bottomStrip_);

    mTableView_ = std::make_shared<TableView>(Rect(x, 0, twoLevel_ ? W / 2 : W, listHeight), TableView::Style::Plain);
    mTableView_->setBackgroundColor(Color::white());
    mTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    mTableView_->setRowHeight(kRowHeight);
    mTableView_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    mTableView_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    mBaseView_->addSubview(mTableView_);

    if (twoLevel_) {
        mTableView2_ = std::make_shared<TableView>(Rect(W / 2, 0, W / 2, openHeight_), TableView::Style::Plain);
        mTableView2_->setBackgroundColor(kRowGrey);
        mTableView2_->setSeparatorStyle(TableView::SeparatorStyle::None);
        mTableView2_->setRowHeight(kRowHeight);
        mTableView2_->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
        mTableView2_->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
        mBaseView_->addSubview(mTableView2_);
    }
}

void DropDownListBase::showChooseListViewInSection() {
    // The strong reference keeps the bar alive to the end of the call, even if the host drops it
    // while handling reportIsShow.
    auto keep = weak_from_this().lock();
    // The host is told the old flag (true when opening) before it flips.
    reportIsShow(isShow_);
    isShow_ = false;
    if (!mTableView_) buildViews();

    const Rect panel = mBaseView_->frame();
    // The panel starts at height 0 so that the animation grows it.
    mBaseView_->setFrame(Rect(panel.origin, Size(frame().width(), 0)));
    if (auto host = mSuperView()) {
        host->addSubview(mTableBaseView_);
        host->addSubview(mBaseView_);
    }
    const std::int64_t n = firstLevelCount();
    double openTo = openHeight_;
    // Short one-level lists open only to their rows plus the strip. With 3 rows and openHeight
    // 300, openTo is 120 + 19 = 139.
    if (!twoLevel_ && n * kRowHeight < openHeight_) openTo = n * kRowHeight + kStripHeight;
    auto backdrop = mTableBaseView_;
    auto base = mBaseView_;
    View::animate(0.1, [&] {
        backdrop->setAlpha(1);
        base->setAlpha(1);
        base->setFrame(Rect(base->frame().origin, Size(base->frame().width(), openTo)));
    });

    // A reload forgets the highlighted row, as the phone's lists do.
    if (auto selected = mTableView_->indexPathForSelectedRow()) mTableView_->deselectRowAtIndexPath(*selected, false);
    mTableView_->reloadData();
    const int remembered = rememberedRow();
    // The shared row may have been set by another bar with more rows. For example, a remembered 5
    // against a host with 3 rows selects nothing here.
    if (remembered >= 0 && remembered < n) {
        mTableView_->selectRowAtIndexPath(IndexPath(0, remembered), false, TableView::ScrollPosition::None);
        if (twoLevel_) {
            tmpArray_ = firstOf(remembered);
            mTableView2_->reloadData();
        }
    } else if (twoLevel_) {
        // The remembered row is not one of this host's rows: show no second level, so no pick can report
        // a first-level row the host does not have.
        tmpArray_.clear();
        mTableView2_->reloadData();
    }
}

void DropDownListBase::hideExtendedChooseView() {
    auto keep = weak_from_this().lock();
    reportIsShow(isShow_);
    isShow_ = true;
    // A close before any open still reports and flips the flag, but has nothing to animate.
    if (!mBaseView_) return;
    auto backdrop = mTableBaseView_;
    auto base = mBaseView_;
    std::weak_ptr<View> weak = weak_from_this();
    View::animate(
        0.3,
        [&] {
            backdrop->setAlpha(0.2);
            base->setAlpha(0.2);
            base->setFrame(Rect(base->frame().origin, Size(base->frame().width(), 0)));
        },
        [weak, backdrop, base](bool) {
            auto bar = std::static_pointer_cast<DropDownListBase>(weak.lock());
            // Reopened while the closing ran: the panel stays.
            if (bar && !bar->isShow()) return;
            base->removeFromSuperview();
            backdrop->removeFromSuperview();
        });
}

int DropDownListBase::numberOfRowsInSection(TableView& table, int) {
    if (&table == mTableView2_.get()) return static_cast<int>(tmpArray_.size());
    // Negative host counts are clamped to 0 rows.
    return static_cast<int>(std::max<std::int64_t>(0, firstLevelCount()));
}

std::shared_ptr<TableViewCell> DropDownListBase::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    const double W = frame().width();
    const int row = ip.row;
    if (&table == mTableView2_.get()) {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "DropDownCell2");
        // Rows past the current second-level list get an empty title.
        cell->textLabel()->setText(row < static_cast<int>(tmpArray_.size()) ? tmpArray_[row] : "");
        cell->textLabel()->setFont(Theme::listFont());
        cell->textLabel()->setTextColor(kTextGrey);
        cell->setBackgroundColor(kRowGrey);
        return cell;
    }
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, "DropDownCell1");
    cell->textLabel()->setText(firstLevelTitle(row));
    cell->textLabel()->setFont(Theme::listFont());
    cell->textLabel()->setTextColor(kTextGrey);
    cell->setSelectedBackgroundView(solidView(kRowGrey));
    if (twoLevel_) {
        cell->setBackgroundView(std::make_shared<ImageView>(Image::named("menu_item_normal_bg")));
        // The arrow appears only for more than one entry, which matches the selection rule: a row
        // with 0 or 1 entries counts as a final pick.
        if (firstOf(row).size() > 1) cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    } else {
        cell->textLabel()->setTextAlignment(TextAlignment::Center);
        auto line = std::make_shared<ImageView>(Image::named("ico_line.png"));
        // This is a 0.5-high line at the bottom of each 40-high row.
        line->setFrame(Rect(0, 39.5, W, 0.5));
        cell->addSubview(line);
    }
    return cell;
}

void DropDownListBase::didSelectRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto keep = weak_from_this().lock();
    const int row = ip.row;
    if (!twoLevel_) {
        // The panel closes only when the delegate answered. The row is remembered either way.
        if (reportFirstLevel(row)) hideExtendedChooseView();
        setRememberedRow(row);
        return;
    }
    if (&table == mTableView_.get()) {
        tmpArray_ = firstOf(row);
        // A row with fewer than 2 entries is reported as a first-level pick. Otherwise its entries
        // fill the second list. In both cases the row is remembered so that a later second-level
        // pick can report it.
        if (tmpArray_.size() < 2 && reportFirstLevel(row)) hideExtendedChooseView();
        mTableView2_->reloadData();
        setRememberedRow(row);
        return;
    }
    const int remembered = rememberedRow();
    // A second-level pick reports the remembered first-level row, not the tapped table's row, so
    // it is dropped when that row is out of range.
    if (remembered < 0 || remembered >= firstLevelCount()) return;
    if (reportSecondLevel(remembered, row)) hideExtendedChooseView();
}

}  // namespace norvi
