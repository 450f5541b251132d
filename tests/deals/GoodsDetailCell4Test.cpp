// The store row of the goods detail: where its pieces go, the distance it measures from the user, the tap on
// the store and the dialling, including numbers that must not change the address they are dialled through.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailCell4.h"
#include "deals/GoodsDetailCell4Delegate.h"
#include "deals/OtherMerchat.h"
#include "platform/services/MapProjection.h"
#include "platform/services/UrlParts.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Near the equator a float latitude is fine-grained (about a centimetre), so a store can be put within a hair
// of any distance.
constexpr float kUserLatitude = 1.29f;
constexpr float kUserLongitude = 103.85f;

class GoodsDetailCell4Test : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        auto& app = GlobalVariables::sharedInstance();
        app.setLatitude(kUserLatitude);
        app.setLongitude(kUserLongitude);
    }
};

json goodsStore(const json& fields = json::object()) {
    json s = {{"id", 57},
              {"name", "湖滨店"},
              {"address", "湖滨路1号"},
              {"tel", "0571-88886666"},
              {"xpoint", kUserLongitude},
              {"ypoint", kUserLatitude}};
    s.update(fields);
    return s;
}

Goods goodsWithStores(const std::vector<json>& stores) {
    json list = json::array();
    for (const json& s : stores) list.push_back(s);
    return record<Goods>({{"id", 1}, {"supplier_location_list", list}});
}

class StoreTaps : public GoodsDetailCell4Delegate {
public:
    void goMerDetailsAction(const std::string& merchantId) override { ids.push_back(merchantId); }
    std::vector<std::string> ids;
};

// Metres from the user to a store due north of the user at the latitude, as the map service measures them.
double metresNorthTo(float latitude) {
    return MapProjection::metersBetweenPoints(MapProjection::pointForCoordinate({kUserLatitude, kUserLongitude}),
                                              MapProjection::pointForCoordinate({latitude, kUserLongitude}));
}

// The store latitude due north of the user that the map service puts nearest to the metres; with `reach`,
// the first one that is at least that far (so a boundary is met from above, not missed by a rounding).
float latitudeAtMetres(double metres, bool reach) {
    if (metres <= 0) return kUserLatitude;
    const double perDegree = MapProjection::kEarthRadius * M_PI / 180;
    float lat = static_cast<float>(kUserLatitude + metres / perDegree);
    const float up = std::numeric_limits<float>::infinity();
    while (metresNorthTo(lat) < metres) lat = std::nextafter(lat, up);
    while (metresNorthTo(std::nextafter(lat, -up)) >= metres) lat = std::nextafter(lat, -up);
    if (!reach && metres - metresNorthTo(std::nextafter(lat, -up)) < metresNorthTo(lat) - metres)
        lat = std::nextafter(lat, -up);
    return lat;
}

TEST_F(GoodsDetailCell4Test, DistanceTextTurnsAtOneAndTenKilometres) {
    struct Case {
        double metres;
        bool reach;  // the boundary must be met, not a hair short of it
        const char* text;
    } cases[] = {
        {0, false, "0m"},         {999.6, false, "1000m"}, {1000, true, "1.00km"},   {1234.5, false, "1.23km"},
        {9999, false, "10.00km"}, {10000, true, "10.0km"}, {25340, false, "25.3km"},
    };
    auto row = std::make_shared<GoodsDetailCell4>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        const float latitude = latitudeAtMetres(c.metres, c.reach);
        ASSERT_NEAR(metresNorthTo(latitude), c.metres, 0.01);
        row->setCellContent(goodsWithStores({goodsStore({{"ypoint", latitude}})}), 0, 1);
        EXPECT_EQ(row->distanceLabel()->text(), c.text);
        EXPECT_EQ(GoodsDetailCell4::distanceText(c.metres), c.text);
    }
}

TEST_F(GoodsDetailCell4Test, AStoreThatCannotBePlacedShowsNoDistance) {
    EXPECT_EQ(GoodsDetailCell4::distanceText(-1), "");
    EXPECT_EQ(GoodsDetailCell4::distanceText(std::nan("")), "");
    EXPECT_EQ(GoodsDetailCell4::distanceText(std::numeric_limits<double>::infinity()), "");
    // A latitude beyond the pole has no map point: the map service answers -1, not a distance.
    auto row = std::make_shared<GoodsDetailCell4>();
    const double height = row->setCellContent(goodsWithStores({goodsStore({{"ypoint", 95}})}), 0, 1);
    EXPECT_EQ(row->distanceLabel()->text(), "");
    EXPECT_GT(height, 0);
}

TEST_F(GoodsDetailCell4Test, RowGrowsWithTheAddressAndPlacesItsPartsFromTheHeight) {
    struct Case {
        const char* name;
        std::string address;
        double addressHeight;  // 13-point lines of 15.6 wrapped within 250 points: 19 full-width characters
    } cases[] = {
        {"one line", "湖滨路1号", 15.6},
        {"two lines", "一二三四五六七八九十一二三四五六七八九十", 31.2},
        {"no address", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<GoodsDetailCell4>();
        const Goods goods = goodsWithStores({goodsStore({{"address", c.address}})});
        const double height = row->setCellContent(goods, 0, 1);
        const double addressBottom = 30 + c.addressHeight;
        const double expected = addressBottom + 8 + 16 + 10;
        EXPECT_NEAR(height, expected, 1e-9);
        // Measured without a row, as the detail's table measures it: the same height.
        EXPECT_EQ(GoodsDetailCell4::rowHeight(goods, 0, 1), height);
        EXPECT_NEAR(row->frame().height(), expected, 1e-9);
        EXPECT_FALSE(row->isHidden());

        EXPECT_EQ(row->nameLabel()->text(), "湖滨店");
        EXPECT_EQ(row->nameLabel()->frame().x(), 15);
        EXPECT_DOUBLE_EQ(row->nameLabel()->frame().width(), 320 - 70);
        EXPECT_EQ(row->addressLabel()->text(), c.address);
        EXPECT_NEAR(row->addressLabel()->frame().height(), c.addressHeight, 1e-9);
        EXPECT_EQ(row->addressLabel()->numberOfLines(), 0);

        EXPECT_NEAR(row->locationImg()->frame().y(), addressBottom + 8, 1e-9);
        EXPECT_EQ(row->locationImg()->frame().x(), 16);
        EXPECT_EQ(row->locationImg()->frame().size, Size(10, 16));
        EXPECT_NEAR(row->distanceLabel()->frame().y(), addressBottom + 8, 1e-9);
        EXPECT_EQ(row->distanceLabel()->frame().x(), 30);

        // The store's tap area leaves the phone's part out; the line and the phone are centred on the row.
        EXPECT_NEAR(row->merchantBtn()->frame().width(), 320 - 55, 1e-9);
        EXPECT_NEAR(row->merchantBtn()->frame().height(), expected - 0.5, 1e-9);
        EXPECT_EQ(row->sepLine()->frame().origin, Point(320 - 52, 8));
        EXPECT_NEAR(row->sepLine()->frame().height(), expected - 16, 1e-9);
        EXPECT_EQ(row->sepLine()->frame().width(), 1);
        EXPECT_EQ(row->phoneBtn()->frame().x(), 320 - 40);
        EXPECT_NEAR(row->phoneBtn()->frame().y(), expected / 2 - 16, 1e-9);
        EXPECT_EQ(row->phoneBtn()->frame().size, Size(30, 32));
        EXPECT_NEAR(row->bottomLine()->frame().y(), expected - 0.5, 1e-9);
        EXPECT_EQ(row->bottomLine()->frame().size, Size(320, 0.5));
    }
}

TEST_F(GoodsDetailCell4Test, NoStoreToShowHidesTheRow) {
    const Goods two = goodsWithStores({goodsStore(), goodsStore({{"id", 58}})});
    Goods holed = two;
    auto stores = holed.other_supplier();
    stores[1] = nullptr;
    holed.setOther_supplier(stores);
    struct Case {
        const char* name;
        Goods goods;
        int row;
        int count;
    } cases[] = {
        {"no stores", goodsWithStores({}), 0, 0},
        {"count below one", two, 0, 0},
        {"negative count", two, 0, -3},
        {"row past the list", two, 2, 3},
        {"row far past the list", two, 2147483647, 1},
        {"negative row", two, -1, 2},
        {"a store that is not there", holed, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that showed a store before gives it up.
        auto row = std::make_shared<GoodsDetailCell4>();
        ASSERT_GT(row->setCellContent(two, 0, 2), 0);
        EXPECT_EQ(row->setCellContent(c.goods, c.row, c.count), 0);
        EXPECT_EQ(GoodsDetailCell4::rowHeight(c.goods, c.row, c.count), 0);
        EXPECT_TRUE(row->isHidden());
        EXPECT_EQ(row->frame().height(), 0);
        EXPECT_EQ(row->merchantId(), "");
        EXPECT_EQ(row->telNumStr(), "");
        // And shows one again when filled with one.
        EXPECT_GT(row->setCellContent(two, 1, 2), 0);
        EXPECT_FALSE(row->isHidden());
        EXPECT_EQ(row->merchantId(), "58");
    }
}

TEST_F(GoodsDetailCell4Test, TheLeftPartReportsTheStoreAndThePhoneDoesNot) {
    auto taps = std::make_shared<StoreTaps>();
    auto row = std::make_shared<GoodsDetailCell4>();
    row->setDelegate(taps);
    row->setCellContent(goodsWithStores({goodsStore(), goodsStore({{"id", "903"}, {"tel", "12345"}})}), 1, 2);
    EXPECT_EQ(row->merchantId(), "903");
    EXPECT_EQ(row->telNumStr(), "12345");
    row->merchantBtn()->tap();
    row->phoneBtn()->tap();
    EXPECT_EQ(taps->ids, std::vector<std::string>{"903"});
    advance(1);

    // With no delegate, or one that has gone, the tap does nothing.
    row->setDelegate(std::weak_ptr<GoodsDetailCell4Delegate>());
    row->merchantBtn()->tap();
    auto gone = std::make_shared<StoreTaps>();
    row->setDelegate(gone);
    gone.reset();
    row->merchantBtn()->tap();
    EXPECT_EQ(taps->ids.size(), 1u);
}

TEST_F(GoodsDetailCell4Test, DiallingEscapesTheNumberAndRefusesOneWithoutDigits) {
    struct Case {
        const char* name;
        json tel;
        std::optional<std::string> address;  // nothing: the alert instead of a call
    } cases[] = {
        {"plain number", "0571-88886666", "tel:0571-88886666"},
        {"number sent as a number", 88886666, "tel:88886666"},
        {"blanks", "0571 8888 6666", "tel:0571%208888%206666"},
        {"query, fragment and path marks", "110?x=1#a/b", "tel:110%3Fx%3D1%23a%2Fb"},
        {"no digits", "暂无", std::nullopt},
        {"blank only", "  ", std::nullopt},
        {"empty", "", std::nullopt},
        {"missing", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<GoodsDetailCell4>();
        row->setCellContent(goodsWithStores({goodsStore({{"tel", c.tel}})}), 0, 1);
        row->phoneBtn()->tap();
        advance(1);
        if (!c.address) {
            EXPECT_FALSE(row->callWebView()) << "nothing may be dialled";
            const auto alerts = AlertView::visibleAlerts();
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts[0]->title(), "温馨提示");
            EXPECT_EQ(alerts[0]->message(), "暂无电话号码哦~");
            AlertView::dismissAllForTesting();
            continue;
        }
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        ASSERT_TRUE(row->callWebView());
        ASSERT_EQ(row->callWebView()->askedRequestsForTesting().size(), 1u);
        EXPECT_EQ(row->callWebView()->currentURL(), *c.address);
        // The address is one telephone address whatever the number held, and gives the number back.
        const std::string& loaded = row->callWebView()->currentURL();
        EXPECT_EQ(UrlParts::scheme(loaded), "tel");
        EXPECT_EQ(loaded.find_first_of(" ?#/"), std::string::npos);
        EXPECT_EQ(UrlParts::decode(loaded.substr(4), false), row->telNumStr());
    }
}

TEST_F(GoodsDetailCell4Test, EveryCallGoesThroughTheSameHiddenWebView) {
    auto row = std::make_shared<GoodsDetailCell4>();
    row->setCellContent(goodsWithStores({goodsStore({{"tel", "110"}}), goodsStore({{"tel", "120"}})}), 0, 2);
    row->ringUpAction();
    advance(1);
    const auto web = row->callWebView();
    ASSERT_TRUE(web);
    EXPECT_FALSE(web->superview()) << "the dialling page is never shown";
    row->setCellContent(goodsWithStores({goodsStore({{"tel", "110"}}), goodsStore({{"tel", "120"}})}), 1, 2);
    row->ringUpAction();
    advance(1);
    EXPECT_EQ(row->callWebView(), web);
    EXPECT_EQ(web->currentURL(), "tel:120");
}

}  // namespace
}  // namespace norvi
