// The cart line row: the quantity held within 1 and the line's largest quantity, the line total worked out
// again exactly after a change, the badge posted once per real change, points against money lines,
// and the delete tap.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShopCartFixture.h"
#include "orders/ShopCart.h"
#include "orders/ShopCartCell.h"
#include "orders/ShopCartCellDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// Stands in for the cart screen and records each delegate call as one string ("del id", "add
// id=num", "sub id=num"), so a test compares the exact calls in order.
class RecordingCartHost : public ShopCartCellDelegate {
public:
    void deleteGoods(const std::string& lineId) override { calls.push_back("del " + lineId); }
    void addNum(const std::string& lineId, const std::string& num) override {
        calls.push_back("add " + lineId + "=" + num);
    }
    void subNum(const std::string& lineId, const std::string& num) override {
        calls.push_back("sub " + lineId + "=" + num);
    }
    std::vector<std::string> calls;
};

class ShopCartCellTest : public AppFixture {
protected:
    // Collects the object of every "setBadge" notification ("" when it has none). A test can then
    // count the badge posts per tap.
    void SetUp() override {
        AppFixture::SetUp();
        token = NotificationCenter::defaultCenter().addObserver(
            this, "setBadge", [this](const Notification& n) { badges.push_back(n.object.value_or("")); });
        host = std::make_shared<RecordingCartHost>();
    }
    // The observer's callback captures this fixture, so it is removed before the fixture goes
    // away.
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(token);
        AppFixture::TearDown();
    }
    // A row showing the line, its delegate the recording host.
    std::shared_ptr<ShopCartCell> row(const nlohmann::json& json, int isScore = 0) {
        // Kept as a member so a test can check the shared record after a tap, and check that a
        // reused row leaves it alone.
        line = std::make_shared<ShopCart>();
        line->setJson(json);
        auto cell = std::make_shared<ShopCartCell>();
        cell->setDelegate(host);
        cell->setCellContent(line, 0, isScore);
        return cell;
    }
    // The quantity as the row's number button shows it; "" when it has no title.
    static std::string number(const ShopCartCell& cell) { return cell.numView()->currentTitle().value_or(""); }

    NotificationCenter::Token token{};
    std::vector<std::string> badges;
    std::shared_ptr<RecordingCartHost> host;
    std::shared_ptr<ShopCart> line;
};

// Cases cover whole results shown without decimals ("0.6" x 25 gives "￥15"), others shown with two
// decimals ("0.1" x 3 gives "￥0.30"), rounding half up ("0.125" x 3 = 0.375 gives "￥0.38") and
// empty text counted as 0.
TEST_F(ShopCartCellTest, LineTotalsAreWorkedOutExactlyOnTheDecimalText) {
    struct Case {
        const char* unit;
        int number;
        const char* total;
    } cases[] = {
        {"0.6", 25, "￥15"},
        {"12", 3, "￥36"},
        {"12.5", 3, "￥37.50"},
        {"0.1", 3, "￥0.30"},
        {"89.9", 2, "￥179.80"},
        {"19.99", 3, "￥59.97"},
        {"0.01", 1, "￥0.01"},
        {"0.07", 100, "￥7"},
        {"1234.56", 7, "￥8641.92"},
        {"0", 4, "￥0"},
        {"200000.01", 1, "￥200000.01"},
        {"1234567.89", 1, "￥1234567.89"},
        {"19.9", 3, "￥59.70"},
        {"0.125", 3, "￥0.38"},
        {"", 2, "￥0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " x " + std::to_string(c.number));
        EXPECT_EQ(ShopCartCell::lineTotalText(c.unit, c.number), c.total);
    }
}

// The row's amounts as the server wrote them, as text or as a number, never through a 32-bit float (which
// shows 200000.01 as 200000.02 and 1234567.89 as 1234567.88): the unit price, the line total, and the total
// worked out again after "+".
TEST_F(ShopCartCellTest, AmountsShowTheServersDecimalText) {
    // Unit and total are JSON values so each amount is tried both as text and as a number.
    struct Case {
        nlohmann::json unit, total;
        int number;
        const char *price, *lineTotal, *afterRaise;
    } cases[] = {
        {"200000.01", "200000.01", 1, "￥200000.01", "￥200000.01", "￥400000.02"},
        {200000.01, 200000.01, 1, "￥200000.01", "￥200000.01", "￥400000.02"},
        {"1234567.89", "1234567.89", 1, "￥1234567.89", "￥1234567.89", "￥2469135.78"},
        {1234567.89, 1234567.89, 1, "￥1234567.89", "￥1234567.89", "￥2469135.78"},
        {"0.1", "0.3", 3, "￥0.10", "￥0.30", "￥0.40"},
        {"19.9", "59.7", 3, "￥19.90", "￥59.70", "￥79.60"},
        {16777217, 16777217, 1, "￥16777217", "￥16777217", "￥33554434"},
        {"12.00", 24, 2, "￥12", "￥24", "￥36"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit.dump() + " x " + std::to_string(c.number));
        nlohmann::json json = cartLine(4, c.number, 9, 0);
        json["unit_price"] = c.unit;
        json["total_price"] = c.total;
        auto cell = row(json);
        EXPECT_EQ(cell->priceLabel()->text(), c.price);
        EXPECT_EQ(cell->totalPriceLabel()->text(), c.lineTotal);
        // The raise works the total out again from the unit price: 200000.01 x 2 shows
        // "￥400000.02", and "12.00" x 3 shows "￥36".
        cell->incNumAction();
        EXPECT_EQ(cell->totalPriceLabel()->text(), c.afterRaise);
    }
}

// Each tap from a starting quantity: the quantity afterwards, the total shown, what the delegate heard and
// whether the badge was posted. A blocked tap changes nothing and posts nothing.
TEST_F(ShopCartCellTest, QuantityStaysWithinOneAndTheLargestQuantity) {
    // The cases include blocked taps: + at the largest quantity, − at 1, + when the largest
    // quantity is 0, and + above it. They also include − from above the largest quantity, which
    // still steps down by one (5 becomes 4).
    struct Case {
        const char* name;
        int number, max;
        bool raise;
        const char* after;
        const char* total;
        std::vector<std::string> calls;
    } cases[] = {
        {"+ below max", 1, 3, true, "2", "￥25", {"add 5=2"}},  {"+ at max", 3, 3, true, "3", "￥37.50", {}},
        {"− at max", 3, 3, false, "2", "￥25", {"sub 5=2"}},    {"− at 1", 1, 3, false, "1", "￥12.50", {}},
        {"+ with max 0", 1, 0, true, "1", "￥12.50", {}},       {"+ above max", 5, 3, true, "5", "￥62.50", {}},
        {"− above max", 5, 3, false, "4", "￥50", {"sub 5=4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->calls.clear();
        badges.clear();
        auto cell = row(cartLine(5, c.number, c.max, 12.5));
        (c.raise ? cell->addBtn() : cell->decBtn())->sendActions(ControlEvent::TouchUpInside);
        EXPECT_EQ(number(*cell), c.after);
        EXPECT_EQ(std::to_string(line->number()), c.after) << "the shared record holds the quantity";
        EXPECT_EQ(cell->totalPriceLabel()->text(), c.total);
        EXPECT_EQ(host->calls, c.calls);
        // A real change posts the badge exactly once; a blocked tap posts nothing.
        EXPECT_EQ(badges, c.calls.empty() ? std::vector<std::string>{} : std::vector<std::string>{"3"});
    }
}

TEST_F(ShopCartCellTest, PointsCartsShowPointsAndMoneyCartsShowPrices) {
    struct Case {
        const char* name;
        int isScore;
        const char* price;
        const char* total;
        const char* totalAfterRaise;
    } cases[] = {
        {"money", 0, "￥12.50", "￥25", "￥37.50"},
        {"points", 1, "100积分", "200积分", "300积分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = row(cartLine(8, 2, 9, 12.5, 100), c.isScore);
        EXPECT_EQ(cell->goodsNameLabel()->text(), "商品8");
        EXPECT_EQ(number(*cell), "2");
        EXPECT_EQ(cell->priceLabel()->text(), c.price);
        EXPECT_EQ(cell->totalPriceLabel()->text(), c.total);
        cell->incNumAction();
        EXPECT_EQ(cell->totalPriceLabel()->text(), c.totalAfterRaise);
    }
}

TEST_F(ShopCartCellTest, DeleteTellsTheLineIdAndChangesNothing) {
    auto cell = row(cartLine(12, 2, 5, 3));
    // Deleting only tells the delegate the line id: the quantity stays and no badge is posted.
    cell->delBtn()->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(host->calls, std::vector<std::string>{"del 12"});
    EXPECT_EQ(number(*cell), "2");
    EXPECT_TRUE(badges.empty());

    // A row reused for another line edits that line.
    auto other = std::make_shared<ShopCart>();
    other->setJson(cartLine(13, 1, 2, 4));
    // After setCellContent with another record, a raise edits that record (13 goes from 1 to 2)
    // and leaves the first line at 2.
    cell->setCellContent(other, 1, 0);
    cell->incNumAction();
    EXPECT_EQ(other->number(), 2);
    EXPECT_EQ(line->number(), 2);
    EXPECT_EQ(host->calls.back(), "add 13=2");
}

}  // namespace
}  // namespace norvi
