/*
 * Canned checkout replies and table readers used by the checkout tests. checkoutCommon holds the
 * ways, flags, address and balance. oneGroupCheck adds a single supplier group keyed "3", and
 * totalsReply stands in for count_buy_total with a pay price, two fee lines and a fee per
 * supplier. fixedSection turns a fixed-section enum into a table index by counting past the goods
 * sections; cellAt, sectionHeaderTexts and rows then read that table.
 */
#pragma once

// Replies and table readings shared by the checkout tests.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/ConfirmOrderScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "support/UiQuery.h"
#include "widgets/SectionTable.h"

namespace norvi::checkout_test {

using json = nlohmann::json;

// deal_id is 100 + id and return_total_score is 5 × number. unit and total are taken as given and
// never checked against each other. Example: cartLine(1, "苹果", 2, 12.5, 25) gives deal_id 101 and
// return_total_score 10.
inline json cartLine(int id, const std::string& title, int number, double unit, double total) {
    return {{"id", id},           {"deal_id", 100 + id},  {"sub_name", title}, {"number", number},
            {"unit_price", unit}, {"total_price", total}, {"return_score", 5}, {"return_total_score", 5 * number},
            {"icon", ""}};
}

// The ways, flags and address both checkout replies share.
inline json checkoutCommon() {
    // has_account with account_money 20.5 feeds the balance row. has_ecv 1 turns vouchers on, but
    // there is no voucher_list here, so without one the voucher row stays empty.
    return {{"status", 1},
            {"delivery_list", json::array({{{"id", 1}, {"name", "快递"}}, {{"id", 2}, {"name", "自提"}}})},
            {"payment_list", json::array({{{"id", 7}, {"name", "支付宝"}, {"logo", ""}},
                                          {{"id", 8}, {"name", "微信支付"}, {"logo", ""}}})},
            {"is_score", 0},
            {"is_delivery", 1},
            {"consignee_info",
             {{"id", 12},
              {"consignee", "张三"},
              {"mobile", "13800000000"},
              {"region_lv1_name", "中国"},
              {"region_lv2_name", "福建"},
              {"region_lv3_name", "福州"},
              {"region_lv4_name", "鼓楼区"},
              {"address", "滨江路1号"}}},
            {"has_account", 1},
            {"account_money", 20.5},
            {"has_ecv", 1}};
}

// A check with one supplier group of one line.
inline json oneGroupCheck() {
    // oneGroupCheck has only group "3". That is the supplier totalsReply gives a fee of 8.
    json reply = checkoutCommon();
    reply["cart_list_group"] = {
        {"3", {{"supplier", "一号店"}, {"goods_list", json::array({cartLine(1, "苹果", 2, 12.5, 25)})}}}};
    return reply;
}

inline json totalsReply(double payPrice) {
    // delivery_fee_supplier maps supplier keys to fees: "3" costs 8 and "5" is -1, which the tests
    // read as "not supported". delivery_info "1" turns the fee texts in section heads on.
    return {{"pay_price", payPrice},
            {"feeinfo", json::array({{{"name", "商品总价"}, {"value", 100}}, {{"name", "运费"}, {"value", 12.5}}})},
            {"delivery_fee_supplier", {{"3", 8}, {"5", -1}}},
            {"delivery_info", "1"}};
}

// The section number of a shared section on a screen with `goods` goods sections.
inline int fixedSection(int goods, ConfirmOrderScreen::Fixed f) { return goods + static_cast<int>(f); }

// The cell of a row, scrolled into view first.
inline std::shared_ptr<TableViewCell> cellAt(TableView& table, int section, int row) {
    const IndexPath ip(section, row);
    // Cells exist only for rows that have been scrolled into view. The row is scrolled only when
    // no cell exists yet, and the result can still be null.
    if (!table.cellForRowAtIndexPath(ip)) table.scrollToRowAtIndexPath(ip, TableView::ScrollPosition::None, false);
    return table.cellForRowAtIndexPath(ip);
}

inline std::vector<std::string> sectionHeaderTexts(const ConfirmOrderScreen& screen, int section) {
    // The head comes from the screen's section object, not from the table. A section with no head
    // view gives an empty vector.
    auto head = screen.sections()->viewForHeaderInSection(*screen.myTableView(), section);
    return head ? visibleTexts(head) : std::vector<std::string>{};
}

inline int rows(const ConfirmOrderScreen& screen, int section) {
    // Rows are counted through the table's numberOfRowsInSection, as the table would ask for them.
    return screen.myTableView()->numberOfRowsInSection(section);
}

}  // namespace norvi::checkout_test
