// The self-service order dialog: how the panel fits its description, which amounts it hands on, and opening
// and closing over a host with a table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "merchants/AutoOrderDialog.h"
#include "merchants/AutoOrderDialogDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// A table of n plain rows, 44 points each.
class PlainRows : public TableViewDataSource {
public:
    explicit PlainRows(int n) : rows(n) {}
    int numberOfRowsInSection(TableView&, int) override { return rows; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override {
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, "plain");
    }
    int rows;
};

class OrderLog : public AutoOrderDialogDelegate {
public:
    void autoOrderConfirmed(const std::string& money) override { amounts.push_back(money); }
    void autoOrderClosed() override { ++closed; }
    std::vector<std::string> amounts;
    int closed = 0;
};

// A host screen's view (under the bars: 320 x 504) with its table filling it, and the dialog built for them.
class AutoOrderDialogTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        host = std::make_shared<View>(Rect(0, 64, 320, 504));
        table = std::make_shared<TableView>(Rect(0, 0, 320, 504));
        rows = std::make_shared<PlainRows>(30);
        table->setDataSource(rows);
        table->reloadData();
        host->addSubview(table);
        dialog = AutoOrderDialog::make(host, table);
        log = std::make_shared<OrderLog>();
        dialog->setDelegate(log);
    }
    void TearDown() override {
        // Toasts and scrolling settle before the fixture looks for what is left running.
        advance(5);
        AppFixture::TearDown();
    }

    std::shared_ptr<View> host;
    std::shared_ptr<TableView> table;
    std::shared_ptr<PlainRows> rows;
    std::shared_ptr<AutoOrderDialog> dialog;
    std::shared_ptr<OrderLog> log;
};

// Text of n full-width characters: 13 points each in the description's font, 19 to a 254-point line.
std::string fullWidthWords(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "店";
    return text;
}

TEST_F(AutoOrderDialogTest, PanelFitsTheDescriptionUpTo130PointsAndKeepsItsTop) {
    // Centred once in the 548-point application frame less 64: its top is 242 - 150.
    const Rect first = dialog->autoOrderTopView()->frame();
    EXPECT_DOUBLE_EQ(first.x(), 30);
    EXPECT_DOUBLE_EQ(first.y(), 92);
    EXPECT_DOUBLE_EQ(first.width(), 260);

    struct Case {
        const char* name;
        std::string describe;
        double describeHeight;
    } cases[] = {
        {"one short line", "欢迎光临", 15.6},
        {"no description", "", 0},
        {"five lines", fullWidthWords(19 * 4 + 1), 5 * 15.6},
        {"eight lines fit", fullWidthWords(19 * 8), 8 * 15.6},
        {"nine lines stop at 130", fullWidthWords(19 * 8 + 1), 130},
        {"a very long description", fullWidthWords(2000), 130},
        {"one short line again", "欢迎光临", 15.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->setTitle("老街小馆");
        dialog->setDescribe(c.describe);
        dialog->setAutoOrderFrame();
        const Rect describe = dialog->autoOrderDescribeLabel()->frame();
        EXPECT_EQ(describe.origin, Point(3, 36));
        EXPECT_DOUBLE_EQ(describe.width(), 254);
        EXPECT_NEAR(describe.height(), c.describeHeight, 1e-9);

        const Rect block = dialog->autoOrderView()->frame();
        EXPECT_NEAR(block.y(), 36 + c.describeHeight + 10, 1e-9);
        EXPECT_EQ(block.size, Size(260, 120));

        const Rect panel = dialog->autoOrderTopView()->frame();
        EXPECT_NEAR(panel.height(), 10 + 21 + 5 + c.describeHeight + 10 + 120 + 5, 1e-9);
        EXPECT_DOUBLE_EQ(panel.y(), 92) << "the panel is not re-centred";
        EXPECT_DOUBLE_EQ(panel.x(), 30);
        EXPECT_DOUBLE_EQ(panel.width(), 260);
    }
    EXPECT_NEAR(dialog->autoOrderTopView()->frame().height(), 186.6, 1e-9);
    EXPECT_EQ(dialog->autoOrderTitleLabel()->text(), "老街小馆");
    EXPECT_EQ(dialog->autoOrderTitleLabel()->frame(), Rect(3, 10, 254, 21));
}

TEST_F(AutoOrderDialogTest, AmountBlockAndOverlay) {
    EXPECT_EQ(dialog->autoOrderBottomView()->frame(), Rect(0, 0, 320, 504));
    EXPECT_EQ(dialog->autoOrderBottomBtn()->frame(), Rect(0, 0, 320, 504));
    EXPECT_EQ(dialog->autoOrderMoney()->frame(), Rect(140, 18, 80, 25));
    EXPECT_EQ(dialog->autoOrderMoney()->keyboardType(), KeyboardType::NumbersAndPunctuation);
    EXPECT_DOUBLE_EQ(dialog->autoOrderMoney()->cornerRadius(), 5);
    EXPECT_EQ(dialog->autoOrderConfirm()->frame(), Rect(30, 75, 80, 30));
    EXPECT_EQ(dialog->autoOrderConfirm()->currentTitle().value_or(""), "确定");
    EXPECT_EQ(dialog->autoOrderCancel()->frame(), Rect(150, 75, 80, 30));
    EXPECT_EQ(dialog->autoOrderCancel()->currentTitle().value_or(""), "取消");

    // The self-service list's field has corners of 4.
    auto listDialog = AutoOrderDialog::make(host, table, AutoOrderDialog::kListFieldCornerRadius);
    EXPECT_DOUBLE_EQ(listDialog->autoOrderMoney()->cornerRadius(), 4);
}

TEST_F(AutoOrderDialogTest, OnlyAPositiveAmountWithAtMostTwoDecimalsIsHandedOn) {
    struct Case {
        const char* text;
        bool handedOn;
    } cases[] = {
        {"12", true},     {"0.5", true},    {"9.99", true},  {"100.0", true}, {"0.01", true},
        {"007", true},    {"", false},      {"0", false},    {"0.00", false}, {"-5", false},
        {"abc", false},   {"1.234", false}, {"1.", false},   {".5", false},   {"+5", false},
        {" 5", false},    {"5 ", false},    {"1e3", false},  {"1,5", false},  {"1..2", false},
        {"1.2.3", false}, {"５", false},    {"0x10", false}, {"nan", false},  {"12元", false},
    };
    dialog->open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AutoOrderDialog::isOrderAmount(c.text), c.handedOn);
        log->amounts.clear();
        dialog->autoOrderMoney()->setText(c.text);
        dialog->autoOrderConfirm()->tap();
        auto toast = ProgressHUD::HUDForView(host);
        if (c.handedOn) {
            EXPECT_EQ(log->amounts, std::vector<std::string>{c.text}) << "handed on as typed";
            EXPECT_FALSE(toast);
        } else {
            EXPECT_TRUE(log->amounts.empty());
            ASSERT_TRUE(toast);
            EXPECT_EQ(toast->labelText(), "请输入下单金额");
            EXPECT_EQ(toast->mode(), ProgressHUD::Mode::Text);
        }
        // Confirming, accepted or not, leaves the dialog open.
        EXPECT_TRUE(dialog->isOpen());
        advance(3);
        EXPECT_FALSE(ProgressHUD::HUDForView(host)) << "the toast goes by itself";
    }
}

TEST_F(AutoOrderDialogTest, OpeningGoesToTheFirstRowAndHoldsTheTable) {
    table->setContentOffset(Point(0, 400));
    ASSERT_DOUBLE_EQ(table->contentOffset().y, 400);
    dialog->open();
    advance(1);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->autoOrderBottomView()->superview(), host);
    EXPECT_EQ(host->subviews().back(), dialog->autoOrderBottomView());
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_FALSE(table->isScrollEnabled());

    // "取消" closes; the typed amount is there on the next opening.
    dialog->autoOrderMoney()->setText("25.5");
    dialog->autoOrderCancel()->tap();
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_FALSE(dialog->autoOrderBottomView()->superview());
    EXPECT_TRUE(table->isScrollEnabled());
    EXPECT_EQ(log->closed, 1);
    dialog->open();
    EXPECT_EQ(dialog->autoOrderMoney()->text(), "25.5");

    // A tap on the dim area closes just like "取消"; a tap on the panel does not.
    const Rect panel = dialog->autoOrderTopView()->frame();
    host->tapAt(Point(panel.x() + 5, panel.y() + 5));
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(log->closed, 1);
    host->tapAt(Point(10, 10));
    EXPECT_FALSE(dialog->isOpen());
    EXPECT_TRUE(table->isScrollEnabled());
    EXPECT_EQ(log->closed, 2);
}

TEST_F(AutoOrderDialogTest, OpeningOverAnEmptyTableOrAGoneHost) {
    rows->rows = 0;
    table->reloadData();
    dialog->open();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_FALSE(table->isScrollEnabled());
    dialog->removeAutoOrderBottomView();

    // A dialog let go while open takes its overlay off the host.
    dialog->open();
    auto overlay = dialog->autoOrderBottomView();
    dialog.reset();
    EXPECT_FALSE(overlay->superview());

    // A dialog whose host and table have gone opens, closes and checks amounts without them.
    auto orphan = AutoOrderDialog::make(std::make_shared<View>(Rect(0, 0, 320, 100)), std::weak_ptr<TableView>());
    orphan->open();
    EXPECT_FALSE(orphan->isOpen());
    orphan->autoOrderConfirm()->tap();
    orphan->removeAutoOrderBottomView();
}

}  // namespace
}  // namespace norvi
