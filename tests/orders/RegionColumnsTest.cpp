// The editor's region picker over trees with one or several entries per level: the column count, the
// cascade after a row is chosen, and the chosen ids stopping at the first level without an entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RegionTree.h"
#include "orders/RegionColumns.h"
#include "platform/ui/PickerView.h"

namespace norvi {
namespace {

using Tree = std::map<std::int32_t, std::vector<RegionSource::Entry>>;

// Several provinces: four columns.
Tree provinces() {
    return {{0, {{1, "福建"}, {2, "浙江"}}},
            {1, {{11, "福州"}, {12, "厦门"}}},
            {2, {{21, "杭州"}}},
            {11, {{111, "鼓楼"}, {112, "台江"}}},
            {12, {{121, "思明"}}},
            {111, {{1111, "东街"}}},
            {112, {{1121, "茶亭"}, {1122, "上海"}}}};
}

// One country with several provinces: three columns (levels 2 to 4).
Tree oneCountry() {
    return {{0, {{1, "中国"}}},
            {1, {{11, "福建"}, {12, "浙江"}}},
            {11, {{111, "福州"}}},
            {111, {{1111, "鼓楼"}}},
            {12, {{121, "杭州"}}}};
}

class RegionColumnsTest : public testing::Test {
protected:
    void use(Tree tree) {
        source = std::make_shared<RegionTree>(std::move(tree));
        columns = std::make_shared<RegionColumns>(source, [this](const std::string& text) { label = text; });
        picker = std::make_shared<PickerView>();
        columns->setPicker(picker);
        picker->setDelegate(columns);
        picker->setDataSource(columns);
        columns->initRegion();
    }
    std::vector<std::int32_t> ids() const {
        return {columns->regionId(1), columns->regionId(2), columns->regionId(3), columns->regionId(4)};
    }
    std::vector<int> rowsPerColumn() const {
        std::vector<int> out;
        for (int c = 0; c < picker->numberOfComponents(); ++c) out.push_back(picker->numberOfRowsInComponent(c));
        return out;
    }

    std::shared_ptr<RegionTree> source;
    std::shared_ptr<RegionColumns> columns;
    std::shared_ptr<PickerView> picker;
    std::string label = "省、市、区";
};

TEST_F(RegionColumnsTest, ColumnsStartAtTheFirstLevelThatOffersAChoice) {
    struct Case {
        const char* name;
        Tree tree;
        int columns;
        std::vector<int> rows;
    } cases[] = {
        {"several provinces", provinces(), 4, {2, 2, 2, 1}},
        {"one country", oneCountry(), 3, {2, 1, 1}},
        {"a choice at level 3",
         {{0, {{1, "a"}}}, {1, {{11, "b"}}}, {11, {{111, "c"}, {112, "d"}}}, {111, {{1111, "e"}}}},
         2,
         {2, 1}},
        {"a choice at level 4 only",
         {{0, {{1, "a"}}}, {1, {{11, "b"}}}, {11, {{111, "c"}}}, {111, {{1111, "e"}, {1112, "f"}}}},
         1,
         {2}},
        {"no choice anywhere",
         {{0, {{1, "a"}}}, {1, {{11, "b"}}}, {11, {{111, "c"}}}, {111, {{1111, "e"}}}},
         3,
         {1, 1, 1}},
        {"no tree", {}, 3, {0, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        use(c.tree);
        EXPECT_EQ(columns->icomponents(), c.columns);
        EXPECT_EQ(rowsPerColumn(), c.rows);
    }
    use(provinces());
    EXPECT_EQ(picker->titleForRow(1, 0), "浙江");
    EXPECT_EQ(columns->titleForRow(*picker, 5, 0), "non") << "a row without an entry";
}

TEST_F(RegionColumnsTest, ChoosingARowRefillsTheLevelsBelowOnTheirFirstEntries) {
    use(provinces());
    EXPECT_EQ(label, "省、市、区") << "nothing chosen yet";

    struct Step {
        int row;
        int column;
        std::vector<std::int32_t> ids;
        std::string label;
        std::vector<int> rows;
    } steps[] = {
        // Another province: its only city has no districts, so the deeper columns empty.
        {1, 0, {2, 21, 0, 0}, "浙江杭州", {2, 1, 0, 0}},
        {0, 0, {1, 11, 111, 1111}, "福建福州鼓楼东街", {2, 2, 2, 1}},
        // Another city of the four-column picker: levels 3 and 4 are refreshed on their first rows.
        {1, 1, {1, 12, 121, 0}, "福建厦门思明", {2, 2, 1, 0}},
        {0, 1, {1, 11, 111, 1111}, "福建福州鼓楼东街", {2, 2, 2, 1}},
        {1, 2, {1, 11, 112, 1121}, "福建福州台江茶亭", {2, 2, 2, 2}},
        // The last column only applies the selection.
        {1, 3, {1, 11, 112, 1122}, "福建福州台江上海", {2, 2, 2, 2}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "row " << s.row << " of column " << s.column);
        picker->spin(s.row, s.column);
        EXPECT_EQ(ids(), s.ids);
        EXPECT_EQ(label, s.label);
        EXPECT_EQ(rowsPerColumn(), s.rows);
    }
}

TEST_F(RegionColumnsTest, AFixedFirstLevelIsTakenButNotNamed) {
    use(oneCountry());
    picker->spin(1, 0);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 12, 121, 0}));
    EXPECT_EQ(label, "浙江杭州");
    EXPECT_EQ(rowsPerColumn(), (std::vector<int>{2, 1, 0}));
}

TEST_F(RegionColumnsTest, TakingStopsAtTheFirstLevelWithoutAnEntry) {
    use({});
    columns->setRegionId(2, 7);
    columns->setRegion();
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(label, "省、市、区") << "no shown level has an entry: the label keeps its text";

    // A level missing in the middle: nothing below it is taken even where a list is left.
    use(oneCountry());
    source->replace({{0, {{1, "中国"}}}});
    picker->spin(0, 0);
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 11, 0, 0}));
    EXPECT_EQ(label, "福建");
    EXPECT_EQ(rowsPerColumn(), (std::vector<int>{2, 0, 0}));
}

TEST_F(RegionColumnsTest, ReadingTheTreeAgainLeavesNothingOfTheOldTree) {
    use(provinces());
    source->replace({{0, {{5, "台湾"}}}});
    columns->initRegion();
    EXPECT_EQ(columns->icomponents(), 3);
    EXPECT_EQ(rowsPerColumn(), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace norvi
