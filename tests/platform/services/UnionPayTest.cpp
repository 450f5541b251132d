// The UnionPay plug-in stand-in: what a start records, and the one result it hands back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/UnionPay.h"
#include "platform/ui/ViewController.h"

namespace norvi {
namespace {

class UnionPayResults : public UnionPayDelegate {
public:
    // Results are kept in order of arrival, so a test can check both the value and that it came
    // once.
    std::vector<std::string> results;
    void unionPayResult(const std::string& result) override { results.push_back(result); }
};

class UnionPayTest : public ::testing::Test {
protected:
    // The plug-in is a shared singleton, so resetting on both sides keeps one test's payments out
    // of the next.
    void SetUp() override { UnionPay::shared().resetForTesting(); }
    void TearDown() override { UnionPay::shared().resetForTesting(); }
};

TEST_F(UnionPayTest, StartRecordsWhatThePaymentNeedsAndTheResultReachesItsDelegateOnce) {
    auto& plugin = UnionPay::shared();
    auto screen = std::make_shared<ViewController>();
    auto delegate = std::make_shared<UnionPayResults>();
    // With no payment started, finishPay has no delegate to answer and returns false.
    EXPECT_FALSE(plugin.finishPay("success"));  // nothing started yet

    ASSERT_TRUE(plugin.startPay("201612141955001", "00", screen, delegate));
    ASSERT_EQ(plugin.payments().size(), 1u);
    const auto& payment = plugin.payments()[0];
    EXPECT_EQ(payment.tn, "201612141955001");
    EXPECT_EQ(payment.mode, "00");
    // lock() gives back the same objects while the test still holds them.
    EXPECT_EQ(payment.presenting.lock(), screen);
    EXPECT_EQ(payment.delegate.lock(), delegate);

    EXPECT_TRUE(plugin.finishPay("success"));
    // The first result closes the payment, so the second is refused and never reaches the
    // delegate.
    EXPECT_FALSE(plugin.finishPay("fail"));  // one result per payment
    EXPECT_EQ(delegate->results, std::vector<std::string>{"success"});
}

TEST_F(UnionPayTest, NoTransactionNumberStartsNothingAndAGoneDelegateHearsNothing) {
    auto& plugin = UnionPay::shared();
    auto screen = std::make_shared<ViewController>();
    auto delegate = std::make_shared<UnionPayResults>();
    EXPECT_FALSE(plugin.startPay("", "00", screen, delegate));
    EXPECT_TRUE(plugin.payments().empty());

    ASSERT_TRUE(plugin.startPay("42", "00", screen, delegate));
    // Dropping the only strong reference expires the delegate, so finishPay finds no one to answer
    // and returns false.
    delegate.reset();
    EXPECT_FALSE(plugin.finishPay("cancel"));
}

}  // namespace
}  // namespace norvi
