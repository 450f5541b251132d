#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class Label;

// Told when the price bar's buy button is tapped.
class SuspensionBuyViewDelegate {
public:
    virtual ~SuspensionBuyViewDelegate() = default;
    virtual void buyGoods() = 0;
};

// The 50-point price bar with the buy button "立即购买": the current price in the accent colour and the
// regular price struck through beside it. Its owner sets the two price texts, then lays them out with
// setMyFrame. The goods detail shows one under its gallery and keeps one pinned to the top of the screen.
class SuspensionBuyView : public View {
public:
    static constexpr double kHeight = 50;

    explicit SuspensionBuyView(const Rect& frame);
    std::string className() const override { return "SuspensionBuyView"; }

    // The current price keeps its place and takes its text's width; the regular price follows 10 points to
    // its right at its own text's width, and the strike line spans it with 2 points to spare.
    void setMyFrame();
    // The buy button's tap: tells the delegate.
    void buyAction();

    const std::shared_ptr<Label>& currPriLabel() const { return currPriLabel_; }
    const std::shared_ptr<Label>& oriPriLabel() const { return oriPriLabel_; }
    const std::shared_ptr<View>& oriPricelineView() const { return oriPricelineView_; }
    const std::shared_ptr<Button>& buyBtn() const { return buyBtn_; }
    std::shared_ptr<SuspensionBuyViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<SuspensionBuyViewDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Label> currPriLabel_;
    std::shared_ptr<Label> oriPriLabel_;
    std::shared_ptr<View> oriPricelineView_;
    std::shared_ptr<Button> buyBtn_;
    std::weak_ptr<SuspensionBuyViewDelegate> delegate_;
};

}  // namespace norvi
