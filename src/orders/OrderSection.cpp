/*
 * Lays out one order from the shared order pages as table rows and answers the table's questions
 * about them. The kind of a row follows from its number alone: row 0 is the spacer, then one row
 * per goods line, then four text rows, then one row per action the host gives for the order. Each
 * method looks the order up again by index and yields no rows, zero height or no action once that
 * index is outside the list or the host is gone. Goods rows are sized by the host's measuring
 * cell; the other rows use plain cells styled by their reuse id.
 */
#include "orders/OrderSection.h"

#include <cstdio>

#include "core/Theme.h"
#include "orders/MoneyText.h"
#include "orders/Order.h"
#include "orders/OrderListCell.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

// Reuse ids of the plain cells; newCell styles a cell by which of these it gets.
constexpr const char* kSpacerId = "OrderSpacerRow";
constexpr const char* kTextId = "OrderTextRow";
constexpr const char* kLastTextId = "OrderTimeRow";
constexpr const char* kActionId = "OrderActionRow";

// Rows between the goods lines and the action rows.
constexpr int kTextRows = 4;

// The totals row: both amounts at two decimals, then the goods count from `cNum`.
std::string orderTotalsText(const Order& order) {
    return "订单总价：" + MoneyText::twoDecimals(order.totalPriceText()) + ",已经支付：" +
           MoneyText::twoDecimals(order.payAmountText()) + "  共" + std::to_string(order.cNum()) + "件商品";
}

}  // namespace

OrderSection::OrderSection(std::shared_ptr<const OrderPages> pages, std::weak_ptr<OrderListHost> host, int orderIndex)
    : StateSection(std::move(pages), std::move(host)), orderIndex_(orderIndex) {}

// The index is checked on every call, because the pages can shrink (a new page one) while this
// section still exists.
const Order* OrderSection::order() const {
    const auto& orders = state().orders();
    if (orderIndex_ < 0 || static_cast<std::size_t>(orderIndex_) >= orders.size()) return nullptr;
    return &orders[static_cast<std::size_t>(orderIndex_)];
}

bool OrderSection::isShown() const { return order() != nullptr; }

int OrderSection::rowCount() const {
    auto h = host();
    const Order* o = order();
    if (!o || !h) return 0;
    // Spacer + goods + text rows + actions; with 2 goods lines and 2 actions this gives 1 + 2 + 4
    // + 2 = 9 rows.
    return static_cast<int>(o->order_goods().size()) + 1 + kTextRows + static_cast<int>(h->actions(*o).size());
}

OrderSection::RowKind OrderSection::kind(int row) const {
    const Order* o = order();
    // With 2 goods lines (n = 2): row 0 spacer, rows 1–2 goods, rows 3–5 text, row 6 the time row,
    // rows 7 and up actions, up to rowCount.
    if (!o || row < 0) return RowKind::None;
    const int n = static_cast<int>(o->order_goods().size());
    if (row == 0) return RowKind::Spacer;
    if (row <= n) return RowKind::Goods;
    if (row < n + kTextRows) return RowKind::Text;
    if (row == n + kTextRows) return RowKind::LastText;
    return row < rowCount() ? RowKind::Action : RowKind::None;
}

double OrderSection::rowHeight(int row) {
    switch (kind(row)) {
        case RowKind::Spacer:
            return kSpacerHeight;
        case RowKind::Text:
        case RowKind::LastText:
            return kTextHeight;
        case RowKind::Action:
            return kActionHeight;
        case RowKind::None:
            return 0;
        case RowKind::Goods:
            break;
    }
    // Only goods rows are measured; the base caches the height, and the closure looks the order up
    // again in case the list has changed.
    return measuredHeight(row, [this, row] {
        auto h = host();
        const Order* o = order();
        if (!o || !h) return 0.0;
        return h->measuringCell().layoutButtons(o->order_goods()[static_cast<std::size_t>(row - 1)], o->order_status(),
                                                o->pay_status());
    });
}

std::string OrderSection::reuseId(int row) const {
    switch (kind(row)) {
        case RowKind::Goods:
            return OrderListCell::kReuseId;
        case RowKind::Text:
            return kTextId;
        case RowKind::LastText:
            return kLastTextId;
        case RowKind::Action:
            return kActionId;
        case RowKind::Spacer:
        case RowKind::None:
            break;
    }
    // Spacer and out-of-range rows share the spacer id, so they get a plain grey cell.
    return kSpacerId;
}

std::shared_ptr<TableViewCell> OrderSection::newCell(int, const std::string& reuseId) {
    if (reuseId == OrderListCell::kReuseId) {
        auto cell = std::make_shared<OrderListCell>();
        // Goods cells report their taps straight to the host, which must also be an
        // OrderListCellDelegate.
        if (auto h = host()) cell->setDelegate(std::static_pointer_cast<OrderListCellDelegate>(h));
        return cell;
    }
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
    if (reuseId == kSpacerId) {
        cell->setBackgroundColor(Color::gray(0.93));
        return cell;
    }
    cell->setBackgroundColor(Color::white());
    auto label = cell->textLabel();
    if (reuseId == kActionId) {
        auto h = host();
        label->setFont(Font::systemFont(h ? h->actionFontSize() : 13));
        label->setTextColor(Theme::accent());
        label->setTextAlignment(TextAlignment::Center);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // A hairline at the cell's bottom edge, 0.5 above its 35-point height.
        cell->contentView()->addSubview(OrderListCell::getLineView(kActionHeight - 0.5));
    } else {
        label->setFont(Font::systemFont(13));
        label->setTextColor(Theme::detailGrey());
        // Only the time row, the last of the four text rows, draws a bottom line to close off the
        // order's details.
        if (reuseId == kLastTextId) cell->contentView()->addSubview(OrderListCell::getLineView(kTextHeight - 0.5));
    }
    return cell;
}

std::string OrderSection::textRow(const Order& order, int textIndex) {
    switch (textIndex) {
        case 1:
            return "订单编号：" + order.order_sn();
        case 2:
            return orderTotalsText(order);
        case 3:
            return "订单状态：" + order.status();
        case 4:
            return "下单时间：" + order.create_time();
        default:
            // Any index outside 1 to 4 gives empty text.
            return {};
    }
}

void OrderSection::fillCell(TableViewCell& cell, int row) {
    auto h = host();
    const Order* o = order();
    if (!o || !h) return;
    const int n = static_cast<int>(o->order_goods().size());
    switch (kind(row)) {
        case RowKind::Goods:
            if (auto* goodsCell = dynamic_cast<OrderListCell*>(&cell))
                goodsCell->setCellContent(o->order_goods()[static_cast<std::size_t>(row - 1)], o->order_status(),
                                          o->pay_status(), static_cast<std::size_t>(orderIndex_),
                                          static_cast<std::size_t>(row));
            break;
        case RowKind::Text:
        case RowKind::LastText:
            // Text rows n+1 to n+4 map to text indexes 1 to 4.
            cell.textLabel()->setText(textRow(*o, row - n));
            break;
        case RowKind::Action: {
            // The actions are asked for again at each fill, and the index is checked, because the
            // host's list may differ from the one rowCount saw.
            const auto actions = h->actions(*o);
            // With n = 2, row 7 gives action 0 (7 − 2 − 1 − 4).
            const auto i = static_cast<std::size_t>(row - n - 1 - kTextRows);
            if (i < actions.size()) cell.textLabel()->setText(actions[i].title);
            break;
        }
        case RowKind::Spacer:
        case RowKind::None:
            break;
    }
}

void OrderSection::didSelectRow(int row) {
    auto h = host();
    const Order* o = order();
    if (!o || !h) return;
    const int n = static_cast<int>(o->order_goods().size());
    switch (kind(row)) {
        case RowKind::Goods:
            // The host gets the goods line index, which is the row minus the spacer.
            h->goodsLineTapped(orderIndex_, row - 1);
            break;
        case RowKind::Action:
            // Same action index as fillCell, so a tap matches the title that is shown.
            h->actionTapped(orderIndex_, row - n - 1 - kTextRows);
            break;
        default:
            break;
    }
}

}  // namespace norvi
