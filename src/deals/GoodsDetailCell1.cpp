#include "deals/GoodsDetailCell1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "core/Theme.h"
#include "deals/Goods.h"
#include "deals/GoodsOther.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kTitleRowInset = 15;
constexpr double kTitleRowTitleHeight = 35;
constexpr double kTitleRowBriefFontSize = 14;
constexpr double kTitleRowLineGap = 7;
constexpr double kTitleRowTagsGap = 10;
constexpr double kTitleRowTagHeight = 21;
constexpr double kTitleRowTagLineGap = 3;
constexpr double kTitleRowTagSpacing = 5;
constexpr double kTitleRowLineHeight = 18;
// Below the tags the icon sits one point lower than its label, so both centre on the same line.
constexpr double kTitleRowIconBelowTags = 9;
constexpr double kTitleRowLabelBelowTags = 8;
constexpr double kTitleRowPanelBelowSales = 7;
constexpr double kTitleRowHeightBelowSales = 17;

double titleRowWidth() { return Screen::main().bounds().width(); }

Rect movedTo(const Rect& frame, double x, double y) { return Rect(x, y, frame.width(), frame.height()); }

const Font& briefFont() {
    static const Font font = Font::systemFont(kTitleRowBriefFontSize);
    return font;
}

double briefHeight(const Goods& goods, double rowWidth) {
    return TextMetrics::sizeOf(goods.brief(), briefFont(), rowWidth - 2 * kTitleRowInset).height;
}

// The tags the row shows (a missing one takes no place).
std::size_t shownTagCount(const std::vector<std::shared_ptr<GoodsOther>>& tags) {
    return static_cast<std::size_t>(
        std::count_if(tags.begin(), tags.end(), [](const auto& tag) { return tag != nullptr; }));
}

// Walks count tags from (x, y) as the row lays them out, calling place(i, x, y) with each tag's origin, and
// answers the y below them (y for no tags). The row and its measure both go through here.
template <typename Place>
double walkTags(std::size_t count, double rowWidth, double startX, double startY, Place&& place) {
    if (count == 0) return startY;
    const double tagWidth = (rowWidth - 60) / 3;
    double x = startX;
    double y = startY;
    for (std::size_t i = 0;; ++i) {
        place(i, x, y);
        if (i + 1 == count) break;
        if (x + tagWidth + kTitleRowTagSpacing + tagWidth > rowWidth) {
            x = startX;
            y = (y - 2) + kTitleRowTagHeight + kTitleRowTagLineGap;
        } else {
            x += tagWidth + kTitleRowTagSpacing;
        }
    }
    return y + kTitleRowTagHeight;
}

// Where the tags start: 10 below the separator under the brief.
double tagsTop(double briefBottom) { return briefBottom + kTitleRowLineGap + kTitleRowTagsGap; }

// The sales label's top on the line that starts at `top` (the tags' bottom, or where they would start).
double salesLabelTop(double top, bool hasTags) { return hasTags ? top + kTitleRowLabelBelowTags : top; }

// The row's height for the sales label's bottom: the panel and 10 points of background below it.
double titleRowBottom(double salesBottom) { return salesBottom + kTitleRowHeightBelowSales; }

}  // namespace

double GoodsDetailCell1::rowHeight(const Goods& goods) {
    const double W = titleRowWidth();
    const std::size_t tags = shownTagCount(goods.goodsOtherArray());
    const double top = walkTags(tags, W, kTitleRowInset, tagsTop(kTitleRowTitleHeight + briefHeight(goods, W)),
                                [](std::size_t, double, double) {});
    return titleRowBottom(salesLabelTop(top, tags > 0) + kTitleRowLineHeight);
}

GoodsDetailCell1::GoodsDetailCell1(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = titleRowWidth();
    homerow::setWidth(*this, W);
    setBackgroundColor(Color::clear());
    contentView()->setBackgroundColor(Color::clear());
    const Color grey = Theme::detailGrey();

    panelView_ = std::make_shared<View>(Rect(0, 0, W, 0));
    panelView_->setBackgroundColor(Color::white());
    contentView()->addSubview(panelView_);

    titleLabel_ = homerow::makeLabel(Rect(kTitleRowInset, 0, W - 2 * kTitleRowInset, kTitleRowTitleHeight), 16, grey);
    panelView_->addSubview(titleLabel_);
    briefLabel_ = homerow::makeLabel(Rect(kTitleRowInset, kTitleRowTitleHeight, W - 2 * kTitleRowInset, 0),
                                     kTitleRowBriefFontSize, grey);
    briefLabel_->setNumberOfLines(0);
    panelView_->addSubview(briefLabel_);
    lineView_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    panelView_->addSubview(lineView_);

    saleImg_ = std::make_shared<ImageView>(Rect(kTitleRowInset, 0, 16, 16));
    saleImg_->setImage(Image::named("ic_sale.png"));
    panelView_->addSubview(saleImg_);
    saleLabel_ = homerow::makeLabel(Rect(kTitleRowInset + 21, 0, 0, kTitleRowLineHeight), 13, grey);
    panelView_->addSubview(saleLabel_);

    // Made now, added only when a countdown starts.
    djsImg_ = std::make_shared<ImageView>(Rect(0, 0, 15, 17));
    djsImg_->setImage(Image::named("ic_left_time.png"));
    djsLabel_ = homerow::makeLabel(Rect(0, 0, 0, kTitleRowLineHeight), 13, grey);

    bottomLineView_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    panelView_->addSubview(bottomLineView_);
}

GoodsDetailCell1::~GoodsDetailCell1() { stopCountdown(); }

double GoodsDetailCell1::setCellContent(const Goods& goods) {
    const double W = titleRowWidth();
    titleLabel_->setText(goods.sub_name());
    briefLabel_->setText(goods.brief());
    homerow::setHeight(*briefLabel_, briefHeight(goods, W));
    const double briefBottom = briefLabel_->frame().maxY();
    lineView_->setFrame(Rect(0, briefBottom + kTitleRowLineGap, W, 0.5));

    // A row filled again shows only this record's tags.
    removeTags();
    goodsOtherViewY_ = tagsTop(briefBottom);
    goodsOtherViewY_ = createBtn(goods.goodsOtherArray(), kTitleRowInset, goodsOtherViewY_);

    char sold[32];
    std::snprintf(sold, sizeof sold, "已售%d", static_cast<int>(goods.buy_count()));
    homerow::fitText(*saleLabel_, sold, 0);
    placeSalesLine(goodsOtherViewY_, !tagButtons_.empty());

    const double salesBottom = saleLabel_->frame().maxY();
    const double panelHeight = salesBottom + kTitleRowPanelBelowSales;
    panelView_->setFrame(Rect(0, 0, W, panelHeight));
    bottomLineView_->setFrame(Rect(0, panelHeight - 0.5, W, 0.5));
    // The height rowHeight gives: the brief, the tags and the sales line are placed through the same pieces.
    const double height = titleRowBottom(salesBottom);
    homerow::setHeight(*this, height);
    homerow::setHeight(*contentView(), height);

    // Server times on both sides: the device clock plays no part. Worked out wide, so that times far apart
    // give the furthest 32-bit value rather than a wrapped one.
    const std::int64_t left = static_cast<std::int64_t>(goods.end_time()) - goods.now_time();
    djs_end_time_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(),
                                                                       std::numeric_limits<std::int32_t>::max()));
    if (djs_end_time_ >= 1) startCountdown();
    return height;
}

void GoodsDetailCell1::removeTags() {
    for (const auto& button : tagButtons_) button->removeFromSuperview();
    for (const auto& icon : tagIcons_) icon->removeFromSuperview();
    tagButtons_.clear();
    tagIcons_.clear();
}

double GoodsDetailCell1::createBtn(const std::vector<std::shared_ptr<GoodsOther>>& tags, double btn_x, double btn_y) {
    const double W = titleRowWidth();
    const double tagWidth = (W - 60) / 3;
    std::vector<const GoodsOther*> shown;
    for (const auto& tag : tags)
        if (tag) shown.push_back(tag.get());
    return walkTags(shown.size(), W, btn_x, btn_y, [&](std::size_t i, double x, double y) {
        auto button = std::make_shared<Button>(Rect(x, y - 2, tagWidth, kTitleRowTagHeight));
        button->setTitle(shown[i]->name(), ControlState::Normal);
        button->setTitle(shown[i]->name(), ControlState::Selected);
        button->titleLabel()->setFont(Font::systemFont(13));
        button->setTitleColor(Theme::accent(), ControlState::Normal);
        button->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
        button->setContentEdgeInsets(EdgeInsets(0, 24, 0, 0));
        panelView_->addSubview(button);
        tagButtons_.push_back(button);

        auto icon = std::make_shared<ImageView>(Rect(x + 4, y, 16, 16));
        icon->setImage(Image::named("nopic.png"));
        const std::string name = tagImageName(shown[i]->type());
        // A picture that cannot be loaded leaves the placeholder, as for a kind without one.
        if (!name.empty())
            if (auto picture = Image::named(name)) icon->setImage(picture);
        panelView_->addSubview(icon);
        tagIcons_.push_back(icon);
    });
}

void GoodsDetailCell1::placeSalesLine(double top, bool hasTags) {
    const double iconY = hasTags ? top + kTitleRowIconBelowTags : top;
    const double labelY = salesLabelTop(top, hasTags);
    saleImg_->setFrame(movedTo(saleImg_->frame(), kTitleRowInset, iconY));
    saleLabel_->setFrame(movedTo(saleLabel_->frame(), saleImg_->frame().maxX() + 5, labelY));
    // The countdown follows the sales line, also when a fill without time left keeps it as it was.
    const double W = titleRowWidth();
    djsImg_->setFrame(movedTo(djsImg_->frame(), saleLabel_->frame().maxX() + 15, iconY));
    const double djsX = djsImg_->frame().maxX() + 5;
    djsLabel_->setFrame(Rect(djsX, labelY, std::max(0.0, W - kTitleRowInset - djsX), kTitleRowLineHeight));
}

void GoodsDetailCell1::startCountdown() {
    if (!djsImg_->superview()) panelView_->addSubview(djsImg_);
    if (!djsLabel_->superview()) panelView_->addSubview(djsLabel_);
    // One countdown per row: the new record's replaces a running one, so a refill never speeds it up.
    stopCountdown();
    handleTimer();
    std::weak_ptr<View> weak = weak_from_this();
    addDjsTimer_ = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto row = weak.lock()) static_cast<GoodsDetailCell1&>(*row).handleTimer();
    });
}

void GoodsDetailCell1::handleTimer() {
    const std::int32_t s = djs_end_time_;
    djsLabel_->setText(countdownText(s));
    if (s <= 0) stopCountdown();
    if (djs_end_time_ > std::numeric_limits<std::int32_t>::min()) --djs_end_time_;
}

void GoodsDetailCell1::stopCountdown() {
    if (!addDjsTimer_) return;
    addDjsTimer_->invalidate();
    addDjsTimer_.reset();
}

std::string GoodsDetailCell1::countdownText(std::int32_t s) {
    if (s <= 0) return "已过期";
    char text[64];
    const int rest = s % 86400;
    if (s >= 86400)
        std::snprintf(text, sizeof text, "%d天%d时%d分%d秒", s / 86400, rest / 3600, rest % 3600 / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%d时%d分%d秒", rest / 3600, rest % 3600 / 60, s % 60);
    return text;
}

std::string GoodsDetailCell1::tagImageName(std::int32_t type) {
    static constexpr std::array<const char*, 10> kTitleRowTagImages = {
        "ic_tag_free_lottery.png",    "ic_tag_free_reservation.png", "ic_tag_multi_packages.png",
        "ic_tag_can_reservation.png", "ic_tag_discount_tickets.png", "ic_tag_expired_refund.png",
        "ic_tag_any_refund.png",      "ic_tag_week_refund.png",      "ic_tag_free_freight.png",
        "ic_tag_full_minus.png",
    };
    if (type < 0 || type >= static_cast<std::int32_t>(kTitleRowTagImages.size())) return "";
    return kTitleRowTagImages[static_cast<std::size_t>(type)];
}

}  // namespace norvi
