// The merchant list's row and the brand subscription row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "merchants/Brand.h"
#include "merchants/BrandItem.h"
#include "merchants/MerchantList.h"
#include "merchants/MerchantListCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "support/AppFixture.h"
#include "support/RecordOf.h"
#include "widgets/LoomImageView.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

using json = nlohmann::json;
using Style = TableViewCell::Style;

using MerchantRowsTest = AppFixture;

// Each case sets only the distance field and checks the label's visibility, and an empty expected
// text means hidden. 50 and 99.9 read "<0.1km", 100 reads "0.1km" and the string "2345" is read as
// a number and gives "2.3km". 10000 still reads "10.0km", but 10000.5 and -5 give ">10km". Zero,
// null and the non-number "far" hide the label. One row serves every case, so each case also shows
// that the last case's state is overwritten.
TEST_F(MerchantRowsTest, DistanceTableOfTheMerchantRow) {
    auto row = std::make_shared<MerchantListCell>(Style::Default, "MerchantListCellIdentifier ");
    struct Case {
        json distance;
        const char* text;  // "": hidden
    } cases[] = {{0, ""},           {50, "<0.1km"},    {99.9, "<0.1km"},   {100, "0.1km"},
                 {"2345", "2.3km"}, {10000, "10.0km"}, {10000.5, ">10km"}, {12000, ">10km"},
                 {-5, ">10km"},     {nullptr, ""},     {"0.5", "<0.1km"},  {"far", ""}};
    for (const Case& c : cases) {
        // The dumped JSON names the failing distance, whether it was a number, a string or null.
        SCOPED_TRACE(c.distance.dump());
        row->setCellContent(record<MerchantList>({{"distance", c.distance}}));
        const bool shown = !std::string(c.text).empty();
        EXPECT_EQ(row->distanceLabel()->isHidden(), !shown);
        if (shown) {
            EXPECT_EQ(row->distanceLabel()->text(), c.text);
        }
    }
}

// The rating view starts at zero and takes no touches. Each case then gives the count and the
// average as numbers or strings. Counts of zero or below leave the comment label empty, while 3 or
// "1" read "<n>评价". Averages of 4.5 and "5" keep their value, 3.2 shows 3.0 stars and null shows
// none.
TEST_F(MerchantRowsTest, NameStarsCommentsAndAddress) {
    auto row = std::make_shared<MerchantListCell>(Style::Default, "MerchantListCellIdentifier ");
    EXPECT_EQ(row->ratingView()->rating(), 0);
    EXPECT_FALSE(row->ratingView()->canTouch());
    struct Case {
        json count;
        const char* text;
        json avg;
        float stars;
    } cases[] = {{3, "3评价", 4.5, 4.5f}, {0, "", 3.2, 3.0f}, {"1", "1评价", "5", 5.0f}, {-2, "", nullptr, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        row->setCellContent(record<MerchantList>(
            {{"name", "老店"}, {"address", "五四路1号"}, {"comment_count", c.count}, {"avg_point", c.avg}}));
        EXPECT_EQ(row->commentCountLabel()->text(), c.text);
        EXPECT_FLOAT_EQ(row->ratingView()->rating(), c.stars);
        EXPECT_EQ(row->nameLabel()->text(), "老店");
        EXPECT_EQ(row->addressLabel()->text(), "五四路1号");
    }
    // The layout is checked once content is set: the row is 91 high, and the name and address
    // labels each get 320 - 125 = 195 points of width.
    EXPECT_DOUBLE_EQ(row->frame().height(), 91);
    EXPECT_DOUBLE_EQ(row->nameLabel()->frame().width(), 320 - 125);
    EXPECT_DOUBLE_EQ(row->addressLabel()->frame().width(), 320 - 125);
    EXPECT_EQ(row->merchantImg()->frame().size, Size(110, 72));
    EXPECT_TRUE(row->merchantImg()->image()) << "nopic.png until the picture comes";
}

// Records every brand id it is told about and answers true, so the test can see whether the row
// called the delegate and with which id.
class Subscriptions : public BrandItemDelegate {
public:
    bool set_dy_brand(const std::string& brandId) override {
        ids.push_back(brandId);
        return true;
    }
    std::vector<std::string> ids;
};

// A delegate that takes no part in subscriptions.
class Bystander : public BrandItemDelegate {};

// Each case builds a fresh row for brand 6 and taps its switch once. With the recording delegate
// the count moves one step in the switch's new direction and stops at zero: on to off from 0 stays
// 0, and from 40 gives 39. The delegate then receives the id as the string "6". With no delegate,
// or one that keeps the base set_dy_brand, the label stays at "5 订阅" and nothing is recorded.
TEST_F(MerchantRowsTest, BrandSwitchCountsOnlyWithADelegateThatAnswers) {
    auto subscriptions = std::make_shared<Subscriptions>();
    auto bystander = std::make_shared<Bystander>();
    struct Case {
        const char* name;
        std::shared_ptr<BrandItemDelegate> delegate;
        int checked, count;
        const char* after;  // the label after one turn of the switch
        bool told;
    } cases[] = {
        {"off to on from 0", subscriptions, 0, 0, "1 订阅", true},
        {"on to off from 0 keeps 0", subscriptions, 1, 0, "0 订阅", true},
        {"on to off from 40", subscriptions, 1, 40, "39 订阅", true},
        {"no delegate", nullptr, 0, 5, "5 订阅", false},
        {"a delegate that does not answer", bystander, 0, 5, "5 订阅", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recording delegate is shared by all cases, so its list is emptied before each one.
        subscriptions->ids.clear();
        auto row = std::make_shared<BrandItem>(Style::Default, "brand");
        row->setDelegate(c.delegate);
        row->setCellContent(record<Brand>(
            {{"id", 6}, {"is_checked", c.checked}, {"name", "老字号"}, {"logo", ""}, {"dy_count", c.count}}));
        EXPECT_EQ(row->brand_switch()->isOn(), c.checked != 0);
        // Before the tap the label is the stored count followed by " 订阅".
        EXPECT_EQ(row->lbl_count()->text(), std::to_string(c.count) + " 订阅");
        row->brand_switch()->tap();
        EXPECT_EQ(row->lbl_count()->text(), c.after);
        EXPECT_EQ(subscriptions->ids, c.told ? std::vector<std::string>{"6"} : std::vector<std::string>{});
    }
}

// The id arrives as the string "9" and is kept as the integer 9. The count of 3 is also stored as
// the count label's tag, and the height the row reports matches its frame.
TEST_F(MerchantRowsTest, BrandRowShowsTheBrand) {
    auto row = std::make_shared<BrandItem>(Style::Default, "brand");
    row->setCellContent(
        record<Brand>({{"id", "9"}, {"name", "老字号"}, {"logo", "http://127.0.0.1:9/l.png"}, {"dy_count", 3}}));
    EXPECT_EQ(row->brand_id(), 9);
    EXPECT_EQ(row->brand_name()->text(), "老字号");
    EXPECT_EQ(row->brand_image()->imageURL(), "http://127.0.0.1:9/l.png");
    EXPECT_EQ(row->lbl_count()->tag(), 3);
    EXPECT_DOUBLE_EQ(row->getCellHeight(), row->frame().height());
    EXPECT_GT(row->getCellHeight(), 0);
}

}  // namespace
}  // namespace norvi
