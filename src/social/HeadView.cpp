/*
 * Builds the rating header in two steps that must run in this order: buildLayout creates the
 * score, star row, count label and five star-level rows, then awakeFromLayout adds grey
 * placeholder bars and prepares the star row. setCountList fills it all from a CommentList,
 * building the layout first if needed, and keeps its own five summary bars across calls.
 */
#include "social/HeadView.h"

#include <cstdio>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/CommentList.h"
#include "widgets/ZDProgressView.h"

namespace norvi {

namespace {

const Color kScoreOrange = Color::rgb(255, 120, 0);  // "ff7800"
const Color kTrackGrey = Color::gray(0.5);

// setCountList passes percentages to setProgress, so every bar starts at 0 with a grey track and
// an orange fill.
std::shared_ptr<ZDProgressView> makeBar(const Rect& frame) {
    auto bar = std::make_shared<ZDProgressView>(frame);
    bar->setNoColor(kTrackGrey);
    bar->setPrsColor(kScoreOrange);
    bar->setProgress(0);
    return bar;
}

std::string formatCount(std::int64_t n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    return buf;
}

}  // namespace

std::shared_ptr<HeadView> HeadView::loadView() {
    auto header = std::make_shared<HeadView>(Rect(0, 0, Screen::main().bounds().width(), kHeight));
    header->buildLayout();
    header->awakeFromLayout();
    return header;
}

void HeadView::buildLayout() {
    setBackgroundColor(Color::white());
    scoreLabel_ = std::make_shared<Label>(Rect(15, 12, 120, 34));
    scoreLabel_->setFont(Font::boldSystemFont(28));
    addSubview(scoreLabel_);
    startView_ = std::make_shared<RatingView>(Rect(15, 52, 0, 0));
    addSubview(startView_);
    sumLabel_ = std::make_shared<Label>(Rect(15, 80, 120, 20));
    sumLabel_->setFont(Font::systemFont(13));
    sumLabel_->setTextColor(Color::gray(0.6));
    addSubview(sumLabel_);
    // Row k holds 5 - k stars, so 5 stars is on top; count labels are stored by star number, so
    // startLabels_[0] is the bottom, 1-star row.
    for (int k = 0; k < 5; ++k) {
        const int stars = 5 - k;
        auto name = std::make_shared<Label>(Rect(120, 13 + 20.0 * k, 36, 18));
        name->setFont(Font::systemFont(12));
        name->setTextColor(Color::gray(0.4));
        name->setText(std::to_string(stars) + "星");
        addSubview(name);
        auto count = std::make_shared<Label>(Rect(265, 13 + 20.0 * k, 50, 18));
        count->setFont(Font::systemFont(12));
        count->setTextColor(Color::gray(0.4));
        addSubview(count);
        startLabels_[stars - 1] = count;
    }
}

void HeadView::awakeFromLayout() {
    // Placeholder bars end 60 points short of the right edge: 160 + (width - 220) = width - 60, so
    // on a 320-point screen each is 100 wide.
    const double width = Screen::main().bounds().width() - 220;
    for (int i = 0; i < 5; ++i) {
        auto bar = makeBar(Rect(160, 15 + 20.0 * i, width, 15));
        bar->setTag(i);
        addSubview(bar);
        placeholderBars_[i] = bar;
    }
    // The star images are set here only while s1() is unset; setCountList sets its own images on
    // every summary anyway.
    if (!startView_->s1()) startView_->setImagesDeselected("star", std::string("star_half"), "star_score", false, {});
    startView_->displayRating(0);
    scoreLabel_->setTextColor(kScoreOrange);
}

std::shared_ptr<Label> HeadView::startLabel(int stars) const {
    return stars >= 1 && stars <= 5 ? startLabels_[stars - 1] : nullptr;
}

std::shared_ptr<ZDProgressView> HeadView::placeholderBar(int i) const {
    return i >= 0 && i < 5 ? placeholderBars_[i] : nullptr;
}

std::shared_ptr<ZDProgressView> HeadView::summaryBar(int i) const {
    return i >= 0 && i < 5 ? summaryBars_[i] : nullptr;
}

void HeadView::setCountList(const CommentList& list) {
    // A HeadView made with a constructor instead of loadView has no subviews yet; building them
    // here keeps the labels below non-null.
    if (!scoreLabel_) {
        buildLayout();
        awakeFromLayout();
    }
    char buf[32];
    // A zero average shows "0" instead of "0.0"; otherwise one decimal is shown, e.g. 4.36 gives
    // "4.4".
    if (list.avage() != 0) {
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(list.avage()));
        scoreLabel_->setText(buf);
    } else {
        scoreLabel_->setText("0");
    }
    sumLabel_->setText(formatCount(list.readCount()));
    startView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    startView_->displayRating(list.avage());
    std::int64_t total = 0;
    for (int stars = 1; stars <= 5; ++stars) {
        startLabels_[stars - 1]->setText(formatCount(list.countForStars(stars)));
        total += list.countForStars(stars);
    }
    // The bars of an earlier summary are reused, not piled under new ones.
    for (int k = 0; k < 5; ++k) {
        const std::int64_t count = list.countForStars(5 - k);
        if (!summaryBars_[k]) {
            summaryBars_[k] = makeBar(Rect(160, 15 + 20.0 * k, 100, 15));
            addSubview(summaryBars_[k]);
        }
        // With 6, 3, 1, 0, 0 comments at 5 down to 1 stars, total is 10 and bars 0, 1, 2 get 60,
        // 30, 10. An empty summary leaves every bar at 0 instead of dividing by zero.
        float fill = count < 1 || total == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(total) * 100.0f;
        summaryBars_[k]->setProgress(fill);
    }
}

}  // namespace norvi
