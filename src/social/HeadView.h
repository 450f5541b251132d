#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "widgets/RatingView.h"

namespace norvi {

class CommentList;
class Label;
class ZDProgressView;

// The header above a list of rated comments: the average score as a number and as stars, the number of
// comments, and per star level (5 down to 1) its count and a bar of its share of all counted comments.
class HeadView : public View, public RatingViewDelegate {
public:
    static constexpr double kHeight = 120;

    // The header, laid out and prepared: five empty placeholder bars, an empty star row, an orange score.
    static std::shared_ptr<HeadView> loadView();
    HeadView() = default;
    explicit HeadView(const Rect& frame) : View(frame) {}
    std::string className() const override { return "HeadView"; }

    // Shows a rating summary; a newer summary replaces the bars of the last one.
    void setCountList(const CommentList& list);

    void ratingChanged2(std::int64_t, float) override {}
    void ratingChanged(float) override {}

    const std::shared_ptr<Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<RatingView>& startView() const { return startView_; }
    const std::shared_ptr<Label>& sumLabel() const { return sumLabel_; }
    // The label of the number of comments with that many stars (1 ... 5).
    std::shared_ptr<Label> startLabel(int stars) const;
    // Placeholder bar i (0 ... 4, top down) and summary bar i (nothing before the first summary).
    std::shared_ptr<ZDProgressView> placeholderBar(int i) const;
    std::shared_ptr<ZDProgressView> summaryBar(int i) const;

private:
    void buildLayout();
    void awakeFromLayout();

    std::shared_ptr<Label> scoreLabel_;
    std::shared_ptr<RatingView> startView_;
    std::array<std::shared_ptr<Label>, 5> startLabels_;  // 1 ... 5 stars
    std::shared_ptr<Label> sumLabel_;
    std::array<std::shared_ptr<ZDProgressView>, 5> placeholderBars_;
    std::array<std::shared_ptr<ZDProgressView>, 5> summaryBars_;
};

}  // namespace norvi
